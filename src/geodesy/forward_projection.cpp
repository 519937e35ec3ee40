// Multi-point Gauss–Krüger forward projection with an inverse check per point.
//
// Numeric engines (1954 and 1980 numeric-coefficient formulas). The forward formulas
//   x = k·β − {a0 − [0.5 + (a4 + a6·l²)·l²]·l²·N}·sinB·cosB,  y = [1 + (a3 + a5·l²)·l²]·l·N·cosB
// are evaluated in 30 steps, and each value is decimal-rounded (its 15-digit text rounded half away
// from zero) before the next step uses it: l°, cos B, cos²B, sin B, l, l² to 9 decimals; the
// coefficient steps and β to 9; N to 3; a0 to 5; the last x and y steps to 9; x and y to 3.
// Angles inside sin and cos are B°·d with d = π/180 (π = 3.141592654); the 1980 engine rounds d and
// D = 180/π to 9 decimals (0.017453293, 57.295779506), the 1954 engine keeps them unrounded.
// Constants: ρ″ 206264.80622 / 206264.806, k 6367558.4969 / 6367452.1328, k′ 6367558.4969 /
// 6367452.133, polar radius c 6399698.902 / 6399596.652.
// The convergence γ° = [1 + (g1 + g2·c2 + (0.2·c2 − g3)·l2)·l2·c2]·l·sB·D uses the rounded c2, sB,
// l, l2 and is not rounded itself.
// The inverse check runs the footpoint-latitude inverse on the rounded x and natural y in 24 steps,
// each rounded to 9 decimals (powers of cos Bf with std::pow's bits, IntegerPowers).
//
// Pocket-computer engine (1954, series in t = tan B and η²): full double precision, no rounding;
// k 6367558.49686, arc coefficients 32005.78006, 133.92133, 0.7031, c 6399698.9018,
// e′² 0.006738525415; every sine, cosine and tangent takes degrees × 0.0174533, while l and the
// arc's linear term take degrees × π/180. Its check uses the closed-form footpoint
//   Bf° = β° + sβ·cos β·(0.005051773759 − (2.983718e-05 − 2.38209e-07·sβ²)·sβ²)·D.
//
// Decisions:
// - A value that is not a number where one belongs, or a record cut short by the end of the file,
//   stops the run: a message names the point, the files are closed (earlier outputs untouched) and
//   no completion is shown. Blank values at the end of a file are its normal end.
// - B = 90 passes the range check, and the formulas then divide by cos 90°; a point whose results
//   are not finite is refused like a range error, so no file ever holds "inf" or "nan".
// - Report line 1 is "\" and the name after the last separator of either kind, so a path without
//   "\" (every path on Linux) has a name there too.
// - An input or output that cannot be opened, or an output naming the input, is refused with a
//   message before anything is written.
// - The point count is 32-bit, so a file of 32768 points or more is counted right.
// - Every engine, the pocket engine in the xb layout included, refuses a latitude beyond ±90° on
//   either side (B = −95.3 as well as B > 90), and a result beyond the meridian arc to the pole or
//   farther east than that from the central meridian, naming the point; the run stops there.
// - B, L are read unreduced and tested by the domain test the single-point window shares
//   (ReadGeographicInput): minutes and seconds below 60, B within ±90°, L within ±180° and no
//   farther than 10° from the central meridian, so a typo such as 1210° is never projected. Number
//   fields are read whole ("1e400" and "10O.5" are refused). A refused run leaves the earlier output
//   and report as they were (both are whole-or-nothing).
#include "geodesy/forward_projection.h"

#include <cmath>
#include <vector>

#include "geodesy/angle_text.h"
#include "geodesy/decimal_rounding.h"
#include "geodesy/domain.h"
#include "geodesy/integer_power.h"
#include "geodesy/point_items.h"
#include "geodesy/point_pipeline.h"
#include "geodesy/report_lines.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/replace_question.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "geodesy/geodesy_boxes.h"

