#include "coordinates/conversion_readers.h"

#include <cmath>

#include "fieldcalc/begin_reader.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/station_value.h"
#include "geodesy/point_items.h"
#include "platform/numtext.h"
#include "platform/numtext_passed.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"

namespace velmora {
namespace {

bool IsBlank(const QString& line) { return TrimBlanks(line).isEmpty(); }

QString PlainOf(const QString& text) { return PlainNumber(PassedFieldValue(text)); }

// A number field of a point: its text, its name in a message, and whether the layout lets it be
// empty (an elevation), in which case an empty field stays empty.
struct NumberField {
  const QString& text;
  const char16_t* label;
  bool mayBeEmpty = false;
};
constexpr const char16_t* kNorth = u"北坐标";
constexpr const char16_t* kEast = u"东坐标";
constexpr const char16_t* kHeight = u"高程";
constexpr const char16_t* kDepth = u"水深";

// A number a point's field can hold: one within single precision, as every geodesy tool holds an
// elevation. A larger one (1e300) is no coordinate, and the writers' masks would spell it in 300
// digits.
bool FitsPoint(double v) { return IsFiniteResult(ToSingle(v)); }

// The section a point line of a section form belongs to, as a message names it ahead of the line's
// fault: a file cut inside a point is refused naming its section, as every section reader does.
// A line before the first station line belongs to none.
QString SectionOfPoint(const ConversionRun& run) {
  if (!run.SectionLineRead) return {};
  return u"断面 "_qs + ShortExcerpt(TrimBlanks(run.state.current.CurrentStationText)) + u"："_qs;
}

template <class Text>
QString FieldRefusal(const QString& name, const QString& label, Text text, bool mayBeEmpty) {
  if (mayBeEmpty && IsBlankField(text)) return {};
  const std::optional<double> v = StrictNumber(text);
  if (v && FitsPoint(*v)) return {};
  if (v) return FieldOverflowMessage(name, label, Trimmed(text)) + QStringLiteral("，检查数据：");
  return FieldFaultMessage(name, label, Trimmed(text));
}

QString FieldRefusal(const QString& name, const char16_t* label, std::string_view text, bool mayBeEmpty) {
  return FieldRefusal(name, QString::fromUtf16(label), text, mayBeEmpty);
}

// The point's number fields read whole: a field that is empty where a number belongs, holds
// anything but one number ("5283914.058x", "10O.5", "1e400", "abc") or a number beyond FitsPoint
// stops the run with a message naming the point, the field and the line, so no typo is written as
// 0 or as its leading digits.
bool NumbersSound(ConversionRun& run, const QString& title, const QString& name,
                  std::initializer_list<NumberField> fields) {
  for (const NumberField& f : fields) {
    const QString refusal = PointFieldRefusal(TrimBlanks(name), QString::fromUtf16(f.label), f.text, f.mayBeEmpty);
    if (refusal.isEmpty()) continue;
    run.fail(title, refusal);
    return false;
  }
  return true;
}

// Reads the next line; true when it is blank, which a reader skips.
bool ReadBlankLine(ConversionRun& run) {
  run.readLine();
  return IsBlank(run.LineText);
}

// TakeFields with the reader's failure at a missing comma: its title and the missing-comma message.
bool TakeOrFail(ConversionRun& run, FieldCutter& c, const QString& title, int first,
                std::initializer_list<QString*> into) {
  const int missing = TakeFields(c, first, into);
  if (missing != 0) run.fail(title, MissingCommaText(missing));
  return missing == 0;
}

// The name (a range start is marked) and the lower-cased code (fields 1 and 2) of a CASS line.
bool TakeCassHead(ConversionRun& run, FieldCutter& c, const QString& title, ConversionPoint& p) {
  if (!TakeOrFail(run, c, title, 1, {&p.Name})) return false;
  run.markRangeStart(p.Name);
  if (!TakeOrFail(run, c, title, 2, {&p.Code})) return false;
  p.Code = p.Code.toLower();
  return true;
}

// East and north (fields 3 and 4) and the elevation after them of a CASS line: the northing as a
// plain number, reported when negative; a fifth comma is refused.
ReadStep TakeCassTail(ConversionRun& run, FieldCutter& c, const QString& title, const QString& name, QString& east,
                      QString& north, QString& height) {
  if (!TakeOrFail(run, c, title, 3, {&east, &north})) return ReadStep::Stop;
  const bool northSound = StrictNumber(north).has_value();
  if (northSound) {
    north = PlainOf(north);
    run.warnNegativeNorth(name, north);
  }
  if (c.has(5)) return run.fail(title, u"第五个多余逗号存在。"_qs);
  height = TrimBlanks(c.rest(4));
  if (!NumbersSound(run, title, name, {{east, kEast}, {north, kNorth}, {height, kHeight, true}})) return ReadStep::Stop;
  return ReadStep::HandOver;
}

}  // namespace

QString PointFieldRefusal(const QString& name, const QString& label, QStringView text, bool mayBeEmpty) {
  return FieldRefusal(name, label, text, mayBeEmpty);
}
QString PointFieldRefusal(const QString& name, const QString& label, std::string_view text, bool mayBeEmpty) {
  return FieldRefusal(name, label, text, mayBeEmpty);
}

int TakeFields(FieldCutter& cut, int first, std::initializer_list<QString*> into) {
  int k = first;
  for (QString* field : into) {
    if (!cut.has(k)) return k;
    if (field != nullptr) *field = cut.field(k);
    ++k;
  }
  return 0;
}

// The CASS file is the one read in millions of lines: it is cut as bytes and each field decoded
// into the point's storage; the line is decoded for a message only.
ReadStep ScreenCassLine(ConversionRun& run, std::string_view line, ByteFieldCutter& c, bool& codeRead) {
  codeRead = false;
  if (TrimBlanks(line).empty()) return ReadStep::Skip;
  const auto fail = [&](const QString& message) {
    run.setLineText(line);
    return run.fail(u"cass数据转换错误提示"_qs, message);
  };
  if (!c.has(1)) return fail(MissingCommaText(1));
  if (run.marksRangeStart()) {
    run.setText(run.point.Name, c.field(1));
    run.markRangeStart(run.point.Name);
  }
  if (!c.has(2)) return fail(MissingCommaText(2));
  codeRead = true;
  // Only "n" and "N" lower-case to "n".
  if (const std::string_view code = c.field(2); code == "n" || code == "N") {
    run.setText(run.SectionTitle, c.field(1));
    run.LeftToeCount = 0;
    run.RightToeCount = 0;
  }
  if (!c.has(3)) return fail(MissingCommaText(3));
  if (!c.has(4)) return fail(MissingCommaText(4));
  // Only a field with a minus sign can hold a negative northing.
  if (const std::string_view north = c.field(4);
      north.find('-') != std::string_view::npos && StrictNumber(north).has_value()) {
    QString name;
    run.setText(name, c.field(1));
    run.warnNegativeNorth(name, CassNorthText(north));
  }
  if (c.has(5)) return fail(u"第五个多余逗号存在。"_qs);
  const std::string_view east = c.field(3), north = c.field(4), height = TrimBlanks(c.rest(4));
  if (!CassNumbersSound(east, north, height)) {
    QString name;
    run.setText(name, c.field(1));
    QString refusal = FieldRefusal(name, kEast, east, false);
    if (refusal.isEmpty()) refusal = FieldRefusal(name, kNorth, north, false);
    if (refusal.isEmpty()) refusal = FieldRefusal(name, kHeight, height, true);
    return fail(refusal);
  }
  return ReadStep::HandOver;
}

bool CassNumbersSound(std::string_view east, std::string_view north, std::string_view height, CassNumbers* read) {
  const std::optional<double> e = StrictNumber(east);
  if (!e || !FitsPoint(*e)) return false;
  const std::optional<double> n = StrictNumber(north);
  if (!n || !FitsPoint(*n)) return false;
  std::optional<double> h = 0.0;
  if (!IsBlankField(height)) h = StrictNumber(height);
  if (!h || !FitsPoint(*h)) return false;
  if (read != nullptr) *read = {*e, *n, *h};
  return true;
}

QString CassNorthText(std::string_view field) {
  QString north;
  SetCassNorth(north, field);
  return north;
}

void SetCassNorth(QString& north, std::string_view field) {
  char text[kNumberTextChars];
  const char* end = PlainNumberChars(PassedFieldValue(field), Precision::Double, text);
  north.resize(0);
  north.append(QLatin1StringView(text, end - text));
}

void SetCassCode(QString& code, std::string_view field) {
  ConversionRun::setText(code, field);
  code = std::move(code).toLower();
}

void TakeCassPoint(ByteFieldCutter& c, ConversionPoint& p) {
  ConversionRun::setText(p.Name, c.field(1));
  SetCassCode(p.Code, c.field(2));
  ConversionRun::setText(p.East, c.field(3));
  SetCassNorth(p.North, c.field(4));
  ConversionRun::setText(p.Height, TrimBlanks(c.rest(4)));
}

ReadStep ReadCassPoint(ConversionRun& run) {
  std::string_view line;
  run.readLine(line);
  ByteFieldCutter c(line);
  bool codeRead = false;
  const ReadStep step = ScreenCassLine(run, line, c, codeRead);
  if (step == ReadStep::Skip) return step;
  if (step == ReadStep::Stop) {
    // A line refused after its code still has the code counted.
    if (codeRead) run.countCodeOfLine(c.field(2));
    return step;
  }
  TakeCassPoint(c, run.point);
  if (run.codeIsUndefined(run.point.Code)) ++run.RunCounter;
  return ReadStep::HandOver;
}

ReadStep ReadZhdPoint(ConversionRun& run) {
  const QString title = u"zhd数据转换错误提示"_qs;
  run.readLine();
  FieldCutter c(run.LineText);
  ConversionPoint& p = run.point;
  if (!TakeOrFail(run, c, title, 1, {&p.Name, &p.North, &p.East, &p.Height})) return ReadStep::Stop;
  if (c.has(5)) return run.fail(title, u"第五个多余逗号存在。"_qs);
  p.Code = TrimBlanks(c.rest(4));
  if (!NumbersSound(run, title, p.Name, {{p.North, kNorth}, {p.East, kEast}, {p.Height, kHeight, true}})) {
    return ReadStep::Stop;
  }
  return ReadStep::HandOver;
}

ReadStep ReadS750Point(ConversionRun& run) {
  const QString title = u"南方S750数据转换错误提示"_qs;
  if (ReadBlankLine(run)) return ReadStep::Skip;
  FieldCutter c(run.LineText);
  ConversionPoint& p = run.point;
  if (!TakeOrFail(run, c, title, 1, {&p.Name, &p.North, &p.East, &p.Height})) return ReadStep::Stop;
  if (!NumbersSound(run, title, p.Name, {{p.North, kNorth}, {p.East, kEast}, {p.Height, kHeight, true}})) {
    return ReadStep::Stop;
  }
  // An empty elevation stays empty.
  p.Height = IsBlankField(p.Height) ? QString() : PlainOf(p.Height);
  p.Code.clear();
  return ReadStep::HandOver;
}

ReadStep ReadSokkiaPoint(ConversionRun& run) {
  const QString plain = u"sokia数据转换错误提示"_qs;
  const QString format = u"sokia数据格式转换错误提示"_qs;
  run.readLine();
  FieldCutter c(run.LineText);
  QString first;
  if (!TakeOrFail(run, c, plain, 1, {&first})) return ReadStep::Stop;
  if (first == u"A" || first == u"B") return ReadStep::Skip;
  ConversionPoint& p = run.point;
  p.Name = first;
  if (const int k = TakeFields(c, 2, {nullptr, nullptr, &p.Code, nullptr, nullptr, &p.North, &p.East, &p.Height})) {
    return run.fail(k == 5 ? plain : format, MissingCommaText(k));
  }
  if (!NumbersSound(run, format, p.Name, {{p.North, kNorth}, {p.East, kEast}, {p.Height, kHeight, true}})) {
    return ReadStep::Stop;
  }
  return ReadStep::HandOver;
}

ReadStep ReadDetailPoint(ConversionRun& run) {
  const QString title = u"Nikon830数据转换错误提示"_qs;
  if (ReadBlankLine(run)) return ReadStep::Skip;
  FieldCutter c(run.LineText);
  ConversionPoint& p = run.point;
  if (!TakeOrFail(run, c, title, 1, {&p.Name})) return ReadStep::Stop;
  run.markRangeStart(p.Name);
  if (!TakeOrFail(run, c, title, 2, {&p.North, &p.East})) return ReadStep::Stop;
  p.Height = TrimBlanksLeft(c.rest(3));
  p.Code.clear();
  // The elevation is everything after the third comma, and every target writes it as a number: it is
  // read whole like N and E, or left empty ("10O.5" was written 10, "abc", "1e400" and "nan" 0).
  if (!NumbersSound(run, title, p.Name, {{p.North, kNorth}, {p.East, kEast}, {p.Height, kHeight, true}})) {
    return ReadStep::Stop;
  }
  return ReadStep::HandOver;
}

namespace {

ReadStep ReadPlanePoint(ConversionRun& run, bool northFirst) {
  const QString title = u"数据转换错误提示"_qs;
  if (ReadBlankLine(run)) return ReadStep::Skip;
  FieldCutter c(run.LineText);
  ConversionPoint& p = run.point;
  if (!TakeOrFail(run, c, title, 1, {&p.Name, northFirst ? &p.North : &p.East})) return ReadStep::Stop;
  if (c.has(3)) return run.fail(title, u"第三个逗号多余，该形式为NO；N，Z 没有高程。"_qs);
  (northFirst ? p.East : p.North) = TrimBlanksLeft(c.rest(2));
  p.Height.clear();
  if (!NumbersSound(run, title, p.Name, {{p.North, kNorth}, {p.East, kEast}})) return ReadStep::Stop;
  return ReadStep::HandOver;
}

}  // namespace

ReadStep ReadPlanePointNE(ConversionRun& run) { return ReadPlanePoint(run, true); }
ReadStep ReadPlanePointEN(ConversionRun& run) { return ReadPlanePoint(run, false); }

ReadStep ReadDepthColumnPoint(ConversionRun& run) {
  const QString title = u"cass数据加水深错误提示"_qs;
  if (ReadBlankLine(run)) return ReadStep::Skip;
  FieldCutter c(run.LineText);
  ConversionPoint& p = run.point;
  if (!TakeOrFail(run, c, title, 1, {&p.Name, &p.Code, &p.East, &p.North})) return ReadStep::Stop;
  if (TakeFields(c, 5, {&p.Height}) != 0) return run.fail(title, u"第五个不存在逗号。"_qs);
  p.Height = TrimBlanks(p.Height);
  if (c.has(6)) return run.fail(title, u"第6个多余逗号存在，可能数据选错！"_qs);
  const QString depth = TrimBlanks(c.rest(5));
  // The elevation is computed from the measured one and the depth: both must be there.
  if (!NumbersSound(run, title, p.Name, {{p.East, kEast}, {p.North, kNorth}, {p.Height, kHeight}, {depth, kDepth}})) {
    return ReadStep::Stop;
  }
  p.North = PlainOf(p.North);
  p.Height = PlainNumber(PassedFieldValue(p.Height) - PassedFieldValue(depth));
  return ReadStep::HandOver;
}

ReadStep ReadCodeDepthPoint(ConversionRun& run) {
  const QString title = u"cass数据转换错误提示"_qs;
  if (ReadBlankLine(run)) return ReadStep::Skip;
  FieldCutter c(run.LineText);
  ConversionPoint& p = run.point;
  if (!TakeCassHead(run, c, title, p)) return ReadStep::Stop;

  // The depth follows the code with its sign; "+" is looked for before "-". The text after a sign
  // is read whole: "zk+0.5-1.2" holds "0.5-1.2", no depth, and is refused naming the point, never
  // taken as +0.5 (the "-1.2" would be lost); "zk-1.2+0.5" holds the two depths "0.5" and "1.2",
  // each a number, and the later one is used.
  run.WaterDepth = 0;
  QString depthText;
  bool found = false;
  const auto takeDepth = [&](QChar sign, double direction) {
    const qsizetype at = p.Code.indexOf(sign);
    if (at < 0) return true;
    depthText = p.Code.mid(at + 1);
    if (!NumbersSound(run, title, p.Name, {{depthText, kDepth}})) return false;
    run.WaterDepth = direction * *StrictNumber(depthText);
    p.Code.truncate(at);
    found = true;
    ++run.DepthCorrectionCount;
    return true;
  };
  if (!takeDepth(u'+', 1) || !takeDepth(u'-', -1)) return ReadStep::Stop;
  if (run.WaterDepth > 9 || run.WaterDepth < -9) {
    const QString text = run.LineText + u"\r\r 代码处输入水深为："_qs + depthText +
                         u"\r\r 数据单位是否为米，数值是否正确，请判断！ "_qs;
    const Answer answer = run.ui.message(text, Buttons::AbortRetryIgnore, Icon::Critical, u"自动计算错误提示！"_qs);
    if (answer != Answer::Ignore) {
      run.ui.message(u"终止运行，请核实水下数据是否准确。"_qs, Buttons::Ok, Icon::Critical, u"自动计算水深错误提示！"_qs);
      return ReadStep::Stop;
    }
  }
  if (run.codeIsUndefined(p.Code)) {
    p.Code.clear();
    ++run.RunCounter;
  }
  const ReadStep step = TakeCassTail(run, c, title, p.Name, p.East, p.North, p.Height);
  if (step != ReadStep::HandOver) return step;
  if (run.job.SourceLayoutCodeP == CoordinateSource::CodeDepth) {
    // A point measured without an elevation keeps none (a 0.000 written for it would be ground at
    // 0 m); a depth needs the elevation it is taken from, so with one the empty field is refused.
    if (!IsBlankField(p.Height)) {
      p.Height = NumberText(PassedFieldValue(p.Height) + run.WaterDepth);
    } else if (found && !NumbersSound(run, title, p.Name, {{p.Height, kHeight}})) {
      return ReadStep::Stop;
    }
  } else if (found) {
    p.Height = NumberText(run.job.StandardWaterLevel + run.WaterDepth);
  }
  return ReadStep::HandOver;
}

namespace {

// A handheld's point: east and north numbers, the elevation a number or empty.
bool GpsNumbersSound(ConversionRun& run, const QString& title) {
  const ConversionPoint& p = run.point;
  return NumbersSound(run, title, p.Name, {{p.East, kEast}, {p.North, kNorth}, {p.Height, kHeight, true}});
}

}  // namespace

ReadStep ReadGps72Text(ConversionRun& run) {
  struct Separator {
    char16_t character;
    const char16_t* title;
    const char16_t* message;
  };
  static const Separator kSeparators[] = {
      {u'\t', u"GPS72手持机数据转换错误提示!", u"行数据应该有制表符，但第一个制表符不存在。"},
      {u'\t', u"手持机数据转换错误提示", u"行数据应该有制表符，第二个制表符不存在。"},
      {u'\t', u"sokia数据转换错误提示", u"第三个制表符不存在。"},
      {u' ', u"手持机数据转换错误提示", u"第四个逗号不存在。"},
      {u'\t', u"手持机数据转换错误提示", u"第五个制表符不存在。"},
      {u' ', u"手持机数据转换错误提示", u"第6个逗号不存在。"},
      {u'\t', u"手持机数据转换错误提示", u"第7个制表符不存在。"},
      {u' ', u"手持机数据转换错误提示", u"第8个逗号不存在。"},
  };
  run.readLine();
  run.LineText = TrimBlanks(run.LineText);
  const QString& text = run.LineText;
  if (text.isEmpty() || !text.startsWith(u"Waypoint")) return ReadStep::Skip;
  qsizetype at[8];
  qsizetype from = 0;
  for (int i = 0; i < 8; ++i) {
    at[i] = text.indexOf(QChar(kSeparators[i].character), from);
    if (at[i] < 0) {
      run.failWithLineBreak(QString::fromUtf16(kSeparators[i].title), QString::fromUtf16(kSeparators[i].message));
      return ReadStep::Stop;
    }
    from = at[i] + 1;
  }
  const auto between = [&](int a, int b) { return TrimBlanksLeft(QStringView(text).mid(at[a] + 1, at[b] - at[a] - 1)); };
  run.point.Name = between(0, 1);
  run.point.East = between(4, 5);
  run.point.North = between(5, 6);
  run.point.Height = between(6, 7);
  return GpsNumbersSound(run, QString::fromUtf16(kSeparators[0].title)) ? ReadStep::HandOver : ReadStep::Stop;
}

ReadStep ReadGps72Waypoint(ConversionRun& run) {
  const bool english = run.job.SourceLayoutCodeP == CoordinateSource::Gps72WaypointsEnglish;
  if (ReadBlankLine(run)) return ReadStep::Skip;
  FieldCutter c(run.LineText);
  ConversionPoint& p = run.point;
  // The English layout has one field more before the name.
  const int k = english ? TakeFields(c, 1, {nullptr, &p.Name, nullptr, nullptr, &p.East, &p.North, &p.Height})
                        : TakeFields(c, 1, {&p.Name, nullptr, nullptr, &p.East, &p.North, &p.Height});
  if (k != 0) {
    return run.fail(k == 3 ? u"sokia数据转换错误提示"_qs : u"手持机数据转换错误提示"_qs,
                    english && k == 1 ? u"第一个空格不存在。"_qs : MissingCommaText(k));
  }
  return GpsNumbersSound(run, u"手持机数据转换错误提示"_qs) ? ReadStep::HandOver : ReadStep::Stop;
}

ReadStep ReadGps72Track(ConversionRun& run) {
  const QString title = u"GPS72手持机航迹数据转换错误提示"_qs;
  if (ReadBlankLine(run)) return ReadStep::Skip;
  FieldCutter c(run.LineText);
  ConversionPoint& p = run.point;
  if (run.job.SourceLayoutCodeP == CoordinateSource::Gps72TrackPoints) {
    if (!TakeOrFail(run, c, title, 1, {&p.Name, &p.East, &p.North})) return ReadStep::Stop;
    p.Height = u"99.99"_qs;
    return GpsNumbersSound(run, title) ? ReadStep::HandOver : ReadStep::Stop;
  }
  QString* const skip = nullptr;
  if (!TakeOrFail(run, c, title, 1,
                  {&p.Name, skip, skip, &p.Height, skip, skip, skip, skip, skip, skip, skip, skip, &p.East})) {
    return ReadStep::Stop;
  }
  p.North = TrimBlanksLeft(c.rest(13));
  return GpsNumbersSound(run, title) ? ReadStep::HandOver : ReadStep::Stop;
}

namespace {

// One CASS line of a pair into one end of the line.
ReadStep ReadLineEnd(ConversionRun& run, QString& name, QString& code, QString& east, QString& north, QString& height) {
  const QString title = u"cass数据转换错误提示"_qs;
  FieldCutter c(run.LineText);
  if (!TakeOrFail(run, c, title, 1, {&name, &code})) return ReadStep::Stop;
  code = code.toLower();
  const ReadStep step = TakeCassTail(run, c, title, name, east, north, height);
  if (step == ReadStep::HandOver && height.isEmpty()) height = u"0.00"_qs;
  return step;
}

// The refusal of a file that ends after the first point of a pair.
QString LonePointMessage(const QString& name) {
  return u"文件在点 %1 之后结束，它没有配对的第二个点（直线库的每条线由两个点组成）。转换停止，没有写入任何文件。"_qs.arg(
      ShortExcerpt(name));
}

}  // namespace

ReadStep ReadCassPair(ConversionRun& run) {
  if (ReadBlankLine(run)) return ReadStep::Skip;
  ConversionLine& l = run.line;
  ReadStep step = ReadLineEnd(run, l.LeftName, l.LeftCode, l.LeftEast, l.LeftNorth, l.LeftHeight);
  if (step != ReadStep::HandOver) return step;
  // A file that ends after a first line leaves that point without its other end: dropped, it would be
  // lost under the run's end message, so the run is refused naming it. A blank second line drops its
  // pair, as the layout has it, and the next line starts a new pair.
  if (run.input.atEnd()) {
    return run.failWithLineBreak(u"cass数据转换错误提示"_qs, LonePointMessage(l.LeftName));
  }
  if (!run.readLine() || IsBlank(run.LineText)) return ReadStep::Skip;
  return ReadLineEnd(run, l.RightName, l.RightCode, l.RightEast, l.RightNorth, l.RightHeight);
}

ReadStep ReadLineLibrary(ConversionRun& run) {
  const QString title = u"ZidIz数据库数据分解错误提示！"_qs;
  if (ReadBlankLine(run)) return ReadStep::Skip;
  FieldCutter c(run.LineText);
  ConversionLine& l = run.line;
  QString route;
  if (!TakeOrFail(run, c, title, 1, {&route})) return ReadStep::Stop;
  route = route.mid(1);  // without the "@"; an empty field gives an empty route
  l.LeftCode = route;
  l.RightCode = route;
  QString* const skip = nullptr;
  if (!TakeOrFail(run, c, title, 2,
                  {skip, skip, skip, skip, &l.LeftName, skip, &l.LeftNorth, &l.LeftEast, &l.LeftHeight, &l.RightName,
                   skip, &l.RightNorth, &l.RightEast})) {
    return ReadStep::Stop;
  }
  // A fifteenth comma would carry its extra fields into the right end's elevation, and the CASS line
  // written from it would have more fields than the next reader accepts.
  if (c.has(15)) return run.fail(title, u"第15个多余逗号存在。"_qs);
  l.RightHeight = TrimBlanks(c.rest(14));
  if (!NumbersSound(run, title, l.LeftName, {{l.LeftNorth, kNorth}, {l.LeftEast, kEast}, {l.LeftHeight, kHeight, true}}) ||
      !NumbersSound(run, title, l.RightName,
                    {{l.RightNorth, kNorth}, {l.RightEast, kEast}, {l.RightHeight, kHeight, true}})) {
    return ReadStep::Stop;
  }
  return ReadStep::HandOver;
}

ReadStep ReadRoadPoint(ConversionRun& run) {
  const QString plain = u"ZidIz_RTK 数据转换错误提示"_qs;
  const QString format = u"ZidIz_RTK 数据格式转换错误提示"_qs;
  if (ReadBlankLine(run)) return ReadStep::Skip;
  FieldCutter c(run.LineText);
  ConversionPoint& p = run.point;
  if (!TakeOrFail(run, c, plain, 1, {&run.SectionName})) return ReadStep::Stop;
  p.Name = run.SectionName;
  if (run.SectionName == u"横断面名称") return ReadStep::Skip;
  if (!run.SectionName.isEmpty()) {
    if (run.ProcessedCount > 0) {
      // The pending section is written first; this line opens the next one.
      if (run.handOver() == WriteStep::Stop) return ReadStep::Stop;
    } else {
      run.state.current.CurrentStationText = run.SectionName;
      run.SectionLineRead = true;
      ++run.ProcessedCount;
    }
  }
  SectionPointArrays& arrays = run.state.points;
  if (run.PointCount >= SectionPointArrays::kSize) {
    run.ui.message(u"道路横断面 "_qs + ShortExcerpt(run.state.current.CurrentStationText) + u" 的点数超过500个，转换终止。"_qs,
                   Buttons::Ok, Icon::Critical, format);
    return ReadStep::Stop;
  }
  const auto missing = [&](int k) { return run.fail(k == 5 ? plain : format, SectionOfPoint(run) + MissingCommaText(k)); };
  if (const int k = TakeFields(c, 2, {&p.Code, &p.East, &p.North, &p.Height})) return missing(k);
  QString offsetText;
  if (const int k = TakeFields(c, 6, {nullptr, &offsetText})) return missing(k);
  // The elevation and the offset are drawn into the section: both must be numbers a single holds. The
  // refusal names the section: a point after the first has no name of its own.
  if (!NumbersSound(run, format, run.state.current.CurrentStationText, {{p.Height, kHeight}, {offsetText, u"偏距"}})) {
    return ReadStep::Stop;
  }
  if (!IsFiniteResult(ToSingle(PassedFieldValue(p.Height))) || !IsFiniteResult(ToSingle(PassedFieldValue(offsetText)))) {
    return run.fail(format, p.Name + u"点高程或偏距超出范围，检查数据："_qs);
  }
  arrays.PointElevations[run.PointCount] = static_cast<float>(PassedFieldValue(p.Height));
  const float offset = static_cast<float>(PassedFieldValue(offsetText));
  arrays.PointDistances[run.PointCount] = offset;
  if (offset < 0) ++run.CentreIndex;
  if (c.has(8)) return run.fail(format, u"第8个多余逗号存在!"_qs);
  ++run.PointCount;
  return ReadStep::Skip;
}

namespace {

// km "+" metres: the number text of the kilometres and the metres through "000.000".
QString StandardStationText(double metres) {
  const double km = std::floor(metres / 1000);
  const double rest = metres - 1000 * km;
  return NumberText(km) + u"+"_qs + FormatMask(rest, u"000.000");
}

bool IsEndLine(const QString& line) { return TrimBlanks(line).toUpper() == u"END"; }

// A field of a section form's point, read whole as the distance/elevation computation reads the same
// files: a distance that may carry a code of the vocabulary ("-30.5zdm"), an elevation (RawFieldNumber),
// or a plain number where the layout gives the code a field of its own; within single precision.
enum class SectionField { CodedDistance, PlainDistance, Elevation };

bool SectionFieldSound(QStringView text, SectionField kind) {
  if (kind != SectionField::PlainDistance) return RawFieldNumber(text, kind == SectionField::CodedDistance).has_value();
  const std::optional<double> v = StrictNumber(text);
  return v && IsFiniteResult(ToSingle(*v));
}

// The point's distance and elevation of a section form: a field that is no number (a typo once
// copied into the output as written) stops the run naming the section, the point and the token, the
// line after it. The points are counted in their section (run.PointCount, 1 at each station).
bool SectionPointSound(ConversionRun& run, const QString& title, QStringView distance, SectionField distanceKind,
                       QStringView elevation) {
  const std::pair<QStringView, SectionField> fields[] = {{distance, distanceKind}, {elevation, SectionField::Elevation}};
  for (const auto& [text, kind] : fields) {
    const QStringView trimmed = QStringView(text).trimmed();
    if (SectionFieldSound(trimmed, kind)) continue;
    const QString subject = u"断面 %1 的第 %2 点%3"_qs.arg(ShortExcerpt(TrimBlanks(run.state.current.CurrentStationText)))
                                .arg(run.PointCount)
                                .arg(kind == SectionField::Elevation ? u"高程"_qs : u"距离"_qs);
    run.failWithLineBreak(title, FieldRefusalText(subject, trimmed.toString(), u"转换停止"_qs));
    return false;
  }
  ++run.PointCount;
  return true;
}

}  // namespace

ReadStep ReadBeginSections(ConversionRun& run) {
  run.readLine();
  if (IsBlank(run.LineText) || IsEndLine(run.LineText)) return ReadStep::Skip;
  if (!IsBeginHeader(run.LineText)) {
    // A point line "distance,elevation" (a further comma and what follows it ignored) is copied as
    // written once its two fields are read whole; a line without a comma is a station line.
    const QStringView line = run.LineText;
    const qsizetype first = line.indexOf(u',');
    if (first < 0) {
      run.BeginStationBefore = run.state.current.CurrentStationText;
      run.state.current.CurrentStationText = TrimBlanks(run.LineText);
      run.BeginLineWithoutPoints = run.state.current.CurrentStationText;
      run.PointCount = 1;
      return ReadStep::HandOver;
    }
    const qsizetype second = line.indexOf(u',', first + 1);
    const QStringView elevation = second < 0 ? line.mid(first + 1) : line.mid(first + 1, second - first - 1);
    if (!SectionPointSound(run, u"begin题头数据转换错误提示"_qs, line.left(first), SectionField::CodedDistance, elevation)) {
      return ReadStep::Stop;
    }
    // A stray control byte after the distance is asked about as the computation of the same files
    // asks; what goes on is copied with the number alone.
    const QString question =
        StrayCodeQuestion(TrimBlanks(line.left(first)), TrimBlanks(run.state.current.CurrentStationText), run.PointCount - 1);
    if (!question.isEmpty()) {
      if (run.ui.message(question, Buttons::AbortRetryIgnore, Icon::None, u"距离后字符是否合理判断"_qs) != Answer::Ignore) {
        return ReadStep::Stop;
      }
      run.LineText = WithoutControlBytes(line.left(first).toString()) + line.mid(first).toString();
    }
    run.BeginLineWithoutPoints.clear();
    return ReadStep::HandOver;
  }
  run.BeginLineWithoutPoints.clear();
  run.PointCount = 1;
  const qsizetype comma = run.LineText.indexOf(u',');
  if (comma < 0) {
    run.LineText = u"BEGIN"_qs;
    run.state.current.CurrentStationText = run.LineText;
    return ReadStep::HandOver;
  }
  const qsizetype colon = run.LineText.indexOf(u':', comma + 1);
  const QString mileage = colon < 0 ? run.LineText.mid(comma + 1) : TrimBlanksLeft(QStringView(run.LineText).mid(comma + 1, colon - comma - 1));
  // The header's station or metres by the one station reader ("0+100", "K0+100", "01200.00"): read
  // as its leading number a station was 0 and a typo its leading digits.
  const double metres = StationValueFull(mileage);
  if (!StationMetresFitText(metres)) return run.fail(u"坐标数据转换错误提示"_qs, StationTooLargeMessage(mileage));
  run.LineText = StandardStationText(metres);
  run.state.current.CurrentStationText = run.LineText;
  return ReadStep::HandOver;
}

ReadStep ReadDistanceCodeLines(ConversionRun& run) {
  run.readLine();
  if (IsBlank(run.LineText) || IsEndLine(run.LineText)) return ReadStep::Skip;
  FieldCutter c(run.LineText);
  if (!c.has(1)) {
    run.state.current.CurrentStationText = TrimBlanks(run.LineText);
    run.SectionLineRead = true;
    run.PointCount = 1;
    return ReadStep::HandOver;
  }
  // The point's distance, not a station: the station stays the section's for the messages.
  const QString distance = c.field(1).toUpper();
  if (!c.has(2)) {
    run.ui.message(run.atLine(SectionOfPoint(run) + ShortExcerpt(distance) + u"第二哥逗号不存在。"_qs + ShortExcerpt(run.LineText)),
                   Buttons::Ok, Icon::Critical, u"begin题头数据转换错误提示"_qs);
    return ReadStep::Stop;
  }
  run.point.Height = c.field(2);
  run.point.Code = TrimBlanksLeft(c.rest(2));
  // Both numbers read whole before the code joins the distance: "10O.5" or "" was written as it stood.
  if (!SectionPointSound(run, u"begin题头数据转换错误提示"_qs, c.field(1), SectionField::PlainDistance, run.point.Height)) {
    return ReadStep::Stop;
  }
  run.LineText = TrimBlanks(distance) + run.point.Code + u","_qs + run.point.Height;
  return ReadStep::HandOver;
}

std::span<const ReaderRow> ConversionReaders() {
  using S = CoordinateSource;
  static const ReaderRow kReaders[] = {
      {S::Gps72Text, ReadGps72Text},
      {S::CassLinePairs, ReadCassPair},
      {S::LineLibrary, ReadLineLibrary},
      {S::RoadPoints, ReadRoadPoint},
      {S::CassDepthColumn, ReadDepthColumnPoint},
      {S::Zhd, ReadZhdPoint},
      {S::Nikon, ReadZhdPoint},
      {S::Cass, ReadCassPoint},
      {S::CassUnnamed, ReadCassPoint},
      {S::CodeDepth, ReadCodeDepthPoint},
      {S::CodeDepthBelowWaterLevel, ReadCodeDepthPoint},
      {S::Sokkia, ReadSokkiaPoint},
      {S::DetailPoints, ReadDetailPoint},
      {S::PlanePointsNE, ReadPlanePointNE},
      {S::PlanePointsEN, ReadPlanePointEN},
      {S::Gps72WaypointsEnglish, ReadGps72Waypoint},
      {S::Gps72Waypoints, ReadGps72Waypoint},
      {S::Gps72TrackPoints, ReadGps72Track},
      {S::Gps72Track, ReadGps72Track},
      {S::S750, ReadS750Point},
      {S::BeginSections, ReadBeginSections},
      {S::DistanceElevationCode, ReadDistanceCodeLines},
  };
  return kReaders;
}

ReaderFunction ConversionReaderOf(CoordinateSource source) {
  for (const ReaderRow& row : ConversionReaders()) {
    if (row.source == source) return row.read;
  }
  return nullptr;
}

}  // namespace velmora
