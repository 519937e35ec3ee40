// The multi-point zone change: engines with their outputs and reports, and the dialog hdddjs.
#include <QFileInfo>
#include <QPointer>

#include <gtest/gtest.h>

#include "geodesy/ui/hdddjs.h"
#include "geodesy/domain.h"
#include "geodesy/point_items.h"
#include "geodesy/zone_change.h"
#include "platform/gbk.h"
#include "platform/replace_question.h"
#include "geodesy_windows.h"
#include "zone_jobs.h"
#include "platform/settings_file.h"
#include "platform/text_util.h"

namespace velmora::test {
namespace {

struct RecordingDialog : ZoneChangePort {
  QStringList log;
  void hideDialog() override { log << QStringLiteral("hide"); }
  void showDialog() override { log << QStringLiteral("show"); }
  void clearFileBoxes() override { log << QStringLiteral("clear"); }
};

struct ZoneJob {
  TempDir dir;
  MultiZoneJob job;
  ScriptedUi ui;
  RecordingDialog dialog;

  ZoneJob(const QString& input, const char* in, const char* out, bool report = true) {
    WriteGbk(dir.path(QStringLiteral("pts.dat")), input);
    job = ZoneJobOf(dir.path(QStringLiteral("pts.dat")), dir.path(QStringLiteral("out.dat")),
                    report ? dir.path(QStringLiteral("pts(多点换带报告).hdb")) : QString(), in, out);
  }
  // The run of the engine `system` (the .cor run for .cor input and the series); its count.
  std::optional<int> run(ZoneSystem system) {
    job.system = system;
    return ChangeZoneOfFile(job, ui, dialog, Parallelism{});
  }
  QString out() const { return ReadGbk(job.ConverterOptionText); }
  QStringList messages() const {
    QStringList l;
    for (const RecordedMessage& m : ui.messages()) l << m.title + u'|' + m.text;
    return l;
  }
};

TEST(FieldCutting, CommasAndBlanks) {
  QStringList f;
  EXPECT_EQ(CutFields(u" P1 , GD ,500.5,480.25, 96.6 ", u',', 4, f), 4);
  EXPECT_EQ(f, (QStringList{"P1", "GD ", "500.5", "480.25", "96.6"}));
  EXPECT_EQ(CutFields(u"P1,GD,500.5,480.25", u',', 4, f), 3);
  EXPECT_EQ(CutFields(u"5  1000 96.6 1 1 0 0", u' ', 5, f), 5);
  EXPECT_EQ(f, (QStringList{"5", "", "1000", "96.6", "1", "1 0 0"}));
}

// A name or code is written back as its bytes decoded and encoded again: ASCII fields are copied
// without either, any other goes the whole way (a lone lead byte or 0x80 is not kept as it stood).
TEST(FieldCutting, TextFieldsWrittenBackAsDecodedAndEncoded) {
  const std::string_view fields[] = {"", "P1", "  x y\t~", "\xB5\xE3" "7", "A\x81", "\x80" "B", "\xFF\xFF", "\x81\x7F"};
  // One scratch and storage for every field, as a worker keeps them from point to point.
  QString scratch;
  QByteArray storage;
  for (const std::string_view bytes : fields) {
    SCOPED_TRACE(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toHex().toStdString());
    const std::string_view written = RecodedGbkBytes(bytes, scratch, storage);
    EXPECT_EQ(QByteArray(written.data(), static_cast<qsizetype>(written.size())),
              EncodeGbk(DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size()))));
  }
  // The pocket engine names a refused CASS point by its decoded name (decoded only for the message).
  ZoneJob far(QStringLiteral("点1,dx,500000.5,5283914.058,1\n点2,dx,500000.5,52839140.58,1\n"), "CASS", "CASS");
  EXPECT_FALSE(far.run(ZoneSystem::Series54));
  ASSERT_EQ(far.ui.messages().size(), 1u);
  EXPECT_EQ(far.ui.messages()[0].text, NorthOutsideMessage(GeodeticSystem::Beijing1954, QStringLiteral("点2"), QStringLiteral("52839140.58")));
}

