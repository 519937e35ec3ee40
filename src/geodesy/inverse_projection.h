#pragma once
// The multi-point inverse projection: plane points of one zone to latitude and longitude rows and
// the .fsb report.
#include <QString>

#include <functional>
#include "geodesy/geodesy_state.h"

namespace velmora {

class Ui;

// Read JobParameters (InputFileName, SecondFileName, AuxFileName, OutputFormatCode) and
// GeodesyPointBlock (CentralMeridian, YModeText, YModeValue, InputLayoutCode, ReportFlag); count in
// RunCounter. clearInputBox runs after the files are closed, before the completion message. True
// when the run ended normally.
bool GaussInverseMulti54(GeodesyState state, Ui& ui, const std::function<void()>& clearInputBox);
bool GaussInverseMulti80(GeodesyState state, Ui& ui, const std::function<void()>& clearInputBox);

inline const QString kInverseTitle = QStringLiteral("高斯反算");

// The dialog's names: the output "<save box less .txt/.csv/.dat>(反算).txt" and its report
// "<output less .txt>(反算报告).fsb".
QString InverseOutputName(const QString& saveBox);
QString InverseReportName(const QString& outputName);

}  // namespace velmora
