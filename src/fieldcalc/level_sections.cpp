#include "fieldcalc/level_sections.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/height_diff.h"
#include "fieldcalc/level_record.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/fieldcalc_state.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_reader.h"
#include "fieldcalc/section_records.h"
#include "fieldcalc/station_order.h"
#include "fieldcalc/station_value.h"
#include "platform/byte_append.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/numtext_field.h"
#include "platform/replace_question.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ordered_run.h"
#include "platform/ui_port.h"

namespace velmora {

namespace {

using namespace levelling;

// What a run of the book is given: the levelling computation's job, or the height-difference tool's.
struct LevelBook {
  QString RawFileName;
  QString output;  // the file written first: the .ccl, or the height-difference tool's one file
  QString StartStationText, EndStationText;
  double StartStationValue = 0, EndStationValue = 0;
  bool standard = true;
  bool intervals = false;
  double divisor = 1;
  std::optional<SecondFormat> format;  // the second format; nothing for the height-difference tool
  SecondFormatNames names;

  explicit LevelBook(const LevelSectionsJob& job)
      : RawFileName(job.RawFileName),
        output(job.SaveFileName),
        StartStationText(job.StartStationText),
        EndStationText(job.EndStationText),
        StartStationValue(job.StartStationValue),
        EndStationValue(job.EndStationValue),
        standard(job.StationKindCode == StationKind::Standard),
        intervals(job.DistanceModeCode == DistanceMode::Intervals),
        divisor(ReadingUnitDivisor(job.ReadingUnitCode)),
        format(job.OutputFormatCode),
        names{job.SecondOutputFileName, job.ProfileFileName} {}
  // The height-difference tool always reads standard stations.
  explicit LevelBook(const HeightDiffJob& job)
      : RawFileName(job.RawFileName),
        output(job.SecondOutputFileName),
        StartStationText(job.StartStationText),
        EndStationText(job.EndStationText),
        StartStationValue(job.StartStationValue),
        EndStationValue(job.EndStationValue),
        divisor(ReadingUnitDivisor(job.ReadingUnitCode)) {}
};

class LevelRun {
 public:
  LevelRun(LevelBook book, FieldCalcState state, Ui& ui, const Parallelism& parallelism)
      : job_(std::move(book)), cur_(state.current), ui_(ui), parallelism_(parallelism) {
    rules_.elevations = !job_.format;
  }
  ~LevelRun() { closeAll(); }

  void run();

 private:
  // What the in-order thread does after a record.
  enum class Next { Read, Finished, Stop };
  // What cutting found in the bytes read: a record (whole, or as far as the book goes), the end of
  // the book between two records, or a record that runs past them.
  enum class Cut { Record, EndOfBook, NeedMore };

  bool prepare();
  // prepare's opening of the field book (a message when it cannot be) and of the files of the
  // height-difference tool.
  bool openBook();
  bool openElevations();
  // The look at the book's stations before any output is asked about or created: stations stepping
  // back are refused naming both (FieldBookStepsBack). Counted sections never step back.
  bool stationsInOrder();
  // The cutting thread's part: the next record's tokens, as far as they make the record (its
  // station alone where that ends the run, two tokens for a marker, up to the reading that ends in
  // "p" or the bound of points). False at the end of the book between two records.
  bool cut(LevelRecord& r);
  // The tokens of one record from data (the bytes read, from the reading place), as
  // TextReader::readToken cuts them (CutToken); pos moves past them.
  Cut cutTokens(std::string_view data, size_t& pos, LevelRecord& r) const;
  // The in-order part of a record: its messages, the start filter, the zero point, writing and the
  // end tests, with what goes from record to record.
  Next take(LevelRecord& r);
  // Shows a finding; a value where the run ends with it.
  std::optional<Next> show(Finding& f, LevelRecord& r);
  // A record without its station (a standard station without "+" or "-").
  Next noStation(Finding& f, LevelRecord& r);
  // Moves what a record's reading set into CurrentSection (and the texts kept for the messages).
  void apply(ReadState& s, const LevelRecord& r);
  void write(const LevelRecord& r);
  Next endTests();
  void finish();
  // Closes every file. Only a run that ends well keeps its outputs (all put in place together; false
  // when one could not be stored whole); any other end leaves the earlier files as they were. The
  // cutting and the workers end first: no record is touched after it.
  bool closeAll(bool keep = false);
  // The message of a closeAll(true) that failed: the file that could not be written and the files
  // that already hold the new run.
  QString commitFailedMessage() const {
    return CommitFailedMessage(failure_, WriteFailedMessage(failure_.failed.isEmpty() ? outputName() : failure_.failed));
  }
  CommitFailure failure_;  // of the last closeAll(true)
  QString lastStation_;    // the station of the last record taken, for the messages
  // The last token recorded for the messages.
  QString lastRecorded() const {
    if (!lastIsToken_) return lastText_;
    const std::string_view t = lastFrom_ ? lastFrom_->token(lastToken_) : std::string_view(lastBytes_);
    return DecodeGbk(t.data(), static_cast<qsizetype>(t.size()));
  }
  // Copies the tokens the last records taken left for the messages and StationWorkText out of
  // their record, before the record's storage goes on to another (the next batch, the run's end).
  void keepTokens();
  // StationWorkText as the last record read left it.
  void settleWorkText();
  void error(const QString& text) { ui_.message(text, Buttons::Ok, Icon::Critical, ComputeErrorTitle()); }
  // The file the run writes first (the one the height-difference tool writes).
  const QString& outputName() const { return job_.output; }

