/*
 * Draws, in code, each small picture the grids show and looks it up by file-like name; it also
 * turns colour names from the cell markup into colours. Every picture starts on the same 16 by 16
 * transparent canvas. A fixed table maps each lowercase name to a function that paints that
 * picture. Picture() looks a name up in that table and keeps each result, so a name is painted at
 * most once. The chat smileys all share one face painter, which draws the disc, an optional mask,
 * then the eyes and the mouth chosen by a FaceStyle.
 */
#include "ui/pictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace scrimlet::ui {

namespace {

// Width and height in pixels of every picture; the drawing coordinates below assume this 16 by 16
// grid.
constexpr int kSize = 16;

// A QImage's pixels start uninitialised, so the fill to transparent is needed to keep the area
// outside each drawing see-through.
QImage Canvas() {
  QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// A brown ball with its laces: an ellipse 14 wide and 8 high, centred on the canvas.
QImage Football() {
  QImage image = Canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 40, 10), 1));
  p.setBrush(QColor(150, 75, 20));
  p.drawEllipse(QRectF(1, 4, 14, 8));
  p.setPen(QPen(Qt::white, 1));
  p.drawLine(QPointF(5, 8), QPointF(11, 8));
  // Three short cross stitches at x = 6, 8 and 10 over the lace line.
  for (int x = 6; x <= 10; x += 2) p.drawLine(QPointF(x, 7), QPointF(x, 9));
  return image;
}

// One closed seven-point outline, mirrored top to bottom between the two cases. The up arrow's tip
// is at (8, 1), its head is widest at y = 9 and its shaft, x 5 to 11, runs down to y = 15.
QImage Arrow(bool up) {
  QImage image = Canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  if (up) {
    path.moveTo(8, 1);
    path.lineTo(15, 9);
    path.lineTo(11, 9);
    path.lineTo(11, 15);
    path.lineTo(5, 15);
    path.lineTo(5, 9);
    path.lineTo(1, 9);
  } else {
    path.moveTo(8, 15);
    path.lineTo(15, 7);
    path.lineTo(11, 7);
    path.lineTo(11, 1);
    path.lineTo(5, 1);
    path.lineTo(5, 7);
    path.lineTo(1, 7);
  }
  path.closeSubpath();
  p.fillPath(path, up ? QColor(0, 160, 0) : QColor(220, 0, 0));
  return image;
}

// A red rounded box 10 pixels high, across the full width, with "IR" in 8-pixel bold type.
QImage InjuredReserveTag() {
  QImage image = Canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(200, 0, 0));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(0, 3, 16, 10), 2, 2);
  QFont font = p.font();
  font.setPixelSize(8);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  // The text uses the same rectangle as the box, so AlignCenter puts it in the middle of the box.
  p.drawText(QRectF(0, 3, 16, 10), Qt::AlignCenter, "IR");
  return image;
}

// A yellow body with a cab on top and two black wheels along the bottom edge.
QImage Taxi() {
  QImage image = Canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(245, 200, 0));
  p.drawRoundedRect(QRectF(1, 6, 14, 6), 2, 2);
  p.drawRect(QRectF(4, 3, 8, 4));
  p.setBrush(Qt::black);
  p.drawEllipse(QRectF(3, 11, 4, 4));
  p.drawEllipse(QRectF(9, 11, 4, 4));
  return image;
}

// The speaker is a filled outline; the two arcs beside it are the sound.
QImage Speaker() {
  QImage image = Canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.moveTo(2, 6);
  path.lineTo(5, 6);
  path.lineTo(9, 2);
  path.lineTo(9, 14);
  path.lineTo(5, 10);
  path.lineTo(2, 10);
  path.closeSubpath();
  p.fillPath(path, QColor(60, 60, 60));
  p.setPen(QPen(QColor(60, 60, 60), 1.2));
  // QPainter arc angles are in sixteenths of a degree. Here each arc starts at -60 degrees and
  // spans 120, so it is centred on 3 o'clock and opens to the right of the cone.
  p.drawArc(QRectF(7, 4, 6, 8), -60 * 16, 120 * 16);
  p.drawArc(QRectF(7, 2, 9, 12), -60 * 16, 120 * 16);
  return image;
}

