#pragma once
// The standard section file (.ccl): one record per line,
//   station "," N "," K "," label1 "," elevation1 "," ... labelN "," elevationN "," keyword values
// or, for a marker record, the station and its marker token alone. The writers of the program differ
// in small ways (how N and K, labels and trailer values are printed); CclStyle holds those choices,
// and its defaults are the levelling computation's:
//   0+000, 5 , 3 ,0,87.60,26,87.73,52,88.88,65,86.63,88,87.27,SZY, 88.88, 1.35
#include <QByteArray>
#include <QHash>
#include <QString>

#include "fieldcalc/section_records.h"
#include "fieldcalc/section_text.h"

namespace velmora {

class TextWriter;

// How the trailer values are printed after "keyword".
enum class TrailerForm {
  // The levelling computation: "SZY, 88.88, 1.35" and "SJJGC,88.88, 1.35" (H with "####0.00", I with
  // "##0.00"); any other keyword as AsRead.
  Levelling,
  // Every value as a bare number: "QWG, 0 , 0 ".
  BareNumbers,
  // Every value as its text: "QJG,88.88,88.5", "RTK,0,0".
  AsRead,
  // Values as the transformations carry them: SZY, SZY_GL and SJJGC write the first value as a
  // single-precision bare number; QJG, QYG, QWG and QJJGC their texts as read; every other value is
  // "open typed": a numeric text as a bare number, any other text unchanged ("SZY, 95.2 , 1.45 ",
  // "QJG,95.200,94.000", "DHD, 1 ,abc").
  OpenTyped,
  // QJG, QYG, QWG and QJJGC as read; every other value as a single-precision bare number
  // ("SZY, 50.5 , 1.35 ", "QWG,0,0").
  BareExceptTexts,
};

// The keywords whose two values are texts in the transformations: QJG, QYG, QWG, QJJGC.
bool TextTrailerKeyword(const QString& keyword);

struct CclStyle {
  CountForm counts = CountForm::Bare;
  LabelForm labels = LabelForm::Levelling;
  TrailerForm trailer = TrailerForm::Levelling;
  QString markerSeparator = QStringLiteral(", ");  // between the station and the marker token
};

// Keyword -> number of values it carries. A keyword outside the table carries none.
using TrailerKeywords = QHash<QString, int>;
// SZY, SJJGC, SZY_GL, QWG, QYG, QJG, QJJGC, RTK, RTK_GL with two values; DHD with four.
const TrailerKeywords& StandardTrailerKeywords();

// The number of trailer value `index`, read whole (0 when there is none or it is no number: the values
// come from the program's own computations or from readers that refuse a value that is no number).
double TrailerNumber(const MethodTrailer& trailer, int index);

// One record as text, with its CR LF.
QString CclRecordText(const SectionRecord& record, const CclStyle& style = {});
// The same as GBK bytes appended to out.
void AppendCclRecord(QByteArray& out, const SectionRecord& record, const CclStyle& style = {});
void WriteCclRecord(TextWriter& out, const SectionRecord& record, const CclStyle& style = {});

}  // namespace velmora
