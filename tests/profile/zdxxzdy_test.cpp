#include "profile/ui/zdxxzdy.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

#include "platform/settings_file.h"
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

// The window over its own settings folder holding the start-up row file (unless told otherwise).
struct Options {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry registry{ui};
  std::unique_ptr<zdxxzdy> w;

  explicit Options(bool rowFile = true) {
    RegisterWindows(registry, state);
    EnsureSettingsDir();
    if (rowFile) WriteRowFile(RowFile::Profile, DefaultRowFile(RowFile::Profile), RowFileForm::StartUp);
    open();
  }
  ~Options() {
    w.reset();
    test::Settle();
  }
  void open() { w = std::make_unique<zdxxzdy>(AppContext{state, ui, registry}); }
  QString file() const { return test::ReadGbk(dir.settingsDir() + u"/zdxxzdyfile.dat"_qs); }
  QPushButton* command(int n) const { return w->Command[static_cast<size_t>(n)]; }
  QStringList rows() const {
    QStringList out;
    for (int k = 1; k <= 12; ++k) out << w->rowBox(k, 0)->text() + u'/' + w->rowBox(k, 1)->text();
    return out;
  }
};

TEST(Zdxxzdy, LoadsTheRowFileIntoTheSharedRecordAndShowsIt) {
  Options o;
  zdxxzdy& w = *o.w;
  EXPECT_EQ(w.objectName(), u"zdxxzdy"_qs);
  EXPECT_EQ(w.windowTitle(), u"纵断选项"_qs);
  EXPECT_TRUE(o.ui.messages().empty());
  EXPECT_EQ(w.Combo1->count(), 6);
  EXPECT_EQ(w.Combo1->itemText(3), u"A3(29.7厘米*42.0)厘米"_qs);
  // Landscape A3 as the print-direction buttons show it, then the stored size.
  EXPECT_EQ(w.Combo1->currentText(), u"A3(29.7厘米*42厘米)"_qs);
  EXPECT_TRUE(w.Option8->isChecked());
  EXPECT_EQ(w.Text32->text(), u"42"_qs);
  EXPECT_EQ(w.Text31->text(), u"29.7"_qs);
  EXPECT_EQ(w.Text25->text(), u"4"_qs);
  EXPECT_EQ(w.Text26->text(), u"13"_qs);
  EXPECT_EQ(w.Text27->text(), u"39"_qs);
  EXPECT_EQ(w.Text28->text(), u"2"_qs);
  EXPECT_EQ(w.Text29->text(), u"0.8"_qs);
  EXPECT_EQ(w.Text30->text(), u"300"_qs);
  EXPECT_EQ(o.rows().mid(0, 5), (QStringList{u"桩号/ZH"_qs, u"平面略图/PMLT"_qs, u"地面高程/D"_qs, u"堤顶高程/DX"_qs, u"/"_qs}));
  EXPECT_EQ(o.state.drawing.PaperName, u"A3"_qs);
  EXPECT_EQ(o.state.profileRows.ProfileRowCount, 4);
  EXPECT_FALSE(w.Text33->toPlainText().isEmpty());
  EXPECT_TRUE(w.Text33->isReadOnly());
  // Opened again with a paper name held: the status line names it.
  o.open();
  EXPECT_EQ(o.w->statusText(), u"当前图纸型号为：A3"_qs);
}

TEST(Zdxxzdy, PaperChoiceAndPrintDirection) {
  Options o;
  zdxxzdy& w = *o.w;
  w.Combo1_Click(3);
  EXPECT_EQ(w.Text32->text(), u"42.0"_qs);
  EXPECT_EQ(w.Text31->text(), u"29.7"_qs);
  EXPECT_EQ(w.Text30->text(), u"300"_qs);
  w.Option7->setChecked(true);
  w.Combo1_Click(3);
  EXPECT_EQ(w.Text32->text(), u"29.7"_qs);
  EXPECT_EQ(w.Text31->text(), u"42.0"_qs);
  EXPECT_EQ(w.Text30->text(), u"200"_qs);
  w.Combo1_Click(5);
  EXPECT_EQ(o.state.drawing.PaperName, u"zdy"_qs);
  EXPECT_EQ(w.Text32->text(), u"42"_qs);
  EXPECT_EQ(w.Text30->text(), u"330"_qs);  // 420 mm wide: the frame holds 330 mm of sheet
  w.Combo1_Click(0);
  w.Option7_Click();
  EXPECT_EQ(w.Combo1->currentText(), u" A0（84.1厘米*118.8厘米）"_qs);
  EXPECT_EQ(w.Text32->text(), u"84.1"_qs);
  w.Combo1_Click(4);
  w.Option8_Click();
  EXPECT_EQ(w.Combo1->currentText(), u" A4（21.0厘米*29.7厘米）"_qs);
  EXPECT_EQ(w.Text32->text(), u"29.7"_qs);
  EXPECT_EQ(w.Text31->text(), u"21"_qs);
  EXPECT_EQ(o.state.drawing.SheetOrientation, u"h"_qs);  // changed only by a save
}

