#include "fieldcalc/section_layouts.h"

#include <iterator>

namespace velmora {
namespace {

using L = SectionLayout;
using T = LayoutTool;
using F = SecondFormat;

constexpr LayoutFields kPlain{};
constexpr LayoutFields kReduced{false, false, false};
constexpr LayoutFields kCodes{true, true, false};
constexpr LayoutFields kAll{true, true, true};

// One descriptor a layout, in the order of SectionLayout.
const SectionLayoutInfo kLayouts[] = {
    {L::Ccl, u"标准断面文件", CentreRule::Stored, kAll, std::nullopt},
    {L::General, u"通用断面文件", CentreRule::Stored, kPlain, std::nullopt},
    {L::Cgh, u"常规横断面", CentreRule::Stored, kPlain, F::Cgh},
    {L::Hsy, u"中桩相对横断面", CentreRule::Offsets, kPlain, F::Hsy},
    {L::County, u"县横断面 csv", CentreRule::Offsets, kPlain, F::Tyxhd},
    {L::Cgl, u"交通横断面", CentreRule::Sides, kPlain, F::Cgl},
    {L::Czj, u"用户 czj", CentreRule::Sides, kPlain, F::Czj},
    {L::Kss, u"空格相隔横断面", CentreRule::Offsets, kPlain, F::Kss},
    {L::Nky, u"nky 横断面 hdm", CentreRule::Header, kReduced, F::Nky},
    {L::NkyHd, u"nky 横断面 hd", CentreRule::Header, {false, true, false}, std::nullopt},
    {L::Nkl, u"NKL 道路横断面", CentreRule::Sides, kReduced, F::Nkl},
    {L::ShuHdm, u"距离、高程（竖向）", CentreRule::Offsets, kPlain, F::ShuHdm},
    {L::Shd, u"竖向断面文件", CentreRule::Stored, kPlain, std::nullopt},
    {L::Shu, u"竖向排列", CentreRule::Stored, kAll, std::nullopt},
    {L::Heng, u"横向排列", CentreRule::Stored, kAll, std::nullopt},
    {L::Djgd, u"点距高代", CentreRule::FirstPoint, kCodes, std::nullopt},
    {L::Begin, u"begin 数据格式", CentreRule::Offsets, kReduced, std::nullopt},
    {L::Hezeshizheng, u"市政 begin", CentreRule::Offsets, kPlain, std::nullopt},
    {L::Steps, u"台阶横断面 hdm", CentreRule::Sides, kReduced, std::nullopt},
    {L::Gzzy, u"公司台阶横断面 hdm", CentreRule::Sides, kReduced, std::nullopt},
    {L::Gsy, u"编号点距高程", CentreRule::FirstPoint, kPlain, std::nullopt},
    {L::Dny, u"东南院横断", CentreRule::Offsets, kPlain, std::nullopt},
    {L::Yancheng, u"盐城横断", CentreRule::Offsets, kPlain, std::nullopt},
    {L::YanchengSheet, u"盐城横断（两行）", CentreRule::Offsets, kPlain, std::nullopt},
    {L::JbyyK, u"嘉博永业（K符号开头）", CentreRule::Offsets, kPlain, std::nullopt},
    {L::JbyyOneLine, u"嘉博永业（空格相隔）", CentreRule::Offsets, kPlain, std::nullopt},
    {L::JbyyColumns, u"嘉博永业（逗号相隔）", CentreRule::Offsets, kPlain, std::nullopt},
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
    {T::ConversionTarget, L::County, "tysj", "tysj", ".csv", nullptr, nullptr},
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
    {T::RtkOneStep, L::Cgh, "dhd", "dhd", ".cgh", nullptr, nullptr},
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
    {T::RtkOneStep, L::YanchengSheet, "yancheng-lianghang-xls", "yancheng-lianghang-xls", nullptr, "zd.txt", nullptr},
    {T::RtkOneStep, L::YanchengSheet, "yancheng-lianghang-xlsx", "yancheng-lianghang-xlsx", nullptr, "zd.txt", nullptr},
    {T::RtkOneStep, L::NkyHd, "nkyhd", "nkyhd", ".hd", ".zd", nullptr},

    // The RTK code-list conversion's category file and its companion, on the base of the standard file.
    {T::RtkConversion, L::Cgh, "jsy", "jsy", ".cgh", nullptr, nullptr},
    {T::RtkConversion, L::Cgh, "dhd", "dhd", ".cgh", nullptr, nullptr},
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
    {T::RtkConversion, L::YanchengSheet, "yancheng-lianghang-xls", "yancheng-lianghang-xls", nullptr, "zd.txt", nullptr},
    {T::RtkConversion, L::YanchengSheet, "yancheng-lianghang-xlsx", "yancheng-lianghang-xlsx", nullptr, "zd.txt", nullptr},
    {T::RtkConversion, L::Hezeshizheng, "hezeshizheng", "hezeshizheng", ".txt", nullptr, nullptr},
    {T::RtkConversion, L::Dny, "dny", "dny", ".dny", nullptr, nullptr},

    // The RTK extraction's category file, on the base of the .ccl.
    {T::RtkExtract, L::Cgh, "jsy", "jsy", ".cgh", nullptr, nullptr},
    {T::RtkExtract, L::Cgh, "dhd", "dhd", ".cgh", nullptr, nullptr},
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
    {T::Profile, L::Ccl, "ccl", "ccl", nullptr, nullptr, nullptr},
    {T::Profile, L::General, "tongyongtxt", "tongyongtxt", nullptr, nullptr, nullptr},
    {T::Profile, L::NkyHd, "nkyhd", "nkyhd", nullptr, nullptr, nullptr},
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

const LayoutUse* FindLayout(LayoutTool tool, QStringView code) {
  for (const LayoutUse& u : kUses) {
    if (u.tool == tool && code == QLatin1StringView(u.code)) return &u;
  }
  return nullptr;
}

const LayoutUse* UseOf(LayoutTool tool, SectionLayout layout) {
  for (const LayoutUse& u : kUses) {
    if (u.tool == tool && u.layout == layout) return &u;
  }
  return nullptr;
}

}  // namespace velmora
