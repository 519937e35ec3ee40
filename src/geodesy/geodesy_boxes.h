#pragma once
// The geodesy windows' boxes read as their job functions read them: a number box whole, a
// central-meridian box as a meridian. Each gives the value or the refusal naming the box.
#include <QString>

#include <optional>
#include <span>

#include "platform/box_bounds.h"
#include "platform/window_job.h"

namespace velmora {

// A box read whole (BoxValue: a blank box is 0, for the job function's own test of it); a box that is
// not one number is refused as "<name>不是数字：<text>" (critical icon, `title`, focus on `box`).
Made<double> NumberOfBox(const QString& text, const QString& name, const QString& title, const QString& box);

// A central-meridian box: a number (NumberOfBox) that MeridianInputDegrees accepts (ddd.mmss when
// `dms`, else decimal degrees); otherwise refused by MeridianBoxMessage. The typed value is given.
Made<double> MeridianOfBox(const QString& text, const QString& name, bool dms, const QString& title,
                           const QString& box);

// The domain of a central-meridian box named `label`: within ±180° (its minutes and seconds below 60
// in ddd.mmss, which MeridianOfBox reads), never empty.
BoxBounds MeridianBounds(const QString& label);

// One number box of a job function: its text as typed, the job's field it fills, its name in a
// refusal and its object name.
struct JobBox {
  const QString& text;
  double& value;
  const char16_t* name;
  const char* box;
};
// Fills each box's field in order: the first `meridians` boxes read as central meridians
// (MeridianOfBox, ddd.mmss when `dms`), the others as numbers (NumberOfBox). The first box refused
// gives its refusal, nothing else nullopt.
std::optional<BoxRefusal> ReadJobBoxes(std::span<const JobBox> boxes, int meridians, bool dms, const QString& title);

// The duplicate-name refusal of the point-file windows (critical icon, `title`).
BoxRefusal SameAsInputRefusal(const QString& title, const QString& box);

}  // namespace velmora
