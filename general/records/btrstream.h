// TBtrStream: a stream over the variable part of one record of a TBtrFile, read and written in chunks of at
// most 32767 bytes through the engine's chunk operations. Position 0 is the first byte behind the fixed
// part. A failed positioning raises EStreamError "BtrStream: Fehler beim Positionieren" and keeps the
// position; read and write failures go to the file's status check.
#pragma once

#include "general/foundation/exception.h"
#include "general/records/btrcall.h"

#include <cstdint>

class TBtrFile;

// The stream error of the class library.
class EStreamError : public Exception
{
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EStreamError"); }
};

// The stream base of the class library: origins 0 from the beginning, 1 from the position, 2 from the end.
class TStream
{
public:
    virtual ~TStream() = default;
    virtual std::int32_t Read(void *buffer, std::int32_t count) = 0;
    virtual std::int32_t Write(const void *buffer, std::int32_t count) = 0;
    virtual std::int32_t Seek(std::int32_t offset, std::uint16_t origin) = 0;
    virtual void SetSize(std::int32_t size) = 0;
    std::int32_t GetPosition() { return Seek(0, 1); }
    std::int32_t GetSize();
};

class TBtrStream : public TStream
{
public:
    // The file has read the record again (get_again) just before.
    TBtrStream(TBtrFile *file, std::int32_t baseOffset);

    std::int32_t Read(void *buffer, std::int32_t count) override;
    std::int32_t Write(const void *buffer, std::int32_t count) override;
    std::int32_t Seek(std::int32_t offset, std::uint16_t origin) override;
    void SetSize(std::int32_t size) override;

private:
    // Reads `length` bytes at `offset` of the record (or where the last chunk ended); the status, and the
    // bytes returned in `done`.
    std::int16_t readChunk(std::uint32_t subfunction, std::uint32_t offset, std::uint32_t length, void *to,
                           std::uint16_t &done);
    std::int16_t writeChunk(std::uint32_t subfunction, std::uint32_t offset, std::uint32_t length, const void *from);
    // Leaves the engine's chunk position at base + t; false when the record has no byte before it.
    bool positionAt(std::int32_t t);
    std::int32_t streamSize();
    void check(std::int16_t status, const char *context, std::int32_t information, bool read);

    TBtrFile *m_file;
    std::int32_t m_base;
    std::int32_t m_position = 0;
    std::int32_t m_size = -1; // not yet known
    TBtrWriteChunkDescriptor m_write;
    TBtrReadChunkDescriptor m_read;
};
