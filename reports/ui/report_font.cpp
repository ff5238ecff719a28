#include "reports/ui/report_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

namespace korvex {

namespace {

// Courier New, then the faces of its design, in the order they are preferred.
const QStringList& preferredFamilies() {
    static const QStringList f = {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                                  QStringLiteral("Cousine"), QStringLiteral("Nimbus Mono PS")};
    return f;
}

// The family without the foundry that the font database adds where two foundries share a name
// ("Liberation Mono [1ASC]").
QString bareFamily(const QString& family) {
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
    return (bracket < 0 ? family : family.left(bracket)).trimmed();
}

bool sameFamily(const QString& a, const QString& b) {
    return bareFamily(a).compare(bareFamily(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

QStringList SystemFontCatalogue::families() const { return QFontDatabase::families(); }

bool SystemFontCatalogue::fixedPitch(const QString& family) const {
    QFont font(family, kReportPointSize);
    // A family that is not there is replaced by another one: that one is not the family asked for.
    if (!sameFamily(QFontInfo(font).family(), family)) return false;
    return sameAdvanceForReportCharacters(font);
}

bool sameAdvanceForReportCharacters(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal cell = metrics.horizontalAdvance(QLatin1Char(' '));
    if (cell <= 0) return false;
    for (char c = '!'; c <= '~'; ++c)
        if (metrics.horizontalAdvance(QLatin1Char(c)) != cell) return false;
    return true;
}

QString chooseReportFamily(const FontCatalogue& catalogue) {
    const QStringList families = catalogue.families();
    const auto present = [&](const QString& wanted) -> QString {
        for (const QString& family : families)
            if (sameFamily(family, wanted) && catalogue.fixedPitch(family)) return family;
        return {};
    };
    for (const QString& wanted : preferredFamilies())
        if (const QString family = present(wanted); !family.isEmpty()) return family;
    for (const QString& family : families)
        if (catalogue.fixedPitch(family)) return family;
    return {};
}

QFont reportFont() {
    static const QString family = chooseReportFamily(SystemFontCatalogue());
    QFont font;
    if (family.isEmpty()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    } else {
        font = QFont(family);
        font.setStyleHint(QFont::TypeWriter);
    }
    font.setPointSize(kReportPointSize);
    font.setFixedPitch(true);
    return font;
}

}  // namespace korvex
