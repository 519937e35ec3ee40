// Coordinate-system rotation: every point is shifted by the base point's translation and turned about
// the base point by the rotation angle (clockwise for a positive angle in the north/east frame); no
// scale.
//
// Method: ShiftN/ShiftE = base after − base before; AzimuthAfter = azimuth of reference after −
// base after; AzimuthBefore = azimuth of (reference before + shift) − base after; RotationAngle =
// AzimuthAfter − AzimuthBefore. A point (N, E): N₁ = N + ShiftN, E₁ = E + ShiftE; dN, dE from the base
// point after; α = azimuth + angle, brought into [0, 2π); N′ = base N + d·cos α, E′ = base E + d·sin α
// with d = √(dN² + dE²). The azimuth is t = atan|dE/dN| placed in its quadrant. All double.
//
// Decisions:
// - The quadrant table and the normalisation take the full π, so a pure shift stays exact; the
//   short 3.1415926 would move a pure shift of 500 m to 599.999978564083.
// - A vector along an axis gets its azimuth 0, π/2, π or 3π/2 directly, without dividing by zero.
// - A .cor group announcing more than 2000 lines, or more lines than the file still holds, is named
//   with its header in a message and the run ends. Blank lines (between groups, at the end) are
//   passed over.
// - Files that cannot be opened or created are named in a message before anything is written.
// - North and east were read by their leading digits: "5283914.058x" turned as 5283914.058, an
//   empty or "abc" field as 0 (a point at the origin, turned far away). Both are now read whole
//   (StrictNumber) and a point that is not, or whose result is not finite, stops the run naming the
//   point and the line; the earlier output stays as it was (the output is whole-or-nothing).
// - The elevation, carried over as typed, was never read: "10O.5" went into the rotated file. It is
//   read like N and E, as the conversion reads a point (PointFieldRefusal): a number (a CASS
//   elevation may be empty), and N, E and H within single precision, so 1e300 is refused rather
//   than written in 300 digits.
#include "coordinates/rotation.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

#include "coordinates/conversion_readers.h"
#include "geodesy/zone_change.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/replace_question.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"

namespace velmora {

double RotationAzimuth(double dN, double dE, double pi) {
  if (dN == 0 && dE == 0) return 0;
  if (dE == 0) return dN > 0 ? 0 : pi;
  if (dN == 0) return dE > 0 ? pi / 2 : 3 * pi / 2;
  const double t = std::atan(std::fabs(dE / dN));
  if (dN > 0 && dE > 0) return t;
  if (dN < 0 && dE < 0) return pi + t;
  if (dN > 0) return 2 * pi - t;
  return pi - t;
}

void ComputeRotationParameters(RotationParameters& p) {
  p.RotationPi = M_PI;
  p.ShiftN = p.BaseNorthAfter - p.BaseNorthBefore;
  p.ShiftE = p.BaseEastAfter - p.BaseEastBefore;
  p.AzimuthAfter = RotationAzimuth(p.RefNorthAfter - p.BaseNorthAfter, p.RefEastAfter - p.BaseEastAfter, p.RotationPi);
  const double n = p.RefNorthBefore + p.ShiftN, e = p.RefEastBefore + p.ShiftE;
  p.AzimuthBefore = RotationAzimuth(n - p.BaseNorthAfter, e - p.BaseEastAfter, p.RotationPi);
  p.RotationAngle = p.AzimuthAfter - p.AzimuthBefore;
}

QString CoincidentCommonPointsMessage(const RotationParameters& p) {
  const auto same = [](double n1, double e1, double n2, double e2, const QString& when) {
    if (n1 != n2 || e1 != e2) return QString();
    return QStringLiteral("基点与参考点%1坐标相同（N=%2，E=%3），无法确定旋转方向，请检查公共点！")
        .arg(when, PlainNumber(n1), PlainNumber(e1));
  };
  const QString before =
      same(p.BaseNorthBefore, p.BaseEastBefore, p.RefNorthBefore, p.RefEastBefore, QStringLiteral("旋转前"));
  if (!before.isEmpty()) return before;
  return same(p.BaseNorthAfter, p.BaseEastAfter, p.RefNorthAfter, p.RefEastAfter, QStringLiteral("旋转后"));
}

CommonPointDistances DistancesOfCommonPoints(const RotationParameters& p) {
  return {std::hypot(p.RefNorthBefore - p.BaseNorthBefore, p.RefEastBefore - p.BaseEastBefore),
          std::hypot(p.RefNorthAfter - p.BaseNorthAfter, p.RefEastAfter - p.BaseEastAfter)};
}

bool CommonPointDistancesDisagree(const CommonPointDistances& d) {
  return std::fabs(d.after - d.before) > 0.01 * std::max(d.before, d.after);
}

QString CommonPointDistancesQuestion(const CommonPointDistances& d) {
  const auto metres = [](double v) { return PlainNumber(RoundHalfAwayFromZero(v, 3)); };
  return QStringLiteral("两公共点间的距离：旋转前 %1 米，旋转后 %2 米，相差超过1%。\r\n"
                        "旋转不改变距离，旋转后参考点将与给定坐标不符，请检查公共点。\r\n是否继续计算旋转参数？")
      .arg(metres(d.before), metres(d.after));
}

RotatedPoint RotatePoint(const RotationParameters& p, double north, double east) {
  const double dN = north + p.ShiftN - p.BaseNorthAfter;
  const double dE = east + p.ShiftE - p.BaseEastAfter;
  if (dN == 0 && dE == 0) return {p.BaseNorthAfter, p.BaseEastAfter};
  const double twoPi = 2 * p.RotationPi;
  double a = RotationAzimuth(dN, dE, p.RotationPi) + p.RotationAngle;
  if (a < 0) a += twoPi;
  const double k = std::floor(a / twoPi);
  if (k > 0) a -= twoPi * k;
  const double d = std::sqrt(dN * dN + dE * dE);
  return {p.BaseNorthAfter + d * std::cos(a), p.BaseEastAfter + d * std::sin(a)};
}

namespace {

const QString kSeparatorMessages[] = {QStringLiteral("第一个逗号不存在。"), QStringLiteral("第二个逗号不存在。"),
                                      QStringLiteral("第三个逗号不存在。"), QStringLiteral("第四个逗号不存在。")};

class RotationRun {
 public:
  RotationRun(const RotationParameters& p, const RotationJob& job, Ui& ui, const QString& title)
      : p_(p), job_(job), ui_(ui), title_(title) {}

