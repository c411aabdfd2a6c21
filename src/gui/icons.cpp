#include "icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace zumlo::gui {
namespace {

// Every picture is drawn in a 24 by 24 box, at the size it is shown at when it is first shown
// there, and kept: a picture no one shows is never drawn.
using Painter = std::function<void(QPainter&)>;

class PaintedIconEngine final : public QIconEngine {
 public:
  explicit PaintedIconEngine(Painter paint) : paint_(std::move(paint)) {}

  QIconEngine* clone() const override { return new PaintedIconEngine(*this); }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap picture = scaledPixmap(rect.size(), mode, state, scale);
    const QSizeF shown = picture.deviceIndependentSize();
    painter->drawPixmap(QRectF(rect.x() + (rect.width() - shown.width()) / 2,
                               rect.y() + (rect.height() - shown.height()) / 2, shown.width(),
                               shown.height()),
                        picture, QRectF(picture.rect()));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    (void)state;
    const int side = qMax(1, qRound(qMin(size.width(), size.height()) * scale));
    const bool pale = mode == QIcon::Disabled;
    const qint64 key = (qint64{side} << 1) | (pale ? 1 : 0);
    for (const Drawn& d : drawn_)
      if (d.key == key) return WithScale(d.picture, scale);
    QPixmap picture = pale ? Pale(side) : Draw(side);
    drawn_.push_back({key, picture});
    return WithScale(picture, scale);
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = qMin(size.width(), size.height());
    return {side, side};
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}};
  }

 private:
  struct Drawn {
    qint64 key;
    QPixmap picture;
  };

  static QPixmap WithScale(QPixmap picture, qreal scale) {
    picture.setDevicePixelRatio(scale);
    return picture;
  }

  QPixmap Draw(int side) const {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 24.0, side / 24.0);
    paint_(p);
    p.end();
    return pixmap;
  }

  // A disabled button shows a paler copy of the same picture, of the same size.
  QPixmap Pale(int side) {
    QPixmap normal = scaledPixmap({side, side}, QIcon::Normal, QIcon::Off, 1.0);
    normal.setDevicePixelRatio(1.0);
    QPixmap pale(normal.size());
    pale.fill(Qt::transparent);
    QPainter q(&pale);
    q.setOpacity(0.35);
    q.drawPixmap(0, 0, normal);
    q.end();
    return pale;
  }

  Painter paint_;
  std::vector<Drawn> drawn_;
};

QIcon Render(Painter paint) {
  return QIcon(new PaintedIconEngine(std::move(paint)));
}

QPen Outline(const QColor& color = QColor(40, 40, 40), double width = 1.2) {
  QPen pen(color, width);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

QLinearGradient Vertical(double top, double bottom, const QColor& a, const QColor& b) {
  QLinearGradient g(0, top, 0, bottom);
  g.setColorAt(0, a);
  g.setColorAt(1, b);
  return g;
}

void Page(QPainter& p) {
  QPainterPath page;
  page.moveTo(5, 2.5);
  page.lineTo(14.5, 2.5);
  page.lineTo(19.5, 7.5);
  page.lineTo(19.5, 21.5);
  page.lineTo(5, 21.5);
  page.closeSubpath();
  p.setPen(Outline(QColor(90, 90, 100)));
  p.setBrush(Vertical(2, 22, Qt::white, QColor(225, 230, 238)));
  p.drawPath(page);
  QPainterPath fold;
  fold.moveTo(14.5, 2.5);
  fold.lineTo(14.5, 7.5);
  fold.lineTo(19.5, 7.5);
  p.setBrush(QColor(200, 206, 216));
  p.drawPath(fold);
}

// One brick of the room seen the way the room is drawn: front, right side and top.
void Brick(QPainter& p, double x, double y, double w, double h, double d, const QColor& c) {
  p.setPen(Outline(QColor(50, 50, 50), 1.0));
  p.setBrush(c);
  p.drawRect(QRectF(x, y, w, h));
  p.setBrush(c.darker(125));
  p.drawPolygon(QPolygonF({QPointF(x + w, y), QPointF(x + w + d, y - d),
                           QPointF(x + w + d, y + h - d), QPointF(x + w, y + h)}));
  p.setBrush(c.lighter(120));
  p.drawPolygon(QPolygonF(
      {QPointF(x, y), QPointF(x + d, y - d), QPointF(x + w + d, y - d), QPointF(x + w, y)}));
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color, double width = 2.0) {
  QLineF line(from, to);
  p.setPen(Outline(color, width));
  p.drawLine(line);
  QLineF back(to, from);
  back.setLength(4.0);
  QLineF left = back;
  left.setAngle(back.angle() + 35);
  QLineF right = back;
  right.setAngle(back.angle() - 35);
  p.setBrush(color);
  p.setPen(Outline(color, 1.0));
  p.drawPolygon(QPolygonF({to, left.p2(), right.p2()}));
}

}  // namespace

