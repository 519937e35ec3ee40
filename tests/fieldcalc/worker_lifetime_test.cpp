// The field computations that work on worker threads, stopped by a faulty record at many places
// while their workers still hold the records after it: every run ends with its message, and no
// worker touches what the run has let go (AddressSanitizer checks the rest).
#include <QString>

#include <gtest/gtest.h>

#include "fieldcalc/dist_elev_text.h"
#include "fieldcalc/level_sections.h"
#include "level_support.h"
#include "support/worker_stress.h"
#include "text_layouts_support.h"

namespace velmora::test {
namespace {

QString Station(int i) { return QStringLiteral("%1+%2").arg(i / 100).arg(i % 100 * 10, 3, 10, QLatin1Char('0')); }

TEST(WorkerLifetime, LevellingStoppedAnywhere) {
  constexpr int kRecords = 300;
  for (const WorkerSetting w : StressSettings()) {
    for (const int fault : FaultPositions(kRecords)) {
      SCOPED_TRACE(testing::Message() << "batches of " << w.batch << ", fault at " << fault);
      QString book;
      for (int i = 0; i < kRecords; ++i) {
        // A "+" where a distance belongs stops the run.
        book += Station(i) + (i == fault ? QStringLiteral(",10,1,0,1,0+5,1p\n")
                                         : QStringLiteral(",88.88,135,0,135,-26,250,13,360,36,296p\n"));
      }
      FieldBookRun run(book);
      run.boxes.EndStationText = QStringLiteral("99+000");
      Compute(run, w.parallelism());
      ASSERT_FALSE(run.ui.messages().empty());
      EXPECT_EQ(run.ui.messages().back().icon, Icon::Critical) << run.ui.messages().back().text.toStdString();
    }
  }
}

TEST(WorkerLifetime, TextLayoutsStoppedAnywhere) {
  constexpr int kSections = 300;
  for (const char* method : {"waixian", "BEGIN"}) {
    for (const WorkerSetting w : StressSettings()) {
      for (const int fault : FaultPositions(kSections)) {
        SCOPED_TRACE(testing::Message() << method << ", " << w.threads << " workers, batches of " << w.batch
                                        << ", fault at " << fault);
        QString text;
        for (int i = 0; i < kSections; ++i) {
          QString points = QStringLiteral("-3.5,80.10,0,80.20,1.25,80.35,4,80.90");
          if (i == fault) points += QStringLiteral(",0+020,81");  // a "+" in a distance
          if (QLatin1String(method) == QLatin1String("BEGIN")) {
            text += QStringLiteral("BEGIN,%1:%2\n").arg(Station(i)).arg(i + 1);
            const QStringList v = points.split(QLatin1Char(','));
            for (qsizetype k = 0; k + 1 < v.size(); k += 2) text += v[k] + QLatin1Char(',') + v[k + 1] + QStringLiteral(",\n");
          } else {
            text += Station(i) + QLatin1Char(',') + points + QLatin1Char('\n');
          }
        }
        LayoutRun run(QString::fromLatin1(method), text, QStringLiteral("raw.hdm"));
        run.range(QStringLiteral("0+000"), QStringLiteral("99+999"));
        run.go(w.parallelism());
        ASSERT_FALSE(run.ui.messages().empty());
        EXPECT_EQ(run.ui.messages().back().icon, Icon::Critical) << run.ui.messages().back().text.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace velmora::test
