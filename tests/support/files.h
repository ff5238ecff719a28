#pragma once
// Files a test puts where the program reads them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <fstream>
#include <string>

namespace korvex::testing {

// Creates or replaces the file with exactly these bytes (no line-end translation).
inline void writeBytes(const QString& path, const std::string& bytes) {
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

// A name that reaches `target` through a chain of 41 symbolic links made beside it (link0`suffix`
// to link40`suffix`): more links than any path may take, so nothing can be written through it,
// whoever runs the program. Empty when a link could not be made.
inline QString pastTheLinkLimit(const QString& target, const QString& suffix) {
    const QDir dir = QFileInfo(target).dir();
    QString chain = target;
    for (int i = 0; i <= 40; ++i) {
        const QString link = dir.filePath(QString("link%1%2").arg(i).arg(suffix));
        if (!QFile::link(chain, link)) return {};
        chain = link;
    }
    return chain;
}

}  // namespace korvex::testing
