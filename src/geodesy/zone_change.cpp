// Multi-point zone change: every point of a plane point file from the zone of a first central
// meridian L1 into that of a second L2, and back again as a check.
//
// Engines:
// - Series (1954, pocket-computer set): SeriesZoneChange from x and the natural y (E less c, c =
//   500000 in y mode "500", 0 in "0") with L1, L2 in decimal degrees (DmsNumberToDegrees); the check
//   changes x2 and the natural y2 back with the meridians exchanged. The wait window is shown.
// - 1954 and 1980 numeric: NumericInverse with L1, then NumericForward and NumericConvergence with
//   L2; both systems take ρ″ = 206264.80622 in the forward and the convergence (the 1980 inverse
//   keeps its own constants). Angles travel in decimal degrees between the operations.
// - .cor (series): every line holding "$" is copied; a point line "name E N H a rest" is cut at its
//   first five blanks; x = N, natural y = E − 500000; the meridians are used as typed, in degrees;
//   N and E are written as three-decimal texts without the leading blank.
// Coordinates of the output rows are three-decimal number texts (" 480.252"); the elevation is
// carried in single precision and written in its shortest form.
//
// Mended faults:
// - A cg/cb record cut short or holding a non-number, and a footpoint latitude that does not
//   converge, are named in a message; files are closed, lines written stay, no completion. Blank
//   lines at the end of any input are its normal end (a blank line before further points still
//   stops an RTK/CASS run with "第一个逗号不存在。").
// - A cg input written to a layout with an elevation writes 0; an empty CASS elevation is written
//   back empty; a CASS elevation that is not a number stops the run with "高程不是数字。" and the
//   line.
// - The .cor east value: the zone-numbered form offset + y2 for the widths 3 and 6 (a further
//   500 km put the point 500 km off), y2 + 500000 for the width 1 and any other width.
// - The wait window of the series and .cor runs is closed and the dialog shown again when a run
//   stops on a faulty line, so the program is not left with a hidden dialog.
// - An x beyond the meridian arc to the pole (x = 12 000 km, latitude 108°) was changed, written and
//   counted by the numeric engines; every engine (also .cor) now refuses it, and any result with B
//   beyond ±90° or a plane value beyond the arc to the pole, naming the point. A refused point leaves
//   no block in the report.
// - The report of an input with an ending other than .txt/.csv/.ism/.dat was named
//   "(多点换带报告).hdb" with no folder, so it landed in the working folder; it is now beside the input.
// - Files that cannot be opened or created are named; an output naming the input is refused with
//   "原始与保存两个文件名重复。"; a numeric engine refuses .cor input before any file opens. Counts
//   are 32-bit.
#include "geodesy/zone_change.h"

#include <QStringList>

#include <cmath>

#include "geodesy/angle_text.h"
#include "geodesy/domain.h"
#include "geodesy/numeric_formulas.h"
#include "geodesy/point_items.h"
#include "geodesy/series_formulas.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "geodesy/geodesy_state.h"

namespace velmora {

QString ZoneChangeOutputProposal(const QString& input, const QString& secondMeridianBox) {
  QString base = input;
  const QString tail = input.right(4).toLower();
  for (const char* ext : {".txt", ".csv", ".ccl", ".cgh", ".dat"}) {
    if (tail == QLatin1String(ext)) {
      base.chop(4);
      break;
    }
  }
  return TrimBlanks(base) + u'(' + secondMeridianBox + QStringLiteral(").dat");
}

QString ZoneChangeReportName(const QString& input) {
  // Beside the input whatever its ending: only the ending of the file name itself is cut.
  QString base = TrimBlanks(input);
  const qsizetype dot = base.lastIndexOf(u'.');
  if (dot > 0 && dot > base.lastIndexOf(u'/') && dot > base.lastIndexOf(u'\\')) base.truncate(dot);
  return TrimBlanks(base) + QStringLiteral("(多点换带报告).hdb");
}

double ZoneOffset(double width, double meridian) {
  if (width == 6) return (meridian + 3) / 6 * 1000000 + 500000;
  if (width == 3) return meridian / 3 * 1000000 + 500000;
  return 0;
}

namespace {


const QString kCommaMessages[] = {QStringLiteral("第一个逗号不存在。"), QStringLiteral("第二个逗号不存在。"),
                                  QStringLiteral("第三个逗号不存在。"), QStringLiteral("第四个逗号不存在。"),
                                  QStringLiteral("第五个逗号不存在。")};

enum class Engine { Series54, Numeric54, Numeric80 };

struct ZonePoint {
  QString name, code;
  double north = 0, east = 0;
  // GBK bytes as they are written back: the name and code (each encoded once, for the row and the
  // report), and the elevation's text.
  QByteArray nameGbk, codeGbk, elevation;

