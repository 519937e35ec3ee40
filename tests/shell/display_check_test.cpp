// Started without a display the program says what it needs in one line, instead of Qt's abort.
#include "shell/ui/display_check.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(DisplayCheck, OneLineOnlyWhenNoDisplayIsGiven) {
  struct Case {
    const char* display;
    const char* wayland;
    const char* platform;
    bool missing;
  };
  const Case cases[] = {
      {"", "", "", true},           {":0", "", "", false},         {"", "wayland-0", "", false},
      {"", "", "offscreen", false}, {":99", "wayland-0", "xcb", false},
  };
  for (const Case& c : cases) {
    const QString line = MissingDisplayLine(QString::fromLatin1(c.display), QString::fromLatin1(c.wayland),
                                            QString::fromLatin1(c.platform));
    EXPECT_EQ(line.isEmpty(), !c.missing) << c.display << "|" << c.wayland << "|" << c.platform;
    if (!c.missing) continue;
    EXPECT_FALSE(line.contains(QLatin1Char('\n')));
    EXPECT_TRUE(line.contains(QStringLiteral("图形显示")));
    EXPECT_TRUE(line.contains(QStringLiteral("graphical display")));
    EXPECT_TRUE(line.contains(QStringLiteral("xvfb-run")));
  }
}

}  // namespace
}  // namespace velmora