namespace velmora {

namespace {

double R(double v, int n) { return RoundDecimals(v, n); }
double R9(double v) { return RoundDecimals(v, 9); }

bool Is1980(GeodeticSystem s) { return s == GeodeticSystem::Xian1980; }
double DegreeFactor(GeodeticSystem s) { return Is1980(s) ? R9(kGeodesyPi / 180) : kGeodesyPi / 180; }
double RadianFactor(GeodeticSystem s) { return Is1980(s) ? R9(180 / kGeodesyPi) : 180 / kGeodesyPi; }

}  // namespace

ForwardResult RoundedNumericForward(GeodeticSystem system, double b, double dl) {
  const NumericConstants& k = ConstantsOf(system);
  const double d = DegreeFactor(system);
  // The sine and cosine of one angle are taken together (one sincos call, the same bits as sin and
  // cos each): between them, a rounding's call kept the compiler from joining them.
  const double sinB = std::sin(b * d), cosB = std::cos(b * d);
  const double lDeg = R9(dl);                          // 1
  const double cB = R9(cosB);                          // 2
  const double c2 = R9(cB * cB);                       // 3
  const double sB = R9(sinB);                          // 4
  const double l = R9(lDeg * 3600 / k.rho);            // 5
  const double l2 = R9(l * l);                         // 6
  const double w1 = R9(k.n4 - k.n6 * c2);              // 7
  const double w2 = R9(w1 * c2);                       // 8
  const double w3 = R9((k.n2 - w2) * c2);              // 9
  const double n = R(k.n0 - w3, 3);                    // 10
  const double p1 = R9((k.a04 - k.a06 * c2) * c2);     // 11
  const double p2 = R9((k.a02 - p1) * c2);             // 12
  const double a0 = R(k.a00 - p2, 5);                  // 13
  const double q1 = R9(k.a40 + k.a42 * c2);            // 14
  const double a4 = R9(q1 * c2 - k.a4c);               // 15
  const double q2 = R9(k.a60 * c2 - k.a6c);            // 16
  const double a6 = R9(q2 * c2);                       // 17
  const double r1 = R9(k.a30 + k.a32 * c2);            // 18
  const double a3 = R9(r1 * c2 - k.a3c);               // 19
  const double r2 = Is1980(system) ? R9(0.1702 - 0.20382 * c2)                       // 20
                                   : R9(0.1667 - (0.1968 + 0.004 * c2) * c2);
  const double a5 = Is1980(system) ? R9(0.00878 - r2 * c2) : R9(0.0083 - r2 * c2);   // 21
  const double beta = R9(b * 3600 / k.rho);            // 22
  const double x1 = R9(a6 * l2);                       // 23
  const double x2 = R9((a4 + x1) * l2);                // 24
  const double x3 = R9((0.5 + x2) * l2 * n);           // 25
  const double x4 = R9((a0 - x3) * cB * sB);           // 26
  ForwardResult r;
  r.x = R(k.k * beta - x4, 3);                         // 27
  const double y1 = R9(a5 * l2);                       // 28
  const double y2 = R9(1 + (a3 + y1) * l2);            // 29
  r.y = R(y2 * l * n * cB, 3);                         // 30
  r.gamma = (1 + (k.g1 + k.g2 * c2 + (0.2 * c2 - k.g3) * l2) * l2 * c2) * l * sB * RadianFactor(system);
  return r;
}

CheckResult RoundedNumericCheck(GeodeticSystem system, double x, double y) {
  const NumericConstants& k = ConstantsOf(system);
  const double beta = R9(x / k.kInverse);              // 1
  const double sinBeta = std::sin(beta), cosBeta = std::cos(beta);
  const double cb = R9(cosBeta);                       // 2
  const double sb = R9(sinBeta);
  const double c2b = R9(cb * cb);                      // 3
  const double f1 = R9(k.f2 + k.f3 * c2b);             // 4
  const double f2 = R9(k.f1 + f1 * c2b);               // 5
  const double f3 = R9(k.f0 + f2 * c2b);               // 6
  const double delta = R9(f3 * 1e-10 * sb * cb);       // 7
  const double bf = R9(beta + delta);                  // 8
  const double sinF = std::sin(bf), cosF = std::cos(bf);
  const double cf = R9(cosF);                          // 9
  const double c2f = R9(cf * cf);
  const double sf = R9(sinF);
  const double m1 = R9(-k.nf2 * c2f);                  // 10
  const IntegerPowers<8> cfp(cf);
  const double m2 = R9(k.nf4 * cfp[4]);
  const double m3 = R9(-k.nf6 * cfp[6]);
  const double m4 = R9(k.nf8 * cfp[8]);
  const double nf = R9(k.nf0 + m1 + m2 + m3 + m4);     // 11
  const double z = R9(y / (nf * cf));                  // 12
  const double z2 = R9(z * z);                         // 13
  const double b2 = R9((k.b20 + k.b22 * c2f) * sf * cf);  // 14
  const double g1 = R9(k.b31 - k.b32 * c2f);           // 15
  const double b3 = R9(k.b30 - g1 * c2f);
  const double g2 = R9(k.b41 + k.b42 * c2f);           // 16
  const double b4 = R9(k.b40 + g2 * c2f);
  const double g3 = R9(k.b51 - k.b52 * c2f);           // 17
  const double b5 = R9(k.b50 - g3 * c2f);
  const double h1 = R9(b4 - k.q * z2);                 // 18
  const double h2 = R9(1 - h1 * z2);                   // 19
  const double dB = R9(h2 * z2 * b2);                  // 20
  const double dd = RadianFactor(system);
  const double bc = R9(bf - dB);                       // 21
  const double h3 = R9(b3 - b5 * z2);                  // 22
  const double h4 = R9(1 - h3 * z2);                   // 23
  const double lc = R9(h4 * z);                        // 24
  return {R9(bc * dd), R9(lc * dd)};
}

namespace {

namespace pocket {
constexpr double k = 6367558.49686;
constexpr double m0 = 32005.78006;
constexpr double m1 = 133.92133;
constexpr double m2 = 0.7031;
constexpr double c = 6399698.9018;
constexpr double e2 = 0.006738525415;
constexpr double f = 0.0174533;
constexpr double D = 180 / kGeodesyPi;

struct Terms {
  double t, cphi, eta2, v2, n;
};
Terms At(double phiDeg) {
  Terms p;
  p.t = std::tan(f * phiDeg);
  p.cphi = std::cos(f * phiDeg);
  p.eta2 = e2 * p.cphi * p.cphi;
  p.v2 = 1 + p.eta2;
  p.n = c / std::sqrt(p.v2);
  return p;
}
}  // namespace pocket

}  // namespace

ForwardResult PocketForward(double b, double dl) {
  using namespace pocket;
  const Terms p = At(b);
  const double t2 = p.t * p.t;
  const double m = (dl / D) * p.cphi;
  const double mm = m * m;
  const double s = p.t * p.cphi;
  ForwardResult r;
  r.x = k * b / D - s * p.cphi * ((m2 * s * s + m1) * s * s + m0) +
        ((((t2 - 58) * t2 + 61) * mm / 30 + (4 * p.eta2 + 5) * p.v2 - t2) * mm / 12 + 1) * p.n * p.t * mm / 2;
  r.y = ((((t2 - 18) * t2 - (58 * t2 - 14) * p.eta2 + 5) * mm / 20 + p.v2 - t2) * mm / 6 + 1) * p.n * m;
  r.gamma = p.t * m * (((p.v2 + p.eta2) * p.v2 / 3 + (2 - t2) * mm / 15) * mm + 1) * D;
  return r;
}

CheckResult PocketCheck(double x, double y) {
  using namespace pocket;
  const double betaDeg = x / k * D;
  const double sb = std::sin(f * betaDeg);
  const double bf = betaDeg + sb * std::cos(f * betaDeg) *
                                  (0.005051773759 - (2.983718e-05 - 2.38209e-07 * sb * sb) * sb * sb) * D;
  const Terms p = At(bf);
  const double t2 = p.t * p.t;
  const double u = y / p.n;
  const double uu = u * u;
  CheckResult r;
  r.b = bf - ((((45 * t2 + 90) * t2 + 61) * uu / 30 - (3 - 9 * p.eta2) * t2 - 5 - p.eta2) * uu / 12 + 1) * uu *
                 p.t * p.v2 / 2 * D;
  r.l = ((((24 * t2 + 28) * t2 + (8 * t2 + 6) * p.eta2 + 5) * uu / 20 - 2 * t2 - p.v2) * uu / 6 + 1) * u /
        p.cphi * D;
  return r;
}

namespace {

using namespace report_lines;

// The report's texts of every point.
struct ForwardTexts {
  Gbk known{u"已知点"}, result{u"计算结果"}, check{u"反算校核"}, name{u"点名："};
};
const ForwardTexts& Texts() {
  static const ForwardTexts texts;
  return texts;
}

// The run reads the points' values on its own thread and leaves everything else to the point
// pipeline: the values read as numbers, the tests, the formulas, the row and the report block.
class ForwardRun {
 public:
  ForwardRun(const ForwardJob& job, ForwardSystem system, Ui& ui, const Parallelism& parallelism)
      : job_(job), engine_(system), ui_(ui), parallelism_(parallelism) {}

