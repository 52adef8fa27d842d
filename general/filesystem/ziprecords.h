// The ZIP records the readers use: the 30-byte local file header, the 46-byte central directory header and
// the 22-byte end of central directory record (PKWARE APPNOTE), all little-endian, and the name decoding.
#pragma once

#include <QByteArray>
#include <QString>

namespace zip {

constexpr int LocalHeaderSize = 30;
constexpr int CentralHeaderSize = 46;
constexpr int EndRecordSize = 22;

inline const QByteArray LocalSignature("PK\x03\x04", 4);
inline const QByteArray CentralSignature("PK\x01\x02", 4);
inline const QByteArray EndSignature("PK\x05\x06", 4);
inline const QByteArray SpanSignature("PK\x07\x08", 4);

constexpr quint16 FlagEncrypted = 0x0001;
constexpr quint16 FlagDataDescriptor = 0x0008;
constexpr quint16 FlagUtf8 = 0x0800;
constexpr quint16 MethodStored = 0;
constexpr quint16 MethodDeflated = 8;

quint16 le16(const char *p);
quint32 le32(const char *p);
void putLe16(char *p, quint16 v);
void putLe32(char *p, quint32 v);

struct LocalHeader
{
    quint16 flags = 0, method = 0, time = 0, date = 0;
    quint32 crc = 0, compressedSize = 0, uncompressedSize = 0;
    quint16 nameLength = 0, extraLength = 0;

    static bool hasSignature(const char *bytes) { return QByteArray(bytes, 4) == LocalSignature; }
    static LocalHeader decode(const char *bytes); // LocalHeaderSize bytes
};

// The central directory header, kept as stored (46 bytes) with typed access.
struct CentralHeader
{
    QByteArray raw = QByteArray(CentralHeaderSize, '\0');

    bool hasSignature() const { return raw.left(4) == CentralSignature; }
    quint8 versionMadeBy() const { return quint8(raw[4]); }
    quint8 hostSystem() const { return quint8(raw[5]); }
    quint16 flags() const { return le16(raw.constData() + 8); }
    quint16 method() const { return le16(raw.constData() + 10); }
    quint16 time() const { return le16(raw.constData() + 12); }
    quint16 date() const { return le16(raw.constData() + 14); }
    quint32 crc() const { return le32(raw.constData() + 16); }
    quint32 compressedSize() const { return le32(raw.constData() + 20); }
    quint32 uncompressedSize() const { return le32(raw.constData() + 24); }
    quint16 nameLength() const { return le16(raw.constData() + 28); }
    quint16 extraLength() const { return le16(raw.constData() + 30); }
    quint16 commentLength() const { return le16(raw.constData() + 32); }
    quint16 diskNumber() const { return le16(raw.constData() + 34); }
    quint32 externalAttributes() const { return le32(raw.constData() + 38); }
    quint32 localHeaderOffset() const { return le32(raw.constData() + 42); }
    void setDiskNumber(quint16 v) { putLe16(raw.data() + 34, v); }
    void setLocalHeaderOffset(quint32 v) { putLe32(raw.data() + 42, v); }
};

// The end of central directory record (TEOCHInfo).
struct EndRecord
{
    quint16 diskNumber = 0, directoryDisk = 0, entriesOnDisk = 0, totalEntries = 0;
    quint32 directorySize = 0, directoryOffset = 0;
    quint16 commentLength = 0;

    static EndRecord decode(const char *bytes); // EndRecordSize bytes
    QByteArray encode() const;
};

// A member name as text: UTF-8 when the flag says so, else the OEM code page (CP 850) when `oem`, else
// Windows-1252.
QString decodeName(const QByteArray &bytes, quint16 flags, bool oem);

// The date-time (days since 1899-12-30, local time) of a packed MS-DOS date and time; 0 when invalid.
double dosToDateTime(quint16 date, quint16 time);

} // namespace zip