// The sort mark of a list's header: a small triangle pointing the way the
// values run, up for ascending.
QImage SortMark(bool ascending) {
  QImage image = Canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // The triangle spans x 3 to 13 and y 5 to 11 in both cases; only which edge holds the apex
  // changes.
  if (ascending) {
    path.moveTo(8, 5);
    path.lineTo(13, 11);
    path.lineTo(3, 11);
  } else {
    path.moveTo(3, 5);
    path.lineTo(13, 5);
    path.lineTo(8, 11);
  }
  path.closeSubpath();
  p.fillPath(path, QColor(96, 96, 96));
  return image;
}

// Smileys of the chat: a face of 14 pixels across, with eyes and a mouth
// for each mood.
enum class Eyes { kDots, kWink, kWide, kClosed, kUp, kHalf, kGlasses, kSlit };
enum class Mouth { kSmile, kFrown, kOpen, kTongue, kGrin, kFlat, kWavy, kSlanted, kHidden };

// How one smiley is drawn. The defaults give a plain yellow face with dot eyes and a smile;
// Style() and the mood helpers below change only what differs.
struct FaceStyle {
  Eyes eyes = Eyes::kDots;
  Mouth mouth = Mouth::kSmile;
  QColor skin = QColor(255, 215, 0);
  bool brows_down = false;  // angry
  bool brow_up = false;     // puzzled: the left brow raised
  bool mask = false;        // a dark hood around the eyes
};

// Begins with no pen and a black brush, which is what the filled eye shapes need; each case
// changes the pen or brush only as it needs to.
void DrawEyes(QPainter& p, const FaceStyle& style) {
  const QPen ink(Qt::black, 1.2);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  switch (style.eyes) {
    case Eyes::kDots:
      p.drawEllipse(QRectF(5, 5, 2, 2.5));
      p.drawEllipse(QRectF(9, 5, 2, 2.5));
      break;
    case Eyes::kWink:
      p.drawEllipse(QRectF(5, 5, 2, 2.5));
      p.setPen(ink);
      p.drawLine(QPointF(9, 6.5), QPointF(11.5, 6));
      break;
    case Eyes::kWide:
      p.setBrush(Qt::white);
      p.setPen(QPen(Qt::black, 0.8));
      p.drawEllipse(QRectF(3.5, 3.5, 4, 4));
      p.drawEllipse(QRectF(8.5, 3.5, 4, 4));
      p.setBrush(Qt::black);
      p.drawEllipse(QRectF(5, 5, 1.5, 1.5));
      p.drawEllipse(QRectF(10, 5, 1.5, 1.5));
      break;
    case Eyes::kClosed:  // ^ ^
      p.setPen(ink);
      p.drawPolyline(QPolygonF({QPointF(4.5, 7), QPointF(6, 5.5), QPointF(7.5, 7)}));
      p.drawPolyline(QPolygonF({QPointF(8.5, 7), QPointF(10, 5.5), QPointF(11.5, 7)}));
      break;
    case Eyes::kUp:
      p.setBrush(Qt::white);
      p.setPen(QPen(Qt::black, 0.8));
      p.drawEllipse(QRectF(4, 4, 3.5, 3.5));
      p.drawEllipse(QRectF(8.5, 4, 3.5, 3.5));
      p.setBrush(Qt::black);
      p.drawEllipse(QRectF(5, 4.2, 1.5, 1.5));
      p.drawEllipse(QRectF(9.5, 4.2, 1.5, 1.5));
      break;
    // A flat lid line over each eye, with a small filled block just below it as the visible part
    // of the eye.
    case Eyes::kHalf:
      p.setPen(ink);
      p.drawLine(QPointF(4.5, 6.5), QPointF(7.5, 6.5));
      p.drawLine(QPointF(8.5, 6.5), QPointF(11.5, 6.5));
      p.setPen(Qt::NoPen);
      p.drawRect(QRectF(5.5, 6.5, 1.5, 1));
      p.drawRect(QRectF(9.5, 6.5, 1.5, 1));
      break;
    // Two black lenses filled with the brush set at the top, joined by a bridge drawn with a pen.
    case Eyes::kGlasses:
      p.drawRoundedRect(QRectF(3, 4.5, 4.5, 3), 1, 1);
      p.drawRoundedRect(QRectF(8.5, 4.5, 4.5, 3), 1, 1);
      p.setPen(QPen(Qt::black, 1));
      p.drawLine(QPointF(7, 5.5), QPointF(9, 5.5));
      break;
    case Eyes::kSlit:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 5.5, 2.5, 1.5));
      p.drawRect(QRectF(9, 5.5, 2.5, 1.5));
      break;
  }
  // Brows are drawn after the eyes, so they lie on top of them. brow_up draws only the left brow.
  p.setPen(QPen(Qt::black, 1));
  if (style.brows_down) {
    p.drawLine(QPointF(4, 3.5), QPointF(7, 4.8));
    p.drawLine(QPointF(12, 3.5), QPointF(9, 4.8));
  }
  if (style.brow_up) p.drawLine(QPointF(4, 3.5), QPointF(7, 2.8));
}

