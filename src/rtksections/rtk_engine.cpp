#include "rtksections/rtk_engine.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "fieldcalc/feature_codes.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "rtksections/rtk_codes.h"
#include "rtksections/rtk_depth.h"
#include "rtksections/rtk_geometry.h"
#include "rtksections/rtk_onestep_port.h"
#include "rtksections/rtk_writers.h"
#include "rtksections/rtksections_state.h"

namespace velmora {
namespace {

const QString kCr = QStringLiteral("\r");
const QString kTitleHint = QStringLiteral("RTK坐标数据格式改算提示！");
const QString kTitleCodes = QStringLiteral("RTK坐标数据格式改算提示");
const QString kTitleError = QStringLiteral("DERuda改算错误提示！");
const QString kTitleAuto = QStringLiteral("DERuda自动判字符定义！");
const QString kTitleCheck = QStringLiteral("RTK坐标格式数据检查");
const QString kNoticeA = QStringLiteral("已终止运行，请修改数据代码!");
const QString kNoticeB = QStringLiteral("已终止程序运行，请注意修改数据代码!");

// Point `from` of `source` into slot `to` of `target`: moved (the source's entries are left empty).
void MovePoint(RtkPointArrays& source, int from, RtkPointArrays& target, int to) {
  target.RtkNames[to] = std::move(source.RtkNames[from]);
  target.RtkNorthings[to] = std::move(source.RtkNorthings[from]);
  target.RtkEastings[to] = std::move(source.RtkEastings[from]);
  target.RtkElevations[to] = std::move(source.RtkElevations[from]);
  target.RtkCodes[to] = std::move(source.RtkCodes[from]);
}

// Point `from` copied into slot `to` of the same arrays.
void CopyPoint(RtkPointArrays& points, int from, int to) {
  points.RtkNames[to] = points.RtkNames[from];
  points.RtkNorthings[to] = points.RtkNorthings[from];
  points.RtkEastings[to] = points.RtkEastings[from];
  points.RtkElevations[to] = points.RtkElevations[from];
  points.RtkCodes[to] = points.RtkCodes[from];
}

QString ElevationText(const RtkElevation& elevation) {
  if (const QString* text = std::get_if<QString>(&elevation)) return *text;
  return PlainNumberLeadingZero(std::get<double>(elevation));
}

// One call of the engine: the section in the shared arrays and what the steps share.
class SectionRun {
 public:
  SectionRun(RtkSectionsState state, Ui& ui, RtkOneStepPort& port, RtkLines* report, RtkWriterStage& writers,
             RtkEngineBuffers& buffers)
      : state_(state), job_(state.rtk), pts_(state.rtkPoints), ui_(ui), port_(port), report_(report),
        writers_(writers), station_(state.current.CurrentStationText), b_(buffers), d_(buffers.d),
        section_(buffers.section) {}

  RtkSectionOutcome run() {
    job_.RtkErrorFlag = false;
    job_.LeftEndCode = false;
    job_.RightEndCode = false;
    n_ = state_.current.PointCount;
    if (n_ > RtkPointArrays::kMaxPoints) {
      ui_.message(RtkTooManyPointsMessage(station_), Buttons::Ok, Icon::Critical, kTitleCheck);
      return stop();
    }
    if (pts_.capacity() < n_) pts_.resize(n_);
    if (job_.WaterDepthMode == WaterDepthHandling::FromSurface && !waterSurface()) return stopAndClose();
    if (!undefinedCodes()) return stopAndClose();
    if (!codeCounts()) return stop();
    if (!modeChecks()) return stop();
    if (principal_ > 1) {
      ui_.message(ShortExcerpt(station_) + QStringLiteral(" 有原则错误 ") + NumberText(principal_) + QStringLiteral(" ，改算未成功，请检查数据！"),
                  Buttons::Ok, Icon::Critical, kTitleCheck);
      state_.check.ProcessedCount = 0;
      return stop();
    }
    endPoints();
    if (!distances()) return stop();
    RtkExchangeSort(d_, pts_, n_);
    labelsAndCentre();
    if (!writers_.writeSection(state_, section_)) return stop();
    state_.current.PointCount = 1;
    return RtkSectionOutcome::Written;
  }

