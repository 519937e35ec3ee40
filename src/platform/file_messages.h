#pragma once
// The messages every tool shows for a file it cannot open or create.
#include <QString>

namespace velmora {

QString CannotOpenMessage(const QString& fileName);
QString CannotCreateMessage(const QString& fileName);
// Two outputs of one run named so that they lead to one file: the run would write one over the other.
QString SameOutputsMessage(const QString& fileName);
// An output that is one of the run's inputs: writing it would destroy what is being read.
QString InputIsOutputMessage(const QString& fileName);

}  // namespace velmora
