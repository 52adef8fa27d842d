// The archive restore engine: reads an archive volume by volume, verifies it, inflates each file and writes it
// through the registered file systems. It reads the system's own segmented format ("SAR") and ZIP archives;
// a descendant supplies the volumes (TFileSystemMediumRestore takes them from a transfer medium).
//
// Each format lives behind one reader (filesystemrestore_p.h): the own format in restoresar.cpp, ZIP in
// restorezip.cpp.
//
// The engine's thread reads the archive; each file's data is inflated, checked and written on worker threads
// (restorepool.h), several files at once, while the archive is read on. Files take their names in archive
// order, and the run waits for the workers before it makes a directory, before a file of a name still
// pending and before it ends, so the disk sees the files in the order of a run without workers.
//
// Invariants the engine keeps:
//  1. Every read of archive bytes goes through readArchive(); only it switches volumes, and only for the
//     own format on a medium that changes volumes. A ZIP archive is one stream (joined first when spanned).
//  2. Nothing is written before the whole stream has been verified, its structure and every name, except
//     for the own format on a medium that changes volumes, where only the volume at hand is available.
//  3. A restored file appears under its name only when its data passed every check (sum, size, end of the
//     stream); a file that fails is not left behind, and the error says so. A failure on a worker ends the
//     run with the same text; the files before it are written, those after it are not.
//  4. Every length read from an archive is checked against what the archive can hold before it is used.
//  5. A run reports success only when what it wrote is durable: a power cut afterwards loses none of it.
#pragma once

#include "general/filesystem/archivesegments.h"
#include "general/filesystem/filesystemfactory.h"
#include "general/filesystem/restorepool.h"
#include "general/filesystem/restoreprogress.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace restore {
struct FileRun;
class FormatReader;
} // namespace restore

// Format errors while restoring.
class ERestoreError : public Exception
{
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("ERestoreError"); }
};

// Missing medium factory, unavailable volume, failed verification.
class EBackupError : public Exception
{
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EBackupError"); }
};

enum TRestoreDecision : quint8 { prAsk, prContinue, prContinueNewer, prSkip, prAbort };

using TCheckHeaderEvent = std::function<void(QObject *sender, const TArchiveHeaderSegment &header, bool &headerOk)>;
using TFileDecisionEvent = std::function<TRestoreDecision(QObject *sender, const TFileSegment &segment)>;
using TStringProgressEvent = std::function<void(QObject *sender, const QString &text)>;
using TProgressEvent = std::function<void(QObject *sender, qint64 akt, qint64 total)>;

class TCustomFilesystemRestore : public QObject
{
    Q_OBJECT
public:
    explicit TCustomFilesystemRestore(QObject *parent = nullptr);
    ~TCustomFilesystemRestore() override;

    // Mode 0 restores, 1 tests (reads and inflates, writes nothing), 2 lists (reads headers, calls the
    // decision event per file). Returns false only when Abort() was called; failures raise.
    virtual bool Execute(int mode);
    // Ends the run before the next file.
    void Abort() { m_continue = false; }

    TFileSystemFactory *Factory() const { return m_factory; }
    void setFactory(TFileSystemFactory *factory) { m_factory = factory; }
    RestoreProgress *ProgressDlg() const { return m_progress; }
    void setProgressDlg(RestoreProgress *dialog);

    // The most folders the run makes ahead of files handed over and not yet written: there the files are
    // waited for, so that whatever the order of an archive's entries the folders made ahead take little memory.
    static constexpr std::size_t FoldersMadeAheadAtMost = 1024;
    static constexpr qsizetype FolderPathsMadeAheadAtMost = 128 * 1024; // characters of their paths

    // "SAR" or "ZIP": the format of the archive last opened; it survives from one run to the next.
    const QString &format() const { return m_format; }
    void setFormat(const QString &format) { m_format = format; }

    TCheckHeaderEvent OnCheckHeader;
    TFileDecisionEvent OnFileDecision;
    TStringProgressEvent OnStringProgress;
    TProgressEvent OnFileProgress;
    TProgressEvent OnTotalProgress;

protected:
    // The local file to join a spanned ZIP archive into and the first volume to join from (Windows form).
    virtual void GetMediumNames(QString &target, QString &source) = 0;
    // The next volume, or none (the medium has reported why). May set the format.
    virtual std::unique_ptr<QIODevice> OpenVolume(bool reportErrors) = 0;
    virtual void CloseVolume(std::unique_ptr<QIODevice> stream, bool &ok);
    virtual void SetupProgressDialog();
    virtual bool IsMultiVolume() = 0;
    virtual bool RequestVolume(int number) = 0;

    QString m_volumeName; // the file name the medium reported for the volume
    QString m_format;

private:
    // The format readers read the archive through the engine's byte reader and output.
    friend class restore::FormatReader;
    using FileRun = restore::FileRun;

