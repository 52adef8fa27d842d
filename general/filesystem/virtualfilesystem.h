// The abstract file system through which archives are restored: file identifiers, file information and the
// operations that every file system offers. Paths are relative to the file system's own root and to its current
// directory, in Windows form (backslashes); an implementation decides where its root lies.
//
// Ownership: an identifier belongs to whoever holds it (every operation that makes one hands it over as a
// std::unique_ptr). It stays entered in its file system's list while both live; a file system that ends
// before its identifiers leaves them orphaned, and an orphan may only be freed, never used.
//
// Anchoring: operations that take a path say where the path begins. For identifiers and their paths that is
// `IdAnchor`; for the operations that reach the disk it is `DiskAnchor`. They are distinct types on purpose, so
// that an anchor meant for one group can never be passed to the other by mistake.
#pragma once

#include "general/foundation/datetime.h"
#include "general/foundation/exception.h"

#include <QFileDevice>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// Where the path of GetFileID, GetPath and SameID begins.
enum class IdAnchor { Current, Root };
// Where the path of an operation that reaches the disk begins.
enum class DiskAnchor { Root, Current };

// File attributes as directory listings report them and SetAttributes takes them.
constexpr qint32 faReadOnly = 0x01;
constexpr qint32 faHidden = 0x02;
constexpr qint32 faSysFile = 0x04;
constexpr qint32 faVolumeID = 0x08;
constexpr qint32 faDirectory = 0x10;
constexpr qint32 faArchive = 0x20;
constexpr qint32 faAnyFile = 0x3F;

// Open modes of OpenFile (16-bit, as file streams take them): one access mode, optionally or-ed with a share
// mode; fmCreate creates the file or replaces its contents.
using TFileMode = quint16;
constexpr TFileMode fmOpenRead = 0x0000;
constexpr TFileMode fmOpenWrite = 0x0001;
constexpr TFileMode fmOpenReadWrite = 0x0002;
constexpr TFileMode fmShareExclusive = 0x0010;
constexpr TFileMode fmShareDenyWrite = 0x0020;
constexpr TFileMode fmShareDenyNone = 0x0040;
constexpr TFileMode fmCreate = 0xFF00;

// An invalid path or file name: "Ungültiger Pfad oder Dateiname: %s". Also raised for a path that would leave
// the file system's root; nothing is written then.
class EFileSysError : public Exception
{
public:
    using Exception::Exception;
    // The error for `path` with the system's text.
    static EFileSysError invalidPath(const QString &path);
    QString className() const override { return QStringLiteral("EFileSysError"); }
};

// A file that could not be opened or created: "Datei %s kann nicht geöffnet werden" (or "erstellt werden").
class EFOpenError : public Exception
{
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EFOpenError"); }
};

class TVirtualFileSystem;

// A file or directory of one file system. Creating one enters it into its file system's list; destroying it
// removes it again (unless the file system has ended before).
class TFileID
{
public:
    explicit TFileID(TVirtualFileSystem *fileSystem);
    virtual ~TFileID();

    // The file system that made it; nullptr once that has ended.
    TVirtualFileSystem *fileSystem() const { return m_fileSystem; }

    // Copies what it understands of `source` (the base understands nothing).
    virtual void Assign(const TFileID &source);
    // A new identifier of the same file system for the same file.
    virtual std::unique_ptr<TFileID> Clone() const = 0;

    TFileID(const TFileID &) = delete;
    TFileID &operator=(const TFileID &) = delete;

private:
    friend class TVirtualFileSystem;
    TVirtualFileSystem *m_fileSystem;
};

using TFileIDPtr = std::unique_ptr<TFileID>;

// The description of one file or directory, with two new identifiers that it owns.
struct TFileInfo
{
    TFileIDPtr ID;      // made from Name
    TFileIDPtr PathID;  // made from Path
    QString Name;       // as the caller gave it, or the entry's name when enumerating
    QString AltName;    // the same text as Name
    QString Path;       // relative to the root, through the current directory
    TDateTime Time = 0; // last write time
    qint64 Size = 0;
    qint32 Attr = 0; // faDirectory marks a directory
};

