#pragma once
// Inputs the benchmarks and the whole-process runs share: field books, section files, point files and
// a drawing of a given size, generated rather than stored. Every generated record is valid input for
// the tool it is made for, so that a run does the whole work for each.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cmath>
#include <cstdint>

#include "drawing/drawing_records.h"
#include "drawing/dxf_writer.h"
#include "fieldcalc/ccl_file.h"
#include "platform/text_writer.h"
#include "platform/workbook_writer.h"

namespace velmora::bench {

// Writes `count` lines made by `line(i, chunk)` (each appends its line with CR LF) in blocks of about
// a megabyte; the file's size.
template <class Line>
qint64 WriteLines(const QString& path, int count, Line&& line) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return 0;
  QByteArray chunk;
  for (int i = 0; i < count; ++i) {
    line(i, chunk);
    if (chunk.size() > (1 << 20)) {
      f.write(chunk);
      chunk.clear();
    }
  }
  f.write(chunk);
  return f.size();
}

// A levelling field book of `sections` sections of 12 readings (about 146 bytes a section), the
// outer points coded hz / hy and the centre dx, readings in centimetres.
inline qint64 WriteLevellingBook(const QString& path, int sections) {
  constexpr int kPoints = 12;
  return WriteLines(path, sections, [](int i, QByteArray& chunk) {
    chunk += QByteArray::number(i / 1000) + '+' + QByteArray::number(i % 1000).rightJustified(3, '0');
    chunk += ",88.88,135";
    for (int k = 0; k < kPoints; ++k) {
      const int d = (k - kPoints / 2) * 425 + (i % 7);  // centimetres, left points negative
      chunk += ',' + QByteArray::number(k == kPoints / 2 ? 0 : d / 100.0, 'f', 2);
      if (k == 0) chunk += "hz";
      if (k == kPoints / 2) chunk += "dx";
      if (k == kPoints - 1) chunk += "hy";
      chunk += ',' + QByteArray::number(100 + (k * 37 + i) % 300);
    }
    chunk += "p\r\n";
  });
}

// A standard section file of `sections` sections of `points` points, 20 m apart: coded points (D, SW,
// C, GL), the centre stake coded DX in the middle, levelling trailers.
inline qint64 WriteStandardSectionFile(const QString& path, int sections, int points) {
  static const char* const kCodes[] = {"", "", "D", "", "SW", "", "C", "", "GL", ""};
  return WriteLines(path, sections, [points](int i, QByteArray& chunk) {
    const int m = i * 20;
    chunk += QByteArray::number(m / 1000) + '+' + QByteArray::number(m % 1000).rightJustified(3, '0');
    chunk += ", " + QByteArray::number(points) + " , " + QByteArray::number(points / 2) + " ";
    for (int k = 0; k < points; ++k) {
      chunk += ',' + QByteArray::number(k == 0 ? 0.0 : k * 4.5 + (i % 3) * 0.25, 'f', 2);
      if (k == points / 2 - 1) {
        chunk += "DX";
      } else {
        chunk += kCodes[(k + i) % 10];
      }
      chunk += ',' + QByteArray::number(100 + ((k * 37 + i) % 300) / 100.0, 'f', 2);
    }
    chunk += ",SZY, 101.50, 1.35\r\n";
  });
}

// The last station of WriteStandardSectionFile's `sections` sections ("km+mmm"): the end a profile
// drawn from them is given.
inline QString StandardSectionFileEnd(int sections) {
  const int m = 20 * (sections - 1);
  return QString::number(m / 1000) + u'+' + QString::number(m % 1000).rightJustified(3, u'0');
}

// A standard section file of `sections` river sections 100 m apart, each of `points` points across
// 1,500 m (coded banks, water edges and beds, the centre stake coded DX in the middle) and a levelling
// trailer: the large cross-section drawing's input.
inline qint64 WriteRiverSectionFile(const QString& path, int sections, int points) {
  static const char* const kCodes[] = {"", "", "SW", "", "ZZ", "", "GL", "", "MM", "", "YY", ""};
  return WriteLines(path, sections, [points](int i, QByteArray& chunk) {
    const int m = i * 100;
    chunk += QByteArray::number(m / 1000) + '+' + QByteArray::number(m % 1000).rightJustified(3, '0');
    chunk += ',' + QByteArray::number(points) + ',' + QByteArray::number(points / 2);
    for (int k = 0; k < points; ++k) {
      chunk += ',' + QByteArray::number(k * 1500.0 / (points - 1), 'f', 2);
      chunk += k == points / 2 - 1 ? "DX" : kCodes[(k + i) % 12];
      chunk += ',' + QByteArray::number(80 + ((k * 37 + i) % 900) / 100.0, 'f', 2);
    }
    chunk += ",SZY,81.50,1.35\r\n";
  });
}

