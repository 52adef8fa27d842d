// Writes archives in the system's own segmented format for tests and for the demo station, with options that
// damage them in the ways the restore engine must survive. The writer builds its bytes itself (not through
// the reader's record code), so a layout fault in either shows up as a mismatch.
#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

namespace tarvos::test {

struct SarEntry
{
    QByteArray fileSystem = "zub";
    QByteArray directory; // backslash-separated, relative to the file system's root
    QByteArray name;      // written into its 32-byte field; longer names are cut (a damage case)
    QByteArray contents;
    bool isDirectory = false; // FILE with flag 2, no DATA/DEND
    qint32 attributes = 0x20;
    double time = 45292.5;       // 2024-01-01 12:00
    int level = 6;               // zlib level
    int segmentPayload = 32768;  // zlib bytes per DATA segment
    bool noDataSegments = false; // empty file as FILE + DEND(1) only

    // Damage options.
    std::optional<quint32> sum;       // DEND sum instead of the real one
    std::optional<qint32> fileLength; // FILE length instead of 333
    QByteArray fileTag = "FILE";
    std::optional<qint32> dataLength; // length field of the first DATA segment
    std::optional<qint32> dendLength; // length field of the DEND segment
    bool flipDeflateByte = false;     // flips a bit in the middle of the deflate data
    int cutStream = 0;                // bytes removed from the end of the zlib stream
    QByteArray trailing;              // bytes after the end of the zlib stream, in the last payload
    QByteArray extraSegment;          // a whole segment (header included) written before DEND
    std::optional<QByteArray> stream; // this zlib stream instead of the compressed contents
    std::optional<qint64> size;       // the size field instead of the contents' size
};

class SarWriter
{
public:
    QByteArray magic = "QORA";
    qint32 headerLength = 277;
    qint32 archiveId = 4711;
    QByteArray headerText = "Tarvos test archive";
    QList<SarEntry> entries;

    SarEntry &addFile(const QByteArray &directory, const QByteArray &name, const QByteArray &contents);
    SarEntry &addDirectory(const QByteArray &directory, const QByteArray &name);

    // The volume header of volume `number`.
    QByteArray header(qint32 number) const;
    // The run of segments that follows the volume header.
    QByteArray segments() const;
    // Offsets in segments() at which an entry ends (a volume must not end there).
    QList<qint64> entryEnds() const;

    // One volume: header 1 and all segments.
    QByteArray build() const { return header(1) + segments(); }
    // The archive split into volumes of at most `payload` segment bytes each; a cut that would fall on an
    // entry boundary moves one byte back.
    QList<QByteArray> buildVolumes(qint64 payload) const;
};

// Deflate helpers shared by the writers and the benchmark.
QByteArray zlibCompress(const QByteArray &data, int level = 6); // RFC 1950 stream
QByteArray rawDeflate(const QByteArray &data, int level = 6);   // raw deflate
quint32 adler32Of(const QByteArray &data);
quint32 crc32Of(const QByteArray &data);

} // namespace tarvos::test