  const LevelBook job_;
  CurrentSection& cur_;
  Ui& ui_;
  const Parallelism parallelism_;

  LevelRules rules_;
  double end_ = 0;
  RangeEnd rangeEnd_{0};  // the end rule on end_
  SecondFormat format_ = SecondFormat::Cgh;

  TextReader in_;          // the cutting thread's while the records are cut
  bool large_ = false;     // the book is large (kLargeTextFile)
  bool bookRead_ = false;  // the cutting thread's: every byte of the book is read
  TextWriter ccl_;
  std::unique_ptr<SecondFormatWriter> second_;
  std::vector<AsciiCodeLookups> workerCodes_;  // each worker's own lookups

  // The in-order thread's.
  int lastCentre_ = 0;     // the centre of the last section written
  bool wroteAny_ = false;  // a record in the range was written (markers are written wherever they stand)
  bool nothing_ = false;   // the run kept no file, as it wrote no record
  bool closed_ = false;
  double value_ = 0;         // the station value of the record being taken
  int recordCount_ = 0;      // records read, the value of counted stations
  int zeroMissing_ = 0;      // sections without their zero point
  bool anyComplete_ = false;  // a record was read whole (CurrentStationText is the last such)
  bool lastIsToken_ = false;  // the last token recorded is lastBytes_, else lastText_
  // Until keepTokens: the record of the batch taken that holds the last token (lastBytes_ is then
  // not yet its copy), and the same for workBytes_. A batch's records stay as they are until the
  // next is taken: one copy a batch instead of two a record.
  const LevelRecord* lastFrom_ = nullptr;
  size_t lastToken_ = 0;
  const LevelRecord* workFrom_ = nullptr;
  size_t workToken_ = 0;
  std::string lastBytes_;
  QString lastText_;
  bool workPending_ = false;  // StationWorkText is the first workChars_ characters of workBytes_
  std::string workBytes_;
  qsizetype workChars_ = 0;

