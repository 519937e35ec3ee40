#include "crosssection/excel_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "crosssection/cross_section_run.h"
#include "crosssection/crosssection_state.h"
#include "drawing/staged_dxf_sink.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/excel_sections.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/station_order.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "platform/workbook.h"

namespace velmora {
namespace {

const QString kDrawTitle = QStringLiteral("绘制横断图");
const QString kPairTitle = QStringLiteral("绘制横断图Excel 距离、高程数据检查");
const QString kCheckTitle = QStringLiteral("绘制横断图Excel数据检查！");
const QString kRepeatTitle = QStringLiteral("绘制横断图Excel数据提示");

// The station, N and L of a section line (counts in the bare number form, " 3 "), then the points in
// their masks from the doubles the cells give: rounding a single first would round some values twice
// (101.2449999 to 101.245, then "101.25").
void AppendSectionLine(QByteArray& line, const QString& station, int L, const std::vector<double>& d,
                       const std::vector<double>& e) {
  AppendGbk(station, line);
  line += ',';
  AppendBareNumber(line, static_cast<double>(d.size()));
  line += ',';
  AppendBareNumber(line, L);
  line += ',';
  for (size_t i = 0; i < d.size(); ++i) {
    if (i > 0) line += ',';
    AppendMask(line, d[i], "####0.0#");
    line += ',';
    AppendMask(line, e[i], "###0.00");
  }
}

class ExcelDrawingRun {
 public:
  ExcelDrawingRun(CrossSectionState state, Ui& ui, const CrossSectionStatus& status, const CrossSectionStatus& stopped)
      : state_(state), job_(state.job), ui_(ui), status_(status), stopped_(stopped) {}
  ~ExcelDrawingRun() { state_.excel.ExcelWorkbook = nullptr; }

  void run();

 private:
  // How the reading of a row ends.
  enum class Row { Next, Draw, NotASection, Stop };
  bool prepare();
  Row row();
  bool commitAll();
  void status(const QString& text) {
    if (status_) status_(text);
  }
  // The run ends without a drawing.
  void stopped() {
    const QString text = lastStation_.isEmpty() ? QStringLiteral(" 绘图中断，没有读取横断面数据！")
                                                : QStringLiteral(" 计算中断，结束桩号为 ： ") + lastStation_;
    if (stopped_) {
      stopped_(text);
    } else {
      status(text);
    }
  }
  // A run that stops on a fault keeps neither file: the earlier converted files stay as they were.
  void stop(const QString& text, const QString& title) {
    ui_.message(text, Buttons::Ok, Icon::Critical, title);
    giveUp();
  }
  void giveUp() {
    book_.close();
    state_.excel.ExcelWorkbook = nullptr;
    ccl_.discard();
    cclStaged_.discard();
    cgh_.discard();
  }
  // No section between the start and the end station of the workbook: its one message.
  QString nothingInRange() const {
    return NothingToDoMessage(job_.SourceFileName, TrimBlanks(job_.StartStationText), TrimBlanks(job_.EndStationText));
  }

  CrossSectionState state_;
  JobParameters& job_;
  Ui& ui_;
  const CrossSectionStatus& status_;
  const CrossSectionStatus& stopped_;
  int written_ = 0;  // sections written to the files
  int skipped_ = 0;  // sections outside the range (before the start, or the first past the end)

