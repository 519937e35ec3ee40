#include "shell/ui/qcblsz.h"

#include "platform/settings_file.h"
#include "platform/ui_port.h"
#include "shell/settings_reset.h"
#include "shell/ui/window_registry.h"
#include "platform/replace_question.h"

#include <QDir>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QVBoxLayout>

namespace velmora {

qcblsz::qcblsz(ShellContext& context) : context_(context) {
  setWindowTitle(u"清除自定义参数设置"_qs);
  Label1 = new QLabel(u"    如您使用该软件的升级版，点击某个功能键遇到错误提示，"_qs, this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(u"而不能正常运行时，建议使用该功能，清除原有的设置参数！"_qs, this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Command1 = new QPushButton(u"清除原自定义的参数"_qs, this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(u"退  出"_qs, this);
  Command2->setObjectName(QStringLiteral("Command2"));
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(20, 20, 20, 0);
  v->addWidget(Label1);
  v->addWidget(Label2);
  v->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command1);
  buttons->addStretch();
  buttons->addWidget(Command2);
  v->addLayout(buttons);
  v->addSpacing(8);
  v->addWidget(StatusBar1);
  connect(Command1, &QPushButton::clicked, this, &qcblsz::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &qcblsz::Command2_Click);

  // Form_Load
  SetTwipsGeometry(this, 1500, 2500, 6500, 3500);
  StatusBar1->showMessage(u"执行本界面功能，可避免因软件升级带来的参数不对应！"_qs);
  // Enter on the focused button runs it: the window opens on the harmless one.
  Command2->setFocus();
}

void qcblsz::Command1_Click() {
  // Every setting the user made (title blocks with the names of those who sign, drawing options,
  // each tool's last choices) goes, and the program closes: the user sees what first, and 否, Esc
  // and closing the box keep it all. Files belong to the runs that opened them, so none is open here.
  const QStringList present = PresentSettingsFiles();
  QString question = u"将删除设置目录 %1 中的下列 %2 个设置文件（图签与签名人员、各绘图选项、各功能上次的选择），"
                     u"删除后程序将关闭。是否清除？"_qs.arg(QDir::toNativeSeparators(SettingsDir()))
                         .arg(present.size());
  for (qsizetype i = 0; i < present.size(); ++i) question += (i % 4 == 0 ? u"\r\n"_qs : u"  "_qs) + present[i];
  if (!present.isEmpty() && AskWithSafeAnswer(context_.ui, question, Buttons::YesNo, Icon::Exclamation, windowTitle()) != Answer::Yes) {
    return;
  }
  const QStringList failed = ResetSettingsFiles();
  if (failed.isEmpty()) {
    context_.ui.message(u"设置的参数已全部清除，重新运行软件后各项参数将变为默认值！"_qs, Buttons::Ok);
  } else {
    context_.ui.message(u"下列设置文件无法删除：\n"_qs + failed.join(u'\n') +
                            u"\n其余设置参数已清除，重新运行软件后将变为默认值！"_qs,
                        Buttons::Ok, Icon::Exclamation);
  }
  WindowRegistry::Unload(this);
  if (QMdiArea* area = context_.windows.workArea()) area->window()->close();
}

void qcblsz::Command2_Click() { WindowRegistry::Unload(this); }

}  // namespace velmora