  // The records are cut on a thread of their own and read and worked out on worker threads, ahead
  // of the calling thread, which takes them back in the order of the book. Last, so that it goes
  // first: its threads use the members above.
  std::unique_ptr<WorkAheadRun<LevelRecord>> pool_;
};

void LevelRun::run() {
  if (!prepare()) return;
  const auto threads = static_cast<unsigned>(workerCodes_.size());
  pool_ = std::make_unique<WorkAheadRun<LevelRecord>>(
      [this](LevelRecord& r) { return cut(r); },
      [this](LevelRecord& r, unsigned worker) { Work(rules_, r, workerCodes_[worker]); },
      Parallelism{threads, parallelism_.batchOr(large_ ? 128 : 32), parallelism_.inFlightOr(4 * static_cast<size_t>(threads))});
  for (;;) {
    keepTokens();
    const std::span<LevelRecord> batch = pool_->take();
    if (batch.empty()) {
      // A value or a record past the reader's bound ended the cutting: the book is refused, not
      // ended there.
      if (in_.stopped()) {
        const QString text = ReadStopMessage(job_.RawFileName, in_);  // before the book is closed
        closeAll();
        error(text);
        return;
      }
      break;  // the end of the book between two records
    }
    for (LevelRecord& r : batch) {
      const Next next = take(r);
      if (next == Next::Stop) return;
      if (next == Next::Finished) {
        finish();
        return;
      }
    }
  }
  finish();
}

bool LevelRun::cut(LevelRecord& r) {
  for (;;) {
    const std::string_view data = in_.buffered();
    size_t pos = 0;
    const Cut c = cutTokens(data, pos, r);
    // A value past the reader's bound ends the cutting when it passes it (the run then refuses the
    // book, in.stopped()); a record past its bound, in readMore.
    const size_t past = c == Cut::NeedMore ? UnfinishedValuePastBound(data)
                        : c == Cut::Record ? ValuePastBound(data.substr(0, pos))
                                           : std::string_view::npos;
    if (past != std::string_view::npos) {
      in_.refuseOverlong(in_.offset() + static_cast<qint64>(past));
      bookRead_ = true;
      return false;
    }
    if (c == Cut::NeedMore) {
      // The record runs past the bytes read: read more and cut it again from its start.
      if (!in_.readMore()) bookRead_ = true;
      continue;
    }
    if (c == Cut::Record) r.bytes.assign(data.data(), pos);
    in_.skip(pos);
    return c == Cut::Record;
  }
}

LevelRun::Cut LevelRun::cutTokens(std::string_view data, size_t& pos, LevelRecord& r) const {
  r.tokens.clear();
  std::string_view t;
  // The next token's place kept (a token views data); the book's end or the end of the bytes read
  // otherwise.
  const auto next = [&]() __attribute__((always_inline)) {
    const TokenCut c = CutToken(data, pos, t, bookRead_);
    if (c == TokenCut::Token) {
      const auto begin = static_cast<size_t>(t.data() - data.data());
      r.tokens.push_back({begin, begin + t.size()});
    }
    return c;
  };
  TokenCut c = next();
  if (c != TokenCut::Token) return c == TokenCut::End ? Cut::EndOfBook : Cut::NeedMore;
  // An empty station ends the book; a standard one without "+" or "-" ends the run.
  if (t.empty()) return Cut::Record;
  if (rules_.standard && t.find('+') == std::string_view::npos && t.find('-') == std::string_view::npos) return Cut::Record;
  // The book ending inside the record leaves it the tokens there are.
  if ((c = next()) != TokenCut::Token) return c == TokenCut::End ? Cut::Record : Cut::NeedMore;
  if (IsMarkerToken(t)) return Cut::Record;
  // Token 2 is the backsight reading, then distances (odd) and readings (even): the reading of the
  // last point the bound allows ends the record even without its "p" (the reading refuses it).
  for (size_t k = 2;; ++k) {
    if ((c = next()) != TokenCut::Token) return c == TokenCut::End ? Cut::Record : Cut::NeedMore;
    if (k >= 4 && k % 2 == 0 && (EndsWithP(t) || k == 2 + 2 * static_cast<size_t>(kFieldBookPointBound))) return Cut::Record;
  }
}

LevelRun::Next LevelRun::take(LevelRecord& r) {
  ReadState& s = r.state;
  const bool valued = s.set & ReadState::kValue;
  if (valued) value_ = rules_.standard ? s.value : ++recordCount_;
  // The first record past the end, or after the end's sections (a record of no station too), ends
  // the run unread and unwritten: the files hold the range's sections alone.
  if ((valued || rangeEnd_.reached()) && (!valued || rangeEnd_.endsAt(value_))) return Next::Finished;
  for (Finding& f : r.findings) {
    if (const std::optional<Next> end = show(f, r)) return *end;
  }
  apply(s, r);
  lastStation_ = cur_.CurrentStationText;
  anyComplete_ = true;
  if (r.kind == RecordKind::Measured) {
    // Start filter: a record before the start is dropped, and so are the end tests.
    if (value_ < rules_.start) return Next::Read;
    // The elevations are written point by point as the book has them: no section is formed, so no
    // zero point is looked for.
    if (!rules_.elevations && !r.zero) {
      ++zeroMissing_;
      const Answer a = ui_.message(ShortExcerpt(cur_.CurrentStationText) + QStringLiteral("没有 0 点数据尚存错误") +
                                       NumberText(zeroMissing_) + QStringLiteral("处"),
                                   Buttons::AbortRetryIgnore, Icon::Information, QStringLiteral("数据计算提示"));
      if (a != Answer::Ignore) return Next::Stop;
    }
  }
  write(r);
  return endTests();
}

std::optional<LevelRun::Next> LevelRun::show(Finding& f, LevelRecord& r) {
  switch (f.kind) {
    case Finding::Kind::EmptyStation: {
      // An empty line ends the book here, for both tools of the book: after the last section it costs
      // nothing; before more data the records before it are saved and the line is named, with the
      // station before it (never a distance), and what was saved.
      const BookEmptyLine blank = BookEmptyLineAt(job_.RawFileName);
      if (!blank.dataAfter) return Next::Finished;
      const QString station = lastStation_;
      apply(f.state, r);
      if (!closeAll(true)) {
        error(commitFailedMessage());
        return Next::Stop;
      }
      const QString closing = nothing_ ? QStringLiteral("没有写入任何文件。")
                                       : QStringLiteral("计算结束，之前的断面已存盘。") + kCr +
                                             QStringLiteral("如数据存在问题，请返回修改原始数据重新计算。");
      ui_.message(BookEndsAtEmptyLineMessage(station, blank, job_.RawFileName, closing), Buttons::Ok, Icon::Question,
                  QStringLiteral("横断数据计算提示!"));
      return Next::Stop;
    }
    case Finding::Kind::NoStation:
      return noStation(f, r);
    case Finding::Kind::CutShort: {
      const QString text = CutShortMessage(f.text, job_.RawFileName);
      apply(f.state, r);
      closeAll();
      error(text);
      return Next::Stop;
    }
    case Finding::Kind::Message:
      break;
  }
  const QString text = f.lastFirst ? ShortExcerpt(lastRecorded()) + f.text : f.text;
  if (f.after == Finding::After::GoOn) {
    ui_.message(text, f.buttons, f.icon, f.title);
    return std::nullopt;
  }
  if (f.after == Finding::After::GoOnIfIgnore) {
    if (ui_.message(text, f.buttons, f.icon, f.title) == Answer::Ignore) return std::nullopt;
    apply(f.state, r);
    return Next::Stop;
  }
  const QString title = f.title;
  const Buttons buttons = f.buttons;
  const Icon icon = f.icon;
  apply(f.state, r);
  if (f.closeFirst) closeAll();  // the record goes with the workers: only the copies above are used
  if (!text.isEmpty()) ui_.message(text, buttons, icon, title);
  return Next::Stop;
}

LevelRun::Next LevelRun::noStation(Finding& f, LevelRecord& r) {
  // Named by the station of the record before it (never its last distance) and the token read.
  const QString token = (f.state.set & ReadState::kStation) ? f.state.station : QString();
  const QString text = QStringLiteral("    ") + ShortExcerpt(lastStation_) + QStringLiteral("桩号位置后无桩号，") +
                       (token.isEmpty() ? QString() : QStringLiteral("“%1”不是桩号，").arg(ShortExcerpt(token))) + kCr +
                       QStringLiteral("检查终点桩号 ： ") + job_.EndStationText + QStringLiteral("。") + kCr +
                       QStringLiteral("请检查文件") + job_.RawFileName;
  apply(f.state, r);
  const Answer a = ui_.message(text, Buttons::AbortRetryIgnore, Icon::Critical, ComputeErrorTitle());
  if (a != Answer::Ignore) return Next::Stop;
  if (rules_.elevations) {
    // The elevations of a book read in part are not its elevations: nothing is kept.
    closeAll();
    error(QStringLiteral("该问题不能忽略，返回"));
    return Next::Stop;
  }
  // Ignore takes the records before this line as the run's result (the end station may simply have
  // been typed past the last section), and the message asks the user to check them.
  if (!closeAll(true)) {
    error(commitFailedMessage());
    return Next::Stop;
  }
  error(QStringLiteral("运行结束，请检查数据计算结果是否正确。"));
  return Next::Stop;
}

void LevelRun::apply(ReadState& s, const LevelRecord& r) {
  // Swapped rather than copied: the record keeps the storage for its next use.
  if (s.set & ReadState::kStation) cur_.CurrentStationText.swap(s.station);
  if (s.set & ReadState::kValue) cur_.CurrentStationValue = value_;
  if (s.set & ReadState::kCentre) cur_.TokenText.swap(s.centre);
  if (s.set & ReadState::kClass) cur_.TokenClass = s.cls;
  if (s.set & ReadState::kLookUp) {
    cur_.SectionPointTotal = s.total;
    cur_.FeatureCodeValue = s.name;
  }
  if (s.set & ReadState::kFlag) cur_.TokenSuffixFlag = s.flag;
  if (s.set & ReadState::kPoints) cur_.PointCount = s.points;
  if (s.set & ReadState::kWork) {
    workFrom_ = &r;
    workToken_ = s.workToken;
    workChars_ = s.workChars;
    workPending_ = true;
  }
  if (s.set & ReadState::kLastToken) {
    lastFrom_ = &r;
    lastToken_ = s.lastToken;
    lastIsToken_ = true;
  } else if (s.set & ReadState::kLastStation) {
    lastText_ = cur_.CurrentStationText;
    lastIsToken_ = false;
  }
  s.set = 0;
}

void LevelRun::write(const LevelRecord& r) {
  ccl_.writeBytes(r.ccl);
  if (value_ >= rules_.start) wroteAny_ = true;
  if (rules_.elevations || r.kind != RecordKind::Measured) return;
  second_->writeFormatted(r.second, r.profile);
  lastCentre_ = r.centreIndex;
}

LevelRun::Next LevelRun::endTests() {
  // A standard end is reached by value (take() ends the run at the first record past it, so that a
  // station measured twice at the end is written twice); counted sections keep the text test as
  // well: a section named as the end box ends the run.
  if (!rules_.standard && cur_.CurrentStationText == job_.EndStationText) return Next::Finished;
  return Next::Read;
}

bool LevelRun::prepare() {
  rules_.standard = job_.standard;
  rules_.intervals = job_.intervals;
  rules_.divisor = job_.divisor;
  rules_.fieldBook = job_.RawFileName;
  // The range boxes' values, as the window's job function read them.
  rules_.start = job_.StartStationValue;
  end_ = job_.EndStationValue;
  // A reversed range of stations holds no section: the run would write the first section past the
  // start and call the computation done. (Counted stations need no end: an empty end box stops the
  // run after its first record.)
  if (rules_.standard && rules_.start > end_) {
    ui_.message(NothingToDoMessage(job_.RawFileName, job_.StartStationText, job_.EndStationText), Buttons::Ok,
                Icon::Exclamation, ComputeErrorTitle());
    return false;
  }
  rangeEnd_ = RangeEnd(end_);

  if (rules_.elevations) return openElevations();
  format_ = *job_.format;
  second_ = std::make_unique<SecondFormatWriter>(format_);
  rules_.second = second_.get();
  const SecondFormatNames& names = job_.names;

  // Nothing is created before the field book is open, and no output may name the field book.
  if (!openBook()) return false;
  for (const QString& out : {job_.output, names.profile, names.second}) {
    if (OutputIsInput(out, job_.RawFileName)) {
      ui_.message(OutputIsInputMessage(), Buttons::Ok, Icon::Critical, QStringLiteral("数据计算"));
      return false;
    }
  }
  if (!stationsInOrder()) return false;
  if (!MayReplaceOutputs(ui_, {job_.output, names.second, names.profile}, QStringLiteral("数据计算"))) return false;
  if (!ccl_.open(NativePath(job_.output), TextWriter::Mode::WholeOrNothing)) {
    error(CannotCreateMessage(job_.output));
    return false;
  }
  SecondFormatNames native{NativePath(names.second), names.profile.isEmpty() ? QString() : NativePath(names.profile)};
  if (!second_->open(native)) {
    error(CannotCreateMessage(second_->failedName() == native.profile ? names.profile : names.second));
    return false;
  }
  workerCodes_.resize(parallelism_.workerCount());
  return true;
}

bool LevelRun::openBook() {
  // A quarter of a megabyte a read, as the section files are read: fewer fresh pages for the buffer.
  in_.setChunk(256 << 10);
  if (!in_.open(NativePath(job_.RawFileName))) {
    error(CannotOpenMessage(job_.RawFileName));
    return false;
  }
  large_ = in_.size() >= kLargeTextFile;
  if (large_) in_.setChunk(1 << 20);
  return true;
}

bool LevelRun::openElevations() {
  // The one output, named by the job (SecondOutputFileName), is created only after the field book is
  // open, and never over it.
  const QString& out = job_.output;
  if (!openBook()) return false;
  if (OutputIsInput(out, job_.RawFileName)) {
    ui_.message(OutputIsInputMessage(), Buttons::Ok, Icon::Critical, QStringLiteral("数据计算"));
    return false;
  }
  if (!stationsInOrder()) return false;
  if (!MayReplaceOutputs(ui_, {out}, ComputeErrorTitle())) return false;
  if (!ccl_.open(NativePath(out), TextWriter::Mode::WholeOrNothing)) {
    error(CannotCreateMessage(out));
    return false;
  }
  workerCodes_.resize(parallelism_.workerCount());
  return true;
}

bool LevelRun::stationsInOrder() {
  if (!rules_.standard) return true;
  const QString refusal = FieldBookStepsBack(job_.RawFileName, rules_.start, QStringLiteral("不能计算"));
  if (refusal.isEmpty()) return true;
  error(refusal);
  return false;
}

void LevelRun::keepTokens() {
  if (lastFrom_) lastBytes_.assign(lastFrom_->token(lastToken_));
  if (workFrom_) workBytes_.assign(workFrom_->token(workToken_));
  lastFrom_ = nullptr;
  workFrom_ = nullptr;
}

void LevelRun::settleWorkText() {
  if (!workPending_) return;
  cur_.StationWorkText = DecodeGbk(workBytes_.data(), static_cast<qsizetype>(workBytes_.size())).left(workChars_);
  workPending_ = false;
}

bool LevelRun::closeAll(bool keep) {
  keepTokens();
  pool_.reset();
  settleWorkText();
  AsciiCodeLookups::Own(cur_.TokenClass);
  AsciiCodeLookups::Own(cur_.FeatureCodeValue);
  if (closed_) return true;
  closed_ = true;
  in_.close();
  if (lastCentre_ > 0) cur_.CentreIndex = lastCentre_;
  if (!keep) {
    ccl_.discard();
    if (second_) second_->discard();
    return true;
  }
  // A run that wrote no record keeps no file either; finish() says so.
  nothing_ = !wroteAny_;
  if (nothing_) {
    ccl_.discard();
    if (second_) second_->discard();
    return true;
  }
  const std::array<TextWriter*, 2> second = second_ ? second_->files() : std::array<TextWriter*, 2>{};
  const bool ok = CommitAll({&ccl_, second[0], second[1]}, failure_);
  if (second_) second_->discard();  // closes what is left of it
  return ok;
}

void LevelRun::finish() {
  if (!closeAll(true)) {
    error(commitFailedMessage());
    return;
  }
  if (nothing_) {
    ui_.message(NothingToDoMessage(job_.RawFileName, job_.StartStationText, job_.EndStationText), Buttons::Ok,
                Icon::Exclamation, ComputeErrorTitle());
    return;
  }
  if (rules_.elevations) {
    ui_.message(QStringLiteral("计算数据终点桩号 :  ") + ShortExcerpt(cur_.CurrentStationText) + kCr +
                QStringLiteral("数据存盘文件名 ") + job_.output + kCr + QStringLiteral("按确定键继续 ..."));
    return;
  }
  ui_.message(QStringLiteral("计算数据终点桩号 : ") + ShortExcerpt(cur_.CurrentStationText) + kCr +
              QStringLiteral("数据存盘文件名 ： ") + job_.output + kCr + QStringLiteral("按确定键继续 ..."));
}

}  // namespace

void ComputeLevelSections(const LevelSectionsJob& job, FieldCalcState state, Ui& ui, const Parallelism& parallelism) {
  LevelRun(LevelBook(job), state, ui, parallelism).run();
}

void RewriteLevelBookAsElevations(const HeightDiffJob& job, FieldCalcState state, Ui& ui, const Parallelism& parallelism) {
  LevelRun(LevelBook(job), state, ui, parallelism).run();
}

}  // namespace velmora
