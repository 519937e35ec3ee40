#pragma once
// The three title-block style files (tuqianzdy1.dat, tuqianzdy2.dat, tuqianzdy3.dat) and the three
// switch files (tuqianstyle.dat, huiqianlan.dat, tuhaoauto.dat). Each style keeps a subset of the
// title-block texts, one text per line in a fixed order; start-up writes them when missing and the
// style dialogs read and rewrite them.
#include <QString>
#include <QStringList>

#include <span>

#include "shell/shell_records.h"

namespace velmora {

using TitleBlockText = QString TitleBlockFields::*;

// "tuqianzdy1.dat" .. "tuqianzdy3.dat"; empty for any other style number.
QString StyleFileName(int style);
// The fields of a style in the line order of its file (24, 33 or 30 of them); empty for any other
// style number.
std::span<const TitleBlockText> StyleFileFields(int style);
// The texts start-up writes into a missing style file, in line order.
QStringList StyleFileDefaults(int style);
// Sets the fields of a style to its defaults; the fields the style does not hold keep their values.
void SetStyleDefaults(int style, TitleBlockFields& fields);

// Reads all values of the style file, in line order, into the fields of that style. A value the file
// does not hold takes the style's default. False when the file is missing or cannot be read (the
// fields then hold the defaults) or when it held fewer values than its layout.
bool ReadStyleFile(int style, TitleBlockFields& fields);
// Writes the style file anew, one field per line. False when it cannot be written.
bool WriteStyleFile(int style, const TitleBlockFields& fields);

inline const QString kStyleChoiceFile = QStringLiteral("tuqianstyle.dat");
inline const QString kCountersignFile = QStringLiteral("huiqianlan.dat");
inline const QString kDrawingNoAutoFile = QStringLiteral("tuhaoauto.dat");

// The style choice as its file holds it: 1 when the file is missing, empty or holds no number.
int16_t ReadStyleChoice();
// Writes the style choice as a text without blanks ("1", "0").
bool WriteStyleChoice(int16_t style);
// The single value of a switch file as it stands ("y", "n" or anything else); "n" when the file is
// missing or empty.
QString ReadSwitchFile(const QString& fileName);
// Writes the switch as the file's one line, "y" or "n".
bool WriteSwitchFile(const QString& fileName, bool on);

// The words huiqianlan.dat and tuhaoauto.dat held, as read.
struct TitleBlockSwitchWords {
  QString countersign;
  QString drawingNoAuto;
};
// Reads the two switch files into CountersignBlockFlag and DrawingNoAutoFlag and returns their words
// (the style-3 dialog ticks its boxes by them, and leaves a box as it is for a word other than "y"
// and "n"). The countersign block is on only for exactly "y"; the drawing number counts for "y" with
// blanks about it too, as the GS run has always compared that word trimmed.
TitleBlockSwitchWords ReadTitleBlockSwitches(TitleBlockFields& fields);

}  // namespace velmora
