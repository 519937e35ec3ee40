// Multi-point inverse projection on the 1954 and 1980 numeric-coefficient formulas.
//
// Method: per point, x = north and the natural y (east less 500000 in y mode "500"); B°, L° by
// NumericInverse of the system (footpoint latitude, then the corrections in Z = y/(Nf·cos Bf)), in
// double precision without rounding, L0 = MeridianDegrees of the central meridian; B and L are
// written as D°MM′SS.SSSS″.
//
// Decisions:
// - A north or east value that is not a number, or a record cut short by the end of the file, stops
//   the run rather than running on with shifted or empty values: a message names the point (title
//   "高斯反算"), the files are closed (earlier outputs untouched) and no completion is shown. Blank
//   values at the end of the file are its normal end.
// - A point whose results are not finite (x at the pole) is refused with a message naming it, so no
//   row holds "inf" or "nan".
// - An x beyond the meridian arc to the pole (a typed extra digit) would compute into B = 475° or a
//   latitude of −3·10¹⁴ degrees; such an x, and any result with B beyond ±90°, is refused with the
//   point's name and the run stops there.
// - Every number field is read whole (StrictNumber): a typo ("5283914.058x", "10O.5"), an empty
//   field or a value beyond a double ("1e400") is refused. A result farther than 10° from the central
//   meridian (a y with an extra digit, 7124014.25, would give L = 225°) is refused like one beyond
//   the pole. A refused run leaves the earlier output and report as they were (whole-or-nothing).
// - The end message of an inverse run says "反算" (text and title).
// - Report line 1 is the name after the last separator of either kind, so a path without "\" has
//   one too.
// - An input or output that cannot be opened, or an output naming the input, is refused with a
//   message before anything is written; the count is 32-bit.
#include "geodesy/inverse_projection.h"

#include <cmath>
#include <optional>

#include "geodesy/angle_text.h"
#include "geodesy/domain.h"
#include "geodesy/numeric_formulas.h"
#include "geodesy/point_items.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/replace_question.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "geodesy/geodesy_boxes.h"

namespace velmora {

QString InverseOutputName(const QString& saveBox) {
  QString name = TrimBlanks(saveBox);
  const QString tail = name.right(4).toLower();
  if (tail == u".txt" || tail == u".csv" || tail == u".dat") name = TrimBlanks(name.left(name.size() - 4));
  return name + QStringLiteral("(反算).txt");
}

QString InverseReportName(const QString& outputName) {
  return outputName.left(outputName.size() - 4) + QStringLiteral("(反算报告).fsb");
}

namespace {

struct InversePoint {
  QString name;
  double north = 0, east = 0;
  // N and E as typed, for a refusal ("1e300", not its value "1E+300").
  QString northText, eastText;
  QString elevation;  // as typed; empty where the layout's elevation is left empty
  QString code;
};

class InverseRun {
 public:
  InverseRun(const InverseJob& job, GeodeticSystem system, Ui& ui) : job_(job), system_(system), ui_(ui) {}

  std::optional<int> run(const std::function<void()>& clearInputBox) {
    const InverseJob& job = job_;
    int RunCounter = 0;  // the points of the run
    if (!openFiles()) return std::nullopt;
    if (report_) writeHeader();
    const double l0 = MeridianDegrees(job.CentralMeridian);
    const double yConstant = job.YModeValue == YMode::Plus500km ? 500000 : 0;
    PointItems items(input_);
    InversePoint p;
    while (items.nextName(p.name)) {
      // A line of more values than the layout is named as such.
      if (!readPoint(items, p) || !items.recordEnds()) {
        if (input_.overlong()) break;
        return fail(elevationRefusal_.isEmpty() ? items.faultMessage(p.name, job.InputFileName) : elevationRefusal_);
      }
      if (!NorthInDomain(system_, p.north)) return fail(NorthOutsideMessage(system_, p.name, p.northText));
      const GeographicPoint geo = NumericInverse(system_, p.north, p.east - yConstant, l0);
      if (!std::isfinite(geo.b) || !std::isfinite(geo.l)) {
        // With the north inside the arc a result without a value comes of the pole itself or of an
        // east beyond any zone (1e300): both fields are named as typed.
        return fail(p.name + QStringLiteral("点位置在极点或超出投影范围，无法计算，检查数据：") + p.northText +
                    QStringLiteral(", ") + p.eastText);
      }
      if (!GeographicResultSound(geo.b, geo.l, l0)) return fail(ResultOutsideMessage(p.name, p.northText, p.eastText));
      writeRow(p, geo);
      if (report_) writeBlock(p, geo);
      ++RunCounter;
    }
    // A value past the reader's bound ended the reading, not the file.
    if (input_.stopped()) return fail(ReadStopMessage(job.InputFileName, input_));
    // A file without a point is said so, and nothing is written.
    if (RunCounter == 0) return fail(NothingToDoMessage(job.InputFileName));
    input_.close();
    if (CommitFailure failure; !CommitAll({&output_, report_ ? &reportFile_ : nullptr}, failure)) {
      return fail(CommitFailedMessage(failure));
    }
    if (clearInputBox) clearInputBox();
    ui_.message(QStringLiteral("已完成 ") + NumberText(RunCounter) + QStringLiteral(" 个点数据反算。") +
                    QStringLiteral("\n\r\n\r 文件名为：") + job.SaveFileName,
                Buttons::Ok, Icon::Exclamation, QStringLiteral("多点高斯投影反算信息提示!"));
    return RunCounter;
  }

