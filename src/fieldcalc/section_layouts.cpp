#include "fieldcalc/section_layouts.h"

#include <iterator>

namespace velmora {

// The writers of each layout, in the layout's own file (fieldcalc/layouts/<layout>.cpp).
extern const LayoutWriters kCclWriters;
extern const LayoutWriters kGeneralWriters;
extern const LayoutWriters kCghWriters;
extern const LayoutWriters kHsyWriters;
extern const LayoutWriters kCountyWriters;
extern const LayoutWriters kCglWriters;
extern const LayoutWriters kCzjWriters;
extern const LayoutWriters kKssWriters;
extern const LayoutWriters kNkyWriters;
extern const LayoutWriters kNkyHdWriters;
extern const LayoutWriters kNklWriters;
extern const LayoutWriters kShuHdmWriters;
extern const LayoutWriters kShdWriters;
extern const LayoutWriters kShuWriters;
extern const LayoutWriters kHengWriters;
extern const LayoutWriters kDjgdWriters;
extern const LayoutWriters kBeginWriters;
extern const LayoutWriters kMunicipalWriters;
extern const LayoutWriters kStepsWriters;
extern const LayoutWriters kCompanyStepsWriters;
extern const LayoutWriters kGsyWriters;
extern const LayoutWriters kDnyWriters;
extern const LayoutWriters kYanchengWriters;
extern const LayoutWriters kYanchengSheetWriters;
extern const LayoutWriters kJbyyKWriters;
extern const LayoutWriters kJbyyOneLineWriters;
extern const LayoutWriters kJbyyColumnsWriters;

// The readers of each layout that a tool reads, in the layout's own file.
extern const LayoutReaders kCclReaders;
extern const LayoutReaders kGeneralReaders;
extern const LayoutReaders kCghReaders;
extern const LayoutReaders kHsyReaders;
extern const LayoutReaders kShdReaders;
extern const LayoutReaders kNkyReaders;
extern const LayoutReaders kNkyHdReaders;
extern const LayoutReaders kShuHdmReaders;
extern const LayoutReaders kBeginReaders;

namespace {

using L = SectionLayout;
using T = LayoutTool;
using F = SecondFormat;

constexpr LayoutFields kPlain{};
constexpr LayoutFields kReduced{false, false, false};
constexpr LayoutFields kAll{true, true, true};
constexpr LayoutFields kPlainStation{true, false, false, true};
constexpr LayoutFields kCodesStation{true, true, false, true};
constexpr LayoutFields kAllStation{true, true, true, true};

// One descriptor a layout, in the order of SectionLayout.
const SectionLayoutInfo kLayouts[] = {
    {L::Ccl, u"标准断面文件", CentreRule::Stored, kAll, std::nullopt, &kCclWriters, &kCclReaders},
    {L::General, u"通用断面文件", CentreRule::Stored, kPlain, std::nullopt, &kGeneralWriters, &kGeneralReaders, "zdy"},
    {L::Cgh, u"常规横断面", CentreRule::Stored, kPlainStation, F::Cgh, &kCghWriters, &kCghReaders, "cgh"},
    {L::Hsy, u"中桩相对横断面", CentreRule::Offsets, kPlainStation, F::Hsy, &kHsyWriters, &kHsyReaders, "hsy"},
    {L::County, u"县横断面 csv", CentreRule::Offsets, kPlainStation, F::Tyxhd, &kCountyWriters},
    {L::Cgl, u"交通横断面", CentreRule::Sides, kPlain, F::Cgl, &kCglWriters, nullptr, "cgl"},
    {L::Czj, u"用户 czj", CentreRule::Sides, kPlain, F::Czj, &kCzjWriters},
    {L::Kss, u"空格相隔横断面", CentreRule::Offsets, kPlain, F::Kss, &kKssWriters},
    {L::Nky, u"nky 横断面 hdm", CentreRule::Header, kReduced, F::Nky, &kNkyWriters, &kNkyReaders, "nky"},
    {L::NkyHd, u"nky 横断面 hd", CentreRule::Header, {false, true, false}, std::nullopt, &kNkyHdWriters,
     &kNkyHdReaders, "nky"},
    {L::Nkl, u"NKL 道路横断面", CentreRule::Sides, kReduced, F::Nkl, &kNklWriters},
    {L::ShuHdm, u"距离、高程（竖向）", CentreRule::Offsets, kPlain, F::ShuHdm, &kShuHdmWriters, &kShuHdmReaders},
    {L::Shd, u"竖向断面文件", CentreRule::Stored, kPlainStation, std::nullopt, &kShdWriters, &kShdReaders},
    {L::Shu, u"竖向排列", CentreRule::Stored, kAllStation, std::nullopt, &kShuWriters},
    {L::Heng, u"横向排列", CentreRule::Stored, kAllStation, std::nullopt, &kHengWriters},
    {L::Djgd, u"点距高代", CentreRule::FirstPoint, kCodesStation, std::nullopt, &kDjgdWriters},
    {L::Begin, u"begin 数据格式", CentreRule::Offsets, kReduced, std::nullopt, &kBeginWriters, &kBeginReaders, "begin"},
    {L::Hezeshizheng, u"市政 begin", CentreRule::Offsets, kPlain, std::nullopt, &kMunicipalWriters},
    {L::Steps, u"台阶横断面 hdm", CentreRule::Sides, kReduced, std::nullopt, &kStepsWriters},
    {L::Gzzy, u"公司台阶横断面 hdm", CentreRule::Sides, kReduced, std::nullopt, &kCompanyStepsWriters},
    {L::Gsy, u"编号点距高程", CentreRule::FirstPoint, kPlain, std::nullopt, &kGsyWriters},
    {L::Dny, u"东南院横断", CentreRule::Offsets, kPlain, std::nullopt, &kDnyWriters},
    {L::Yancheng, u"盐城横断", CentreRule::Offsets, kPlain, std::nullopt, &kYanchengWriters},
    {L::YanchengSheet, u"盐城横断（两行）", CentreRule::Offsets, kPlain, std::nullopt, &kYanchengSheetWriters},
    {L::JbyyK, u"嘉博永业（K符号开头）", CentreRule::Offsets, kPlain, std::nullopt, &kJbyyKWriters},
    {L::JbyyOneLine, u"嘉博永业（空格相隔）", CentreRule::Offsets, kPlain, std::nullopt, &kJbyyOneLineWriters},
    {L::JbyyColumns, u"嘉博永业（逗号相隔）", CentreRule::Offsets, kPlain, std::nullopt, &kJbyyColumnsWriters},
};

// Every tool's words, each tool's rows in the order of its lists. "通用*.cgh" hands the worker
// "cgh" but is stored as "ccl": settings files already written rely on that word.
const LayoutUse kUses[] = {
    // The field computations' second file. nky and NKL take their endings from the computation's
    // options; these are the levelling computation's.
    {T::SecondFormat, L::Cgh, "cgh", "ccl", ".cgh", nullptr, u"通用*.cgh"},
    {T::SecondFormat, L::Hsy, "hsy", "hsy", ".hsy", nullptr, u"用户*.hsy"},
    {T::SecondFormat, L::County, "tyxhd", "tyxhd", ".csv", nullptr, u"tyx(*.csv)"},
    {T::SecondFormat, L::Cgl, "cgl", "cgl", ".cgl", nullptr, u"交通*.cgl"},
    {T::SecondFormat, L::Czj, "czj", "czj", ".czj", nullptr, u"用户*.czj"},
    {T::SecondFormat, L::Kss, "KSS", "KSS", ".txt", nullptr, u"喀什(*.txt)"},
    {T::SecondFormat, L::Nky, "nky", "nky", ".HDM", ".ZD", u"nky(*.hdm)"},
    {T::SecondFormat, L::Nkl, "NKL", "NKL", ".HD", ".ZD", u"NKL(*.hd)"},
    {T::SecondFormat, L::ShuHdm, "shuHDM", "shuHDM", ".txt", nullptr, u"距离、高程（竖向）"},

    // The format conversion. Its dialog puts the ending on the name the user gives (shu and heng: a
    // mark and the source's extension; gsy: a folder, one ".txt" a station named by it).
    {T::ConversionSource, L::Ccl, "ccl", "ccl", nullptr, nullptr, nullptr},
    {T::ConversionSource, L::Cgh, "cgh", "cgh", nullptr, nullptr, nullptr},
    {T::ConversionSource, L::General, "txt", "txt", nullptr, nullptr, nullptr},
    {T::ConversionSource, L::Hsy, "hsy", "hsy", nullptr, nullptr, nullptr},
    {T::ConversionSource, L::Nky, "nky", "nky", nullptr, nullptr, nullptr},
    {T::ConversionSource, L::NkyHd, "nkyhd", "nkyhd", nullptr, nullptr, nullptr},
    {T::ConversionTarget, L::Hsy, "hsy", "hsy", ".hsy", nullptr, nullptr},
    {T::ConversionTarget, L::Cgh, "cgh", "cgh", ".cgh", nullptr, nullptr},
    {T::ConversionTarget, L::Shd, "shd", "shd", ".shd", nullptr, nullptr},
    // The county target's distances keep two decimals ("26.00"), where the computations' default drops them.
    {T::ConversionTarget, L::County, "tysj", "tysj", ".csv", nullptr, nullptr, false, nullptr, "####0.00"},
    {T::ConversionTarget, L::Shu, "shu", "shu", nullptr, nullptr, nullptr},
    {T::ConversionTarget, L::Heng, "heng", "heng", nullptr, nullptr, nullptr},
    {T::ConversionTarget, L::Nky, "nky", "nky", ".hdm", nullptr, nullptr},
    {T::ConversionTarget, L::NkyHd, "nkyhd", "nkyhd", ".hd", nullptr, nullptr},
    {T::ConversionTarget, L::Djgd, "djgd", "djgd", "(点距高代).txt", nullptr, nullptr},
    {T::ConversionTarget, L::Begin, "begin", "begin", ".hdm", nullptr, nullptr},
    // The step layout's settings word is "no": settings files already written hold it.
    {T::ConversionTarget, L::Steps, "hdm", "no", ".hdm", nullptr, nullptr},
    {T::ConversionTarget, L::Gsy, "gsy", "gsy", ".txt", nullptr, nullptr},

    // The RTK one-step run's category file and its companion, on the base of the .ccl.
    {T::RtkOneStep, L::Cgh, "jsy", "jsy", ".cgh", nullptr, nullptr},
    {T::RtkOneStep, L::Cgh, "dhd", "dhd", ".cgh", nullptr, nullptr, true},
    {T::RtkOneStep, L::Hsy, "ssy", "ssy", ".hsy", nullptr, nullptr},
    {T::RtkOneStep, L::Begin, "begin", "begin", ".hdm", nullptr, nullptr},
    {T::RtkOneStep, L::Kss, "KSS", "KSS", ".txt", nullptr, nullptr},
    {T::RtkOneStep, L::Hezeshizheng, "hezeshizheng", "hezeshizheng", ".txt", nullptr, nullptr},
    {T::RtkOneStep, L::Yancheng, "yancheng", "yancheng", ".txt", "zd.txt", nullptr},
    {T::RtkOneStep, L::Cgl, "bjy", "bjy", ".cgl", nullptr, nullptr},
    {T::RtkOneStep, L::Dny, "dny", "dny", ".dny", nullptr, nullptr},
    {T::RtkOneStep, L::Nky, "nky", "nky", ".hdm", ".zd", nullptr},
    {T::RtkOneStep, L::Steps, "weidi", "weidi", ".hdm", ".zdm", nullptr},
    {T::RtkOneStep, L::Nkl, "NKL", "NKL", ".hd", ".zd", nullptr},
    {T::RtkOneStep, L::County, "TYXHD", "TYXHD", ".csv", nullptr, nullptr},
    {T::RtkOneStep, L::Gzzy, "gzzy", "gzzy", ".hdm", ".dmx", nullptr},
    {T::RtkOneStep, L::JbyyK, "JBYY-Kfuhao", "JBYY-Kfuhao", "K.txt", nullptr, nullptr},
    {T::RtkOneStep, L::YanchengSheet, "yancheng-lianghang-xls", "yancheng-lianghang-xls", nullptr, "zd.txt", nullptr, false, ".xls"},
    {T::RtkOneStep, L::YanchengSheet, "yancheng-lianghang-xlsx", "yancheng-lianghang-xlsx", nullptr, "zd.txt", nullptr, false, ".xlsx"},
    {T::RtkOneStep, L::NkyHd, "nkyhd", "nkyhd", ".hd", ".zd", nullptr},

    // The RTK code-list conversion's category file and its companion, on the base of the standard file.
    {T::RtkConversion, L::Cgh, "jsy", "jsy", ".cgh", nullptr, nullptr},
    {T::RtkConversion, L::Cgh, "dhd", "dhd", ".cgh", nullptr, nullptr, true},
    {T::RtkConversion, L::Hsy, "hsy", "hsy", ".hsy", nullptr, nullptr},
    {T::RtkConversion, L::County, "TYXHD", "TYXHD", ".csv", nullptr, nullptr},
    {T::RtkConversion, L::Cgl, "bjy", "bjy", ".cgl", nullptr, nullptr},
    {T::RtkConversion, L::Begin, "begin", "begin", ".hdm", nullptr, nullptr},
    {T::RtkConversion, L::Kss, "KSS", "KSS", ".txt", nullptr, nullptr},
    {T::RtkConversion, L::JbyyK, "JBYY-Kfuhao", "JBYY-Kfuhao", "K.txt", nullptr, nullptr},
    {T::RtkConversion, L::JbyyOneLine, "JBYY-kongge", "JBYY-kongge", "(SZ1).txt", nullptr, nullptr},
    {T::RtkConversion, L::JbyyColumns, "JBYY-douhao", "JBYY-douhao", "(SZ2).txt", nullptr, nullptr},
    {T::RtkConversion, L::Nkl, "NKL", "NKL", ".HD", ".ZD", nullptr},
    {T::RtkConversion, L::NkyHd, "nkyhd", "nkyhd", ".HD", ".ZD", nullptr},
    {T::RtkConversion, L::Nky, "nky", "nky", ".hdm", ".ZD", nullptr},
    {T::RtkConversion, L::Gzzy, "gzzy", "gzzy", ".hdm", ".dmx", nullptr},
    {T::RtkConversion, L::Steps, "DLWD", "DLWD", "(WD).hdm", nullptr, nullptr},
    {T::RtkConversion, L::Yancheng, "yancheng", "yancheng", ".txt", "ZD.txt", nullptr},
    {T::RtkConversion, L::YanchengSheet, "yancheng-lianghang-xls", "yancheng-lianghang-xls", nullptr, "zd.txt", nullptr, false, ".xls"},
    {T::RtkConversion, L::YanchengSheet, "yancheng-lianghang-xlsx", "yancheng-lianghang-xlsx", nullptr, "zd.txt", nullptr, false, ".xlsx"},
    {T::RtkConversion, L::Hezeshizheng, "hezeshizheng", "hezeshizheng", ".txt", nullptr, nullptr},
    {T::RtkConversion, L::Dny, "dny", "dny", ".dny", nullptr, nullptr},

    // The RTK extraction's category file, on the base of the .ccl.
    {T::RtkExtract, L::Cgh, "jsy", "jsy", ".cgh", nullptr, nullptr},
    {T::RtkExtract, L::Cgh, "dhd", "dhd", ".cgh", nullptr, nullptr, true},
    {T::RtkExtract, L::Hsy, "hsy", "hsy", ".hsy", nullptr, nullptr},
    {T::RtkExtract, L::Cgl, "cgl", "cgl", ".cgl", nullptr, nullptr},
    {T::RtkExtract, L::Gsy, "gsy", "gsy", ".txt", nullptr, nullptr},

    // The section files the cross-section drawing and the profile read.
    {T::Drawing, L::Ccl, "ccl", "ccl", nullptr, nullptr, nullptr},
    {T::Drawing, L::General, "zdy", "zdy", nullptr, nullptr, nullptr},
    {T::Drawing, L::Cgh, "cgh", "cgh", nullptr, nullptr, nullptr},
    {T::Drawing, L::Hsy, "hsy", "hsy", nullptr, nullptr, nullptr},
    {T::Drawing, L::Nky, "nky", "nky", nullptr, nullptr, nullptr},
    {T::Drawing, L::NkyHd, "nkyhd", "nkyhd", nullptr, nullptr, nullptr},
    // The drawing's runs of their own: BEGIN files, read by the BEGIN run through the vertical
    // reader, and the county layout as a workbook, which its run writes into a standard file first.
    {T::Drawing, L::Begin, "begin", "begin", nullptr, nullptr, nullptr},
    {T::Drawing, L::County, "tyxhd", "tyxhd", nullptr, nullptr, nullptr, false, ".xls"},
    {T::Profile, L::Ccl, "ccl", "ccl", nullptr, nullptr, nullptr},
    {T::Profile, L::General, "tongyongtxt", "tongyongtxt", nullptr, nullptr, nullptr},
    {T::Profile, L::NkyHd, "nkyhd", "nkyhd", nullptr, nullptr, nullptr},

    // The field computations' source, where the computation reads it through a reader entry.
    {T::FieldSource, L::Nky, "nky", "nky", nullptr, nullptr, nullptr},
    {T::FieldSource, L::NkyHd, "nkyhd", "nkyhd", nullptr, nullptr, nullptr},
    // The vertical input is the layout the computations write as "shuHDM": the input form's caption
    // "距离、高程(竖向)" names it, and its reader reads what that writer writes.
    {T::FieldSource, L::ShuHdm, "waixian_sx", "waixian_sx", nullptr, nullptr, nullptr},
    {T::FieldSource, L::Begin, "BEGIN", "BEGIN", nullptr, nullptr, nullptr},

    // The elevation shift's source: its word is the open dialog's filter.
    {T::ElevationShift, L::Ccl, "*.ccl", "*.ccl", nullptr, nullptr, nullptr},
    {T::ElevationShift, L::Cgh, "*.cgh", "*.cgh", nullptr, nullptr, nullptr},
    {T::ElevationShift, L::General, "*.txt", "*.txt", nullptr, nullptr, nullptr},

    // The result check's file. The window offers every word but the road layout's, which a job
    // may still name.
    {T::ResultCheck, L::Ccl, "ccl", "ccl", nullptr, nullptr, nullptr},
    {T::ResultCheck, L::Cgh, "cgh", "cgh", nullptr, nullptr, nullptr},
    {T::ResultCheck, L::Hsy, "hsy", "hsy", nullptr, nullptr, nullptr},
    {T::ResultCheck, L::General, "zdy", "zdy", nullptr, nullptr, nullptr},
    {T::ResultCheck, L::Shd, "shd", "shd", nullptr, nullptr, nullptr},
    {T::ResultCheck, L::Nky, "nky", "nky", nullptr, nullptr, nullptr},
    {T::ResultCheck, L::Cgl, "cgl", "cgl", nullptr, nullptr, nullptr},
    // The left/right exchange: its source's layout, in which the result is written back. "zdy"
    // (the entry whose name is still open) reads and writes general records, as "txt" does.
    {T::ResultSwap, L::Ccl, "ccl", "ccl", nullptr, nullptr, nullptr},
    {T::ResultSwap, L::Cgh, "cgh", "cgh", nullptr, nullptr, nullptr},
    {T::ResultSwap, L::General, "txt", "txt", nullptr, nullptr, nullptr},
    {T::ResultSwap, L::General, "zdy", "zdy", nullptr, nullptr, nullptr},

    // The merge: its window's "standard results" box gives "y" for standard records, "n" for
    // general ones; both files are read and the merged file written in that layout.
    {T::Merge, L::Ccl, "y", "y", nullptr, nullptr, nullptr},
    {T::Merge, L::General, "n", "n", nullptr, nullptr, nullptr},

    // The comparison drawing's second file: its window's "standard file" box gives "y" (records
    // closed by a standard trailer) or "n" (closed by the stated number of values).
    {T::Comparison, L::Ccl, "y", "y", nullptr, nullptr, nullptr},
    {T::Comparison, L::General, "n", "n", nullptr, nullptr, nullptr},
};

// The windows' lists of layouts. The RTK one-step run's three company entries all give "JBYY-Kfuhao":
// the run writes the K-led text for each (its settings files hold the entry's position).
const LayoutChoice kChoices[] = {
    {T::RtkOneStep, "jsy", u"常规横断面数据成果（*.cgh）", nullptr},
    {T::RtkOneStep, "dhd", u"河道大横断数据成果（*.cgh）", nullptr},
    {T::RtkOneStep, "ssy", u"省水院横断面（*.hsy）", nullptr},
    {T::RtkOneStep, "begin", u"begin 数据格式（*.hdm）", nullptr},
    {T::RtkOneStep, "KSS", u"喀什横断面（*.txt）", nullptr},
    {T::RtkOneStep, "hezeshizheng", u"菏泽市政（*.txt）", nullptr},
    {T::RtkOneStep, "yancheng", u"盐城横断（*.txt）", nullptr},
    {T::RtkOneStep, "bjy", u"北京公路院横断（*.cgl）", nullptr},
    {T::RtkOneStep, "dny", u"东南院横断（*.dny）", nullptr},
    {T::RtkOneStep, "nky", u"vor横断（*.hdm）", nullptr},
    {T::RtkOneStep, "weidi", u"纬地软件适用横断（*.hdm）", nullptr},
    {T::RtkOneStep, "NKL", u"vor道路横断面格式（*.hd）", nullptr},
    {T::RtkOneStep, "TYXHD", u"汤原县横断面（*.csv）", nullptr},
    {T::RtkOneStep, "gzzy", u"广州州游公司横断面（*.hdm））", u"广州州游公司横断面（*.hdm）"},
    {T::RtkOneStep, "JBYY-Kfuhao", u"嘉博永业（K符号开头 *.txt)", u" 嘉博永业 (K符号开头 * .txt)"},
    {T::RtkOneStep, "JBYY-Kfuhao", u"嘉博永业（空格相隔 *.txt)", u"嘉博永业 (空格相隔 * .txt)"},
    {T::RtkOneStep, "JBYY-Kfuhao", u"嘉博永业（逗号相隔 *.txt)", u"嘉博永业 (逗号相隔 * .txt)"},
    {T::RtkOneStep, "yancheng-lianghang-xls", u"盐城横断（两行*.xls）", nullptr},
    {T::RtkOneStep, "yancheng-lianghang-xlsx", u"盐城横断（两行*.xlsx）", nullptr},
    {T::RtkOneStep, "nkyhd", u"vu横断hd（*.hd）", nullptr},

    {T::RtkConversion, "jsy", u"常规横断面数据成果（*.cgh）", nullptr},
    {T::RtkConversion, "dhd", u"河道大横断数据成果（*.cgh）", nullptr},
    {T::RtkConversion, "hsy", u"省水院横断面（*.hsy）", nullptr},
    {T::RtkConversion, "begin", u"begin 数据格式（*.hdm）", nullptr},
    {T::RtkConversion, "KSS", u"喀什横断面（*.txt）", nullptr},
    {T::RtkConversion, "hezeshizheng", u"菏泽市政（*.txt）", nullptr},
    {T::RtkConversion, "yancheng", u"盐城横断（*.txt）", nullptr},
    {T::RtkConversion, "bjy", u"北京公路院横断（*.cgl）", nullptr},
    {T::RtkConversion, "dny", u"东南院横断（*.dny）", nullptr},
    {T::RtkConversion, "nky", u"vor横断（*.hdm）", nullptr},
    {T::RtkConversion, "DLWD", u"纬地软件适用横断（*.hdm）", nullptr},
    {T::RtkConversion, "NKL", u"vor道路横断面格式（*.hd）", nullptr},
    {T::RtkConversion, "TYXHD", u"汤原县横断面（*.csv）", nullptr},
    {T::RtkConversion, "gzzy", u"广州州游公司横断面（*.hdm））", u"广州州游公司横断面（*.hdm）"},
    {T::RtkConversion, "JBYY-Kfuhao", u"嘉博永业（K符号开头 *.txt)", u"嘉博永业 (K符号开头 * .txt)"},
    {T::RtkConversion, "JBYY-kongge", u"嘉博永业（空格相隔 *.txt)", u"嘉博永业 (空格相隔 * .txt)"},
    {T::RtkConversion, "JBYY-douhao", u"嘉博永业（逗号相隔 *.txt)", u"嘉博永业 (逗号相隔 * .txt)"},
    {T::RtkConversion, "yancheng-lianghang-xls", u"盐城横断（两行 *.xls)", u"盐城横断(两行 * .xls)"},
    {T::RtkConversion, "yancheng-lianghang-xlsx", u"盐城横断（两行 *.xlsx)", u"盐城横断(两行 * .xlsx)"},
    {T::RtkConversion, "nkyhd", u"vu横断hd（*.hd）", u"vu横断hd( * .hd)"},

    // The profile window's source formats.
    {T::Profile, "ccl", u"标准横断面数据成果（*.ccl）", nullptr},
    {T::Profile, "tongyongtxt", u"通用格式横断面数据成果（*.txt）", u"通用横断面数据成果（*.txt）"},
    {T::Profile, "nkyhd", u"vu横断面数据格式成果（*.hd）", u"vu横断面数据成果（*.hd）"},

    // The cross-section drawing's source formats, with the filter of each one's file dialog. Its
    // job holds the word, so the order is only the window's. Every entry is a word of the drawing.
    {T::Drawing, "ccl", u"测量(*.ccl)", nullptr,
     u"ccl files(*.ccl)|*.ccl|text files(*.txt)|*.txt|cgh files(*.cgh)|*.cgh|hsy files(*.hsy)|*.hsy|all files(*.*)|*.*"},
    {T::Drawing, "hsy", u"用户(*.hsy)", nullptr,
     u"hsy files(*.hsy)|*.hsy|ccl files(*.ccl)|*.ccl|text files(*.txt)|*.txt|cgh files(*.cgh)|*.cgh|all files(*.*)|*.*"},
    {T::Drawing, "cgh", u"设计（*.cgh）", nullptr,
     u"cgh files(*.cgh)|*.cgh|text files(*.txt)|*.txt|hsy files(*.hsy)|*.hsy|shd files(*.shd)|*.shd|all files(*.*)|*.*"},
    {T::Drawing, "nky", u"nky(*.hdm)", nullptr,
     u"hdm files(*.hdm)|*.hdm|text files(*.txt)|*.txt|hsy files(*.hsy)|*.hsy|ccl files(*.ccl)|*.ccl|all files(*.*)|*.*"},
    {T::Drawing, "begin", u"begin(*.hdm)", nullptr,
     u"hdm files(*.hdm)|*.hdm|text files(*.txt)|*.txt|hsy files(*.hsy)|*.hsy|ccl files(*.ccl)|*.ccl|all files(*.*)|*.*"},
    {T::Drawing, "nkyhd", u"nky(*.hd)", nullptr,
     u"hd files(*.hd)|*.hd|hdm files(*.hdm)|*.hdm|text files(*.txt)|*.txt|hsy files(*.hsy)|*.hsy|ccl files(*.ccl)|*.ccl|"
     u"all files(*.*)|*.*"},
    {T::Drawing, "zdy", u"通用(*.txt)", nullptr,
     u"text files(*.txt)|*.txt|hsy files(*.hsy)|*.hsy|ccl files(*.ccl)|*.ccl|cgh files(*.cgh)|*.cgh|all files(*.*)|*.*"},
    {T::Drawing, "tyxhd", u"tyx(*.xls)", nullptr,
     u"Excel files(*.xls)|*.xls|Excel files(*.xlsx)|*.xlsx|hdm files(*.hdm)|*.hdm|text files(*.txt)|*.txt|"
     u"hsy files(*.hsy)|*.hsy|ccl files(*.ccl)|*.ccl|all files(*.*)|*.*"},

    // The result check's layouts, with the filter of "浏 览" for each (the window opens with the
    // first's). The shd and nky captions leave their bracket open: the file dialog still filters.
    {T::ResultCheck, "ccl", u"标准参数(*.ccl)", nullptr,
     u"ccl files(*.ccl)|*.ccl|cgh files(*.cgh)|*.cgh|text files(*.txt)|*.txt|all files(*.*)|*.*|excl files(*.csv)|*.csv"},
    {T::ResultCheck, "cgh", u"规划数据(*.cgh)", nullptr,
     u"cgh files(*.cgh)|*.cgh|text files(*.txt)|*.txt|ccl files(*.ccl)|*.ccl|all files(*.*)|*.*|excl files(*.csv)|*.csv"},
    {T::ResultCheck, "hsy", u"用户定义(*.hsy)", nullptr,
     u"hsy files(*.hsy)|*.hsy|text files(*.txt)|*.txt|ccl files(*.ccl)|*.ccl|cgh files(*.cgh)|*.cgh|"
     u"all files(*.*)|*.*|excl files(*.csv)|*.csv"},
    {T::ResultCheck, "zdy", u"通用格式(*.txt)", nullptr,
     u"text files(*.txt)|*.txt|ccl files(*.ccl)|*.ccl|cgh files(*.cgh)|*.cgh|all files(*.*)|*.*|excl files(*.csv)|*.csv"},
    {T::ResultCheck, "shd", u"水文格式(*.shd)", nullptr,
     u"shd files(*.shd|*.shd|text files(*.txt)|*.txt|ccl files(*.ccl)|*.ccl|cgh files(*.cgh)|*.cgh|"
     u"all files(*.*)|*.*|excl files(*.csv)|*.csv"},
    {T::ResultCheck, "nky", u"nky(*.hdm)", nullptr,
     u"HDM files(*.hdm|*.hdm|text files(*.txt)|*.txt|ccl files(*.ccl)|*.ccl|cgh files(*.cgh)|*.cgh|"
     u"all files(*.*)|*.*|excl files(*.csv)|*.csv"},
    // The left/right exchange's layouts, with the filters of its open and save dialogs. Its
    // settings hold the word, so the order is only the window's (two entries a row).
    {T::ResultSwap, "ccl", u"标准数据(*.ccl)", nullptr, u"ccl files(*.ccl)|*.ccl|text files(*.txt)|*.txt|all files(*.*)|*.*",
     u"ccl files(*.ccl)|*.ccl|all files(*.*)|*.*|text files(*.txt)|*.txt|excl files(*.csv)|*.csv"},
    {T::ResultSwap, "cgh", u"设计形式(*.cgh)", nullptr, u"cgh files(*.cgh)|*.cgh|text files(*.txt)|*.txt|all files(*.*)|*.*",
     u"cgh files(*.cgh)|*.cgh|all files(*.*)|*.*|text files(*.txt)|*.txt|excl files(*.csv)|*.csv"},
    {T::ResultSwap, "txt", u"通用格式(*.txt)", nullptr, u"text files(*.txt)|*.txt|cgh files(*.cgh)|*.cgh|all files(*.*)|*.*",
     u"text files(*.txt)|*.txt|cgh files(*.cgh)|*.cgh|all files(*.*)|*.*|excl files(*.csv)|*.csv"},
    {T::ResultSwap, "zdy", u"名称待定", nullptr, u"text files(*.txt)|*.txt|cgh files(*.cgh)|*.cgh|all files(*.*)|*.*",
     u"text files(*.txt)|*.txt|cgh files(*.cgh)|*.cgh|all files(*.*)|*.*|excl files(*.csv)|*.csv"},
    // The format conversion's sources, with the title and the filter of the source file dialog (the
    // layouts it reads to compute them and those it rewrites title their dialogs apart), and its
    // targets that filter the save dialog. The window's options give the words; these entries give
    // what each word's dialogs show.
    {T::ConversionSource, "ccl", u"标准数据(*.ccl)", nullptr,
     u"CCL files(*.CCL)|*.ccl|cgh files(*.cgh)|*.cgh|text files(*.txt)|*.txt|all files(*.*)|*.*|excl files(*.csv)|*.csv",
     nullptr, u"打开原始数据文件窗口(计算）"},
    {T::ConversionSource, "txt", u"通用标准格式(*.txt)", nullptr,
     u"CCL files(*.CCL)|*.ccl|cgh files(*.cgh)|*.cgh|text files(*.txt)|*.txt|all files(*.*)|*.*|excl files(*.csv)|*.csv",
     nullptr, u"打开原始数据文件窗口(计算）"},
    {T::ConversionSource, "hsy", u"自定义格式(*.hsy)", nullptr,
     u"hsy files(*.hsy)|*.hsy|CCL files(*.CCL)|*.ccl|cgh files(*.cgh)|*.cgh|text files(*.txt)|*.txt|all "
     u"files(*.*)|*.*|excl files(*.csv)|*.csv",
     nullptr, u"打开原始数据文件窗口(计算）"},
    {T::ConversionSource, "cgh", u"设计格式(*.cgh)", nullptr,
     u"cgh files(*.cgh)|*.cgh|CCL files(*.CCL)|*.ccl|text files(*.txt)|*.txt|all files(*.*)|*.*|excl files(*.csv)|*.csv",
     nullptr, u"打开原始数据文件窗口(格式改算）"},
    {T::ConversionSource, "nky", u"nky(*.hdm)", nullptr,
     u"hdm files(*.hdm)|*.hdm|text files(*.txt)|*.txt|CCL files(*.CCL)|*.ccl|all files(*.*)|*.*|excl files(*.csv)|*.csv",
     nullptr, u"打开原始数据文件窗口(格式改算）"},
    {T::ConversionSource, "nkyhd", u"nky横断（*.hd）", nullptr,
     u"hd files(*.hd)|*.hd|hdm files(*.hdm)|*.hdm|text files(*.txt)|*.txt|CCL files(*.CCL)|*.ccl|all "
     u"files(*.*)|*.*|excl files(*.csv)|*.csv",
     nullptr, u"打开原始数据文件窗口(格式改算）"},
    {T::ConversionTarget, "hsy", u"自定义成果*.hsy", nullptr, nullptr,
     u"hsy files(*.hsy)|*.hsy|all files(*.*)|*.*|excl files(*.csv)|*.csv"},
    {T::ConversionTarget, "cgh", u"标准数据格式*.cgh", nullptr, nullptr,
     u"cgh files(*.cgh)|*.cgh|ssy files(*.hsy)|*.hsy|all files(*.*)|*.*|excl files(*.csv)|*.csv"},
    {T::ConversionTarget, "hdm", u"纬地横断(*.hdm)", nullptr, nullptr,
     u"hdm files(*.hdm)|*.hdm|hsy files(*.hsy)|*.hsy|all files(*.*)|*.*|excl files(*.csv)|*.csv"},
    {T::ConversionTarget, "nky", u"nky(*.hdm)", nullptr, nullptr,
     u"hdm files(*.hdm)|*.hdm|hsy files(*.hsy)|*.hsy|all files(*.*)|*.*|excl files(*.csv)|*.csv"},
};

static_assert(std::size(kLayouts) == static_cast<size_t>(SectionLayout::JbyyColumns) + 1,
              "one descriptor a layout, in the order of SectionLayout");

}  // namespace

std::span<const SectionLayoutInfo> SectionLayouts() { return kLayouts; }

const SectionLayoutInfo& LayoutInfo(SectionLayout layout) { return kLayouts[static_cast<size_t>(layout)]; }

std::vector<const LayoutUse*> LayoutUsesOf(LayoutTool tool) {
  std::vector<const LayoutUse*> uses;
  for (const LayoutUse& u : kUses) {
    if (u.tool == tool) uses.push_back(&u);
  }
  return uses;
}

std::vector<const LayoutChoice*> LayoutChoicesOf(LayoutTool tool) {
  std::vector<const LayoutChoice*> choices;
  for (const LayoutChoice& c : kChoices) {
    if (c.tool == tool) choices.push_back(&c);
  }
  return choices;
}

const LayoutUse* FindLayout(LayoutTool tool, QStringView code) {
  for (const LayoutUse& u : kUses) {
    if (u.tool == tool && code == QLatin1StringView(u.code)) return &u;
  }
  return nullptr;
}

const char* LayoutFileEnding(SectionLayout layout) {
  switch (layout) {
    case SectionLayout::Ccl: return ".ccl";
    case SectionLayout::General: return ".txt";
    case SectionLayout::Cgh: return ".cgh";
    case SectionLayout::Hsy: return ".hsy";
    case SectionLayout::County: return ".csv";
    case SectionLayout::Cgl: return ".cgl";
    case SectionLayout::Nky: return ".hdm";
    case SectionLayout::Shd: return ".shd";
    default: return nullptr;
  }
}

QStringList LayoutFileEndings(std::initializer_list<SectionLayout> layouts) {
  QStringList endings;
  for (const SectionLayout layout : layouts) {
    if (const char* ending = LayoutFileEnding(layout)) endings << QString::fromLatin1(ending);
  }
  return endings;
}

const LayoutUse* UseOf(LayoutTool tool, SectionLayout layout) {
  for (const LayoutUse& u : kUses) {
    if (u.tool == tool && u.layout == layout) return &u;
  }
  return nullptr;
}

}  // namespace velmora
