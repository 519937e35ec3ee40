#include "platform/biff_reader.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "platform/workbook_internal.h"

namespace velmora {
namespace {

using Cell = Workbook::Cell;
using workbook_detail::kMaxColumns;

// Record ids (the same numbers the .xls writer uses).
constexpr unsigned kBof = 0x0809;
constexpr unsigned kEof = 0x000A;
constexpr unsigned kFilePass = 0x002F;
constexpr unsigned kBoundSheet = 0x0085;
constexpr unsigned kSst = 0x00FC;
constexpr unsigned kContinue = 0x003C;
constexpr unsigned kLabelSst = 0x00FD;
constexpr unsigned kLabel = 0x0204;
constexpr unsigned kRString = 0x00D6;
constexpr unsigned kNumber = 0x0203;
constexpr unsigned kRk = 0x027E;
constexpr unsigned kMulRk = 0x00BD;
constexpr unsigned kFormula = 0x0006;
constexpr unsigned kString = 0x0207;
constexpr unsigned kBoolErr = 0x0205;
constexpr unsigned kShrFmla = 0x04BC;
constexpr unsigned kArray = 0x0221;
constexpr unsigned kTable = 0x0236;
constexpr unsigned kFormat = 0x041E;
constexpr unsigned kXf = 0x00E0;

constexpr unsigned kBiff8 = 0x0600;
constexpr unsigned kGlobalsKind = 0x0005;
constexpr unsigned kWorksheetKind = 0x0010;

unsigned U16(const unsigned char* p) { return p[0] | (static_cast<unsigned>(p[1]) << 8); }
uint32_t U32(const unsigned char* p) { return U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16); }
double Double(const unsigned char* p) {
  uint64_t bits = U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32);
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

// An RK value: a 30-bit integer or the top 30 bits of a double, either possibly divided by 100.
double RkValue(uint32_t rk) {
  double v;
  if (rk & 2) {
    v = static_cast<double>(static_cast<int32_t>(rk) >> 2);
  } else {
    const uint64_t bits = static_cast<uint64_t>(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&v, &bits, 8);
  }
  return (rk & 1) ? v / 100 : v;
}

struct Record {
  unsigned type = 0;
  const unsigned char* data = nullptr;
  qsizetype size = 0;
};

// Walks the records of a substream forward from a position of the stream.
class Records {
 public:
  Records(const QByteArray& stream, qsizetype at)
      : bytes_(reinterpret_cast<const unsigned char*>(stream.constData())), size_(stream.size()), at_(at) {}

  // False when no whole record (header and body) is left in the stream.
  bool next(Record& r) {
    if (at_ < 0 || at_ > size_ - 4) return false;
    const qsizetype length = U16(bytes_ + at_ + 2);
    if (length > size_ - at_ - 4) return false;
    r.type = U16(bytes_ + at_);
    r.data = bytes_ + at_ + 4;
    r.size = length;
    at_ += 4 + length;
    return true;
  }
  bool nextIs(unsigned type) const { return at_ >= 0 && at_ <= size_ - 4 && U16(bytes_ + at_) == type; }

 private:
  const unsigned char* bytes_;
  qsizetype size_;
  qsizetype at_;
};

// The body of a record and the bodies of the CONTINUE records after it, read as one run of bytes,
// except that characters of a string carried over into the next record start again with an option
// byte of their own (8- or 16-bit characters).
class Pieces {
 public:
  void add(const unsigned char* data, qsizetype size) { pieces_.push_back({data, size}); }
  // Adds the CONTINUE records that follow.
  void addContinues(Records& records) {
    Record r;
    while (records.nextIs(kContinue) && records.next(r)) add(r.data, r.size);
  }

  bool byte(unsigned& v) {
    unsigned char b;
    if (!bytes(&b, 1)) return false;
    v = b;
    return true;
  }
  bool u16(unsigned& v) {
    unsigned char b[2];
    if (!bytes(b, 2)) return false;
    v = U16(b);
    return true;
  }
  bool u32(uint32_t& v) {
    unsigned char b[4];
    if (!bytes(b, 4)) return false;
    v = U32(b);
    return true;
  }
  bool skip(qint64 n) {
    while (n > 0) {
      if (!ensure()) return false;
      const qint64 step = std::min<qint64>(n, left());
      at_ += static_cast<qsizetype>(step);
      n -= step;
    }
    return true;
  }
  bool chars(qsizetype count, bool wide, QString& out) {
    out.clear();
    if (count == 0) return true;
    out.resize(count);  // at most 65,535 characters
    QChar* to = out.data();
    qsizetype done = 0;
    while (done < count) {
      if (left() == 0) {
        if (++piece_ >= pieces_.size()) return false;
        at_ = 0;
        if (left() < 1) return false;
        wide = (pieces_[piece_].data[at_++] & 1) != 0;
        continue;
      }
      const qsizetype width = wide ? 2 : 1;
      const qsizetype n = std::min(left() / width, count - done);
      if (n == 0) return false;  // a 16-bit character cut in two
      const unsigned char* p = pieces_[piece_].data + at_;
      for (qsizetype i = 0; i < n; ++i) to[done + i] = QChar(wide ? U16(p + 2 * i) : p[i]);
      done += n;
      at_ += n * width;
    }
    return true;
  }

