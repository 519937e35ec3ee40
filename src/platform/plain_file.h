#pragma once
// Whether a name the user gave may be read or replaced as a file. A FIFO, a device, a socket or a
// folder may not: opening a FIFO blocks until its other end is opened, reading or writing a device
// has effects of its own, and replacing either by a plain file destroys what the user had there.
// Every such name is refused before anything opens it for writing, and inputs are opened without
// waiting (see OpenPlainForReading).
#include <QString>

namespace velmora {

// True when `path` names something that exists (links followed) and is not a plain file. A name
// that does not exist, or a link that leads nowhere, is not refused here: it is a file to be.
bool IsNotPlainFile(const QString& path);

// Opens `path` for reading only when it is a plain file, without ever waiting for a FIFO's writer:
// the descriptor (blocking again, close-on-exec), or -1 for a missing file, no rights, or anything
// that is not a plain file. Unix only; elsewhere always -1.
int OpenPlainForReading(const QString& path);

}  // namespace velmora