  bool open() {
    if (!input_.open(job_.input)) return fail(CannotOpenMessage(job_.input));
    if (SameFile(job_.input, job_.output)) return fail(InputIsOutputMessage(job_.output));
    if (!MayReplaceOutputs(ui_, {job_.output}, title_)) {
      input_.close();
      return false;
    }
    if (!output_.open(job_.output, TextWriter::Mode::WholeOrNothing)) return fail(CannotCreateMessage(job_.output));
    return true;
  }
  bool fail(const QString& text) {
    ui_.message(text, Buttons::Ok, Icon::Critical, title_);
    input_.close();
    output_.discard();
    return false;
  }
  // The next line, counted, so that a refusal of it names its place.
  bool readLine(QString& line) {
    const bool read = input_.readLine(line);
    line_ += read ? 1 : 0;
    return read;
  }
  // A refusal of the line last read: the text and the line's place (WithFileLine).
  bool failLine(const QString& text) { return fail(WithFileLine(text, job_.input, line_)); }
  // The point of a line: north, east and the elevation read whole (PointFieldRefusal, the
  // conversion's reading of a point's fields; the elevation may be empty where `heightMayBeEmpty`)
  // and the point turned. False after naming the point, the field and the line when a field is
  // refused or the turned point is not finite.
  bool rotate(const QString& name, const QString& north, const QString& east, const QString& height,
              bool heightMayBeEmpty, const QString& line, RotatedPoint& r) {
    const QString who = TrimBlanks(name);
    QString refusal = PointFieldRefusal(who, QStringLiteral("北坐标"), north, false);
    if (refusal.isEmpty()) refusal = PointFieldRefusal(who, QStringLiteral("东坐标"), east, false);
    if (refusal.isEmpty()) refusal = PointFieldRefusal(who, QStringLiteral("高程"), height, heightMayBeEmpty);
    if (!refusal.isEmpty()) return failLine(refusal + ShortExcerpt(line, 80));
    r = RotatePoint(p_, *StrictNumber(north), *StrictNumber(east));
    if (!IsFiniteResult(r.north) || !IsFiniteResult(r.east)) {
      return failLine(ShortExcerpt(who) + QStringLiteral("点旋转结果超出数值范围，检查数据：") + ShortExcerpt(line, 80));
    }
    return true;
  }
  bool finish(bool write, int count) {
    // A line past the reader's bound ended the reading, not the file.
    if (input_.stopped()) return fail(ReadStopMessage(job_.input, input_));
    // Nothing rotated (an empty file, or a target this layout does not write): no file is written.
    if (count == 0) {
      if (write) return fail(NothingToDoMessage(job_.input));
      input_.close();
      output_.discard();
      return true;
    }
    input_.close();
    if (!output_.commit()) return fail(WriteFailedText(job_.output, QStringLiteral("数据写入失败，请检查磁盘与路径：") + job_.output));
    if (write) {
      ui_.message(QStringLiteral("旋转完成！\r共有:") + NumberText(count) + QStringLiteral("行\r存盘文件名 ") + job_.output,
                  Buttons::Ok, Icon::Information, QStringLiteral("数据旋转"));
    }
    return true;
  }

