#pragma once
// The centre index K of a section read from a file that stores K beside distances which may be
// measured from the centre stake (negative to the left). Files in the wild store K two ways: the
// system's own centre-relative writers (.hsy and the converted layouts) store the true position,
// older files store 1 and leave the position to the negatives. One rule serves both, so every reader
// (drawings, profiles, checks, conversions) puts the centre on the same point:
//  - the stored K lies on a point at distance 0: that point (a wall at the centre gives two points
//    at 0, and K says which of them is the centre);
//  - no negative distance: the stored K stands;
//  - every distance negative: the stored K when it is above 1 and lies on the points, else the
//    rightmost point (a file storing 1 leaves the position to the distances, and the centre stake
//    is then the last point);
//  - negatives and a point at 0: that point (the first one at 0), whatever K is stored;
//  - negatives and no point at 0: the stored K plus the number of negatives.
// The reclamation layouts store no K: they take the rule with K = 1 (ReclamationCentreIndex).
// The result may lie outside 1..N (no point at 0, or a stored K already past the negatives); every
// caller tests it with CentreIndexFits and names the section when it does not.
// Readers that sort the points call it on the sorted distances, before re-basing them; the files
// the system writes hold their points in order, so the order a reader holds them in does not move
// the centre.
#include <QString>

#include <climits>
#include <cstddef>

namespace velmora {

// `distanceAt(i)` gives the distance of point i + 1 (0-based), as held by the caller.
template <class DistanceAt>
int SectionCentreIndex(int storedCentre, int pointCount, DistanceAt distanceAt) {
  const bool storedOnPoints = storedCentre >= 1 && storedCentre <= pointCount;
  if (storedOnPoints && distanceAt(storedCentre - 1) == 0) return storedCentre;
  int negatives = 0;
  int zero = 0;
  for (int i = 0; i < pointCount; ++i) {
    const auto d = distanceAt(i);
    if (d < 0) {
      ++negatives;
    } else if (d == 0 && zero == 0) {
      zero = i + 1;
    }
  }
  if (negatives == 0) return storedCentre;
  if (negatives == pointCount) return storedOnPoints && storedCentre > 1 ? storedCentre : pointCount;
  if (zero != 0) return zero;
  return storedCentre > INT_MAX - negatives ? INT_MAX : storedCentre + negatives;
}

// A reclamation section (no K stored): the rule with K = 1.
template <class DistanceAt>
int ReclamationCentreIndex(int pointCount, DistanceAt distanceAt) {
  return SectionCentreIndex(1, pointCount, distanceAt);
}

// The same for a container of distances (vector, span) indexed from 0.
template <class Distances>
int SectionCentreIndexOf(int storedCentre, const Distances& distances) {
  return SectionCentreIndex(storedCentre, static_cast<int>(distances.size()),
                            [&](int i) { return distances[static_cast<std::size_t>(i)]; });
}

struct SectionRecord;
// The rule on a record of a section file: its centreIndex is the stored K, its points' distances in
// the order the record holds them.
int SectionCentreIndex(const SectionRecord& record);

inline bool CentreIndexFits(int centre, int pointCount) { return centre >= 1 && centre <= pointCount; }

// "断面 <station> 的中桩序号 <K> 不在 1 到 <N> 之间。": the centre after the rule lies off the points.
QString CentreOutsideMessage(const QString& station, int centre, int pointCount);

}  // namespace velmora
