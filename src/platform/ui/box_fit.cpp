#include "platform/ui/box_fit.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace velmora {

void FitBoxToText(QLineEdit* box, const QString& sample) {
  box->ensurePolished();
  QStyleOptionFrame option;
  option.initFrom(box);
  option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  const QMargins text = box->textMargins();
  const QMargins contents = box->contentsMargins();
  // QLineEdit keeps 2 pixels either side of its text, and the cursor after it takes one more.
  const int width = box->fontMetrics().horizontalAdvance(sample) + 2 * 2 + 1 + text.left() + text.right() +
                    contents.left() + contents.right();
  const QSize size(width, box->sizeHint().height());
  box->setMinimumWidth(box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, size, box).width());
}

}  // namespace velmora