TEST(ZoneChangeRun, AcceptanceRowsOnEachEngine) {
  struct Case {
    ZoneSystem engine;
    QString row;
    QString title;
  } cases[] = {
      {ZoneSystem::Series54, QStringLiteral("RTK1,dx, 487036.229, 5280053.56,96.6\n"),
       QStringLiteral("1954坐标系换带信息提示。")},
      {ZoneSystem::Numeric54, QStringLiteral("RTK1,dx, 487036.229, 5280053.562,96.6\n"), QStringLiteral("1954坐标系换带信息提示。")},
      {ZoneSystem::Numeric80, QStringLiteral("RTK1,dx, 487043.379, 5280053.372,96.6\n"), QStringLiteral("1980坐标系换带信息提示。")},
  };
  for (const Case& c : cases) {
    ZoneJob job(QStringLiteral("RTK1,dx,712401.425,5283914.058,96.6\n\n"), "CASS", "CASS", false);
    ASSERT_TRUE(job.run(c.engine));
    EXPECT_EQ(job.out(), c.row);
    EXPECT_EQ(job.messages(), QStringList{c.title + QStringLiteral("|已对 1个点进行换带，保存为：") +
                                          job.job.ConverterOptionText + QStringLiteral(" 。")});
    EXPECT_TRUE(job.dialog.log.endsWith(QStringLiteral("clear")));
  }
}