  std::optional<int> run(const WindowAction& unloadWindow) {
    const ForwardJob& job = job_;
    if (!openFiles()) return std::nullopt;
    report_ = !job.ReportFileName.isEmpty();
    dms_ = job.AngleUnitCode == AngleUnit::Dms;
    l0_ = toDegrees(job.CentralMeridian, dms_);
    layout_ = job.InputLayoutCode;
    rows_ = job.rows;
    eastConstant_ = job.YModeValue == YMode::Plus500km ? 500000 : 0;
    if (report_) {
      QByteArray header;
      writeHeader(header);
      report_file_.writeBytes(header);
    }
    PointItems items(input_);
    const int values = layout_ == Layout::Blh ? 3 : 2;
    int RunCounter = 0;  // the points of the run
    {
      PointPipeline<PointRecord> points(
          [this](PointRecord& record, PointOutput& out, unsigned worker) { point(record, out, scratch_[worker]); },
          output_, report_ ? &report_file_ : nullptr, parallelism_);
      scratch_.resize(points.threads());
      while (!points.stopped() && items.takeRecord(points.slot(), values)) points.commit();
      const bool all = points.finish();
      RunCounter = points.count();
      if (!all) return fail(points.refusal());
    }
    // A value past the reader's bound ended the reading, not the file.
    if (input_.stopped()) return fail(ReadStopMessage(job.InputFileName, input_));
    // A file without a point is said so, and nothing is written.
    if (RunCounter == 0) return fail(NothingToDoMessage(job.InputFileName));
    input_.close();
    if (CommitFailure failure; !CommitAll({&output_, report_ ? &report_file_ : nullptr}, failure)) {
      return fail(CommitFailedMessage(failure));
    }
    if (unloadWindow) unloadWindow();
    ui_.message(QStringLiteral("已完成") + NumberText(RunCounter) + QStringLiteral(" 个点数据正算，文件名为：") +
                    job.SaveFileName + QStringLiteral("。"),
                Buttons::Ok, Icon::Exclamation, QStringLiteral("高斯正算信息提示。"));
    return RunCounter;
  }

