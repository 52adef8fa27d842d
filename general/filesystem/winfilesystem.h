// A file system on a directory tree of the (Windows-form) disk: every operation that reaches the disk works on
// the full path that a descendant builds from its root and current directory.
//
// Attributes on Linux: read-only is the absence of every write bit (setting it clears them, clearing it gives
// the owner write permission back); a directory reports faDirectory; a name that begins with "." reports
// faHidden; faArchive is reported for every plain file. Hidden, system and archive cannot be set and are
// ignored by SetAttributes.
#pragma once

#include "general/filesystem/virtualfilesystem.h"

class TWinFileSystem : public TVirtualFileSystem
{
public:
    using TVirtualFileSystem::TVirtualFileSystem;

    // The Windows-form full path of `path`; EFileSysError when the relative part could leave the root.
    virtual QString GetFullPath(const QString &path, DiskAnchor anchor) = 0;

    // The drive of the full path is removable, a CD-ROM or a RAM disk.
    bool IsRemovable(const QString &path, DiskAnchor anchor) override;
    // The full path lies on a network share or a network file system.
    bool IsNetwork(const QString &path, DiskAnchor anchor) override;
    [[nodiscard]] bool GetDiskFree(const QString &path, qint64 &freeBytes, DiskAnchor anchor) override;
    [[nodiscard]] bool Rename(const QString &oldPath, const QString &newPath, DiskAnchor anchor) override;
    [[nodiscard]] bool DeleteFile(const QString &path, DiskAnchor anchor) override;
    [[nodiscard]] bool RemoveDir(const QString &path, DiskAnchor anchor) override;
    // Failure: message 1000 of group "WINFS" with the path as its parameter, raised as EQORException.
    void CreateDirectory(const QString &path) override;
    [[nodiscard]] bool SetAttributes(const QString &path, qint32 attributes, DiskAnchor anchor) override;
    [[nodiscard]] bool SetFileDate(const QString &path, DiskAnchor anchor, TDateTime time) override;
    // False also for a path that could leave the root.
    bool FileExists(const QString &path, DiskAnchor anchor) override;
    bool DirectoryExists(const QString &path, DiskAnchor anchor) override;
    std::unique_ptr<QFileDevice> OpenFile(const QString &path, TFileMode mode, DiskAnchor anchor) override;

protected:
    // The Linux path of a full path; EFileSysError when it has no place on Linux (an unmapped drive).
    static QString linuxPath(const QString &fullPath);
};
