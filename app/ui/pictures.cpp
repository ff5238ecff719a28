/*
 * Draws the program's pictures at run time with QPainter into fresh images and hands them back as
 * pixmaps, so no picture is read from disk. Each exported function builds its image, composes it
 * from the helpers in the unnamed namespace (rays, title, text, emblems) and ends the painter
 * before converting, so the painting is finished when the image is copied. The drawing helpers
 * save and restore the painter, so the pen, brush, clipping and hints set by one do not carry over
 * to the next. The start-up frames, background and about picture have fixed pixel sizes; the
 * emblem and the traffic light scale with the size asked for.
 */
#include "app/ui/pictures.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/ui/form.h"

namespace korvex {

namespace {

const QColor kTitleBlue(20, 40, 120);
const QColor kAsphalt(45, 45, 50);

// An opaque 32-bit image filled with one colour; the emblem and traffic light make their own
// transparent images instead.
QImage canvas(QSize size, const QColor& fill) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QColor blend(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Coloured rays from `centre` over the whole picture; fade 0 full colour, 1 white.
void drawRays(QPainter& p, const QRectF& area, QPointF centre, double fade) {
    // Each colour covers a pair of neighbouring rays, the odd one lightened, so 36 rays run
    // through the six colours three times.
    static const std::array<QColor, 6> colours = {QColor(220, 60, 50),  QColor(240, 150, 40), QColor(240, 210, 60),
                                                  QColor(70, 170, 90),  QColor(50, 130, 200), QColor(120, 80, 180)};
    const int rays = 36;
    // The diagonal, so a slice reaches past every corner of the picture wherever the centre lies
    // inside it.
    const double reach = std::hypot(area.width(), area.height());
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < rays; ++i) {
        // Each slice spans 10 degrees, a triangle from the centre out to reach between a0 and a1.
        const double a0 = 2 * std::numbers::pi * i / rays;
        const double a1 = 2 * std::numbers::pi * (i + 1) / rays;
        QPainterPath slice(centre);
        slice.lineTo(centre + QPointF(std::cos(a0), std::sin(a0)) * reach);
        slice.lineTo(centre + QPointF(std::cos(a1), std::sin(a1)) * reach);
        slice.closeSubpath();
        const QColor base = i % 2 ? blend(colours[(i / 2) % colours.size()], Qt::white, 0.35) : colours[(i / 2) % colours.size()];
        // fade pulls the ray's colour toward white: 0.75 leaves a quarter of it, as in start-up
        // frame 6.
        p.setBrush(blend(base, Qt::white, fade));
        p.drawPath(slice);
    }
    // A soft light at the centre, where the title comes from.
    QRadialGradient glow(centre, area.height() * 0.45);
    // Alpha 230 at the centre falls to 0 at 45% of the picture's height; painted over the whole
    // area after the rays, it lies above every one of them.
    glow.setColorAt(0, QColor(255, 255, 255, 230));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(glow);
    p.drawRect(area);
    p.restore();
}

// The title centred on `centre`, `height` pixels high (less where it would be wider than
// `maxWidth`), with an outline and a shadow.
void drawTitle(QPainter& p, QPointF centre, double height, double maxWidth) {
    // A title under 2 pixels draws nothing, and the font gets at least 2, since a pixel size must
    // be positive.
    if (height < 2) return;
    QFont f("DejaVu Sans");
    f.setBold(true);
    f.setPixelSize(std::max(2, int(height)));
    QPainterPath text;
    text.addText(0, 0, f, "KORVEX 2000");
    // The path is measured rather than the font: when wider than maxWidth it is scaled evenly, and
    // height follows, so the shadow offset and outline width stay in proportion.
    if (text.boundingRect().width() > maxWidth) {
        const double scale = maxWidth / text.boundingRect().width();
        text = QTransform::fromScale(scale, scale).map(text);
        height *= scale;
    }
    const QRectF box = text.boundingRect();
    // A text path starts at its baseline at the origin, so its box centre is moved onto centre;
    // without this the title would sit above and right of the point.
    text.translate(centre - box.center());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    // The shadow, translucent black offset by 5% of the height down and right, is drawn first so
    // the title covers it.
    p.drawPath(text.translated(height * 0.05, height * 0.05));
    p.setPen(QPen(Qt::white, std::max(1.0, height * 0.05)));
    p.setBrush(kTitleBlue);
    p.drawPath(text);
    p.restore();
}

// One string in box with the given alignment flags; the painter's font and pen are restored
// afterwards.
void drawText(QPainter& p, const QRectF& box, const QString& text, int pixelSize, bool bold, int flags,
              const QColor& colour = kTitleBlue) {
    QFont f("DejaVu Sans");
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    p.save();
    p.setFont(f);
    p.setPen(colour);
    p.drawText(box, flags, text);
    p.restore();
}

// Emblem 0: a pavement cross-section (overlay, old asphalt, base, subgrade) in a rounded square.
void drawLayersEmblem(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    // Corner radius 15% of the width; the same path clips the bands and then draws the border.
    frame.addRoundedRect(r, r.width() * 0.15, r.width() * 0.15);
    p.setClipPath(frame);
    // Shares of the height, top to bottom, summing to 1.0 (0.22 + 0.22 + 0.26 + 0.30).
    const std::array<std::pair<double, QColor>, 4> bands = {{{0.22, kAsphalt},
                                                             {0.22, QColor(95, 90, 85)},
                                                             {0.26, QColor(190, 160, 110)},
                                                             {0.30, QColor(150, 110, 70)}}};
    double y = r.top();
    for (const auto& [share, colour] : bands) {
        // Each band is one pixel taller than its share, so anti-aliased edges leave no gap; the
        // next band paints over the overlap.
        p.fillRect(QRectF(r.left(), y, r.width(), r.height() * share + 1), colour);
        y += r.height() * share;
    }
    // Lane marking on the overlay.
    p.setPen(QPen(QColor(250, 220, 60), r.height() * 0.03));
    // Dashes 12% wide every 25% of the width from 10%: four of them, at 0.1, 0.35, 0.6 and 0.85.
    for (double x = r.left() + r.width() * 0.1; x < r.right(); x += r.width() * 0.25)
        p.drawLine(QPointF(x, r.top() + r.height() * 0.11), QPointF(x + r.width() * 0.12, r.top() + r.height() * 0.11));
    // Clipping is turned off first, so the border's pen, centred on the path, shows its outer half
    // too.
    p.setClipping(false);
    p.setPen(QPen(kTitleBlue, std::max(1.0, r.width() * 0.04)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);
    p.restore();
}

// Emblem 1: a dual-tire load on a surface, in a circle.
void drawTiresEmblem(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Every position is a fraction of the width, so a rectangle that is not square still gets a
    // square drawing anchored at the top left.
    const double w = r.width();
    p.setPen(QPen(kTitleBlue, std::max(1.0, w * 0.04)));
    p.setBrush(QColor(225, 235, 250));
    p.drawEllipse(r.adjusted(w * 0.02, w * 0.02, -w * 0.02, -w * 0.02));
    // The surface.
    p.setPen(Qt::NoPen);
    p.setBrush(kAsphalt);
    p.drawRect(QRectF(r.left() + w * 0.12, r.top() + w * 0.68, w * 0.76, w * 0.08));
    // Two tires side by side.
    for (double x : {0.27, 0.53}) {
        // Each tire is a dark rounded block 20% wide with a lighter strip 6% wide, 7% in from its
        // left, standing on the surface top at 68%.
        p.setBrush(QColor(30, 30, 30));
        p.drawRoundedRect(QRectF(r.left() + w * x, r.top() + w * 0.36, w * 0.2, w * 0.32), w * 0.05, w * 0.05);
        p.setBrush(QColor(120, 120, 120));
        p.drawRect(QRectF(r.left() + w * (x + 0.07), r.top() + w * 0.36, w * 0.06, w * 0.32));
    }
    // The load.
    p.setPen(QPen(QColor(200, 40, 40), w * 0.05, Qt::SolidLine, Qt::RoundCap));
    // The shaft ends at 30% and the head spans 27% to 35%, so the tip stops just above the tires'
    // tops at 36%.
    p.drawLine(QPointF(r.center().x(), r.top() + w * 0.12), QPointF(r.center().x(), r.top() + w * 0.3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    QPolygonF head;
    head << QPointF(r.center().x() - w * 0.07, r.top() + w * 0.27) << QPointF(r.center().x() + w * 0.07, r.top() + w * 0.27)
         << QPointF(r.center().x(), r.top() + w * 0.35);
    p.drawPolygon(head);
    p.restore();
}

// Any value but 0 gives the tire emblem.
void drawEmblem(QPainter& p, int which, const QRectF& r) {
    if (which == 0)
        drawLayersEmblem(p, r);
    else
        drawTiresEmblem(p, r);
}

}  // namespace

// The sizes differ by a few pixels from frame to frame; n outside 1 to 7 is clamped, so 0 gives
// frame 1's size and 9 frame 7's.
QSize startupFrameSize(int n) {
    static const std::array<QSize, 7> sizes = {QSize(476, 375), QSize(477, 379), QSize(476, 380), QSize(476, 379),
                                               QSize(477, 379), QSize(477, 377), QSize(477, 379)};
    return sizes[std::clamp(n, 1, 7) - 1];
}

QPixmap startupFrame(int n) {
    // Clamped here too because n also chooses the drawing below.
    n = std::clamp(n, 1, 7);
    const QSize size = startupFrameSize(n);
    const QRectF area(QPointF(0, 0), size);
    QImage image = canvas(size, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = area.center();
    const double fullTitle = size.height() * 0.17;
    const double titleWidth = size.width() * 0.86;
    if (n <= 6) {
        drawRays(p, area, centre, n == 6 ? 0.75 : 0.0);
        // Frames 1 to 5 grow the title by fifths: frame 2, 477 x 379, draws it 0.4 x 64.4, about
        // 25.8 pixels high and at most 0.4 x 410, about 164 wide. Frame 6 has it at full size over
        // faded rays.
        const double grown = n == 6 ? 1.0 : n / 5.0;
        drawTitle(p, centre, fullTitle * grown, titleWidth * grown);
    } else {
        // The white card: title, the subject, the two emblems; the lower part is left for the
        // unit choice.
        p.setPen(QPen(kTitleBlue, 2));
        p.drawRect(area.adjusted(4, 4, -5, -5));
        drawTitle(p, QPointF(centre.x(), 70), fullTitle, titleWidth);
        drawText(p, QRectF(0, 105, size.width(), 24), "Asphalt Overlay Design for Flexible Pavements", 15, false,
                 Qt::AlignCenter);
        // Two 90-pixel emblems, 30 pixels either side of the centre line.
        drawEmblem(p, 0, QRectF(centre.x() - 120, 142, 90, 90));
        drawEmblem(p, 1, QRectF(centre.x() + 30, 142, 90, 90));
    }
    p.end();
    return QPixmap::fromImage(image);
}

QPixmap mainBackground() {
    const QSize size(684, 508);
    const QRectF area(QPointF(0, 0), size);
    QImage image = canvas(size, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawRays(p, area, QPointF(size.width() / 2.0, size.height() * 0.52), 0.15);
    // 72 pixels high unless wider than 85% of 684, about 581 pixels.
    drawTitle(p, QPointF(size.width() / 2.0 - 15, size.height() * 0.5), 72, size.width() * 0.85);
    drawText(p, QRectF(0, size.height() * 0.5 + 48, size.width() - 30, 30),
             "Asphalt Overlay Design for Flexible Pavements", 20, true, Qt::AlignCenter);
    p.end();
    return QPixmap::fromImage(image);
}

QPixmap aboutPicture() {
    const QSize size(592, 397);
    QImage image = canvas(size, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Blue to green to orange across the width, used for the 8-pixel bands at the top and bottom
    // edges.
    QLinearGradient band(0, 0, size.width(), 0);
    band.setColorAt(0, QColor(50, 130, 200));
    band.setColorAt(0.5, QColor(70, 170, 90));
    band.setColorAt(1, QColor(240, 150, 40));
    p.fillRect(QRect(0, 0, size.width(), 8), band);
    p.fillRect(QRect(0, size.height() - 8, size.width(), 8), band);
    drawTitle(p, QPointF(size.width() / 2.0, 52), 50, size.width() * 0.8);
    drawText(p, QRectF(0, 82, size.width(), 22), "Asphalt Overlay Design for Flexible Pavements", 15, true,
             Qt::AlignCenter);
    // Wrapped within 40-pixel margins on both sides.
    drawText(p, QRectF(40, 118, size.width() - 80, 150),
             "KORVEX 2000 designs asphalt overlays for existing flexible pavements. For each season it "
             "computes the layer moduli and, by a multilayer elastic analysis under dual tires, the critical "
             "strains; it accumulates the fatigue and rutting damage of past and future traffic and raises the "
             "overlay thickness step by step until the chosen failure criterion holds. A design covers one "
             "location, or up to 250 locations read from a moduli-and-thickness file, in US customary or "
             "metric units.",
             13, false, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QColor(30, 30, 30));
    drawText(p, QRectF(40, 272, size.width() - 200, 60),
             "Program and analysis engine:\nthe KORVEX 2000 development team", 13, true,
             Qt::AlignLeft | Qt::AlignTop, kTitleBlue);
    // Two 60-pixel emblems side by side at the lower right, beside the credits.
    drawEmblem(p, 0, QRectF(size.width() - 170, 280, 60, 60));
    drawEmblem(p, 1, QRectF(size.width() - 100, 280, 60, 60));
    drawText(p, QRectF(0, size.height() - 36, size.width(), 20), "Press Enter or Esc to close", 11, false,
             Qt::AlignCenter, QColor(110, 110, 110));
    p.end();
    return QPixmap::fromImage(image);
}

QPixmap emblem(int which, int size) {
    // Transparent, so only the emblem shows; it is drawn one pixel in from each edge so the outer
    // stroke of the border has room.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    drawEmblem(p, which, QRectF(1, 1, size - 2, size - 2));
    p.end();
    return QPixmap::fromImage(image);
}

QPixmap trafficLight(bool green, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    // The housing, a rounded dark box on a short post.
    const QRectF housing(w * 0.1, 1, w * 0.8, h * 0.82);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 95));
    // The post is drawn first so the housing covers where they meet.
    p.drawRect(QRectF(w * 0.44, housing.bottom(), w * 0.12, h - housing.bottom()));
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(40, 40, 45));
    p.drawRoundedRect(housing, w * 0.15, w * 0.15);
    // Three lamps; the one not lit is a dim version of its colour.
    const std::array<QColor, 3> colours = {QColor(230, 30, 30), QColor(240, 180, 20), QColor(30, 200, 60)};
    // Red is lamp 0 at the top and green lamp 2 at the bottom; amber, lamp 1, is never lit here.
    const int lit = green ? 2 : 0;
    const double step = housing.height() / 3;
    // 36% of the smaller of the housing width and one lamp's slot, so the lamps never touch in a
    // tall or a wide light: 30 x 80 gives housing 24 x 65.6, slot 21.9, radius 7.9.
    const double radius = std::min(housing.width(), step) * 0.36;
    for (int i = 0; i < 3; ++i) {
        const QPointF centre(housing.center().x(), housing.top() + step * (i + 0.5));
        // An unlit lamp is its colour moved 75% toward the housing's.
        const QColor c = i == lit ? colours[i] : blend(colours[i], QColor(40, 40, 45), 0.75);
        if (i == lit) {
            // The glow, 1.6 times the lamp radius, goes first so the lamp covers its middle.
            QRadialGradient glow(centre, radius * 1.6);
            glow.setColorAt(0, QColor(c.red(), c.green(), c.blue(), 160));
            glow.setColorAt(1, QColor(c.red(), c.green(), c.blue(), 0));
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(centre, radius * 1.6, radius * 1.6);
        }
        p.setPen(QPen(QColor(15, 15, 15), 1));
        p.setBrush(c);
        p.drawEllipse(centre, radius, radius);
    }
    p.end();
    return QPixmap::fromImage(image);
}

PictureBox* setFormPicture(Form& window, const QPixmap& picture) {
    auto* box = new PictureBox(&window);
    box->setObjectName("Picture");  // the window's own picture, under all its controls
    box->setPicture(picture);
    // At the picture's own size, so it is never stretched.
    box->setGeometry(QRect(QPoint(0, 0), picture.size()));
    // lower() sends it below the window's existing controls; controls made after it stack above it
    // as newer siblings.
    box->lower();
    return box;
}

}  // namespace korvex
