// The system's own segmented archive format ("SAR", files *.SAR and *.UEB): the byte layout of the volume
// header and of the FILE, DATA and DEND segments. Everything here is stored in archives and can never change.
// Integers are little-endian; text fields are Windows-1252 bytes padded with zero bytes, and a text that fills
// its whole field has no terminating zero.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace sar {

constexpr int HeaderSize = 277;      // volume header, "QORA"
constexpr int FileSegmentSize = 333; // FILE segment
constexpr int SegmentHeaderSize = 8; // tag + length of every segment
constexpr int DendSize = 12;         // DEND: header + Adler-32
constexpr int FileSystemWidth = 8;
constexpr int DirectoryWidth = 256;
constexpr int NameWidth = 32;
constexpr int HeaderTextWidth = 256;
constexpr quint8 NoDataFlag = 0x02; // FILE flags: a directory, no DATA/DEND follow

inline constexpr char Magic[] = "QORA";
inline constexpr char FileTag[] = "FILE";
inline constexpr char DataTag[] = "DATA";
inline constexpr char DendTag[] = "DEND";

quint32 readLe32(const char *p);
qint64 readLe64(const char *p);
void writeLe32(char *p, quint32 value);
void writeLe64(char *p, quint64 value);

// A zero-padded text field: the bytes up to the first zero, or the whole field.
QByteArray fieldBytes(const char *p, int width);

} // namespace sar

// The 277-byte volume header.
struct TArchiveHeaderSegment
{
    QByteArray magic; // 4 bytes
    qint32 length = 0;
    qint32 archiveId = 0;
    qint32 volumeNo = 0;
    QByteArray text; // at most 256 bytes, free text

    static TArchiveHeaderSegment decode(const char *bytes); // exactly sar::HeaderSize bytes
    QByteArray encode() const;                              // text longer than its field: cut by the caller
};

// A FILE segment: one archived file or directory. Text fields are held decoded; ZIP members fill the same
// record from their local header and may carry names longer than the own format's 32-byte field.
struct TFileSegment
{
    QByteArray tag;     // 4 bytes, "FILE"
    qint32 length = 0;  // own format: 333; ZIP member: its compressed size
    QString fileSystem; // the registered code, e.g. "zub"
    QString directory;  // relative to the file system's root, backslash-separated
    QString name;
    quint8 flags = 0;
    qint64 size = 0;       // uncompressed size
    qint32 attributes = 0; // Windows file attributes
    double time = 0;       // date-time: days since 1899-12-30, time of day as fraction

    bool isDirectory() const { return flags & sar::NoDataFlag; }
    // The directory, a backslash and the name, as the messages name the file.
    QString joinedPath() const;
    // The same upper-cased, "/" as "\\", doubled separators collapsed, no leading one: what the progress shows.
    QString reportPath() const;

    static TFileSegment decode(const char *bytes); // exactly sar::FileSegmentSize bytes
    // Fails (false) when a text does not fit its field; names are never cut.
    [[nodiscard]] bool encode(QByteArray &out) const;
};
