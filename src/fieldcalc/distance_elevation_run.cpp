/*
 * Carries a distance/elevation run from the dialog's choices to its stored files. One static table
 * of input forms feeds the lookups and the window modes, and the job's method code picks the
 * converter that gets the run. The helpers turn the range boxes into numbers, put the shared
 * questions and rework a section's distances in place. Output goes through SectionOutputs, which
 * has to be opened before records are written, counts them, and puts the files in place only at
 * commit; discard drops them all.
 */
#include "fieldcalc/distance_elevation_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "fieldcalc/dist_elev_text.h"
#include "fieldcalc/distance_elevation_raw.h"
#include "fieldcalc/excel_sections.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/nky_sections.h"
#include "fieldcalc/output_naming.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/text_util.h"
#include "fieldcalc/station_value.h"
#include "fieldcalc/zhuanhuan_port.h"
#include "platform/numtext.h"
#include "fieldcalc/fieldcalc_state.h"

namespace velmora {

namespace {
// Both filters hold the same four description and pattern pairs; only the first two change places,
// so a form can put its own usual extension in front.
const char16_t kTextFirst[] = u"text files(*.txt)|*.txt|hdm files(*.hdm)|*.hdm|all files(*.*)|*.*|excl files(*.csv)|*.csv";
const char16_t kHdmFirst[] = u"hdm files(*.hdm)|*.hdm|text files(*.txt)|*.txt|all files(*.*)|*.*|excl files(*.csv)|*.csv";

// Lookups take the first matching row, so each form and each code must stay unique. Row order
// matters too: callers receive the table as a span in this order, and the first row is the
// fallback of InputFormOf.
const InputFormInfo kInputForms[] = {
    {DistanceElevationForm::Qwg, "Option1", u"距离、高程p", "QWG", u"早期横断横向显示，有结制符p，桩号有标准语非标准之分！", kTextFirst},
    {DistanceElevationForm::Qjg, "Option3", u"数据为真、假高p", "QJG", nullptr, kTextFirst},
    {DistanceElevationForm::Horizontal, "Option2", u"距离、高程(横向)", "waixian", u"横向显示，距离与高程，桩号有标准语非标准之分！", kTextFirst},
    {DistanceElevationForm::Vertical, "Option4", u"距离、高程(竖向)", "waixian_sx", u"竖向显示，距离与高程，桩号有标准语非标准之分！", kHdmFirst},
    {DistanceElevationForm::Begin, "Option10", u"Begin(竖向)", "BEGIN", u"同时可处理高程还多余逗号，逗号时有时无不受限制！", kHdmFirst},
    {DistanceElevationForm::Excel2003, "Option5", u"Excel2003", "Excel2003", u"外县电子表格2003版横断数据形式！",
     u"Excel2007(*.xls)|*.xls|text files(*.txt)|*.txt|hdm files(*.hdm)|*.hdm|all files(*.*)|*.*|excl "
     u"files(*.csv)|*.csv"},
    {DistanceElevationForm::Excel2007, "Option17", u"Excel2007", "Excel2007", u"外县电子表格2007版横断数据形式！",
     u"Excel2007(*.xlsx)|*.xlsx|text files(*.txt)|*.txt|hdm files(*.hdm)|*.hdm|all files(*.*)|*.*|excl "
     u"files(*.csv)|*.csv"},
    {DistanceElevationForm::Nky, "Option18", u"nky(*.hdm)", "nky", u"vu横断数据形式！",
     u"hdm files(*.hdm)|*.hdm|hd files(*.hd)|*.hd|text files(*.txt)|*.txt|all files(*.*)|*.*|excl "
     u"files(*.csv)|*.csv"},
    {DistanceElevationForm::Nkyhd, "Option24", u"nky横断hd(*.hd)", "nkyhd", nullptr,
     u"hd files(*.hd)|*.hd|hdm files(*.hdm)|*.hdm|text files(*.txt)|*.txt|all files(*.*)|*.*|excl "
     u"files(*.csv)|*.csv"},
};
}  // namespace

std::span<const InputFormInfo> DistanceElevationInputForms() { return kInputForms; }

// The match is exact and case-sensitive, so "qwg" gives nullptr although "QWG" is found. The
// pointer refers to the static table: it stays valid for the whole program and must not be
// deleted.
const InputFormInfo* FindInputForm(const QString& code) {
  for (const InputFormInfo& f : kInputForms) {
    if (code == QLatin1String(f.code)) return &f;
  }
  return nullptr;
}

const InputFormInfo& InputFormOf(DistanceElevationForm form) {
  for (const InputFormInfo& f : kInputForms) {
    if (f.form == form) return f;
  }
  // A form added to the enumeration without a row here would silently be handled as Qwg.
  return kInputForms[0];  // every form is in the table
}

const WindowModes& DistanceElevationWindowModes() {
  // The lambda runs once, on the first call; later calls return the same object, so the reference
  // can be kept.
  static const WindowModes modes = [] {
    WindowModes m;
    for (const InputFormInfo& f : kInputForms) m.push_back({f.code, f.option, "reader"});
    return m;
  }();
  return modes;
}

QString ZhuanhuanTitle() { return QStringLiteral("距离、高程横断数据计算"); }

StationRange DistanceElevationStationRange(StationKind kind, const QString& startText, const QString& endText) {
  StationRange r;
  if (kind == StationKind::Numbered) {
    // Section ordinals: each box one number as a whole (or a station kept from the standard form,
    // its kilometres), never its leading digits; a blank box is 0, as it has always been (counted
    // sections need no end station).
    const auto box = [](const QString& text) { return IsBlankField(text) ? QStringLiteral("0") : text; };
    r.problem = NumberedRangeBoxesRefusal(box(startText), box(endText));
    if (!r.problem.isEmpty()) {
      // The start box is judged again with the end replaced by "0". An empty answer clears the
      // start and sends the focus to the end box; otherwise the start is at fault.
      r.focus = NumberedRangeBoxesRefusal(box(startText), QStringLiteral("0")).isEmpty() ? QStringLiteral("Text2")
                                                                                        : QStringLiteral("Text1");
      return r;
    }
    r.start = RangeBoxValue(box(startText), false);
    r.end = RangeBoxValue(box(endText), false);
    return r;
  }
  // Only the presence of a sign is tested here, so a plain "100" is refused as a standard start.
  // This comes before the end is looked at: with both boxes wrong, the start is named first.
  const bool startPlus = startText.contains(QLatin1Char('+'));
  const bool startMinus = startText.contains(QLatin1Char('-'));
  if (!startPlus && !startMinus) {
    r.problem = QStringLiteral("起点桩号应为标准桩号（公里+米或公里-米，如 0+000、0-050），请重新输入：") + startText;
    r.focus = QStringLiteral("Text1");
    return r;
  }
  // The end as the start: its "+" form, or a station before the origin ("0-010" is -10 m).
  std::optional<double> end = StationValueReduced(endText);
  // The signed reading is only a second attempt. An end that neither gave a value at first nor
  // counts as a station before the origin stays empty and is refused just below.
  if (!end && IsWestStation(endText)) end = StationValueSigned(endText);
  if (!end) {
    r.problem = StationBoundMessage(false, endText);
    r.focus = QStringLiteral("Text2");
    return r;
  }
  // Both boxes by value, their prefixes dropped ("K0-050" is -50 m); a box whose number part is no
  // number ("0+1O0") is refused rather than put the range nowhere.
  const std::optional<double> start = StationValueSigned(startText);
  // r.start and r.end are filled only after this test, so a refused range never carries half of
  // its values.
  if (!start || !StationMetresFitText(*start) || !StationMetresFitText(*end)) {
    r.problem = RangeBoxesRefusal(startText, endText);
    if (r.problem.isEmpty()) r.problem = StationBoundMessage(true, startText);
    // The end is known to have a value by now, so if the start is good, the fault can only be that
    // the end's metres do not fit.
    r.focus = start && StationMetresFitText(*start) ? QStringLiteral("Text2") : QStringLiteral("Text1");
    return r;
  }
  r.start = *start;
  r.end = *end;
  return r;
}

Answer AskBeyondEndStation(Ui& ui, const QString& station, const QString& endText) {
  const Answer a = ui.message(ShortExcerpt(station) + QStringLiteral(" 当前桩号大于终点桩号") + endText, Buttons::AbortRetryIgnore,
                              Icon::None, QStringLiteral("数据提示"));
  if (a == Answer::Ignore) ui.message(QStringLiteral("忽略不能解决，返回重试"));
  return a;
}

Answer AskNoZeroPoint(Ui& ui, const QString& station, const QString& tail) {
  return ui.message(ShortExcerpt(station) + QStringLiteral("  没有零点输入") + tail, Buttons::AbortRetryIgnore, Icon::Critical,
                    QStringLiteral("数据提示"));
}

Answer AskRepeatedDistance(Ui& ui, const QString& station, float distance, Icon icon) {
  return ui.message(station + QStringLiteral(" 距离输入重复") + NumberText(distance, Precision::Single),
                    Buttons::AbortRetryIgnore, icon, QStringLiteral("数据提示"));
}

Answer AskErrorSummary(Ui& ui, const QString& station, int count) {
  return ui.message(ShortExcerpt(station) + QStringLiteral("数据尚存错误 ") + QString::number(count) + QStringLiteral("处"),
                    Buttons::AbortRetryIgnore, Icon::Information, QStringLiteral("错误提示"));
}

namespace {
// Abort and Retry leave the count alone; any other answer is taken as Ignore and adds one error.
CheckAnswer Checked(Answer a, int& errors) {
  if (a == Answer::Abort) return CheckAnswer::Abort;
  if (a == Answer::Retry) return CheckAnswer::Retry;
  ++errors;
  return CheckAnswer::Go;
}
}  // namespace

CheckAnswer CheckZeroPoint(Ui& ui, const QString& station, const std::vector<SectionPoint>& points,
                           const QString& tail, int& errors) {
  for (const SectionPoint& p : points) {
    // The comparison is exact, without tolerance: a point at 0.001 does not count as the zero
    // point. A section without points also reaches the question.
    if (p.distance == 0.0f) return CheckAnswer::Go;
  }
  return Checked(AskNoZeroPoint(ui, station, tail), errors);
}

CheckAnswer CheckRepeatedDistances(Ui& ui, const QString& station, const std::vector<SectionPoint>& points,
                                   int& errors, RepeatCount count) {
  // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
  // section. Three points at the same distance make three pairs and so three questions.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    for (size_t j = i + 1; j < points.size(); ++j) {
      if (points[j].distance != points[i].distance) continue;
      // Counted before the question is answered, so the count has risen even when the answer is
      // Abort or Retry. An ignored repeat then adds two in all.
      if (count == RepeatCount::AskedAndIgnored) ++errors;
      const CheckAnswer a = Checked(AskRepeatedDistance(ui, station, points[i].distance), errors);
      if (a != CheckAnswer::Go) return a;
    }
  }
  return CheckAnswer::Go;
}

