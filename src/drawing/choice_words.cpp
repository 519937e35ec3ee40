/*
 * Translates the option words of the settings files into typed choices and back. Each option group
 * has one table, read by KindOf in one direction and by WordOf in the other, so both functions of
 * a pair follow the same rows and a changed row changes both. The tables hold no row for Other, so
 * a word outside its table does not survive a read followed by a write.
 */
#include "drawing/choice_words.h"

#include "platform/choice_table.h"

namespace velmora {
namespace {

// N is deduced from the array, so a table can gain rows without a change here.
template <class Kind, size_t N>
Kind KindOf(QStringView word, const ChoiceWord<Kind> (&words)[N]) {
  return ChoiceIn(words, word).value_or(Kind::Other);
}

template <class Kind, size_t N>
QString WordOf(Kind kind, const ChoiceWord<Kind> (&words)[N]) {
  // A kind without a row is recognised by null data, and the caller then gets a null QString.
  const QLatin1String word = WordIn(words, kind);
  return word.data() ? QString(word) : QString();
}

using F = FlowRelationKind;
using B = LeftRightBasisKind;
using P = ProfileSidesKind;
using S = SideBasisKind;
using V = VerticalLineKind;
using T = TitleBlockScopeKind;
constexpr ChoiceWord<F> kFlow[] = {{F::WithFlow, "ss"}, {F::AgainstFlow, "ns"}, {F::NotJudged, "n"}};
// Not interchangeable with kFlow: "n" is AgainstFlow here but NotJudged there.
constexpr ChoiceWord<F> kProfileFlow[] = {{F::WithFlow, "s"}, {F::AgainstFlow, "n"}, {F::NotJudged, "b"}};
constexpr ChoiceWord<B> kBasis[] = {{B::ByTravel, "q"}, {B::ByFlow, "s"}, {B::NotJudged, "n"}};
// "q" and "s" change places against kBasis: "q" is ByFlow here and ByTravel there, so reading
// through the wrong table would swap the two bases without ending in Other.
constexpr ChoiceWord<B> kLargeBasis[] = {{B::ByFlow, "q"}, {B::ByTravel, "s"}, {B::NotJudged, "n"}};
constexpr ChoiceWord<P> kProfileSides[] = {{P::AlongTravel, "q"}, {P::AgainstTravel, "f"}, {P::NotJudged, "n"}};
constexpr ChoiceWord<S> kSide[] = {{S::Left, "z"}, {S::Right, "y"}, {S::NotJudged, "n"}};
constexpr ChoiceWord<V> kLines[] = {{V::Grid, "y"}, {V::Lines, "shuxian"}, {V::Plain, "n"}};
constexpr ChoiceWord<T> kScope[] = {{T::EveryPage, "all"}, {T::LastPage, "single"}, {T::None, "n"}};

}  // namespace

FlowRelationKind FlowRelationOfWord(QStringView word) { return KindOf(word, kFlow); }
QString FlowRelationWord(FlowRelationKind kind) { return WordOf(kind, kFlow); }
FlowRelationKind ProfileFlowRelationOfWord(QStringView word) { return KindOf(word, kProfileFlow); }
QString ProfileFlowRelationWord(FlowRelationKind kind) { return WordOf(kind, kProfileFlow); }
LeftRightBasisKind LeftRightBasisOfWord(QStringView word) { return KindOf(word, kBasis); }
QString LeftRightBasisWord(LeftRightBasisKind kind) { return WordOf(kind, kBasis); }
LeftRightBasisKind LargeLeftRightBasisOfWord(QStringView word) { return KindOf(word, kLargeBasis); }
QString LargeLeftRightBasisWord(LeftRightBasisKind kind) { return WordOf(kind, kLargeBasis); }
ProfileSidesKind ProfileSidesOfWord(QStringView word) { return KindOf(word, kProfileSides); }
QString ProfileSidesWord(ProfileSidesKind kind) { return WordOf(kind, kProfileSides); }
SideBasisKind SideBasisOfWord(QStringView word) { return KindOf(word, kSide); }
QString SideBasisWord(SideBasisKind kind) { return WordOf(kind, kSide); }
VerticalLineKind VerticalLineOfWord(QStringView word) { return KindOf(word, kLines); }
QString VerticalLineWord(VerticalLineKind kind) { return WordOf(kind, kLines); }
TitleBlockScopeKind TitleBlockScopeOfWord(QStringView word) { return KindOf(word, kScope); }
QString TitleBlockScopeWord(TitleBlockScopeKind kind) { return WordOf(kind, kScope); }

}  // namespace velmora
