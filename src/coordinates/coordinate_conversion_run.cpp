#include "coordinates/coordinate_conversion_run.h"

#include <QDir>
#include <QHash>
#include <QStringList>

#include <cstring>
#include <string>
#include <vector>

#include "coordinates/conversion_options.h"
#include "coordinates/conversion_port.h"
#include "coordinates/conversion_readers.h"
#include "coordinates/conversion_writers.h"
#include "coordinates/coordinates_state.h"
#include "fieldcalc/begin_reader.h"
#include "fieldcalc/feature_codes.h"
#include "platform/choice_table.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/numtext_passed.h"
#include "platform/replace_question.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"

namespace velmora {

namespace {

// Separator k (from 1) of a line, finding the separators up to k in order and keeping them;
// find(from) is the next separator at or after from, -1 when there is none.
template <typename Find>
qsizetype SeparatorPosition(int k, qsizetype (&positions)[32], int& found, Find find) {
  if (k <= 0) return -1;
  if (k > 31) return -1;
  while (found < k) {
    const qsizetype from = found == 0 ? 0 : positions[found - 1] + 1;
    positions[found] = found > 0 && positions[found - 1] < 0 ? -1 : find(from);
    ++found;
  }
  return positions[k - 1];
}

}  // namespace

FieldCutter::FieldCutter(const QString& line, QChar separator) : line_(line), separator_(separator) {}

qsizetype FieldCutter::position(int k) {
  return SeparatorPosition(k, positions_, found_, [this](qsizetype from) { return line_.indexOf(separator_, from); });
}

bool FieldCutter::has(int k) { return position(k) >= 0; }

QString FieldCutter::field(int k) {
  const qsizetype end = position(k);
  const qsizetype begin = k == 1 ? 0 : position(k - 1) + 1;
  const QStringView text = QStringView(line_).mid(begin, end < 0 ? -1 : end - begin);
  return k == 1 ? TrimBlanks(text) : TrimBlanksLeft(text);
}

QString FieldCutter::rest(int k) {
  const qsizetype p = position(k);
  return p < 0 ? QString() : line_.mid(p + 1);
}

qsizetype ByteFieldCutter::position(int k) {
  return SeparatorPosition(k, positions_, found_, [this](qsizetype from) {
    const size_t at = line_.find(',', static_cast<size_t>(from));
    return at == std::string_view::npos ? qsizetype{-1} : static_cast<qsizetype>(at);
  });
}

std::string_view ByteFieldCutter::field(int k) {
  const qsizetype end = position(k);
  const size_t begin = k == 1 ? 0 : static_cast<size_t>(position(k - 1) + 1);
  const std::string_view text = line_.substr(begin, end < 0 ? std::string_view::npos : static_cast<size_t>(end) - begin);
  return k == 1 ? TrimBlanks(text) : TrimBlanksLeft(text);
}

std::string_view ByteFieldCutter::rest(int k) {
  const qsizetype p = position(k);
  return p < 0 ? std::string_view() : line_.substr(static_cast<size_t>(p) + 1);
}

QStringView Trimmed(QStringView text) {
  while (!text.isEmpty() && text.front() == u' ') text = text.mid(1);
  while (!text.isEmpty() && text.back() == u' ') text.chop(1);
  return text;
}

std::string_view Trimmed(std::string_view bytes) { return TrimBlanks(bytes); }

QString MissingCommaText(int k) {
  static const char16_t* const kWords[] = {u"一", u"二", u"三", u"四", u"五"};
  if (k >= 1 && k <= 5) return u"第"_qs + QString::fromUtf16(kWords[k - 1]) + u"个逗号不存在。"_qs;
  return u"第"_qs + QString::number(k) + u"个逗号不存在。"_qs;
}

namespace {

using Source = CoordinateSource;
using Target = CoordinateTarget;

// One word a choice, as the options' run words, the settings and the readers name them; "CASS_2line"
// and "cass_huaceline" are the words the job function makes of the CASS options' where the other
// frame's line library is chosen.
constexpr ChoiceWord<Source> kSourceWords[] = {
    {Source::Gps72Text, "GPS72TXT"},
    {Source::CassLinePairs, "CASS_2line"},
    {Source::LineLibrary, "OpenHCLine"},
    {Source::RoadPoints, "huacertk"},
    {Source::CassDepthColumn, "datdeep"},
    {Source::Zhd, "zhd"},
    {Source::Nikon, "nikon"},
    {Source::Cass, "CASS"},
    {Source::CassUnnamed, "dxjiami"},
    {Source::CodeDepth, "dat_water"},
    {Source::CodeDepthBelowWaterLevel, "biaozhun-water"},
    {Source::Sokkia, "sokia"},
    {Source::DetailPoints, "xibuzb2"},
    {Source::PlanePointsNE, "xibuzb1"},
    {Source::PlanePointsEN, "xibuzb3"},
    {Source::Gps72WaypointsEnglish, "GPS72"},
    {Source::Gps72Waypoints, "GPS72_zw"},
    {Source::Gps72TrackPoints, "GPS72_jd"},
    {Source::Gps72Track, "GPS72_hj"},
    {Source::S750, "s750"},
    {Source::BeginSections, "begin"},
    {Source::DistanceElevationCode, "ty_jugaochengdaima"},
};

constexpr ChoiceWord<Target> kTargetWords[] = {
    {Target::RoadSections, "huacertk"},
    {Target::HuaceStakeOut, "HCRTK_fangyang"},
    {Target::Cass, "cass"},
    {Target::CassDefinedCodes, "cass-name"},
    {Target::CassStakeOut, "cass_fy"},
    {Target::Zhd, "zhd"},
    {Target::Epw, "Epwcan2003"},
    {Target::ZhdTask, "zhdtsk"},
    {Target::Adjustment, "pcy"},
    {Target::CassCodeFirst, "CASSchange"},
    {Target::LeftToes, "zpj"},
    {Target::LeftToesByStation, "zpj_zhdaitidiaohao"},
    {Target::RightToesByStation, "ypj_zhdaitidiaohao"},
    {Target::RightToes, "ypj"},
    {Target::BothToes, "zypj"},
    {Target::DitchBottoms, "m"},
    {Target::CustomCode, "selfcode"},
    {Target::CentresAndBends, "dx-zz"},
    {Target::TitlesAndBends, "name_w"},
    {Target::Titles, "name"},
    {Target::SectionEnds, "cs"},
    {Target::PointRange, "hdm"},
    {Target::ProfileRange, "dyzd"},
    {Target::Profile, "zd"},
    {Target::CodedProfile, "zd_b"},
    {Target::BoreHoles, "zk"},
    {Target::PlanePoints, "CGPM"},
    {Target::StandardStations, "gobegin"},
    {Target::DistanceElevation, "ty_juligaocheng"},
    {Target::Gps72Transfer, "GPS72CSV"},
    {Target::Gps72TransferSwapped, "GPS72CSV_zh"},
    {Target::LibraryAsPoints, "cass_huaceline"},
    {Target::LineLibrary, "SaveHCLineK"},
};

}  // namespace

QLatin1String CoordinateSourceWord(CoordinateSource source) { return WordIn(kSourceWords, source); }
std::optional<CoordinateSource> CoordinateSourceOf(QStringView word) { return ChoiceIn(kSourceWords, word); }
QLatin1String CoordinateTargetWord(CoordinateTarget target) { return WordIn(kTargetWords, target); }
std::optional<CoordinateTarget> CoordinateTargetOf(QStringView word) { return ChoiceIn(kTargetWords, word); }

namespace {

const QString kNameRefusedTitle = QStringLiteral("转换操作错误提示");

struct OutputNameRule {
  Target target;
  bool sixEndings;  // ".lns" counts among the endings that are replaced
  QStringView ending;
  QStringView message;
};

const OutputNameRule kOutputNameRules[] = {
    {Target::LineLibrary, true, u".lns", u"保存的文件名后缀不是.lns形式。"},
    {Target::LibraryAsPoints, true, u".dat", u"保存的文件名后缀不是.dat形式。"},
    {Target::Cass, true, u".dat", u"保存的文件名后缀不是.dat形式。"},
    {Target::PointRange, true, u".dat", u"保存的文件名后缀不是.dat形式。"},
    {Target::Zhd, false, u".ism", u"保存的文件名后缀不是.ism形式。"},
    {Target::Epw, false, u".cor", u"保存的文件名后缀不是.cor形式。"},
    {Target::RoadSections, false, u".nrl", u"保存的文件名后缀不是.nrl形式。"},
};

bool EndsWithOneOf(const QString& name, bool six) {
  static const QStringList kFive = {u".txt"_qs, u".cor"_qs, u".ism"_qs, u".csv"_qs, u".dat"_qs};
  if (name.size() < 4) return false;
  const QString last = name.right(4).toLower();
  return kFive.contains(last) || (six && last == u".lns");
}

// Sources and targets that only serve each other: a source here is read only for its targets, and
// a target here writes only what its sources hand over (a road section, a rewritten line, a line
// pair). Any other pair would write lines of nothing under a success message.
struct BoundPair {
  Source source;
  Target target;
};
constexpr BoundPair kBoundPairs[] = {
    {Source::RoadPoints, Target::RoadSections},
    {Source::BeginSections, Target::StandardStations},
    {Source::DistanceElevationCode, Target::DistanceElevation},
    {Source::CassLinePairs, Target::LineLibrary},
    {Source::LineLibrary, Target::LibraryAsPoints},
};

// The caption of the option that gives the run `word` (of a source or a target), else the word.
QString CaptionOf(QLatin1String word, bool source) {
  for (const ConversionOption& o : ConversionOptions()) {
    if (o.source == source && o.runWord != nullptr && word == QStringView(o.runWord)) return QString::fromUtf16(o.caption);
  }
  return word;
}

// The line pairs are the CASS options' with the other frame's line library chosen.
QString CaptionOf(Source source) {
  return CaptionOf(CoordinateSourceWord(source == Source::CassLinePairs ? Source::Cass : source), true);
}
QString CaptionOf(Target target) {
  return CaptionOf(CoordinateTargetWord(target == Target::LibraryAsPoints ? Target::Cass : target), false);
}

}  // namespace

QString CoordinatePairRefusal(const CoordinateConversionJob& job) {
  if (!job.SourceLayoutCodeP) return u"还没有选择原始文件数据类型，请选择后再转换！"_qs;
  const Source source = *job.SourceLayoutCodeP;
  const std::optional<Target>& target = job.OutputFormatCode;
  // A target word no writer knows (an old or edited settings file) would leave an empty output
  // under no message at all: it is refused, named, before anything is written.
  if (!target) {
    return u"原始文件数据类型“"_qs + CaptionOf(source) + u"”不能转换为“"_qs + job.UnknownTargetWord +
           u"”，请重新选择数据类型！没有生成文件。"_qs;
  }
  bool bound = false, served = false;
  for (const BoundPair& pair : kBoundPairs) {
    if (pair.source != source && pair.target != target) continue;
    bound = true;
    served = served || (pair.source == source && pair.target == target);
  }
  // A profile is stations and elevations: a source of plane points (no elevation) cannot fill one,
  // and would write a profile of empty elevations.
  const bool noElevations = source == Source::PlanePointsNE || source == Source::PlanePointsEN;
  const bool profile = target == Target::Profile || target == Target::CodedProfile || target == Target::ProfileRange;
  if ((!bound || served) && !(noElevations && profile)) return {};
  return u"原始文件数据类型“"_qs + CaptionOf(source) + u"”不能转换为“"_qs + CaptionOf(*target) +
         u"”，请重新选择数据类型！没有生成文件。"_qs;
}

bool ConversionOutputName(std::optional<CoordinateTarget> target, QString& name, QString& message) {
  QString t = TrimBlanks(name);
  if (target == Target::ZhdTask) {
    // Cut at the first "." of the file name, not of the path: a dotted folder would otherwise put
    // the task file outside the chosen folder.
    const qsizetype folderEnd = LastSeparator(t) + 1;
    const qsizetype dot = t.indexOf(QLatin1Char('.'), folderEnd);
    name = TrimBlanks(dot < 0 ? t : t.left(dot)) + u".tsk"_qs;
    return true;
  }
  if (target == Target::PlanePoints) {
    if (EndsWithOneOf(t, false)) t = TrimBlanks(t.left(t.size() - 4) + u".txt"_qs);
    name = t;
    return true;
  }
  for (const OutputNameRule& rule : kOutputNameRules) {
    if (rule.target != target) continue;
    const QString ending = rule.ending.toString();
    if (EndsWithOneOf(t, rule.sixEndings)) {
      if (target == Target::LibraryAsPoints) {
        QString base = t.left(t.size() - 4);
        if (base.endsWith(u"(库)")) base.chop(3);
        t = TrimBlanks(base + u"(分解).dat"_qs);
      } else {
        t = TrimBlanks(t.left(t.size() - 4) + ending);
      }
    }
    // A name too short to hold an ending gets the ending too.
    if (t.size() < 4 || t.at(t.size() - 4) != QLatin1Char('.')) t = TrimBlanks(t + ending);
    name = t;
    if (!t.endsWith(ending)) {
      message = rule.message.toString();
      return false;
    }
    return true;
  }
  return true;  // every other target keeps the name
}

ConversionRun::ConversionRun(const CoordinateConversionJob& j, CoordinatesState s, Ui& u, ConversionPort& p,
                             const Parallelism& parallel)
    : job(j), state(s), ui(u), port(p), parallelism(parallel) {}

bool ConversionRun::readLine() {
  const bool read = input.readLine(LineText);
  LineNumber += read ? 1 : 0;
  return read;
}

void ConversionRun::setText(QString& field, std::string_view bytes) {
  DecodeGbkInto(bytes, field);
}

void ConversionRun::setLineText(std::string_view line) { setText(LineText, line); }

ReadStep ConversionRun::fail(const QString& title, const QString& message) {
  ui.message(input.stopped() ? overlongMessage() : atLine(message + ShortExcerpt(LineText)), Buttons::Ok, Icon::Critical,
             title);
  return ReadStep::Stop;
}

ReadStep ConversionRun::failWithLineBreak(const QString& title, const QString& message) {
  ui.message(input.stopped() ? overlongMessage() : atLine(message + u"\r\n"_qs + ShortExcerpt(LineText)), Buttons::Ok,
             Icon::Critical, title);
  return ReadStep::Stop;
}

QString ConversionRun::atLine(const QString& text) const { return WithFileLine(text, job.ConverterInputFileName, LineNumber); }

// A line past the reader's bound leaves the reader's line empty: a reader that takes the empty line
// for a faulty point is told the real fault, the file and the line.
QString ConversionRun::overlongMessage() {
  return ReadStopMessage(job.ConverterInputFileName, input);
}

bool CodeIsUndefined(const QString& code, bool lookUp, QString& key, QString& feature) {
  key.resize(0);
  key.append(Trimmed(code));
  key = std::move(key).toUpper();
  int flag = 0;
  if (!key.isEmpty() && lookUp) FeatureNameForCode(key, flag, feature);
  return flag == CodeUndefined;
}

bool ConversionRun::codeIsUndefined(const QString& code) {
  const bool undefined =
      CodeIsUndefined(code, job.OutputFormatCode != Target::CassCodeFirst, codeKey_, state.current.FeatureCodeValue);
  state.current.SectionPointTotal = 0;
  return undefined;
}

void ConversionRun::countCodeOfLine(std::string_view code) {
  QString text;
  SetCassCode(text, code);
  if (codeIsUndefined(text)) ++RunCounter;
}

bool ConversionRun::marksRangeStart() const {
  return job.OutputFormatCode == Target::PointRange || job.OutputFormatCode == Target::ProfileRange;
}

void ConversionRun::markRangeStart(const QString& name) {
  if (marksRangeStart() && name.compare(job.StartStationText, Qt::CaseInsensitive) == 0) {
    ++RecordCount;
  }
}

void ConversionRun::warnNegativeNorth(const QString& name, const QString& north) {
  if (PassedFieldValue(north) < 0) {
    ui.message(name + u"北坐标出现异常: "_qs + ShortExcerpt(TrimBlanks(north)), Buttons::Ok, Icon::Information,
               u"*.dat数据转换信息提示"_qs);
  }
}

double NorthShifted(const ConversionPoint& p, const CoordinateConversionJob& r) { return PassedFieldValue(p.North) + r.ShiftN; }
double EastShifted(const ConversionPoint& p, const CoordinateConversionJob& r) { return PassedFieldValue(p.East) + r.ShiftE; }
double HeightShifted(const ConversionPoint& p, const CoordinateConversionJob& r) { return PassedFieldValue(p.Height) + r.ShiftH; }

double ConversionRun::northShifted() const { return NorthShifted(point, job); }
double ConversionRun::eastShifted() const { return EastShifted(point, job); }
double ConversionRun::heightShifted() const { return HeightShifted(point, job); }

WriteStep ConversionRun::handOver() {
  if (writer_ == nullptr) return WriteStep::Continue;
  return writer_(*this);
}

// Every stop is a refusal (its reader or writer has said why): the earlier output stays as it was.
void ConversionRun::stop() {
  input.close();
  output.discard();
  stopped_ = true;
}

bool ConversionRun::prepare() {
  // Set-up: the input's base name is the station text until a reader sets one.
  state.current.CentreIndex = 0;
  RunCounter = 0;
  point.Height = u"0"_qs;
  // The input's name in lower case, as the base of the station text and the comparison of names.
  const QString inputLower = job.ConverterInputFileName.toLower();
  const QString secondFileName = FileNameOf(inputLower);
  static const QStringList kBaseEndings = {u".txt"_qs, u".csv"_qs, u".ccl"_qs, u".cgh"_qs,
                                           u".ism"_qs, u".dat"_qs, u".hdm"_qs};
  if (secondFileName.size() >= 4 && kBaseEndings.contains(secondFileName.right(4).toLower())) {
    state.current.CurrentStationText = secondFileName.left(secondFileName.size() - 4);
  }

  // Output name for the target, applied to the name as typed (files open under it).
  const std::optional<Target> target = job.OutputFormatCode;
  QString outputPath = job.ConverterOptionText;
  QString message;
  if (!ConversionOutputName(target, outputPath, message)) {
    ui.message(message, Buttons::Ok, Icon::Critical, kNameRefusedTitle);
    port.focusOutputBox();
    return false;
  }
  job.ConverterOptionText = outputPath;
  const QString inputPath = job.ConverterInputFileName;

  // "huacertk" hands its sections only to the road-section writer; any other target would never end.
  if (job.SourceLayoutCodeP == Source::RoadPoints && target != Target::RoadSections) {
    ui.message(u"HaCe横纵偏数据只能保存为道路成果(*.nrl)形式。"_qs, Buttons::Ok, Icon::Critical, kNameRefusedTitle);
    return false;
  }
  // A run without a source, a source no reader reads, or a pair the target cannot serve, is refused
  // before anything is written.
  if (const QString refusal = CoordinatePairRefusal(job); !refusal.isEmpty()) {
    ui.message(refusal, Buttons::Ok, Icon::Critical, kNameRefusedTitle);
    return false;
  }
  if (ConversionReaderOf(*job.SourceLayoutCodeP) == nullptr) {
    ui.message(u"选择数据类型错误。"_qs, Buttons::Ok, Icon::Critical, u"数据转换错误提示"_qs);
    return false;
  }
  if (inputLower == outputPath.toLower() || SameFile(inputPath, outputPath)) {
    ui.message(u"原始与保存两个文件名不能重复使用。"_qs, Buttons::Ok, Icon::Critical, u"坐标格式转换"_qs);
    return false;
  }
  if (!input.open(NativePath(inputPath))) {
    ui.message(u"原始文件无法打开："_qs + inputPath, Buttons::Ok, Icon::Critical, u"坐标格式转换"_qs);
    return false;
  }
  if (!MayReplaceOutputs(ui, {outputPath}, u"坐标格式转换"_qs)) {
    input.close();
    return false;
  }
  if (!output.open(NativePath(outputPath), TextWriter::Mode::WholeOrNothing)) {
    input.close();
    ui.message(WriteFailedText(outputPath, u"保存文件无法建立："_qs + outputPath), Buttons::Ok, Icon::Critical,
               u"坐标格式转换"_qs);
    return false;
  }
  if (target == Target::ZhdTask) {
    output.writeAscii("[VER 1.03(*.tsk)] ");
    output.endLine();
  } else if (target == Target::Gps72Transfer || target == Target::Gps72TransferSwapped) {
    output.writeLine(u"索引,点号,N,E,H,备注");
  }
  for (const WriterRow& row : ConversionWriters()) {
    if (row.target == target) {
      writer_ = row.write;
      break;
    }
  }
  state.current.SectionPointTotal = 0;
  return true;
}

void ConversionRun::run() {
  if (!prepare()) return;
  const ReaderFunction reader = ConversionReaderOf(*job.SourceLayoutCodeP);
  if (reader == ReadCassPoint && !parallelism.inOrder) {
    if (const PointLineLayout* layout = FindPointLineLayout(job.OutputFormatCode)) return convertPointLines(*layout);
  }
  for (;;) {
    if (input.atEnd()) {
      // A BEGIN file ending on a line that no point follows ("notes" after END, "-5" without its
      // elevation) is refused naming the line, as the computation and the check refuse it.
      if (!BeginLineWithoutPoints.isEmpty() && !input.stopped()) {
        ui.message(VerticalEndMessage(BeginLineWithoutPoints, BeginStationBefore, u"转换停止，没有写入任何文件。"_qs,
                                      QDir::toNativeSeparators(job.ConverterInputFileName)),
                   Buttons::Ok, Icon::Critical, u"begin题头数据转换错误提示"_qs);
        return stop();
      }
      if (job.SourceLayoutCodeP == Source::RoadPoints) {
        EndMarker = true;
        const WriteStep step = handOver();
        if (step == WriteStep::Stop) return stop();
      }
      return finish();
    }
    if (reader == nullptr) {
      ui.message(u"选择数据类型错误。"_qs, Buttons::Ok, Icon::Critical, u"数据转换错误提示"_qs);
      return stop();
    }
    const ReadStep step = reader(*this);
    if (step == ReadStep::Stop) return stop();
    if (step == ReadStep::Skip) continue;
    ++PointsRead;
    // A copy, not a shared one: the reader decodes the next code into point.Code's own storage.
    LastCode.resize(0);
    LastCode.append(point.Code);
    const WriteStep written = handOver();
    if (written == WriteStep::Stop) return stop();
    if (written == WriteStep::Finish) return finish();
  }
}

namespace {

// What the screening found of a plain line (IsPlainCassLine): where its four commas are, and its
// numbers.
struct PlainCassFields {
  size_t commas[4] = {};
  CassNumbers numbers;
};
struct PointLineIn {
  std::string line;
  bool plain = false;
  PlainCassFields fields;  // when plain
};
struct PointLineOut {
  QByteArray bytes;
  bool undefinedCode = false;
};
// What a worker keeps from point to point: the point's storage, and what its codes were found to be
// (looked up once a worker: a lookup copies the shared feature name, whose count all workers would
// otherwise keep changing).
struct alignas(64) PointLineScratch {
  ConversionPoint point;
  std::string code;  // a plain line's code, lower-cased
  QString key;
  QString feature;
  QHash<QString, bool> undefined;

