// A file system on a directory tree of the (Windows-form) disk: every operation that reaches the disk works on
// the full path that a descendant builds from its root and current directory.
//
// Attributes on Linux: a file is read-only when it has no write bit (setting faReadOnly clears them all,
// clearing it gives the owner write permission back; a directory keeps its bits, as a read-only directory on
// Windows still takes new files); a directory reports faDirectory; a name that begins with "." reports
// faHidden. Hidden, system and archive cannot be stored and are ignored by SetAttributes.
#pragma once

#include "general/filesystem/runfolders.h"
#include "general/filesystem/virtualfilesystem.h"

#include <memory>
#include <optional>
#include <vector>

// One entry of a directory listing; `time` is the packed date and time of the last write.
struct FoundFile
{
    QString name;
    qint32 attr = 0;
    qint64 size = 0;
    quint32 time = 0;
};

// The entries that match the Windows-form pattern ("c:\dir\*.*": a directory and a name with "*" and "?";
// "*.*" matches every name), names compared as Windows compares them (win::matchesWildcard), sorted by name.
// Plain and read-only files are always listed; directories, hidden and system entries only when `filter` holds
// faDirectory, faHidden or faSysFile. Only regular files and folders are entries (after their links): a pipe, a
// device, a socket or a link that leads nowhere is never listed. A name that holds a backslash is never listed:
// Windows could not list it, and joined to its folder it would name another file. Empty when the directory does
// not exist.
QList<FoundFile> findFiles(const QString &pattern, qint32 filter);

// The attributes of a Linux file as listings report them (see above).
qint32 fileAttributes(const QString &linuxPath);
// The packed date and time of a last-write time, 0 when the packed form cannot hold it.
quint32 packedTime(const QDateTime &modified);

// The disks that a file system has written to (winfilesystem.cpp).
class WrittenDisks;

class TWinFileSystem : public TVirtualFileSystem
{
public:
    explicit TWinFileSystem(const QString &parameter);
    ~TWinFileSystem() override;

    // The Windows-form full path of `path`; EFileSysError when the relative part could leave the root.
    virtual QString GetFullPath(const QString &path, DiskAnchor anchor) = 0;

