/*
 * Parses a zip archive held in memory by finding the end-of-central-directory record, walking the
 * central directory's entries, following each to its local header and unpacking stored or
 * raw-deflated data, checked against its size and CRC-32; any bounds, signature, size or checksum
 * mismatch rejects the whole archive.
 */
#include "app/ui/zip_entries.h"

#include <zlib.h>

namespace korvex {

std::optional<std::map<QString, QByteArray>> zipEntries(const QByteArray& zip) {
    // Little-endian fields, as zip stores them.
    const auto u16 = [&](qsizetype at) -> quint32 { return quint8(zip[at]) | quint32(quint8(zip[at + 1])) << 8; };
    const auto u32 = [&](qsizetype at) -> quint32 { return u16(at) | u16(at + 2) << 16; };
    // The end-of-central-directory record, searched from the end (a comment may follow it).
    qsizetype end = -1;
    // The record is 22 bytes, with a comment of at most 65535 bytes after it, so only that span of
    // the tail is searched.
    for (qsizetype at = zip.size() - 22; at >= 0 && at >= zip.size() - 22 - 65535; --at)
        if (u32(at) == 0x06054b50) {
            end = at;
            break;
        }
    if (end < 0) return std::nullopt;
    // The entry count is at offset 10 of the record, and the central directory's start is at
    // offset 16.
    const quint32 count = u16(end + 10);
    qsizetype at = u32(end + 16);
    std::map<QString, QByteArray> entries;
    for (quint32 e = 0; e < count; ++e) {
        if (at < 0 || at + 46 > zip.size() || u32(at) != 0x02014b50) return std::nullopt;
        const quint32 method = u16(at + 10), crc = u32(at + 16), packed = u32(at + 20), size = u32(at + 24);
        const quint32 nameLength = u16(at + 28), extra = u16(at + 30), comment = u16(at + 32);
        const qsizetype local = u32(at + 42);
        if (at + 46 + qsizetype(nameLength) > zip.size()) return std::nullopt;
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // The next central entry follows this one's name, extra field and comment.
        at += 46 + nameLength + extra + comment;
        if (local + 30 > zip.size() || u32(local) != 0x04034b50) return std::nullopt;
        // The local header is 30 bytes plus its own name and extra lengths, which may differ from
        // the central entry's.
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        if (data + qsizetype(packed) > zip.size()) return std::nullopt;
        const QByteArray raw = zip.mid(data, packed);
        QByteArray out;
        if (method == 0) {
            if (packed != size) return std::nullopt;
            out = raw;
        } else if (method == 8) {
            // Sized from the central entry, so inflate must fill it exactly.
            out = QByteArray(qsizetype(size), '\0');
            z_stream z{};
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return std::nullopt;  // raw deflate, no header
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
            z.avail_in = packed;
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = size;
            const int result = inflate(&z, Z_FINISH);
            const uLong total = z.total_out;
            inflateEnd(&z);
            if (result != Z_STREAM_END || total != size) return std::nullopt;
        } else {
            return std::nullopt;
        }
        if (::crc32(::crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(out.constData()), uInt(out.size())) != crc)
            return std::nullopt;
        // A duplicate name keeps the later entry.
        entries[name] = out;
    }
    return entries;
}

}  // namespace korvex
