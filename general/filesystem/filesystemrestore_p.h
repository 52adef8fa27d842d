// Internal to the restore engine (not API): the state of the file being restored and the engine's texts.
#pragma once

#include "general/filesystem/filesystemrestore.h"
#include "general/filesystem/inflater.h"

#include <QFileDevice>

namespace restore {

inline QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

inline constexpr char VolumeUnavailable[] = "Datenträger nicht verfügbar.";
inline constexpr char VerifyFailed[] = "Fehler beim Verifizieren der Archivdatei:\r\nDie Datei scheint defekt zu sein";
inline constexpr char ReadError[] = "Stream-Lesefehler";
inline constexpr char UnexpectedEnd[] = "Unerwartetes Ende der Datei.";
inline constexpr char WrongSegment[] = "Falsches Segment.";
inline constexpr char WrongLength[] = "Segment hat falsche Länge.";
inline constexpr char WrongArchive[] = "Falsches Archiv.";
inline constexpr char UnknownSegment[] = "Unbekanntes Segment an Position %1.";
inline constexpr char ChecksumError[] = "Prüfsummenfehler bei Datei %1";
inline constexpr char WriteError[] = "Stream-Schreibfehler";
inline constexpr char NoFactory[] = "Keine Filesystem-Factory vorhanden.";
// Added to a failure that happened while a file was being written.
inline constexpr char FileDiscarded[] = "\r\nDie Datei %1 wurde nicht geschrieben.";

inline constexpr char CounterFile[] = "CounterFile";
inline constexpr char BarFile[] = "BarFile";
inline constexpr char BarTotal[] = "BarTotal";

constexpr qint64 MaxChunk = 65535; // input is read in chunks of at most this size
constexpr int MaxZipName = 513;    // the verification's name buffer
constexpr int RestoreExtraSize = sar::FileSystemWidth + sar::DirectoryWidth; // 264

} // namespace restore

struct TCustomFilesystemRestore::FileRun
{
    TFileSegment segment;
    bool restoring = false; // writes the file
    bool inflating = false; // reads and checks its data
    TVirtualFileSystem *fileSystem = nullptr;
    QString target; // the name passed to the file system, through its directory
    std::unique_ptr<QFileDevice> out;
    std::unique_ptr<Inflater> inflater;
    quint32 sum = 1;     // Adler-32 (own format) or CRC-32 (ZIP) of the output so far
    qint64 produced = 0; // bytes flushed so far
    size_t used = 0;     // bytes in the output buffer not yet flushed
    bool payloadRead = false;
    std::vector<char> input;
    // ZIP members.
    bool zip = false;
    quint16 method = 0;
    quint16 flags = 0;
    quint32 crc = 0;
    qint64 compressedSize = 0;
    qint64 uncompressedSize = 0;
};