  CrossSectionRange range_;
  RangeEnd rangeEnd_{0};  // the end rule on range_.end
  QString unread_;        // rows a blank row left unread ("第 3 行为空，其后的行没有读取"), said after the drawing
  ExcelDrawingNames names_;
  double value_ = 0;     // the station value of the row (the previous one after an ignored question)
  QString lastStation_;  // the last section row read in this run
  Workbook book_;
  // The converted files and the drawing are put in place together, after the drawing (commitAll):
  // the drawing reads the .ccl by name, so it is staged under a name of its own (cclStaged_), which
  // ccl_ writes; the .cgh is a whole-or-nothing output like any other.
  StagedFile cclStaged_;
  TextWriter ccl_;
  TextWriter cgh_;
  StagedDxfSink drawing_;
  QByteArray line_;  // the section line both files share
};

bool ExcelDrawingRun::prepare() {
  // The range as the window's job function read it from the boxes.
  range_ = {job_.StartStationValue, job_.EndStationValue};
  rangeEnd_ = RangeEnd(range_.end);
  // A reversed range holds no section: the reading would keep the first one past the start and
  // write both files for a drawing of nothing.
  if (range_.start > range_.end) {
    ui_.message(nothingInRange(), Buttons::Ok, Icon::Critical, kCheckTitle);
    return false;
  }
  names_ = ExcelDrawingFileNames(job_.SourceFileName);
  job_.SecondOutputFileName = names_.ccl;

  // The workbook is read first; neither file may name a file the run reads.
  if (!book_.open(NativePath(job_.SourceFileName))) {
    ui_.message(book_.error(), Buttons::Ok, Icon::Critical, kCheckTitle);
    return false;
  }
  // Stations stepping back would leave rows of the range behind the end (the conversion stops at the
  // first row past it): refused naming the two, as the drawing of a section file refuses them.
  if (job_.StationKindFlag == StationFormKind::Standard) {
    StationOrderLook order(range_.start, job_.SourceFileName);
    for (int r = 1; r <= kExcelMaxRows && !book_.isEmpty(r, 1); ++r) {
      const QString station = book_.cellText(r, 1);
      const std::optional<double> v = DrawingStationValue(station);
      if (!v) continue;
      if (const QString refusal = order.next(*v, station); !refusal.isEmpty()) {
        stop(refusal, kDrawTitle);
        return false;
      }
    }
  }
  const bool compare = state_.drawing.CompareFileFlag;
  for (const QString& out : {names_.ccl, names_.cgh}) {
    if (OutputIsInput(out, job_.SourceFileName) || (compare && OutputIsInput(out, job_.SecondFileName))) {
      stop(OutputIsInputMessage(), kDrawTitle);
      return false;
    }
  }
  // Both files are kept only when the run puts them in place with its drawing: a workbook without a
  // section leaves none.
  if (!cclStaged_.open(NativePath(names_.ccl)) || !ccl_.open(cclStaged_.name())) {
    stop(CannotCreateMessage(names_.ccl), kDrawTitle);
    return false;
  }
  if (!cgh_.open(NativePath(names_.cgh), TextWriter::Mode::WholeOrNothing)) {
    stop(CannotCreateMessage(names_.cgh), kDrawTitle);
    return false;
  }
  state_.excel.ExcelWorkbook = &book_;
  state_.excel.ExcelRow = 1;
  return true;
}

// Puts both converted files and the drawing made from them in place in one commit; a failure is told
// (naming the files that already hold the new run) and nothing more is said of the drawing.
bool ExcelDrawingRun::commitAll() {
  CommitFailure failure;
  if (CommitAll({&cclStaged_, &cgh_, &drawing_.output()}, failure)) return true;
  ui_.message(CommitFailedMessage(failure, WriteFailedMessage(failure.failed)), Buttons::Ok, Icon::Critical, kDrawTitle);
  return false;
}

void ExcelDrawingRun::run() {
  if (!prepare()) return stopped();
  Row r = Row::Next;
  while (r == Row::Next) r = row();
  if (r == Row::Stop) return stopped();
  if (written_ == 0) {
    giveUp();
    // A workbook of sections all before the start names the range; one without any, only itself.
    ui_.message(skipped_ > 0 ? nothingInRange() : NothingToDoMessage(job_.SourceFileName), Buttons::Ok, Icon::Critical,
                kCheckTitle);
    return stopped();
  }
  const QString stopped = lastStation_;
  // The drawing reads the converted file where it is staged; nothing is put in place before the
  // drawing is whole, so a drawing refused, stopped or killed leaves the earlier files and drawing
  // as they were.
  book_.close();
  state_.excel.ExcelWorkbook = nullptr;
  const bool cclWritten = ccl_.commit();
  if (!cclWritten) cclStaged_.fail();
  cgh_.syncAhead();
  if (!cclWritten || cgh_.failed()) {
    stop(WriteFailedMessage(cclWritten ? names_.cgh : names_.ccl), kDrawTitle);
    return this->stopped();
  }
  if (r == Row::Draw) status(QStringLiteral(" 读取数据自动结束，开始绘图....... "));
  job_.SourceLayoutCode = SectionLayout::Ccl;
  job_.SourceFileName = names_.ccl;
  // A drawing that ends without a drawing (nothing in range, stopped) leaves its own text.
  bool ended = false;
  const bool drawn = DrawAnsweredCrossSectionsDxf(
      state_, ui_,
      [&](const QString& text) {
        ended = true;
        if (stopped_) {
          stopped_(text);
        } else {
          status(text);
        }
      },
      {cclStaged_.name(), drawing_, [this] { return commitAll(); }});
  if (drawn && !unread_.isEmpty()) ui_.message(unread_, Buttons::Ok, Icon::Information, kDrawTitle);
  if (!ended && r == Row::NotASection) status(QStringLiteral(" 当前停止位置 ： ") + stopped);
}

ExcelDrawingRun::Row ExcelDrawingRun::row() {
  int& r = state_.excel.ExcelRow;
  if (book_.isEmpty(r, 1)) {
    // A blank row ends the data; rows after it are named as left unread (after the end's rows they
    // are not the run's).
    if (!rangeEnd_.reached()) unread_ = RowsLeftUnreadNote(book_, r);
    return Row::Draw;
  }
  const QString station = book_.cellText(r, 1);
  // The first row past the end, or after the end's rows (a row of no station too), ends the reading
  // unread: its cells are not the run's.
  {
    const std::optional<double> at =
        job_.StationKindFlag == StationFormKind::Standard ? DrawingStationValue(station) : std::optional<double>(value_ + 1);
    if (at && StationMetresFitText(*at) ? *at > range_.end || rangeEnd_.pastEndSections(*at) : rangeEnd_.reached()) {
      ++skipped_;
      return Row::Draw;
    }
  }
  state_.current.CurrentStationText = station;
  status(QStringLiteral(" 正 在 读 取 横 断 面 数 据 ： ") + station);
  if (r > kExcelMaxRows) {
    stop(QStringLiteral("工作表第 %1 行超出了可读取的行数（%2 行），绘图中断！").arg(r).arg(kExcelMaxRows), kPairTitle);
    return Row::Stop;
  }
  // The cells of the row up to its first empty one.
  int c = 0;
  while (c < kExcelMaxColumns && !book_.isEmpty(r, c + 1)) ++c;
  if (c == kExcelMaxColumns && !book_.isEmpty(r, c + 1)) {
    stop(station + QStringLiteral(" 桩号所在第 %1 行的数据超过 %2 个单元格，绘图中断！").arg(r).arg(kExcelMaxColumns),
         kPairTitle);
    return Row::Stop;
  }
  if (const std::optional<ExcelEmptyCell> gap = EmptyCellOfRow(book_, r, c + 1)) {
    stop(EmptyCellRefusal(station, *gap, QStringLiteral("无法绘图")), kPairTitle);
    return Row::Stop;
  }
  if (c < 4) {
    status(QStringLiteral(" 遇到非横断面数据 ： ") + station + QStringLiteral("， 自动结束，开始绘图......... "));
    return Row::NotASection;
  }

  // The points, in double precision as the cells give them; L counts the negative distances.
  const int n = (c - 1) / 2;
  std::vector<double> d(static_cast<size_t>(n)), e(static_cast<size_t>(n));
  int L = 1;
  for (int k = 1; k <= n; ++k) {
    // Each cell one number as a whole: a typed "10O.5" is not drawn at 10.
    for (const bool distance : {true, false}) {
      const int column = distance ? 2 * k : 2 * k + 1;
      const std::optional<double> v = ExcelCellValue(book_, r, column);
      if (!v) {
        stop(book_.isDate(r, column)
                 ? DateCellRefusal(r, station, k, distance, QStringLiteral("无法绘图"))
                 : QStringLiteral("断面 %1 的%2“%3”不是数值，无法绘图。")
                       .arg(ShortExcerpt(station), distance ? QStringLiteral("距离") : QStringLiteral("高程"),
                            ShortExcerpt(book_.cellText(r, column))),
             kPairTitle);
        return Row::Stop;
      }
      (distance ? d : e)[static_cast<size_t>(k - 1)] = *v;
    }
    if (d[static_cast<size_t>(k - 1)] < 0) ++L;
  }
  const QString taken = std::exchange(lastStation_, station);

  if (job_.StationKindFlag == StationFormKind::Standard) {
    if (const std::optional<double> v = DrawingStationValue(station)) {
      // Refused here, naming the workbook, rather than by the drawing of the converted file.
      if (!StationMetresFitText(*v)) {
        stop(StationTooLargeMessage(station, job_.SourceFileName), kCheckTitle);
        return Row::Stop;
      }
      value_ = *v;
    } else if (ui_.message(ShortExcerpt(station) + QStringLiteral("位置桩号是否正确，请检查文件") + job_.SourceFileName,
                           Buttons::AbortRetryIgnore, Icon::Critical, kCheckTitle) != Answer::Ignore) {
      giveUp();
      return Row::Stop;
    }
  } else {
    value_ += 1;
  }
  state_.current.CurrentStationValue = value_;
  // The first row past the end, or after the end's rows, ends the reading unwritten.
  if (rangeEnd_.endsAt(value_)) {
    lastStation_ = taken;
    ++skipped_;
    return Row::Draw;
  }
  if (value_ < range_.start) {
    ++r;
    ++skipped_;
    return Row::Next;
  }

  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (d[static_cast<size_t>(i)] != d[static_cast<size_t>(j)]) continue;
      if (ui_.message(station + QStringLiteral(" 距离输入重复") + NumberText(d[static_cast<size_t>(i)]),
                      Buttons::AbortRetryIgnore, Icon::Critical, kRepeatTitle) != Answer::Ignore) {
        giveUp();
        return Row::Stop;
      }
    }
  }
  // Left to right, then from the leftmost point.
  for (int i = 0; i + 1 < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (d[static_cast<size_t>(i)] > d[static_cast<size_t>(j)]) {
        std::swap(d[static_cast<size_t>(i)], d[static_cast<size_t>(j)]);
        std::swap(e[static_cast<size_t>(i)], e[static_cast<size_t>(j)]);
      }
    }
  }
  const double first = d.front();
  for (double& v : d) v = std::fabs(v - first);
  SectionPointArrays& arrays = state_.points;
  for (int i = 0; i < n && i + 1 < SectionPointArrays::kSize; ++i) {
    arrays.PointDistances[static_cast<size_t>(i + 1)] = static_cast<float>(d[static_cast<size_t>(i)]);
  }
  ++r;

  line_.clear();
  AppendSectionLine(line_, station, std::min(L, n), d, e);
  ccl_.writeWith([&](QByteArray& out) {
    out += line_;
    out += ",RTK,";
    AppendBareNumber(out, 0);
    out += ',';
    AppendBareNumber(out, 0);
    out += "\r\n";
  });
  cgh_.writeWith([&](QByteArray& out) {
    out += line_;
    out += "\r\n";
  });
  ++written_;
  return Row::Next;
}

}  // namespace

