// The dialogs hdgczj, xlzhfp and duoduanmianhb offscreen, by their controls' names.
#include <QPointer>

#include <gtest/gtest.h>

#include "../resultcheck/window_support.h"
#include "platform/settings_file.h"
#include "transform/ui/duoduanmianhb.h"
#include "transform/ui/hdgczj.h"
#include "transform/ui/xlzhfp.h"

namespace velmora::test {
namespace {

// Saves the window that holds `w` as `name`.png, only when VELMORA_SCREENSHOT_DIR is set; without
// it the call does nothing, so an ordinary run writes no pictures.
void Shot(QWidget* w, const char* name) {
  const QString out = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
  if (!out.isEmpty()) w->window()->grab().save(out + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// One window is carried through all the steps: each click meets the boxes as the previous step
// left them, so moving a step changes which refusal answers.
TEST(ShiftDialog, LoadRefusalsAndRun) {
  ShellRun run;
  hdgczj* w = run.open<hdgczj>("mnugczj", "hdgczj");
  ASSERT_TRUE(w);
  // The test has written no settings file itself; with the window open the file holds these
  // defaults. It stores the correction as 0, while the box shows 0.0.
  EXPECT_EQ(ReadBytes(run.settings(QStringLiteral("hdmshujujs.dat"))),
            QByteArray("y\r\n0+000,30+000\r\n*.ccl\r\nshuru\r\n0\r\n0\r\n"));
  EXPECT_TRUE(w->Option3->isChecked());
  EXPECT_TRUE(w->Option2->isChecked());
  EXPECT_EQ(w->Text6->text(), QStringLiteral("0.0"));
  EXPECT_EQ(w->Text2->text(), QStringLiteral("30+000"));
  Shot(w, "hdgczj");

  w->Command1->click();
  EXPECT_EQ(run.messages().back(), QStringLiteral("Velmora|原始数据文件名还没有选择!"));
  WriteGbk(run.path(QStringLiteral("a.ccl")), QStringLiteral("0+000,1,1,0,95.55,QWG,0,0\n"));
  w->Text6->setText(QStringLiteral("-1.22"));
  // The proposed name puts the typed correction in brackets before the extension.
  EXPECT_EQ(w->ProposedOutput(run.path(QStringLiteral("a.ccl"))), run.path(QStringLiteral("a(-1.22).ccl")));
  w->Text4->setText(run.path(QStringLiteral("a.ccl")));
  // Another spelling of the input's own name: the clash must be found although the two boxes hold
  // different texts.
  w->Text5->setText(run.path(QStringLiteral("./a.ccl")));
  w->Command1->click();
  EXPECT_EQ(run.messages().back(), QStringLiteral("横断面高程数据改算|计算后数据存盘文件名与原始文件名重复，请重新选择！"));
  w->Option6->click();
  // A different output, so that the clash refused above no longer applies and the format is what
  // gets refused.
  w->Text5->setText(run.path(QStringLiteral("b.ccl")));
  w->Command1->click();
  EXPECT_EQ(run.messages().back(), QStringLiteral("横断面高程数据改算|请选择原数据文件格式（“名称待定”不能计算）！"));
  w->Option3->click();  // empties the input box
  w->Text4->setText(run.path(QStringLiteral("a.ccl")));
  w->Text3->setText(QStringLiteral("2"));
  w->Command1->click();
  EXPECT_EQ(run.messages().back(), QStringLiteral("横断面高程数据改算|*.ccl文件不必输入参数，请重新选择！"));
  w->Text3->clear();
  w->Command1->click();
  // 95.55 with the correction -1.22 gives 94.33; the trailer after the point stays as read.
  EXPECT_EQ(ReadGbk(run.path(QStringLiteral("b.ccl"))), QStringLiteral("0+000, 1 , 1 ,0,94.33,QWG,0,0\n"));
  EXPECT_TRUE(w->Text4->text().isEmpty());

  // Apply writes the numbers bare, and creates a missing file.
  RemoveSettingsFile(QStringLiteral("hdmshujujs.dat"));
  w->Command5->click();
  // The correction is still in its box after the run, so Apply stores -1.22 in place of the
  // initial 0.
  EXPECT_EQ(ReadBytes(run.settings(QStringLiteral("hdmshujujs.dat"))),
            QByteArray("y\r\n0+000,30+000\r\n*.ccl\r\nshuru\r\n-1.22 \r\n 0 \r\n"));
}

TEST(RenumberDialog, LoadNamesAndRun) {
  ShellRun run;
  // Written before the window opens, because loading reads it: the first word selects Option4,
  // which leaves Text2 disabled and empty despite the stored 0+000.
  WriteGbk(run.settings(QStringLiteral("linechange.dat")), QStringLiteral("f_zhfanpai\n0+000\n100+000\n0+000\n"));
  QPointer<xlzhfp> w = run.open<xlzhfp>("mnuzhfp", "xlzhfp");
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->Option4->isChecked());
  EXPECT_FALSE(w->Text2->isEnabled());
  EXPECT_TRUE(w->Text2->text().isEmpty());
  Shot(w, "xlzhfp");
  w->Option2->click();
  // The option brings its own starting text, not the station stored in the file.
  EXPECT_EQ(w->Text2->text(), QStringLiteral("5+555"));
  // A standard section file: its records are read whole before they are renumbered.
  WriteGbk(run.path(QStringLiteral("L1.CCL")), QStringLiteral("0+000,1,1,0,80.5,QWG,0,0\n0+020,1,1,0,81,QWG,0,0\n"));
  w->InputChosen(run.path(QStringLiteral("L1.CCL")));
  // The suffix goes before the extension, which is written in lower case.
  EXPECT_EQ(w->Text4->text(), run.path(QStringLiteral("L1(起点桩号已重设).ccl")));
  w->InputChosen(run.path(QStringLiteral("a.zdm")));
  EXPECT_EQ(run.messages().back(), QStringLiteral("Velmora|没有对应的常规数据格式！或修改程序，或暂时改变数据属性。"));
  // Only the input is set again after the refused choice; the output keeps the name proposed for
  // L1.CCL, where the result is read below.
  w->Text1->setText(run.path(QStringLiteral("L1.CCL")));
  w->Text2->setText(QStringLiteral("0+000"));
  w->Text3->setText(QStringLiteral("0+020"));
  w->Text5->setText(QStringLiteral("1+000"));
  w->Command3->click();
  // Each station keeps its distance from the old start: 0+020 lies 20 m past 0+000 and becomes
  // 1+020. The rest of the line is unchanged.
  EXPECT_EQ(ReadGbk(run.path(QStringLiteral("L1(起点桩号已重设).ccl"))), QStringLiteral("1+000,1,1,0,80.5,QWG,0,0\n1+020,1,1,0,81,QWG,0,0\n"));
  EXPECT_TRUE(w->Text1->text().isEmpty());
  w->Command5->click();
  EXPECT_EQ(ReadBytes(run.settings(QStringLiteral("linechange.dat"))), QByteArray("new\r\n0+000\r\n0+020\r\n1+000\r\n"));
}

TEST(AppendDialog, Series) {
  ShellRun run;
  duoduanmianhb* w = run.open<duoduanmianhb>("mnuddmhb", "duoduanmianhb");
  ASSERT_TRUE(w);
  Shot(w, "duoduanmianhb");
  WriteGbk(run.path(QStringLiteral("0+100.hdm")), QStringLiteral("begin\n1,2\n"));
  w->SourceChosen(run.path(QStringLiteral("0+100.hdm")));
  // Choosing a source proposes the same path as output, so running at once is refused as a clash.
  EXPECT_EQ(w->Text2->text(), w->Text1->text());
  w->Command3->click();
  EXPECT_EQ(run.messages().back(),
            QStringLiteral("多断面数据归一并|原始断面数据文件与保存断面数据文件名重复，请重新选择！"));
  w->Text2->setText(run.path(QStringLiteral("all.txt")));
  w->Command3->click();
  EXPECT_TRUE(w->Text1->text().isEmpty());
  EXPECT_EQ(w->StatusBar1->currentMessage(), QStringLiteral("刚合并的断面桩号为：0+100，请选择下一个断面数据文件！"));
  // The station line comes from the file's name, 0+100.hdm, and replaces the begin line.
  EXPECT_EQ(ReadGbk(run.path(QStringLiteral("all.txt"))), QStringLiteral("0+100\n1,2\n"));
  w->Option7->click();
  // The finished append emptied this box; it is filled again so that the missing data form is what
  // gets refused.
  w->Text1->setText(run.path(QStringLiteral("0+100.hdm")));
  w->Command3->click();
  EXPECT_EQ(run.messages().back(), QStringLiteral("多断面数据归一|请选择数据形式（“名称待定”不能合并）！"));
}

// The station form of hdmshujujs.dat: numbered sections only for "n"; Apply writes "y" or "n".
TEST(ShiftDialog, StationFormWordBothWays) {
  // "x" is neither word: it loads as standard stations, and Apply then replaces it with "y".
  const std::pair<const char*, bool> cases[] = {{"y", true}, {"n", false}, {"x", true}};
  for (const auto& [word, standard] : cases) {
    SCOPED_TRACE(word);
    ShellRun run;
    WriteGbk(run.settings(QStringLiteral("hdmshujujs.dat")),
             QStringLiteral("%1\n0+000,30+000\n*.ccl\nshuru\n0\n0\n").arg(QLatin1String(word)));
    hdgczj* w = run.open<hdgczj>("mnugczj", "hdgczj");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Option7->isChecked(), standard);
    EXPECT_EQ(w->Option8->isChecked(), !standard);
    w->Command5->click();
    // Splitting at the line feed leaves the carriage return on the first piece, hence "y\r" and
    // "n\r".
    EXPECT_EQ(ReadBytes(run.settings(QStringLiteral("hdmshujujs.dat"))).split('\n').value(0), QByteArray(standard ? "y\r" : "n\r"));
  }
}

}  // namespace
}  // namespace velmora::test