 private:
  RtkSectionOutcome stop() {
    job_.RtkErrorFlag = true;
    return RtkSectionOutcome::Stopped;
  }
  RtkSectionOutcome stopAndClose() {
    stop();
    port_.unloadWindow();
    return RtkSectionOutcome::StoppedAndClosed;
  }
  // An OK/Cancel question: OK counts a warning and goes on.
  bool warn(const QString& text, const QString& title) {
    if (ui_.message(text, Buttons::OkCancel, Icon::Question, title) != Answer::Ok) return false;
    ++job_.RtkWarningCount;
    return true;
  }

  bool waterSurface() {
    int count = 0;
    for (int i = 1; i <= n_; ++i) {
      if (!RtkCodeTrimmedUpperIs(pts_.RtkCodes[i], "S")) continue;
      ++count;
      if (count == 1) level1_ = RtkElevationValue(pts_.RtkElevations[i]);
      if (count == 2) level2_ = RtkElevationValue(pts_.RtkElevations[i]);
    }
    bool go = true;
    if (count == 0) go = warn(station_ + kCr + kCr + QStringLiteral("横断面没有水面s代码，将不进行水深计算，继续运行?"), kTitleHint);
    if (go && count > 2) go = warn(station_ + kCr + kCr + QStringLiteral(" 横断面水面代码输入超过2个，继续运行?"), kTitleHint);
    if (go && count >= 2 && std::fabs(level1_ - level2_) > 0.1) {
      go = warn(station_ + kCr + kCr + NumberText(level1_) + QStringLiteral("---") + NumberText(level2_) + kCr + kCr +
                    QStringLiteral("这个横断面两个水位差超过10cm，继续运行?"),
                kTitleHint);
    }
    if (!go) ui_.message(kNoticeA, Buttons::Ok, Icon::Information, kTitleError);
    return go;
  }

  bool undefinedCodes() {
    const WaterDepthHandling mode = job_.WaterDepthMode;
    for (int i = 1; i <= n_; ++i) {
      QString& code = pts_.RtkCodes[i];
      if (RtkClassifyCode(code) != RtkCodeKind::Undefined) continue;
      if (report_) {
        report_->write(pts_.RtkNames[i] + QLatin1Char(',') + code + QLatin1Char(',') + pts_.RtkEastings[i] + QLatin1Char(',') +
                       pts_.RtkNorthings[i] + QLatin1Char(',') + ElevationText(pts_.RtkElevations[i]));
        report_->endLine();
      }
      job_.UndefinedCodeCount += 1;
      if (mode == WaterDepthHandling::Ignored) {
        ui_.message(ShortExcerpt(station_) + QStringLiteral("---发现非定义代码： ") + code + kCr + kCr + QStringLiteral("该代码在保存数据成果时已经自动清除。"),
                    Buttons::Ok, Icon::Information, kTitleError);
        code.clear();
      } else if (mode == WaterDepthHandling::Kept) {
        if (!code.contains(u'+') && !code.contains(u'-')) code.clear();
      } else if (mode == WaterDepthHandling::Direct || mode == WaterDepthHandling::FromSurface) {
        QString depthText;
        const double depth = SplitRtkDepth(code, depthText);
        // A depth is added to the elevation: "1O.5" is no depth, not 1 m.
        if (!depthText.isEmpty() && !StrictNumber(depthText)) {
          ui_.message(pts_.RtkNames[i] + kCr + kCr + QStringLiteral("水深“") + ShortExcerpt(depthText) +
                          QStringLiteral("”不是数字，改算停止。"),
                      Buttons::Ok, Icon::Critical, kTitleError);
          return false;
        }
        if (depth > job_.DepthMode || depth < -job_.DepthMode) {
          if (!warn(pts_.RtkNames[i] + kCr + kCr + depthText + QStringLiteral(" 水深值很大，确定数据正确继续计算。"), kTitleError)) {
            ui_.message(kNoticeB, Buttons::Ok, Icon::Information, kTitleError);
            return false;
          }
        }
        if (mode == WaterDepthHandling::Direct) {
          pts_.RtkElevations[i] = RtkElevationValue(pts_.RtkElevations[i]) + depth;
        } else if (level1_ != 0) {
          pts_.RtkElevations[i] = level1_ + depth;
        }
        // What is left of the code once the depth is cut off is cleared when still undefined (abc,
        // xyz of xyz-1.2), as the summary tells: only a known code reaches the results.
        if (RtkClassifyCode(code) == RtkCodeKind::Undefined) code.clear();
      }
    }
    return true;
  }

