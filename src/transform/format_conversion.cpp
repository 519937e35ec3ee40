#include "transform/format_conversion.h"
#include "transform/transform_common.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/layouts/layout_writers.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/nky_reader.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_centre.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_reader.h"
#include "fieldcalc/station_order.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/replace_question.h"
#include "platform/numtext.h"
#include "platform/numtext_passed.h"
#include "platform/replacing_file.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "transform/transform_state.h"

namespace velmora {
namespace {

constexpr int kPointBound = 300;
const QString kTitle = QStringLiteral("数据格式转换提示");

// A station text that can be a file name of its own: no folder separator, no "..", none of the
// characters the file systems refuse.
bool PlainFileName(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  for (const QChar c : name) {
    if (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c)) return false;
  }
  return !name.endsWith(QLatin1Char('.'));
}

// The points put in order of distance (an exchange sort, their codes going with them).
void SortByDistance(SectionRecord& r) {
  const int n = r.pointCount();
  for (int i = 0; i + 1 < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      SectionPoint& a = r.points[static_cast<size_t>(i)];
      SectionPoint& b = r.points[static_cast<size_t>(j)];
      if (a.distance > b.distance) {
        std::swap(a.distance, b.distance);
        std::swap(a.elevation, b.elevation);
        std::swap(a.code, b.code);
      }
    }
  }
}

// The distances measured from the first point.
void MeasureFromFirst(SectionRecord& r) {
  const int n = r.pointCount();
  const float first = n > 0 ? r.points.front().distance : 0.0f;
  for (SectionPoint& p : r.points) p.distance = std::fabs(static_cast<float>(p.distance - first));
}

// A section of a source with codes (or one measured from its centre) as the targets take it: its points
// in order from the left, the centre by the one rule on that order, the distances from the leftmost.
void OrderFromLeft(SectionRecord& r) {
  SortByDistance(r);
  r.centreIndex = SectionCentreIndex(r);
  MeasureFromFirst(r);
}

// A worker's own storage for formatting the records it read.
struct SecondScratch {
  QString label;        // a label decoded
  SectionRecord plain;  // the section as the target takes it (its codes stay empty)
};

// What the second-format targets write of a record, formatted on the worker that read it: the lines,
// led by the station as read, and the centre they were measured from. The run uses them when its own
// section ends the same (it checks each record in file order, and may move the centre).
struct SecondMade : ParsedSection::Made {
  QByteArray lines;
  int centre = 0;
  bool ready = false;
};

// Runs on the worker that read the record: what normalise makes of a section-file record (put in
// order from the left when it is centre-relative, or a standard file's with a distance below zero),
// without its codes (no second format writes them), then the target's lines.
void FormatSecond(ParsedSection& s, SecondScratch& w, const SecondFormatWriter& f, bool ccl, bool centreRelative) {
  SecondMade& made = s.made<SecondMade>();
  made.lines.resize(0);  // emptied, not cleared: it keeps its storage from record to record
  made.ready = false;
  const SectionRecord& r = s.record;
  if (s.status != ReadStatus::Record || r.isMarker()) return;
  const int n = r.pointCount();
  SectionRecord& plain = w.plain;
  plain.centreIndex = r.centreIndex;
  plain.points.resize(static_cast<size_t>(n));
  bool signedDistances = false;
  for (int i = 0; i < n; ++i) {
    const SectionPoint& from = r.points[static_cast<size_t>(i)];
    SectionPoint& to = plain.points[static_cast<size_t>(i)];
    if (from.distance < 0) signedDistances = true;
    to.elevation = from.elevation;
    if (!centreRelative) {
      to.distance = from.distance;
      continue;
    }
    // A centre-relative source: the distance is the label's number (a label of ASCII needs no decoding).
    to.distance = static_cast<float>(PassedLabelDistance(s.labelBytes(i), w.label));
  }
  if (centreRelative || (ccl && signedDistances)) {
    OrderFromLeft(plain);
  } else {
    plain.centreIndex = SectionCentreIndex(plain);
  }
  made.centre = plain.centreIndex;
  made.lines.reserve(static_cast<qsizetype>(s.bytes.size()) + 64);
  f.appendSection(made.lines, r.station, plain);
  made.ready = true;
}

// One section as the conversion holds it.
struct Section {
  QString asRead;         // the station field as read
  QString station;        // CurrentStationText
  double value = 0;       // CurrentStationValue
  SectionRecord record;   // points (distance, elevation, code) and K
  QStringList tokens;     // distance texts
  bool signedDistances = false;
  MethodTrailer trailer;  // ccl only
  int n() const { return record.pointCount(); }
  float& d(int i) { return record.points[static_cast<size_t>(i)].distance; }
  float& e(int i) { return record.points[static_cast<size_t>(i)].elevation; }
};

class Conversion {
 public:
  Conversion(const ConversionJob& job, TransformState state, Ui& ui, FormatConversionPort& port, const Parallelism& parallelism)
      : state_(state), job_(job), ui_(ui), port_(port), parallelism_(parallelism) {}
  void run();
  // The writers of the targets, one a layout; nullptr for a layout the conversion does not write.
  using TargetWriter = bool (Conversion::*)(Section&);
  static TargetWriter TargetWriterOf(SectionLayout layout);

