#include "rawcheck/elevation_check.h"

#include "fieldcalc/distance_elevation_raw.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"
#include "rawcheck/check_numbers.h"
#include "rawcheck/check_ports.h"
#include "rawcheck/elevation_step.h"
#include "rawcheck/rawcheck_state.h"

namespace velmora {

namespace {

struct LayoutRow {
  ElevationLayout layout;
  const char* code;
  const char16_t* caption;
  ElevationFamily family;
  bool centreElevation = false;  // the station is followed by the centre-stake elevation
};

constexpr LayoutRow kLayouts[] = {
    {ElevationLayout::Qwg, "QWG", u"距离高程p", ElevationFamily::LineFormat},
    {ElevationLayout::Qyg, "QYG", u"有中桩高p", ElevationFamily::LineFormat, true},
    {ElevationLayout::Kss, "KSS", u"距离高程(空)", ElevationFamily::BlankSeparated},
    {ElevationLayout::Waixian, "waixian", u"距离高程(横)", ElevationFamily::HorizontalPairs},
    {ElevationLayout::WaixianSx, "waixian_sx", u"距离高程(竖)", ElevationFamily::Begin},
    {ElevationLayout::Begin, "begin", u"begin数据", ElevationFamily::Begin},
    {ElevationLayout::BeginComma, "begindouhao", u"begin（竖向多逗）", ElevationFamily::BeginComma},
    {ElevationLayout::Nky, "nky", u"nkyvu(*.hdm)", ElevationFamily::Nky},
    {ElevationLayout::NkyHd, "nkyhd", u"nkyvu(*.hd)", ElevationFamily::Nky},
    {ElevationLayout::Excel2003, "Excel2003", u"Ex2003(*.xls)", ElevationFamily::Excel},
    {ElevationLayout::Excel2007, "Excel2007", u"Ex2007(*.xlsx)", ElevationFamily::Excel},
    {ElevationLayout::RtkJg, "RTK_JG", u"点距高代RTK", ElevationFamily::PointCode},
};

const LayoutRow* RowOf(std::optional<ElevationLayout> layout) {
  for (const LayoutRow& row : kLayouts) {
    if (row.layout == layout) return &row;
  }
  return nullptr;
}

}  // namespace

std::optional<ElevationLayout> ElevationLayoutOf(const QString& word) {
  for (const LayoutRow& row : kLayouts) {
    if (word == QLatin1String(row.code)) return row.layout;
  }
  return std::nullopt;
}

ElevationFamily FamilyOfLayout(std::optional<ElevationLayout> layout) {
  const LayoutRow* row = RowOf(layout);
  return row ? row->family : ElevationFamily::None;
}

bool LayoutHasCentreElevation(std::optional<ElevationLayout> layout) {
  const LayoutRow* row = RowOf(layout);
  return row && row->centreElevation;
}

QString LayoutCaption(std::optional<ElevationLayout> layout) {
  const LayoutRow* row = RowOf(layout);
  return row ? QString::fromUtf16(row->caption) : QString();
}

ElevationCheck::ElevationCheck(RawCheckState state, Ui& ui, CheckWindowPort& window, PreviewCanvas& canvas)
    : state_(state), ui_(ui), window_(window), canvas_(canvas) {}

bool ElevationCheck::running() const { return input_ && input_ == state_.check.Input && input_->isOpen(); }

void ElevationCheck::end() {
  // The workbook of an Excel run is released with the run.
  if (input_ && state_.excel.ExcelWorkbook == &input_->workbook()) state_.excel.ExcelWorkbook = nullptr;
  if (input_) input_->close();
  if (state_.check.Input == input_) state_.check.Input.reset();
  input_.reset();
}

void ElevationCheck::start(const ElevationCheckJob& job) {
  job_ = job;
  const std::optional<ElevationLayout> code = job_.MethodCode;
  goingBack_ = job_.goingBack();
  if (!goingBack_) {
    shownAt_.clear();
    errorsAt_.clear();
    state_.check.PreviousStationValue = -2000;
  }
  if (job_.press == ElevationCheckPress::Confirm) orderTested_ = true;
  if (job_.press == ElevationCheckPress::Previous) orderTested_ = false;
  forgetFromStart();
  layoutSeen_ = false;
  preview_.shown = ShownSection{};
  preview_.scaleH = job_.PreviewScaleH;
  preview_.scaleV = job_.PreviewScaleV;
  switch (FamilyOfLayout(code)) {
    case ElevationFamily::LineFormat:
      StartLineFormatCheck();
      return;
    case ElevationFamily::HorizontalPairs:
      StartHorizontalPairsCheck();
      return;
    case ElevationFamily::Begin:
      StartBeginFormatCheck();
      return;
    case ElevationFamily::BeginComma:
      StartBeginCommaFormatCheck();
      return;
    case ElevationFamily::Nky:
      StartNkyFormatCheck();
      return;
    case ElevationFamily::Excel:
      StartExcelSectionCheck();
      return;
    case ElevationFamily::PointCode:
      StartPointCodeCheck();
      return;
    case ElevationFamily::BlankSeparated:
      StartKssCheck();
      return;
    case ElevationFamily::None:
      return;
    default:
      ui_.message(QStringLiteral("数据形式“") + LayoutCaption(code) +
                      QStringLiteral("”的检查尚未提供，请选择其他数据形式。"),
                  Buttons::Ok, Icon::Exclamation, QStringLiteral("输入错误"));
      return;
  }
}

void ElevationCheck::countError() {
  ++state_.check.ProcessedCount;
  const double at = state_.current.CurrentStationValue;
  // Going back, a section before the new start is passed over again: its errors were counted when it
  // was read before.
  if (goingBack_ && at < job_.StartStationValue) return;
  ++errorsAt_[at];
}

int ElevationCheck::errorsCounted() const {
  int errors = 0;
  for (const auto& [at, count] : errorsAt_) errors += count;
  return errors;
}

void ElevationCheck::step() {
  if (!running()) return;
  switch (FamilyOfLayout(job_.MethodCode)) {
    case ElevationFamily::LineFormat: CheckLineFormatSections(); return;
    case ElevationFamily::BlankSeparated: CheckKssSections(); return;
    case ElevationFamily::HorizontalPairs: CheckHorizontalPairsSections(); return;
    case ElevationFamily::Begin: CheckBeginFormatSections(); return;
    case ElevationFamily::BeginComma: CheckBeginCommaFormatSections(); return;
    case ElevationFamily::Nky: CheckNkyFormatSections(); return;
    case ElevationFamily::Excel: CheckExcelSections(); return;
    case ElevationFamily::PointCode: CheckPointCodeSections(); return;
    default: return;
  }
}

void ElevationCheck::forgetFromStart() {
  // What lies from the start on is shown (and counted) again.
  const double start = job_.StartStationValue;
  shownAt_.erase(shownAt_.lower_bound(start), shownAt_.end());
  errorsAt_.erase(errorsAt_.lower_bound(start), errorsAt_.end());
}

bool ElevationCheck::openInput() {
  end();
  CheckRunState& check = state_.check;
  // A run in the other check window ends here: the input is this run's from now on.
  if (check.Input) check.Input->close();
  check.Input.reset();
  auto input = std::make_shared<CheckInput>();
  if (!input->text().open(NativePath(job_.DataFileName))) {
    ui_.message(CannotOpenMessage(job_.DataFileName), Buttons::Ok, Icon::Critical,
                LineFormatCheckTitle());
    return false;
  }
  check.Input = input;
  input_ = input;
  return true;
}

bool ElevationCheck::openRun(double firstValue) {
  end();
  state_.check.StationListCount = 0;
  state_.check.ProcessedCount = 0;
  state_.check.DataFileEndMet = false;
  state_.current.CurrentStationValue = firstValue;
  return openInput();
}

void ElevationCheck::StartLineFormatCheck() {
  if (!openRun(1)) return;
  // Stations stepping back would show sections of the range out of order, or leave them behind the
  // end: refused naming the two before the first section is shown, as the computation and the raw
  // swap refuse them (a start going back restarts a check that has looked already; numbered sections
  // count up).
  if (job_.standard() && !goingBack_) {
    const int headFields = LayoutHasCentreElevation(job_.MethodCode) ? 1 : 0;
    if (const QString refusal = TerminatedBookStepsBack(job_.DataFileName, headFields, job_.StartStationValue,
                                                        kElevationPointBound, QStringLiteral("不能检查"));
        !refusal.isEmpty()) {
      end();
      ui_.message(refusal, Buttons::Ok, Icon::Critical, LineFormatCheckTitle());
      return;
    }
  }
  CheckLineFormatSections();
}

void ElevationCheck::ReportElevationCheckResult(const QString& note) {
  // A line or a value past the reader's bound ended the reading: the file is refused there, not
  // reported as checked to its end.
  if (input_ && input_->text().stopped()) {
    const QString text = ReadStopMessage(job_.DataFileName, input_->text());  // before the file is closed
    end();
    ui_.message(text, Buttons::Ok, Icon::Critical, QStringLiteral("检查结束"));
    return;
  }
  end();
  // Every section the run has shown, those before a start going back included.
  const int count = errorsCounted();
  if (sectionsCounted() == 0 && count == 0) {
    ui_.message(NoSectionMessage(job_.DataFileName, job_.StartStationText, job_.EndStationText), Buttons::Ok,
                Icon::Exclamation, QStringLiteral("检查结束"));
  } else {
    ui_.message((count == 0 ? QStringLiteral("无错误,继续下一步！")
                            : QStringLiteral("数据共存在错误提示 ") + NumberText(count) +
                                  QStringLiteral(" 处，请进一步核实！")) +
                    (note.isEmpty() ? QString() : QLatin1Char('\r') + note),
                Buttons::Ok, Icon::Information, QStringLiteral("检查结束"));
  }
  window_.setFileText(QString());
  window_.setButtons({true, true, false, false, false});
  window_.setStartText(job_.standard() ? QStringLiteral("0+000") : QStringLiteral("1"));
}

}  // namespace velmora