TEST(ZoneChangeRun, GoldenOutputsAndReports) {
  struct Case {
    const char* golden;
    ZoneSystem engine;
    const char* in;
    const char* out;
    const char* yMode;
    QString input;
  } cases[] = {
      {"zone_series_cass", ZoneSystem::Series54, "CASS", "RTK", "500",
       QStringLiteral("RTK1,dx,712401.425,5283914.058,96.6\nP2,,500000,5163613.068,\n")},
      {"zone54_rtk", ZoneSystem::Numeric54, "RTK", "CASS", "500",
       QStringLiteral("RTK1,5283914.058,712401.425,96.6,dx\nP2,5163613.068,500000,12,\n")},
      {"zone80_cg", ZoneSystem::Numeric80, "cg", "cb", "0",
       QStringLiteral("RTK1,5283914.058,212401.425\nP2,5163613.068,0\n\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    ZoneJob job(c.input, c.in, c.out);
    job.job.yWith500km = std::string(c.yMode) == "500";
    ASSERT_EQ(job.run(c.engine), 2);
    const QString golden = QLatin1String(c.golden);
    EXPECT_TRUE(FilesEqual(job.job.ConverterOptionText, DataPath(VELMORA_TEST_DATA, golden + QStringLiteral(".dat"))));
    EXPECT_TRUE(FilesEqual(job.job.ReportFileName, DataPath(VELMORA_TEST_DATA, golden + QStringLiteral(".hdb"))));
  }
}

// A cg point has no elevation: every layout that holds one leaves the field empty (it wrote 0,
// which a CASS file contours as ground at 0 m), as an empty cb elevation stays empty.
TEST(ZoneChangeRun, MissingElevationStaysEmpty) {
  struct Case {
    const char* in;
    const char* out;
    QString input;
    QString row;
  } cases[] = {
      {"cg", "cb", QStringLiteral("A,5283914.058,712401.425\n"), QStringLiteral("A, 5280053.372, 487043.379,\n")},
      {"cg", "CASS", QStringLiteral("A,5283914.058,712401.425\n"), QStringLiteral("A,, 487043.379, 5280053.372,\n")},
      {"cg", "RTK", QStringLiteral("A,5283914.058,712401.425\n"), QStringLiteral("A, 5280053.372, 487043.379,,\n")},
      {"cb", "CASS", QStringLiteral("A,5283914.058,712401.425,\n"), QStringLiteral("A,, 487043.379, 5280053.372,\n")},
      {"cb", "CASS", QStringLiteral("A,5283914.058,712401.425,0\n"), QStringLiteral("A,, 487043.379, 5280053.372,0\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.in) + " to " + c.out);
    ZoneJob job(c.input, c.in, c.out, false);
    ASSERT_TRUE(job.run(ZoneSystem::Numeric80));
    EXPECT_EQ(job.out(), c.row);
  }
}

TEST(ZoneChangeRun, SeriesCheckReturnsThePoint) {
  ZoneJob job(QStringLiteral("RTK1,dx,712401.425,5283914.058,96.6\n"), "CASS", "CASS");
  ASSERT_TRUE(job.run(ZoneSystem::Series54));
  const QString report = ReadGbk(job.job.ReportFileName);
  EXPECT_TRUE(report.contains(u"反算校核：\n\nN 坐标= 5283914.058\nE 坐标= 712401.425\n"));
  EXPECT_EQ(job.dialog.log, (QStringList{"hide", "show", "clear"}));
  EXPECT_EQ(job.ui.progressLog().first(), QStringLiteral("open hdjsjd 0"));
}

TEST(ZoneChangeRun, Refusals) {
  struct Case {
    const char* what;
    const char* in;
    QString input;
    QString message;
    QString rows;
  } cases[] = {
      {"fifth comma", "RTK", QStringLiteral("A,1,2,3,\nP1,480.25,500.5,96.6,GD,x\n"),
       QStringLiteral("RTK坐标数据转换为距离错误提示|第五个多余逗号存在。P1,480.25,500.5,96.6,GD,x\r错误在文件 %IN% 第 2 行。"),
       QString()},  // a refused run writes no rows
      {"fourth comma", "CASS", QStringLiteral("P1,GD,500.5,480.25\n"),
       QStringLiteral("CASS坐标数据转换为距离错误提示|第四个逗号不存在。P1,GD,500.5,480.25\r错误在文件 %IN% 第 1 行。"), QString()},
      {"blank line inside", "CASS", QStringLiteral("\nP1,GD,500.5,480.25,1\n"),
       QStringLiteral("CASS坐标数据转换为距离错误提示|第一个逗号不存在。\r错误在文件 %IN% 第 1 行。"), QString()},
      {"elevation not a number", "CASS", QStringLiteral("P1,GD,500.5,480.25,x1\n"),
       QStringLiteral("CASS坐标数据转换为距离错误提示|高程不是数字。P1,GD,500.5,480.25,x1\r错误在文件 %IN% 第 1 行。"), QString()},
      {"cg cut short", "cb", QStringLiteral("A,1,2\n"), QStringLiteral("多点换带计算|A点数据不完整，文件已结束。\r文件 %IN% 在第 1 行结束。"),
       QString()},
      {"cg not a number", "cg", QStringLiteral("A,1,2y\n"), QStringLiteral("多点换带计算|A点数据不是数字，检查数据：2y"),
       QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZoneJob job(c.input, c.in, "RTK", false);
    job.job.SecondCentralMeridian = 129;
    EXPECT_FALSE(job.run(ZoneSystem::Numeric54));
    EXPECT_EQ(job.messages(), QStringList{QString(c.message).replace(QStringLiteral("%IN%"), job.job.InputFileName)});
    EXPECT_TRUE(job.out().isEmpty());  // a refused run writes nothing (c.rows were the rows before it)
  }
  // A numeric engine refuses .cor input before any file opens.
  ZoneJob cor(QStringLiteral("5 1 2 3 4 5\n"), "COR", "CASS");
  EXPECT_FALSE(cor.run(ZoneSystem::Numeric80));
  EXPECT_EQ(cor.messages(), QStringList{QStringLiteral("多点换带计算|山维.cor数据只能选用1954年北京坐标系(pc-1500)换带！")});
  EXPECT_FALSE(QFileInfo::exists(cor.job.ConverterOptionText));
}

TEST(ZoneChangeRun, CorFiles) {
  EXPECT_EQ(ZoneOffset(3, 132), 44500000);
  EXPECT_EQ(ZoneOffset(6, 132), 23000000);
  EXPECT_EQ(ZoneOffset(1, 132), 0);
  struct Case {
    double width;
    QString rows;
  } cases[] = {
      {3, QStringLiteral("879 1 0 $1\n5 44487036.229 5280053.56 96.6 1 1 0 0\n")},
      {1, QStringLiteral("879 1 0 $1\n5 487036.229 5280053.56 96.6 1 1 0 0\n")},
  };
  for (const Case& c : cases) {
    ZoneJob job(QStringLiteral("879 1 0 $1\n5 712401.425 5283914.058 96.6 1 1 0 0\n"), "COR", "");
    job.job.SecondZoneWidth = c.width;
    ASSERT_TRUE(job.run(ZoneSystem::Series54));
    EXPECT_EQ(job.out(), c.rows);
    EXPECT_EQ(job.messages(), QStringList{QStringLiteral("Velmora| 数据存盘 按确定键继续 ...")});
  }
  // What follows the elevation is carried over as it stands, two fields as well as four; a line of
  // five fields has no rest and is refused naming it. Nothing is written then.
  ZoneJob shortRest(QStringLiteral("879 1 0 $1\n5 712401.425 5283914.058 96.6 1 x\n"), "COR", "");
  shortRest.job.SecondZoneWidth = 3;
  ASSERT_TRUE(shortRest.run(ZoneSystem::Series54));
  EXPECT_EQ(shortRest.out(), QStringLiteral("879 1 0 $1\n5 44487036.229 5280053.56 96.6 1 x\n"));
  const char* const noRest = "5 712401.425 5283914.058 96.6 1";
  ZoneJob fiveFields(QStringLiteral("879 1 0 $1\n") + QLatin1String(noRest) + u'\n', "COR", "");
  fiveFields.job.SecondZoneWidth = 3;
  EXPECT_FALSE(fiveFields.run(ZoneSystem::Series54));
  EXPECT_EQ(fiveFields.messages(),
            QStringList{QStringLiteral("cor错误提示|点行有 5 项，少于*.cor格式的 6 项（点名、东坐标、北坐标、高程及其后至少 2 项，点名中不能有空格），检查数据：") +
                        QLatin1String(noRest) + QStringLiteral("\r错误在文件 ") + fiveFields.job.InputFileName +
                        QStringLiteral(" 第 2 行。")});
  EXPECT_FALSE(QFileInfo::exists(fiveFields.job.ConverterOptionText));
  // A group whose header counts more point lines than follow it (the file cut inside it, or the next
  // header come early) is refused naming its header, as the rotation refuses it; nothing is written.
  const struct {
    const char* text;
    const char* header;
    int end;  // the line the file ends on
  } cut[] = {
      {"879 2 0 $1\n5 712401.425 5283914.058 96.6 1 1 0 0\n", "879 2 0 $1", 2},
      {"879 2 0 $1\n5 712401.425 5283914.058 96.6 1 1 0 0\n879 1 0 $2\n6 712401.425 5283914.058 96.6 1 1 0 0\n",
       "879 2 0 $1", 4},
  };
  for (const auto& c : cut) {
    SCOPED_TRACE(c.text);
    ZoneJob group(QLatin1String(c.text), "COR", "");
    EXPECT_FALSE(group.run(ZoneSystem::Series54));
    EXPECT_EQ(group.messages(),
              QStringList{QStringLiteral("cor错误提示|") + QLatin1String(c.header) + QStringLiteral(" 该组数据行数多于文件余下的行。\r文件 ") +
                          group.job.InputFileName + QStringLiteral(" 在第 %1 行结束。").arg(c.end)});
    EXPECT_FALSE(QFileInfo::exists(group.job.ConverterOptionText));
  }
  ZoneJob job(QStringLiteral("879 1 0 $1\n5 712401.425 5283914.058 96.6\n"), "COR", "");
  EXPECT_FALSE(job.run(ZoneSystem::Series54));
  EXPECT_EQ(job.messages(), QStringList{QStringLiteral("cor错误提示|第四个逗号不存在。5 712401.425 5283914.058 96.6\r错误在文件 ") +
                                        job.job.InputFileName + QStringLiteral(" 第 2 行。")});
  EXPECT_TRUE(job.out().isEmpty());  // whole or nothing
  EXPECT_EQ(job.dialog.log, (QStringList{"hide", "show"}));
  // The elevation is read before it is copied, and an east no zone holds is named as typed (it was
  // left to the footpoint's iteration, "底点纬度迭代不收敛").
  const struct {
    const char* line;
    QString message;
  } faults[] = {
      {"5 712401.425 5283914.058 10O.5 1 1 0 0", QStringLiteral("cor错误提示|5点高程不是数字（10O.5），检查数据：5 712401.425 5283914.058 10O.5 1 1 0 0\r错误在文件 %IN% 第 2 行。")},
      {"5 712401.425 5283914.058 3.5e38 1 1 0 0",
       QStringLiteral("cor错误提示|5点高程超出数值范围：3.5e38，检查数据：5 712401.425 5283914.058 3.5e38 1 1 0 0\r错误在文件 %IN% 第 2 行。")},
      {"5 1e300 5283914.058 96.6 1 1 0 0",
       QStringLiteral("多点换带计算|") + ResultOutsideMessage(QStringLiteral("5"), QStringLiteral("5283914.058"), QStringLiteral("1e300"))},
      // A name holding a blank: more fields than the layout's eight, never read one field shifted.
      {"P 1 712401.425 5283914.058 96.6 1 1 0 0",
       QStringLiteral("cor错误提示|点行有 9 项，多于*.cor格式的 8 项（点名中不能有空格），检查数据：P 1 712401.425 5283914.058 96.6 1 1 0 0\r错误在文件 %IN% 第 2 行。")},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.line);
    ZoneJob bad(QStringLiteral("879 1 0 $1\n") + QLatin1String(f.line) + u'\n', "COR", "");
    EXPECT_FALSE(bad.run(ZoneSystem::Series54));
    EXPECT_EQ(bad.messages(), QStringList{QString(f.message).replace(QStringLiteral("%IN%"), bad.job.InputFileName)});
    EXPECT_FALSE(QFileInfo::exists(bad.job.ConverterOptionText));
  }
  // An output of an earlier run is asked about, as the other zone-change runs ask: No keeps it.
  ZoneJob again(QStringLiteral("879 1 0 $1\n5 712401.425 5283914.058 96.6 1 1 0 0\n"), "COR", "");
  WriteGbk(again.job.ConverterOptionText, QStringLiteral("earlier\n"));
  again.ui.answer(Answer::No);
  EXPECT_FALSE(again.run(ZoneSystem::Series54));
  EXPECT_EQ(again.messages(), QStringList{QStringLiteral("多点换带计算|") + ReplaceQuestion({again.job.ConverterOptionText})});
  EXPECT_EQ(again.out(), QStringLiteral("earlier\n"));
  EXPECT_EQ(again.dialog.log, (QStringList{"hide", "show"}));
}

TEST(ZoneChangeNames, ProposalAndReport) {
  EXPECT_EQ(ZoneChangeOutputProposal(QStringLiteral("D:\\a\\pts.dat"), QStringLiteral("132")),
            QStringLiteral("D:\\a\\pts(132).dat"));
  EXPECT_EQ(ZoneChangeReportName(QStringLiteral("D:\\a\\pts.DAT")), QStringLiteral("D:\\a\\pts(多点换带报告).hdb"));
  EXPECT_EQ(ZoneChangeReportName(QStringLiteral("D:\\a\\pts.xyz")), QStringLiteral("D:\\a\\pts(多点换带报告).hdb"));
  EXPECT_EQ(ZoneChangeReportName(QStringLiteral("/w/v1.2/pts")), QStringLiteral("/w/v1.2/pts(多点换带报告).hdb"));
}

TEST(MultiZoneChangeWindow, SettingsRefusalsAndRun) {
  GeodesyWindowRun run;
  QPointer<hdddjs> w = run.open<hdddjs>("mnuduodian2", "hdddjs");
  ASSERT_TRUE(w);
  EXPECT_EQ(ReadGbk(SettingsPath(kMultiZoneSettings)), QStringLiteral("54\n500\n3\n129\n6\n132\n0\nCASS\nn\n"));
  EXPECT_TRUE(w->Option14->isChecked() && w->Option4->isChecked() && w->Option10->isChecked());
  EXPECT_EQ(w->Text1->text() + u'|' + w->Text2->text() + u'|' + w->Text5->text() + u'|' + w->Text6->text(),
            QStringLiteral("129|132|3|6"));
  EXPECT_FALSE(w->Check1->isChecked());

  w->Text1->setText(QStringLiteral("x"));
  w->Command1->click();
  w->Text1->setText(QStringLiteral("129"));
  w->Text6->clear();
  w->Command1->click();
  w->Text6->setText(QStringLiteral("3"));
  w->Command1->click();
  WriteGbk(run.path(QStringLiteral("pts.dat")), QStringLiteral("RTK1,dx,712401.425,5283914.058,96.6\n"));
  w->Text7->setText(run.path(QStringLiteral("pts.dat")));
  w->Text8->setText(run.path(QStringLiteral("pts.dat")));
  w->Command1->click();
  w->Option2->click();  // .cor input selects the .cor output
  EXPECT_TRUE(w->Option6->isChecked());
  w->Option4->click();
  w->Text8->setText(run.path(QStringLiteral("pts(132).dat")));
  w->Command1->click();
  EXPECT_EQ(run.messages(), (QStringList{QStringLiteral("多点换带计算|第一带子午线不是数字：x"),
                                         QStringLiteral("多点换带计算|所换带没有赋值，请输入！"),
                                         QStringLiteral("Velmora|请选择原始数据文件！"),
                                         QStringLiteral("多点换带计算|原始与保存两个文件名重复。"),
                                         QStringLiteral("多点换带计算|保存数据格式不能为*.COR形式。")}));
  w->Option10->click();
  w->Check1->setChecked(true);
  w->Command1->click();
  EXPECT_EQ(ReadGbk(run.path(QStringLiteral("pts(132).dat"))), QStringLiteral("RTK1,dx, 487036.229, 5280053.56,96.6\n"));
  EXPECT_TRUE(QFileInfo::exists(run.path(QStringLiteral("pts(多点换带报告).hdb"))));
  EXPECT_TRUE(w->Text7->text().isEmpty() && w->Text8->text().isEmpty());
  EXPECT_EQ(run.messages().last(), QStringLiteral("1954坐标系换带信息提示。|已对 1个点进行换带，保存为：") +
                                       run.path(QStringLiteral("pts(132).dat")) + QStringLiteral(" 。"));

  // Apply, then the next load restores the choices.
  w->Option15->click();
  w->Option13->click();
  w->Text1->setText(QStringLiteral("130.20"));
  w->Option1->click();
  w->Option7->click();
  w->Command6->click();
  EXPECT_EQ(ReadGbk(SettingsPath(kMultiZoneSettings)), QStringLiteral("80\n0\n 3 \n 130.2 \n 3 \n 132 \ncg\ncb\ny\n"));
  w->Command2->click();
  run.Settle();
  w = run.open<hdddjs>("mnuduodian2", "hdddjs");
  EXPECT_TRUE(w->Option15->isChecked() && w->Option13->isChecked() && w->Option1->isChecked() &&
              w->Option7->isChecked() && w->Check1->isChecked());
  EXPECT_EQ(w->Text1->text(), QStringLiteral("130.2"));
}

}  // namespace
}  // namespace velmora::test
