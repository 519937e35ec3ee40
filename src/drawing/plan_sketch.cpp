/*
 * Draws the marks one feature code puts in the plan sketch strip. A static table turns each code
 * into a short list of steps, and DrawPlanSketchFeature looks the code up and runs its steps in
 * list order. Lines and names go straight to the DxfWriter, while glyphs go through
 * FeatureSymbols. Some steps choose their glyph by the drawing options, so the table itself never
 * depends on a run. Steps that write a name also change FeatureCodeValue in the run's current
 * section.
 */
#include "drawing/plan_sketch.h"

#include <QHash>

#include <vector>

#include "drawing/drawing_state.h"
#include "drawing/symbol_glyphs.h"
#include "drawing/symbol_library.h"
#include "fieldcalc/feature_codes.h"

namespace velmora {

namespace {

using Glyph = FeatureSymbols::Glyph;

const QString kLt = QStringLiteral("lt");
const QString kDm = QStringLiteral("dm");
const QString kSx = QStringLiteral("sx");

// One drawing step of a code.
enum class Op : unsigned char {
  Text,     // the name text at (x + dx, yP + dy), height h
  Cross,    // a line across the strip at x + dx, on `layer`
  Callout,  // stem and shelf above the profile point, the name on the shelf
  Glyphs,   // glyphs[0], then glyphs[1]
  ByBasis,  // glyphs[0] travelling with the flow (ProfileFlowRelation), glyphs[1] against it
  BySide,   // glyphs[0..1] above the route, glyphs[2..3] below it; `left` codes go above with "q"
};

// Each op reads only its own fields and the rest keep their defaults: Cross uses dx and layer,
// Text uses dx, dy and h, and Callout uses none of them because its offsets are fixed in step().
struct Step {
  Op op;
  double dx = 0;
  double dy = 0;
  double h = 0;
  const QString* layer = &kLt;
  Glyph glyphs[4] = {Glyph::None, Glyph::None, Glyph::None, Glyph::None};
  bool left = false;
};

Step T(double dx, double dy, double h) { return Step{Op::Text, dx, dy, h}; }
// The step keeps the address of the layer name, not a copy, so pass one of the constants above: a
// temporary string would be gone by the time the table is drawn from.
Step X(const QString& layer, double dx) {
  Step s{Op::Cross, dx};
  s.layer = &layer;
  return s;
}
const Step K{Op::Callout};
Step S(Glyph a, Glyph b = Glyph::None) {
  Step s{Op::Glyphs};
  s.glyphs[0] = a;
  s.glyphs[1] = b;
  return s;
}
// The order is by flow, not by left and right: the gates pass their Left glyph first, DS its Right
// one.
Step ByBasis(Glyph withFlow, Glyph againstFlow) {
  Step s{Op::ByBasis};
  s.glyphs[0] = withFlow;
  s.glyphs[1] = againstFlow;
  return s;
}
Step BySide(bool left, Glyph above1, Glyph above2, Glyph below1, Glyph below2) {
  Step s{Op::BySide};
  s.left = left;
  s.glyphs[0] = above1;
  s.glyphs[1] = above2;
  s.glyphs[2] = below1;
  s.glyphs[3] = below2;
  return s;
}

using Steps = std::vector<Step>;

// Built on the first call and only read afterwards, so references and iterators into it stay valid
// for the rest of the program.
const QHash<QString, Steps>& CodeTable() {
  static const QHash<QString, Steps> table = [] {
    QHash<QString, Steps> t;
    const auto add = [&t](std::initializer_list<const char*> codes, const Steps& steps) {
      // insert replaces an existing entry, so a code listed in two add calls would keep only the
      // later steps.
      for (const char* c : codes) t.insert(QString::fromLatin1(c), steps);
    };
    const Step name{T(1, 5, 2)};
    add({"YHD", "SSD"}, {name});
    add({"R", "TL", "XL"}, {name, X(kLt, 0)});
    add({"GL", "DL"}, {X(kLt, 0), name, X(kLt, 0)});
    add({"SSL"}, {name, X(kLt, -0.3), X(kLt, 0.3)});
    // With x = 100, yP = 30 and yS = 40 this writes the name at (101, 35), crosses the strip at
    // 99.7 and 100.3, then draws a stem from 42 to 50 with a shelf to x = 106 and the name again
    // at (100, 50.5).
    add({"SN", "SNL"}, {name, X(kLt, -0.3), X(kLt, 0.3), K});
    add({"G", "GD", "PS", "SQ"}, {X(kDm, 0), name});
    add({"PG"}, {name, X(kDm, 0), K});
    add({"S"}, {X(kSx, 0)});
    add({"PZ"}, {T(-2, 5, 2), S(Glyph::PlanSymbol1), K});
    add({"XHZ"}, {T(-2, 5, 2), S(Glyph::PlanInvertedCaret), K});
    add({"W"}, {T(-2, 5, 2), S(Glyph::BendLine), K});
    add({"GQ", "GLQ", "TQ", "TLQ", "NQ", "NDQ"}, {T(0, 5, 2), S(Glyph::PlanBridge)});
    add({"HQ"}, {T(-2, 5, 2), S(Glyph::PlanBridge)});
    add({"LQ"}, {T(0, 5, 2), S(Glyph::PlanBridge), X(kLt, -0.25), X(kLt, 0.25)});
    add({"PD"}, {T(0, 5, 2), S(Glyph::PlanShortBridge)});
    add({"LH"}, {T(0, 5, 2), X(kLt, 0), S(Glyph::PlanChevronPair)});
    add({"HG"}, {T(0, 5, 2), S(Glyph::PlanChevronPair)});
    add({"HD"}, {S(Glyph::PlanDoubleFork)});
    add({"DC", "DHX"}, {T(-2, 5, 2), S(Glyph::PlanAqueduct)});
    add({"JZ", "JZZ", "ZM"}, {T(-1, 5, 2), ByBasis(Glyph::PlanGateLeft, Glyph::PlanGateRight)});
    add({"SZ"}, {T(-2, 5, 2), ByBasis(Glyph::PlanSluiceLeft, Glyph::PlanSluiceRight)});
    add({"DS"}, {T(-2, 5, 2), ByBasis(Glyph::PlanDropRight, Glyph::PlanDropLeft)});
    // Branch canals keep their sides whatever ProfileRowKind says; the drains follow it.
    add({"ZQ", "ZN"}, {S(Glyph::ArrowOutUp), K});
    add({"YQ"}, {S(Glyph::ArrowOutDown), K});
    add({"ZP"}, {BySide(true, Glyph::ArrowInUp, Glyph::None, Glyph::ArrowInDown, Glyph::None), K});
    add({"YP"}, {BySide(false, Glyph::ArrowInUp, Glyph::None, Glyph::ArrowInDown, Glyph::None)});
    add({"YY", "YYC"}, {K});
    add({"161"}, {T(-2, 10, 3), S(Glyph::RoofUp)});
    add({"162"}, {T(-2, -13, 3), S(Glyph::RoofDown)});
    add({"DJ"}, {S(Glyph::Dots)});
    add({"HS"}, {S(Glyph::PlanTreeRow)});
    add({"A"}, {S(Glyph::Dots, Glyph::WoodsRight)});
    add({"AA"}, {S(Glyph::WoodsLeft, Glyph::WoodsRight)});
    add({"H"}, {S(Glyph::Dots, Glyph::PaddyRight)});
    add({"HH"}, {S(Glyph::PaddyLeft, Glyph::PaddyRight)});
    add({"D"}, {S(Glyph::Dots, Glyph::FarmlandRight)});
    add({"DD"}, {S(Glyph::FarmlandLeft, Glyph::FarmlandRight)});
    add({"C"}, {S(Glyph::Dots, Glyph::GrassRight)});
    add({"CC"}, {S(Glyph::GrassLeft, Glyph::GrassRight)});
    add({"GM"}, {S(Glyph::Dots, Glyph::ShrubRight)});
    add({"GG"}, {S(Glyph::ShrubLeft, Glyph::ShrubRight)});
    // One-sided land use: the half dot column on the side, then the side's mark.
    const auto sided = [&add](const char* z, const char* y, Glyph above, Glyph below) {
      // The two codes of a pair differ only in the left flag, so under the same ProfileRowKind
      // they land on opposite sides of the route.
      add({z}, {BySide(true, Glyph::PlanDotsAbove, above, Glyph::PlanDotsBelow, below)});
      add({y}, {BySide(false, Glyph::PlanDotsAbove, above, Glyph::PlanDotsBelow, below)});
    };
    sided("ZJ", "YJ", Glyph::None, Glyph::None);
    sided("ZH", "YH", Glyph::PlanDryLandAbove, Glyph::PlanDryLandBelow);
    sided("ZS", "YS", Glyph::PlanPaddyAbove, Glyph::PlanPaddyBelow);
    sided("ZC", "YC", Glyph::PlanGrassAbove, Glyph::PlanGrassBelow);
    sided("ZA", "YA", Glyph::PlanWoodsAbove, Glyph::PlanWoodsBelow);
    sided("ZG", "YG", Glyph::PlanShrubAbove, Glyph::PlanShrubBelow);
    // YN (right farm canal) has no drawing: unlike ZN it draws nothing.
    return t;
  }();
  return table;
}

}  // namespace

// Draws the code table's steps; a friend of FeatureSymbols so that the strip's arrows and marks
// are glyphs of the one table.
class PlanSketchStrip {
 public:
  // code and style are held by reference and must outlive the object, which holds here because it
  // is used up within one expression.
  PlanSketchStrip(DxfWriter& dxf, DrawingState state, const QString& code, double x, double yR, double yS, double yP,
                  const QString& style)
      : dxf_(dxf), state_(state), symbols_(dxf, state.drawing, state.run), code_(code), x_(x), yR_(yR), yS_(yS),
        yP_(yP), style_(style) {}

