#pragma once
// What the coordinate format conversion keeps between runs beside its job (CoordinateConversionJob,
// made by the dialog nikoncode from its boxes).

namespace velmora {

struct ConversionRequest {
  // The range extraction's question was asked at the last press of the dialog's OK: the next press
  // runs. A run of any target clears it, so each extraction is asked about once before it runs.
  // (The undefined codes a run counts are that run's own, ConversionRun::RunCounter: a count
  // left by a run stopped on a faulty line once passed for an answered question.)
  bool RangeQuestionAsked = false;
};

}  // namespace velmora
