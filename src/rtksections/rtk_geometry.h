#pragma once
// Geometry of one RTK section: azimuths, distances along the section line, the exchange sort, the
// re-based distance texts, labels and the centre index. Coordinates, distances and angles are
// doubles; from the re-basing on the distances are the masked texts.
#include <QString>

#include <vector>

#include "rtksections/rtk_records.h"

namespace velmora {

class Ui;

// π as the section geometry and the one-step engine take it, and as the plots take it.
constexpr double kRtkPi = 3.1415926;
constexpr double kRtkPlotPi = 3.1415;

// Azimuth from P to Q, clockwise from north (northing is x, easting y), in [0, 2π) with the given π.
// A zero northing difference is taken as 1e-10 in the division. Two coinciding points give 0.
double RtkAzimuth(double northingP, double eastingP, double northingQ, double eastingQ, double pi);

// The numeric coordinates of point i (the leading numbers of the texts).
double RtkNorthing(const RtkPointArrays& points, int i);
double RtkEasting(const RtkPointArrays& points, int i);
// Azimuth between two points of the arrays, and whether they coincide.
double RtkPointAzimuth(const RtkPointArrays& points, int from, int to, double pi = kRtkPi);
double RtkPointDistance(const RtkPointArrays& points, int i, int j);
// The distance between two points given by their coordinates.
double RtkDistance(double northingI, double eastingI, double northingJ, double eastingJ);
bool RtkPointsCoincide(const RtkPointArrays& points, int i, int j);
// "断面首点<name 1>与末点<name n>坐标相同，无法确定断面方向，请检查数据！": the refusal of a section whose
// ends coincide where its distances run along the line between them.
QString RtkCoincidingEndsMessage(const RtkPointArrays& points, int n);

// The distance of every point along the section line for the extraction (steps: base line, distances
// by mode, offset question in the straight modes). distances gets entries 1..n (index 0 unused).
// Returns false when the user cancelled an offset question: the caller ends its run.
// In the straight modes a section of several points whose first and last points coincide has no line
// to measure along: it is refused (RtkCoincidingEndsMessage) and false returned.
bool ComputeRtkDistances(const RtkPointArrays& points, int n, const QString& mode, double offsetLimit,
                         Ui& ui, std::vector<double>& distances);

// The text of an offset as the question compares and shows it (one decimal).
QString RtkOffsetText(double offset);

// (N, E) of the first point whose code, upper-cased, ends in "DX"; false (and 0, 0) when there is none.
bool RtkCentreCoordinates(const RtkPointArrays& points, int n, double& northing, double& easting);

// Exchange sort of points 1..n by distance: for i < j, a strictly greater d_i swaps i and j, moving
// the distance and the five entries of both points. Not stable; equal distances keep the order it
// leaves them in.
void RtkExchangeSort(std::vector<double>& distances, RtkPointArrays& points, int n);

// |d_i - d_1| under "####0.0#" for i = 1..n (index 0 empty).
std::vector<QString> RtkRebasedDistanceTexts(const std::vector<double>& distances, int n);
// The same into texts (reusing the storage of the strings there) with the value of each text.
void RtkRebasedDistanceTextsInto(const std::vector<double>& distances, int n, std::vector<QString>& texts,
                                 std::vector<double>& values);

// The distance text followed directly by the trimmed code, or the distance text alone.
QString RtkLabel(const QString& distanceText, const QString& code);
// The same into `label`, reusing its storage.
void RtkLabelInto(QStringView distanceText, QStringView code, QString& label);

// 1, or the first i whose label, upper-cased, ends in "DX" (labels 1..n).
int RtkCentreIndexByLabel(const std::vector<QString>& labels, int n);

}  // namespace velmora
