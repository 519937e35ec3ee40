#pragma once
// State of a check run: the limits and required codes the checkers test, the preview scales, and the
// few fields the transformation tools borrow from it.
#include <QString>
#include <QStringList>

namespace velmora {

struct CheckRunState {
  // Limits of the result check.
  float DistanceLimit = 0;    // a point distance greater than it is reported
  long ElevationLimitMax = 0;  // an elevation above it is reported
  long ElevationLimitMin = 0;  // an elevation below it is reported
  // Required feature codes, "y" or "n".
  QString ReqLeftDikeTop;
  QString ReqRightDikeTop;
  QString ReqLeftGround;
  QString ReqRightGround;
  QString ReqLeftSlopeToe;
  QString ReqRightSlopeToe;
  QString ReqDitchBottom;
  // The section preview.
  QString CheckOptionFlag;  // "y": the preview chooses its own scales
  long PreviewScaleV = 0;   // scale denominators, 1:N
  long PreviewScaleH = 0;
  float HeightLimit = 0;    // the preview's vertical and horizontal scale divisors
  float OffsetLimit = 0;
  // Stations of the section records a check run has read, by their number.
  QStringList StationList;
  int SectionCounter = 0;
  QString StructureFlag;
  // Borrowed by the transformations.
  float DepthValue = 0;         // first value of an SZY, SZY_GL or SJJGC trailer
  QString LastStationText;      // new start station of the chainage renumbering
  float ElevationLimit = 0;     // scratch of the chainage renumbering
  QString PreviousSectionName;  // what the append tool appended last
};

}  // namespace velmora
