/*
 * Builds the about box whole in its constructor: five wrapped text lines, the first enlarged as a
 * title, and a close button that hands the window to WindowRegistry::Unload. The context passed in
 * is not used.
 */
#include "shell/ui/guanyu.h"

#include "shell/ui/window_registry.h"

#include <QVBoxLayout>

namespace velmora {

guanyu::guanyu(ShellContext&) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(36, 30, 36, 24);
  v->setSpacing(14);
  // Pairs the address of a label member with its object name and text, so the loop can create the
  // label and store it in the class.
  const struct {
    QLabel** member;
    const char* name;
    QString text;
  } lines[] = {
      {&Label1, "Label1", u"软件名称：Velmora"_qs},
      {&Label2, "Label2", u"用    途：横断面、纵断面外业数据的检查、计算与绘图"_qs},
      {&Label3, "Label3", u"适用范围：水利、河道、堤防及道路工程的断面测量"_qs},
      {&Label4, "Label4", u"著作权人：Velmora 开发组"_qs},
      {&Label5, "Label5", u"技术支持：请与软件的提供单位联系"_qs},
  };
  for (const auto& l : lines) {
    *l.member = new QLabel(l.text, this);
    (*l.member)->setObjectName(QString::fromLatin1(l.name));
    (*l.member)->setWordWrap(true);
    v->addWidget(*l.member);
  }
  // Has to follow the loop, which is where Label1 gets its value.
  QFont title = Label1->font();
  title.setPointSizeF(title.pointSizeF() * 1.3);
  title.setBold(true);
  Label1->setFont(title);
  v->addStretch();
  Command1 = new QPushButton(u"关 闭"_qs, this);
  Command1->setObjectName(QStringLiteral("Command1"));
  v->addWidget(Command1, 0, Qt::AlignHCenter);
  connect(Command1, &QPushButton::clicked, this, &guanyu::Command1_Click);
  // Form_Load
  SetTwipsGeometry(this, 500, 3000, 6000, 6000);
  setWindowTitle(u"Velmora"_qs);
}

void guanyu::Command1_Click() { WindowRegistry::Unload(this); }

}  // namespace velmora
