#include "profile/profile_from_sections.h"

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <climits>
#include <limits>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "drawing/page_finishing.h"
#include "drawing/countersign_block.h"
#include "drawing/dxf_writer.h"
#include "drawing/parallel_dxf.h"
#include "drawing/plan_sketch.h"
#include "drawing/profile_paper.h"
#include "drawing/profile_report.h"
#include "drawing/profile_sheet.h"
#include "drawing/row_texts.h"
#include "drawing/section_sheet.h"
#include "drawing/profile_sheets.h"
#include "drawing/staged_dxf_sink.h"
#include "drawing/symbol_library.h"
#include "drawing/title_block.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/profile_section_reader.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "profile/profile_state.h"
#include "platform/replace_question.h"

namespace velmora {

namespace {

const QString kZdz = QStringLiteral("ZDZ");
const QString kHz = QStringLiteral("Hztxt");
const QString kLt = QStringLiteral("lt");
const QString kProgress = QStringLiteral("zdjd");
const QString kRefusalTitle = QStringLiteral("绘制纵断图错误提示");
const QString kEndTitle = QStringLiteral("绘制纵断图提示!");

// Whole millimetres, halves to the even number (the positions on a sheet).
long long WholeMm(double v) {
  const double r = std::nearbyint(v);
  if (!(std::fabs(r) < 9.0e15)) return 0;
  return static_cast<long long>(r);
}

long long SheetOf(double pos, long long l) { return SheetOfPosition(pos, static_cast<double>(l)); }

const QStringList& CutExtensions() {
  static const QStringList list{QStringLiteral(".txt"), QStringLiteral(".csv"), QStringLiteral(".ccl"),
                                QStringLiteral(".cgh"), QStringLiteral(".dxf"), QStringLiteral(".dat")};
  return list;
}

// The source's name without folder and extension; a file in a drive's root folder keeps the "\"
// before its name.
QString SourceBaseName(const QString& source) {
  const qsizetype sep = LastSeparator(source);
  const bool driveRoot = sep == 2 && source.size() > 2 && source[1] == QLatin1Char(':');
  QString name = driveRoot ? source.mid(sep) : source.mid(sep + 1);
  const QString cut = CutExtension(name, CutExtensions());
  if (cut.size() != name.size()) return cut;
  if (HasExtension(name, u".hd")) name.chop(3);
  return name;
}

enum class LastSheet { FileEnd, Beyond, AtEnd };

// Passes every message on and counts them: a pre-scan that showed none read its records as the
// drawing pass would.
class CountingUi : public Ui {
 public:
  explicit CountingUi(Ui& ui) : ui_(ui) {}
  Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override {
    ++messages;
    if (quiet) return QuietAnswer(buttons);
    return ui_.message(text, buttons, icon, title);
  }
  void progressOpen(const QString& window, int maximum) override { ui_.progressOpen(window, maximum); }
  void progressUpdate(const QString& window, int value, const QString& label) override {
    ui_.progressUpdate(window, value, label);
  }
  void progressClose(const QString& window) override { ui_.progressClose(window); }
  int messages = 0;
  // Past the end station the file is only looked through for its order: nothing is shown, and every
  // question is answered with its way out.
  bool quiet = false;

 private:
  static Answer QuietAnswer(Buttons buttons) {
    switch (buttons) {
      case Buttons::Ok:
        return Answer::Ok;
      case Buttons::YesNo:
        return Answer::No;
      case Buttons::AbortRetryIgnore:
        return Answer::Abort;
      default:
        return Answer::Cancel;
    }
  }
  Ui& ui_;
};

// A record the pre-scan read, with the current-section fields its reading left.
struct KeptRecord {
  ProfileRecord record;
  QString stationText, tokenClass;
  bool suffixFlag = false;
  QString featureName;
  double stationValue = 0;
  int pointCount = 0, centreIndex = 0, pointTotal = 0;
};

// The records the pre-scan keeps for the drawing pass stay below this many bytes (about 30,000
// sections of 20 points); a longer file is read again.
constexpr size_t kKeptBytes = 32u << 20;
// The drawing hands its lines to its file in blocks of this size.
constexpr qsizetype kDrawingBlock = 256 * 1024;

bool IsReclamationSource(const JobParameters& job) {
  return job.SourceLayoutCodeP == SectionLayout::NkyHd;
}

class ProfileRun {
 public:
  ProfileRun(ProfileState state, Ui& ui, const ProfileRunPort& port, const Parallelism& parallelism)
      : st_(state), ui_(ui), port_(port), o_(state.drawing), rows_(state.profileRows), job_(state.job),
        reclamationStations_(IsReclamationSource(state.job)), parallelism_(parallelism) {}
  // The sheet pieces read the run's members on the workers: they stop before any member goes.
  ~ProfileRun() { pieces_.stop(); }
  ProfileRun(const ProfileRun&) = delete;
  ProfileRun& operator=(const ProfileRun&) = delete;

  void run();

 private:
  bool refuse(const QString& text) {
    ui_.message(text, Buttons::Ok, Icon::Critical, kRefusalTitle);
    return false;
  }
  bool checkJob();
  bool preScan();
  // The record as the pre-scan goes on with it: moved into the kept records, or `rec` itself.
  const ProfileRecord& keep(ProfileRecord& rec, size_t& bytes);
  ProfileRead nextKept(ProfileRecord& rec);
  bool pass1();
  void pass2();
  void stackRows();
  bool openOutputs();
  void setOrigin() {
    rs().PageOriginX = DxfValue::single(static_cast<float>(c_ - 1) * (w_ + 50));
    rs().PageOriginY = DxfValue::single(-static_cast<float>(r_ - 1) * (h_ + 40));
  }
  void nextSheetPosition() {
    if (++c_ > o_.PageColumns) {
      c_ = 1;
      ++r_;
    }
    setOrigin();
  }
  // The origin of the sheet `ahead` positions after the current one (before it when negative).
  std::pair<double, double> originAhead(long long ahead) const {
    const long long n = std::max<long long>(static_cast<long long>(r_ - 1) * o_.PageColumns + (c_ - 1) + ahead, 0);
    const long long c = n % o_.PageColumns + 1;
    const long long r = n / o_.PageColumns + 1;
    return {DxfValue::single(static_cast<float>(c - 1) * (w_ + 50)).number(),
            DxfValue::single(-static_cast<float>(r - 1) * (h_ + 40)).number()};
  }
  double ox() const { return st_.run.PageOriginX.number(); }
  double oy() const { return st_.run.PageOriginY.number(); }
  DrawingRunState& rs() { return st_.run; }
  double profileY(double e) const { return oy() + y0_ + ky_ * (e - base_); }
  const QString& rowLayer(int i) const { return layers_[static_cast<size_t>(i)]; }
  int valueIndex(int i) const { return valueIndex_[static_cast<size_t>(i)]; }
  const QString& code(int i) const { return rows_.ProfileRowCodes[static_cast<size_t>(i)]; }

