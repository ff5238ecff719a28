/*
 * Builds the window that offers the spreadsheet summary of the location results, with a drawn
 * picture of a small sheet, an Excel Summary button that saves a new workbook and an Exit button
 * that unloads the window. The same window serves both unit systems, so showExcelSummary ignores
 * its flag and shows it modally.
 */
#include "results/ui/form2.h"

#include <QPainter>
#include <QPixmap>

#include "results/ui/location_workbooks.h"

namespace korvex {

namespace {

// A small sheet of cells with a heading row, the window's picture.
QPixmap sheetPicture(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    const int rows = 5, columns = 4;
    // One pixel is kept back so the last grid lines fall inside the picture: a 101 by 51 picture
    // gives cells 25 wide and 10 high.
    const double h = (size.height() - 1) / double(rows), w = (size.width() - 1) / double(columns);
    p.fillRect(QRectF(0, 0, size.width(), h), QColor(0, 128, 64));
    p.setPen(QColor(128, 128, 128));
    for (int r = 0; r <= rows; ++r) p.drawLine(QPointF(0, r * h), QPointF(size.width() - 1, r * h));
    for (int c = 0; c <= columns; ++c) p.drawLine(QPointF(c * w, 0), QPointF(c * w, size.height() - 1));
    // A rising line of values across the cells.
    p.setPen(QPen(QColor(0, 0, 192), 2));
    // Each point sits at the middle of a column, its height given in rows from the top, so the
    // line rises overall from left to right.
    p.drawPolyline(QPolygonF({QPointF(w * 0.5, h * 4.5), QPointF(w * 1.5, h * 3.2), QPointF(w * 2.5, h * 3.8),
                              QPointF(w * 3.5, h * 1.6)}));
    return picture;
}

}  // namespace

Form2::Form2() : Form("Form2") {
    setCaption("Convert Output File to Excel");
    setClientSize(4485, 2535);
    client()->setFont(designFont("MS Sans Serif", 8.25));

    Label1 = new Label(this, "Choose Excel Summary to View The Moduli, The Overlay results and Damages");
    Label1->Move(90, 135, 3510, 750);
    Picture5 = new PictureBox(this);
    Picture5->Move(405, 1260, 1575, 855);
    Picture5->setPicture(sheetPicture(Picture5->size()));
    Command1 = new CommandButton(this, "Excel Summary");
    Command1->Move(3015, 1200, 1215, 495);
    Command2 = new CommandButton(this, "Exit");
    Command2->Move(3015, 1845, 1215, 495);

    connect(Command1, &CommandButton::Click, this, &Form2::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &Form2::Command2_Click);
}

void Form2::Form_Load() { CenterForm(*this); }

void Form2::Command1_Click() { saveNewWorkbook(locationSummaryWorkbook(), QStringLiteral("Excel Summary")); }

void Form2::Command2_Click() { Unload(); }

void showExcelSummary(bool) { form<Form2>().showModal(); }

}  // namespace korvex
