/*
 * Builds the main window from two static tables, one for the menus and one for the toolbar keys,
 * and turns clicks into windows opened through the registry. Each table name becomes the object
 * name of an action, and that name is what the registry is asked for, both to enable the action
 * and to open its target. The actions handled this way are gathered in items_, which has to be
 * filled before updateItems first runs. Exit and the map sheet query have handlers of their own
 * and bypass the registry lookup.
 */
#include "shell/ui/mdiform1.h"

#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <utility>
#include <vector>

namespace velmora {
namespace {

// One entry of a menu: an item, or a separator when the caption is null.
struct Entry {
  // Becomes the action's object name, by which the registry finds the window to open.
  const char* name;
  const char16_t* caption;
};

struct Menu {
  const char* name;
  const char16_t* caption;
  std::vector<Entry> entries;
};

// Built once, on the first call. The list order is the display order, and a renamed item no longer
// matches the window declaration that names it, for example in kHelpItems.
const std::vector<Menu>& Menus() {
  static const std::vector<Menu> menus{
      {"mnuzj",
       u"  数据检查(&J)",
       {{"mnuzj2", u"检查--间距高差横断数据"},
        {"mnuzj2bar1", nullptr},
        {"mnuzj3", u"检查--间距高程横断面数据"},
        {"mnuexitbar1", nullptr},
        {"mnuzjhdm", u"检查--横断面成果数据"},
        {"zjhdmbar", nullptr},
        {"mnuRTK1", u"检查--RTK横断坐标格式数据"},
        {"MNURTKBAR", nullptr},
        {"mnuexit", u"退出(&E)"}}},
      {"mnujs",
       u"常规数据计算(&C)",
       {{"mnujs1", u"间距高差横断数据计算"},
        {"mnujsbar1", nullptr},
        {"mnuzhanhuan", u"间距高程横断数据计算"},
        {"mnuyszybar1", nullptr},
        {"mnuyszy", u"原始数据左右转换"},
        {"mnuzyzhbar1", nullptr},
        {"mnuzbxxz", u"横断成果左右转换"},
        {"mnugczjbar1", nullptr},
        {"mnugczj", u"横断高程增减"},
        {"mnugsbar1", nullptr},
        {"mnuhbdm", u"两个横断面合并"},
        {"mnuhbbar1", nullptr},
        {"mnuddmhb", u"多个分段数据文件合并一个大文件"},
        {"mnuddhhbbar1", nullptr},
        {"mnuzhfp", u"改变线路桩号"},
        {"numczgbar", nullptr},
        {"numczg", u"高差变高程，仍为原始数据"},
        {"mnussybar1", nullptr},
        {"mnussy", u"横断面数据格式互相转换"}}},
      {"RTKdmcl",
       u"RTK断面数据处理",
       {{"mnuybc", u"GPS DERuda"},
        {"mnudaimabar1", nullptr},
        {"mnuddjgsbz", u"点距高代改算为--标准格式"},
        {"mnuddjgsbar1", nullptr},
        {"mnudjgdcheck", u"检查---点距高代数据"},
        {"mnudjgdbar1", nullptr},
        {"mnurtkhdmcheck", u"检查---RTK横断面坐标数据"},
        {"mnurtksjjcbar1", nullptr},
        {"rtkzygzbar1", u"RTK各横断面逐一提取改算"},
        {"mnuhbzuobwenjbar", nullptr},
        {"mnuhbwj", u"RTK左右断面坐标数据合并"},
        {"mnugschangebar1", nullptr},
        {"mnuchange", u"RTK坐标数据格式改换"},
        {"mnucclbar1", nullptr},
        {"mnucclzqita", u"*.ccl文件转换其他格式"}}},
      {"mnuht",
       u"绘制断面图形(&D)",
       {{"mnucg", u"绘制--横断图(常规)"},
        {"mnucgbar1", nullptr},
        {"mnudhd", u"绘制--大横断图"},
        {"mnudhdbar1", nullptr},
        {"mnuzd", u"绘制--纵断图"},
        {"mnuzdbar1", nullptr},
        {"mnudyzd", u"绘制--单一纵断图"},
        {"mnugzbar1", nullptr},
        {"mnugzhdt", u"绘制--横断图（GS）"},
        {"mnudhdxxbar1", nullptr},
        {"mnudhdbg", u"形成大横断报告"}}},
      {"mnuhd",
       u"换带计算(&H)",
       {{"mnudiandan", u"单点换带计算"},
        {"mnuhuadaibar", nullptr},
        {"mnuduodian2", u"多点换带计算"},
        {"mnudd2", nullptr},
        {"mnutyzsbar2", u"单点高斯投影正、反算"},
        {"mnutyzs2", nullptr},
        {"mnuddzsbar2", u"多点高斯投影正算（B、L推算X、Y）"},
        {"mnuddzs2", nullptr},
        {"mnufsddbar2", u"多点高斯投影反算（X、Y推算B、L）"},
        {"mnufsdd2", nullptr},
        {"mnujdbar2", u"角度单位互算"},
        {"mnujd2", nullptr}}},
      {"mnuqita",
       u"图幅号查询(&F)",
       {{"mnudxt", u"地形图幅号查询"}, {"mnudxtbar1", nullptr}, {"mnuzwxjs", u"子午线与带号关系"}}},
      {"munshezhi",
       u"工程设置(&G)",
       {{"muntuqian_zdy1", u"图签样式1"},
        {"tuqianfgbar1", nullptr},
        {"mnutuqianys2", u"图签样式2"},
        {"tq_dy3bar1", nullptr},
        {"mnutuqianys3", u"图签样式3"},
        {"zdbar1", nullptr},
        {"munzd1", u"纵断选项定义"},
        {"munwhdbar", nullptr},
        {"munwhdxxdy1", u"单一纵断选项定义"},
        {"mundhdxxzdybar1", nullptr},
        {"mundhdxx", u"大横断绘图选项定义"},
        {"mnublqcbar1", nullptr},
        {"mnuzdysz", u"重新自定义参数"}}},
      {"mnuview",
       u"格式说明(&S)",
       {{"munjianjiebar2", u"软件简介"},
        {"munjj1", nullptr},
        {"mnufhbar2", u"常用符号说明"},
        {"mnufhsm2", nullptr},
        {"mnucgbar2", u"常规数据处理流程"},
        {"mnucg2", nullptr},
        {"mnurtk2", u"RTK数据格式处理流程"},
        {"mnurtk22", nullptr},
        {"mnushuizhunbar1", u"横断面距离、高差模式"},
        {"mnusz", nullptr},
        {"mnusjgcbar1", u"横断面距离、高程模式"},
        {"mnugcjl", nullptr},
        {"mnuhdmcgbar1", u"横断面数据成果格式"},
        {"mnuhdmcg", nullptr},
        {"mnuzdmgs", u"纵断面数据格式"},
        {"mnurtk", nullptr},
        {"mnurtkgs", u"RTK坐标格式"}}},
      {"MNUXG",
       u"相关功能（&X)",
       {{"mnugszh", u"坐标格式数据转换"},
        {"mnuzhbar", nullptr},
        {"mnufszhejiao", u"折点成果与曲线要素计算"},
        {"nmuzjbar1", nullptr},
        {"mnutdzdline1", u"土地占地线绘制"},
        {"muntdxbar1", nullptr},
        {"munijisuan", u"i 角计算"},
        {"numszbar", nullptr},
        {"mnuxz", u"坐标系旋转"}}},
      {"mnuhelp",
       u"帮助(&B)",
       {{"munaboaut", u"关于"}, {"mnumnushuomingbar1", nullptr}, {"mnuxiaohelp", u"软件升级小助手"}}},
  };
  return menus;
}

struct Key {
  const char* key;
  const char16_t* tooltip;
  const char16_t* glyph;
  // Written as 0xRRGGBB, so 0x1b7f5a is red 27, green 127, blue 90. The missing alpha does no
  // harm, because QColor made from a QRgb ignores it and is opaque.
  QRgb colour;
};

// These keys go through the same registry lookup as the menu item names, so a key must not repeat
// a menu item's name unless both are to open the same window.
constexpr Key kKeys[] = {
    {"tucheck1", u"检查--RTK坐标数据图形", u"检", 0x1b7f5a},
    {"tucheck2", u"检查--距离、高程模式模式图形", u"检", 0x2a5caa},
    {"jisuan1", u"横断数据成果左右转换", u"换", 0xc0701a},
    {"jisuan2", u"距离、高差模式数据计算存盘", u"差", 0x6a3d9a},
    {"jisuan3", u"距离、高程模式数据计算存盘", u"程", 0x8e44ad},
    {"pingmu", u"检查--横断数据成果图形", u"果", 0x227a3a},
    {"changgui", u"绘制横断图", u"横", 0xb03030},
    {"zdt", u"绘制纵断图", u"纵", 0x8a2020},
    {"zongduan", u"绘制单一纵断图", u"单", 0x8b5a2b},
    {"dhd", u"绘制大横断图", u"大", 0xd0482a},
    {"rtkgsybc", u"DERuda", u"R", 0x1f3f7a},
    {"zbzh", u"坐标转换", u"坐", 0x16807f},
    {"RTKzygs", u"点距高代便标准格式", u"码", 0x4a6a8a},
};

// The toolbar pictures: a coloured tile with one character.
QIcon KeyIcon(const QString& glyph, QColor colour) {
  QPixmap pm(24, 24);
  // A new pixmap has undefined content; without this the area outside the rounded corners would
  // show it.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(colour.darker(140));
  p.setBrush(colour);
  // The half-pixel inset puts the one-pixel outline on whole pixels: centred on 1.5 it covers 1 to
  // 2, and on 22.5 it covers 22 to 23, leaving a one-pixel margin all round.
  p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
  QFont f = p.font();
  // A pixel size, unlike a point size, does not grow with the screen's DPI, so the character keeps
  // fitting the 24-pixel tile.
  f.setPixelSize(15);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, glyph);
  return QIcon(pm);
}

QIcon ProgramIcon() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x2a5caa), 2));
  p.setBrush(QColor(0xeef3fa));
  p.drawRect(QRectF(2, 2, 28, 28));
  // A cross-section: ground line over a ditch, and the centre stake.
  p.setPen(QPen(QColor(0x8a2020), 2));
  p.drawPolyline(QPolygonF({{4, 12}, {11, 13}, {14, 23}, {19, 23}, {22, 14}, {28, 11}}));
  p.setPen(QPen(QColor(0x2a5caa), 1, Qt::DashLine));
  // x = 16.5 is the middle of the ditch bottom, which runs from 14 to 19 in the polyline above.
  p.drawLine(QPointF(16.5, 5), QPointF(16.5, 28));
  return QIcon(pm);
}

}  // namespace

