#pragma once
// Records owned by the application shell: the title-block texts and switches, and the profile and
// large-section table rows. Filled by start-up and the dialogs that edit them.
#include <QString>

#include <array>
#include <cstdint>

namespace velmora {

// The texts of a title block. Each style uses a subset of them and keeps it in its own style file
// (title_block_files.h gives the line of every field per style).
struct TitleBlockFields {
  QString TbElevationSystem;  // elevation-system note
  QString TbUnit;             // name of the surveying unit
  QString TbSign1Label;       // signer rows 1 to 8: the fixed word and the name beside it
  QString TbSign1Name;
  QString TbSign2Label;
  QString TbSign2Name;
  QString TbSign3Label;
  QString TbSign3Name;
  QString TbSign4Label;
  QString TbSign4Name;
  QString TbSign5Label;
  QString TbSign5Name;
  QString TbSign6Label;
  QString TbSign6Name;
  QString TbSign7Label;
  QString TbSign7Name;
  QString TbSign8Label;
  QString TbSign8Name;
  QString TbCertLabel;   // certificate label and number
  QString TbCertNumber;
  QString TbSpare1;  // spare cells
  QString TbSpare2;
  QString TbProjectLabel;
  QString TbProjectName;
  QString TbStageLabel;  // design stage
  QString TbStage;
  QString TbPartLabel;
  QString TbDrawingTitle;
  QString TbScaleLabel;
  QString TbDateLabel;
  QString TbDate;
  QString TbJobNoLabel;
  QString TbJobNo;
  QString TbDrawingNoLabel;
  QString TbDrawingNo;

  // 0 draws no title block; 1, 2 or 3 selects the style.
  int16_t TitleBlockStyle = 0;
  // On: draw the countersign block on every sheet (huiqianlan.dat "y").
  bool CountersignBlockFlag = false;
  // On: raise the drawing number by one on each further sheet (tuhaoauto.dat "y").
  bool DrawingNoAutoFlag = false;
};

// The rows of the profile and large-section tables; filled by the dialog that loads one of the three
// row files, so it holds the rows of the file loaded last.
struct ProfileRowTable {
  static constexpr int MaxRows = 20;

  int16_t ProfileRowCount = 0;  // rows N, at most MaxRows
  // Caption and code of row i at index i, 1 <= i <= N; index 0 is not used.
  std::array<QString, MaxRows + 1> ProfileRowNames;
  std::array<QString, MaxRows + 1> ProfileRowCodes;
  int16_t ProfileRowHeight = 0;     // row spacing, mm
  int16_t PlanSketchRowHeight = 0;  // width of the plan-sketch row, mm
  double ProfileRowOption = 0;      // digit and text height, mm (the profile tools' ProfileDigitHeight)
  // Width-to-height ratio of the texts, shown and saved only (the profile tools' ProfileTextWidthRatio;
  // a ratio, not a height).
  float ProfileTextHeight = 0;
  // 1 for a row that takes its height in the profile drawn from sections (a row with a name), 0 for
  // one that takes none; set by the profile dialog for every row of the table.
  std::array<int16_t, MaxRows + 1> ProfileRowFlags{};
  // The number of the row coded "PMLT" (the plan-sketch row), 0 when there is none.
  int16_t PlanSketchRowIndex = 0;
};

}  // namespace velmora
