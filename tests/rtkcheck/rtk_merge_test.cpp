// Merging left and right halves: the output layout, the stops, three files, and the window's checks.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "rtkcheck/rtk_merge.h"
#include "rtkcheck/ui/rtkhebingshuju.h"
#include "app/app_state.h"
#include "shell/ui/shell.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "app/window_list.h"

namespace velmora::test {
namespace {

class Port : public RtkMergePort {
 public:
  void setStatusText(const QString& text) override { calls << "status:" + text; }
  void clearInputBoxes() override { calls << "clear"; }
  QStringList calls;
};

QString Half(const char* side, std::initializer_list<const char*> stations) {
  QString text;
  for (const char* s : stations) {
    text += QString("%1,n,1000,2000,10\n%2a,,1001,2000,10\n\n%2b,,1002,2000,10\n").arg(s).arg(side);
  }
  return text;
}

// Every file of a folder, hidden ones too, sorted.
QStringList FilesIn(const QString& dir) {
  QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden);
  files.sort();
  return files;
}

struct Merge {
  Merge(const QString& first, const QString& second, const QString& third = QString()) {
    WriteGbk(dir.path("l.dat"), first);
    WriteGbk(dir.path("r.dat"), second);
    job.InputFileName = dir.path("l.dat");
    job.SecondFileName = dir.path("r.dat");
    if (!third.isNull()) {
      WriteGbk(dir.path("m.dat"), third);
      job.ThirdFileName = dir.path("m.dat");
    }
    job.DataFileName = dir.path("out.dat");
  }
  RtkMergeEnd two() { return MergeTwoRtkCoordinateFiles(job, state, ui, port); }
  RtkMergeEnd three() { return MergeThreeRtkCoordinateFiles(job, state, ui, port); }
  TempDir dir;
  RtkMergeJob job;
  AppState state;
  ScriptedUi ui;
  Port port;
};

TEST(RtkMerge, ThreeEqualStations) {
  Merge m(Half("L", {"0+000", "0+100", "0+200"}), Half("R", {"0+000", " 0+100 ", "0+200"}));
  EXPECT_EQ(m.two(), RtkMergeEnd::Merged);
  EXPECT_EQ(ReadGbk(m.dir.path("out.dat")),
            "0+000,n,1000,2000,10\nLa,,1001,2000,10\nLb,,1002,2000,10\nRa,,1001,2000,10\nRb,,1002,2000,10\n\n"
            "0+100,n,1000,2000,10\nLa,,1001,2000,10\nLb,,1002,2000,10\nRa,,1001,2000,10\nRb,,1002,2000,10\n\n"
            "0+200,n,1000,2000,10\nLa,,1001,2000,10\nLb,,1002,2000,10\nRa,,1001,2000,10\nRb,,1002,2000,10\n");
  EXPECT_EQ(m.ui.messages().back().text, "合并断面个数： 3");
  EXPECT_EQ(m.ui.messages().back().title, "两个RTK横断面坐标数据文件合并结束!");
  EXPECT_EQ(m.port.calls, (QStringList{"status:共合并断面个数 :  3", "clear"}));
}

TEST(RtkMerge, Stops) {
  // A difference in letter case is no match.
  Merge kase(Half("L", {"K0+000"}), Half("R", {"k0+000"}));
  EXPECT_EQ(kase.two(), RtkMergeEnd::Failed);
  EXPECT_EQ(kase.ui.messages()[0].text,
            " 两个文件中的桩号位置不对应，不能进行合并 !\r\n 第  1 个断面,桩号分别是: K0+000与k0+000\r\n 请检查两个数据文件! ");
  EXPECT_EQ(kase.ui.messages()[0].title, "ZidIz_RTK 数据合并第二个文件错误提示");
  // 500 lines pass, 501 give M3.
  for (int lines : {500, 501}) {
    QString big = "0+000,n,1,2,3\n";
    for (int i = 1; i < lines; ++i) big += QString("p%1,,1,2,3\n").arg(i);
    Merge m(big, Half("R", {"0+000"}));
    EXPECT_EQ(m.two(), lines == 500 ? RtkMergeEnd::Merged : RtkMergeEnd::Failed);
    if (lines == 501) {
      EXPECT_EQ(m.ui.messages()[0].text, "该断面点超过定义500个点，超限或数据格式错误：0+000");  // the section named
      EXPECT_EQ(m.ui.messages()[0].title, "ZidIz_RTK 数据合并第一个文错误提示");
    }
  }
  Merge comma(Half("L", {"0+000"}) + "bad\n", Half("R", {"0+000"}));
  EXPECT_EQ(comma.two(), RtkMergeEnd::Failed);
  EXPECT_EQ(comma.ui.messages()[0].text, "bad第一个逗号不存在。");
  // An output that names an input is refused before any file is opened.
  Merge same(Half("L", {"0+000"}), Half("R", {"0+000"}));
  same.job.DataFileName = same.dir.path("r.dat");
  EXPECT_EQ(same.two(), RtkMergeEnd::Refused);
  EXPECT_EQ(same.ui.messages()[0].title, "横断面坐标格式数据文件合并");
  EXPECT_EQ(ReadGbk(same.dir.path("r.dat")), Half("R", {"0+000"}));
}

TEST(RtkMerge, LeftOversAndEarlyLines) {
  // More sections in the first file: the result names the first station not merged.
  Merge more(Half("L", {"0+000", "0+100"}), Half("R", {"0+000"}));
  EXPECT_EQ(more.two(), RtkMergeEnd::Merged);
  EXPECT_EQ(more.ui.messages().back().text, "合并断面个数： 1\r\n自桩号 0+100 起的断面没有合并，请检查两个数据文件！");
  // Lines of the first file before its first header line: one box with their count and the first.
  Merge early("x,,1,2,3\ny,,1,2,3\nz,,1,2,3\n" + Half("L", {"0+000"}), Half("R", {"0+000"}));
  EXPECT_EQ(early.two(), RtkMergeEnd::Merged);
  ASSERT_EQ(early.ui.messages().size(), 2u);  // that box and the result
  EXPECT_EQ(early.ui.messages()[0].text, "第一个文件中题头n之前有 3 个数据行，不属于任何断面，未合并，其中第一行：\r\nx,,1,2,3");
  EXPECT_FALSE(ReadGbk(early.dir.path("out.dat")).contains("x,,"));
  // A first file without any header line: one box naming it, no section 0, no output.
  QString noHeader;
  for (int i = 0; i < 30; ++i) noHeader += QString("p%1,,1,2,3\n").arg(i);
  Merge none(noHeader, Half("R", {"0+000"}));
  EXPECT_EQ(none.two(), RtkMergeEnd::Failed);
  ASSERT_EQ(none.ui.messages().size(), 1u);
  EXPECT_TRUE(none.ui.messages()[0].text.contains("l.dat")) << none.ui.messages()[0].text.toStdString();
  EXPECT_FALSE(QFile::exists(none.dir.path("out.dat")));
}

// Lines are copied as read, byte for byte: bytes that are no GBK character are not turned into "?".
// A merge that stops leaves an earlier output as it was.
TEST(RtkMerge, LinesCopiedByteForByte) {
  Merge m(Half("L", {"0+000"}), Half("R", {"0+000"}));
  const QByteArray odd("La,\x80,1001,2000,10 \xff\xfe \xb5\xda");
  WriteBytes(m.dir.path("l.dat"), "0+000,n,1000,2000,10\r\n" + odd + "\r\n");
  EXPECT_EQ(m.two(), RtkMergeEnd::Merged);
  EXPECT_TRUE(ReadBytes(m.dir.path("out.dat")).startsWith("0+000,n,1000,2000,10\r\n" + odd + "\r\nRa,"));
  Merge stop(Half("L", {"0+000", "0+100"}), Half("R", {"0+000", "0+200"}));
  WriteBytes(stop.dir.path("out.dat"), "earlier\r\n");
  stop.ui.replaceExistingOutputs();
  EXPECT_EQ(stop.two(), RtkMergeEnd::Failed);
  EXPECT_EQ(ReadBytes(stop.dir.path("out.dat")), "earlier\r\n");
}

TEST(RtkMerge, ThreeFiles) {
  Merge m(Half("L", {"0+000", "0+100"}), Half("R", {"0+000", "0+100"}), Half("M", {"0+000", "0+100"}));
  // A user's file of the name an intermediate file could have had stays as it was.
  WriteBytes(m.dir.path("l(过渡).dat"), "mine\r\n");
  QStringList expected = FilesIn(m.dir.path()) << "out.dat";
  expected.sort();
  EXPECT_EQ(m.three(), RtkMergeEnd::Merged);
  EXPECT_EQ(ReadBytes(m.dir.path("l(过渡).dat")), "mine\r\n");
  EXPECT_EQ(FilesIn(m.dir.path()), expected);
  const QString out = ReadGbk(m.dir.path("out.dat"));
  EXPECT_TRUE(out.startsWith("0+000,n,1000,2000,10\nLa,,1001,2000,10\nLb,,1002,2000,10\nRa,,1001,2000,10\nRb,,1002,2000,10\n"
                             "Ma,,1001,2000,10\nMb,,1002,2000,10\n\n0+100,n,"))
      << out.toStdString();
  EXPECT_EQ(m.ui.messages().back().text, "合并断面个数： 2");
  // A failing second pass still removes the intermediate file.
  Merge bad(Half("L", {"0+000"}), Half("R", {"0+000"}), Half("M", {"0+999"}));
  const QStringList badBefore = FilesIn(bad.dir.path());
  EXPECT_EQ(bad.three(), RtkMergeEnd::Failed);
  EXPECT_EQ(FilesIn(bad.dir.path()), badBefore);
}

TEST(RtkMerge, WindowChecks) {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  AppShell shell{state, ui, [] {}};
  shell.Main();
  QAction* a = shell.mainWindow().findChild<QAction*>(QStringLiteral("mnuhbwj"));
  ASSERT_TRUE(a && a->isEnabled());
  a->trigger();
  auto* w = shell.windows().find<RTKhebingshuju>(QStringLiteral("RTKhebingshuju"));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "RTK左右两个坐标断面数据合并");
  EXPECT_FALSE(w->Command7->isEnabled());
  w->FirstChosen("/d/left.dat");
  EXPECT_EQ(w->Text4->text(), "/d/left(合并).dat");
  w->Command4_Click();
  EXPECT_EQ(ui.messages().back().text, "第二断面数据文件名没有输入!");
  EXPECT_EQ(ui.messages().back().title, "横断面合并");
  w->Text2->setText("/d/left.dat ");
  EXPECT_TRUE(w->Command7->isEnabled());
  w->Command4_Click();
  EXPECT_EQ(ui.messages().back().text, "第一数据文件与第二数据文件名重复，请重新选择！");
  w->Text2->setText("/d/right.dat");
  w->Text3->setText("/d/right.dat");
  w->Command4_Click();
  EXPECT_EQ(ui.messages().back().text, "第 2 数据文件与第 3 数据文件名重复，请重新选择！");
  w->Text3->clear();
  for (const char* typed : {"  ", "/d/"}) {  // blanks or a folder alone name no file
    w->Text4->setText(typed);
    w->Command4_Click();
    EXPECT_EQ(ui.messages().back().text, "合并断面数据文件名没有输入!");
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace velmora::test