MDIForm1::MDIForm1(WindowRegistry& windows, std::function<void()> endProgram, QWidget* parent)
    : QMainWindow(parent), windows_(windows), endProgram_(std::move(endProgram)) {
  setObjectName(QStringLiteral("MDIForm1"));
  setWindowIcon(ProgramIcon());
  mdiArea = new QMdiArea(this);
  mdiArea->setObjectName(QStringLiteral("mdiArea"));
  mdiArea->setBackground(QColor(128, 128, 128));
  // A tool window that reaches past the work area (a small screen, a large font) can be scrolled to.
  mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdiArea);
  windows_.setWorkArea(mdiArea);

  // Both builders append to items_, so they must run before the updateItems call below, or the
  // actions would keep their default enabled state.
  buildMenus();
  buildToolbar();

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  setStatusBar(StatusBar1);

  updateItems();
  // The call above covers windows registered before this one was built; the signal covers those
  // registered later. Passing this as context ends the connection when the main window is
  // destroyed.
  connect(&windows_, &WindowRegistry::windowRegistered, this, [this] { updateItems(); });
  // As large as the screen it starts on (Shell::Main shows it maximised; this is its normal size).
  if (const QScreen* s = screen()) resize(s->availableGeometry().size());
}

void MDIForm1::buildMenus() {
  for (const Menu& m : Menus()) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf16(m.caption));
    menu->setObjectName(QString::fromLatin1(m.name));
    menu->menuAction()->setObjectName(QString::fromLatin1(m.name));
    // A menu may end with a separator ("换带计算(&H)" does); Qt would hide it otherwise.
    menu->setSeparatorsCollapsible(false);
    for (const Entry& e : m.entries) {
      const QString name = QString::fromLatin1(e.name);
      QAction* a = e.caption ? menu->addAction(QString::fromUtf16(e.caption)) : menu->addSeparator();
      a->setObjectName(name);
      // A separator keeps its object name but gets no click handler and stays out of items_.
      if (!e.caption) continue;
      // This item and mnudxt are not added to items_, so updateItems does not disable them for
      // want of a registered window.
      if (name == QLatin1String("mnuexit")) {
        connect(a, &QAction::triggered, this, &MDIForm1::mnuexit_Click);
      } else if (name == QLatin1String("mnudxt")) {
        connect(a, &QAction::triggered, this, &MDIForm1::mnudxt_Click);
      } else {
        // name is captured by value because the handler runs long after this loop iteration has
        // ended.
        connect(a, &QAction::triggered, this, [this, name] { itemClick(name); });
        items_ << a;
      }
    }
  }
}

