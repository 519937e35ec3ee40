#pragma once
// The multi-point zone change: point files (cg, cb, RTK, CASS, .cor) from the zone of a first central
// meridian into the zone of a second one, with the .hdb report.
#include <QString>
#include "geodesy/geodesy_state.h"
#include "platform/ordered_run.h"

namespace velmora {

class Ui;

// What the engines do to their dialog `hdddjs`.
class ZoneChangePort {
 public:
  virtual ~ZoneChangePort() = default;
  virtual void hideDialog() = 0;
  virtual void showDialog() = 0;
  // Empty the input and output boxes Text7 and Text8.
  virtual void clearFileBoxes() = 0;
};

// The engines read JobParameters::DataFileName (input), ConverterOptionText (output) and
// GeodesyPointBlock (meridians, widths, YModeText, InputLayoutCode, OutputLayoutCode, ReportFlag,
// ReportFileName); they count in RunCounter. True when the run ended normally.
bool ZoneChangeMultiSeries54(GeodesyState state, Ui& ui, ZoneChangePort& dialog, const Parallelism& parallelism = {});
bool ZoneChangeMulti54(GeodesyState state, Ui& ui, ZoneChangePort& dialog, const Parallelism& parallelism = {});
bool ZoneChangeMulti80(GeodesyState state, Ui& ui, ZoneChangePort& dialog, const Parallelism& parallelism = {});
bool ZoneChangeMultiCor(GeodesyState state, Ui& ui, ZoneChangePort& dialog);

inline const QString kMultiZoneTitle = QStringLiteral("多点换带计算");

// The dialog's names: the proposed output of a CASS input ("<base>(<second meridian box>).dat") and
// the report ("<base>(多点换带报告).hdb" beside the input, the ending of its file name cut).
QString ZoneChangeOutputProposal(const QString& input, const QString& secondMeridianBox);
QString ZoneChangeReportName(const QString& input);
// The zone offset of a zone of width w with meridian m (degrees as typed): 6: ((m + 3)/6)·10⁶ +
// 500000; 3: (m/3)·10⁶ + 500000; otherwise 0.
double ZoneOffset(double width, double meridian);

}  // namespace velmora
