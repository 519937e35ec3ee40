/*
 * Builds the read-only help windows from two layout tables and registers a factory for each row. A
 * row's name serves as the registry name, as the key that fetches the window's content, and as the
 * value matched against kHelpItems to find the menu items that open it. The constructors fill in
 * the controls first and apply the row's twips last. The factories read the tables whenever a
 * window is built, so the rows must outlive them.
 */
#include "shell/ui/help_windows.h"

#include "shell/ui/window_registry.h"

#include <QBoxLayout>
#include <QScrollBar>

namespace velmora {
namespace {

using S = HelpScroll;
// Places and sizes in twips; a few are moved or made shorter so that the window lies whole in the
// work area of a 1366x768 screen (ysgj and zj_zhhelp stood past its right edge, ruanjianjs past
// its bottom).
constexpr HelpTextLayout kTextWindows[] = {
    {"ruanjianjs", u"软件介绍", 50, 3000, 8500, 9000, S::None, "Text1"},
    {"htsm", u"绘制平面略图说明", 50, 3500, 11000, 9000, S::Both, "Text1"},
    {"shuizhunhelp", u"横断面数据为距离、高差的数据格式", 10, 9200, 9100, 6800, S::Vertical, "Text1"},
    {"ysgj", u"横断面中常见的高程距离格式", 5, 10300, 9100, 8080, S::Both, "Text1"},
    {"hdgeshihelp", u"横断数据格式简要说明", 50, 8500, 11600, 7600, S::Both, "Text1"},
    {"zdmgssm", u"纵断面数据格式说明", 10, 5200, 9300, 7500, S::Both, "Text1"},
    {"rtk_jg", u"处理RTK坐标数据的几点说明", 50, 9500, 10000, 7600, S::Both, "Text1"},
    {"hdjssm", u"", 50, 9500, 9000, 8000, S::Both, "Text1"},
    {"zbzhhelp", u"坐标形式数据相互转换格式说明", 10, 10500, 9600, 8500, S::Both, "Text1"},
    {"hdmhelp", u"横断面参数选项说明", 10, 9320, 9500, 7600, S::Both, "Text1"},
    {"dhdhtshuoming", u"大横断绘图说明", 50, 9660, 9300, 7600, S::Both, "Text1"},
    {"yuanxuxianhelp", u"折点成果及曲线要素计算格式说明", 1000, 3500, 9180, 6500, S::Both, "txtText1"},
    {"xianluchange", u"线路桩号转换说明", 50, 6500, 8200, 6200, S::Both, "Text1"},
    {"RTKcheckhelp", u"RTK坐标数据检查界面说明", 300, 9500, 10340, 7600, S::Both, "Text1"},
    {"RTKdugdjisuanhelp", u"点距高代模式数据改算标准格式说明", 300, 9500, 10340, 7600, S::Both, "Text1"},
    {"zj_zhhelp", u"自检距离、高程模式数据说明", 5, 10300, 10000, 8080, S::Both, "Text1"},
    {"rtkzyhelp", u"RTK坐标数据逐一提取改算说明", 50, 9500, 10000, 7600, S::Both, "Text1"},
};

// The four numbers are top, left, width and height, so the vertical position comes first. The name
// is also passed to HelpPicture and HelpPictureLabels, so it must stay one that both know.
constexpr HelpPictureLayout kPictureWindows[] = {
    {"cglctu", u"常规横断面数据计算、绘图流程", 50, 2500, 6830, 8160},
    {"RTKLC", u"RTK坐标格式改算标准格式流程", 50, 2500, 6600, 7400},
    {"zmxsm", u"中央子午线与带号说明", 100, 2000, 13200, 7200},
    {"zbxhelp", u"坐标系旋转示意图", 1000, 2000, 6300, 6100},
};

}  // namespace

std::span<const HelpTextLayout> HelpTextWindows() { return kTextWindows; }
std::span<const HelpPictureLayout> HelpPictureWindows() { return kPictureWindows; }

HelpTextWindow::HelpTextWindow(const HelpTextLayout& layout) {
  setWindowTitle(QString::fromUtf16(layout.caption));
  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName(QString::fromLatin1(layout.control));
  Text1->setReadOnly(true);
  Text1->setPlainText(HelpText(QString::fromLatin1(layout.name)));
  // Lines run on unwrapped only with Both, where a horizontal bar lets the reader move sideways. A
  // Vertical row such as shuizhunhelp wraps at the box width and shows just the vertical bar;
  // ruanjianjs with None wraps and shows neither.
  const bool wrap = layout.scroll != S::Both;
  Text1->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  Text1->setHorizontalScrollBarPolicy(layout.scroll == S::Both ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  Text1->setVerticalScrollBarPolicy(layout.scroll == S::None ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(Text1);
  // Form_Load
  SetTwipsGeometry(this, layout.top, layout.left, layout.width, layout.height);
}

HelpPictureWindow::HelpPictureWindow(const HelpPictureLayout& layout) {
  const QString name = QString::fromLatin1(layout.name);
  setWindowTitle(QString::fromUtf16(layout.caption));
  Picture1 = new QLabel(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setPixmap(HelpPicture(name));
  Picture1->setAlignment(Qt::AlignCenter);
  const QStringList texts = HelpPictureLabels(name);
  // A wide window puts its labels beside the picture, the others below it.
  const bool beside = layout.width > layout.height * 3 / 2;
  // The test works on twips: zmxsm has 13200 > 7200 * 3 / 2 = 10800 and gets its labels beside the
  // picture, while cglctu has 6830 against 12240 and gets them below.
  auto* box = new QBoxLayout(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
  box->addWidget(Picture1, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  for (int i = 0; i < texts.size(); ++i) {
    auto* l = new QLabel(texts[i], this);
    l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The list only refers to the labels; the window is their parent and deletes them.
    labels << l;
    column->addWidget(l);
  }
  column->addStretch();
  box->addLayout(column, 1);
  // Form_Load
  SetTwipsGeometry(this, layout.top, layout.left, layout.width, layout.height);
}

namespace {
// The menu items that open a help window (the other help windows open from their tools' windows).
struct HelpItem {
  const char* item;
  const char* window;
};
// The item names must match those in the menu table of MDIForm1 exactly, for instance mnuzwxjs,
// which opens zmxsm.
constexpr HelpItem kHelpItems[] = {
    {"mnuzwxjs", "zmxsm"},         {"munjianjiebar2", "ruanjianjs"}, {"mnufhbar2", "htsm"},
    {"mnucgbar2", "cglctu"},       {"mnurtk2", "RTKLC"},             {"mnushuizhunbar1", "shuizhunhelp"},
    {"mnusjgcbar1", "ysgj"},       {"mnuhdmcgbar1", "hdgeshihelp"},  {"mnuzdmgs", "zdmgssm"},
    {"mnurtkgs", "rtk_jg"},
};

// The loop goes on after a match, so several items may open one window; a window without a match,
// such as hdjssm, gets nothing added to opens. qstrcmp compares the characters, where == would
// compare addresses.
WindowDeclaration HelpDeclaration(const char* name) {
  WindowDeclaration d;
  for (const HelpItem& h : kHelpItems) {
    if (qstrcmp(h.window, name) == 0) d.opens.push_back({h.item});
  }
  return d;
}
}  // namespace

void RegisterHelpWindows(WindowRegistry& windows) {
  for (const HelpTextLayout& layout : kTextWindows) {
    // layout refers to the row in the static table, not to a loop copy, so the captured reference
    // still holds when the factory runs later. Iterating by value would leave it dangling.
    windows.registerWindow(QString::fromLatin1(layout.name), [&layout](ShellContext&) { return new HelpTextWindow(layout); },
                           HelpDeclaration(layout.name));
  }
  for (const HelpPictureLayout& layout : kPictureWindows) {
    windows.registerWindow(QString::fromLatin1(layout.name),
                           [&layout](ShellContext&) { return new HelpPictureWindow(layout); },
                           HelpDeclaration(layout.name));
  }
}

}  // namespace velmora