  void run(const Steps& steps) {
    // A return inside step() ends that step only: ZP still gets its callout when its BySide step
    // draws nothing.
    for (const Step& s : steps) step(s);
  }

 private:
  void step(const Step& s) {
    const DrawingOptions& o = state_.drawing;
    switch (s.op) {
      case Op::Text: return nameText(x_ + s.dx, yP_ + s.dy, s.h);
      case Op::Cross:
        // The line stops one unit short of the row height: from yR = 50 with a height of 20 it
        // runs to 69.
        return dxf_.WriteDxfLine(*s.layer, x_ + s.dx, yR_, x_ + s.dx,
                                 yR_ + state_.profileRows.PlanSketchRowHeight - 1);
      case Op::Callout:
        dxf_.WriteDxfLine(kLt, x_, yS_ + 2, x_, yS_ + 10);
        dxf_.WriteDxfLine(kLt, x_, yS_ + 10, x_ + 6, yS_ + 10);
        return nameText(x_, yS_ + 10.5, 3.5);
      case Op::Glyphs:
        glyph(s.glyphs[0]);
        return glyph(s.glyphs[1]);
      case Op::ByBasis:
        // Any other relation draws no glyph, but the name from the step before it stays.
        if (o.ProfileFlowRelation == FlowRelationKind::WithFlow) return glyph(s.glyphs[0]);
        if (o.ProfileFlowRelation == FlowRelationKind::AgainstFlow) return glyph(s.glyphs[1]);
        return;
      case Op::BySide: {
        // For ZP (left) along the travel, above is true and glyphs 0 and 1 are drawn; against the
        // travel it is false and glyphs 2 and 3 are drawn. YP is the reverse.
        bool above;
        if (o.ProfileRowKind == ProfileSidesKind::AlongTravel) {
          above = s.left;
        } else if (o.ProfileRowKind == ProfileSidesKind::AgainstTravel) {
          above = !s.left;
        } else {
          return;
        }
        glyph(s.glyphs[above ? 0 : 2]);
        return glyph(s.glyphs[above ? 1 : 3]);
      }
    }
  }