 private:
  using Layout = ForwardLayout;
  using Rows = ForwardRows;
  using Engine = ForwardSystem;
  // A worker's storage, kept from point to point.
  struct Scratch {
    QString name;
    QByteArray nameGbk;  // the name goes into up to four lines: encoded once (a name not ASCII)
  };

  static double toDegrees(double v, bool dms) { return MeridianDegrees(v, dms); }  // the meridian

  GeodeticSystem system() const {
    return engine_ == Engine::Numeric80 ? GeodeticSystem::Xian1980 : GeodeticSystem::Beijing1954;
  }
  ForwardResult compute(double b, double dl) const {
    return engine_ == Engine::Series54 ? PocketForward(b, dl) : RoundedNumericForward(system(), b, dl);
  }
  CheckResult check(double x, double y) const {
    return engine_ == Engine::Series54 ? PocketCheck(x, y) : RoundedNumericCheck(system(), x, y);
  }

  // One point, on a worker: refused (its message in out) or its row and report block appended.
  bool point(const PointRecord& record, PointOutput& out, Scratch& s) const {
    PointItems items(record);
    std::string_view nameBytes;
    items.nextNameBytes(nameBytes);  // a record holds its name (takeRecord)
    // The name's text, decoded for a message only (a point that is written needs its bytes alone).
    bool decoded = false;
    const auto name = [&]() -> const QString& {
      if (!decoded) {
        DecodeGbkInto(nameBytes, s.name);
        // A message quotes at most a short excerpt of a name.
        s.name = ShortExcerpt(s.name);
      }
      decoded = true;
      return s.name;
    };
    double b = 0, l = 0, h = 0;
    // The fields B and L were read from, written back in the report.
    std::string_view bField, lField;
    // A field named in a refusal as the user typed it ("1e300", not its value "1E+300").
    const auto typed = [&](bool latitude) {
      const std::string_view field = latitude ? bField : lField;
      return field.empty() ? NumberText(latitude ? b : l) : TrimBlanks(DecodeGbk(field.data(), static_cast<qsizetype>(field.size())));
    };
    const auto number = [&](double& v, std::string_view& field) {
      const bool read = items.number(v);
      field = items.lastNumberField();
      return read;
    };
    const bool pocket = engine_ == Engine::Series54;
    // The pocket engine tests each value as soon as it is read, and not for the xb layout.
    const bool early = pocket && layout_ != Layout::Blh;
    bool ok = true;
    if (layout_ == Layout::Lb) {
      ok = number(l, lField) && number(b, bField) && !(early && !checkB(name, typed, b, out));
    } else {
      ok = number(b, bField) && !(early && !checkB(name, typed, b, out)) && number(l, lField);
      if (ok && layout_ == Layout::Blh) ok = items.number(h);
    }
    // A line of more values than the layout (B, L, H read as "NO，B ，L") is named as such.
    if (ok && !items.recordEnds()) ok = false;
    if (!ok) {
      // Without a fault of the reading, a test refused the value (its message is in out).
      if (items.fault() != PointItems::Fault::None) refuse(out, items.faultMessage(name(), job_.InputFileName));
      return false;
    }
    // No test of L of its own: every longitude, 73°–90° E too, goes to the domain test below, which
    // refuses one more than 10° from the central meridian.
    if (!pocket && !checkB(name, typed, b, out)) return false;
    // The xb layout's H is a number every point has: an empty one is refused by the reading above
    // (it was written 0.00), and one beyond an elevation's range (3.5e38, written as 39 digits) here.
    if (layout_ == Layout::Blh && !ElevationFits(h)) {
      return refuse(out, FieldOverflowMessage(name(), QStringLiteral("高程"), items.lastNumberField()));
    }

    // The domain test every projection tool shares: minutes and seconds below 60, B within ±90°, L
    // within ±180° and near the central meridian.
    const GeographicInput in = ReadGeographicInput([&] { return name(); }, b, l, dms_, l0_, typed);
    if (!in.refusal.isEmpty()) return refuse(out, in.refusal);
    const double bDeg = in.b;
    const double dl = in.l - l0_;
    const ForwardResult f = compute(bDeg, dl);
    const double e = f.y + eastConstant_;
    const CheckResult c = check(f.x, f.y);
    if (!std::isfinite(f.x) || !std::isfinite(f.y) || !std::isfinite(f.gamma) || !std::isfinite(c.b) ||
        !std::isfinite(c.l)) {
      return refuse(out, name() + QStringLiteral("点位置在极点，无法投影，检查数据：") + typed(true));
    }
    if (!PlaneResultSound(system(), f.x, f.y)) return refuse(out, ResultOutsideMessage(name(), typed(true), typed(false)));
    // The name's bytes as written (a view of the record's, when they are ASCII).
    const std::string_view nameGbk = RecodedGbkBytes(nameBytes, s.name, s.nameGbk);
    // N and E go into the row and the report alike: their texts are written once.
    char northChars[MaskCharsBound(kNorthMask.size())], eastChars[MaskCharsBound(kEastMask.size())];
    const std::string_view north = Masked(f.x, northMask_, northChars), east = Masked(e, eastMask_, eastChars);
    writeRow(out.row, nameGbk, f, north, east, h);
    if (report_) {
      Block r(out.report, kBlockRoom + 3 * static_cast<qsizetype>(nameGbk.size()));
      writeKnown(r, nameGbk, b, l, bField, lField);
      writeResult(r, nameGbk, north, east, f.gamma, h);
      writeCheck(r, nameGbk, c);
    }
    return true;
  }