QIcon IconNew() {
  return Render([](QPainter& p) {
    Page(p);
    // A small star: something new.
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
      double r = (i % 2) ? 2.2 : 5.0;
      double a = -M_PI / 2 + i * M_PI / 5;
      star << QPointF(17 + r * std::cos(a), 17 + r * std::sin(a));
    }
    p.setPen(Outline(QColor(170, 110, 0), 0.9));
    p.setBrush(QColor(255, 200, 40));
    p.drawPolygon(star);
  });
}

QIcon IconOpen() {
  return Render([](QPainter& p) {
    QPainterPath back;
    back.moveTo(2, 5);
    back.lineTo(8.5, 5);
    back.lineTo(10.5, 7);
    back.lineTo(20, 7);
    back.lineTo(20, 19.5);
    back.lineTo(2, 19.5);
    back.closeSubpath();
    p.setPen(Outline(QColor(140, 95, 10)));
    p.setBrush(Vertical(5, 20, QColor(240, 190, 70), QColor(205, 150, 40)));
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(2, 19.5);
    front.lineTo(5.5, 10.5);
    front.lineTo(23, 10.5);
    front.lineTo(19.5, 19.5);
    front.closeSubpath();
    p.setBrush(Vertical(10, 20, QColor(255, 225, 120), QColor(245, 190, 60)));
    p.drawPath(front);
  });
}

QIcon IconSave() {
  return Render([](QPainter& p) {
    QPainterPath disk;
    disk.moveTo(3, 3);
    disk.lineTo(18.5, 3);
    disk.lineTo(21, 5.5);
    disk.lineTo(21, 21);
    disk.lineTo(3, 21);
    disk.closeSubpath();
    p.setPen(Outline(QColor(20, 40, 90)));
    p.setBrush(Vertical(3, 21, QColor(70, 110, 200), QColor(35, 65, 150)));
    p.drawPath(disk);
    p.setPen(Outline(QColor(120, 120, 130), 0.8));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(6, 3.5, 12, 7));
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(7, 14, 10, 7));
    p.setBrush(QColor(60, 70, 90));
    p.drawRect(QRectF(13.5, 15, 2, 5));
  });
}

QIcon IconResize() {
  return Render([](QPainter& p) {
    Brick(p, 3, 10, 11, 10, 5, QColor(255, 215, 60));
    Arrow(p, QPointF(12, 12), QPointF(22, 2), QColor(30, 110, 40));
    Arrow(p, QPointF(14, 10), QPointF(3.5, 20.5), QColor(30, 110, 40));
  });
}

QIcon IconMove() {
  return Render([](QPainter& p) {
    const QColor blue(30, 80, 170);
    Arrow(p, QPointF(12, 12), QPointF(12, 2), blue);
    Arrow(p, QPointF(12, 12), QPointF(12, 22), blue);
    Arrow(p, QPointF(12, 12), QPointF(2, 12), blue);
    Arrow(p, QPointF(12, 12), QPointF(22, 12), blue);
    p.setPen(Outline(blue, 1.0));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 12), 2.6, 2.6);
  });
}

QIcon IconZumloLimit() {
  return Render([](QPainter& p) {
    // Steps of bricks the robot may climb, and a speed gauge.
    Brick(p, 2, 17, 7, 5, 2.5, QColor(240, 90, 70));
    Brick(p, 9, 17, 7, 5, 2.5, QColor(240, 90, 70));
    Brick(p, 9, 12, 7, 5, 2.5, QColor(240, 90, 70));
    p.setPen(Outline(QColor(60, 60, 60), 1.4));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(17.5, 6.5), 5, 5);
    p.setPen(Outline(QColor(200, 30, 30), 1.6));
    p.drawLine(QPointF(17.5, 6.5), QPointF(20.5, 4));
    p.setBrush(QColor(60, 60, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(17.5, 6.5), 1.1, 1.1);
  });
}

