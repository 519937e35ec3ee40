#pragma once
// The format conversion between section result layouts: a section file is read one section at a
// time (standard .ccl, design .cgh, general .txt, centre-relative .hsy, reclamation .hdm and .hd),
// normalised and checked, and written in one of twelve layouts over a station range.
//
// Inputs (JobParameters, as the dialog ssygs leaves them): RawFileName (source), SaveFileName
// (output; its folder only for "gsy"), StationKindFlag ("y"/"n"), SourceLayoutCodeP,
// OutputFormatCode, StartStationText, EndStationText, and the parameter count in
// CurrentSection::CentreElevation.
#include <QString>
#include "platform/ordered_run.h"
#include "transform/transform_state.h"

namespace velmora {

class Ui;

// What the worker may do to its dialog.
class FormatConversionPort {
 public:
  virtual ~FormatConversionPort() = default;
  virtual void clearSourceBox() = 0;  // ssygs.Text3
  virtual void showZhuanhuan() = 0;   // the distance/elevation dialog, after an illegal station
};

// Source and target code words the conversion has a reader or writer for.
bool IsConversionSource(const QString& code);   // ccl, cgh, txt, hsy, nky, nkyhd
bool IsConversionTarget(const QString& code);   // hsy, cgh, shd, tysj, shu, heng, nky, nkyhd, djgd, begin, hdm, gsy
// The refusal of a source/target pair the conversion cannot write ("" when it can): shu and heng
// keep the source's own fields, which the reclamation sources do not have.
QString ConversionPairRefusal(const QString& source, const QString& target);

void ConvertSectionResultFormat(TransformState state, Ui& ui, FormatConversionPort& port,
                                const Parallelism& parallelism = {});

}  // namespace velmora
