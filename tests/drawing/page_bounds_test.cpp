// The page boxes every drawer reads (当前页数, a typed 总图数) and the total it counts: the pages are
// numbered from the first page's number, the total is the last page's number, and neither a typed
// total nor a counted one numbers more pages than the bound or pages past 32767.
#include "drawing/page_finishing.h"

#include <gtest/gtest.h>

#include <optional>

#include "drawing/section_data_table.h"
#include "support/qt_print.h"

namespace velmora {
namespace {

TEST(PageBounds, TheCountedTotalIsTheLastPagesNumber) {
  EXPECT_EQ(CountedPageTotal(1, 5), std::optional<int16_t>(5));
  EXPECT_EQ(CountedPageTotal(3, 5), std::optional<int16_t>(7));  // "3/7" … "7/7"
  EXPECT_EQ(CountedPageTotal(32763, 5), std::optional<int16_t>(32767));
  EXPECT_EQ(CountedPageTotal(32764, 5), std::nullopt);
  EXPECT_EQ(PageNumbersPastBoundMessage(32764, 5),
            QStringLiteral("当前页数 32764 起共需 5 页，末页页码 32768 超过了 32767，不能绘图。请减小当前页数或缩小桩号范围。"));
}

TEST(PageBounds, TheBoxesNameTheirRange) {
  const QString first = QStringLiteral("当前页数必须是1到32767之间的整数，请重新输入！");
  const auto total = [](int from, int to) {
    return QStringLiteral("总图数必须是%1到%2之间的整数（从当前页数 %1 起最多绘出 10000 页），请重新输入！").arg(from).arg(to);
  };
  const struct {
    double first;
    std::optional<double> typed;
    QString refusal;
  } cases[] = {
      {1, std::nullopt, {}},          {32767, std::nullopt, {}},     {0, std::nullopt, first},
      {-3, std::nullopt, first},      {32768, std::nullopt, first},  {1.5, std::nullopt, first},
      {1, 1, {}},                     {1, 10000, {}},                {1, 10001, total(1, 10000)},
      {1, 10500, total(1, 10000)},    {5, 4, total(5, 10004)},       {30000, 32767, {}},
      {30000, 32768, total(30000, 32767)}, {0, 10, first},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PageBoxesRefusal(c.first, c.typed), c.refusal) << c.first << " " << c.typed.value_or(-1);
  }
  DrawingOptions o;
  o.PageNumber = 2;
  o.PageCountMode = PageTotal::Counted;
  o.TotalPages = 0;  // not typed: not read
  EXPECT_EQ(PageBoxesRefusal(o), QString());
  o.PageCountMode = PageTotal::Typed;
  EXPECT_EQ(PageBoxesRefusal(o), total(2, 10001));
}

TEST(PageBounds, AFullGridNamesThePagesAndTheRoom) {
  EXPECT_TRUE(PagesFitGrid(250, 50, 5));
  EXPECT_FALSE(PagesFitGrid(334, 50, 5));
  EXPECT_EQ(PageGridFullMessage(334, 50, 5),
            QStringLiteral("cad 行数超限,重新选择行数、列数\r需要 334 页，图形行数 50 × 图形列数 5 只能放 250 页。"));
  EXPECT_EQ(PageGridFullMessage(3, 1, 2, true),
            QStringLiteral("cad 行数超限,重新选择行数、列数\r至少需要 3 页，图形行数 1 × 图形列数 2 只能放 2 页。"));
}

// The table rises with its points; a layout that prints none needs no room.
TEST(PageBounds, TheDataTablesHeightGrowsWithItsPoints) {
  JobParameters job;
  job.SourceLayoutCode = SectionLayout::Ccl;
  job.MethodCode = QStringLiteral("SZY");
  const double few = SectionDataTableHeight(job, 5);
  const double many = SectionDataTableHeight(job, 40);
  EXPECT_GT(few, 0);
  EXPECT_GT(many, few);
  job.SourceLayoutCode = SectionLayout::Hsy;
  EXPECT_EQ(SectionDataTableHeight(job, 40), 0);
}

}  // namespace
}  // namespace velmora