QIcon IconZoom() {
  return Render([](QPainter& p) {
    p.setPen(Outline(QColor(70, 50, 30), 3.6));
    p.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
    p.setPen(Outline(QColor(60, 60, 70), 1.8));
    QRadialGradient glass(QPointF(8, 8), 8);
    glass.setColorAt(0, QColor(235, 245, 255));
    glass.setColorAt(1, QColor(170, 200, 235));
    p.setBrush(glass);
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    p.setPen(Outline(QColor(30, 100, 40), 1.8));
    p.drawLine(QPointF(7, 10), QPointF(13, 10));
    p.drawLine(QPointF(10, 7), QPointF(10, 13));
  });
}

QIcon IconCommands() {
  return Render([](QPainter& p) {
    // A closed book with lines of text on its pages.
    p.setPen(Outline(QColor(20, 70, 40)));
    p.setBrush(Vertical(3, 21, QColor(70, 170, 90), QColor(35, 120, 60)));
    p.drawRoundedRect(QRectF(4, 2.5, 15, 18.5), 1.5, 1.5);
    p.setBrush(QColor(250, 248, 235));
    p.setPen(Outline(QColor(120, 110, 90), 0.8));
    p.drawRect(QRectF(6.5, 19, 13.5, 2.5));
    p.setPen(Outline(QColor(250, 250, 240), 1.3));
    p.drawLine(QPointF(7.5, 7), QPointF(16, 7));
    p.drawLine(QPointF(7.5, 10), QPointF(14, 10));
    p.drawLine(QPointF(7.5, 13), QPointF(15, 13));
    p.setPen(Outline(QColor(20, 70, 40), 1.2));
    p.drawLine(QPointF(6.3, 3), QPointF(6.3, 20.5));
  });
}

QIcon IconExit() {
  return Render([](QPainter& p) {
    p.setPen(Outline(QColor(90, 60, 40)));
    p.setBrush(Vertical(3, 21, QColor(200, 150, 100), QColor(150, 100, 60)));
    p.drawRect(QRectF(4, 3, 10, 18));
    Arrow(p, QPointF(10, 12), QPointF(22, 12), QColor(190, 30, 30), 2.2);
  });
}

QIcon IconStop() {
  return Render([](QPainter& p) {
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
      double a = M_PI / 8 + i * M_PI / 4;
      octagon << QPointF(12 + 10.5 * std::cos(a), 12 + 10.5 * std::sin(a));
    }
    p.setPen(Outline(QColor(120, 10, 10), 1.0));
    p.setBrush(Vertical(1, 23, QColor(240, 70, 60), QColor(190, 20, 20)));
    p.drawPolygon(octagon);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(7.5, 7.5, 9, 9), 1.2, 1.2);
  });
}

QIcon IconPause() {
  return Render([](QPainter& p) {
    p.setPen(Outline(QColor(20, 50, 120), 1.0));
    p.setBrush(Vertical(1, 23, QColor(90, 150, 230), QColor(40, 90, 190)));
    p.drawEllipse(QPointF(12, 12), 10.5, 10.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(7.5, 6.5, 3.2, 11), 1, 1);
    p.drawRoundedRect(QRectF(13.3, 6.5, 3.2, 11), 1, 1);
  });
}

QIcon IconApplication() {
  return Render([](QPainter& p) {
    // Zumlo standing on a yellow brick.
    Brick(p, 2, 16, 16, 6, 4, QColor(255, 210, 40));
    p.setPen(Outline(QColor(30, 40, 80), 1.0));
    p.setBrush(Vertical(4, 15, QColor(110, 160, 240), QColor(50, 90, 190)));
    p.drawRoundedRect(QRectF(5, 5, 11, 10.5), 2.5, 2.5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8.6, 9.5), 1.8, 1.8);
    p.drawEllipse(QPointF(12.6, 9.5), 1.8, 1.8);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPointF(9.2, 9.6), 0.8, 0.8);
    p.drawEllipse(QPointF(13.2, 9.6), 0.8, 0.8);
    p.setPen(Outline(QColor(30, 40, 80), 1.0));
    p.drawLine(QPointF(10.5, 5), QPointF(10.5, 2.5));
    p.setBrush(QColor(230, 40, 40));
    p.drawEllipse(QPointF(10.5, 2.2), 1.2, 1.2);
  });
}

}  // namespace zumlo::gui
