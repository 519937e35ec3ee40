// Every window of the program, by name. A subsystem that builds a window adds its line here; the
// menu items and toolbar keys that open it are enabled from then on.
#include "alignment/ui/TUzdline.h"
#include "alignment/ui/fansuanangle.h"
#include "coordinates/ui/nikoncode.h"
#include "coordinates/ui/zbxzh.h"
#include "drawing/ui/tq_dy.h"
#include "crosssection/ui/bjwjm.h"
#include "crosssection/ui/hdcad.h"
#include "fieldcalc/ui/gaochazg.h"
#include "fieldcalc/ui/jisuan.h"
#include "fieldcalc/ui/zhuanhuan.h"
#include "profile/ui/dyzdcad.h"
#include "profile/ui/dyzdxxzdy.h"
#include "profile/ui/zdcad.h"
#include "profile/ui/zdxxzdy.h"
#include "largesection/ui/dhdcad.h"
#include "largesection/ui/dhdxx.h"
#include "largesection/ui/dhdxxzdy.h"
#include "largesection/ui/gzhdcad.h"
#include "rtkcheck/ui/gswqz.h"
#include "rtkcheck/ui/rtkhebingshuju.h"
#include "rtkcheck/ui/rtksjcheck.h"
#include "rtksections/ui/rtkgsybc.h"
#include "rtksections/ui/rtkybc.h"
#include "rawcheck/ui/form2.h"
#include "rawcheck/ui/zj_zhpic.h"
#include "resultcheck/ui/zjhdmsj.h"
#include "transform/ui/duoduanmianhb.h"
#include "transform/ui/hbhdm.h"
#include "transform/ui/hdgczj.h"
#include "transform/ui/ssygs.h"
#include "transform/ui/xlzhfp.h"
#include "transform/ui/yszy.h"
#include "transform/ui/zh.h"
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
// The lambda captures nothing; the class W is its only variable part. W must derive from QWidget
// and have a constructor that accepts a ShellContext&, or the line that registers it does not
// compile.
template <typename W>
WindowRegistry::Factory Make() {
  // The window is made without a parent. WindowRegistry::create then puts it in a sub-window or
  // makes it top-level, and sets it to be deleted on close. The context is the registry's own
  // member, so a window may keep the reference, as qcblsz does, while the registry lives.
  return [](ShellContext& context) { return new W(context); };
}
}  // namespace

