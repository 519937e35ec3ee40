#include "rtksections/rtk_writers.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_records.h"
#include "fieldcalc/station_value.h"
#include "platform/gbk.h"
#include "platform/text_util.h"
#include "platform/numtext.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "platform/workbook_writer.h"

namespace velmora {

void DiscardRtkOutputs(WorkbookWriter* book, std::initializer_list<std::unique_ptr<TextWriter>*> outputs,
                       std::unique_ptr<TextWriter>& report) {
  if (book) book->discard();
  for (auto* w : outputs) {
    if (*w) (*w)->discard();
    w->reset();
  }
  if (report) {
    report->discard();
    report.reset();
  }
}

namespace {

// One section being written: the derived values every writer uses.
class SectionWriter {
 public:
  // Lines go into `out` for each channel the run opened (a channel of `open` that is null gets none).
  SectionWriter(const RtkWriterJob& job, CurrentSection& current, RtkWriterSection& s, const RtkChannels& open,
                RtkSectionBytes& out, Ui& ui)
      : job_(job), cur_(current), s_(s), ui_(ui), oneStep_(job.kind == RtkRunKind::OneStep),
        use_(job.category),
        main_(open.main ? &out.main : nullptr), category_(open.category ? &out.category : nullptr),
        companion_(open.companion ? &out.companion : nullptr), large_(open.large ? &out.large : nullptr),
        sheet_(open.sheet) {
    // Most layouts write every elevation twice (the standard file and the category): each is read
    // from its text once.
    heights_.resize(static_cast<size_t>(std::max(s.n, 0)) + 1);
    for (int i = 1; s.h && i <= s.n; ++i) heights_[i] = RtkElevationValue((*s.h)[i]);
  }

  bool write();

 private:
  double h(int i) const { return heights_[i]; }
  double dd(int i) const { return s_.d[i] - s_.d[s_.k]; }
  QString& station() { return cur_.CurrentStationText; }
  bool large() const { return use_ && use_->largeSection; }

  void standard(RtkLines& w);
  void pointList(RtkLines& w);
  void singleProfile(RtkLines& w);
  // False, after StationTooLargeMessage naming the start station or the point's station, when a
  // profile station has no station text (StationMetresFitText).
  bool profileStationsFit();
  void largeSection(RtkLines& w);
  bool category();
  void trailer(RtkLines& w);