 private:
  // The point's values; false on a fault of the reading (items.faultMessage names it) or an
  // elevation beyond the range (elevationRefusal_ names it).
  bool readPoint(PointItems& items, InversePoint& p) {
    const InverseLayout layout = job_.InputLayoutCode;
    elevationRefusal_.clear();
    p.elevation.clear();
    if (layout == InverseLayout::Cass) {
      return items.text(p.code) && typedNumber(items, p.east, p.eastText) && typedNumber(items, p.north, p.northText) &&
             elevation(items, p);
    }
    if (!typedNumber(items, p.north, p.northText) || !typedNumber(items, p.east, p.eastText)) return false;
    if (layout == InverseLayout::Neh) return elevation(items, p);
    if (layout == InverseLayout::Ism) return elevation(items, p) && items.text(p.code);
    return true;
  }

  static bool typedNumber(PointItems& items, double& value, QString& typed) {
    if (!items.number(value)) return false;
    const std::string_view field = items.lastNumberField();
    typed = TrimBlanks(DecodeGbk(field.data(), static_cast<qsizetype>(field.size())));
    return true;
  }

  // The elevation is carried over as typed, but read as a number first, as the zone change reads
  // it: a typo ("10O.5") or a value no elevation has ("1e300") is refused naming the point and the
  // field as typed; an empty one stays empty.
  bool elevation(PointItems& items, InversePoint& p) {
    std::optional<double> h;
    if (!items.optionalNumber(h)) return false;
    const std::string_view field = items.lastNumberField();
    if (h && !ElevationFits(*h)) {
      elevationRefusal_ = FieldOverflowMessage(p.name, QStringLiteral("高程"), field);
      return false;
    }
    p.elevation = DecodeGbk(field.data(), static_cast<qsizetype>(field.size()));
    return true;
  }

