// The multi-point runs share their points among threads in batches: the files hold the very bytes
// of a run on one thread, and the first refused point in input order ends the run.
#include <gtest/gtest.h>

#include <functional>

#include "app/app_state.h"
#include "geodesy/forward_projection.h"
#include "geodesy/point_pipeline.h"
#include "geodesy/zone_change.h"
#include "zone_jobs.h"
#include "support/dirty_avx.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "support/worker_stress.h"

namespace velmora::test {
namespace {

struct NoDialog : ZoneChangePort {
  void hideDialog() override {}
  void showDialog() override {}
  void clearFileBoxes() override {}
};

// A run of one engine on an input; the bytes of its output and report, its messages and count.
struct RunResult {
  QByteArray rows, report;
  QStringList messages;
  std::optional<int> count;  // the points of a run that ended normally
};

// A run on the state's files; the count of its points when it ended normally.
using Engine = std::function<std::optional<int>(AppState&, ScriptedUi&, const Parallelism&)>;

RunResult RunEngine(const Engine& engine, const QString& input, const Parallelism& parallelism) {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  WriteGbk(dir.path(QStringLiteral("in.txt")), input);
  state.job.SourceFileName = dir.path(QStringLiteral("in.txt"));
  state.job.SecondFileName = dir.path(QStringLiteral("out.txt"));
  state.geodesy.ReportFileName = dir.path(QStringLiteral("out.rep"));
  state.geodesy.ReportFlag = true;
  const std::optional<int> count = engine(state, ui, parallelism);
  RunResult r{ReadBytes(dir.path(QStringLiteral("out.txt"))), ReadBytes(dir.path(QStringLiteral("out.rep"))), {}, count};
  for (const RecordedMessage& m : ui.messages()) {
    r.messages << QString(m.title + u'|' + m.text).replace(dir.path(), QStringLiteral("<dir>"));
  }
  return r;
}

Engine Forward(ForwardSystem system, ForwardLayout layout, ForwardRows rows) {
  return [=](AppState& s, ScriptedUi& ui, const Parallelism& parallelism) {
    ForwardJob job{s.job.SourceFileName, s.job.SecondFileName, s.geodesy.ReportFileName};
    job.CentralMeridian = 129;
    job.YModeValue = YMode::Plus500km;
    job.system = system;
    job.InputLayoutCode = layout;
    job.rows = rows;
    return GaussForwardMulti(job, ui, {}, parallelism);
  };
}

Engine Zone(ZoneSystem system, const char* in, const char* out) {
  return [=](AppState& s, ScriptedUi& ui, const Parallelism& parallelism) {
    NoDialog dialog;
    MultiZoneJob job = ZoneJobOf(s.job.SourceFileName, s.job.SecondFileName, s.geodesy.ReportFileName, in, out);
    job.system = system;
    return ChangeZoneOfFile(job, ui, dialog, parallelism);
  };
}

// n points of each input kind, the k-th replaced by `faulty` (k from 1).
QString GeodeticPoints(int n, bool heights, int k = 0, const QString& faulty = {}) {
  QString text;
  for (int i = 1; i <= n; ++i) {
    if (i == k) {
      text += faulty;
      continue;
    }
    // B 45°..48°, L 127°..130°, minutes and seconds below 60 (ddd.mmssff).
    const auto mmssff = [](int k) {
      return QStringLiteral("%1%2%3").arg(k % 60, 2, 10, QLatin1Char('0')).arg(k / 60 % 60, 2, 10, QLatin1Char('0')).arg(k / 3600 % 100, 2, 10, QLatin1Char('0'));
    };
    text += QStringLiteral("P%1,%2.%3,%4.%5")
                .arg(i)
                .arg(45 + i % 4)
                .arg(mmssff(i * 7919 % 360000))
                .arg(127 + i % 4)
                .arg(mmssff(i * 104729 % 360000));
    text += heights ? QStringLiteral(",%1\n").arg(i % 3 * 1.5) : QStringLiteral("\n");
  }
  return text;
}
QString CassPoints(int n, int k = 0, const QString& faulty = {}) {
  QString text;
  for (int i = 1; i <= n; ++i) {
    if (i == k) {
      text += faulty;
      continue;
    }
    text += QStringLiteral("点%1,dx,%2.%3,5%4.25,%5\n")
                .arg(i)
                .arg(600000 + i * 7919 % 200000)
                .arg(100 + i % 900)
                .arg(100000 + i * 104729 % 400000)
                .arg(i % 2 ? QStringLiteral("96.6") : QString());
  }
  return text;
}
QString PlanePoints(int n) {
  QString text;
  for (int i = 1; i <= n; ++i) {
    text += QStringLiteral("Q%1,5%2.5,%3.125,%4\n").arg(i).arg(100000 + i * 104729 % 400000).arg(600000 + i * 7919 % 200000).arg(i);
  }
  return text;
}

TEST(PointBatches, ManyBatchesWriteTheBytesOfOne) {
  struct Case {
    const char* what;
    Engine engine;
    QString input;
  } cases[] = {
      {"forward 1954", Forward(ForwardSystem::Numeric54, ForwardLayout::Bl, ForwardRows::Plain), GeodeticPoints(40, false)},
      {"forward 1980, heights", Forward(ForwardSystem::Numeric80, ForwardLayout::Blh, ForwardRows::WithHeight), GeodeticPoints(40, true)},
      {"forward pocket", Forward(ForwardSystem::Series54, ForwardLayout::Blh, ForwardRows::Cass), GeodeticPoints(40, true)},
      {"zone change series", Zone(ZoneSystem::Series54, "CASS", "CASS"), CassPoints(40)},
      {"zone change 1954", Zone(ZoneSystem::Numeric54, "CASS", "RTK"), CassPoints(40)},
      {"zone change 1980, cb", Zone(ZoneSystem::Numeric80, "cb", "cb"), PlanePoints(40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult one = RunEngine(c.engine, c.input, Parallelism{1, 1000});
    ASSERT_EQ(one.count, 40);
    ASSERT_EQ(one.messages.size(), 1);
    for (const auto& [threads, batch] : {std::pair{4u, size_t{1}}, std::pair{3u, size_t{2}}, std::pair{2u, size_t{7}}}) {
      const RunResult many = RunEngine(c.engine, c.input, Parallelism{threads, batch});
      EXPECT_TRUE(SameBytes(many.rows, one.rows));
      EXPECT_TRUE(SameBytes(many.report, one.report));
      EXPECT_EQ(many.messages, one.messages);
      EXPECT_EQ(many.count, 40);
    }
  }
}

// Workers started from a thread whose wide registers' upper halves are in use (a window's thread may
// be so) inherit that state: every engine writes the bytes it writes from a clean thread, in batches
// on several workers and on one.
TEST(PointBatches, WorkersStartedFromADirtyAvxThreadWriteTheSameBytes) {
  struct Case {
    const char* what;
    Engine engine;
    QString input;
  } cases[] = {
      {"zone change series", Zone(ZoneSystem::Series54, "CASS", "CASS"), CassPoints(300)},
      {"zone change 1954", Zone(ZoneSystem::Numeric54, "CASS", "RTK"), CassPoints(300)},
      {"zone change 1980, cb", Zone(ZoneSystem::Numeric80, "cb", "cb"), PlanePoints(300)},
      {"forward 1954", Forward(ForwardSystem::Numeric54, ForwardLayout::Bl, ForwardRows::Plain), GeodeticPoints(300, false)},
      {"forward pocket", Forward(ForwardSystem::Series54, ForwardLayout::Blh, ForwardRows::Cass), GeodeticPoints(300, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Parallelism& way : {Parallelism{3, 7}, Parallelism{1, 1000}}) {
      const RunResult clean = RunEngine(c.engine, c.input, way);
      ASSERT_EQ(clean.count, 300);
      RunResult dirty;
      const DirtyAvx ran = RunFromDirtyAvxThread([&] { dirty = RunEngine(c.engine, c.input, way); });
      if (ran == DirtyAvx::NoAvx) GTEST_SKIP() << "the processor has no AVX";
      ASSERT_NE(ran, DirtyAvx::NotDirtied);
      EXPECT_TRUE(SameBytes(dirty.rows, clean.rows));
      EXPECT_TRUE(SameBytes(dirty.report, clean.report));
      EXPECT_EQ(dirty.messages, clean.messages);
      EXPECT_EQ(dirty.count, 300);
    }
  }
}

TEST(PointBatches, FirstRefusedPointEndsTheRun) {
  struct Case {
    const char* what;
    Engine engine;
    QString input;
    QString message;
  } cases[] = {
      {"forward: a value, then B beyond 90", Forward(ForwardSystem::Numeric54, ForwardLayout::Bl, ForwardRows::Plain),
       GeodeticPoints(30, false, 13, QStringLiteral("P13,4o,129\n")).replace(QStringLiteral("P25,"), QStringLiteral("P25,95,129\nX,")),
       QStringLiteral("正算错误提示|P13点数据不是数字，检查数据：4o")},
      {"forward: B beyond 90, then a value", Forward(ForwardSystem::Numeric80, ForwardLayout::Bl, ForwardRows::Plain),
       GeodeticPoints(30, false, 13, QStringLiteral("P13,95,129\n")).replace(QStringLiteral("P25,"), QStringLiteral("P25,x,129\nX,")),
       QStringLiteral("正算错误提示|P13点位置北纬值大于90，检查数据：95")},
      {"forward: cut short at the end", Forward(ForwardSystem::Series54, ForwardLayout::Blh, ForwardRows::Plain),
       GeodeticPoints(12, true) + QStringLiteral("P13,45.3"), QStringLiteral("正算错误提示|P13点数据不完整，文件已结束。\r文件 <dir>/in.txt 在第 13 行结束。")},
      {"zone change: beyond the pole, then a comma", Zone(ZoneSystem::Series54, "CASS", "CASS"),
       CassPoints(30, 13, QStringLiteral("点13,dx,500000,12000000,1\n")).replace(QStringLiteral("点25,dx,"), QStringLiteral("点25,")),
       QStringLiteral("多点换带计算|点13点北坐标超出子午线弧长（赤道至极点 10002137 米），无法计算，检查数据：12000000")},
      {"zone change: a comma, then beyond the pole", Zone(ZoneSystem::Numeric54, "CASS", "CASS"),
       CassPoints(30, 13, QStringLiteral("点13,dx,500000\n")).replace(QStringLiteral("点25,dx,"), QStringLiteral("点25,dx,500000,12000000,\n")),
       QStringLiteral("CASS坐标数据转换为距离错误提示|第三个逗号不存在。点13,dx,500000\r错误在文件 <dir>/in.txt 第 13 行。")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult one = RunEngine(c.engine, c.input, Parallelism{1, 1000});
    EXPECT_EQ(one.messages, QStringList{c.message});
    EXPECT_EQ(one.count, std::nullopt);
    // A refused run writes no rows (and no report): an earlier file would stay as it was.
    EXPECT_TRUE(one.rows.isEmpty());
    // Batches of 2 start at the refused point, batches of 5 hold points before it.
    for (const auto& [threads, batch] : {std::pair{4u, size_t{2}}, std::pair{3u, size_t{5}}}) {
      const RunResult many = RunEngine(c.engine, c.input, Parallelism{threads, batch});
      EXPECT_EQ(many.messages, one.messages);
      EXPECT_EQ(many.count, std::nullopt);
      EXPECT_TRUE(SameBytes(many.rows, one.rows));
      EXPECT_TRUE(SameBytes(many.report, one.report));
    }
  }
}

// A refused point anywhere stops the run while workers still hold the points after it: far more
// workers than processors in groups of one, so that they lag; every run ends with its refusal and
// nothing the run let go is used (AddressSanitizer checks the rest).
TEST(PointBatches, RefusedAnywhereWhileWorkersLag) {
  constexpr int kPoints = 300;
  for (const WorkerSetting w : StressSettings()) {
    for (const int at : FaultPositions(kPoints)) {
      SCOPED_TRACE(testing::Message() << w.threads << " workers, batches of " << w.batch << ", point " << at + 1);
      const RunResult forward = RunEngine(Forward(ForwardSystem::Numeric54, ForwardLayout::Bl, ForwardRows::Plain),
                                          GeodeticPoints(kPoints, false, at + 1, QStringLiteral("P,4o,129\n")), w.parallelism());
      ASSERT_EQ(forward.messages.size(), 1);
      EXPECT_TRUE(forward.messages[0].startsWith(QStringLiteral("正算错误提示|"))) << forward.messages[0].toStdString();
      const RunResult zone = RunEngine(Zone(ZoneSystem::Numeric54, "CASS", "CASS"),
                                       CassPoints(kPoints, at + 1, QStringLiteral("点,dx,500000,12000000,1\n")), w.parallelism());
      ASSERT_EQ(zone.messages.size(), 1);
    }
  }
}

}  // namespace
}  // namespace velmora::test
