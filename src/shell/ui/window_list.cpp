// Every window of the program, by name. A subsystem that builds a window adds its line here; the
// menu items and toolbar keys that open it are enabled from then on.
#include "coordinates/ui/nikoncode.h"
#include "drawing/ui/tq_dy.h"
#include "crosssection/ui/bjwjm.h"
#include "crosssection/ui/hdcad.h"
#include "fieldcalc/ui/gaochazg.h"
#include "fieldcalc/ui/jisuan.h"
#include "fieldcalc/ui/zhuanhuan.h"
#include "profile/ui/zdcad.h"
#include "profile/ui/zdxxzdy.h"
#include "largesection/ui/dhdcad.h"
#include "largesection/ui/dhdxx.h"
#include "largesection/ui/dhdxxzdy.h"
#include "shell/ui/guanyu.h"
#include "shell/ui/help_windows.h"
#include "shell/ui/progress_windows.h"
#include "shell/ui/qcblsz.h"
#include "shell/ui/shell.h"

namespace velmora {

namespace {
template <typename W>
WindowRegistry::Factory Make() {
  return [](ShellContext& context) { return new W(context); };
}
}  // namespace

void RegisterWindows(WindowRegistry& windows) {
  // Application shell
  windows.registerWindow(u"hdjd"_qs, Make<hdjd>());
  windows.registerWindow(u"zdjd"_qs, Make<zdjd>());
  windows.registerWindow(u"hdjsjd"_qs, Make<hdjsjd>());
  windows.registerWindow(u"guanyu"_qs, Make<guanyu>());
  windows.registerWindow(u"qcblsz"_qs, Make<qcblsz>());
  RegisterHelpWindows(windows);
  // Field data computation
  windows.registerWindow(u"jisuan"_qs, Make<jisuan>());
  windows.registerWindow(u"gaochazg"_qs, Make<gaochazg>());
  windows.registerWindow(u"zhuanhuan"_qs, Make<zhuanhuan>());
  // Drawing base
  windows.registerWindow(u"tq_dy1"_qs, Make<tq_dy1>());
  windows.registerWindow(u"tq_dy2"_qs, Make<tq_dy2>());
  windows.registerWindow(u"tq_dy3"_qs, Make<tq_dy3>());
  // Cross-section drawing
  windows.registerWindow(u"hdcad"_qs, Make<hdcad>());
  windows.registerWindow(u"bjwjm"_qs, Make<bjwjm>());
  // Longitudinal profile drawing
  windows.registerWindow(u"zdcad"_qs, Make<zdcad>());
  windows.registerWindow(u"zdxxzdy"_qs, Make<zdxxzdy>());
  // GS and large cross-section drawing
  windows.registerWindow(u"dhdcad"_qs, Make<dhdcad>());
  windows.registerWindow(u"dhdxx"_qs, Make<dhdxx>());
  windows.registerWindow(u"dhdxxzdy"_qs, Make<dhdxxzdy>());
  // Coordinate format conversion
  windows.registerWindow(u"nikoncode"_qs, Make<nikoncode>());
}

}  // namespace velmora
