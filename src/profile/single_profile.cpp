#include "profile/single_profile.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "drawing/page_finishing.h"
#include "drawing/countersign_block.h"
#include "drawing/dxf_writer.h"
#include "drawing/parallel_dxf.h"
#include "drawing/plan_sketch.h"
#include "drawing/profile_paper.h"
#include "drawing/profile_sheet.h"
#include "drawing/profile_sheets.h"
#include "drawing/row_texts.h"
#include "drawing/section_sheet.h"
#include "drawing/staged_dxf_sink.h"
#include "drawing/symbol_library.h"
#include "drawing/title_block.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "profile/profile_state.h"
#include "platform/replace_question.h"

namespace velmora {

namespace {

enum class Style { Grid, Lines, Nky };

const QString kZdz = QStringLiteral("ZDZ");
const QString kHz = QStringLiteral("Hztxt");
const QString kLt = QStringLiteral("lt");
const QString kErrorTitle = QStringLiteral("绘单一纵断图错误提示");
const QString kNoSectionTitle = QStringLiteral("绘无横断数据纵断图提示");
// The progress window the profile drawn from sections shows too.
const QString kProgress = QStringLiteral("zdjd");
const QString kEndTitle = QStringLiteral("绘图完成提示");
// A run stopped from its progress window says so under a title of its own, not the finished one.
const QString kStopTitle = QStringLiteral("绘图停止提示");
constexpr int kMaxSeries = 11;

// Tenths of millimetres, halves to the even number (positions on a sheet).
long long Tenths(float mm) {
  const double r = std::nearbyint(static_cast<double>(10.0f * mm));
  if (!(std::fabs(r) < 9.0e15)) return 0;
  return static_cast<long long>(r);
}

bool StartsWithK(const QString& s) { return s.startsWith(QLatin1Char('K')) || s.startsWith(QLatin1Char('k')); }
QString WithoutK(const QString& s) { return StartsWithK(s) ? s.mid(1) : s; }

// The series number of a row code ("1" to "11"), 0 for any other code.
int SeriesOfCode(const QString& code) {
  static const QStringList codes{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
  return static_cast<int>(codes.indexOf(code)) + 1;
}

// The input's name without folder and extension; a file in a drive's root folder keeps its "\".
QString InputBaseName(const QString& source) {
  const qsizetype sep = LastSeparator(source);
  QString name = sep >= 0 && sep <= 3 ? source.mid(sep) : source.mid(sep + 1);
  static const QStringList four{".txt", ".dat", ".bak", ".ism", ".csv", ".ccl", ".cgh", ".hdm", ".zdm"};
  name = CutExtension(name, four);
  if (HasExtension(name, u".zd") || HasExtension(name, u".hd")) name.chop(3);
  return name;
}

// An elevation field. Nearly all are plain ASCII numbers: their number is read strictly from the
// bytes (value, Token::Number) without decoding the field or building a text a field. Any other field
// ("10O.5", "60.8p", "1e400") is decoded into `tok` and trimmed (Token::Text), for the checks made on
// its text.
enum class Token { End, Number, Text };

// An elevation is a number within a single's range, as the section files hold elevations: "1e300"
// is a typo, drawn as a line a 1E+301 mm high or written as a 301-digit value.
template <typename Text>
std::optional<double> ElevationNumber(Text text) {
  const std::optional<double> v = StrictNumber(text);
  if (v && std::fabs(*v) <= static_cast<double>(std::numeric_limits<float>::max())) return v;
  return std::nullopt;
}

// What is wrong with an elevation field that ElevationNumber refuses, after the station: empty, a
// number out of range, or no number.
QString ElevationFault(const QString& tok) {
  if (IsBlankField(tok)) return QStringLiteral("高程位置为空");
  if (StrictNumber(tok)) return QStringLiteral("高程位置数值超出范围,") + ShortExcerpt(tok);
  return QStringLiteral("高程位置非法输入字符,") + ShortExcerpt(tok);
}

Token ReadElevation(TextReader& in, QString& tok, double& value) {
  std::string_view raw;
  if (!in.readToken(raw)) return Token::End;
  const std::string_view bytes = TrimBlanks(raw);
  const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  if (!bytes.empty() && bytes.back() >= '0' && bytes.back() <= '9' && std::all_of(bytes.begin(), bytes.end(), ascii)) {
    if (const std::optional<double> v = ElevationNumber(bytes)) {
      value = *v;
      return Token::Number;
    }
  }
  DecodeGbkInto(raw, tok);
  tok = TrimBlanks(tok);
  return Token::Text;
}

// A standard station's metres: "km+m", or "km-m" before the origin ("0-050" is -50).
double StandardStationValue(const QString& station) {
  return (station.contains(QLatin1Char('+')) ? StationValueReduced(station) : StationValueSigned(station)).value_or(0);
}

// The value of a standard station "km+m" made of digits and one point alone, from its bytes (the
// number of the text without its "+"); nullopt for any other station, which the text rule values.
std::optional<double> PlainStationValue(std::string_view station, std::string& joined) {
  const size_t plus = station.find('+');
  if (plus == std::string_view::npos || station.size() > 40) return std::nullopt;
  joined.assign(station.substr(0, plus));
  joined.append(station.substr(plus + 1));
  for (const char c : joined) {
    if ((c < '0' || c > '9') && c != '.') return std::nullopt;
  }
  // Digits and points joined are one number or none ("1.2.3"); a number beyond a double's range is
  // none either: the text rule values or refuses both.
  const std::optional<double> v = StrictNumber(std::string_view(joined));
  if (!v || *v == 0) return std::nullopt;
  return v;
}

// One record of the input as a pass reads it.
struct Record {
  QString token;    // the station token as read (trimmed)
  QString station;  // without a leading "K" and, in the standard form, without its feature code
  QString label;    // the "ZH" text of the vertical-line style: code cut off, "K" kept
  QString code;     // the station's plan-sketch code ("shuzi" when none)
  double value = 0;
  bool entry = false;     // a plan-sketch entry ("p"/"pp" in place of the first value)
  QString entryText;      // the entry's text without its marker
  std::array<double, kMaxSeries + 1> ProfileSeriesValues{};  // series 1..N
};

enum class Read { Ok, End, Stop };

// A record pass 1 read, kept for the drawing pass in little room (storing them costs the reading
// thread more than their size): where its station field's bytes end in the run's kept text (they
// begin where the record before ends), and 1 + the index of its entry text, 0 for a station. A
// standard station ending in a digit reads alike in both passes (no code to cut or ask about): its
// decoded token and value are kept too, and the drawing pass takes them instead of reading it again. Its
// series values are the run's kept values from ProfileSeriesCount times its index on.
struct KeptRecord {
  uint32_t textEnd = 0;
  uint32_t entry = 0;
  uint32_t token = 0;  // 1 + the index of its token and value when the drawing pass takes pass 1's reading
};

// The records pass 1 keeps stay below this many bytes (about 500,000 stations of three series); a
// longer file is read again.
constexpr size_t kKeptBytes = 24u << 20;

class SingleProfileRun {
 public:
  SingleProfileRun(ProfileState state, Ui& ui, Style style, const Parallelism& parallelism)
      : st_(state),
        ui_(ui),
        style_(style),
        o_(state.drawing),
        rows_(state.profileRows),
        job_(state.job),
        standard_(job_.StationKindFlag == StationFormKind::Standard),
        parallelism_(parallelism) {}
  // The sheet pieces read the run's members on the workers: they stop before any member goes.
  ~SingleProfileRun() { pieces_.stop(); }
  SingleProfileRun(const SingleProfileRun&) = delete;
  SingleProfileRun& operator=(const SingleProfileRun&) = delete;
  void run();
  RunEnd end() const { return end_; }

 private:
  bool refuse(const QString& text) {
    ui_.message(text, Buttons::Ok, Icon::Critical, kErrorTitle);
    return false;
  }
  bool standard() const { return standard_; }
  bool lines() const { return style_ != Style::Grid; }
  int series(int k) const { return series_[static_cast<size_t>(k)]; }
  const QString& code(int k) const { return rows_.ProfileRowCodes[static_cast<size_t>(k)]; }
  double b(int k) const { return b_[static_cast<size_t>(k)]; }
  double ox() const { return st_.run.PageOriginX.number(); }
  double oy() const { return st_.run.PageOriginY.number(); }
  double profileY(double e) const { return y0_ + static_cast<double>(v_) * (e - base_); }

  bool checkJob();
  bool stationRange();
  void stackRows();
  bool openReader(TextReader& in);
  bool readStationToken(TextReader& in, std::string_view& token);
  bool askCode(const Record& rec, const QString& cls);
  // stationBytes: where the station field's bytes are kept, when a caller keeps them.
  Read readRecord(TextReader& in, Record& rec, bool pass1, std::string* stationBytes = nullptr);
  Read readStation(std::string_view bytes, Record& rec, bool pass1);
  Read readFields(TextReader& in, Record& rec, bool pass1);
  void splitEntry(Record& rec);
  void keep(std::string_view station, const Record& rec);
  void reserveKept();
  Read nextKept(Record& rec);
  bool pass1();
  bool reliefFits();
  bool openOutputs();
  void pass2();
  void setOrigin() {
    st_.run.PageOriginX = DxfValue::single((w_ + 50) * static_cast<float>(c_ - 1));
    st_.run.PageOriginY = DxfValue::single(-static_cast<float>(r_ - 1) * (h_ + 40));
  }
  void nextSheet() {
    if (++c_ > o_.PageColumns) {
      c_ = 1;
      ++r_;
    }
    setOrigin();
  }
  // A sheet's origin and its place in the grid of sheets.
  struct Place {
    double ox = 0, oy = 0;
    int c = 1, r = 1;
  };
  Place place() const { return {ox(), oy(), c_, r_}; }
  // The origin of the sheet `ahead` positions after the one at `at` (before it when negative).
  std::pair<double, double> originAhead(long long ahead) const { return originAhead(place(), ahead); }
  std::pair<double, double> originAhead(const Place& at, long long ahead) const {
    const long long n =
        std::max<long long>(static_cast<long long>(at.r - 1) * o_.PageColumns + (at.c - 1) + ahead, 0);
    const long long c = n % o_.PageColumns + 1;
    const long long r = n / o_.PageColumns + 1;
    return {DxfValue::single((w_ + 50) * static_cast<float>(c - 1)).number(),
            DxfValue::single(-static_cast<float>(r - 1) * (h_ + 40)).number()};
  }
  double sheetMm() const { return static_cast<double>(Tenths(o_.SheetDrawLength)) / 10; }
  bool titleBlockWanted() const { return o_.TitleBlockFlag; }
  // What a station's table texts, profile lines and point-file line need besides the run's fixed
  // layout: they are drawn on a worker (pieces_), which reads nothing the run changes as it goes.
  // Handed over as plain bytes, this header followed by the characters of the station's label and
  // of its station text: a piece holding texts of its own cost the run's thread more to make and
  // let go than the worker spent drawing it.
  struct StationLines {
    const SingleProfileRun* run;
    Place at;
    double p;       // the station's x in the drawing
    double q;       // and on its sheet
    double vPos;    // the previous station's x on the sheet (before it when it lay on an earlier one)
    double prevJj;
    double value;   // the station's value
    std::array<double, kMaxSeries + 1> prev;
    std::array<double, kMaxSeries + 1> cur;  // the station's series values
    // Each row's text x, moved clear of the row's text before it (RowTextStagger): 0 unused.
    std::array<double, ProfileRowTable::MaxRows + 1> rowX;
    bool point;     // the station has its line in the point file
    qsizetype labelSize, stationSize;
  };
  static_assert(std::is_trivially_copyable_v<StationLines>);
  static void DrawStationPiece(DxfWriter& dxf, QByteArray& side, const char* data, size_t size);
  void deferStation(const Record& rec, double p, double q, double vPos, bool point);
  void stationLines(DxfWriter& dxf, const StationLines& s, const QString& label, const QString& station) const;
  void lineAcross(DxfWriter& dxf, const Place& at, const QString& layer, double a, double va, double b, double vb) const;
  void closeFullSheet();
  bool drawStation(const Record& rec);  // false when the drawing is complete
  void rowTexts(DxfWriter& dxf, const StationLines& s, const QString& label, const QString& station) const;
  void planSketch(const Record& rec, double p);
  void drawEntry(const Record& rec);
  void closeSheet(bool centreLine, double p);
  void sheetFurniture(DxfWriter& dxf, DrawingOptions& o, const DrawingRunState& run, const ProfileSheetInputs& in,
                      const DxfValue& length, bool centreLine, double p) const;
  void pointLine(QByteArray& out, const StationLines& s, const QString& station) const;
  void finish();
  void fail() {
    pieces_.stop();
    file_.close();
    points_.discard();
    ui_.progressClose(kProgress);
  }

  // Close stations' row texts kept apart: a station added 1.4 m from another stood on it at 1:1000.
  RowTextStagger rowStagger_;
  std::vector<QString> cut_;  // the stations whose profile lines were cut at the frame's top
  ProfileState st_;
  Ui& ui_;
  RunEnd end_ = RunEnd::NotWritten;
  Style style_;
  DrawingOptions& o_;
  ProfileRowTable& rows_;
  JobParameters& job_;
  // Standard stations ("km+m"): the window's station kind, asked for at every station and fixed for the run.
  const bool standard_;
  // Each row's series (SeriesOfCode of its code), and whether a row shows the intervals ("JJ"): every
  // station asks for them row by row.
  std::vector<int> series_;
  bool hasJj_ = false;

  QString typedStart_, typedEnd_;
  double kx_ = 0;
  float v_ = 0;
  QString vText_, hText_;
  float w_ = 0, h_ = 0;
  int count_ = 0;
  int ProfileSeriesCount = 0;
  std::vector<double> b_;
  int p_ = 0;
  double centre_ = 0, y0_ = 0;
  int base_ = 0;
  QString pointPath_;
  std::vector<QString> nameChars_;
  ProfileSheetInputs in_;
  // The drawing and the point file are put in place together (CommitAll), once both are stored.
  StagedDxfSink drawing_;
  DxfWriter file_;
  // The sheets' grids (their crosses) and the station texts and lines are drawn on workers, the rest
  // in order through pieces_.front().
  const Parallelism parallelism_;
  ParallelDxf pieces_{file_, parallelism_, 256};
  DxfWriter& dxf_ = pieces_.front();
  TextWriter points_;
  bool pointsOn_ = false;
  // The sheet total was typed, not counted: the drawing's last sheet may not pass it.
  bool typedTotal_ = false;
  int progressMax_ = 0;
  double runStart_ = 0;
  std::string joined_;     // a station's digits without its "+", read as its value
  // Pass 1's records, in order, for the drawing pass (not the reclamation style, whose records hold
  // more): it takes them instead of tokenizing the file and reading its numbers a second time.
  // keptToEnd_: pass 1 read to the end of the file.
  std::vector<KeptRecord> kept_;
  std::string keptText_;
  std::vector<double> keptValues_;
  std::vector<QString> keptEntries_;
  std::vector<QString> keptTokens_;
  std::vector<double> keptStations_;
  bool keptOn_ = false;
  bool keptToEnd_ = false;
  // The records at the end station (a station measured twice there is kept: each is drawn) and
  // those drawn so far.
  int endStations_ = 0;
  int endStationsDrawn_ = 0;
  size_t keptBytes_ = 0;
  size_t keptNext_ = 0;
  std::string stationBytes_;
  std::string pieceBytes_;  // a station piece's bytes as they are handed over

  // Pass 1 results.
  double lowest_ = 0;
  double highest_ = 0;  // the highest series value in the range, and its station
  QString highestStation_;
  std::array<double, kMaxSeries + 1> startValues_{};

  // Pass 2 state.
  int c_ = 1, r_ = 1;
  long long sheetBase_ = 0;  // running length (tenths of mm from StartStationValue) where this sheet begins
  long long prevPos_ = 0;    // the previous station's position on this sheet, tenths of mm
  std::array<double, kMaxSeries + 1> prev_{};
  std::array<double, kMaxSeries + 1> cur_{};
  double prevJj_ = 0;
  double refStation_ = 0;  // the last regular station drawn and its position on the current sheet
  double refQ_ = 0;
  bool drawnAny_ = false;
  double q_ = 0;            // the position of the last station drawn
  double markY_ = 0;        // the last series point drawn, above the sheet origin
  // Where a callout or an entry's flag stands: on the last point, but low enough that its stem,
  // shelf and name (24 mm up) stay inside the frame over a line cut at the top.
  double markAbove() const { return std::min(markY_, static_cast<double>(h_) - 24); }
  mutable std::atomic<int32_t> rulerStep_{0};  // the ruler step the grids leave in run.SheetCounter
};

bool SingleProfileRun::checkJob() {
  const CheckRunState& chk = st_.check;
  if (chk.PreviewScaleH <= 0 || chk.PreviewScaleV <= 0) {
    return refuse(QStringLiteral("纵横比例尺必须大于0，不能绘图。"));
  }
  if (o_.PageColumns < 1) return refuse(QStringLiteral("每行图幅数必须大于0，不能绘图。"));
  if (!(o_.SheetDrawLength > 0)) {
    return refuse(QStringLiteral("每页绘图长度必须大于0，不能绘图。"));
  }
  count_ = std::clamp<int>(rows_.ProfileRowCount, 0, ProfileRowTable::MaxRows);
  ProfileSeriesCount = 0;
  for (int k = 1; k <= count_; ++k) {
    if (TrimBlanks(rows_.ProfileRowNames[static_cast<size_t>(k)]).isEmpty()) {
      return refuse(QStringLiteral("项数与名称不对应，第 ") + QString::number(k) + QStringLiteral("项没有赋值。"));
    }
    if (SeriesOfCode(code(k)) > 0) ++ProfileSeriesCount;
  }
  // A series is the n-th value of a record: a code beyond the number of series rows would never be
  // read.
  series_.assign(static_cast<size_t>(count_) + 1, 0);
  hasJj_ = false;
  for (int k = 1; k <= count_; ++k) {
    const int n = SeriesOfCode(code(k));
    series_[static_cast<size_t>(k)] = n;
    hasJj_ = hasJj_ || code(k) == QLatin1String("JJ");
    if (n > ProfileSeriesCount) {
      return refuse(QStringLiteral("第 ") + QString::number(k) + QStringLiteral("项的代码 ") + code(k) +
                    QStringLiteral(" 大于高程项数 ") + QString::number(ProfileSeriesCount) +
                    QStringLiteral("，高程代码应从1起连续编号。"));
    }
  }
  TextReader probe;
  if (!probe.open(NativePath(job_.SourceFileName))) {
    return refuse(QStringLiteral("不能打开数据文件：") + job_.SourceFileName);
  }
  if (SameFile(job_.SourceFileName, job_.DxfFileName)) {
    return refuse(QStringLiteral("图形文件不能与数据文件同名：") + job_.DxfFileName);
  }
  return true;
}

bool SingleProfileRun::stationRange() {
  typedStart_ = job_.StartStationText;
  typedEnd_ = job_.EndStationText;
  // A typed "K" goes in every style and form, and the texts keep the shortened form.
  job_.StartStationText = WithoutK(job_.StartStationText);
  job_.EndStationText = WithoutK(job_.EndStationText);
  // The values are the job's (StartStationValue, EndStationValue), read from the boxes by the
  // window's job function (SingleProfileStationReading).
  return true;
}

void SingleProfileRun::stackRows() {
  b_.assign(static_cast<size_t>(count_) + 1, 10);
  rows_.PlanSketchRowIndex = 0;
  for (int k = 1; k <= count_; ++k) {
    const bool plan = code(k) == QLatin1String("PMLT");
    const double height = plan ? rows_.PlanSketchRowHeight : rows_.ProfileRowHeight;
    b_[static_cast<size_t>(k)] = b(k - 1) + rows_.ProfileRowFlags[static_cast<size_t>(k)] * height;
    if (plan) {
      rows_.PlanSketchRowIndex = static_cast<int16_t>(k);
      centre_ = b(k - 1) + (b(k) - b(k - 1)) / 2;
    }
  }
  p_ = rows_.PlanSketchRowIndex;
  y0_ = 10 + b(count_);
  st_.run.ProfileRowCursor = FloorToInt32((static_cast<double>(h_) - b(count_) - 20) / 10);
}

bool SingleProfileRun::openReader(TextReader& in) {
  if (!in.open(NativePath(job_.SourceFileName))) return refuse(QStringLiteral("不能打开数据文件：") + job_.SourceFileName);
  if (style_ != Style::Nky) return true;
  // A reclamation profile file may open with a title line (no comma): it holds no record.
  QString first;
  in.readLine(first);
  if (!first.contains(QLatin1Char(','))) return true;
  in.close();
  return in.open(NativePath(job_.SourceFileName));
}

// The next station field, trimmed, as its bytes (valid until the next read); false at the end.
bool SingleProfileRun::readStationToken(TextReader& in, std::string_view& token) {
  std::string_view raw;
  while (in.readToken(raw)) {
    token = TrimBlanks(raw);
    if (!token.empty()) return true;
  }
  return false;
}

// The question for a station code outside the vocabulary; false when the run ends.
bool SingleProfileRun::askCode(const Record& rec, const QString& cls) {
  int known = 0;
  QString name;
  FeatureNameForCode(cls, known, name);
  if (known != CodeUndefined) return true;
  const Answer a = ui_.message(ShortExcerpt(rec.token) + QStringLiteral(" --- ") + cls + QLatin1Char('\r') +
                                   QStringLiteral("字符没有定义，无法正常使用："),
                               Buttons::AbortRetryIgnore, Icon::None, QStringLiteral("桩号后字符是否合理判断"));
  return a == Answer::Ignore;
}

Read SingleProfileRun::readRecord(TextReader& in, Record& rec, bool pass1, std::string* stationBytes) {
  std::string_view bytes;
  if (!readStationToken(in, bytes)) {
    // A value past the reader's bound ended the reading, not the file.
    if (in.stopped()) {
      refuse(ReadStopMessage(job_.SourceFileName, in));
      return Read::Stop;
    }
    return Read::End;
  }
  if (stationBytes) stationBytes->assign(bytes);
  if (const Read r = readStation(bytes, rec, pass1); r != Read::Ok) return r;
  return readFields(in, rec, pass1);
}

// A new record in `rec` from its station field (`rec` holds the one before), as `pass1` or the
// drawing pass reads it.
Read SingleProfileRun::readStation(std::string_view bytes, Record& rec, bool pass1) {
  // Nearly every station ends in a digit: it has no code to cut or look up. ("+" is never part of a
  // GBK character, so the bytes tell whether the text holds one.)
  const bool plain = bytes.back() >= '0' && bytes.back() <= '9';
  const bool hasPlus = bytes.find('+') != std::string_view::npos;
  const bool west = !hasPlus && standard() && bytes.find('-') != std::string_view::npos &&
                    IsWestStation(WithoutK(DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size()))));
  if (lines() && standard() && !hasPlus && !west) {
    // Named after the station before it (`rec` still holds that record).
    ui_.message((rec.station.isEmpty() ? QStringLiteral("0+000") : ShortExcerpt(rec.station)) + QStringLiteral(" 后位置无桩号，") +
                    QLatin1Char('\r') + QStringLiteral("原因可能是数据格式错误或未正确设置绘图选项！"),
                Buttons::Ok, Icon::Critical, kErrorTitle);
    return Read::Stop;
  }
  rec = Record();
  DecodeGbkInto(bytes, rec.token);
  QString t = rec.token;
  rec.code = QStringLiteral("shuzi");
  if (plain && (standard() || !pass1)) {
    if (standard()) t = WithoutK(t);
    rec.label = rec.token;
  } else if (standard() || !pass1) {
    if (standard()) t = WithoutK(t);
    int length = 0;
    bool flag = false;
    SplitFeatureSuffix(t, length, rec.code, flag, o_.AddedPointsFlag, ui_);
    if (!askCode(rec, rec.code)) return Read::Stop;
    rec.label = standard() ? rec.token.left(rec.token.size() - (length - t.size())) : t;
  }
  if (standard()) {
    // The "+" may have gone with the code ("0+"): such a station has no metres to join.
    if (!t.contains(QLatin1Char('+')) && !IsWestStation(t)) {
      refuse(rec.token + QStringLiteral("后位置无桩号，请检查文件") + job_.SourceFileName);
      return Read::Stop;
    }
    if (bytes.front() == 'K' || bytes.front() == 'k') bytes.remove_prefix(1);
    const std::optional<double> value = plain ? PlainStationValue(bytes, joined_) : std::nullopt;
    rec.value = value ? *value : StandardStationValue(t);
  } else {
    // Stations in metres ("00050", "K00050", "闸上00050") are valued by their number part, the prefix
    // kept as text: the leading digits of "K00050" were none, and it stood at 0.
    rec.value = StationValueFull(pass1 ? rec.token : t);
  }
  // A station beyond any station text stops the run before anything of it is drawn or written.
  if (!StationMetresFitText(rec.value)) {
    refuse(StationTooLargeMessage(rec.token, job_.SourceFileName));
    return Read::Stop;
  }
  rec.station = standard() ? t : (pass1 ? rec.token : t);
  st_.current.CurrentStationText = rec.token;
  return Read::Ok;
}

// The fields after the station: the series values, or a plan-sketch entry.
Read SingleProfileRun::readFields(TextReader& in, Record& rec, bool pass1) {
  const auto shortRecord = [&] {
    if (in.stopped()) {
      refuse(ReadStopMessage(job_.SourceFileName, in));
      return Read::Stop;
    }
    // The record the file ends in is named, not the one before it (the first record has none).
    refuse(WithFileEnd(QStringLiteral("数据文件在桩号 ") + ShortExcerpt(rec.token) +
                           QStringLiteral(" 的记录不完整（高程个数不足），文件已结束，请检查文件") + job_.SourceFileName,
                       job_.SourceFileName));
    return Read::Stop;
  };
  QString tok;
  if (style_ == Style::Nky) {
    if (!in.readToken(tok)) return shortRecord();  // the second field, dropped
    for (int i = 1; i <= ProfileSeriesCount; ++i) {
      const Token field = ReadElevation(in, tok, rec.ProfileSeriesValues[static_cast<size_t>(i)]);
      if (field == Token::End) return shortRecord();
      if (field == Token::Number) continue;
      // The whole field must be a number: "10O.5" ends in a digit and is still a typo.
      const std::optional<double> v = ElevationNumber(tok);
      if (!v) {
        const QString fault = IsBlankField(tok)   ? QStringLiteral("的高程位置为空，返回修改数据！")
                              : StrictNumber(tok) ? QStringLiteral("的高程超出数值范围，返回修改数据！")
                                                  : QStringLiteral("的高程位置应无字符输入，返回修改数据！");
        ui_.message(ShortExcerpt(rec.token) + QLatin1Char('\r') + ShortExcerpt(tok) + fault, Buttons::Ok, Icon::Critical,
                    QStringLiteral("数据结束符错误提示"));
        return Read::Stop;
      }
      rec.ProfileSeriesValues[static_cast<size_t>(i)] = *v;
    }
    // The end-of-line field; a last line without its closing comma simply has none.
    in.readToken(tok);
    rec.code = TrimBlanks(tok).toUpper();
    return Read::Ok;
  }
  for (int i = 1; i <= ProfileSeriesCount; ++i) {
    const Token field = ReadElevation(in, tok, rec.ProfileSeriesValues[static_cast<size_t>(i)]);
    if (field == Token::End) return shortRecord();
    if (field == Token::Number) continue;
    const QChar last = tok.isEmpty() ? QChar() : tok.back().toUpper();
    if (last == QLatin1Char('P')) {
      rec.entry = true;
      rec.entryText = tok;
      if (!pass1) splitEntry(rec);
      return Read::Ok;
    }
    // The whole field must be a number, not only its last character: "10O.5" is a typo too.
    const std::optional<double> v = ElevationNumber(tok);
    if (!v) {
      const QString text = rec.token + ElevationFault(tok);
      ui_.message(text, Buttons::AbortRetryIgnore, Icon::None, kNoSectionTitle);
      ui_.message(text, Buttons::Ok, Icon::Critical, kErrorTitle);
      return Read::Stop;
    }
    rec.ProfileSeriesValues[static_cast<size_t>(i)] = *v;
  }
  return Read::Ok;
}

// The drawing pass cuts a code off an entry's text (pass 1 keeps it as read).
void SingleProfileRun::splitEntry(Record& rec) {
  int length = 0;
  QString cls;
  bool flag = false;
  SplitFeatureSuffixP(rec.entryText, length, cls, flag, o_.AddedPointsFlag, ui_);
}

void SingleProfileRun::keep(std::string_view station, const Record& rec) {
  const bool token = standard() && station.back() >= '0' && station.back() <= '9';
  keptBytes_ += sizeof(KeptRecord) + static_cast<size_t>(ProfileSeriesCount) * sizeof(double) + station.size() +
                (rec.entry ? sizeof(QString) : 0) +
                (token ? sizeof(QString) + sizeof(double) + 32 + 2 * static_cast<size_t>(rec.token.size()) : 0);
  if (!keptOn_ || keptBytes_ > kKeptBytes) {
    if (keptOn_) {  // their memory goes at once
      std::vector<KeptRecord>().swap(kept_);
      std::string().swap(keptText_);
      std::vector<double>().swap(keptValues_);
      std::vector<QString>().swap(keptEntries_);
      std::vector<QString>().swap(keptTokens_);
      std::vector<double>().swap(keptStations_);
    }
    keptOn_ = false;
    return;
  }
  keptText_.append(station);
  uint32_t entry = 0;
  if (rec.entry) {
    keptEntries_.push_back(rec.entryText);
    entry = static_cast<uint32_t>(keptEntries_.size());
  }
  if (token) {
    keptTokens_.push_back(rec.token);
    keptStations_.push_back(rec.value);
  }
  kept_.push_back({static_cast<uint32_t>(keptText_.size()), entry, token ? static_cast<uint32_t>(keptTokens_.size()) : 0});
  const size_t at = keptValues_.size();
  keptValues_.resize(at + static_cast<size_t>(ProfileSeriesCount));
  std::copy_n(rec.ProfileSeriesValues.begin() + 1, ProfileSeriesCount, keptValues_.begin() + static_cast<std::ptrdiff_t>(at));
}

// Room for the records pass 1 may keep, from the file's size (a record takes at least a byte a field
// and its separator) and the bound on what is kept: grown record by record, the stores copied
// themselves over and over into fresh memory.
void SingleProfileRun::reserveKept() {
  const size_t record = sizeof(KeptRecord) + static_cast<size_t>(ProfileSeriesCount) * sizeof(double);
  const auto fileSize = static_cast<size_t>(std::max<qint64>(QFileInfo(job_.SourceFileName).size(), 0));
  const size_t records = std::min(fileSize / (2 * (static_cast<size_t>(ProfileSeriesCount) + 1)), kKeptBytes / record) + 1;
  kept_.reserve(records);
  keptValues_.reserve(records * static_cast<size_t>(ProfileSeriesCount));
  keptText_.reserve(std::min(fileSize, kKeptBytes));
  if (standard()) {
    keptTokens_.reserve(records);
    keptStations_.reserve(records);
  }
}

// The drawing pass's next record from those pass 1 kept: the station is read again as that pass
// reads it (its messages and questions come as they would), the fields are taken as pass 1 read
// them, and an entry's text is split as the drawing pass splits it.
Read SingleProfileRun::nextKept(Record& rec) {
  const size_t i = keptNext_++;
  const KeptRecord& k = kept_[i];
  const size_t from = i == 0 ? 0 : kept_[i - 1].textEnd;
  const std::string_view station(keptText_.data() + from, k.textEnd - from);
  if (k.token) {
    // As readStation reads a standard station ending in a digit.
    const QString& token = keptTokens_[k.token - 1];
    rec = Record();
    rec.token = token;
    rec.label = token;
    rec.station = WithoutK(token);
    rec.code = QStringLiteral("shuzi");
    rec.value = keptStations_[k.token - 1];
    st_.current.CurrentStationText = token;
  } else if (const Read r = readStation(station, rec, false); r != Read::Ok) {
    return r;
  }
  // An entry keeps the values read before its text, as a reading leaves them.
  std::copy_n(keptValues_.begin() + static_cast<std::ptrdiff_t>(i * static_cast<size_t>(ProfileSeriesCount)),
              ProfileSeriesCount, rec.ProfileSeriesValues.begin() + 1);
  rec.entry = k.entry != 0;
  if (rec.entry) {
    rec.entryText = keptEntries_[k.entry - 1];
    splitEntry(rec);
    return Read::Ok;
  }
  return Read::Ok;
}

bool SingleProfileRun::pass1() {
  TextReader in;
  if (!openReader(in)) return false;
  bool startFound = false;
  Record rec;
  QString lastStation;  // the last regular record's station and value
  double lastValue = 0;
  keptOn_ = style_ != Style::Nky;
  if (keptOn_) reserveKept();
  std::optional<double> before;  // the station of the record before
  QString beforeText;
  // The refusal found before the start station (the start is no station of the file, or the first
  // record past it lies past the end too): the rest is read for a station stepping back, which is
  // named instead (0+500, 0+400, 0+000 from 0+000: the start and the range lie in the file, behind).
  std::function<bool()> refusal;
  highestStation_.clear();
  for (bool any = false;; any = true) {
    const Read rd = readRecord(in, rec, true, &stationBytes_);
    if (rd == Read::Stop) return false;
    if (rd == Read::End && !any) return refuse(NothingToDoMessage(job_.SourceFileName));
    if (rd == Read::Ok) {
      keep(stationBytes_, rec);
      // A station lower than the one before it would be drawn behind it; equal stations are drawn
      // as they come.
      if (before && rec.value < *before) {
        return refuse(StationStepsBackMessage(beforeText, rec.station, job_.SourceFileName));
      }
      before = rec.value;
      beforeText = rec.station;
    }
    if (refusal) {
      if (rd != Read::End) continue;
      return refusal();
    }
    if (rd == Read::End) {
      keptToEnd_ = true;
      // Every record lies before the start: none in the range.
      if (!startFound) return refuse(NothingToDoMessage(job_.SourceFileName, typedStart_, typedEnd_));
      // The file ends at the end station (its last records there): the end stands as typed.
      if (endStations_ > 0) return true;
      ui_.message(QStringLiteral("文件的终点桩号为 ：") + ShortExcerpt(lastStation) + QStringLiteral(" ，输入的终点桩号是 ") +
                      typedEnd_ + QStringLiteral("\r\n现在以数据既有终点桩号为准继续绘图！"),
                  Buttons::Ok, Icon::Information, QStringLiteral("单一纵断绘图提示"));
      job_.EndStationText = lastStation;
      job_.EndStationValue = lastValue;
      return true;
    }
    if (rec.entry) continue;
    lastStation = rec.station;
    lastValue = rec.value;
    if (rec.value == job_.StartStationValue && !startFound) {
      startFound = true;
      startValues_ = rec.ProfileSeriesValues;
      lowest_ = rec.ProfileSeriesValues[1];
    }
    if (rec.value < job_.StartStationValue) continue;
    // The first record past the start lies beyond the end too: none in the range. One within it means
    // the start is no station of the file.
    if (!startFound && rec.value > job_.EndStationValue) {
      refusal = [this] { return refuse(NothingToDoMessage(job_.SourceFileName, typedStart_, typedEnd_)); };
      continue;
    }
    if (!startFound) {
      refusal = [this] {
        ui_.message(QStringLiteral("数据起点桩号有问题"), Buttons::Ok, Icon::Critical, kNoSectionTitle);
        return false;
      };
      continue;
    }
    // Past the end station, whose every record has been read: the range is complete.
    if (endStations_ > 0 && rec.value > job_.EndStationValue) return true;
    const int upto = style_ == Style::Nky ? std::min(ProfileSeriesCount, 1) : ProfileSeriesCount;
    for (int i = 1; i <= upto; ++i) lowest_ = std::min(lowest_, rec.ProfileSeriesValues[static_cast<size_t>(i)]);
    if (rec.value <= job_.EndStationValue) {
      for (int i = 1; i <= ProfileSeriesCount; ++i) {
        const double v = rec.ProfileSeriesValues[static_cast<size_t>(i)];
        if (highestStation_.isEmpty() || v > highest_) {
          highest_ = v;
          highestStation_ = rec.station;
        }
      }
    }
    if (rec.value < job_.EndStationValue) continue;
    // A station measured twice at the end is kept: every record at it is drawn.
    if (rec.value == job_.EndStationValue) {
      ++endStations_;
      continue;
    }
    ui_.message(QStringLiteral("读取数据截止桩号：") + ShortExcerpt(rec.station) + QLatin1Char('\r') +
                    QStringLiteral("输入的终点桩号：") + job_.EndStationText + QLatin1Char('\r') +
                    QStringLiteral("没找到截止桩号，请检查数据文件！"),
                Buttons::Ok, Icon::Critical, kNoSectionTitle);
    return false;
  }
}

// The highest line of the drawing within its sheet's frame, or the user's word to draw on.
bool SingleProfileRun::reliefFits() {
  if (highestStation_.isEmpty()) return true;
  const double needed = profileY(highest_);
  if (!(needed > static_cast<double>(h_))) return true;
  const QString text = ReliefTooTallQuestion(highestStation_, highest_, needed, h_, vText_);
  return AskWithSafeAnswer(ui_, text, Buttons::OkCancel, Icon::Exclamation, kErrorTitle) == Answer::Ok;
}

bool SingleProfileRun::openOutputs() {
  const QString base = InputBaseName(job_.SourceFileName);
  nameChars_.assign(1, QString());
  for (qsizetype i = 0; i < base.size(); ++i) {
    if (base[i].isHighSurrogate() && i + 1 < base.size()) {
      nameChars_.push_back(base.mid(i, 2));
      ++i;
    } else {
      nameChars_.emplace_back(base[i]);
    }
  }
  pointPath_ = SingleProfilePointFileName(job_.SourceFileName, style_ == Style::Grid);
  pointsOn_ = !pointPath_.isEmpty();
  if (pointsOn_) {
    job_.SecondOutputFileName = pointPath_;
    if (SameFile(pointPath_, job_.SourceFileName) || SameFile(pointPath_, job_.DxfFileName)) {
      return refuse(QStringLiteral("纵断点文件不能与数据文件或图形文件同名：") + pointPath_);
    }
  } else {
    job_.SecondOutputFileName.clear();
  }
  if (!drawing_.open(NativePath(job_.DxfFileName))) return refuse(QStringLiteral("不能创建图形文件：") + job_.DxfFileName);
  file_.open(drawing_);
  if (pointsOn_ && !points_.open(NativePath(pointPath_), TextWriter::Mode::WholeOrNothing)) {
    file_.close();
    return refuse(QStringLiteral("不能创建纵断点文件：") + pointPath_);
  }
  // The stations' point-file lines are made with their pieces and written in the drawing's order.
  pieces_.setSide(pointsOn_ ? &points_ : nullptr);
  return true;
}

void SingleProfileRun::rowTexts(DxfWriter& dxf, const StationLines& s, const QString& label,
                                const QString& station) const {
  double prevJj = s.prevJj;
  const double shift = lines() ? 0.3 : 0;
  for (int k = 1; k <= count_; ++k) {
    const QString& c = code(k);
    const QString layer = QString::number(k);
    const double p = s.rowX[static_cast<size_t>(k)];
    const double bottom = s.at.oy + b(k - 1);
    if (c == QLatin1String("ZH")) {
      dxf.WriteDxfTextNarrow(layer, p - shift, bottom + 1, 2, lines() ? label : station, kZdz, 90, 0);
    } else if (c == QLatin1String("JJ")) {
      dxf.WriteDxfTextNarrow(layer, p - shift, bottom - 0.8, 2, NumberText(s.value - prevJj), kZdz, 90, 0);
      prevJj = s.value;
    } else if (c == QLatin1String("LJJ")) {
      dxf.WriteDxfTextNarrow(layer, p - shift, bottom - 0.8, 2, NumberText(s.value), kZdz, 90, 0);
    } else if (c == QLatin1String("1")) {
      const double e = s.cur[1];
      switch (style_) {
        case Style::Grid:
          dxf.WriteDxfText(layer, p, bottom + 0.2, 2, FormatMask(e, standard() ? u"####0.00" : u"#####0.000"), kZdz,
                           90, 0);
          break;
        case Style::Lines:
          dxf.WriteDxfText(layer, p - 0.15, bottom + 1, 2, FormatMask(e, standard() ? u"####0.00" : u"####0.000"),
                           kZdz, 90, 0);
          break;
        case Style::Nky:
          dxf.WriteDxfText(layer, p - 0.3, bottom + 0.2, 2, FormatMask(e, standard() ? u"#####0.00" : u"####0.000"),
                           kZdz, 90, 0);
          break;
      }
    } else if (const int n = series(k); n > 1) {
      dxf.WriteDxfText(layer, p, bottom - 0.8, 2, s.cur[static_cast<size_t>(n)], kZdz, 90, 0);
    }
  }
}

// The vertical line (that style), the table texts and the profile lines of one station.
void SingleProfileRun::stationLines(DxfWriter& dxf, const StationLines& s, const QString& label,
                                    const QString& station) const {
  if (lines()) {
    // Up to the profile line, or to the frame's top where the line is cut there.
    dxf.WriteDxfLine(QStringLiteral("竖线"), s.p, s.at.oy + std::min(profileY(s.cur[1]), static_cast<double>(h_)), s.p,
                     s.at.oy + b(count_));
  }
  rowTexts(dxf, s, label, station);
  for (int k = 1; k <= count_; ++k) {
    const int n = series(k);
    if (n == 0) continue;
    lineAcross(dxf, s.at, QString::number(k), s.vPos, s.prev[static_cast<size_t>(n)], s.q, s.cur[static_cast<size_t>(n)]);
  }
}

// A profile segment that ends on the sheet at `at`, cut at the sheet ends it crosses, each piece on
// its own sheet.
void SingleProfileRun::lineAcross(DxfWriter& dxf, const Place& at, const QString& layer, double a, double va, double b,
                                  double vb) const {
  ForEachSheetPiece(a, va, b, vb, sheetMm(), false, [&](long long j, double x1, double v1, double x2, double v2) {
    const auto [px, py] = j == 0 ? std::pair<double, double>(at.ox, at.oy) : originAhead(at, j);
    // A line drawn on after the relief question is cut at its sheet's frame top, along which the
    // part above runs.
    const double top = py + static_cast<double>(h_);
    const double y1 = py + profileY(v1), y2 = py + profileY(v2);
    if (y1 <= top && y2 <= top) {
      dxf.WriteDxfLine(layer, px + x1, y1, px + x2, y2);
      return;
    }
    const std::vector<std::pair<double, double>> cut = CutAtTop({{px + x1, y1}, {px + x2, y2}}, top);
    for (size_t i = 1; i < cut.size(); ++i) {
      dxf.WriteDxfLine(layer, cut[i - 1].first, cut[i - 1].second, cut[i].first, cut[i].second);
    }
  });
}

// An ordinary sheet end at the full sheet length (a segment passes it), and the next sheet.
void SingleProfileRun::closeFullSheet() {
  q_ = sheetMm();
  closeSheet(true, ox() + q_);
  nextSheet();
}

void SingleProfileRun::planSketch(const Record& rec, double p) {
  if (!lines() && standard()) {
    const qsizetype plus = rec.station.indexOf(QLatin1Char('+'));
    if (plus >= 0 && QStringView(rec.station).mid(plus + 1) == u"000") {
      dxf_.WriteDxfText(QStringLiteral("0"), p, oy() + b(count_) + 5, 2, rec.station.left(plus) + QStringLiteral("KM"),
                        kZdz, 0, 0);
    }
  }
  if (p_ == 0) return;
  if (style_ == Style::Nky && rec.code.isEmpty()) return;
  DrawPlanSketchFeature(dxf_, st_, rec.code, p, oy() + b(p_ - 1), oy() + markAbove() + 10, oy() + centre_, kHz);
}

// A plan-sketch entry: placed from the last regular station drawn, on the sheet its position falls
// on; it moves nothing.
void SingleProfileRun::drawEntry(const Record& rec) {
  if (p_ == 0 || !drawnAny_) return;
  const double d = (rec.value - refStation_) * kx_;
  const long long j = SheetOfPosition(refQ_ + d, sheetMm());
  const auto [px, py] = originAhead(j);
  const double p = j == 0 ? ox() + refQ_ + d : px + (refQ_ + d - static_cast<double>(j) * sheetMm());
  const double m = py + markAbove() + 10;
  for (int k = 1; k <= count_; ++k) {
    if (code(k) != QLatin1String("ZH")) continue;
    dxf_.WriteDxfTextNarrow(QString::number(k), rowStagger_.place(k, px, py, p, 2.0), py + b(k - 1) + 1, 2, rec.station,
                            kZdz, 90, 0);
    break;
  }
  if (!rec.entryText.isEmpty() && rec.entryText != QLatin1String("0")) {
    dxf_.WriteDxfLine(kLt, p, m, p, m + 10);
    dxf_.WriteDxfLine(kLt, p, m + 10, p + 6, m + 10);
    dxf_.WriteDxfText80(kLt, p + 0.5, m + 10.5, 3, rec.entryText, kHz, 0, 0);
  }
  DrawPlanSketchFeature(dxf_, st_, rec.code, p, py + b(p_ - 1), m, py + centre_, kHz);
}

void SingleProfileRun::closeSheet(bool centreLine, double p) {
  const DxfValue length(q_);
  if (!lines()) in_.WorkInteger = FloorToInt32(q_ / 10);
  // The sheet's furniture (the grid with its crosses, most of the bytes, the caption, the row names
  // and the frame) depends on the sheet alone: a worker draws it with the options, run state and
  // inputs as they stand now, and the run keeps what the frame leaves in the options.
  const bool line = centreLine && p_ > 0;
  pieces_.defer([this, length, line, p, o = o_, run = st_.run, in = in_](DxfWriter& dxf) mutable {
    sheetFurniture(dxf, o, run, in, length, line, p);
  });
  AdvanceProfileSheetFrame(o_);
}

void SingleProfileRun::sheetFurniture(DxfWriter& dxf, DrawingOptions& o, const DrawingRunState& run,
                                      const ProfileSheetInputs& in, const DxfValue& length, bool centreLine,
                                      double p) const {
  {
    DrawingRunState grid = run;  // the grid leaves its ruler step in it
    DxfValue out;
    if (lines()) {
      DrawProfileTableGridC(dxf, o, grid, in, length, y0_, out);
    } else {
      DrawProfileTableGridB(dxf, o, grid, in, length, y0_, out);
    }
    rulerStep_ = grid.SheetCounter;
  }
  const double ox = run.PageOriginX.number();
  const double oy = run.PageOriginY.number();
  if (centreLine) dxf.WriteDxfLine(kLt, ox, oy + centre_, p, oy + centre_);
  QStringList captionChars;
  if (lines()) {
    WriteBracketedRowTextsB(dxf, o, st_.titleBlock.TbElevationSystem, captionChars, run.PageOriginX, run.PageOriginY);
  } else {
    WriteBracketedRowTexts(dxf, o, st_.titleBlock.TbElevationSystem, captionChars, run.PageOriginX, run.PageOriginY);
  }
  for (int k = 1; k <= count_; ++k) {
    const QString& name = rows_.ProfileRowNames[static_cast<size_t>(k)];
    if (code(k) == QLatin1String("PMLT")) {
      dxf.WriteDxfText80(kLt, ox - 42, oy + b(k - 1) + (b(k) - b(k - 1)) / 4 + 1, 10, name, kHz, 0, 0);
    } else {
      dxf.WriteDxfText80(QString::number(k), ox - 42, oy + b(k - 1) + 1, 10, name, kHz, 0, 0);
    }
  }
  DrawProfileSheetFrame(dxf, o, run, in, vText_, hText_);
}

// A station's line in the point file.
void SingleProfileRun::pointLine(QByteArray& out, const StationLines& s, const QString& station) const {
  if (standard()) {
    AppendGbk(station, out);
  } else {
    const double km = std::floor(s.value / 1000);
    AppendInteger(out, static_cast<long long>(km));
    out.append('+');
    AppendMask(out, s.value - 1000 * km, "000.0");
  }
  out.append(',');
  for (int i = 1; i <= ProfileSeriesCount; ++i) {
    AppendMask(out, s.cur[static_cast<size_t>(i)], "####0.00");
    if (i < ProfileSeriesCount) out.append(',');
  }
  out.append("\r\n", 2);
}

namespace {

// `size` characters at `data` into `text`, which keeps its storage from piece to piece.
void SetChars(QString& text, const char* data, qsizetype size) {
  text.resize(size);
  std::memcpy(text.data(), data, static_cast<size_t>(size) * sizeof(QChar));
}

}  // namespace

void SingleProfileRun::DrawStationPiece(DxfWriter& dxf, QByteArray& side, const char* data, size_t) {
  StationLines s;
  std::memcpy(&s, data, sizeof s);
  thread_local QString label, station;
  SetChars(label, data + sizeof s, s.labelSize);
  SetChars(station, data + sizeof s + static_cast<size_t>(s.labelSize) * sizeof(QChar), s.stationSize);
  s.run->stationLines(dxf, s, label, station);
  if (s.point) s.run->pointLine(side, s, station);
}

void SingleProfileRun::deferStation(const Record& rec, double p, double q, double vPos, bool point) {
  // A line that reaches above the frame is cut there (lineAcross); the end message names the stations
  // standing above it.
  for (int k = 1; k <= count_; ++k) {
    const int n = series(k);
    if (n == 0) continue;
    const auto above = [&](double v) { return profileY(v) > static_cast<double>(h_); };
    if (above(cur_[static_cast<size_t>(n)])) {
      if (cut_.empty() || cut_.back() != rec.station) cut_.push_back(rec.station);
      break;
    }
  }
  // The rows' texts are placed here, in the stations' order, before a worker draws them.
  std::array<double, ProfileRowTable::MaxRows + 1> rowX{};
  const Place at = place();
  for (int k = 1; k <= count_; ++k) rowX[static_cast<size_t>(k)] = rowStagger_.place(k, at.ox, at.oy, p, 2.0);
  const StationLines s{this, at, p, q, vPos, prevJj_, rec.value, prev_, cur_, rowX, point, rec.label.size(),
                       rec.station.size()};
  const size_t label = static_cast<size_t>(s.labelSize) * sizeof(QChar);
  const size_t station = static_cast<size_t>(s.stationSize) * sizeof(QChar);
  pieceBytes_.resize(sizeof s + label + station);
  std::memcpy(pieceBytes_.data(), &s, sizeof s);
  std::memcpy(pieceBytes_.data() + sizeof s, rec.label.constData(), label);
  std::memcpy(pieceBytes_.data() + sizeof s + label, rec.station.constData(), station);
  pieces_.defer(DrawStationPiece, pieceBytes_.data(), pieceBytes_.size());
}

// Places one regular station. A sheet ends where the running length passes the sheet length: the
// sheets the segment from the previous station crosses are finished at their full length first, and
// the station stands on the sheet its running length falls on, never behind an earlier station of
// that sheet. A station exactly on the sheet's end closes the sheet there and is drawn again at the
// start of the next, except the last station when no title block needs that sheet. False when the
// drawing is complete.
bool SingleProfileRun::drawStation(const Record& rec) {
  const float length = o_.SheetDrawLength;
  const long long whole = Tenths(length);
  // The last record at the end station completes the drawing.
  const bool atEnd = rec.value == job_.EndStationValue && ++endStationsDrawn_ >= endStations_;
  for (;;) {
    const float x = static_cast<float>(static_cast<double>(static_cast<float>(rec.value - job_.StartStationValue)) *
                                       kx_);
    setOrigin();
    if (rec.value < job_.StartStationValue) return true;
    if (rec.value > job_.EndStationValue) {
      closeSheet(false, 0);
      return false;
    }
    ui_.progressUpdate(kProgress, std::clamp(FloorToInt32(std::floor(rec.value - runStart_)), 0, progressMax_),
                       rec.station);
    long long q = std::max<long long>(Tenths(x) - sheetBase_, 0);
    const long long crossed = SheetsPassed(q, whole);
    for (long long j = 0; j < crossed; ++j) closeFullSheet();
    sheetBase_ += crossed * whole;
    const bool onEnd = q == whole;
    double qq = static_cast<double>(q) / 10;
    const double vPos = static_cast<double>(prevPos_ - crossed * whole) / 10;
    if (onEnd) qq = static_cast<double>(length);
    q_ = qq;
    const double p = ox() + qq;
    // A station on the sheet's end is drawn again at the start of the next sheet, and has its line
    // in the point file there.
    const bool again = onEnd && !(atEnd && !titleBlockWanted());
    deferStation(rec, p, qq, vPos, pointsOn_ && !again);
    // What the texts and lines leave for the next station and the plan sketch.
    if (hasJj_) prevJj_ = rec.value;
    for (int k = 1; k <= count_; ++k) {
      if (const int n = series(k); n > 0) markY_ = profileY(cur_[static_cast<size_t>(n)]);
    }
    planSketch(rec, p);
    refStation_ = rec.value;
    refQ_ = qq;
    drawnAny_ = true;
    prevPos_ = q;
    prev_ = cur_;
    if (again) {
      closeSheet(true, p);
      job_.StartStationValue = rec.value;
      sheetBase_ = 0;
      prevPos_ = 0;
      nextSheet();
      continue;
    }
    if (atEnd) {
      closeSheet(true, p);
      return false;
    }
    return true;
  }
}

void SingleProfileRun::finish() {
  const TitleBlockFields& tb = st_.titleBlock;
  if (titleBlockWanted()) {
    if (static_cast<double>(w_) - q_ < 170) {
      nextSheet();
      DrawProfileSheetFrame(dxf_, o_, st_.run, in_, vText_, hText_);
    }
    if (const TitleBlockDrawer draw = TitleBlockForStyle(tb.TitleBlockStyle)) {
      if (tb.TitleBlockStyle == 2 || tb.TitleBlockStyle == 3) st_.run.SheetTitleText = TrimBlanks(tb.TbDrawingTitle);
      draw(dxf_, tb, st_.run, QStringLiteral("0"), kZdz, kHz, st_.run.PageOriginX, DxfValue::single(w_ - 175), 0,
           st_.run.PageOriginY, vText_, hText_);
    }
  }
  pieces_.finish();
  st_.run.SheetCounter = rulerStep_;  // the grids set it as they draw
  // A typed total below the last sheet's number would number the sheets "3/2", "4/2": nothing is
  // kept.
  if (typedTotal_ && o_.PageNumber - 1 > o_.TotalPages) {
    ui_.progressClose(kProgress);
    refuse(PageTotalTooSmallMessage(o_.TotalPages, o_.PageNumber - 1));
    return;
  }
  const bool drawingKept = file_.EndDxfFile();
  CommitFailure failure;
  if (drawingKept) {
    CommitAll({&drawing_.output(), pointsOn_ ? &points_ : nullptr}, failure);
  } else {
    drawing_.output().discard();
    points_.discard();
  }
  ui_.progressClose(kProgress);
  if (!drawingKept || failure.failed == drawing_.output().path()) {
    refuse(CommitFailedMessage(failure, QStringLiteral("图形文件写入失败：") + job_.DxfFileName));
    return;
  }
  if (!failure.failed.isEmpty()) {
    refuse(CommitFailedMessage(failure, QStringLiteral("纵断点文件写入失败：") + pointPath_));
    return;
  }
  end_ = RunEnd::Written;
  ui_.message(QStringLiteral("单一纵断图形已形成，保存的文件名 ：\r\n") + job_.DxfFileName + ProfileCutNote(cut_), Buttons::Ok,
              Icon::Information, kEndTitle);
}

void SingleProfileRun::pass2() {
  // The drawing stops at the record pass 1 stopped at (the end station) or before it, so the kept
  // records hold every record it reads; should it ask for more, the file is read from the first
  // record not kept.
  const bool fromKept = keptOn_;
  size_t skip = fromKept ? kept_.size() : 0;
  keptNext_ = 0;
  TextReader in;
  if (!(fromKept && keptToEnd_) && !openReader(in)) return fail();
  c_ = r_ = 1;
  setOrigin();
  sheetBase_ = 0;
  prevPos_ = 0;
  prev_ = cur_ = startValues_;
  prevJj_ = job_.StartStationValue;
  markY_ = 0;
  for (int k = 1; k <= count_; ++k) {
    if (const int n = series(k); n > 0) markY_ = profileY(cur_[static_cast<size_t>(n)]);
  }
  Record rec;
  for (;;) {
    Read rd = Read::End;
    if (fromKept && keptNext_ < kept_.size()) {
      rd = nextKept(rec);
    } else if (!(fromKept && keptToEnd_)) {
      for (Record passed; skip > 0; --skip) readRecord(in, passed, false);
      rd = readRecord(in, rec, false);
    }
    if (rd == Read::Stop) return fail();
    if (rd == Read::End) {
      closeSheet(false, 0);
      break;
    }
    if (rec.entry) {
      drawEntry(rec);
      continue;
    }
    cur_ = rec.ProfileSeriesValues;
    if (!drawStation(rec)) break;
    // 取 消 in the progress window: the run ends between stations, no drawing or point file kept.
    if (ui_.progressStopped(kProgress)) {
      fail();
      end_ = RunEnd::Stopped;
      ui_.message(RunStoppedMessage(), Buttons::Ok, Icon::Information, kStopTitle);
      return;
    }
  }
  finish();
}

void SingleProfileRun::run() {
  if (!checkJob()) return;
  const CheckRunState& chk = st_.check;
  kx_ = 1000.0 / chk.PreviewScaleH;
  v_ = static_cast<float>(1000.0 / chk.PreviewScaleV);
  vText_ = NumberText(chk.PreviewScaleV);
  hText_ = NumberText(chk.PreviewScaleH);
  SetSymbolStripCounts(st_.run, rows_.PlanSketchRowHeight);
  ProfilePaperSize(o_.PaperName, o_.SheetOrientation, o_.PaperWidth, o_.PaperHeight);
  if (!stationRange()) return;

  if (!pass1()) return;

  bool ok = false;
  const int16_t base = RoundHalfEvenToInt16(std::floor(lowest_) - static_cast<double>(o_.ProfileOptionValue), &ok);
  if (!ok) {
    refuse(QStringLiteral("基准高程超出范围，不能绘图。"));
    return;
  }
  o_.DrawingStyleNumber = base;
  base_ = base;
  if (const QString why = PageBoxesRefusal(o_); !why.isEmpty()) {
    refuse(why);
    return;
  }
  typedTotal_ = o_.PageCountMode == PageTotal::Typed;
  if (o_.PageCountMode == PageTotal::Counted) {
    if (!ComputeProfileSheets(job_.StartStationValue, job_.EndStationValue, o_.TitleBlockFlag, o_.SheetDrawLength,
                              kx_, o_.PaperWidth, o_.TotalPages)) {
      refuse(TooManySheetsMessage());
      return;
    }
    // The total is the last sheet's number, the sheets counting from the first's.
    const std::optional<int16_t> total = CountedPageTotal(o_.PageNumber, o_.TotalPages);
    if (!total) {
      refuse(PageNumbersPastBoundMessage(o_.PageNumber, o_.TotalPages));
      return;
    }
    o_.TotalPages = *total;
  }
  if (o_.ProfileFlag) {
    if (std::floor((job_.EndStationValue + 5) * kx_) > static_cast<double>(o_.PaperWidth) - 50) {
      o_.PaperWidth = static_cast<float>(job_.EndStationValue * kx_ + 100);
    }
    if (o_.TitleBlockFlag) o_.PaperWidth += 120;
    o_.SheetDrawLength = o_.PaperWidth;
  }
  if (Tenths(o_.SheetDrawLength) < 1) {
    refuse(QStringLiteral("每页绘图长度必须大于0，不能绘图。"));
    return;
  }
  if (!(o_.SheetDrawLength <= kMaxSheetLengthMm)) {
    refuse(SheetTooLongMessage());
    return;
  }
  // A profile on one sheet is as wide as its stations; any other sheet must stay within its frame.
  if (!o_.ProfileFlag && sheetMm() > ProfileSheetRoom(o_.PaperWidth)) {
    refuse(SheetLongerThanPaperMessage(o_.SheetDrawLength, o_.PaperWidth, o_.PaperName));
    return;
  }
  if (!ProfileSheetsWithinBound(job_.StartStationValue, job_.EndStationValue, o_.SheetDrawLength, kx_,
                                o_.PaperWidth)) {
    refuse(TooManySheetsMessage());
    return;
  }
  w_ = o_.PaperWidth;
  h_ = o_.PaperHeight;
  stackRows();
  if (b(count_) + 20 > static_cast<double>(h_)) {
    refuse(TableTallerThanSheetMessage(b(count_), h_));
    return;
  }
  if (!reliefFits()) return;
  // The view holds every sheet the run draws (a typed sheet count may differ from it).
  int16_t sheets = 1;
  ComputeProfileSheets(job_.StartStationValue, job_.EndStationValue, o_.TitleBlockFlag, o_.SheetDrawLength, kx_, w_,
                       sheets);
  ViewAllSheets(st_.run, sheets, o_.PageColumns, ProfileSheetGrid(w_, h_));
  if (!openOutputs()) return;

  in_.ReportRows = static_cast<int>(nameChars_.size()) - 1;
  in_.StationList = nameChars_;
  in_.ProfileRowCount = count_;
  in_.ProfileRowCodes = std::span<const QString>(rows_.ProfileRowCodes.data(), static_cast<size_t>(count_) + 1);
  in_.ProfileRowHeight = rows_.ProfileRowHeight;
  in_.PlanSketchRowHeight = rows_.PlanSketchRowHeight;
  in_.PreviewScaleV = chk.PreviewScaleV;
  in_.PreviewScaleH = chk.PreviewScaleH;
  in_.HeightLimit = v_;
  in_.OffsetLimit = static_cast<float>(100 * kx_);
  UseCountersignBlock(in_, st_.titleBlock);

  dxf_.WriteDxfHeader();
  dxf_.WriteDxfTablesWithView(st_.run);
  dxf_.BeginDxfEntities();
  // Pass 2 draws the whole metres from the start to the end station.
  runStart_ = job_.StartStationValue;
  progressMax_ = std::max(FloorToInt32(job_.EndStationValue - job_.StartStationValue), 0);
  ui_.progressOpen(kProgress, progressMax_);
  pass2();
}

RunEnd RunSingleProfile(ProfileState state, Ui& ui, Style style, const Parallelism& parallelism) {
  SingleProfileRun run(state, ui, style, parallelism);
  run.run();
  return run.end();
}

}  // namespace