// A section file written by the program's own writer: `sections` sections of `points` points 1 m
// apart, the first coded HZ and the centre's left neighbour DX, levelling trailers.
inline qint64 WriteCclFile(const QString& path, int sections, int points) {
  TextWriter w;
  w.open(path);
  SectionRecord r;
  r.centreIndex = points / 2;
  r.points.resize(static_cast<size_t>(points));
  for (int k = 0; k < points; ++k) {
    auto& p = r.points[static_cast<size_t>(k)];
    p.distance = 2.35f * static_cast<float>(k);
    p.elevation = 80.0f + 0.13f * static_cast<float>(k % 23);
    if (k == 0) p.code = QStringLiteral("HZ");
    if (k == points / 2 - 1) p.code = QStringLiteral("DX");
  }
  r.trailer = {QStringLiteral("SZY"), {QStringLiteral("88.88"), QStringLiteral("1.35")}};
  for (int i = 0; i < sections; ++i) {
    r.station = QStringLiteral("%1+%2").arg(i / 1000).arg(i % 1000, 3, 10, QLatin1Char('0'));
    WriteCclRecord(w, r);
  }
  w.commit();
  return QFileInfo(path).size();
}

// CASS point rows (name, code, x, y, elevation) for the coordinate conversions.
inline qint64 WriteCassPoints(const QString& path, int count) {
  return WriteLines(path, count, [](int i, QByteArray& chunk) {
    chunk += "P" + QByteArray::number(i) + (i % 7 == 0 ? ",n," : ",dx,") +
             QByteArray::number(500000.0 + i * 0.125, 'f', 3) + ',' + QByteArray::number(3000000.0 + i * 0.25, 'f', 3) +
             ',' + QByteArray::number(40.0 + (i % 100) * 0.01, 'f', 2) + "\r\n";
  });
}

// Geodetic points (name, B, L in ddd.mmssff) for the forward projection about meridian 129: B 45°..48°,
// L 127°..130°, minutes and seconds below 60.
inline qint64 WriteGeodeticPoints(const QString& path, int count) {
  const auto mmssff = [](qint64 k) {
    const auto two = [](qint64 v) { return QByteArray::number(v).rightJustified(2, '0'); };
    return two(k % 60) + two(k / 60 % 60) + two(k / 3600 % 100);
  };
  return WriteLines(path, count, [&](int i, QByteArray& chunk) {
    chunk += "P" + QByteArray::number(i) + "," + QByteArray::number(45 + i % 4) + "." +
             mmssff(static_cast<qint64>(i) * 7919) + "," + QByteArray::number(127 + i % 4) + "." +
             mmssff(static_cast<qint64>(i) * 104729) + "\r\n";
  });
}

// CASS points in zone 129 (six-degree zones, y with its 500 km) for the zone change.
inline qint64 WriteZonePoints(const QString& path, int count) {
  return WriteLines(path, count, [](int i, QByteArray& chunk) {
    chunk += "P" + QByteArray::number(i) + ",dx," +
             QByteArray::number(600000 + (static_cast<qint64>(i) * 7919) % 200000) + "." +
             QByteArray::number(100 + i % 900) + ",5" +
             QByteArray::number(100000 + (static_cast<qint64>(i) * 104729) % 400000) + ".25,96.6\r\n";
  });
}

