// _GetFontName: the Macintosh full name of a font, read from the "name" table of a TrueType font file.
// Every number in the file is big-endian. Any read that falls short (a missing file, an offset beyond the end)
// ends the walk with -1; the buffer keeps what an earlier match copied.
#include "supportlib/melkit.h"

#include "platform/win/codec.h"
#include "platform/win/regularfile.h"
#include "platform/win/winpath.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int OffsetTableSize = 12;
constexpr int DirectoryEntrySize = 16;
constexpr int MaxDirectoryEntries = 40; // entries behind the 40th are never examined
constexpr int NameHeaderSize = 6;
constexpr int NameRecordSize = 12;
constexpr int MaxNameLength = 254; // the name buffer holds 255 bytes with the closing zero
constexpr quint16 MacintoshPlatform = 1;
constexpr quint16 FullFontNameId = 4;

quint16 be16(const uchar *p)
{
    return qFromBigEndian<quint16>(p);
}
quint32 be32(const uchar *p)
{
    return qFromBigEndian<quint32>(p);
}

bool readExact(QFile &file, void *data, qint64 size)
{
    return file.read(static_cast<char *>(data), size) == size;
}

// The caller's buffer: MaxLen characters and a closing zero, or nothing at all when there is none.
class NameTarget
{
public:
    NameTarget(char *buffer, int32_t maxLen) : m_buffer(maxLen >= 0 ? buffer : nullptr), m_maxLen(maxLen) {}

    void clear()
    {
        if (m_buffer)
            m_buffer[0] = 0;
    }

    // Copies the zero-terminated `name`, cut to MaxLen characters.
    void assign(const char *name)
    {
        if (!m_buffer)
            return;
        const size_t n = strnlen(name, size_t(m_maxLen));
        std::memcpy(m_buffer, name, n);
        m_buffer[n] = 0;
    }

private:
    char *m_buffer;
    int32_t m_maxLen;
};

// Walks the records of the "name" table at `tableOffset` and copies every Macintosh full name into `target`.
bool readNameTable(QFile &file, qint64 tableOffset, NameTarget &target)
{
    uchar header[NameHeaderSize];
    if (!file.seek(tableOffset) || !readExact(file, header, sizeof header))
        return false;
    const int recordCount = be16(header + 2);
    const qint64 storageOffset = tableOffset + be16(header + 4);
    for (int i = 0; i < recordCount; ++i) {
        uchar record[NameRecordSize];
        if (!readExact(file, record, sizeof record))
            return false;
        if (be16(record) != MacintoshPlatform || be16(record + 6) != FullFontNameId)
            continue;
        const qint64 next = file.pos();
        const int length = std::min<int>(be16(record + 8), MaxNameLength);
        char name[MaxNameLength + 1];
        if (!file.seek(storageOffset + be16(record + 10)) || !readExact(file, name, length))
            return false;
        name[length] = 0;
        target.assign(name);
        if (!file.seek(next))
            return false;
    }
    return true;
}

bool readFullName(const char *fontFile, NameTarget &target)
{
    if (!fontFile)
        return false;
    const std::optional<QString> path = win::toLinuxPath(win::fromWin1252(fontFile));
    if (!path)
        return false;
    // Only a regular file: a pipe of that name would wait for a writer.
    const std::unique_ptr<QFile> opened = win::openRegularFile(*path, QIODevice::ReadOnly);
    if (!opened)
        return false;
    QFile &file = *opened;

    uchar offsetTable[OffsetTableSize];
    if (!readExact(file, offsetTable, sizeof offsetTable))
        return false;
    const int tableCount = std::min<int>(be16(offsetTable + 4), MaxDirectoryEntries);
    for (int i = 0; i < tableCount; ++i) {
        uchar entry[DirectoryEntrySize];
        if (!file.seek(OffsetTableSize + i * DirectoryEntrySize) || !readExact(file, entry, sizeof entry))
            return false;
        if (std::memcmp(entry, "name", 4) != 0)
            continue;
        if (!readNameTable(file, be32(entry + 8), target))
            return false;
    }
    return true;
}

} // namespace

int32_t _GetFontName(const char *FontFile, char *Buffer, int32_t MaxLen)
{
    NameTarget target(Buffer, MaxLen);
    target.clear();
    try {
        return readFullName(FontFile, target) ? 0 : -1;
    } catch (...) {
        return -1;
    }
}
