#pragma once
// The face of a printed report. Its columns only line up in a fixed-pitch face, so the report takes
// "Courier New" where the machine has it, else a face of its design (Liberation Mono and Cousine,
// which have its widths and line spacing, or Nimbus Mono PS, whose lines are further apart), else
// the first fixed-pitch face the machine offers; never a proportional face. A face counts as
// fixed-pitch when every character a report prints has the same advance in it, whatever the face
// calls itself.
//
// Whichever face draws it, a report is laid out in the cells of Courier New at 10 points (below):
// a sheet holds as many lines, and a row as many characters, as those cells fit, so the same
// report breaks into the same sheets on every machine. A face whose own line spacing is larger
// still fits its 10-point glyphs into a cell's height; the preferred faces' advances are at most
// Courier New's.
#include <QFont>
#include <QString>
#include <QStringList>

namespace korvex {

// The report's size, and the cell of one character in Courier New at that size, in points: its
// line spacing (ascent 1705 and descent 615 of 2048 units to the em), the ascent from the top of
// a line to its baseline, and the advance (1229 of 2048).
inline constexpr int kReportPointSize = 10;
inline constexpr double kReportLineSpacing = kReportPointSize * (1705.0 + 615.0) / 2048.0;
inline constexpr double kReportAscent = kReportPointSize * 1705.0 / 2048.0;
inline constexpr double kReportAdvance = kReportPointSize * 1229.0 / 2048.0;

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
// face of its design there ("Liberation Mono", "Cousine", "Nimbus Mono PS", in that order), else
// the catalogue's first fixed-pitch family; empty when the catalogue has no fixed-pitch family at
// all.
QString chooseReportFamily(const FontCatalogue& catalogue);

// True when the characters a report prints (the printable ASCII range) all have the same advance
// in the font.
bool sameAdvanceForReportCharacters(const QFont& font);

// The report font: the chosen family at 10 points. It is chosen once per run of the program.
// Where the machine has no fixed-pitch face at all, the system's fixed font at 10 points is the
// best that can be done.
QFont reportFont();

}  // namespace korvex
