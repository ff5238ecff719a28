#pragma once
// The face of a printed report. Its columns only line up in a fixed-pitch face, and its pages are
// laid out for the line spacing of Courier New at 10 points, so the report takes "Courier New"
// where the machine has it, else a face with the same widths and line spacing, else the first
// fixed-pitch face the machine offers; never a proportional face. A face counts as fixed-pitch
// when every character a report prints has the same advance in it, whatever the face calls itself.
#include <QFont>
#include <QString>
#include <QStringList>

namespace korvex {

// The faces a machine offers, as the choice of the report face sees them.
class FontCatalogue {
public:
    virtual ~FontCatalogue() = default;
    // Family names, in the font database's order.
    virtual QStringList families() const = 0;
    // True when the family is there itself (not a substitute) and every report character has the
    // same advance in it.
    virtual bool fixedPitch(const QString& family) const = 0;
};

// The machine's fonts (QFontDatabase), measured at 10 points.
class SystemFontCatalogue : public FontCatalogue {
public:
    QStringList families() const override;
    bool fixedPitch(const QString& family) const override;
};

// The family the report is printed in, as the catalogue spells it: "Courier New", else the first
// face there with its widths and line spacing ("Liberation Mono", "Cousine", "Nimbus Mono PS", in
// that order), else the catalogue's first fixed-pitch family; empty when the catalogue has no
// fixed-pitch family at all.
QString chooseReportFamily(const FontCatalogue& catalogue);

// True when the characters a report prints (the printable ASCII range) all have the same advance
// in the font.
bool sameAdvanceForReportCharacters(const QFont& font);

// The report font: the chosen family at 10 points. It is chosen once per run of the program.
// Where the machine has no fixed-pitch face at all, the system's fixed font at 10 points is the
// best that can be done.
QFont reportFont();

}  // namespace korvex