 private:
  enum class Read { Ready, Skip, Stop, End };
  Read readCoded(Section& s);
  Read readCentreRelative(Section& s);
  Read readReclamation(Section& s);
  bool normalise(Section& s);
  bool checks(Section& s);
  bool write(Section& s);
  bool writeSecond(Section& s);
  bool writeLayout(Section& s);
  // The section as the layouts' writers take it (references to s).
  ConversionLayoutSection layoutSection(const Section& s) const;
  bool writeGsy(Section& s);
  bool box(const QString& text, const QString& title = kTitle);  // ARI, no icon; false: end the run
  // A run that ends early writes nothing: the earlier output (and every earlier gsy file) stays.
  void endRun() {
    in_.close();
    if (secondOut_) secondOut_->finish();
    out_.discard();
    gsyFiles_.clear();
    gsyNames_.clear();
  }
  bool writeGsyFiles();
  void fail(const QString& text) {
    ui_.message(text, Buttons::Ok, Icon::Critical, kTitle);
    endRun();
  }
  // A stray control byte after a distance of a layout that keeps no codes ("12.3\x01", the
  // centre-relative and reclamation sources) is asked about as every other reader of the layout asks
  // (StrayCodeQuestion); Ignore goes on with the number alone. False: Abort, the run ended.
  bool strayLetThrough(const QString& distance, const QString& station, int point) {
    const QString question = StrayCodeQuestion(TrimBlanks(distance), TrimBlanks(station), point);
    if (question.isEmpty() ||
        ui_.message(question, Buttons::AbortRetryIgnore, Icon::None, QStringLiteral("距离后字符是否合理判断")) == Answer::Ignore) {
      return true;
    }
    endRun();
    return false;
  }
  bool stationPlus(const Section& s);
  bool stationValued(const Section& s);
  // station and point name the subject of the question (point 0: the station's own code).
  bool splitAndLookUp(QString& token, QString& code, const QString& shown, const QString& station, int point);
  // The next record of a section-file source, read ahead on other threads; its record goes to `s`.
  ParsedSection* nextRecord(Section& s);

  TransformState state_;
  const ConversionJob& job_;
  Ui& ui_;
  FormatConversionPort& port_;
  const Parallelism parallelism_;
  TextReader in_;
  TextWriter out_;
  // Section-file sources (all but nky, nkyhd): the records are cut from the file and read on threads
  // of their own, and come here in file order, where everything carried from record to record and
  // every question stays.
  std::unique_ptr<SectionStream> records_;
  QString label_;  // a label decoded
  QString splitToken_;  // a label with its code split off
  AsciiCodeLookups codes_;  // the ASCII codes of the labels, each looked up once
  // hsy, cgh, tysj: the second-format writer of the target, for the whole run, and the thread that
  // writes the sections while the next ones are read. A section-file record comes formatted from
  // its worker (lines); the others, and a record whose centre the run moved, are formatted there.
  struct SecondOutput {
    QByteArray lines;
    bool formatted = false;
    QString station;
    SectionRecord record;
  };
  // Shared with the stream's finishing step, which formats on the workers until the stream is gone.
  std::shared_ptr<const SecondFormatWriter> second_;
  std::unique_ptr<OrderedLanes<SecondOutput>> secondOut_;
  bool formattedAhead_ = false;  // the workers format each record (SecondMade)
  SecondMade* made_ = nullptr;          // what the worker made of the record being converted
  // Only the arrangements (shu, heng) write the distance texts.
  bool keepTexts_ = false;
  // What the source is, compared once for the run rather than several times a section.
  bool cclSource_ = false, hsySource_ = false, reclamationSource_ = false;
  SectionLayout targetLayout_ = SectionLayout::Cgh;  // the target's layout in the registry
  const LayoutReaders* readers_ = nullptr;            // the source's readers in the registry
  TargetWriter writeTarget_ = nullptr;
  // The target layout's own writer (fieldcalc/layouts/), for writeLayout.
  void (*layoutWriter_)(TextWriter&, const ConversionLayoutSection&) = nullptr;
  bool standard_ = true;
  int parameterCount_ = 0;
  long processed_ = 1;  // ProcessedCount: the sequence number of the next section written
  QString lastRead_;    // the station of the section read before, named when a section cannot be read
  // The end of the range: the record that ends the run is left unread past its station.
  RangeEnd rangeEnd_{0};
  int filesWritten_ = 0;
  QString folder_;  // gsy
  QString gsyName_;  // gsy: the file of the section being converted
  // gsy: the files of the run, each stored whole beside its target and closed as its section is
  // converted, and put in place together only when the run ends well, after the one question about
  // those they replace; a run that ends otherwise removes them all (given up with the vector). Two
  // sections of one station would need one file: the run stops and names the station (a later
  // section silently replacing an earlier one would lose a section).
  // A stored file (parked beside its target), put in place by CommitAll with the others.
  struct GsyFile final : StagedOutput {
    GsyFile(QString n, std::unique_ptr<ReplacingFile> f) : name(std::move(n)), file(std::move(f)) {}
    const QString& path() const override { return name; }
    bool isOpen() const override { return file != nullptr; }
    void syncAhead() override {}  // parked: stored already
    bool failed() const override { return false; }
    bool identity(quint64& device, quint64& inode) const override { return file && file->identity(device, inode); }
    bool commit() override {
      const int error = file ? StoreErrorFor(name) : 0;
      const bool ok = file && error == 0 && file->commit();
      if (!ok) NoteWriteFailure(name, error != 0 ? error : errno);
      file.reset();
      return ok;
    }
    void discard() override { file.reset(); }

    QString name;
    std::unique_ptr<ReplacingFile> file;
  };
  std::vector<GsyFile> gsyFiles_;
  QSet<QString> gsyNames_;
};

bool Conversion::box(const QString& text, const QString& title) {
  if (ui_.message(text, Buttons::AbortRetryIgnore, Icon::None, title) == Answer::Ignore) return true;
  endRun();
  return false;
}

bool Conversion::stationPlus(const Section& s) {
  // A station before the origin ("0-050") is standard too: -50 m, nothing to ask.
  if (s.station.contains(QLatin1Char('+')) || IsWestStation(s.station)) return true;
  return box(s.station + QStringLiteral("桩号位置无+符号，是否正确，请检查文件") + job_.RawFileName);
}

// A station whose number part is no number ("1+2O0") or is beyond 1e15 m has no place in the range:
// it is named and the run stops, never compared as NaN or taken for 0.
bool Conversion::stationValued(const Section& s) {
  if (StationMetresFitText(s.value)) return true;
  fail(StationTooLargeMessage(s.station, job_.RawFileName));
  return false;
}

ParsedSection* Conversion::nextRecord(Section& s) {
  ParsedSection* read = records_->next();
  made_ = nullptr;
  // The record the run held goes back to be filled again.
  if (read) {
    std::swap(s.record, read->record);
    if (formattedAhead_) made_ = &read->made<SecondMade>();
  }
  return read;
}

