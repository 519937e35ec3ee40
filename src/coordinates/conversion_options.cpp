/*
 * Holds the conversion choices in two tables, options with their click steps and output-name
 * suffixes, and derives the rest from them. The mode list is built from the option table on first
 * use: first the single sources and targets, then the pairs found by following Select steps from
 * one frame to the other. Looking up the modes of two chosen words searches that list. For an
 * output name, SuffixedOutputName strips the extension once and then applies the suffix rules in
 * table order.
 */
#include "coordinates/conversion_options.h"

#include <algorithm>
#include <deque>
#include <string>

#include "platform/text_util.h"

namespace velmora {
namespace {

using K = ClickStepKind;

// These helpers fill ClickStep by position (kind, control, text, text2, when), so a change in the
// order of its fields has to be followed here.
constexpr ClickStep Label(const char16_t* text) { return {K::Label, nullptr, text}; }
constexpr ClickStep Status(const char16_t* text) { return {K::Status, nullptr, text}; }
constexpr ClickStep Select(const char* control) { return {K::Select, control}; }
constexpr ClickStep SelectWhen(const char* control, const char* when) { return {K::Select, control, nullptr, nullptr, when}; }
constexpr ClickStep Unselect(const char* control) { return {K::Unselect, control}; }
constexpr ClickStep Points(const char16_t* start, const char16_t* end) { return {K::Points, nullptr, start, end}; }
constexpr ClickStep EmptyPoints() { return Points(u"", u""); }
constexpr ClickStep Message(const char16_t* text) { return {K::Message, nullptr, text}; }

constexpr const char16_t* kH = u"H(m) =";
constexpr const char16_t* kWaiting = u"等待新的格式到来";
// Shared by Option34 and Option40, which select each other, so the status line reads the same
// whichever of the two is clicked.
constexpr const char16_t* kOddSection = u" 偶遇一种横断，将距离与代码项合并，变成距离、高程模式，桩号行不变。";

// The row order also sets the order of the modes. Run words repeat across the frames (zhd,
// huacertk) but not within one. The settings word can differ from the run word, as in Option30
// (dx-zz and zypj), so one cannot stand in for the other. Option8 and Option35 are kept apart from
// both sides: clicking Option8 while Option35 is selected selects Option13, and clicking Option35
// unselects Option8. Unused step places stay at None.
const ConversionOption kOptions[] = {
    // Sources, column 1.
    {true, "Option8", u"南方CASS数据( *.dat)", u"CASS", u"CASS",
     {Label(kH), SelectWhen("Option13", "Option35"), Status(u"南方cass的标准*.dat数据格式。")}},
    {true, "Option2", u"dat数据加一列水深（*.cvs）", u"datdeep", u"datdeep",
     {Select("Option13"), Label(kH),
      Status(u" 将原始坐标*.dat调入Excel,在每行末段加入一列水深值，保存为*.cvs形式，自动计算改回*.dat格式。")}},
    {true, "Option33", u"代码含水深自动加减(+ -) *.dat", u"dat_water", u"dat_water",
     {Label(kH), Select("Option13"),
      Status(u" 以各点自身高程为基准，将代码处的水深值自动加减,编码保留,水深值必须有+-号之分，多应用于冰面-水深。")}},
    {true, "Option44", u"标准水面对代码水深加减（*.dat）", u"biaozhun-water", u"biaozhun-water",
     {Select("Option13"), Label(u"标准水面高程="),
      Status(u" 依据标准水面高程，将代码处的水深自动加减到高程,编码保留,水深值必须有+-号之分！。")}},
    {true, "Option22", u"南方S750(*.dat)", u"s750", u"s750", {Label(kH), Status(u"")}},
    // Sources, column 2.
    {true, "Option12", u"GPS72航点（中文*.csv）", u"GPS72_zw", u"GPS72_zw", {Label(kH), Status(u"")}},
    {true, "Option14", u"GPS72航点（英文*.csv）", u"GPS72", u"GPS72", {Label(kH), Status(u"")}},
    {true, "Option21", u"GPS72迹点（中文*.csv）", u"GPS72_jd", u"GPS72_jd", {Label(kH), Status(u"")}},
    {true, "Option20", u"GPS72航迹（中文*.csv）", u"GPS72_hj", u"GPS72_hj", {Label(kH), Status(u"")}},
    {true, "Option43", u"GPS72航点（中文制表符txt）", u"GPS72TXT", u"GPS72TXT",
     {Label(kH), Select("Option13"), Status(u" MapSource 中另保存为文本（制表符分隔）*.txt文件--所形成的文件！")}},
    // Sources, column 3.
    {true, "HcLineOption", u"HC直线库数据.LNS", u"OpenHCLine", u"OpenHCLine",
     {Label(kH), Select("Option13"), Status(u" 将华测直线数据库格式分解提取转换为南方*.dat格式！")}},
    {true, "Option11", u"HaCe横纵偏(*.dat)", u"corzengzhi", u"huacertk",
     {EmptyPoints(), Status(u"转换为道路格式！"), Select("Option10")}},
    {true, "Option7", u"中海达(尼康) *.ism", u"zhd", u"zhd", {Label(kH), Status(u"")}},
    {true, "Option31", u"BEGIN题头", u"begin", u"begin",
     {Label(kH), Select("Option35"),
      Status(u" 桩号行是 “ BEGIN,0.000 ：001 ” 的形式，去掉begin ，变成标准桩号，其它数据不变。")}},
    {true, "Option3", u"No,,,,(索佳全站)", u"sokia", u"sokia", {Label(kH), Status(u"一种全站仪的数据格式")}},
    // Sources, column 4.
    {true, "Option34", u"距、高、代", u"ty_jugaochengdaima", u"ty_jugaochengdaima",
     {Label(kH), Select("Option40"), Status(kOddSection)}},
    {true, "Option6", u"NO，N，E(平面点)", u"xibuzb1", u"xibuzb1", {Label(kH), Status(u"")}},
    {true, "Option41", u"NO，E，N(平面点)", u"xibuzb3", u"xibuzb3", {Label(kH)}},
    {true, "Option1", u"No,N,E,Z(细部坐标)", u"xibuzb2", u"xibuzb2", {Label(kH), Status(u"")}},
    {true, "Option32", u"名称待定", u"dxjiami", u"dxjiami", {Message(u"您需要那种数据格式,这是给您留的!")}},

    // Targets, column 1.
    {false, "Option13", u"南方CASS数据( *.dat)", u"cass", u"cass",
     {EmptyPoints(), Unselect("Option11"), Status(u"形成南方cass标准的*.dat数据文件。")}},
    {false, "Option18", u"CASS点号与代码互换(*.dat)", u"CASSchange", u"CASSchange",
     {EmptyPoints(), Status(u"将点号与代码位置调换，形成*.dat文件。")}},
    {false, "Option17", u"提代码 n w 坐标点(*.dat)", u"name_w", u"name_w", {EmptyPoints(), Status(u" 自动提取 题头n 与 弯w")}},
    {false, "Option45", u"提代码 n 的坐标点(*.dat)", u"name", u"name", {EmptyPoints(), Status(u" 自动提取 题头n ")}},
    {false, "Option25", u"摘端点hz与hy(*.dat)", u"cs", u"cs",
     {EmptyPoints(), Status(u"从坐标数据中提取代码为hz、hy的点形成*.dat文件。")}},
    {false, "Option26", u"摘钻孔坐标zk(*.dat)", u"zk", u"zk",
     {EmptyPoints(), Status(u"从坐标数据中提取代码为 zk 的点形成*.dat文件。")}},
    {false, "Option24", u"摘横断面点(*.dat)", u"hdm", u"hdm",
     {Points(u"1", u"10"), Status(u"输入起止点号，从坐标数据中提取点形成*.dat文件。")}},
    {false, "Option19", u"NO，N，E(平面点)", u"CGPM", u"CGPM", {EmptyPoints(), Status(u"")}},
    // Targets, column 2.
    {false, "Option4", u"华测RTK(放样格式)", u"HCRTK_fangyang", u"HCRTK_fangyang", {EmptyPoints(), Status(u"")}},
    {false, "Option29", u"南方RTK放样格式(*.dat)", u"cass_fy", u"cass_fy",
     {EmptyPoints(), Status(u"cass放样格式：点号，北坐标，东坐标，高程，代码。")}},
    {false, "hclineKOption", u"HC直线库数据.LNS", u"SaveHCLineK", u"SaveHCLineK",
     {EmptyPoints(), Select("Option8"),
      Status(u" 一般将南方*.dat格式转换为华测直线数据库*.lns格式！代码为@航线名或两个点号相连。")}},
    {false, "Option36", u"GPS72航点过渡(*.csv)", u"GPS72CSV", u"GPS72CSV",
     {EmptyPoints(), Select("Option8"),
      Status(u"将坐标文件先加一个题头“索引,点号,N,E,H,备注”，为将批量坐标自动导入GPS72服务。")}},
    {false, "Option37", u"航点过渡(点代互换)（*.csv）", u"GPS72CSV_zh", u"GPS72CSV_zh",
     {EmptyPoints(), Select("Option8"),
      Status(u" 将坐标文件先加一个题头“ 索引,点号,N,E,H,备注”，同时将点号与代码位置互换（为将批量坐标自动导入GPS72服务） 。")}},
    {false, "Option48", u"*.DAT(去掉非定义代码(*.dat)", u"cass-name", u"cass-name",
     {EmptyPoints(), Status(u" 将*.dat数据的非定义代码过滤去掉后，再形成新的dat格式数据！")}},
    {false, "Option16", u"cass平差易(*.pcy)", u"pcy", u"pcy", {EmptyPoints(), Status(u"")}},
    {false, "Option40", u"距离、高程", u"ty_juligaocheng", u"ty_juligaocheng",
     {EmptyPoints(), Select("Option34"), Status(kOddSection)}},
    // Targets, column 3.
    {false, "Option28", u"提取单一纵断(*.txt)", u"dyzd", u"dyzd",
     {Points(u"0+000", u"9+800"),
      Status(u"输入起止点号，从坐标数据中提取桩号与高程点（去掉代码与坐标）,形成 *(单一纵断).txt 文件。")}},
    {false, "Option38", u"变单纵断(无码)(*.txt)", u"zd", u"zd",
     {EmptyPoints(), Select("Option8"), Status(u" 以*.dat为基础，将所有点号（桩号）与高程提出来，形成单一纵断形式。")}},
    {false, "Option39", u"变单纵断(含码)(*.txt)", u"zd_b", u"zd_b",
     {EmptyPoints(), Select("Option8"),
      Status(u"  以*.dat为基础，将所有的点号（桩号）与高程提出来，形成单一纵断形式，编码加入点号（桩号）后。")}},
    {false, "Option9", u"中海达 (*.ism)", u"zhd", u"zhd", {EmptyPoints(), Status(u"")}},
    {false, "Option15", u"中海达( *.tsk)", u"zhdtsk", u"zhdtsk", {EmptyPoints(), Status(u"")}},
    {false, "Option5", u"EPWCAN2003", u"Epwcan2003", u"Epwcan2003", {EmptyPoints(), Status(u"")}},
    {false, "Option10", u"道路成果(*.nrl))", u"corzengzhi", u"huacertk",
     {EmptyPoints(), Status(u"从一种全站仪数据格式提取特定的数据形成一个数据成果，来自尼日利亚工地！")}},
    {false, "Option49", u"名称待定", nullptr, nullptr, {}},
    // Targets, column 4.
    {false, "Option35", u"BEGIN变标准桩号", u"gobegin", u"gobegin",
     {EmptyPoints(), Unselect("Option8"), Status(u" 去掉begin ，将该行的里程数据变成标准桩号，其它数据不变。")}},
    {false, "Option42", u"提左坡脚 zpj(桩号代点号)", u"zpj_zhdaitidiaohao", u"zpj_zhdaitidiaohao", {}},
    {false, "Option46", u"提右坡脚 ypj(桩号代点号)", u"ypj_zhdaitidiaohao", u"ypj_zhdaitidiaohao", {}},
    {false, "Option23", u"提取左坡脚 zpj", u"zpj", u"zpj", {EmptyPoints(), Status(kWaiting)}},
    {false, "Option27", u"提取右坡脚 ypj", u"ypj", u"ypj", {EmptyPoints(), Status(kWaiting)}},
    {false, "Option30", u"提取左右坡脚 zpj/ypj", u"dx-zz", u"zypj", {EmptyPoints(), Status(kWaiting)}},
    {false, "Option47", u"提取沟底 m", u"m", u"m", {EmptyPoints(), Status(kWaiting)}},
    {false, "Option50", u"提取自定义代码", u"selfcode", u"selfcode", {}},
};

// The rules name options of both frames, so two can apply at once. With Option2 and Option4
// selected and a.dat in the box, the name is first a(已减水深).dat and then a(华放格).dat, since each
// suffix goes onto the base and not onto the previous result. The null suffix of Option50 tells
// ApplySuffix to build one from the custom code.
const SuffixRule kSuffixRules[] = {
    {"Option2", u"(已减水深).dat"},     {"Option4", u"(华放格).dat"},       {"Option17", u"(中桩与弯).dat"},
    {"Option18", u"(点代互换).dat"},    {"Option22", u"(标准).dat"},        {"Option23", u"(左坡脚).dat"},
    {"Option25", u"(两端点坐标).dat"},  {"Option26", u"(钻孔).dat"},        {"Option27", u"(右坡脚).dat"},
    {"Option28", u"(单纵断).txt"},      {"Option38", u"(单纵断).txt"},      {"Option39", u"(单纵断).txt"},
    {"Option29", u"(南放格).dat"},      {"Option30", u"(左右坡脚).txt"},    {"Option31", u"(zh).txt"},
    {"Option33", u"(已减水深).dat"},    {"Option36", u"(GPS72航点).csv"},   {"Option37", u"(GPS72航点).csv"},
    {"Option44", u"(标高减水深).dat"},  {"Option45", u"(题头n).dat"},       {"Option47", u"(沟底m).dat"},
    {"Option50", nullptr},              {"Option42", u"(左坡脚).dat"},      {"Option46", u"(右坡脚).dat"},
    {"hclineKOption", u"(库).lns"},
};

}  // namespace

std::span<const ConversionOption> ConversionOptions() { return kOptions; }

// The comparison respects case. The result points into the static table and stays valid, or is
// null for an unknown name, which the caller must test.
const ConversionOption* FindConversionOption(QLatin1StringView control) {
  for (const ConversionOption& option : kOptions) {
    if (QLatin1StringView(option.control) == control) return &option;
  }
  return nullptr;
}

std::span<const SuffixRule> ConversionSuffixRules() { return kSuffixRules; }

namespace {

// runWord must not be null here; the callers test IsMode first, which rules that out.
std::string RunWordOf(const ConversionOption& option) { return QString::fromUtf16(option.runWord).toStdString(); }

// Lets 19 of the 20 sources and 31 of the 32 targets through: Option32 fails by its word dxjiami,
// Option49 by its null word.
bool IsMode(const ConversionOption& option) {
  return option.runWord && !(option.source && QStringView(option.runWord) == u"dxjiami");
}

// The source and target words of each pair a click binds.
std::vector<std::pair<std::string, std::string>> BoundPairs() {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const ConversionOption& option : kOptions) {
    if (!IsMode(option)) continue;
    for (const ClickStep& step : option.steps) {
      // Only a Select without a condition binds a pair. Option8 selects Option13 only while
      // Option35 is selected, so CASS with cass gets no pair mode.
      if (step.kind != ClickStepKind::Select || step.when) continue;
      const ConversionOption* other = FindConversionOption(QLatin1StringView(step.control));
      if (!other || other->source == option.source || !IsMode(*other)) continue;
      // Puts the source first whichever side was clicked: the target hclineKOption selects the
      // source Option8, which gives CASS, SaveHCLineK.
      const ConversionOption& source = option.source ? option : *other;
      const ConversionOption& target = option.source ? *other : option;
      const std::pair<std::string, std::string> pair{RunWordOf(source), RunWordOf(target)};
      // Option34 and Option40 select each other, so their pair turns up twice; only the first is
      // kept.
      if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) pairs.push_back(pair);
    }
  }
  return pairs;
}

}  // namespace

