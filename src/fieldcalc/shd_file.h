#pragma once
// The vertical section result file (.shd): the values of the design section file (station, N, K and
// the distance/elevation pairs from the leftmost point), one line for the head of a section and one
// line per point:
//   station "," " N " "," " K "          (N and K as bare numbers: " 6 ")
//   distance "," elevation               ("####0.0#" and "####0.00", no blanks)
// No file header, no blank line between sections, nothing after the last point line. A station the
// source wrote with a feature code keeps it. Read back as a token stream it is a general section file
// without parameters (the cross-section drawings read it so).
#include "fieldcalc/section_records.h"

namespace velmora {

class TextWriter;

// Writes one section: its head line and its N point lines. A marker record (P, PP) has no points and
// no place in the layout; it writes nothing.
void WriteShdRecord(TextWriter& out, const SectionRecord& record);

}  // namespace velmora
