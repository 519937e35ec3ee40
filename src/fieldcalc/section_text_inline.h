#pragma once
// The point labels' quick road inline, and the numbers a record's standard line leaves for its
// second-file line, for the few writers that put a record's points on their lines (the standard
// file's, the second files' pairs); section_text.h is what everyone else needs.
#include "fieldcalc/section_text.h"
#include "platform/gbk.h"
#include "platform/numtext_inline.h"

#include <cstdint>

namespace velmora {

// A text written into a line's room: `o` lies in room taken with AppendRoom(out, ...) and has
// text.size() + `rest` bytes from it. ASCII is written in place; any other text ends the room, is
// appended through the encoder and room for `rest` is taken again. Returns where the line goes on
// (PutMask's way for texts).
[[gnu::always_inline]] inline char* PutText(QByteArray& out, char* o, QStringView text, qsizetype rest) {
  if (char* end = PutAsciiText(text, o)) return end;
  AppendEnd(out, o);
  AppendGbk(text, out);
  return AppendRoom(out, rest);
}

// A label's distance is rounded to the centimetre.
constexpr int kLabelDecimals = 2;
// The mask of LabelForm::Masked, "####0.0#".
const NumberMask& LabelMask();

// The rounding of a label in `form` (a masked label takes its mask instead).
[[gnu::always_inline]] inline RoundedSingleForm LabelRounding(bool coded, LabelForm form) {
  switch (form) {
    case LabelForm::Levelling:
      return coded ? RoundedSingleForm::NumberText : RoundedSingleForm::LeadingZero;
    case LabelForm::Short:
      return RoundedSingleForm::NumberText;
    case LabelForm::Compact:
    case LabelForm::Masked:
      break;
  }
  return RoundedSingleForm::Plain;
}

// The label's number (not its code) from the quick road's rounding of its distance (QuickRoundedSmall
// of a single at kLabelDecimals, which is at most 10^6), given as its digits (`word`, EightDigits of
// the rounding), at o (room for kQuickMaskRoom).
[[gnu::always_inline]] inline char* PutLabelNumber(bool coded, LabelForm form, bool negative, uint64_t word, char* o) {
  if (form == LabelForm::Masked) {
    return numtext_detail::PutQuickDigits(LabelMask().shape(), negative && word != numtext_detail::kZeroChars, word, o);
  }
  return numtext_detail::PutRoundedSingleDigits(negative, word, kLabelDecimals, LabelRounding(coded, form), o);
}

// The numbers of the record a thread's standard-file writer wrote last, for the second file's pairs
// of the same record, which the computations write right after it on the same thread: the pairs'
// elevations have the text of the record's elevations (ElevationMask's quick road), and distances
// under a mask of two decimals the labels' rounding and its digits. Each point's numbers are kept
// with the bits of the values they belong to, and a writer takes them only for the very same value
// and a mask of the same quick road: what is kept is a function of the value, so an entry of another
// record or of a writer that ended early is never taken for a different number. `record` says which
// record was written last, so that the pairs of another look at none of it.
struct KeptPointNumbers {
  static constexpr int kPoints = 256;
  struct Point {
    uint32_t distanceBits = 0;
    uint32_t elevationBits = 0;
    uint64_t digits = 0;  // of the distance's rounding at kLabelDecimals (EightDigits), when `quick`
    bool quick = false;
    bool negative = false;
    uint8_t elevationSize = 0;  // 0: the elevation took another road than the quick one
    char elevationText[16] = {};
  };
  const SectionRecord* record = nullptr;
  Point points[kPoints];
};
// The calling thread's.
KeptPointNumbers& ThreadKeptPointNumbers();

// Whether two masks write every number of the quick road alike (what QuickMaskChars reads of them).
constexpr bool SameQuickRoad(const numtext_detail::MaskShape& a, const numtext_detail::MaskShape& b) {
  return a.quickFew && b.quickFew && a.fracMax == b.fracMax && a.fracMin == b.fracMin &&
         a.intRequired == b.intRequired && a.hasPoint == b.hasPoint;
}

// ElevationMask's shape ("####0.00") as a constant, for the lines' elevations: the quick road then
// folds the decimals and required digits into its code, some 40 instructions less a number. A writer
// takes it where its elevation mask has the same quick road (SameQuickRoad, asked once) and leaves
// every other number to its own mask.
constexpr numtext_detail::MaskShape kElevationShape{.intMask = "####0", .fracMask = "00", .hasPoint = true,
                                                    .fracMax = 2, .fracMin = 2, .intPlaceholders = 5,
                                                    .intRequired = 1, .quickFew = true};
// The same for the distances of the second files' usual mask (and LabelMask), "####0.0#".
constexpr numtext_detail::MaskShape kDistanceShape{.intMask = "####0", .fracMask = "0#", .hasPoint = true,
                                                   .fracMax = 2, .fracMin = 1, .intPlaceholders = 5,
                                                   .intRequired = 1, .quickFew = true};

}  // namespace velmora