  static bool refuse(PointOutput& out, const QString& text) { return out.refuse(text, kForwardErrorTitle); }
  // name() gives the point's name.
  // typed(latitude) gives the field as typed.
  template <class Name, class Typed>
  static bool checkB(const Name& name, const Typed& typed, double b, PointOutput& out) {
    return b <= 90 || refuse(out, name() + QStringLiteral("点位置北纬值大于90，检查数据：") + typed(true));
  }

  bool openFiles() {
    const ForwardJob& job = job_;
    const QString duplicate = QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！");
    if (!input_.open(job.InputFileName)) return fail(CannotOpenMessage(job.InputFileName)).has_value();
    const bool report = !job.ReportFileName.isEmpty();
    if (SameFile(job.SaveFileName, job.InputFileName) || (report && SameFile(job.ReportFileName, job.InputFileName))) {
      ui_.message(duplicate, Buttons::Ok, Icon::Critical, kForwardTitle);
      return false;
    }
    if (report && SameFile(job.ReportFileName, job.SaveFileName)) {
      ui_.message(SameOutputsMessage(job.SaveFileName), Buttons::Ok, Icon::Critical, kForwardTitle);
      return false;
    }
    if (!MayReplaceOutputs(ui_, report ? QStringList{job.SaveFileName, job.ReportFileName} : QStringList{job.SaveFileName},
                           kForwardTitle)) {
      input_.close();
      return false;
    }
    if (!output_.open(job.SaveFileName, TextWriter::Mode::WholeOrNothing)) {
      return fail(CannotCreateMessage(job.SaveFileName)).has_value();
    }
    if (report && !report_file_.open(job.ReportFileName, TextWriter::Mode::WholeOrNothing)) {
      return fail(CannotCreateMessage(job.ReportFileName)).has_value();
    }
    return true;
  }

