#include "ui/pictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace scrimlet::ui {

namespace {

constexpr int kSize = 16;

QImage Canvas() {
  QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

QImage Football() {
  QImage image = Canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 40, 10), 1));
  p.setBrush(QColor(150, 75, 20));
  p.drawEllipse(QRectF(1, 4, 14, 8));
  p.setPen(QPen(Qt::white, 1));
  p.drawLine(QPointF(5, 8), QPointF(11, 8));
  for (int x = 6; x <= 10; x += 2) p.drawLine(QPointF(x, 7), QPointF(x, 9));
  return image;
}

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
  p.drawText(QRectF(0, 3, 16, 10), Qt::AlignCenter, "IR");
  return image;
}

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

// Smileys of the chat: a yellow face with a mood.
QImage Face(int mood) {
  QImage image = Canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(120, 90, 0), 1));
  p.setBrush(QColor(255, 215, 0));
  p.drawEllipse(QRectF(1, 1, 14, 14));
  p.setBrush(Qt::black);
  p.drawEllipse(QRectF(5, 5, 2, 2));
  p.drawEllipse(QRectF(9, 5, 2, 2));
  p.setBrush(Qt::NoBrush);
  switch (mood) {
    case 0:  // happy
      p.drawArc(QRectF(4, 6, 8, 6), 200 * 16, 140 * 16);
      break;
    case 1:  // sad
      p.drawArc(QRectF(4, 10, 8, 5), 20 * 16, 140 * 16);
      break;
    case 2:  // surprised
      p.drawEllipse(QRectF(6.5, 9.5, 3, 3));
      break;
    default:  // flat
      p.drawLine(QPointF(5, 11), QPointF(11, 11));
      break;
  }
  return image;
}

const QHash<QString, std::function<QImage()>>& Painters() {
  static const QHash<QString, std::function<QImage()>> painters = {
      {"possession.gif", Football},
      {"up_arrow_green.gif", [] { return Arrow(true); }},
      {"down_arrow_red.gif", [] { return Arrow(false); }},
      {"tag-ir.gif", InjuredReserveTag},
      {"taxi.jpg", Taxi},
      {"sound.bmp", Speaker},
      {"sort_up.gif", [] { return SortMark(true); }},
      {"sort_down.gif", [] { return SortMark(false); }},
      {"smile.gif", [] { return Face(0); }},
      {"wink.gif", [] { return Face(0); }},
      {"biggrin.gif", [] { return Face(0); }},
      {"laugh.gif", [] { return Face(0); }},
      {"cool.gif", [] { return Face(0); }},
      {"tongue.gif", [] { return Face(0); }},
      {"sad.gif", [] { return Face(1); }},
      {"mad.gif", [] { return Face(1); }},
      {"ohmy.gif", [] { return Face(2); }},
      {"blink.gif", [] { return Face(2); }},
      {"huh.gif", [] { return Face(2); }},
      {"unsure.gif", [] { return Face(3); }},
      {"rolleyes.gif", [] { return Face(3); }},
      {"dry.gif", [] { return Face(3); }},
      {"ph34r.gif", [] { return Face(3); }},
  };
  return painters;
}

}  // namespace

QImage Picture(const QString& name) {
  static QHash<QString, QImage> cache;
  auto cached = cache.find(name);
  if (cached != cache.end()) return *cached;
  const auto& painters = Painters();
  auto painter = painters.find(name.toLower());
  QImage image = painter == painters.end() ? QImage() : (*painter)();
  cache.insert(name, image);
  return image;
}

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
  QColor colour(name);
  return colour;
}

}  // namespace scrimlet::ui