TEST(Zdxxzdy, RowCountEmptiesRowsOnlyForThreeToEleven) {
  Options o;
  zdxxzdy& w = *o.w;
  const auto fill = [&] {
    for (int k = 1; k <= 12; ++k) {
      w.rowBox(k, 0)->setText(u"n"_qs + QString::number(k));
      w.rowBox(k, 1)->setText(u"0"_qs);
    }
  };
  for (const char* text : {"5", "2", "12", " 5", "11"}) {
    fill();
    w.Text25->setText(QString::fromLatin1(text));
    int filled = 0;
    for (int k = 1; k <= 12; ++k) filled += w.rowBox(k, 0)->text().isEmpty() ? 0 : 1;
    const int expected = QString::fromLatin1(text) == u"5"_qs ? 5 : QString::fromLatin1(text) == u"11"_qs ? 11 : 12;
    EXPECT_EQ(filled, expected) << text;
  }
}

// "全项默认" saved: 19 lines; the window opened again shows the nine rows and "9".
TEST(Zdxxzdy, PresetSavedAndReopened) {
  Options o;
  o.command(3)->click();
  EXPECT_EQ(o.w->statusText(), u"当前代码与名称为全项默认！"_qs);
  o.ui.answer(Answer::Ok);
  o.command(1)->click();
  ASSERT_EQ(o.ui.messages().size(), 1u);
  EXPECT_EQ(o.ui.messages()[0].text, u"  保存结束。  "_qs);
  EXPECT_EQ(o.ui.messages()[0].title, u"修改提示"_qs);
  EXPECT_EQ(o.file(), u" 3 \nh\n 300 \n 13 \n 39 \n 2 \n .8 \n 9 \n桩号,ZH\n平面略图,PMLT\n左侧地面高程,ZDM\n"
                      u"左侧坡脚高程,ZPJ\n左堤顶高程,ZDX\n沟底高程,M\n右堤顶高程,YDX\n右坡脚高程,YPJ\n右地面高程,YDM\n"
                      u" 42 \n 29.7 \n"_qs);
  o.open();
  EXPECT_EQ(o.w->Text25->text(), u"9"_qs);
  EXPECT_EQ(o.rows()[8], u"右地面高程/YDM"_qs);
  EXPECT_EQ(o.rows()[9], u"/"_qs);
  EXPECT_EQ(o.state.profileRows.PlanSketchRowIndex, 2);
}

// Codes are held upper-cased (blanks kept) and written trimmed; a name with a comma comes back whole.
// A count beyond the named rows is refused once, naming the first row without a name or a code, and
// nothing is saved or taken (it saved after a box per empty field and "保存结束").
TEST(Zdxxzdy, SaveMessagesCodesAndNamesWithCommas) {
  Options o;
  zdxxzdy& w = *o.w;
  w.Text25->setText(u"6"_qs);
  w.rowBox(1, 0)->setText(u"桩号,里程"_qs);
  w.rowBox(3, 0)->setText(u"地面"_qs);
  w.rowBox(3, 1)->setText(u" d "_qs);
  w.rowBox(4, 1)->setText(u"pmlt"_qs);
  w.rowBox(5, 0)->clear();
  w.rowBox(5, 1)->setText(u"0"_qs);
  w.rowBox(6, 0)->setText(u"水面\"高\""_qs);
  w.rowBox(6, 1)->clear();
  const QString fileBefore = o.file();
  const ProfileRowTable rowsBefore = o.state.profileRows;
  w.Command1_Click();
  ASSERT_EQ(o.ui.messages().size(), 1u);
  EXPECT_EQ(o.ui.messages()[0].text, u"项数与名称不对应，第 5项没有赋值。"_qs);
  EXPECT_EQ(o.ui.messages()[0].title, u"错误提示"_qs);
  EXPECT_EQ(o.ui.messages()[0].icon, Icon::Critical);
  EXPECT_EQ(o.file(), fileBefore);
  EXPECT_EQ(o.state.profileRows.ProfileRowCount, rowsBefore.ProfileRowCount);
  EXPECT_EQ(o.state.profileRows.ProfileRowNames, rowsBefore.ProfileRowNames);
  w.rowBox(5, 0)->setText(u"名称"_qs);
  w.Command1_Click();
  EXPECT_EQ(o.ui.messages().back().text, u"项数与代码不对应，第 6项没有赋值。"_qs);
  EXPECT_EQ(o.file(), fileBefore);
  w.rowBox(6, 1)->setText(u"s"_qs);
  w.Command1_Click();
  EXPECT_EQ(o.ui.messages().back().text, u"  保存结束。  "_qs);
  EXPECT_EQ(o.state.profileRows.ProfileRowCodes[3], u" D "_qs);
  EXPECT_EQ(o.state.profileRows.PlanSketchRowIndex, 2);  // the first PMLT row
  o.open();
  EXPECT_EQ(o.rows().mid(0, 6), (QStringList{u"桩号,里程/ZH"_qs, u"平面略图/PMLT"_qs, u"地面/D"_qs, u"堤顶高程/PMLT"_qs,
                                             u"名称/0"_qs, u"水面\"高\"/S"_qs}));
}

