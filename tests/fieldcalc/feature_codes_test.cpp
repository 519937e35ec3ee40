/*
 * Checks how a field-book token is looked up, tested for being a digit and split into its number
 * and the feature code written after it. The split cases go through RunSplit, which calls either
 * the plain or the P variant and compares every output with a SplitCase: the cut token, the code,
 * the original length, the flag and the message shown. Running a case from both flag values tells
 * a flag left alone from one written with the same value.
 */
#include "fieldcalc/feature_codes.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ScriptedUi;

// The match is exact in case and spacing: "DX" is known, while "dx" and " DX" are not. A known
// code may have an empty name, as "P" does, so callers must tell known from undefined by the
// result and not by the name.
TEST(FeatureNameForCode, Lookups) {
  struct {
    const char* code;
    int result;
    const char* name;
  } cases[] = {
      {"shuzi", CodeIsNumber, ""}, {"SHUZI", CodeUndefined, ""}, {"P", CodeKnown, ""},   {"PP", CodeKnown, ""},
      {"J", CodeKnown, ""},        {"HZ", CodeKnown, ""},        {"HY", CodeKnown, ""},  {"H", CodeKnown, "水田"},
      {"ST", CodeKnown, "水田"},   {"DK", CodeKnown, "陡坎"},    {"DKZ", CodeKnown, "陡坎"}, {"DKY", CodeKnown, "陡坎"},
      {"DX", CodeKnown, "中线"},   {"dx", CodeUndefined, ""},    {" DX", CodeUndefined, ""}, {"DX ", CodeUndefined, ""},
      {"", CodeUndefined, ""},     {"ABCDE", CodeUndefined, ""}, {"WSLJ", CodeKnown, "乌苏里江"},
      {"KX", CodeUndefined, ""},   {"QFZY", CodeKnown, ""},      {"YP", CodeKnown, "右侧排水沟"},
  };
  for (const auto& c : cases) {
    // Both outputs start with values no case expects, so a lookup that leaves one unwritten fails.
    // An undefined code must also clear the name.
    int result = -1;
    QString name = "stale";
    FeatureNameForCode(QString::fromUtf8(c.code), result, name);
    EXPECT_EQ(result, c.result) << c.code;
    EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.code;
  }
  // Pins the size of the code table; adding or removing a code means changing this number too.
  EXPECT_EQ(FeatureCodeCount(), 168);
}

// The answer is 1 for exactly one ASCII digit and 0 otherwise, so "07" fails on length and the
// full-width "７" fails although Unicode counts it as a digit.
TEST(IsDigitText, OnlyOneAsciiDigit) {
  const std::pair<const char*, int> cases[] = {{"7", 1}, {"0", 1}, {"", 0}, {"07", 0}, {"+", 0}, {".", 0}, {"７", 0}};
  for (const auto& [text, expected] : cases) {
    int r = -1;
    IsDigitText(QString::fromUtf8(text), r);
    EXPECT_EQ(r, expected) << text;
  }
}

struct SplitCase {
  const char* token;
  const char* number;  // token after the call
  // Expected code in upper case, whatever the case of the token; a plain number gives the
  // lower-case word "shuzi".
  const char* cls;
  const char* flag;    // "y" set, "n" cleared, "-" when the flag must be left as it was
  // When set, one critical message is expected and its text is checked as well.
  bool faulty;
};

