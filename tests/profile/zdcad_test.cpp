#include "profile/ui/zdcad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/settings_file.h"
#include "profile/ui/zdxxzdy.h"
#include "app/app_state.h"
#include "shell/row_files.h"
#include "shell/ui/shell.h"
#include "support/qt_print.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

#include "../shell/settle.h"
#include "app/window_list.h"

namespace velmora {
namespace {

const char* const kDefaultLines =
    "0+000\n30+000\nmoren\ny\nn\ny\ny\n1\n50\n5\n100\n10000\n0\n1\n5\n3\n0\nq\ns\nz\nn\n50\ny\nn\n";

// The window over its own settings folder (start-up row file present), the driver replaced by a
// recorder of the shared records as each call finds them.
struct Dialog {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry registry{ui};
  std::unique_ptr<zdcad> w;
  std::vector<AppState> calls;
  QString driverStatus;  // what the recorded driver reports on the status line
  bool completes = true;  // the recorded driver ends as a completed run

  explicit Dialog(const char* settings = nullptr, int16_t style = 1) {
    state.titleBlock.TitleBlockStyle = style;
    state.titleBlock.TbElevationSystem = u"1985国家高程基准"_qs;
    state.titleBlock.TbDate = u"2014.05"_qs;
    state.titleBlock.CountersignBlockFlag = true;
    RegisterWindows(registry, state);
    EnsureSettingsDir();
    WriteRowFile(RowFile::Profile, DefaultRowFile(RowFile::Profile), RowFileForm::StartUp);
    if (settings) test::WriteGbk(dir.settingsDir() + u"/zdmrcad.dat"_qs, QString::fromUtf8(settings));
    open();
  }
  ~Dialog() {
    w.reset();
    test::Settle();
  }
  void open() {
    w = std::make_unique<zdcad>(AppContext{state, ui, registry});
    w->setDriver([this](const ProfileDrawingJob& job, ProfileState, Ui&, const ProfileRunPort& port) {
      calls.push_back(RunRecords(job));
      if (!driverStatus.isEmpty()) port.status(driverStatus);
      if (completes) port.clearSource();
    });
  }
  // The shared records as the run of `job` sees them (its own copy, RecordsOfJob).
  AppState RunRecords(const ProfileDrawingJob& job) const {
    AppState seen = state;
    const ProfileRunRecords r = RecordsOfJob(job, state);
    seen.job = r.job;
    seen.current = r.current;
    seen.drawing = r.drawing;
    seen.check = r.check;
    seen.titleBlock.TbDate = job.SurveyDate;
    return seen;
  }
  QString settings() const { return test::ReadGbk(dir.settingsDir() + u"/zdmrcad.dat"_qs); }
  QStringList messages() const {
    QStringList out;
    for (const auto& m : ui.messages()) out << m.title + QLatin1Char('|') + m.text;
    return out;
  }
  QString source(const QString& name = u"线路.ccl"_qs) {
    test::WriteGbk(dir.path(name), u"0+000,1,1,0,10,SZY,1,1\n"_qs);
    w->DataFileChosen(dir.path(name));
    return dir.path(name);
  }
};

const char* const kReminder = "确定水流、前进方向等关系提示|再次确定高程系统、水流、前进方向、迎水面等关系！";

TEST(Zdcad, OpensWithTheDefaultFile) {
  Dialog d;
  zdcad& w = *d.w;
  EXPECT_EQ(d.settings(), QString::fromLatin1(kDefaultLines));
  EXPECT_EQ(w.objectName(), u"zdcad"_qs);
  EXPECT_EQ(w.windowTitle(), u"纵断CAD 参数输入窗口"_qs);
  EXPECT_TRUE(d.messages().isEmpty());
  EXPECT_EQ(w.Text2->text(), u"30+000"_qs);
  EXPECT_EQ(w.Text5->text(), u"100"_qs);
  EXPECT_EQ(w.Text6->text(), u"10000"_qs);
  EXPECT_TRUE(w.Text7->text().isEmpty());
  EXPECT_FALSE(w.Text7->isEnabled());
  EXPECT_TRUE(w.Check6->isChecked());
  EXPECT_FALSE(w.Check8->isChecked());
  EXPECT_TRUE(w.Check1->isChecked());
  EXPECT_EQ(w.Combo1->currentText(), u"标准横断面数据成果（*.ccl）"_qs);
  EXPECT_EQ(w.boxes().SourceLayoutCodeP, u"ccl"_qs);
  EXPECT_TRUE(w.Option4->isChecked());
  EXPECT_TRUE(w.Option9->isChecked());
  EXPECT_TRUE(w.Option2->isChecked());
  // Style 1: the status line, the date box, no countersign block.
  EXPECT_EQ(w.statusText(), u"当前图签为样式1。高程系统为：1985国家高程基准"_qs);
  EXPECT_EQ(w.Text14->text(), u"2014.05"_qs);
  EXPECT_FALSE(d.state.titleBlock.CountersignBlockFlag);
  EXPECT_EQ(d.state.profileRows.ProfileRowCount, 4);
}

TEST(Zdcad, LoadingSetsTheControlsByTheirRules) {
  Dialog d("0+100\n2+000\nn\nn\ny\nn\nn\n0\n40\n3\n200\n2000\n7\n2\n2.5\n4\n2\ns\nn\ny\ny\n95\nn\ny\n");
  zdcad& w = *d.w;
  EXPECT_TRUE(w.Check8->isChecked());
  EXPECT_FALSE(w.Check1->isChecked());
  EXPECT_EQ(w.Text9->text(), u"1"_qs);
  EXPECT_TRUE(w.Option5->isChecked());
  EXPECT_TRUE(w.Option10->isChecked());
  EXPECT_TRUE(w.Option1->isChecked());
  EXPECT_FALSE(w.Check6->isChecked());
  EXPECT_TRUE(w.Text7->isEnabled());
  EXPECT_EQ(w.Text7->text(), u"95"_qs);
  EXPECT_EQ(w.Combo1->currentText(), u"vu横断面数据成果（*.hd）"_qs);
  EXPECT_EQ(w.boxes().SourceLayoutCodeP, u"nkyhd"_qs);
  EXPECT_EQ(w.Text8->text(), u"2.5"_qs);
  EXPECT_FALSE(w.Check12->isChecked());
  EXPECT_EQ(w.dataFilter().left(18), u"hd files(*.hd)|*.h"_qs);
  // Apply writes the file again from the controls: "s" for 反前进方向, "n" for a typed count.
  d.ui.answer(Answer::Ok);
  w.Command6_Click();
  EXPECT_EQ(d.messages().back(), u"Velmora|设置值已更新保存，以后将默认上述设置！"_qs);
  EXPECT_EQ(d.settings(), u"0+100\n2+000\nn\nn\ny\nn\nn\n 0 \n 40 \n 3 \n 200 \n 2000 \n 1 \n 2 \n 2.5 \n 4 \n 2 \n"
                          u"s\nn\ny\ny\n 95 \nn\ny\n"_qs);
  // Ticking 总图数默认 empties the count; Apply then writes 0 for it and "moren".
  w.Check1->setChecked(true);
  EXPECT_FALSE(w.Check8->isChecked());
  d.ui.answer(Answer::Ok);
  w.Command6_Click();
  const QStringList lines = d.settings().split(u'\n');
  EXPECT_EQ(lines[2], u"moren"_qs);
  EXPECT_EQ(lines[12], u" 0 "_qs);
  EXPECT_EQ(lines[23], u"n"_qs);
}

TEST(Zdcad, ApplyCreatesAMissingFile) {
  Dialog d;
  RemoveSettingsFile(zdcad::SettingsFileName());
  d.ui.answer(Answer::Ok);
  d.w->Command6_Click();
  EXPECT_EQ(d.settings().split(u'\n').size(), 25);
}

TEST(Zdcad, BrowseProposesTheDrawing) {
  Dialog d;
  for (const auto& [source, proposed] :
       {std::pair{u"x.ccl"_qs, u"x纵断图zd.dxf"_qs}, std::pair{u"x.HD"_qs, u"x纵断图zd.dxf"_qs},
        std::pair{u"x.dat"_qs, u"纵断图zd.dxf"_qs}}) {
    d.w->DataFileChosen(u"D:\\w\\"_qs + source);
    EXPECT_EQ(d.w->Text16->text(), (source.endsWith(u".dat"_qs) ? QString() : u"D:\\w\\"_qs) + proposed) << source.toStdString();
  }
  d.w->DataFileChosen(QString());  // cancelled
  EXPECT_EQ(d.w->boxes().SourceFileText, u"D:\\w\\x.dat"_qs);
}

// First accepted press reminds; the second draws with the shared records as the table lists them.
TEST(Zdcad, OkRemindsThenHandsEverythingOver) {
  Dialog d("0+100\n2+000\nmoren\ny\nn\ny\ny\n1\n50\n5\n100\n1000\n0\n1\n5\n3\n0\ns\nn\ny\ny\n95\nn\nn\n");
  zdcad& w = *d.w;
  d.ui.answer(Answer::Ok);
  w.Command1_Click();
  EXPECT_EQ(d.messages(), QStringList{u"绘制纵断图错误信息提示|文件名选择数据文件。"_qs});
  d.source();
  w.Text16->setText(d.dir.path(u"plan"_qs));
  d.ui.answer(Answer::Ok);
  w.Command1_Click();
  EXPECT_EQ(d.messages().back(), QString::fromUtf8(kReminder));
  EXPECT_EQ(w.statusText(), u"请点击确定键,形成*.DXF文件!"_qs);
  EXPECT_TRUE(d.calls.empty());
  d.driverStatus = u"本纵断线路终点桩号自动改为：1+500"_qs;
  w.Command1_Click();
  ASSERT_EQ(d.calls.size(), 1u);
  const AppState& s = d.calls[0];
  EXPECT_EQ(s.job.DxfFileName, d.dir.path(u"plan.dxf"_qs));
  EXPECT_EQ(s.drawing.ProfileRowKind, ProfileSidesKind::AgainstTravel);
  EXPECT_EQ(s.drawing.ProfileFlowRelation, FlowRelationKind::AgainstFlow);
  EXPECT_EQ(s.drawing.GroundPointSide, SideBasisKind::Right);
  EXPECT_EQ(s.drawing.PageCountMode, PageTotal::Counted);
  EXPECT_TRUE(s.drawing.AddedPointsFlag);
  EXPECT_FALSE(s.drawing.BaseAutoFlag);
  EXPECT_EQ(s.drawing.DrawingStyleNumber, 95);
  EXPECT_TRUE(s.drawing.ProfileCsvFlag);
  EXPECT_EQ(s.drawing.PaperName, u"A3"_qs);
  EXPECT_EQ(s.check.PreviewScaleV, 100);
  EXPECT_EQ(s.check.PreviewScaleH, 1000);
  EXPECT_EQ(s.job.SourceLayoutCodeP, SectionLayout::Ccl);
  EXPECT_EQ(s.job.EndStationText, u"2+000"_qs);
  EXPECT_EQ(s.titleBlock.TbDate, u"2014.05"_qs);
  EXPECT_EQ(s.profileRows.ProfileRowFlags[4], 1);
  EXPECT_EQ(s.profileRows.ProfileRowFlags[5], 0);
  // The final status whatever the driver said; the centimetres back; the data box emptied.
  EXPECT_EQ(w.statusText(), u"完成纵断绘制："_qs + s.job.SourceFileName);
  EXPECT_EQ(d.state.drawing.PaperWidth, 42);
  EXPECT_TRUE(w.Text17->text().isEmpty());
  // A name ending in .DXF gets no second extension.
  d.source();
  w.Text16->setText(d.dir.path(u"b.DXF"_qs));
  w.Command1_Click();
  EXPECT_EQ(d.calls.back().job.DxfFileName, d.dir.path(u"b.DXF"_qs));
}

// A run that did not complete (取 消, a refusal) leaves the status its run gave and the data box.
TEST(Zdcad, RunNotCompletedKeepsItsStatusAndTheDataBox) {
  Dialog d;
  zdcad& w = *d.w;
  d.source();
  d.ui.answerAllWithFirstButton();
  d.completes = false;
  d.driverStatus = RunStoppedMessage();
  w.Command1_Click();
  w.Command1_Click();
  ASSERT_EQ(d.calls.size(), 1u);
  EXPECT_EQ(w.statusText(), RunStoppedMessage());
  EXPECT_FALSE(w.Text17->text().isEmpty());
}

// The refusals of OK, each naming what is wrong; nothing is drawn.
TEST(Zdcad, OkRefusals) {
  struct Case {
    const char* box;
    const char* text;
    QString message;
  };
  const std::vector<Case> cases{
      // The grid by its declaration (ProfileBoundedBoxes), the range named.
      {"Text4", "0", u"绘制纵断图错误信息提示|图形列数必须是1到32767之间的整数，请重新输入！"_qs},
      {"Text3", "-3", u"绘制纵断图错误信息提示|图形行数必须是1到32767之间的整数，请重新输入！"_qs},
      {"Text3", "2.5", u"绘制纵断图错误信息提示|图形行数必须是1到32767之间的整数，请重新输入！"_qs},
      {"Text5", "0", u"绘制纵断图错误信息提示|竖向比例必须大于0，请重新输入！"_qs},
      {"Text6", "-5", u"绘制纵断图错误信息提示|横向比例必须大于0，请重新输入！"_qs},
      {"Text6", "3000000000", u"绘制纵断图错误信息提示|横向比例超出了范围，请重新输入！"_qs},
      {"Text10", "40000", u"绘制纵断图错误信息提示|当前页数必须是1到32767之间的整数，请重新输入！"_qs},
      {"Text10", "0", u"绘制纵断图错误信息提示|当前页数必须是1到32767之间的整数，请重新输入！"_qs},
      {"Text3", "99999", u"绘制纵断图错误信息提示|图形行数必须是1到32767之间的整数，请重新输入！"_qs},
      {"Text2", "", u"绘制纵断图错误信息提示|没有输入终点桩号"_qs},
      // A typo is no number: not the value its leading digits give.
      {"Text4", "5O", u"绘制纵断图错误信息提示|图形列数不是数字，请重新输入！"_qs},
      {"Text5", "2OO", u"绘制纵断图错误信息提示|竖向比例不是数字，请重新输入！"_qs},
      {"Text10", "1x", u"绘制纵断图错误信息提示|当前页数不是数字，请重新输入！"_qs},
      {"Text8", "5O", u"绘制纵断图错误信息提示|基点超高不是数字：5O"_qs},
      {"Text12", "1e400", u"绘制纵断图错误信息提示|参数个数不是数字：1e400"_qs},
  };
  for (const Case& c : cases) {
    Dialog d;
    d.source();
    d.w->findChild<QLineEdit*>(QLatin1String(c.box))->setText(QString::fromLatin1(c.text));
    d.ui.answer(Answer::Ok);
    d.w->Command1_Click();
    EXPECT_EQ(d.messages().back(), c.message) << c.box;
    EXPECT_TRUE(d.calls.empty());
  }
  // 应 用 keeps no grid that OK refuses: the row file stays as it was.
  for (const char* box : {"Text3", "Text4"}) {
    Dialog d;
    const QString before = d.settings();
    d.w->findChild<QLineEdit*>(QLatin1String(box))->setText(u"0"_qs);
    d.ui.answer(Answer::Ok);
    d.w->Command6_Click();
    EXPECT_EQ(d.messages().back(), QStringLiteral("绘制纵断图错误信息提示|%1必须是1到32767之间的整数，请重新输入！")
                                       .arg(QByteArray(box) == "Text3" ? u"图形行数"_qs : u"图形列数"_qs));
    EXPECT_EQ(d.settings(), before) << box;
  }
  // Typed count without a number; base elevation 0 without the automatic base.
  Dialog d;
  d.source();
  d.w->Check1->setChecked(false);
  d.w->Text9->clear();
  d.ui.answer(Answer::Ok);
  d.w->Command1_Click();
  EXPECT_EQ(d.messages().back(), u"绘制纵断图错误信息提示|请输入总图数"_qs);
  d.w->Check1->setChecked(true);
  d.w->Check6->setChecked(false);
  d.w->Text7->setText(u"0"_qs);
  d.ui.answer(Answer::Ok);
  d.w->Command1_Click();
  EXPECT_EQ(d.messages().back(), u"绘制纵断图错误信息提示|没有输入高程基点"_qs);
  // A typed base elevation with a typo is named, not read as its leading digit.
  d.w->Text7->setText(u"1x"_qs);
  d.ui.answer(Answer::Ok);
  d.w->Command1_Click();
  EXPECT_EQ(d.messages().back(), u"绘制纵断图错误信息提示|高程基点不是数字，请重新输入！"_qs);
  EXPECT_TRUE(d.calls.empty());
  // A typed total may not number more sheets than the bound.
  Dialog typed;
  typed.source();
  typed.w->Check1->setChecked(false);
  typed.w->Text9->setText(u"10500"_qs);
  typed.ui.answer(Answer::Ok);
  typed.w->Command1_Click();
  EXPECT_EQ(typed.messages().back(),
            u"绘制纵断图错误信息提示|总图数必须是1到10000之间的整数（从当前页数 1 起最多绘出 10000 页），请重新输入！"_qs);
  EXPECT_TRUE(typed.calls.empty());
}

// A4 with 250 mm a sheet: warned once, then reminded, then drawn; an existing drawing answered Yes
// draws nothing.
TEST(Zdcad, PaperWarningReminderAndExistingDrawing) {
  Dialog d;
  RowFileValues v = DefaultRowFile(RowFile::Profile);
  v.PaperIndex = 4;
  v.SheetDrawLength = 250;
  WriteRowFile(RowFile::Profile, v);
  d.open();
  d.source();
  test::WriteGbk(d.w->Text16->text(), u"old"_qs);
  d.ui.answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Yes);
  for (int i = 0; i < 3; ++i) d.w->Command1_Click();
  EXPECT_EQ(d.messages(), (QStringList{u"绘制纵断图参数提示|A4图纸每页绘图长度匹配是否合理？A4一般横向长度为200mm"_qs,
                                       QString::fromUtf8(kReminder),
                                       u"绘制纵断图提示|现保存文件如被Autocad调阅可导致运行错误，建议另起保存文件名！\r\n"
                                       u"选“否”将覆盖下列已有文件：\r\n"_qs + d.w->Text16->text()}));
  EXPECT_TRUE(d.calls.empty());
  EXPECT_EQ(d.w->statusText(), u"为避免运行错误，已经另起了保存文件名！"_qs);
  d.ui.answer(Answer::No);
  d.w->Command1_Click();
  EXPECT_EQ(d.calls.size(), 1u);
}

// The custom paper is measured in millimetres: 42 cm gives 390 mm to draw on, so a 300 mm sheet
// passes to the reminder and a 400 mm sheet is warned about.
TEST(Zdcad, CustomPaperCheckedInMillimetres) {
  for (const double length : {300.0, 390.0, 400.0}) {
    Dialog d;
    RowFileValues v = DefaultRowFile(RowFile::Profile);
    v.PaperIndex = 5;
    v.PaperWidth = 42;
    v.SheetDrawLength = length;
    WriteRowFile(RowFile::Profile, v);
    d.open();
    d.source();
    d.ui.answer(Answer::Ok);
    d.w->Command1_Click();
    ASSERT_EQ(d.messages().size(), 1u) << length;
    EXPECT_EQ(d.messages()[0], length > 390 ? u"绘制纵断图参数提示|自定义图纸每页绘图长度匹配是否合理？现横向长度超限。"_qs
                                            : QString::fromUtf8(kReminder))
        << length;
  }
}

// OK reads the row file again: a table saved meanwhile by zdxxzdy is drawn, and rows another window
// put into the shared record are not.
TEST(Zdcad, DrawsTheRowFileAsItStandsAtOk) {
  Dialog d;
  d.source();
  d.ui.answer(Answer::Ok);
  d.w->Command1_Click();  // the reminder
  zdxxzdy options(AppContext{d.state, d.ui, d.registry});
  options.Preset_Click(3);  // 全项默认
  d.ui.answer(Answer::Ok);
  options.Command1_Click();
  d.state.profileRows.ProfileRowCount = 2;
  d.state.profileRows.ProfileRowNames[1] = u"单一"_qs;
  d.w->Command1_Click();
  ASSERT_EQ(d.calls.size(), 1u);
  const ProfileRowTable& rows = d.calls[0].profileRows;
  EXPECT_EQ(rows.ProfileRowCount, 9);
  EXPECT_EQ(rows.ProfileRowNames[1], u"桩号"_qs);
  EXPECT_EQ(rows.ProfileRowNames[9], u"右地面高程"_qs);
  EXPECT_EQ(rows.ProfileRowFlags[9], 1);
}

// A missing row file (after the settings reset): the start-up rows, and the file named once.
TEST(Zdcad, MissingRowFileLoadsTheDefaultsAndSaysSo) {
  Dialog d;
  RemoveSettingsFile(RowFileName(RowFile::Profile));
  d.state.profileRows.ProfileRowCount = 0;
  d.open();
  ASSERT_EQ(d.ui.messages().size(), 1u);
  EXPECT_TRUE(d.ui.messages()[0].text.contains(u"zdxxzdyfile.dat"_qs));
  EXPECT_EQ(d.state.profileRows.ProfileRowCount, 4);
  EXPECT_EQ(d.state.drawing.PaperWidth, 42);
}

TEST(Zdcad, Screenshot) {
  Dialog d;
  d.w->resize(760, 620);
  const QImage image = d.w->grab().toImage();
  EXPECT_FALSE(image.isNull());
  EXPECT_TRUE(image.save(QDir::temp().filePath(u"velmora_zdcad.png"_qs)));
}

}  // namespace
}  // namespace velmora