RunEnd DrawSingleProfileGrid(ProfileState state, Ui& ui, const Parallelism& parallelism) {
  return RunSingleProfile(state, ui, Style::Grid, parallelism);
}
RunEnd DrawSingleProfileLines(ProfileState state, Ui& ui, const Parallelism& parallelism) {
  return RunSingleProfile(state, ui, Style::Lines, parallelism);
}
RunEnd DrawSingleProfileNky(ProfileState state, Ui& ui, const Parallelism& parallelism) {
  return RunSingleProfile(state, ui, Style::Nky, parallelism);
}

StationBoxReading SingleProfileStationReading(bool standardStations) {
  // A typed "K" goes in every style and form.
  if (!standardStations) {
    return {[](const QString& start, const QString& end) { return NumberedRangeBoxesRefusal(WithoutK(start), WithoutK(end)); },
            [](const QString& text) { return RangeBoxValue(WithoutK(text), false); }};
  }
  return {[](const QString& start, const QString& end) {
            // The station boxes are read as every drawer reads them.
            if (QString why = StationBoxesRefusal(WithoutK(start), WithoutK(end)); !why.isEmpty()) return why;
            // A station before the origin ("0-050", -50 m) is as standard as one with "+".
            for (const QString& t : {WithoutK(start), WithoutK(end)}) {
              if (!t.contains(QLatin1Char('+')) && !IsWestStation(t)) {
                return t + QStringLiteral(" 不是标准桩号（没有“+”），请检查输入的起终点桩号！");
              }
            }
            return QString();
          },
          [](const QString& text) { return StandardStationValue(WithoutK(text)); }};
}

RunEnd DrawSingleProfile(const SingleProfileJob& job, ProfileState state, Ui& ui, const Parallelism& parallelism) {
  const std::optional<SingleProfileStyle> style = job.style();
  if (!style) return RunEnd::NotWritten;
  ProfileRunRecords records = RecordsOfJob(job, state);
  DrawingRunView view(records, records.check, state);
  state.titleBlock.TbDate = job.SurveyDate;
  const Style run = *style == SingleProfileStyle::Grid    ? Style::Grid
                    : *style == SingleProfileStyle::Lines ? Style::Lines
                                                          : Style::Nky;
  return RunSingleProfile(ProfileState(view), ui, run, parallelism);
}

QString SingleProfilePointFileName(const QString& source, bool grid) {
  if (HasExtension(source, u".cgh")) return QString();
  // Beside the input, not in whatever folder happens to be current.
  QString name = TrimBlanks(InputBaseName(source));
  if (name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/'))) name.remove(0, 1);
  return source.left(LastSeparator(source) + 1) + name + (grid ? QStringLiteral("(zd).cgh") : QStringLiteral("(ZD).cgh"));
}

}  // namespace velmora
