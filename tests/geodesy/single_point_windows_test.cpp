// The single-point calculators driven offscreen through their controls: projection (gstyzfs), zone
// change (hd92) and the level i-angle (ijisuan).
#include <QFileInfo>
#include <QPointer>

#include <functional>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "geodesy/single_point.h"
#include "geodesy/ui/gstyfs.h"
#include "geodesy/ui/gstyzfs.h"
#include "geodesy/ui/gstyzs.h"
#include "geodesy/ui/hd92.h"
#include "geodesy/ui/hdddjs.h"
#include "geodesy/ui/ijisuan.h"
#include "geodesy_windows.h"
#include "platform/settings_file.h"

namespace velmora::test {
namespace {

// Recorded messages compare as "title|text", so the tests put this title in front of a text that
// begins with the bar.
const QString kYTitle = QStringLiteral("y 值属性错误提示");

// ---- gstyzfs ------------------------------------------------------------------------------------

TEST(ProjectionWindow, WorkedExampleOnBothSystemsAndDirections) {
  // The two flags pick the radio buttons. The names n and e fit only the forward direction: in the
  // inverse rows they hold the latitude and longitude texts, because Text3 and Text4 show the
  // results of either direction.
  struct Case {
    bool inverse;
    bool is1980;
    QString n, e;
  } cases[] = {
      {false, false, QStringLiteral("5163613.069"), QStringLiteral("643853.378")},
      {false, true, QStringLiteral("5163524.509"), QStringLiteral("643851.047")},
      {true, false, QStringLiteral("47°39′14.0520″"), QStringLiteral("131°49′38.7690″")},
      {true, true, QStringLiteral("47°39′16.9768″"), QStringLiteral("131°49′39.0919″")},
  };
  GeodesyWindowRun run;
  QPointer<gstyzfs> w = run.open<gstyzfs>("mnutyzsbar2", "gstyzfs");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("高斯投影单点正、反算"));
  EXPECT_EQ(w->Text5->text(), QStringLiteral("129"));
  EXPECT_TRUE(w->Option1->isChecked() && w->Option3->isChecked() && w->Option5->isChecked());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n.toStdString());
    (c.inverse ? w->Option2 : w->Option1)->click();
    (c.is1980 ? w->Option4 : w->Option3)->click();
    // Loading the example also empties the result boxes. As one window serves all four cases, the
    // check on Text3 before Command1 shows that the numbers compared afterwards come from this
    // case and not from the one before.
    w->Command5->click();
    EXPECT_EQ(w->StatusBar1->currentMessage(), QStringLiteral("实际算例。"));
    EXPECT_TRUE(w->Text3->text().isEmpty());
    w->Command1->click();
    EXPECT_EQ(w->Text3->text(), c.n);
    EXPECT_EQ(w->Text4->text(), c.e);
  }
  EXPECT_TRUE(run.messages().isEmpty());
}

// The results are computed before the direction changes, since empty boxes would prove nothing if
// they had never been filled. Switching to inverse moves B and L from the first two labels to the
// last two, and N and E the other way; switching back must restore the first order exactly.
TEST(ProjectionWindow, DirectionSwapsLabelsAndEmptiesResults) {
  GeodesyWindowRun run;
  gstyzfs* w = run.open<gstyzfs>("mnutyzsbar2", "gstyzfs");
  w->Command5->click();
  w->Command1->click();
  w->Option2->click();
  EXPECT_TRUE(w->Text3->text().isEmpty() && w->Text4->text().isEmpty());
  EXPECT_EQ(w->Text1->text(), QStringLiteral("46.352857632"));  // known values stay
  QStringList labels;
  for (QLabel* l : {w->Label1, w->Label2, w->Label3, w->Label4}) labels << l->text();
  EXPECT_EQ(labels, (QStringList{"N=", "E=", "B=", "L="}));
  w->Option1->click();
  labels.clear();
  for (QLabel* l : {w->Label1, w->Label2, w->Label3, w->Label4}) labels << l->text();
  EXPECT_EQ(labels, (QStringList{"B=", "L=", "N=", "E="}));
}

