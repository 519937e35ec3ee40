// The field books' small shared pieces, apart from the levelling run that uses them most: the reading
// unit, the range boxes of standard stations, and the messages of a cut record, of intervals out of
// order, of too many points and of an undefined code, which the distance/elevation runs and the
// checks give in the same words.
#include "fieldcalc/level_sections.h"

#include <optional>
#include <string_view>
#include <vector>

#include "fieldcalc/feature_codes.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/text_util.h"

namespace velmora {

// A word that ReadingUnitOfWord does not know counts as metres, so its divisor is 1; "cm" gives
// 100.
double ReadingUnitDivisor(const QString& unit) { return ReadingUnitDivisor(ReadingUnitOfWord(unit).value_or(ReadingUnit::Metre)); }

// The signed reading is tried only for text that IsWestStation accepts, so any other text the
// first reading refuses stays refused. A value whose metres do not fit the station text is refused
// as well, and callers get nullopt for both.
std::optional<double> StandardRangeBoxValue(const QString& text) {
  std::optional<double> v = StationValueReduced(text);
  if (!v && IsWestStation(text)) v = StationValueSigned(text);
  if (!v || !StationMetresFitText(*v)) return std::nullopt;
  return v;
}

QString StationBoundMessage(bool isStart, const QString& text) {
  return (isStart ? QStringLiteral("起点桩号") : QStringLiteral("终点桩号")) +
         QStringLiteral("应为标准桩号（公里+米或公里-米，如 0+000、0-050），请重新输入：") + ShortExcerpt(text);
}

QString CutShortMessage(const QString& station, const QString& fieldBook) {
  const QString where = station.isEmpty() ? QStringLiteral("原始数据的断面记录不完整，文件已结束。")
                                          : QStringLiteral("桩号 ") + ShortExcerpt(station) +
                                                QStringLiteral(" 的断面数据不完整（缺少以p结尾的读数），文件已结束。");
  return WithFileEnd(where + QLatin1Char('\r') + QStringLiteral("计算停止，没有写入任何文件。") + QLatin1Char('\r') +
                         QStringLiteral("请检查文件") + fieldBook,
                     fieldBook);
}

// The first interval equal to 0 is taken as the centre stake: a positive value before it or a
// negative one after it is out of order. The result is the point's number from 1, so {-5, 3, 0, 4}
// gives 2. It is 0 when the order holds, and also when the list is empty or has no zero, since
// there is then no centre to judge by. Later zeros pass on either side.
int IntervalOutOfOrder(const std::vector<double>& distances) {
  const auto zero = std::find(distances.begin(), distances.end(), 0.0);
  if (zero == distances.end()) return 0;
  const int z = static_cast<int>(zero - distances.begin());
  for (int i = 0; i < static_cast<int>(distances.size()); ++i) {
    const double d = distances[static_cast<size_t>(i)];
    if ((i < z && d > 0) || (i > z && d < 0)) return i + 1;
  }
  return 0;
}

// The sign of the distance alone picks the side named, which relies on the point being one
// IntervalOutOfOrder found: a negative value is at fault only right of the centre, a positive one
// only left of it.
QString IntervalOrderMessage(const QString& station, int point, double distance) {
  return QStringLiteral("桩号 %1 第 %2 点的间距 %3 在中桩%4：间距从左到右记录，中桩左侧为负、右侧为正。")
      .arg(ShortExcerpt(station))
      .arg(point)
      .arg(TrimBlanks(NumberText(distance, Precision::Double)))
      .arg(distance < 0 ? QStringLiteral("右侧为负") : QStringLiteral("左侧为正"));
}

QString TooManyPointsMessage(const QString& station, const QString& fieldBook) {
  return QStringLiteral("桩号 ") + ShortExcerpt(station) + QStringLiteral(" 的断面点数超过 ") +
         IntegerDigits(kFieldBookPointBound) + QStringLiteral(" 个，计算停止，没有写入任何文件。") +
         QLatin1Char('\r') + QStringLiteral("请检查文件") + fieldBook;
}

QString WriteFailedMessage(const QString& fileName) {
  return WriteFailedText(fileName, QStringLiteral("数据存盘文件写入失败，请检查磁盘空间与权限：") + fileName);
}

QString ComputeErrorTitle() { return QStringLiteral("数据计算错误提示"); }

// True for a text of at most 15 characters with no exponent and no more than two characters after
// its point: "12.34" and "1234" pass, "1.234" and "1e5" do not. It looks at characters only, so an
// empty text passes too.
bool ReadsWholeCentimetres(std::string_view number) {
  const size_t n = number.size();
  if (n > 15) return false;
  // A point among the last three bytes with no exponent after it; else no point or exponent at all.
  const size_t tail = n < 3 ? n : 3;
  for (size_t k = 1; k <= tail; ++k) {
    const char c = number[n - k];
    if (c == 'e' || c == 'E') return false;
    if (c == '.') return true;
  }
  // The bytes before the last three: a point here has three or more characters after it, and an
  // exponent can stand here as in "1e100".
  for (size_t i = 0; i + tail < n; ++i) {
    const char c = number[i];
    if (c == '.' || c == 'e' || c == 'E') return false;
  }
  return true;
}

// Judges the size from the leading bytes without converting them, ignoring the sign: "-3" and
// "12.5p" pass, "0.5" fails. A leading zero fails even in "05", so false does not prove a value
// below one.
bool LeadsWithOneOrMore(std::string_view bytes) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n && bytes[i] == ' ') ++i;
  if (i < n && (bytes[i] == '+' || bytes[i] == '-')) ++i;
  if (i >= n || bytes[i] < '1' || bytes[i] > '9') return false;
  const size_t first = i;
  while (i < n && digit(bytes[i])) ++i;
  if (i - first > 15) return false;
  if (i < n && bytes[i] == '.') {
    ++i;
    while (i < n && digit(bytes[i])) ++i;
  }
  // An exponent right after the digits could shrink the value below one, as in "5e-3"; other
  // trailing bytes do not matter.
  return i == n || (bytes[i] != 'e' && bytes[i] != 'E');
}

QString UndefinedCodeText(const QString& asRead, const QString& cls, const QString& station, int point) {
  const QString subject = QStringLiteral("桩号 ") + ShortExcerpt(station) +
                          (point > 0 ? QStringLiteral(" 第 %1 点").arg(point) : QString());
  return ShortExcerpt(asRead) + QStringLiteral(" --- ") + ShortExcerpt(cls) + QLatin1Char('\r') +
         QStringLiteral("字符没有定义，无法正常使用：") + subject;
}

QString StrayCodeQuestion(const QString& field, const QString& station, int point) {
  if (WithoutControlBytes(field) == field) return QString();  // nearly every field: nothing to cut
  QString number = field, cls;
  bool flag = false;
  int length = 0;
  // The result can be ignored: for a faulty token cls holds its last characters, which are tested
  // for control bytes just the same.
  CutFeatureCode(number, length, cls, flag, true);
  return IsStrayCode(cls) ? UndefinedCodeText(field, cls, station, point) : QString();
}

}  // namespace velmora