  // Yes stops the run; No counts a principal error.
  bool askCount(int count, const QString& what) {
    if (count <= 1) return true;
    const QString text = station_ + QStringLiteral(" 有 ") + NumberText(count) + what;
    if (ui_.message(text, Buttons::YesNo, Icon::Question, kTitleCodes) == Answer::Yes) return false;
    ++principal_;
    return true;
  }

  bool codeCounts() {
    int hz = 0, hy = 0, dx = 0;
    for (int i = 1; i <= n_; ++i) {
      const QString& code = pts_.RtkCodes[i];
      if (RtkCodeLowerIs(code, "hz")) {
        job_.LeftEndCode = true;
        ++hz;
      } else if (RtkCodeLowerIs(code, "hy")) {
        job_.RightEndCode = true;
        ++hy;
      } else if (RtkCodeLowerIs(code, "dx")) {
        ++dx;
      } else if (RtkCodeLowerIs(code, "n")) {
        job_.RtkMidIndex = static_cast<int16_t>(i);
        ++headers_;
      }
    }
    return askCount(hz, QStringLiteral(" 个hz字符定义，请检查数据！")) &&
           askCount(hy, QStringLiteral(" 个hy字符定义，请检查数据！")) &&
           askCount(dx, QStringLiteral(" 个 dx 字符定义，请检查数据！")) &&
           askCount(headers_, QStringLiteral(" 个 n 字符定义，请检查数据！"));
  }

  bool modeChecks() {
    const QString mode = RtkDirectionCode(job_.RtkDirectionMode);
    if (mode == u"auto") {
      QString text;
      if (!job_.LeftEndCode) {
        text += u"没有左端点符号 hz 输入！";
        ++principal_;
      }
      if (!job_.RightEndCode) {
        text += u"没有右端点符号 hy 输入！";
        ++principal_;
      }
      if (!text.isEmpty()) {
        const QString message = station_ + QStringLiteral(" 断面 : ") + text + QStringLiteral("\r\n请结束改算，检查数据！ ");
        if (ui_.message(message, Buttons::YesNo, Icon::Question, kTitleAuto) == Answer::Yes) return false;
        ++principal_;
      }
    } else if (mode == u"mid" && headers_ == 0) {
      // Without a header point there is no centre to measure from: an earlier section's index would
      // be used. The section is refused like one with principal errors.
      ui_.message(ShortExcerpt(station_) + QStringLiteral(" 从中桩向两侧改算没发现题头n "), Buttons::Ok, Icon::Critical, kTitleCodes);
      state_.check.ProcessedCount = 0;
      return false;
    }
    return true;
  }

  int firstCoded(std::string_view code) const {
    for (int i = 1; i <= n_; ++i) {
      if (RtkCodeLowerIs(pts_.RtkCodes[i], code)) return i;
    }
    return 0;
  }
  // Swaps the first point coded `code` into `slot`; the centre index follows a header point moved.
  void swapInto(std::string_view code, int slot, int16_t* mid) {
    const int i = firstCoded(code);
    if (i == 0) return;
    pts_.swapPoints(i, slot);
    if (mid && *mid == slot) *mid = static_cast<int16_t>(i);
  }

  void endPoints() {
    const QString mode = RtkDirectionCode(job_.RtkDirectionMode);
    if (mode == u"z_y_zhixian") {
      swapInto("hz", 1, nullptr);
    } else if (mode == u"y_z_zhixian") {
      swapInto("hy", 1, nullptr);
    } else if (mode == u"auto") {
      swapInto("hz", 1, nullptr);
      swapInto("hy", n_, nullptr);
    } else if (mode == u"mid") {
      // Only a point coded exactly n is the header: a code such as NDQ or ZN merely begins or ends
      // with the letter.
      job_.RtkMidIndex = static_cast<int16_t>(firstCoded("n"));
      swapInto("hz", 1, &job_.RtkMidIndex);
      swapInto("hy", n_, &job_.RtkMidIndex);
    }
  }

  // The coordinates of points 1..n as numbers, read once for all the distances and bearings.
  void readCoordinates() {
    b_.north.resize(static_cast<size_t>(n_) + 1);
    b_.east.resize(static_cast<size_t>(n_) + 1);
    for (int i = 1; i <= n_; ++i) {
      b_.north[i] = RtkNorthing(pts_, i);
      b_.east[i] = RtkEasting(pts_, i);
    }
  }
  double azimuth(int from, int to) const {
    return RtkAzimuth(b_.north[from], b_.east[from], b_.north[to], b_.east[to], kRtkPi);
  }
  double distance(int i, int j) const { return RtkDistance(b_.north[i], b_.east[i], b_.north[j], b_.east[j]); }
  bool coincide(int i, int j) const { return b_.north[i] == b_.north[j] && b_.east[i] == b_.east[j]; }