  bool drawSection(const ProfileRecord& rec, const ProfileValues& cur, LastSheet& end);
  void drawAdded(const ProfileRecord& rec);
  void drawStructure(const ProfileRecord& rec);
  void flag(double x, double yc, const QString& name, double originY);
  // A profile line drawn on after the relief question is cut at its sheet's frame top (`top`): the
  // part above runs along the top. The sections standing above it are named at the end.
  void cutLine(const QString& layer, double x1, double y1, double x2, double y2, double top);
  void noteCut(const QString& station, bool above);
  std::vector<QString> cut_;
  void planSketch(const QString& featureCode, double x, double yc, double originY);
  void lineAcross(const QString& layer, double a, double va, double b, double vb);
  void closeFullSheet();
  // The height of the last centre point drawn, moved to the sheet whose origin is at originY.
  double centreOn(double originY) const {
    return originY == lastCentreOy_ ? lastCentreY_ : lastCentreY_ - lastCentreOy_ + originY;
  }
  bool titleBlockWanted() const { return o_.TitleBlockFlag; }
  void csvLine(const QString& station, const ProfileValues& v);
  void gridAndRemarks(long long length, bool remarks, bool stripLine, double x);
  void sheetNamesAndFrame();
  void finish(LastSheet end);
  void fail() {
    pieces_.stop();
    file_.close();
    csv_.discard();
    ui_.progressClose(kProgress);
  }

  ProfileState st_;
  Ui& ui_;
  const ProfileRunPort& port_;
  DrawingOptions& o_;
  ProfileRowTable& rows_;
  JobParameters& job_;
  // The source is the reclamation .hd file: its stations get no kilometre mark.
  bool reclamationStations_;

  double kx_ = 0, ky_ = 0;
  QString vText_, hText_;
  float w_ = 0, h_ = 0;
  long long l_ = 0;  // the sheet length, whole millimetres
  int base_ = 0;
  int count_ = 0;
  std::vector<double> y_;  // row lines y_0 .. y_count
  // Each row's layer (its number) and value index (ProfileValueIndex of its code), made once: every
  // section asks for them row by row.
  std::vector<QString> layers_;
  std::vector<int> valueIndex_;
  int p_ = 0;              // the plan-sketch row, 0 when none
  double ym_ = 0, y0_ = 0, t_ = 0;
  std::vector<QString> nameChars_;
  ProfileSheetInputs in_;
  QStringList captionChars_;
  // The drawing and its report are put in place together (CommitAll), once both are stored.
  StagedDxfSink drawing_;
  DxfWriter file_{drawing_, kDrawingBlock};
  // The sheets' grids (their rulers, most of the bytes) are drawn on workers, the rest in order
  // through pieces_.front().
  const Parallelism parallelism_;
  ParallelDxf pieces_{file_, parallelism_, 1};
  DxfWriter& dxf_ = pieces_.front();
  std::atomic<int32_t> rulerStep_{0};  // the ruler step the grids leave in run.SheetCounter
  TextWriter csv_;
  bool csvOn_ = false;
  // The sheet total was typed, not counted: the drawing's last sheet may not pass it.
  bool typedTotal_ = false;
  int progressMax_ = 0;
  double runStart_ = 0;
  // The last station the drawing reaches when a section beyond the end station stops it (the sheet
  // count follows the sheets drawn); the end station otherwise.
  double countEnd_ = 0;
  // The sections at the end station (a station measured twice is kept: every one is drawn) and those
  // drawn so far; the last of them ends the drawing.
  int endSections_ = 0;
  int endSectionsDrawn_ = 0;
  std::optional<double> beyondEnd_;
  // The highest value a line of the drawing reaches (rows with a value, added points on "DX"), and
  // its station: a profile taller than its sheet is asked about before anything is written.
  struct Highest {
    double value;
    QString station;
  };
  std::optional<Highest> highest_;
  void noteHeight(double value, const QString& station, bool addedPoint) {
    if (addedPoint) {
      bool dx = false;
      for (int i = 1; i <= count_ && !dx; ++i) dx = code(i) == QLatin1String("DX");
      if (!dx) return;
    }
    if (MissingProfileValue(value)) return;  // a code the section lacks draws nothing
    if (!highest_ || value > highest_->value) highest_ = Highest{value, station};
    if (value != 0 && (!lowestDrawn_ || value < *lowestDrawn_)) lowestDrawn_ = value;
  }
  // The lowest value a line of the drawing reaches, the automatic base keeps it above the table; a
  // row value of 0 is not counted.
  std::optional<double> lowestDrawn_;
  bool reliefFits();
  // The pre-scan's records, in order, when the drawing pass reads them alike (no message, nothing
  // read otherwise by that pass, not too many): the drawing pass takes them instead of reading the
  // file a second time. keptToEnd_: the pre-scan read to the end of the file.
  std::vector<KeptRecord> kept_;
  bool keptValid_ = false;
  bool keptToEnd_ = false;
  size_t keptNext_ = 0;

