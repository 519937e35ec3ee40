#include "drawing/choice_words.h"

#include <initializer_list>
#include <utility>

namespace velmora {
namespace {

template <class Kind>
using Words = std::initializer_list<std::pair<Kind, const char*>>;

template <class Kind>
Kind KindOf(QStringView word, Words<Kind> words) {
  for (const auto& [kind, w] : words) {
    if (word == QLatin1String(w)) return kind;
  }
  return Kind::Other;
}

template <class Kind>
QString WordOf(Kind kind, Words<Kind> words) {
  for (const auto& [k, w] : words) {
    if (k == kind) return QString::fromLatin1(w);
  }
  return QString();
}

using F = FlowRelationKind;
using B = LeftRightBasisKind;
using P = ProfileSidesKind;
using S = SideBasisKind;
using V = VerticalLineKind;
using T = TitleBlockScopeKind;
constexpr Words<F> kFlow = {{F::WithFlow, "ss"}, {F::AgainstFlow, "ns"}, {F::NotJudged, "n"}};
constexpr Words<F> kProfileFlow = {{F::WithFlow, "s"}, {F::AgainstFlow, "n"}, {F::NotJudged, "b"}};
constexpr Words<B> kBasis = {{B::ByTravel, "q"}, {B::ByFlow, "s"}, {B::NotJudged, "n"}};
constexpr Words<B> kLargeBasis = {{B::ByFlow, "q"}, {B::ByTravel, "s"}, {B::NotJudged, "n"}};
constexpr Words<P> kProfileSides = {{P::AlongTravel, "q"}, {P::AgainstTravel, "f"}, {P::NotJudged, "n"}};
constexpr Words<S> kSide = {{S::Left, "z"}, {S::Right, "y"}, {S::NotJudged, "n"}};
constexpr Words<V> kLines = {{V::Grid, "y"}, {V::Lines, "shuxian"}, {V::Plain, "n"}};
constexpr Words<T> kScope = {{T::EveryPage, "all"}, {T::LastPage, "single"}, {T::None, "n"}};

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
