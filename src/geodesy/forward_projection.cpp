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
// each rounded to 9 decimals (powers of cos Bf as std::pow).
//
// Pocket-computer engine (1954, series in t = tan B and η²): full double precision, no rounding;
// k 6367558.49686, arc coefficients 32005.78006, 133.92133, 0.7031, c 6399698.9018,
// e′² 0.006738525415; every sine, cosine and tangent takes degrees × 0.0174533, while l and the
// arc's linear term take degrees × π/180. Its check uses the closed-form footpoint
//   Bf° = β° + sβ·cos β·(0.005051773759 − (2.983718e-05 − 2.38209e-07·sβ²)·sβ²)·D.
//
// Mended faults:
// - A value that is not a number where one belongs, or a record cut short by the end of the file,
//   ran on with garbage or stopped with a system error; the run now names the point in a message,
//   closes its files (rows written stay) and shows no completion. Blank values at the end of a file
//   are its normal end.
// - B = 90 passes the range check, and the formulas then divide by cos 90°; a point whose results
//   are not finite is refused like a range error, so no file ever holds "inf" or "nan".
// - Report line 1 was the path from its last "\"; a path without one (every path on Linux) had
//   none. It is now "\" and the name after the last separator of either kind.
// - An input or output that cannot be opened, or an output naming the input, is refused with a
//   message before anything is written.
// - The point count is 32-bit (it was a 16-bit counter).
// - Only B > 90 was refused: a latitude below −90° (B = −95.3) was projected and written, and the
//   pocket engine never tested B in the xb layout. Every engine now refuses a latitude beyond ±90°,
//   and a result beyond the meridian arc to the pole or farther east than that from the central
//   meridian, naming the point; the run stops there (rows written stay).
#include "geodesy/forward_projection.h"

#include <cmath>

#include "geodesy/angle_text.h"
#include "geodesy/decimal_rounding.h"
#include "geodesy/domain.h"
#include "geodesy/point_items.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "geodesy/geodesy_state.h"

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
  const double lDeg = R9(dl);                          // 1
  const double cB = R9(std::cos(b * d));               // 2
  const double c2 = R9(cB * cB);                       // 3
  const double sB = R9(std::sin(b * d));               // 4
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
  const double cb = R9(std::cos(beta));                // 2
  const double sb = R9(std::sin(beta));
  const double c2b = R9(cb * cb);                      // 3
  const double f1 = R9(k.f2 + k.f3 * c2b);             // 4
  const double f2 = R9(k.f1 + f1 * c2b);               // 5
  const double f3 = R9(k.f0 + f2 * c2b);               // 6
  const double delta = R9(f3 * 1e-10 * sb * cb);       // 7
  const double bf = R9(beta + delta);                  // 8
  const double cf = R9(std::cos(bf));                  // 9
  const double c2f = R9(cf * cf);
  const double sf = R9(std::sin(bf));
  const double m1 = R9(-k.nf2 * c2f);                  // 10
  const double m2 = R9(k.nf4 * std::pow(cf, 4));
  const double m3 = R9(-k.nf6 * std::pow(cf, 6));
  const double m4 = R9(k.nf8 * std::pow(cf, 8));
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

enum class Engine { Numeric54, Numeric80, Series54 };

class ForwardRun {
 public:
  ForwardRun(Engine engine, GeodesyState state, Ui& ui) : engine_(engine), state_(state), ui_(ui) {}