// Counts and heights the table cannot hold are refused before anything changes; "退 出" discards.
// Only values a drawing can use are saved: counts, row heights and the sheet length are whole or
// positive numbers as the box asks, read strictly ("abc", "13mm" and an empty box are no numbers);
// a refusal names the box, puts the focus there and keeps the earlier file and shared rows.
TEST(Zdxxzdy, RefusalsAndExitKeepTheFile) {
  Options o;
  const QString before = o.file();
  // A table of no rows drew every later profile without its data under the success message.
  const QString count = u"绘制项数必须是1到20之间的整数，请重新输入！"_qs;
  const QString row = u"行距离必须是1到32767之间的整数，请重新输入！"_qs;
  const QString strip = u"略图宽必须是1到32767之间的整数，请重新输入！"_qs;
  const QString length = u"每页长度必须是大于0且不超过5000000的数，请重新输入！"_qs;
  for (const auto& [box, text, message] :
       {std::tuple{&zdxxzdy::Text25, "21", count}, std::tuple{&zdxxzdy::Text25, "-1", count},
        std::tuple{&zdxxzdy::Text25, "0", count},
        std::tuple{&zdxxzdy::Text25, "abc", count}, std::tuple{&zdxxzdy::Text25, "3.5", count},
        std::tuple{&zdxxzdy::Text26, "40000", row}, std::tuple{&zdxxzdy::Text26, "-5", row},
        std::tuple{&zdxxzdy::Text26, "0", row}, std::tuple{&zdxxzdy::Text26, "13mm", row},
        std::tuple{&zdxxzdy::Text27, "", strip},
        std::tuple{&zdxxzdy::Text28, "x", u"数字高必须是大于0且不超过1000的数，请重新输入！"_qs},
        std::tuple{&zdxxzdy::Text29, "0", u"字高比必须是大于0且不超过100的数，请重新输入！"_qs},
        std::tuple{&zdxxzdy::Text30, "abc", length}, std::tuple{&zdxxzdy::Text30, "0", length},
        std::tuple{&zdxxzdy::Text30, "-300", length}, std::tuple{&zdxxzdy::Text30, "1e9", length}}) {
    o.open();
    QLineEdit* edit = o.w.get()->*box;
    edit->setText(QString::fromLatin1(text));
    o.ui.answer(Answer::Ok);
    o.w->Command1_Click();
    EXPECT_EQ(o.ui.messages().back().text, message) << text;
    EXPECT_EQ(o.file(), before) << text;
    EXPECT_EQ(o.state.profileRows.ProfileRowCount, 4) << text;
    EXPECT_EQ(o.state.profileRows.ProfileRowHeight, 13) << text;
    EXPECT_EQ(o.state.drawing.SheetDrawLength, 300) << text;
  }
  // A custom paper needs its size; a listed paper only numbers in its boxes.
  o.open();
  o.w->Combo1_Click(5);
  o.w->Text32->setText(u"0"_qs);
  o.ui.answer(Answer::Ok);
  o.w->Command1_Click();
  EXPECT_EQ(o.ui.messages().back().text, u"图纸宽度必须是大于0且不超过3276.7的数，请重新输入！"_qs);
  EXPECT_EQ(o.file(), before);
  o.open();
  o.command(5)->click();  // 默认2
  o.command(2)->click();
  test::Settle();
  EXPECT_EQ(o.file(), before);
  EXPECT_EQ(o.state.profileRows.ProfileRowNames[3], u"地面高程"_qs);
}

// A missing row file (after the settings reset): the start-up rows, and the file named.
TEST(Zdxxzdy, MissingRowFileLoadsTheDefaultsAndSaysSo) {
  Options o(false);
  ASSERT_EQ(o.ui.messages().size(), 1u);
  EXPECT_TRUE(o.ui.messages()[0].text.contains(u"zdxxzdyfile.dat"_qs));
  EXPECT_EQ(o.w->Text25->text(), u"4"_qs);
  EXPECT_EQ(o.rows()[1], u"平面略图/PMLT"_qs);
}

TEST(Zdxxzdy, Screenshot) {
  Options o;
  o.w->resize(1100, 560);
  const QImage image = o.w->grab().toImage();
  EXPECT_FALSE(image.isNull());
  EXPECT_TRUE(image.save(QDir::temp().filePath(u"velmora_zdxxzdy.png"_qs)));
}

}  // namespace
}  // namespace velmora