TEST(ProjectionWindow, WarningsInformAndTheComputationGoesOn) {
  GeodesyWindowRun run;
  gstyzfs* w = run.open<gstyzfs>("mnutyzsbar2", "gstyzfs");
  // Inverse, natural y chosen for a y with the constant.
  w->Option2->click();
  // The example is loaded after the direction is chosen because its known values depend on the
  // direction: a latitude and longitude forward, a north and east inverse.
  w->Command5->click();
  w->Option6->click();
  w->Command1->click();
  EXPECT_EQ(run.messages(),
            QStringList{kYTitle + QStringLiteral("|东坐标选项为自然值，当前值可能包含了常数5000000，重新选择y属性")});
  // Loading the example emptied the result boxes, so a filled Text3 shows that the run went on
  // after its warning. A refusal, as in the last step of this test, leaves the box empty instead.
  EXPECT_FALSE(w->Text3->text().isEmpty());
  // Inverse, constant chosen for a small y.
  w->Option5->click();
  // This is 712401.425 less the 500000 constant, a natural y by its size, while Option5 says the
  // constant is included.
  w->Text2->setText(QStringLiteral("212401.425"));
  w->Command1->click();
  EXPECT_EQ(run.messages().last(), kYTitle + QStringLiteral("|东坐标可能不含常数，应为自然值，重新选择y属性"));
  // Forward with L = 400 (a typed extra digit): refused, the result boxes emptied.
  w->Option1->click();
  w->Command5->click();
  w->Command1->click();
  // A sound forward run fills the boxes first, so that their being empty after L = 400 is the work
  // of the refusal.
  EXPECT_FALSE(w->Text3->text().isEmpty());
  w->Text2->setText(QStringLiteral("400"));
  w->Command1->click();
  EXPECT_EQ(run.messages().last(), QStringLiteral("正算错误提示|已知数据有问题，超出正常大地经纬度！"));
  EXPECT_TRUE(w->Text3->text().isEmpty() && w->Text4->text().isEmpty());
  // Two inverse warnings and one forward refusal make three. The sound forward run between them
  // must therefore have added none, and the warnings that let the computation go on carry the same
  // critical icon as the refusal.
  EXPECT_EQ(run.ui.messages().size(), 3u);
  for (const RecordedMessage& m : run.ui.messages()) EXPECT_EQ(m.icon, Icon::Critical);
}

// Each case breaks one input of a sound example and expects one message. Missing and non-numeric
// boxes are named under the window's own title, while values outside the formulas' range come
// under the title of the direction and quote the typed text, as with a north whose decimal point
// has slipped from 5283914.058 to 52839140.58.
TEST(ProjectionWindow, InputsOutsideTheFormulasAreRefused) {
  struct Case {
    bool inverse;
    const char* meridian;
    const char* first;
    const char* second;
    QString message;
  } cases[] = {
      {false, "", "46.35", "130.52", QStringLiteral("高斯投影单点正、反算|中央子午线没有赋值！")},
      {false, "129", " ", "130.52", QStringLiteral("高斯投影单点正、反算|B没有赋值！")},
      {false, "129", "46.35", "13o", QStringLiteral("高斯投影单点正、反算|L不是数字：13o")},
      {true, "129", "5283914.058", "", QStringLiteral("高斯投影单点正、反算|E没有赋值！")},
      {false, "129", "-95.3", "130.52", QStringLiteral("正算错误提示|纬度超出±90°，无法计算，检查数据：-95.3")},
      {true, "129", "52839140.58", "712401.425",
       QStringLiteral("反算错误提示|北坐标超出子午线弧长（赤道至极点 10002137 米），无法计算，检查数据： 52839140.58")},
  };
  GeodesyWindowRun run;
  gstyzfs* w = run.open<gstyzfs>("mnutyzsbar2", "gstyzfs");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    (c.inverse ? w->Option2 : w->Option1)->click();
    w->Command5->click();
    w->Command1->click();  // the worked example fills the result boxes first
    ASSERT_FALSE(w->Text3->text().isEmpty());
    w->Text5->setText(QLatin1String(c.meridian));
    w->Text1->setText(QLatin1String(c.first));
    w->Text2->setText(QString::fromUtf8(c.second));
    // The window and its message list last through all cases, so only what is added after this
    // count is compared. Comparing with a list of one also fails when a refused run goes on to a
    // second message.
    const qsizetype before = run.messages().size();
    w->Command1->click();
    EXPECT_EQ(run.messages().mid(before), QStringList{c.message});
    EXPECT_TRUE(w->Text3->text().isEmpty() && w->Text4->text().isEmpty());
    // The first case empties the meridian, and the example button does not write that box. Without
    // this line the next case's example would be refused for a missing meridian and the check for
    // filled results would stop the test.
    w->Text5->setText(QStringLiteral("129"));
  }
}