  bool distances() {
    const QString mode = RtkDirectionCode(job_.RtkDirectionMode);
    const double lambda = job_.RtkOffsetLimit * 2 * kRtkPi / 360;
    const bool correct = job_.RtkOffsetCorrection;
    d_.assign(static_cast<size_t>(n_) + 1, 0.0);
    if (n_ < 1) return true;
    readCoordinates();
    const bool straight = mode == u"z_y_zhixian" || mode == u"auto" || mode == u"y_z_zhixian";
    // Distances along the line between the ends, or from the centre towards them: ends that
    // coincide give no line, and the section is refused rather than written at made-up distances.
    if ((straight || mode == u"mid") && n_ > 1 && coincide(1, n_)) {
      ui_.message(ShortExcerpt(station_) + QLatin1Char(' ') + RtkCoincidingEndsMessage(pts_, n_), Buttons::Ok, Icon::Critical,
                  kTitleCheck);
      state_.check.ProcessedCount = 0;
      return false;
    }
    if (straight) {
      const double sign = mode == u"y_z_zhixian" ? -1.0 : 1.0;
      const double a0 = azimuth(1, n_);
      for (int i = 2; i <= n_; ++i) {
        double d = distance(1, i);
        if (correct) {
          const double delta = std::fabs(a0 - azimuth(1, i));
          if (delta > lambda) d *= std::cos(delta);
        }
        d_[i] = sign * d;
      }
    } else if (mode == u"z_y_zhexian" || mode == u"y_z_zhexian") {
      const double sign = mode == u"y_z_zhexian" ? -1.0 : 1.0;
      for (int i = 2; i <= n_; ++i) d_[i] = d_[i - 1] + sign * distance(i - 1, i);
    } else if (mode == u"mid") {
      return midRebuild(lambda, correct);
    }
    return true;
  }

  bool midRebuild(double lambda, bool correct) {
    const int c = job_.RtkMidIndex;
    const double a1 = azimuth(c, 1);
    const double a2 = azimuth(c, n_);
    const double lowCone = 60.0 / 180.0 * kRtkPi;
    const double highCone = 300.0 / 180.0 * kRtkPi;
    std::vector<std::pair<int, double>>& list = b_.list;  // (old index, distance)
    std::vector<int>& onCentre = b_.onCentre;
    list.clear();
    onCentre.clear();
    // Distance and bearing from the centre, once a point: both sides look at every point.
    b_.rho.resize(static_cast<size_t>(n_) + 1);
    b_.bearing.resize(static_cast<size_t>(n_) + 1);
    for (int i = 1; i <= n_; ++i) {
      if (i == c || coincide(c, i)) continue;
      b_.rho[i] = distance(c, i);
      b_.bearing[i] = azimuth(c, i);
    }
    auto side = [&](double base, double sign) {
      for (int i = 1; i <= n_; ++i) {
        if (i == c) continue;
        if (coincide(c, i)) {
          if (sign < 0) onCentre.push_back(i);
          continue;
        }
        const double rho = b_.rho[i];
        const double delta = std::fabs(base - b_.bearing[i]);
        if (delta > lowCone && delta < highCone) continue;
        const double d = correct && delta > lambda ? rho * std::cos(delta) : rho;
        list.emplace_back(i, sign * d);
      }
    };
    side(a1, -1.0);
    side(a2, 1.0);
    // A point off both directions (more than 60° from each) belongs to neither side: it is left out of
    // the section, and named, so that no measured point is lost without a word.
    std::vector<int>& placed = b_.placed;
    placed.assign(static_cast<size_t>(n_) + 1, 0);
    for (const auto& entry : list) placed[entry.first] = 1;
    for (int i = 1; i <= n_; ++i) {
      if (i == c || coincide(c, i) || placed[i]) continue;
      state_.rtk.RtkLeftOutPoints << TrimBlanks(station_) + QLatin1Char(' ') + TrimBlanks(pts_.RtkNames[i]);
    }
    // A point on the centre itself (a dx point under the header) has no direction: it is kept once,
    // at distance 0, just before the centre.
    for (int i : onCentre) list.emplace_back(i, 0.0);
    list.emplace_back(c, 0.0);
    if (static_cast<int>(list.size()) > kRtkMidRebuildBound) {
      ui_.message(RtkTooManyPointsMessage(station_), Buttons::Ok, Icon::Critical, kTitleCheck);
      return false;
    }
    // The points are moved into their new places; a point listed twice (on both sides) is copied the
    // second time. The arrays are exchanged with the buffers', so the texts keep their storage.
    RtkPointArrays& rebuilt = b_.rebuilt;
    const int m = static_cast<int>(list.size());
    rebuilt.resize(m);
    d_.assign(static_cast<size_t>(m) + 1, 0.0);
    placed.assign(static_cast<size_t>(n_) + 1, 0);
    for (int k = 1; k <= m; ++k) {
      const int i = list[k - 1].first;
      if (const int at = placed[i]) {
        CopyPoint(rebuilt, at, k);
      } else {
        MovePoint(pts_, i, rebuilt, k);
        placed[i] = k;
      }
      d_[k] = list[k - 1].second;
      if (i == c) job_.RtkMidIndex = static_cast<int16_t>(k);
    }
    std::swap(pts_, rebuilt);
    n_ = m;
    state_.current.PointCount = m;
    return true;
  }

