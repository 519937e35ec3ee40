/*
 * Loads the profile windows' row files into the shared records and names papers by index. Each
 * loader reads into fresh values, copies them into the state even when the file was incomplete,
 * and only then decides on a message. An empty return therefore means a complete file, while a
 * text means defaults are already in place and the caller can go on.
 */
#include "profile/profile_table_file.h"

#include <QDir>

#include "platform/numtext.h"
#include "platform/settings_file.h"
#include "shell/row_files.h"
#include "profile/profile_state.h"

namespace velmora {

QString LoadProfileTableFile(ProfileState state) {
  const QString name = RowFileName(RowFile::Profile);
  // Asked before the read, so the message can tell a file that was there but incomplete from one
  // that was missing.
  const bool existed = SettingsFileExists(name);
  RowFileValues v;
  const RowFileLoad load = ReadRowFile(RowFile::Profile, v);
  LoadRowTable(v, state.profileRows);
  DrawingOptions& d = state.drawing;
  d.PaperIndex = static_cast<int16_t>(v.PaperIndex);
  d.SheetOrientation = v.SheetOrientation;
  d.SheetDrawLength = static_cast<float>(v.SheetDrawLength);
  d.PaperWidth = static_cast<float>(v.PaperWidth);
  d.PaperHeight = static_cast<float>(v.PaperHeight);
  if (load.complete) return {};
  const QString path = QDir::toNativeSeparators(SettingsPath(name));
  return existed ? QStringLiteral("纵断选项文件内容不全：\r%1\r缺少的项目已按默认值读入。").arg(path)
                 : QStringLiteral("纵断选项文件不存在或无法读取：\r%1\r已按默认值读入。").arg(path);
}

// Unlike the loader above, this one leaves the paper and sheet length in the drawing options as
// they were; only the rows and one option change.
QString LoadSingleProfileTableFile(ProfileState state) {
  const QString name = RowFileName(RowFile::SingleProfile);
  const bool existed = SettingsFileExists(name);
  RowFileValues v;
  const RowFileLoad load = ReadRowFile(RowFile::SingleProfile, v);
  LoadRowTable(v, state.profileRows);
  state.drawing.LargeSectionOption = v.LargeSectionOption;
  if (load.complete) return {};
  const QString path = QDir::toNativeSeparators(SettingsPath(name));
  return existed ? QStringLiteral("单一纵断选项文件内容不全：\r%1\r缺少的项目已按默认值读入。").arg(path)
                 : QStringLiteral("单一纵断选项文件不存在或无法读取：\r%1\r已按默认值读入。").arg(path);
}

QString ProfilePaperName(int paperIndex) {
  static const char* const kNames[] = {"A0", "A1", "A2", "A3", "A4", "zdy"};
  // The upper bound is the last index of the table above and must move with it when a name is
  // added.
  if (paperIndex < 0 || paperIndex > 5) return {};
  return QString::fromLatin1(kNames[paperIndex]);
}

}  // namespace velmora
