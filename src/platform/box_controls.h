#pragma once
// A window's controls and the fields of its …Boxes struct they fill, declared once in a core header
// beside the job: the control's object name, its kind (a line edit's text, a check box, an option
// button) and the field, a pointer to a member of the Boxes struct (or of a part of it, the sheet).
// The window's boxes() reads its controls through the declaration (platform/ui/box_controls_read.h),
// and the table of tools types into the Boxes struct through it by the same names, so a control read
// wrongly is wrong for both. A control the window has but no job reads, and a box that changes
// nothing in a mode, say why here (`unseen`), where the property that every box matters reads it.
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

enum class ControlKind {
  Text,    // QLineEdit: its text
  Switch,  // QCheckBox: ticked or not
  Option,  // QRadioButton: ticked, it puts its value into the field
  Entry,   // QComboBox: its current entry puts that entry's value into the field
};

// A field of `Boxes` reached by a member pointer, directly or through a part (`&Boxes::sheet`,
// `&SheetBoxes::PageRowsText`).
template <class Boxes, class T>
using BoxField = std::function<T&(Boxes&)>;

template <class Boxes, class Owner, class T>
BoxField<Boxes, T> FieldOf(T Owner::*member) {
  return [member](Boxes& b) -> T& { return b.*member; };
}
template <class Boxes, class Owner, class Part, class T>
BoxField<Boxes, T> FieldOf(Part Owner::*part, T Part::*member) {
  return [part, member](Boxes& b) -> T& { return (b.*part).*member; };
}

template <class Boxes>
struct BoxControl {
  const char* name = nullptr;  // the control's object name ("Text16", "Check3", "Option9")
  ControlKind kind = ControlKind::Text;
  // Text: the text put in and read back.
  std::function<void(Boxes&, const QString&)> putText;
  std::function<QString(const Boxes&)> text;
  // Switch: ticked or not (a field that is the box cleared takes the opposite).
  std::function<void(Boxes&, bool)> putOn;
  std::function<bool(const Boxes&)> on;
  // Option: its value put into the field; whether the field holds it.
  std::function<void(Boxes&)> choose;
  std::function<bool(const Boxes&)> chosen;
  // Entry: the entry of that index put into the field; the entry the field holds (-1: none); how many.
  std::function<void(Boxes&, int)> putEntry;
  std::function<int(const Boxes&)> entry;
  int entries = 0;
  // Other valid texts of a text box without a bounded domain (a scale, a date): the property types the
  // first that differs from the row's.
  QStringList others;
  // A station box (a range's start or end): the property types the row's end between two sections.
  bool station = false;
  // Why the box may change nothing at the choices of `boxes` (a box disabled in that mode, a value this
  // input cannot show, a box no run reads); empty where it must be seen to matter.
  std::function<QString(const Boxes&)> unseen;
  // What a user does beside ticking the switch `on` or not, where the window asks for it (默认图数
  // cleared: the total typed into the box it enables); the property that every box matters does it too.
  std::function<void(Boxes&, bool on)> alongside;

  // The reason, at every choice.
  BoxControl unseenAlways(const char* why) && {
    unseen = [why](const Boxes&) { return QString::fromUtf8(why); };
    return std::move(*this);
  }
  // The reason, at the choices where `when` holds.
  BoxControl unseenWhen(std::function<bool(const Boxes&)> when, const char* why) && {
    unseen = [when = std::move(when), why](const Boxes& b) { return when(b) ? QString::fromUtf8(why) : QString(); };
    return std::move(*this);
  }
  BoxControl withAlongside(std::function<void(Boxes&, bool)> f) && {
    alongside = std::move(f);
    return std::move(*this);
  }
  BoxControl asStation() && {
    station = true;
    return std::move(*this);
  }
  BoxControl otherTexts(QStringList texts) && {
    others = std::move(texts);
    return std::move(*this);
  }
};

template <class Boxes>
BoxControl<Boxes> TextControl(const char* name, BoxField<Boxes, QString> f) {
  BoxControl<Boxes> c;
  c.name = name;
  c.kind = ControlKind::Text;
  c.putText = [f](Boxes& b, const QString& text) { f(b) = text; };
  c.text = [f](const Boxes& b) { return f(const_cast<Boxes&>(b)); };
  return c;
}

// A check box; `cleared` where the field is true with the box cleared (默认图数 cleared: the total typed).
template <class Boxes>
BoxControl<Boxes> SwitchControl(const char* name, BoxField<Boxes, bool> f, bool cleared = false) {
  BoxControl<Boxes> c;
  c.name = name;
  c.kind = ControlKind::Switch;
  c.putOn = [f, cleared](Boxes& b, bool on) { f(b) = on != cleared; };
  c.on = [f, cleared](const Boxes& b) { return f(const_cast<Boxes&>(b)) != cleared; };
  return c;
}

