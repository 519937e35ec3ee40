/*
 * Turns the three kinds of row file into one RowFileValues record and back, and copies that record
 * into the shared ProfileRowTable. The files carry no keys, so a value is known only by its
 * position: the switch in WriteRowFile and the one in ReadRowFile must list the same values in the
 * same order. Reading starts from DefaultRowFile and overwrites what the file supplies. The
 * record's row list counts from 0 and the table from 1; LoadRowTable makes that shift, and
 * EmptyRowMessage checks the table side.
 */
#include "shell/row_files.h"

#include "platform/numtext.h"
#include "platform/settings_file.h"

#include <algorithm>

namespace velmora {

QString RowFileName(RowFile file) {
  switch (file) {
    case RowFile::SingleProfile: return QStringLiteral("dyzdxxzdyfile.dat");
    case RowFile::Profile: return QStringLiteral("zdxxzdyfile.dat");
    case RowFile::LargeSection: return QStringLiteral("dhdxx_file.dat");
  }
  return {};
}

RowFileValues DefaultRowFile(RowFile file) {
  RowFileValues v;
  const ProfileRow station{u"桩号"_qs, u"ZH"_qs};
  const ProfileRow sketch{u"平面略图"_qs, u"PMLT"_qs};
  if (file == RowFile::Profile) {
    v.rows = {station, sketch, {u"地面高程"_qs, u"D"_qs}, {u"堤顶高程"_qs, u"DX"_qs}};
  } else {
    v.rows = {station, sketch, {u"地面高程"_qs, u"1"_qs}};
  }
  return v;
}

QString EmptyRowMessage(const ProfileRowTable& t, int count) {
  // The second bound keeps k inside the arrays, whose last index is MaxRows, when the caller
  // passes a larger count.
  for (int k = 1; k <= count && k <= ProfileRowTable::MaxRows; ++k) {
    const auto i = static_cast<size_t>(k);
    if (t.ProfileRowNames[i].isEmpty() || t.ProfileRowCodes[i].isEmpty()) {
      return (t.ProfileRowNames[i].isEmpty() ? QStringLiteral("项数与名称不对应，第") : QStringLiteral("项数与代码不对应，第")) +
             NumberText(k) + QStringLiteral("项没有赋值。");
    }
  }
  return QString();
}

bool WriteRowFile(RowFile file, const RowFileValues& v, RowFileForm form) {
  const bool startUp = form == RowFileForm::StartUp;
  // The count is the full list size, without a cap at MaxRows; a longer list is written whole and
  // clipped when it is read back.
  const auto count = static_cast<double>(v.rows.size());
  SettingsWriter w;
  auto writeRows = [&] {
    for (const ProfileRow& row : v.rows) w.row(row.caption, row.code);
  };
  switch (file) {
    case RowFile::SingleProfile:
      w.number(v.ProfileRowHeight).number(v.PlanSketchRowHeight).number(v.ProfileRowOption);
      w.number(v.ProfileTextHeight, Precision::Single).number(v.LargeSectionOption);
      if (startUp) w.numberText(count);
      else w.number(count);
      writeRows();
      break;
    case RowFile::Profile:
      // The paper size follows the rows, so its position depends on the count written before them.
      w.number(v.PaperIndex).text(v.SheetOrientation).number(v.SheetDrawLength);
      w.number(v.ProfileRowHeight).number(v.PlanSketchRowHeight).number(v.ProfileRowOption);
      w.number(v.ProfileTextHeight, Precision::Single);
      if (startUp) w.text(PlainNumber(count));
      else w.number(count);
      writeRows();
      if (startUp) w.text(PlainNumber(v.PaperWidth)).text(PlainNumber(v.PaperHeight));
      else w.number(v.PaperWidth).number(v.PaperHeight);
      break;
    case RowFile::LargeSection:
      // Here the count comes first, apart from its rows, and the plan-sketch height follows
      // ProfileRowOption instead of preceding it as in the other two layouts.
      if (startUp) w.numberText(count);
      else w.number(count);
      w.number(v.ProfileRowHeight).number(v.ProfileRowOption).number(v.PlanSketchRowHeight);
      w.number(v.ProfileTextHeight, Precision::Single).number(v.LargeSectionOption);
      writeRows();
      break;
  }
  return w.save(RowFileName(file));
}

RowFileLoad ReadRowFile(RowFile file, RowFileValues& v) {
  const RowFileValues d = DefaultRowFile(file);
  // Set before the file is tried, so a failed open still hands back usable values, and fields this
  // kind of file does not hold are at their defaults too.
  v = d;
  RowFileLoad load;
  SettingsReader r;
  load.opened = SettingsFileExists(RowFileName(file)) && r.open(RowFileName(file));
  if (!load.opened) return load;
  auto count = [&] {
    const double n = r.number(static_cast<double>(d.rows.size()));
    // Written as a negated test so that NaN, like a negative number, gives no rows. The cap on the
    // next line comes before the cast because converting a double too large for long long is
    // undefined; 1e30 becomes 1e9, and 2.7 is cut to 2.
    if (!(n >= 0)) return 0LL;
    return static_cast<long long>(std::min(n, 1e9));  // the loop below stops at the file's end
  };
  auto readRows = [&](long long n) {
    if (r.atEnd()) {  // cut off before its rows: the default rows stand
      if (n > 0) r.text();
      return;
    }
    v.rows.clear();
    for (long long i = 0; i < n && !r.atEnd(); ++i) {
      ProfileRow row;
      row.caption = r.text();
      row.code = r.text();
      // Rows past the table's limit are still read and dropped, so that in the profile file the
      // next value is the paper width. With 22 rows, 20 are kept and the last two only move the
      // reader on.
      if (v.rows.size() < ProfileRowTable::MaxRows) v.rows << row;
      else load.clipped = true;
    }
    if (v.rows.size() < n && !load.clipped) r.text();  // marks the file as short
  };
  switch (file) {
    case RowFile::SingleProfile: {
      v.ProfileRowHeight = r.number(d.ProfileRowHeight);
      v.PlanSketchRowHeight = r.number(d.PlanSketchRowHeight);
      v.ProfileRowOption = r.number(d.ProfileRowOption);
      v.ProfileTextHeight = static_cast<float>(r.number(d.ProfileTextHeight));
      v.LargeSectionOption = r.number(d.LargeSectionOption);
      readRows(count());
      break;
    }
    case RowFile::Profile: {
      v.PaperIndex = RoundHalfEvenToInt16(r.number(d.PaperIndex));
      v.SheetOrientation = r.text(d.SheetOrientation);
      v.SheetDrawLength = r.number(d.SheetDrawLength);
      v.ProfileRowHeight = r.number(d.ProfileRowHeight);
      v.PlanSketchRowHeight = r.number(d.PlanSketchRowHeight);
      v.ProfileRowOption = r.number(d.ProfileRowOption);
      v.ProfileTextHeight = static_cast<float>(r.number(d.ProfileTextHeight));
      readRows(count());
      v.PaperWidth = r.number(d.PaperWidth);
      v.PaperHeight = r.number(d.PaperHeight);
      break;
    }
    case RowFile::LargeSection: {
      // count() consumes a value when it is called, so it has to run before the option values and
      // its result is held until the rows are reached.
      const long long n = count();
      v.ProfileRowHeight = r.number(d.ProfileRowHeight);
      v.ProfileRowOption = r.number(d.ProfileRowOption);
      v.PlanSketchRowHeight = r.number(d.PlanSketchRowHeight);
      v.ProfileTextHeight = static_cast<float>(r.number(d.ProfileTextHeight));
      v.LargeSectionOption = r.number(d.LargeSectionOption);
      readRows(n);
      break;
    }
  }
  load.complete = load.opened && r.complete() && !load.clipped;
  return load;
}

void LoadRowTable(const RowFileValues& v, ProfileRowTable& t) {
  const auto n = static_cast<int16_t>(std::min<qsizetype>(v.rows.size(), ProfileRowTable::MaxRows));
  t.ProfileRowCount = n;
  // Runs over the whole array, not just n rows, so texts of a longer table loaded earlier do not
  // survive. With n = 3, indexes 1 to 3 take rows[0] to rows[2], while 0 and 4 to 20 become empty.
  for (int i = 0; i <= ProfileRowTable::MaxRows; ++i) {
    const bool used = i >= 1 && i <= n;
    t.ProfileRowNames[static_cast<size_t>(i)] = used ? v.rows[i - 1].caption : QString();
    t.ProfileRowCodes[static_cast<size_t>(i)] = used ? v.rows[i - 1].code : QString();
  }
  // Both spacings become whole millimetres with halves going to the even number: 12.5 gives 12 and
  // 13.5 gives 14. ProfileRowFlags and PlanSketchRowIndex are not touched here and keep their
  // earlier values.
  t.ProfileRowHeight = RoundHalfEvenToInt16(v.ProfileRowHeight);
  t.PlanSketchRowHeight = RoundHalfEvenToInt16(v.PlanSketchRowHeight);
  t.ProfileRowOption = v.ProfileRowOption;
  t.ProfileTextHeight = v.ProfileTextHeight;
}

}  // namespace velmora
