// The four help pictures, drawn by the program: the two processing flows, the zone bands and the
// rotation sketch.
#include "shell/ui/help_windows.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace velmora {
namespace {

// Ink draws outlines, arrows and text, the box colour is the default fill, and the accent marks
// meridians and the rotation.
const QColor kInk(0x20, 0x30, 0x48);
const QColor kBox(0xe8, 0xf0, 0xfa);
const QColor kAccent(0xb0, 0x30, 0x30);

// Sets the pen and brush for itself and leaves them changed on the painter, so callers need not
// prepare them but must not count on their own afterwards.
void Box(QPainter& p, const QRectF& r, const QString& text, const QColor& fill = kBox) {
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(fill);
  p.drawRoundedRect(r, 5, 5);
  p.drawText(r.adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void Arrow(QPainter& p, QPointF from, QPointF to) {
  p.setPen(QPen(kInk, 1.2));
  p.drawLine(from, to);
  // Runs from the tip back to the tail, so its angle points the way the two barbs have to go.
  const QLineF line(to, from);
  const double a = qDegreesToRadians(line.angle());
  // The barbs are 8 pixels long and 0.45 radians to either side. The sine is negated because Qt's
  // angles run anticlockwise while y grows downwards. For an arrow down to (100, 70) the angle is
  // 90° and the barbs end near (96.5, 62.8) and (103.5, 62.8).
  const QPointF left = to + QPointF(std::cos(a + 0.45) * 8, -std::sin(a + 0.45) * 8);
  const QPointF right = to + QPointF(std::cos(a - 0.45) * 8, -std::sin(a - 0.45) * 8);
  p.setBrush(kInk);
  p.drawPolygon(QPolygonF({to, left, right}));
}

QPointF Bottom(const QRectF& r) { return {r.center().x(), r.bottom()}; }
QPointF Top(const QRectF& r) { return {r.center().x(), r.top()}; }

// A new pixmap has undefined contents, so it is filled before anything is drawn.
QPixmap Canvas(int w, int h) {
  QPixmap pm(w, h);
  pm.fill(Qt::white);
  return pm;
}

// The font is set in pixels, not points, so the texts keep their size against the fixed pixel
// boxes whatever the screen resolution.
void Prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = p.font();
  f.setPixelSize(12);
  p.setFont(f);
}

QPixmap ConventionalFlow() {
  QPixmap pm = Canvas(420, 360);
  QPainter p(&pm);
  Prepare(p);
  const QRectF level(10, 8, 190, 40), total(220, 8, 190, 40);
  // The main column spans x 70 to 300. The transform box beside it runs from y 188 to 278, exactly
  // from the top of result to the bottom of verify, so that both level arrows below meet it.
  const QRectF check(70, 70, 230, 34), compute(70, 126, 230, 40), result(70, 188, 230, 34);
  const QRectF verify(70, 244, 230, 34), draw(70, 306, 230, 40), transform(318, 188, 98, 90);
  Box(p, level, u"水准仪外业记录\n（距离、高差）"_qs);
  Box(p, total, u"测距、全站仪记录\n（距离、高程、Excel）"_qs);
  Box(p, check, u"原始数据检查（数据检查）"_qs);
  Box(p, compute, u"间距高差横断数据计算\n间距高程横断数据计算"_qs);
  Box(p, result, u"标准成果 *.ccl + 第二格式"_qs, QColor(0xfa, 0xee, 0xd8));
  Box(p, verify, u"横断面成果数据检查"_qs);
  Box(p, draw, u"绘制横断图、纵断图、大横断图\n（*.dxf）"_qs, QColor(0xe4, 0xf4, 0xe4));
  Box(p, transform, u"左右转换\n高程增减\n合并、改桩号\n格式转换"_qs);
  Arrow(p, Bottom(level), QPointF(check.left() + 60, check.top()));
  Arrow(p, Bottom(total), QPointF(check.right() - 60, check.top()));
  Arrow(p, Bottom(check), Top(compute));
  Arrow(p, Bottom(compute), Top(result));
  Arrow(p, Bottom(result), Top(verify));
  Arrow(p, Bottom(verify), Top(draw));
  // A side loop: results go out to the conversions at y 205 and come back into the check at y 261.
  // Moving one of these boxes moves its arrow, but the transform box must still cover both
  // heights.
  Arrow(p, QPointF(result.right(), result.center().y()), QPointF(transform.left(), result.center().y()));
  Arrow(p, QPointF(transform.left(), verify.center().y()), QPointF(verify.right(), verify.center().y()));
  return pm;
}

QPixmap RtkFlow() {
  QPixmap pm = Canvas(420, 330);
  QPainter p(&pm);
  Prepare(p);
  const QRectF source(80, 6, 260, 40), check(80, 64, 260, 30);
  // From here the flow splits into a left column at x 10 to 190 for the one-step way and a right
  // one at x 230 to 410 for the two-step way; both end in the result box.
  const QRectF oneStep(10, 116, 180, 40), twoStep(230, 116, 180, 40);
  const QRectF edit(230, 172, 180, 34), codeCheck(230, 224, 180, 30), convert(230, 272, 180, 34);
  const QRectF result(10, 224, 180, 54);
  Box(p, source, u"RTK、全站仪坐标 CASS *.dat\n代码 n、hz、dx、hy、水深"_qs);
  Box(p, check, u"检查--RTK横断面坐标数据"_qs);
  Box(p, oneStep, u"GPS DERuda（一步成）\n目标：标准格式"_qs);
  Box(p, twoStep, u"一步成或逐一提取\n目标：点距高代"_qs);
  Box(p, edit, u"(点距高代).txt\n人工加点、改点"_qs, QColor(0xfa, 0xee, 0xd8));
  Box(p, codeCheck, u"检查---点距高代数据"_qs);
  Box(p, convert, u"点距高代改算为--标准格式"_qs);
  Box(p, result, u"标准成果 *.ccl\n+ 客户格式\n→ 检查、绘图"_qs, QColor(0xe4, 0xf4, 0xe4));
  Arrow(p, Bottom(source), Top(check));
  Arrow(p, QPointF(check.left() + 40, check.bottom()), Top(oneStep));
  Arrow(p, QPointF(check.right() - 40, check.bottom()), Top(twoStep));
  Arrow(p, Bottom(oneStep), Top(result));
  Arrow(p, Bottom(twoStep), Top(edit));
  Arrow(p, Bottom(edit), Top(codeCheck));
  Arrow(p, Bottom(codeCheck), Top(convert));
  // Slants up from the middle of convert at y 289 to y 268, 10 above the bottom edge of result,
  // which ends higher than convert's middle.
  Arrow(p, QPointF(convert.left(), convert.center().y()), QPointF(result.right(), result.bottom() - 10));
  return pm;
}

QPixmap ZoneBands() {
  QPixmap pm = Canvas(420, 400);
  QPainter p(&pm);
  Prepare(p);
  // Longitudes 108° to 138° across the picture.
  const double x0 = 30, x1 = 400, l0 = 108, l1 = 138;
  // Maps a longitude to a pixel: 30 degrees take 370 pixels, so 126° falls at 30 + 18 / 30 * 370 =
  // 252.
  auto x = [&](double l) { return x0 + (l - l0) / (l1 - l0) * (x1 - x0); };
  p.setPen(QPen(kInk, 1));
  p.drawText(QRectF(0, 4, 420, 20), Qt::AlignCenter, u"6°带与3°带的划分（东经108°—138°）"_qs);
  // Longitude scale.
  const double scaleY = 60;
  p.drawLine(QPointF(x0, scaleY), QPointF(x1, scaleY));
  // Ticks 3 degrees apart are 37 pixels apart, which just leaves room for labels 36 wide.
  for (int l = 108; l <= 138; l += 3) {
    p.drawLine(QPointF(x(l), scaleY - 4), QPointF(x(l), scaleY + 4));
    p.drawText(QRectF(x(l) - 18, scaleY - 24, 36, 16), Qt::AlignCenter, QStringLiteral("%1°").arg(l));
  }
  // 6° zones 19 to 23 (108°..138°), centre meridians dashed.
  const double y6 = 90, h6 = 80;
  for (int n = 19; n <= 23; ++n) {
    // Zone n runs from 6n − 6 to 6n: zone 19 covers 108° to 114° with its centre at 111°, and zone
    // 23 ends at 138°, the end of the scale.
    const QRectF r(x(6 * n - 6), y6, x(6 * n) - x(6 * n - 6), h6);
    p.setPen(QPen(kInk, 1.2));
    // Odd and even zones take different shades so that neighbours stand apart.
    p.setBrush(n % 2 ? QColor(0xe8, 0xf0, 0xfa) : QColor(0xf6, 0xf9, 0xfd));
    p.drawRect(r);
    p.setPen(QPen(kAccent, 1, Qt::DashLine));
    p.drawLine(QPointF(x(6 * n - 3), y6), QPointF(x(6 * n - 3), y6 + h6));
    p.setPen(kInk);
    p.drawText(r.adjusted(0, 6, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("%1带").arg(n));
    p.setPen(kAccent);
    p.drawText(QRectF(x(6 * n - 3) - 20, y6 + h6 - 20, 40, 16), Qt::AlignCenter,
               QStringLiteral("%1°").arg(6 * n - 3));
  }
  p.setPen(kInk);
  p.drawText(QRectF(0, y6 + h6 + 2, 420, 18), Qt::AlignCenter, u"6°带：中央子午线 = 6n − 3"_qs);
  // 3° zones 36 to 46: the zone n spans 3n − 1.5 .. 3n + 1.5.
  const double y3 = 220, h3 = 80;
  p.save();
  // Zones 36 and 46 reach beyond the scale, from 106.5° and to 139.5°, and are cut at its ends.
  // The extra pixel above and below keeps their outlines whole.
  p.setClipRect(QRectF(x0, y3 - 1, x1 - x0, h3 + 2));
  for (int n = 36; n <= 46; ++n) {
    const QRectF r(x(3 * n - 1.5), y3, x(3 * n + 1.5) - x(3 * n - 1.5), h3);
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(n % 2 ? QColor(0xfa, 0xee, 0xd8) : QColor(0xfd, 0xf8, 0xee));
    p.drawRect(r);
    p.setPen(QPen(kAccent, 1, Qt::DashLine));
    p.drawLine(QPointF(x(3 * n), y3), QPointF(x(3 * n), y3 + h3));
    p.setPen(kInk);
    // A zone cut by the clip gets no number, as its middle lies at the edge; zones 37 to 45 are
    // numbered.
    if (r.left() >= x0 && r.right() <= x1) {
      p.drawText(r.adjusted(0, 6, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QString::number(n));
    }
  }
  // Takes the clip off again, or the captions below the band would not appear.
  p.restore();
  p.setPen(kInk);
  p.drawText(QRectF(0, y3 + h3 + 2, 420, 18), Qt::AlignCenter, u"3°带：中央子午线 = 3n（虚线）"_qs);
  p.drawText(QRectF(0, y3 + h3 + 28, 420, 36), Qt::AlignCenter | Qt::TextWordWrap,
             u"6°带自0°起每6°一带；3°带自1.5°起每3°一带，\n3°带的中央子午线一半与6°带的中央子午线重合。"_qs);
  return pm;
}

// Draws an arc about centre from the direction `from` to the direction `to` (Qt angles, degrees).
void AngleArc(QPainter& p, QPointF centre, double radius, double from, double to) {
  const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  QPainterPath arc;
  // Without this move the path would start at the origin and a stray line would lead from there to
  // the arc.
  arc.arcMoveTo(box, from);
  // The sweep is signed: from 90 to 35 it is −55, which Qt draws clockwise.
  arc.arcTo(box, from, to - from);
  // The sketch leaves a white brush set, which would fill the arc and cover the lines beneath.
  p.setBrush(Qt::NoBrush);
  p.drawPath(arc);
}

QPixmap RotationSketch() {
  QPixmap pm = Canvas(380, 250);
  QPainter p(&pm);
  Prepare(p);
  const QPointF base(90, 186);
  const double turn = 20;  // the after-system turned clockwise against the before-system, degrees
  // Azimuth 0 gives (0, −1), up the screen, and 90 gives (1, 0), to the right.
  auto dir = [](double azimuth) {  // azimuth clockwise from north, in degrees, as a screen vector
    const double a = qDegreesToRadians(azimuth);
    return QPointF(std::sin(a), -std::cos(a));
  };
  // Before: grey dashed axes. After: dark axes.
  p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1, Qt::DashLine));
  p.drawLine(base, base + 165 * dir(0));
  p.drawLine(base, base + 200 * dir(90));
  p.drawText(base + 165 * dir(0) + QPointF(-30, 6), u"N前"_qs);
  p.drawText(base + 200 * dir(90) + QPointF(-20, 16), u"E前"_qs);
  p.setPen(QPen(kInk, 1.5));
  p.drawLine(base, base + 160 * dir(turn));
  // Shorter than the other axes because it slopes down: 100 long it ends at y 220, while 200 would
  // reach y 254, below the 250 high canvas.
  p.drawLine(base, base + 100 * dir(90 + turn));
  p.drawText(base + 160 * dir(turn) + QPointF(4, 8), u"N后"_qs);
  p.drawText(base + 100 * dir(90 + turn) + QPointF(6, 6), u"E后"_qs);
  // The common reference point, seen from the common base point.
  const double azimuthBefore = 55;
  const QPointF ref = base + 150 * dir(azimuthBefore);
  p.setPen(QPen(kAccent, 1.5));
  p.drawLine(base, ref);
  p.setBrush(Qt::white);
  // The white circles come after the lines so that they cover the line ends inside them.
  p.drawEllipse(base, 3.5, 3.5);
  p.drawEllipse(ref, 3.5, 3.5);
  // Azimuths: from each north axis to the line (Qt angles run anticlockwise from east).
  auto qtAngle = [](double azimuth) { return 90 - azimuth; };
  p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
  // The three arcs share a centre and have radii 70, 48 and 100 to stay apart. With the values
  // here α前 is 55° and α后 is 55 − 20 = 35°, so the rotation by the caption's formula is −20°, the
  // negative value it mentions.
  AngleArc(p, base, 70, qtAngle(0), qtAngle(azimuthBefore));
  p.setPen(QPen(kInk, 1));
  AngleArc(p, base, 48, qtAngle(turn), qtAngle(azimuthBefore));
  p.setPen(QPen(kAccent, 1.2));
  AngleArc(p, base, 100, qtAngle(0), qtAngle(turn));
  p.setPen(kInk);
  // Placed 6 degrees off the middle of its arc, towards north, and 8 pixels outside it.
  p.drawText(base + 78 * dir(azimuthBefore / 2 - 6) + QPointF(-4, 0), u"α前"_qs);
  p.drawText(base + 54 * dir((turn + azimuthBefore) / 2) + QPointF(0, 4), u"α后"_qs);
  p.setPen(kAccent);
  p.drawText(base + 104 * dir(turn / 2) + QPointF(-8, -4), u"旋转角"_qs);
  p.setPen(kInk);
  p.drawText(base + QPointF(-72, 20), u"C（A）基点"_qs);
  p.drawText(ref + QPointF(8, 4), u"D（B）参照点"_qs);
  p.drawText(QRectF(235, 8, 140, 40), Qt::AlignLeft | Qt::TextWordWrap, u"旋转角 = α后 − α前\n（本图中为负值）"_qs);
  return pm;
}

}  // namespace

// Names are compared exactly, case included, and an unknown one gives a null pixmap. The picture
// is drawn anew at each call.
QPixmap HelpPicture(const QString& name) {
  if (name == QLatin1String("cglctu")) return ConventionalFlow();
  if (name == QLatin1String("RTKLC")) return RtkFlow();
  if (name == QLatin1String("zmxsm")) return ZoneBands();
  if (name == QLatin1String("zbxhelp")) return RotationSketch();
  return {};
}

// Answers to the same names as HelpPicture, so a new picture needs a branch in both; an unknown
// name gives an empty list.
QStringList HelpPictureLabels(const QString& name) {
  if (name == QLatin1String("cglctu")) {
    return {u"外业记录先用“数据检查”逐个断面检查，再计算形成标准成果 *.ccl 及所选的第二格式。"_qs,
            u"成果经检查、必要的转换后，用“绘制断面图形”菜单绘出横断面图、纵断面图或大横断面图。"_qs};
  }
  if (name == QLatin1String("RTKLC")) {
    return {u"一步成：坐标文件直接形成标准成果和客户格式。"_qs,
            u"两步走：先形成“点距高代”文件，人工补点、改点并检查后，再改算为标准格式和客户格式。"_qs};
  }
  if (name == QLatin1String("zmxsm")) {
    // The examples follow the formulas of ZoneBands: 126.67 / 6 = 21.1 gives zone 22 and 6 × 22 −
    // 3 = 129. The last text rests on the 500 000 m added to Y in each zone: 512345.678 less that
    // is 12345.678 m east of the meridian.
    return {u"一、由经度 L 求带号\n    6°带：n = Int(L / 6) + 1\n    3°带：n = L / 3 四舍五入"_qs,
            u"二、由带号求中央子午线\n    6°带：L0 = 6n − 3\n    3°带：L0 = 3n"_qs,
            u"例1：某点经度 126°40′，6°带带号 = Int(126.67 / 6) + 1 = 22，中央子午线 129°；3°带带号 = 126.67 / 3 ≈ 42，中央子午线 126°。"_qs,
            u"例2：1:100万图幅 J-50，列号 50，所在6°带带号 = 50 − 30 = 20，中央子午线 = 20 × 6 − 3 = 117°，"
            u"该图幅经度范围 114°—120°。"_qs,
            u"例3：1:100万图幅 K-52，6°带带号 = 52 − 30 = 22，中央子午线 129°，经度范围 126°—132°；"
            u"按3°带分：126°—127°30′ 属 42 带（126°），127°30′—130°30′ 属 43 带（129°），"
            u"130°30′—132° 属 44 带（132°）。"_qs,
            u"三、坐标中的带号\n    Y 坐标前加带号时，如 22 带的 Y = 22 512345.678，表示该点在中央子午线以东 12345.678 米。"_qs};
  }
  if (name == QLatin1String("zbxhelp")) {
    // The letters match the marks in RotationSketch, where the base point is C（A） and the
    // reference point D（B）, so text and drawing have to change together.
    return {u"A、B 为公共点在旋转后坐标系中的坐标，C、D 为旋转前的坐标；C 与 A 为同一点（基点），D 与 B 为同一点（参照点）。"
            u"由基点求平移值，由 CD、AB 两个方位角之差求旋转角，各点先平移，再绕基点旋转，距离不变。"_qs,
            u"索佳（sokkia）：点名,*,*,代码,*,*,N,E,H"_qs,
            u"尼康830、中海达RTK（*.ism）：点名,N,E,H,代码"_qs,
            u"南方CASS（*.dat）：点名,代码,E,N,H"_qs,
            u"山维 EPW98（*.cor）：题头行后每行“点名 E N H 其他”，空格分开"_qs};
  }
  return {};
}

}  // namespace velmora