 private:
  struct Piece {
    const unsigned char* data;
    qsizetype size;
  };
  qsizetype left() const { return piece_ < pieces_.size() ? pieces_[piece_].size - at_ : 0; }
  // Moves past used-up pieces; false when no byte is left.
  bool ensure() {
    while (left() == 0) {
      if (piece_ >= pieces_.size()) return false;
      ++piece_;
      at_ = 0;
    }
    return true;
  }
  bool bytes(unsigned char* out, qsizetype n) {
    while (n > 0) {
      if (!ensure()) return false;
      const qsizetype step = std::min(n, left());
      std::memcpy(out, pieces_[piece_].data + at_, static_cast<size_t>(step));
      out += step;
      at_ += step;
      n -= step;
    }
    return true;
  }

  std::vector<Piece> pieces_;
  size_t piece_ = 0;
  qsizetype at_ = 0;
};

// A string with a 16-bit character count: option byte (bit 0 16-bit characters, bit 2 phonetic
// data, bit 3 rich-text runs), the run count and phonetic size when flagged, the characters, then
// the runs and phonetic data, which are skipped. An 8-bit character is the low byte of its UTF-16
// code (Latin-1), whatever the workbook's code page says: that is how BIFF8 compresses text.
bool ReadString(Pieces& p, QString& out) {
  unsigned count = 0, options = 0, runs = 0;
  uint32_t phonetic = 0;
  if (!p.u16(count) || !p.byte(options)) return false;
  if ((options & 0x08) && !p.u16(runs)) return false;
  if ((options & 0x04) && !p.u32(phonetic)) return false;
  return p.chars(count, (options & 0x01) != 0, out) && p.skip(4ll * runs) && p.skip(phonetic);
}

bool IsBof(const Record& r, unsigned kind) {
  return r.type == kBof && r.size >= 4 && U16(r.data) == kBiff8 && U16(r.data + 2) == kind;
}

}  // namespace

