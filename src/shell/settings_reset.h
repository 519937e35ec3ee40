#pragma once
// The settings reset: deletes every settings file of the program from the settings directory, so
// that start-up and each tool dialog write their defaults again.
#include <QStringList>

#include <functional>

namespace velmora {

// The 39 settings files, in the order the reset deletes them.
const QStringList& SettingsResetFiles();

// The listed files present in the settings directory, as spelled there, in the order the reset
// deletes them: what the reset would delete.
QStringList PresentSettingsFiles();

// Deletes each listed file that is present, its name matched without regard to letter case (every
// spelling of it). Other files and the directory stay. Returns the files that could not be deleted;
// the others are deleted all the same. remove deletes one path (QFile::remove when not given).
QStringList ResetSettingsFiles(const std::function<bool(const QString& path)>& remove = {});

}  // namespace velmora
