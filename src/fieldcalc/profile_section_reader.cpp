#include "fieldcalc/profile_section_reader.h"

#include <cmath>
#include <limits>
#include <utility>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/section_centre.h"
#include "fieldcalc/station_value.h"
#include "fieldcalc/section_reader.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"

namespace velmora {

namespace {

const QString kCr = QStringLiteral("\r");
const QString kNumber = QStringLiteral("shuzi");
const QString kReadError = QStringLiteral("绘制纵断图错误提示");
// The number fields of a record, as the messages name them.
const QString kCountField = QStringLiteral("总点数");
const QString kCentreField = QStringLiteral("中桩序号");
const QString kDistanceField = QStringLiteral("距离");
const QString kElevationField = QStringLiteral("高程");

int ToInt(double v) {
  if (!(std::fabs(v) < 2.0e9)) return v > 0 ? 2000000000 : (v < 0 ? -2000000000 : 0);
  return RoundHalfEvenToInt32(v);
}

// The last byte of a field is an ASCII digit: the field has no feature code (no GBK character ends in
// such a byte).
bool EndsInDigit(std::string_view field) { return !field.empty() && field.back() >= '0' && field.back() <= '9'; }

bool HasLetter(const QString& text) {
  for (const QChar c : text) {
    if (c.isLetter()) return true;
  }
  return false;
}

// A point's code is `c` (ASCII): compared inline, since every section's ten values look at every
// point's code several times and most codes are empty.
bool IsCode(const QString& code, const char* c) {
  const qsizetype n = code.size();
  const QChar* u = code.constData();
  qsizetype i = 0;
  for (; i < n && c[i] != 0; ++i) {
    if (u[i].unicode() != static_cast<unsigned char>(c[i])) return false;
  }
  return i == n && c[i] == 0;
}

// The first point i in [from, to] (1-based) whose code is one of `codes`; 0 when none.
int FirstCoded(const ProfileRecord& r, int from, int to, std::initializer_list<const char*> codes) {
  const int n = static_cast<int>(r.points.size());
  from = std::max(from, 1);
  to = std::min(to, n);
  for (int i = from; i <= to; ++i) {
    const QString& code = r.points[static_cast<size_t>(i - 1)].code;
    if (code.isEmpty()) continue;  // no code is one of `codes`
    for (const char* c : codes) {
      if (IsCode(code, c)) return i;
    }
  }
  return 0;
}

// The centre by the one rule, on the points in the order the record holds them.
int RecordCentre(const ProfileRecord& r) {
  return SectionCentreIndex(r.centre, static_cast<int>(r.points.size()),
                            [&](int i) { return r.points[static_cast<size_t>(i)].distance; });
}

double Elevation(const ProfileRecord& r, int i) {
  if (i < 1 || i > static_cast<int>(r.points.size())) return 0;
  return r.points[static_cast<size_t>(i - 1)].elevation;
}

}  // namespace

int ProfileValueIndex(const QString& rowCode) {
  static const char* const kCodes[] = {"DX", "D", "M", "S", "ZDM", "YDM", "ZDX", "YDX", "ZPJ", "YPJ"};
  if (rowCode == QLatin1String("MM")) return 2;
  for (int i = 0; i < 10; ++i) {
    if (rowCode == QLatin1String(kCodes[i])) return i;
  }
  return -1;
}

ProfileValues PickProfileValues(const ProfileRecord& r, SideBasisKind side, bool pass1) {
  ProfileValues v{};
  const int n = static_cast<int>(r.points.size());
  const int k = r.centre;
  const auto first = [&](std::initializer_list<const char*> codes) {
    const int i = FirstCoded(r, 1, n, codes);
    return i == 0 ? std::numeric_limits<double>::quiet_NaN() : Elevation(r, i);
  };
  v[0] = Elevation(r, k);
  // Ground by the side of the ground point: the first "H" on that side, else the first "D"; a side
  // without one (or with an elevation of 0) takes its end point.
  const auto sideGround = [&](int from, int to, int end) {
    int i = FirstCoded(r, from, to, {"H"});
    if (i == 0) i = FirstCoded(r, from, to, {"D"});
    if (i == 0 || Elevation(r, i) == 0) i = end;
    return Elevation(r, i);
  };
  if (side == SideBasisKind::Left) {
    v[1] = sideGround(1, k - 1, 1);
  } else if (side == SideBasisKind::Right) {
    v[1] = sideGround(k + 1, n, n);
  } else if (side == SideBasisKind::NotJudged) {
    v[1] = Elevation(r, k);
  }
  v[2] = first({"M", "MM"});
  v[3] = first({"S", "BM"});
  int left = pass1 ? FirstCoded(r, 1, k - 1, {"ZDM"}) : FirstCoded(r, 1, n, {"ZDM"});
  if (left == 0) left = FirstCoded(r, 1, k - 1, {"D", "H"});
  v[4] = Elevation(r, left == 0 ? 1 : left);
  int right = pass1 ? FirstCoded(r, k + 1, n, {"YDM"}) : FirstCoded(r, 1, n, {"YDM"});
  if (right == 0) right = FirstCoded(r, k + 1, n, {"D", "H"});
  v[5] = Elevation(r, right == 0 ? n : right);
  v[6] = first({"ZDX"});
  v[7] = first({"YDX"});
  v[8] = first({"ZPJ"});
  v[9] = first({"YPJ"});
  return v;
}

ProfileSectionReader::ProfileSectionReader(SectionReaderState state, Ui& ui, ProfilePass pass)
    : state_(state), ui_(ui), pass_(pass) {
  if (const LayoutReaders* readers = LayoutInfo(state.job.SourceLayoutCodeP).readers; readers && readers->profile) read_ = readers->profile;
}

SectionLayout ProfileSourceLayout(QStringView word) {
  const LayoutUse* use = FindLayout(LayoutTool::Profile, word);
  return use ? use->layout : SectionLayout::Ccl;
}

bool ProfileSectionReader::open(const QString& path) { return in_.open(NativePath(path)); }

bool ProfileSectionReader::token(QString& out) { return in_.readToken(out); }

bool ProfileSectionReader::token(std::string_view& out) { return in_.readToken(out); }

ProfileRead ProfileSectionReader::stop(const QString& text, const QString& title, int icon) {
  ui_.message(text, Buttons::Ok, static_cast<Icon>(icon), title);
  return ProfileRead::Stop;
}

// A number field read strictly; nothing, after the message naming the station and the field, when it
// is no number (a letter O for a zero, a stray letter, "1e400", "nan").
std::optional<double> ProfileSectionReader::number(const QString& station, QStringView token, const QString& what) {
  if (const std::optional<double> v = StrictNumber(token)) {
    // A point's distance and elevation are singles in every section file: a number beyond a single's
    // range ("1e300") is refused as the section readers refuse it, never drawn or written as a
    // 301-digit value in the table file.
    const bool point = what == kDistanceField || what == kElevationField;
    if (!point || std::fabs(*v) <= static_cast<double>(std::numeric_limits<float>::max())) return v;
    stop(QStringLiteral("桩号 %1 的断面记录的%2“%3”超出数值范围，无法绘制纵断图。").arg(ShortExcerpt(station), what, ShortExcerpt(token)),
         kReadError, static_cast<int>(Icon::Critical));
    return std::nullopt;
  }
  stop(QStringLiteral("桩号 %1 的断面记录的%2“%3”不是数字，无法绘制纵断图。").arg(ShortExcerpt(station), what, ShortExcerpt(token)),
       kReadError, static_cast<int>(Icon::Critical));
  return std::nullopt;
}

std::optional<double> ProfileSectionReader::number(const QString& station, std::string_view token, const QString& what) {
  if (const std::optional<double> v = StrictNumber(token);
      v && std::fabs(*v) <= static_cast<double>(std::numeric_limits<float>::max())) {
    return v;
  }
  return number(station, DecodeGbk(token.data(), static_cast<qsizetype>(token.size())), what);
}

// A count or centre index: a number read strictly (number above) that is also whole, within what a
// section may hold; nothing, after the message naming the station and the field as written, for
// "2.5" (once rounded to 2) or "1e300" (once clamped to 2000000000).
std::optional<double> ProfileSectionReader::wholeNumber(const QString& station, std::string_view token, const QString& what) {
  const std::optional<double> v = number(station, token, what);
  if (!v || (*v == std::floor(*v) && std::fabs(*v) < 1e9)) return v;
  return wholeNumber(station, DecodeGbk(token.data(), static_cast<qsizetype>(token.size())), what);
}

std::optional<double> ProfileSectionReader::wholeNumber(const QString& station, QStringView token, const QString& what) {
  const std::optional<double> v = number(station, token, what);
  if (!v || (*v == std::floor(*v) && std::fabs(*v) < 1e9)) return v;
  stop(QStringLiteral("桩号 %1 的断面记录的%2“%3”不是整数，无法绘制纵断图。").arg(ShortExcerpt(station), what, ShortExcerpt(token)), kReadError,
       static_cast<int>(Icon::Critical));
  return std::nullopt;
}

// A station whose number part is no number ("0+1O0", a chain equation "0+200=0+150") or beyond a
// station text: every pass stops naming it, as the single profile does, instead of placing the
// section at 0+000 and drawing the ground line backwards to it.
ProfileRead ProfileSectionReader::badStation(const QString& station) {
  return stop(StationTooLargeMessage(station, state_.job.SourceFileName), kReadError, static_cast<int>(Icon::Critical));
}

ProfileRead ProfileSectionReader::overlong() {
  return stop(ReadStopMessage(state_.job.SourceFileName, in_), kReadError, static_cast<int>(Icon::Critical));
}

// A record that the end of the file cuts short.
ProfileRead ProfileSectionReader::cutShort() {
  if (in_.stopped()) return overlong();
  return stop(WithFileEnd(ShortExcerpt(lastStation_) + QStringLiteral(" 断面数据不完整，文件在此断面中结束，请检查数据文件。"),
                          state_.job.SourceFileName),
              kReadError, static_cast<int>(Icon::Critical));
}

// Looks a code cut off a token up; an undefined code asks whether to go on. False (with `result`
// Stop) when the answer ends the run.
bool ProfileSectionReader::checkCode(const QString& asRead, const QString& code, const QString& station, int point,
                                     ProfileRead& result) {
  CurrentSection& cur = state_.current;
  FeatureNameForCode(code, cur.SectionPointTotal, cur.FeatureCodeValue);
  return cur.SectionPointTotal != CodeUndefined || goOnWithUndefined(asRead, code, station, point, result);
}

bool ProfileSectionReader::goOnWithUndefined(const QString& asRead, const QString& code, const QString& station, int point,
                                             ProfileRead& result) {
  const Answer a = ui_.message(UndefinedCodeText(asRead, code, station, point), Buttons::AbortRetryIgnore, Icon::None,
                               QStringLiteral("桩号后字符是否合理判断"));
  if (a == Answer::Ignore) return true;
  result = ProfileRead::Stop;
  return false;
}

ProfileRead ProfileSectionReader::centreCheck(const ProfileRecord& r) {
  const int n = static_cast<int>(r.points.size());
  if (r.centre >= 1 && r.centre <= n) return ProfileRead::Record;
  return stop(ShortExcerpt(r.station) + QStringLiteral(" 断面的中桩序号") + NumberText(r.centre) + QStringLiteral("不在 1 至") +
                  NumberText(n) + QStringLiteral("之间，请检查数据文件。"),
              kReadError, static_cast<int>(Icon::Critical));
}

ProfileRead ProfileSectionReader::next(ProfileRecord& r) {
  std::vector<ProfilePoint> points = std::move(r.points);  // their storage serves the next record
  points.clear();
  r = ProfileRecord();
  r.points = std::move(points);
  r.featureCode = QStringLiteral("shuzi");
  std::string_view bytes;
  for (;;) {
    // A value past the reader's bound ended the reading, not the file.
    if (!token(bytes)) return in_.stopped() ? overlong() : ProfileRead::End;
    if (!bytes.empty()) break;  // blank lines between or after the records
  }
  // A first byte "k" is the character itself (a GBK character never begins with an ASCII byte).
  if (bytes.front() == 'k' || bytes.front() == 'K') bytes.remove_prefix(1);
  const bool plain = EndsInDigit(bytes);
  QString station;
  DecodeGbkInto(bytes, station);
  lastStation_ = station;
  return (this->*read_)(r, std::move(station), plain);
}

ProfileRead ProfileSectionReader::readStandard(ProfileRecord& r, QString station, bool plain) {
  CurrentSection& cur = state_.current;
  const bool labelFlag = state_.AddedPointsFlag;
  int length = 0;
  ProfileRead result = ProfileRead::Record;
  if (plain) {
    cur.TokenClass = kNumber;  // what the splitter gives a station ending in a digit
  } else {
    const QString asRead = station;
    SplitFeatureSuffix(station, length, cur.TokenClass, cur.TokenSuffixFlag, labelFlag, ui_);
    if (cur.TokenClass != kNumber && !checkCode(asRead, cur.TokenClass, station, 0, result)) return result;
  }
  r.featureCode = cur.TokenClass;
  r.station = station;
  lastStation_ = station;
  const std::optional<double> value = StationValueSigned(station);
  if (value && !StationMetresFitText(*value)) return badStation(station);
  if (value) {
    lastValue_ = *value;
  } else {
    // The drawing pass stops at such a station; the others go on with the previous value.
    alike_ = false;
    if (pass_ == ProfilePass::Pass2) {
      return stop(ShortExcerpt(station) + QStringLiteral(" 桩号数据错误可能：") + kCr + QStringLiteral("(1)桩号格式非法输入") + kCr +
                      QStringLiteral("(2)总点数与数据不对应 ") + kCr + QStringLiteral("(3)附加参数选择错误") + kCr +
                      kCr + QStringLiteral("以上情况导致数据读取紊乱。"),
                  QStringLiteral("纵断绘图过程数据自检"), static_cast<int>(Icon::Information));
    }
  }
  r.value = lastValue_;
  cur.CurrentStationText = station;
  cur.CurrentStationValue = r.value;

  std::string_view bytes;
  if (!token(bytes)) return cutShort();
  bool flag = cur.TokenSuffixFlag;
  QString cls;
  QString second;
  // A field that ends in a digit has no code: a number, read as bytes (so is every point below).
  if (EndsInDigit(bytes)) {
    cls = QStringLiteral("shuzi");
  } else {
    DecodeGbkInto(bytes, second);
    if (IsBlankField(second)) {
      return stop(QStringLiteral("桩号 %1 的断面记录的总点数为空，无法绘制纵断图。").arg(ShortExcerpt(station)), kReadError,
                  static_cast<int>(Icon::Critical));
    }
    // Only a marker ends in "p": any other field that ends in neither a digit nor "p" ("nan", "-",
    // "abc") is no count, refused below without the splitter reading it as a code.
    if (second.back().toUpper() == QLatin1Char('P')) {
      QString split = second;
      SplitFeatureSuffixP(split, length, cls, flag, labelFlag, ui_);
    } else {
      cls = second;
    }
  }
  if (cls == QLatin1String("P")) {
    r.kind = ProfileRecordKind::AddedPoint;
    const QString body = second.left(second.size() - 1);
    const qsizetype plus = body.indexOf(QLatin1Char('+'));
    // The elevation before the name (or the whole body) is one number: "8O.5p" would otherwise be
    // drawn at 8.00.
    const std::optional<double> e = number(station, plus >= 0 ? QStringView(body).left(plus) : QStringView(body),
                                           kElevationField);
    if (!e) return ProfileRead::Stop;
    // The number the field begins with is that elevation, read whole: a record it would not be ("12abc
    // p") is refused above.
    r.addedLeading = *e;
    r.addedName = plus >= 0 ? TrimBlanks(QStringView(body).mid(plus + 1)) : QStringLiteral("0");
    r.addedElevation = StrictNumber(FormatMask(*e, u"####0.00")).value_or(0);  // the value at two decimals
    return ProfileRead::Record;
  }
  if (cls == QLatin1String("PP")) {
    r.kind = ProfileRecordKind::Structure;
    r.addedName = second.left(second.size() - 2);
    return ProfileRead::Record;
  }
  if (cls != QLatin1String("shuzi")) {
    return stop(ShortExcerpt(station) + kCr + ShortExcerpt(second) + QStringLiteral("的总点数位置只有p与pp可以输入，返回修改数据："),
                QStringLiteral("数据结束符错误提示"), static_cast<int>(Icon::Critical));
  }
  const std::optional<double> count = wholeNumber(station, bytes, kCountField);
  if (!count) return ProfileRead::Stop;
  const int n = ToInt(*count);
  if (n > 1000 && pass_ != ProfilePass::Pass2) {
    ui_.message(ShortExcerpt(station) + QStringLiteral(" 断面总点数已达 ") + NumberText(n) +
                    QStringLiteral("，请检查数据文件。"),
                Buttons::Ok, Icon::Question, QStringLiteral("绘制纵断图提示"));
    return ProfileRead::Stop;
  }
  std::string_view t;
  if (!token(t)) return cutShort();
  const std::optional<double> centre = wholeNumber(station, t, kCentreField);
  if (!centre) return ProfileRead::Stop;
  r.centre = ToInt(*centre);
  bool negative = false;
  r.points.reserve(static_cast<size_t>(std::clamp(n, 0, 1000)));
  QString field;
  for (int i = 0; i < n; ++i) {
    ProfilePoint p;
    std::string_view d;
    if (!token(d)) return cutShort();
    const int codeLength = EndsInDigit(d) ? 0 : AsciiBytes(d) ? AsciiCodeLength(d) : -2;
    std::optional<double> distance;
    if (codeLength == 0) {
      distance = number(station, d, kDistanceField);
    } else if (codeLength > 0) {
      // An ASCII code after the number, as coded points have: each code is looked up once a pass.
      const AsciiCodeLookups::Code& code = codes_.findSuffix(d, codeLength);
      cur.SectionPointTotal = code.result;
      cur.FeatureCodeValue = code.nameKept;
      if (code.result == CodeUndefined &&
          !goOnWithUndefined(QString::fromLatin1(d.data(), static_cast<qsizetype>(d.size())), code.clsKept, station, i + 1,
                             result)) {
        return result;
      }
      // An undefined code the user lets through keeps its letters, never a stray control byte.
      p.code = code.result != CodeUndefined ? code.clsKept : WithoutControlBytes(code.clsKept);
      distance = number(station, d.substr(0, d.size() - static_cast<size_t>(codeLength)), kDistanceField);
    } else if (codeLength == -1) {
      // Nothing a code may follow: an empty field or one without a digit near its end ("nan", "-",
      // "abc") is no distance, named as such rather than as a code of five characters.
      distance = number(station, d, kDistanceField);
    } else {
      DecodeGbkInto(d, field);
      QString split = field;
      QString code;
      SplitFeatureSuffix(split, length, code, flag, labelFlag, ui_);
      if (code != kNumber) {
        if (!checkCode(field, code, station, i + 1, result)) return result;
        p.code = cur.SectionPointTotal != CodeUndefined ? code : WithoutControlBytes(code);
      }
      distance = number(station, split, kDistanceField);
    }
    if (!distance) return ProfileRead::Stop;
    p.distance = *distance;
    if (!token(t)) return cutShort();
    const std::optional<double> elevation = number(station, t, kElevationField);
    if (!elevation) return ProfileRead::Stop;
    p.elevation = *elevation;
    if (p.distance < 0) {
      alike_ = false;
      negative = pass_ == ProfilePass::Pass2;
    }
    r.points.push_back(std::move(p));
  }
  // Distances relative to the centre stake: the second pass sorts them by exchange, then measures
  // them from the first point; every pass takes the centre by the one rule on the order it holds.
  auto& pts = r.points;
  if (negative) {
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      for (size_t j = i + 1; j < pts.size(); ++j) {
        if (pts[i].distance > pts[j].distance) std::swap(pts[i], pts[j]);
      }
    }
  }
  r.centre = RecordCentre(r);
  if (negative) {
    const double first = pts.empty() ? 0 : pts.front().distance;
    for (ProfilePoint& p : pts) p.distance = std::fabs(first - p.distance);
  }
  cur.PointCount = n;
  cur.CentreIndex = r.centre;
  std::string_view keyword;
  if (!token(keyword)) return cutShort();
  // A file repeats one trailer keyword: it is looked up again only when it changes.
  if (!trailerKnown_ || keyword != trailerBytes_) {
    trailerBytes_.assign(keyword);
    trailerKnown_ = true;
    QString text;
    DecodeGbkInto(keyword, text);
    const auto it = StandardTrailerKeywords().constFind(text.toUpper());
    trailerValues_ = it == StandardTrailerKeywords().cend() ? -1 : *it;
  }
  if (trailerValues_ < 0) {
    if (pass_ == ProfilePass::PreScan) {
      ui_.message(QStringLiteral("此文件数据不是标准*.ccl 数据，请重新判断！"), Buttons::Ok, Icon::Question, kReadError);
      return ProfileRead::Stop;
    }
    if (pass_ == ProfilePass::Pass1) {
      ui_.message(QStringLiteral("数据参数选择有误，此文件数据不是标准数据，请重新判断！"), Buttons::Ok, Icon::Question,
                  kReadError);
      return ProfileRead::Stop;
    }
  } else {
    for (int i = 0; i < trailerValues_; ++i) {
      if (!token(t)) return cutShort();
    }
  }
  return centreCheck(r);
}