ExcelDrawingNames ExcelDrawingFileNames(const QString& workbook) {
  const QString base = CutExtension(workbook, {QStringLiteral(".bak"), QStringLiteral(".txt"), QStringLiteral(".csv"),
                                               QStringLiteral(".ccl"), QStringLiteral(".hdm"), QStringLiteral(".xlsx"),
                                               QStringLiteral(".xls")});
  const auto named = [&](SectionLayout layout) {
    return TrimBlanks(base + QStringLiteral("bak") + QString::fromLatin1(LayoutFileEnding(layout)));
  };
  return {named(SectionLayout::Ccl), named(SectionLayout::Cgh)};
}

void DrawFromExcelWorkbook(CrossSectionState state, Ui& ui, const CrossSectionStatus& status,
                           const CrossSectionStatus& stopped) {
  ExcelDrawingRun(state, ui, status, stopped).run();
}

void DrawFromExcelWorkbook(const CrossSectionDrawingJob& job, CrossSectionState state, Ui& ui,
                           const CrossSectionStatus& status, const CrossSectionStatus& stopped) {
  DrawingRunRecords records = RecordsOfJob(job, state);
  DrawingRunView view(records, state);
  state.titleBlock.TbDate = job.SurveyDate;
  DrawFromExcelWorkbook(CrossSectionState(view), ui, status, stopped);
}

}  // namespace velmora
