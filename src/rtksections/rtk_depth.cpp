/*
 * Strips a signed depth off the caller's code in place, leaving a remainder the engine classifies
 * again.
 */
#include "rtksections/rtk_depth.h"

#include "platform/numtext.h"
#include "platform/numtext_passed.h"

namespace velmora {

double SplitRtkDepth(QString& code, QString& depthText) {
  double depth = 0;
  depthText.clear();
  qsizetype at = code.indexOf(u'+');
  if (at >= 0) {
    depthText = code.mid(at + 1);
    depth = PassedFieldValue(depthText);
    code = code.left(at);
  }
  // Only the text before a "+" is searched: "s-1+2" gives 2, then -1 replaces it, leaving "s".
  at = code.indexOf(u'-');
  if (at >= 0) {
    depthText = code.mid(at + 1);
    depth = -PassedFieldValue(depthText);
    code = code.left(at);
  }
  return depth;
}

}  // namespace velmora
