/*
 * Draws the Orvana zone map as an image and shows it in a fixed dialog. orvanaZoneMap fills a
 * white image and clips each of the six region polygons to the state outline. It fills each
 * clipped part with its zone colour, then draws the parts' outlines and puts a numbered white star
 * at each part's bounding-box centre. The form shows that image at the client area's top-left
 * corner, with an OK button that only unloads it and a blue italic title.
 */
#include "input/ui/frm_orvana_zones.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cmath>

namespace korvex {

namespace {

constexpr int kMapWidth = 306;
constexpr int kMapHeight = 336;

// The regions as drawn before the state's outline cuts them, zones 1..6: two columns in three
// bands, the boundaries bending where they meet.
const std::array<QPolygonF, 6>& regions() {
    // Neighbouring regions list the same boundary points, for example (160,0), (146,52) and
    // (150,106) for zones 1 and 2. This lets the clipped parts meet with no gap or overlap.
    static const std::array<QPolygonF, 6> r = {
        QPolygonF({{0, 0}, {160, 0}, {146, 52}, {150, 106}, {70, 112}, {0, 118}}),
        QPolygonF({{160, 0}, {306, 0}, {306, 112}, {230, 104}, {150, 106}, {146, 52}}),
        QPolygonF({{0, 118}, {70, 112}, {150, 106}, {134, 170}, {140, 232}, {64, 220}, {0, 224}}),
        QPolygonF({{150, 106}, {230, 104}, {306, 112}, {306, 218}, {222, 226}, {140, 232}, {134, 170}}),
        QPolygonF({{0, 224}, {64, 220}, {140, 232}, {148, 288}, {156, 336}, {0, 336}}),
        QPolygonF({{140, 232}, {222, 226}, {306, 218}, {306, 336}, {156, 336}, {148, 288}}),
    };
    return r;
}

// The outline of the state.
QPainterPath outline() {
    QPainterPath p;
    p.addPolygon(QPolygonF({{20, 30},  {80, 14},   {150, 20},  {210, 10},  {292, 14},  {298, 92},
                            {286, 168}, {300, 246}, {280, 300}, {268, 324}, {170, 326}, {92, 318},
                            {16, 324},  {26, 250},  {8, 176},   {22, 120},  {10, 70}}));
    // addPolygon starts its own subpath; closing it joins the last point back to (20, 30).
    p.closeSubpath();
    return p;
}

// A five-pointed star around a centre.
QPolygonF star(QPointF centre, double outer, double inner) {
    QPolygonF s;
    // Ten points alternate between the outer and inner radius, 36 degrees apart. With y growing
    // downward, -pi/2 puts the first outer point straight above the centre.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -M_PI / 2 + i * M_PI / 5;
        s << centre + QPointF(r * std::cos(a), r * std::sin(a));
    }
    return s;
}

}  // namespace

QColor zoneMapColour(int zone) {
    static const std::array<QColor, 6> colours = {QColor(255, 0, 135), QColor(0, 255, 255), QColor(0, 135, 0),
                                                  QColor(72, 0, 135),  QColor(255, 255, 0), QColor(135, 135, 0)};
    // Zone 1 maps to index 0; at() throws std::out_of_range for a zone outside 1..6.
    return colours.at(static_cast<std::size_t>(zone - 1));
}

QImage orvanaZoneMap() {
    QImage map(kMapWidth, kMapHeight, QImage::Format_RGB888);
    map.fill(Qt::white);
    QPainter p(&map);
    const QPainterPath state = outline();
    std::array<QPainterPath, 6> parts;
    for (std::size_t z = 0; z < 6; ++z) {
        QPainterPath region;
        region.addPolygon(regions()[z]);
        region.closeSubpath();
        // Each part is kept so the boundaries and badges below can be drawn on exactly the filled
        // shapes.
        parts[z] = state.intersected(region);
        p.fillPath(parts[z], zoneMapColour(static_cast<int>(z) + 1));
    }
    // Flat colours: the boundaries and badges are the only other pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 2));
    for (const QPainterPath& part : parts) p.drawPath(part);
    QFont digits("Arial");
    digits.setPixelSize(16);
    digits.setBold(true);
    p.setFont(digits);
    for (std::size_t z = 0; z < 6; ++z) {
        const QPointF centre = parts[z].boundingRect().center();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(star(centre, 22, 11));
        // A 20 x 20 box centred on the star, so the digit sits in its middle.
        p.drawText(QRectF(centre.x() - 10, centre.y() - 10, 20, 20), Qt::AlignCenter, QString::number(z + 1));
    }
    return map;
}

frm_Orvana_zones::frm_Orvana_zones() : Form("frm_Orvana_zones") {
    setCaption("KORVEX 2000");
    // A fixed dialog frame with a close box only, not in the taskbar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setClientSize(4620, 5070);
    Picture = new PictureBox(this);
    Picture->setPicture(QPixmap::fromImage(orvanaZoneMap()));
    Picture->setGeometry(0, 0, kMapWidth, kMapHeight);
    Command1 = new CommandButton(this, "OK");
    // The OK button is at the top right, beside the title.
    Command1->Move(3705, 15, 870, 525);
    Label1 = new Label(this, "State of Orvana");
    Label1->setFont(designFont("Times New Roman", 14.25, true));
    QFont title = Label1->font();
    title.setItalic(true);
    Label1->setFont(title);
    Label1->setForeColor(QColor(0, 0, 255));
    Label1->setWordWrap(false);
    Label1->Move(1560, 90, 1770, 360);
    // Wide enough for the whole title in whichever font stands in for the designed one.
    const QSize needed = Label1->sizeHint();
    Label1->resize(std::max(Label1->width(), needed.width()), std::max(Label1->height(), needed.height()));
    Command1->setFocus();
    connect(Command1, &CommandButton::Click, this, &frm_Orvana_zones::Command1_Click);
}

// The window is centred each time it loads.
void frm_Orvana_zones::Form_Load() { CenterForm(*this); }

void frm_Orvana_zones::Command1_Click() { Unload(); }

}  // namespace korvex
