#include "coordinates/conversion_readers.h"

#include "coordinates/conversion_records.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "shell/app_state.h"

namespace velmora {
namespace {

bool IsBlank(const QString& line) { return TrimBlanks(line).isEmpty(); }

QString PlainOf(const QString& text) { return PlainNumber(LeadingNumber(text)); }

}  // namespace

ReadStep ReadCassPoint(ConversionRun& run) {
  const QString title = u"cass数据转换错误提示"_qs;
  run.readLine();
  if (IsBlank(run.LineText)) return ReadStep::Skip;
  FieldCutter c(run.LineText);
  ConversionPoint& p = run.point;
  if (!c.has(1)) return run.fail(title, MissingCommaText(1));
  p.Name = c.field(1);
  run.markRangeStart(p.Name);
  if (!c.has(2)) return run.fail(title, MissingCommaText(2));
  p.Code = c.field(2).toLower();
  if (p.Code == u"n") {
    run.SectionTitle = p.Name;
    run.LeftToeCount = 0;
    run.RightToeCount = 0;
  }
  if (run.codeIsUndefined(p.Code)) ++run.request.RunCounter;
  if (!c.has(3)) return run.fail(title, MissingCommaText(3));
  p.East = c.field(3);
  if (!c.has(4)) return run.fail(title, MissingCommaText(4));
  p.North = PlainOf(c.field(4));
  run.warnNegativeNorth(p.Name, p.North);
  if (c.has(5)) return run.fail(title, u"第五个多余逗号存在。"_qs);
  p.Height = TrimBlanks(c.rest(4));
  return ReadStep::HandOver;
}

ReadStep ReadZhdPoint(ConversionRun& run) {
  const QString title = u"zhd数据转换错误提示"_qs;
  run.readLine();
  FieldCutter c(run.LineText);
  ConversionPoint& p = run.point;
  if (!c.has(1)) return run.fail(title, MissingCommaText(1));
  p.Name = c.field(1);
  if (!c.has(2)) return run.fail(title, MissingCommaText(2));
  p.North = c.field(2);
  if (!c.has(3)) return run.fail(title, MissingCommaText(3));
  p.East = c.field(3);
  if (!c.has(4)) return run.fail(title, MissingCommaText(4));
  p.Height = c.field(4);
  if (c.has(5)) return run.fail(title, u"第五个多余逗号存在。"_qs);
  p.Code = TrimBlanks(c.rest(4));
  return ReadStep::HandOver;
}

ReadStep ReadS750Point(ConversionRun& run) {
  const QString title = u"南方S750数据转换错误提示"_qs;
  run.readLine();
  if (IsBlank(run.LineText)) return ReadStep::Skip;
  FieldCutter c(run.LineText);
  ConversionPoint& p = run.point;
  if (!c.has(1)) return run.fail(title, MissingCommaText(1));
  p.Name = c.field(1);
  if (!c.has(2)) return run.fail(title, MissingCommaText(2));
  p.North = c.field(2);
  if (!c.has(3)) return run.fail(title, MissingCommaText(3));
  p.East = c.field(3);
  if (!c.has(4)) return run.fail(title, MissingCommaText(4));
  p.Height = PlainOf(c.field(4));
  p.Code.clear();
  return ReadStep::HandOver;
}

std::span<const ReaderRow> ConversionReaders() {
  // Tried in this order; the first equal word reads.
  static const ReaderRow kReaders[] = {
      {u"zhd", ReadZhdPoint},
      {u"nikon", ReadZhdPoint},
      {u"CASS", ReadCassPoint},
      {u"dxjiami", ReadCassPoint},
      {u"s750", ReadS750Point},
  };
  return kReaders;
}

}  // namespace velmora
