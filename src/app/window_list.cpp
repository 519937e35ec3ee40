// Every window of the program, by name. A subsystem that builds a window adds its line here, naming
// the menu items and toolbar keys that open it (enabled from then on) and the buttons Enter and Esc
// run in it (the keyboard test holds every window to them).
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
  // The factory keeps state by reference and runs later, when a window is asked for, so the
  // AppState must outlive every copy of the factory. Nothing is built at this point.
  return [&state](ShellContext& context) -> QWidget* {
    // The choice is made at compile time from the constructors of W: a window that can be built
    // from a ShellContext takes this branch even if it could take an AppContext too. The other
    // branch is discarded without being instantiated, so W needs only one of the two constructors.
    // Giving a subsystem's window a constructor that accepts a ShellContext would silently move it
    // here and cut it off from the program state.
    if constexpr (std::is_constructible_v<W, ShellContext&>) {
      static_cast<void>(state);  // this window takes the shell's context alone
      // The window leaves as a raw pointer and the factory keeps no record of it, so its lifetime
      // is up to the caller; a second call makes a second window.
      return new W(context);
    } else {
      // The AppContext is a temporary that ends with this expression, while the objects it refers
      // to live on. A window may keep the references it takes out of it, but not a reference to
      // the AppContext itself.
      return new W(AppContext{state, context.ui, context.windows});
    }
  };
}
}  // namespace

