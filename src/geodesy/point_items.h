#pragma once
// The item reader of the geodesy point files: a record is taken value by value (values separated by
// commas or line ends), so it may span lines. Faults name the point they stopped on.
#include <QString>

namespace velmora {

class TextReader;

class PointItems {
 public:
  enum class Fault { None, CutShort, NotANumber };

  explicit PointItems(TextReader& reader) : reader_(reader) {}

  // The next record's name. Empty values before it (blank lines) are passed over; false at the end
  // of the file, the normal end of a run.
  bool nextName(QString& name);
  // The next value as a number. An empty value reads as 0 only when emptyIsZero. False on a fault.
  bool number(double& value, bool emptyIsZero = false);
  // The next value as text. False when the file ended.
  bool text(QString& value);

  Fault fault() const { return fault_; }
  // "<name>点数据不完整，文件已结束。" or "<name>点数据不是数字，检查数据：<value>".
  QString faultMessage(const QString& name) const;

 private:
  TextReader& reader_;
  Fault fault_ = Fault::None;
  QString badValue_;
};

}  // namespace velmora