TEST(ProjectionWindow, EmptyBoxesClearApplyHelpExit) {
  GeodesyWindowRun run;
  QPointer<gstyzfs> w = run.open<gstyzfs>("mnutyzsbar2", "gstyzfs");
  w->Text5->setText(QStringLiteral("0"));
  w->Text1->setText(QStringLiteral("0"));
  w->Text2->setText(QStringLiteral("0"));
  w->Command1->click();  // B = L = 0 on meridian 0
  // The origin shows the constant by itself: the equator on its own meridian gives a north of 0
  // and an east of 0 + 500000, as the window opens with the constant switched on. Zeros typed in
  // the boxes count as values here, not as missing input.
  EXPECT_EQ(w->Text3->text(), QStringLiteral("0.000"));
  EXPECT_EQ(w->Text4->text(), QStringLiteral("500000.000"));
  w->Command5->click();
  w->Command6->click();
  // The example fills the boxes before Command6 empties them. The meridian is not among the four
  // cleared boxes and keeps its typed 0, which also shows that loading the example left it alone.
  for (QLineEdit* b : {w->Text1, w->Text2, w->Text3, w->Text4}) EXPECT_TRUE(b->text().isEmpty());
  EXPECT_EQ(w->Text5->text(), QStringLiteral("0"));
  w->Command2->click();
  w->Command3->click();
  EXPECT_NE(run.shell.windows().find(QStringLiteral("hdjssm")), nullptr);
  // A QPointer turns null only when its object is destroyed, so the check after Settle tells a
  // window that is gone from one that is merely hidden.
  w->Command4->click();
  run.Settle();
  EXPECT_TRUE(w.isNull());
  EXPECT_TRUE(run.messages().isEmpty());
}

// ---- hd92 ---------------------------------------------------------------------------------------

QStringList Results(hd92& w) {
  // The order matters, as the expected lists are matched by index: north, east, convergence angle,
  // latitude and longitude of the first pass, then north, east, latitude and longitude of the way
  // back. In example five the sixth and seventh entries return to the typed point, 5283914.058 and
  // 712401.425.
  QStringList l;
  for (QLineEdit* b : {w.Text7, w.Text8, w.Text13, w.Text15, w.Text16, w.Text11, w.Text12, w.Text17, w.Text18}) {
    l << b->text();
  }
  return l;
}

// Opening the window without a settings file writes one with its defaults. The three lines are the
// formula set, the y constant and the report switch, and the controls checked below must agree
// with them. The report box is greyed as well as clear, since the default series set offers no
// report.
TEST(ZoneChangeWindow, LoadCreatesTheDefaultSettings) {
  GeodesyWindowRun run;
  hd92* w = run.open<hd92>("mnudiandan", "hd92");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("单点坐标换带计算"));
  EXPECT_EQ(ReadGbk(SettingsPath(kSingleZoneChangeSettings)), QStringLiteral("54\n500\nn\n"));
  EXPECT_TRUE(w->Option4->isChecked());
  EXPECT_TRUE(w->Option2->isChecked());
  EXPECT_FALSE(w->Check1->isChecked());
  EXPECT_FALSE(w->Check1->isEnabled());
  EXPECT_EQ(w->StatusBar1->currentMessage(), QStringLiteral("实际算例。"));
}