void ShowTooManyPoints(Ui& ui, const QString& station) {
  ui.message(QStringLiteral("数据当前桩号 ：") + ShortExcerpt(station) + QLatin1Char('\r') +
                 QStringLiteral("点个数超过500，暂时超越能力！是否数据格式原则问题？"),
             Buttons::Ok, Icon::Exclamation, QStringLiteral(" 横断数据计算提示"));
}

QString CutSectionMessage(const QString& station, const QString& what, const QString& fileName) {
  const QString text = QStringLiteral("桩号 ") + ShortExcerpt(station) + QStringLiteral(" 的断面数据不完整（") + what +
         QStringLiteral("），文件已结束，计算停止，没有写入任何文件。");
  return WithFileEnd(text, fileName);
}

// The rule lists what is excluded, so a format added to the enumeration counts as offered until it
// is named here.
bool OfferedSecondFormat(SecondFormat format) { return format != SecondFormat::Czj && format != SecondFormat::Kss; }

QString UnofferedSecondFormatMessage(const QString& code) {
  return QStringLiteral("保存形式“%1”不能用于距离、高程模式数据计算，请重新选择！").arg(code);
}

bool TakeOfferedSecondFormat(Ui& ui, SecondFormat format) {
  const bool offered = OfferedSecondFormat(format);
  if (!offered) {
    ui.message(UnofferedSecondFormatMessage(SecondFormatCode(format)), Buttons::Ok, Icon::Exclamation, ZhuanhuanTitle());
  }
  return offered;
}