// Splits the code off `token`; an undefined code is asked about with `shown` (the field as read).
bool Conversion::splitAndLookUp(QString& token, QString& code, const QString& shown, const QString& station,
                                int point) {
  if (SplitAndKnow(state_, ui_, token, code)) return true;
  const bool go = box(UndefinedCodeText(shown, code, station, point), QStringLiteral("桩号后字符是否合理判断"));
  if (go) code.clear();  // Ignore keeps the number alone
  return go;
}

Conversion::Read Conversion::readCoded(Section& s) {
  const bool ccl = cclSource_;
  ParsedSection* read = nextRecord(s);
  if (!read) return Read::End;
  const ReadStatus status = read->status;
  const RecordTokens& tk = read->tokens;
  // The record's texts are copied, not shared: they were made on a worker, and sharing them here
  // would write to their counts across threads for every record.
  CopyText(s.record.station, s.asRead);
  CopyText(s.record.station, s.station);
  if (standard_) {
    if (!stationPlus(s)) return Read::Stop;
    QString code;
    CopyText(s.asRead, state_.current.TokenSuffixText);
    if (!splitAndLookUp(s.station, code, s.asRead, s.station, 0)) return Read::Stop;
    // The station must end in a digit once its code is split off (looked at without a copy).
    if (!EndsInDigit(s.station)) {
      if (ui_.message(ShortExcerpt(s.station) + QStringLiteral("位置字符非法输入") + s.station.right(1).toUpper(), Buttons::AbortRetryIgnore,
                      Icon::None, kTitle) == Answer::Ignore) {
        ui_.message(QStringLiteral("该问题不能忽略，返回修改数据"));
        endRun();
        port_.showZhuanhuan();
      } else {
        endRun();
      }
      return Read::Stop;
    }
    s.value = StationValueSignedOrNumber(s.station);
    if (!stationValued(s)) return Read::Stop;
  } else {
    s.value = state_.current.CurrentStationValue + 1;
    state_.current.CurrentStationValue = s.value;
  }
  if (rangeEnd_.endsAt(s.value)) return Read::End;
  // The count: a marker ("P" an added point, "PP" a structure) leaves the section out. A record the
  // reader could not read (no count, a count "B") is named by its own message below, not by the
  // splitter's notice about a code of five characters.
  // Of the count's split only its notice about a code of five characters is seen (a count ending in
  // a digit has none), and a refused count is not cut, so the notice names it as read.
  // A marker record is named by the run, not by the splitter's notice about its "P".
  if (status == ReadStatus::Record && s.record.isMarker()) return Read::Skip;
  if (status != ReadStatus::Error && !EndsInDigit(tk.count)) {
    QString cls;
    bool flag = false;
    if (FeatureCodeLength(tk.count, cls, flag, state_.drawing.AddedPointsFlag) < 0) ShowFaultyFeatureCode(ui_, tk.count, cls);
  }
  if (status == ReadStatus::Error) {
    fail(ReadStopText(read->fault, read->error, s.record.station, lastRead_, QStringLiteral("转换停止。"), job_.RawFileName));
    return Read::Stop;
  }
  const int n = s.n();
  for (int i = 0; i < n; ++i) {
    if (s.record.points[static_cast<size_t>(i)].distance < 0) s.signedDistances = true;
  }
  // The arrangements (shu, heng) write the labels as read, their codes kept: they keep the source's
  // own fields, and a code cut off here would be lost when their file is read back.
  // A stray control byte is asked about below; what goes on keeps the number without it.
  if (keepTexts_) {
    for (int i = 0; i < n; ++i) {
      read->label(i, label_);
      s.tokens.append(WithoutControlBytes(label_));
    }
  }
  // A label ending in a digit has no code (the reader left none) and nothing to ask about; the
  // splitter's state it would leave is set by the record's last label. So only the labels that may
  // carry a code and the last are decoded and split, in their order.
  // A label before the last with a known code the reader cut on its bytes (ASCII, a code of one to
  // four characters, upper-cased as the splitter does) asks nothing, and its point's code is the
  // reader's already. Of the state its split would leave, the last label's split writes all again
  // but the flag of a one-character code, which is written here; a run that stops at a later label
  // stops after that label's split.
  const auto split = [&](int i) {
    if (i + 1 < n) {
      const std::string_view bytes = read->labelBytes(i);
      if (const int k = AsciiBytes(bytes) ? AsciiCodeLength(bytes) : -1; k > 0) {
        const AsciiCodeLookups::Code& known = codes_.findSuffix(bytes, k);
        if (known.result != CodeUndefined) {
          if (k == 1) state_.current.TokenSuffixFlag = OneCharacterCodeFlag(known.cls, state_.drawing.AddedPointsFlag);
          return true;
        }
      }
    }
    read->label(i, label_);
    if (EndsInDigit(label_)) {
      if (i + 1 < n) return true;
      // The last label a number: its split cuts nothing, asks nothing and leaves its point no code.
      CopyText(label_, state_.current.TokenSuffixText);
      QString code;
      SplitAndKnow(state_, ui_, label_, code);
      SetCode(s.record.points[static_cast<size_t>(i)].code, QString());
      return true;
    }
    // The label split in a string of its own, and kept as read, each in storage kept from label to
    // label: sharing label_ would make every split and the next decoding copy it.
    QString& token = splitToken_;
    CopyText(label_, token);
    CopyText(label_, state_.current.TokenSuffixText);
    QString code;
    if (!splitAndLookUp(token, code, label_, s.station, i + 1)) return false;
    SetCode(s.record.points[static_cast<size_t>(i)].code, code == QLatin1String("shuzi") ? QString() : code);
    return true;
  };
  for (const int i : read->codedLabels) {
    if (i + 1 < n && !split(i)) return Read::Stop;
  }
  if (n > 0 && !split(n - 1)) return Read::Stop;
  if (ccl) {
    CopyText(s.record.trailer.keyword, s.trailer.keyword);
    CopyTexts(s.record.trailer.values, s.trailer.values);
    const QStringList& v = s.trailer.values;
    // A depth the targets write as a number must be one: "x" was written as 0.
    if (const QString refusal = TrailerNumbersRefusal(s.record, s.asRead, false); !refusal.isEmpty()) {
      fail(StopText(refusal, QStringLiteral("转换停止。")));
      return Read::Stop;
    }
    switch (GroupOf(s.trailer.keyword)) {
      case TrailerGroup::Depth:
        state_.check.DepthValue = static_cast<float>(PassedFieldValue(s.trailer.values.value(0)));
        break;
      case TrailerGroup::Texts:
        state_.current.MethodKeywordB = v.value(0);
        state_.current.MethodKeywordA = v.value(1);
        break;
      default:
        break;
    }
  }
  return Read::Ready;
}