BiffStatus ReadBiffWorkbookStream(const QByteArray& stream, const BiffCellSink& put) {
  // Workbook globals: the shared strings and where the first worksheet starts.
  Records globals(stream, 0);
  Record r;
  if (!globals.next(r) || !IsBof(r, kGlobalsKind)) return BiffStatus::Damaged;
  std::vector<QString> strings;
  std::vector<int> xfFormats;           // each XF's number format, in the order they come
  std::map<int, QString> formatCodes;  // the FORMAT records' codes by number
  qint64 sheetAt = -1;
  for (;;) {
    if (!globals.next(r)) return BiffStatus::Damaged;
    if (r.type == kEof) break;
    switch (r.type) {
      case kBof:
      case kFilePass:  // encrypted: its records cannot be read
        return BiffStatus::Damaged;
      case kBoundSheet: {
        // position (4), visibility (1), sheet type (1: 0 worksheet), name with an 8-bit count
        if (r.size < 8) return BiffStatus::Damaged;
        const qsizetype nameBytes = r.data[6] * ((r.data[7] & 1) ? 2 : 1);
        if (8 + nameBytes > r.size) return BiffStatus::Damaged;
        if (sheetAt < 0 && r.data[5] == 0) sheetAt = U32(r.data);
        break;
      }
      case kSst: {
        // total references (4), strings (4), then the strings. The count is only trusted as far as
        // the records hold strings: each takes at least three bytes, so memory follows the stream.
        if (r.size < 8) return BiffStatus::Damaged;
        const uint32_t count = U32(r.data + 4);
        Pieces p;
        p.add(r.data + 8, r.size - 8);
        p.addContinues(globals);
        strings.clear();
        for (uint32_t i = 0; i < count; ++i) {
          QString s;
          if (!ReadString(p, s)) return BiffStatus::Damaged;
          strings.push_back(std::move(s));
        }
        break;
      }
      // Formats only tell dates from numbers: a short XF or FORMAT record is read as General, as
      // the cells were read before formats were looked at.
      case kXf:
        // font (2), number format (2), then what the cell reading does not need
        xfFormats.push_back(r.size >= 4 ? static_cast<int>(U16(r.data + 2)) : 0);
        break;
      case kFormat: {
        // number (2), the code with a 16-bit count
        if (r.size < 5) break;
        Pieces p;
        p.add(r.data + 2, r.size - 2);
        QString code;
        if (ReadString(p, code)) formatCodes[static_cast<int>(U16(r.data))] = std::move(code);
        break;
      }
      default:
        break;
    }
  }
  if (sheetAt < 0) return BiffStatus::NoWorksheet;
  // Whether a number under each XF is shown as a date or a time.
  const std::vector<bool> dateXf = workbook_detail::DateStyles(xfFormats, formatCodes);
  const auto isDate = [&dateXf](unsigned xf) { return xf < dateXf.size() && dateXf[xf]; };

  Records sheet(stream, static_cast<qsizetype>(std::min<qint64>(sheetAt, stream.size())));
  if (!sheet.next(r) || !IsBof(r, kWorksheetKind)) return BiffStatus::Damaged;
  int nested = 0;             // substreams inside the sheet (embedded charts), skipped whole
  bool stringResult = false;  // a formula whose text result is the STRING record to come
  int resultRow = 0, resultColumn = 0;
  for (;;) {
    if (!sheet.next(r)) return BiffStatus::Damaged;
    if (r.type == kBof) {
      ++nested;
      continue;
    }
    if (r.type == kEof) {
      if (nested == 0) break;
      --nested;
      continue;
    }
    if (nested > 0) continue;
    if (r.type == kString) {
      if (!stringResult) continue;
      stringResult = false;
      Pieces p;
      p.add(r.data, r.size);
      p.addContinues(sheet);
      Cell cell;
      cell.kind = Cell::Kind::Text;
      if (!ReadString(p, cell.text)) return BiffStatus::Damaged;
      put(resultRow, resultColumn, std::move(cell));
      continue;
    }
    if (r.type == kShrFmla || r.type == kArray || r.type == kTable) continue;  // may come before STRING

    // Every cell record starts with row, column and format (2 bytes each).
    unsigned need = 0;
    switch (r.type) {
      case kLabelSst: need = 10; break;
      case kLabel:
      case kRString: need = 9; break;
      case kNumber: need = 14; break;
      case kRk: need = 10; break;
      case kMulRk: need = 6; break;
      case kFormula: need = 22; break;
      case kBoolErr: need = 8; break;
      default: continue;
    }
    stringResult = false;
    if (r.size < need) return BiffStatus::Damaged;
    const int row = static_cast<int>(U16(r.data)) + 1;
    const int column = static_cast<int>(U16(r.data + 2)) + 1;
    if (column > kMaxColumns) return BiffStatus::Damaged;
    const unsigned xf = U16(r.data + 4);
    Cell cell;
    switch (r.type) {
      case kLabelSst: {
        const uint32_t index = U32(r.data + 6);
        if (index >= strings.size()) return BiffStatus::Damaged;
        cell.kind = Cell::Kind::Text;
        cell.text = strings[index];
        break;
      }
      case kLabel:
      case kRString: {
        // RSTRING's formatting runs after the string are not needed.
        Pieces p;
        p.add(r.data + 6, r.size - 6);
        cell.kind = Cell::Kind::Text;
        if (!ReadString(p, cell.text)) return BiffStatus::Damaged;
        break;
      }
      case kNumber:
        cell.kind = Cell::Kind::Number;
        cell.number = Double(r.data + 6);
        break;
      case kRk:
        cell.kind = Cell::Kind::Number;
        cell.number = RkValue(U32(r.data + 6));
        break;
      case kMulRk: {
        // row, first column, (format, RK) for each column, last column
        const qsizetype count = (r.size - 6) / 6;
        const int last = static_cast<int>(U16(r.data + r.size - 2)) + 1;
        if ((r.size - 6) % 6 != 0 || count == 0 || last != column + count - 1 || last > kMaxColumns) {
          return BiffStatus::Damaged;
        }
        for (qsizetype i = 0; i < count; ++i) {
          Cell each;
          each.kind = Cell::Kind::Number;
          each.number = RkValue(U32(r.data + 4 + 6 * i + 2));
          each.date = isDate(U16(r.data + 4 + 6 * i));
          put(row, column + static_cast<int>(i), std::move(each));
        }
        continue;
      }
      case kFormula: {
        // cached result (8), options (2), reserved (4), formula size (2) and tokens
        if (22 + static_cast<qsizetype>(U16(r.data + 20)) > r.size) return BiffStatus::Damaged;
        const unsigned char* v = r.data + 6;
        if (U16(v + 6) != 0xFFFF) {
          cell.kind = Cell::Kind::Number;
          cell.number = Double(v);
          break;
        }
        switch (v[0]) {
          case 0:  // text, in the STRING record that follows
            stringResult = true;
            resultRow = row;
            resultColumn = column;
            continue;
          case 1:
            cell.kind = Cell::Kind::Boolean;
            cell.number = v[2] != 0 ? 1 : 0;
            break;
          case 2: cell.kind = Cell::Kind::Error; break;
          case 3: cell.kind = Cell::Kind::Text; break;  // empty text
          default: return BiffStatus::Damaged;
        }
        break;
      }
      case kBoolErr:
        if (r.data[7] == 0) {
          cell.kind = Cell::Kind::Boolean;
          cell.number = r.data[6] != 0 ? 1 : 0;
        } else {
          cell.kind = Cell::Kind::Error;
        }
        break;
      default: break;
    }
    cell.date = cell.kind == Cell::Kind::Number && isDate(xf);
    put(row, column, std::move(cell));
  }
  return BiffStatus::Ok;
}

}  // namespace velmora