// Ties each name to a factory and, where a third argument is given, to what opens the window and
// which buttons its keys run. WindowModeDeclarations lists some of these windows under the same
// names, so a rename here has to be made there too, case included (RTKhebingshuju but Rtkybc). The
// compiler checks the class given to Make, not the string beside it. The fields opens, enter and
// exit must stay in this order, as designated initializers follow the order of declaration.
void RegisterWindows(WindowRegistry& windows, AppState& state) {
  // Application shell
  windows.registerWindow(u"hdjd"_qs, Make<hdjd>(state));
  windows.registerWindow(u"zdjd"_qs, Make<zdjd>(state));
  windows.registerWindow(u"hdjsjd"_qs, Make<hdjsjd>(state));
  // A null enter names no button for Enter, here and for qcblsz below; Esc still has one.
  windows.registerWindow(u"guanyu"_qs, Make<guanyu>(state),
                         {.opens = {{"munaboaut"}}, .enter = nullptr, .exit = u"关闭"});
  windows.registerWindow(u"qcblsz"_qs, Make<qcblsz>(state),
                         {.opens = {{"mnuzdysz"}, {"mnuxiaohelp"}}, .enter = nullptr, .exit = u"退出"});
  // The help windows are registered without the AppState: the function gets the registry alone and
  // adds its own entries, so they are changed there and not in this list.
  RegisterHelpWindows(windows);
  // Field data computation
  windows.registerWindow(u"jisuan"_qs, Make<jisuan>(state),
                         {.opens = {{"mnujs1"}, {"jisuan2"}}, .enter = u"确定", .exit = u"退出"});
  // Esc runs 取消 here but 退出 in the entries before and after. Both words belong to this one window,
  // so an entry copied from a neighbour needs them checked.
  windows.registerWindow(u"gaochazg"_qs, Make<gaochazg>(state),
                         {.opens = {{"numczg"}}, .enter = u"确定", .exit = u"取消"});
  windows.registerWindow(u"zhuanhuan"_qs, Make<zhuanhuan>(state),
                         {.opens = {{"mnuzhanhuan"}, {"jisuan3"}}, .enter = u"确定", .exit = u"退出"});
  // Drawing base
  windows.registerWindow(u"tq_dy1"_qs, Make<tq_dy1>(state),
                         {.opens = {{"muntuqian_zdy1"}}, .enter = u"保存", .exit = u"退出"});
  // tq_dy1, tq_dy2 and tq_dy3 are separate types, each with its own entry and menu item. The item
  // names follow no single pattern (muntuqian_zdy1, then mnutuqianys2), so one cannot be worked
  // out from another.
  windows.registerWindow(u"tq_dy2"_qs, Make<tq_dy2>(state),
                         {.opens = {{"mnutuqianys2"}}, .enter = u"保存", .exit = u"退出"});
  windows.registerWindow(u"tq_dy3"_qs, Make<tq_dy3>(state),
                         {.opens = {{"mnutuqianys3"}}, .enter = u"保存", .exit = u"退出"});
  // Cross-section drawing
  windows.registerWindow(u"hdcad"_qs, Make<hdcad>(state),
                         {.opens = {{"mnucg"}, {"changgui"}}, .enter = u"确定", .exit = u"退出"});
  // The empty opens list ties this window to no menu item or toolbar key, though its Enter and Esc
  // buttons are still declared.
  windows.registerWindow(u"bjwjm"_qs, Make<bjwjm>(state), {.opens = {}, .enter = u"确定", .exit = u"取消"});
  // Longitudinal profile drawing
  windows.registerWindow(u"zdcad"_qs, Make<zdcad>(state),
                         {.opens = {{"mnuzd"}, {"zdt"}}, .enter = u"确定", .exit = u"退出"});
  windows.registerWindow(u"zdxxzdy"_qs, Make<zdxxzdy>(state),
                         {.opens = {{"munzd1"}}, .enter = u"保存修改", .exit = u"退出"});
  windows.registerWindow(u"dyzdcad"_qs, Make<dyzdcad>(state),
                         {.opens = {{"mnudyzd"}, {"zongduan"}}, .enter = u"确定", .exit = u"退出"});
  windows.registerWindow(u"dyzdxxzdy"_qs, Make<dyzdxxzdy>(state),
                         {.opens = {{"munwhdxxdy1"}}, .enter = u"保存", .exit = u"退出"});
  // GS and large cross-section drawing
  windows.registerWindow(u"dhdcad"_qs, Make<dhdcad>(state),
                         {.opens = {{"mnudhd"}, {"dhd"}}, .enter = u"确定", .exit = u"退出"});
  windows.registerWindow(u"dhdxx"_qs, Make<dhdxx>(state), {.opens = {{"mnudhdbg"}}, .enter = u"确定", .exit = u"退出"});
  windows.registerWindow(u"dhdxxzdy"_qs, Make<dhdxxzdy>(state),
                         {.opens = {{"mundhdxx"}}, .enter = u"保存", .exit = u"退出"});
  windows.registerWindow(u"gzhdcad"_qs, Make<gzhdcad>(state),
                         {.opens = {{"mnugzhdt"}}, .enter = u"确定", .exit = u"退出"});
  // RTK coordinate sections
  windows.registerWindow(u"RTKgsybc"_qs, Make<RTKgsybc>(state),
                         {.opens = {{"mnuybc"}, {"rtkgsybc"}}, .enter = u"确定", .exit = u"退出"});
  windows.registerWindow(u"Rtkybc"_qs, Make<Rtkybc>(state),
                         {.opens = {{"rtkzygzbar1"}}, .enter = u"确定计算", .exit = u"退出"});
  // RTK checking
  windows.registerWindow(u"RTKsjcheck"_qs, Make<RTKsjcheck>(state),
                         {.opens = {{"mnuRTK1"}, {"mnurtkhdmcheck"}, {"tucheck1"}},
                          .enter = u"参数确定", .exit = u"退出"});
  windows.registerWindow(u"gswqz"_qs, Make<gswqz>(state),
                         {.opens = {{"mnuddjgsbz"}, {"RTKzygs"}}, .enter = u"确定", .exit = u"退出"});
  windows.registerWindow(u"RTKhebingshuju"_qs, Make<RTKhebingshuju>(state),
                         {.opens = {{"mnuhbwj"}}, .enter = u"确定", .exit = u"取消"});
  // Raw field data checking
  windows.registerWindow(u"form2"_qs, Make<form2>(state), {.opens = {{"mnuzj2"}}, .enter = u"确定", .exit = u"退出"});
  // Three openers share this window, and a preset belongs to the opener, not to the window:
  // mnudjgdcheck carries Select with Option7, while mnuzj3 and tucheck2 carry none.
  windows.registerWindow(u"zj_zhpic"_qs, Make<zj_zhpic>(state),
                         {.opens = {{"mnuzj3"}, {"mnudjgdcheck", Preset::Select, "Option7"}, {"tucheck2"}},
                          .enter = u"确定", .exit = u"退出"});
  // Alignment geometry and land-occupation lines
  windows.registerWindow(u"fansuanangle"_qs, Make<fansuanangle>(state),
                         {.opens = {{"mnufszhejiao"}}, .enter = u"确定", .exit = u"退出"});
  windows.registerWindow(u"TUzdline"_qs, Make<TUzdline>(state),
                         {.opens = {{"mnutdzdline1"}}, .enter = u"确定", .exit = u"退出"});
  // Coordinate format conversion
  windows.registerWindow(u"nikoncode"_qs, Make<nikoncode>(state),
                         {.opens = {{"mnuchange", Preset::Focus, "Text1"},
                                    {"mnugszh", Preset::Focus, "Text1"},
                                    {"zbzh", Preset::Focus, "Text1"}},
                          .enter = u"确定", .exit = u"退出"});
  // Result data checking
  windows.registerWindow(u"zjhdmsj"_qs, Make<zjhdmsj>(state),
                         {.opens = {{"mnuzjhdm"}, {"pingmu"}}, .enter = u"确认参数", .exit = u"退出"});
  // Result file transformations
  windows.registerWindow(u"ssygs"_qs, Make<ssygs>(state),
                         {.opens = {{"mnussy"}, {"mnucclzqita"}}, .enter = u"确定", .exit = u"退出"});
  // Only jisuan1 carries a preset here. Its control is named by a string, so renaming Text3 in the
  // window would not be caught by the compiler.
  windows.registerWindow(u"zh"_qs, Make<zh>(state),
                         {.opens = {{"mnuzbxxz"}, {"jisuan1", Preset::EnableAndFocus, "Text3"}},
                          .enter = u"确定", .exit = u"取消"});
  windows.registerWindow(u"yszy"_qs, Make<yszy>(state),
                         {.opens = {{"mnuyszy", Preset::EnableAndFocus, "Text1"}}, .enter = u"确定", .exit = u"取消"});
  windows.registerWindow(u"hbhdm"_qs, Make<hbhdm>(state), {.opens = {{"mnuhbdm"}}, .enter = u"确定", .exit = u"取消"});
  windows.registerWindow(u"hdgczj"_qs, Make<hdgczj>(state),
                         {.opens = {{"mnugczj", Preset::EnableAndFocus, "Text2"}}, .enter = u"确定", .exit = u"取消"});
  windows.registerWindow(u"xlzhfp"_qs, Make<xlzhfp>(state),
                         {.opens = {{"mnuzhfp"}}, .enter = u"确定", .exit = u"退出"});
  windows.registerWindow(u"duoduanmianhb"_qs, Make<duoduanmianhb>(state),
                         {.opens = {{"mnuddmhb"}}, .enter = u"确定", .exit = u"退出"});
  // Geodetic calculators
  windows.registerWindow(u"gstyzfs"_qs, Make<gstyzfs>(state),
                         {.opens = {{"mnutyzsbar2"}}, .enter = u"", .exit = u"退出"});
  windows.registerWindow(u"hd92"_qs, Make<hd92>(state),
                         {.opens = {{"mnudiandan", Preset::Focus, "Text1"}}, .enter = u"计算", .exit = u"退出"});
  windows.registerWindow(u"ijisuan"_qs, Make<ijisuan>(state),
                         {.opens = {{"munijisuan"}}, .enter = u"计算", .exit = u"退出"});
  windows.registerWindow(u"gstyzs"_qs, Make<gstyzs>(state),
                         {.opens = {{"mnuddzsbar2"}}, .enter = u"确定", .exit = u"退出"});
  windows.registerWindow(u"gstyfs"_qs, Make<gstyfs>(state),
                         {.opens = {{"mnufsddbar2"}}, .enter = u"确定", .exit = u"取消"});
  windows.registerWindow(u"jiaodudanwei"_qs, Make<jiaodudanwei>(state),
                         {.opens = {{"mnujdbar2"}}, .enter = u"确定", .exit = u"退出"});
  windows.registerWindow(u"hdddjs"_qs, Make<hdddjs>(state),
                         {.opens = {{"mnuduodian2"}}, .enter = u"确定", .exit = u"取消"});
  // Coordinate rotation
  windows.registerWindow(u"zbxzh"_qs, Make<zbxzh>(state),
                         {.opens = {{"mnuxz"}}, .enter = u"开始转换", .exit = u"取消"});
}

// The base gets only the title block out of the state, but state must still outlive the shell,
// because the registered factories refer to it. Without a third argument endProgram is an empty
// function.
AppShell::AppShell(AppState& state, Ui& ui, std::function<void()> endProgram)
    : Shell(state.titleBlock, ui, std::move(endProgram)) {
  // This has to wait for the body: windows() comes from the Shell base, which is fully constructed
  // only now. The list is complete before the constructor returns.
  RegisterWindows(windows(), state);
}

}  // namespace velmora
