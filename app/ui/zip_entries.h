#pragma once
// The entries of a zip archive held in memory: a small reader of stored and deflated entries,
// found through the central directory. It reads the workbooks the program builds.
#include <QByteArray>
#include <QString>
#include <map>
#include <optional>

namespace korvex {

// The entries by name; nothing when the bytes are not a whole zip archive this reader understands
// (an entry cut short, a size or checksum that does not match its data, a method other than
// stored or deflated).
std::optional<std::map<QString, QByteArray>> zipEntries(const QByteArray& zip);

}  // namespace korvex
