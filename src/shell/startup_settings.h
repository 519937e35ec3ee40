#pragma once
// What start-up does with the settings directory: make sure the directory and the nine shared
// settings files exist (each written with its defaults only when it is missing; an existing file is
// never opened for writing) and load the title-block switches and the active style's texts.
#include <QStringList>

#include "shell/shell_records.h"

namespace velmora {

class Ui;

// The nine files, in the order start-up writes them.
QStringList StartupSettingsFiles();

// Creates the settings directory when missing, writes the missing shared files, reads the style
// choice, the two switches and the active style's file into fields. Start-up never stops: a
// directory that cannot be used, or files that cannot be written, give one message and the values
// in memory take their defaults.
void PrepareStartupSettings(TitleBlockFields& fields, Ui& ui);

}  // namespace velmora
