#include "shell/startup_settings.h"

#include "platform/settings_file.h"
#include "platform/ui_port.h"
#include "shell/row_files.h"
#include "shell/title_block_files.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {
namespace {

constexpr RowFile kRowFiles[] = {RowFile::SingleProfile, RowFile::Profile, RowFile::LargeSection};

// Writes a file only when it is missing; a failed write is remembered for the one message.
template <typename Write>
void WriteWhenMissing(const QString& name, Write write, QStringList& failed) {
  if (SettingsFileExists(name)) return;
  if (!write()) failed << name;
}

// Empty when the settings directory is there or could be created; otherwise the message to show.
QString PrepareDirectory() {
  const QString dir = SettingsDir();
  const QFileInfo info(dir);
  const QString tail = u"\n本次运行使用默认设置，修改的设置将不能保存。"_qs;
  if (info.exists() && !info.isDir()) {
    return u"设置文件夹“%1”已被一个同名的文件占用，无法建立设置文件夹。"_qs.arg(QDir::toNativeSeparators(dir)) +
           tail;
  }
  if (!info.exists() && !QDir().mkpath(dir)) {
    return u"无法建立设置文件夹“%1”。"_qs.arg(QDir::toNativeSeparators(dir)) + tail;
  }
  return {};
}

}  // namespace

QStringList StartupSettingsFiles() {
  QStringList names;
  for (RowFile f : kRowFiles) names << RowFileName(f);
  names << kStyleChoiceFile << kCountersignFile << kDrawingNoAutoFile;
  for (int style = 1; style <= 3; ++style) names << StyleFileName(style);
  return names;
}

void PrepareStartupSettings(TitleBlockFields& fields, Ui& ui) {
  const QString dirProblem = PrepareDirectory();
  QStringList failed;

  for (RowFile f : kRowFiles) {
    WriteWhenMissing(
        RowFileName(f), [f] { return WriteRowFile(f, DefaultRowFile(f), RowFileForm::StartUp); }, failed);
  }

  WriteWhenMissing(kStyleChoiceFile, [] { return WriteStyleChoice(1); }, failed);
  fields.TitleBlockStyle = ReadStyleChoice();
  WriteWhenMissing(kCountersignFile, [] { return WriteSwitchFile(kCountersignFile, false); }, failed);
  WriteWhenMissing(kDrawingNoAutoFile, [] { return WriteSwitchFile(kDrawingNoAutoFile, false); }, failed);
  ReadTitleBlockSwitches(fields);

  for (int style = 1; style <= 3; ++style) {
    if (SettingsFileExists(StyleFileName(style))) continue;
    SetStyleDefaults(style, fields);
    if (!WriteStyleFile(style, fields)) failed << StyleFileName(style);
  }

  // A missing, unreadable or short style file gives the style's defaults for what it lacks.
  if (!StyleFileName(fields.TitleBlockStyle).isEmpty()) ReadStyleFile(fields.TitleBlockStyle, fields);

  if (!dirProblem.isEmpty()) {
    ui.message(dirProblem, Buttons::Ok, Icon::Exclamation);
  } else if (!failed.isEmpty()) {
    ui.message(u"下列设置文件无法写入，本次运行使用它们的默认值：\n"_qs + SettingsFilesWithFaults(failed).join(u'\n'),
               Buttons::Ok, Icon::Exclamation);
  }
}

}  // namespace velmora
