#pragma once
// Streaming reader for the program's GBK text files.
//
// Two ways of reading can be mixed on one file:
//  - readToken: values separated by commas or line ends; blanks around a value are dropped; a value
//    that begins with a double quote runs to the next double quote (the quotes are dropped); an
//    empty line gives one empty value. A token read consumes its comma or line end.
//  - readLine: the rest of the current line, without its line end.
// Line ends may be CR LF, LF or CR; the data's end ends a line too, so a comma before it is followed
// by an empty value as before a line end ("a," reads "a" and ""). End of file is a state (atEnd, or a false return), never an error.
//
// Memory stays flat whatever the file holds: a value or a line that runs past kTextBound bytes (far
// above any field or line of the program's files) is refused the moment the bound is passed, before
// more is read, and so are the bytes a cutter holds for one record past kRecordBound (readMore). The
// read that meets the bound gives nothing, as at the end of the file, and so does every read after it;
// overlong() then tells the caller, and overlongLine() the line where the value began.
//
// A file that ends in the byte 0x1A (the end mark DOS editors and instrument downloads leave, one or
// more) is read up to that byte, which is never a value or part of a line: the reads end there as at
// the end of the file, and dosEnd() tells the caller, dosEndLine() the line it stands on. Every reader
// of the program's files refuses such a file with ReadStopMessage (file_messages.h): reading ends where
// the data does not, and the caller decides nothing from a guess about the byte. Line ends after the
// byte (0x1A followed by CR LF, or a last line holding only 0x1A) are part of the same end: the byte is
// named once, on its own line, never read as a station or a value.
//
// A file that begins with the UTF-8 mark EF BB BF (saved as "UTF-8" by an editor or a spreadsheet) is
// no GBK text: nothing of it is read, utf8Mark() tells the caller, and ReadStopMessage asks the user to
// save it as GBK. Read as GBK the mark would become part of the first station ("锘?0+000").
#include <QByteArray>
#include <QString>

#include <memory>
#include <string_view>

class QIODevice;

namespace velmora {

// From this size on a file whose records are worked on other threads is read a megabyte at a time
// and its records go to them in larger batches: fewer hand-overs a megabyte, and the few more
// fresh pages that costs are nothing beside the file. A smaller file keeps to few fresh pages.
inline constexpr qint64 kLargeTextFile = qint64{32} << 20;

// A megabyte: real fields are a few dozen bytes, real lines a few thousand.
inline constexpr qsizetype kTextBound = qsizetype{1} << 20;
// The bytes held for one record a cutter reads whole (many fields, on one line or on several).
inline constexpr qsizetype kRecordBound = qsizetype{16} << 20;

class TextReader {
 public:
  TextReader();
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Opens a file for reading. Returns false when it cannot be opened (missing, no rights) or is not a
  // plain file (a folder, a FIFO, a device, a socket: refused at once, never waited on).
  bool open(const QString& path);
  // Reads from bytes held in memory (tests, workbook cells).
  void openBytes(const QByteArray& bytes);
  // Bytes are read at most this many at a time (1 MiB unless set; tests use tiny chunks to cut
  // records across reads).
  void setChunk(qsizetype bytes) { chunk_ = bytes < 1 ? 1 : bytes; }
  // The bounds on a value or a line and on a record's bytes (kTextBound and kRecordBound unless set;
  // tests set them small).
  void setBounds(qsizetype text, qsizetype record) {
    textBound_ = text;
    recordBound_ = record;
  }
  // True once a value, a line or a record ran past its bound (see the top of this file).
  bool overlong() const { return overlong_; }
  // The line, counted from 1, on which the overlong value, line or record began (its line ends
  // counted once it is met, by reading the file again up to there); 0 when nothing was overlong or
  // the source cannot be read again.
  qint64 overlongLine();
  // True when the file ends in 0x1A (see the top of this file); the line of the first such byte.
  bool dosEnd() const { return dosEnd_; }
  qint64 dosEndLine();
  // The line, counted from 1, the file's data ends on: that of its last byte, a final line end closing
  // its line rather than beginning another (before any DOS end byte); 1 for an empty file, 0 when
  // the source cannot be read again. The reading goes on where it stood. A refusal of a file cut
  // short names it (FileEndsMessage, file_messages.h).
  qint64 lastLine();
  // True when the file opened begins with the UTF-8 mark (see the top of this file).
  bool utf8Mark() const { return utf8Mark_; }
  // True when the reading ended before the file's data did: a value past its bound, a DOS end byte or
  // a UTF-8 mark.
  bool stopped() const { return overlong_ || dosEnd_ || utf8Mark_; }
  // A caller that cuts values on the buffered bytes itself (readMore) and finds one past kTextBound
  // beginning at `offset` (a place offset() gave) refuses it here, as the reader refuses its own:
  // nothing more is read or held, overlong() and overlongLine() tell it.
  void refuseOverlong(qint64 offset);
  // The bytes the reader holds for what it reads: at most a bound and two chunks.
  qsizetype held() const { return buf_.capacity() + quoted_.capacity(); }
  // The size of the open file; -1 for a source without one.
  qint64 size() const;
  void close();
  bool isOpen() const;

