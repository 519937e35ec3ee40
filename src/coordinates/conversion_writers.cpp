#include "coordinates/conversion_writers.h"

#include <algorithm>

#include "coordinates/conversion_records.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"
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

namespace {

// The CASS point line of the extractions: first, second, E' N' H' plain.
void WriteExtractedLine(ConversionRun& run, const QString& first, const QString& second) {
  run.text(first);
  run.comma();
  run.text(second);
  run.comma();
  run.output.writePlain(run.eastShifted());
  run.comma();
  run.output.writePlain(run.northShifted());
  run.comma();
  run.output.writePlain(run.heightShifted());
  run.endLine();
}

QString FilterCode(const ConversionRun& run) { return TrimBlanks(run.point.Code).toUpper(); }

// Writes the point when its code is one of `codes`, with its name and code.
WriteStep ExtractCodes(ConversionRun& run, std::initializer_list<QStringView> codes) {
  const QString t = FilterCode(run);
  if (std::find(codes.begin(), codes.end(), QStringView(t)) == codes.end()) return WriteStep::Continue;
  ++run.RecordCount;
  ZeroEmptyHeight(run);
  WriteExtractedLine(run, TrimBlanks(run.point.Name), TrimBlanks(run.point.Code));
  return WriteStep::Continue;
}

// Slope toes with the section's station in place of the point name; a second toe under one title
// is pointed out (the point is written all the same).
WriteStep ExtractToeByStation(ConversionRun& run, QStringView code, int& count, const QString& side,
                              const QString& title) {
  if (FilterCode(run) != code) return WriteStep::Continue;
  ++run.RecordCount;
  ++count;
  if (count > 1) {
    run.ui.message(run.SectionTitle + u" 横断面下出现了 "_qs + NumberText(count) + side + u"\r坐标数据是否存在问题。"_qs,
                   Buttons::Ok, Icon::Information, title);
  }
  ZeroEmptyHeight(run);
  WriteExtractedLine(run, TrimBlanks(run.SectionTitle), TrimBlanks(run.point.Code));
  return WriteStep::Continue;
}

}  // namespace

WriteStep WriteLeftToes(ConversionRun& run) { return ExtractCodes(run, {u"ZPJ"}); }
WriteStep WriteRightToes(ConversionRun& run) { return ExtractCodes(run, {u"YPJ"}); }
WriteStep WriteBothToes(ConversionRun& run) { return ExtractCodes(run, {u"ZPJ", u"YPJ"}); }
WriteStep WriteDitchBottoms(ConversionRun& run) { return ExtractCodes(run, {u"M"}); }
WriteStep WriteBoreHoles(ConversionRun& run) { return ExtractCodes(run, {u"ZK"}); }
WriteStep WriteTitles(ConversionRun& run) { return ExtractCodes(run, {u"N"}); }
WriteStep WriteCentresAndBends(ConversionRun& run) { return ExtractCodes(run, {u"W", u"DX", u"N"}); }

WriteStep WriteTitlesAndBends(ConversionRun& run) {
  const QString t = FilterCode(run);
  if (t != u"N" && t != u"W") return WriteStep::Continue;
  ++run.RecordCount;
  ZeroEmptyHeight(run);
  if (t == u"W") {
    WriteExtractedLine(run, u"w"_qs, TrimBlanks(run.point.Name));
  } else {
    WriteExtractedLine(run, TrimBlanks(run.point.Name), TrimBlanks(run.point.Code));
  }
  return WriteStep::Continue;
}

WriteStep WriteCustomCode(ConversionRun& run) {
  const QString wanted = TrimBlanks(run.request.CustomCodeText).toUpper();
  if (wanted == u"N") return WriteStep::Continue;
  return ExtractCodes(run, {QStringView(wanted)});
}

WriteStep WriteSectionEnds(ConversionRun& run) {
  const QString t = FilterCode(run);
  if (t != u"HZ" && t != u"HY") return WriteStep::Continue;
  ++run.RecordCount;
  ZeroEmptyHeight(run);
  const QString code = TrimBlanks(run.point.Code);
  WriteExtractedLine(run, TrimBlanks(run.point.Name) + code, run.SectionTitle.isEmpty() ? code : TrimBlanks(run.SectionTitle));
  return WriteStep::Continue;
}

WriteStep WriteLeftToesByStation(ConversionRun& run) {
  return ExtractToeByStation(run, u"ZPJ", run.LeftToeCount, u" 个左坡脚字符"_qs, u"提取左坡脚信息提示！"_qs);
}

WriteStep WriteRightToesByStation(ConversionRun& run) {
  return ExtractToeByStation(run, u"YPJ", run.RightToeCount, u" 个右坡脚字符"_qs, u"提取右坡脚信息提示！"_qs);
}

WriteStep WritePointRange(ConversionRun& run) {
  // The reader has counted the start point, so the range is open from it on.
  if (run.RecordCount > 0) {
    ZeroEmptyHeight(run);
    WriteExtractedLine(run, TrimBlanks(run.point.Name), TrimBlanks(run.point.Code));
    ++run.RecordCount;
  }
  if (TrimBlanks(run.point.Name).toLower() == run.job.EndStationText && run.RecordCount > 0) return WriteStep::Finish;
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
      {u"zpj", WriteLeftToes},
      {u"zpj_zhdaitidiaohao", WriteLeftToesByStation},
      {u"ypj_zhdaitidiaohao", WriteRightToesByStation},
      {u"ypj", WriteRightToes},
      {u"zypj", WriteBothToes},
      {u"m", WriteDitchBottoms},
      {u"selfcode", WriteCustomCode},
      {u"dx-zz", WriteCentresAndBends},
      {u"name_w", WriteTitlesAndBends},
      {u"name", WriteTitles},
      {u"cs", WriteSectionEnds},
      {u"hdm", WritePointRange},
      {u"zk", WriteBoreHoles},
      {u"CGPM", WritePlanePoint},
  };
  return kWriters;
}

}  // namespace velmora