  // Always nullopt: the run ends refused.
  std::optional<int> fail(const QString& text) {
    ui_.message(text, Buttons::Ok, Icon::Critical, kForwardErrorTitle);
    input_.close();
    output_.discard();
    report_file_.discard();
    return std::nullopt;
  }

  static constexpr std::string_view kNorthMask = "#######0.000", kEastMask = "#########0.000";
  static std::string_view Masked(double v, const NumberMask& mask, char* chars) {
    return {chars, static_cast<size_t>(MaskChars(v, mask, Precision::Double, chars) - chars)};
  }

  // north and east: the texts of f.x and of f.y with the east constant through their masks.
  void writeRow(QByteArray& out, std::string_view name, const ForwardResult& f, std::string_view north,
                std::string_view east, double h) const {
    if (rows_ == Rows::None) return;
    // Only the xb input carries an elevation: without one the field stays empty, as the inverse
    // projection leaves it (a 0.00 would be contoured as ground at 0 m).
    const bool measured = layout_ == Layout::Blh;
    Block w(out, 3 * MaskedRoom(kEastMask) + kLineRoom + static_cast<qsizetype>(name.size()));
    w.bytes(name);
    if (rows_ == Rows::Cass) {
      w.put(",,");
      // The east with 500 km whatever the y mode.
      if (eastConstant_ == 500000) w.bytes(east);
      else w.masked(f.y + 500000, eastMask_);
      w.byte(',');
      w.bytes(north);
      w.byte(',');
      if (measured) w.masked(h, heightMask_);
    } else {
      w.byte(',');
      w.bytes(north);
      w.byte(',');
      w.bytes(east);
      if (rows_ == Rows::WithHeight) {
        w.byte(',');
        if (measured) w.masked(h, heightMask_);
      }
    }
    w.end();
  }