  const RtkWriterJob& job_;
  CurrentSection& cur_;
  RtkWriterSection& s_;
  Ui& ui_;
  const bool oneStep_;
  const LayoutUse* const use_;  // the job's category
  RtkLines* main_;
  RtkLines* category_;
  RtkLines* companion_;
  RtkLines* large_;
  RtkSheet* sheet_;
  std::vector<double> heights_;
};

void SectionWriter::trailer(RtkLines& w) {
  layout_text::RtkTrailer(w, large(), *s_.northings, *s_.eastings, s_.n, s_.k);
}

// The standard file's lines are the standard layout's (fieldcalc/layouts/ccl.cpp); the one-step run
// writes one only in an arrangement.
void SectionWriter::standard(RtkLines& w) {
  const bool heng = job_.arrangement == RtkArrangementForm::Heng;
  if (oneStep_ && !job_.arrangement) return;
  LayoutInfo(SectionLayout::Ccl)
      .writers->rtkStandard({station(), s_.n, s_.k, s_.labels, heights_, oneStep_, heng,
                             s_.hasClosingLine ? &s_.closingLine : nullptr, large(), s_.northings,
                             s_.eastings},
                            w);
}

void SectionWriter::pointList(RtkLines& w) {
  w.write(station());
  w.endLine();
  for (int i = 1; i <= s_.n; ++i) {
    w.write((*s_.names)[i]);
    w.writeAscii(",");
    w.writeMask(dd(i), "####0.0#");
    w.writeAscii(",");
    w.writeMask(h(i), "####0.00");
    w.writeAscii(",");
    w.write((*s_.codes)[i]);
    w.endLine();
  }
  // The design layout's point list closes with the section's coordinate line.
  if (use_ && use_->layout == SectionLayout::Cgh) {
    trailer(w);
    w.endLine();
  }
  w.endLine();
}

bool SectionWriter::profileStationsFit() {
  double base = 0;
  RtkKilometreMetre(job_.startStation, base);
  for (int i = 1; i <= s_.n; ++i) {
    const double v = base + s_.d[i];
    if (StationMetresFitText(v)) continue;
    ui_.message(StationTooLargeMessage(StationMetresFitText(base) ? PlainNumberLeadingZero(v) : job_.startStation),
                Buttons::Ok, Icon::Critical, QStringLiteral("RTK坐标数据格式改算提示"));
    return false;
  }
  return true;
}

void SectionWriter::singleProfile(RtkLines& w) {
  double base = 0;
  RtkKilometreMetre(job_.startStation, base);
  for (int i = 1; i <= s_.n; ++i) {
    const double v = base + s_.d[i];
    // A point before the origin (a start "0-050") is written as such, "0-030.0", by its distance.
    const double a = std::fabs(v);
    double km = std::floor(a / 1000);
    QString metres = FormatMask(a - 1000 * km, u"000.0");
    if (metres == u"1000.0") {
      // 999.96 m rounds up to the next kilometre: 1+000.0, not 0+1000.0.
      km += 1;
      metres = QStringLiteral("000.0");
    }
    const bool west = v < 0 && !(km == 0 && metres == u"000.0");
    station() = IntegerDigits(static_cast<long long>(km)) + QLatin1Char(west ? '-' : '+') + metres + (*s_.codes)[i].trimmed();
    w.write(station());
    w.writeAscii(",");
    w.writeMask(h(i), "####0.00");
    w.endLine();
  }
}

void SectionWriter::largeSection(RtkLines& w) {
  for (int i : {1, s_.n}) {
    w.write((station() + (*s_.codes)[i]).trimmed());
    w.writeAscii(",");
    w.write((*s_.names)[i]);
    w.writeAscii(",");
    w.write((*s_.eastings)[i]);
    w.writeAscii(",");
    w.write((*s_.northings)[i]);
    w.writeAscii(",");
    const RtkElevation& e = (*s_.h)[i];
    if (const QString* text = std::get_if<QString>(&e)) {
      w.write(*text);
    } else {
      w.writeBare(std::get<double>(e));
    }
    w.endLine();
  }
}

bool SectionWriter::category() {
  // A word the run does not have, or a layout it does not write, writes nothing. The layout's own
  // file writes the lines (fieldcalc/layouts/).
  const LayoutWriters* writers = WritersOf(use_);
  if (!writers) return true;
  RtkLayoutSection section{cur_.CurrentStationText, cur_.CurrentStationValue, s_.n, s_.k, s_.d, heights_, s_.codes,
                           s_.ordinal, oneStep_, companion_, sheet_, ui_};
  if (writers->rtkSheet) return writers->rtkSheet(section);
  if (writers->rtk && category_) writers->rtk(section, *category_);
  return true;
}

bool SectionWriter::write() {
  if (s_.n < 1) return true;
  if (!oneStep_) {
    if (main_) standard(*main_);
    return category();
  }
  bool ok = true;
  if (job_.target == RtkTarget::Ccl) {
    if (main_) standard(*main_);
    ok = category();
  } else if (job_.target == RtkTarget::Djgd) {
    if (main_) pointList(*main_);
  } else if (job_.target == RtkTarget::Zd) {
    if (!profileStationsFit()) return false;
    if (main_) singleProfile(*main_);
  }
  // The coordinate lines go only to a file the run opened (targets ccl and djgd).
  if (ok && large() && large_) largeSection(*large_);
  return ok;
}

}  // namespace

void RtkSectionBytes::clear() {
  for (RtkLines* lines : {&main, &category, &companion, &large}) lines->clear();
}

void RtkSectionBytes::appendTo(const RtkChannels& channels) const {
  const std::pair<TextWriter*, const RtkLines*> pairs[] = {
      {channels.main, &main}, {channels.category, &category}, {channels.companion, &companion}, {channels.large, &large}};
  for (const auto& [file, lines] : pairs) {
    const std::string_view bytes = lines->bytes();
    if (file && !bytes.empty()) file->writeBytes(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
}

bool WriteRtkSectionInto(const RtkWriterJob& job, CurrentSection& current, RtkWriterSection& section,
                         const RtkChannels& open, RtkSectionBytes& out, Ui& ui) {
  return SectionWriter(job, current, section, open, out, ui).write();
}

bool WriteRtkSection(const RtkWriterJob& job, CurrentSection& current, RtkWriterSection& section,
                     const RtkChannels& channels, Ui& ui) {
  // The lines are built in storage kept by the thread, then handed to the files as they stand.
  thread_local RtkSectionBytes lines;
  lines.clear();
  const bool ok = WriteRtkSectionInto(job, current, section, channels, lines, ui);
  lines.appendTo(channels);
  return ok;
}

}  // namespace velmora
