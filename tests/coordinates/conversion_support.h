#pragma once
// Test helpers of the coordinate conversion: a recording stand-in for the dialog and a run over a
// small input written into a temporary folder.
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "coordinates/conversion_port.h"
#include "coordinates/coordinate_conversion_run.h"
#include "coordinates/conversion_readers.h"
#include <gtest/gtest.h>
#include "platform/gbk.h"
#include "app/app_state.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora::test {

class RecordingConversionPort : public ConversionPort {
 public:
  void setStatusText(const QString& text) override {
    status = text;
    calls << u"status:"_qs + text;
  }
  void clearInputBox() override { calls << u"clearInput"_qs; }
  void focusOutputBox() override { calls << u"focusText2"_qs; }
  void focusStartPointBox() override { calls << u"focusText6"_qs; }
  QString status;
  QStringList calls;
};

// One conversion over `input` (text, "\n" for CR LF) from source to target; the output is read
// back as text with "\n" for CR LF ("<none>" when no file was made).
struct ConversionCase {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  RecordingConversionPort port;
  CoordinateConversionJob job;

  // The source and the target by their words: an empty source is none chosen, a target word of no
  // target runs as such a word from the settings does.
  ConversionCase(const QString& source, const QString& target) {
    job.SourceLayoutCodeP = CoordinateSourceOf(source);
    EXPECT_TRUE(source.isEmpty() || job.SourceLayoutCodeP) << source.toStdString();
    job.OutputFormatCode = CoordinateTargetOf(target);
    if (!job.OutputFormatCode) job.UnknownTargetWord = target;
  }
  // The name the run writes under: the output as typed with the target's name rule.
  QString written() const {
    QString name = job.ConverterOptionText, message;
    ConversionOutputName(job.OutputFormatCode, name, message);
    return name;
  }
  QString inputPath() const { return dir.path(u"in.dat"_qs); }
  QString outputPath(const QString& name = u"out.dat"_qs) const { return dir.path(name); }
  // Runs with the output name given (a bare name is placed in the temporary folder).
  QString run(const QString& input, const QString& outputName = u"out.dat"_qs) {
    WriteGbk(inputPath(), input);
    job.ConverterInputFileName = inputPath();
    job.ConverterOptionText = outputName.contains(u'/') ? outputName : outputPath(outputName);
    ConvertCoordinateFile(job, state, ui, port);
    if (!QFileInfo::exists(written())) return u"<none>"_qs;
    return ReadGbk(written());
  }
};

// A run whose input is held in memory, for calling one reader directly.
struct ReaderCase {
  AppState state;
  ScriptedUi ui;
  RecordingConversionPort port;
  ConversionRun run{CoordinateConversionJob{}, state, ui, port};
  CoordinateConversionJob& job = run.job;
  explicit ReaderCase(const QString& lines, const QString& target = u"cass"_qs) {
    job.OutputFormatCode = CoordinateTargetOf(target);
    QString text = lines;
    text.replace(u"\n"_qs, u"\r\n"_qs);
    run.input.openBytes(EncodeGbk(text));
  }
};

// One line through a reader: the point it hands over, or the message that ends the run.
struct ReaderLine {
  const char* source;
  QString line;
  QString expected;  // "name|code|east|north|height", or "title/message" for an error
  double waterLevel = 0;
};

inline QString Describe(ReaderCase& r, ReadStep step) {
  if (step == ReadStep::Stop) {
    const auto& m = r.ui.messages().back();
    return m.title + u"/"_qs + m.text;
  }
  if (step == ReadStep::Skip) return u"skip"_qs;
  const ConversionPoint& p = r.run.point;
  return p.Name + u"|"_qs + p.Code + u"|"_qs + p.East + u"|"_qs + p.North + u"|"_qs + p.Height;
}

inline ReaderFunction ReaderOf(const QString& word) {
  const std::optional<CoordinateSource> source = CoordinateSourceOf(word);
  return source ? ConversionReaderOf(*source) : nullptr;
}

inline void CheckReaderLines(std::initializer_list<ReaderLine> lines) {
  for (const ReaderLine& c : lines) {
    ReaderCase r(c.line);
    r.ui.answerAllWithFirstButton();
    r.job.SourceLayoutCodeP = CoordinateSourceOf(QString::fromLatin1(c.source));
    r.job.StandardWaterLevel = c.waterLevel;
    const ReaderFunction read = ReaderOf(QString::fromLatin1(c.source));
    ASSERT_NE(read, nullptr) << c.source;
    EXPECT_EQ(Describe(r, read(r.run)), c.expected) << c.source << ": " << c.line.toStdString();
  }
}

}  // namespace velmora::test
