// Every window of the program, by name. A subsystem that builds a window adds its line here; the
// menu items and toolbar keys that open it are enabled from then on.
#include "app/window_list.h"

#include <type_traits>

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

namespace velmora {

namespace {
// The shell's own windows take the shell's context; a subsystem's window takes its view of the state.
template <typename W>
WindowRegistry::Factory Make(AppState& state) {
  return [&state](ShellContext& context) -> QWidget* {
    if constexpr (std::is_constructible_v<W, ShellContext&>) {
      static_cast<void>(state);  // this window takes the shell's context alone
      return new W(context);
    } else {
      return new W(AppContext{state, context.ui, context.windows});
    }
  };
}
}  // namespace

void RegisterWindows(WindowRegistry& windows, AppState& state) {
  // Application shell
  windows.registerWindow(u"hdjd"_qs, Make<hdjd>(state));
  windows.registerWindow(u"zdjd"_qs, Make<zdjd>(state));
  windows.registerWindow(u"hdjsjd"_qs, Make<hdjsjd>(state));
  windows.registerWindow(u"guanyu"_qs, Make<guanyu>(state));
  windows.registerWindow(u"qcblsz"_qs, Make<qcblsz>(state));
  RegisterHelpWindows(windows);
  // Field data computation
  windows.registerWindow(u"jisuan"_qs, Make<jisuan>(state));
  windows.registerWindow(u"gaochazg"_qs, Make<gaochazg>(state));
  windows.registerWindow(u"zhuanhuan"_qs, Make<zhuanhuan>(state));
  // Drawing base
  windows.registerWindow(u"tq_dy1"_qs, Make<tq_dy1>(state));
  windows.registerWindow(u"tq_dy2"_qs, Make<tq_dy2>(state));
  windows.registerWindow(u"tq_dy3"_qs, Make<tq_dy3>(state));
  // Cross-section drawing
  windows.registerWindow(u"hdcad"_qs, Make<hdcad>(state));
  windows.registerWindow(u"bjwjm"_qs, Make<bjwjm>(state));
  // Longitudinal profile drawing
  windows.registerWindow(u"zdcad"_qs, Make<zdcad>(state));
  windows.registerWindow(u"zdxxzdy"_qs, Make<zdxxzdy>(state));
  windows.registerWindow(u"dyzdcad"_qs, Make<dyzdcad>(state));
  windows.registerWindow(u"dyzdxxzdy"_qs, Make<dyzdxxzdy>(state));
  // GS and large cross-section drawing
  windows.registerWindow(u"dhdcad"_qs, Make<dhdcad>(state));
  windows.registerWindow(u"dhdxx"_qs, Make<dhdxx>(state));
  windows.registerWindow(u"dhdxxzdy"_qs, Make<dhdxxzdy>(state));
  windows.registerWindow(u"gzhdcad"_qs, Make<gzhdcad>(state));
  // RTK coordinate sections
  windows.registerWindow(u"RTKgsybc"_qs, Make<RTKgsybc>(state));
  windows.registerWindow(u"Rtkybc"_qs, Make<Rtkybc>(state));
  // RTK checking
  windows.registerWindow(u"RTKsjcheck"_qs, Make<RTKsjcheck>(state));
  windows.registerWindow(u"gswqz"_qs, Make<gswqz>(state));
  windows.registerWindow(u"RTKhebingshuju"_qs, Make<RTKhebingshuju>(state));
  // Raw field data checking
  windows.registerWindow(u"form2"_qs, Make<form2>(state));
  windows.registerWindow(u"zj_zhpic"_qs, Make<zj_zhpic>(state));
  // Alignment geometry and land-occupation lines
  windows.registerWindow(u"fansuanangle"_qs, Make<fansuanangle>(state));
  windows.registerWindow(u"TUzdline"_qs, Make<TUzdline>(state));
  // Coordinate format conversion
  windows.registerWindow(u"nikoncode"_qs, Make<nikoncode>(state));
  // Result data checking
  windows.registerWindow(u"zjhdmsj"_qs, Make<zjhdmsj>(state));
  // Result file transformations
  windows.registerWindow(u"ssygs"_qs, Make<ssygs>(state));
  windows.registerWindow(u"zh"_qs, Make<zh>(state));
  windows.registerWindow(u"yszy"_qs, Make<yszy>(state));
  windows.registerWindow(u"hbhdm"_qs, Make<hbhdm>(state));
  windows.registerWindow(u"hdgczj"_qs, Make<hdgczj>(state));
  windows.registerWindow(u"xlzhfp"_qs, Make<xlzhfp>(state));
  windows.registerWindow(u"duoduanmianhb"_qs, Make<duoduanmianhb>(state));
  // Geodetic calculators
  windows.registerWindow(u"gstyzfs"_qs, Make<gstyzfs>(state));
  windows.registerWindow(u"hd92"_qs, Make<hd92>(state));
  windows.registerWindow(u"ijisuan"_qs, Make<ijisuan>(state));
  windows.registerWindow(u"gstyzs"_qs, Make<gstyzs>(state));
  windows.registerWindow(u"gstyfs"_qs, Make<gstyfs>(state));
  windows.registerWindow(u"jiaodudanwei"_qs, Make<jiaodudanwei>(state));
  windows.registerWindow(u"hdddjs"_qs, Make<hdddjs>(state));
  // Coordinate rotation
  windows.registerWindow(u"zbxzh"_qs, Make<zbxzh>(state));
}

AppShell::AppShell(AppState& state, Ui& ui, std::function<void()> endProgram)
    : Shell(state.titleBlock, ui, std::move(endProgram)) {
  RegisterWindows(windows(), state);
}

}  // namespace velmora