  // Pass 2 state.
  int c_ = 1, r_ = 1;
  ProfileValues prev_{};
  double prevIntervalStation_ = 0;
  // The rows' texts clear of one another on a sheet (drawing/row_texts.h).
  RowTextStagger rowTexts_;
  double clearInRow(int row, double sheetX, double sheetY, double x) { return rowTexts_.place(row, sheetX, sheetY, x, 2.0); }
  long long sheetBase_ = 0;  // running length (whole mm from StartStationValue) where this sheet begins
  long long prevPos_ = 0;    // the previous section's position on this sheet
  double refStation_ = 0;
  double refPos_ = 0;
  int addedCount_ = 0;
  double lastPos_ = 0;       // position of the last section or added point drawn
  long long lastSectionPos_ = 0;
  double lastCentreY_ = 0;   // height of the last centre point drawn, and the origin of its sheet
  double lastCentreOy_ = 0;
  QString lastDrawn_;
};

bool ProfileRun::checkJob() {
  const CheckRunState& chk = st_.check;
  if (chk.PreviewScaleH <= 0 || chk.PreviewScaleV <= 0) return refuse(QStringLiteral("纵横比例尺必须大于0，不能绘图。"));
  if (o_.PageColumns < 1) return refuse(QStringLiteral("每行图幅数必须大于0，不能绘图。"));
  if (!(std::nearbyint(static_cast<double>(o_.SheetDrawLength)) >= 1)) {
    return refuse(QStringLiteral("每页绘图长度必须大于0，不能绘图。"));
  }
  if (!(o_.SheetDrawLength <= kMaxSheetLengthMm)) return refuse(SheetTooLongMessage());
  // The station boxes are read as every drawer reads them.
  if (const QString why = StationBoxesRefusal(job_.StartStationText, job_.EndStationText); !why.isEmpty()) {
    return refuse(why);
  }
  count_ = std::clamp<int>(rows_.ProfileRowCount, 0, ProfileRowTable::MaxRows);
  for (int k = 1; k <= count_; ++k) {
    if (TrimBlanks(rows_.ProfileRowNames[static_cast<size_t>(k)]).isEmpty()) {
      return refuse(QStringLiteral("项数与名称不对应，第 ") + QString::number(k) + QStringLiteral("项没有赋值。"));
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

// The lowest centre elevation in the range, and the end station when the file ends first.
bool ProfileRun::preScan() {
  CountingUi counted(ui_);
  ProfileSectionReader reader(st_, counted, ProfilePass::PreScan);
  if (!reader.open(job_.SourceFileName)) return refuse(QStringLiteral("不能打开数据文件：") + job_.SourceFileName);
  double lowest = 9000;
  ProfileRecord next;
  beyondEnd_.reset();
  endSections_ = 0;
  endSectionsDrawn_ = 0;
  std::optional<double> lastInRange;
  const QString endText = job_.EndStationText;  // as typed: the file's end may replace it
  std::optional<double> firstSection;  // the first section at or after the start station
  std::optional<double> before;        // the station of the record before
  QString beforeText;
  highest_.reset();
  lowestDrawn_.reset();
  kept_.clear();
  keptValid_ = true;
  keptToEnd_ = false;
  size_t keptBytes = 0;
  for (bool any = false;; any = true) {
    const ProfileRead rd = reader.next(next);
    if (rd == ProfileRead::Stop) return false;
    if (rd == ProfileRead::End && !any) return refuse(NothingToDoMessage(job_.SourceFileName));
    keptValid_ = keptValid_ && counted.messages == 0 && reader.readAlikeInEveryPass();
    const ProfileRecord& rec = rd == ProfileRead::Record ? keep(next, keptBytes) : next;
    if (rd == ProfileRead::End) {
      keptToEnd_ = true;
      if (!firstSection) {
        // The range holds nothing, said in the words of every run that reads nothing in its range,
        // then why.
        return refuse(NothingToDoMessage(job_.SourceFileName, job_.StartStationText, endText) + QLatin1Char('\r') +
                      QStringLiteral("输入的起点桩号 ") + job_.StartStationText +
                      QStringLiteral(" 在数据之后：文件的终点桩号为 ") + reader.lastStation() +
                      QStringLiteral("，起点之后没有断面，不能绘图。请检查起点桩号！"));
      }
      // The file ends at the end station (its last sections there): the end stands as typed.
      if (endSections_ > 0) break;
      job_.EndStationText = reader.lastStation();
      if (port_.status) port_.status(QStringLiteral("本纵断线路终点桩号自动改为：") + job_.EndStationText);
      break;
    }
    // A station lower than the one before it would be drawn behind it (or passed over with the
    // sections after it); equal stations are drawn as they come.
    if (before && rec.value < *before) {
      return refuse(StationStepsBackMessage(beforeText, rec.station, job_.SourceFileName));
    }
    before = rec.value;
    beforeText = rec.station;
    if (rec.kind == ProfileRecordKind::AddedPoint && rec.value >= job_.StartStationValue &&
        rec.value <= job_.EndStationValue && o_.AddedPointsFlag) {
      noteHeight(rec.addedElevation, rec.station, true);
    }
    if (rec.kind != ProfileRecordKind::Section) continue;
    if (rec.value < job_.StartStationValue) continue;
    if (!firstSection) firstSection = rec.value;
    if (rec.value > job_.EndStationValue) {
      beyondEnd_ = lastInRange.value_or(job_.StartStationValue);
    } else {
      lastInRange = rec.value;
      if (rec.value == job_.EndStationValue) ++endSections_;
      const ProfileValues v = PickProfileValues(rec, o_.GroundPointSide, false);
      for (int i = 1; i <= count_; ++i) {
        const int k = ProfileValueIndex(code(i));
        if (k >= 0) noteHeight(v[static_cast<size_t>(k)], rec.station, false);
      }
    }
    const double centre = rec.points[static_cast<size_t>(rec.centre - 1)].elevation;
    if (centre < lowest) lowest = centre;
    if (rec.value > job_.EndStationValue) {
      // The drawing reads no further (every section at the end station is read above); a station
      // stepping back after this one would leave sections of the range behind the end (0+500, 0+400,
      // 0+100 with the end 0+450), so the rest of the file is looked through for its order alone. A record that cannot be read cleanly ends the look.
      counted.quiet = true;
      const int spoken = counted.messages;
      ProfileRecord later;
      while (reader.next(later) == ProfileRead::Record && counted.messages == spoken) {
        if (later.value < *before) return refuse(StationStepsBackMessage(beforeText, later.station, job_.SourceFileName));
        before = later.value;
        beforeText = later.station;
      }
      break;
    }
  }
  // No section in the range (a range beside the file's stations or reversed): a drawing without a
  // section would report work not done.
  if (!lastInRange) {
    job_.EndStationText = endText;
    const QString text = NothingToDoMessage(job_.SourceFileName, job_.StartStationText, endText);
    if (port_.status) port_.status(text);
    return refuse(text);
  }
  // The drawing starts at the first section at or after the start station: before it the file holds
  // no ground to draw.
  if (*firstSection > job_.StartStationValue &&
      *firstSection <= StationValueSignedOrNumber(job_.EndStationText)) {
    job_.StartStationValue = *firstSection;
  }
  if (o_.BaseAutoFlag) {
    bool ok = false;
    // The floor of the lowest centre elevation, or of the lowest line when one runs below it (a
    // ground point under the centre stake would otherwise be drawn through the table's rows).
    const double low = lowestDrawn_ ? std::min(lowest, *lowestDrawn_) : lowest;
    const int16_t b = RoundHalfEvenToInt16(std::floor(low), &ok);
    if (!ok) return refuse(QStringLiteral("基准高程超出范围，不能绘图。"));
    o_.DrawingStyleNumber = b;
  }
  return true;
}

const ProfileRecord& ProfileRun::keep(ProfileRecord& rec, size_t& bytes) {
  bytes += sizeof(KeptRecord) + rec.points.size() * sizeof(ProfilePoint) + 64;  // 64: the station text
  if (!keptValid_ || bytes > kKeptBytes) {
    keptValid_ = false;
    if (kept_.capacity() > 0) std::vector<KeptRecord>().swap(kept_);  // their memory goes at once
    return rec;
  }
  const CurrentSection& cur = st_.current;
  kept_.push_back({std::move(rec), cur.CurrentStationText, cur.TokenClass, cur.TokenSuffixFlag, cur.FeatureCodeValue,
                   cur.CurrentStationValue, cur.PointCount, cur.CentreIndex, cur.SectionPointTotal});
  return kept_.back().record;
}

// The drawing pass's next record from the pre-scan's, leaving the current-section fields as reading
// it leaves them.
ProfileRead ProfileRun::nextKept(ProfileRecord& rec) {
  if (keptNext_ == kept_.size()) return ProfileRead::End;
  KeptRecord& k = kept_[keptNext_++];
  rec = std::move(k.record);
  CurrentSection& cur = st_.current;
  cur.CurrentStationText = std::move(k.stationText);
  cur.TokenClass = std::move(k.tokenClass);
  cur.TokenSuffixFlag = k.suffixFlag;
  cur.FeatureCodeValue = std::move(k.featureName);
  cur.CurrentStationValue = k.stationValue;
  cur.PointCount = k.pointCount;
  cur.CentreIndex = k.centreIndex;
  cur.SectionPointTotal = k.pointTotal;
  return ProfileRead::Record;
}

// The highest line of the drawing within its sheet's frame, or the user's word to draw on.
bool ProfileRun::reliefFits() {
  if (!highest_) return true;
  const double needed = y0_ + ky_ * (highest_->value - base_);
  if (!(needed > static_cast<double>(h_))) return true;
  const QString text = ReliefTooTallQuestion(highest_->station, highest_->value, needed, h_, vText_);
  return AskWithSafeAnswer(ui_, text, Buttons::OkCancel, Icon::Exclamation, kRefusalTitle) == Answer::Ok;
}

void ProfileRun::stackRows() {
  layers_.clear();
  valueIndex_.clear();
  for (int i = 0; i <= count_; ++i) {
    layers_.push_back(QString::number(i));
    valueIndex_.push_back(ProfileValueIndex(code(i)));
  }
  y_.assign(static_cast<size_t>(count_) + 1, 10);
  rows_.PlanSketchRowIndex = 0;
  for (int i = 1; i <= count_; ++i) {
    const bool plan = code(i) == QLatin1String("PMLT");
    if (plan) rows_.PlanSketchRowIndex = static_cast<int16_t>(i);
    const double h = plan ? rows_.PlanSketchRowHeight : rows_.ProfileRowHeight;
    y_[static_cast<size_t>(i)] = y_[static_cast<size_t>(i - 1)] + rows_.ProfileRowFlags[static_cast<size_t>(i)] * h;
  }
  p_ = rows_.PlanSketchRowIndex;
  t_ = y_.back();
  y0_ = t_ + 10;
  if (p_ > 0) {
    const double bottom = y_[static_cast<size_t>(p_ - 1)];
    ym_ = bottom + (y_[static_cast<size_t>(p_)] - bottom) / 2;
  }
  rs().ProfileRowCursor = FloorToInt32((h_ - t_ - 20) / 10);
}

bool ProfileRun::openOutputs() {
  const QString base = SourceBaseName(job_.SourceFileName);
  nameChars_.assign(1, QString());
  for (qsizetype i = 0; i < base.size(); ++i) {
    if (base[i].isHighSurrogate() && i + 1 < base.size()) {
      nameChars_.push_back(base.mid(i, 2));
      ++i;
    } else {
      nameChars_.emplace_back(base[i] == QChar(0x6A2A) ? QChar(0x7EB5) : base[i]);  // 横 -> 纵
    }
  }
  // The table's title line: a heading, not a file (no message names it).
  const QString title = TrimBlanks(base) + QStringLiteral("(纵断成果表)");
  csvOn_ = o_.ProfileCsvFlag;
  QString csvPath;
  if (csvOn_) {
    csvPath = ProfileReportFileName(job_.SourceFileName, job_.DxfFileName);
    if (SameFile(csvPath, job_.SourceFileName)) {
      return refuse(QStringLiteral("纵断成果表文件不能与数据文件同名：") + csvPath);
    }
  }
  if (!drawing_.open(NativePath(job_.DxfFileName))) return refuse(QStringLiteral("不能创建图形文件：") + job_.DxfFileName);
  if (csvOn_) {
    if (!csv_.open(NativePath(csvPath), TextWriter::Mode::WholeOrNothing)) {
      file_.close();
      return refuse(QStringLiteral("不能创建纵断成果表文件：") + csvPath);
    }
    WriteProfileReportHeader(csv_, title, rows_);
  }
  return true;
}

bool ProfileRun::pass1() {
  ProfileSectionReader reader(st_, ui_, ProfilePass::Pass1);
  if (!reader.open(job_.SourceFileName)) return refuse(QStringLiteral("不能打开数据文件：") + job_.SourceFileName);
  ProfileRecord rec;
  for (;;) {
    const ProfileRead rd = reader.next(rec);
    if (rd == ProfileRead::Stop) return false;
    if (rd == ProfileRead::End) {
      ui_.message(QStringLiteral("文件的终点桩号为：") + ShortExcerpt(reader.lastStation()) + QStringLiteral("，输入的终点桩号是") +
                      job_.EndStationText + QStringLiteral("\r\n不能完成绘图，请检查数据文件！"),
                  Buttons::Ok, Icon::Critical, QStringLiteral("不能正确绘纵断图原因的提示"));
      return false;
    }
    ProfileValues v{};
    if (rec.kind == ProfileRecordKind::Section) {
      v = PickProfileValues(rec, o_.GroundPointSide, true);
    } else if (rec.kind == ProfileRecordKind::AddedPoint) {
      v[0] = v[1] = rec.addedLeading;
    }
    if (rec.value >= job_.StartStationValue) {
      prev_ = v;
      prevIntervalStation_ = rec.value;
      return true;
    }
  }
}

void ProfileRun::csvLine(const QString& station, const ProfileValues& v) {
  bool first = true;
  for (int i = 1; i <= count_; ++i) {
    const QString& c = code(i);
    if (!IsProfileReportColumn(c)) continue;
    if (!first) csv_.writeAscii(",");
    first = false;
    if (c == QLatin1String("ZH")) {
      csv_.write(station);
    } else {
      // The table file keeps its "0.00" for a code the section lacks.
      const double value = v[static_cast<size_t>(valueIndex(i))];
      csv_.writeMask(MissingProfileValue(value) ? 0.0 : value, "####0.00");
    }
  }
  csv_.endLine();
}

void ProfileRun::flag(double x, double yc, const QString& name, double originY) {
  if (name == QLatin1String("0")) return;
  // The flag (its stem, shelf and 3.5 mm name reach 14 mm up) stays inside the frame.
  yc = std::min(yc, originY + static_cast<double>(h_) - 14);
  dxf_.WriteDxfLine(kLt, x, yc + 2, x, yc + 10);
  dxf_.WriteDxfLine(kLt, x, yc + 10, x + 6, yc + 10);
  dxf_.WriteDxfText80(kLt, x, yc + 10.5, 3.5, name, kHz, 0, 0);
}

void ProfileRun::planSketch(const QString& featureCode, double x, double yc, double originY) {
  if (p_ <= 0) return;  // a table without a plan-sketch row
  yc = std::min(yc, originY + static_cast<double>(h_) - 14);  // a callout stands inside the frame
  DrawPlanSketchFeature(dxf_, st_, featureCode, x, originY + y_[static_cast<size_t>(p_ - 1)], yc, originY + ym_, kHz);
}

// A profile segment cut at the sheet ends it crosses, each piece on its own sheet.
void ProfileRun::lineAcross(const QString& layer, double a, double va, double b, double vb) {
  // A code one of the two sections lacks breaks the row's line between them.
  if (MissingProfileValue(va) || MissingProfileValue(vb)) return;
  ForEachSheetPiece(a, va, b, vb, static_cast<double>(l_), true,
                    [&](long long j, double x1, double v1, double x2, double v2) {
                      if (j == 0) {
                        cutLine(layer, ox() + x1, profileY(v1), ox() + x2, profileY(v2), oy() + h_);
                        return;
                      }
                      const auto [px, py] = originAhead(j);
                      cutLine(layer, px + x1, py + y0_ + ky_ * (v1 - base_), px + x2, py + y0_ + ky_ * (v2 - base_),
                              py + h_);
                    });
}

void ProfileRun::cutLine(const QString& layer, double x1, double y1, double x2, double y2, double top) {
  if (y1 <= top && y2 <= top) {
    dxf_.WriteDxfLine(layer, x1, y1, x2, y2);
    return;
  }
  const std::vector<std::pair<double, double>> cut = CutAtTop({{x1, y1}, {x2, y2}}, top);
  for (size_t i = 1; i < cut.size(); ++i) {
    dxf_.WriteDxfLine(layer, cut[i - 1].first, cut[i - 1].second, cut[i].first, cut[i].second);
  }
}

void ProfileRun::noteCut(const QString& station, bool above) {
  if (above && (cut_.empty() || cut_.back() != station)) cut_.push_back(station);
}

// An ordinary sheet end at the full sheet length (a segment passes it), and the next sheet.
void ProfileRun::closeFullSheet() {
  gridAndRemarks(l_, true, true, ox() + static_cast<double>(l_));
  sheetNamesAndFrame();
  nextSheetPosition();
}

// An added point or structure beyond the sheet's end stands on the sheet its position falls on.
void ProfileRun::drawAdded(const ProfileRecord& rec) {
  const double d = (rec.value - refStation_) * kx_;
  const double pos = refPos_ + d;
  const long long j = SheetOf(pos, l_);
  const auto [px, py] = originAhead(j);
  const double x = j == 0 ? ox() + refPos_ + d : px + (pos - static_cast<double>(j) * static_cast<double>(l_));
  for (int i = 1; i <= count_; ++i) {
    if (code(i) == QLatin1String("ZH")) {
      dxf_.WriteDxfTextNarrow(rowLayer(i), clearInRow(i, px, py, x), py + y_[static_cast<size_t>(i - 1)] + 1, 2,
                              rec.station, kZdz, 90, 0);
      break;
    }
  }
  const double e = rec.addedElevation;
  double yc = centreOn(py);
  for (int i = 1; i <= count_; ++i) {
    if (code(i) != QLatin1String("DX")) continue;
    yc = py + y0_ + ky_ * (e - base_);
    if (j == 0 && refPos_ >= 0) {
      cutLine(rowLayer(i), ox() + refPos_, profileY(prev_[0]), x, yc, oy() + h_);
    } else {
      lineAcross(rowLayer(i), refPos_, prev_[0], pos, e);
    }
    dxf_.WriteDxfNumberText3(rowLayer(i), clearInRow(i, px, py, x), py + y_[static_cast<size_t>(i - 1)] + 1, 2, e,
                             kZdz, 90, 0);
  }
  refStation_ = rec.value;
  prev_[0] = e;
  refPos_ += d;
  ++addedCount_;
  lastPos_ = refPos_;
  lastCentreY_ = yc;
  lastCentreOy_ = py;
  noteCut(rec.station, yc > py + h_);
  flag(x, yc, rec.addedName, py);
  planSketch(rec.featureCode, x, yc, py);
}

void ProfileRun::drawStructure(const ProfileRecord& rec) {
  const double d = (rec.value - refStation_) * kx_;
  const double pos = refPos_ + d;
  const long long j = SheetOf(pos, l_);
  const auto [px, py] = originAhead(j);
  const double x = j == 0 ? ox() + refPos_ + d : px + (pos - static_cast<double>(j) * static_cast<double>(l_));
  for (int i = 1; i <= count_; ++i) {
    if (code(i) == QLatin1String("ZH")) {
      dxf_.WriteDxfTextNarrow(rowLayer(i), clearInRow(i, px, py, x), py + y_[static_cast<size_t>(i - 1)] + 1, 2,
                              rec.station, kZdz, 90, 0);
      break;
    }
  }
  const double yc = centreOn(py);
  flag(x, yc, rec.addedName, py);
  planSketch(rec.featureCode, x, yc, py);
}

// Places one ordinary section; true when the run goes on with the next record.
//
// A sheet ends where the running length passes the sheet length: the sheets the segment from the
// previous section crosses are finished at their full length first, and the section stands on the
// sheet its running length falls on, never behind an earlier section of that sheet. A section
// exactly on the sheet's end closes the sheet there and opens the next one (it is drawn on both),
// except the last section when no title block needs that sheet.
bool ProfileRun::drawSection(const ProfileRecord& rec, const ProfileValues& cur, LastSheet& end) {
  // The last section at the end station ends the drawing; one measured twice there is drawn twice.
  const bool atEnd = rec.value == job_.EndStationValue && ++endSectionsDrawn_ >= endSections_;
  for (;;) {
    const double xs = (rec.value - job_.StartStationValue) * kx_;
    setOrigin();
    if (rec.value < job_.StartStationValue) return true;
    const double done = std::floor(rec.value - runStart_);
    ui_.progressUpdate(kProgress, std::clamp(FloorToInt32(done), 0, progressMax_), rec.station);
    if (rec.value > job_.EndStationValue) {
      end = LastSheet::Beyond;
      return false;
    }
    lastDrawn_ = rec.station;
    long long xp = std::max<long long>(WholeMm(xs) - sheetBase_, 0);
    const long long crossed = SheetsPassed(xp, l_);
    for (long long j = 0; j < crossed; ++j) closeFullSheet();
    sheetBase_ += crossed * l_;
    const double shift = static_cast<double>(crossed * l_);
    const double xq = static_cast<double>(prevPos_) - shift;
    const double x = ox() + static_cast<double>(xp);
    for (int i = 1; i <= count_; ++i) {
      const QString& c = code(i);
      const QString& layer = rowLayer(i);
      const double yb = oy() + y_[static_cast<size_t>(i - 1)];
      // The row's text clear of the one before it in the row (a cell left empty moves nothing).
      const auto at = [&] { return clearInRow(i, ox(), oy(), x); };
      if (c == QLatin1String("ZH")) {
        dxf_.WriteDxfTextNarrow(layer, at(), yb + 1, 2, rec.station, kZdz, 90, 0);
      } else if (c == QLatin1String("JJ")) {
        dxf_.WriteDxfTextNarrow(layer, at(), yb - 0.8, 2, NumberText(rec.value - prevIntervalStation_), kZdz, 90, 0);
        prevIntervalStation_ = rec.value;
      } else if (c == QLatin1String("LJJ")) {
        dxf_.WriteDxfTextNarrow(layer, at(), yb - 0.8, 2, NumberText(rec.value), kZdz, 90, 0);
      } else if (valueIndex(i) >= 0 && MissingProfileValue(cur[static_cast<size_t>(valueIndex(i))])) {
        // A code the section lacks: its cell stays empty.
      } else if (c == QLatin1String("DX") || c == QLatin1String("D") || c == QLatin1String("M") ||
                 c == QLatin1String("MM")) {
        dxf_.WriteDxfNumberText3(layer, at(), yb + 1, 2, cur[static_cast<size_t>(valueIndex(i))], kZdz, 90, 0);
      } else if (valueIndex(i) >= 0) {
        dxf_.WriteDxfText(layer, at(), yb - 0.8, 2, cur[static_cast<size_t>(valueIndex(i))], kZdz, 90, 0);
      }
    }
    if (csvOn_) csvLine(rec.station, cur);
    for (int i = 1; i <= count_; ++i) {
      const int k = valueIndex(i);
      if (k < 0) continue;
      const bool afterAdded = k == 0 && addedCount_ > 0;
      lineAcross(rowLayer(i), afterAdded ? refPos_ - shift : xq, prev_[static_cast<size_t>(k)],
                 static_cast<double>(xp), cur[static_cast<size_t>(k)]);
      const double v = cur[static_cast<size_t>(k)];
      noteCut(rec.station, !MissingProfileValue(v) && profileY(v) > oy() + h_);
    }
    const qsizetype plus = rec.station.indexOf(QLatin1Char('+'));
    if (!reclamationStations_ && plus >= 0 &&
        QStringView(rec.station).mid(plus + 1) == u"000") {
      dxf_.WriteDxfAlignedTextNarrow(kLt, x, oy() + t_ + 5, 1.8, QStringLiteral("KM") + rec.station.left(plus), kZdz,
                                     0, 1);
    }
    refStation_ = rec.value;
    refPos_ = static_cast<double>(xp);
    addedCount_ = 0;
    lastPos_ = refPos_;
    lastSectionPos_ = xp;
    lastCentreY_ = profileY(cur[0]);
    lastCentreOy_ = oy();
    planSketch(rec.featureCode, x, lastCentreY_, oy());
    prevPos_ = xp;
    prev_ = cur;
    if (xp == l_ && !(atEnd && !titleBlockWanted())) {
      gridAndRemarks(xp, true, true, x);
      sheetNamesAndFrame();
      job_.StartStationValue = rec.value;
      sheetBase_ = 0;
      prevPos_ = 0;
      nextSheetPosition();
      continue;  // the same section opens the next sheet
    }
    if (atEnd) {
      end = LastSheet::AtEnd;
      return false;
    }
    return true;
  }
}

// Sheet end, steps 1 to 4: grid, remarks, the plan strip's centre line.
void ProfileRun::gridAndRemarks(long long length, bool remarks, bool stripLine, double x) {
  if (o_.VerticalLineStyle == VerticalLineKind::Grid) in_.WorkInteger = static_cast<int>(length / 10);
  // The grid depends on the sheet alone: a worker draws it with the options, run state and inputs
  // as they stand now.
  pieces_.defer([this, length, y0 = y0_, o = o_, run = rs(), in = in_](DxfWriter& dxf) mutable {
    DxfValue gridResult;
    DrawProfileTableGrid(dxf, o, run, in, DxfValue(static_cast<double>(length)), y0, gridResult);
    rulerStep_ = run.SheetCounter;
  });
  if (remarks) {
    const QString note = QStringLiteral("beizhu");
    const double y = oy() + 2;
    const auto pair = [&](double labelDx, const QString& label, double valueDx, const QString& value) {
      dxf_.WriteDxfText80(note, ox() + labelDx, y, 2, label, kHz, 0, 0);
      dxf_.WriteDxfText80(note, ox() + valueDx, y, 2, value, kHz, 0, 0);
    };
    using F = FlowRelationKind;
    if (o_.ProfileFlowRelation == F::WithFlow || o_.ProfileFlowRelation == F::AgainstFlow) {
      pair(60, QStringLiteral("前进方向与水流关系："), 79,
           o_.ProfileFlowRelation == F::WithFlow ? QStringLiteral("顺水而行。") : QStringLiteral("逆水而行。"));
    }
    if (o_.GroundPointSide == SideBasisKind::Left || o_.GroundPointSide == SideBasisKind::Right) {
      pair(110, QStringLiteral("地面点位置："), 121,
           o_.GroundPointSide == SideBasisKind::Left ? QStringLiteral("在断面左侧。") : QStringLiteral("在断面右侧。"));
    }
    if (o_.ProfileRowKind == ProfileSidesKind::AlongTravel || o_.ProfileRowKind == ProfileSidesKind::AgainstTravel) {
      pair(150, QStringLiteral("左右方向划分原则："), 167,
           o_.ProfileRowKind == ProfileSidesKind::AlongTravel ? QStringLiteral("前进方向。") : QStringLiteral("反前进方向。"));
    }
  }
  if (stripLine && p_ > 0) dxf_.WriteDxfLine(kLt, ox(), oy() + ym_, x, oy() + ym_);
}

// Sheet end, steps 5 to 7: elevation-system caption, row names, frame.
void ProfileRun::sheetNamesAndFrame() {
  WriteBracketedRowTexts(dxf_, o_, st_.titleBlock.TbElevationSystem, captionChars_, rs().PageOriginX,
                         rs().PageOriginY);
  for (int i = 1; i <= count_; ++i) {
    const double bottom = y_[static_cast<size_t>(i - 1)];
    const QString& name = rows_.ProfileRowNames[static_cast<size_t>(i)];
    if (code(i) == QLatin1String("PMLT")) {
      const double yName = oy() + bottom + (y_[static_cast<size_t>(i)] - bottom) / 4 + 1;
      dxf_.WriteDxfText80(kLt, ox() - 42, yName, 10, name, kHz, 0, 0);
    } else {
      dxf_.WriteDxfText80(rowLayer(i), ox() - 42, oy() + bottom + 1, 10, name, kHz, 0, 0);
    }
  }
  DrawProfileSheetFrame(dxf_, o_, rs(), in_, vText_, hText_);
}

void ProfileRun::finish(LastSheet end) {
  switch (end) {
    case LastSheet::FileEnd: {
      // An added point after the last section stretches the drawing to it: the sheets it passes are
      // finished first, and no grid runs past a sheet's end.
      while (lastPos_ > static_cast<double>(l_)) {
        closeFullSheet();
        lastPos_ -= static_cast<double>(l_);
      }
      const long long length = std::min(WholeMm(lastPos_), l_);
      if (p_ > 0) dxf_.WriteDxfLine(kLt, ox(), oy() + ym_, ox() + lastPos_, oy() + ym_);
      gridAndRemarks(length, false, false, 0);
      break;
    }
    case LastSheet::Beyond: gridAndRemarks(lastSectionPos_, false, false, 0); break;
    case LastSheet::AtEnd:
      gridAndRemarks(lastSectionPos_, true, true, ox() + static_cast<double>(lastSectionPos_));
      break;
  }
  sheetNamesAndFrame();
  const TitleBlockFields& tb = st_.titleBlock;
  const double drawn = end == LastSheet::FileEnd ? lastPos_ : static_cast<double>(lastSectionPos_);
  if (titleBlockWanted()) {
    if (static_cast<double>(w_) - drawn < 170) {
      nextSheetPosition();
      DrawProfileSheetFrame(dxf_, o_, rs(), in_, vText_, hText_);
    }
    if (const TitleBlockDrawer draw = TitleBlockForStyle(tb.TitleBlockStyle)) {
      if (tb.TitleBlockStyle == 2 || tb.TitleBlockStyle == 3) rs().SheetTitleText = TrimBlanks(tb.TbDrawingTitle);
      draw(dxf_, tb, rs(), QStringLiteral("0"), kZdz, kHz, rs().PageOriginX, DxfValue::single(w_ - 175), 0,
           rs().PageOriginY, vText_, hText_);
    }
  }
  pieces_.finish();
  rs().SheetCounter = rulerStep_;  // the grids set it as they draw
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
    CommitAll({&drawing_.output(), csvOn_ ? &csv_ : nullptr}, failure);
  } else {
    drawing_.output().discard();
    csv_.discard();
  }
  ui_.progressClose(kProgress);
  if (!drawingKept || failure.failed == drawing_.output().path()) {
    ui_.message(CommitFailedMessage(failure, QStringLiteral("图形文件写入失败：") + job_.DxfFileName), Buttons::Ok,
                Icon::Critical, kRefusalTitle);
    return;
  }
  if (!failure.failed.isEmpty()) {
    ui_.message(CommitFailedMessage(failure, QStringLiteral("纵断成果表文件写入失败：") + failure.failed), Buttons::Ok,
                Icon::Critical, kRefusalTitle);
    return;
  }
  ui_.message(QStringLiteral("保存的文件名 ：\r\n") + job_.DxfFileName + QStringLiteral("\r\n终点桩号 ：") + ShortExcerpt(lastDrawn_) +
                  ProfileCutNote(cut_),
              Buttons::Ok, Icon::Information, kEndTitle);
  if (port_.clearSource) port_.clearSource();
}

void ProfileRun::pass2() {
  // The drawing stops at the record the pre-scan stopped at or before it (both stop at the first
  // section at or past the end station), so kept records that do not reach the end of the file still
  // hold every record it reads; should it ask for more, the file is read from the first one not kept.
  const bool fromKept = keptValid_;
  size_t skip = fromKept ? kept_.size() : 0;
  keptNext_ = 0;
  ProfileSectionReader reader(st_, ui_, ProfilePass::Pass2);
  if (!(fromKept && keptToEnd_) && !reader.open(job_.SourceFileName)) {
    refuse(QStringLiteral("不能打开数据文件：") + job_.SourceFileName);
    return fail();
  }
  c_ = r_ = 1;
  setOrigin();
  sheetBase_ = 0;
  prevPos_ = 0;
  refStation_ = job_.StartStationValue;
  refPos_ = 0;
  addedCount_ = 0;
  lastCentreY_ = profileY(prev_[0]);
  lastCentreOy_ = oy();
  ProfileRecord rec;
  LastSheet end = LastSheet::FileEnd;
  for (;;) {
    ProfileRead rd = fromKept ? nextKept(rec) : ProfileRead::End;
    if (rd == ProfileRead::End && !(fromKept && keptToEnd_)) {
      for (; skip > 0; --skip) reader.next(rec);
      rd = reader.next(rec);
    }
    if (rd == ProfileRead::Stop) return fail();
    if (rd == ProfileRead::End) break;
    const bool inRange = rec.value >= job_.StartStationValue && rec.value <= job_.EndStationValue;
    if (rec.kind == ProfileRecordKind::AddedPoint) {
      if (o_.AddedPointsFlag && inRange) drawAdded(rec);
      continue;
    }
    if (rec.kind == ProfileRecordKind::Structure) {
      if (o_.AddedPointsFlag && inRange) drawStructure(rec);
      continue;
    }
    const ProfileValues cur = PickProfileValues(rec, o_.GroundPointSide, false);
    if (!drawSection(rec, cur, end)) break;
    // 取 消 in the progress window: the run ends between sections, no drawing or table file kept.
    if (ui_.progressStopped(kProgress)) {
      fail();
      ui_.message(RunStoppedMessage(), Buttons::Ok, Icon::Information, kEndTitle);
      if (port_.status) port_.status(RunStoppedMessage());
      return;
    }
  }
  finish(end);
}

void ProfileRun::run() {
  if (!checkJob()) return;
  const CheckRunState& chk = st_.check;
  kx_ = 1000.0 / chk.PreviewScaleH;
  ky_ = 1000.0 / chk.PreviewScaleV;
  vText_ = NumberText(chk.PreviewScaleV);
  hText_ = NumberText(chk.PreviewScaleH);
  SetSymbolStripCounts(rs(), rows_.PlanSketchRowHeight);
  rs().ViewCenterX = 2000;
  rs().ViewCenterY = -2000;
  rs().ViewHeight = 5000;
  ProfilePaperSize(o_.PaperName, o_.SheetOrientation, o_.PaperWidth, o_.PaperHeight);

  // The station range: a leading "k" is dropped from the shared texts themselves.
  for (QString* text : {&job_.StartStationText, &job_.EndStationText}) {
    if (text->startsWith(QLatin1Char('k')) || text->startsWith(QLatin1Char('K'))) text->remove(0, 1);
  }
  job_.StartStationValue = StationValueSignedOrNumber(job_.StartStationText);
  job_.EndStationValue = StationValueSignedOrNumber(job_.EndStationText);
  if (!preScan()) return;
  job_.EndStationValue = StationValueSignedOrNumber(job_.EndStationText);
  runStart_ = job_.StartStationValue;

  progressMax_ = std::max(FloorToInt32(job_.EndStationValue - job_.StartStationValue), 0);
  ui_.progressOpen(kProgress, progressMax_);
  countEnd_ = beyondEnd_.value_or(job_.EndStationValue);
  if (const QString why = PageBoxesRefusal(o_); !why.isEmpty()) {
    refuse(why);
    return ui_.progressClose(kProgress);
  }
  typedTotal_ = o_.PageCountMode == PageTotal::Typed;
  if (o_.PageCountMode == PageTotal::Counted) {
    o_.TotalPages = 0;
    if (!ComputeProfileSheetsForSections(job_.StartStationValue, countEnd_, o_.TitleBlockFlag, o_.SheetDrawLength,
                                         kx_, o_.PaperWidth, o_.TotalPages)) {
      refuse(TooManySheetsMessage());
      return ui_.progressClose(kProgress);
    }
    // The total is the last sheet's number, the sheets counting from the first's.
    const std::optional<int16_t> total = CountedPageTotal(o_.PageNumber, o_.TotalPages);
    if (!total) {
      refuse(PageNumbersPastBoundMessage(o_.PageNumber, o_.TotalPages));
      return ui_.progressClose(kProgress);
    }
    o_.TotalPages = *total;
  }
  w_ = o_.PaperWidth;
  h_ = o_.PaperHeight;
  if (o_.ProfileFlag) {
    if (std::floor((job_.EndStationValue + 5) * kx_) > static_cast<double>(w_) - 50) {
      w_ = static_cast<float>(job_.EndStationValue * kx_ + 100);
      if (o_.TitleBlockFlag) w_ += 120;
    }
    o_.PaperWidth = w_;
    o_.SheetDrawLength = w_;
  }
  l_ = WholeMm(o_.SheetDrawLength);
  if (l_ < 1) {
    refuse(QStringLiteral("每页绘图长度必须大于0，不能绘图。"));
    return ui_.progressClose(kProgress);
  }
  if (!(o_.SheetDrawLength <= kMaxSheetLengthMm)) {
    refuse(SheetTooLongMessage());
    return ui_.progressClose(kProgress);
  }
  // A profile on one sheet is as wide as its stations; any other sheet must stay within its frame.
  if (!o_.ProfileFlag && static_cast<double>(l_) > ProfileSheetRoom(w_)) {
    refuse(SheetLongerThanPaperMessage(o_.SheetDrawLength, w_, o_.PaperName));
    return ui_.progressClose(kProgress);
  }
  if (!ProfileSheetsWithinBound(job_.StartStationValue, job_.EndStationValue, o_.SheetDrawLength, kx_, w_)) {
    refuse(TooManySheetsMessage());
    return ui_.progressClose(kProgress);
  }
  bool ok = false;
  const int16_t b = RoundHalfEvenToInt16(static_cast<float>(o_.DrawingStyleNumber) - o_.ProfileOptionValue, &ok);
  if (!ok) {
    refuse(QStringLiteral("基准高程超出范围，不能绘图。"));
    return ui_.progressClose(kProgress);
  }
  o_.DrawingStyleNumber = b;
  base_ = b;
  stackRows();
  if (t_ + 20 > static_cast<double>(h_)) {
    refuse(TableTallerThanSheetMessage(t_, h_));
    return ui_.progressClose(kProgress);
  }
  if (!reliefFits()) return ui_.progressClose(kProgress);
  if (!openOutputs()) return ui_.progressClose(kProgress);

  in_.ReportRows = static_cast<int>(nameChars_.size()) - 1;
  in_.StationList = nameChars_;
  in_.ProfileRowCount = count_;
  in_.ProfileRowCodes = std::span<const QString>(rows_.ProfileRowCodes.data(), static_cast<size_t>(count_) + 1);
  in_.ProfileRowHeight = rows_.ProfileRowHeight;
  in_.PlanSketchRowHeight = rows_.PlanSketchRowHeight;
  in_.PreviewScaleV = chk.PreviewScaleV;
  in_.PreviewScaleH = chk.PreviewScaleH;
  in_.HeightLimit = static_cast<float>(ky_);
  in_.OffsetLimit = static_cast<float>(10 * kx_);
  UseCountersignBlock(in_, st_.titleBlock);

  // The view holds every sheet the run draws (a typed sheet count may differ from it).
  int16_t sheets = 1;
  ComputeProfileSheetsForSections(job_.StartStationValue, countEnd_, o_.TitleBlockFlag, o_.SheetDrawLength, kx_, w_,
                                  sheets);
  ViewAllSheets(rs(), sheets, o_.PageColumns, ProfileSheetGrid(w_, h_));
  dxf_.WriteDxfHeader();
  dxf_.WriteDxfTablesWithView(rs());
  dxf_.BeginDxfEntities();
  if (!pass1()) return fail();
  pass2();
}

}  // namespace

void DrawProfileFromSections(ProfileState state, Ui& ui, const ProfileRunPort& port, const Parallelism& parallelism) {
  ProfileRun(state, ui, port, parallelism).run();
}

void DrawProfileFromSections(const ProfileDrawingJob& job, ProfileState state, Ui& ui, const ProfileRunPort& port,
                             const Parallelism& parallelism) {
  ProfileRunRecords records = RecordsOfJob(job, state);
  DrawingRunView view(records, records.check, state);
  state.titleBlock.TbDate = job.SurveyDate;
  ProfileRun(ProfileState(view), ui, port, parallelism).run();
}

QString ProfileReportFileName(const QString& source, const QString& drawing) {
  const QString cut = CutExtension(drawing, CutExtensions());
  return TrimBlanks(cut.size() != drawing.size() ? cut : SourceBaseName(source)) + QStringLiteral("(纵断成果表).csv");
}

}  // namespace velmora