Conversion::Read Conversion::readCentreRelative(Section& s) {
  ParsedSection* read = nextRecord(s);
  if (!read) return Read::End;
  const ReadStatus status = read->status;
  CopyText(s.record.station, s.asRead);
  CopyText(s.record.station, s.station);
  if (standard_) {
    if (!stationPlus(s)) return Read::Stop;
    s.value = StationValueSignedOrNumber(s.station);
    if (!stationValued(s)) return Read::Stop;
  } else {
    s.value = state_.current.CurrentStationValue + 1;
    state_.current.CurrentStationValue = s.value;
  }
  if (rangeEnd_.endsAt(s.value)) return Read::End;
  if (status == ReadStatus::Error) {
    fail(ReadStopText(read->fault, read->error, s.record.station, lastRead_, QStringLiteral("转换停止。"), job_.RawFileName));
    return Read::Stop;
  }
  if (s.record.isMarker()) return Read::Skip;
  for (int i = 0; i < s.n(); ++i) {
    SectionPoint& p = s.record.points[static_cast<size_t>(i)];
    read->label(i, label_);
    if (!strayLetThrough(label_, s.station, i + 1)) return Read::Stop;
    p.code.clear();
    p.distance = static_cast<float>(PassedLabelDistance(label_));
    if (keepTexts_) s.tokens.append(WithoutControlBytes(label_));
  }
  return Read::Ready;
}

Conversion::Read Conversion::readReclamation(Section& s) {
  using Result = ReclamationSectionReader::Result;
  ReclamationSection rs;
  const Result r = readers_->reclamation(in_, kPointBound).next(rs);
  if (r == Result::End) return Read::End;
  s.asRead = s.station = rs.stationToken;
  if (standard_) {
    s.value = StationValueSignedOrNumber(s.station);
    if (!stationValued(s)) return Read::Stop;
  } else {
    s.value = state_.current.CurrentStationValue + 1;
    state_.current.CurrentStationValue = s.value;
  }
  if (rangeEnd_.endsAt(s.value)) return Read::End;
  if (r != Result::Section) {
    const QString what =
        r == Result::CutShort  ? SectionCutShortText(s.station)
        : r == Result::NoComma ? QStringLiteral("断面 %1 的测点行没有逗号，数据读取紊乱。").arg(ShortExcerpt(s.station))
        : IsBlankField(rs.countToken) ? QStringLiteral("断面 %1 的总点数为空。").arg(ShortExcerpt(s.station))
                               : QStringLiteral("断面 %1 的总点数 %2 不是 1 到 %3 之间的整数。")
                                     .arg(ShortExcerpt(s.station), ShortExcerpt(rs.countToken))
                                     .arg(kPointBound);
    // Only the count lies before the points; a point line without its comma is a point's fault.
    const ReadFault fault = r == Result::CutShort  ? ReadFault::CutShort
                            : r == Result::NoComma ? ReadFault::PointNotNumber
                                                   : ReadFault::CountOutOfRange;
    const QString text = ReadStopText(fault, what, s.station, lastRead_, QStringLiteral("转换停止。"), job_.RawFileName);
    // A point line without its comma on the file's last line: the file was cut inside it, named with its line.
    fail(r == Result::NoComma ? WithLastLine(text, job_.RawFileName, in_) : text);
    return Read::Stop;
  }
  // The centre-stake elevation of the header is written by no target, but a typo there is refused as
  // every reader of the layout refuses it.
  if (!SectionPointNumber(QStringView(TrimBlanks(rs.centreElevation)), true)) {
    fail(StopText(QStringLiteral("断面 %1 的中桩高程“%2”不是数值。").arg(ShortExcerpt(s.station), ShortExcerpt(rs.centreElevation)),
                  QStringLiteral("转换停止。")));
    return Read::Stop;
  }
  if (rs.faultyPoint != 0) {
    const QString field = rs.faultyElevation ? QStringLiteral("高程") : QStringLiteral("距离");
    fail(StopText(IsBlankField(rs.faultyToken)
                      ? QStringLiteral("断面 %1 的第 %2 点%3为空").arg(ShortExcerpt(s.station)).arg(rs.faultyPoint).arg(field)
                      : QStringLiteral("断面 %1 的第 %2 点%3不是数字：%4")
                            .arg(ShortExcerpt(s.station))
                            .arg(rs.faultyPoint)
                            .arg(field, ShortExcerpt(rs.faultyToken)),
                  QStringLiteral("转换停止。")));
    return Read::Stop;
  }
  for (const auto& [point, distance] : rs.strayDistances) {
    if (!strayLetThrough(distance, s.station, point)) return Read::Stop;
  }
  for (const ReclamationPoint& p : rs.points) {
    // An .hd point line may carry a code after its second comma; it stays with its point.
    s.record.points.push_back({p.distance, p.elevation, p.codeToken.toUpper()});
    if (keepTexts_) s.tokens.append(WithoutControlBytes(p.distanceToken));
  }
  // The layout stores no K; normalise takes it again on the sorted points.
  s.record.centreIndex = ReclamationCentreIndex(s.n(), [&](int i) { return s.d(i); });
  return Read::Ready;
}

// ---- Normalisation and checks ----

