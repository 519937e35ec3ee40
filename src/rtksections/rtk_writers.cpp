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

bool RtkKilometreMetre(const QString& station, double& value) {
  // A prefix before the kilometres (K1+200, 闸上0+100) is not part of the value: without it being
  // passed over every such station would read 0.
  qsizetype from = 0;
  const qsizetype plus = station.indexOf(u'+');
  while (from < plus && !station.at(from).isDigit() && station.at(from) != u'.' && station.at(from) != u'-') ++from;
  const std::optional<double> v = StationValueReduced(QStringView(station).mid(from));
  if (!v) return false;
  value = *v;
  return true;
}

void DiscardRtkOutputs(WorkbookWriter* book, std::initializer_list<std::unique_ptr<TextWriter>*> outputs,
                       std::unique_ptr<TextWriter>& report, bool keepReport) {
  if (book) book->discard();
  for (auto* w : outputs) {
    if (*w) (*w)->discard();
    w->reset();
  }
  if (report) {
    if (keepReport) report->commit();
    else report->discard();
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
  double dh(int i) const { return h(i) - h(s_.k); }
  QString& station() { return cur_.CurrentStationText; }
  // The kilometre-metre value of the station, stored in CurrentStationValue; false without "+".
  bool stationValue(double& v) {
    if (!RtkKilometreMetre(station(), v)) return false;
    cur_.CurrentStationValue = v;
    return true;
  }
  void stripK() {
    if (station().startsWith(u'K') || station().startsWith(u'k')) station().remove(0, 1);
  }
  // K-stripping and the whole-or-fraction station field of the reclamation and HINTCAD layouts.
  QString reclamationStation() {
    double v = 0;
    if (!station().contains(u'+')) return station();
    stripK();
    if (stationValue(v)) return ReclamationStationNumber(station());
    return station();
  }

  void standard(RtkLines& w);
  void pointList(RtkLines& w);
  void singleProfile(RtkLines& w);
  // False, after StationTooLargeMessage naming the start station or the point's station, when a
  // profile station has no station text (StationMetresFitText).
  bool profileStationsFit();
  void largeSection(RtkLines& w);
  bool category();
  void design(RtkLines& w);
  void centreRelative(RtkLines& w);
  void county(RtkLines& w);
  void road(RtkLines& w);
  void reclamation(RtkLines& w, RtkLines* profile, bool hd);
  void reclamationRoad(RtkLines& w, RtkLines* profile);
  void southeastRoad(RtkLines& w);
  void begin(RtkLines& w, bool heze);
  void regional(RtkLines& w);
  void jbyyK(RtkLines& w);
  void jbyyOneLine(RtkLines& w);
  void jbyyColumns(RtkLines& w);
  void yancheng(RtkLines& w, RtkLines* profile);
  void yanchengProfile(RtkLines* profile);
  bool yanchengSheet(RtkLines* profile);
  void stepLines(RtkLines& w, const char* sep, std::string_view mask);
  void hintcad(RtkLines& w, RtkLines* profile);
  void gzzy(RtkLines& w, RtkLines* profile);
  void trailer(RtkLines& w);

  const RtkWriterJob& job_;
  CurrentSection& cur_;
  RtkWriterSection& s_;
  Ui& ui_;
  const bool oneStep_;
  RtkLines* main_;
  RtkLines* category_;
  RtkLines* companion_;
  RtkLines* large_;
  RtkSheet* sheet_;
  std::vector<double> heights_;
};

void SectionWriter::trailer(RtkLines& w) {
  const auto& north = *s_.northings;
  const auto& east = *s_.eastings;
  if (job_.category == u"dhd") {
    w.writeAscii("DHD,");
    w.write(north[1]);
    w.writeAscii(",");
    w.write(east[1]);
    w.writeAscii(",");
    w.write(north[s_.n]);
    w.writeAscii(",");
    w.write(east[s_.n]);
  } else {
    w.writeAscii("RTK,");
    w.write(north[s_.k]);
    w.writeAscii(",");
    w.write(east[s_.k]);
  }
}

void SectionWriter::standard(RtkLines& w) {
  if (!oneStep_) {
    w.write(station());
    w.writeAscii(",");
    w.writeInteger(s_.n);
    w.writeAscii(",");
    w.writeInteger(s_.k);
    w.writeAscii(",");
    for (int i = 1; i <= s_.n; ++i) {
      w.write(s_.labels[i]);
      w.writeAscii(",");
      w.writeMask(h(i), "###0.00");
      w.writeAscii(",");
    }
    if (s_.hasClosingLine) w.write(s_.closingLine);
    w.endLine();
    return;
  }
  const bool heng = job_.arrangement == u"heng";
  if (!heng && job_.arrangement != u"shu") return;
  w.write(station().trimmed());
  w.writeAscii(",");
  w.writeInteger(s_.n);
  w.writeAscii(",");
  w.writeInteger(s_.k);
  if (heng) w.writeAscii(",");
  for (int i = 1; i <= s_.n; ++i) {
    if (!heng) w.endLine();
    w.write(s_.labels[i]);
    w.writeAscii(",");
    w.writeMask(h(i), "###0.00");
    if (heng) w.writeAscii(",");
  }
  if (!heng) w.endLine();
  trailer(w);
  w.endLine();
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
  if (job_.category == u"dhd" || job_.category == u"jsy") {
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
    double km = std::floor(v / 1000);
    QString metres = FormatMask(v - 1000 * km, u"000.0");
    if (metres == u"1000.0") {
      // 999.96 m rounds up to the next kilometre: 1+000.0, not 0+1000.0.
      km += 1;
      metres = QStringLiteral("000.0");
    }
    station() = IntegerDigits(static_cast<long long>(km)) + QLatin1Char('+') + metres + (*s_.codes)[i].trimmed();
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

void SectionWriter::design(RtkLines& w) {
  w.write(station().trimmed());
  w.writeAscii(",");
  w.writeInteger(s_.n);
  w.writeAscii(",");
  w.writeInteger(s_.k);
  for (int i = 1; i <= s_.n; ++i) {
    w.writeAscii(",");
    w.writeMask(s_.d[i], "####0.0#");
    w.writeAscii(",");
    if (oneStep_) {
      w.writePlain(h(i));
    } else {
      w.writeMask(h(i), "###0.00");
    }
  }
  w.endLine();
}

void SectionWriter::centreRelative(RtkLines& w) {
  w.write(station());
  w.writeAscii(",");
  w.writeBare(s_.n);
  w.writeAscii(",");
  w.writeBare(s_.k);
  for (int i = 1; i <= s_.n; ++i) {
    w.writeAscii(",");
    w.writeMask(dd(i), oneStep_ ? "####0.0#" : "####0.00");
    w.writeAscii(",");
    w.writeMask(h(i), "###0.00");
  }
  w.endLine();
}

void SectionWriter::county(RtkLines& w) {
  w.write(station());
  for (int i = 1; i <= s_.n; ++i) {
    w.writeAscii(",");
    w.writeMask(dd(i), "####0.0#");
    w.writeAscii(",");
    w.writeMask(h(i), "###0.00");
  }
  w.endLine();
}

void SectionWriter::road(RtkLines& w) {
  const int k = s_.k;
  const char* sep = oneStep_ ? "," : ", ";
  const char* dMask = oneStep_ ? "####0.0#" : "####0.00";
  w.write(station());
  if (!oneStep_) {
    w.writeAscii(", ");
    w.writeMask(h(k), "####0.00");
  }
  w.endLine();
  if (k > 1) {
    for (int i = k - 1; i >= 1; --i) {
      w.writeMask(oneStep_ ? std::fabs(dd(i)) : s_.d[k] - s_.d[i], dMask);
      w.writeAscii(sep);
      w.writeMask(h(i), "####0.00");
      if (i > 1) w.writeAscii(sep);
    }
    w.endLine();
  }
  if (k < s_.n) {
    for (int i = k + 1; i <= s_.n; ++i) {
      w.writeMask(dd(i), dMask);
      w.writeAscii(sep);
      w.writeMask(h(i), "####0.00");
      if (i < s_.n) w.writeAscii(sep);
    }
    w.endLine();
  }
}

void SectionWriter::reclamation(RtkLines& w, RtkLines* profile, bool hd) {
  const QString field = reclamationStation();
  const int k = s_.k;
  w.write(field);
  w.writeAscii(", ");
  w.writeMask(h(k), "####0.00");
  w.writeAscii(", ");
  if (oneStep_) {
    w.writeBare(s_.n);
  } else {
    w.writeInteger(s_.n);
  }
  w.endLine();
  for (int i = 1; i <= s_.n; ++i) {
    w.writeAscii("  ");
    w.writeMask(dd(i), "####0.00");
    w.writeAscii(", ");
    w.writeMask(h(i), "####0.00");
    if (hd) {
      QString& code = (*s_.codes)[i];
      if (code == u"hz" || code == u"hy" || code == u"dx") code.clear();
      w.writeAscii(",");
      w.write(code);
    }
    w.endLine();
  }
  if (profile) {
    profile->write(field);
    profile->writeAscii(", 0, ");
    profile->writeMask(h(k), "####0.00");
    profile->writeAscii(",");
    profile->endLine();
  }
}

void SectionWriter::reclamationRoad(RtkLines& w, RtkLines* profile) {
  const QString field = reclamationStation();
  const int k = s_.k;
  w.write(field);
  w.endLine();
  // An empty side writes its count 0 and ends its line, so the next line stays a line of its own.
  w.writeInteger(k - 1);
  w.writeAscii(", ");
  for (int i = k - 1; i >= 1; --i) {
    w.writeMask(std::fabs(dd(i)), "####0.00");
    w.writeAscii(", ");
    w.writeMask(dh(i), "####0.00");
    w.writeAscii(i > 1 ? ", " : ",");
  }
  w.endLine();
  w.writeInteger(s_.n - k);
  w.writeAscii(", ");
  for (int i = k + 1; i <= s_.n; ++i) {
    w.writeMask(dd(i), "####0.00");
    w.writeAscii(", ");
    w.writeMask(dh(i), "####0.00");
    w.writeAscii(i < s_.n ? ", " : ",");
  }
  w.endLine();
  if (profile) {
    profile->write(field);
    profile->writeAscii(", 0, ");
    profile->writeMask(h(k), "####0.00");
    profile->writeAscii(",");
    profile->endLine();
  }
}

void SectionWriter::southeastRoad(RtkLines& w) {
  const int k = s_.k;
  w.write(station());
  w.endLine();
  w.writeBare(k - 1);
  w.writeAscii(",");
  for (int i = k - 1; i >= 1; --i) {
    w.writeMask(std::fabs(dd(i)), "####0.0#");
    w.writeAscii(",");
    w.writeMask(dh(i), "####0.00");
    if (i > 1) w.writeAscii(",");
  }
  w.endLine();
  w.writeBare(s_.n - k);
  w.writeAscii(",");
  for (int i = k + 1; i <= s_.n; ++i) {
    w.writeMask(dd(i), "####0.0#");
    w.writeAscii(",");
    w.writeMask(dh(i), "####0.00");
    if (i < s_.n) w.writeAscii(",");
  }
  w.endLine();
}

void SectionWriter::begin(RtkLines& w, bool heze) {
  w.writeAscii("BEGIN,");
  double v = 0;
  if (heze) {
    w.write(station());
    w.writeAscii(":");
    w.writeMask(s_.ordinal, "#####");
  } else if (oneStep_) {
    if (stationValue(v)) {
      w.writeMask(v, "##00000.000");
    } else {
      w.write(station());
    }
    w.writeAscii(":");
    w.writeMask(s_.ordinal, "####0000");
  } else {
    if (stationValue(v)) {
      w.writeMask(v, "########0.000");
    } else {
      w.write(station());
    }
    w.writeAscii(":");
    w.writeMask(s_.ordinal, "#######0");
  }
  w.endLine();
  for (int i = 1; i <= s_.n; ++i) {
    w.writeMask(dd(i), "####0.0#");
    w.writeAscii(",");
    w.writeMask(h(i), "####0.00");
    w.endLine();
  }
}

void SectionWriter::regional(RtkLines& w) {
  w.write(station());
  w.endLine();
  for (int i = 1; i <= s_.n; ++i) {
    w.writeMask(dd(i), "####0.00");
    w.writeAscii(" ");
    w.writeMask(h(i), "####0.00");
    w.endLine();
  }
}

void SectionWriter::jbyyK(RtkLines& w) {
  const int k = s_.k;
  if (!station().toUpper().startsWith(u'K')) station() = QLatin1Char('K') + (oneStep_ ? station().trimmed() : station());
  w.write(station());
  w.writeAscii(",");
  w.writeMask(h(k), "####0.000");
  w.endLine();
  if (k > 1) {
    for (int i = k - 1; i >= 1; --i) {
      w.writeMask(std::fabs(dd(i)), "####0.00");
      w.writeAscii(",");
      w.writeMask(h(i), "####0.000");
      if (i > 1) w.writeAscii(",");
    }
    w.endLine();
  }
  if (k < s_.n) {
    for (int i = k + 1; i <= s_.n; ++i) {
      w.writeMask(dd(i), "####0.00");
      w.writeAscii(",");
      w.writeMask(h(i), "####0.000");
      if (i < s_.n) w.writeAscii(",");
    }
    w.endLine();
  }
}

void SectionWriter::jbyyOneLine(RtkLines& w) {
  const int k = s_.k;
  double v = 0;
  if (stationValue(v)) station() = PlainNumber(v);
  w.write(station());
  w.writeAscii(" ");
  w.writeMask(h(k), "####0.000");
  w.writeAscii(" ");
  for (int i = 1; i < k; ++i) {
    w.writeMask(dd(i), "####0.00");
    w.writeAscii(" ");
    w.writeMask(h(i), "####0.000");
    w.writeAscii(" ");
  }
  w.writeAscii(" ");
  for (int i = k + 1; i <= s_.n; ++i) {
    w.writeMask(dd(i), "####0.00");
    w.writeAscii(" ");
    w.writeMask(h(i), "####0.000");
    if (i < s_.n) w.writeAscii(" ");
  }
  w.endLine();  // also when the centre is the last point
}

void SectionWriter::jbyyColumns(RtkLines& w) {
  w.write(station());
  w.endLine();
  for (int i = 1; i <= s_.n; ++i) {
    w.writeMask(dd(i), "####0.00");
    w.writeAscii(" ");
    w.writeMask(h(i), "####0.000");
    w.endLine();
  }
}

void SectionWriter::yanchengProfile(RtkLines* profile) {
  if (!profile) return;
  double v = 0;
  if (RtkKilometreMetre(station(), v)) {
    profile->writeMask(v, oneStep_ ? "####000.00" : "########0.00");
  } else {
    profile->write(station());
  }
  profile->writeAscii(",");
  profile->writeMask(h(s_.k), "####0.00");
  profile->endLine();
}

void SectionWriter::yancheng(RtkLines& w, RtkLines* profile) {
  const int k = s_.k;
  const char* hMask = oneStep_ ? "####0.00" : "####0.000";
  double v = 0;
  if (stationValue(v)) {
    w.writeMask(v, oneStep_ ? "######0.00" : "########0.00");
  } else {
    w.write(station());
  }
  w.endLine();
  if (k > 1) {
    for (int i = k - 1; i >= 1; --i) {
      w.writeMask(std::fabs(dd(i)), "####0.00");
      w.writeAscii(",");
      w.writeMask(h(i), hMask);
      if (i > 1) w.writeAscii(",");
    }
    w.endLine();
  }
  if (k < s_.n) {
    for (int i = k + 1; i <= s_.n; ++i) {
      w.writeMask(dd(i), "####0.00");
      w.writeAscii(",");
      w.writeMask(h(i), hMask);
      if (i < s_.n) w.writeAscii(",");
    }
    w.endLine();
  }
  yanchengProfile(profile);
}

bool SectionWriter::yanchengSheet(RtkLines* profile) {
  RtkSheet* sheet = sheet_;
  if (!sheet || !sheet->book) return true;
  WorkbookWriter& book = *sheet->book;
  const int k = s_.k;
  const int columns = 1 + 2 * std::max(k - 1, s_.n - k);
  if (sheet->row + 1 > book.maxRows() || columns > book.maxColumns()) {
    ui_.message(ShortExcerpt(station()) + QStringLiteral(" 断面超出工作表的行数或列数，改算停止！"), Buttons::Ok, Icon::Critical,
                QStringLiteral("RTK坐标数据格式改算提示"));
    return false;
  }
  sheet->leftColumn = 1;
  sheet->rightColumn = 1;
  // A sheet of many sections sets millions of cells: each number is formatted as characters into the
  // sheet's own text (FormatMask's characters; QString::trimmed drops only ASCII blanks from them).
  auto number = [&](double value, bool trimmed) -> const QString& {
    char chars[MaskCharsBound(8)];
    const char* begin = chars;
    const char* end = MaskChars(value, "####0.00", Precision::Double, chars);
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (trimmed && begin < end && blank(*begin)) ++begin;
    while (trimmed && end > begin && blank(end[-1])) --end;
    DecodeGbkInto(std::string_view(begin, static_cast<size_t>(end - begin)), sheet->cell);
    return sheet->cell;
  };
  double v = 0;
  book.setCell(sheet->row, 1, stationValue(v) ? number(v, false) : station().trimmed());
  for (int i = k - 1; i >= 1; --i) {
    book.setCell(sheet->row, ++sheet->leftColumn, number(std::fabs(dd(i)), true));
    book.setCell(sheet->row, ++sheet->leftColumn, number(h(i), false));
  }
  ++sheet->row;
  for (int i = k + 1; i <= s_.n; ++i) {
    book.setCell(sheet->row, ++sheet->rightColumn, number(dd(i), false));
    book.setCell(sheet->row, ++sheet->rightColumn, number(h(i), false));
  }
  ++sheet->row;
  yanchengProfile(profile);
  return true;
}

// The left and the right line of the HINTCAD and gzzy files: the count of the side, then step distance
// and step height of each point against its neighbour nearer the centre. An empty side writes its
// count and ends its line, so the next line stays a line of its own.
void SectionWriter::stepLines(RtkLines& w, const char* sep, std::string_view mask) {
  const int k = s_.k;
  w.writeInteger(k - 1);
  w.writeAscii(sep);
  for (int i = k - 1; i >= 1; --i) {
    w.writeMask(std::fabs(s_.d[i] - s_.d[i + 1]), mask);
    w.writeAscii(sep);
    w.writeMask(h(i) - h(i + 1), mask);
    if (i > 1) w.writeAscii(sep);
  }
  w.endLine();
  w.writeInteger(s_.n - k);
  w.writeAscii(sep);
  for (int i = k + 1; i <= s_.n; ++i) {
    w.writeMask(s_.d[i] - s_.d[i - 1], mask);
    w.writeAscii(sep);
    w.writeMask(h(i) - h(i - 1), mask);
    if (i < s_.n) w.writeAscii(sep);
  }
  w.endLine();
}

void SectionWriter::hintcad(RtkLines& w, RtkLines* profile) {
  const char* sep = oneStep_ ? "  " : " ";
  const int k = s_.k;
  const QString field = reclamationStation();
  w.write(field);
  w.endLine();
  stepLines(w, sep, "####0.00");
  if (oneStep_ && profile) {
    profile->write(field);
    profile->writeAscii("  ");
    profile->writeMask(h(k), "####0.00");
    profile->endLine();
  }
}

void SectionWriter::gzzy(RtkLines& w, RtkLines* profile) {
  const char* sep = oneStep_ ? "   " : "  ";
  const int k = s_.k;
  double v = 0;
  bool hasValue = false;
  if (station().contains(u'+')) {
    stripK();
    hasValue = stationValue(v);
  }
  if (hasValue) {
    w.writeMask(v, oneStep_ ? "########0.000" : "#######0.000");
  } else {
    w.write(station());
  }
  w.endLine();
  stepLines(w, sep, "####0.0000");
  if (profile) {
    if (hasValue) {
      profile->writeMask(v, "#######0.000");
    } else {
      profile->write(station());
    }
    profile->writeAscii(oneStep_ ? "  " : "   ");
    profile->writeMask(h(k), "####0.000000");
    profile->endLine();
  }
}

bool SectionWriter::category() {
  // The category's layout in the registry, by the run's own words ("ssy" and "weidi" in the one-step
  // run, "hsy" and "DLWD" in the conversion); a word the run does not have writes nothing.
  const LayoutUse* use = FindLayout(oneStep_ ? LayoutTool::RtkOneStep : LayoutTool::RtkConversion, job_.category);
  if (!use) return true;
  RtkLines* w = category_;
  RtkLines* profile = companion_;
  if (use->layout == SectionLayout::YanchengSheet) return yanchengSheet(profile);
  if (!w) return true;
  switch (use->layout) {
    case SectionLayout::Cgh: design(*w); break;
    case SectionLayout::Hsy: centreRelative(*w); break;
    case SectionLayout::County: county(*w); break;
    case SectionLayout::Cgl: road(*w); break;
    case SectionLayout::Nky: reclamation(*w, profile, false); break;
    case SectionLayout::NkyHd: reclamation(*w, profile, true); break;
    case SectionLayout::Nkl: reclamationRoad(*w, profile); break;
    case SectionLayout::Begin: begin(*w, false); break;
    case SectionLayout::Hezeshizheng: begin(*w, true); break;
    case SectionLayout::Kss: regional(*w); break;
    case SectionLayout::Dny: southeastRoad(*w); break;
    case SectionLayout::JbyyK: jbyyK(*w); break;
    case SectionLayout::JbyyOneLine: jbyyOneLine(*w); break;
    case SectionLayout::JbyyColumns: jbyyColumns(*w); break;
    case SectionLayout::Yancheng: yancheng(*w, profile); break;
    case SectionLayout::Steps: hintcad(*w, profile); break;
    case SectionLayout::Gzzy: gzzy(*w, profile); break;
    default: break;  // the layouts the RTK runs do not write
  }
  return true;
}

bool SectionWriter::write() {
  if (s_.n < 1) return true;
  if (!oneStep_) {
    if (main_) standard(*main_);
    return category();
  }
  bool ok = true;
  if (job_.target == u"ccl") {
    if (main_) standard(*main_);
    ok = category();
  } else if (job_.target == u"djgd") {
    if (main_) pointList(*main_);
  } else if (job_.target == u"zd") {
    if (!profileStationsFit()) return false;
    if (main_) singleProfile(*main_);
  }
  // The coordinate lines go only to a file the run opened (targets ccl and djgd).
  if (ok && job_.category == u"dhd" && large_) largeSection(*large_);
  return ok;
}

}  // namespace

void RtkLines::write(QStringView text) {
  // ASCII (the usual text: stations, labels, coordinates) is one byte a character; any other text
  // goes through the GBK encoder.
  const auto n = static_cast<size_t>(text.size());
  char* out = room(n);
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = text[static_cast<qsizetype>(i)].unicode();
    if (c >= 0x80) {
      thread_local QByteArray encoded;
      encoded.resize(0);
      AppendGbk(text, encoded);
      writeAscii(std::string_view(encoded.constData(), static_cast<size_t>(encoded.size())));
      return;
    }
    out[i] = static_cast<char>(c);
  }
  size_ += n;
}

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