void DrawMouth(QPainter& p, const FaceStyle& style) {
  p.setPen(QPen(Qt::black, 1.1));
  p.setBrush(Qt::NoBrush);
  switch (style.mouth) {
    case Mouth::kSmile:
      // The arc starts at 200 degrees and spans 140, ending at 340; since 270 is straight down,
      // this is the lower part of the ellipse, a curve that opens upward.
      p.drawArc(QRectF(4, 6, 8, 6), 200 * 16, 140 * 16);
      break;
    case Mouth::kFrown:
      // It runs from 20 to 160 degrees, the upper part of a lower ellipse, so the curve bends
      // down.
      p.drawArc(QRectF(4.5, 10, 7, 5), 20 * 16, 140 * 16);
      break;
    case Mouth::kOpen:
      p.setBrush(QColor(120, 30, 30));
      p.drawEllipse(QRectF(6.5, 9.5, 3, 3.5));
      break;
    case Mouth::kTongue:
      p.drawArc(QRectF(4, 6, 8, 6), 200 * 16, 140 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(230, 60, 80));
      p.drawEllipse(QRectF(7.5, 10.5, 3, 3.5));
      break;
    case Mouth::kGrin: {
      QPainterPath grin;
      grin.moveTo(4, 9);
      grin.lineTo(12, 9);
      // QPainterPath arc angles are whole degrees, not sixteenths. The arc starts at 0, which is
      // (12, 9), the current point, and sweeps -180 (clockwise) across the bottom to (4, 9), so
      // the closed path is a lower half-disc.
      grin.arcTo(QRectF(4, 5, 8, 8), 0, -180);
      grin.closeSubpath();
      p.setBrush(QColor(120, 30, 30));
      p.drawPath(grin);
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(5, 9.5, 6, 1.2));
      break;
    }
    case Mouth::kFlat:
      p.drawLine(QPointF(5.5, 11), QPointF(10.5, 11));
      break;
    case Mouth::kWavy: {
      QPainterPath wave;
      wave.moveTo(4.5, 11);
      wave.cubicTo(6, 9.5, 7, 12.5, 8, 11);
      wave.cubicTo(9, 9.5, 10, 12.5, 11.5, 11);
      p.drawPath(wave);
      break;
    }
    case Mouth::kSlanted:
      p.drawLine(QPointF(6, 11.5), QPointF(10.5, 10));
      break;
    case Mouth::kHidden:
      break;
  }
}

// Order matters: disc, then mask, then eyes, then mouth; anything drawn earlier is covered by what
// follows.
QImage Smiley(const FaceStyle& style) {
  QImage image = Canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(120, 90, 0), 1));
  p.setBrush(style.skin);
  p.drawEllipse(QRectF(1, 1, 14, 14));
  // The hood is the face disc minus a band at y 4.5 to 8. The face is darkened everywhere except
  // that strip, which is where the eyes are drawn.
  if (style.mask) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 50));
    QPainterPath hood;
    hood.addEllipse(QRectF(1, 1, 14, 14));
    QPainterPath band;
    band.addRect(QRectF(1, 4.5, 14, 3.5));
    p.drawPath(hood.subtracted(band));
  }
  DrawEyes(p, style);
  DrawMouth(p, style);
  return image;
}

// Sets only the eyes and the mouth; the skin, brows and mask keep the FaceStyle defaults.
FaceStyle Style(Eyes eyes, Mouth mouth) {
  FaceStyle style;
  style.eyes = eyes;
  style.mouth = mouth;
  return style;
}

FaceStyle Mad() {
  FaceStyle style = Style(Eyes::kDots, Mouth::kFrown);
  style.skin = QColor(250, 120, 70);
  style.brows_down = true;
  return style;
}

FaceStyle Puzzled() {
  FaceStyle style = Style(Eyes::kDots, Mouth::kSlanted);
  style.brow_up = true;
  return style;
}

FaceStyle Ninja() {
  FaceStyle style = Style(Eyes::kSlit, Mouth::kHidden);
  style.mask = true;
  return style;
}