bool Conversion::normalise(Section& s) {
  const int n = s.n();
  const bool reclamation = reclamationSource_;
  const bool withCodes = (cclSource_ && s.signedDistances) || hsySource_;
  // The layouts that store K take the centre by the one rule, on the points in their final order.
  if (!withCodes && !reclamation) {
    // A worker that formatted the record took this rule on the same points and stored K already.
    s.record.centreIndex = made_ && made_->ready ? made_->centre : SectionCentreIndex(s.record);
    return true;
  }
  if (reclamation) {
    for (int i = 0; i + 1 < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        if (s.d(i) == s.d(j) &&
            !box(s.station + QStringLiteral("距离输入重复") + NumberText(s.d(i), Precision::Single))) {
          return false;
        }
      }
    }
  }
  if (!reclamation) {
    OrderFromLeft(s.record);
  } else {
    SortByDistance(s.record);
    // The layout stores no K: the one rule with K = 1 (every distance negative: the rightmost point).
    s.record.centreIndex = ReclamationCentreIndex(n, [&](int i) { return s.d(i); });
    bool zero = false;
    for (int i = 0; i < n; ++i) zero = zero || s.d(i) == 0;
    if (!zero && !box(s.station + QStringLiteral("没有零点输入"))) return false;
    MeasureFromFirst(s.record);
  }
  // The arrangements write a re-based point's label anew: its distance from the leftmost point and its
  // code, with no blank before them. A label is a field the readers take without the blanks around it
  // and the arrangements write back as read, so a label written with a blank in front would come back
  // without it: the file converted again would not be the same file.
  if (withCodes && keepTexts_) {
    for (int i = 0; i < n; ++i) {
      s.tokens[i] = PlainNumber(s.d(i), Precision::Single) + TrimBlanks(s.record.points[static_cast<size_t>(i)].code);
    }
  }
  return true;
}

// The centre line's code "DX", in either case, blanks around it: looked at for every coded point,
// so without a copy of the code. Only 'd' and 'x' upper-case to 'D' and 'X'.
bool IsCentreCode(QStringView code) {
  qsizetype b = 0, e = code.size();
  while (b < e && code[b] == u' ') ++b;
  while (e > b && code[e - 1] == u' ') --e;
  return e - b == 2 && (code[b] == u'D' || code[b] == u'd') && (code[b + 1] == u'X' || code[b + 1] == u'x');
}

bool Conversion::checks(Section& s) {
  const int n = s.n();
  // Distances that never fall from one point to the next (none of them NaN, which compares false
  // either way) hold no pair to ask about: every pair is looked at only when one step falls.
  bool rising = true;
  for (int i = 0; rising && i + 1 < n; ++i) rising = s.d(i) <= s.d(i + 1);
  for (int i = 0; !rising && i + 1 < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (s.d(i) > s.d(j) &&
          !box(s.station + QStringLiteral("距离输入输倒\r") + NumberText(s.d(i), Precision::Single) + QStringLiteral("--") +
               NumberText(s.d(j), Precision::Single))) {
        return false;
      }
    }
  }
  for (int a = 0; a < n; ++a) {
    const QString& code = s.record.points[static_cast<size_t>(a)].code;
    if (code.isEmpty() || !IsCentreCode(code)) continue;
    if (a + 1 == s.record.centreIndex) continue;
    const Answer answer = ui_.message(s.station + QStringLiteral("中心点序与中线字符标定位置不一致：") +
                                          NumberText(s.record.centreIndex) + QStringLiteral("--") + NumberText(a + 1) +
                                          QStringLiteral("\r\n    是否进行改正?"),
                                      Buttons::YesNoCancel, Icon::Question, kTitle);
    if (answer == Answer::Yes) s.record.centreIndex = a + 1;
    if (answer == Answer::Yes || answer == Answer::No) break;
    endRun();
    return false;
  }
  return true;
}

// ---- Writers ----

bool Conversion::write(Section& s) {
  // A station stored as a plain value ("00080", or with a prefix "ZK00080", as the reclamation
  // layouts hold it) is written as a station from its value, its prefix and code kept: "ZK0+080".
  if (standard_ && LayoutInfo(targetLayout_).keeps.standardStation && !s.asRead.contains(QLatin1Char('+'))) {
    const auto anew = [&](QString& text) {
      const StationParts parts = SplitStation(text);
      if (IsNumberText(parts.number)) text = StationTextOf(s.value, parts.prefix, parts.code);
    };
    anew(s.asRead);
    anew(s.station);
  }
  return (this->*writeTarget_)(s);
}

// The target's writer of each layout the conversion writes (the layouts of its target words in the
// registry): the layout's own writer where it has one for the conversion, the second-format
// pipeline (hsy, cgh, tysj), or one file a station (gsy); nullptr for a layout it does not write.
Conversion::TargetWriter Conversion::TargetWriterOf(SectionLayout layout) {
  const SectionLayoutInfo& info = LayoutInfo(layout);
  if (info.writers && info.writers->conversion) return &Conversion::writeLayout;
  if (info.secondFormat) return &Conversion::writeSecond;
  if (info.writers && info.writers->conversionFile) return &Conversion::writeGsy;
  return nullptr;
}

ConversionLayoutSection Conversion::layoutSection(const Section& s) const {
  return {s.asRead, s.station, s.value, s.record, s.tokens, s.trailer, processed_, cclSource_};
}

bool Conversion::writeLayout(Section& s) {
  layoutWriter_(out_, layoutSection(s));
  return true;
}

// hsy, cgh, tysj: the second-format writer's lines.
bool Conversion::writeSecond(Section& s) {
  // The record moves to the writer (the next read fills every field of the one it leaves here).
  SecondOutput& o = secondOut_->slot();
  o.formatted = made_ && made_->ready && made_->centre == s.record.centreIndex;
  if (o.formatted) {
    std::swap(o.lines, made_->lines);  // each keeps the other's storage for the next
    if (s.station != s.record.station) LeadWithStation(o.lines, s.station, EncodeGbk(s.record.station).size());
  } else {
    CopyText(s.station, o.station);
    std::swap(o.record, s.record);
  }
  secondOut_->commit();
  return true;
}

