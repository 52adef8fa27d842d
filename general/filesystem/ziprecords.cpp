// ZIP record decoding and name conversion.
#include "general/filesystem/ziprecords.h"

#include "general/filesystem/filedate.h"
#include "platform/win/codec.h"

namespace zip {

quint16 le16(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint16(u[0] | u[1] << 8);
}

quint32 le32(const char *p)
{
    return quint32(le16(p)) | quint32(le16(p + 2)) << 16;
}

void putLe16(char *p, quint16 v)
{
    p[0] = char(v);
    p[1] = char(v >> 8);
}

void putLe32(char *p, quint32 v)
{
    putLe16(p, quint16(v));
    putLe16(p + 2, quint16(v >> 16));
}

LocalHeader LocalHeader::decode(const char *b)
{
    LocalHeader h;
    h.flags = le16(b + 6);
    h.method = le16(b + 8);
    h.time = le16(b + 10);
    h.date = le16(b + 12);
    h.crc = le32(b + 14);
    h.compressedSize = le32(b + 18);
    h.uncompressedSize = le32(b + 22);
    h.nameLength = le16(b + 26);
    h.extraLength = le16(b + 28);
    return h;
}

EndRecord EndRecord::decode(const char *b)
{
    EndRecord e;
    e.diskNumber = le16(b + 4);
    e.directoryDisk = le16(b + 6);
    e.entriesOnDisk = le16(b + 8);
    e.totalEntries = le16(b + 10);
    e.directorySize = le32(b + 12);
    e.directoryOffset = le32(b + 16);
    e.commentLength = le16(b + 20);
    return e;
}

QByteArray EndRecord::encode() const
{
    QByteArray out(EndRecordSize, '\0');
    char *p = out.data();
    std::copy(EndSignature.begin(), EndSignature.end(), p);
    putLe16(p + 4, diskNumber);
    putLe16(p + 6, directoryDisk);
    putLe16(p + 8, entriesOnDisk);
    putLe16(p + 10, totalEntries);
    putLe32(p + 12, directorySize);
    putLe32(p + 16, directoryOffset);
    putLe16(p + 20, commentLength);
    return out;
}

// Code page 850, bytes 0x80 to 0xFF.
static const char16_t Cp850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

QString decodeName(const QByteArray &bytes, quint16 flags, bool oem)
{
    if (flags & FlagUtf8)
        return QString::fromUtf8(bytes);
    if (!oem)
        return win::fromWin1252(bytes);
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b < 0x80 ? QChar(b) : QChar(Cp850[b - 0x80]));
    }
    return text;
}

double dosToDateTime(quint16 date, quint16 time)
{
    return fileDateToDateTime(quint32(date) << 16 | time).value_or(0.0);
}

} // namespace zip