  void writeHeader(QByteArray& r) const {
    Line(r, u'\\' + FileNameOf(job_.ReportFileName));
    End(r);
    Line(r, u"正算报告");
    End(r);
    Line(r, engine_ == Engine::Numeric80 ? u"1980西安坐标系" : u"1954北京坐标系");
    End(r);
    Bare(r, Gbk(u"中央子午线="), job_.CentralMeridian);
    End(r);
    if (engine_ == Engine::Numeric54) {
      Line(r, job_.AngleUnitCode == AngleUnit::Dms ? u"经纬度单位jwd" : u"经纬度单位sjz");
    } else {
      Line(r, job_.YModeValue == YMode::Plus500km ? u"y 值含500公里常数" : u"y 为自然值");
    }
    End(r);
  }

  // The room of a point's report block beside its name (three times): two bare numbers, three masked
  // ones, three angles and some twenty lines.
  static constexpr qsizetype kBlockRoom = 2 * kNumberRoom + 3 * MaskedRoom(kEastMask) + 3 * kAngleRoom + 20 * kLineRoom;

  void writeKnown(Block& r, std::string_view name, double b, double l, std::string_view bField,
                  std::string_view lField) const {
    const ForwardTexts& t = texts_;
    if (engine_ == Engine::Series54) {
      r.line(t.known);
      r.end();
    }
    r.text(t.name, name);
    if (engine_ == Engine::Numeric54) r.end();
    r.bare("B=", b, bField);
    r.bare("L=", l, lField);
    r.end();
  }

  void writeResult(Block& r, std::string_view name, std::string_view north, std::string_view east, double gamma,
                   double h) const {
    const ForwardTexts& t = texts_;
    r.line(t.result);
    r.end();
    r.text(t.name, name);
    if (engine_ == Engine::Numeric54) r.end();
    r.text("N=", north);
    r.text("E=", east);
    if (h != 0) r.masked("H=", h, heightMask_);
    r.degrees("g=", gamma);
    r.end();
  }

  void writeCheck(Block& r, std::string_view name, const CheckResult& c) const {
    const ForwardTexts& t = texts_;
    r.line(t.check);
    r.end();
    r.text(t.name, name);
    if (engine_ != Engine::Series54) r.end();
    r.degrees("B=", c.b);
    r.degrees("L=", c.l + l0_);
    r.end();
  }

