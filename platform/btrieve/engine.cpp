// The record-file engine: every operation of the call entries on position blocks and record files.
//
// Definitions
//   record file    one SQLite database at the Linux path of a Windows-form file name (recordfile.cpp)
//   handle         what one open position block stands for: a shared record file, a read-only flag,
//                  a logical and a physical position, and where the last chunk operation ended
//   index key      the memcmp-sortable form of a key (filespec.h): string segments as they are,
//                  case-insensitive string segments upper-cased, unsigned binary segments reversed
//   position       the record's rowid: 1 .. 2^31-1, never used again in that file (AUTOINCREMENT)
//
// Invariants
//   1. Every operation is one SQLite statement or one transaction (BEGIN IMMEDIATE ... COMMIT), so a
//      process killed at any point leaves every record whole or absent; the WAL journal keeps the file
//      openable. Every call sees what other handles and other processes committed before it: the only read
//      that stays open between calls is the cursor of a walk (3), which any other operation on the file
//      ends and which goes on only while no connection has committed anything since it began.
//   2. The order along a key is (index key, position): memcmp on the index key, duplicates by position,
//      which is the order they were inserted in (an update that changes a key keeps the position).
//   3. A handle keeps its logical position as (key number, index key, position). Get Next and Get Previous
//      go on from it: with the file's cursor when that stands exactly there, along the same key in the same
//      direction, and nothing changed since (recordfile.h); else by a search from it. Either way records
//      inserted, changed or deleted in between (by any handle) are seen or skipped as their keys say, and a
//      deleted current record still has a next.
//   4. The engine writes to the data buffer at most the data length it was given, to the key buffer the
//      key in use and only when the key length it was given holds that key, to chunk addresses at most the
//      chunk lengths, and to the position block only its first 12 bytes.
//   5. A position block holds a magic, a slot and a serial. It counts as open only while the slot holds a
//      handle with that serial, so a stale or foreign block gives FileNotOpen and never reaches another
//      file.
//   6. Keys are read from the key buffer only for their own length, and only when the key length given
//      holds them; a shorter key buffer is KeyBufferTooShort before anything else happens.
//   7. A record is never shorter than the fixed part of the file: Insert and Update refuse a shorter data
//      length, truncation never cuts into it. A fixed-length file stores exactly the fixed part.
//   8. Nothing throws out of the engine: the C entries catch everything and return IoError.
//
// Upper-casing of case-insensitive segments follows the system's upper-casing of typed text: "a" to "z"
// and "ä", "ö", "ü" (Windows-1252) become upper case, every other byte compares as it is. So 0xFF stays
// the highest byte, and a key buffer filled with 0xFF still lies above every record.
#include "platform/btrieve/engine.h"

#include "platform/win/codec.h"
#include "platform/win/winpath.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