  // Empties the point, keeping the storage for the next one.
  void clear() {
    name.clear();
    code.clear();
    north = east = 0;
    nameGbk.resize(0);
    codeGbk.resize(0);
    elevation.resize(0);
  }
  void encodeTexts() {
    AppendGbk(name, nameGbk);
    AppendGbk(code, codeGbk);
  }
};

std::string_view TrimBlanksLeft(std::string_view bytes) {
  size_t from = 0;
  while (from < bytes.size() && bytes[from] == ' ') ++from;
  return bytes.substr(from);
}

// The elevation as the rows carry it: single precision, shortest text.
void SetElevation(ZonePoint& p, double h) { AppendPlainNumber(p.elevation, ToSingle(h), Precision::Single); }

class ZoneRun {
 public:
  ZoneRun(Engine engine, GeodesyState state, Ui& ui, ZoneChangePort& dialog)
      : engine_(engine), state_(state), ui_(ui), dialog_(dialog), g_(state.geodesy) {}

  bool run() {
    JobParameters& job = state_.job;
    if (g_.InputLayoutCode == u"COR" && engine_ != Engine::Series54) {
      ui_.message(QStringLiteral("山维.cor数据只能选用1954年北京坐标系(pc-1500)换带！"), Buttons::Ok, Icon::Critical,
                  kMultiZoneTitle);
      return false;
    }
    const QString& layout = g_.InputLayoutCode;
    if (layout != u"cg" && layout != u"cb" && layout != u"RTK" && layout != u"CASS") {
      ui_.message(QStringLiteral("原始数据格式没有选择！"), Buttons::Ok, Icon::Critical, kMultiZoneTitle);
      return false;
    }
    series_ = engine_ == Engine::Series54;
    if (series_) {
      dialog_.hideDialog();
      ui_.progressOpen(QStringLiteral("hdjsjd"), 0);
    }
    job.RunCounter = 0;
    if (!openFiles()) return false;
    if (report_) writeHeader();
    const double l1 = DmsNumberToDegrees(g_.CentralMeridian);
    const double l2 = DmsNumberToDegrees(g_.SecondCentralMeridian);
    const double c = g_.YModeText == u"500" ? 500000 : 0;
    PointItems items(input_);
    ZonePoint p;
    while (true) {
      const int got = readPoint(items, p);
      if (got < 0) return false;
      if (got == 0) break;
      const double x = p.north, y = p.east - c;
      const GeodeticSystem system =
          engine_ == Engine::Numeric80 ? GeodeticSystem::Xian1980 : GeodeticSystem::Beijing1954;
      if (!NorthInDomain(system, x)) return fail(NorthOutsideMessage(system, p.name, x));
      if (series_) {
        const SeriesZoneChangeResult one = SeriesZoneChangeDegrees(x, y, l1, l2);
        const SeriesZoneChangeResult two = one.ok ? SeriesZoneChangeDegrees(one.x, one.y, l2, l1) : one;
        if (!one.ok || !two.ok) return fail(p.name + QStringLiteral("点底点纬度迭代不收敛，无法计算！"));
        if (!SeriesResultSound(one, 0) || !SeriesResultSound(two, 0)) {
          return fail(ResultOutsideMessage(p.name, p.north, p.east));
        }
        if (report_) writePointBlock(p);
        if (report_) writeSeriesBlocks(p, one, two, c);
        writeRow(p, one.x, one.y + c);
      } else {
        constexpr double kRho = 206264.80622;
        const GeographicPoint geo = NumericInverse(system, x, y, l1);
        const PlanePoint to = NumericForward(system, geo.b, geo.l, l2, kRho);
        const double gamma = NumericConvergence(system, geo.b, geo.l, l2, kRho);
        const GeographicPoint back = NumericInverse(system, to.x, to.y, l2);
        const PlanePoint check = NumericForward(system, back.b, back.l, l1, kRho);
        if (!std::isfinite(to.x + to.y + gamma + check.x + check.y)) {
          return fail(p.name + QStringLiteral("点位置无法换带，检查数据。"));
        }
        if (!GeographicResultSound(geo.b, geo.l) || !PlaneResultSound(system, to.x, to.y) ||
            !GeographicResultSound(back.b, back.l) || !PlaneResultSound(system, check.x, check.y)) {
          return fail(ResultOutsideMessage(p.name, p.north, p.east));
        }
        if (report_) writePointBlock(p);
        writeRow(p, to.x, to.y + c);
        if (report_) writeNumericBlocks(p, to, to.y + c, gamma, geo, check, check.y + c);
      }
      ++job.RunCounter;
    }
    input_.close();
    const bool written = output_.commit() && (!report_ || reportFile_.commit());
    if (!written) return fail(QStringLiteral("数据写入失败，请检查磁盘与路径：") + job.ConverterOptionText);
    const QString done = QStringLiteral("已对") + NumberText(job.RunCounter) + QStringLiteral("个点进行换带，保存为：") +
                         job.ConverterOptionText + QStringLiteral(" 。");
    const QString title = engine_ == Engine::Numeric80 ? QStringLiteral("1980坐标系换带信息提示。")
                                                       : QStringLiteral("1954坐标系换带信息提示。");
    if (series_) {
      ui_.progressClose(QStringLiteral("hdjsjd"));
      dialog_.showDialog();
      ui_.message(done, Buttons::Ok, Icon::Exclamation, title);
      dialog_.clearFileBoxes();
    } else {
      dialog_.clearFileBoxes();
      ui_.message(done, Buttons::Ok, Icon::Exclamation, title);
    }
    return true;
  }