  void labelsAndCentre() {
    for (int i = 1; i <= n_; ++i) {
      QString& code = pts_.RtkCodes[i];
      if (code != QLatin1String("n") && RtkCodeTrimmedUpperIs(code, "N")) code = QStringLiteral("n");
    }
    RtkRebasedDistanceTextsInto(d_, n_, section_.SectionDistances, section_.values);
    section_.SectionLabels.resize(static_cast<size_t>(n_) + 1);
    for (int i = 1; i <= n_; ++i) RtkLabelInto(section_.SectionDistances[i], pts_.RtkCodes[i], section_.SectionLabels[i]);
    int k = RtkCentreIndexByLabel(section_.SectionLabels, n_);
    const bool hasDx = n_ >= 1 && RtkUpperEndsWith(section_.SectionLabels[k], "DX");
    if (!hasDx && state_.rtk.RtkCheckFlag && state_.rtk.RtkYesNoOption) {
      // The header stands for the centre: only a point coded exactly n, not a code ending in n.
      for (int i = 1; i <= n_; ++i) {
        if (QStringView(pts_.RtkCodes[i]).trimmed() != QLatin1String("n")) continue;
        k = i;
        QString& label = section_.SectionLabels[i];
        label = (label.left(label.size() - 1) + QStringLiteral("dx")).trimmed();
        pts_.RtkCodes[i] = QStringLiteral("dx");
        break;
      }
    }
    state_.current.CentreIndex = k;
  }

  RtkSectionsState state_;
  RtkJob& job_;
  RtkPointArrays& pts_;
  Ui& ui_;
  RtkOneStepPort& port_;
  RtkLines* report_;
  RtkWriterStage& writers_;
  const QString station_;
  RtkEngineBuffers& b_;
  std::vector<double>& d_;
  RtkSection& section_;
  int n_ = 0;
  double level1_ = 0;
  double level2_ = 0;
  int headers_ = 0;
  int principal_ = 0;
};

}  // namespace

QString RtkTooManyPointsMessage(const QString& station) {
  return ShortExcerpt(station) + QStringLiteral(" 断面点数超过300个，改算停止，请检查数据！");
}

RtkSectionOutcome ProcessRtkSectionInto(RtkSectionsState state, Ui& ui, RtkOneStepPort& port, RtkLines* report,
                                        RtkWriterStage& writers, RtkEngineBuffers* buffers) {
  if (buffers) return SectionRun(state, ui, port, report, writers, *buffers).run();
  RtkEngineBuffers own;
  return SectionRun(state, ui, port, report, writers, own).run();
}

RtkSectionOutcome ProcessRtkSection(RtkSectionsState state, Ui& ui, RtkOneStepPort& port, TextWriter* report,
                                    RtkWriterStage& writers, RtkEngineBuffers* buffers) {
  if (!report) return ProcessRtkSectionInto(state, ui, port, nullptr, writers, buffers);
  // The lines are built in storage kept by the thread, then handed to the report as they stand.
  thread_local RtkLines lines;
  lines.clear();
  const RtkSectionOutcome outcome = ProcessRtkSectionInto(state, ui, port, &lines, writers, buffers);
  const std::string_view bytes = lines.bytes();
  if (!bytes.empty()) report->writeBytes(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return outcome;
}

}  // namespace velmora