  bool run(const WindowAction& unloadWindow) {
    JobParameters& job = state_.job;
    job.RunCounter = 0;
    if (!openFiles()) return false;
    const GeodesyPointBlock& g = state_.geodesy;
    report_ = g.ReportFlag == u"y";
    if (report_) writeHeader();
    const bool dms = g.AngleUnitCode == u"jwd";
    const double l0 = toDegrees(g.CentralMeridian, dms);
    const QString& layout = g.InputLayoutCode;
    const bool pocket = engine_ == Engine::Series54;
    PointItems items(input_);
    QString name;
    double h = 0;
    while (items.nextName(name)) {
      double b = 0, l = 0;
      // The pocket engine tests each value as soon as it is read, and not for the xb layout.
      const bool early = pocket && layout != u"xb";
      bool ok = true;
      if (layout == u"nlb") {
        ok = items.number(l) && !(early && !checkL(name, l)) && items.number(b) && !(early && !checkB(name, b));
      } else {
        ok = items.number(b) && !(early && !checkB(name, b)) && items.number(l) && !(early && !checkL(name, l));
        if (ok && layout == u"xb") ok = items.number(h, true);
      }
      if (!ok) {
        if (items.fault() != PointItems::Fault::None) fail(items.faultMessage(name));
        return false;
      }
      if (!pocket && (!checkB(name, b) || !checkL(name, l))) return false;

      const double bDeg = toDegrees(b, dms);
      if (!LatitudeInDomain(bDeg)) return fail(LatitudeOutsideMessage(name, b));
      const double dl = toDegrees(l, dms) - l0;
      const ForwardResult f = compute(bDeg, dl);
      const double e = f.y + (g.YModeValue == 500 ? 500000 : 0);
      const CheckResult c = check(f.x, f.y);
      if (!std::isfinite(f.x) || !std::isfinite(f.y) || !std::isfinite(f.gamma) || !std::isfinite(c.b) ||
          !std::isfinite(c.l)) {
        fail(name + QStringLiteral("点位置在极点，无法投影，检查数据：") + NumberText(b));
        return false;
      }
      if (!PlaneResultSound(system(), f.x, f.y)) return fail(ResultOutsideMessage(name, b, l));
      // The name goes into up to four lines: encoded once.
      name_.resize(0);
      AppendGbk(name, name_);
      if (report_) writeKnown(b, l);
      writeRow(f, e, h);
      if (report_) writeResult(f, e, h);
      ++job.RunCounter;
      if (report_) writeCheck(c, l0);
    }
    input_.close();
    const bool written = output_.commit() && (!report_ || report_file_.commit());
    if (!written) {
      fail(QStringLiteral("数据写入失败，请检查磁盘与路径：") + job.SecondFileName);
      return false;
    }
    if (unloadWindow) unloadWindow();
    ui_.message(QStringLiteral("已完成") + NumberText(job.RunCounter) + QStringLiteral(" 个点数据正算，文件名为：") +
                    job.SecondFileName + QStringLiteral("。"),
                Buttons::Ok, Icon::Exclamation, QStringLiteral("高斯正算信息提示。"));
    return true;
  }

 private:
  static double toDegrees(double v, bool dms) { return dms ? DmsNumberToDegrees(v) : v; }

  GeodeticSystem system() const {
    return engine_ == Engine::Numeric80 ? GeodeticSystem::Xian1980 : GeodeticSystem::Beijing1954;
  }
  ForwardResult compute(double b, double dl) const {
    return engine_ == Engine::Series54 ? PocketForward(b, dl) : RoundedNumericForward(system(), b, dl);
  }
  CheckResult check(double x, double y) const {
    return engine_ == Engine::Series54 ? PocketCheck(x, y) : RoundedNumericCheck(system(), x, y);
  }

  bool openFiles() {
    const JobParameters& job = state_.job;
    const QString duplicate = QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！");
    if (!input_.open(job.InputFileName)) return fail(CannotOpenMessage(job.InputFileName));
    const bool report = state_.geodesy.ReportFlag == u"y";
    if (SameFile(job.SecondFileName, job.InputFileName) || (report && SameFile(job.AuxFileName, job.InputFileName))) {
      ui_.message(duplicate, Buttons::Ok, Icon::Critical, kForwardTitle);
      return false;
    }
    if (!output_.open(job.SecondFileName)) return fail(CannotCreateMessage(job.SecondFileName));
    if (report && !report_file_.open(job.AuxFileName)) return fail(CannotCreateMessage(job.AuxFileName));
    return true;
  }

  bool fail(const QString& text) {
    ui_.message(text, Buttons::Ok, Icon::Critical, kForwardErrorTitle);
    input_.close();
    output_.commit();
    report_file_.commit();
    return false;
  }

  bool checkB(const QString& name, double b) {
    if (b <= 90) return true;
    return fail(name + QStringLiteral("点位置北纬值大于90，检查数据：") + NumberText(b));
  }
  bool checkL(const QString& name, double l) {
    if (l >= 90) return true;
    return fail(name + QStringLiteral("点位置经度值小于90，检查数据：") + NumberText(l));
  }

