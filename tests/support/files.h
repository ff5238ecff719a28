#pragma once
// Files a test puts where the program reads them.
#include <QString>
#include <fstream>
#include <string>

namespace korvex::testing {

// Creates or replaces the file with exactly these bytes (no line-end translation).
inline void writeBytes(const QString& path, const std::string& bytes) {
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

}  // namespace korvex::testing