// Each step reads a nebour that has already been summed, so both loops must run away from the
// centre. With k = 3, {-2, -3, 0, 4, 5} becomes {-5, -3, 0, 4, 9}. The centre's own distance is
// not changed.
void AccumulateIntervals(std::vector<SectionPoint>& points, int k) {
  const int n = static_cast<int>(points.size());
  // Takes 1-based indexes and gives 0 outside 1..N, which lets the loops ask for a neighbour past
  // either end.
  const auto d = [&](int i) -> float { return i >= 1 && i <= n ? points[static_cast<size_t>(i - 1)].distance : 0.0f; };
  // The limit n keeps the first index inside the list when k lies beyond N + 1. For {-2, -3} with
  // k = 3, point 2 adds 0 and stays -3, then point 1 becomes -5.
  for (int i = std::min(k - 1, n); i >= 1; --i) points[static_cast<size_t>(i - 1)].distance += d(i + 1);
  // Starting no lower than 2 leaves point 1 as the base when k is below 1.
  for (int i = std::max(k + 1, 2); i <= n; ++i) points[static_cast<size_t>(i - 1)].distance += d(i - 1);
}

// Whole points move, so elevation and code stay with their distance. The sort is not stable: 5a,
// 5b, 3 ends as 3, 5b, 5a, because 5a is swapped with the 3 at the far end. Putting a stable sort
// in its place would change the order of points at equal distance.
void ExchangeSortByDistance(std::vector<SectionPoint>& points) {
  const size_t n = points.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      if (points[i].distance > points[j].distance) std::swap(points[i], points[j]);
    }
  }
}