 private:
  bool openFiles() {
    const JobParameters& job = state_.job;
    report_ = g_.ReportFlag == u"y";
    if (!input_.open(job.DataFileName)) return fail(CannotOpenMessage(job.DataFileName));
    if (SameFile(job.ConverterOptionText, job.DataFileName) || (report_ && SameFile(g_.ReportFileName, job.DataFileName))) {
      return fail(QStringLiteral("原始与保存两个文件名重复。"));
    }
    if (!output_.open(job.ConverterOptionText)) return fail(CannotCreateMessage(job.ConverterOptionText));
    if (report_ && !reportFile_.open(g_.ReportFileName)) return fail(CannotCreateMessage(g_.ReportFileName));
    return true;
  }

  bool fail(const QString& text, const QString& title = kMultiZoneTitle) {
    ui_.message(text, Buttons::Ok, Icon::Critical, title);
    input_.close();
    output_.commit();
    reportFile_.commit();
    if (series_) {
      ui_.progressClose(QStringLiteral("hdjsjd"));
      dialog_.showDialog();
    }
    return false;
  }

  // 1: a point was read; 0: the input ended; -1: a fault (shown).
  int readPoint(PointItems& items, ZonePoint& p) {
    const QString& layout = g_.InputLayoutCode;
    p.clear();
    if (layout == u"cg" || layout == u"cb") {
      if (!items.nextName(p.name)) return 0;
      p.name = TrimBlanks(p.name);
      double h = 0;
      if (!items.number(p.north) || !items.number(p.east) || (layout == u"cb" && !items.number(h, true))) {
        fail(items.faultMessage(p.name));
        return -1;
      }
      SetElevation(p, h);
      p.encodeTexts();
      return 1;
    }
    // The line is cut as bytes (a comma is never part of a GBK character) and only the name and
    // code are decoded; the whole line is decoded for a message only.
    const bool rtk = layout == u"RTK";
    const auto failLine = [&](const QString& message, std::string_view line) {
      fail(message + DecodeGbk(line.data(), static_cast<qsizetype>(line.size())),
           rtk ? QStringLiteral("RTK坐标数据转换为距离错误提示") : QStringLiteral("CASS坐标数据转换为距离错误提示"));
      return -1;
    };
    std::string_view line;
    if (!nextLine(line)) return 0;
    // Four fields before the first four commas (the first trimmed, the others without their leading
    // blanks) and the trimmed rest.
    std::string_view f[5];
    size_t from = 0;
    for (int i = 0; i < 4; ++i) {
      const size_t at = line.find(',', from);
      if (at == std::string_view::npos) return failLine(kCommaMessages[i], line);
      const std::string_view field = line.substr(from, at - from);
      f[i] = i == 0 ? TrimBlanks(field) : TrimBlanksLeft(field);
      from = at + 1;
    }
    f[4] = TrimBlanks(line.substr(from));
    if (f[4].find(',') != std::string_view::npos) return failLine(QStringLiteral("第五个多余逗号存在。"), line);
    DecodeGbkInto(f[0], p.name);
    if (rtk) {
      p.north = LeadingNumber(f[1]);
      p.east = LeadingNumber(f[2]);
      SetElevation(p, LeadingNumber(f[3]));
      DecodeGbkInto(f[4], p.code);
    } else {
      DecodeGbkInto(TrimBlanks(f[1]), p.code);
      p.east = LeadingNumber(f[2]);
      p.north = LeadingNumber(f[3]);
      if (!f[4].empty()) {
        if (!IsNumberText(f[4])) return failLine(QStringLiteral("高程不是数字。"), line);
        SetElevation(p, LeadingNumber(f[4]));
      }
    }
    p.encodeTexts();
    return 1;
  }

