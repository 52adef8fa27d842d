// TrueType font writer for tests.
#include "tests/support/fontwriter.h"

#include <QtEndian>

namespace tarvos::test {

static QByteArray be16(quint16 v)
{
    QByteArray b(2, 0);
    qToBigEndian(v, b.data());
    return b;
}

static QByteArray be32(quint32 v)
{
    QByteArray b(4, 0);
    qToBigEndian(v, b.data());
    return b;
}

QByteArray fontImage(const FontLayout &layout)
{
    const int headerSize = 12 + 16 * layout.tableCount;
    QByteArray storage;
    QByteArray records;
    for (size_t i = 0; i < layout.records.size(); ++i) {
        const NameRecord &r = layout.records[i];
        const int shift = i + 1 == layout.records.size() ? layout.stringOffsetShift : 0;
        records += be16(r.platform) + be16(r.platform == 1 ? 0 : 1) + be16(r.platform == 1 ? 0 : 0x409) +
                   be16(r.nameId) + be16(r.declaredLength >= 0 ? r.declaredLength : r.text.size()) +
                   be16(storage.size() + shift);
        storage += r.text;
    }
    const QByteArray nameTable = be16(0) + be16(layout.records.size()) + be16(6 + records.size()) + records + storage;

    QByteArray image = be32(0x00010000) + be16(layout.declaredTables >= 0 ? layout.declaredTables : layout.tableCount) +
                       be16(0) + be16(0) + be16(0);
    for (int i = 0; i < layout.tableCount; ++i) {
        if (i == layout.namePosition)
            image += "name" + be32(0) + be32(headerSize + layout.nameOffsetShift) + be32(nameTable.size());
        else
            image += QByteArray("t") + QByteArray::number(i).rightJustified(3, '0') + be32(0) + be32(0) + be32(0);
    }
    return image + nameTable;
}

NameRecord macFullName(const QByteArray &text)
{
    return {1, 4, text};
}

} // namespace tarvos::test