// Built once, on the first call. The keys are all lowercase, which is what Picture() relies on
// when it lowercases the name before looking it up.
const QHash<QString, std::function<QImage()>>& Painters() {
  static const QHash<QString, std::function<QImage()>> painters = {
      {"possession.gif", Football},
      {"up_arrow_green.gif", [] { return Arrow(true); }},
      {"down_arrow_red.gif", [] { return Arrow(false); }},
      {"tag-ir.gif", InjuredReserveTag},
      {"taxi.jpg", Taxi},
      {"sound.bmp", Speaker},
      {"smile.gif", [] { return Smiley(Style(Eyes::kDots, Mouth::kSmile)); }},
      {"wink.gif", [] { return Smiley(Style(Eyes::kWink, Mouth::kSmile)); }},
      {"sad.gif", [] { return Smiley(Style(Eyes::kDots, Mouth::kFrown)); }},
      {"ohmy.gif", [] { return Smiley(Style(Eyes::kWide, Mouth::kOpen)); }},
      {"tongue.gif", [] { return Smiley(Style(Eyes::kDots, Mouth::kTongue)); }},
      {"mad.gif", [] { return Smiley(Mad()); }},
      {"blink.gif", [] { return Smiley(Style(Eyes::kWide, Mouth::kFlat)); }},
      {"unsure.gif", [] { return Smiley(Style(Eyes::kDots, Mouth::kWavy)); }},
      {"huh.gif", [] { return Smiley(Puzzled()); }},
      {"biggrin.gif", [] { return Smiley(Style(Eyes::kDots, Mouth::kGrin)); }},
      {"laugh.gif", [] { return Smiley(Style(Eyes::kClosed, Mouth::kGrin)); }},
      {"cool.gif", [] { return Smiley(Style(Eyes::kGlasses, Mouth::kSmile)); }},
      {"rolleyes.gif", [] { return Smiley(Style(Eyes::kUp, Mouth::kFlat)); }},
      {"dry.gif", [] { return Smiley(Style(Eyes::kHalf, Mouth::kFlat)); }},
      {"ph34r.gif", [] { return Smiley(Ninja()); }},
      {"sort_up.gif", [] { return SortMark(true); }},
      {"sort_down.gif", [] { return SortMark(false); }},
  };
  return painters;
}

}  // namespace

// Returns a copy of the picture kept for this name.
QImage Picture(const QString& name) {
  // Keyed by the name exactly as given, so "Taxi.JPG" and "taxi.jpg" are kept apart but drawn by
  // the same painter.
  static QHash<QString, QImage> cache;
  auto cached = cache.find(name);
  if (cached != cache.end()) return *cached;
  const auto& painters = Painters();
  auto painter = painters.find(name.toLower());
  QImage image = painter == painters.end() ? QImage() : (*painter)();
  // A name with no painter is kept too, as a null image, so asking again returns it from here.
  cache.insert(name, image);
  return image;
}

// The cl-prefixed names are looked up first, by their trimmed, lowercase form. For example, "
// clRed " becomes "clred" and gives (255, 0, 0).
QColor MarkupColour(const QString& raw) {
  static const QHash<QString, QColor> kNamed = {
      {"clblack", QColor(0, 0, 0)},
      {"clmaroon", QColor(128, 0, 0)},
      {"clgreen", QColor(0, 128, 0)},
      {"clolive", QColor(128, 128, 0)},
      {"clnavy", QColor(0, 0, 128)},
      {"clpurple", QColor(128, 0, 128)},
      {"clteal", QColor(0, 128, 128)},
      {"clgray", QColor(128, 128, 128)},
      {"clsilver", QColor(192, 192, 192)},
      {"clred", QColor(255, 0, 0)},
      {"cllime", QColor(0, 255, 0)},
      {"clyellow", QColor(255, 255, 0)},
      {"clblue", QColor(0, 0, 255)},
      {"clfuchsia", QColor(255, 0, 255)},
      {"claqua", QColor(0, 255, 255)},
      {"clwhite", QColor(255, 255, 255)},
      {"clmoneygreen", QColor(192, 220, 192)},
      {"clskyblue", QColor(166, 202, 240)},
      {"clcream", QColor(255, 251, 240)},
      {"clmedgray", QColor(160, 160, 164)},
  };
  const QString name = raw.trimmed();
  auto it = kNamed.find(name.toLower());
  if (it != kNamed.end()) return *it;
  // Any other text is left for QColor to parse. It stays invalid when QColor does not recognise
  // it.
  QColor colour(name);
  return colour;
}

}  // namespace scrimlet::ui