namespace btrieve {

namespace {

constexpr std::uint32_t BlockMagic = 0x52544254; // "TBTR"
// A Windows path is at most this long, its closing zero byte included.
constexpr std::size_t MaxPathBytes = 260;
// The largest record a chunk write may grow.
constexpr std::uint64_t MaxRecordLength = 64u * 1024 * 1024;
// Reported by Version.
constexpr std::int16_t EngineVersion = 1;
constexpr std::int16_t EngineRevision = 0;
constexpr std::uint8_t EngineKind = 'T';

std::uint32_t readU32(const std::uint8_t *p)
{
    return std::uint32_t(p[0] | p[1] << 8 | p[2] << 16) | std::uint32_t(p[3]) << 24;
}
std::uint64_t readU64(const std::uint8_t *p)
{
    return readU32(p) | std::uint64_t(readU32(p + 4)) << 32;
}
void writeU32(std::uint8_t *p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

// The Linux path of the zero-terminated Windows-form path in the key buffer; nothing when there is no
// terminated path, or when the path cannot exist.
std::optional<std::string> mappedPath(const std::uint8_t *key, BtrStatus &failure)
{
    failure = BtrStatus::InvalidFileName;
    if (!key)
        return std::nullopt;
    const std::size_t length = ::strnlen(reinterpret_cast<const char *>(key), MaxPathBytes);
    if (length == MaxPathBytes || length == 0)
        return std::nullopt;
    failure = BtrStatus::FileNotFound;
    const QString windowsPath = win::fromWin1252(QByteArrayView(key, qsizetype(length)));
    const std::optional<QString> linuxPath = win::toLinuxPath(windowsPath);
    if (!linuxPath)
        return std::nullopt;
    return QFile::encodeName(*linuxPath).toStdString();
}

Seek seekOf(BtrOp op)
{
    switch (op) {
    case BtrOp::GetGreater:
        return Seek::Greater;
    case BtrOp::GetGreaterOrEqual:
        return Seek::GreaterOrEqual;
    case BtrOp::GetLess:
        return Seek::Less;
    case BtrOp::GetLessOrEqual:
        return Seek::LessOrEqual;
    case BtrOp::GetFirst:
        return Seek::First;
    case BtrOp::GetLast:
        return Seek::Last;
    default:
        return Seek::Equal;
    }
}

} // namespace

Engine &Engine::instance()
{
    static Engine engine;
    return engine;
}

Handle *Engine::handleOf(const std::uint8_t *positionBlock)
{
    if (!positionBlock || readU32(positionBlock) != BlockMagic)
        return nullptr;
    const std::uint32_t slot = readU32(positionBlock + 4);
    const std::uint32_t serial = readU32(positionBlock + 8);
    if (slot == 0 || slot > m_handles.size())
        return nullptr;
    Handle *h = m_handles[slot - 1].get();
    return h && h->serial == serial ? h : nullptr;
}

BtrStatus Engine::call(const Call &c)
{
    const auto op = BtrOp(c.operation);
    switch (op) {
    case BtrOp::Open:
        return open(c);
    case BtrOp::Close:
        return close(c);
    case BtrOp::Create:
        return create(c);
    case BtrOp::Version:
        return version(c);
    case BtrOp::Stop:
        m_handles.clear();
        return BtrStatus::Ok;
    default:
        break;
    }
    Handle *h = handleOf(c.positionBlock);
    if (!h)
        return BtrStatus::FileNotOpen;
    switch (op) {
    case BtrOp::Insert:
        return insert(*h, c);
    case BtrOp::Update:
        return update(*h, c);
    case BtrOp::Delete:
        return remove(*h, c);
    case BtrOp::GetEqual:
    case BtrOp::GetGreater:
    case BtrOp::GetGreaterOrEqual:
    case BtrOp::GetLess:
    case BtrOp::GetLessOrEqual:
    case BtrOp::GetFirst:
    case BtrOp::GetLast:
    case BtrOp::GetEqualKeyOnly:
        return get(*h, c);
    case BtrOp::GetNext:
    case BtrOp::GetPrevious:
        return getNextOrPrevious(*h, c);
    case BtrOp::Stat:
        return stat(*h, c);
    case BtrOp::GetPosition:
        return getPosition(*h, c);
    case BtrOp::GetDirect:
        return c.keyNumber == GetDirectChunk ? getChunk(*h, c) : getDirect(*h, c);
    case BtrOp::UpdateChunk:
        return updateChunk(*h, c);
    default:
        return BtrStatus::InvalidOperation;
    }
}

BtrStatus Engine::open(const Call &c)
{
    if (!c.positionBlock)
        return BtrStatus::FileNotOpen;
    BtrStatus failure = BtrStatus::Ok;
    const std::optional<std::string> path = mappedPath(c.key, failure);
    if (!path)
        return failure;
    auto h = std::make_unique<Handle>();
    if (const BtrStatus status = RecordFile::open(*path, h->file); status != BtrStatus::Ok)
        return status;
    h->readOnly = c.keyNumber == OpenReadOnly;
    h->serial = m_nextSerial++;
    // A block opened again lets go of the file it held.
    if (handleOf(c.positionBlock))
        (void)close(c);
    std::size_t slot = 0;
    while (slot < m_handles.size() && m_handles[slot])
        ++slot;
    if (slot == m_handles.size())
        m_handles.emplace_back();
    writeU32(c.positionBlock, BlockMagic);
    writeU32(c.positionBlock + 4, std::uint32_t(slot + 1));
    writeU32(c.positionBlock + 8, h->serial);
    m_handles[slot] = std::move(h);
    return BtrStatus::Ok;
}

BtrStatus Engine::close(const Call &c)
{
    Handle *h = handleOf(c.positionBlock);
    if (!h)
        return BtrStatus::FileNotOpen;
    h->file->endCursor(); // a walk of this block may hold a read open
    m_handles[readU32(c.positionBlock + 4) - 1].reset();
    std::memset(c.positionBlock, 0, 12);
    return BtrStatus::Ok;
}

BtrStatus Engine::create(const Call &c)
{
    if (c.keyNumber != CreateReplace && c.keyNumber != CreateNew)
        return BtrStatus::InvalidKeyNumber;
    FileSpec spec;
    if (!c.dataLength)
        return BtrStatus::DataBufferTooShort;
    if (const BtrStatus status = FileSpec::parse(c.data, *c.dataLength, spec); status != BtrStatus::Ok)
        return status;
    BtrStatus failure = BtrStatus::Ok;
    const std::optional<std::string> path = mappedPath(c.key, failure);
    if (!path)
        return failure;
    if (!QFileInfo(QFileInfo(QFile::decodeName(path->c_str())).absolutePath()).isDir())
        return BtrStatus::FileNotFound;
    return RecordFile::create(*path, spec, c.keyNumber == CreateReplace);
}

BtrStatus Engine::stat(Handle &h, const Call &c)
{
    const std::string &bytes = h.file->spec().bytes;
    if (!c.data || !c.dataLength)
        return BtrStatus::DataBufferTooShort;
    if (*c.dataLength < bytes.size()) {
        std::memcpy(c.data, bytes.data(), *c.dataLength);
        return BtrStatus::DataBufferTooShort;
    }
    std::memcpy(c.data, bytes.data(), bytes.size());
    *c.dataLength = std::uint32_t(bytes.size());
    return BtrStatus::Ok;
}

BtrStatus Engine::checkKeyNumber(const Handle &h, const Call &c) const
{
    return c.keyNumber < h.file->spec().keys.size() ? BtrStatus::Ok : BtrStatus::InvalidKeyNumber;
}

void Engine::setLogicalPosition(Handle &h, const Call &c, const std::uint8_t *record, std::int64_t position)
{
    const Key &key = h.file->spec().keys[c.keyNumber];
    recordKey(key, record, m_key);
    indexKey(key, reinterpret_cast<const std::uint8_t *>(m_key.data()), h.logicalIndex);
    h.logicalKey = c.keyNumber;
    h.logicalPosition = position;
}

void Engine::writeKey(const Handle &h, const Call &c, const std::uint8_t *record)
{
    if (!c.key)
        return;
    recordKey(h.file->spec().keys[c.keyNumber], record, m_key);
    std::memcpy(c.key, m_key.data(), m_key.size());
}

BtrStatus Engine::checkKeyBuffer(const Handle &h, const Call &c) const
{
    return c.key && c.keyLength < h.file->spec().keys[c.keyNumber].length ? BtrStatus::KeyBufferTooShort
                                                                          : BtrStatus::Ok;
}

BtrStatus Engine::checkWrite(const Handle &h, const Call &c) const
{
    const FileSpec &spec = h.file->spec();
    if (h.readOnly)
        return BtrStatus::AccessDenied;
    if (!spec.keys.empty())
        if (const BtrStatus status = checkKeyNumber(h, c); status != BtrStatus::Ok)
            return status;
    if (!c.data || !c.dataLength || *c.dataLength < spec.recordLength)
        return BtrStatus::DataBufferTooShort;
    return BtrStatus::Ok;
}

BtrStatus Engine::insert(Handle &h, const Call &c)
{
    const FileSpec &spec = h.file->spec();
    if (const BtrStatus status = checkWrite(h, c); status != BtrStatus::Ok)
        return status;
    if (!spec.keys.empty())
        if (const BtrStatus status = checkKeyBuffer(h, c); status != BtrStatus::Ok)
            return status;
    const std::uint32_t length = spec.variableLength() ? *c.dataLength : spec.recordLength;
    std::int64_t position = 0;
    if (const BtrStatus status = h.file->insert(c.data, length, position); status != BtrStatus::Ok)
        return status;
    h.current = position;
    if (spec.keys.empty())
        return BtrStatus::Ok;
    setLogicalPosition(h, c, c.data, position);
    writeKey(h, c, c.data);
    return BtrStatus::Ok;
}

BtrStatus Engine::update(Handle &h, const Call &c)
{
    const FileSpec &spec = h.file->spec();
    if (const BtrStatus status = checkWrite(h, c); status != BtrStatus::Ok)
        return status;
    if (h.current == 0)
        return BtrStatus::InvalidPositioning;
    const std::uint32_t length = spec.variableLength() ? *c.dataLength : spec.recordLength;
    const BtrStatus status = h.file->modify(h.current, [&](std::string &record) {
        record.assign(reinterpret_cast<const char *>(c.data), length);
        return BtrStatus::Ok;
    });
    if (status == BtrStatus::Ok && !spec.keys.empty())
        setLogicalPosition(h, c, c.data, h.current);
    return status;
}

BtrStatus Engine::remove(Handle &h, const Call &c)
{
    if (h.readOnly)
        return BtrStatus::AccessDenied;
    if (h.current == 0)
        return BtrStatus::InvalidPositioning;
    const BtrStatus status = h.file->remove(h.current);
    if (status == BtrStatus::Ok)
        h.current = 0; // the logical position stays: Get Next / Previous go on from the deleted record
    return status;
}

BtrStatus Engine::deliver(Handle &h, const Call &c, bool withData)
{
    h.logicalKey = c.keyNumber;
    h.logicalIndex = m_row.index;
    h.logicalPosition = m_row.position;
    h.current = withData ? m_row.position : 0;
    writeKey(h, c, reinterpret_cast<const std::uint8_t *>(m_row.data.data()));
    if (!withData)
        return BtrStatus::Ok;
    if (!c.data || !c.dataLength)
        return BtrStatus::DataBufferTooShort;
    if (*c.dataLength < m_row.data.size()) {
        std::memcpy(c.data, m_row.data.data(), *c.dataLength);
        return BtrStatus::DataBufferTooShort;
    }
    std::memcpy(c.data, m_row.data.data(), m_row.data.size());
    *c.dataLength = std::uint32_t(m_row.data.size());
    return BtrStatus::Ok;
}

BtrStatus Engine::get(Handle &h, const Call &c)
{
    if (const BtrStatus status = checkKeyNumber(h, c); status != BtrStatus::Ok)
        return status;
    if (const BtrStatus status = checkKeyBuffer(h, c); status != BtrStatus::Ok)
        return status;
    const auto op = BtrOp(c.operation);
    const Seek how = op == BtrOp::GetEqualKeyOnly ? Seek::Equal : seekOf(op);
    const Key &key = h.file->spec().keys[c.keyNumber];
    if (how != Seek::First && how != Seek::Last) {
        if (!c.key)
            return BtrStatus::KeyBufferTooShort;
        indexKey(key, c.key, m_index);
    }
    const BtrStatus status = h.file->seek(c.keyNumber, how, m_index, m_row);
    if (status == BtrStatus::KeyNotFound)
        return how == Seek::Equal ? BtrStatus::KeyNotFound : BtrStatus::EndOfFile;
    if (status != BtrStatus::Ok)
        return status;
    return deliver(h, c, /*withData=*/op != BtrOp::GetEqualKeyOnly);
}

BtrStatus Engine::getNextOrPrevious(Handle &h, const Call &c)
{
    if (const BtrStatus status = checkKeyNumber(h, c); status != BtrStatus::Ok)
        return status;
    if (h.logicalKey < 0)
        return BtrStatus::InvalidPositioning;
    if (h.logicalKey != c.keyNumber)
        return BtrStatus::DifferentKeyNumber;
    if (const BtrStatus status = checkKeyBuffer(h, c); status != BtrStatus::Ok)
        return status;
    const bool next = BtrOp(c.operation) == BtrOp::GetNext;
    const BtrStatus status = h.file->step(c.keyNumber, next, h.logicalIndex, h.logicalPosition, m_row);
    if (status == BtrStatus::KeyNotFound)
        return BtrStatus::EndOfFile;
    if (status != BtrStatus::Ok)
        return status;
    return deliver(h, c, /*withData=*/true);
}

BtrStatus Engine::getPosition(Handle &h, const Call &c)
{
    if (h.current == 0)
        return BtrStatus::InvalidPositioning;
    if (!c.data || !c.dataLength || *c.dataLength < 4)
        return BtrStatus::DataBufferTooShort;
    writeU32(c.data, std::uint32_t(h.current));
    *c.dataLength = 4;
    return BtrStatus::Ok;
}

BtrStatus Engine::getDirect(Handle &h, const Call &c)
{
    if (const BtrStatus status = checkKeyNumber(h, c); status != BtrStatus::Ok)
        return status;
    if (const BtrStatus status = checkKeyBuffer(h, c); status != BtrStatus::Ok)
        return status;
    if (!c.data || !c.dataLength || *c.dataLength < 4)
        return BtrStatus::DataBufferTooShort;
    const std::uint32_t position = readU32(c.data);
    if (position == 0 || position > std::uint32_t(INT32_MAX))
        return BtrStatus::InvalidRecordAddress;
    const BtrStatus status = h.file->read(position, c.keyNumber, m_row);
    if (status == BtrStatus::KeyNotFound)
        return BtrStatus::InvalidRecordAddress;
    if (status != BtrStatus::Ok)
        return status;
    return deliver(h, c, /*withData=*/true);
}

BtrStatus Engine::getChunk(Handle &h, const Call &c)
{
    if (!c.data || !c.dataLength || *c.dataLength < ChunkReadHeaderSize)
        return BtrStatus::InvalidDescriptor;
    const std::uint32_t position = readU32(c.data);
    const std::uint32_t subfunction = readU32(c.data + 4);
    const std::uint32_t count = readU32(c.data + 8);
    if (subfunction != ChunkRandomIndirect && subfunction != ChunkNextInRecord)
        return BtrStatus::InvalidDescriptor;
    if (count == 0 || count > (*c.dataLength - ChunkReadHeaderSize) / ChunkEntrySize)
        return BtrStatus::InvalidDescriptor;
    if (position == 0 || position > std::uint32_t(INT32_MAX))
        return BtrStatus::InvalidRecordAddress;
    const BtrStatus status = h.file->read(position, -1, m_row);
    if (status == BtrStatus::KeyNotFound)
        return BtrStatus::InvalidRecordAddress;
    if (status != BtrStatus::Ok)
        return status;
    h.current = position;
    std::uint32_t cursor = h.chunkRecord == position ? h.chunkEnd : 0;
    std::uint32_t copied = 0;
    const std::string &record = m_row.data;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t *entry = c.data + ChunkReadHeaderSize + i * ChunkEntrySize;
        const std::uint32_t start = subfunction == ChunkNextInRecord ? cursor : readU32(entry);
        const std::uint32_t length = readU32(entry + 4);
        auto *address = reinterpret_cast<std::uint8_t *>(readU64(entry + 8));
        if (start >= record.size())
            return BtrStatus::ChunkOffsetTooBig;
        const std::uint32_t n = std::min<std::uint32_t>(length, std::uint32_t(record.size() - start));
        if (n > 0 && !address)
            return BtrStatus::InvalidDescriptor;
        std::memcpy(address, record.data() + start, n);
        copied += n;
        cursor = start + n;
        h.chunkRecord = position;
        h.chunkEnd = cursor;
    }
    *c.dataLength = copied;
    return BtrStatus::Ok;
}

BtrStatus Engine::updateChunk(Handle &h, const Call &c)
{
    const FileSpec &spec = h.file->spec();
    if (h.readOnly)
        return BtrStatus::AccessDenied;
    if (h.current == 0)
        return BtrStatus::InvalidPositioning;
    if (!c.data || !c.dataLength || *c.dataLength < ChunkWriteHeaderSize)
        return BtrStatus::InvalidDescriptor;
    const std::uint32_t subfunction = readU32(c.data);
    const std::uint32_t count = readU32(c.data + 4);
    std::uint32_t cursor = h.chunkRecord == h.current ? h.chunkEnd : 0;
    std::function<BtrStatus(std::string &)> change;
    if (subfunction == ChunkTruncate) {
        change = [&](std::string &record) {
            if (count > record.size() || count < spec.recordLength)
                return BtrStatus::ChunkOffsetTooBig;
            record.resize(count);
            cursor = count;
            return BtrStatus::Ok;
        };
    } else if (subfunction == ChunkRandomIndirect || subfunction == ChunkNextInRecord) {
        if (count == 0 || count > (*c.dataLength - ChunkWriteHeaderSize) / ChunkEntrySize)
            return BtrStatus::InvalidDescriptor;
        change = [&](std::string &record) {
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::uint8_t *entry = c.data + ChunkWriteHeaderSize + i * ChunkEntrySize;
                const std::uint32_t start = subfunction == ChunkNextInRecord ? cursor : readU32(entry);
                const std::uint32_t length = readU32(entry + 4);
                const auto *address = reinterpret_cast<const std::uint8_t *>(readU64(entry + 8));
                const std::uint64_t end = std::uint64_t(start) + length;
                if (start > record.size() || end > MaxRecordLength)
                    return BtrStatus::ChunkOffsetTooBig;
                if (!spec.variableLength() && end > spec.recordLength)
                    return BtrStatus::ChunkOffsetTooBig;
                if (length > 0 && !address)
                    return BtrStatus::InvalidDescriptor;
                if (end > record.size())
                    record.resize(end);
                std::memcpy(record.data() + start, address, length);
                cursor = std::uint32_t(end);
            }
            return BtrStatus::Ok;
        };
    } else {
        return BtrStatus::InvalidDescriptor;
    }
    const BtrStatus status = h.file->modify(h.current, change);
    if (status != BtrStatus::Ok)
        return status;
    h.chunkRecord = h.current;
    h.chunkEnd = cursor;
    if (c.keyNumber < spec.keys.size() && h.file->read(h.current, -1, m_row) == BtrStatus::Ok)
        setLogicalPosition(h, c, reinterpret_cast<const std::uint8_t *>(m_row.data.data()), h.current);
    return BtrStatus::Ok;
}

BtrStatus Engine::version(const Call &c)
{
    if (!c.data || !c.dataLength || *c.dataLength < VersionDataSize)
        return BtrStatus::DataBufferTooShort;
    c.data[0] = std::uint8_t(EngineVersion);
    c.data[1] = std::uint8_t(EngineVersion >> 8);
    c.data[2] = std::uint8_t(EngineRevision);
    c.data[3] = std::uint8_t(EngineRevision >> 8);
    c.data[4] = EngineKind;
    *c.dataLength = VersionDataSize;
    return BtrStatus::Ok;
}

} // namespace btrieve
