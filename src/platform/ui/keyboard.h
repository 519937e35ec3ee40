#pragma once
// A tool window a surveyor can drive from the keyboard: Enter runs the window's default action,
// Esc does what its exit button does, and Tab walks the controls in the order they are seen.
// Every window gets this from the window registry; no window lists its own keys.
#include <QList>

#include <functional>

class QAbstractButton;
class QWidget;

namespace velmora {

// The buttons the keys run: the default action (a button marked with setDefault, else by its
// caption, blanks and accelerators aside: "计 算", "确 定", "确定计算", "开始转换", "参数确定",
// "确认参数", "保 存", "保存修改"), the step button of a window that steps through sections
// ("下一个", "下个断面", "下一个断面"), and the exit ("退 出", "取 消", "关 闭", "停 止"). Any of
// them may be missing.
struct KeyboardButtons {
  QAbstractButton* action = nullptr;
  QAbstractButton* step = nullptr;
  QAbstractButton* exit = nullptr;
};
KeyboardButtons FindKeyboardButtons(const QWidget* window);

// The button Enter runs now: the step button while it can be used (a check is running), otherwise
// the default action; nullptr when neither can be used.
QAbstractButton* EnterButton(const QWidget* window);

// The controls Tab reaches, in the order they are seen: the window's layouts read top to bottom and
// left to right (a row of a grid before the next row, a column of a row after the column left of
// it), controls placed without a layout by their position. Read-only boxes are left out: they show
// results, nothing is typed into them.
QList<QWidget*> VisualFocusOrder(QWidget* window);

// Controls placed without a layout, in the rows they are seen in: from the top, a row the controls
// whose tops lie within the upper half of its first one, each row from the left. Tab walks them so,
// and the check windows lay their frames out again by the same rows (FitRows).
QList<QList<QWidget*>> ControlRows(QList<QWidget*> controls);

// Installs the keys on a window: Enter/Return (on a focused push button: that button), Esc (the exit
// button, or close when the window has none), and the Tab order above, Shift+Tab back along it. Both
// keys work whatever in the window has the focus: in a multi-line box Tab moves on and Enter runs the
// default action, and the frame of a sub-window is no stop of Tab and closes its window on Esc. close
// closes the window as its exit does.
void DriveFromKeyboard(QWidget* window, std::function<void()> close);

// Where a window opens with the focus: where Enter runs its default action. A window whose focus
// would fall on a push button other than its action, step or exit (a browse button, whose Enter
// opens a file dialog) gets it on its first control that is no push button, else on its action.
void FocusWhereEnterActs(QWidget* window);

}  // namespace velmora
