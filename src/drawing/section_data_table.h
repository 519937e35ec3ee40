#pragma once
// The printed data table beside a cross-section: a header with the station and the section's method
// values, a line of column titles, and one row per point (number, distance, offset or interval,
// elevation values, and a remark naming the point's feature). TEXT entities only, on layer "sj"
// (the titles of the general-file table on "0"), rising from 5 mm above the slot's bottom edge.
//
// The section's layout code and, for a standard section file, its method keyword choose one of nine
// table variants or none ("hsy", "cgl" and unknown keywords draw nothing).
#include <limits>

#include <QString>

#include <span>

#include "drawing/dxf_value.h"
#include "drawing/dxf_writer.h"
#include "drawing/drawing_state.h"

namespace velmora {


// The columns of one section as the drivers form them just before the call, indexed by point number
// 1..N (element 0 unused). They hold the values as the driver computed them (singles, doubles), so
// every number keeps the digits of its precision.
struct SectionTableColumns {
  std::span<const DxfValue> distances;   // from the section's first point, m
  std::span<const DxfValue> offsets;     // from the centre stake: distance(K) - distance(C)
  std::span<const DxfValue> elevations;  // m
  std::span<const DxfValue> readings;    // b + a - elevation(K): the staff reading of a levelling section
  std::span<const QString> codes;        // feature codes; empty for a plain point
};

// Draws the table of the current section into the open ENTITIES section. leftX and bottomY are page
// relative (the slot's left margin and bottom edge); a and b are the second and the first value of
// the section's trailer (for levelling sections the instrument reading and the centre-stake
// elevation).
//
// Reads JobParameters' SourceLayoutCode and MethodCode, CurrentSection's PointCount (N),
// CentreIndex (C), CurrentStationText and MethodKeywordA/B, and the run's PageOriginX/Y. Writes
// MethodCode (the layout word for layouts other than "ccl"), the run's TextAnchorX/Y (the last
// text's insertion point) and the lookup slots SectionPointTotal and FeatureCodeValue.
//
// Storage is sized by the section: any N is drawn whole (the interval table of the SJJGC and QJJGC
// tables holds N + 1 values), and a column shorter than N + 1 elements, or a centre index outside
// it, reads as 0 (an empty code) rather than past its end.
//
// A table taller than its room (drawn on after the slot question) is cut: a text whose top would
// stand above `slotTop` (page relative: the top of the section's slot) or above the inner frame's
// top (10 mm under the page's) is left out, header and titles included.
void DrawSectionDataTable(DxfWriter& dxf, DrawingState state, const DxfValue& leftX, const DxfValue& bottomY,
                          const SectionTableColumns& columns, const DxfValue& a, const DxfValue& b,
                          double slotTop = std::numeric_limits<double>::infinity());

// How high above the slot's bottom the table of a section of `points` points reaches, its header
// and titles included, in the layout and method `job` holds; 0 when that layout prints no table.
double SectionDataTableHeight(JobParameters job, int points);

}  // namespace velmora
