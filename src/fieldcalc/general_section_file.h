#pragma once
// The general section file (.txt): the plain exchange layout of section results, one record a line,
//   station "," N "," K "," d1 "," e1 "," ... "," dN "," eN [ "," p1 "," ... "," pM ]
// without a method keyword and, as a rule, without codes; the M parameter values are carried along
// unchanged. M is not stored in the file: every record of a file has the same M, which the user
// states. Reading is SectionRecordReader::ForGeneral (section_reader.h).
#include <QByteArray>
#include <QString>

#include "fieldcalc/section_records.h"
#include "fieldcalc/section_text.h"

namespace velmora {

class TextWriter;

struct GeneralStyle {
  CountForm counts = CountForm::Bare;
  LabelForm labels = LabelForm::Short;  // " 29" ; a coded point keeps its code: " 55HY"
};

// One record as text, with its CR LF. Exactly `parameterCount` parameters are written, so that every
// record of the file carries the same M: the record's own first M values, empty ones for those it
// lacks. With M = 0 the line ends after the last elevation, without a comma. A marker record is the
// station, ", " and its marker token, as in the standard section file.
QString GeneralRecordText(const SectionRecord& record, int parameterCount, const GeneralStyle& style = {});
// The same as GBK bytes appended to out.
void AppendGeneralRecord(QByteArray& out, const SectionRecord& record, int parameterCount,
                         const GeneralStyle& style = {});
void WriteGeneralRecord(TextWriter& out, const SectionRecord& record, int parameterCount,
                        const GeneralStyle& style = {});

}  // namespace velmora
