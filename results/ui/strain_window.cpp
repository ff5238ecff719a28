#include "results/ui/strain_window.h"

#include <algorithm>
#include <vector>

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "app/project_data.h"
#include "app/textfile.h"
#include "app/ui/twips.h"
#include "app/units.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmmat.h"
#include "reports/multi_location_report.h"
#include "reports/strain_report.h"
#include "reports/ui/strain_report_output.h"
#include "app/ui/services.h"
#include "input/ui/frmpave.h"
#include "input/ui/print_this_form.h"

namespace korvex {

namespace {

// One row of the table of the five layouts. Label names are the window's designed names.
struct LayoutRow {
    std::array<bool, 4> points;               // critical points shown
    std::array<const char*, 4> bands;         // layer bands of the drawing, top down (null: none)
    const char* drawing;                      // the drawing control (metric name in metricDrawing)
    const char* metricDrawing;
    std::array<const char*, 4> depthCaptions; // by point (null where not shown)
    std::array<const char*, 4> depthMarks;    // "Z.." by point, null where the point has no mark of its own
    const char* overlayLabel;
    std::array<const char*, 3> thicknessLabels;        // old asphalt, base, subbase (null: no layer)
    std::array<const char*, 3> metricThicknessLabels;
    std::array<const char*, 3> loadingLabels;          // load, spacing, pressure
    const char* spacingUnit;                           // after the spacing, US
    const char* unitNoteLabel;
    const char* microNote;
    const char* point2Legend;
    const char* point3Legend;                          // null where point 3 is not shown
    bool spacingMarkLabel;                             // "S" as a label laid on the drawing
};

const LayoutRow kLayouts[] = {
    // frm_strains / frm_StrMet
    {{true, true, true, true},
     {"Overlay", "Existing Pavement", "Bituminous Base", "Subbase"},
     "Image3", "Image9",
     {"Depth, Z1", "Depth, Z2", "Depth, Z3", "Depth, Z4"},
     {"Z1", "Z2", "Z3", "Z4"},
     "Label18", {"Label33", "Label31", "Label32"}, {"Label30", "Label31", "Label32"},
     {"Label29", "Label14", "Label17"}, " in.", "Label28", "values are in Micro Strains",
     ":Tensile strain at the bottom of the Old AC layer",
     ":Tensile strain at the bottom of the bituminous base layer", false},
    // frm_strainsN / frm_StrMetN
    {{true, true, false, true},
     {"Overlay", "Existing Pavement", "Base", "Subbase"},
     "Image1", "Image1",
     {"Depth, Z1", "Depth, Z2", nullptr, "Depth, Z3"},
     {"Z1", "Z2", nullptr, "Z3"},
     "Label18", {"Label22", "Label28", "Label29"}, {"Label22", "Label28", "Label29"},
     {"Label12", "Label14", "Label17"}, " in.", "Label8", "values are in Micro Strains",
     "::Tensile strain at the bottom of the Old AC layer", nullptr, false},
    // frm_strains3lay / frm_StrMet3lay: points 3 and 4 lie at the same boundary, both "Z3"
    {{true, true, true, true},
     {"Overlay", "Existing Pavement", "Bituminous Base", nullptr},
     "Image1", "Image1",
     {"Depth, Z1", "Depth, Z2", "Depth, Z3", "Depth, Z3"},
     {"Z1", "Z2", "Z3", nullptr},
     "Label29", {"Label30", "Label31", nullptr}, {"Label30", "Label31", nullptr},
     {"Label14", "Label17", "Label18"}, " in.", "Label28", "values are in Micro strains",
     "::Tensile strain at the bottom of the Old AC layer",
     "::Tensile strain at the bottom of the bituminous base layer", false},
    // frm_strains3layN / frm_StrMet3layN
    {{true, true, false, true},
     {"Overlay", "Existing Pavement", "Base", nullptr},
     "Image1", "Image1",
     {"Depth, Z1", "Depth, Z2", nullptr, "Depth, Z3"},
     {"Z1", "Z2", nullptr, "Z3"},
     "Label18", {"Label22", "Label28", nullptr}, {"Label22", "Label28", nullptr},
     {"Label12", "Label14", "Label17"}, " in.", "Label8", "values are in Micro strains",
     "::Tensile strain at the bottom of the Old AC layer", nullptr, false},
    // frm_strains2layN / frm_StrMet2layN: points 2 and 4 lie at the same boundary, both "Z2"
    {{true, true, false, true},
     {"Overlay", "Existing Pavement", nullptr, nullptr},
     "Image1", "Image1",
     {"Depth, Z1", "Depth, Z2", nullptr, "Depth, Z2"},
     {"Z1", "Z2", nullptr, nullptr},
     "Label18", {"Label22", nullptr, nullptr}, {"Label22", nullptr, nullptr},
     {"Label12", "Label14", "Label17"}, " in", "Label8", "values are in Micro strains",
     "::Tensile strain at the bottom of the Old AC layer", nullptr, true},
};

const LayoutRow& row(StrainLayout l) { return kLayouts[static_cast<int>(l)]; }

// The names the station windows give the labels whose names differ from the single-location
// windows of the same layout, one row per layout (both unit systems).
struct StationNames {
    const char* overlayLabel;
    std::array<const char*, 3> thicknessLabels;   // old asphalt, base, subbase
    const char* loadCaption;                      // "Load="
    const char* unitNoteLabel;
    const char* microNoteLabel;
    const char* overlayLegend;                    // the legend line of the overlay point
};
const StationNames kStationNames[] = {
    {"Label33", {"Label30", "Label31", "Label32"}, "Label38", "Label28", "Label39", "Label20"},  // frm_strainsM
    {"Label18", {"Label22", "Label28", "Label29"}, "Label31", "Label8", "Label30", "Label20"},   // frm_strainsNM
    {"Label29", {"Label30", "Label31", nullptr}, "Label32", "Label28", "Label33", "Label20"},    // frm_strains3layM
    {"Label18", {"Label22", "Label28", nullptr}, "Label29", "Label8", "Label30", "Label31"},     // frm_strains3layNM
    {"Label18", {"Label22", nullptr, nullptr}, "Label38", "Label8", "Label30", "Label20"},       // frm_strains2layNM
};
const StationNames& stationNames(StrainLayout l) { return kStationNames[static_cast<int>(l)]; }
const char* const kDepthCaptionNames[4] = {"Label5", "Label7", "Label8", "Label9"};

const char* const kLegend[4] = {":Tensile strain at the bottom of the overlay layer", nullptr, nullptr,
                                ":Compressive strain at the top of the subgrade layer"};
const char* const kLifeHeads[4] = {"Nf(1)", "Nf(2)", "Nf(3)", "Nr"};
const char* const kSymbols[4] = {"t1", "t2", "t3", "c"};
const char* const kSeasons[4] = {"Winter", "Spring", "Summer", "Fall"};

const QColor kBandColours[4] = {QColor(64, 64, 64), QColor(160, 160, 160), QColor(0, 0, 128), QColor(0, 128, 0)};
const QColor kValueColour = Qt::blue;

// ---------------------------------------------------------------- geometry (twips)

// The drawing of the section, in pixels: tires on top, then the bands of the layers.
struct DrawingSize {
    int width, height;       // height 0: as tall as the bands need
    int bandTop, bandHeight;
    int tire1, tire2;        // centre lines of the tires
    int arrowsLeft;          // where the arrows from the surface to the points begin
};

// The drawing of every strain window; the station windows fit its height to the room above their
// table.
constexpr DrawingSize kDrawing = {284, 0, 64, 30, 80, 150, 50};

// Where everything of a strain window stands. The single-location windows share one grid; the
// station windows stand at their designed positions, the table and buttons following the window's
// height.
struct Geometry {
    int clientWidth, clientHeight;
    // Legend: a symbol and a caption per point shown, then Nf, Nr, the unit note, the micro note.
    int legendSymbolLeft, legendSymbolDy, legendLeft, legendWidth, legendHeight;
    std::array<int, 4> legendTops;  // by legend line
    int nfLeft, nfTop, nrTop, nfCaptionLeft, nfCaptionWidth;
    int unitLeft, unitTop, unitWidth;
    int microSymbolLeft, microLeft, microTop, microWidth;
    // Drawing, its value labels and marks, and the loading.
    int drawingLeft, drawingTop;
    DrawingSize drawing;
    int thicknessLeft, thicknessWidth;
    int markLeft;  // the depth marks, one above the other at the points' depths
    int loadCaptionLeft, loadCaptionWidth, loadValueLeft, loadValueWidth;
    std::array<int, 3> loadTops;
    // Table: season heads, the depth column, the row heads, the season cells.
    int headTop, headHeight, headFontPoints;
    std::array<int, 4> headLefts;
    int headWidth;
    int depthLeft, depthWidth, rowHeadLeft, rowHeadWidth, symbolLeft;
    std::array<int, 8> rowTops;  // strain and life rows of the points shown, top down
    int rowHeight;
    std::array<int, 4> cellLefts;
    int cellInset, cellWidth, cellHeight;
    int tableRight;                 // right end of the outer box
    int ruleRight;                  // right end of the rules between the points
    std::vector<int> columnRules;   // vertical rules
    // Station column: "Station No.", its value, "Mile Post", its value.
    std::array<std::array<int, 3>, 4> stationColumn;  // left, top, width
    // Buttons, left to right.
    int buttonTop, buttonHeight;
    std::vector<std::array<int, 2>> buttons;  // left, width
};

int shownPoints(const LayoutRow& r) { return static_cast<int>(std::count(r.points.begin(), r.points.end(), true)); }

// The layer bands of the drawing, the subgrade not counted.
int bandCount(const LayoutRow& r) {
    int bands = 0;
    while (bands < 4 && r.bands[bands]) ++bands;
    return bands;
}

// The single-location windows: one grid for all.
Geometry singleGeometry(const LayoutRow& r) {
    constexpr int tableTop = 3600, rowHeight = 330, headHeight = 390, seasonLeft = 2520, seasonWidth = 1650;
    Geometry g{};
    g.clientWidth = 14400, g.clientHeight = 7800;
    const int lines = shownPoints(r);
    g.legendSymbolLeft = 120, g.legendSymbolDy = -30, g.legendLeft = 720, g.legendWidth = 6300, g.legendHeight = 270;
    for (int i = 0; i < 4; ++i) g.legendTops[i] = 150 + i * 330;
    g.nfTop = 120 + lines * 330 + 60, g.nrTop = g.nfTop + 300;
    g.nfLeft = 240, g.nfCaptionLeft = 720, g.nfCaptionWidth = 4200;
    g.unitLeft = 120, g.unitTop = g.nfTop + 660, g.unitWidth = 4200;
    g.microSymbolLeft = 120, g.microLeft = 720, g.microTop = g.nfTop + 990, g.microWidth = 4200;
    g.drawingLeft = 6240, g.drawingTop = 120;
    g.drawing = kDrawing;
    g.thicknessLeft = g.drawingLeft - 60 - 1500, g.thicknessWidth = 1380;
    g.markLeft = g.drawingLeft + 270;
    g.loadCaptionLeft = g.drawingLeft + g.drawing.width * 15 + 240, g.loadCaptionWidth = 1440;
    g.loadValueLeft = g.loadCaptionLeft + 1500, g.loadValueWidth = 1840;
    g.loadTops = {240, 600, 960};
    g.headTop = tableTop, g.headHeight = headHeight, g.headFontPoints = 12, g.headWidth = seasonWidth;
    for (int s = 0; s < 4; ++s) g.headLefts[s] = seasonLeft + s * seasonWidth;
    g.depthLeft = 120, g.depthWidth = 1500, g.rowHeadLeft = 1620, g.rowHeadWidth = 900, g.symbolLeft = 1620 + 240;
    for (int i = 0; i < 2 * lines; ++i) g.rowTops[i] = tableTop + headHeight + i * rowHeight;
    g.rowHeight = rowHeight;
    for (int s = 0; s < 4; ++s) g.cellLefts[s] = seasonLeft + s * seasonWidth + 30;
    g.cellInset = 15, g.cellWidth = seasonWidth - 60, g.cellHeight = rowHeight - 30;
    g.tableRight = seasonLeft + 4 * seasonWidth + 30;
    g.ruleRight = seasonLeft + 4 * seasonWidth;
    g.columnRules = {g.rowHeadLeft};
    for (int s = 0; s < 4; ++s) g.columnRules.push_back(seasonLeft + s * seasonWidth);
    g.buttonTop = g.clientHeight - 660, g.buttonHeight = 450;
    g.buttons = {{2400, 2400}, {5400, 3000}, {9000, 1800}};
    return g;
}

// The station windows: the designed arrangement of the four-point window, the table rising and the
// legend closing up with the window's height; the metric FULL AC window has its own compact table.
Geometry stationGeometry(StrainLayout layout, bool metric) {
    const LayoutRow& r = row(layout);
    const int points = shownPoints(r);
    constexpr int clientHeights[5] = {7035, 6015, 6900, 6090, 6120};
    const bool compact = metric && layout == StrainLayout::FullAc;
    Geometry g{};
    g.clientWidth = compact ? 8580 : 8610;
    g.clientHeight = compact ? 5655 : clientHeights[static_cast<int>(layout)];

    // Table: rows of a point 285 apart, points 585 apart, the last row 795 above the bottom.
    const int lastRow = g.clientHeight - 795;
    for (int p = 0; p < points; ++p) {
        g.rowTops[2 * p] = lastRow - 285 - (points - 1 - p) * 585;
        g.rowTops[2 * p + 1] = g.rowTops[2 * p] + 285;
    }
    const int firstRow = g.rowTops[0];
    g.rowHeight = 285;
    const int column0 = compact ? 1620 : 1695;
    g.cellLefts = compact ? std::array<int, 4>{1620, 3120, 4635, 6135} : std::array<int, 4>{1695, 3195, 4710, 6210};
    g.cellInset = 0, g.cellWidth = 1500, g.cellHeight = 285;
    g.headTop = firstRow - 390, g.headHeight = 330, g.headFontPoints = 12, g.headWidth = 1440;
    for (int s = 0; s < 4; ++s) g.headLefts[s] = g.cellLefts[s] + 30;
    g.depthLeft = column0 - 1335, g.depthWidth = 840;
    g.rowHeadLeft = column0 - 480, g.rowHeadWidth = 465, g.symbolLeft = g.rowHeadLeft + 30;
    g.tableRight = g.cellLefts[3] + g.cellWidth + 15;
    g.ruleRight = column0;
    g.columnRules = {g.rowHeadLeft, column0};
    // Station number and mile post right of the table.
    const int right = g.cellLefts[3] + g.cellWidth + 30;
    const auto width = [&](int left) { return g.clientWidth - left - 15; };
    // Designed beside the four-point table; a shorter table closes the column up in proportion.
    const int tableHeight = g.rowTops[2 * points - 1] + 285 - firstRow;
    const auto down = [&](int designed) { return firstRow + designed * tableHeight / 2325; };
    g.stationColumn = {{{right, down(480), width(right)},
                        {right + 210, down(480) + 240, width(right + 210)},
                        {right + 60, down(1350), width(right + 60)},
                        {right + 60, down(1350) + 345, width(right + 60)}}};

    // Above the table: the legend at the left, the drawing in the middle, the loading at the right.
    g.nfTop = g.headTop - 1455, g.nrTop = g.headTop - 1095;
    g.nfLeft = 120, g.nfCaptionLeft = 495, g.nfCaptionWidth = 3105;
    g.unitLeft = 225, g.unitTop = g.headTop - 645, g.unitWidth = 3375;
    g.microSymbolLeft = 45, g.microLeft = 435, g.microTop = g.headTop - 345, g.microWidth = 3165;
    g.legendSymbolLeft = 60, g.legendSymbolDy = 90, g.legendLeft = 495, g.legendWidth = 2610, g.legendHeight = 480;
    const int lines = points;
    if (lines == 4 && layout == StrainLayout::BsAndSbsBituminous) {
        g.legendTops = {180, 690, 1215, 1830};
    } else {
        const int pitch = std::min(555, (g.nfTop - 180) / lines);
        for (int i = 0; i < 4; ++i) g.legendTops[i] = 180 + i * pitch;
    }
    // The thickness labels between the legend and the drawing take the widest thickness in
    // millimetres (2539.746 for an overlay of 99.99 in.); the drawing and the loading beside its
    // tires stand right of them.
    g.thicknessLeft = 3135, g.thicknessWidth = 720;
    g.drawingLeft = g.thicknessLeft + g.thicknessWidth + 30, g.drawingTop = -30;
    g.drawing = kDrawing;
    g.drawing.height = (g.headTop - 225) / 15;
    g.drawing.bandHeight = (g.drawing.height - kDrawing.bandTop - 24) / bandCount(r);
    g.markLeft = g.drawingLeft + 270;
    g.loadCaptionLeft = g.drawingLeft + 2520, g.loadCaptionWidth = 1170;
    g.loadValueLeft = g.loadCaptionLeft + 1200, g.loadValueWidth = g.clientWidth - g.loadValueLeft - 15;
    g.loadTops = {45, 330, 660};

    // Buttons along the bottom.
    g.buttonTop = g.clientHeight - 405, g.buttonHeight = 360;
    const std::array<int, 5> lefts = compact ? std::array<int, 5>{75, 1815, 3630, 5700, 7140}
                                             : std::array<int, 5>{30, 1800, 3615, 5730, 7275};
    for (int i = 0; i < 5; ++i) {
        const int next = i + 1 < 5 ? lefts[i + 1] : g.clientWidth;
        g.buttons.push_back({lefts[i], next - lefts[i] - 60});
    }
    return g;
}

// The bottom of band b (0 overlay ...) in drawing pixels.
int bandBottom(const DrawingSize& d, int band) { return d.bandTop + (band + 1) * d.bandHeight; }

// The band at whose bottom a point lies, for the layout's bands.
int pointBand(const LayoutRow& r, int point) {
    return point < 4 ? point - 1 : bandCount(r) - 1;
}

// ---------------------------------------------------------------- pictures

}  // namespace

QPixmap strainSymbol(const QString& subscript) {
    QPixmap pm(28, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Serif"));
    f.setPixelSize(17);
    f.setItalic(true);
    p.setFont(f);
    p.drawText(QPointF(2, 16), QString(QChar(0x03B5)));
    f.setPixelSize(10);
    f.setItalic(false);
    p.setFont(f);
    p.drawText(QPointF(12, 20), subscript);
    return pm;
}

namespace {

void arrowHead(QPainter& p, QPointF tip, QPointF from) {
    const QLineF l(tip, from);
    QLineF a = l, b = l;
    a.setLength(6), b.setLength(6);
    a.setAngle(l.angle() + 25), b.setAngle(l.angle() - 25);
    p.drawPolygon(QPolygonF({tip, a.p2(), b.p2()}));
}

// The section: dual tires with their loads and spacing, the layer bands with their names, the
// subgrade caption, and yellow marks at the critical points.
QPixmap sectionDrawing(const LayoutRow& r, const DrawingSize& d, bool arrowsFromSurface) {
    const int bands = bandCount(r);
    QPixmap pm(d.width, d.height > 0 ? d.height : bandBottom(d, bands - 1) + 24);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int tire1 = d.tire1, tire2 = d.tire2;
    // Tires and their loads.
    p.setPen(Qt::black);
    for (int x : {tire1, tire2}) {
        p.setBrush(QColor(40, 40, 40));
        p.drawRoundedRect(QRectF(x - 18, 30, 36, 22), 5, 5);
        p.setBrush(Qt::black);
        p.drawLine(QPointF(x, 2), QPointF(x, 26));
        arrowHead(p, QPointF(x, 30), QPointF(x, 2));
    }
    // Spacing between the centre lines.
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawLine(QPointF(tire1 + 4, 16), QPointF(tire2 - 4, 16));
    p.setPen(Qt::black);
    arrowHead(p, QPointF(tire1, 16), QPointF(tire2, 16));
    arrowHead(p, QPointF(tire2, 16), QPointF(tire1, 16));
    if (!r.spacingMarkLabel) p.drawText(QRectF(tire1, 0, tire2 - tire1, 14), Qt::AlignCenter, QStringLiteral("S"));
    // Bands.
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    for (int b = 0; b < bands; ++b) {
        const QRectF band(0, d.bandTop + b * d.bandHeight, d.width, d.bandHeight);
        p.fillRect(band, kBandColours[b]);
        p.setPen(Qt::white);
        p.drawText(band.adjusted(70, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(r.bands[b]));
    }
    p.setPen(Qt::black);
    p.drawText(QRectF(70, bandBottom(d, bands - 1), d.width - 70, 22), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Subgrade"));
    // The dimension line of the thicknesses, with a tick at each layer boundary.
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawLine(QPointF(1, d.bandTop), QPointF(1, bandBottom(d, bands - 1)));
    p.setPen(Qt::black);
    for (int b = 0; b <= bands; ++b)
        p.drawLine(QPointF(0, d.bandTop + b * d.bandHeight), QPointF(5, d.bandTop + b * d.bandHeight));
    // Critical points under the first tire.
    p.setPen(QPen(Qt::yellow, 2));
    p.setBrush(Qt::yellow);
    for (int point = 1; point <= 4; ++point) {
        if (!r.points[point - 1]) continue;
        const double y = bandBottom(d, pointBand(r, point));
        if (point < 4) {
            p.drawLine(QPointF(tire1 - 14, y - 3), QPointF(tire1 + 14, y - 3));
            arrowHead(p, QPointF(tire1 - 16, y - 3), QPointF(tire1, y - 3));
            arrowHead(p, QPointF(tire1 + 16, y - 3), QPointF(tire1, y - 3));
        } else {
            p.drawLine(QPointF(tire1 + 24, y - 14), QPointF(tire1 + 24, y));
            arrowHead(p, QPointF(tire1 + 24, y + 2), QPointF(tire1 + 24, y - 14));
        }
    }
    if (arrowsFromSurface) {
        for (int point = 1; point <= 4; ++point) {
            if (!r.points[point - 1]) continue;
            const double x = d.arrowsLeft + (point - 1) * 6;
            const double y = bandBottom(d, pointBand(r, point));
            p.drawLine(QPointF(x, d.bandTop), QPointF(x, y - 4));
            arrowHead(p, QPointF(x, y), QPointF(x, d.bandTop));
        }
    }
    // The symbol of each point's strain beside it, on a white ground so that it reads on any band.
    for (int point = 1; point <= 4; ++point) {
        if (!r.points[point - 1]) continue;
        const int y = bandBottom(d, pointBand(r, point)) - 11;
        const QPixmap symbol = strainSymbol(kSymbols[point - 1]);
        const QRect at(d.width - 84 + (point == 4 ? 40 : 0), y, symbol.width(), symbol.height());
        p.fillRect(at, Qt::white);
        p.drawPixmap(at.topLeft(), symbol);
    }
    return pm;
}

// A label with a designed name, unless another control of the window already has that name.
void name(QWidget* window, QWidget* w, const char* designed) {
    if (!designed) return;
    const QString n = QString::fromLatin1(designed);
    if (!window->findChild<QWidget*>(n)) w->setObjectName(n);
}

Label* makeLabel(Form* window, const QString& caption, int left, int top, int width, int height,
                 const char* designed = nullptr) {
    auto* l = new Label(window, caption);
    l->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    name(window, l, designed);
    return l;
}

void setColour(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    w->setPalette(pal);
}

void setBold(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// A label whose number text reads as 0 (empty included) shows "N/A".
bool readsAsZero(const QString& text) { return textfile::val(text.toStdString()) == 0; }

}  // namespace

// ---------------------------------------------------------------- the window

StrainWindow::StrainWindow(StrainLayout layout, bool metric, const QString& windowName, StrainSource source)
    : Form(windowName), layout_(layout), metric_(metric), source_(source) {
    build();
}

bool StrainWindow::showsPoint(int point) const { return row(layout_).points[point - 1]; }

std::array<TextBox*, 4>& StrainWindow::strainBoxes(int point) {
    std::array<TextBox*, 4>* boxes[4] = {&Text1, &Text3, &Text5, &Text7};
    return *boxes[point - 1];
}
std::array<TextBox*, 4>& StrainWindow::lifeBoxes(int point) {
    std::array<TextBox*, 4>* boxes[4] = {&Text2, &Text4, &Text6, &Text8};
    return *boxes[point - 1];
}

QWidget* StrainWindow::control(const QString& controlName) const { return findChild<QWidget*>(controlName); }

// What every step of build() reads: the window's row of the layouts, the names of the station
// windows and where everything stands.
struct StrainWindow::Plan {
    const LayoutRow& r;
    const StationNames& sn;
    bool stations;
    Geometry g;
};

void StrainWindow::build() {
    const bool stations = source_ == StrainSource::Multiple;
    const Plan p{row(layout_), stationNames(layout_), stations,
                 stations ? stationGeometry(layout_, metric_) : singleGeometry(row(layout_))};
    setCaption(QStringLiteral("Strains"));
    setClientSize(p.g.clientWidth, p.g.clientHeight);
    setFixedSize(size());

    // The order of the steps matters: a designed name goes to the first control that asks for it
    // (see name()), and where two controls meet, the one made later lies on top.
    if (stations) buildStationColumn(p);
    buildDrawing(p);
    buildLegend(p);
    buildDepthMarks(p);
    buildTable(p);
    buildButtons(p);
}

// The station number and mile post right of the table.
void StrainWindow::buildStationColumn(const Plan& p) {
    const auto& c = p.g.stationColumn;
    makeLabel(this, "Station No.", c[0][0], c[0][1], c[0][2], 240, "Label34");
    station_ = makeLabel(this, {}, c[1][0], c[1][1], c[1][2], 240, "Label35");
    makeLabel(this, "Mile Post", c[2][0], c[2][1], c[2][2], 240, "Label36");
    milePost_ = makeLabel(this, {}, c[3][0], c[3][1], c[3][2], 240, "Label37");
    for (Label* l : {station_, milePost_}) setColour(l, Qt::red);
}

// The section drawing, the thickness labels left of it beside their bands, and the loading at the
// upper right.
void StrainWindow::buildDrawing(const Plan& p) {
    const LayoutRow& r = p.r;
    const Geometry& g = p.g;
    drawing_ = new PictureBox(this);
    drawing_->setObjectName(QString::fromLatin1(metric_ ? r.metricDrawing : r.drawing));
    drawing_->setPicture(
        sectionDrawing(r, g.drawing, layout_ == StrainLayout::BsAndSbsBituminous || layout_ == StrainLayout::BsAndSbs));
    drawing_->setGeometry(twipsToPixels(g.drawingLeft), twipsToPixels(g.drawingTop), drawing_->Picture().width(),
                          drawing_->Picture().height());
    // The middle of a band of the drawing in window twips, less half a label's height.
    const auto bandMiddle = [&](int band) {
        return g.drawingTop + (g.drawing.bandTop + band * g.drawing.bandHeight) * 15 + g.drawing.bandHeight * 15 / 2 - 120;
    };
    overlay_ = makeLabel(this, {}, g.thicknessLeft, bandMiddle(0), g.thicknessWidth, 240,
                         p.stations ? p.sn.overlayLabel : r.overlayLabel);
    overlay_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setColour(overlay_, kValueColour);
    const auto& thicknessNames = p.stations ? p.sn.thicknessLabels : metric_ ? r.metricThicknessLabels : r.thicknessLabels;
    for (int i = 0; i < 3; ++i) {
        if (!thicknessNames[i]) continue;
        thickness_[i] = makeLabel(this, {}, g.thicknessLeft, bandMiddle(i + 1), g.thicknessWidth, 240, thicknessNames[i]);
        thickness_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setColour(thickness_[i], kValueColour);
    }
    const char* loadingCaptions[3] = {"Load=", "Dual Spacing=", "Tire Pressure="};
    const char* loadingCaptionNames[3] = {p.stations ? p.sn.loadCaption : "Label34", "Label15", "Label16"};
    for (int i = 0; i < 3; ++i) {
        // On the line of its caption.
        loading_[i] = makeLabel(this, {}, g.loadValueLeft, g.loadTops[i], g.loadValueWidth, 270, r.loadingLabels[i]);
        loading_[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (int i = 0; i < 3; ++i)
        makeLabel(this, loadingCaptions[i], g.loadCaptionLeft, g.loadTops[i], g.loadCaptionWidth, 270,
                  loadingCaptionNames[i])
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The legend at the upper left: the unit note, a symbol and a caption per point shown, then Nf, Nr
// and the micro-strain note.
void StrainWindow::buildLegend(const Plan& p) {
    const LayoutRow& r = p.r;
    const Geometry& g = p.g;
    unitNote_ = makeLabel(this, metric_ ? "All Distances are in Millimeters" : "All Distances are in inches", g.unitLeft,
                          g.unitTop, g.unitWidth, 270, p.stations ? p.sn.unitNoteLabel : r.unitNoteLabel);
    setBold(unitNote_);
    setColour(unitNote_, kValueColour);

    const char* legendNames[4] = {p.stations ? p.sn.overlayLegend : "Label20", "Label21", "Label22", "Label23"};
    int legendRow = 0;
    for (int point = 1; point <= 4; ++point) {
        if (!r.points[point - 1]) continue;
        const int top = g.legendTops[legendRow];
        auto* symbol = new PictureBox(this);
        symbol->setPicture(strainSymbol(kSymbols[point - 1]));
        symbol->setGeometry(twipsToPixels(g.legendSymbolLeft), twipsToPixels(top + g.legendSymbolDy), 28, 22);
        const char* caption = point == 2 ? r.point2Legend : point == 3 ? r.point3Legend : kLegend[point - 1];
        if (p.stations && point == 2) caption = "::Tensile strain at the bottom of the Old AC layer";
        if (p.stations && point == 3) caption = "::Tensile strain at the bottom of the bituminous base layer";
        makeLabel(this, caption, g.legendLeft, top, g.legendWidth, g.legendHeight, legendNames[point - 1]);
        ++legendRow;
    }
    setBold(makeLabel(this, "Nf", g.nfLeft, g.nfTop, 420, 270, "Label26"));
    makeLabel(this, ":Allowable Fatigue Life, ESALs", g.nfCaptionLeft, g.nfTop, g.nfCaptionWidth, 270, "Label24");
    setBold(makeLabel(this, "Nr", g.nfLeft, g.nrTop, 420, 270, "Label27"));
    makeLabel(this, ":Allowable Rutting Life, ESALs", g.nfCaptionLeft, g.nrTop, g.nfCaptionWidth, 270, "Label25");
    auto* micro = new PictureBox(this);
    micro->setPicture(strainSymbol({}));
    micro->setGeometry(twipsToPixels(g.microSymbolLeft), twipsToPixels(g.microTop - 30), 24, 22);
    Label* microNote = makeLabel(this, p.stations ? "values are in Micro strains" : r.microNote, g.microLeft, g.microTop,
                                 g.microWidth, 270, p.stations ? p.sn.microNoteLabel : "Label35");
    setBold(microNote);
    setColour(microNote, kValueColour);
}

// The depth marks laid on the drawing, each on the colour of its layer, and the spacing's "S" where
// it is a label. They come after the legend, whose longest lines they cover where the two meet.
void StrainWindow::buildDepthMarks(const Plan& p) {
    const LayoutRow& r = p.r;
    const Geometry& g = p.g;
    for (int point = 1; point <= 4; ++point) {
        if (!r.depthMarks[point - 1]) continue;
        const int band = pointBand(r, point);
        auto* mark = makeLabel(this, r.depthMarks[point - 1], g.markLeft,
                               g.drawingTop + (bandBottom(g.drawing, band) - 16) * 15, 360, 210);
        mark->setAutoFillBackground(true);
        QPalette pal = mark->palette();
        pal.setColor(QPalette::Window, kBandColours[band]);
        pal.setColor(QPalette::WindowText, kBandColours[band].lightness() > 128 ? Qt::black : Qt::cyan);
        mark->setPalette(pal);
        mark->setAlignment(Qt::AlignCenter);
        Label19[point - 1] = mark;
    }
    if (r.spacingMarkLabel)
        makeLabel(this, "S", g.drawingLeft + ((g.drawing.tire1 + g.drawing.tire2) / 2 - 6) * 15, g.drawingTop, 180, 210,
                  "Label30")
            ->setAlignment(Qt::AlignCenter);
}

// The table: season heads, then per point shown a strain row and a life row with the point's depth
// caption and depth, its symbol and its life head; the outer box and the rules behind them all.
void StrainWindow::buildTable(const Plan& p) {
    const LayoutRow& r = p.r;
    const Geometry& g = p.g;
    auto* grid = new QFrame(client());
    grid->setFrameShape(QFrame::Box);
    grid->lower();
    const char* headNames[4] = {"Label1", "Label2", "Label3", "Label4"};
    for (int s = 0; s < 4; ++s) {
        Label* head = makeLabel(this, kSeasons[s], g.headLefts[s], g.headTop, g.headWidth, g.headHeight, headNames[s]);
        QFont f = head->font();
        f.setPointSize(g.headFontPoints);
        head->setFont(f);
        head->setAlignment(Qt::AlignCenter);
    }
    int tableRow = 0;
    for (int point = 1; point <= 4; ++point) {
        if (!r.points[point - 1]) continue;
        const int top = g.rowTops[2 * tableRow], lifeTop = g.rowTops[2 * tableRow + 1];
        depthCaption_[point - 1] = makeLabel(this, r.depthCaptions[point - 1], g.depthLeft, top, g.depthWidth,
                                             g.rowHeight, p.stations ? kDepthCaptionNames[point - 1] : nullptr);
        depthCaption_[point - 1]->setAlignment(Qt::AlignCenter);
        depth_[point - 1] = makeLabel(this, {}, g.depthLeft, lifeTop, g.depthWidth, g.rowHeight,
                                      QString("Label%1").arg(9 + point).toLatin1().constData());
        depth_[point - 1]->setAlignment(Qt::AlignCenter);
        setColour(depth_[point - 1], kValueColour);
        auto* symbol = new PictureBox(this);
        symbol->setPicture(strainSymbol(kSymbols[point - 1]));
        symbol->setGeometry(twipsToPixels(g.symbolLeft), twipsToPixels(top), 28, 22);
        Label6[point - 1] = makeLabel(this, kLifeHeads[point - 1], g.rowHeadLeft, lifeTop, g.rowHeadWidth, g.rowHeight);
        Label6[point - 1]->setAlignment(Qt::AlignCenter);
        for (int s = 0; s < 4; ++s) {
            for (int k = 0; k < 2; ++k) {
                auto* box = new TextBox(this);
                box->setReadOnly(true);
                box->Move(g.cellLefts[s], g.rowTops[2 * tableRow + k] + g.cellInset, g.cellWidth, g.cellHeight);
                box->setAlignment(Qt::AlignCenter);
                setColour(box, kValueColour);
                (k == 0 ? strainBoxes(point) : lifeBoxes(point))[s] = box;
            }
        }
        ++tableRow;
    }
    const int tableBottom = g.rowTops[2 * tableRow - 1] + g.rowHeight;
    grid->setGeometry(twipsToPixels(g.depthLeft - 30), twipsToPixels(g.headTop - 30),
                      twipsToPixels(g.tableRight - g.depthLeft + 30), twipsToPixels(tableBottom - g.headTop + 60));
    // Rules between the points and beside the depth and row-head columns.
    for (int i = 0; i <= tableRow; ++i) {
        auto* rule = new QFrame(client());
        rule->setFrameShape(QFrame::HLine);
        const int y = i < tableRow ? g.rowTops[2 * i] : tableBottom;
        rule->setGeometry(twipsToPixels(g.depthLeft), twipsToPixels(y) - 1, twipsToPixels(g.ruleRight - g.depthLeft), 2);
        rule->lower();
    }
    for (int x : g.columnRules) {
        auto* rule = new QFrame(client());
        rule->setFrameShape(QFrame::VLine);
        rule->setGeometry(twipsToPixels(x) - 1, twipsToPixels(g.headTop), 2, twipsToPixels(tableBottom - g.headTop));
        rule->lower();
    }
}

// The buttons in one row at the bottom.
void StrainWindow::buildButtons(const Plan& p) {
    const Geometry& g = p.g;
    const auto button = [&](CommandButton*& b, const char* caption, const char* designed, int i,
                            void (StrainWindow::*click)()) {
        b = new CommandButton(this, caption);
        b->Move(g.buttons[i][0], g.buttonTop, g.buttons[i][1], g.buttonHeight);
        b->setObjectName(designed);
        connect(b, &CommandButton::Click, this, click);
    };
    if (p.stations) {
        button(Command3, "Go To First Station", "Command3", 0, &StrainWindow::Command3_Click);
        button(Command4, "Print this Form", "Command4", 1, &StrainWindow::Command4_Click);
        button(Command2, "Print a Report  for Strains", "Command2", 2, &StrainWindow::Command2_Click);
        button(Command1, "OK", "Command1", 3, &StrainWindow::Command1_Click);
        button(cmd_next, "Next Station", "cmd_next", 4, &StrainWindow::cmd_next_Click);
        return;
    }
    button(Command3, "Print this Form", "Command3", 0, &StrainWindow::Command3_Click);
    button(Command2, "Print a Report  for Strains", "Command2", 1, &StrainWindow::Command2_Click);
    button(Command1, "OK", "Command1", 2, &StrainWindow::Command1_Click);
}

void StrainWindow::Form_Load() {
    CenterForm(*this);
    if (source_ == StrainSource::Multiple) {
        Command3->setEnabled(false);
        sharedState().StationIndex = 1;
        ShowStation(1);
        return;
    }
    showSingle();
}

void StrainWindow::showSingle() {
    const StrainResultRecord& res = sharedState().StrainResult;
    const std::array<Value, 5>* strains[4] = {&res.StrainEt1, &res.StrainEt2, &res.StrainEt3, &res.StrainEc};
    const std::array<Value, 5>* lives[4] = {&res.LifeNf1, &res.LifeNf2, &res.LifeNf3, &res.LifeNr};
    const Value* depths[4] = {&res.DepthZ1, &res.DepthZ2, &res.DepthZ3, &res.DepthZ4};
    const double factor = metric_ ? units::kMmPerInch : 1.0;

    // The strains as the engine gave them, every digit; the lives to three digits.
    for (int point = 1; point <= 4; ++point) {
        if (!showsPoint(point)) continue;
        for (int i = 0; i < 4; ++i) {
            strainBoxes(point)[i]->setText(
                QString::fromStdString(textfile::plainForm((*strains[point - 1])[i + 1].number())));
            lifeBoxes(point)[i]->setText(
                QString::fromStdString(textfile::formatNumber((*lives[point - 1])[i + 1].number(), "0.00E+00")));
        }
    }
    // A value the run did not give shows "N/A".
    for (int i = 0; i < 4; ++i)
        for (auto* boxes : {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8})
            if (TextBox* box = (*boxes)[i]; box && readsAsZero(box->text())) box->setText(QStringLiteral("N/A"));
    // Depths to a tenth; a depth that shows as zero was not analysed.
    for (int point = 1; point <= 4; ++point) {
        if (Label* l = depth_[point - 1]) {
            l->setCaption(QString::fromStdString(textfile::formatNumber(depths[point - 1]->number() * factor, ".0")));
            if (readsAsZero(l->Caption())) l->setCaption(QStringLiteral("N/A"));
        }
    }
    overlay_->setCaption(
        QString::fromStdString(textfile::plainForm(sharedState().OverlayResult.OverlayThickness.number() * factor)));

    // Thicknesses and loading as typed on the data-entry windows of this unit system.
    frmpave& pave = twin<frmpave, frmpave_Metric>(metric_);
    const QString thicknessUnit = metric_ ? " mm" : " in";
    for (int i = 0; i < 3; ++i)
        if (thickness_[i]) thickness_[i]->setCaption(pave.Text3[i + 1]->text() + thicknessUnit);
    showLoading();
}

void StrainWindow::showLoading() {    // The dual-tire load, spacing and pressure as typed on the general-data form.
    const FRMGEN& general = twin<FRMGEN, FRMGEN_Metric>(metric_);
    const std::array<QString, 3> loading = {general.Text1[0]->text(), general.Text1[1]->text(), general.Text1[2]->text()};
    const QString spacingUnit = metric_ ? QStringLiteral(" mm") : QString::fromLatin1(row(layout_).spacingUnit);
    loading_[0]->setCaption(loading[0] + (metric_ ? " kN" : " Ib"));
    loading_[1]->setCaption(loading[1] + spacingUnit);
    loading_[2]->setCaption(loading[2] + (metric_ ? " kPa" : " psi"));
}

namespace {
using reports::locationEntry;
// A value through a conversion to text; a value the run did not store shows nothing, so that it
// cannot be read as a depth or a life of zero.
template <class Show>
QString shown(const Value& v, Show&& show) {
    if (v.isEmpty()) return {};
    return QString::fromStdString(show(v.number()));
}
}  // namespace

void StrainWindow::ShowStation(int k) {
    const LocationResultsRecord& res = sharedState().LocationResults;
    const bool inRange = k >= 1 && k <= reports::heldStations(sharedState());
    const int at = inRange ? k : -1;  // no station beyond the run's is read
    const ValueGrid* strains[4] = {&res.LocStrainEt1, &res.LocStrainEt2, &res.LocStrainEt3, &res.LocStrainEc};
    const ValueGrid* lives[4] = {&res.LocLifeNf1, &res.LocLifeNf2, &res.LocLifeNf3, &res.LocLifeNr};
    const std::vector<Value>* depths[4] = {&res.LocDepthZ1, &res.LocDepthZ2, &res.LocDepthZ3, &res.LocDepthZ4};
    const double factor = metric_ ? units::kMmPerInch : 1.0;
    const auto plain = [factor](double v) { return textfile::plainForm(v * factor); };
    const auto depth = [factor](double v) { return textfile::formatNumber(v * factor, ".0"); };
    const auto life = [](double v) { return textfile::formatNumber(v, "0.00E+00"); };
    const auto strain = [](double v) { return textfile::plainForm(v); };

    for (int point = 1; point <= 4; ++point) {
        if (!showsPoint(point)) continue;
        for (int i = 0; i < 4; ++i) {
            strainBoxes(point)[i]->setText(shown(locationEntry(*strains[point - 1], i + 1, at), strain));
            lifeBoxes(point)[i]->setText(shown(locationEntry(*lives[point - 1], i + 1, at), life));
        }
        depth_[point - 1]->setCaption(shown(locationEntry(*depths[point - 1], at), depth));
    }
    overlay_->setCaption(shown(locationEntry(res.LocOverlay, at), plain));
    for (int i = 0; i < 3; ++i)
        if (thickness_[i]) thickness_[i]->setCaption(shown(locationEntry(res.LocThickness, i + 1, at), plain));
    showLoading();
    station_->setCaption(QString::number(k));
    milePost_->setCaption(QString::fromStdString(locationEntry(res.LocMilePost, at).text()));
}

void StrainWindow::Command1_Click() {
    if (source_ == StrainSource::Multiple) sharedState().StationIndex = 1;
    Unload();
}

void StrainWindow::Command2_Click() { printStrainReport(objectName()); }

void StrainWindow::Command3_Click() {
    if (source_ == StrainSource::Single) {
        printThisForm(*this);
        return;
    }
    // Go To First Station.
    sharedState().StationIndex = 1;
    cmd_next->setEnabled(true);
    Command3->setEnabled(false);
    ShowStation(1);
}

void StrainWindow::Command4_Click() { printThisForm(*this); }

void StrainWindow::cmd_next_Click() {
    SharedState& s = sharedState();
    const int next = static_cast<int>(s.StationIndex.number()) + 1;
    s.StationIndex = next;
    Command3->setEnabled(true);
    if (next <= reports::heldStations(s)) {
        ShowStation(next);
        return;
    }
    services().MsgBox("This is the last station", vbOKOnly);
    cmd_next->setEnabled(false);
}

// ---------------------------------------------------------------- opening

std::optional<StrainLayout> strainLayoutFor(bool metric) {
    frmpave& pave = twin<frmpave, frmpave_Metric>(metric);
    frmmat& mat = twin<frmmat, frmmat_Metric>(metric);
    const bool bituminous = mat.Option2[3]->Value();
    if (pave.Option1[0]->Value()) return bituminous ? StrainLayout::BsAndSbsBituminous : StrainLayout::BsAndSbs;
    if (pave.Option1[1]->Value()) return bituminous ? StrainLayout::BsOnlyBituminous : StrainLayout::BsOnly;
    if (pave.Option1[2]->Value()) return StrainLayout::FullAc;
    return std::nullopt;
}

namespace {
template <class W>
StrainWindow& fresh() {
    forms().unload<W>();
    return form<W>();
}
using Loader = StrainWindow& (*)();
// By source, unit system and layout.
const Loader kLoaders[2][2][5] = {
    {{fresh<frm_strains>, fresh<frm_strainsN>, fresh<frm_strains3lay>, fresh<frm_strains3layN>, fresh<frm_strains2layN>},
     {fresh<frm_StrMet>, fresh<frm_StrMetN>, fresh<frm_StrMet3lay>, fresh<frm_StrMet3layN>, fresh<frm_StrMet2layN>}},
    {{fresh<frm_strainsM>, fresh<frm_strainsNM>, fresh<frm_strains3layM>, fresh<frm_strains3layNM>,
      fresh<frm_strains2layNM>},
     {fresh<frm_StrMetM>, fresh<frm_StrMetNM>, fresh<frm_StrMet3layM>, fresh<frm_StrMet3layNM>, fresh<frm_StrMet2layNM>}},
};
}  // namespace

StrainWindow& freshStrainWindow(StrainLayout layout, bool metric, StrainSource source) {
    return kLoaders[source == StrainSource::Multiple][metric][static_cast<int>(layout)]();
}

void showStationStrainWindow(bool metric) {
    const auto layout = strainLayoutFor(metric);
    // Nothing to step through before a run has completed a location.
    if (!layout || reports::heldStations(sharedState()) < 1) return;
    freshStrainWindow(*layout, metric, StrainSource::Multiple).showModal();
}

void showStrainWindow(bool metric) {
    if (const auto layout = strainLayoutFor(metric)) freshStrainWindow(*layout, metric, StrainSource::Single).showModal();
}

}  // namespace korvex
