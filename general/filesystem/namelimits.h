// How long a name may be on the disk that will hold it, measured as that disk measures names: the rule of each
// kind of Linux file system, and the limits of the folders of one tree, each folder asked of its disk once.
#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

// The longest name a disk takes, and what it counts names in.
struct NameLimit
{
    enum Unit : quint8 {
        Bytes,      // the bytes of the name on Linux
        Utf16Units, // the name's UTF-16 code units, as Windows counts them
    };
    Unit unit = Bytes;
    qsizetype longest = 0;

    // Whether the disk takes `name` (one piece of a path).
    bool holds(const QString &name) const;
};

// The limit of a file system of statfs() type `type` whose longest name is `nameMax`, as statfs() (f_namelen)
// and pathconf(_PC_NAME_MAX) tell it; 0 or less when it tells none.
// The file systems of Windows' own disks count UTF-16 units, 255 at most, whatever they tell: FAT (vfat and
// msdos), exFAT and NTFS (the kernel's ntfs3 and its older ntfs). Every other counts bytes against what it
// tells, else against NAME_MAX. An NTFS or exFAT disk that a user-space driver serves (fuseblk) cannot be told
// from any other FUSE file system, so it counts bytes: the stricter count, since a name of at most 255 bytes
// has at most 255 UTF-16 units.
NameLimit nameLimitOf(unsigned long type, long nameMax);

// The limit of the disk that holds the Linux path `linuxPath` (followed where it is a link), or nothing when
// nothing is there.
std::optional<NameLimit> diskNameLimit(const QString &linuxPath);

// The limits of the folders of one tree, for paths from its root: each piece of a path is measured by the
// disk of the folder it lies in, that is the nearest folder on its way that exists (a folder of the tree may be
// a mount point, or a link to another disk; one that does not exist yet will be made on its parent's disk).
// Each folder is asked of its disk once, and a folder below one that does not exist is not asked at all. What
// was found stands while the object lives: meant for one run, during which nobody but the run changes the tree.
class FolderNameLimits
{
public:
    // The limit of the disk of the folder `folder` (a path from the root, pieces joined by "\"), or nothing
    // when there is no such folder.
    using Lookup = std::function<std::optional<NameLimit>(const QString &folder)>;

    FolderNameLimits(NameLimit root, Lookup lookup);

    // Whether every piece of `path` (pieces separated by "\") fits the disk that will hold it.
    bool holds(const QString &path);

private:
    struct Folder
    {
        NameLimit limit;
        bool exists;
    };
    // The folder `key` below the folder `parent`, which exists.
    Folder existingOrNew(const QString &key, NameLimit parent);

    NameLimit m_root;
    Lookup m_lookup;
    // The folders asked so far whose parents exist, within MaxBytes; beyond, all are forgotten.
    QHash<QString, Folder> m_folders;
    std::size_t m_bytes = 0;
    static constexpr std::size_t MaxBytes = 4 * 1024 * 1024;
};
