#include "drawing/countersign_block.h"

namespace velmora {

void DrawCountersignBlock(DxfWriter& dxf, const QString&, const QString&, const QString&,
                          const DxfValue& frameLeft, const DxfValue& frameBottom, const DxfValue&,
                          const DxfValue& frameHeight) {
  static const QString tq = QStringLiteral("tq");
  static const QString hztxt = QStringLiteral("Hztxt");
  const DxfValue& l = frameLeft;
  const DxfValue t = frameBottom + frameHeight;
  // Three rows of 25 mm across the three columns, then the columns; the frame's left edge closes
  // the block on the right.
  for (int dy : {0, -25, -50, -75}) dxf.WriteDxfLine(tq, l + -15, t + dy, l + 0, t + dy);
  for (int dx : {-15, -10, -5}) dxf.WriteDxfLine(tq, l + dx, t + 0, l + dx, t + -75);
  struct Heading {
    int dy;
    const char16_t* text;
  };
  for (const Heading& h : {Heading{-70, u"会签单位"}, Heading{-42, u"会签者"}, Heading{-18, u"日 期"}}) {
    dxf.WriteDxfText80(tq, l + -1, t + h.dy, 3.5, QString::fromUtf16(h.text), hztxt, 90, 0);
  }
}

void UseCountersignBlock(ProfileSheetInputs& inputs, const TitleBlockFields& fields) {
  inputs.CountersignBlockFlag = fields.CountersignBlockFlag;
  inputs.countersignBlock = &DrawCountersignBlock;
}

}  // namespace velmora