  const ForwardJob& job_;
  Engine engine_;
  Ui& ui_;
  const Parallelism parallelism_;
  TextReader input_;
  TextWriter output_;
  TextWriter report_file_;
  bool report_ = false;
  // Set before the first point and read by the workers.
  bool dms_ = false;
  double l0_ = 0;
  double eastConstant_ = 0;
  Layout layout_ = Layout::Bl;
  Rows rows_ = Rows::None;
  std::vector<Scratch> scratch_;
  // Taken once: a static's guard tested three times a point was a call each.
  const ForwardTexts& texts_ = Texts();
  // The masks' shapes, found once rather than for every number.
  const NumberMask northMask_{kNorthMask}, eastMask_{kEastMask}, heightMask_{"#####0.00"};
};

}  // namespace

QString ForwardOutputSuggestion(const QString& input, bool cass) {
  QString base = input;
  const QString tail = input.right(4).toLower();
  if (tail == u".txt" || tail == u".dat" || tail == u".ism" || tail == u".csv") base.chop(4);
  return TrimBlanks(cass ? base + QStringLiteral(".dat") : base + QStringLiteral("(正算成果).txt"));
}

QString ForwardReportName(const QString& output) {
  QString base = output;
  const QString tail = base.right(4).toLower();
  if (tail == u".txt" || tail == u".csv" || tail == u".dat") base.chop(4);
  if (base.endsWith(u"(正算成果)")) base.chop(6);
  return TrimBlanks(base) + QStringLiteral("(正算报告).zsb");
}

std::vector<BoundedBox<ForwardBoxes>> ForwardBoundedBoxes() {
  return {{MeridianBounds(QStringLiteral("中央子午线")), &ForwardBoxes::CentralMeridianText}};
}

const WindowModes& ForwardWindowModes() {
  static const WindowModes modes = {
      {"reader_bl", "Option4", "reader"},     {"reader_lb", "Option14", "reader"},      {"reader_blh", "Option7", "reader"},
      {"writer_plain", "Option5", "writer"},  {"writer_height", "Option8", "writer"},   {"writer_cass", "Option6", "writer"},
      {"system_54", "Option1", "worker"},     {"system_80", "Option10", "worker"},      {"system_54pc", "Option9", "worker"},
      {"with_report", "Check3", "outputs"},   {"without_report", "Check3", "outputs"},
  };
  return modes;
}

Made<ForwardJob> MakeForwardJob(const ForwardBoxes& boxes) {
  ForwardJob job;
  job.InputFileName = TrimBlanks(boxes.InputFileName);
  job.SaveFileName = TrimBlanks(boxes.SaveFileName);
  if (job.InputFileName == job.SaveFileName) return SameAsInputRefusal(kForwardTitle, QStringLiteral("Text4"));
  if (boxes.InputFileName.isEmpty()) {
    return BoxRefusal{QStringLiteral("请选择原始数据文件！"), QString(), Icon::None, QStringLiteral("Text3")};
  }
  // An empty meridian box would project every point on meridian 0.
  if (IsBlankField(boxes.CentralMeridianText)) {
    return BoxRefusal{QStringLiteral("中央子午线没有赋值！"), kForwardTitle, Icon::Critical, QStringLiteral("Text1")};
  }
  const Made<double> meridian = MeridianOfBox(boxes.CentralMeridianText, QStringLiteral("中央子午线"), boxes.dms,
                                              kForwardTitle, QStringLiteral("Text1"));
  if (!meridian) return meridian.refusal();
  job.CentralMeridian = meridian.job();
  job.AngleUnitCode = boxes.dms ? AngleUnit::Dms : AngleUnit::Degrees;
  job.YModeValue = boxes.yWith500km ? YMode::Plus500km : YMode::Natural;
  job.system = boxes.system;
  job.InputLayoutCode = boxes.layout;
  job.rows = boxes.rows;
  if (boxes.report) job.ReportFileName = ForwardReportName(job.SaveFileName);
  return job;
}

std::optional<int> GaussForwardMulti54(const ForwardJob& job, Ui& ui, const WindowAction& unloadWindow,
                                       const Parallelism& parallelism) {
  return ForwardRun(job, ForwardSystem::Numeric54, ui, parallelism).run(unloadWindow);
}

std::optional<int> GaussForwardMulti80(const ForwardJob& job, Ui& ui, const WindowAction& unloadWindow,
                                       const Parallelism& parallelism) {
  return ForwardRun(job, ForwardSystem::Numeric80, ui, parallelism).run(unloadWindow);
}

std::optional<int> GaussForwardMultiSeries54(const ForwardJob& job, Ui& ui, const WindowAction& unloadWindow,
                                             const Parallelism& parallelism) {
  return ForwardRun(job, ForwardSystem::Series54, ui, parallelism).run(unloadWindow);
}

std::optional<int> GaussForwardMulti(const ForwardJob& job, Ui& ui, const WindowAction& unloadWindow,
                                     const Parallelism& parallelism) {
  switch (job.system) {
    case ForwardSystem::Numeric54: return GaussForwardMulti54(job, ui, unloadWindow, parallelism);
    case ForwardSystem::Numeric80: return GaussForwardMulti80(job, ui, unloadWindow, parallelism);
    case ForwardSystem::Series54: return GaussForwardMultiSeries54(job, ui, unloadWindow, parallelism);
  }
  return std::nullopt;
}

}  // namespace velmora