// Builds no window: each call stores a factory that runs when the name is first shown, and again
// after the window was closed. A name registered twice keeps the later factory. The calls here
// pass no declaration, so they add no item targets, and declarationOf returns an entry without
// openers or keys.
void RegisterWindows(WindowRegistry& windows) {
  // Application shell
  windows.registerWindow(u"hdjd"_qs, Make<hdjd>());
  // Shell::progressWindow accepts exactly hdjd, zdjd and hdjsjd, so a name changed here must be
  // changed there too.
  windows.registerWindow(u"zdjd"_qs, Make<zdjd>());
  windows.registerWindow(u"hdjsjd"_qs, Make<hdjsjd>());
  windows.registerWindow(u"guanyu"_qs, Make<guanyu>());
  // IsIndependentWindow lists this name, so the window opens top-level even when a work area is
  // set. It is therefore not a child of the main window that it closes after a reset.
  windows.registerWindow(u"qcblsz"_qs, Make<qcblsz>());
  RegisterHelpWindows(windows);
  // Field data computation
  windows.registerWindow(u"jisuan"_qs, Make<jisuan>());
  // Also listed in IsIndependentWindow: with another string here the window would open inside the
  // work area.
  windows.registerWindow(u"gaochazg"_qs, Make<gaochazg>());
  windows.registerWindow(u"zhuanhuan"_qs, Make<zhuanhuan>());
  // Drawing base
  windows.registerWindow(u"tq_dy1"_qs, Make<tq_dy1>());
  // The registry holds one window per name, so three names let tq_dy1, tq_dy2 and tq_dy3 be loaded
  // side by side.
  windows.registerWindow(u"tq_dy2"_qs, Make<tq_dy2>());
  windows.registerWindow(u"tq_dy3"_qs, Make<tq_dy3>());
  // Cross-section drawing
  windows.registerWindow(u"hdcad"_qs, Make<hdcad>());
  windows.registerWindow(u"bjwjm"_qs, Make<bjwjm>());
  // Longitudinal profile drawing
  windows.registerWindow(u"zdcad"_qs, Make<zdcad>());
  windows.registerWindow(u"zdxxzdy"_qs, Make<zdxxzdy>());
  windows.registerWindow(u"dyzdcad"_qs, Make<dyzdcad>());
  // Nothing checks that string and class agree: this name with Make<zdxxzdy>() would compile and
  // open the other window.
  windows.registerWindow(u"dyzdxxzdy"_qs, Make<dyzdxxzdy>());
  // GS and large cross-section drawing
  windows.registerWindow(u"dhdcad"_qs, Make<dhdcad>());
  windows.registerWindow(u"dhdxx"_qs, Make<dhdxx>());
  windows.registerWindow(u"dhdxxzdy"_qs, Make<dhdxxzdy>());
  windows.registerWindow(u"gzhdcad"_qs, Make<gzhdcad>());
  // RTK coordinate sections
  windows.registerWindow(u"RTKgsybc"_qs, Make<RTKgsybc>());
  // Lookup respects letter case, and only the first letter is a capital here, unlike in RTKgsybc
  // above.
  windows.registerWindow(u"Rtkybc"_qs, Make<Rtkybc>());
  // RTK checking
  windows.registerWindow(u"RTKsjcheck"_qs, Make<RTKsjcheck>());
  windows.registerWindow(u"gswqz"_qs, Make<gswqz>());
  windows.registerWindow(u"RTKhebingshuju"_qs, Make<RTKhebingshuju>());
  // Raw field data checking
  windows.registerWindow(u"form2"_qs, Make<form2>());
  windows.registerWindow(u"zj_zhpic"_qs, Make<zj_zhpic>());
  // Alignment geometry and land-occupation lines
  windows.registerWindow(u"fansuanangle"_qs, Make<fansuanangle>());
  windows.registerWindow(u"TUzdline"_qs, Make<TUzdline>());
  // Coordinate format conversion
  windows.registerWindow(u"nikoncode"_qs, Make<nikoncode>());
  // Result data checking
  windows.registerWindow(u"zjhdmsj"_qs, Make<zjhdmsj>());
  // Result file transformations
  windows.registerWindow(u"ssygs"_qs, Make<ssygs>());
  windows.registerWindow(u"zh"_qs, Make<zh>());
  windows.registerWindow(u"yszy"_qs, Make<yszy>());
  windows.registerWindow(u"hbhdm"_qs, Make<hbhdm>());
  windows.registerWindow(u"hdgczj"_qs, Make<hdgczj>());
  windows.registerWindow(u"xlzhfp"_qs, Make<xlzhfp>());
  windows.registerWindow(u"duoduanmianhb"_qs, Make<duoduanmianhb>());
  // Geodetic calculators
  windows.registerWindow(u"gstyzfs"_qs, Make<gstyzfs>());
  windows.registerWindow(u"hd92"_qs, Make<hd92>());
  windows.registerWindow(u"ijisuan"_qs, Make<ijisuan>());
  // The typed find<T>(name) casts to the class given here, so a name paired with an unrelated
  // class makes it return nullptr even while the window is loaded.
  windows.registerWindow(u"gstyzs"_qs, Make<gstyzs>());
  windows.registerWindow(u"gstyfs"_qs, Make<gstyfs>());
  windows.registerWindow(u"jiaodudanwei"_qs, Make<jiaodudanwei>());
  windows.registerWindow(u"hdddjs"_qs, Make<hdddjs>());
  // Coordinate rotation
  windows.registerWindow(u"zbxzh"_qs, Make<zbxzh>());
}

}  // namespace velmora