// A file that FileCreator() was asked for, being written: it appears under its name only when committed, and
// freed without commit() it leaves the earlier file (or none) untouched. It touches nothing of its file
// system's state, so it may be written on another thread.
class TOutputFile
{
public:
    virtual ~TOutputFile() = default;
    // Writes all of the bytes; false when they were not all written.
    [[nodiscard]] virtual bool write(const char *data, qint64 size) = 0;
    // Gives the file, written but not yet committed, the last write time and the attributes that SetFileDate
    // and SetAttributes would give it, as far as the file system allows (a failure leaves the contents
    // intact); only where its file system StampsOutputFiles().
    virtual void stamp(TDateTime time, qint32 attributes) = 0;
    // The file is written: what can be done before it takes its name is done now, off the order in which
    // files take their names. False when it could not be written whole.
    [[nodiscard]] virtual bool prepareCommit() = 0;
    // The file takes its name now; false when it could not be written whole.
    [[nodiscard]] virtual bool commit() = 0;
    // Why a write or the commit failed, in the user's words ("kein Speicherplatz" ...); empty when unknown.
    virtual QString failureReason() const = 0;
};

// Creates a file that FileCreator() was asked for, as OpenFile(fmCreate) would (raising EFOpenError when it
// cannot); it depends on nothing of its file system's state, so it may run on another thread.
using TCreateFile = std::function<std::unique_ptr<TOutputFile>()>;

// Whether a disk can hold `path` (from its file system's root): each piece and the whole path within the
// lengths that its file system allows.
using TNameFits = std::function<bool(const QString &path)>;

// Called by Enumerate for each entry (the receiver may take its identifiers); setting `stop` ends the listing
// after this entry.
using TEnumerateCallback = std::function<void(TFileInfo &info, bool &stop)>;

class TVirtualFileSystem
{
public:
    // `parameter` is the parameter the file system was registered with (the standard file system: its root).
    explicit TVirtualFileSystem(const QString &parameter);
    // Orphans every identifier still alive (see above).
    virtual ~TVirtualFileSystem();

    TVirtualFileSystem(const TVirtualFileSystem &) = delete;
    TVirtualFileSystem &operator=(const TVirtualFileSystem &) = delete;

    // The current directory.
    virtual TFileIDPtr GetRootID() = 0;
    virtual TFileIDPtr GetCurrentID() = 0;
    virtual void SetCurrentID(const TFileID *id) = 0;
    virtual QString GetCurrentDir() = 0;
    // Sets the current directory without testing that it exists.
    virtual void SetCurrentDir(const QString &path) = 0;

    // Identifiers and paths.
    virtual QString GetPath(const TFileID *id, IdAnchor anchor) = 0;
    // A new identifier, or none when the path is invalid.
    virtual TFileIDPtr GetFileID(const QString &path, IdAnchor anchor) = 0;
    virtual bool SameID(const TFileID *a, const TFileID *b, IdAnchor anchor) = 0;
    // Returns a new identifier of the first component and leaves the rest in `id`, or none.
    virtual TFileIDPtr SplitFirstID(TFileID *id) = 0;
    // Returns a new identifier of the parent and leaves the last component in `id`, or none.
    virtual TFileIDPtr SplitParentID(TFileID *id) = 0;
    // Take the first (last) component off `path` and return it; an empty result leaves `path` unchanged.
    virtual QString SplitFirst(QString &path) = 0;
    virtual QString SplitLast(QString &path) = 0;
    // Changes the current directory; returns a new identifier of the new current directory.
    virtual TFileIDPtr ChangeDirID(const TFileID *id) = 0;
    // Changes the current directory to `path` and returns the new current directory. The base goes through
    // GetFileID (anchored at the root) and ChangeDirID and returns an empty text; EFileSysError when the path
    // gives no identifier.
    virtual QString ChangeDir(const QString &path);