  // True when nothing is left to read.
  bool atEnd();
  // Next value; false (and out emptied) at end of file.
  bool readToken(QString& out);
  // The same as its GBK bytes, without decoding: numbers are looked at as bytes (LeadingNumber,
  // IsNumberText on std::string_view) and only texts decoded. The view is valid until the next read.
  bool readToken(std::string_view& out);
  // True when the last value readToken gave ended at a comma (more of its line follows), false when
  // it ended at a line end or the data's end.
  bool tokenEndedAtComma() const { return commaEnded_; }
  // The line, counted from 1, of the byte at `offset` (a place offset() gave); the reading goes on
  // where it stood. 0 when the source cannot be read again.
  qint64 lineOfOffset(qint64 offset);
  // Rest of the current line; false (and out emptied) at end of file.
  bool readLine(QString& out);
  // The same as its GBK bytes, without decoding; the view is valid until the next read. Splitting it
  // at ASCII bytes below 0x40 (comma, blank, "+", "-", ":", digits) is safe: no GBK character has
  // such a second byte.
  bool readLine(std::string_view& out);

  // When doubled quotes are on, "" inside a quoted value stands for one double quote (the settings
  // files write values that way so that any text reads back unchanged).
  void setDoubledQuotes(bool on) { doubledQuotes_ = on; }

  // For a caller that cuts whole records on the bytes itself, where reading token by token would
  // cost more than the record's own work:
  // The bytes from the current place to the end of what is buffered (empty when nothing is); valid
  // until the next read.
  std::string_view buffered() const {
    return std::string_view(buf_.constData() + pos_, static_cast<size_t>(end_ - pos_));
  }
  // Reads another chunk behind the buffered bytes, which stay (from the current place on); false
  // when the source is exhausted.
  // A record that has outgrown kRecordBound is refused instead (overlong()).
  bool readMore();
  // Consumes the first n buffered bytes.
  void skip(size_t n) { pos_ += static_cast<qsizetype>(n); }
  // The place of the next byte to read, counted from the start of the source.
  qint64 offset() const { return base_ + pos_; }
  // Reads on from a place offset() gave; false when the source cannot go back there.
  bool seek(qint64 offset);

 private:
  // Moves the bytes from keepFrom on to the front of the buffer (indices shift down by keepFrom),
  // then reads another chunk; false when the source is exhausted.
  bool fill(qsizetype keepFrom);
  bool ensure();
  // Reads from pos_ to the next line end (or comma) and consumes the separator; the bytes read stay
  // in the buffer until the next read.
  std::string_view scanToSeparator(bool commaEnds, bool trimEnd);
  // Finds the DOS end bytes at the end of a file just opened (and the line ends after them); the data
  // ends before them.
  void findDosEnd();
  // Finds the UTF-8 mark at the start of a file just opened; nothing of such a file is read.
  void findUtf8Mark();
  // The line, counted from 1, of the byte at `offset` (0: the source cannot be read again); `last`
  // (when given) receives the byte before it (0 at the start).
  qint64 lineAt(qint64 offset, char* last = nullptr);

  std::unique_ptr<QIODevice> device_;
  QByteArray buf_;
  qsizetype pos_ = 0;
  qsizetype end_ = 0;
  qint64 base_ = 0;  // the place of buf_'s first byte in the source
  qsizetype chunk_ = qsizetype(1) << 20;
  bool sourceDone_ = true;
  bool doubledQuotes_ = false;
  bool overlong_ = false;
  qint64 overlongAt_ = 0;
  bool dosEnd_ = false;
  qint64 dosEndAt_ = 0;
  bool utf8Mark_ = false;
  qint64 dataEnd_ = -1;  // where the data ends before the DOS end bytes (-1: at the end of the file)
  qsizetype textBound_ = kTextBound;
  qsizetype recordBound_ = kRecordBound;
  QByteArray quoted_;  // a quoted value without its quotes
  bool commaEnded_ = false;  // the last value read ended at a comma (an empty value follows it)
  char lastSeparator_ = 0;   // the separator scanToSeparator stopped at (0: the end of the data)
};

}  // namespace velmora
