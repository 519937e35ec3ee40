#include "fieldcalc/feature_codes.h"

#include "platform/ui_port.h"
#include "platform/text_util.h"

#include <QHash>

namespace velmora {
namespace {

struct Entry {
  const char* code;
  const char* name;  // UTF-8
};

// Synonyms share a name; the grouping follows the kinds of features for reading only.
constexpr Entry kNamed[] = {
    // Land cover and crops
    {"DJ", "地类界"}, {"A", "树林"}, {"AB", "林边"}, {"C", "草地"}, {"D", "耕地"}, {"DB", "地边"},
    {"H", "水田"}, {"ST", "水田"}, {"GM", "灌木林"}, {"HS", "行树"}, {"LD", "林地"}, {"MP", "苗圃"},
    {"CD", "菜地"}, {"CDZ", "菜地中"}, {"GY", "果园"}, {"GYZ", "果园中"}, {"ML", "密林"},
    {"YL", "幼林"}, {"SMD", "树苗地"}, {"HP", "花圃"}, {"HPZ", "花圃中"}, {"ZL", "竹林"},
    {"JJL", "经济林"}, {"GZ", "甘蔗"}, {"XJ", "香蕉"},
    // Railways and roads
    {"R", "铁路"}, {"TL", "铁路"}, {"TLG", "铁路轨道"}, {"L", "路"}, {"GL", "公路"}, {"XL", "小路"},
    {"SSL", "沙石路"}, {"SN", "水泥路"}, {"SNL", "水泥路"}, {"LK", "路口"},
    // Bridges, culverts, aqueducts
    {"Q", "桥"}, {"XQ", "小桥"}, {"HG", "涵管"}, {"HGCZ", "涵管"}, {"HQ", "涵桥"}, {"QH", "桥涵"},
    {"NDQ", "农道桥"}, {"GLQ", "公路桥"}, {"TLQ", "铁路桥"}, {"DC", "渡槽"}, {"DCCZ", "渡槽"},
    // Gates
    {"ZM", "闸门"}, {"SZ", "闸"}, {"PSZ", "排水闸"}, {"LSZ", "拦水闸"}, {"YSZ", "用水闸"},
    {"JZZ", "节制闸"},
    // Ditches, canals, hydraulic works
    {"G", "沟"}, {"GD", "沟道"}, {"PG", "排干"}, {"PS", "排水沟"}, {"SQ", "水渠"}, {"GQ", "干渠"},
    {"DS", "跌水"}, {"FLQ", "防浪墙"}, {"DHX", "倒虹吸"}, {"YHD", "溢洪道"}, {"SSD", "输水洞"},
    // Water and dikes
    {"HSW", "洪水位"}, {"DF", "堤防"}, {"SW", "水位"}, {"S", "水边"}, {"SB", "水边"}, {"SM", "水面"},
    {"SC", "水池"}, {"CH", "叉河"}, {"HL", "河流"}, {"JB", "江边"}, {"BM", "冰面"}, {"HE", "河"},
    {"HA", "护岸"}, {"CQ", "衬砌"}, {"GJ", "固脚"}, {"HB", "航标"}, {"MT", "码头"}, {"YC", "鱼池"},
    // Buildings and ground objects
    {"FW", "房屋"}, {"FD", "坟地"}, {"SJ", "山脚"}, {"GX", "管线"}, {"WQ", "围墙"}, {"LG", "栏杆"},
    {"ZK", "钻孔"}, {"QTK", "取土坑"}, {"SK", "沙坑"}, {"KT", "坑塘"}, {"LJ", "垃圾"}, {"DP", "大棚"},
    {"SS", "山上"}, {"CT", "村屯"}, {"DT", "堤头"},
    // Section structure
    {"W", "折点"}, {"GW", "折点"}, {"N", "题头"}, {"M", "沟底"}, {"MM", "主河道"}, {"DX", "中线"},
    {"ZDM", "左地面"}, {"YDM", "右地面"}, {"ZDX", "左堤线"}, {"YDX", "右堤线"}, {"PJ", "坡脚"},
    {"ZPJ", "左坡脚"}, {"YPJ", "右坡脚"}, {"DM", "地面点"}, {"ZZ", "左堤防"}, {"YY", "右堤防"},
    {"ZQ", "左侧支渠"}, {"YQ", "右侧支渠"}, {"ZN", "左农渠"}, {"YN", "右农渠"}, {"ZP", "左侧排水沟"},
    {"YP", "右侧排水沟"}, {"QZ", "左折"}, {"QY", "右折"},
    // Lines and zones
    {"TXX", "通讯线"}, {"DXG", "电线杆"}, {"BHQ", "保护区"}, {"KZX", "控制线"}, {"DLX", "电力线"},
    // Rivers
    {"HLJ", "黑龙江"}, {"SHJ", "松花江"}, {"WSLJ", "乌苏里江"}, {"MDJ", "牡丹江"},
    // Scarps
    {"DK", "陡坎"}, {"DKZ", "陡坎"}, {"DKY", "陡坎"}, {"KZ", "坎"}, {"KY", "坎"},
};

// Known codes without a name: markers, symbol codes and left/right pairs that tools react to.
constexpr const char* kUnnamed[] = {
    "AA", "CC", "DD", "HH", "GG", "KQ", "TD", "Z",  "Y",  "X",  "MI", "J",  "PP", "P",   "XJG", "CS", "HZ",
    "HY", "ZJ", "YJ", "ZH", "ZS", "YS", "ZCD", "YCD", "ZA", "YA", "ZG", "YG", "RI", "LE", "K",   "QFZY", "SFZY",
};

const QHash<QString, QString>& Vocabulary() {
  static const QHash<QString, QString> table = [] {
    QHash<QString, QString> t;
    for (const Entry& e : kNamed) t.insert(QString::fromLatin1(e.code), QString::fromUtf8(e.name));
    for (const char* c : kUnnamed) t.insert(QString::fromLatin1(c), QString());
    return t;
  }();
  return table;
}

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The k-th character from the end; the first character for a shorter token; null when empty.
QChar FromEnd(const QString& token, int k) {
  if (token.isEmpty()) return QChar();
  const qsizetype i = token.size() - k;
  return token[i < 0 ? 0 : i];
}

// The last k characters of token upper-cased into cls. Codes are ASCII: those are upper-cased in
// place, so that cls keeps its buffer from token to token (readers split millions of tokens); any
// other character goes through QString::toUpper.
void LastUpper(const QString& token, qsizetype k, QString& cls) {
  const qsizetype n = token.size();
  const qsizetype from = n > k ? n - k : 0;
  const char16_t* c = reinterpret_cast<const char16_t*>(token.constData()) + from;
  const qsizetype m = n - from;
  bool ascii = &cls != &token;
  for (qsizetype i = 0; ascii && i < m; ++i) ascii = c[i] < 0x80;
  if (!ascii) {
    cls = token.right(k).toUpper();
    return;
  }
  cls.resize(m);
  QChar* o = cls.data();
  for (qsizetype i = 0; i < m; ++i) o[i] = QChar(c[i] >= u'a' && c[i] <= u'z' ? static_cast<char16_t>(c[i] - 32) : c[i]);
}

bool IsP(QChar c) { return c == QLatin1Char('p') || c == QLatin1Char('P'); }

}  // namespace

bool OneCharacterCodeFlag(QStringView cls, bool addedPointsDrawn) {
  return cls == QLatin1String("J") && !addedPointsDrawn;
}

int FeatureCodeLength(const QString& token, QString& cls, bool& flag, bool addedPointsDrawn, bool loneP) {
  const qsizetype n = token.size();
  if (IsDigit(FromEnd(token, 1))) {
    cls = QStringLiteral("shuzi");
    return 0;
  }
  if (IsDigit(FromEnd(token, 2))) {
    LastUpper(token, 1, cls);
    flag = OneCharacterCodeFlag(cls, addedPointsDrawn);
    return 1;
  }
  if (loneP && FromEnd(token, 1).toUpper() == QLatin1Char('P') && FromEnd(token, 2).toUpper() != QLatin1Char('P')) {
    cls = QStringLiteral("P");
    return 1;
  }
  if (IsDigit(FromEnd(token, 3))) {
    LastUpper(token, 2, cls);
    return 2;
  }
  if (n >= 2 && IsP(token[n - 1]) && IsP(token[n - 2])) {  // the last two upper-cased are "PP"
    cls = QStringLiteral("PP");
    return 2;
  }
  if (IsDigit(FromEnd(token, 4))) {
    LastUpper(token, 3, cls);
    return 3;
  }
  if (IsDigit(FromEnd(token, 5))) {
    LastUpper(token, 4, cls);
    return 4;
  }
  LastUpper(token, 5, cls);
  return -1;
}

bool CutFeatureCode(QString& token, int& length, QString& cls, bool& flag, bool addedPointsDrawn, bool loneP) {
  const qsizetype n = token.size();
  length = static_cast<int>(n);
  const int k = FeatureCodeLength(token, cls, flag, addedPointsDrawn, loneP);
  if (k > 0) token.truncate(n - k < 0 ? 0 : n - k);
  return k >= 0;
}

void ShowFaultyFeatureCode(Ui& ui, const QString& token, const QString& cls) {
  // Five characters without a digit among them are a code of five characters; an empty field or a
  // shorter text without a digit ("-", "abc") is named as what it is, not as a code it does not hold.
  QString text;
  if (TrimBlanks(token).isEmpty()) {
    text = QStringLiteral("发现了空的数据项（“”），既没有数字也没有代码，请检查数据的正确性。");
  } else if (token.size() < 5) {
    text = QStringLiteral("“") + ShortExcerpt(token) + QStringLiteral("”既不是数字也不是数字后的代码，请检查数据的正确性。");
  } else {
    text = ShortExcerpt(token) + QStringLiteral(" 发现了5个字符组成的代码，没有意义了，请检查数据的正确性：") +
           QLatin1Char('\r') + cls;
  }
  ui.message(text, Buttons::Ok, Icon::Critical, QStringLiteral("代码是否定义错误提示！"));
}

void FeatureNameForCode(const QString& code, int& result, QString& name) {
  if (code == QLatin1String("shuzi")) {
    result = CodeIsNumber;
    name.clear();
    return;
  }
  const auto& t = Vocabulary();
  const auto it = t.constFind(code);
  if (it == t.constEnd()) {
    result = CodeUndefined;
    name.clear();
    return;
  }
  result = CodeKnown;
  name = it.value();
}

void IsDigitText(const QString& text, int& TokenNumber) { TokenNumber = (text.size() == 1 && IsDigit(text[0])) ? 1 : 0; }

int FeatureCodeCount() { return static_cast<int>(Vocabulary().size()); }

void SplitFeatureSuffix(QString& token, int& length, QString& cls, bool& flag, bool addedPointsDrawn,
                        Ui& ui) {
  if (!CutFeatureCode(token, length, cls, flag, addedPointsDrawn)) ShowFaultyFeatureCode(ui, token, cls);
}

void SplitFeatureSuffixP(QString& token, int& length, QString& cls, bool& flag, bool addedPointsDrawn,
                         Ui& ui) {
  if (!CutFeatureCode(token, length, cls, flag, addedPointsDrawn, true)) ShowFaultyFeatureCode(ui, token, cls);
}

// A code is cut from a token, which never holds a line end: the control bytes of a code are those a
// field keeps out of itself (WithoutControlBytes).
bool IsStrayCode(QStringView code) { return HasControlBytes(code); }

}  // namespace velmora
