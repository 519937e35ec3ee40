/*
 * Holds whole files in memory from construction on; restore writes each copy back, or removes a
 * file that had none before.
 */
#include "platform/earlier_files.h"

#include <QFile>

#include "platform/text_writer.h"

namespace velmora {

EarlierFiles::EarlierFiles(std::initializer_list<QString> paths) {
  for (const QString& path : paths) {
    File f;
    f.path = path;
    QFile in(path);
    f.existed = in.exists();
    if (f.existed && in.open(QIODevice::ReadOnly)) f.bytes = in.readAll();
    files_.push_back(std::move(f));
  }
}

bool EarlierFiles::restore() const {
  bool ok = true;
  for (const File& f : files_) {
    if (!f.existed) {
      // The call stands before "&& ok", so a failure at an earlier file does not skip this one.
      if (QFile::exists(f.path)) ok = QFile::remove(f.path) && ok;
      continue;
    }
    TextWriter out;
    if (!out.open(f.path, TextWriter::Mode::WholeOrNothing)) {
      ok = false;
      continue;
    }
    out.writeBytes(f.bytes);
    ok = out.commit() && ok;
  }
  return ok;
}

}  // namespace velmora