void RunSplit(const SplitCase& c, bool pVariant, bool addedPointsDrawn = true, bool flagBefore = false) {
  ScriptedUi ui;
  // cls holds an earlier code that another string shares: it is written over, the other kept.
  const QString earlier = QString::fromLatin1("EARLIER");
  QString token = QString::fromUtf8(c.token), cls = earlier;
  bool flag = flagBefore;
  int length = -1;
  if (pVariant) SplitFeatureSuffixP(token, length, cls, flag, addedPointsDrawn, ui);
  else SplitFeatureSuffix(token, length, cls, flag, addedPointsDrawn, ui);
  const std::string where = std::string(c.token) + (pVariant ? " (P)" : "");
  EXPECT_EQ(token, QString::fromUtf8(c.number)) << where;
  EXPECT_EQ(cls, QString::fromUtf8(c.cls)) << where;
  // The length is that of the token before the cut: "296p" gives 4 although "296" is left.
  EXPECT_EQ(length, QString::fromUtf8(c.token).size()) << where;
  const std::string expectedFlag = c.flag;
  EXPECT_EQ(flag, expectedFlag == "-" ? flagBefore : expectedFlag == "y") << where << " flag before " << flagBefore;
  EXPECT_EQ(earlier, "EARLIER") << where;
  // Asserted because the message is indexed next; a failure leaves this helper but not the calling
  // test's loop.
  ASSERT_EQ(ui.messages().size(), c.faulty ? 1u : 0u) << where;
  if (c.faulty) {
    const auto& m = ui.messages()[0];
    EXPECT_EQ(m.title, "代码是否定义错误提示！");
    EXPECT_EQ(m.icon, Icon::Critical);
    EXPECT_EQ(m.buttons, Buttons::Ok);
    // A code of five characters is named so; an empty token or a shorter one without a digit is
    // named as what it is, never with a colon followed by nothing.
    const QString token = QString::fromUtf8(c.token);
    // The inner token is the input as given, since the outer one has been through the split. Its
    // whole length picks the wording: "dx" has two characters and gets the short form, "1xyzwv"
    // has six and gets the five-character form quoting XYZWV.
    const QString expected =
        token.isEmpty()   ? QStringLiteral("发现了空的数据项（“”），既没有数字也没有代码，请检查数据的正确性。")
        : token.size() < 5 ? QStringLiteral("“") + token + QStringLiteral("”既不是数字也不是数字后的代码，请检查数据的正确性。")
                           : token + " 发现了5个字符组成的代码，没有意义了，请检查数据的正确性：\r" + QString::fromUtf8(c.cls);
    EXPECT_EQ(m.text, expected) << where;
  }
}

TEST(SplitFeatureSuffix, BothVariants) {
  // The code is what follows the last ASCII digit, so "12.5a.-d" gives "A.-D" and "3７a" gives
  // "７A". A trailing "pp" comes off first, even with no digit before it: "1+250hzpp" keeps
  // "1+250hz". One letter after a digit writes the flag, longer codes leave it; "1ß" counts as one
  // letter although its upper case is "SS".
  const SplitCase common[] = {
      {"0+000", "0+000", "shuzi", "-", false},    {"0hz", "0", "HZ", "-", false},
      {"76.3hy", "76.3", "HY", "-", false},       {"296p", "296", "P", "n", false},
      {"0+005jz", "0+005", "JZ", "-", false},     {"0pp", "0", "PP", "-", false},
      {"密林中pp", "密林中", "PP", "-", false},   {"5a", "5", "A", "n", false},
      {"PP", "", "PP", "-", false},               {"1+250hzpp", "1+250hz", "PP", "-", false},
      {"12.5abc", "12.5", "ABC", "-", false},     {"12.5a.-d", "12.5", "A.-D", "-", false},
      {"1xyzwv", "1xyzwv", "XYZWV", "-", true},   {"", "", "", "-", true},
      {"dx", "dx", "DX", "-", true},              {"J", "J", "J", "-", true},
      {"a", "a", "A", "-", true},                 {"P", "P", "P", "-", true},
      {"3７a", "3", "７A", "-", false},           {"Ab1x", "Ab1", "X", "n", false},
      {"1ß", "1", "SS", "n", false},              {"2.5pP", "2.5", "PP", "-", false},
  };
  // Each case from either flag, so that a flag left as it was is told from one written.
  for (const auto& c : common) {
    for (const bool before : {false, true}) {
      RunSplit(c, false, true, before);
      RunSplit(c, true, true, before);
    }
  }
}

// After text without a digit, a single "p" is cut by the P variant and the flag stays as it was,
// unlike "296p", which clears it. The plain variant reports a fault and leaves the token whole.
TEST(SplitFeatureSuffix, LonePOnlyInThePVariant) {
  for (const bool before : {false, true}) {
    RunSplit({"密林中p", "密林中", "P", "-", false}, true, true, before);
    RunSplit({"密林中p", "密林中p", "密林中P", "-", true}, false, true, before);
    RunSplit({"dxp", "dx", "P", "-", false}, true, true, before);
  }
}

// For the code J the flag becomes the opposite of addedPointsDrawn: false sets it, true clears it.
// The code A clears it even when addedPointsDrawn is false, so the letter matters as well.
TEST(SplitFeatureSuffix, AddedSectionFlagFollowsLabelFlag) {
  for (const bool before : {false, true}) {
    RunSplit({"1+250j", "1+250", "J", "y", false}, false, false, before);
    RunSplit({"1+250j", "1+250", "J", "n", false}, false, true, before);
    RunSplit({"1+250j", "1+250", "J", "y", false}, true, false, before);
    RunSplit({"1+250a", "1+250", "A", "n", false}, false, false, before);
  }
}

}  // namespace
}  // namespace velmora
