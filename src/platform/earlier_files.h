#pragma once
// The files of given names as they are now, for a run that must put its outputs in place before its
// last step reads them by name: when that step fails, the earlier files come back byte for byte.
#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <vector>

namespace velmora {

class EarlierFiles {
 public:
  // Reads each file's bytes now, or notes that there is none.
  explicit EarlierFiles(std::initializer_list<QString> paths);
  // Puts every earlier file back (whole or nothing, as any output) and removes a file that was not
  // there before. False when a file could not be put back.
  bool restore() const;

 private:
  struct File {
    QString path;
    bool existed = false;
    QByteArray bytes;
  };
  std::vector<File> files_;
};

}  // namespace velmora