  void nameText(double x, double y, double height) {
    CurrentSection& cur = state_.current;
    // The name is looked up into the shared current section and drawn from there, so
    // FeatureCodeValue holds this name afterwards. Codes without a Text or Callout step leave it
    // as it was.
    FeatureNameForCode(code_, cur.SectionPointTotal, cur.FeatureCodeValue);
    dxf_.WriteDxfText80(kLt, x, y, height, cur.FeatureCodeValue, style_, 0, 0);
  }

  // Every glyph is anchored at (x, yP); yR serves only the cross lines and yS only the callout.
  void glyph(Glyph g) { symbols_.draw(g, FeatureSymbols::Frame{x_, yP_, 0, 0, 0}); }

  DxfWriter& dxf_;
  DrawingState state_;
  FeatureSymbols symbols_;
  const QString& code_;
  double x_, yR_, yS_, yP_;
  const QString& style_;
};

void DrawPlanSketchFeature(DxfWriter& dxf, DrawingState state, const QString& code, double x, double yR, double yS,
                           double yP, const QString& style) {
  // The match is exact and case-sensitive. A code not in the table, an empty one included, returns
  // before anything is drawn or changed.
  const auto it = CodeTable().constFind(code);
  if (it == CodeTable().cend()) return;
  PlanSketchStrip(dxf, state, code, x, yR, yS, yP, style).run(*it);
}

}  // namespace velmora