// Expects the leftmost point in front. The absolute value would otherwise fold a point left of it
// onto the right side, and the order along the section would be lost.
void RebaseOnFirstPoint(std::vector<SectionPoint>& points) {
  if (points.empty()) return;
  // A copy, not a reference: the loop sets the first point itself to 0, and the later points still
  // need its old distance.
  const float base = points.front().distance;
  for (SectionPoint& p : points) {
    const float scaled = std::fabs(p.distance - base) * 100.0f;
    // With a base of -5.25, a point at 3.126 lies 8.376 away; 837.6 + 0.5 has the whole part 838,
    // which gives 8.38.
    p.distance = static_cast<float>(std::floor(static_cast<double>(scaled) + 0.5) / 100.0);
  }
}

int CentreIndexOf(const std::vector<SectionPoint>& points, int k) {
  const int n = static_cast<int>(points.size());
  for (int i = 0; i < n; ++i) {
    if (points[static_cast<size_t>(i)].code == QLatin1String("DX")) return i + 1;
  }
  // The upper bound is at least 1 because std::clamp needs its bounds in order. With four points,
  // k = 5 is held to 4; an empty section gives 1, which is then no valid point index.
  return std::clamp(k, 1, std::max(n, 1));
}

bool SectionOutputs::open(const QString& cclName, std::unique_ptr<SecondFormatWriter> second,
                          const SecondFormatNames& names, const QString& input, Ui& ui) {
  // Drops whatever an earlier run left open and sets the record count back to 0, so the object can
  // be used again.
  discard();
  // All the names are compared with the input before the first file is created, so a clash in the
  // last name leaves nothing behind.
  for (const QString& out : {cclName, names.second, names.profile}) {
    if (!out.isEmpty() && OutputIsInput(out, input)) {
      ui.message(OutputIsInputMessage(), Buttons::Ok, Icon::Critical, ZhuanhuanTitle());
      return false;
    }
  }
  if (!cclName.isEmpty() && !ccl_.open(NativePath(cclName), TextWriter::Mode::WholeOrNothing)) {
    ui.message(CannotCreateMessage(cclName), Buttons::Ok, Icon::Critical, ZhuanhuanTitle());
    return false;
  }
  second_ = std::move(second);
  const SecondFormatNames native{NativePath(names.second),
                                 names.profile.isEmpty() ? QString() : NativePath(names.profile)};
  if (second_ && !second_->open(native)) {
    // The name must be fetched before discard(), which destroys the writer that knows it.
    const QString failed = second_->failedName();
    discard();
    ui.message(CannotCreateMessage(failed), Buttons::Ok, Icon::Critical, ZhuanhuanTitle());
    return false;
  }
  return true;
}