    void closeStream(bool ok);
    // Closes the volume, frees the buffers and hides the dialog.
    void endRun(bool ok);
    void openVolumeChecked();
    // Opens the first volume and makes the reader of the format it has.
    void openFirstVolume();
    // Closes the volume at hand and asks for volume `number` until one opens; false when the user gives up.
    bool changeVolume(int number);
    QString joinZipVolumes();
    void readVolumeHeader();
    void readArchive(char *into, qint64 size);
    void restoreFile(int mode);
    // Reads `size` bytes of payload in chunks: fed to the file's worker when it is inflated, else passed over.
    void readPayload(FileRun &run, qint64 size);
    // On a worker: inflates (or copies) a chunk completely.
    void consumeChunk(FileRun &run, const char *data, size_t size);
    // On a worker: inflates what zlib still holds, until the end of the stream or until it leaves room; then
    // flushes.
    void drainOutput(FileRun &run);
    // On a worker: sums and writes the output buffer.
    void flushOutput(FileRun &run);
    // On a worker: makes, inflates, checks and stamps the file whose data comes through `input`.
    void writeFile(FileRun &run, RestorePool::Input &input);
    // Shows the share of the file being read that its worker has inflated.
    void showFileProgress(qint64 inflated, qint64 size);
    // Waits for the workers; raises the failure of a file handed over to them.
    void requireWritten();
    // Makes what the run wrote durable, before the run reports success.
    void makeDurable();
    // The test of names of `fileSystem`'s disk for this run: the one its verification used, or a new one.
    const TNameFits &nameFits(TVirtualFileSystem &fileSystem);
    void reportFile(const TFileSegment &segment);

    // Creates `path` with its parents through the current directory, unless it exists.
    void makeDirectories(TVirtualFileSystem &fileSystem, const QString &path);
    // Notes the folder `path` (through the current directory) that the run made, while files handed over before
    // it may still fail; at the bound of the list, waits for them.
    void noteFolderMadeAhead(TVirtualFileSystem &fileSystem, const QString &path);
    // Forgets the folders made ahead of files that have all taken their names since: they stay.
    void forgetFoldersMadeAhead();
    // After a failure of a file handed over: removes the folders made after it (while they are empty), which
    // a restore without workers would not have made.
    void takeBackFoldersMadeAhead();
    static QString directoryKey(TVirtualFileSystem &fileSystem, const QString &path);
    // Whether the directory of `key` is among those this run made or found last; it becomes the last one.
    bool knownDirectory(const QString &key);
    void rememberDirectory(const QString &key);
    // Lets the windows repaint, at most every EventInterval ms: between blocks and files it would cost more
    // than the work itself.
    void keepResponsive();

    void prepareVerifyDialog();
    void showTotal(qint64 position, qint64 size);
    // Output is inflated into a 64 KB buffer per worker.
    size_t outputSize() const { return size_t(m_bufferSize); }
    // Waits for the workers before `run` is handed over when a file of its name (without regard to case) is
    // still pending: the later one must replace it, as it would without workers.
    void awaitSameName(const FileRun &run);
    // The key of a pending file's name: its file system and its path through the current directory, folded.
    static QString pendingKey(TVirtualFileSystem &fileSystem, const QString &path);
    // Waits for the workers when a file still pending bears the name of the folder `path` (through the current
    // directory) or of one on its way: the file takes the name first, as it would without workers.
    void awaitFilesNamed(TVirtualFileSystem &fileSystem, const QString &path);
    // Forgets the pending names of the files that have taken their names.
    void forgetWrittenNames();

    QPointer<TFileSystemFactory> m_factory;
    QPointer<RestoreProgress> m_progress;
    std::unique_ptr<QIODevice> m_stream;
    // The reader of the archive's format, made when its first volume is open.
    std::unique_ptr<restore::FormatReader> m_reader;
    std::unique_ptr<RestorePool> m_pool;
    // The data of the file being read on its way to the file's worker; restoreFile() owns it.
    class FileFeed;
    FileFeed *m_feed = nullptr;
    const int m_bufferSize = 65536;
    std::vector<char> m_input; // payload that is passed over
    qint32 m_archiveId = 0;
    qint32 m_volumeNo = 1;
    qint64 m_volumeSize = 0;
    qint64 m_position = 0;
    bool m_continue = true;
    // The directories this run has made or found last, the latest first (file system, current directory,
    // path): an archive of many folders costs no memory per folder, and one not among them is asked of the disk.
    std::deque<QString> m_knownDirectories;
    static constexpr std::size_t KnownDirectories = 16;
    // The files handed over and not yet named (file system and path, folded case), and in hand-over order
    // with the index of their job.
    QSet<QString> m_pendingNames;
    std::deque<std::pair<std::size_t, QString>> m_pendingOrder;
    // The folders this run made while files handed over before them were in flight: the number of files
    // handed over before each, its file system and its path from the root.
    struct MadeFolder
    {
        std::size_t after;
        TVirtualFileSystem *fileSystem;
        QString path;
    };
    std::deque<MadeFolder> m_foldersMadeAhead;
    qsizetype m_pathsMadeAhead = 0; // the characters of their paths
    // The file systems this run has written to.
    QList<TVirtualFileSystem *> m_written;
    // The tests of names of the file systems that the run has measured names for, in its verification or when
    // it started writing to them: what a test found on the disk before the run wrote holds for the whole run.
    QHash<TVirtualFileSystem *, TNameFits> m_nameFits;
    static constexpr qint64 EventInterval = 50;
    QElapsedTimer m_sinceEvents;
};