  // The next line; blank lines at the end of the file are its end, a blank line before further
  // lines is handed on (and refused by the comma test). The view is valid until the next read.
  bool nextLine(std::string_view& line) {
    if (!input_.readLine(line)) return false;
    if (!TrimBlanks(line).empty()) return true;
    blankLine_ = QByteArray(line.data(), static_cast<qsizetype>(line.size()));
    std::string_view after;
    while (input_.readLine(after)) {
      if (!TrimBlanks(after).empty()) {
        line = std::string_view(blankLine_.constData(), static_cast<size_t>(blankLine_.size()));
        return true;  // `line` stays the blank one
      }
    }
    return false;
  }

  void writeRow(const ZonePoint& p, double n, double e) {
    const QString& layout = g_.OutputLayoutCode;
    TextWriter& w = output_;
    auto number = [&w](double v) { w.writeNumberText(RoundHalfAwayFromZero(v, 3)); };
    if (layout == u"cg" || layout == u"cb") {
      w.writeBytes(p.nameGbk);
      w.writeAscii(",");
      number(n);
      w.writeAscii(",");
      number(e);
      if (layout == u"cb") {
        w.writeAscii(",");
        w.writeBytes(p.elevation);
      }
      w.endLine();
    } else if (layout == u"CASS") {
      w.writeBytes(p.nameGbk);
      w.writeAscii(",");
      w.writeBytes(p.codeGbk);
      w.writeAscii(",");
      number(e);
      w.writeAscii(",");
      number(n);
      w.writeAscii(",");
      w.writeBytes(p.elevation);
      w.endLine();
    } else if (layout == u"RTK") {
      w.writeBytes(p.nameGbk);
      w.writeAscii(",");
      number(n);
      w.writeAscii(",");
      number(e);
      w.writeAscii(",");
      w.writeBytes(p.elevation);
      w.writeAscii(",");
      w.writeBytes(p.codeGbk);
      w.endLine();
    }
  }

