#pragma once
// A list file cut into lines, each with where its first commas stand, in one pass over its bytes.
// The code-list conversion's cutting thread does nothing but cut lines and look at their commas
// (the workers check and read the rest), so finding both in the same look at each byte is what
// keeps that thread from being the run's limit. Lines are cut as TextReader::readLine cuts them: a line ends at
// CR, LF or CR LF, and the last one may end at the end of the file.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string_view>

#include "platform/text_reader.h"

namespace velmora {

struct RtkLine {
  std::string_view bytes;  // without its line end; valid until the next call
  size_t commas[4] = {};   // the first four commas, from the line's start
  int commaCount = 0;      // how many of them there are (4: four or more)
};

class RtkLineCutter {
 public:
  // Bytes are read `chunk` at a time (tests use tiny chunks to cut lines across reads).
  explicit RtkLineCutter(qsizetype chunk = qsizetype(1) << 20) { in_.setChunk(chunk); }
  // False when the file cannot be opened (missing, a folder, no rights).
  bool open(const QString& path) { return in_.open(path); }
  void openBytes(const QByteArray& bytes) { in_.openBytes(bytes); }
  // The next line; false at the end of the file, and at a line past kTextBound (overlong()): it is
  // refused the moment the bound is passed, as TextReader::readLine refuses one, and nothing more is
  // read or held.
  bool next(RtkLine& line);
  bool overlong() const { return in_.overlong(); }
  // The line, counted from 1, of the overlong line (TextReader::overlongLine).
  qint64 overlongLine() { return in_.overlongLine(); }
  // True when the cutting ended before the file's data did: a line past the bound or a DOS end byte
  // (TextReader::stopped); the reader's refusal of it (ReadStopMessage).
  bool stopped() const { return in_.stopped(); }
  QString stopMessage(const QString& fileName);
  // The bound on a line (kTextBound unless set; tests set it small).
  void setBound(qsizetype bytes) {
    textBound_ = bytes;
    in_.setBounds(bytes, bytes + 1);  // a line at the bound and its CR wait for a following LF
  }
  // The bytes held for the lines (TextReader::held).
  qsizetype held() const { return in_.held(); }

 private:
  TextReader in_;  // only its buffer is used: the lines are cut here, on its bytes
  qsizetype textBound_ = kTextBound;
};

}  // namespace velmora