// A workbook (.xlsx) of `rows` sections, one a row: the station, then 15 points' distance and
// elevation as number cells; stations 50 m apart.
inline qint64 WriteSectionWorkbook(const QString& path, int rows) {
  WorkbookWriter book(WorkbookWriter::Format::Xlsx);
  for (int r = 0; r < rows; ++r) {
    book.setCell(r + 1, 1, QStringLiteral("%1+%2").arg(r / 20).arg((r % 20) * 50, 3, 10, QLatin1Char('0')));
    for (int i = 0; i < 15; ++i) {
      book.setCell(r + 1, 2 + 2 * i, QString::number((i - 7) * 3.25));
      book.setCell(r + 1, 3 + 2 * i, QString::number(80 + i * 0.11 + (r % 7) * 0.01));
    }
  }
  return book.save(path) ? QFileInfo(path).size() : 0;
}

// A single-profile text of `stations` stations 10 m apart, `series` elevation series (1 to 3: the
// ground, then two more), a plan-sketch entry (地类界) every 50 stations.
inline qint64 WriteSingleProfile(const QString& path, int stations, int series) {
  const auto station = [](double m, QByteArray& chunk) {
    const long long km = static_cast<long long>(m / 1000);
    chunk += QByteArray::number(km) + '+' +
             QByteArray::number(m - 1000.0 * static_cast<double>(km), 'f', 0).rightJustified(3, '0');
  };
  return WriteLines(path, stations, [&](int i, QByteArray& chunk) {
    const double m = 10.0 * i;
    station(m, chunk);
    const double e = 100 + 3 * std::sin(i / 40.0);
    const double values[] = {e, e - 1.2, e + 0.8};
    for (int k = 0; k < series; ++k) chunk += ',' + QByteArray::number(values[k], 'f', 2);
    chunk += "\r\n";
    if (i % 50 == 25) {
      station(m + 5, chunk);
      chunk += "dj,\xB5\xD8\xC0\xE0\xBD\xE7p\r\n";  // 地类界 in GBK
    }
  });
}

// Opens `path` for a benchmark drawing and writes its header, its tables with an A3 view and the
// start of its entities. False when the drawing cannot be opened.
inline bool OpenBenchDrawing(DxfWriter& dxf, const QString& path) {
  DrawingRunState run;
  run.ViewCenterX = 297.5;
  run.ViewCenterY = 210;
  run.ViewHeight = 420;
  if (!dxf.open(path)) return false;
  dxf.WriteDxfHeader();
  dxf.WriteDxfTablesWithView(run);
  dxf.BeginDxfEntities();
  return true;
}

// A drawing of `sections` blocks of entities (lines, texts, number texts, a polyline, a circle; single
// and double coordinates; Chinese layers and texts), about 3.1 KB a block, written whole by the DXF
// writer and put in place of `path`. Null when stored, else why not.
inline const char* WriteDxfDrawing(const QString& path, int sections) {
  DxfWriter dxf;
  if (!OpenBenchDrawing(dxf, path)) return "cannot open the drawing";
  const QString ground = QStringLiteral("DM1");
  const QString table = QStringLiteral("0");
  const QString names = QStringLiteral("文件名");
  for (int n = 0; n < sections; ++n) {
    const DxfValue x0 = static_cast<float>(75.5 + (n % 4) * 137.25);
    const DxfValue y0 = 20.0 + (n / 4 % 3) * 95.125;
    dxf.WriteDxfPolylineHeader(ground, 0, 0);
    for (int i = 0; i < 12; ++i) {
      dxf.WriteDxfVertex(ground, x0 + static_cast<float>(i * 4.25f), y0 + (87.5 + i * 0.13 + n * 1e-4), 0, 0);
    }
    dxf.WriteDxfSeqend(ground);
    for (int i = 0; i < 12; ++i) {
      const DxfValue x = x0 + static_cast<float>(i * 4.25f);
      dxf.WriteDxfLine(table, x, y0, x, y0 + 15);
      dxf.WriteDxfNumberText(table, x, y0 + 2, 1.9, 87.5 + i * 0.13, QStringLiteral("ZDZ"), 90, 0);
    }
    dxf.WriteDxfTextNarrow(names, x0, y0 - 6, 3.5, QStringLiteral("K%1+%2").arg(n / 1000).arg(n % 1000),
                           QStringLiteral("Hztxt"), 0, 1);
    dxf.WriteDxfText(names, x0 + 20, y0 - 6, 3, QStringLiteral("黄海高程"), QStringLiteral("Hztxt"), 0, 0);
    dxf.WriteDxfCircle(table, x0 + 25, y0 + 40.5, 0.75);
  }
  return dxf.EndDxfFile() ? nullptr : "cannot write the drawing";
}