    // The drive of the full path is removable, a CD-ROM or a RAM disk.
    bool IsRemovable(const QString &path, DiskAnchor anchor) override;
    // The full path lies on a drive that serves a share of the drive table's "unc" folder, or on a network
    // file system.
    bool IsNetwork(const QString &path, DiskAnchor anchor) override;
    [[nodiscard]] bool GetDiskFree(const QString &path, qint64 &freeBytes, DiskAnchor anchor) override;
    [[nodiscard]] bool Rename(const QString &oldPath, const QString &newPath, DiskAnchor anchor) override;
    [[nodiscard]] bool DeleteFile(const QString &path, DiskAnchor anchor) override;
    // A folder the run made is removed from its folder reopened as made, and only when it is the one made.
    [[nodiscard]] bool RemoveDir(const QString &path, DiskAnchor anchor) override;
    // Failure: message 1000 of group "WINFS" with the folder's plain full path and the reason ("kein
    // Speicherplatz", "eine Datei dieses Namens ist vorhanden", "der Ordner ... wurde inzwischen ersetzt" ...) as
    // its parameters, raised as EQORException.
    void CreateDirectory(const QString &path) override;
    [[nodiscard]] bool SetAttributes(const QString &path, qint32 attributes, DiskAnchor anchor) override;
    // The last write time to the millisecond, any date the disk holds; false also for a time that names no date.
    [[nodiscard]] bool SetFileDate(const QString &path, DiskAnchor anchor, TDateTime time) override;
    // The files of FileCreator() take their date and attributes themselves.
    bool StampsOutputFiles() const override;
    // Confirms every folder the run made where it made it (runfolders.h), then writes each disk (Linux file
    // system) to its device once (syncfs): the root's, and every other that a file or folder was created on since
    // the last call, such as a folder of the tree that links to another disk. False, with the reason, when a
    // folder was replaced or a disk did not take it; EFileSysError where what finds a folder the run made cannot
    // be read back.
    [[nodiscard]] bool MakeDurable(QString &reason) override;
    // Names are measured as the disks that will hold them measure names: each piece by the disk of the nearest
    // folder on its way that exists (namelimits.h), the whole path in bytes against what the system takes
    // (PATH_MAX, the root's Linux path included).
    TNameFits NameFits() override;
    // False also for a path that could leave the root.
    bool FileExists(const QString &path, DiskAnchor anchor) override;
    bool DirectoryExists(const QString &path, DiskAnchor anchor) override;
    // A file opened for reading or writing where it lies must be a regular file, which nothing blocks
    // (platform/win/regularfile.h); anything else fails with the reason "keine gewöhnliche Datei".
    std::unique_ptr<QFileDevice> OpenFile(const QString &path, TFileMode mode, DiskAnchor anchor) override;
    // Takes the full path now and finds its folder on the disk (once for the files of a folder, which is held
    // open until ForgetFolders() or MakeDurable()); the routine finds the file's name in it and creates it. A
    // folder the run made that is no longer the one it made is refused now (EFOpenError with the reason).
    TCreateFile FileCreator(const QString &path, DiskAnchor anchor) override;
    void ForgetFolders() override;

protected:
    // The Linux path of the Windows-form full path `full`, or nothing when it has no place on Linux (an unmapped
    // drive). Whatever the names and the mapping are, nothing outside the tree is reached through it: a Linux
    // path that does not lie in the root's Linux path or beneath it is refused with EFileSysError. (A folder of
    // the tree that is a link to another place is followed: the disk follows it, not the path.)
    std::optional<QString> linuxPathInTree(const QString &full);
    // The Linux path of `path` (GetFullPath), as linuxPathInTree() finds it.
    std::optional<QString> linuxPath(const QString &path, DiskAnchor anchor);
    // What the names of the run's folders may take from the next run on (RunFolders::MaxNameBytes unless set).
    void limitNamesKept(std::size_t bytes);

private:
    // The Linux path of the root, found once a run (until ForgetFolders()); nothing when it has no place.
    const std::optional<QString> &treeRoot();
    // The folder of the Windows-form full path `windowsFolder`, held open for making files and folders in (as a
    // path only where it may be passed through but not read): the one found before, or found on the disk now.
    // None, with the reason, when it cannot be opened, or is, or lies below, a folder the run made that is no
    // longer the one it made (RunFolders).
    std::shared_ptr<const CreationFolder> creationFolder(const QString &windowsFolder, QString &reason);
    // The folder of `key` (its plain path `plain`), which is, or lies below, a folder the run made on `route`:
    // opened as the run made it (runfolders.h).
    std::shared_ptr<const CreationFolder> reachMadeFolder(const QString &key, const QString &plain,
                                                          const RunFolders::Route &route, QString &reason);
    // The creation folder of `key` when it is among those kept.
    std::shared_ptr<const CreationFolder> knownCreationFolder(const QString &key);
    // Keeps the folder of `key` (its plain path `plain`), at `linuxPath` and open at `fd` (which it takes), as a
    // creation folder, and notes its disk; none when `fd` is no open folder. `modeKnown`: whether the mode of new
    // files there is known already (else it is asked of the folder); `made`: the folder the run made it is (-1:
    // none); `belowMade`: it lies below one without being one; `known`: its stat(), when the caller has it;
    // `listable`: else `fd` holds it as a path only (holdFolder).
    std::shared_ptr<const CreationFolder> keepCreationFolder(const QString &key, const QString &plain,
                                                             const QString &linuxPath, int fd,
                                                             std::optional<bool> modeKnown = std::nullopt,
                                                             qint32 made = -1, bool belowMade = false,
                                                             const struct stat *known = nullptr, bool listable = true);
    // Makes the folder of the plain Windows-form full path `plain` in `parent`, its folder held open; false, with
    // the reason, when it cannot.
    [[nodiscard]] bool makeFolderIn(const CreationFolder &parent, const QString &plain, QString &reason);

    // Shared with the routines of FileCreator, which note their disks and take their names in folders of the
    // run's own on the restore's workers.
    std::shared_ptr<WrittenDisks> m_writtenDisks;
    std::shared_ptr<RunFolders> m_runFolders;
    // The folders FileCreator found last, held open, the one used last first.
    std::vector<std::shared_ptr<const CreationFolder>> m_creationFolders;
    static constexpr std::size_t CreationFolders = 16;
    std::optional<std::optional<QString>> m_treeRoot; // treeRoot(), once found
};
