#pragma once
// A list file cut into lines, each with where its first commas stand, in one pass over its bytes.
// The code-list conversion's reading thread does nothing but cut lines and look at their commas
// (the workers read the rest), so finding both in the same look at each byte is what keeps that
// thread from being the run's limit. Lines are cut as TextReader::readLine cuts them: a line ends at
// CR, LF or CR LF, and the last one may end at the end of the file.
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace velmora {

struct RtkLine {
  std::string_view bytes;  // without its line end; valid until the next call
  size_t commas[4] = {};   // the first four commas, from the line's start
  int commaCount = 0;      // how many of them there are (4: four or more)
};

class RtkLineCutter {
 public:
  // Bytes are read `chunk` at a time (tests use tiny chunks to cut lines across reads).
  explicit RtkLineCutter(qsizetype chunk = qsizetype(1) << 20) : chunk_(chunk) {}

  // False when the file cannot be opened (missing, a folder, no rights).
  bool open(const QString& path);
  void openBytes(const QByteArray& bytes);

  // The next line; false at the end of the file.
  bool next(RtkLine& line);

 private:
  bool fill();

  std::unique_ptr<QIODevice> device_;
  std::vector<char> buf_;
  qsizetype chunk_;
  size_t start_ = 0;  // the first byte of the line being cut; what lies before it may be dropped
  size_t pos_ = 0;
  size_t end_ = 0;
  bool done_ = true;
};

}  // namespace velmora
