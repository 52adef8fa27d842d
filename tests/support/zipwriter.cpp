// ZIP writer for tests, with spanned disks and damage options.
#include "tests/support/zipwriter.h"

#include "tests/support/sarwriter.h"

#include <algorithm>

namespace tarvos::test {

static void put16(QByteArray &out, quint32 v)
{
    out.append(char(v));
    out.append(char(v >> 8));
}

static void put32(QByteArray &out, quint32 v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

QByteArray restoreExtra(const QByteArray &fileSystem, const QByteArray &directory)
{
    QByteArray out = fileSystem.left(8).leftJustified(8, '\0');
    out.append(directory.left(256).leftJustified(256, '\0'));
    return out;
}

ZipMember &ZipWriter::add(const QByteArray &name, const QByteArray &contents)
{
    ZipMember m;
    m.name = name;
    m.contents = contents;
    members.append(m);
    return members.last();
}

ZipMember &ZipWriter::addDirectory(const QByteArray &name)
{
    ZipMember &m = add(name, QByteArray());
    m.method = 0;
    m.externalAttributes = 0x10;
    return m;
}

QByteArray ZipWriter::build() const
{
    return buildWith(0, nullptr);
}

QList<QByteArray> ZipWriter::buildSpanned(qint64 diskSize) const
{
    QList<QByteArray> disks;
    buildWith(diskSize, &disks);
    return disks;
}

// Lays the archive out as one stream; with `disks` given, the stream is cut into disks of `diskSize` bytes
// and every offset and disk number is counted per disk.
QByteArray ZipWriter::buildWith(qint64 diskSize, QList<QByteArray> *disks) const
{
    QByteArray all;
    if (disks)
        all.append("PK\x07\x08", 4);
    const auto diskOf = [&](qint64 at) { return disks ? quint32(at / diskSize) : 0u; };
    const auto offsetOn = [&](qint64 at) { return disks ? quint32(at % diskSize) : quint32(at); };

    QByteArray central;
    for (const ZipMember &m : members) {
        QByteArray data = m.method == 8 ? rawDeflate(m.contents) : m.contents;
        if (m.flipDeflateByte && !data.isEmpty())
            data[data.size() / 2] = char(data[data.size() / 2] ^ 0x55);
        if (m.data)
            data = *m.data;
        const quint32 crc = m.crc.value_or(crc32Of(m.contents));
        const quint32 size = m.uncompressedSize.value_or(quint32(m.contents.size()));
        const quint16 flags = m.flags | (m.dataDescriptor ? 0x08 : 0);
        const qint64 local = all.size();

        all.append(m.badLocalSignature ? QByteArray("PK\x03\x05", 4) : QByteArray("PK\x03\x04", 4));
        put16(all, 20);
        put16(all, flags);
        put16(all, quint32(m.method));
        put16(all, m.dosTime);
        put16(all, m.dosDate);
        put32(all, m.dataDescriptor ? 0 : crc);
        put32(all, m.dataDescriptor ? 0 : quint32(data.size()));
        put32(all, m.dataDescriptor ? 0 : size);
        put16(all, quint32(m.name.size()));
        put16(all, quint32(m.extra.size()));
        all.append(m.name);
        all.append(m.extra);
        all.append(data);
        if (m.dataDescriptor) {
            all.append("PK\x07\x08", 4);
            put32(all, crc);
            put32(all, quint32(data.size()));
            put32(all, size);
        }

        if (m.unlisted)
            continue;
        const QByteArray cname = m.centralName.value_or(m.name);
        central.append("PK\x01\x02", 4);
        put16(central, quint32(m.hostSystem) << 8 | 20);
        put16(central, 20);
        put16(central, flags);
        put16(central, quint32(m.method));
        put16(central, m.dosTime);
        put16(central, m.dosDate);
        put32(central, crc);
        put32(central, quint32(data.size()));
        put32(central, size);
        put16(central, quint32(cname.size()));
        put16(central, 0); // extra field: not repeated in the directory
        put16(central, 0); // comment
        put16(central, diskOf(local));
        put16(central, 0); // internal attributes
        put32(central, m.externalAttributes);
        put32(central, quint32(qint64(offsetOn(local)) + m.localOffsetDelta));
        central.append(cname);
    }

    const qint64 centralAt = all.size();
    all.append(central);
    if (!omitEndRecord) {
        const qint64 endAt = all.size();
        all.append("PK\x05\x06", 4);
        put16(all, diskOf(endAt));
        put16(all, diskOf(centralAt));
        const auto listed = entryCount.value_or(
            quint16(std::count_if(members.begin(), members.end(), [](const ZipMember &m) { return !m.unlisted; })));
        put16(all, listed);
        put16(all, listed);
        put32(all, quint32(central.size()));
        put32(all, offsetOn(centralAt));
        put16(all, quint32(comment.size()));
        all.append(comment);
    }
    if (disks) {
        for (qint64 at = 0; at < all.size(); at += diskSize)
            disks->append(all.mid(at, diskSize));
    }
    return all;
}

} // namespace tarvos::test