  void line(QStringView text) { reportFile_.writeLine(text); }
  void empty() { reportFile_.endLine(); }
  void nameLine(QStringView label, const ZonePoint& p) {
    reportFile_.write(label);
    reportFile_.writeBytes(p.nameGbk);
    reportFile_.endLine();
  }
  void plain(QStringView label, double v) {
    reportFile_.write(label);
    reportFile_.writePlain(v);
    reportFile_.endLine();
  }
  // A label and an angle's D°MM′SS″ text, from radians (five decimals) or degrees (four).
  void angle(const char* label, double v, bool radians) {
    reportFile_.writeWith([&](QByteArray& out) {
      out.append(label);
      if (radians) {
        AppendRadiansToDmsGbk(out, v);
      } else {
        AppendDegreesToDmsGbk(out, v);
      }
      out.append("\r\n", 2);
    });
  }
  void bare(const QString& label, double v) {
    reportFile_.write(label);
    reportFile_.writeBare(v);
    reportFile_.endLine();
  }
  void threeDecimals(QStringView label, double v) {
    reportFile_.write(label);
    reportFile_.writeNumberText(RoundHalfAwayFromZero(v, 3));
    reportFile_.endLine();
  }
  void masked(const char* label, double v, const char* mask) {
    reportFile_.writeAscii(label);
    reportFile_.writeMask(v, mask);
    reportFile_.endLine();
  }

  void writeHeader() {
    line(FileNameOf(g_.ReportFileName));
    empty();
    line(QStringLiteral("换带计算报告"));
    empty();
    line(engine_ == Engine::Numeric80 ? QStringLiteral("1980西安坐标系") : QStringLiteral("1954北京坐标系"));
    empty();
    bare(QStringLiteral("第一带子午线："), g_.CentralMeridian);
    bare(QStringLiteral("第二带子午线："), g_.SecondCentralMeridian);
    bare(QStringLiteral("当前带："), g_.FirstZoneWidth);
    bare(QStringLiteral("所求带："), g_.SecondZoneWidth);
    empty();
  }

  void writePointBlock(const ZonePoint& p) {
    empty();
    nameLine(u"点名：", p);
    empty();
    plain(u"N 坐标=", p.north);
    plain(u"E 坐标=", p.east);
    empty();
    if (series_) empty();
  }

  void writeSeriesBlocks(const ZonePoint& p, const SeriesZoneChangeResult& one, const SeriesZoneChangeResult& two,
                         double c) {
    line(QStringLiteral("计算成果："));
    empty();
    nameLine(u"", p);
    angle("B =", one.b, true);
    angle("L =", one.l, true);
    angle("g =", one.gamma, true);
    empty();
    threeDecimals(u"N 坐标=", one.x);
    threeDecimals(u"E 坐标=", one.y + c);
    empty();
    line(u"反算校核：");
    empty();
    threeDecimals(u"N 坐标=", two.x);
    threeDecimals(u"E 坐标=", two.y + c);
    empty();
  }

  void writeNumericBlocks(const ZonePoint& p, const PlanePoint& to, double e2, double gamma, const GeographicPoint& geo,
                          const PlanePoint& check, double e1) {
    line(QStringLiteral("计算结果"));
    empty();
    nameLine(u"点名：", p);
    masked("N=", to.x, "#######0.000");
    masked("E=", e2, "#########0.000");
    angle("g=", gamma, false);
    empty();
    angle("B=", geo.b, false);
    angle("L=", geo.l, false);
    empty();
    line(u"反算校核");
    empty();
    nameLine(u"点名：", p);
    empty();
    masked("N=", check.x, "#######0.000");
    masked("E=", e1, "#########0.000");
    empty();
  }

