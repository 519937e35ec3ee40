#pragma once
// The settings-file convention (SettingsFile): <settings dir>/<name>.dat, GBK, CR LF, one value per line (a row
// line holds two), numbers as bare numbers. A file is always written whole, never patched.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "platform/numtext.h"
#include "platform/text_reader.h"

namespace velmora {

class Ui;

// The settings directory: $SURVTOOL_DIR when set; otherwise C:\survtool on Windows and
// $XDG_CONFIG_HOME/survtool (default ~/.config/survtool) elsewhere. No trailing separator.
QString SettingsDir();
// Creates the settings directory when it is missing; false when it cannot be created.
bool EnsureSettingsDir();
// The path of a settings file. An existing file whose name matches without regard to letter case is
// used under its own spelling; otherwise the name as given.
QString SettingsPath(const QString& fileName);
bool SettingsFileExists(const QString& fileName);
// False, and nothing removed, for a name that is not a plain file (see SettingsReader::open).
bool RemoveSettingsFile(const QString& fileName);

// A settings file that is not a plain file (a FIFO, a device, a folder) is neither read nor written
// nor removed: the window opens with its defaults and the file stays as it is. The notice set here
// (the program shows it in a message box) is told so once for each such file; unset, nothing is told.
void SetSettingsNotice(std::function<void(const QString&)> notice);
QString NotPlainSettingsMessage(const QString& path);

class SettingsWriter {
 public:
  // A text value, one per line. A text with a comma, a double quote, a line end or an outer blank is
  // written in double quotes (inner quotes doubled) so that it reads back unchanged.
  SettingsWriter& text(const QString& value);
  // A number with its blanks: 13 -> " 13 ", 0.8 -> " .8 ".
  SettingsWriter& number(double value, Precision precision = Precision::Double);
  // The text form of a number: leading blank, no trailing blank (" 3").
  SettingsWriter& numberText(double value, Precision precision = Precision::Double);
  // A row line: caption and code separated by one comma.
  SettingsWriter& row(const QString& caption, const QString& code);
  // A line written exactly as given.
  SettingsWriter& raw(const QString& line);

  const QStringList& lines() const { return lines_; }
  // Writes the file whole (replacing any earlier one only when the write succeeded).
  bool save(const QString& fileName) const;

 private:
  QStringList lines_;
};

// Every save a user asks for ("应 用", "保 存") is told by these, so that no window claims a save that
// did not happen: "设置值已更新保存，以后将默认上述设置！" once the file is written whole; otherwise
// "设置文件无法写入：" with the file and why (SettingsWriteFault), and the earlier file stays. True when saved.
bool SaveSettingsAndTell(Ui& ui, const SettingsWriter& writer, const QString& fileName, const QString& title = QString());
// The same for a save done elsewhere (a tool's own writer of its settings record) that returned `saved`.
bool TellSettingsSaved(Ui& ui, bool saved, const QString& fileName, const QString& title = QString());
// Why a settings file cannot be written, found after the write failed: the settings folder is missing
// and cannot be made (SURVTOOL_DIR names a file or an unwritable place), the file is not a plain file,
// or the folder takes no new file (read-only, full).
QString SettingsWriteFault(const QString& fileName);
// "设置文件无法写入：" with the file and why (SettingsWriteFault), "设置没有保存。"
QString SettingsNotSavedMessage(const QString& fileName);
// A window's own words for a settings file it could not write, unless the cause is a full disk or a
// read-only medium: then SettingsNotSavedMessage, as for every other settings file.
QString SettingsWriteFailedText(const QString& fileName, const QString& ownText);
// Settings files that could not be written, each followed by why: "<name>（<SettingsWriteFault>）".
QStringList SettingsFilesWithFaults(const QStringList& fileNames);

// Whether a value read from a settings file is damaged rather than typed: a control character
// (NUL, another byte below 0x20 but the line ends and the tab a quoted text may hold, DEL), a byte sequence that is no GBK text (read as U+FFFD), or more
// characters than a text box takes (32,767). A crash of another editor or a disk error leaves such
// values; a user's typing never does.
bool DamagedSettingsValue(const QString& value);
// "设置文件 <name> 第 <line> 行已损坏（控制字符、无法识别的字节或过长），该行使用默认值；文件在保存设置
// 之前保持不变。"
QString DamagedSettingsMessage(const QString& path, qint64 line);

class SettingsReader {
 public:
  // False when the file is missing, cannot be read or is not a plain file (then told to the settings
  // notice); every value then reads as its default. A value or a line past the reader's bound (a
  // megabyte) ends the reading there, with only the bound held, and is told to the notice too: the
  // values from it on read as their defaults. A damaged value (DamagedSettingsValue: a control byte
  // such as NUL, bytes that are no GBK text, a value longer than any box takes) reads as its
  // default and is told to the notice, once a file; the file stays as it is until the user saves.
  bool open(const QString& fileName);
  bool isOpen() const { return reader_.isOpen(); }
  // The next value, or def when the file has no more values.
  QString text(const QString& def = QString());
  // The next value as a number; def when the file has no more values or the value is not a number.
  double number(double def = 0);
  // The next value of a number line that a window writes empty for a box the user emptied:
  // nullopt for an empty value; def when the file has no more values or the value is text.
  std::optional<double> numberOrEmpty(double def = 0);
  // True while every value asked for so far was present and well formed.
  bool complete() const { return complete_; }
  // True when the file holds no further value (or is not open).
  bool atEnd() { return !reader_.isOpen() || reader_.atEnd(); }

 private:
  bool next(QString& value);
  TextReader reader_;
  QString path_;
  bool complete_ = true;
};

}  // namespace velmora
