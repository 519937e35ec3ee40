#include "coordinates/conversion_writers.h"

#include "coordinates/conversion_records.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "shell/app_state.h"

namespace velmora {
namespace {

void ZeroEmptyHeight(ConversionRun& run) {
  if (run.point.Height.isEmpty()) run.point.Height = u"0"_qs;
}

// name, code, E, N, elevation of the CASS family.
void WriteCassLine(ConversionRun& run) {
  run.text(TrimBlanks(run.point.Name));
  run.comma();
  run.text(run.point.Code);
  run.comma();
  run.output.writeMask(run.eastShifted(), "#######0.000");
  run.comma();
  run.output.writeMask(run.northShifted(), "########0.000");
  run.comma();
  run.cassElevation();
  run.endLine();
}

}  // namespace

WriteStep WriteCass(ConversionRun& run) {
  ++run.RecordCount;
  ZeroEmptyHeight(run);
  WriteCassLine(run);
  return WriteStep::Continue;
}

WriteStep WriteCassName(ConversionRun& run) {
  ++run.RecordCount;
  // The CASS readers have counted an undefined code already; the others have not.
  const QString& source = run.job.SourceLayoutCodeP;
  const bool readerCounted = source == u"CASS" || source == u"dxjiami";
  if (run.codeIsUndefined(run.point.Code)) {
    run.point.Code.clear();
    if (!readerCounted) ++run.request.RunCounter;
  }
  ZeroEmptyHeight(run);
  WriteCassLine(run);
  return WriteStep::Continue;
}

WriteStep WriteCassStakeOut(ConversionRun& run) {
  ++run.RecordCount;
  ZeroEmptyHeight(run);
  run.text(TrimBlanks(run.point.Name));
  run.comma();
  run.output.writeMask(run.northShifted(), "########0.000");
  run.comma();
  run.output.writeMask(run.eastShifted(), "#######0.000");
  run.comma();
  run.cassElevation();
  run.comma();
  run.text(run.point.Code);
  run.endLine();
  return WriteStep::Continue;
}

WriteStep WriteHuaceStakeOut(ConversionRun& run) {
  ++run.RecordCount;
  ZeroEmptyHeight(run);
  run.text(TrimBlanks(run.point.Name));
  run.comma();
  run.text(run.point.Code);
  run.comma();
  run.output.writePlain(run.northShifted());
  run.comma();
  run.output.writePlain(run.eastShifted());
  run.comma();
  run.output.writePlain(run.heightShifted());
  run.endLine();
  return WriteStep::Continue;
}

WriteStep WriteZhd(ConversionRun& run) {
  ++run.RecordCount;
  run.text(TrimBlanks(run.point.Name));
  run.comma();
  run.output.writeNumberText(run.northShifted());
  run.comma();
  run.output.writeNumberText(run.eastShifted());
  run.comma();
  run.output.writePlain(run.heightShifted());
  run.comma();
  run.text(TrimBlanks(run.point.Code));
  run.endLine();
  return WriteStep::Continue;
}

WriteStep WriteCassCodeFirst(ConversionRun& run) {
  ++run.RecordCount;
  ZeroEmptyHeight(run);
  run.text(TrimBlanks(run.point.Code));
  run.comma();
  run.text(TrimBlanks(run.point.Name));
  run.comma();
  run.output.writePlain(run.eastShifted());
  run.comma();
  run.output.writePlain(run.northShifted());
  run.comma();
  run.output.writePlain(run.heightShifted());
  run.endLine();
  return WriteStep::Continue;
}

WriteStep WritePlanePoint(ConversionRun& run) {
  ++run.RecordCount;
  run.text(TrimBlanks(run.point.Name));
  run.comma();
  run.output.writeMask(run.northShifted(), "########0.000");
  run.comma();
  run.output.writeMask(run.eastShifted(), "#######0.000");
  run.endLine();
  return WriteStep::Continue;
}

std::span<const WriterRow> ConversionWriters() {
  // In the order in which the targets are tried.
  static const WriterRow kWriters[] = {
      {u"HCRTK_fangyang", WriteHuaceStakeOut},
      {u"cass", WriteCass},
      {u"cass-name", WriteCassName},
      {u"cass_fy", WriteCassStakeOut},
      {u"zhd", WriteZhd},
      {u"CASSchange", WriteCassCodeFirst},
      {u"CGPM", WritePlanePoint},
  };
  return kWriters;
}

}  // namespace velmora
