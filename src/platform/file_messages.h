#pragma once
// The messages every tool shows for a file it cannot open or create, that gives it nothing to do, or
// that it would replace.
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace velmora {

QString CannotOpenMessage(const QString& fileName);
QString CannotCreateMessage(const QString& fileName);
// Two outputs of one run named so that they lead to one file: the run would write one over the other.
QString SameOutputsMessage(const QString& fileName);
// An output that is one of the run's inputs: writing it would destroy what is being read.
QString InputIsOutputMessage(const QString& fileName);
// A run that read no item (section, point, record) of the file in the range from start to end says
// so in this one message and writes nothing; with no range given, the file holds no data at all.
QString NothingToDoMessage(const QString& fileName, const QString& start = QString(), const QString& end = QString(),
                           const QString& items = QStringLiteral("断面"));

// The outputs of a run that exist already (each once, in the order given; empty names skipped).
QStringList ExistingOutputs(std::initializer_list<QString> outputs);
// The one overwrite question of a run: every file it will replace, one a line, so that the user
// sees each before saying yes.
QString OverwriteQuestion(const QStringList& existing);

}  // namespace velmora