TEST(ZoneChangeWindow, ApplyIsRestoredAtTheNextLoad) {
  GeodesyWindowRun run;
  QPointer<hd92> w = run.open<hd92>("mnudiandan", "hd92");
  // The formula set comes first because the report box is greyed under the series and is enabled
  // by this choice. The three choices made here are the three lines expected in the file: 80, 0
  // and y.
  w->Option5->click();
  EXPECT_TRUE(w->Check1->isEnabled());
  EXPECT_FALSE(w->Check1->isChecked());  // enabled, not ticked
  w->Check1->setChecked(true);
  w->Option3->click();
  w->Command11->click();
  EXPECT_EQ(run.messages(), QStringList{QStringLiteral("Velmora|设置值已更新保存，以后将默认上述设置！")});
  EXPECT_EQ(ReadGbk(SettingsPath(kSingleZoneChangeSettings)), QStringLiteral("80\n0\ny\n"));
  // The first window has to be gone before the second opens; only then do the choices found in the
  // new window come from the saved file and not from controls still alive.
  w->Command4->click();
  run.Settle();
  ASSERT_TRUE(w.isNull());
  w = run.open<hd92>("mnudiandan", "hd92");
  EXPECT_TRUE(w->Option5->isChecked());
  EXPECT_TRUE(w->Option3->isChecked());
  EXPECT_TRUE(w->Check1->isChecked() && w->Check1->isEnabled());
  EXPECT_EQ(w->StatusBar1->currentMessage(), QStringLiteral("实际算例，换算132的结果：N=5280053.371,E=487043.378。"));
  // Selecting the series unticks and greys the report box.
  w->Option4->click();
  EXPECT_FALSE(w->Check1->isChecked() || w->Check1->isEnabled());
}

