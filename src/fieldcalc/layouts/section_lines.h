#pragma once
// Lines of a section as bytes, exactly as a TextWriter would write them (GBK, CR LF, the number
// texts of numtext.h). A section can so be written on any thread and handed to its file in order.
// The bytes go straight into storage kept from section to section (a section's numbers are
// formatted in place, with no string or byte array in between).
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/numtext.h"

namespace velmora {

class SectionLines {
 public:
  void write(QStringView text);
  void writeAscii(std::string_view ascii) {
    std::memcpy(room(ascii.size()), ascii.data(), ascii.size());
    size_ += ascii.size();
  }
  void writeMask(double value, std::string_view mask) {
    end(MaskChars(value, mask, Precision::Double, room(MaskCharsBound(mask.size()))));
  }
  void writePlain(double value) { end(PlainNumberChars(value, Precision::Double, room(kNumberTextChars))); }
  void writeBare(double value) { end(BareNumberChars(value, Precision::Double, room(kNumberTextChars))); }
  void writeInteger(long long value) { end(IntegerChars(value, room(kNumberTextChars))); }
  void endLine() { writeAscii("\r\n"); }
  std::string_view bytes() const { return {buf_.data(), size_}; }
  // Empties the lines, keeping the storage for the next section.
  void clear() { size_ = 0; }

 private:
  // Room for n more bytes at the end.
  char* room(size_t n) {
    if (size_ + n > buf_.size()) buf_.resize(std::max(2 * buf_.size(), size_ + n + 256));
    return buf_.data() + size_;
  }
  void end(const char* written) { size_ = static_cast<size_t>(written - buf_.data()); }

  std::vector<char> buf_;
  size_t size_ = 0;
};

}  // namespace velmora
