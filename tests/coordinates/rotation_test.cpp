// The coordinate-system rotation: parameters, the point transform, .cor and CASS files, the dialog.
#include <QAction>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <cmath>

#include "coordinates/rotation.h"
#include "coordinates/ui/zbxzh.h"
#include "geodesy/angle_text.h"
#include "platform/settings_file.h"
#include "app/app_state.h"
#include "shell/ui/shell.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "app/window_list.h"

namespace velmora::test {
namespace {

// The coordinates have to be set before ComputeRotationParameters, which fills in the shifts,
// azimuths and angle of the same struct from them. The two point pairs do not fit exactly: they
// lie about 494.548 apart before the rotation and 494.703 after it.
RotationParameters WorkedExample() {
  RotationParameters p;
  p.BaseNorthBefore = 1922.605;
  p.BaseEastBefore = 1511.546;
  p.BaseNorthAfter = 5129232.710;
  p.BaseEastAfter = 582669.367;
  p.RefNorthBefore = 2000;
  p.RefEastBefore = 2000;
  p.RefNorthAfter = 5129429.218;
  p.RefEastAfter = 583123.367;
  ComputeRotationParameters(p);
  return p;
}

// Both pairs lie on a 45° line, so the angle is 0 and only the shift of 1000 - 500 = 500 remains.
// The distances differ widely (1500 against 7000 along each axis), so a scale slipping into the
// transform would show: 100 must become 600.
RotationParameters PureShift() {
  RotationParameters p;
  p.BaseNorthBefore = p.BaseEastBefore = 500;
  p.BaseNorthAfter = p.BaseEastAfter = 1000;
  p.RefNorthBefore = p.RefEastBefore = 2000;
  p.RefNorthAfter = p.RefEastAfter = 8000;
  ComputeRotationParameters(p);
  return p;
}

TEST(RotationParameters, AzimuthsAndAngle) {
  const double pi = M_PI;
  // The first argument is the north difference and the second the east difference; the azimuth
  // runs clockwise from north and stays within 0 to 2π. West, (0, -1), is therefore 3π/2 and not
  // -π/2 as atan2 would give.
  EXPECT_EQ(RotationAzimuth(1, 0, pi), 0);
  EXPECT_EQ(RotationAzimuth(-1, 0, pi), pi);
  EXPECT_EQ(RotationAzimuth(0, 1, pi), pi / 2);
  EXPECT_EQ(RotationAzimuth(0, -1, pi), 3 * pi / 2);
  // The diagonals pass through an arctangent, so they get room for an error in the last bits,
  // while the four axis directions above must match exactly.
  EXPECT_NEAR(RotationAzimuth(-1, -1, pi), 1.25 * pi, 1e-15);
  EXPECT_NEAR(RotationAzimuth(1, -1, pi), 1.75 * pi, 1e-15);
  EXPECT_NEAR(RotationAzimuth(-1, 1, pi), 0.75 * pi, 1e-15);

  const RotationParameters p = WorkedExample();
  // The shift is the base point's coordinate after minus before: 5129232.710 - 1922.605 =
  // 5127310.105.
  EXPECT_EQ(NumberText(p.ShiftN), QStringLiteral(" 5127310.105"));
  EXPECT_EQ(NumberText(p.ShiftE), QStringLiteral(" 581157.821"));
  EXPECT_EQ(RadiansToDmsText(p.AzimuthAfter), QStringLiteral("66°35′42.91199″"));
  EXPECT_EQ(RadiansToDmsText(p.AzimuthBefore), QStringLiteral("80°59′47.02929″"));
  // The angle is the azimuth after minus the one before: 66°35′43″ - 80°59′47″ is about -14.401°,
  // or -0.2513 rad. A swapped subtraction would flip the sign.
  EXPECT_NEAR(p.RotationAngle, -0.2513, 1e-4);
  // The reference point lands on the line towards its given coordinates, at its old distance.
  const RotatedPoint r = RotatePoint(p, 2000, 2000);
  // Distance and direction are checked apart because the transform does not stretch. The rotated
  // reference point keeps 494.548 from the base and so stops about 0.155 short of its given
  // coordinates; comparing those directly would fail.
  EXPECT_NEAR(std::hypot(r.north - p.BaseNorthAfter, r.east - p.BaseEastAfter), 494.548, 1e-3);
  EXPECT_NEAR(std::atan2(r.east - p.BaseEastAfter, r.north - p.BaseNorthAfter),
              std::atan2(583123.367 - 582669.367, 5129429.218 - 5129232.710), 1e-9);
  // The base point itself.
  const RotatedPoint base = RotatePoint(p, 1922.605, 1511.546);
  // Near 5.1 million neighbouring doubles are about 9.3e-10 apart, so this tolerance allows a
  // single rounding step in the north.
  EXPECT_NEAR(base.north, 5129232.710, 1e-9);
  EXPECT_NEAR(base.east, 582669.367, 1e-9);
  // A pure shift stays exact with the full π.
  const RotationParameters shift = PureShift();
  // Exact equality is intended: both azimuths come from equal north and east differences, so their
  // difference must vanish without a residue.
  EXPECT_EQ(shift.RotationAngle, 0);
  const RotatedPoint moved = RotatePoint(shift, 100, 100);
  // BareNumber puts a space on both sides of the number. Those spaces reach the rotated files,
  // which is why the expected rows below contain " 600 ".
  EXPECT_EQ(BareNumber(moved.north), QStringLiteral(" 600 "));
  EXPECT_EQ(BareNumber(moved.east), QStringLiteral(" 600 "));
}

// One file run in its own temporary directory: the input is written on construction, and the
// messages, status lines and output can be read once a rotation function has been given the job.
struct RotationFiles {
  TempDir dir;
  ScriptedUi ui;
  QStringList status;
  RotationJob job;
  RotationFiles(const QString& input, const char* source, const char* target) {
    WriteGbk(dir.path(QStringLiteral("in.dat")), input);
    // A word other than the two known ones gives RotationFormat::None, so a misspelt format in a
    // test does not fail here but runs with no format.
    const auto format = [](const std::string& word) {
      return word == "EPW98cor" ? RotationFormat::Cor : word == "cass" ? RotationFormat::Cass : RotationFormat::None;
    };
    job = {dir.path(QStringLiteral("in.dat")), dir.path(QStringLiteral("out.dat")), format(source), format(target)};
  }
  // The returned function captures this, so it must not be called after the RotationFiles object
  // is gone.
  std::function<void(const QString&)> log() {
    return [this](const QString& t) { status << t; };
  }
  QString out() const { return ReadGbk(job.output); }
  QStringList messages() const {
    QStringList l;
    for (const RecordedMessage& m : ui.messages()) l << m.title + u'|' + m.text;
    return l;
  }
};

TEST(RotationFilesTest, CassAndCor) {
  {
    // The columns are name, code, east, north, elevation. An empty code and an empty elevation are
    // carried over as they are, and the blank last line is neither written nor counted, which
    // leaves 2 rows.
    RotationFiles f(QStringLiteral("P1,dx,100,100,45.6\nP2,,100,100,\n\n"), "cass", "cass");
    ASSERT_TRUE(RotateCassFile(PureShift(), f.job, f.ui, f.log()));
    EXPECT_EQ(f.out(), QStringLiteral("P1,dx, 600 , 600 ,45.6\nP2,, 600 , 600 ,\n"));
    EXPECT_EQ(f.messages(), QStringList{QStringLiteral("数据旋转|旋转完成！\r共有: 2行\r存盘文件名 ") + f.job.output});
    EXPECT_EQ(f.status, (QStringList{"正在旋转.......", "旋转结束。"}));
  }
  {
    // The header's second field announces the three data lines that follow. Whatever comes after
    // the elevation is copied as typed, even the "x" at the end of the last line.
    RotationFiles f(QStringLiteral("879 3 0 $1\n5 100 100 96.6 1 1 0 0\n6 100 100 1 2 1 0 0\n7 100 100 1 2 3 0 x\n"),
                    "EPW98cor", "EPW98cor");
    ASSERT_TRUE(RotateCorFile(PureShift(), f.job, f.ui, f.log()));
    EXPECT_EQ(f.out(), QStringLiteral("879 3 0 $1\n5  600   600  96.6 1 1 0 0\n6  600   600  1 2 1 0 0\n7  600   600  1 2 3 0 x\n"));
    // The count expected is 1 for one header with three points, whereas the CASS run above counts
    // its points.
    EXPECT_EQ(f.messages(), QStringList{QStringLiteral("数据旋转|旋转完成！\r共有: 1行\r存盘文件名 ") + f.job.output});
  }
  {
    // Another save type: nothing written (not even an empty file), no report.
    RotationFiles f(QStringLiteral("P1,dx,100,100,45.6\n"), "cass", "EPW98cor");
    // The result is true although no file is made, so a caller cannot tell the mismatch from the
    // return value. MakeRotationJob refuses differing formats beforehand.
    ASSERT_TRUE(RotateCassFile(PureShift(), f.job, f.ui, f.log()));
    EXPECT_FALSE(QFileInfo::exists(f.job.output));
    EXPECT_TRUE(f.messages().isEmpty());
  }
}

TEST(RotationFilesTest, Refusals) {
  struct Case {
    const char* what;
    bool cor;
    QString input;
    // Written as "title|text", with %IN% standing for the input path, which is known only once the
    // run has its temporary directory.
    QString message;
    QString rows;  // a refused run writes none
  } cases[] = {
      {"fifth comma", false, QStringLiteral("P1,dx,100,100,45.6\nP2,dx,1,2,3,4\n"),
       QStringLiteral("CASS坐标系旋转|P2,dx,1,2,3,4第五个多余逗号存在。\r错误在文件 %IN% 第 2 行。"), QString()},
      {"third comma", false, QStringLiteral("P2,dx,1\n"), QStringLiteral("CASS坐标系旋转|P2,dx,1第三个逗号不存在。\r错误在文件 %IN% 第 1 行。"), QString()},
      {"cor header", true, QStringLiteral("879\n"), QStringLiteral("cor错误提示|879第一个逗号不存在。\r错误在文件 %IN% 第 1 行。"), QString()},
      {"cor data line", true, QStringLiteral("879 1 0 $1\n5 100 100\n"),
       QStringLiteral("cor错误提示|5 100 100第三个逗号不存在。\r错误在文件 %IN% 第 2 行。"), QString()},
      {"cor group too long", true, QStringLiteral("879 2001 0 $1\n"),
       QStringLiteral("cor错误提示|879 2001 0 $1 该组数据超过2000行。\r错误在文件 %IN% 第 1 行。"), QString()},
      {"cor group beyond the file", true, QStringLiteral("879 1 0 $1\n5 100 100 1 1 1 0 0\n879 3 0 $2\n5 100 100 1 1 1 0 0\n"),
       QStringLiteral("cor错误提示|879 3 0 $2 该组数据行数多于文件余下的行。\r文件 %IN% 在第 4 行结束。"), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RotationFiles f(c.input, c.cor ? "EPW98cor" : "cass", c.cor ? "EPW98cor" : "cass");
    EXPECT_FALSE(c.cor ? RotateCorFile(PureShift(), f.job, f.ui, f.log())
                       : RotateCassFile(PureShift(), f.job, f.ui, f.log()));
    // The message is copied first because replace() changes the string in place and the case is
    // const.
    EXPECT_EQ(f.messages(), QStringList{QString(c.message).replace(QStringLiteral("%IN%"), f.job.input)});
    EXPECT_TRUE(f.out().isEmpty());  // whole or nothing (c.rows were the rows before the refusal)
  }
  // The elevation, carried over as typed, is read like N and E: a typo went into the rotated file,
  // and so did a north of 1e300, in 300 digits. An empty CASS elevation stays empty.
  const struct {
    bool cor;
    const char* lines;
    QString message;
  } fields[] = {
      {false, "P2,dx,1,2,10O.5\n", QStringLiteral("CASS坐标系旋转|P2点高程不是数字（10O.5），检查数据：P2,dx,1,2,10O.5\r错误在文件 %IN% 第 1 行。")},
      {false, "P2,dx,1,1e300,3\n", QStringLiteral("CASS坐标系旋转|P2点北坐标超出数值范围：1e300，检查数据：P2,dx,1,1e300,3\r错误在文件 %IN% 第 1 行。")},
      {true, "879 1 0 $1\n5 100 100 nan 1 1 0 0\n", QStringLiteral("cor错误提示|5点高程不是数字（nan），检查数据：5 100 100 nan 1 1 0 0\r错误在文件 %IN% 第 2 行。")},
      {true, "879 1 0 $1\n5 100  96.6 1 1 1 0 0\n", QStringLiteral("cor错误提示|5点北坐标为空，检查数据：5 100  96.6 1 1 1 0 0\r错误在文件 %IN% 第 2 行。")},
      {true, "879 1 0 $1\nP 1 100 100 96.6 1 1 0 0\n",
       QStringLiteral("cor错误提示|点行有 9 项，多于*.cor格式的 8 项（点名中不能有空格），检查数据：P 1 100 100 96.6 1 1 0 0\r错误在文件 %IN% 第 2 行。")},
      // A line of five fields has no rest: named, not read on.
      {true, "879 1 0 $1\n5 100 100 96.6 1\n",
       QStringLiteral("cor错误提示|点行有 5 项，少于*.cor格式的 6 项（点名、东坐标、北坐标、高程及其后至少 2 项，点名中不能有空格），检查数据：5 100 100 96.6 1\r错误在文件 %IN% 第 2 行。")},
  };
  // The messages fix the column order: the fourth CASS field is the north. In a .cor line two
  // spaces in a row enclose an empty field, so "5 100  96.6" lacks its north instead of taking
  // 96.6 for it. 1e300 still fits a double and is refused for its size.
  for (const auto& c : fields) {
    SCOPED_TRACE(c.lines);
    RotationFiles f(QLatin1String(c.lines), c.cor ? "EPW98cor" : "cass", c.cor ? "EPW98cor" : "cass");
    EXPECT_FALSE(c.cor ? RotateCorFile(PureShift(), f.job, f.ui, f.log()) : RotateCassFile(PureShift(), f.job, f.ui, f.log()));
    EXPECT_EQ(f.messages(), QStringList{QString(c.message).replace(QStringLiteral("%IN%"), f.job.input)});
    EXPECT_TRUE(f.out().isEmpty());
  }
  {
    RotationFiles f(QStringLiteral("P2,dx,1,2,\n"), "cass", "cass");
    EXPECT_TRUE(RotateCassFile(PureShift(), f.job, f.ui, f.log()));
    EXPECT_TRUE(f.out().endsWith(QStringLiteral(",\n"))) << f.out().toStdString();
  }
  // A north or east that is not a number is named with its point, never turned as 0.
  for (const char* line : {"P2,dx,1,5283914.058x,3\n", "P2,dx,,2,3\n", "P2,dx,abc,2,3\n", "P2,dx,1,1e400,3\n"}) {
    SCOPED_TRACE(line);
    RotationFiles f(QStringLiteral("P1,dx,100,100,45.6\n") + QLatin1String(line), "cass", "cass");
    EXPECT_FALSE(RotateCassFile(PureShift(), f.job, f.ui, f.log()));
    ASSERT_EQ(f.messages().size(), 1);
    EXPECT_TRUE(f.messages()[0].startsWith(QStringLiteral("CASS坐标系旋转|P2点"))) << f.messages()[0].toStdString();
    EXPECT_TRUE(f.out().isEmpty());
  }
}

// The rotation window's job functions: the first box refused, named with its title and the box that
// gets the focus, in the window's order.
TEST(RotationJobs, RefusalsNameTheirBox) {
  RotationPointBoxes points;
  const char* const typed[] = {"500", "500", "1000", "1000", "2000", "2000", "8000", "8000"};
  // The texts run base before, base after, reference before, reference after, north ahead of east
  // in each pair. Index i belongs to box Text(i+1), so the typo put at index 6 is reported for
  // Text7.
  for (int i = 0; i < 8; ++i) points.texts[i] = QLatin1String(typed[i]);
  ASSERT_TRUE(MakeRotationPoints(points));
  EXPECT_EQ(MakeRotationPoints(points).job().RefEastAfter, 8000);
  points.texts[6] = QStringLiteral("80O0");
  const Made<RotationParameters> typo = MakeRotationPoints(points);
  ASSERT_FALSE(typo);
  EXPECT_EQ(typo.refusal().text, QStringLiteral("参考点旋转后N不是数字：80O0"));
  EXPECT_EQ(typo.refusal().box, QStringLiteral("Text7"));
  // Apply saves points that coincide; the parameters refuse them.
  for (int i = 0; i < 8; ++i) points.texts[i] = QStringLiteral("5");
  // RotationPointsOfBoxes only needs eight readable numbers. MakeRotationPoints also needs two
  // distinct points, since equal ones give no direction to take an azimuth from.
  EXPECT_TRUE(RotationPointsOfBoxes(points));
  EXPECT_FALSE(MakeRotationPoints(points));

  const RotationFileBoxes sound{QStringLiteral(" a.dat "), QStringLiteral("b.dat"), true, RotationFormat::Cass,
                                RotationFormat::Cass};
  const Made<RotationJob> job = MakeRotationJob(sound);
  ASSERT_TRUE(job);
  // The names are trimmed, and the comparison of the two names ignores case: " a.dat " and "A.DAT"
  // count as the same file in the cases below.
  EXPECT_EQ(job.job().input, QStringLiteral("a.dat"));
  const struct {
    std::function<void(RotationFileBoxes&)> change;
    // An empty last part means that the refusal names no box to focus.
    QString refusal;  // title|text|box
  } cases[] = {
      {[](RotationFileBoxes& b) { b.parametersShown = false; }, QStringLiteral("旋转操作错误提示|无旋转角度，请先计算旋转参数。|")},
      {[](RotationFileBoxes& b) { b.InputFileName = QStringLiteral(" "); }, QStringLiteral("旋转操作错误提示|无原始文件名。|Text9")},
      {[](RotationFileBoxes& b) { b.SaveFileName = QStringLiteral("A.DAT"); },
       QStringLiteral("转换操作错误提示|数据文件名不能相同：|Text10")},
      {[](RotationFileBoxes& b) { b.source = b.target = RotationFormat::Rtk; },
       QStringLiteral("旋转操作错误提示|该文件类型暂不能旋转。|")},
      {[](RotationFileBoxes& b) { b.target = RotationFormat::Cor; },
       QStringLiteral("旋转操作错误提示|文件类型与保存类型不同，无法旋转。|")},
  };
  for (const auto& c : cases) {
    // Each case breaks one condition on a fresh copy of the sound boxes, so the refusal can come
    // only from that change.
    RotationFileBoxes b = sound;
    c.change(b);
    const Made<RotationJob> refused = MakeRotationJob(b);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.refusal().title + u'|' + refused.refusal().text + u'|' + refused.refusal().box, c.refusal);
  }
}

// The rotation window opened from its menu, as the user opens it.
struct RotationWindowRun {
  AppState state;
  ScriptedUi ui;
  // Holds references to state and ui, so it must stay declared after them: members are built in
  // this order and destroyed in reverse.
  AppShell shell{state, ui, [] {}};
  QPointer<zbxzh> w;
  RotationWindowRun() {
    shell.Main();
    shell.mainWindow().findChild<QAction*>(QStringLiteral("mnuxz"))->trigger();
    w = shell.windows().find<zbxzh>(QStringLiteral("zbxzh"));
  }
};

TEST(RotationWindow, ParametersAndRefusals) {
  TempDir dir;
  RotationWindowRun run;
  ScriptedUi& ui = run.ui;
  QPointer<zbxzh>& w = run.w;
  ASSERT_TRUE(w);
  // The eight defaults are expected in the settings file as soon as the window is open, before any
  // button is pressed, one per line in the order of the boxes.
  EXPECT_EQ(ReadGbk(SettingsPath(kRotationSettings)),
            QStringLiteral(" 500 \n 500 \n 1000 \n 1000 \n 2000 \n 2000 \n 8000 \n 8000 \n"));
  EXPECT_EQ(w->Text1->text(), QStringLiteral("500"));
  // The caption in the row of each azimuth: Label19 shows the azimuth after the rotation.
  const auto captionOf = [&w](QLabel* value) {
    for (QGridLayout* grid : w->findChildren<QGridLayout*>()) {
      const int at = grid->indexOf(value);
      if (at < 0) continue;
      int row = 0, column = 0, rows = 0, columns = 0;
      grid->getItemPosition(at, &row, &column, &rows, &columns);
      return qobject_cast<QLabel*>(grid->itemAtPosition(row, column - 1)->widget())->text();
    }
    return QString();
  };
  EXPECT_EQ(captionOf(w->Label19), QStringLiteral("现方位="));
  EXPECT_EQ(captionOf(w->Label20), QStringLiteral("原方位="));
  auto messages = [&ui] {
    QStringList l;
    for (const RecordedMessage& m : ui.messages()) l << m.title + u'|' + m.text;
    return l;
  };
  // Both file names are still empty too, so this also shows that missing parameters are reported
  // first. The steps below then remove one obstacle at a time.
  w->Command5->click();
  EXPECT_EQ(messages().last(), QStringLiteral("旋转操作错误提示|无旋转角度，请先计算旋转参数。"));
  // The defaults are a pure shift whose two pairs are not the same distance apart: asked first.
  ui.answer(Answer::Yes);
  w->Command1->click();
  // The distances are √2 · 1500 = 2121.32 and √2 · 7000 = 9899.495, far beyond the 1 % allowed.
  EXPECT_TRUE(messages().last().contains(QStringLiteral("旋转前 2121.32 米，旋转后 9899.495 米")))
      << messages().last().toStdString();
  EXPECT_EQ(w->Label12->text(), QStringLiteral(" 500"));
  EXPECT_EQ(w->Label14->text(), QStringLiteral(" 0"));
  WriteGbk(dir.path(QStringLiteral("a.dat")), QStringLiteral("P1,dx,100,100,45.6\n"));
  w->Text9->setText(dir.path(QStringLiteral("a.dat")));
  w->Command5->click();
  EXPECT_EQ(messages().last(), QStringLiteral("旋转操作错误提示|无保存文件名。"));
  w->Text10->setText(dir.path(QStringLiteral("a.dat")));
  w->Command5->click();
  EXPECT_EQ(messages().last(), QStringLiteral("转换操作错误提示|数据文件名不能相同："));
  w->Text10->setText(dir.path(QStringLiteral("a(旋转后).dat")));
  w->Option8->click();
  w->Option2->click();
  w->Command5->click();
  EXPECT_EQ(messages().last(), QStringLiteral("旋转操作错误提示|文件类型与保存类型不同，无法旋转。"));
  w->Option3->click();
  w->Command5->click();
  EXPECT_EQ(messages().last(), QStringLiteral("旋转操作错误提示|该文件类型暂不能旋转。"));
  // These two choices bring back matching CASS formats, so the same click that was refused now
  // writes the file.
  w->Option8->click();
  w->Option6->click();
  w->Command5->click();
  EXPECT_EQ(ReadGbk(dir.path(QStringLiteral("a(旋转后).dat"))), QStringLiteral("P1,dx, 600 , 600 ,45.6\n"));
  EXPECT_EQ(w->StatusBar1->currentMessage(), QStringLiteral("旋转结束。"));
  w->Command2->click();
  EXPECT_TRUE(w->Label14->text().isEmpty());
  w->Text1->setText(QStringLiteral("1922.605"));
  w->Command8->click();
  // The second line is still 500: Command2 emptied the result but left the typed coordinates
  // alone, and Command8 saves them without calculated parameters.
  EXPECT_TRUE(ReadGbk(SettingsPath(kRotationSettings)).startsWith(u" 1922.605 \n 500 \n"));
}

// Common points that fix no rotation are refused naming them; pairs whose distances differ by more
// than 1 % are shown before going on, and no (Esc) keeps no parameters.
TEST(RotationWindow, CommonPointsThatFixNoRotation) {
  RotationWindowRun run;
  ScriptedUi& ui = run.ui;
  QPointer<zbxzh>& w = run.w;
  ASSERT_TRUE(w);
  struct Case {
    const char* name;
    double values[8];  // base before N E, base after N E, reference before N E, reference after N E
    const char* message;  // the start of the one message, or nullptr for none
    bool question;        // the distances' question, answered no
  } cases[] = {
      {"after points equal", {100, 100, 500, 500, 400, 500, 500, 500}, "基点与参考点旋转后坐标相同（N=500，E=500）", false},
      {"a point typed twice", {100, 100, 500, 500, 100, 100, 800, 900}, "基点与参考点旋转前坐标相同（N=100，E=100）", false},
      {"50 % misfit", {0, 0, 0, 0, 0, 100, 0, 150}, "两公共点间的距离：旋转前 100 米，旋转后 150 米，相差超过1%", true},
      {"within 1 %", {0, 0, 0, 0, 0, 100, 100.5, 0}, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QLineEdit* const boxes[] = {w->Text1, w->Text2, w->Text3, w->Text4, w->Text5, w->Text6, w->Text7, w->Text8};
    // Seventeen significant digits carry a double through text without loss, while whole numbers
    // still appear without decimals.
    for (int i = 0; i < 8; ++i) boxes[i]->setText(QString::number(c.values[i], 'g', 17));
    // The cases share one window and its message list, so only the growth since this point belongs
    // to the current case.
    const size_t before = ui.messages().size();
    if (c.question) ui.answer(Answer::No);
    w->Command1->click();
    if (!c.message) {
      EXPECT_EQ(ui.messages().size(), before);
      EXPECT_FALSE(w->Label14->text().isEmpty());
      continue;
    }
    ASSERT_EQ(ui.messages().size(), before + 1);
    EXPECT_TRUE(ui.messages().back().text.startsWith(QString::fromUtf8(c.message)))
        << ui.messages().back().text.toStdString();
    EXPECT_TRUE(w->Label14->text().isEmpty());
  }
}

}  // namespace
}  // namespace velmora::test