TEST(ZoneChangeWindow, RefusalsInOrder) {
  // Each set function spoils a loaded example in one way, or in several for the order case. The
  // lambdas capture nothing, which is what lets them convert to plain function pointers. The
  // report case selects Option1 first, because the report box is greyed under the series set that
  // a new window starts with.
  struct Case {
    const char* what;
    void (*set)(hd92&);
    const char16_t* message;
  } cases[] = {
      {"first meridian", [](hd92& w) { w.Text1->clear(); }, u"第一带子午线没有赋值！"},
      // A typo is named, not read as 0 or as its leading digits.
      {"first meridian typo", [](hd92& w) { w.Text1->setText("x"); }, u"第一带子午线不是数字：x"},
      {"north with letters", [](hd92& w) { w.Text3->setText("5283914.058abc"); }, u"北坐标不是数字：5283914.058abc"},
      {"east beyond a double", [](hd92& w) { w.Text4->setText("1e400"); }, u"东坐标不是数字：1e400"},
      {"second meridian", [](hd92& w) { w.Text2->clear(); }, u" 第二带子午线没有赋值！"},
      {"x", [](hd92& w) { w.Text3->setText("0"); }, u"坐标没有赋值！"},
      {"y", [](hd92& w) { w.Text4->clear(); }, u"坐标没有赋值！"},
      {"first width", [](hd92& w) { w.Text9->clear(); }, u"带数没有明确！"},
      {"second width", [](hd92& w) { w.Text10->setText(" "); }, u"带数没有明确！"},
      {"report name", [](hd92& w) { w.Option1->click(); w.Check1->setChecked(true); w.Text19->setText("  "); },
       u"没有选择保存文件！"},
      // Both meridians missing: the first refusal wins.
      {"order", [](hd92& w) { w.Text1->clear(); w.Text2->clear(); w.Text3->clear(); }, u"第一带子午线没有赋值！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new run for each case keeps one case's spoiled boxes, formula set and messages out of the
    // next. It also lets the message list be compared whole, so a second message after the first
    // refusal fails the test.
    GeodesyWindowRun run;
    hd92* w = run.open<hd92>("mnudiandan", "hd92");
    w->Command10->click();
    // A planted text stands in for an earlier result. It is written after the example is loaded
    // and before the box is spoiled, so only the refused calculation is left to remove it.
    w->Text7->setText(QStringLiteral("earlier"));
    c.set(*w);
    w->Command1->click();
    EXPECT_EQ(run.messages(), QStringList{QStringLiteral("换带计算|") + QString::fromUtf16(c.message)});
    EXPECT_EQ(run.ui.messages().front().icon, Icon::Critical);
    // A refused point leaves no earlier result beside its input.
    EXPECT_TRUE(w->Text7->text().isEmpty());
    EXPECT_TRUE(w->Text8->text().isEmpty());
  }
}

TEST(ZoneChangeWindow, ExampleFiveOnEachFormulaSet) {
  struct Case {
    // A pointer to member names the button while no window exists yet; it is applied to each
    // case's own window in the loop. The formula set is clicked before the example is loaded, as
    // the example buttons may act differently from set to set.
    QRadioButton* hd92::*option;
    QStringList results;
  } cases[] = {
      {&hd92::Option5,
       {"5280053.372", "487043.379", "-0°07′38.9131″", "47°39′16.9768″", "131°49′39.0919″", "5283914.0586",
        "712401.4253", "47°39′16.9768″", "131°49′39.0919″"}},
      {&hd92::Option1,
       {"5280053.5616", "487036.2288", "", "47°39′14.0520″", "131°49′38.7690″", "", "", "47°39′14.0521″",
        "131°49′38.7690″"}},
      {&hd92::Option4,
       {" 5280053.56", " 487036.229", "-0°07′39.14587″", "47°39′14.05199″", "", " 5283914.058", " 712401.425",
        "47°39′14.05199″", ""}},
  };
  for (const Case& c : cases) {
    GeodesyWindowRun run;
    hd92* w = run.open<hd92>("mnudiandan", "hd92");
    (w->*c.option)->click();
    w->Command10->click();
    EXPECT_EQ(w->Text14->text(), QStringLiteral("测区RTK1"));
    w->Command1->click();
    EXPECT_TRUE(run.messages().isEmpty());
    const QStringList got = Results(*w);
    for (int i = 0; i < got.size(); ++i) {
      // An empty expected text does not mean an empty box. It marks a result that must be present
      // but whose digits are not fixed here, such as the convergence angle of the Option1 row.
      if (!c.results[i].isEmpty()) EXPECT_EQ(got[i], c.results[i]) << i;
      else EXPECT_FALSE(got[i].isEmpty()) << i;
    }
  }
}

TEST(ZoneChangeWindow, SameMeridianOnTheSeries) {
  GeodesyWindowRun run;
  hd92* w = run.open<hd92>("mnudiandan", "hd92");
  // With both meridians at 129 the change of zone changes nothing, so the first pass and the way
  // back must show the same north and east. A difference would come from the series or its
  // rounding alone. The leading blank belongs to the text that the series set writes.
  w->Command8->click();  // example 3: 129 -> 129
  w->Command1->click();
  EXPECT_EQ(w->Text7->text(), QStringLiteral(" 5185193.27"));
  EXPECT_EQ(w->Text8->text(), QStringLiteral(" 605350.73"));
  EXPECT_EQ(w->Text11->text(), QStringLiteral(" 5185193.27"));
  EXPECT_EQ(w->Text12->text(), QStringLiteral(" 605350.73"));
}

TEST(ZoneChangeWindow, ExampleButtonsFollowTheFormulaSet) {
  GeodesyWindowRun run;
  hd92* w = run.open<hd92>("mnudiandan", "hd92");
  w->Command9->click();  // series: example 4 into its own 6° zone
  EXPECT_EQ(w->Text10->text(), QStringLiteral("6"));
  EXPECT_EQ(w->Text2->text(), QStringLiteral("129"));
  w->Option5->click();
  w->Command9->click();
  EXPECT_EQ(w->Text2->text(), QStringLiteral("132"));
  EXPECT_EQ(w->Text3->text(), QStringLiteral("5284258.659"));
  EXPECT_EQ(w->Text14->text(), QStringLiteral("测区RTK2"));
  w->Option1->click();
  // The boxes still hold the second example of the 1980 set. They are cleared first so that an
  // empty Text3 shows that Command9 writes nothing on this set, and does not merely depend on what
  // was there before.
  w->Command2->click();
  w->Command9->click();  // nothing on the 1954 numeric set
  EXPECT_TRUE(w->Text3->text().isEmpty());
  EXPECT_TRUE(w->StatusBar1->currentMessage().isEmpty());
  // The same meridian, 130.1959, is the target of one example and the starting zone of the other,
  // so the two buttons are told apart by the box it lands in.
  w->Command3->click();
  EXPECT_EQ(w->Text2->text(), QStringLiteral("130.1959"));
  w->Command7->click();
  EXPECT_EQ(w->Text1->text(), QStringLiteral("130.1959"));
  EXPECT_EQ(w->Text4->text(), QStringLiteral("503549.688"));
}

TEST(ZoneChangeWindow, NorthBeyondThePoleFillsNoBox) {
  // No typed number reaches a footpoint the secant cannot find (it meets the tolerance on every x
  // inside the arc to the pole); an x at or beyond the pole is refused before the iteration.
  ScriptedUi ui;
  GeodesyPointBlock block;
  block.CentralMeridian = 129;
  block.SecondCentralMeridian = 132;
  // Half a metre past the 10002137 m from equator to pole that the projection window quotes in its
  // own refusal. The function is called directly with a block, so the outcome's two flags can be
  // checked as well as the message.
  block.PointNorth = 10002137.5;
  block.PointEast = 712401.425;
  block.YModeText = QStringLiteral("500");
  block.PointName = QStringLiteral("P1");
  const ZoneChangeOutcome out = ZoneChangeSingleSeries54(block, ui);
  EXPECT_FALSE(out.firstPass || out.secondPass);
  // One message for the whole call: once the first pass is refused, the second must not report the
  // same point again.
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, QStringLiteral("换带计算"));
  EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("P1点北坐标超出子午线弧长")));
  EXPECT_EQ(ui.messages()[0].icon, Icon::Critical);
}