  void writeRow(const ForwardResult& f, double e, double h) {
    const QString& code = state_.job.OutputFormatCode;
    TextWriter& w = output_;
    if (code == u"pm" || code == u"xb") {
      w.writeBytes(name_);
      w.writeAscii(",");
      w.writeMask(f.x, "#######0.000");
      w.writeAscii(",");
      w.writeMask(e, "#########0.000");
      if (code == u"xb") {
        w.writeAscii(",");
        w.writeMask(h, "#####0.00");
      }
      w.endLine();
    } else if (code == u"cass") {
      w.writeBytes(name_);
      w.writeAscii(",,");
      w.writeMask(f.y + 500000, "#########0.000");
      w.writeAscii(",");
      w.writeMask(f.x, "#######0.000");
      w.writeAscii(",");
      w.writeMask(h, "#####0.00");
      w.endLine();
    }
  }

  void line(QStringView text) { report_file_.writeLine(text); }
  // "点名：" and the point's name.
  void nameLine() {
    report_file_.write(u"点名：");
    report_file_.writeBytes(name_);
    report_file_.endLine();
  }
  // A label and an angle's D°MM′SS.SSSS″ text.
  void angleLine(const char* label, double degrees) {
    report_file_.writeWith([&](QByteArray& out) {
      out.append(label);
      AppendDegreesToDmsGbk(out, degrees);
      out.append("\r\n", 2);
    });
  }
  void empty() { report_file_.endLine(); }
  void bareLine(const char* label, double v) {
    report_file_.writeAscii(label);
    report_file_.writeBare(v);
    report_file_.endLine();
  }
  void maskLine(const char* label, double v, const char* mask) {
    report_file_.writeAscii(label);
    report_file_.writeMask(v, mask);
    report_file_.endLine();
  }

  void writeHeader() {
    const GeodesyPointBlock& g = state_.geodesy;
    line(u'\\' + FileNameOf(state_.job.AuxFileName));
    empty();
    line(QStringLiteral("正算报告"));
    empty();
    line(engine_ == Engine::Numeric80 ? QStringLiteral("1980西安坐标系") : QStringLiteral("1954北京坐标系"));
    empty();
    report_file_.write(QStringLiteral("中央子午线="));
    report_file_.writeBare(g.CentralMeridian);
    report_file_.endLine();
    empty();
    if (engine_ == Engine::Numeric54) {
      line(QStringLiteral("经纬度单位") + g.AngleUnitCode);
    } else {
      line(g.YModeValue == 500 ? QStringLiteral("y 值含500公里常数") : QStringLiteral("y 为自然值"));
    }
    empty();
  }

  void writeKnown(double b, double l) {
    if (engine_ == Engine::Series54) {
      line(u"已知点");
      empty();
    }
    nameLine();
    if (engine_ == Engine::Numeric54) empty();
    bareLine("B=", b);
    bareLine("L=", l);
    empty();
  }

  void writeResult(const ForwardResult& f, double e, double h) {
    line(u"计算结果");
    empty();
    nameLine();
    if (engine_ == Engine::Numeric54) empty();
    maskLine("N=", f.x, "#######0.000");
    maskLine("E=", e, "#########0.000");
    if (h != 0) maskLine("H=", h, "#####0.00");
    angleLine("g=", f.gamma);
    empty();
  }

  void writeCheck(const CheckResult& c, double l0) {
    line(u"反算校核");
    empty();
    nameLine();
    if (engine_ != Engine::Series54) empty();
    angleLine("B=", c.b);
    angleLine("L=", c.l + l0);
    empty();
  }

  Engine engine_;
  GeodesyState state_;
  Ui& ui_;
  TextReader input_;
  TextWriter output_;
  TextWriter report_file_;
  QByteArray name_;  // GBK bytes of the point's name
  bool report_ = false;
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

bool GaussForwardMulti54(GeodesyState state, Ui& ui, const WindowAction& unloadWindow) {
  return ForwardRun(Engine::Numeric54, state, ui).run(unloadWindow);
}
bool GaussForwardMulti80(GeodesyState state, Ui& ui, const WindowAction& unloadWindow) {
  return ForwardRun(Engine::Numeric80, state, ui).run(unloadWindow);
}
bool GaussForwardMultiSeries54(GeodesyState state, Ui& ui, const WindowAction& unloadWindow) {
  return ForwardRun(Engine::Series54, state, ui).run(unloadWindow);
}

}  // namespace velmora
