// TBtrStream: chunked reads and writes of a record's variable part.
#include "general/records/btrstream.h"

#include "general/records/btrfile.h"

#include <algorithm>
#include <vector>

using btrieve::BtrOp;

std::int32_t TStream::GetSize()
{
    const std::int32_t position = Seek(0, 1);
    const std::int32_t size = Seek(0, 2);
    Seek(position, 0);
    return size;
}

TBtrStream::TBtrStream(TBtrFile *file, std::int32_t baseOffset) : m_file(file), m_base(baseOffset)
{
    Seek(0, 0);
}

std::int16_t TBtrStream::readChunk(std::uint32_t subfunction, std::uint32_t offset, std::uint32_t length, void *to,
                                   std::uint16_t &done)
{
    m_read.set(std::uint32_t(m_file->Position), subfunction, offset, length, to);
    std::uint16_t dataLength = TBtrReadChunkDescriptor::Length;
    const std::int16_t status = BtrCall(std::int16_t(BtrOp::GetDirect), m_file->PositionBlock.data(),
                                        m_read.bytes.data(), dataLength, m_file->KeyPuffer, /*keyNumber=*/-2);
    done = status == 0 ? dataLength : 0;
    return status;
}

std::int16_t TBtrStream::writeChunk(std::uint32_t subfunction, std::uint32_t offset, std::uint32_t length,
                                    const void *from)
{
    m_write.set(subfunction, offset, length, from);
    std::uint16_t dataLength = TBtrWriteChunkDescriptor::Length;
    return BtrCall(std::int16_t(BtrOp::UpdateChunk), m_file->PositionBlock.data(), m_write.bytes.data(), dataLength,
                   m_file->KeyPuffer, m_file->KeyNr);
}

void TBtrStream::check(std::int16_t status, const char *context, std::int32_t information, bool read)
{
    m_file->Status = status;
    m_file->StatusPruefen(QString::fromLatin1(context), information, read);
}

std::int32_t TBtrStream::Read(void *buffer, std::int32_t count)
{
    auto *to = static_cast<std::uint8_t *>(buffer);
    std::int32_t total = 0;
    std::int16_t status = 0;
    while (total < count) {
        const std::uint32_t piece = std::uint32_t(std::min<std::int32_t>(BtrMaxChunk, count - total));
        std::uint16_t done = 0;
        status = readChunk(btrieve::ChunkNextInRecord, 0, piece, to + total, done);
        if (status != 0)
            break;
        total += done;
        m_position += done;
        if (done < piece)
            break; // the record ended
    }
    check(status, "TBtrStream.Read", 103, /*read=*/true);
    return total;
}

std::int32_t TBtrStream::Write(const void *buffer, std::int32_t count)
{
    const auto *from = static_cast<const std::uint8_t *>(buffer);
    std::int32_t total = 0;
    std::int16_t status = 0;
    while (total < count) {
        const std::uint32_t piece = std::uint32_t(std::min<std::int32_t>(BtrMaxChunk, count - total));
        status = writeChunk(btrieve::ChunkNextInRecord, 0, piece, from + total);
        if (status != 0)
            break;
        total += std::int32_t(piece);
        m_position += std::int32_t(piece);
    }
    if (m_size >= 0 && m_size < m_position)
        m_size = m_position;
    check(status, "TBtrStream.Write", 105, /*read=*/false);
    return total;
}

bool TBtrStream::positionAt(std::int32_t t)
{
    const std::int64_t at = std::int64_t(m_base) + t - 1;
    if (t < 0 || at < 0)
        return false;
    std::uint8_t byte = 0;
    std::uint16_t done = 0;
    return readChunk(btrieve::ChunkRandomIndirect, std::uint32_t(at), 1, &byte, done) == 0 && done == 1;
}

std::int32_t TBtrStream::streamSize()
{
    if (m_size >= 0)
        return m_size;
    std::int64_t step = std::int64_t(m_base) + m_position;
    std::int64_t lastGood = step;
    std::uint8_t byte = 0;
    std::uint16_t done = 0;
    while (readChunk(btrieve::ChunkRandomIndirect, std::uint32_t(step), 1, &byte, done) == 0) {
        lastGood = step;
        step += BtrMaxChunk;
    }
    std::vector<std::uint8_t> scratch(BtrMaxChunk);
    done = 0;
    if (readChunk(btrieve::ChunkRandomIndirect, std::uint32_t(lastGood), BtrMaxChunk, scratch.data(), done) != 0)
        done = 0;
    m_size = std::int32_t(lastGood + done - m_base);
    return m_size;
}

std::int32_t TBtrStream::Seek(std::int32_t offset, std::uint16_t origin)
{
    std::int64_t target = m_position;
    switch (origin) {
    case 0:
        target = offset;
        break;
    case 1:
        target = std::int64_t(m_position) + offset;
        break;
    case 2:
        target = std::int64_t(streamSize()) + offset;
        break;
    default:
        return m_position;
    }
    if (target >= 0 && target <= INT32_MAX && positionAt(std::int32_t(target))) {
        m_position = std::int32_t(target);
        return m_position;
    }
    // A failed positioning never moves the stream: the old position is taken up again, and the caller
    // learns of the failure.
    positionAt(m_position);
    throw EStreamError(QStringLiteral("BtrStream: Fehler beim Positionieren"));
}

void TBtrStream::SetSize(std::int32_t size)
{
    Seek(size, 0);
    m_write.setTruncate(std::uint32_t(m_base + m_position));
    std::uint16_t dataLength = TBtrWriteChunkDescriptor::TruncateLength;
    std::int16_t status = BtrCall(std::int16_t(BtrOp::UpdateChunk), m_file->PositionBlock.data(), m_write.bytes.data(),
                                  dataLength, m_file->KeyPuffer, m_file->KeyNr);
    if (status == std::int16_t(btrieve::BtrStatus::ChunkOffsetTooBig))
        status = 0;
    if (status == 0)
        m_size = m_position;
    check(status, "TBtrStream.SetSize", 105, /*read=*/false);
}
