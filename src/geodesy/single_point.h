#pragma once
// The single-point calculators' engines: one point projected forward or inverse, or changed from one
// central meridian to another. They read GeodesyPointBlock and return the texts of their window's
// result boxes; the windows write the boxes.
#include <QString>

#include <vector>

#include "geodesy/geodesy_records.h"
#include "geodesy/numeric_formulas.h"
#include "platform/box_bounds.h"
#include "platform/window_job.h"

namespace velmora {

class Ui;

// Text3 and Text4 of the projection calculator.
struct ProjectionBoxes {
  QString first;
  QString second;
  QString refusal;  // not empty: the input lies outside the formulas' domain, the boxes are empty
};

// Forward: B, L, L0 (ddd.mmss) in PointNorth, PointEast, CentralMeridian; x with "#######0.000" and
// the displayed y with "#########0.000". The displayed y is stored in PointEast.
ProjectionBoxes GaussForwardSingle54(GeodesyPointBlock& block);
ProjectionBoxes GaussForwardSingle80(GeodesyPointBlock& block);
// Inverse: x and the displayed y in PointNorth, PointEast; B and L as degree texts.
ProjectionBoxes GaussInverseSingle54(const GeodesyPointBlock& block);
ProjectionBoxes GaussInverseSingle80(const GeodesyPointBlock& block);

// The single-point projection window (gstyzfs) as the user left it: the meridian (Text5) and the two
// given values (Text1, Text2) as typed, the captions naming them ("B", "L" forward, "N", "E" inverse),
// and its options.
struct SingleProjectionBoxes {
  QString CentralMeridianText, FirstText, SecondText;
  QString firstName, secondName;
  bool inverse = false;
  bool is1954 = true;
  bool yWith500km = true;  // the shown y carries 500 km (Option5), else natural y
};
// One point to project: the meridian and the given values (B, L ddd.mmss; or N and the shown y).
struct SingleProjectionJob {
  double CentralMeridian = 0, first = 0, second = 0;
  bool inverse = false;
  bool is1954 = true;
  bool yWith500km = true;
};
inline const QString kSingleProjectionTitle = QStringLiteral("高斯投影单点正、反算");
// The window's job function: every box typed and a number, the meridian sound, a forward B and L
// not above 360.
Made<SingleProjectionJob> MakeSingleProjectionJob(const SingleProjectionBoxes& boxes);
// The boxes the job function refuses by their domain: the meridian, within ±180°.
std::vector<BoundedBox<SingleProjectionBoxes>> SingleProjectionBoundedBoxes();
// The projection of the job's point: the texts of the result boxes (Text3, Text4) or the refusal.
ProjectionBoxes ProjectSinglePoint(const SingleProjectionJob& job);
// The title the window shows a projection's refusal under.
inline QString ProjectionRefusalTitle(bool inverse) {
  return inverse ? QStringLiteral("反算错误提示") : QStringLiteral("正算错误提示");
}

// The result boxes of the single-point zone change.
struct ZoneChangeBoxes {
  // Pass 1, into the second zone: Text7, Text8, Text13, Text15, Text16.
  QString north, east, convergence, latitude, longitude;
  // Pass 2, back into the first zone: Text11, Text12, Text17, Text18.
  QString checkNorth, checkEast, checkLatitude, checkLongitude;
};
struct ZoneChangeOutcome {
  bool firstPass = false;   // the boxes of pass 1 are filled
  bool secondPass = false;  // the boxes of pass 2 are filled
  ZoneChangeBoxes boxes;
};

inline const QString kZoneChangeTitle = QStringLiteral("换带计算");

// The zone change engines read CentralMeridian, SecondCentralMeridian, PointNorth, PointEast,
// YModeText, PointName, ReportFlag and ReportFileName. The series engine writes no report.
ZoneChangeOutcome ZoneChangeSingleSeries54(const GeodesyPointBlock& block, Ui& ui);
ZoneChangeOutcome ZoneChangeSingle54(const GeodesyPointBlock& block, Ui& ui);
ZoneChangeOutcome ZoneChangeSingle80(const GeodesyPointBlock& block, Ui& ui);

// The single-point zone change window (hd92) as the user left it: the meridians (Text1, Text2), the
// point (Text3, Text4), the zone widths (Text9, Text10), the point's name (Text14) and the report
// (Text19) as typed, and its options.
enum class SingleZoneSystem { Series54, Numeric54, Numeric80, None };
struct SingleZoneChangeBoxes {
  QString CentralMeridianText, SecondCentralMeridianText, NorthText, EastText, FirstZoneWidthText,
      SecondZoneWidthText, PointNameText, ReportFileNameText;
  SingleZoneSystem system = SingleZoneSystem::Series54;
  bool yWith500km = true;  // y carries 500 km (Option2), else natural y (Option3)
  bool report = false;
};
// One point to change: the meridians as typed (ddd.mmss), the point, the widths, its trimmed name and
// the report (SingleReportFileName of the typed name; empty: none).
struct SingleZoneChangeJob {
  double CentralMeridian = 0, SecondCentralMeridian = 0, north = 0, east = 0, FirstZoneWidth = 0,
         SecondZoneWidth = 0;
  QString PointName, ReportFileName;
  SingleZoneSystem system = SingleZoneSystem::Series54;
  bool yWith500km = true;
};
// The window's job function: meridians sound and not 0, the boxes numbers, the point and the widths
// given, a report named when asked for.
Made<SingleZoneChangeJob> MakeSingleZoneChangeJob(const SingleZoneChangeBoxes& boxes);
// The boxes the job function refuses by their domain: both meridians, within ±180°.
std::vector<BoundedBox<SingleZoneChangeBoxes>> SingleZoneChangeBoundedBoxes();
// The change of the job's point by its system's engine (no system: nothing computed).
ZoneChangeOutcome ChangeZoneOfPoint(const SingleZoneChangeJob& job, Ui& ui);

// The report file name of a typed name: a last four characters of ".txt", ".csv", ".ism", ".dat" or
// ".hdb" (any case) are cut, the rest trimmed, and ".hdb" added.
QString SingleReportFileName(const QString& typed);
// Line 1 of a report: the name from its last separator on, led by "\" ("\p1.hdb").
QString ReportFirstLine(const QString& path);

}  // namespace velmora
