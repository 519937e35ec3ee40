// The distance/elevation dialog computes its horizontal, vertical, BEGIN and reclamation forms.
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "fieldcalc/ui/zhuanhuan.h"
#include "app/app_state.h"
#include "shell/ui/shell.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "app/window_list.h"

namespace velmora {
namespace {

// Each case drives the real dialog the way a user would: pick a form, choose the raw file, enter
// the end station, press compute. The expected lines are re-based on the leftmost point, so
// distances -5 and 0 come out as 0 and 5, and the centre is point 2 of 2.
TEST(TextLayoutsDialog, FormsComputeThroughTheDialog) {
  const struct {
    const char* option;
    const char* book;
    const char* text;
    const char* ccl;
    bool rawBoxEmptied;  // the run ended with the data and emptied the raw-data box
  } cases[] = {
      {"Option2", "X.txt", "0+000,-5,80,0dx,81\n", "0+000,2,2,0,80.00,5DX,81.00,QWG,0,0\n", false},
      {"Option4", "X.hdm", "0+000\n-5,80\n0dx,81\n", "0+000,2,2,0,80.00,5DX,81.00,QWG,0,0\n", true},
      {"Option10", "X.hdm", "BEGIN,0+000:1\n-5,80,\n0dx,81,\nEND\n", "0+000,2,2,0,80.00,5DX,81.00,QWG,0,0\n", true},
      {"Option18", "X.hdm", "00000, 81, 2\n-5, 80\n0, 81\n", "0+000, 2 , 2 ,0.0,80.00,5.0,81.00,RTK,0,0\n", true},
      {"Option24", "X.hd", "00000,81,2\n-5,80,\n0,81,\n", "0+000, 2 , 2 ,0.0,80.00,5.0,81.00,RTK,0,0\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    // The dialog is declared last and so destroyed first, while the state, ui and registry its
    // context was built from still exist.
    test::TempDir dir;
    AppState state;
    test::ScriptedUi ui;
    WindowRegistry registry{ui};
    zhuanhuan w(AppContext{state, ui, registry});
    w.findChild<QRadioButton*>(c.option)->click();
    test::WriteGbk(dir.path(c.book), QString::fromUtf8(c.text));
    w.RawFileChosen(dir.path(c.book));
    // The only section is at 0+000, so the data runs out before this end station is reached.
    w.Text2->setText("0+100");
    w.Command1_Click();
    // The test sets no result name; the dialog has to put X.ccl beside the raw file.
    EXPECT_EQ(test::ReadGbk(dir.path("X.ccl")), QString::fromUtf8(c.ccl));
    // One message: the end of the data.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].buttons, Buttons::Ok);
    EXPECT_EQ(w.Text3->text().isEmpty(), c.rawBoxEmptied);
  }
}

}  // namespace
}  // namespace velmora
