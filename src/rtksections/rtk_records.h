#pragma once
// The RTK tools' job and point arrays. Every RTK dialog copies its choices into RtkJob and calls its
// worker; the points of the one section being processed are held in RtkPointArrays.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace velmora {

// An elevation as the RTK tools hold it: the text of the coordinate file, or a number once a water
// depth has changed it. The writers write the two differently (a text as it stands, a number bare).
using RtkElevation = std::variant<QString, double>;

// How the RTK tools measure a section's distances (the windows' 检查模式 / 改算模式), by the words the
// settings files hold: "auto" from hz to hy on a straight line, "z_y_zhixian"/"y_z_zhixian" from the
// left or right end on a straight line, "z_y_zhexian"/"y_z_zhexian" along the polyline from the left
// or right end, "mid" from the centre to both ends, "zdy" (名称待定) no rule.
enum class RtkDirection { Auto, LeftStraight, RightStraight, LeftPolyline, RightPolyline, Mid, Custom };
// The settings word of a mode, and the mode of a word (nullopt for any other word).
QLatin1String RtkDirectionCode(RtkDirection mode);
std::optional<RtkDirection> RtkDirectionOf(const QString& code);

// How the standard file of the RTK runs lays out a section: its points in a row (数据横向排列, the
// settings word "heng") or one a line (数据竖向排列, "shu").
enum class RtkArrangementForm { Heng, Shu };
// The settings word of an arrangement, and the arrangement of a word (nullopt for any other word).
QLatin1String RtkArrangementWord(RtkArrangementForm form);
std::optional<RtkArrangementForm> RtkArrangementOf(const QString& word);

// What the one-step run and the extraction make of the sections (改算目标): the standard section file
// (.ccl, with the category's file), the point-distance-elevation-code list ("(点距高代).txt") or the
// single profile ("(单纵断).txt", the one-step run only); the settings files hold the words "ccl",
// "djgd" and "zd".
enum class RtkTarget { Ccl, Djgd, Zd };
// The settings word of a target, and the target of a word (nullopt for any other word).
QLatin1String RtkTargetWord(RtkTarget target);
std::optional<RtkTarget> RtkTargetOf(const QString& word);

// How a run treats a water depth carried in a feature code (水处理方式): added to the point's
// elevation ("zhijieJS"), measured down from the section's water surface S ("AutoFindSMG"), not
// taken (the RTK windows' "bukaolvDeep", the distance/elevation check's "nothink"), or kept in the
// code ("saveWaterDeep", the one-step run only).
enum class WaterDepthHandling { Direct, FromSurface, Ignored, Kept };
// The RTK windows' settings word of a handling, and the handling of a word, the distance/elevation
// check's "nothink" too (nullopt for any other word).
QLatin1String WaterDepthWord(WaterDepthHandling handling);
std::optional<WaterDepthHandling> WaterDepthOf(const QString& word);

// The numeric value of an elevation (a text is read for its leading number).
double RtkElevationValue(const RtkElevation& elevation);

// The points of one section: five parallel lists, index 0 unused, points at 1..n. Storage follows the
// section (resize); a section holds at most kMaxPoints points, which every reader checks.
struct RtkPointArrays {
  static constexpr int kMaxPoints = 300;

  std::vector<QString> RtkNames{QString()};
  std::vector<QString> RtkNorthings{QString()};  // northing N (x), as text
  std::vector<QString> RtkEastings{QString()};   // easting E (y), as text
  std::vector<RtkElevation> RtkElevations{RtkElevation()};
  std::vector<QString> RtkCodes{QString()};

  // Makes room for points 1..n (entries beyond n are dropped).
  void resize(int n) {
    const size_t size = static_cast<size_t>(n) + 1;
    RtkNames.resize(size);
    RtkNorthings.resize(size);
    RtkEastings.resize(size);
    RtkElevations.resize(size);
    RtkCodes.resize(size);
  }
  int capacity() const { return static_cast<int>(RtkNames.size()) - 1; }
  // Exchanges points i and j in all five lists, so an index always describes one point.
  void swapPoints(int i, int j) {
    std::swap(RtkNames[i], RtkNames[j]);
    std::swap(RtkNorthings[i], RtkNorthings[j]);
    std::swap(RtkEastings[i], RtkEastings[j]);
    std::swap(RtkElevations[i], RtkElevations[j]);
    std::swap(RtkCodes[i], RtkCodes[j]);
  }
};

struct LayoutUse;

struct RtkJob {
  // The one-step run's category (client format) of the second output: its row of the layout
  // registry; null: none.
  const LayoutUse* RtkCategoryCode = nullptr;
  int16_t RtkSaveMode = 0;      // extraction: 1 append to one file, 2 a file per section
  double RtkOffsetLimit = 0;    // offset limit (metres in the extraction, degrees in the one-step run)
  bool LeftEndCode = false;    // the section has a point coded hz
  bool RightEndCode = false;   // the section has a point coded hy
  int16_t RtkMidIndex = 0;      // mode mid: index of the header point, then of the centre point
  // Water-depth tolerance T in metres, not a mode: what the RTK jobs and the point-code check hold
  // as DepthTolerance.
  double DepthMode = 0;
  WaterDepthHandling WaterDepthMode = WaterDepthHandling::Ignored;  // the run's handling of depths in codes
  float UndefinedCodeCount = 0; // report lines written in the current run
  QString RtkNameText;          // file name of the undefined-code report
  int RtkCategoryIndex = 0;     // list index of the category list
  bool RtkCheckFlag = false;    // header mode (sections opened by lines coded n); off: one section
  RtkDirection RtkDirectionMode = RtkDirection::Mid;  // the engine's distance mode (the one-step run's)
  bool RtkOffsetCorrection = false;  // the engine corrects the distance of a point off the line beyond the limit
  bool RtkYesNoOption = false;  // the header stands for the centre when no point is coded dx
  int16_t RtkWarningCount = 0;  // warnings let pass in the current run
  int ExtractedSectionCount = 0;  // sections converted since the extraction dialog loaded
  int16_t ZeroCodeIndex = 0;    // the appending output name has been proposed (1000 / 10000)
  bool RtkErrorFlag = false;    // the engine stopped the run at the section last processed
  // Mode mid: the measured points of the current run that lie off both directions of their section
  // ("station point-name"), which the section leaves out; the end message names them.
  QStringList RtkLeftOutPoints;
};

}  // namespace velmora
