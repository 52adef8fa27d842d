// Writes ZIP archives for tests: deflated and stored members, the 264-byte extra field the restore engine
// reads (file-system code and directory), data descriptors, comments, spanned disks, and damage options.
#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

namespace tarvos::test {

// The extra field the restore engine expects: the 8-byte file-system code and the 256-byte directory.
QByteArray restoreExtra(const QByteArray &fileSystem, const QByteArray &directory);

struct ZipMember
{
    QByteArray name; // "/" separated as ZIP tools write it
    QByteArray contents;
    int method = 8; // 8 deflate, 0 stored
    QByteArray extra = restoreExtra("zub", "");
    quint32 externalAttributes = 0x20;
    quint8 hostSystem = 0;       // 0 MS-DOS, 3 Unix (creator byte of "version made by")
    quint16 dosTime = 0x6000;    // 12:00:00
    quint16 dosDate = 0x5821;    // 2024-01-01
    bool dataDescriptor = false; // sizes and CRC after the data, zeros in the local header
    quint16 flags = 0;           // further general-purpose flag bits (bit 11: UTF-8 names)

    // Damage options.
    std::optional<quint32> crc;              // CRC-32 in both headers instead of the real one
    std::optional<quint32> uncompressedSize; // in both headers
    std::optional<QByteArray> centralName;   // name in the central directory
    std::optional<QByteArray> data;          // the member's data as stored instead of the real one
    bool flipDeflateByte = false;
    bool badLocalSignature = false;
    int localOffsetDelta = 0; // added to the central directory's local header offset
    bool unlisted = false;    // written as a local member only, left out of the central directory
};

class ZipWriter
{
public:
    QList<ZipMember> members;
    QByteArray comment;
    bool omitEndRecord = false;
    std::optional<quint16> entryCount; // in the end record instead of the number of listed members

    ZipMember &add(const QByteArray &name, const QByteArray &contents);
    // A folder: stored without data, its name ending in "/", with the folder's attribute.
    ZipMember &addDirectory(const QByteArray &name);
    QByteArray build() const;
    // The archive as the disks of a spanned set: the first starts with the spanning signature, offsets and
    // disk numbers count per disk; every disk but the last holds `diskSize` bytes.
    QList<QByteArray> buildSpanned(qint64 diskSize) const;

private:
    QByteArray buildWith(qint64 diskSize, QList<QByteArray> *disks) const;
};

} // namespace tarvos::test