  bool openFiles() {
    const InverseJob& job = job_;
    report_ = !job.ReportFileName.isEmpty();
    if (!input_.open(job.InputFileName)) return fail(CannotOpenMessage(job.InputFileName)).has_value();
    if (SameFile(job.SaveFileName, job.InputFileName) || (report_ && SameFile(job.ReportFileName, job.InputFileName))) {
      return fail(QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！")).has_value();
    }
    if (report_ && SameFile(job.ReportFileName, job.SaveFileName)) {
      return fail(SameOutputsMessage(job.SaveFileName)).has_value();
    }
    if (!MayReplaceOutputs(ui_, report_ ? QStringList{job.SaveFileName, job.ReportFileName} : QStringList{job.SaveFileName},
                           kInverseTitle)) {
      input_.close();
      return false;
    }
    if (!output_.open(job.SaveFileName, TextWriter::Mode::WholeOrNothing)) {
      return fail(CannotCreateMessage(job.SaveFileName)).has_value();
    }
    if (report_ && !reportFile_.open(job.ReportFileName, TextWriter::Mode::WholeOrNothing)) {
      return fail(CannotCreateMessage(job.ReportFileName)).has_value();
    }
    return true;
  }

  // Always nullopt: the run ends refused.
  std::optional<int> fail(const QString& text) {
    ui_.message(text, Buttons::Ok, Icon::Critical, kInverseTitle);
    input_.close();
    output_.discard();
    reportFile_.discard();
    return std::nullopt;
  }

  void writeRow(const InversePoint& p, const GeographicPoint& geo) {
    const InverseRows rows = job_.rows;
    const bool bFirst = rows == InverseRows::Bl || rows == InverseRows::BlH;
    const bool withElevation = rows == InverseRows::LbH || rows == InverseRows::BlH;
    const QString b = DegreesToDmsText(geo.b), l = DegreesToDmsText(geo.l);
    QString row = TrimBlanks(p.name) + u',' + (bFirst ? b : l) + u',' + (bFirst ? l : b);
    if (withElevation) row += u',' + p.elevation;
    output_.writeLine(row);
  }

  void writeHeader() {
    reportFile_.writeLine(FileNameOf(job_.ReportFileName));
    reportFile_.endLine();
    reportFile_.writeLine(QStringLiteral("高斯投影反算报告"));
    reportFile_.endLine();
    reportFile_.writeLine(system_ == GeodeticSystem::Xian1980 ? QStringLiteral("1980西安坐标系")
                                                               : QStringLiteral("1954北京坐标系"));
    reportFile_.endLine();
    reportFile_.write(QStringLiteral("中央子午线="));
    reportFile_.writeBare(job_.CentralMeridian);
    reportFile_.endLine();
    reportFile_.endLine();
    reportFile_.writeLine(job_.YModeValue == YMode::Plus500km ? QStringLiteral("y 值含500公里常数") : QStringLiteral("y 为自然值"));
    reportFile_.endLine();
  }

  void writeBlock(const InversePoint& p, const GeographicPoint& geo) {
    TextWriter& w = reportFile_;
    const InverseLayout layout = job_.InputLayoutCode;
    auto bare = [&w](double v) {
      w.writeBare(v);
      w.endLine();
    };
    w.writeLine(QStringLiteral("已知数据："));
    w.endLine();
    w.writeLine(p.name);
    if (layout == InverseLayout::Cass) {
      w.writeLine(p.code);
      bare(p.east);
      bare(p.north);
      w.writeLine(p.elevation);
    } else {
      bare(p.north);
      bare(p.east);
      if (layout == InverseLayout::Neh || layout == InverseLayout::Ism) w.writeLine(p.elevation);
      if (layout == InverseLayout::Ism) w.writeLine(p.code);
    }
    w.endLine();
    w.writeLine(QStringLiteral("反算结果："));
    w.endLine();
    w.writeLine(QStringLiteral("L=") + DegreesToDmsText(geo.l));
    w.writeLine(QStringLiteral("B=") + DegreesToDmsText(geo.b));
    w.endLine();
  }

  const InverseJob& job_;
  GeodeticSystem system_;
  Ui& ui_;
  TextReader input_;
  TextWriter output_;
  TextWriter reportFile_;
  bool report_ = false;
  QString elevationRefusal_;
};

}  // namespace

std::vector<BoundedBox<InverseBoxes>> InverseBoundedBoxes() {
  return {{MeridianBounds(QStringLiteral("中央子午线")), &InverseBoxes::CentralMeridianText}};
}

const WindowModes& InverseWindowModes() {
  static const WindowModes modes = {
      {"reader_ne", "Option1", "reader"},        {"reader_neh", "Option2", "reader"},
      {"reader_cass", "Option3", "reader"},      {"reader_ism", "Option4", "reader"},
      {"writer_lb", "Option11", "writer"},       {"writer_lbh", "Option12", "writer"},
      {"writer_bl", "Option13", "writer"},       {"writer_blh", "Option14", "writer"},
      {"system_54", "Option7", "worker"},        {"system_80", "Option8", "worker"},
      {"with_report", "Check1", "outputs"},      {"without_report", "Check1", "outputs"},
  };
  return modes;
}

Made<InverseJob> MakeInverseJob(const InverseBoxes& boxes) {
  if (boxes.InputFileName.isEmpty()) {
    return BoxRefusal{QStringLiteral("请选择原始数据文件！"), QString(), Icon::None, QStringLiteral("Text1")};
  }
  InverseJob job;
  job.InputFileName = TrimBlanks(boxes.InputFileName);
  const QString output = InverseOutputName(boxes.SaveFileName);
  if (output == job.InputFileName) return SameAsInputRefusal(kInverseTitle, QStringLiteral("Text2"));
  if (IsBlankField(boxes.CentralMeridianText)) {
    return BoxRefusal{QStringLiteral("请选择中央子午线！"), QString(), Icon::None, QStringLiteral("Text3")};
  }
  const Made<double> meridian = MeridianOfBox(boxes.CentralMeridianText, QStringLiteral("中央子午线"), true,
                                              kInverseTitle, QStringLiteral("Text3"));
  if (!meridian) return meridian.refusal();
  job.CentralMeridian = meridian.job();
  job.SaveFileName = TrimBlanks(output);
  if (boxes.report) job.ReportFileName = InverseReportName(job.SaveFileName);
  job.system = boxes.system;
  job.InputLayoutCode = boxes.layout;
  job.YModeValue = boxes.yWith500km ? YMode::Plus500km : YMode::Natural;
  job.rows = boxes.rows;
  return job;
}

std::optional<int> GaussInverseMulti54(const InverseJob& job, Ui& ui, const std::function<void()>& clearInputBox) {
  return InverseRun(job, GeodeticSystem::Beijing1954, ui).run(clearInputBox);
}

std::optional<int> GaussInverseMulti80(const InverseJob& job, Ui& ui, const std::function<void()>& clearInputBox) {
  return InverseRun(job, GeodeticSystem::Xian1980, ui).run(clearInputBox);
}

std::optional<int> GaussInverseMulti(const InverseJob& job, Ui& ui, const std::function<void()>& clearInputBox) {
  return job.system == InverseSystem::Numeric80 ? GaussInverseMulti80(job, ui, clearInputBox)
                                                : GaussInverseMulti54(job, ui, clearInputBox);
}

}  // namespace velmora
