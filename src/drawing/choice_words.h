#pragma once
// The words the drawing windows' settings files keep for their option groups, and the typed choices
// they stand for (drawing_records.h). A word of none of the choices reads as Other, whose word is
// empty: a window that must write such a word back keeps it itself.
#include <QString>
#include <QStringView>

#include "drawing/drawing_records.h"

namespace velmora {

// 前进与水流关系 of the cross-section and large-section windows: "ss", "ns", "n".
FlowRelationKind FlowRelationOfWord(QStringView word);
QString FlowRelationWord(FlowRelationKind kind);
// zdcad's 前进与水流关系: "s" with the flow, "n" against it, "b" not judged.
FlowRelationKind ProfileFlowRelationOfWord(QStringView word);
QString ProfileFlowRelationWord(FlowRelationKind kind);

// 左右划分原则 of hdcad and gzhdcad: "q" by the direction of travel, "s" by the flow, "n".
LeftRightBasisKind LeftRightBasisOfWord(QStringView word);
QString LeftRightBasisWord(LeftRightBasisKind kind);
// dhdcad's 左右划分依据, whose buttons stand the letters the other way round: "q" 顺水方向 (by the
// flow), "s" 前进方向 (by travel), "n".
LeftRightBasisKind LargeLeftRightBasisOfWord(QStringView word);
QString LargeLeftRightBasisWord(LeftRightBasisKind kind);

// zdcad's 左右划分原则: "q" along the direction of travel, "f" against it, "n" not judged.
ProfileSidesKind ProfileSidesOfWord(QStringView word);
QString ProfileSidesWord(ProfileSidesKind kind);

// 迎水面位置 and zdcad's 地面点位置: "z" left, "y" right, "n".
SideBasisKind SideBasisOfWord(QStringView word);
QString SideBasisWord(SideBasisKind kind);

// 图面形式 and 添加竖线: "y" grid, "shuxian" vertical lines, "n" neither.
VerticalLineKind VerticalLineOfWord(QStringView word);
QString VerticalLineWord(VerticalLineKind kind);

// The GS title block's scope: "all", "single", "n".
TitleBlockScopeKind TitleBlockScopeOfWord(QStringView word);
QString TitleBlockScopeWord(TitleBlockScopeKind kind);

}  // namespace velmora
