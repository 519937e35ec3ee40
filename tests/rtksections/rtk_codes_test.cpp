// The in-place code comparisons and text fills the RTK runs use on large files, each against the plain
// QString expression it stands for (toUpper / toLower / trimmed, FormatMask, the label join).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "fieldcalc/feature_codes.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "rtksections/rtk_codes.h"
#include "rtksections/rtk_geometry.h"
#include "rtksections/rtk_lines.h"

namespace velmora::test {
namespace {

// ASCII codes, blanks and other white space at the ends, and characters whose case mapping leaves
// ASCII or changes the length (long s, dotless i, Kelvin sign, sharp s, a ligature, full-width and
// Greek letters, Chinese).
const char16_t* const kCodes[] = {
    u"",     u" ",     u"\t",    u"hz",    u"HZ",   u"Hz ",   u" hy",  u"dx",   u"DX",    u"zdx",   u"n",
    u"N",    u"n ",    u" N\t",  u"name",  u"s",    u"S",     u" s ",  u"ſ",    u"ı",     u"\u212A", u"ß",
    u"ﬆ",    u"ｄｘ",  u"ＤＸ",  u"Σ",     u"σ",    u"水",    u"dx水", u"水dx", u"GL",    u"gl",    u"xyz-1.2",
    u"m",    u"MM",    u"SW",    u"\u3000n", u"n\u00A0", u"0+100", u"D\u0130",
};

QString Code(const char16_t* text) { return QString::fromUtf16(text); }

TEST(RtkCodes, ComparisonsAgreeWithTheCaseMappedText) {
  for (const char16_t* raw : kCodes) {
    const QString code = Code(raw);
    for (const char* lower : {"hz", "hy", "dx", "n", "s"}) {
      EXPECT_EQ(RtkCodeLowerIs(code, lower), code.toLower() == QLatin1String(lower)) << code.toStdString() << " " << lower;
    }
    for (const char* upper : {"N", "S", "DX"}) {
      EXPECT_EQ(RtkCodeTrimmedUpperIs(code, upper), code.trimmed().toUpper() == QLatin1String(upper))
          << code.toStdString() << " " << upper;
      EXPECT_EQ(RtkUpperEndsWith(code, upper), code.toUpper().endsWith(QLatin1String(upper)))
          << code.toStdString() << " " << upper;
    }
    QString lowered = code;
    RtkLowerInPlace(lowered);
    EXPECT_EQ(lowered, code.toLower()) << code.toStdString();
    const QString key = code.trimmed().toUpper();
    int known = 0;
    QString name;
    FeatureNameForCode(key, known, name);
    const RtkCodeKind expected = key.isEmpty() ? RtkCodeKind::Empty
                                 : known == CodeUndefined ? RtkCodeKind::Undefined
                                                          : RtkCodeKind::Known;
    EXPECT_EQ(RtkClassifyCode(code), expected) << code.toStdString();
  }
}

TEST(RtkCodes, ByteWordsAgreeWithTheDecodedText) {
  // GBK bytes of the marks the files carry, in any case, and texts that only look like them.
  const char* const kBytes[] = {"n", "N", "name", "NaMe", "n ", " n", "nn", "", "rtk", "RTK", "Rtk", "dhd", "DHD",
                                "rtk ", "\xA3\xCE" /* full-width N */, "\xA3\xD2\xA3\xD4\xA3\xCB" /* full-width RTK */};
  for (const char* bytes : kBytes) {
    const QString text = DecodeGbk(bytes, static_cast<qsizetype>(std::strlen(bytes)));
    for (const char* lower : {"n", "name"}) {
      EXPECT_EQ(RtkBytesLowerIs(bytes, lower), text.toLower() == QLatin1String(lower)) << bytes;
    }
    for (const char* upper : {"RTK", "DHD"}) {
      EXPECT_EQ(RtkBytesUpperIs(bytes, upper), text.toUpper() == QLatin1String(upper)) << bytes;
    }
    QString into = QStringLiteral("an earlier, longer text");
    DecodeGbkInto(bytes, into);
    EXPECT_EQ(into, text);
  }
  // A code classified on its bytes as on its decoded text: every code above in GBK, bytes GBK does
  // not define, and codes longer than the in-place buffer (ASCII and not).
  std::vector<QByteArray> codes;
  for (const char16_t* raw : kCodes) codes.push_back(EncodeGbk(Code(raw)));
  codes.push_back("\x80\xFF");
  codes.push_back(" " + QByteArray(70, 'x') + " ");
  codes.push_back(QByteArray(63, ' ') + "hz");
  codes.push_back(QByteArray(70, ' ') + "HZ");
  codes.push_back(EncodeGbk(u"水") + QByteArray(70, 'x'));
  for (const QByteArray& code : codes) {
    EXPECT_EQ(RtkClassifyCodeBytes(std::string_view(code.constData(), static_cast<size_t>(code.size()))),
              RtkClassifyCode(DecodeGbk(code)))
        << code.toStdString();
  }
}

TEST(RtkCodes, LinesCutAsTheTextReaderCutsThem) {
  // Random files of line ends (CR, LF, CR LF, CR CR LF), commas, blanks and GBK bytes, with and without
  // a last line end, read in chunks of one to seven bytes (lines and CR LF pairs across reads) and in
  // one chunk larger than the file: the same lines as TextReader::readLine, and the commas where the
  // line has them.
  std::mt19937 random(68);
  const char alphabet[] = {'a', '1', ',', ',', ' ', '\r', '\n', '\xB2', '\xE2', '.'};
  for (int file = 0; file < 400; ++file) {
    QByteArray bytes;
    const int size = static_cast<int>(random() % 60);
    for (int i = 0; i < size; ++i) bytes += alphabet[random() % sizeof alphabet];
    for (const qsizetype chunk : {qsizetype(1) + static_cast<qsizetype>(random() % 7), qsizetype(64)}) {
      TextReader reader;
      reader.openBytes(bytes);
      RtkLineCutter cutter(chunk);
      cutter.openBytes(bytes);
      std::string_view expected;
      RtkLine line;
      int lines = 0;
      while (reader.readLine(expected)) {
        ASSERT_TRUE(cutter.next(line)) << bytes.toStdString() << " line " << lines;
        EXPECT_EQ(line.bytes, expected) << bytes.toStdString() << " line " << lines;
        std::vector<size_t> commas;
        for (size_t at = expected.find(','); at != std::string_view::npos && commas.size() < 4; at = expected.find(',', at + 1)) {
          commas.push_back(at);
        }
        EXPECT_EQ(std::vector<size_t>(line.commas, line.commas + line.commaCount), commas) << bytes.toStdString();
        ++lines;
      }
      EXPECT_FALSE(cutter.next(line)) << bytes.toStdString();
    }
  }
}

// The cutter's bound on a line is the reader's: a line past it is refused where the reader refuses
// its own (the same lines before it, the same line number), the moment the bound is passed, having
// held no more than the bound and a few chunks; a line at the bound is read.
TEST(RtkCodes, CutterRefusesALineLongerThanTheBound) {
  constexpr qsizetype kBound = 64;
  constexpr qsizetype kChunk = 5;
  const QByteArray at(kBound, 'a'), past(kBound + 1, 'b');
  const QByteArray files[] = {past, "1,2\r\n" + past + "\r\nafter\r\n", "1,2\n\n" + at + "\r" + past,
                              "x\r\n" + at + ",\r\n" + past + past + "\n", "x\r\n" + at + "\r\nlast"};
  for (const QByteArray& bytes : files) {
    SCOPED_TRACE(bytes.toStdString());
    TextReader reader;
    reader.openBytes(bytes);
    reader.setChunk(kChunk);
    reader.setBounds(kBound, kBound);
    RtkLineCutter cutter(kChunk);
    cutter.openBytes(bytes);
    cutter.setBound(kBound);
    std::string_view expected;
    RtkLine line;
    qsizetype held = 0;
    while (reader.readLine(expected)) {
      ASSERT_TRUE(cutter.next(line));
      EXPECT_EQ(line.bytes, expected);
      held = std::max(held, cutter.held());
    }
    EXPECT_FALSE(cutter.next(line));
    held = std::max(held, cutter.held());
    EXPECT_EQ(cutter.overlong(), reader.overlong());
    EXPECT_EQ(cutter.overlongLine(), reader.overlongLine());
    EXPECT_LE(held, 4 * (kBound + 2 * kChunk));
    EXPECT_FALSE(cutter.next(line));
  }
  // The program's own bound: a line of 3 MiB is refused having held little more than a megabyte.
  RtkLineCutter cutter;
  cutter.openBytes("0+000\r\n" + QByteArray(3 << 20, '7'));
  RtkLine line;
  ASSERT_TRUE(cutter.next(line));
  EXPECT_FALSE(cutter.next(line));
  EXPECT_TRUE(cutter.overlong());
  EXPECT_LE(cutter.held(), 4 * (kTextBound + 2 * (qsizetype(1) << 20)));
}

TEST(RtkCodes, FilledTextsAgreeWithTheFormattedOnes) {
  // Random distances (whole metres, centimetres, values at the rounding edge, large ones) re-based
  // into reused texts: the same texts as FormatMask, values as read back from them.
  std::mt19937_64 random(20261212);
  std::uniform_real_distribution<double> metres(-500, 500);
  std::vector<QString> texts;
  std::vector<double> values;
  for (int round = 0; round < 200; ++round) {
    const int n = 1 + round % 25;
    std::vector<double> d(static_cast<size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
      double v = metres(random);
      if (i % 4 == 1) v = std::round(v * 100) / 100;         // whole centimetres
      if (i % 4 == 2) v = std::round(v * 1000) / 1000 + 0.005;  // a half at the last place
      if (i % 7 == 3) v *= 1e5;
      d[i] = v;
    }
    RtkRebasedDistanceTextsInto(d, n, texts, values);
    ASSERT_EQ(texts.size(), static_cast<size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
      const QString expected = FormatMask(std::fabs(d[i] - d[1]), u"####0.0#");
      ASSERT_EQ(texts[i], expected) << d[i];
      ASSERT_EQ(values[i], LeadingNumber(expected)) << d[i];
    }
  }
  // The label joins the distance text and the trimmed code, as RtkLabel does, into reused storage.
  QString label = QStringLiteral("12345.67longcode");
  for (const char16_t* raw : kCodes) {
    const QString code = Code(raw);
    RtkLabelInto(u"3.5", code, label);
    EXPECT_EQ(label, code.trimmed().isEmpty() ? QStringLiteral("3.5") : QStringLiteral("3.5") + code.trimmed());
    EXPECT_EQ(RtkLabel(QStringLiteral("3.5"), code), label);
  }
}

}  // namespace
}  // namespace velmora::test