TEST(ZoneChangeWindow, ReportNamesAndGolden) {
  // The extension is replaced whatever its case, blanks at the end are dropped, and a name without
  // an extension gets one. The first line of the report keeps only the last part of the path
  // behind a backslash, with either kind of separator.
  EXPECT_EQ(SingleReportFileName(QStringLiteral("D:\\a\\p1.txt")), QStringLiteral("D:\\a\\p1.hdb"));
  EXPECT_EQ(SingleReportFileName(QStringLiteral("D:\\a\\p1.HDB ")), QStringLiteral("D:\\a\\p1.hdb"));
  EXPECT_EQ(SingleReportFileName(QStringLiteral("D:\\a\\p1")), QStringLiteral("D:\\a\\p1.hdb"));
  EXPECT_EQ(ReportFirstLine(QStringLiteral("D:\\a\\p1.hdb")), QStringLiteral("\\p1.hdb"));
  EXPECT_EQ(ReportFirstLine(QStringLiteral("/home/s/p1.hdb")), QStringLiteral("\\p1.hdb"));

  for (const char* set : {"1954", "1980"}) {
    SCOPED_TRACE(set);
    GeodesyWindowRun run;
    hd92* w = run.open<hd92>("mnudiandan", "hd92");
    (QLatin1String(set) == QLatin1String("1980") ? w->Option5 : w->Option1)->click();
    w->Check1->setChecked(true);
    w->Text19->setText(run.path(QStringLiteral("p1.txt")));
    w->Command10->click();
    w->Command1->click();
    EXPECT_TRUE(run.messages().isEmpty());
    // The typed name ends in .txt but the report goes to p1.hdb, so nothing may appear under the
    // typed name. Because the report's first line leaves out the folder, the file can match a
    // stored one wherever the run's folder lies.
    EXPECT_FALSE(QFileInfo::exists(run.path(QStringLiteral("p1.txt"))));
    EXPECT_TRUE(FilesEqual(run.path(QStringLiteral("p1.hdb")),
                           DataPath(VELMORA_TEST_DATA, QStringLiteral("example5_%1.hdb").arg(QLatin1String(set)))));
  }
}

TEST(ZoneChangeWindow, ReportThatCannotBeCreated) {
  GeodesyWindowRun run;
  hd92* w = run.open<hd92>("mnudiandan", "hd92");
  w->Option5->click();
  w->Check1->setChecked(true);
  const QString name = run.path(QStringLiteral("missing/p1.hdb"));
  w->Text19->setText(name);
  w->Command10->click();
  w->Command1->click();
  EXPECT_EQ(run.messages(), QStringList{QStringLiteral("换带计算|存盘文件所在的文件夹不存在：") + name});
  // The missing folder is met only after the first pass has filled its boxes. These results stay
  // while the boxes of the way back remain empty, unlike a refused input, which empties the
  // results.
  EXPECT_EQ(w->Text7->text(), QStringLiteral("5280053.372"));  // pass 1 stays
  EXPECT_TRUE(w->Text11->text().isEmpty());
}