template <class Boxes, class T>
BoxControl<Boxes> OptionControl(const char* name, BoxField<Boxes, T> f, T value) {
  BoxControl<Boxes> c;
  c.name = name;
  c.kind = ControlKind::Option;
  c.choose = [f, value](Boxes& b) { f(b) = value; };
  c.chosen = [f, value](const Boxes& b) { return f(const_cast<Boxes&>(b)) == value; };
  return c;
}

// A combo box whose entries, in its order, put `values` into the field.
template <class Boxes, class T>
BoxControl<Boxes> EntryControl(const char* name, BoxField<Boxes, T> f, std::vector<T> values) {
  BoxControl<Boxes> c;
  c.name = name;
  c.kind = ControlKind::Entry;
  c.entries = static_cast<int>(values.size());
  c.putEntry = [f, values](Boxes& b, int index) { f(b) = values.at(static_cast<size_t>(index)); };
  c.entry = [f, values](const Boxes& b) {
    for (size_t i = 0; i < values.size(); ++i) {
      if (f(const_cast<Boxes&>(b)) == values[i]) return static_cast<int>(i);
    }
    return -1;
  };
  return c;
}

// The reasons several windows give.
inline constexpr const char* kRowsFiles = "the files: every property names the row's own input and outputs";
inline constexpr const char* kNumberedStations = "the station form is the row's mode: numbered sections are another input";
// The checks, which write no file: what they show is the words they find.
inline constexpr const char* kCleanRangeShowsOneWord = "a sound book's check says one word whatever part of it the range takes";
inline constexpr const char* kPreviewScale = "the preview's scale: the check draws the section with it, which no word of it shows";
inline constexpr const char* kNoParametersRead = "the chosen layout holds no values after its points: the box is not read";

// Whether `word` is one of `words` (a layout's word among those a reason holds for).
inline bool WordIsOneOf(const QString& word, std::initializer_list<const char*> words) {
  for (const char* w : words) {
    if (word == QLatin1String(w)) return true;
  }
  return false;
}

// The head of the two distance/elevation check windows, whose boxes name these fields alike: the data
// file (Text14), the range (Text4, Text5) and the preview's scales (Text2 vertical, Text3 across).
template <class Boxes>
void AddCheckWindowHead(std::vector<BoxControl<Boxes>>& c) {
  using B = Boxes;
  c.push_back(TextControl<B>("Text14", FieldOf<B>(&B::DataFileName)).unseenAlways(kRowsFiles));
  c.push_back(TextControl<B>("Text4", FieldOf<B>(&B::StartStationText)).asStation().unseenAlways(kCleanRangeShowsOneWord));
  c.push_back(TextControl<B>("Text5", FieldOf<B>(&B::EndStationText)).asStation().unseenAlways(kCleanRangeShowsOneWord));
  c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::ScaleVText)).unseenAlways(kPreviewScale));
  c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::ScaleHText)).unseenAlways(kPreviewScale));
}

// A window's declaration: its controls, in the order boxes() reads them (an option group's options
// after the default its window puts in), and the controls it has that fill no box, each with why.
template <class Boxes>
struct BoxControls {
  std::vector<BoxControl<Boxes>> controls;
  std::vector<std::pair<const char*, const char*>> notBoxes;  // object name, why
  // Boxes of another window that this window's run reads from the shared records, which change nothing
  // today, each with why ("window: caption (control)", why).
  std::vector<std::pair<const char*, const char*>> unseenElsewhere;
};

// The control of `name`; a name the window does not declare is a fault of the caller, which ends the
// program naming it (a row typing into a control its window does not read).
template <class Boxes>
const BoxControl<Boxes>& ControlNamed(const BoxControls<Boxes>& declared, std::string_view name, ControlKind kind) {
  for (const BoxControl<Boxes>& c : declared.controls) {
    if (name == c.name && c.kind == kind) return c;
  }
  std::fprintf(stderr, "the window declares no control %.*s of that kind\n", static_cast<int>(name.size()), name.data());
  std::abort();
}

// As a user types and ticks: a text into a line edit, a check box ticked or cleared, an option chosen.
template <class Boxes>
void TypeText(const BoxControls<Boxes>& declared, Boxes& boxes, std::string_view name, const QString& text) {
  ControlNamed(declared, name, ControlKind::Text).putText(boxes, text);
}
template <class Boxes>
void Tick(const BoxControls<Boxes>& declared, Boxes& boxes, std::string_view name, bool on) {
  ControlNamed(declared, name, ControlKind::Switch).putOn(boxes, on);
}
template <class Boxes>
void Choose(const BoxControls<Boxes>& declared, Boxes& boxes, std::string_view name) {
  ControlNamed(declared, name, ControlKind::Option).choose(boxes);
}
// A combo box's entry of that index chosen.
template <class Boxes>
void ChooseEntry(const BoxControls<Boxes>& declared, Boxes& boxes, std::string_view name, int index) {
  ControlNamed(declared, name, ControlKind::Entry).putEntry(boxes, index);
}

}  // namespace velmora