    // Operations that reach the disk. Failures are reported by the result; a path that would leave the root
    // raises EFileSysError.
    virtual bool IsRemovable(const QString &path, DiskAnchor anchor) = 0;
    virtual bool IsNetwork(const QString &path, DiskAnchor anchor) = 0;
    [[nodiscard]] virtual bool GetDiskFree(const QString &path, qint64 &freeBytes, DiskAnchor anchor) = 0;
    [[nodiscard]] virtual bool Rename(const QString &oldPath, const QString &newPath, DiskAnchor anchor) = 0;
    [[nodiscard]] virtual bool DeleteFile(const QString &path, DiskAnchor anchor) = 0;
    [[nodiscard]] virtual bool RemoveDir(const QString &path, DiskAnchor anchor) = 0;
    // Creates one directory (through the current directory); raises on failure.
    virtual void CreateDirectory(const QString &path) = 0;
    // Creates `path` (through the current directory) and every missing parent, outermost first. A path that
    // would leave the root is refused before anything is created.
    virtual void ForceDirectories(const QString &path);
    [[nodiscard]] virtual bool SetAttributes(const QString &path, qint32 attributes, DiskAnchor anchor) = 0;
    [[nodiscard]] virtual bool SetFileDate(const QString &path, DiskAnchor anchor, TDateTime time) = 0;
    // Makes everything written through this file system so far durable: once it has returned true, a power
    // cut loses none of it. The base has nothing to do. False, with the reason in the user's words, when the
    // disk did not take it.
    [[nodiscard]] virtual bool MakeDurable(QString &reason);
    virtual bool FileExists(const QString &path, DiskAnchor anchor);
    virtual bool DirectoryExists(const QString &path, DiskAnchor anchor);
    // The test of names for this file system's disks, for one run: what it depends on it asks of a disk once,
    // so that a run tests each of its names without asking again. The base's test allows every name.
    virtual TNameFits NameFits();

    // Streams.
    virtual std::unique_ptr<QIODevice> OpenByID(const TFileID *id, TFileMode mode, IdAnchor anchor, quint8 extra) = 0;
    // GetFileID + OpenByID; EFileSysError when the path gives no identifier.
    virtual std::unique_ptr<QIODevice> Open(const QString &path, TFileMode mode, IdAnchor anchor, quint8 extra);
    // A new file stream, owned by the caller; raises EFOpenError when the file cannot be opened. With fmCreate
    // the file appears under its name only when it is whole: finish it with commitFile(); a stream freed
    // without that leaves the earlier file (or none) untouched.
    virtual std::unique_ptr<QFileDevice> OpenFile(const QString &path, TFileMode mode, DiskAnchor anchor) = 0;
    // The routine that creates `path` as OpenFile(path, fmCreate, anchor) would, with everything that depends
    // on this file system's state (its current directory) taken now, so that the routine may run on another
    // thread. The base creates the file now and the routine hands it over; its stream cannot be stamped.
    virtual TCreateFile FileCreator(const QString &path, DiskAnchor anchor);
    // Forgets what FileCreator() found out about the folders it created files in, so that the next file in
    // each is looked for anew. A restore calls it when it starts writing through this file system; the base
    // has nothing to forget.
    virtual void ForgetFolders();
    // Whether the files of FileCreator() take their date and attributes themselves (TOutputFile::stamp);
    // otherwise they are set by the path once the file has its name. Not in the base.
    virtual bool StampsOutputFiles() const;

    // Information.
    virtual TFileInfo GetFileInfoByID(const TFileID *id, DiskAnchor anchor) = 0;
    // The information of `path`, anchored as for the disk operations (through its identifier and
    // GetFileInfoByID); EFileSysError when the path gives no identifier.
    virtual TFileInfo GetFileInfo(const QString &path, DiskAnchor anchor);
    // Calls `callback` for each plain file of the current directory.
    virtual void Enumerate(const TEnumerateCallback &callback) = 0;
    // Makes the root the current directory.
    virtual void GoToRoot();

    // The identifiers alive (for tests and diagnostics).
    qsizetype idCount() const { return m_ids.size(); }

private:
    friend class TFileID;
    QList<TFileID *> m_ids;
};

// Finishes a stream of OpenFile: a created file takes its name now. False when it could not be written.
[[nodiscard]] bool commitFile(QFileDevice &file);
// Why a write or commitFile() of a stream of OpenFile failed, in the user's words ("kein Speicherplatz",
// "keine Berechtigung" ...); empty when the stream cannot tell.
QString writeFailureReason(const QFileDevice &file);

// Refuses a relative path that comes from outside (an archive entry's directory or name) when it could leave
// the root or name what no one can type: a piece that ends in a dot or a blank (Windows drops them, so that
// "A.TXT." is "A.TXT" and ".. " is ".."; "." and ".." are such pieces), a "/", a drive (":"), or a control
// character (0x00-0x1F, 0x7F). Raises EFileSysError with the path.
void requireInsideRoot(const QString &relativePath);