  const RotationParameters& p_;
  const RotationJob& job_;
  Ui& ui_;
  QString title_;
  TextReader input_;
  TextWriter output_;
  qint64 line_ = 0;  // the line last read, counted from 1
};

}  // namespace

bool RotateCorFile(const RotationParameters& p, const RotationJob& job, Ui& ui,
                   const std::function<void(const QString&)>& status) {
  RotationRun run(p, job, ui, QStringLiteral("cor错误提示"));
  if (!run.open()) return false;
  if (status) status(QStringLiteral("正在旋转......."));
  const bool write = job.target == RotationFormat::Cor;
  int groups = 0;
  QString header, line;
  QStringList f;
  while (run.readLine(header)) {
    if (TrimBlanks(header).isEmpty()) continue;
    const int found = CutFields(header, u' ', 2, f);
    if (found < 2) return run.failLine(ShortExcerpt(header) + kSeparatorMessages[found]);
    const std::optional<double> count = CorGroupCount(header);
    if (!count) return run.failLine(ShortExcerpt(header) + QStringLiteral(" 该组数据行数不是数字。"));
    const double k = *count;
    if (k > 2000) return run.failLine(ShortExcerpt(header) + QStringLiteral(" 该组数据超过2000行。"));
    const int lines = k > 0 ? static_cast<int>(k) : 0;
    struct Row {
      QString name;
      RotatedPoint point;
      QString height, rest;
    };
    std::vector<Row> rotated;
    rotated.reserve(lines);
    for (int i = 0; i < lines; ++i) {
      if (!run.readLine(line)) {
        if (run.input_.overlong()) return run.finish(write, groups);
        return run.fail(CorGroupCutMessage(header, job.input));
      }
      if (const QString fault = CorPointLineFault(line); !fault.isEmpty()) return run.failLine(fault);
      const int got = CutFields(line, u' ', 4, f);
      if (got < 4) return run.failLine(ShortExcerpt(line) + kSeparatorMessages[got]);
      RotatedPoint r;
      if (!run.rotate(f[0], f[2], f[1], f[3], false, line, r)) return false;
      rotated.push_back({f[0], r, f[3], f[4]});
    }
    if (write) {
      ++groups;
      run.output_.writeLine(header);
      for (const Row& row : rotated) {
        TextWriter& w = run.output_;
        w.write(row.name);
        w.writeAscii(" ");
        w.writeBare(row.point.east);
        w.writeAscii(" ");
        w.writeBare(row.point.north);
        w.write(u' ' + row.height + u' ' + row.rest);
        w.endLine();
      }
    }
  }
  if (status) status(QStringLiteral("旋转结束。"));
  return run.finish(write, groups);
}

bool RotateCassFile(const RotationParameters& p, const RotationJob& job, Ui& ui,
                    const std::function<void(const QString&)>& status) {
  RotationRun run(p, job, ui, QStringLiteral("CASS坐标系旋转"));
  if (!run.open()) return false;
  if (status) status(QStringLiteral("正在旋转......."));
  const bool write = job.target == RotationFormat::Cass;
  int count = 0;
  QString line;
  QStringList f;
  while (run.readLine(line)) {
    if (TrimBlanks(line).isEmpty()) continue;
    const int found = CutFields(line, u',', 4, f);
    if (found < 4) return run.failLine(ShortExcerpt(line) + kSeparatorMessages[found]);
    if (f[4].contains(u',')) return run.failLine(ShortExcerpt(line) + QStringLiteral("第五个多余逗号存在。"));
    RotatedPoint r;
    if (!run.rotate(f[0], f[3], f[2], f[4], true, line, r)) return false;
    if (write) {
      ++count;
      run.output_.write(f[0] + u',' + f[1] + u',');
      run.output_.writeBare(r.east);
      run.output_.writeAscii(",");
      run.output_.writeBare(r.north);
      run.output_.write(u',' + f[4]);
      run.output_.endLine();
    }
  }
  if (status) status(QStringLiteral("旋转结束。"));
  return run.finish(write, count);
}

bool RotateFile(const RotationParameters& p, const RotationJob& job, Ui& ui,
                const std::function<void(const QString&)>& status) {
  if (job.source == RotationFormat::Cor) return RotateCorFile(p, job, ui, status);
  if (job.source == RotationFormat::Cass) return RotateCassFile(p, job, ui, status);
  return false;
}

Made<RotationParameters> RotationPointsOfBoxes(const RotationPointBoxes& boxes) {
  // Every box read whole: an empty box or a typo would otherwise put a point at 0 or at its leading
  // digits, and every point of the file would be turned by a wrong angle.
  const char16_t* const names[] = {u"基点旋转前N", u"基点旋转前E", u"基点旋转后N", u"基点旋转后E",
                                   u"参考点旋转前N", u"参考点旋转前E", u"参考点旋转后N", u"参考点旋转后E"};
  double values[8] = {};
  for (size_t i = 0; i < std::size(values); ++i) {
    const QString& text = boxes.texts[i];
    const std::optional<double> v = StrictNumber(text);
    if (!v) {
      return BoxRefusal{QString::fromUtf16(names[i]) + (IsBlankField(text) ? QStringLiteral("没有赋值！")
                                                                           : QStringLiteral("不是数字：") + ShortExcerpt(text)),
                        kRotationErrorTitle, Icon::Critical, QStringLiteral("Text") + QString::number(i + 1)};
    }
    values[i] = *v;
  }
  RotationParameters q;
  q.BaseNorthBefore = values[0];
  q.BaseEastBefore = values[1];
  q.BaseNorthAfter = values[2];
  q.BaseEastAfter = values[3];
  q.RefNorthBefore = values[4];
  q.RefEastBefore = values[5];
  q.RefNorthAfter = values[6];
  q.RefEastAfter = values[7];
  return q;
}

Made<RotationParameters> MakeRotationPoints(const RotationPointBoxes& boxes) {
  Made<RotationParameters> made = RotationPointsOfBoxes(boxes);
  if (!made) return made;
  const QString coincident = CoincidentCommonPointsMessage(made.job());
  if (!coincident.isEmpty()) return BoxRefusal{coincident, kRotationErrorTitle, Icon::Critical, QString()};
  return made;
}

const WindowModes& RotationWindowModes() {
  static const WindowModes modes = {
      {"cor", "Option1+Option2", "reader and writer"},
      {"cass", "Option8+Option6", "reader and writer"},
  };
  return modes;
}

Made<RotationJob> MakeRotationJob(const RotationFileBoxes& boxes) {
  const auto refuse = [](const char16_t* text, const char* box) {
    return BoxRefusal{QString::fromUtf16(text), kRotationErrorTitle, Icon::Critical, QLatin1String(box)};
  };
  const RotationJob job{TrimBlanks(boxes.InputFileName), TrimBlanks(boxes.SaveFileName), boxes.source, boxes.target};
  if (!boxes.parametersShown) return refuse(u"无旋转角度，请先计算旋转参数。", "");
  if (job.input.isEmpty()) return refuse(u"无原始文件名。", "Text9");
  if (job.output.isEmpty()) return refuse(u"无保存文件名。", "Text10");
  // Names compare lower-cased but open as typed.
  if (job.input.toLower() == job.output.toLower() || SameFile(job.input, job.output)) {
    return BoxRefusal{QStringLiteral("数据文件名不能相同："), QStringLiteral("转换操作错误提示"), Icon::Critical,
                      QStringLiteral("Text10")};
  }
  if (job.source == RotationFormat::Sokkia || job.source == RotationFormat::Rtk) {
    return refuse(u"该文件类型暂不能旋转。", "");
  }
  if (job.source != job.target) return refuse(u"文件类型与保存类型不同，无法旋转。", "");
  return job;
}

}  // namespace velmora