void SectionOutputs::writeCcl(const SectionRecord& record, const CclStyle& style) {
  if (!ccl_.isOpen()) return;
  WriteCclRecord(ccl_, record, style);
  // Counts calls, not sections: a section that goes to both files adds two. Only zero or not zero
  // matters to commit().
  ++written_;
}

void SectionOutputs::writeSecond(const QString& station, const SectionRecord& record) {
  if (!second_) return;
  second_->write(station, record);
  ++written_;
}

bool SectionOutputs::commit(TextWriter* other) {
  // Kept apart from the count because discard() resets the count but not this flag. An empty run
  // also returns true, so the caller has to ask wroteNothing() to tell it from a stored one.
  nothing_ = written_ == 0;
  if (nothing_) {
    discard();
    if (other) other->discard();
    return true;
  }
  // Files the run does not have are handed on as null pointers, as is `other` when none was given.
  const std::array<TextWriter*, 2> second = second_ ? second_->files() : std::array<TextWriter*, 2>{};
  const bool ok = CommitAll({&ccl_, second[0], second[1], other}, failure_);
  // The pointers in `second` come from this writer, so it may be released only after CommitAll has
  // finished with them.
  second_.reset();
  return ok;
}

QString SectionOutputs::failedMessage(const QString& name) const {
  return CommitFailedMessage(failure_, WriteFailedMessage(failure_.failed.isEmpty() ? name : failure_.failed));
}

void SectionOutputs::discard() {
  ccl_.discard();
  second_.reset();  // its files are discarded with it
  written_ = 0;
}

bool OpenRunFiles(TextReader& in, SectionOutputs& out, const DistanceElevationJob& job,
                  std::unique_ptr<SecondFormatWriter> second, const SecondFormatNames& names, Ui& ui) {
  if (!in.open(NativePath(job.InputFileName))) {
    ui.message(CannotOpenMessage(job.InputFileName), Buttons::Ok, Icon::Critical, ZhuanhuanTitle());
    return false;
  }
  // Ownership of the second writer passes on here. If the input could not be opened, this is not
  // reached and the writer is destroyed with the parameter.
  if (!out.open(job.SaveFileName, std::move(second), names, job.InputFileName, ui)) {
    in.close();
    return false;
  }
  return true;
}

void ShowRunEnd(Ui& ui, bool written, const DistanceElevationJob& job, const QString& text, const QString& title,
                const SectionOutputs& out) {
  if (!written) {
    ui.message(out.failedMessage(job.SaveFileName), Buttons::Ok, Icon::Critical, ZhuanhuanTitle());
    return;
  }
  ui.message(text, Buttons::Ok, Icon::Exclamation, title);
}

