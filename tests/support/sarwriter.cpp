// Own-format archive writer for tests, with damage options.
#include "tests/support/sarwriter.h"

#include <zlib.h>

#include <cstring>

namespace tarvos::test {

static void put32(QByteArray &out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char(v >> (8 * i)));
}

static void put64(QByteArray &out, quint64 v)
{
    put32(out, quint32(v));
    put32(out, quint32(v >> 32));
}

static void putField(QByteArray &out, const QByteArray &text, int width)
{
    out.append(text.left(width));
    out.append(QByteArray(width - qMin<int>(width, int(text.size())), '\0'));
}

static QByteArray deflateWith(const QByteArray &data, int level, int windowBits)
{
    z_stream z{};
    deflateInit2(&z, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&z, uLong(data.size()))) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(int(z.total_out));
    deflateEnd(&z);
    return out;
}

QByteArray zlibCompress(const QByteArray &data, int level)
{
    return deflateWith(data, level, 15);
}
QByteArray rawDeflate(const QByteArray &data, int level)
{
    return deflateWith(data, level, -15);
}

quint32 adler32Of(const QByteArray &data)
{
    return quint32(adler32_z(1, reinterpret_cast<const Bytef *>(data.constData()), size_t(data.size())));
}

quint32 crc32Of(const QByteArray &data)
{
    return quint32(crc32_z(0, reinterpret_cast<const Bytef *>(data.constData()), size_t(data.size())));
}

SarEntry &SarWriter::addFile(const QByteArray &directory, const QByteArray &name, const QByteArray &contents)
{
    SarEntry e;
    e.directory = directory;
    e.name = name;
    e.contents = contents;
    entries.append(e);
    return entries.last();
}

SarEntry &SarWriter::addDirectory(const QByteArray &directory, const QByteArray &name)
{
    SarEntry e;
    e.directory = directory;
    e.name = name;
    e.isDirectory = true;
    e.attributes = 0x10;
    entries.append(e);
    return entries.last();
}

QByteArray SarWriter::header(qint32 number) const
{
    QByteArray out;
    putField(out, magic, 4);
    put32(out, quint32(headerLength));
    put32(out, quint32(archiveId));
    put32(out, quint32(number));
    out.append(QByteArray(5, '\0'));
    putField(out, headerText, 256);
    return out;
}

static QByteArray entryBytes(const SarEntry &e)
{
    QByteArray out;
    putField(out, e.fileTag, 4);
    put32(out, quint32(e.fileLength.value_or(333)));
    putField(out, e.fileSystem, 8);
    putField(out, e.directory, 256);
    putField(out, e.name, 32);
    out.append(QByteArray(8, '\0'));
    out.append(char(e.isDirectory ? 2 : 0));
    put64(out, quint64(e.size.value_or(e.contents.size())));
    put32(out, quint32(e.attributes));
    quint64 bits;
    std::memcpy(&bits, &e.time, sizeof bits);
    put64(out, bits);
    if (e.isDirectory)
        return out;

    if (!e.noDataSegments) {
        QByteArray stream = e.stream.value_or(zlibCompress(e.contents, e.level));
        if (e.flipDeflateByte)
            stream[stream.size() / 2] = char(stream[stream.size() / 2] ^ 0x55);
        stream.chop(e.cutStream);
        stream.append(e.trailing);
        bool first = true;
        for (qsizetype at = 0; at < stream.size() || first; at += e.segmentPayload) {
            const QByteArray payload = stream.mid(at, e.segmentPayload);
            out.append("DATA");
            put32(out, quint32(first && e.dataLength ? *e.dataLength : qint32(8 + payload.size())));
            out.append(payload);
            first = false;
        }
    }
    out.append(e.extraSegment);
    out.append("DEND");
    put32(out, quint32(e.dendLength.value_or(12)));
    put32(out, e.sum.value_or(adler32Of(e.contents)));
    return out;
}

QByteArray SarWriter::segments() const
{
    QByteArray out;
    for (const SarEntry &e : entries)
        out.append(entryBytes(e));
    return out;
}

QList<qint64> SarWriter::entryEnds() const
{
    QList<qint64> ends;
    qint64 at = 0;
    for (const SarEntry &e : entries) {
        at += entryBytes(e).size();
        ends.append(at);
    }
    return ends;
}

QList<QByteArray> SarWriter::buildVolumes(qint64 payload) const
{
    const QByteArray run = segments();
    const QList<qint64> ends = entryEnds();
    QList<QByteArray> volumes;
    qint64 at = 0;
    qint32 number = 1;
    while (at < run.size() || volumes.isEmpty()) {
        qint64 cut = qMin<qint64>(at + payload, run.size());
        if (cut < run.size() && ends.contains(cut))
            --cut;
        volumes.append(header(number++) + run.mid(at, cut - at));
        at = cut;
    }
    return volumes;
}

} // namespace tarvos::test
