/*
 * Finds the files of a fixed name list in the settings directory and deletes them.
 * PresentSettingsFiles matches the list against the directory, and ResetSettingsFiles deletes what
 * it returns, so a preview and the deletion follow the same matching rule.
 */
#include "shell/settings_reset.h"

#include "platform/settings_file.h"

#include <QDir>
#include <QFile>

namespace velmora {

const QStringList& SettingsResetFiles() {
  static const QStringList files{
      "dhdxx_file.dat",    "dyzdxxzdyfile.dat", "hdcad.dat",          "Rtkybc.dat",
      "tuqianstyle.dat",   "tuqianzdy1.dat",    "tuqianzdy2.dat",     "tuqianzdy3.dat",
      "zbxzh.dat",         "zdmrcad.dat",       "zdxxzdyfile.dat",    "RTKzbgjl.dat",
      "chengguocheck.dat", "gaochengcheck.dat", "gaochengjisuan.dat", "RTKfeet2.dat",
      "dhdcad.dat",        "dyzdmrcad.dat",     "gzhdcad.dat",        "hdmhebing.dat",
      "shujugeshichange.dat", "gstyzs.dat",     "gaochacheck.dat",    "gstyfs.dat",
      "hdmshujujs.dat",    "dandhdjs.dat",      "duodhdjs.dat",       "huiqianlan.dat",
      "RTKgsybc.dat",      "RTKybccheck.dat",   "dq_zhexianfansuanfile.dat", "tuhaoauto.dat",
      "shuizhunjisuan.dat", "linechange.dat",   "geshichange.dat",    "iangle.dat",
      "dhdbgxx.dat",       "zychange.dat",      "TDzhandiLinefile.dat",
  };
  return files;
}

QStringList PresentSettingsFiles() {
  QStringList found;
  const QDir dir(SettingsDir());
  if (!dir.exists()) return found;
  // entryList leaves out hidden and system files unless asked for them.
  const QStringList present = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : SettingsResetFiles()) {
    for (const QString& entry : present) {
      // Rtkybc.dat in the list thus also finds RTKybc.dat, the spelling the extraction window
      // uses. The entry is kept as spelled on disk, since the path built from it must also work
      // where case matters.
      if (entry.compare(name, Qt::CaseInsensitive) == 0) found << entry;
    }
  }
  return found;
}

QStringList ResetSettingsFiles(const std::function<bool(const QString& path)>& remove) {
  QStringList failed;
  const QDir dir(SettingsDir());
  for (const QString& entry : PresentSettingsFiles()) {
    const QString path = dir.filePath(entry);
    if (!(remove ? remove(path) : QFile::remove(path))) failed << entry;
  }
  return failed;
}

}  // namespace velmora
