// Internal to the restore engine (not API): the state of the file being restored, the engine's texts, and
// the reader interface behind which each archive format lives (restoresar.cpp, restorezip.cpp).
#pragma once

#include "general/filesystem/filesystemrestore.h"
#include "general/filesystem/inflater.h"

#include <atomic>
#include <optional>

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
inline constexpr char LinkRefused[] = "Symbolische Verknüpfung im Archiv: %1";
inline constexpr char MethodRefused[] = "Nicht unterstützte Komprimierungsmethode %1 bei Datei %2";
inline constexpr char EncryptedRefused[] = "Verschlüsselte Datei im Archiv: %1";
inline constexpr char NoFileSystemCode[] = "Kein Filesystem-Code im Zusatzfeld der Datei %1";
inline constexpr char Zip64Refused[] =
    "ZIP64-Archive werden nicht unterstützt: höchstens 65534 Dateien, jede Datei und das Archiv unter 4 GB";
// Added to a failure that happened while a file was being written.
inline constexpr char FileDiscarded[] = "\r\nDie Datei %1 wurde nicht geschrieben.";

inline constexpr char CounterFile[] = "CounterFile";
inline constexpr char BarFile[] = "BarFile";
inline constexpr char BarTotal[] = "BarTotal";

constexpr qint64 MaxChunk = 65535; // input is read in chunks of at most this size

// The file being restored. The engine's thread fills it and reads its data; the data is inflated, checked
// and written on a worker (RestorePool), which owns everything below `create` from the hand-over on.
struct FileRun
{
    TFileSegment segment;
    bool restoring = false; // writes the file
    bool inflating = false; // reads and checks its data
    TVirtualFileSystem *fileSystem = nullptr;
    QString target;      // the name passed to the file system, through its directory
    TCreateFile create;  // makes the output file (restoring)
    bool stamps = false; // the output file takes its date and attributes; else the engine's thread sets them
    std::unique_ptr<TOutputFile> out;
    // How the data is inflated; none: it is stored as it is. The worker makes the inflater.
    std::optional<Inflater::Kind> inflation;
    std::unique_ptr<Inflater> inflater;
    quint32 sum = 1;     // the format's running sum of the output so far
    qint64 produced = 0; // bytes flushed so far
    qint64 limit = 0;    // the most output the entry may produce: the size its header declares
    size_t used = 0;     // bytes in the output buffer not yet flushed
    bool payloadRead = false;
    quint32 storedSum = 0;           // the sum the archive gives for the data
    qint64 storedSize = 0;           // the size the archive gives for the data, where the format checks it
    char *buffer = nullptr;          // the worker's output buffer
    std::atomic<qint64> inflated{0}; // `produced`, for the progress display
};

// One archive format behind the engine: its verification, its volume header, and the entries with their
// data. A reader reads through the engine (its byte reader switches volumes) and inflates through its output.
class FormatReader
{
public:
    explicit FormatReader(TCustomFilesystemRestore &engine) : m_engine(engine) {}
    virtual ~FormatReader() = default;
    FormatReader(const FormatReader &) = delete;
    FormatReader &operator=(const FormatReader &) = delete;

    // Whether the archive goes on in the next volume where a volume ends.
    virtual bool spansVolumes() const = 0;
    // Checks the whole stream before anything is written, with the dialog showing it, for a run in `mode`;
    // the stream is at its start again afterwards. It refuses what the restore in that mode would refuse
    // before reading the data: structure, names, what cannot be inflated and, when restoring, file systems
    // that do not exist.
    [[nodiscard]] bool verify(int mode);
    // Reads what the format needs before its entries. In listing mode (2) the reader may list the archive
    // itself: true when the run is done then.
    virtual bool prepare(int mode) = 0;
    // Reads and checks the header of the volume at hand; `consumed` is where the entries go on from.
    virtual TArchiveHeaderSegment readVolumeHeader(qint64 &consumed) = 0;
    // Reads the next entry into `run.segment`; false when no entry follows.
    virtual bool readEntry(FileRun &run) = 0;
    // Starts the checks of the entry's data: the running sum, the inflation, the limit of its output.
    virtual void startData(FileRun &run) = 0;
    // Reads the entry's data (and what the format gives to check it by).
    virtual void readData(FileRun &run) = 0;
    // After readData: the entry's last output and the format's checks of it. It runs on a worker and touches
    // nothing of the reader, while the engine reads the next entries.
    virtual void endData(FileRun &run) = 0;
    // Adds a block of output to the running sum.
    virtual void addToSum(FileRun &run, const char *block, size_t size) = 0;

protected:
    TCustomFilesystemRestore &engine() const { return m_engine; }
    QIODevice &stream() const { return *m_engine.m_stream; }
    RestoreProgress *progress() const { return m_engine.m_progress; }
    bool multiVolume() const { return m_engine.IsMultiVolume(); }
    qint64 position() const { return m_engine.m_position; }
    qint64 volumeSize() const { return m_engine.m_volumeSize; }
    void read(char *into, qint64 size) { m_engine.readArchive(into, size); }
    void readPayload(FileRun &run, qint64 size) { m_engine.readPayload(run, size); }
    void drainOutput(FileRun &run) { m_engine.drainOutput(run); }
    // The last output of the entry.
    void flushOutput(FileRun &run) { m_engine.flushOutput(run); }
    // The format's checks of the whole stream, from its start (false: damaged); showVerified() reports
    // the progress.
    [[nodiscard]] virtual bool walk() = 0;
    void showVerified(qint64 at, qint64 size);
    // The mode of the run being verified: 0 restores, 1 tests, 2 lists.
    int mode() const { return m_mode; }
    // When restoring: the entry's file system must be registered and must start (as the restore would ask
    // for it), and its disk must hold the entry's names; EFSFactoryError, the file system's own failure, or
    // EFileSysError otherwise.
    void requireFileSystem(const TFileSegment &segment);
    TFileSystemFactory *factory() const { return m_engine.m_factory; }

private:
    TCustomFilesystemRestore &m_engine;
    int m_mode = 0;
};

// Refuses (EFileSysError) an entry whose directory or name no file system may create: a path that could
// leave the root, a name that Windows reads as another, a control character, a file without a name. The
// restore checks every entry it writes, and a verification every entry of the archive, so that such an
// archive fails before anything is written.
void requireRestorableNames(const TFileSegment &segment);
// Refuses (EFileSysError, naming the entry) an entry whose path the disk it is restored to cannot hold, as
// that disk's test of names (`fits`) tells: a piece of its directory or name, or the whole path, longer than
// the disk takes. Checked with the other names, before anything is written.
void requireDiskHoldsNames(const TNameFits &fits, const TFileSegment &segment);

std::unique_ptr<FormatReader> makeSarReader(TCustomFilesystemRestore &engine);
std::unique_ptr<FormatReader> makeZipReader(TCustomFilesystemRestore &engine);

} // namespace restore
