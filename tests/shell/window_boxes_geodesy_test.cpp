// The coordinate, geodesy and alignment windows, each with every declared control set to a value of its
// own: its boxes() holds, field by field, the values written here by hand (not read from the
// declaration, so a declaration that maps a control to the wrong field fails here).
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "app/app_state.h"
#include "alignment/ui/TUzdline.h"
#include "app/window_list.h"
#include "coordinates/ui/zbxzh.h"
#include "geodesy/ui/gstyfs.h"
#include "geodesy/ui/gstyzfs.h"
#include "geodesy/ui/gstyzs.h"
#include "geodesy/ui/hd92.h"
#include "geodesy/ui/hdddjs.h"
#include "geodesy/ui/ijisuan.h"
#include "geodesy/ui/jiaodudanwei.h"
#include "shell/ui/window_registry.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

#include "settle.h"

namespace velmora {
namespace {

// The window `name` opened over a settings folder of its own (its questions answered with their first
// button), its switches, then options, then texts set by object name; `check` reads its boxes().
template <class W>
void WithWindow(const char* name, std::initializer_list<std::pair<const char*, bool>> switches,
                std::initializer_list<const char*> options, std::initializer_list<std::pair<const char*, const char*>> texts,
                const std::function<void(W&)>& check) {
  // Locals are destroyed in reverse order, so the registry goes before the ui and the state it was
  // given, and the settings folder goes last. Keep this order when adding a declaration.
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  // The answers have to be in place before show(), because a window may ask its questions while it
  // opens.
  ui.answerAllWithFirstButton();
  WindowRegistry registry{ui};
  RegisterWindows(registry, state);
  QWidget* w = registry.show(QString::fromLatin1(name));
  // ASSERT_NE leaves this function only, so the calling test carries on with its next window. It
  // also requires WithWindow to return void.
  ASSERT_NE(w, nullptr) << name;
  // The C* argument is never read; it lets a call name the widget type, since a template lambda
  // has no short way to be given C directly. findChild returns null when no child has the name and
  // also when the child is of another type. That is recorded as a failure without leaving the
  // function, and the loops below skip the null, so the remaining controls are still set.
  const auto child = [w]<class C>(const char* control, C*) {
    auto* c = w->findChild<C*>(QLatin1String(control));
    EXPECT_NE(c, nullptr) << control;
    return c;
  };
  for (const auto& [control, on] : switches) {
    if (auto* box = child(control, static_cast<QCheckBox*>(nullptr))) box->setChecked(on);
  }
  // Radio buttons that share a parent are exclusive by default in Qt: checking one unchecks the
  // others, so one name per group is enough.
  for (const char* control : options) {
    if (auto* box = child(control, static_cast<QRadioButton*>(nullptr))) box->setChecked(true);
  }
  // The texts go in last, so they replace whatever the switches and options may have put into
  // these line edits.
  for (const auto& [control, text] : texts) {
    if (auto* box = child(control, static_cast<QLineEdit*>(nullptr))) box->setText(QString::fromUtf8(text));
  }
  // The check runs while the window is still open, and a failed expectation in it does not stop
  // the unload below. The cast is unchecked, so W has to be the class registered under `name`.
  check(*static_cast<W*>(w));
  // The window is unloaded and Settle() runs while the registry, the state and the settings folder
  // still exist, not during their destruction.
  registry.unload(w->objectName());
  test::Settle();
}

// Text7 and Text8 are filled although 7.7 and 8.8 are expected nowhere: a field mapped to either
// box by mistake would show one of these numbers.
TEST(WindowBoxes, IAngle) {
  WithWindow<ijisuan>("ijisuan", {}, {},
                      {{"Text1", "1.1"}, {"Text2", "2.2"}, {"Text3", "3.3"}, {"Text4", "4.4"}, {"Text5", "5.5"},
                       {"Text6", "6.6"}, {"Text7", "7.7"}, {"Text8", "8.8"}},
                      [](ijisuan& w) {
                        const IAngleBoxes b = w.boxes();
                        EXPECT_EQ(b.nearDistanceText, u"1.1"_qs);
                        EXPECT_EQ(b.farDistanceText, u"2.2"_qs);
                        EXPECT_EQ(b.a1Text, u"3.3"_qs);
                        EXPECT_EQ(b.b1Text, u"4.4"_qs);
                        EXPECT_EQ(b.a2Text, u"5.5"_qs);
                        EXPECT_EQ(b.b2Text, u"6.6"_qs);
                      });
}

TEST(WindowBoxes, SingleProjection) {
  // The window's own defaults: forward, 1954, y with 500 km.
  WithWindow<gstyzfs>("gstyzfs", {}, {}, {{"Text5", "120"}, {"Text1", "30.5"}, {"Text2", "121.5"}}, [](gstyzfs& w) {
    // FirstText and SecondText serve both directions: they hold 30.5 and 121.5 going forward here,
    // and 3400000.5 and 210000.5 in the inverse case below.
    const SingleProjectionBoxes b = w.boxes();
    EXPECT_EQ(b.CentralMeridianText, u"120"_qs);
    EXPECT_EQ(b.FirstText, u"30.5"_qs);
    EXPECT_EQ(b.SecondText, u"121.5"_qs);
    EXPECT_FALSE(b.inverse);
    EXPECT_TRUE(b.is1954);
    EXPECT_TRUE(b.yWith500km);
  });
  // This is a new window over a new folder, so nothing typed above carries over; the central
  // meridian is not typed here and so is not compared. The three options turn round the three
  // default flags.
  WithWindow<gstyzfs>("gstyzfs", {}, {"Option2", "Option4", "Option6"}, {{"Text1", "3400000.5"}, {"Text2", "210000.5"}},
                      [](gstyzfs& w) {
                        const SingleProjectionBoxes b = w.boxes();
                        EXPECT_EQ(b.FirstText, u"3400000.5"_qs);
                        EXPECT_EQ(b.SecondText, u"210000.5"_qs);
                        EXPECT_TRUE(b.inverse);
                        EXPECT_FALSE(b.is1954);
                        EXPECT_FALSE(b.yWith500km);
                      });
}

TEST(WindowBoxes, SingleZoneChange) {
  // The box numbers have gaps: the zone widths are Text9 and Text10, the point name is Text14 and
  // the report file Text19. Widths 6 and 3 keep the first-then-second order of the meridians 111
  // and 114.
  WithWindow<hd92>("hd92", {{"Check1", true}}, {"Option5", "Option3"},
                   {{"Text1", "111"}, {"Text2", "114"}, {"Text3", "3300000.5"}, {"Text4", "400000.5"}, {"Text9", "6"},
                    {"Text10", "3"}, {"Text14", "P7"}, {"Text19", "r.hdb"}},
                   [](hd92& w) {
                     const SingleZoneChangeBoxes b = w.boxes();
                     EXPECT_EQ(b.CentralMeridianText, u"111"_qs);
                     EXPECT_EQ(b.SecondCentralMeridianText, u"114"_qs);
                     EXPECT_EQ(b.NorthText, u"3300000.5"_qs);
                     EXPECT_EQ(b.EastText, u"400000.5"_qs);
                     EXPECT_EQ(b.FirstZoneWidthText, u"6"_qs);
                     EXPECT_EQ(b.SecondZoneWidthText, u"3"_qs);
                     EXPECT_EQ(b.PointNameText, u"P7"_qs);
                     EXPECT_EQ(b.ReportFileNameText, u"r.hdb"_qs);
                     EXPECT_EQ(b.system, SingleZoneSystem::Numeric80);
                     EXPECT_FALSE(b.yWith500km);
                     EXPECT_TRUE(b.report);
                   });
  // The three coded fields take the opposite values here. Check1 is set to false outright, so the
  // result does not depend on how the window opens.
  WithWindow<hd92>("hd92", {{"Check1", false}}, {"Option1", "Option2"}, {}, [](hd92& w) {
    const SingleZoneChangeBoxes b = w.boxes();
    EXPECT_EQ(b.system, SingleZoneSystem::Numeric54);
    EXPECT_TRUE(b.yWith500km);
    EXPECT_FALSE(b.report);
  });
}

TEST(WindowBoxes, AngleFile) {
  // Two file names are compared, but the other controls are not idle: each is looked up by name
  // and type, so a renamed one fails the test, and neither 12 nor 3.5 may turn up as a file name.
  WithWindow<jiaodudanwei>("jiaodudanwei", {}, {"Option2", "Option6", "Option8", "Option12"},
                           {{"Text5", "in.txt"}, {"Text6", "out.txt"}, {"Text1", "12"}, {"Text4", "3.5"}},
                           [](jiaodudanwei& w) {
                             const AngleFileBoxes b = w.boxes();
                             EXPECT_EQ(b.InputFileName, u"in.txt"_qs);
                             EXPECT_EQ(b.SaveFileName, u"out.txt"_qs);
                           });
}

TEST(WindowBoxes, InverseProjection) {
  // The four windows of this test see four layouts and four row kinds, each once: Cass with BlH,
  // Neh with LbH, Ism with Bl, and Ne with Lb. The last two windows compare nothing else.
  WithWindow<gstyfs>("gstyfs", {{"Check1", false}}, {"Option8", "Option3", "Option10", "Option14"},
                     {{"Text1", "in.dat"}, {"Text2", "out.txt"}, {"Text3", "117"}}, [](gstyfs& w) {
                       const InverseBoxes b = w.boxes();
                       EXPECT_EQ(b.InputFileName, u"in.dat"_qs);
                       EXPECT_EQ(b.SaveFileName, u"out.txt"_qs);
                       EXPECT_EQ(b.CentralMeridianText, u"117"_qs);
                       EXPECT_EQ(b.system, InverseSystem::Numeric80);
                       EXPECT_EQ(b.layout, InverseLayout::Cass);
                       EXPECT_FALSE(b.yWith500km);
                       EXPECT_EQ(b.rows, InverseRows::BlH);
                       EXPECT_FALSE(b.report);
                     });
  WithWindow<gstyfs>("gstyfs", {{"Check1", true}}, {"Option7", "Option2", "Option9", "Option12"}, {}, [](gstyfs& w) {
    const InverseBoxes b = w.boxes();
    EXPECT_EQ(b.system, InverseSystem::Numeric54);
    EXPECT_EQ(b.layout, InverseLayout::Neh);
    EXPECT_TRUE(b.yWith500km);
    EXPECT_EQ(b.rows, InverseRows::LbH);
    EXPECT_TRUE(b.report);
  });
  WithWindow<gstyfs>("gstyfs", {}, {"Option4", "Option13"}, {}, [](gstyfs& w) {
    EXPECT_EQ(w.boxes().layout, InverseLayout::Ism);
    EXPECT_EQ(w.boxes().rows, InverseRows::Bl);
  });
  WithWindow<gstyfs>("gstyfs", {}, {"Option1", "Option11"}, {}, [](gstyfs& w) {
    EXPECT_EQ(w.boxes().layout, InverseLayout::Ne);
    EXPECT_EQ(w.boxes().rows, InverseRows::Lb);
  });
}

TEST(WindowBoxes, ForwardProjection) {
  // The two-way fields yWith500km, dms and report are false here and true in the next window, so a
  // field stuck at one value fails in one of the two.
  WithWindow<gstyzs>("gstyzs", {{"Check3", false}}, {"Option10", "Option3", "Option7", "Option6", "Option13"},
                     {{"Text3", "in.txt"}, {"Text4", "out.dat"}, {"Text1", "117.5"}}, [](gstyzs& w) {
                       const ForwardBoxes b = w.boxes();
                       EXPECT_EQ(b.InputFileName, u"in.txt"_qs);
                       EXPECT_EQ(b.SaveFileName, u"out.dat"_qs);
                       EXPECT_EQ(b.CentralMeridianText, u"117.5"_qs);
                       EXPECT_EQ(b.system, ForwardSystem::Numeric80);
                       EXPECT_FALSE(b.yWith500km);
                       EXPECT_EQ(b.layout, ForwardLayout::Blh);
                       EXPECT_EQ(b.rows, ForwardRows::Cass);
                       EXPECT_FALSE(b.dms);
                       EXPECT_FALSE(b.report);
                     });
  WithWindow<gstyzs>("gstyzs", {{"Check3", true}}, {"Option1", "Option12", "Option14", "Option8", "Option2"}, {},
                     [](gstyzs& w) {
                       const ForwardBoxes b = w.boxes();
                       EXPECT_EQ(b.system, ForwardSystem::Numeric54);
                       EXPECT_TRUE(b.yWith500km);
                       EXPECT_EQ(b.layout, ForwardLayout::Lb);
                       EXPECT_EQ(b.rows, ForwardRows::WithHeight);
                       EXPECT_TRUE(b.dms);
                       EXPECT_TRUE(b.report);
                     });
  // This window brings the third system, Series54, with a third layout and row kind. Each line
  // calls boxes() afresh, and since nothing is set in between, the three calls see the same
  // controls.
  WithWindow<gstyzs>("gstyzs", {}, {"Option9", "Option4", "Option5"}, {}, [](gstyzs& w) {
    EXPECT_EQ(w.boxes().system, ForwardSystem::Series54);
    EXPECT_EQ(w.boxes().layout, ForwardLayout::Bl);
    EXPECT_EQ(w.boxes().rows, ForwardRows::Plain);
  });
}

TEST(WindowBoxes, MultiZoneChange) {
  // layout and rows are Rtk and Cb here and Cb and Rtk in the fourth window, so a declaration that
  // exchanged the two groups of buttons could not pass both.
  WithWindow<hdddjs>("hdddjs", {{"Check1", true}}, {"Option15", "Option13", "Option8", "Option7"},
                     {{"Text1", "117"}, {"Text2", "120"}, {"Text5", "6"}, {"Text6", "3"}, {"Text7", "in.txt"},
                      {"Text8", "out.txt"}},
                     [](hdddjs& w) {
                       const MultiZoneBoxes b = w.boxes();
                       EXPECT_EQ(b.CentralMeridianText, u"117"_qs);
                       EXPECT_EQ(b.SecondCentralMeridianText, u"120"_qs);
                       EXPECT_EQ(b.FirstZoneWidthText, u"6"_qs);
                       EXPECT_EQ(b.SecondZoneWidthText, u"3"_qs);
                       EXPECT_EQ(b.InputFileName, u"in.txt"_qs);
                       EXPECT_EQ(b.SaveFileName, u"out.txt"_qs);
                       EXPECT_EQ(b.system, ZoneSystem::Numeric80);
                       EXPECT_FALSE(b.yWith500km);
                       EXPECT_EQ(b.layout, ZoneLayout::Rtk);
                       EXPECT_EQ(b.rows, ZoneRows::Cb);
                       EXPECT_FALSE(b.corInput);
                       EXPECT_FALSE(b.corOutput);
                       EXPECT_TRUE(b.report);
                     });
  WithWindow<hdddjs>("hdddjs", {{"Check1", false}}, {"Option14", "Option12", "Option2", "Option6"}, {}, [](hdddjs& w) {
    const MultiZoneBoxes b = w.boxes();
    EXPECT_EQ(b.system, ZoneSystem::Series54);
    EXPECT_TRUE(b.yWith500km);
    EXPECT_EQ(b.layout, ZoneLayout::Cor);
    // Choosing Cor as the layout goes with corInput being true, where Rtk above left it false. The
    // output side is compared through corOutput in this window, with no expectation on rows.
    EXPECT_TRUE(b.corInput);
    EXPECT_TRUE(b.corOutput);
    EXPECT_FALSE(b.report);
  });
  WithWindow<hdddjs>("hdddjs", {}, {"Option11", "Option1", "Option5"}, {}, [](hdddjs& w) {
    EXPECT_EQ(w.boxes().system, ZoneSystem::Numeric54);
    EXPECT_EQ(w.boxes().layout, ZoneLayout::Cg);
    EXPECT_EQ(w.boxes().rows, ZoneRows::Cg);
  });
  WithWindow<hdddjs>("hdddjs", {}, {"Option3", "Option9"}, {}, [](hdddjs& w) {
    EXPECT_EQ(w.boxes().layout, ZoneLayout::Cb);
    EXPECT_EQ(w.boxes().rows, ZoneRows::Rtk);
  });
  WithWindow<hdddjs>("hdddjs", {}, {"Option4", "Option10"}, {}, [](hdddjs& w) {
    EXPECT_EQ(w.boxes().layout, ZoneLayout::Cass);
    EXPECT_EQ(w.boxes().rows, ZoneRows::Cass);
  });
}

TEST(WindowBoxes, Rotation) {
  // Source and target are both Cass here. The next windows go from Cor to Sokkia, Sokkia to Rtk
  // and Rtk to Cor, so the four formats appear once on each side, and exchanging source and target
  // would fail in those three.
  WithWindow<zbxzh>("zbxzh", {}, {"Option8", "Option6"},
                    {{"Text1", "11"}, {"Text2", "12"}, {"Text3", "13"}, {"Text4", "14"}, {"Text5", "15"}, {"Text6", "16"},
                     {"Text7", "17"}, {"Text8", "18"}, {"Text9", "in.dat"}, {"Text10", "out.dat"}},
                    [](zbxzh& w) {
                      const RotationWindowBoxes b = w.boxes();
                      // The index is one below the box number: Text1 holds 11 and fills texts[0],
                      // and Text8 holds 18, which is 11 + 7, and fills texts[7]. The index in the
                      // failure message leads back to the box.
                      for (int i = 0; i < 8; ++i) EXPECT_EQ(b.points.texts[i], QString::number(11 + i)) << i;
                      EXPECT_EQ(b.file.InputFileName, u"in.dat"_qs);
                      EXPECT_EQ(b.file.SaveFileName, u"out.dat"_qs);
                      EXPECT_EQ(b.file.source, RotationFormat::Cass);
                      EXPECT_EQ(b.file.target, RotationFormat::Cass);
                      // Filling the boxes is not enough to make parametersShown true.
                      EXPECT_FALSE(b.file.parametersShown);
                    });
  WithWindow<zbxzh>("zbxzh", {}, {"Option1", "Option5"}, {}, [](zbxzh& w) {
    EXPECT_EQ(w.boxes().file.source, RotationFormat::Cor);
    EXPECT_EQ(w.boxes().file.target, RotationFormat::Sokkia);
  });
  WithWindow<zbxzh>("zbxzh", {}, {"Option3", "Option7"}, {}, [](zbxzh& w) {
    EXPECT_EQ(w.boxes().file.source, RotationFormat::Sokkia);
    EXPECT_EQ(w.boxes().file.target, RotationFormat::Rtk);
  });
  WithWindow<zbxzh>("zbxzh", {}, {"Option4", "Option2"}, {}, [](zbxzh& w) {
    EXPECT_EQ(w.boxes().file.source, RotationFormat::Rtk);
    EXPECT_EQ(w.boxes().file.target, RotationFormat::Cor);
  });
}

TEST(WindowBoxes, LandOccupation) {
  WithWindow<TUzdline>("TUzdline", {}, {"Option2", "Option13", "Option16"}, {{"Text1", "in.csv"}, {"Text2", "lines"}},
                       [](TUzdline& w) {
                         const LandOccupationBoxes b = w.boxes();
                         EXPECT_EQ(b.SourceFileName, u"in.csv"_qs);
                         EXPECT_EQ(b.SaveFileName, u"lines"_qs);
                         EXPECT_EQ(b.LandInputLayoutCode, u"hanS1"_qs);
                         EXPECT_EQ(b.DistanceModeCode, u"jueduiquankuan"_qs);
                         EXPECT_EQ(b.OutputFormatCode, u"youDXone"_qs);
                       });
  // The words are char16_t pointers because the _qs suffix works on a literal and not on a
  // variable; QString::fromUtf16 builds the string inside the loop.
  const std::pair<const char*, const char16_t*> drawings[] = {{"Option6", u"twoDXtwo"}, {"Option7", u"zuoDXtwo"},
                                                              {"Option9", u"twoDXone"}, {"Option10", u"zuoDXone"}};
  for (const auto& [option, word] : drawings) {
    // Each pass opens a new window, so the layout and distance options have to be given again
    // every time.
    WithWindow<TUzdline>("TUzdline", {}, {"Option1", "Option12", option}, {}, [word](TUzdline& w) {
      const LandOccupationBoxes b = w.boxes();
      EXPECT_EQ(b.LandInputLayoutCode, u"hanS1S2"_qs);
      EXPECT_EQ(b.DistanceModeCode, u"bankuan"_qs);
      EXPECT_EQ(b.OutputFormatCode, QString::fromUtf16(word));
    });
  }
  // This adds the third distance mode, after jueduiquankuan and bankuan, and the sixth drawing
  // word. The input layout is not chosen here and so not compared.
  WithWindow<TUzdline>("TUzdline", {}, {"Option11", "Option8"}, {}, [](TUzdline& w) {
    EXPECT_EQ(w.boxes().DistanceModeCode, u"xiangduiquankuan"_qs);
    EXPECT_EQ(w.boxes().OutputFormatCode, u"youDXtwo"_qs);
  });
}

}  // namespace
}  // namespace velmora