bool ShowNothingWritten(const SectionOutputs& out, const DistanceElevationJob& job, Ui& ui) {
  // Ask this before ShowRunEnd: commit() also succeeds for an empty run, and ShowRunEnd alone
  // would announce a finished computation.
  if (!out.wroteNothing()) return false;
  ui.message(NothingToDoMessage(job.InputFileName, job.StartStationText, job.EndStationText), Buttons::Ok,
             Icon::Exclamation, ZhuanhuanTitle());
  return true;
}

QString ComputationDoneText(const DistanceElevationJob& job) {
  return QStringLiteral("间距、高程模式数据计算结束，存盘文件名") + job.SaveFileName + QLatin1Char('\r') +
         QStringLiteral("终点桩号") + job.EndStationText;
}

std::optional<float> PointFieldSingle(QStringView field, bool distance) {
  const std::optional<double> v = RawFieldNumber(field, distance);
  if (!v) return std::nullopt;
  return static_cast<float>(*v);
}

// The field is tried as a number on its bytes first. A distance may carry a short code, so
// "12.5hy" gives 12.5; an elevation may carry one closing p, so "35.2p" gives 35.2.
std::optional<float> PointFieldSingle(std::string_view field, bool distance) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::string_view number = field;
  if (distance) {
    // The code the vocabulary allows: one to four characters after the last digit (as SplitStation
    // cuts it); a field of other characters is read as text below.
    size_t to = number.size();
    while (to > 0 && !digit(number[to - 1])) --to;
    // Without a digit, or with more than four bytes after the last one, nothing is cut: "12abcde"
    // stays whole and is refused. Three two-byte characters make six bytes, so such a field is
    // left for the decoded form to judge.
    if (to == 0 || number.size() - to > 4) to = number.size();
    number = number.substr(0, to);
  } else if (!number.empty() && (number.back() == 'p' || number.back() == 'P')) {
    number.remove_suffix(1);
  }
  if (const std::optional<double> v = StrictNumber(number)) {
    // Tested before the cast, since converting a double outside the range of float is undefined.
    // The negated comparison refuses a NaN as well.
    if (!(std::fabs(*v) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
    return static_cast<float>(*v);
  }
  // An ASCII field has the same characters as its bytes, so decoding could not make it a number
  // and it is refused at once.
  const bool ascii = std::all_of(field.begin(), field.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return std::nullopt;
  return PointFieldSingle(DecodeGbk(field.data(), static_cast<qsizetype>(field.size())), distance);
}

QString PointFieldRefusal(const QString& station, int point, const QString& what, const QString& token) {
  const QString subject = point > 0 ? QStringLiteral("断面 %1 的第 %2 点%3").arg(ShortExcerpt(station)).arg(point).arg(what)
                                    : QStringLiteral("断面 %1 的%2").arg(ShortExcerpt(station), what);
  return FieldRefusalText(subject, token, QStringLiteral("计算停止"));
}

void RunDistanceElevationWorker(const DistanceElevationJob& job, FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog,
                                const Parallelism& parallelism) {
  // The switch has no default: a computation without a case here would end the run without any
  // message. Only the text worker is given the parallelism setting.
  switch (FieldComputationOf(job.MethodCode)) {
    case FieldComputation::RawBook:
      ConvertDistanceElevationRaw(job, state, ui, dialog);
      return;
    case FieldComputation::Text:
      ConvertDistElevText(job, state, ui, dialog, parallelism);
      return;
    case FieldComputation::Reclamation:
      ConvertNkySections(job, state, ui, dialog);
      return;
    case FieldComputation::Workbook:
      dialog.setStatusText(QStringLiteral(" 该 Excel 数据格式打开较慢，请耐心等待......！"));
      ConvertExcelSections(job, state, ui, dialog);
      return;
  }
}

}  // namespace velmora
