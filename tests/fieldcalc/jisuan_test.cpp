// The levelling computation window, driven offscreen through its controls.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QMdiSubWindow>
#include <QPointer>

#include <gtest/gtest.h>

#include "fieldcalc/output_naming.h"
#include "platform/settings_file.h"
#include "fieldcalc/ui/jisuan.h"
#include "level_windows.h"

namespace velmora::test {
namespace {

// Lets a pending window deletion happen before a test looks at its QPointer.
void ProcessDeletes() { WindowRun::Settle(); }

// The settings are five lines in GBK: station kind, start and end stations, distance kind, reading
// unit and second output format.
QString SettingsText() { return ReadGbk(SettingsPath(jisuan::SettingsFileName())); }

// Starts with no settings file, so the controls must show the built-in defaults and the load
// itself must write them out, before any button is clicked.
TEST(Jisuan, LoadsDefaultsAndWritesThemWhenMissing) {
  WindowRun run;
  QPointer<jisuan> w = run.open<jisuan>("mnujs1", "jisuan");
  ASSERT_TRUE(w);
  EXPECT_EQ(run.open<jisuan>("jisuan2", "jisuan"), w.data());  // the toolbar key opens the same window
  // A child window of the work area, placed at top 10, left 2000, 7300 x 5700 twips.
  auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  // The cast succeeds only if the window sits in an MDI frame; the position and size checks below
  // dereference it.
  ASSERT_NE(frame, nullptr);
  // Placed by its twips; never smaller than its twips size nor than its controls need.
  EXPECT_EQ(frame->pos(), QPoint(133, 1));
  // 7300 / 15 = 486.7 and 5700 / 15 = 380 give the lower bounds. They are not exact sizes, since
  // fonts can make the controls need more room.
  EXPECT_GE(frame->width(), 487);
  EXPECT_GE(frame->height(), 380);
  EXPECT_GE(w->width(), w->minimumSizeHint().width());
  EXPECT_GE(w->height(), w->minimumSizeHint().height());
  EXPECT_EQ(w->objectName(), QStringLiteral("jisuan"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("距离、高差模式原始数据计算参数输入"));
  EXPECT_EQ(SettingsText(), QStringLiteral("z_h\n0+000,10+000\nljj\nm\nccl\n"));
  EXPECT_TRUE(w->Option10->isChecked());
  EXPECT_EQ(w->Label1->text(), QStringLiteral("起点桩号="));
  EXPECT_EQ(w->Label2->text(), QStringLiteral("终点桩号="));
  EXPECT_EQ(w->Text1->text(), QStringLiteral("0+000"));
  EXPECT_EQ(w->Text2->text(), QStringLiteral("10+000"));
  EXPECT_TRUE(w->Option8->isChecked());
  EXPECT_TRUE(w->Option5->isChecked());
  EXPECT_TRUE(w->Option2->isChecked());
  EXPECT_EQ(w->StatusBar1->currentMessage(), QStringLiteral("按确定键进行计算、存盘。"));

  // Every control is found by its name, with its caption.
  const std::pair<const char*, const char*> captions[] = {
      {"Label3", "原始文件："}, {"Command3", "浏览"}, {"Label4", "保存文件："}, {"Command4", "浏览"},
      {"Option10", "标准桩号"}, {"Option11", "非标准桩号"}, {"Option8", "水平距离已累加"},
      {"Option9", "水平距离为间距"}, {"Option5", "米（m）"}, {"Option6", "厘米（cm）"}, {"Option7", "毫米（mm）"},
      {"Option2", "通用*.cgh"}, {"Option3", "用户*.hsy"}, {"Option4", "交通*.cgl"}, {"Option1", "用户*.czj"},
      {"Option12", "nky(*.hdm)"}, {"Option13", "喀什(*.txt)"}, {"Option14", "NKL(*.hd)"},
      {"Option15", "tyx(*.csv)"}, {"Option16", "名称待定"}, {"Command1", "确 定"}, {"Command2", "退 出"},
      {"Command5", "帮 助"}, {"Command6", "应 用"}};
  // A caption may belong to a button or to a label, so both kinds are searched. Renaming a
  // control's object breaks this lookup even if its member name stays.
  for (const auto& [name, caption] : captions) {
    SCOPED_TRACE(name);
    auto* b = w->findChild<QAbstractButton*>(QLatin1String(name));
    auto* l = w->findChild<QLabel*>(QLatin1String(name));
    ASSERT_TRUE(b || l);
    EXPECT_EQ(b ? b->text() : l->text(), QString::fromUtf8(caption));
  }
  for (const char* frame : {"Frame8", "Frame5", "Frame3", "Frame2"}) EXPECT_TRUE(w->findChild<QGroupBox*>(frame));
  // Help opens a second window under its own key; the computation window stays usable, as the next
  // click shows.
  w->Command5->click();
  EXPECT_NE(run.shell.windows().find(QStringLiteral("shuizhunhelp")), nullptr);
  w->Command2->click();
  // The shell must drop its entry as soon as the window is closed, before the deferred deletion
  // runs; otherwise opening the same key again could return a dying window.
  EXPECT_EQ(run.shell.windows().find(QStringLiteral("jisuan")), nullptr);
  ProcessDeletes();
  EXPECT_TRUE(w.isNull());
}

// Three windows are opened one after another on the same run, so the settings file is what carries
// the choices from one block to the next.
TEST(Jisuan, ApplySavesWhatTheNextLoadShows) {
  WindowRun run;
  {
    jisuan& w = *run.open<jisuan>("mnujs1", "jisuan");
    // Switching the station kind rewrites both range boxes and their labels. The end value is
    // therefore typed after the click; typed before, it would be replaced by "50".
    w.Option11->click();
    EXPECT_EQ(w.Text1->text(), QStringLiteral("1"));
    EXPECT_EQ(w.Text2->text(), QStringLiteral("50"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("当前断面="));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("断面总数="));
    w.Text2->setText(QStringLiteral("80"));
    w.Option9->click();
    w.Option7->click();
    w.Option14->click();
    EXPECT_EQ(w.StatusBar1->currentMessage(), QStringLiteral("农垦道路横断三行高差形式,纵断自动生成!"));
    // Apply writes the settings and leaves the window open; the close that follows adds no message
    // of its own.
    w.Command6->click();
    w.Command2->click();
  }
  EXPECT_EQ(run.messages(), QStringList{QStringLiteral("Velmora|设置值已更新保存，以后将默认上述设置！")});
  // Each word reflects one click above: non-standard stations, spacing between points, millimetres
  // and the NKL format, with the typed 80 as the end of the range.
  EXPECT_EQ(SettingsText(), QStringLiteral("fz_h\n1,80\njj\nmm\nNKL\n"));
  {
    jisuan& w = *run.open<jisuan>("mnujs1", "jisuan");
    EXPECT_TRUE(w.Option11->isChecked());
    EXPECT_EQ(w.Label1->text(), QStringLiteral("当前断面="));
    EXPECT_EQ(w.Text2->text(), QStringLiteral("80"));
    EXPECT_TRUE(w.Option9->isChecked());
    EXPECT_TRUE(w.Option7->isChecked());
    EXPECT_TRUE(w.Option14->isChecked());
    // Back to standard stations; "通用*.cgh" is stored as "ccl"; a start text with a comma survives.
    w.Option10->click();
    // Switching back fills in "30+000", which differs from the "10+000" written when the settings
    // file is missing.
    EXPECT_EQ(w.Text2->text(), QStringLiteral("30+000"));
    w.Text1->setText(QStringLiteral("0+000, a"));
    w.Option2->click();
    w.Command6->click();
    w.Command2->click();
  }
  // The second line is split at commas, so a start text that holds one is stored in quotes.
  // Unquoted, "0+000, a" and the end station would read back as three fields.
  EXPECT_EQ(SettingsText(), QStringLiteral("z_h\n\"0+000, a\",30+000\njj\nmm\nccl\n"));
  {
    jisuan& w = *run.open<jisuan>("mnujs1", "jisuan");
    // The quotes are gone again and the comma and space are kept.
    EXPECT_EQ(w.Text1->text(), QStringLiteral("0+000, a"));
    EXPECT_TRUE(w.Option2->isChecked());
    // "名称待定" keeps the word already held.
    w.Option16->click();
    w.Command6->click();
    w.Command2->click();
  }
  // Had the choice been stored under a word of its own, or as an empty line, the file would no
  // longer end in "ccl".
  EXPECT_TRUE(SettingsText().endsWith(QStringLiteral("\nccl\n")));
}

// Settings words that match no option leave the initial choices: standard stations, cumulative
// distances, millimetres and no second format, which OK then refuses.
TEST(Jisuan, UnknownSettingsWordsLeaveTheInitialChoices) {
  WindowRun run(QStringLiteral("0+000,10,1,0,1p\n"));
  // The four words are unknown but the range line is well formed, so 5 and 6 still reach the
  // boxes.
  WriteGbk(SettingsPath(jisuan::SettingsFileName()), QStringLiteral("xx\n5,6\nyy\nkm\nzzz\n"));
  QPointer<jisuan> w = run.open<jisuan>("mnujs1", "jisuan");
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->Option10->isChecked());
  EXPECT_EQ(w->Label1->text(), QStringLiteral("起点桩号="));
  EXPECT_EQ(w->Text1->text(), QStringLiteral("5"));
  EXPECT_EQ(w->Text2->text(), QStringLiteral("6"));
  EXPECT_TRUE(w->Option8->isChecked());
  EXPECT_TRUE(w->Option7->isChecked());
  // These buttons are the whole second-format group; with none checked, OK has no format to
  // compute.
  for (QRadioButton* o : {w->Option1, w->Option2, w->Option3, w->Option4, w->Option12, w->Option13, w->Option14,
                          w->Option15, w->Option16}) {
    EXPECT_FALSE(o->isChecked()) << o->objectName().toStdString();
  }
  // The range and both file names are made valid, which leaves the missing format as the one
  // reason to refuse.
  w->Text1->setText(QStringLiteral("0+000"));
  w->Text2->setText(QStringLiteral("0+000"));
  w->Text3->setText(run.boxes.RawFileName);
  w->Text4->setText(run.boxes.RawFileName);
  w->Command1->click();
  ProcessDeletes();
  ASSERT_FALSE(w.isNull());
  EXPECT_EQ(run.messages(), QStringList{QStringLiteral("Velmora|请选择数据保存形式（“名称待定”不能计算）！")});
  // The refusal has to come before the .ccl is written, not between the two output files.
  EXPECT_FALSE(QFileInfo::exists(run.path(QStringLiteral("book.ccl"))));
  w->Command2->click();
}

// Follows one record from the field book through OK to both output files and the closing of the
// window.
TEST(Jisuan, OkRunsTheComputationAndUnloads) {
  WindowRun run;
  const QString book = run.path(QStringLiteral("X横断面原始数据.txt"));
  WriteGbk(book, QStringLiteral("0+000,88.88,135,0,135,-26,250,-52,263,13,360,36,296p\n"));
  QPointer<jisuan> w = run.open<jisuan>("jisuan2", "jisuan");
  w->Text3->setText(book);
  // Naming the field book as the save file is allowed here, because the result name is derived
  // from it and ends up different.
  w->Text4->setText(book);
  // Spaces around the end station must not stop it from matching the record 0+000.
  w->Text2->setText(QStringLiteral(" 0+000 "));
  w->Option6->click();
  w->Command1->click();
  ProcessDeletes();
  EXPECT_TRUE(w.isNull());

  // The result name cut of its extension and "原始"; readings in centimetres (the .ccl's 1.35).
  const QString ccl = run.path(QStringLiteral("X横断面数据.ccl"));
  // Points are sorted from left to right and measured from the leftmost, so -52 becomes 0, -26
  // becomes 26 and the centre becomes 52, third of five points. Elevations are centre elevation
  // plus backsight minus reading: 88.88 + 1.35 - 2.63 = 87.60 for the first. The tail keeps the
  // centre elevation and the backsight in metres.
  EXPECT_EQ(ReadGbk(ccl), QStringLiteral("0+000, 5 , 3 ,0,87.60,26,87.73,52,88.88,65,86.63,88,87.27,SZY, 88.88, 1.35\n"));
  // The second file comes from the default format choice. It holds the same points, with one
  // decimal in the distances and no tail after the last elevation.
  EXPECT_EQ(ReadGbk(run.path(QStringLiteral("X横断面数据.cgh"))),
            QStringLiteral("0+000, 5 , 3 ,0.0,87.60,26.0,87.73,52.0,88.88,65.0,86.63,88.0,87.27\n"));
  ASSERT_EQ(run.ui.messages().size(), 1u);
  EXPECT_TRUE(run.ui.messages()[0].text.startsWith(QStringLiteral("计算数据终点桩号 : 0+000")));
}

// The extension is matched without regard to case and "原始" is removed from the file name alone, so
// a folder of that name is kept. With "X.ccl.ccl" a .ccl is still left after one cut, and no name
// is returned.
TEST(Jisuan, ResultNames) {
  // One group holding the four extensions that may be cut.
  const std::vector<QStringList> cut = {
      {QStringLiteral(".txt"), QStringLiteral(".csv"), QStringLiteral(".ccl"), QStringLiteral(".hdm")}};
  EXPECT_EQ(CclResultName(QStringLiteral("D:\\data\\X横断面原始数据.txt"), cut),
            QStringLiteral("D:\\data\\X横断面数据.ccl"));
  EXPECT_EQ(CclResultName(QStringLiteral("/data/X横断面原始数据.txt"), cut), QStringLiteral("/data/X横断面数据.ccl"));
  EXPECT_EQ(CclResultName(QStringLiteral("X原始.txt"), cut), QStringLiteral("X.ccl"));
  EXPECT_EQ(CclResultName(QStringLiteral("D:\\原始\\X.HDM"), cut), QStringLiteral("D:\\原始\\X.ccl"));
  EXPECT_EQ(CclResultName(QStringLiteral("D:\\X.ccl.ccl"), cut), std::nullopt);
}

// Every refusal of the OK button: its message, and no run (the window stays, nothing is written).
TEST(Jisuan, OkRefusals) {
  struct Case {
    const char* what;
    // Plain function pointers suffice because the lambdas capture nothing; the folder is passed in
    // for the cases that build their own file names.
    void (*set)(jisuan&, const QString& dir);
    QString message;  // "title|text"
  } cases[] = {
      {"no field book", [](jisuan& w, const QString&) { w.Text3->clear(); },
       QStringLiteral("Velmora|原始文件名没有输入")},
      {"no end station", [](jisuan& w, const QString&) { w.Text2->clear(); },
       QStringLiteral("Velmora|终点桩号没有输入")},
      {"no result name", [](jisuan& w, const QString&) { w.Text4->clear(); },
       QStringLiteral("Velmora|保存文件名没有输入")},
      {"format to be named", [](jisuan& w, const QString&) { w.Option16->click(); },
       QStringLiteral("Velmora|请选择数据保存形式（“名称待定”不能计算）！")},
      {"start without +", [](jisuan& w, const QString&) { w.Text1->setText(QStringLiteral("K0")); },
       QStringLiteral("Velmora|起点桩号应为标准桩号（公里+米或公里-米，如 0+000、0-050），请重新输入：K0")},
      {"end without +", [](jisuan& w, const QString&) { w.Text2->setText(QStringLiteral(" 100 ")); },
       QStringLiteral("Velmora|终点桩号应为标准桩号（公里+米或公里-米，如 0+000、0-050），请重新输入：100")},
      {".ccl twice",
       [](jisuan& w, const QString& dir) { w.Text4->setText(dir + QStringLiteral("/book.ccl.ccl")); },
       QStringLiteral("数据转换输入|保存的文件名多次使用*.ccl")},
      {"result is the field book",
       [](jisuan& w, const QString& dir) {
         // The two names differ, yet "book.txt" as save name yields "book.ccl", which is the field
         // book here. The comparison must use the derived name, not the typed one.
         w.Text3->setText(dir + QStringLiteral("/book.ccl"));
         w.Text4->setText(dir + QStringLiteral("/book.txt"));
       },
       QStringLiteral("数据计算|计算后数据存盘文件名与原始文件名重复，请重新选择！")},
      {"second file is the field book", [](jisuan& w, const QString&) { w.Option13->click(); },
       QStringLiteral("数据计算|计算后数据存盘文件名与原始文件名重复，请重新选择！")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowRun run(QStringLiteral("0+000,10,1,0,1p\n"));
    QPointer<jisuan> w = run.open<jisuan>("mnujs1", "jisuan");
    w->Text3->setText(run.boxes.RawFileName);
    // The same name in both boxes is a valid start, since the result becomes "book.ccl". It also
    // sets up the last case: the format chosen there ends in .txt, so its second file would land
    // on "book.txt" itself.
    w->Text4->setText(run.boxes.RawFileName);
    // Applied last, so that the change is not overwritten by the valid values above.
    c.set(*w, run.path(QString()));
    w->Command1->click();
    ProcessDeletes();
    EXPECT_EQ(run.messages(), QStringList{c.message});
    ASSERT_FALSE(w.isNull());
    // Neither a result nor a partly written file may be left beside the field book.
    EXPECT_EQ(QDir(run.path(QString())).entryList(QDir::Files), QStringList{QStringLiteral("book.txt")});
    // The listing shows names only; comparing the bytes also catches a field book overwritten in
    // place.
    EXPECT_EQ(ReadBytes(run.path(QStringLiteral("book.txt"))), QByteArray("0+000,10,1,0,1p\r\n"));
    w->Command2->click();
  }
}

TEST(Jisuan, NonStandardStationsNeedNoEndStation) {
  WindowRun run(QStringLiteral("甲,10,1,0,1p\n乙,10,1,0,1p\n"));
  QPointer<jisuan> w = run.open<jisuan>("mnujs1", "jisuan");
  // Must come before the end box is cleared, because this click fills the box with "50".
  w->Option11->click();
  w->Text2->clear();
  w->Text3->setText(run.boxes.RawFileName);
  w->Text4->setText(run.boxes.RawFileName);
  w->Command1->click();
  ProcessDeletes();
  // An empty end box is a refusal for standard stations, but here OK goes ahead and the window
  // closes even though the run finds nothing to write.
  EXPECT_TRUE(w.isNull());
  // An empty end box is 0: no record lies in the range, so nothing is written and the run says so.
  EXPECT_EQ(run.out(QStringLiteral("book.ccl")), QString());
  // The run's last message has to report the empty range, so that the missing output does not pass
  // unnoticed.
  EXPECT_TRUE(run.ui.messages().back().text.contains(QStringLiteral("范围内没有断面"))) << run.ui.messages().back().text.toStdString();
}

}  // namespace
}  // namespace velmora::test
