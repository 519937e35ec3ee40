// A CASS file to a point-line target is taken apart on worker threads: the run must leave the very
// output, messages and counts of the run on one thread, with batches small enough that every line
// boundary is also a batch boundary somewhere.
#include <QFile>

#include "coordinates/conversion_support.h"
#include "support/worker_stress.h"

namespace velmora::test {
namespace {

struct RunResult {
  QByteArray output;
  QStringList messages;
  int records = 0;
  int undefinedCodes = 0;
  QString lastCode, sectionTitle, feature, status;
};

RunResult Convert(const QString& input, const QString& target, const Parallelism& parallelism) {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  ui.answerAllWithFirstButton();
  RecordingConversionPort port;
  CoordinateConversionJob job;
  job.SourceLayoutCodeP = CoordinateSource::Cass;
  job.OutputFormatCode = CoordinateTargetOf(target);
  job.ShiftN = 0.5;
  job.ShiftE = -1.25;
  job.ShiftH = 0.001;
  state.current.FeatureCodeValue = u"before"_qs;
  WriteGbk(dir.path(u"in.dat"_qs), input);
  job.ConverterInputFileName = dir.path(u"in.dat"_qs);
  job.ConverterOptionText = dir.path(u"out.dat"_qs);
  ConversionRun run(job, state, ui, port, parallelism);
  run.run();

  RunResult r;
  QFile out(run.job.ConverterOptionText);
  if (out.open(QIODevice::ReadOnly)) r.output = out.readAll();
  for (const RecordedMessage& m : ui.messages()) {
    QString text = m.title + u"|"_qs + m.text;
    r.messages << text.replace(QFileInfo(dir.path(u"in.dat"_qs)).path(), u"<dir>"_qs);
  }
  r.records = run.RecordCount;
  r.undefinedCodes = run.RunCounter;
  r.lastCode = run.LastCode;
  r.sectionTitle = run.SectionTitle;
  r.feature = state.current.FeatureCodeValue;
  r.status = port.status;
  return r;
}

void ExpectSameRun(const QString& input, const QString& target, bool refused = false) {
  SCOPED_TRACE(target.toStdString());
  const RunResult one = Convert(input, target, Parallelism{0, 256, 0, true});
  // A refused run writes no output at all.
  ASSERT_EQ(one.output.isEmpty(), refused);
  for (const auto& [threads, batch] : {std::pair<unsigned, size_t>{3, 1}, {2, 2}, {1, 3}}) {
    const RunResult many = Convert(input, target, Parallelism{threads, batch});
    EXPECT_EQ(many.output, one.output);
    EXPECT_EQ(many.messages, one.messages);
    EXPECT_EQ(many.records, one.records);
    EXPECT_EQ(many.undefinedCodes, one.undefinedCodes);
    EXPECT_EQ(many.lastCode, one.lastCode);
    EXPECT_EQ(many.sectionTitle, one.sectionTitle);
    EXPECT_EQ(many.feature, one.feature);
    EXPECT_EQ(many.status, one.status);
  }
}

// Titles (in both cases and after blanks), undefined and known codes, a GBK name and a GBK code, blank
// lines, an empty and a zero elevation, negative northings (one only in its text: "-0"), blanks in the
// fields, an empty code, exponents, a northing of more digits than its plain number keeps.
const QString kPoints =
    u"K1,n,500000.125,3000000.250,40.5\n"
    u"P1,dx,500001.000,3000001.000,41\n"
    u"\n"
    u"桩2, qqq,500002.5, 3000002.5 ,\n"
    u"P3,ZPJ,1,-2,0\n"
    u"  \n"
    u"K2, N ,7,8,9\n"
    u"P4,dx,5,-0,1.5 \n"
    u"P5,N,1e3,2.5e2,-3\n"
    u"P6,Dx,500003,3000003,40\n"
    u" P7 ,DX  ,  500004.5,3000004.12345678901234567, 0.000 \n"
    u"P8,编码,1,2,3\n"
    u"P9,dx,1.5e2,2E1,  \n"
    u"P10,,7,8,0\n"
    u"P11,ZPJ ,-5.25,0.125,-0\n"
    u"P12,dx,1,123456789012345,1\n"
    u"P13,dx,1,1234567890123456,1\n"
    u"P14,dx,1,0.000012345678901234,1\n"
    u"P15,dx,1,00.100000000000000000,1\n"
    u"P16,dx,1,0.30000000000000004,1\n"_qs;

TEST(ConversionWorkers, PointLineTargetsWriteWhatOneThreadWrites) {
  for (const QString& target :
       {u"cass"_qs, u"cass_fy"_qs, u"HCRTK_fangyang"_qs, u"zhd"_qs, u"CASSchange"_qs, u"CGPM"_qs, u"zhdtsk"_qs}) {
    ExpectSameRun(kPoints, target);
  }
}

// A worker takes its answer for a code again for the lines after it with the same code: codes in
// runs and alternating, in both cases, count every line whose code is undefined, however the lines
// fall to the workers.
TEST(ConversionWorkers, UndefinedCodesCountEveryLineWhateverCameBefore) {
  const QString input = u"P1,qqq,1,2,3\nP2,qqq,1,2,3\nP3,dx,1,2,3\nP4,DX,1,2,3\nP5,QQQ,1,2,3\n"
                        u"P6,dx,1,2,3\nP7,zzz,1,2,3\nP8,zzz,1,2,3\nP9,dx,1,2,3\nP10,qqq,1,2,3\n"_qs;
  for (const Parallelism p : {Parallelism{0, 256, 0, true}, Parallelism{1, 4}, Parallelism{2, 1}, Parallelism{3, 2}}) {
    const RunResult r = Convert(input, u"zhd"_qs, p);
    EXPECT_EQ(r.records, 10);
    EXPECT_EQ(r.undefinedCodes, 6);
  }
}

// The first refused line ends the run as on one thread: no output is written, its message is the
// last, and a line refused after its code has that code counted.
TEST(ConversionWorkers, RefusedLineEndsTheRunAsOnOneThread) {
  for (const QString& refused : {u"P7,dx\n"_qs, u"P7\n"_qs, u"P7,qqq,1\n"_qs, u"P7,www,1,2,3,4\n"_qs,
                                 u"P7,n,1,-2,3,4\n"_qs}) {
    SCOPED_TRACE(refused.toStdString());
    ExpectSameRun(kPoints + refused + kPoints, u"zhd"_qs, true);
  }
}

// A refused line anywhere in a long file stops the run while far more workers than processors still
// take its lines apart: every run ends with its refusal, and nothing the run let go is used
// (AddressSanitizer checks the rest).
TEST(ConversionWorkers, RefusedAnywhereWhileWorkersLag) {
  constexpr int kLines = 300;
  for (const WorkerSetting w : StressSettings()) {
    for (const int at : FaultPositions(kLines)) {
      SCOPED_TRACE(testing::Message() << w.threads << " workers, batches of " << w.batch << ", line " << at + 1);
      QString input;
      for (int i = 0; i < kLines; ++i) {
        input += i == at ? u"P7,dx\n"_qs : QStringLiteral("P%1,dx,50%2.125,3000%3.250,40.5\n").arg(i).arg(i % 10000, 4, 10, QLatin1Char('0')).arg(i % 1000, 3, 10, QLatin1Char('0'));
      }
      const RunResult r = Convert(input, u"zhd"_qs, w.parallelism());
      ASSERT_FALSE(r.messages.isEmpty());
      EXPECT_EQ(r.records, at) << r.messages.back().toStdString();
    }
  }
}

}  // namespace
}  // namespace velmora::test
