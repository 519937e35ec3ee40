#include "drawing/profile_paper.h"

namespace velmora {
namespace {

struct DrawableSize {
  QLatin1StringView paper;
  float landscapeWidth, landscapeHeight;
  float portraitWidth, portraitHeight;
};

// The values stand as they are; they follow no single margin rule (landscape A1 is 810 wide, and A0
// uses 820 and 805 for its 841 mm side).
constexpr DrawableSize kSizes[] = {
    {QLatin1StringView("A0"), 1153, 820, 805, 1168}, {QLatin1StringView("A1"), 810, 574, 564, 820},
    {QLatin1StringView("A2"), 564, 400, 390, 574},   {QLatin1StringView("A3"), 390, 277, 267, 400},
    {QLatin1StringView("A4"), 267, 190, 180, 277},
};

}  // namespace

void ProfilePaperSize(const QString& paperName, const QString& orientation, float& width, float& height) {
  const bool landscape = orientation == QLatin1String("h");
  if (!landscape && orientation != QLatin1String("z")) return;
  if (paperName == QLatin1String("zdy")) {
    width = 10.0f * width - 30.0f;
    height = 10.0f * height - 20.0f;
    return;
  }
  for (const DrawableSize& s : kSizes) {
    if (paperName != s.paper) continue;
    width = landscape ? s.landscapeWidth : s.portraitWidth;
    height = landscape ? s.landscapeHeight : s.portraitHeight;
    return;
  }
}

}  // namespace velmora
