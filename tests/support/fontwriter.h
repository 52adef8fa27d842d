// Writes TrueType font files for tests: the offset table, a table directory and one "name" table behind it,
// with options that damage the file in the ways the font-name reader must survive.
#pragma once

#include <QByteArray>

#include <vector>

namespace tarvos::test {

struct NameRecord
{
    quint16 platform; // 1 Macintosh (encoding 0, language 0), else Windows (encoding 1, language 0x409)
    quint16 nameId;
    QByteArray text;
    int declaredLength = -1; // the length field, when it should differ from the text's
};

struct FontLayout
{
    std::vector<NameRecord> records;
    int tableCount = 3;         // directory entries written
    int declaredTables = -1;    // the count in the offset table (-1: tableCount)
    int namePosition = 1;       // index of the "name" entry in the directory (-1: none)
    qint64 nameOffsetShift = 0; // added to the offset stored in the "name" entry
    int stringOffsetShift = 0;  // added to the string offset of the last record
};

// A TrueType file image: the offset table, `tableCount` directory entries and one "name" table behind them.
QByteArray fontImage(const FontLayout &layout);

// A Macintosh full-name record (platform 1, name 4).
NameRecord macFullName(const QByteArray &text);

} // namespace tarvos::test