void MDIForm1::buildToolbar() {
  Toolbar1 = addToolBar(QString());
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  Toolbar1->setMovable(false);
  Toolbar1->setFloatable(false);
  Toolbar1->toggleViewAction()->setEnabled(false);  // nothing hides it
  // Equals the size KeyIcon draws at, so the tiles are not scaled down.
  Toolbar1->setIconSize(QSize(24, 24));
  for (const Key& k : kKeys) {
    const QString key = QString::fromLatin1(k.key);
    QAction* a = Toolbar1->addAction(KeyIcon(QString::fromUtf16(k.glyph), QColor(k.colour)), QString());
    a->setObjectName(key);
    a->setToolTip(QString::fromUtf16(k.tooltip));
    connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    items_ << a;
  }
}

void MDIForm1::updateItems() {
  // Each action is worked out afresh from the registry, so the call can be repeated at will.
  // std::as_const keeps the loop from detaching the shared list.
  for (QAction* a : std::as_const(items_)) a->setEnabled(windows_.itemTarget(a->objectName()) != nullptr);
}

void MDIForm1::itemClick(const QString& item) {
  // A disabled action does not trigger, but this method is public and may be given any name, so a
  // name without a target is ignored here.
  if (const ItemTarget* t = windows_.itemTarget(item)) windows_.open(*t);
}