const WindowModes& CoordinateConversionWindowModes() {
  // The names and controls are made once and live as long as the program.
  static std::deque<std::string> texts;
  // texts must stay declared before modes: the lambda fills it, and statics are destroyed in
  // reverse order, so the strings outlast the modes that point at them.
  static const WindowModes modes = [] {
    WindowModes m;
    // Returns a pointer into a string held by texts. A deque does not move its elements when it
    // grows at the end, so earlier pointers stay valid; a growing vector would move short strings
    // and leave the pointers dangling.
    const auto keep = [](std::string text) { return texts.emplace_back(std::move(text)).c_str(); };
    for (const ConversionOption& option : kOptions) {
      if (!IsMode(option)) continue;
      // The name is put together here and has to be kept, while option.control already points at a
      // literal. The prefix separates words found in both frames: zhd gives source_zhd and
      // target_zhd.
      m.push_back({keep((option.source ? "source_" : "target_") + RunWordOf(option)), option.control,
                   option.source ? "reader" : "writer"});
    }
    for (const auto& [source, target] : BoundPairs()) {
      std::string controls;
      // Collects the pair's controls in table order, so the source comes first: datdeep and cass
      // give Option2+Option13.
      for (const ConversionOption& option : kOptions) {
        if (IsMode(option) && RunWordOf(option) == (option.source ? source : target)) {
          controls += (controls.empty() ? "" : "+") + std::string(option.control);
        }
      }
      m.push_back({keep("pair_" + source + "_" + target), keep(controls), "reader and writer"});
    }
    return m;
  }();
  return modes;
}

