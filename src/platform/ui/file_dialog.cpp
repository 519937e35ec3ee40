#include "platform/ui/file_dialog.h"

#include <QFileDialog>
#include <QSettings>
#include <QStringList>

#include "platform/settings_file.h"

namespace velmora {

QString QtFileFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList captions;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString pattern = i + 1 < parts.size() ? parts[i + 1] : QString();
    // A caption without its pattern in brackets gets it, so that Qt can filter by it; a caption
    // whose bracket is not closed ("shd files(*.shd") has it closed around the pattern.
    const QString& caption = parts[i];
    const qsizetype open = caption.lastIndexOf(QLatin1Char('('));
    if (pattern.isEmpty() || (open >= 0 && caption.indexOf(QLatin1Char(')'), open) >= 0)) {
      captions << caption;
    } else if (open >= 0) {
      captions << caption.left(open) + QLatin1Char('(') + pattern + QLatin1Char(')');
    } else {
      captions << caption + QLatin1Char('(') + pattern + QLatin1Char(')');
    }
  }
  return captions.join(QStringLiteral(";;"));
}

namespace {
QString FirstFilter(const QString& qtFilter) { return qtFilter.section(QStringLiteral(";;"), 0, 0); }

// A file dialog keeps its history and last folder in Qt's own settings file, by default under the
// user's home ($HOME/.config/QtProject.conf). This program writes nowhere but the folders the user
// chose and its settings folder, so that state goes there. The path is set again before every
// dialog: the settings folder follows SURVTOOL_DIR.
void KeepDialogStateInSettingsFolder() {
  const QString dir = SettingsDir();
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir);
}
}  // namespace

QString AskOpenFileName(QWidget* parent, const QString& title, const QString& filter) {
  const QString f = QtFileFilter(filter);
  QString selected = FirstFilter(f);
  KeepDialogStateInSettingsFolder();
  return QFileDialog::getOpenFileName(parent, title, QString(), f, &selected);
}

QString AskSaveFileName(QWidget* parent, const QString& title, const QString& filter) {
  const QString f = QtFileFilter(filter);
  QString selected = FirstFilter(f);
  KeepDialogStateInSettingsFolder();
  return QFileDialog::getSaveFileName(parent, title, QString(), f, &selected, QFileDialog::DontConfirmOverwrite);
}

}  // namespace velmora
