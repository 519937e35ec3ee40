#pragma once
// The common file dialogs of the tool windows. Filters are written as the windows list them,
// "text files(*.txt)|*.txt|all files(*.*)|*.*": caption and pattern alternate, separated by "|";
// the first entry is preselected.
#include <QString>

class QWidget;

namespace velmora {

// "text files(*.txt)|*.txt|all files(*.*)|*.*" -> "text files(*.txt);;all files(*.*)": the caption
// of every pair, whose brackets carry the pattern Qt filters by.
QString QtFileFilter(const QString& filter);

// Open and save dialogs; the chosen name, or an empty text when the user cancels. The save dialog
// does not ask before naming an existing file (the tools decide that themselves).
QString AskOpenFileName(QWidget* parent, const QString& title, const QString& filter);
QString AskSaveFileName(QWidget* parent, const QString& title, const QString& filter);

}  // namespace velmora