void MDIForm1::Toolbar1_ButtonClick(const QString& key) {
  // Keys are compared exactly; a key that matches no item does nothing.
  for (const Key& k : kKeys) {
    // Only names in kKeys get through: a menu name such as mnujs1 does nothing here, though
    // itemClick would look it up.
    if (key == QLatin1String(k.key)) {
      itemClick(key);
      return;
    }
  }
}

// Hands over to the callback without calling close(), so closeEvent is not run from here. The test
// matters because calling an empty std::function throws.
void MDIForm1::mnuexit_Click() {
  // Files belong to the run that opened them and are closed when it ends; nothing is asked or saved.
  if (endProgram_) endProgram_();
}

// Opens no window of its own: it shows a fixed message with an OK button through the Ui port.
void MDIForm1::mnudxt_Click() { windows_.context().ui.message(u"正在调试！"_qs, Buttons::Ok); }

void MDIForm1::closeEvent(QCloseEvent* event) {
  // Closing the main window closes its child windows, each with its own close handling; the
  // independent windows stay open.
  mdiArea->closeAllSubWindows();
  // A child that refuses its close event is still in the list, and then the main window stays open
  // too. Children that did close are not reopened, so a refused close can leave the work area
  // partly emptied.
  if (!mdiArea->subWindowList().isEmpty()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace velmora