// ---- ijisuan ------------------------------------------------------------------------------------

TEST(IAngleWindow, WorkedExample) {
  GeodesyWindowRun run;
  ijisuan* w = run.open<ijisuan>("munijisuan", "ijisuan");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->StatusBar1->currentMessage(), QStringLiteral(" 该公式来源GB/T 12898 -2009 《国家三、四等水准测量规范》"));
  EXPECT_TRUE(w->Image1->pixmap().isNull());
  // Nothing has been typed yet, so the window opens with the example in its boxes. The first two
  // results are the differences of the staff readings, 1484.2 - 1487.8 = -3.6 and 1510.8 - 1516.8
  // = -6.0; Label11 is half the change between them, (-6.0 + 3.6) / 2 = -1.2.
  w->Command1->click();
  EXPECT_EQ(w->Text7->text(), QStringLiteral("-3.6"));
  EXPECT_EQ(w->Text8->text(), QStringLiteral("-6.0"));
  EXPECT_EQ(w->Label11->text(), QStringLiteral("-1.2"));
  EXPECT_EQ(w->Label9->text(), QStringLiteral("-8.15"));
  w->Command5->click();
  for (QLineEdit* b : {w->Text1, w->Text2, w->Text3, w->Text4, w->Text5, w->Text6, w->Text7, w->Text8}) {
    EXPECT_TRUE(b->text().isEmpty());
  }
  EXPECT_TRUE(w->Label9->text().isEmpty());
  w->Command4->click();
  EXPECT_EQ(w->Text6->text(), QStringLiteral("1516.8"));
  // Loading the example fills the inputs only; results wait for Command1. The box is therefore
  // already empty before the typo, and the named message is what shows that the calculation was
  // refused.
  EXPECT_TRUE(w->Text7->text().isEmpty());
  w->Text3->setText(QStringLiteral("abc"));  // not a number: named, nothing computed
  w->Command1->click();
  EXPECT_TRUE(w->Text7->text().isEmpty());
  EXPECT_EQ(run.messages(), QStringList{QStringLiteral("i 角计算|测站I1 A尺读数不是数字：abc")});
}

TEST(IAngleWindow, EmptyBoxesAndEqualDistances) {
  const char16_t* messages[] = {u"近距离不能为空!",         u"远距离不能为空!",
                                u"测站I1 A尺读数不能为空!", u"测站I1 B尺读数不能为空!",
                                u"测站I2 A尺读数不能为空!", u"测站I2 B尺读数不能为空!"};
  GeodesyWindowRun run;
  ijisuan* w = run.open<ijisuan>("munijisuan", "ijisuan");
  // Boxes and messages run in parallel: box i must give message i. A new input box needs its entry
  // at the same place in both arrays and a new bound in the loop.
  QLineEdit* boxes[] = {w->Text1, w->Text2, w->Text3, w->Text4, w->Text5, w->Text6};
  w->Command1->click();
  for (int i = 0; i < 6; ++i) {
    // Each round reloads and computes the example, which repairs the boxes emptied in the round
    // before and fills Label9 again, so that the clearing checked at the end of the round is real.
    w->Command4->click();
    w->Command1->click();
    boxes[i]->setText(QStringLiteral("  "));
    if (i < 5) boxes[i + 1]->clear();  // the first empty box is named
    w->Command1->click();
    EXPECT_EQ(run.messages().last(), QStringLiteral("Velmora|") + QString::fromUtf16(messages[i]));
    EXPECT_TRUE(w->Label9->text().isEmpty());  // a refused calculation clears its results
  }
  w->Command4->click();
  // The same as the near distance in Text1, so the two distances differ by 0. This refusal comes
  // without an icon, where the projection and zone change windows use the critical one.
  w->Text2->setText(QStringLiteral("6.8"));
  w->Command1->click();
  EXPECT_EQ(run.messages().last(), QStringLiteral("Velmora|远距离与近距离不能相同!"));
  EXPECT_EQ(run.ui.messages().back().icon, Icon::None);
  EXPECT_TRUE(w->Label9->text().isEmpty());
}