// Names come back in the order of the mode list: datdeep and cass give source_datdeep, target_cass
// and pair_datdeep_cass, while CASS and cass give only the first two kinds. Case counts, and a
// word that is no mode adds nothing. The pointers belong to the static list.
std::vector<const char*> CoordinateConversionModesOf(QLatin1StringView source, QLatin1StringView target) {
  const std::string s = "source_" + std::string(source.data(), static_cast<size_t>(source.size()));
  const std::string t = "target_" + std::string(target.data(), static_cast<size_t>(target.size()));
  // Both prefixes are seven characters long, so substr(7) gives back the bare word.
  const std::string pair = "pair_" + s.substr(7) + "_" + t.substr(7);
  std::vector<const char*> names;
  for (const WindowMode& mode : CoordinateConversionWindowModes()) {
    if (mode.name == s || mode.name == t || mode.name == pair) names.push_back(mode.name);
  }
  return names;
}

QString ConversionOutputBase(const QString& box) {
  static const QStringList kKnown = {u".txt"_qs, u".dat"_qs, u".ism"_qs, u".csv"_qs, u".hdm"_qs, u".lns"_qs};
  // Each known extension is four characters with its dot, hence the fours. Case is ignored, so
  // A.DAT gives A; any other ending stays, and a box holding only .dat gives an empty base.
  if (box.size() >= 4 && kKnown.contains(box.right(4).toLower())) return box.left(box.size() - 4);
  return box;
}

QString ApplySuffix(const QString& base, const SuffixRule& rule, const QString& customCode) {
  QString b = TrimBlanks(base);
  QString suffix;
  if (rule.suffix == nullptr) {
    suffix = u"(自定义代码--"_qs + TrimBlanks(customCode) + u").dat"_qs;
  } else {
    suffix = QString::fromUtf16(rule.suffix);
  }
  // The mark (分解) is four characters long. It is dropped for this rule alone, so a(分解) becomes
  // a(库).lns and not a(分解)(库).lns.
  if (QLatin1StringView(rule.control) == u"hclineKOption" && b.endsWith(u"(分解)")) {
    b.chop(4);
  }
  // b is trimmed a second time because removing the mark can uncover a blank that stood before it.
  return TrimBlanks(TrimBlanks(b) + suffix);
}

}  // namespace velmora
