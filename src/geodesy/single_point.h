#pragma once
// The single-point calculators' engines: one point projected forward or inverse, or changed from one
// central meridian to another. They read GeodesyPointBlock and return the texts of their window's
// result boxes; the windows write the boxes.
#include <QString>

#include "geodesy/geodesy_records.h"
#include "geodesy/numeric_formulas.h"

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

// The report file name of a typed name: a last four characters of ".txt", ".csv", ".ism", ".dat" or
// ".hdb" (any case) are cut, the rest trimmed, and ".hdb" added.
QString SingleReportFileName(const QString& typed);
// Line 1 of a report: the name from its last separator on, led by "\" ("\p1.hdb").
QString ReportFirstLine(const QString& path);

}  // namespace velmora
