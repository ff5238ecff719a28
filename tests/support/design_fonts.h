#pragma once
// The faces the window tests measure, taken from the files the set-up installs (fonts-liberation2)
// rather than from whatever the machine's font configuration finds first: another Liberation
// release, an office suite's fonts or faces under the designed names give other pixels.
#include <QDir>
#include <QFontDatabase>
#include <QtGlobal>

namespace korvex::testing {

inline constexpr const char* kDesignFontFolder = "/usr/share/fonts/truetype/liberation2";

// Registers every face of the folder as the program's own, once per process. A face registered so
// takes the place of an installed face of the same family and style. Needs the application.
inline void useDesignFontFiles() {
    static const bool registered = [] {
        const QDir folder(kDesignFontFolder);
        const QStringList files = folder.entryList({"Liberation*.ttf"}, QDir::Files, QDir::Name);
        if (files.isEmpty()) qWarning("no font files in %s: install fonts-liberation2 (tools/setup.sh)", kDesignFontFolder);
        for (const QString& file : files)
            if (QFontDatabase::addApplicationFont(folder.filePath(file)) < 0)
                qWarning("the font file %s cannot be loaded", qPrintable(folder.filePath(file)));
        return true;
    }();
    (void)registered;
}

}  // namespace korvex::testing