// Blocks of WriteDxfDrawing to a megabyte.
constexpr int kDxfSectionsPerMB = 320;

// A drawing whose numbers vary as a survey's do (the numbers above repeat a few values): `sections`
// sections at random stations 5 to 50 m apart (three decimals), each of 20 points at random
// distances (two decimals, 0.5 to 9 m apart) and elevations (three decimals), drawn at 1:200 across
// and 1:100 up on page origins held as singles: the ground as a polyline, the table's lines, every
// point's distance and elevation as number texts, the station and a land-use text, as the section
// sheets draw them. A fixed seed: every run writes the same bytes.
inline const char* WriteSurveyDxfDrawing(const QString& path, int sections) {
  DxfWriter dxf;
  if (!OpenBenchDrawing(dxf, path)) return "cannot open the drawing";
  uint64_t seed = 0x9e3779b97f4a7c15u;
  const auto next = [&seed](int below) {  // splitmix64, below `below`
    seed += 0x9e3779b97f4a7c15u;
    uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return static_cast<int>((z ^ (z >> 31)) % static_cast<uint64_t>(below));
  };
  const QString ground = QStringLiteral("DM1");
  const QString table = QStringLiteral("0");
  const QString names = QStringLiteral("文件名");
  const QString zdz = QStringLiteral("ZDZ");
  const QString hztxt = QStringLiteral("Hztxt");
  const QString uses[] = {QStringLiteral("耕地"), QStringLiteral("林地"), QStringLiteral("水田"), QStringLiteral("荒地")};
  int64_t stationMm = 0;
  for (int n = 0; n < sections; ++n) {
    stationMm += 5000 + next(45001);
    const float pageX = 75.5f + static_cast<float>(n % 4) * 137.25f;
    const float pageY = 20.0f + static_cast<float>(n / 4 % 3) * 95.125f;
    double distances[20];
    double elevations[20];
    int64_t cm = -(1000 + next(5000));
    int64_t mm = 95000 + next(20000);
    for (int i = 0; i < 20; ++i) {
      distances[i] = static_cast<double>(cm) / 100;
      elevations[i] = static_cast<double>(mm) / 1000;
      cm += 50 + next(851);
      mm += next(3001) - 1500;
    }
    const DxfValue x0 = pageX;
    const DxfValue y0 = pageY;
    dxf.WriteDxfPolylineHeader(ground, 0, 0);
    for (int i = 0; i < 20; ++i) {
      dxf.WriteDxfVertex(ground, x0 + distances[i] * (1000 / 200.0), y0 + (elevations[i] - 90) * (1000 / 100.0), 0, 0);
    }
    dxf.WriteDxfSeqend(ground);
    for (int i = 0; i < 20; ++i) {
      const DxfValue x = x0 + distances[i] * (1000 / 200.0);
      dxf.WriteDxfLine(table, x, y0 - 15, x, y0);
      dxf.WriteDxfNumberText(table, x - 0.5, y0 - 14, 1.9, distances[i], zdz, 90, 0);
      dxf.WriteDxfNumberText(table, x - 0.5, y0 - 7, 1.9, elevations[i], zdz, 90, 0);
    }
    const QString station = QStringLiteral("K%1+%2.%3")
                                .arg(stationMm / 1000000)
                                .arg(stationMm / 1000 % 1000, 3, 10, QLatin1Char('0'))
                                .arg(stationMm % 1000, 3, 10, QLatin1Char('0'));
    dxf.WriteDxfTextNarrow(names, x0 + 40, y0 + 80, 3.5, station, hztxt, 0, 1);
    dxf.WriteDxfText(names, x0 + distances[next(20)] * (1000 / 200.0), y0 + 60, 3, uses[next(4)], hztxt, 0, 0);
  }
  return dxf.EndDxfFile() ? nullptr : "cannot write the drawing";
}

// Sections of WriteSurveyDxfDrawing to a megabyte.
constexpr int kSurveyDxfSectionsPerMB = 144;

}  // namespace velmora::bench
