#include "fieldcalc/record_pipeline.h"
#include "platform/text_util.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

struct Item {
  int number = 0;
  QString text;
};

// Every consumer sees every committed record once, in order, across many small batches with few in
// flight (the reader waits for the writers); the last, partial batch is not lost; a slot taken but
// not committed is not handed over; finish() may be called again, and by the destructor.
TEST(RecordPipeline, EveryConsumerGetsEveryRecordInOrder) {
  constexpr int kRecords = 1000;
  for (const size_t batch : {size_t{1}, size_t{7}, size_t{128}, size_t{5000}}) {
    std::vector<int> first, second;
    std::vector<QString> texts;
    {
      RecordPipeline<Item> pipe({[&](const Item& i) { first.push_back(i.number); },
                                 [&](const Item& i) {
                                   second.push_back(i.number);
                                   texts.push_back(i.text);
                                 }},
                                batch, 2);
      for (int n = 0; n < kRecords; ++n) {
        Item& slot = pipe.slot();
        slot.number = n;
        CopyText(QString::number(n), slot.text);
        pipe.commit();
      }
      pipe.slot().number = -1;  // taken, never committed
      pipe.finish();
      pipe.finish();
    }
    ASSERT_EQ(first.size(), size_t{kRecords}) << batch;
    ASSERT_EQ(second.size(), size_t{kRecords}) << batch;
    for (int n = 0; n < kRecords; ++n) {
      EXPECT_EQ(first[static_cast<size_t>(n)], n);
      EXPECT_EQ(second[static_cast<size_t>(n)], n);
      EXPECT_EQ(texts[static_cast<size_t>(n)], QString::number(n));
    }
  }
}

TEST(RecordPipeline, NoConsumersAndNoRecords) {
  int seen = 0;
  { RecordPipeline<Item> idle({[&](const Item&) { ++seen; }}); }
  RecordPipeline<Item> none(std::vector<RecordPipeline<Item>::Consume>{});
  for (int n = 0; n < 300; ++n) {
    none.slot().number = n;
    none.commit();
  }
  none.finish();
  EXPECT_EQ(seen, 0);
}

}  // namespace
}  // namespace velmora
