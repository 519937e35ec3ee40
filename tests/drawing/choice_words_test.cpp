#include "drawing/choice_words.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

// One table per set of words: every word reads as its choice and the choice writes the same word
// back; a word of none of them (another window's, a different case, blanks, none at all) is Other,
// whose word is empty.
template <class Kind>
struct WordSet {
  const char* name;
  Kind (*ofWord)(QStringView);
  QString (*word)(Kind);
  std::vector<std::pair<Kind, const char*>> words;
  std::vector<const char*> others;
};

template <class Kind>
void ExpectRoundTrip(const WordSet<Kind>& set) {
  SCOPED_TRACE(set.name);
  for (const auto& [kind, word] : set.words) {
    EXPECT_EQ(set.ofWord(QString::fromLatin1(word)), kind) << word;
    EXPECT_EQ(set.word(kind), QString::fromLatin1(word)) << word;
  }
  for (const char* other : set.others) EXPECT_EQ(set.ofWord(QString::fromLatin1(other)), Kind::Other) << other;
  EXPECT_EQ(set.word(Kind::Other), QString());
}

TEST(ChoiceWords, EveryWordBothWaysAndAnyOtherWordIsOther) {
  using F = FlowRelationKind;
  ExpectRoundTrip<F>({"flow", FlowRelationOfWord, FlowRelationWord,
                      {{F::WithFlow, "ss"}, {F::AgainstFlow, "ns"}, {F::NotJudged, "n"}}, {"s", "b", "SS", "ss ", ""}});
  // zdcad's letters: its "n" is against the flow, where the section windows' "n" is not judged.
  ExpectRoundTrip<F>({"profile flow", ProfileFlowRelationOfWord, ProfileFlowRelationWord,
                      {{F::WithFlow, "s"}, {F::AgainstFlow, "n"}, {F::NotJudged, "b"}}, {"ss", "ns", "y", ""}});
  using B = LeftRightBasisKind;
  ExpectRoundTrip<B>({"basis", LeftRightBasisOfWord, LeftRightBasisWord,
                      {{B::ByTravel, "q"}, {B::ByFlow, "s"}, {B::NotJudged, "n"}}, {"f", "Q", ""}});
  // dhdcad's buttons: "q" 顺水方向, "s" 前进方向.
  ExpectRoundTrip<B>({"large basis", LargeLeftRightBasisOfWord, LargeLeftRightBasisWord,
                      {{B::ByFlow, "q"}, {B::ByTravel, "s"}, {B::NotJudged, "n"}}, {"f", "b", ""}});
  using S = SideBasisKind;
  ExpectRoundTrip<S>({"side", SideBasisOfWord, SideBasisWord, {{S::Left, "z"}, {S::Right, "y"}, {S::NotJudged, "n"}},
                      {"Z", "b", "zy", ""}});
  using V = VerticalLineKind;
  ExpectRoundTrip<V>({"lines", VerticalLineOfWord, VerticalLineWord,
                      {{V::Grid, "y"}, {V::Lines, "shuxian"}, {V::Plain, "n"}}, {"shuxia", "SHUXIAN", "yes", ""}});
  using T = TitleBlockScopeKind;
  ExpectRoundTrip<T>({"scope", TitleBlockScopeOfWord, TitleBlockScopeWord,
                      {{T::EveryPage, "all"}, {T::LastPage, "single"}, {T::None, "n"}}, {"All", "y", ""}});
}

}  // namespace
}  // namespace velmora
