#include "results/ui/strain_window.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "app/project_data.h"
#include "app/textfile.h"
#include "app/ui/twips.h"
#include "app/units.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmmat.h"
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

constexpr int kClientWidth = 14400, kClientHeight = 7800;
constexpr int kDrawingLeft = 7200, kDrawingTop = 120;
// The drawing, in pixels: tires on top, then the bands.
constexpr int kDrawingWidth = 220, kBandTop = 64, kBandHeight = 30;
constexpr int kTableTop = 3600, kRowHeight = 330, kHeadHeight = 390;
constexpr int kDepthLeft = 120, kDepthWidth = 1500, kHeadLeft = 1620, kHeadWidth = 900, kSeasonLeft = 2520,
              kSeasonWidth = 1650;

// The bottom of band b (0 overlay ...) in drawing pixels.
int bandBottom(int band) { return kBandTop + (band + 1) * kBandHeight; }

// The band at whose bottom a point lies, for the layout's bands.
int pointBand(const LayoutRow& r, int point) {
    if (point < 4) return point - 1;
    int bands = 0;
    while (bands < 4 && r.bands[bands]) ++bands;
    return bands - 1;
}

// ---------------------------------------------------------------- pictures

// A Greek epsilon with its subscript ("t1", "c"), or a bare epsilon.
QPixmap epsilon(const QString& subscript) {
    QPixmap pm(36, 22);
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

void arrowHead(QPainter& p, QPointF tip, QPointF from) {
    const QLineF l(tip, from);
    QLineF a = l, b = l;
    a.setLength(6), b.setLength(6);
    a.setAngle(l.angle() + 25), b.setAngle(l.angle() - 25);
    p.drawPolygon(QPolygonF({tip, a.p2(), b.p2()}));
}

// The section: dual tires with their loads and spacing, the layer bands with their names, the
// subgrade caption, and yellow marks at the critical points.
QPixmap sectionDrawing(const LayoutRow& r, bool arrowsFromSurface) {
    int layers = 0;
    while (layers < 4 && r.bands[layers]) ++layers;
    QPixmap pm(kDrawingWidth, bandBottom(layers - 1) + 24);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int tire1 = 60, tire2 = 160;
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
    int bands = 0;
    for (; bands < 4 && r.bands[bands]; ++bands) {
        const QRectF band(0, kBandTop + bands * kBandHeight, kDrawingWidth, kBandHeight);
        p.fillRect(band, kBandColours[bands]);
        p.setPen(Qt::white);
        p.drawText(band.adjusted(70, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(r.bands[bands]));
    }
    p.setPen(Qt::black);
    p.drawText(QRectF(70, bandBottom(bands - 1), kDrawingWidth - 70, 22), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Subgrade"));
    // The dimension line of the thicknesses, with a tick at each layer boundary.
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawLine(QPointF(1, kBandTop), QPointF(1, bandBottom(bands - 1)));
    p.setPen(Qt::black);
    for (int b = 0; b <= bands; ++b) p.drawLine(QPointF(0, kBandTop + b * kBandHeight), QPointF(5, kBandTop + b * kBandHeight));
    // Critical points under the first tire.
    p.setPen(QPen(Qt::yellow, 2));
    p.setBrush(Qt::yellow);
    for (int point = 1; point <= 4; ++point) {
        if (!r.points[point - 1]) continue;
        const double y = bandBottom(pointBand(r, point));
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
            const double x = 26 + point * 6;
            const double y = bandBottom(pointBand(r, point));
            p.drawLine(QPointF(x, kBandTop), QPointF(x, y - 4));
            arrowHead(p, QPointF(x, y), QPointF(x, kBandTop));
        }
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

void StrainWindow::build() {
    const LayoutRow& r = row(layout_);
    const bool stations = source_ == StrainSource::Multiple;
    const StationNames& sn = stationNames(layout_);
    setCaption(QStringLiteral("Strains"));
    setClientSize(kClientWidth, kClientHeight);
    setFixedSize(size());

    // Names first that the window's table gives to value labels, so that no other label takes them.
    drawing_ = new PictureBox(this);
    drawing_->setObjectName(QString::fromLatin1(metric_ ? r.metricDrawing : r.drawing));
    drawing_->setPicture(sectionDrawing(r, layout_ == StrainLayout::BsAndSbsBituminous || layout_ == StrainLayout::BsAndSbs));
    drawing_->setGeometry(twipsToPixels(kDrawingLeft), twipsToPixels(kDrawingTop), drawing_->Picture().width(),
                          drawing_->Picture().height());

    const int bandLeftTwips = kDrawingLeft - 60;
    auto bandMiddle = [&](int band) { return kDrawingTop + (kBandTop + band * kBandHeight) * 15 + kBandHeight * 15 / 2 - 120; };
    // Thickness labels at the drawing's left edge, beside their bands.
    // The station column right of the table: its names go first, ahead of the legend's.
    if (stations) {
        const int left = kSeasonLeft + 4 * kSeasonWidth + 360;
        makeLabel(this, "Station No.", left, kTableTop + 600, 1800, 270, "Label34");
        station_ = makeLabel(this, {}, left, kTableTop + 900, 1800, 270, "Label35");
        makeLabel(this, "Mile Post", left, kTableTop + 1500, 1800, 270, "Label36");
        milePost_ = makeLabel(this, {}, left, kTableTop + 1800, 1800, 270, "Label37");
        for (Label* l : {station_, milePost_}) setColour(l, Qt::red);
    }
    overlay_ = makeLabel(this, {}, bandLeftTwips - 1500, bandMiddle(0), 1380, 240,
                         stations ? sn.overlayLabel : r.overlayLabel);
    overlay_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setColour(overlay_, kValueColour);
    const auto& thicknessNames = stations ? sn.thicknessLabels : metric_ ? r.metricThicknessLabels : r.thicknessLabels;
    for (int i = 0; i < 3; ++i) {
        if (!thicknessNames[i]) continue;
        thickness_[i] = makeLabel(this, {}, bandLeftTwips - 1500, bandMiddle(i + 1), 1380, 240, thicknessNames[i]);
        thickness_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setColour(thickness_[i], kValueColour);
    }
    // The loading at the upper right.
    const char* loadingCaptions[3] = {"Load=", "Dual Spacing=", "Tire Pressure="};
    const char* loadingCaptionNames[3] = {stations ? sn.loadCaption : "Label34", "Label15", "Label16"};
    const int loadLeft = kDrawingLeft + kDrawingWidth * 15 + 240;
    for (int i = 0; i < 3; ++i) {
        loading_[i] = makeLabel(this, {}, loadLeft + 1440, 240 + i * 360, 1900, 270, r.loadingLabels[i]);
    }
    for (int i = 0; i < 3; ++i)
        makeLabel(this, loadingCaptions[i], loadLeft, 240 + i * 360, 1440, 270, loadingCaptionNames[i])
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Depth labels of the table (names before the legend's).
    int tableRow = 0;
    for (int point = 1; point <= 4; ++point) {
        if (!r.points[point - 1]) continue;
        const int top = kTableTop + kHeadHeight + tableRow * 2 * kRowHeight;
        depth_[point - 1] = makeLabel(this, {}, kDepthLeft, top + kRowHeight, kDepthWidth, kRowHeight,
                                      QString("Label%1").arg(9 + point).toLatin1().constData());
        depth_[point - 1]->setAlignment(Qt::AlignCenter);
        setColour(depth_[point - 1], kValueColour);
        ++tableRow;
    }
    // The unit note.
    unitNote_ = makeLabel(this, metric_ ? "All Distances are in Millimeters" : "All Distances are in inches", 120,
                          2160, 4200, 270, stations ? sn.unitNoteLabel : r.unitNoteLabel);
    setBold(unitNote_);
    setColour(unitNote_, kValueColour);

    // Legend: a symbol and a caption per point shown, then Nf, Nr and the micro-strain note.
    const char* legendNames[4] = {stations ? sn.overlayLegend : "Label20", "Label21", "Label22", "Label23"};
    int legendRow = 0;
    for (int point = 1; point <= 4; ++point) {
        if (!r.points[point - 1]) continue;
        const int top = 120 + legendRow * 330;
        auto* symbol = new PictureBox(this);
        symbol->setPicture(epsilon(kSymbols[point - 1]));
        symbol->setGeometry(twipsToPixels(120), twipsToPixels(top), 36, 22);
        const char* caption = point == 2 ? r.point2Legend : point == 3 ? r.point3Legend : kLegend[point - 1];
        if (stations && point == 2) caption = "::Tensile strain at the bottom of the Old AC layer";
        if (stations && point == 3) caption = "::Tensile strain at the bottom of the bituminous base layer";
        makeLabel(this, caption, 720, top + 30, 6300, 270, legendNames[point - 1]);
        ++legendRow;
    }
    const int nfTop = 120 + legendRow * 330 + 60;
    setBold(makeLabel(this, "Nf", 240, nfTop, 420, 270, "Label26"));
    makeLabel(this, ":Allowable Fatigue Life, ESALs", 720, nfTop, 4200, 270, "Label24");
    setBold(makeLabel(this, "Nr", 240, nfTop + 300, 420, 270, "Label27"));
    makeLabel(this, ":Allowable Rutting Life, ESALs", 720, nfTop + 300, 4200, 270, "Label25");
    unitNote_->move(twipsToPixels(120), twipsToPixels(nfTop + 660));
    auto* micro = new PictureBox(this);
    micro->setPicture(epsilon({}));
    micro->setGeometry(twipsToPixels(120), twipsToPixels(nfTop + 960), 36, 22);
    Label* microNote = makeLabel(this, stations ? "values are in Micro strains" : r.microNote, 720, nfTop + 990, 4200, 270, stations ? sn.microNoteLabel : "Label35");
    setBold(microNote);
    setColour(microNote, kValueColour);

    // Depth marks on the drawing, at the left, each on the colour of its layer.
    for (int point = 1; point <= 4; ++point) {
        if (!r.depthMarks[point - 1]) continue;
        const int band = pointBand(r, point);
        auto* mark = makeLabel(this, r.depthMarks[point - 1], kDrawingLeft + 60,
                               kDrawingTop + (bandBottom(band) - 16) * 15, 360, 210);
        mark->setAutoFillBackground(true);
        QPalette pal = mark->palette();
        pal.setColor(QPalette::Window, kBandColours[band]);
        pal.setColor(QPalette::WindowText, Qt::cyan);
        mark->setPalette(pal);
        mark->setAlignment(Qt::AlignCenter);
        Label19[point - 1] = mark;
    }
    if (r.spacingMarkLabel)
        makeLabel(this, "S", kDrawingLeft + (110 - 6) * 15, kDrawingTop, 180, 210, "Label30")->setAlignment(Qt::AlignCenter);

    // The table: season heads, then per point a strain row and a life row.
    auto* grid = new QFrame(client());
    grid->setFrameShape(QFrame::Box);
    grid->lower();
    const char* headNames[4] = {"Label1", "Label2", "Label3", "Label4"};
    for (int s = 0; s < 4; ++s) {
        Label* head = makeLabel(this, kSeasons[s], kSeasonLeft + s * kSeasonWidth, kTableTop, kSeasonWidth,
                                kHeadHeight, headNames[s]);
        QFont f = head->font();
        f.setPointSize(12);
        head->setFont(f);
        head->setAlignment(Qt::AlignCenter);
    }
    tableRow = 0;
    for (int point = 1; point <= 4; ++point) {
        if (!r.points[point - 1]) continue;
        const int top = kTableTop + kHeadHeight + tableRow * 2 * kRowHeight;
        depthCaption_[point - 1] = makeLabel(this, r.depthCaptions[point - 1], kDepthLeft, top, kDepthWidth, kRowHeight,
                                             stations ? kDepthCaptionNames[point - 1] : nullptr);
        depthCaption_[point - 1]->setAlignment(Qt::AlignCenter);
        auto* symbol = new PictureBox(this);
        symbol->setPicture(epsilon(kSymbols[point - 1]));
        symbol->setGeometry(twipsToPixels(kHeadLeft + 240), twipsToPixels(top), 36, 22);
        Label6[point - 1] = makeLabel(this, kLifeHeads[point - 1], kHeadLeft, top + kRowHeight, kHeadWidth, kRowHeight);
        Label6[point - 1]->setAlignment(Qt::AlignCenter);
        for (int s = 0; s < 4; ++s) {
            for (int k = 0; k < 2; ++k) {
                auto* box = new TextBox(this);
                box->setReadOnly(true);
                box->Move(kSeasonLeft + s * kSeasonWidth + 30, top + k * kRowHeight + 15, kSeasonWidth - 60,
                          kRowHeight - 30);
                box->setAlignment(Qt::AlignCenter);
                setColour(box, kValueColour);
                (k == 0 ? strainBoxes(point) : lifeBoxes(point))[s] = box;
            }
        }
        ++tableRow;
    }
    const int tableBottom = kTableTop + kHeadHeight + tableRow * 2 * kRowHeight;
    grid->setGeometry(twipsToPixels(kDepthLeft - 30), twipsToPixels(kTableTop - 30),
                      twipsToPixels(kSeasonLeft + 4 * kSeasonWidth - kDepthLeft + 60),
                      twipsToPixels(tableBottom - kTableTop + 60));
    // Rules between the rows and columns of the table.
    for (int i = 0; i <= tableRow; ++i) {
        auto* rule = new QFrame(client());
        rule->setFrameShape(QFrame::HLine);
        rule->setGeometry(twipsToPixels(kDepthLeft), twipsToPixels(kTableTop + kHeadHeight + i * 2 * kRowHeight) - 1,
                          twipsToPixels(kSeasonLeft + 4 * kSeasonWidth - kDepthLeft), 2);
        rule->lower();
    }
    for (int x : {kHeadLeft, kSeasonLeft, kSeasonLeft + kSeasonWidth, kSeasonLeft + 2 * kSeasonWidth,
                  kSeasonLeft + 3 * kSeasonWidth}) {
        auto* rule = new QFrame(client());
        rule->setFrameShape(QFrame::VLine);
        rule->setGeometry(twipsToPixels(x) - 1, twipsToPixels(kTableTop), 2, twipsToPixels(tableBottom - kTableTop));
        rule->lower();
    }

    // Buttons in one row at the bottom.
    const int buttonTop = kClientHeight - 660;
    if (stations) {
        // Go To First Station, Print this Form, the report, OK, Next Station.
        Command3 = new CommandButton(this, "Go To First Station");
        Command3->Move(240, buttonTop, 2520, 450);
        Command3->setObjectName("Command3");
        Command4 = new CommandButton(this, "Print this Form");
        Command4->Move(3000, buttonTop, 2400, 450);
        Command4->setObjectName("Command4");
        Command2 = new CommandButton(this, "Print a Report  for Strains");
        Command2->Move(5640, buttonTop, 3000, 450);
        Command2->setObjectName("Command2");
        Command1 = new CommandButton(this, "OK");
        Command1->Move(8880, buttonTop, 1800, 450);
        Command1->setObjectName("Command1");
        cmd_next = new CommandButton(this, "Next Station");
        cmd_next->Move(10920, buttonTop, 2400, 450);
        cmd_next->setObjectName("cmd_next");
        connect(Command1, &CommandButton::Click, this, &StrainWindow::Command1_Click);
        connect(Command2, &CommandButton::Click, this, &StrainWindow::Command2_Click);
        connect(Command3, &CommandButton::Click, this, &StrainWindow::Command3_Click);
        connect(Command4, &CommandButton::Click, this, &StrainWindow::Command4_Click);
        connect(cmd_next, &CommandButton::Click, this, &StrainWindow::cmd_next_Click);
        return;
    }
    Command3 = new CommandButton(this, "Print this Form");
    Command3->Move(2400, buttonTop, 2400, 450);
    Command3->setObjectName("Command3");
    Command2 = new CommandButton(this, "Print a Report  for Strains");
    Command2->Move(5400, buttonTop, 3000, 450);
    Command2->setObjectName("Command2");
    Command1 = new CommandButton(this, "OK");
    Command1->Move(9000, buttonTop, 1800, 450);
    Command1->setObjectName("Command1");
    connect(Command1, &CommandButton::Click, this, &StrainWindow::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &StrainWindow::Command2_Click);
    connect(Command3, &CommandButton::Click, this, &StrainWindow::Command3_Click);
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
// An element of a station's results, or null where the run left none.
const Value* held(const std::vector<Value>& v, int k) {
    return k >= 0 && static_cast<std::size_t>(k) < v.size() ? &v[static_cast<std::size_t>(k)] : nullptr;
}
const Value* held(const ValueGrid& g, int row, int k) {
    return row >= 0 && static_cast<std::size_t>(row) < g.rows() && k >= 0 && static_cast<std::size_t>(k) < g.cols()
               ? &g(static_cast<std::size_t>(row), static_cast<std::size_t>(k))
               : nullptr;
}
// A value through a conversion to text; a value the run did not store shows nothing, so that it
// cannot be read as a depth or a life of zero.
template <class Show>
QString shown(const Value* v, Show&& show) {
    if (!v || v->isEmpty()) return {};
    return QString::fromStdString(show(v->number()));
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
            strainBoxes(point)[i]->setText(shown(held(*strains[point - 1], i + 1, at), strain));
            lifeBoxes(point)[i]->setText(shown(held(*lives[point - 1], i + 1, at), life));
        }
        depth_[point - 1]->setCaption(shown(held(*depths[point - 1], at), depth));
    }
    overlay_->setCaption(shown(held(res.LocOverlay, at), plain));
    for (int i = 0; i < 3; ++i)
        if (thickness_[i]) thickness_[i]->setCaption(shown(held(res.LocThickness, i + 1, at), plain));
    showLoading();
    station_->setCaption(QString::number(k));
    const Value* post = held(res.LocMilePost, at);
    milePost_->setCaption(post ? QString::fromStdString(post->text()) : QString());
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
template <class Us, class Metric>
void showFresh(bool metric) {
    // Each opening builds the window afresh from the data as they stand.
    if (metric) {
        forms().unload<Metric>();
        form<Metric>().showModal();
    } else {
        forms().unload<Us>();
        form<Us>().showModal();
    }
}
}  // namespace

void showStationStrainWindow(bool metric) {
    const auto layout = strainLayoutFor(metric);
    // Nothing to step through before a run has completed a location.
    if (!layout || reports::heldStations(sharedState()) < 1) return;
    switch (*layout) {
    case StrainLayout::BsAndSbsBituminous: showFresh<frm_strainsM, frm_StrMetM>(metric); break;
    case StrainLayout::BsAndSbs: showFresh<frm_strainsNM, frm_StrMetNM>(metric); break;
    case StrainLayout::BsOnlyBituminous: showFresh<frm_strains3layM, frm_StrMet3layM>(metric); break;
    case StrainLayout::BsOnly: showFresh<frm_strains3layNM, frm_StrMet3layNM>(metric); break;
    case StrainLayout::FullAc: showFresh<frm_strains2layNM, frm_StrMet2layNM>(metric); break;
    }
}

void showStrainWindow(bool metric) {
    const auto layout = strainLayoutFor(metric);
    if (!layout) return;
    switch (*layout) {
    case StrainLayout::BsAndSbsBituminous: showFresh<frm_strains, frm_StrMet>(metric); break;
    case StrainLayout::BsAndSbs: showFresh<frm_strainsN, frm_StrMetN>(metric); break;
    case StrainLayout::BsOnlyBituminous: showFresh<frm_strains3lay, frm_StrMet3lay>(metric); break;
    case StrainLayout::BsOnly: showFresh<frm_strains3layN, frm_StrMet3layN>(metric); break;
    case StrainLayout::FullAc: showFresh<frm_strains2layN, frm_StrMet2layN>(metric); break;
    }
}

}  // namespace korvex