// The report switch of the four point windows through their settings files: "y" ticks the box, "n"
// clears it; any other word clears it in the projections and leaves it as the window opened it in the
// zone changes (the multi-point one opens it ticked). Apply writes the box back as its word.
TEST(ReportSwitch, SettingsWordsBothWays) {
  // The window opened: its report box and its Apply.
  using Opened = std::pair<QCheckBox*, std::function<void()>>;
  // One row describes a window by its settings file with a gap for the switch's word, and by a
  // function that opens it and hands back its report box and Apply button. That lets a single loop
  // drive four unrelated window classes.
  struct Window {
    const char* name;
    QString file;
    const char* lines;  // %1: the switch's word
    bool other;         // the box after another word
    std::function<Opened(GeodesyWindowRun&)> open;
  };
  const Window windows[] = {
      {"gstyzs", kForwardSettings, "pm\n54\n500\n129\n%1\ncass\njwd\n", false,
       [](GeodesyWindowRun& run) {
         gstyzs* w = run.open<gstyzs>("mnuddzsbar2", "gstyzs");
         return Opened{w->Check3, [w] { w->Command6->click(); }};
       }},
      {"gstyfs", kInverseSettings, "pm\n54\n500\n129\n%1\npm\n", false,
       [](GeodesyWindowRun& run) {
         gstyfs* w = run.open<gstyfs>("mnufsddbar2", "gstyfs");
         return Opened{w->Check1, [w] { w->Command6->click(); }};
       }},
      {"hd92", kSingleZoneChangeSettings, "80\n500\n%1\n", false,
       [](GeodesyWindowRun& run) {
         // The file selects the 1980 set because the series unticks and greys this window's report
         // box, which would hide the effect of the word.
         hd92* w = run.open<hd92>("mnudiandan", "hd92");
         return Opened{w->Check1, [w] { w->Command11->click(); }};
       }},
      {"hdddjs", kMultiZoneSettings, "54\n500\n3\n129\n6\n132\n0\nCASS\n%1\n", true,
       [](GeodesyWindowRun& run) {
         hdddjs* w = run.open<hdddjs>("mnuduodian2", "hdddjs");
         return Opened{w->Check1, [w] { w->Command6->click(); }};
       }},
  };
  // No value for "x" means that the result depends on the window, and value_or then takes the
  // row's own entry. For hdddjs this gives a ticked box, for the other three a clear one.
  const std::pair<const char*, std::optional<bool>> words[] = {{"y", true}, {"n", false}, {"x", std::nullopt}};
  for (const Window& win : windows) {
    const QStringList template_ = QString::fromLatin1(win.lines).split(QLatin1Char('\n'));
    // The gap is located before the word is filled in, which gives the line to read back after
    // Apply: index 2 for hd92 and 8 for hdddjs, counting from 0.
    const qsizetype at = template_.indexOf(QStringLiteral("%1"));
    for (const auto& [word, expected] : words) {
      SCOPED_TRACE(std::string(win.name) + " " + word);
      const bool ticked = expected.value_or(win.other);
      GeodesyWindowRun run;
      // The file has to be in place before the window opens, as the switch is read while it loads.
      WriteGbk(SettingsPath(win.file), QString::fromLatin1(win.lines).arg(QLatin1String(word)));
      const Opened opened = win.open(run);
      EXPECT_EQ(opened.first->isChecked(), ticked);
      opened.second();
      // An unknown word does not survive Apply: "x" comes back as y from hdddjs and as n from the
      // others. If the saved file had too few lines, value would give an empty string and the
      // comparison would fail without reading out of range.
      EXPECT_EQ(ReadGbk(SettingsPath(win.file)).split(QLatin1Char('\n')).value(at), ticked ? QStringLiteral("y") : QStringLiteral("n"));
    }
  }
}

}  // namespace
}  // namespace velmora::test