ProfileRead ProfileSectionReader::readGeneral(ProfileRecord& r, QString station, bool) {
  CurrentSection& cur = state_.current;
  r.station = station;
  cur.CurrentStationText = station;
  const QString title = pass_ == ProfilePass::PreScan ? QStringLiteral("通用格式绘制纵断数据错误提示")
                        : pass_ == ProfilePass::Pass1 ? QStringLiteral("使用通用格式数据绘制纵断图错误提示")
                                                      : QStringLiteral("通用格式绘制纵断错误提示");
  // A prefix ("K", "ZK", a place name) is kept as text, as every reader keeps it; a letter in the
  // number or a code after it has no place in this layout.
  if (const StationParts parts = SplitStation(station); HasLetter(parts.number.toString()) || !parts.code.isEmpty()) {
    const QString tail = pass_ == ProfilePass::PreScan ? QStringLiteral("的桩号位置应无字符输入，数据格式选择是否正确？")
                         : pass_ == ProfilePass::Pass1 ? QStringLiteral("的桩号数位置应该没有字符输入，返回修改数据！")
                                                       : QStringLiteral("桩号位置应无字符，数据格式是否选择正确？");
    return stop(ShortExcerpt(station) + kCr + tail, title, static_cast<int>(Icon::Critical));
  }
  const std::optional<double> value = StationValueSigned(station);
  if (!value) {
    return stop(ShortExcerpt(station) + QStringLiteral(" 桩号格式错误，应为“+”或“-”形式的桩号，请检查数据文件。"), kReadError,
                static_cast<int>(Icon::Critical));
  }
  if (!StationMetresFitText(*value)) return badStation(station);
  r.value = *value;
  cur.CurrentStationValue = r.value;
  QString second;
  if (!token(second)) return cutShort();
  if (IsBlankField(second)) {
    return stop(QStringLiteral("桩号 %1 的断面记录的总点数为空，无法绘制纵断图。").arg(ShortExcerpt(station)), kReadError,
                static_cast<int>(Icon::Critical));
  }
  if (!IsNumberText(second)) {
    const QString tail = pass_ == ProfilePass::PreScan ? QStringLiteral("的总点数位置应无字符，数据格式选择是否正确？")
                         : pass_ == ProfilePass::Pass1 ? QStringLiteral("的总点数位置应该没有字符输入，返回修改数据！")
                                                       : QStringLiteral("的总点数位置应无字符输入，数据格式选择是否正确？");
    return stop(ShortExcerpt(station) + kCr + ShortExcerpt(second) + tail, pass_ == ProfilePass::PreScan ? QStringLiteral("数据结束符错误提示") : title,
                static_cast<int>(Icon::Critical));
  }
  const std::optional<double> count = wholeNumber(station, second, kCountField);
  if (!count) return ProfileRead::Stop;
  const int n = ToInt(*count);
  if (n > 1000 && pass_ != ProfilePass::Pass2) {
    ui_.message(ShortExcerpt(station) + QStringLiteral(" 断面总点数已达 ") + NumberText(n) + QStringLiteral("，请检查数据文件。"),
                Buttons::Ok, Icon::Question,
                pass_ == ProfilePass::Pass1 ? QStringLiteral("使用通用格式数据绘制纵断图错误提示")
                                            : QStringLiteral("绘制纵断图提示"));
    return ProfileRead::Stop;
  }
  QString t;
  if (!token(t)) return cutShort();
  const std::optional<double> centre = wholeNumber(station, t, kCentreField);
  if (!centre) return ProfileRead::Stop;
  r.centre = ToInt(*centre);
  r.points.reserve(static_cast<size_t>(std::clamp(n, 0, 1000)));
  std::string_view bytes;
  for (int i = 0; i < n; ++i) {
    ProfilePoint p;
    if (!token(bytes)) return cutShort();
    const std::optional<double> distance = number(station, bytes, kDistanceField);
    if (!distance) return ProfileRead::Stop;
    p.distance = *distance;
    if (!token(bytes)) return cutShort();
    const std::optional<double> elevation = number(station, bytes, kElevationField);
    if (!elevation) return ProfileRead::Stop;
    p.elevation = *elevation;
    r.points.push_back(std::move(p));
  }
  r.centre = RecordCentre(r);
  const int extra = std::max(0, ToInt(state_.job.SheetParameterCount));
  for (int i = 0; i < extra; ++i) {
    if (!token(bytes)) return cutShort();
  }
  cur.PointCount = n;
  cur.CentreIndex = r.centre;
  return centreCheck(r);
}

