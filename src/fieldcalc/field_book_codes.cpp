#include "fieldcalc/level_sections.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "fieldcalc/feature_codes.h"
#include "fieldcalc/level_record.h"
#include "platform/file_messages.h"
#include "platform/ui_port.h"

namespace velmora {

bool LookUpFieldBookCode(CurrentSection& cur, const QString& asRead, Ui& ui, int point, const QString& title) {
  FeatureNameForCode(cur.TokenClass, cur.SectionPointTotal, cur.FeatureCodeValue);
  if (cur.SectionPointTotal != CodeUndefined) return true;
  const Answer a = ui.message(UndefinedCodeText(asRead, cur.TokenClass, cur.CurrentStationText, point), Buttons::AbortRetryIgnore, Icon::None,
                              title.isEmpty() ? levelling::CodeQuestionTitle() : title);
  return a == Answer::Ignore;
}

namespace {
using levelling::IsAsciiDigit;
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

int AsciiCodeLength(std::string_view t) {
  const size_t n = t.size();
  if (n == 0) return -1;
  // The k-th character from the end; the first one for a shorter token, as the text splitter reads.
  const auto digit = [&](size_t k) { return IsAsciiDigit(t[k <= n ? n - k : 0]); };
  if (digit(1)) return 0;
  if (digit(2)) return 1;
  if (digit(3)) return 2;
  if (n >= 2 && AsciiUpper(t[n - 2]) == 'P' && AsciiUpper(t[n - 1]) == 'P') return 2;
  if (digit(4)) return 3;
  if (digit(5)) return 4;
  return -1;
}

uint64_t AsciiCodeLookups::Key(std::string_view bytes) {
  uint64_t key = bytes.size();
  for (size_t i = 0; i < bytes.size() && i < 7; ++i) key = key << 8 | static_cast<unsigned char>(bytes[i]);
  return key;
}

const AsciiCodeLookups::Code& AsciiCodeLookups::find(std::string_view upper) {
  // Codes are short: the key alone tells them apart, without a call to compare bytes.
  const uint64_t key = Key(upper);
  for (const Code& k : codes_) {
    if (k.key == key && (upper.size() < 8 || k.bytes == upper)) return k;
  }
  Code k;
  k.bytes.assign(upper);
  k.key = key;
  k.cls = QString::fromLatin1(upper.data(), static_cast<qsizetype>(upper.size()));
  FeatureNameForCode(k.cls, k.result, k.name);
  // The kept texts are on the heap (moving a Code keeps them where they are); empty ones view nothing.
  k.clsKept = k.cls;
  k.cls = QString::fromRawData(k.clsKept.constData(), k.clsKept.size());
  if (!k.name.isEmpty()) {
    k.nameKept = QString(k.name.constData(), k.name.size());
    k.name = QString::fromRawData(k.nameKept.constData(), k.nameKept.size());
  }
  codes_.push_back(std::move(k));
  return codes_.back();
}

void AsciiCodeLookups::Own(QString& text) {
  if (!text.isEmpty()) text = QString(text.constData(), text.size());
}

const AsciiCodeLookups::Code& AsciiCodeLookups::findSuffix(std::string_view token, int length) {
  // Upper-cased and keyed in one pass (Key's number: at most four bytes here); a code seen before
  // is found by its key alone.
  char upper[4];
  const char* from = token.data() + token.size() - static_cast<size_t>(length);
  uint64_t key = static_cast<uint64_t>(length);
  for (int i = 0; i < length; ++i) {
    upper[i] = AsciiUpper(from[i]);
    key = key << 8 | static_cast<unsigned char>(upper[i]);
  }
  for (const Code& k : codes_) {
    if (k.key == key) return k;
  }
  return find(std::string_view(upper, static_cast<size_t>(length)));
}
}  // namespace velmora
