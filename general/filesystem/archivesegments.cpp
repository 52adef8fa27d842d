// Decoding and encoding of the own archive format's fixed records.
#include "general/filesystem/archivesegments.h"

#include "platform/win/codec.h"

#include <cstring>

namespace sar {

quint32 readLe32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

qint64 readLe64(const char *p)
{
    return qint64(quint64(readLe32(p)) | quint64(readLe32(p + 4)) << 32);
}

void writeLe32(char *p, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char(value >> (8 * i));
}

void writeLe64(char *p, quint64 value)
{
    writeLe32(p, quint32(value));
    writeLe32(p + 4, quint32(value >> 32));
}

QByteArray fieldBytes(const char *p, int width)
{
    const void *zero = std::memchr(p, 0, size_t(width));
    return QByteArray(p, zero ? int(static_cast<const char *>(zero) - p) : width);
}

// Copies `text` into a zero-padded field; false when it does not fit.
static bool putField(char *p, int width, const QByteArray &text)
{
    if (text.size() > width)
        return false;
    std::memcpy(p, text.constData(), size_t(text.size()));
    return true;
}

} // namespace sar

TArchiveHeaderSegment TArchiveHeaderSegment::decode(const char *bytes)
{
    TArchiveHeaderSegment h;
    h.magic = QByteArray(bytes, 4);
    h.length = qint32(sar::readLe32(bytes + 4));
    h.archiveId = qint32(sar::readLe32(bytes + 8));
    h.volumeNo = qint32(sar::readLe32(bytes + 12));
    h.text = sar::fieldBytes(bytes + 21, sar::HeaderTextWidth);
    return h;
}

QByteArray TArchiveHeaderSegment::encode() const
{
    QByteArray out(sar::HeaderSize, '\0');
    std::memcpy(out.data(), magic.leftJustified(4, '\0', true).constData(), 4);
    sar::writeLe32(out.data() + 4, quint32(length));
    sar::writeLe32(out.data() + 8, quint32(archiveId));
    sar::writeLe32(out.data() + 12, quint32(volumeNo));
    sar::putField(out.data() + 21, sar::HeaderTextWidth, text.left(sar::HeaderTextWidth));
    return out;
}

QString TFileSegment::joinedPath() const
{
    return directory + QLatin1Char('\\') + name;
}

QString TFileSegment::reportPath() const
{
    QString path = joinedPath();
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    path = path.toUpper();
    while (path.contains(QLatin1String("\\\\")))
        path.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    if (path.startsWith(QLatin1Char('\\')))
        path.remove(0, 1);
    return path;
}

TFileSegment TFileSegment::decode(const char *bytes)
{
    TFileSegment s;
    s.tag = QByteArray(bytes, 4);
    s.length = qint32(sar::readLe32(bytes + 4));
    s.fileSystem = win::fromWin1252(sar::fieldBytes(bytes + 8, sar::FileSystemWidth));
    s.directory = win::fromWin1252(sar::fieldBytes(bytes + 16, sar::DirectoryWidth));
    s.name = win::fromWin1252(sar::fieldBytes(bytes + 272, sar::NameWidth));
    s.flags = quint8(bytes[312]);
    s.size = sar::readLe64(bytes + 313);
    s.attributes = qint32(sar::readLe32(bytes + 321));
    quint64 bits = quint64(sar::readLe64(bytes + 325));
    std::memcpy(&s.time, &bits, sizeof bits);
    return s;
}

bool TFileSegment::encode(QByteArray &out) const
{
    out = QByteArray(sar::FileSegmentSize, '\0');
    char *p = out.data();
    std::memcpy(p, tag.leftJustified(4, '\0', true).constData(), 4);
    sar::writeLe32(p + 4, quint32(length));
    if (!sar::putField(p + 8, sar::FileSystemWidth, win::toWin1252(fileSystem)) ||
        !sar::putField(p + 16, sar::DirectoryWidth, win::toWin1252(directory)) ||
        !sar::putField(p + 272, sar::NameWidth, win::toWin1252(name)))
        return false;
    p[312] = char(flags);
    sar::writeLe64(p + 313, quint64(size));
    sar::writeLe32(p + 321, quint32(attributes));
    quint64 bits;
    std::memcpy(&bits, &time, sizeof bits);
    sar::writeLe64(p + 325, bits);
    return true;
}
