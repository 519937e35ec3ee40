#pragma once
// The item reader of the geodesy point files: a record is taken value by value (values separated by
// commas or line ends), so it may span lines. Faults name the point they stopped on.
#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

#include "platform/byte_append.h"
#include "platform/file_messages.h"

namespace velmora {

class TextReader;

// One record's values as they stand in the file (the name first), taken by the reading thread so
// that another thread can read them as numbers and texts while the file is read on.
struct PointRecord {
  static constexpr int kMaxValues = 8;

  QByteArray bytes;         // the values one after another
  int ends[kMaxValues]{};   // where value i ends in bytes
  int count = 0;            // values held; fewer than asked for: the file ended there
  // The line the record's last value stands on holds more values after it (more fields than the
  // layout): that line, counted from 1, and what follows (0: none).
  qint64 extraLine = 0;
  QByteArray extra;

  std::string_view value(int i) const {
    const int from = i == 0 ? 0 : ends[i - 1];
    return {bytes.constData() + from, static_cast<size_t>(ends[i] - from)};
  }
};

// A text field of a file is written back as its bytes decoded and encoded again. A field of ASCII
// bytes is that already (decoding and encoding keep every byte below 0x80).
// The field's bytes as written back: an ASCII field is its own bytes (the view returned is the
// field), any other is decoded into `scratch` and encoded into `storage` (the view is of storage,
// valid until it changes).
std::string_view RecodedGbkBytes(std::string_view bytes, QString& scratch, QByteArray& storage);

class PointItems {
 public:
  enum class Fault { None, CutShort, NotANumber, Empty, ExtraFields };

  // Reads the file value by value.
  explicit PointItems(TextReader& reader) : reader_(&reader) {}
  // Reads a record taken from the file: its values as the file would give them, then its end.
  explicit PointItems(const PointRecord& record) : record_(&record) {}

  // The next record's name. Empty values before it (blank lines) are passed over; false at the end
  // of the file, the normal end of a run.
  bool nextName(QString& name);
  // The same as the name's bytes (a view valid while the record or the reader's line is).
  bool nextNameBytes(std::string_view& name);
  // The next value as a number, read whole (StrictNumber: "10O.5", "5283914.058x", "1e400", "nan"
  // are faults); an empty value is a fault too. False on a fault.
  bool number(double& value);
  // The same, where the layout lets the value be empty: an empty value gives nullopt and no fault.
  bool optionalNumber(std::optional<double>& value);
  // The next value as text. False when the file ended.
  bool text(QString& value);
  // After a record's last value: true when its line ends there (blanks and commas alone may follow).
  // A line holding more values than the layout is a fault (ExtraFields, naming the line): its extra
  // value would be read as the next point's name and every value after it one field shifted.
  bool recordEnds();
  // File only: the next record's name (blank values passed over, as nextName) and up to `values`
  // values after it, as bytes, into record, with what its last line holds beyond them (extraLine).
  // False at the end of the file, and at a value past the reader's bound (TextReader::overlong: the
  // caller refuses the file with OverlongLineMessage).
  bool takeRecord(PointRecord& record, int values);

  // The value the last number() or optionalNumber() read (a view valid while the record is), for
  // writing it back as typed.
  std::string_view lastNumberField() const { return lastNumber_; }

  Fault fault() const { return fault_; }
  // "<name>点数据不完整，文件已结束。" with where the file `fileName` ends (WithFileEnd), "<name>点数据不是
  // 数字，检查数据：<value>", for a value left empty "<name>点数据有空项，检查数据。", for a line of more
  // values than the layout "<name>点所在行的数据项多于所选数据格式，多出：<values>，检查数据。" with the
  // line (WithFileLine).
  QString faultMessage(const QString& name, const QString& fileName) const;

 private:
  // Inline, defined beside its callers: as a global function of position-independent code it was a
  // call of its own a value (with PointRecord::value's, some fifty instructions a projection's point).
  inline bool nextValue(std::string_view& value);
  // The next value as a number: false when it is refused (the fault set), else true with `empty`
  // telling a blank value. Inline beside number() and optionalNumber() for the same reason.
  inline bool nextNumber(double& value, bool& empty);

  TextReader* reader_ = nullptr;
  const PointRecord* record_ = nullptr;
  int next_ = 0;  // the record's next value
  std::string_view lastNumber_;
  Fault fault_ = Fault::None;
  QString badValue_;
  qint64 extraLine_ = 0;
};


}  // namespace velmora