ProfileRead ProfileSectionReader::readHd(ProfileRecord& r, QString station, bool) {
  CurrentSection& cur = state_.current;
  r.station = station;
  r.value = StationValueSignedOrNumber(station);
  if (!StationMetresFitText(r.value)) return badStation(station);
  cur.CurrentStationText = station;
  cur.CurrentStationValue = r.value;
  QString t;
  if (!token(t)) return cutShort();
  // The centre elevation, not drawn, but a typo there is refused as every reader of the layout
  // refuses it.
  if (!number(station, TrimBlanks(t), kElevationField)) return ProfileRead::Stop;
  if (!token(t)) return cutShort();
  const std::optional<double> count = wholeNumber(station, t, kCountField);
  if (!count) return ProfileRead::Stop;
  const int n = ToInt(*count);
  r.centre = 1;
  r.points.reserve(static_cast<size_t>(std::clamp(n, 0, 1000)));
  QString line;
  for (int i = 0; i < n; ++i) {
    if (!in_.readLine(line)) return cutShort();
    // Distance, a comma, the elevation and normally a closing comma with the code after it: a line
    // without the closing comma has no code, as every reader of the layout takes it.
    const qsizetype c1 = line.indexOf(QLatin1Char(','));
    if (c1 < 0) {
      // On the file's last line the file was cut inside the point line: named with its line.
      return stop(WithLastLine(ShortExcerpt(station) + QStringLiteral(" 断面的点数据行缺少逗号：") + ShortExcerpt(line),
                               state_.job.SourceFileName, in_),
                  kReadError, static_cast<int>(Icon::Critical));
    }
    const qsizetype found = line.indexOf(QLatin1Char(','), c1 + 1);
    const qsizetype c2 = found < 0 ? line.size() : found;
    ProfilePoint p;
    const std::optional<double> distance = number(station, QStringView(line).left(c1), kDistanceField);
    if (!distance) return ProfileRead::Stop;
    const std::optional<double> elevation = number(station, QStringView(line).mid(c1 + 1, c2 - c1 - 1), kElevationField);
    if (!elevation) return ProfileRead::Stop;
    p.distance = *distance;
    p.elevation = *elevation;
    p.code = found < 0 ? QString() : TrimBlanks(QStringView(line).mid(c2 + 1)).toUpper();
    r.points.push_back(std::move(p));
  }
  // The layout stores no K: the one rule with K = 1.
  r.centre = ReclamationCentreIndex(static_cast<int>(r.points.size()),
                                    [&](int i) { return r.points[static_cast<size_t>(i)].distance; });
  cur.PointCount = n;
  cur.CentreIndex = r.centre;
  return centreCheck(r);
}

}  // namespace velmora
