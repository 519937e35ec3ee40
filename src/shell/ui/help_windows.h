#pragma once
// The read-only help windows: seventeen that show one fixed text in a multi-line box, and four that
// show a picture with labels (cglctu, RTKLC, zmxsm, zbxhelp). They compute and save nothing and close
// by their close box only.
#include <QLabel>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include <span>

namespace velmora {

struct ShellContext;
class WindowRegistry;

enum class HelpScroll { Both, Vertical, None };

struct HelpTextLayout {
  const char* name;
  const char16_t* caption;
  int top, left, width, height;  // twips
  HelpScroll scroll;
  const char* control;  // the text box
};

std::span<const HelpTextLayout> HelpTextWindows();
// The fixed text of a text help window.
QString HelpText(const QString& name);

class HelpTextWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpTextWindow(const HelpTextLayout& layout);
  QPlainTextEdit* Text1;  // "txtText1" in yuanxuxianhelp
};

struct HelpPictureLayout {
  const char* name;
  const char16_t* caption;
  int top, left, width, height;  // twips
};

std::span<const HelpPictureLayout> HelpPictureWindows();

// A picture drawn by the program (Picture1) with its explaining labels beside or below it.
class HelpPictureWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpPictureWindow(const HelpPictureLayout& layout);
  QLabel* Picture1;
  QList<QLabel*> labels;  // Label1, Label2, ...
};

// Draws the picture of a picture window (the four pictures are ours).
QPixmap HelpPicture(const QString& name);
// The label texts placed beside the picture.
QStringList HelpPictureLabels(const QString& name);

void RegisterHelpWindows(WindowRegistry& windows);

}  // namespace velmora