  bool isUndefined(const QString& code, bool lookUp) {
    if (const auto it = undefined.constFind(code); it != undefined.constEnd()) return it.value();
    const bool result = CodeIsUndefined(code, lookUp, key, feature);
    if (undefined.size() < 4096) undefined.insert(code, result);
    return result;
  }
  // The same for a plain line's ASCII code (`code`): points in a row mostly share their code, so the
  // answer for the code before is taken again without decoding and hashing it (a tenth of a run).
  bool asciiCodeIsUndefined(bool lookUp) {
    if (lastCodeAnswered && code == lastCode) return lastUndefined;
    ConversionRun::setText(point.Code, code);
    lastUndefined = isUndefined(point.Code, lookUp);
    lastCode.assign(code);
    lastCodeAnswered = true;
    return lastUndefined;
  }
  std::string lastCode;
  bool lastUndefined = false;
  bool lastCodeAnswered = false;
};

// A line with nothing for the reading thread to do: four commas, a code other than "n", no minus
// sign in the northing, sound number fields (ScreenCassLine returns HandOver for it, and does nothing
// else).
bool IsPlainCassLine(std::string_view line, PlainCassFields& fields) {
  // An empty view may hold no bytes at all (data() null), which memchr must not be given.
  if (line.empty()) return false;
  const char* const begin = line.data();
  const char* const end = begin + line.size();
  const char* commas[5];
  int n = 0;
  for (const char* from = begin; n < 5; ++n) {
    const void* at = std::memchr(from, ',', static_cast<size_t>(end - from));
    if (at == nullptr) break;
    commas[n] = static_cast<const char*>(at);
    from = commas[n] + 1;
  }
  if (n != 4) return false;
  const char* code = commas[0] + 1;
  while (code < commas[1] && *code == ' ') ++code;
  if (commas[1] - code == 1 && (*code == 'n' || *code == 'N')) return false;
  if (std::memchr(commas[2] + 1, '-', static_cast<size_t>(commas[3] - commas[2] - 1)) != nullptr) return false;
  // A damaged number field is the screening's to refuse.
  const auto between = [](const char* from, const char* to) { return std::string_view(from, static_cast<size_t>(to - from)); };
  if (!CassNumbersSound(between(commas[1] + 1, commas[2]), between(commas[2] + 1, commas[3]),
                        between(commas[3] + 1, end), &fields.numbers)) {
    return false;
  }
  for (int k = 0; k < 4; ++k) fields.commas[k] = static_cast<size_t>(commas[k] - begin);
  return true;
}

bool IsAscii(std::string_view bytes) {
  for (const char b : bytes) {
    if (static_cast<unsigned char>(b) >= 0x80) return false;
  }
  return true;
}

// The point of a plain line whose name and code are ASCII, read where it lies (CassLinePoint), its
// code, lower-cased, in s.code for the lookup (asciiCodeIsUndefined); false for any other line, which
// is decoded (TakeCassPoint). The fields are cut as ByteFieldCutter cuts them.
bool TakePlainCassPoint(const PointLineIn& in, PointLineScratch& s, CassLinePoint& p) {
  if (!in.plain) return false;
  const std::string_view line = in.line;
  const size_t* commas = in.fields.commas;
  const std::string_view name = TrimBlanks(line.substr(0, commas[0]));
  const std::string_view code = TrimBlanksLeft(line.substr(commas[0] + 1, commas[1] - commas[0] - 1));
  if (!IsAscii(name) || !IsAscii(code)) return false;
  s.code.assign(code);
  for (char& c : s.code) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  p.Name = name;
  p.Code = s.code;
  p.Height = TrimBlanks(line.substr(commas[3] + 1));
  p.East = TrimBlanks(line.substr(commas[1] + 1, commas[2] - commas[1] - 1));
  p.North = TrimBlanks(line.substr(commas[2] + 1, commas[3] - commas[2] - 1));
  p.east = in.fields.numbers.east;
  // The decoded point holds its northing as a plain number (SetCassNorth) and reads that text. A
  // northing that is its plain text already (PlainLengthInField) reads back as itself.
  p.north = in.fields.numbers.north;
  if (PlainLengthInField(p.North) == 0) {
    char north[kNumberTextChars];
    const char* northEnd = PlainNumberChars(p.north, Precision::Double, north);
    p.north = PassedFieldValue(std::string_view(north, static_cast<size_t>(northEnd - north)));
  }
  p.height = in.fields.numbers.height;
  return true;
}

}  // namespace

void ConversionRun::convertPointLines(const PointLineLayout& layout) {
  const bool lookUp = job.OutputFormatCode != Target::CassCodeFirst;
  const unsigned threads = parallelism.workerCount();
  std::vector<PointLineScratch> scratch(threads);
  int written = 0;
  int undefined = 0;
  OrderedRun<PointLineIn, PointLineOut> lines(
      [&](PointLineIn& in, PointLineOut& out, unsigned worker) {
        PointLineScratch& s = scratch[worker];
        out.bytes.resize(0);
        if (CassLinePoint p; TakePlainCassPoint(in, s, p)) {
          out.undefinedCode = s.asciiCodeIsUndefined(lookUp);
          WritePointLineBytes(out.bytes, p, job, layout);
          return;
        }
        ByteFieldCutter c(in.line);
        TakeCassPoint(c, s.point);
        out.undefinedCode = s.isUndefined(s.point.Code, lookUp);
        WritePointLineBytes(out.bytes, s.point, job, layout);
      },
      [&](PointLineOut& out) {
        output.writeBytes(out.bytes);
        ++written;
        undefined += out.undefinedCode ? 1 : 0;
      },
      Parallelism{threads, parallelism.batchOr(2048), parallelism.inFlight});

  // The run's records as one thread leaves them: the counts, the code of the last point written, and
  // the code last looked up (a refused line's, else the last point's).
  // The last line handed over stays in its item: nothing fills items again once finish() has run.
  const std::string* last = nullptr;
  const auto settle = [&](bool refusedLineLookedUp) {
    lines.finish();
    RecordCount += written;
    RunCounter += undefined;
    if (last == nullptr) return;
    ByteFieldCutter c(*last);
    SetCassCode(LastCode, c.field(2));
    if (!refusedLineLookedUp) codeIsUndefined(LastCode);
  };
  for (;;) {
    if (input.atEnd()) {
      settle(false);
      return finish();
    }
    std::string_view line;
    readLine(line);
    // The item is taken only for a line handed over: taking one may move the batch's items, and
    // `last` must stay valid when the screening stops the run.
    PlainCassFields fields;
    const bool plain = IsPlainCassLine(line, fields);
    if (!plain) {
      ByteFieldCutter c(line);
      bool codeRead = false;
      const ReadStep step = ScreenCassLine(*this, line, c, codeRead);
      if (step == ReadStep::Skip) continue;
      if (step == ReadStep::Stop) {
        settle(codeRead);
        if (codeRead) countCodeOfLine(c.field(2));
        return stop();
      }
    }
    PointLineIn& in = lines.slot();
    in.line.assign(line);
    in.plain = plain;
    in.fields = fields;
    lines.commit();
    last = &in.line;
  }
}

void ConversionRun::finish() {
  // A line past the reader's bound ended the reading, not the file: refused, nothing written.
  if (input.stopped()) {
    output.discard();
    ui.message(overlongMessage(), Buttons::Ok, Icon::Critical, u"坐标格式转换"_qs);
    input.close();
    return;
  }
  input.close();
  // A range that was opened at its start point and never met its end point (the end missing, or
  // before the start) would run to the end of the file: refused, nothing written.
  if (marksRangeStart() && RecordCount > 0 && !RangeEndReached) {
    output.discard();
    ui.message(u"终点点号“"_qs + ShortExcerpt(TrimBlanks(job.EndStationText)) + u"”在起点点号“"_qs +
                   ShortExcerpt(TrimBlanks(job.StartStationText)) + u"”之后没有找到（终点点号不存在，或在起点之前），没有生成文件。\r"_qs +
                   FileEndsMessage(job.ConverterInputFileName),
               Buttons::Ok, Icon::Critical, u"坐标格式转换"_qs);
    port.focusStartPointBox();
    return;
  }
  // The pcy target counts no record and reports nothing: a source in which no point was found
  // writes nothing and says so, as the other targets do.
  if (PointsRead == 0 && job.OutputFormatCode == CoordinateTarget::Adjustment) {
    output.discard();
    ui.message(NothingToDoMessage(job.ConverterInputFileName), Buttons::Ok, Icon::Exclamation, u"坐标格式转换"_qs);
    return;
  }
  // No record converted: nothing is written, and the report says why (ReportConversion).
  if (RecordCount == 0 && ConversionCountsRecords(job.OutputFormatCode)) {
    output.discard();
  } else if (!output.commit()) {
    ui.message(WriteFailedText(job.ConverterOptionText, u"保存文件写入失败，数据不完整："_qs + job.ConverterOptionText),
               Buttons::Ok, Icon::Critical,
               u"坐标格式转换"_qs);
    return;
  }
  ReportConversion(*this);
}

Made<CoordinateConversionJob> MakeCoordinateConversionJob(const CoordinateConversionBoxes& boxes) {
  const QString title = u"转换操作错误提示"_qs;
  const auto refuse = [&](const QString& text, const char* box = nullptr, const QString& otherTitle = QString()) {
    return BoxRefusal{text, otherTitle.isEmpty() ? title : otherTitle, Icon::Critical, box ? QString::fromLatin1(box) : QString()};
  };
  const auto isSelected = [&](const char* control) {
    return boxes.sourceControl == QLatin1StringView(control) || boxes.targetControl == QLatin1StringView(control);
  };
  if (TrimBlanks(boxes.InputFileName).isEmpty()) return refuse(u"无原始文件名。"_qs, "Text1");
  if (TrimBlanks(boxes.SaveFileName).isEmpty()) return refuse(u"无保存文件名。"_qs, "Text2");
  CoordinateConversionJob job;
  job.CustomCodeText = TrimBlanks(boxes.CustomCodeText);
  if (isSelected("Option50") && job.CustomCodeText.isEmpty()) return refuse(u"还没输入自定义代码！"_qs);
  // Each correction read whole: empty is no correction, anything but one number is refused (a typo
  // would otherwise shift every point by its leading digits).
  double shifts[3] = {0, 0, 0};
  const QString* const texts[] = {&boxes.ShiftNText, &boxes.ShiftEText, &boxes.ShiftHText};
  const char* const names[] = {"Text4", "Text5", "Text3"};
  const char16_t* const captions[] = {u"北坐标改正值", u"东坐标改正值", u"高程改正值"};
  for (int i = 0; i < 3; ++i) {
    const std::optional<double> v = BoxValue(*texts[i]);
    if (!v) return refuse(QString::fromUtf16(captions[i]) + u"不是数字："_qs + ShortExcerpt(*texts[i]), names[i]);
    shifts[i] = *v;
  }
  const bool standardWater = isSelected("Option44");
  if (standardWater) {
    if (shifts[2] == 0) return refuse(u"正在进行水下点高程计算，标准水面高不能为空值！"_qs);
    if (shifts[0] != 0 || shifts[1] != 0) return refuse(u"正在进行水下点高程计算，暂不进行坐标改正！"_qs);
    job.StandardWaterLevel = shifts[2];
  } else {
    job.ShiftN = shifts[0];
    job.ShiftE = shifts[1];
    job.ShiftH = shifts[2];
  }
  const ConversionOption* source = FindConversionOption(QLatin1StringView(boxes.sourceControl.toLatin1()));
  if (source && source->source) {
    job.SourceLayoutCodeP = CoordinateSourceOf(QStringView(source->runWord));
    if (boxes.sourceControl == u"Option8" && isSelected("hclineKOption")) job.SourceLayoutCodeP = Source::CassLinePairs;
  }
  // A target that gives no word of its own runs with the word the settings or the last run left.
  QStringView targetWord = boxes.OutputFormatCode;
  const ConversionOption* target = FindConversionOption(QLatin1StringView(boxes.targetControl.toLatin1()));
  if (target && !target->source && target->runWord) targetWord = QStringView(target->runWord);
  job.OutputFormatCode = CoordinateTargetOf(targetWord);
  if (!job.OutputFormatCode) job.UnknownTargetWord = targetWord.toString();
  if (boxes.targetControl == u"Option13" && isSelected("HcLineOption")) job.OutputFormatCode = Target::LibraryAsPoints;
  job.ConverterInputFileName = boxes.InputFileName;
  job.ConverterOptionText = SuffixedOutputName(boxes.SaveFileName, job.CustomCodeText, isSelected);
  if (isSelected("HcLineOption") && isSelected("hclineKOption")) {
    return refuse(u"数据格式相同互相转换无意义！"_qs, nullptr, u"转换操作错误提示!"_qs);
  }
  // As typed: the messages quote them so; the points' names are compared without regard to case.
  job.StartStationText = TrimBlanks(boxes.StartStationText);
  job.EndStationText = TrimBlanks(boxes.EndStationText);
  return job;
}

void ConvertCoordinateFile(const CoordinateConversionJob& job, CoordinatesState state, Ui& ui, ConversionPort& port,
                           const Parallelism& parallelism) {
  ConversionRun run(job, state, ui, port, parallelism);
  run.run();
}

}  // namespace velmora
