// A damaged section station ("0+1O0", "K0+100.5.5", "1+2+3", "0+") in the code-list conversion and
// in the stepping check: the conversion refuses it naming it and its line before anything is
// written; the check names it as it steps over it.
#include <gtest/gtest.h>

#include <QDir>

#include "app/app_state.h"
#include "rtkcheck/rtk_check.h"
#include "rtkcheck/rtk_codelist.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora::test {
namespace {

// Feeds broken station texts to WritePointDistanceCodeFormats and RtkCheckRun, then compares the
// message boxes, files and counters they leave behind. The port classes here have empty overrides,
// so results are read only from ScriptedUi, AppState and the temporary folder. Each pass builds
// its own folder, state and ui, which lets the tests expect an exact number of messages. The
// stepping test calls StartRtkCheck first and then ReadAndCheckRtkSection twice, after which the
// summary must be the last box.
class ListPort : public RtkConversionPort {
 public:
  void setStatusText(const QString&) override {}
  void clearInputBox() override {}
  void clearOutputBox() override {}
  void unloadWindow() override {}
};

class CheckPort : public RtkCheckPort {
 public:
  void setStartSectionText(const QString&) override {}
  void setStatusText(const QString&) override {}
  void disableStepping() override {}
  void clearInputBox() override {}
  void clearCanvas() override {}
  void plotSection() override {}
  void closeWindow() override {}
};

// One fault per entry: a letter O among the digits, a second decimal point, a second plus sign,
// and nothing after the plus.
const char* const kDamaged[] = {"0+1O0", "K0+100.5.5", "1+2+3", "0+"};

TEST(RtkHeaderStation, CodeListRefusesADamagedStation) {
  for (const char* category : {"begin", "yancheng", "gzzy", "nky", "NKL", "JBYY-kongge", "yancheng-lianghang-xls"}) {
    for (const char* station : kDamaged) {
      // The refusal must be the same with inOrder set or not, each time with two workers.
      for (const bool inOrder : {true, false}) {
        SCOPED_TRACE(std::string(category) + " " + station);
        TempDir dir;
        AppState state;
        const QString input = dir.path("road(点距高代).txt");
        WriteGbk(input, QString("0+000\n1,-10.0,101.00,hz\n0+000,0.0,100.00,dx\n2,6.5,99.50,\n\n%1\n"
                                "3,-20.0,96.00,hz\n4,0.0,95.00,dx\n5,25.0,95.50,hy\n")
                            .arg(station));
        state.job.DataFileName = input;
        state.job.SourceFileName = dir.path("road.ccl");
        state.job.FileFilterCode = "danyi";
        state.job.SourceLayoutCode = category;
        state.rtk.WaterDepthMode = "bukaolvDeep";
        state.rtk.DepthMode = 10;
        state.rtk.RtkNameText = dir.path("road(非定义代码).txt");
        // An output from before the run must survive the refusal unchanged.
        WriteBytes(dir.path("road.ccl"), "earlier\r\n");
        ScriptedUi ui;
        ListPort port;
        Parallelism p;
        p.inOrder = inOrder;
        p.workers = 2;
        EXPECT_EQ(WritePointDistanceCodeFormats(state, ui, port, p), RtkConversionEnd::Stopped);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, QString("第 6 行题头桩号“%1”不是正确的桩号，请改正数据！\r%1").arg(station));
        EXPECT_EQ(ReadBytes(dir.path("road.ccl")), "earlier\r\n");
        // The exact listing also proves that the file named in RtkNameText was not created.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"road(点距高代).txt", "road.ccl"}));
      }
    }
  }
}

TEST(RtkHeaderStation, CheckNamesADamagedStation) {
  for (const char* station : kDamaged) {
    SCOPED_TRACE(station);
    TempDir dir;
    AppState state;
    WriteGbk(dir.path("c.dat"), QString("0+000,n,1000,2000,100\np0,hz,1000,2000,100\np1,hy,1001,2000,100\n"
                                        "%1,n,1000,2001,100\np0,hz,1000,2001,100\np1,hy,1001,2001,100\n")
                                    .arg(station));
    state.job.DataFileName = dir.path("c.dat");
    state.job.StartStationValue = 1;
    state.job.DirectionModeCode = "z_y_zhixian";
    state.rtk.RtkCheckFlag = "y";
    state.rtk.RtkYesNoOption = "y";
    state.rtk.DepthMode = 10;
    ScriptedUi ui;
    CheckPort port;
    RtkCheckRun run{state, ui, port};
    run.StartRtkCheck();
    ASSERT_EQ(ui.messages().size(), 1u);
    // One arg call fills both %1 markers: the quoted station and the start of the echoed line.
    EXPECT_EQ(ui.messages()[0].text, QString("第 4 行题头桩号“%1”不是正确的桩号，请改正数据！\r%1,n,1000,2001,100").arg(station));
    EXPECT_EQ(state.rtk.RtkWarningCount, 1);
    // The check goes on to that section and counts it in its summary.
    run.ReadAndCheckRtkSection();
    run.ReadAndCheckRtkSection();
    EXPECT_EQ(ui.messages().back().text, "共检查断面个数： 2\r数据中有未定义代码： 1个，请注意核实相关代码！");
  }
}

}  // namespace
}  // namespace velmora::test