// gsy: one file a station, named by it, stored beside its target until the end of the run.
bool Conversion::writeGsy(Section& s) {
  const QString name = TrimBlanks(s.asRead);
  if (!PlainFileName(name)) {
    fail(QStringLiteral("桩号 %1 不能作为文件名，转换停止。").arg(ShortExcerpt(s.asRead)));
    return false;
  }
  gsyName_ = folder_ + name + LayoutEnding(*UseOf(LayoutTool::ConversionTarget, targetLayout_));
  if (SameFile(gsyName_, job_.RawFileName)) {
    fail(QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"));
    return false;
  }
  // The layout's own lines (fieldcalc/layouts/).
  QByteArray bytes;
  LayoutInfo(targetLayout_).writers->conversionFile(bytes, layoutSection(s));
  // Every name is this folder's, so the names themselves tell a repeat.
  if (gsyNames_.contains(gsyName_)) {
    fail(QStringLiteral("桩号 %1 的断面出现两次，分解后的文件 %2 同名，转换停止，没有写入任何文件。")
             .arg(ShortExcerpt(s.asRead), gsyName_));
    return false;
  }
  auto file = std::make_unique<ReplacingFile>();
  if (!file->open(NativePath(gsyName_))) {
    const QString fault = OutputNameFault(gsyName_);
    NoteWriteFailure(gsyName_, errno);
    fail(fault.isEmpty() ? WriteFailedText(gsyName_, QStringLiteral("无法创建文件：%1").arg(gsyName_)) : fault);
    return false;
  }
  file->device().write(bytes);
  if (!file->park()) {
    NoteWriteFailure(gsyName_, errno);
    fail(WriteFailedText(gsyName_, QStringLiteral("无法写入文件：%1，转换停止，没有写入任何文件。").arg(gsyName_)));
    return false;
  }
  gsyNames_.insert(gsyName_);
  gsyFiles_.emplace_back(gsyName_, std::move(file));
  ++filesWritten_;
  return true;
}

// Puts the stored gsy files in place together (CommitAll). Files of those names that exist already
// are asked about once (their count and the first few): Yes replaces them all, No writes none. A run
// on them killed or failed between its renames is told first. False when nothing or not everything
// was put in place.
bool Conversion::writeGsyFiles() {
  std::vector<GsyFile> files = std::move(gsyFiles_);
  gsyFiles_.clear();
  gsyNames_.clear();
  QStringList names;
  for (const GsyFile& f : files) names << f.name;
  TellInterruptedCommit(ui_, names, kTitle);
  const QStringList existing = ExistingFiles(names);
  if (!existing.isEmpty() &&
      AskWithSafeAnswer(ui_, ReplaceQuestion(existing), Buttons::YesNo, Icon::Question, kTitle) != Answer::Yes) {
    return false;
  }
  // Every file is stored already: only the renaming is left, which does not fail for want of space.
  std::vector<StagedOutput*> outputs;
  outputs.reserve(files.size());
  for (GsyFile& f : files) outputs.push_back(&f);
  if (CommitFailure failure; !CommitAll(outputs, failure)) {
    ui_.message(CommitFailedMessage(failure, QStringLiteral("无法写入文件：%1").arg(failure.failed)), Buttons::Ok,
                Icon::Critical, kTitle);
    return false;
  }
  return true;
}

// ---- The run ----

void Conversion::run() {
  CurrentSection& cur = state_.current;
  cclSource_ = job_.source == SectionLayout::Ccl;
  hsySource_ = job_.source == SectionLayout::Hsy;
  reclamationSource_ = job_.source == SectionLayout::Nky || job_.source == SectionLayout::NkyHd;
  standard_ = job_.standardStations;
  parameterCount_ = job_.ParameterCount;
  targetLayout_ = job_.target;
  writeTarget_ = TargetWriterOf(targetLayout_);
  // A job made by other hands than the dialog's job function names only what the run can do.
  if (!writeTarget_ || !UseOf(LayoutTool::ConversionSource, job_.source)) {
    ui_.message(QStringLiteral("源数据格式或转换格式尚未选定，请重新选择！"), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  if (const QString refusal = ConversionPairRefusal(job_.source, job_.target); !refusal.isEmpty()) {
    ui_.message(refusal, Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  if (const LayoutWriters* writers = LayoutInfo(targetLayout_).writers) layoutWriter_ = writers->conversion;
  const bool gsy = writeTarget_ == &Conversion::writeGsy;  // one file a station
  // Only the arrangements keep the source's own fields (its distance texts, codes and trailer).
  keepTexts_ = LayoutInfo(targetLayout_).keeps.trailer;
  if (writeTarget_ == &Conversion::writeSecond) {
    SecondFormatOptions o;
    if (const char* mask = UseOf(LayoutTool::ConversionTarget, targetLayout_)->distanceMask) o.distanceMask = QLatin1String(mask);
    second_ = std::make_shared<const SecondFormatWriter>(*LayoutInfo(targetLayout_).secondFormat, o);
  }
  if (!gsy && SameFile(job_.SaveFileName, job_.RawFileName)) {
    ui_.message(QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"), Buttons::Ok, Icon::Critical,
                QStringLiteral("改算为省水院格式"));
    return;
  }
  cur.CurrentStationText = job_.StartStationText;
  cur.CurrentStationValue = 0;
  processed_ = 1;
  // Both ends are values, as typed (a whole metre would end no run at "1+100.5"): a section ends the
  // run when its value is the end's, whatever prefix either text carries.
  const double startValue = job_.StartStationValue;
  const double endValue = job_.EndStationValue;
  rangeEnd_ = RangeEnd(endValue);
  readers_ = LayoutInfo(job_.source).readers;
  const bool reclamation = readers_->reclamation != nullptr;
  if (!reclamation) {
    SectionRecordReader format = readers_->records(nullptr, {.parameterCount = parameterCount_, .pointBound = kPointBound});
    format.setKeepTokens(true);
    format.setKeepElevationTexts(false);
    format.setKeepLabelBytes(true);
    SectionStream::Finish finish;
    if (second_) {
      // Each section is ordered and formatted where it was read; the run checks it in file order.
      // The step owns the writer's share and its scratch (one a worker): nothing it uses can go
      // before the stream's workers are joined.
      formattedAhead_ = true;
      const bool ccl = cclSource_;
      const bool centreRelative = hsySource_;
      finish = [second = second_, scratch = std::vector<SecondScratch>(parallelism_.workerCount()), ccl,
                centreRelative](ParsedSection& s, unsigned worker) mutable {
        FormatSecond(s, scratch[worker], *second, ccl, centreRelative);
      };
    }
    records_ = std::make_unique<SectionStream>(format, parallelism_, 0, std::move(finish));
  }
  // The source first: nothing is created for a source that cannot be read.
  if (reclamation ? !in_.open(NativePath(job_.RawFileName)) : !records_->open(NativePath(job_.RawFileName))) {
    ui_.message(QStringLiteral("无法打开源文件：%1").arg(job_.RawFileName), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  if (standard_) {
    if (const QString refusal = SectionFileStepsBack(job_.RawFileName, job_.source, state_, startValue, kPointBound,
                                                     parameterCount_, QStringLiteral("不能转换"));
        !refusal.isEmpty()) {
      in_.close();
      ui_.message(refusal, Buttons::Ok, Icon::Critical, kTitle);
      return;
    }
  }
  if (gsy) {
    folder_ = FolderOf(job_.SaveFileName);
    if (folder_.isEmpty()) folder_ = FolderOf(job_.RawFileName);
  } else if (!out_.open(NativePath(job_.SaveFileName), TextWriter::Mode::WholeOrNothing)) {
    in_.close();
    ui_.message(QStringLiteral("无法创建文件：%1").arg(job_.SaveFileName), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  if (second_) {
    secondOut_ = std::make_unique<OrderedLanes<SecondOutput>>(std::vector<OrderedLanes<SecondOutput>::Consume>{
        [this](const SecondOutput& o) {
          if (o.formatted) {
            out_.writeBytes(o.lines);
          } else {
            out_.writeWith([&](QByteArray& bytes) { second_->appendSection(bytes, o.station, o.record); });
          }
        }},
        Parallelism{0, 64, 4});
  }

  Section s;  // one for the run: its points and texts keep their storage from section to section
  while (!reclamation || !in_.atEnd()) {
    s.tokens.clear();
    s.signedDistances = false;
    if (!cclSource_) s.trailer = MethodTrailer();  // a ccl record sets it
    if (reclamation) s.record = SectionRecord();  // the other readers set every field
    Read r = Read::Stop;
    if (hsySource_) {
      r = readCentreRelative(s);
    } else if (reclamationSource_) {
      r = readReclamation(s);
    } else {
      r = readCoded(s);
    }
    if (r == Read::End) break;
    if (r == Read::Stop) return;
    // Copied into their own storage: shared, the next record's station would need storage anew.
    CopyText(s.asRead, lastRead_);
    CopyText(s.station, cur.CurrentStationText);
    cur.CurrentStationValue = s.value;
    // A marker of the range has no points to convert, and no target layout holds one: named, not
    // left out unsaid (one before the start is no record of the run).
    if (r == Read::Skip) {
      if (s.value < startValue) continue;
      fail(MarkerNotHeldText(s.asRead, s.record.markerToken, QStringLiteral("转换的目标格式"), QStringLiteral("转换停止。")));
      return;
    }
    cur.PointCount = s.n();
    cur.CentreIndex = s.record.centreIndex;
    if (s.value < startValue) continue;
    if (!normalise(s)) return;
    if (!CentreIndexFits(s.record.centreIndex, s.n())) {
      fail(StopText(CentreOutsideMessage(s.station, s.record.centreIndex, s.n()), QStringLiteral("转换停止。")));
      return;
    }
    if (!checks(s)) return;
    cur.CentreIndex = s.record.centreIndex;
    if (!write(s)) return;
    ++processed_;
  }
  // A value or a record past the reader's bound ended the reading: not the file's end.
  if (records_ ? records_->overlong() : in_.stopped()) {
    fail(records_ ? records_->stopMessage(job_.RawFileName) : ReadStopMessage(job_.RawFileName, in_));
    return;
  }
  in_.close();
  if (secondOut_) secondOut_->finish();
  // No section converted (an empty file, a range beside the file's stations or reversed): nothing is
  // written and no end of a conversion is announced.
  if (processed_ == 1) {
    out_.discard();
    gsyFiles_.clear();
    ui_.message(NothingToDoMessage(job_.RawFileName, TrimBlanks(job_.StartStationText), TrimBlanks(job_.EndStationText)),
                Buttons::Ok, Icon::Exclamation, kTitle);
    return;
  }
  if (gsy) {
    if (!writeGsyFiles()) return;
  } else if (!out_.commit()) {
    ui_.message(WriteFailedText(job_.SaveFileName, QStringLiteral("无法写入文件：%1").arg(job_.SaveFileName)), Buttons::Ok,
                Icon::Critical, kTitle);
    return;
  }
  if (gsy) {
    ui_.message(QStringLiteral("分解数据终点桩号 : ") + cur.CurrentStationText + QStringLiteral("\r共分解横断面个数= ") +
                    NumberText(filesWritten_),
                Buttons::Ok, Icon::Exclamation, QStringLiteral("格式转换结束!"));
  } else {
    ui_.message(QStringLiteral("计算数据终点桩号 : ") + ShortExcerpt(cur.CurrentStationText) + QStringLiteral("\r数据存盘文件名 ") +
                    job_.SaveFileName + QStringLiteral("\r"),
                Buttons::Ok, Icon::Exclamation, QStringLiteral("格式转换结束!"));
  }
  port_.clearSourceBox();
}

}  // namespace

// By the registry's word for each: a target that keeps the source's own fields (the arrangements)
// and a source read by the reclamation reader, which keeps none.
QString ConversionPairRefusal(SectionLayout source, SectionLayout target) {
  const bool arrangement = LayoutInfo(target).keeps.trailer;
  const bool reclamation = LayoutInfo(source).readers && LayoutInfo(source).readers->reclamation != nullptr;
  if (arrangement && reclamation) {
    return QStringLiteral("竖向排列和横项排列保留源数据的字段，nky 源数据不能转换为这两种格式，请重新选择！");
  }
  return QString();
}

const WindowModes& ConversionWindowModes() {
  static const WindowModes modes = {
      {"source_ccl", "Option3", "reader"},
      {"source_hsy", "Option4", "reader"},
      {"source_txt", "Option7", "reader"},
      {"source_txt_parameters", "Option7+Text5", "reader"},
      {"source_cgh", "Option8", "reader"},
      {"source_nky", "Option11", "reader"},
      {"source_nkyhd", "Option17", "reader"},
      {"target_hsy", "Option5", "writer"},
      {"target_cgh", "Option6", "writer"},
      {"target_shd", "Option9", "writer"},
      {"target_steps", "Option10", "writer"},
      {"target_shu", "Option13", "writer"},
      {"target_heng", "Option14", "writer"},
      {"target_county", "Option15", "writer"},
      {"target_begin", "Option16", "writer"},
      {"target_nky", "Option19", "writer"},
      {"target_djgd", "Option21", "writer"},
      {"target_nkyhd", "Option22", "writer"},
      {"target_gsy", "Option25", "writer"},
  };
  return modes;
}

std::vector<BoundedBox<ConversionBoxes>> ConversionBoundedBoxes(const ConversionBoxes& boxes) {
  if (!boxes.standardStations) return {};
  return StationRangeBoxes<ConversionBoxes>();
}

Made<ConversionJob> MakeConversionJob(const ConversionBoxes& boxes) {
  ConversionJob job;
  job.RawFileName = TrimBlanks(boxes.RawFileName);
  const QString saveName = TrimBlanks(boxes.SaveFileName);
  if (job.RawFileName.isEmpty()) return BoxRefusal{QStringLiteral("原始文件名没有输入"), QString(), Icon::None, QString()};
  // Both station forms end at the second box: the end station, or the number of sections.
  job.standardStations = boxes.standardStations;
  if (TrimBlanks(boxes.EndStationText).isEmpty()) {
    return BoxRefusal{EndBoxMissingText(job.standardStations), QString(), Icon::None, QStringLiteral("Text2")};
  }
  if (saveName.isEmpty()) return BoxRefusal{QStringLiteral("保存文件名没有输入"), QString(), Icon::None, QString()};
  job.StartStationText = TrimBlanks(boxes.StartStationText);
  job.EndStationText = TrimBlanks(boxes.EndStationText);
  // Choices that have no conversion behind them are refused before anything is written.
  const QString pairs = QStringLiteral("横断成果数据格式互转");
  const LayoutUse* source = FindLayout(LayoutTool::ConversionSource, boxes.SourceLayoutCodeP);
  if (boxes.SourceLayoutCodeP.isEmpty() || !source) {
    return BoxRefusal{QStringLiteral("请选择源数据格式（“竖向排列(多逗)”与“名称待定”尚不能转换）！"), pairs, Icon::Critical, QString()};
  }
  const LayoutUse* target = FindLayout(LayoutTool::ConversionTarget, boxes.OutputFormatCode);
  if (boxes.OutputFormatCode.isEmpty() || !target || !Conversion::TargetWriterOf(target->layout)) {
    return BoxRefusal{QStringLiteral("请选择转换格式（“*.cgh（保留参数）”与“名称待定”尚不能转换）！"), pairs, Icon::Critical, QString()};
  }
  job.source = source->layout;
  job.target = target->layout;
  if (const QString refusal = ConversionPairRefusal(job.source, job.target); !refusal.isEmpty()) {
    return BoxRefusal{refusal, pairs, Icon::Critical, QString()};
  }
  // The output name: one known extension cut, then ".hd", then the target's ending.
  QString name = saveName;
  for (const char* ext : {".hsy", ".hdm", ".cgh", ".txt", ".ccl"}) {
    if (name.right(4).toLower() == QLatin1String(ext)) {
      name = TrimBlanks(name.left(name.size() - 4));
      break;
    }
  }
  if (name.right(3).toLower() == QLatin1String(".hd")) name = TrimBlanks(name.left(name.size() - 3));
  const QString other = QStringLiteral("改算为省水院格式");
  if (name.right(4).toLower() == QLatin1String(".ccl")) {
    return BoxRefusal{QStringLiteral("保存的文件名多次使用*.ccl"), other, Icon::Question, QString()};
  }
  if (job.target == SectionLayout::Shu || job.target == SectionLayout::Heng) {
    const QString mark = job.target == SectionLayout::Shu ? QStringLiteral("(竖)") : QStringLiteral("(横)");
    name = TrimBlanks(name) + mark + QLatin1Char('.') + QString::fromLatin1(source->code);
  } else if (job.target == SectionLayout::NkyHd && job.source == SectionLayout::NkyHd) {
    name += QStringLiteral("(修改).hd");  // the source is not replaced
  } else if (job.target != SectionLayout::Gsy) {
    name += LayoutEnding(*target);  // gsy writes a file a station in the folder of the name
  }
  job.SaveFileName = name;
  const std::optional<double> count = BoxValue(boxes.ParameterCountText);
  if (!count) {
    return BoxRefusal{QStringLiteral("参数个数不是数字：") + ShortExcerpt(boxes.ParameterCountText), QString(), Icon::Critical,
                      QString()};
  }
  // A count below 0 reads no parameter.
  job.ParameterCount = std::max(0, static_cast<int>(RoundHalfEvenToInt32(static_cast<float>(*count))));
  if (job.target != SectionLayout::Gsy && SameFile(job.SaveFileName, job.RawFileName)) {
    return BoxRefusal{QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"), other, Icon::Critical, QString()};
  }
  if (job.source == SectionLayout::Hsy && job.target == SectionLayout::Hsy) {
    return BoxRefusal{QStringLiteral("自定义成果格式互转无意义！"), pairs, Icon::Critical, QString()};
  }
  // The range is read once, here: the run takes its values.
  if (const std::optional<BoxRefusal> refused =
          ReadRangeBoxes(job.StartStationText, job.EndStationText, job.standardStations, kTitle,
                         {QStringLiteral("Text1"), QStringLiteral("Text2")}, job.StartStationValue, job.EndStationValue)) {
    return *refused;
  }
  return job;
}

bool MayReplaceConversionOutput(Ui& ui, const ConversionJob& job) {
  return job.target == SectionLayout::Gsy || MayReplaceOutputs(ui, {NativePath(job.SaveFileName)}, QStringLiteral("DERuda"));
}

void ConvertSectionResultFormat(const ConversionJob& job, TransformState state, Ui& ui, FormatConversionPort& port,
                                const Parallelism& parallelism) {
  Conversion(job, state, ui, port, parallelism).run();
}

}  // namespace velmora