  Engine engine_;
  GeodesyState state_;
  Ui& ui_;
  ZoneChangePort& dialog_;
  const GeodesyPointBlock& g_;
  TextReader input_;
  TextWriter output_;
  TextWriter reportFile_;
  QByteArray blankLine_;  // a blank line handed on to the comma test
  bool report_ = false;
  bool series_ = false;
};

}  // namespace

bool ZoneChangeMultiSeries54(GeodesyState state, Ui& ui, ZoneChangePort& dialog) {
  return ZoneRun(Engine::Series54, state, ui, dialog).run();
}
bool ZoneChangeMulti54(GeodesyState state, Ui& ui, ZoneChangePort& dialog) {
  return ZoneRun(Engine::Numeric54, state, ui, dialog).run();
}
bool ZoneChangeMulti80(GeodesyState state, Ui& ui, ZoneChangePort& dialog) {
  return ZoneRun(Engine::Numeric80, state, ui, dialog).run();
}

bool ZoneChangeMultiCor(GeodesyState state, Ui& ui, ZoneChangePort& dialog) {
  const JobParameters& job = state.job;
  const GeodesyPointBlock& g = state.geodesy;
  dialog.hideDialog();
  ui.progressOpen(QStringLiteral("hdjsjd"), 0);
  TextReader input;
  TextWriter output;
  auto fail = [&](const QString& text, const QString& title) {
    ui.message(text, Buttons::Ok, Icon::Critical, title);
    input.close();
    output.commit();
    ui.progressClose(QStringLiteral("hdjsjd"));
    dialog.showDialog();
    return false;
  };
  if (!input.open(job.DataFileName)) return fail(CannotOpenMessage(job.DataFileName), kMultiZoneTitle);
  if (SameFile(job.ConverterOptionText, job.DataFileName)) {
    return fail(QStringLiteral("原始与保存两个文件名重复。"), kMultiZoneTitle);
  }
  if (!output.open(job.ConverterOptionText)) return fail(CannotCreateMessage(job.ConverterOptionText), kMultiZoneTitle);
  const double width = g.SecondZoneWidth;
  const double offset = ZoneOffset(width, g.SecondCentralMeridian);
  const bool zoneNumbered = width == 3 || width == 6;
  QString line;
  QStringList f;
  while (input.readLine(line)) {
    if (line.contains(u'$')) {
      output.writeLine(line);
      continue;
    }
    const int found = CutFields(line, u' ', 5, f);
    if (found < 5) return fail(kCommaMessages[found] + line, QStringLiteral("cor错误提示"));
    const double north = LeadingNumber(f[2]);
    if (!NorthInDomain(GeodeticSystem::Beijing1954, north)) {
      return fail(NorthOutsideMessage(GeodeticSystem::Beijing1954, f[0], north), kMultiZoneTitle);
    }
    const SeriesZoneChangeResult r =
        SeriesZoneChangeDegrees(north, LeadingNumber(f[1]) - 500000, g.CentralMeridian, g.SecondCentralMeridian);
    if (!r.ok) return fail(f[0] + QStringLiteral("点底点纬度迭代不收敛，无法计算！"), kMultiZoneTitle);
    if (!SeriesResultSound(r, 0)) return fail(ResultOutsideMessage(f[0], north, LeadingNumber(f[1])), kMultiZoneTitle);
    output.write(f[0]);
    output.writeAscii(" ");
    output.writePlain(RoundHalfAwayFromZero(zoneNumbered ? offset + r.y : r.y + 500000, 3));
    output.writeAscii(" ");
    output.writePlain(RoundHalfAwayFromZero(r.x, 3));
    output.write(u' ' + f[3] + u' ' + f[4] + u' ' + f[5]);
    output.endLine();
  }
  input.close();
  if (!output.commit()) {
    return fail(QStringLiteral("数据写入失败，请检查磁盘与路径：") + job.ConverterOptionText, kMultiZoneTitle);
  }
  ui.progressClose(QStringLiteral("hdjsjd"));
  ui.message(QStringLiteral(" 数据存盘 按确定键继续 ..."));
  return true;
}

}  // namespace velmora
