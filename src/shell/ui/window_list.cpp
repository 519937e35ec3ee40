// Every window of the program, by name. A subsystem that builds a window adds its line here; the
// menu items and toolbar keys that open it are enabled from then on.
#include "coordinates/ui/zbxzh.h"
#include "drawing/ui/tq_dy.h"
#include "crosssection/ui/bjwjm.h"
#include "crosssection/ui/hdcad.h"
#include "fieldcalc/ui/gaochazg.h"
#include "fieldcalc/ui/jisuan.h"
#include "fieldcalc/ui/zhuanhuan.h"
#include "geodesy/ui/gstyfs.h"
#include "geodesy/ui/gstyzfs.h"
#include "geodesy/ui/gstyzs.h"
#include "geodesy/ui/hd92.h"
#include "geodesy/ui/hdddjs.h"
#include "geodesy/ui/ijisuan.h"
#include "geodesy/ui/jiaodudanwei.h"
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
  // Geodetic calculators
  windows.registerWindow(u"gstyzfs"_qs, Make<gstyzfs>());
  windows.registerWindow(u"hd92"_qs, Make<hd92>());
  windows.registerWindow(u"ijisuan"_qs, Make<ijisuan>());
  windows.registerWindow(u"gstyzs"_qs, Make<gstyzs>());
  windows.registerWindow(u"gstyfs"_qs, Make<gstyfs>());
  windows.registerWindow(u"jiaodudanwei"_qs, Make<jiaodudanwei>());
  windows.registerWindow(u"hdddjs"_qs, Make<hdddjs>());
  // Coordinate rotation
  windows.registerWindow(u"zbxzh"_qs, Make<zbxzh>());
}

}  // namespace velmora
