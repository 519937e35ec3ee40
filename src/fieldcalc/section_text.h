#pragma once
// How the section files write counts and point labels. The writers of the standard, general and
// second section files share these forms; each caller picks the form its file is known by.
#include <QString>

#include "fieldcalc/section_records.h"
#include "platform/numtext.h"

namespace velmora {

// N and K: as bare numbers (" 5 ") or as digits alone ("5").
enum class CountForm { Bare, Digits };
QString CountText(int count, CountForm form);
void AppendCount(QByteArray& out, int count, CountForm form);

// A point label: the distance, rounded to two decimals at single precision, followed directly by the
// point's code.
enum class LabelForm {
  // Levelling computation: a plain point as its shortest text with a zero before the point ("26",
  // "26.25", "0.5"); a coded point in the number-text form, a blank before it (" 26HY", " .5HY").
  Levelling,
  // Number-text form for every point: " 26", " .5", " 55HY", "-3.5".
  Short,
  // Shortest text without blanks and without a zero before the point: "26", ".5", "30.5DX".
  Compact,
  // The mask "####0.0#": "0.0", "25.32", "5.0HZ".
  Masked,
};
QString LabelText(const SectionPoint& point, LabelForm form);
void AppendLabel(QByteArray& out, const SectionPoint& point, LabelForm form);
// The label's number (not its code) at o, which has room for kQuickMaskRoom (numtext_inline.h), for a
// writer that puts the labels on its line itself; nullptr, with nothing of use written, when the
// distance takes another road than the numbers' quick one (AppendLabel then writes it).
char* QuickLabelNumber(const SectionPoint& point, LabelForm form, char* o);

// "station,N,K" of a measured record, the head of the standard file's and the second files' lines.
void AppendCountedHead(QByteArray& out, const QString& station, int pointCount, int centreIndex, CountForm counts);
// The head of a record: the station, then "," N "," K for a measured record. A marker record is
// complete after it: the station, `markerSeparator`, its marker token and CR LF; false then.
bool AppendRecordHead(QByteArray& out, const SectionRecord& record, CountForm counts, QStringView markerSeparator);

// Elevation of a section record: "####0.00" at single precision ("87.60", "-3.25").
QString ElevationText(float elevation);
void AppendElevation(QByteArray& out, float elevation);
// Its mask, for a writer that puts the elevation on its line itself (PutMask, numtext_inline.h).
const NumberMask& ElevationMask();

// GBK bytes of a text (stations, codes): ASCII is copied, anything else encoded.
void AppendText(QByteArray& out, const QString& text);

}  // namespace velmora
