/*
 * Turns the typed control declarations of the windows into one common form, so that a caller can
 * read and set a declared control through a std::any without knowing the window's Boxes struct.
 * Erased wraps a declaration's accessors in lambdas that first recover the Boxes through BoxesIn.
 * DeclaredWindows collects the results once under the window names, ControlsOfWindow searches that
 * list, and a separate list pairs other window names with the reason they have no declaration.
 */
#include "support/window_controls.h"

#include "crosssection/cross_section_controls.h"
#include "fieldcalc/fieldcalc_controls.h"
#include "alignment/alignment_controls.h"
#include "coordinates/coordinates_controls.h"
#include "geodesy/geodesy_controls.h"
#include "largesection/gs_controls.h"
#include "largesection/large_section_controls.h"
#include "largesection/report_controls.h"
#include "profile/profile_controls.h"
#include "rawcheck/rawcheck_controls.h"
#include "resultcheck/result_check_controls.h"
#include "rtkcheck/rtk_controls.h"
#include "rtksections/rtk_section_controls.h"
#include "transform/transform_controls.h"

namespace velmora::fuzz {
namespace {

// The Boxes behind an any: a Boxes* (a row's run) or a Boxes value (a window's boxes()).
template <class Boxes>
Boxes& BoxesIn(std::any& any) {
  // The pointer form of any_cast gives null on a mismatch, so this case can be tried first; the
  // reference cast below throws std::bad_any_cast when the any holds neither form. Both return a
  // reference to the caller's own Boxes, so what putText or choose writes reaches it.
  if (Boxes** p = std::any_cast<Boxes*>(&any)) return **p;
  return std::any_cast<Boxes&>(any);
}

// The accessors are copied into the lambdas, so the result does not depend on `declared`, which is
// a temporary in DeclaredWindows.
template <class Boxes>
WindowControls Erased(const char* window, const BoxControls<Boxes>& declared) {
  WindowControls w;
  w.window = QString::fromLatin1(window);
  for (const BoxControl<Boxes>& c : declared.controls) {
    ErasedControl e;
    e.name = QString::fromLatin1(c.name);
    e.kind = c.kind;
    // An accessor the declaration leaves out stays an empty std::function here, so a caller can
    // test for it; wrapping it regardless would make it look present and throw when called.
    if (c.text) e.text = [f = c.text](std::any& a) { return f(BoxesIn<Boxes>(a)); };
    if (c.putText) e.putText = [f = c.putText](std::any& a, const QString& t) { f(BoxesIn<Boxes>(a), t); };
    if (c.on) e.on = [f = c.on](std::any& a) { return f(BoxesIn<Boxes>(a)); };
    if (c.putOn) {
      e.putOn = [f = c.putOn, along = c.alongside](std::any& a, bool on) {
        f(BoxesIn<Boxes>(a), on);
        // Runs after the new state is put, so it works on boxes that already hold `on`.
        if (along) along(BoxesIn<Boxes>(a), on);
      };
    }
    if (c.chosen) e.chosen = [f = c.chosen](std::any& a) { return f(BoxesIn<Boxes>(a)); };
    if (c.choose) e.choose = [f = c.choose](std::any& a) { f(BoxesIn<Boxes>(a)); };
    if (c.entry) e.entry = [f = c.entry](std::any& a) { return f(BoxesIn<Boxes>(a)); };
    if (c.putEntry) e.putEntry = [f = c.putEntry](std::any& a, int i) { f(BoxesIn<Boxes>(a), i); };
    e.entries = c.entries;
    // Wrapped even when the declaration gives no rule, so it can be called without a test; the
    // empty text then means that the control must matter.
    e.unseen = [f = c.unseen](std::any& a) { return f ? f(BoxesIn<Boxes>(a)) : QString(); };
    e.others = c.others;
    e.station = c.station;
    w.controls.push_back(std::move(e));
  }
  for (const auto& [name, why] : declared.notBoxes) w.notBoxes.emplace_back(QString::fromLatin1(name), QString::fromUtf8(why));
  // The any holds a bare pointer, so the caller must keep the shared_ptr beside it while using it.
  // A shared_ptr<void> made from a shared_ptr<Boxes> still destroys a Boxes.
  w.scratch = [] {
    auto boxes = std::make_shared<Boxes>();
    return std::pair<std::shared_ptr<void>, std::any>{boxes, std::any(boxes.get())};
  };
  return w;
}

}  // namespace

const std::vector<WindowControls>& DeclaredWindows() {
  // Built at the first call and const afterwards, so the pointers ControlsOfWindow returns into it
  // stay valid.
  static const std::vector<WindowControls> windows = {
      Erased("hdcad", CrossSectionControls()),
      Erased("dhdcad", LargeDrawingControls()),
      Erased("gzhdcad", GsDrawingControls()),
      Erased("ssygs", ConversionControls()),
      Erased("xlzhfp", RenumberControls()),
      Erased("zdcad", ProfileDrawingControls()),
      Erased("dyzdcad", SingleProfileControls()),
      Erased("jisuan", LevelSectionsControls()),
      Erased("gaochazg", HeightDiffControls()),
      Erased("form2", LevellingCheckControls()),
      Erased("zj_zhpic", ElevationCheckControls()),
      Erased("zjhdmsj", ResultCheckControls()),
      Erased("ijisuan", IAngleControls()),
      Erased("gstyzfs", SingleProjectionControls()),
      Erased("hd92", SingleZoneChangeControls()),
      Erased("jiaodudanwei", AngleFileControls()),
      Erased("gstyfs", InverseControls()),
      Erased("gstyzs", ForwardControls()),
      Erased("hdddjs", MultiZoneControls()),
      Erased("zbxzh", RotationControls()),
      Erased("TUzdline", LandOccupationControls()),
      Erased("zh", ResultSwapControls()),
      Erased("yszy", RawSwapControls()),
      Erased("hbhdm", MergeControls()),
      Erased("duoduanmianhb", AppendControls()),
      Erased("dhdxx", LargeSectionReportControls()),
      Erased("gswqz", RtkConversionControls()),
      Erased("RTKhebingshuju", RtkMergeControls()),
      Erased("Rtkybc", RtkExtractControls()),
      Erased("RTKgsybc", RtkOneStepControls()),
      Erased("RTKsjcheck", RtkCheckControls()),
  };
  return windows;
}

const WindowControls* ControlsOfWindow(const QString& window) {
  for (const WindowControls& w : DeclaredWindows()) {
    // The match is exact and case-sensitive: Rtkybc is found, RTKybc gives nullptr.
    if (w.window == window) return &w;
  }
  return nullptr;
}

const std::vector<std::pair<QString, QString>>& WindowsNotDeclared() {
  // Windows whose controls are still read by hand.
  const QString kByHand = QStringLiteral("not declared yet: its window reads its controls by hand, its rows fill its job by field");
  static const std::vector<std::pair<QString, QString>> windows = {
      {QStringLiteral("nikoncode"), kByHand},
      {QStringLiteral("zhuanhuan"), kByHand},
      {QStringLiteral("fansuanangle"), kByHand},
      {QStringLiteral("hdgczj"), QStringLiteral("its range is read from one of two pairs of boxes by the station form: a control read in one mode only, which the declaration does not hold yet")},
  };
  return windows;
}

}  // namespace velmora::fuzz
