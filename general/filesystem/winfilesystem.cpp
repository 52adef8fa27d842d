#include "general/filesystem/winfilesystem.h"

#include "general/filesystem/filedate.h"
#include "general/filesystem/namelimits.h"
#include "general/filesystem/wholefile.h"
#include "general/foundation/qorinfo.h"
#include "platform/win/drivedeclaration.h"
#include "platform/win/fileerror.h"
#include "platform/win/regularfile.h"
#include "platform/win/winname.h"
#include "platform/win/winpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

qint32 fileAttributes(const QString &linuxPath)
{
    struct stat st;
    if (::stat(QFile::encodeName(linuxPath).constData(), &st) != 0)
        return 0;
    qint32 attr = 0;
    if (S_ISDIR(st.st_mode))
        attr |= faDirectory;
    else if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        attr |= faReadOnly;
    if (QFileInfo(linuxPath).fileName().startsWith(QLatin1Char('.')))
        attr |= faHidden;
    return attr;
}

quint32 packedTime(const QDateTime &modified)
{
    return dateTimeToFileDate(fromQDateTime(modified)).value_or(0);
}

QList<FoundFile> findFiles(const QString &pattern, qint32 filter)
{
    QList<FoundFile> found;
    const QString dir = win::extractFilePath(pattern);
    const std::optional<QString> linuxDir = win::toLinuxPath(dir.isEmpty() ? QStringLiteral(".") : dir);
    if (!linuxDir || !QFileInfo(*linuxDir).isDir())
        return found;
    const QString mask = win::extractFileName(pattern);
    const QFileInfoList entries = QDir(*linuxDir).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // A name that holds a separator is no name on Windows: joined to its folder it would name another file.
        // Only files and folders are listed (after their links): a pipe, a device, a socket or a link that
        // leads nowhere is nothing Windows would list, nor anything that could be read as a file.
        const QString name = entry.fileName();
        if (name.contains(QLatin1Char('\\')) || !win::matchesWildcard(name, mask) || !(entry.isFile() || entry.isDir()))
            continue;
        const qint32 attr = fileAttributes(entry.filePath());
        if ((attr & (faDirectory | faHidden | faSysFile) & ~filter) != 0)
            continue;
        found.append({name, attr, entry.isDir() ? 0 : entry.size(), packedTime(entry.lastModified())});
    }
    return found;
}

// Whether a link in the last piece of a path is followed.
enum class LastLink { Followed, NotFollowed };

// A descriptor of the folder `path`, relative to the folder open at `at` (or to the current directory: AT_FDCWD),
// opened for reading; -1 with errno when it cannot be opened or is no folder (ENOTDIR, also for a link that is
// not followed).
static int openFolder(int at, const QByteArray &path, LastLink last = LastLink::Followed)
{
    return ::openat(at, path.constData(),
                    O_RDONLY | O_DIRECTORY | O_CLOEXEC | (last == LastLink::NotFollowed ? O_NOFOLLOW : 0));
}

// The disks (Linux file systems, by device) that files and folders were created on since they were last made
// durable, each with a descriptor of a folder on it to make it durable by; safe to use from any thread.
class WrittenDisks
{
public:
    ~WrittenDisks()
    {
        for (const Disk &disk : m_disks)
            if (disk.fd >= 0)
                ::close(disk.fd);
    }

    // Notes the disk of `written`, the open descriptor of the file or folder `path` (Linux form) that was made
    // (whose stat() the caller may know already); the generation of the list that holds it (0: none, the disk
    // could not be told).
    quint64 note(int written, const QString &path, const struct stat *known = nullptr)
    {
        struct stat st;
        if (known) {
            st = *known;
        } else if (::fstat(written, &st) != 0) {
            const int error = errno;
            fail(error);
            return 0;
        }
        const std::lock_guard lock(m_mutex);
        const quint64 generation = m_generation.load(std::memory_order_relaxed);
        for (const Disk &disk : m_disks)
            if (disk.fd >= 0 && disk.device == st.st_dev)
                return generation;
        const int fd = S_ISDIR(st.st_mode) ? ::fcntl(written, F_DUPFD_CLOEXEC, 0)
                                           : openFolder(AT_FDCWD, QFile::encodeName(QFileInfo(path).path()));
        m_disks.push_back({st.st_dev, fd, fd < 0 ? errno : 0});
        return generation;
    }
    // The same for a file made on a worker. A worker makes many files in one folder: it asks for the disk once
    // per folder until the disks are made durable.
    void noteFile(int written, const QString &path)
    {
        thread_local quint64 seenGeneration = 0;
        thread_local QString seenFolder;
        const QStringView folder = QStringView(path).left(qMax<qsizetype>(path.lastIndexOf(QLatin1Char('/')), 0));
        if (seenGeneration == m_generation.load(std::memory_order_acquire) && folder == seenFolder)
            return;
        seenGeneration = note(written, path);
        seenFolder = folder.toString();
    }
    // Notes a disk that cannot be told or reached: making the disks durable fails with `error`.
    void fail(int error)
    {
        const std::lock_guard lock(m_mutex);
        m_disks.push_back({0, -1, error});
    }

    // Writes each noted disk to its device and forgets it; false, with the reason, when one did not take it.
    [[nodiscard]] bool sync(QString &reason)
    {
        std::vector<Disk> disks;
        {
            const std::lock_guard lock(m_mutex);
            disks.swap(m_disks);
            m_generation.store(nextGeneration(), std::memory_order_release);
        }
        bool durable = true;
        for (const Disk &disk : disks) {
            const int error = disk.fd < 0 ? disk.error : ::syncfs(disk.fd) != 0 ? errno : 0;
            if (error && durable) {
                reason = win::fileErrorReason(error);
                durable = false;
            }
            if (disk.fd >= 0)
                ::close(disk.fd);
        }
        return durable;
    }

private:
    struct Disk
    {
        dev_t device;
        int fd;    // -1: the disk could not be told or reached
        int error; // why, then
    };

    // A number no list of disks of any file system has had before.
    static quint64 nextGeneration()
    {
        static std::atomic<quint64> last{0};
        return ++last;
    }

    std::mutex m_mutex;
    std::vector<Disk> m_disks;
    std::atomic<quint64> m_generation{nextGeneration()}; // of m_disks
};

// A set of 32-bit hashes (never 0) in one table of four bytes a hash: open addressing, linear probing.
class HashSet
{
public:
    bool contains(quint64 hash) const
    {
        for (std::size_t at = hash & mask(); m_slots[at] != 0; at = (at + 1) & mask()) {
            if (m_slots[at] == hash)
                return true;
        }
        return false;
    }
    // False when the hash was there already.
    bool insert(quint64 hash)
    {
        if (needsGrowth())
            grow();
        std::size_t at = hash & mask();
        for (; m_slots[at] != 0; at = (at + 1) & mask()) {
            if (m_slots[at] == hash)
                return false;
        }
        m_slots[at] = hash;
        ++m_used;
        return true;
    }
    // The bytes the table takes, and what it takes while one more hash goes in: when the table grows, the old one
    // beside the new one of twice its size.
    std::size_t bytes() const { return m_slots.size() * sizeof(quint64); }
    std::size_t bytesToInsert() const { return needsGrowth() ? bytes() * 3 : bytes(); }
    void clear()
    {
        std::vector<quint64>(InitialSlots).swap(m_slots);
        m_used = 0;
    }

private:
    static constexpr std::size_t InitialSlots = 64; // a power of two, at most three quarters used
    std::size_t mask() const { return m_slots.size() - 1; }
    bool needsGrowth() const { return (m_used + 1) * 4 > m_slots.size() * 3; }
    void grow()
    {
        std::vector<quint64> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const quint64 hash : old) {
            if (hash == 0)
                continue;
            std::size_t at = hash & mask();
            while (m_slots[at] != 0)
                at = (at + 1) & mask();
            m_slots[at] = hash;
        }
    }

    std::vector<quint64> m_slots = std::vector<quint64>(InitialSlots);
    std::size_t m_used = 0;
};

// What a folder is on the disk, whatever its path: its device and inode.
struct FolderIdentity
{
    dev_t device = 0;
    ino_t inode = 0;

    static FolderIdentity of(const struct stat &st) { return {st.st_dev, st.st_ino}; }
    bool operator==(const FolderIdentity &) const = default;
};

// A folder the run made, as it is reached again.
struct MadeFolder
{
    qsizetype keySize;       // of its key, which begins the key asked for
    QByteArray linuxPath;    // where the run made it
    qsizetype before;        // the size of the nearest folder in linuxPath that was there before the run
    FolderIdentity identity; // what it was when the run made it
    bool modeKnown;          // whether the mode of new files there is known
};

// The folders a restore made, each with what it is on the disk and the names the run has made in it since; a
// restore forgets them at its end (ForgetFolders). Safe to use from any thread.
//
// A file or folder is made in a folder the run made only through that folder as the run made it: each piece on
// the way that the run made is opened without following a link, from the nearest folder that was there before the
// run, and the folder must still be the one the run made (its device and inode). Where it is not (a link, a file
// or another folder put in its place), nothing is made there and the run fails, naming it. Below a folder the run
// made no link is followed at all: nothing there was there before the run. A link in the tree that was there
// before the run is followed: it is the administrator's choice. (The disk's answers to questions, such as whether
// a folder is there, and the taking back of an empty folder still go by the path.)
//
// A name the run has not made in a folder of its own is not there: the folder was empty when the run made it, and
// while the run lasts nobody but the run writes into the tree. So whether a folder the run made is there is not
// asked of the disk, and a file or folder of a new name there is made by the folder's descriptor at once, without
// a look for another spelling of its name, a listing or a watch. The names are kept as hashes of the folder's key
// and the name's key (win::nameKey), with a seed drawn per process: a hash shared by chance costs a look at the
// disk, never a wrong answer.
//
// All of it is kept within MaxBytes, the table of names counted as it grows. Beyond that, the run forgets in
// steps: first the folders that hold none of the others and were made in a folder of its own; then all names, and
// all folders but those made in folders that were there before the run; when these alone pass half of MaxBytes,
// everything. A folder forgotten is asked of the disk like any other, but is still reached without a link from
// the nearest folder on its way that the run keeps, which is why those made in folders that were there before the
// run are kept to the last. Only after the last step is a link put in place of a folder the run made followed, as
// one that was there before the run.
//
// What else breaks when someone else writes into a folder of the run's own during the run: a name made there
// meanwhile is not seen, so that a file of the run of that name in another spelling appears beside it as a second
// spelling, and a folder of the run of that name fails with the disk's reason; a folder removed or renamed
// meanwhile fails the next file made in it with the disk's reason.
class RunFolders
{
public:
    // What is known of a name in a folder.
    enum class Name {
        NotOwn,    // the folder is none of the run's own, or its names are forgotten: only the disk can tell
        New,       // the run has not made it there: it is not there
        MadeBefore // the run made a name of its hash there: the disk tells in which spelling
    };
    // Whether the folder of `key` is one the run made and keeps.
    bool isOwn(const QString &key) const
    {
        const std::lock_guard lock(m_mutex);
        return indexOf(key) >= 0;
    }
    // The folder of `key`, or the nearest folder on its way, that the run made and keeps.
    std::optional<MadeFolder> nearest(QStringView key) const
    {
        const std::lock_guard lock(m_mutex);
        for (qsizetype size = key.size(); size > 0; size = key.left(size).lastIndexOf(QLatin1Char('\\'))) {
            const qsizetype at = indexOf(key.left(size));
            if (at < 0)
                continue;
            const Folder &folder = m_folders[std::size_t(at)];
            return MadeFolder{size, linuxPathOf(at), beforeOf(at), folder.identity, folder.modeKnown};
        }
        return std::nullopt;
    }
    // What is known of `name` in the folder of `key`, without taking it in.
    Name find(const QString &key, const QString &name) const
    {
        const quint64 hash = hashOf(key, name);
        const std::lock_guard lock(m_mutex);
        if (!knowsNamesIn(key))
            return Name::NotOwn;
        return m_names.contains(hash) ? Name::MadeBefore : Name::New;
    }
    // The same, and a name the run makes there now is one of the folder's own from now on.
    Name take(const QString &key, const QString &name)
    {
        const quint64 hash = hashOf(key, name);
        const std::lock_guard lock(m_mutex);
        if (!knowsNamesIn(key))
            return Name::NotOwn;
        if (m_names.contains(hash))
            return Name::MadeBefore;
        if (m_bytes + m_names.bytesToInsert() > MaxBytes)
            keepLocked(/*holdingOthers=*/true); // the folders give way first
        if (m_bytes + m_names.bytesToInsert() > MaxBytes)
            forgetNamesLocked(); // it is new all the same
        else
            m_names.insert(hash);
        return Name::New;
    }
    // The run made the folder of `key` at `linuxPath` (empty), which is `identity` on the disk: one of its own from
    // now on.
    void add(const QString &key, const QString &linuxPath, FolderIdentity identity, bool modeKnown)
    {
        const QByteArray path = QFile::encodeName(linuxPath);
        const qsizetype cut = key.lastIndexOf(QLatin1Char('\\'));
        const qsizetype nameAt = path.lastIndexOf('/') + 1;
        const std::lock_guard lock(m_mutex);
        if (indexOf(key) >= 0)
            return;
        // Held as a name in its folder where that folder is one the run keeps and gives its key and path; else by
        // its key and path whole.
        Folder folder{-1, modeKnown, false, true, identity, key, path};
        const qsizetype parent = cut > 0 ? indexOf(QStringView(key).left(cut)) : -1;
        const QString name = QFile::decodeName(path.mid(nameAt));
        if (parent >= 0 && nameAt > 0 && QFile::encodeName(name) == path.mid(nameAt) &&
            win::nameKey(name) == QStringView(key).mid(cut + 1) && linuxPathOf(parent) == path.left(nameAt - 1)) {
            folder.parent = qint32(parent);
            folder.name = name;
            folder.path.clear();
        }
        m_bytes += bytesOf(folder);
        m_byHash.emplace(keyHash(key), qint32(m_folders.size()));
        m_folders.push_back(std::move(folder));
        if (m_bytes + m_names.bytes() > MaxBytes)
            shrinkLocked();
    }
    // The folder of `key` is gone (the run took it back): no longer one of the run's own.
    void remove(const QString &key)
    {
        const std::lock_guard lock(m_mutex);
        const auto [from, to] = m_byHash.equal_range(keyHash(key));
        for (auto it = from; it != to; ++it) {
            if (isKeyOf(it->second, key)) {
                m_folders[std::size_t(it->second)].gone = true;
                m_byHash.erase(it);
                return;
            }
        }
    }
    void forgetAll()
    {
        const std::lock_guard lock(m_mutex);
        forgetAllLocked();
    }

private:
    // A folder the run made, by its place in m_folders (after the folder it was made in). One made in a folder the
    // run keeps is held as its name there (what its key and path add to those of that folder); any other by its
    // key and path whole.
    struct Folder
    {
        qint32 parent; // the folder it was made in, -1: held whole
        bool modeKnown;
        bool gone;       // taken back
        bool namesKnown; // the names made in it are in m_names
        FolderIdentity identity;
        QString name;    // its name on the disk (its key's last piece is its nameKey), or its whole key
        QByteArray path; // its whole Linux path, when held whole
    };
    // What the memory the folders take is counted in, roughly: a folder, its entry in m_byHash (and its share
    // of the buckets), and the bytes of its texts.
    static constexpr std::size_t NodeBytes = 48;
    static std::size_t bytesOf(const Folder &folder)
    {
        return sizeof(Folder) + NodeBytes + std::size_t(folder.name.capacity()) * 2 +
               std::size_t(folder.path.capacity());
    }
    // Room for the names of an archive of as many files as the own format holds (300,000: a table of 4 MB, and
    // the table it grew from while it grows), and the folders besides.
    static constexpr std::size_t MaxBytes = 8 * 1024 * 1024;

    static std::size_t seed()
    {
        static const std::size_t seed = std::size_t(QRandomGenerator::system()->generate64());
        return seed;
    }
    static quint64 keyHash(QStringView key) { return qHash(key, seed()); }
    // A name of a folder, by the folder's key and the name's key (which is the last piece of its path's key).
    static quint64 hashOf(const QString &key, const QString &name)
    {
        const quint64 hash = qHashMulti(seed(), key, win::nameKey(name));
        return hash ? hash : 1; // 0 marks an empty slot
    }
    // Whether `key` is the key of the folder at `at`: its last piece the key of the folder's name, the rest its
    // folder's key. Nothing is put together for the comparison, so that a question costs no allocation.
    bool isKeyOf(qsizetype at, QStringView key) const
    {
        const Folder &folder = m_folders[std::size_t(at)];
        if (folder.parent < 0)
            return key == folder.name;
        const qsizetype cut = key.size() - folder.name.size() - 1;
        return cut > 0 && key[cut] == QLatin1Char('\\') && win::sameName(key.mid(cut + 1), folder.name) &&
               isKeyOf(folder.parent, key.left(cut));
    }
    QByteArray linuxPathOf(qsizetype at) const
    {
        const Folder &folder = m_folders[std::size_t(at)];
        if (folder.parent < 0)
            return folder.path;
        return linuxPathOf(folder.parent) + '/' + QFile::encodeName(folder.name);
    }
    // The size of the nearest folder on the Linux path of the folder at `at` that was there before the run.
    qsizetype beforeOf(qsizetype at) const
    {
        const Folder &folder = m_folders[std::size_t(at)];
        return folder.parent < 0 ? folder.path.lastIndexOf('/') : beforeOf(folder.parent);
    }
    // The folder of `key`, compared by its bytes; -1 when it is none the run keeps.
    qsizetype indexOf(QStringView key) const
    {
        const auto [from, to] = m_byHash.equal_range(keyHash(key));
        for (auto it = from; it != to; ++it) {
            if (isKeyOf(it->second, key))
                return it->second;
        }
        return -1;
    }
    bool knowsNamesIn(const QString &key) const
    {
        const qsizetype at = indexOf(key);
        return at >= 0 && m_folders[std::size_t(at)].namesKnown;
    }

    // Beyond the budget: the folders that hold none of the others and were made in a folder of the run's own are
    // forgotten; when what stays leaves less than a quarter of the budget for new folders, the names go too.
    void shrinkLocked()
    {
        keepLocked(/*holdingOthers=*/true);
        if (m_bytes + m_names.bytes() > MaxBytes / 4 * 3)
            forgetNamesLocked();
    }
    // All names are forgotten, and all folders but those made in folders that were there before the run; when
    // these take half the budget, they go too.
    void forgetNamesLocked()
    {
        m_names.clear();
        keepLocked(/*holdingOthers=*/false);
        for (Folder &folder : m_folders)
            folder.namesKnown = false;
        if (m_bytes > MaxBytes / 2)
            forgetAllLocked();
    }
    // Keeps the folders made in folders that were there before the run and, with `holdingOthers`, those that
    // others were made in (so that every folder on the way of one kept is kept); forgets the rest.
    void keepLocked(bool holdingOthers)
    {
        std::vector<bool> holds(m_folders.size());
        for (const Folder &folder : m_folders) {
            if (holdingOthers && folder.parent >= 0 && !folder.gone)
                holds[std::size_t(folder.parent)] = true;
        }
        std::vector<qint32> keptAt(m_folders.size(), -1);
        std::deque<Folder> kept;
        std::size_t bytes = 0;
        for (std::size_t at = 0; at < m_folders.size(); ++at) {
            Folder &folder = m_folders[at];
            // A folder comes after the one it was made in, which stays when it holds this one, unless taken back.
            if (folder.gone || (folder.parent >= 0 && (!holds[at] || keptAt[std::size_t(folder.parent)] < 0)))
                continue;
            keptAt[at] = qint32(kept.size());
            if (folder.parent >= 0)
                folder.parent = keptAt[std::size_t(folder.parent)];
            bytes += bytesOf(folder);
            kept.push_back(std::move(folder));
        }
        std::unordered_multimap<quint64, qint32> byHash;
        for (const auto &[hash, at] : m_byHash) {
            if (keptAt[std::size_t(at)] >= 0)
                byHash.emplace(hash, keptAt[std::size_t(at)]);
        }
        m_folders.swap(kept);
        m_byHash.swap(byHash);
        m_bytes = bytes;
    }
    void forgetAllLocked()
    {
        std::deque<Folder>().swap(m_folders);
        std::unordered_multimap<quint64, qint32>().swap(m_byHash);
        m_names.clear();
        m_bytes = 0;
    }

    mutable std::mutex m_mutex;
    std::deque<Folder> m_folders;
    std::unordered_multimap<quint64, qint32> m_byHash; // the folders by the hash of their keys
    HashSet m_names;
    std::size_t m_bytes = 0; // what m_folders and m_byHash take
};

// A folder that files are created in: found on the disk once and held open while the restore writes there, so
// that each file costs only its own steps. What it holds does not change; the routines of FileCreator share it
// on the restore's workers.
struct CreationFolder
{
    QString key; // of the full Windows-form path it was found for (folderKey)
    QString linuxPath;
    int fd = -1;
    struct stat st = {};
    std::optional<mode_t> newFileMode; // of files made here, when known

    CreationFolder() = default;
    CreationFolder(const CreationFolder &) = delete;
    CreationFolder &operator=(const CreationFolder &) = delete;
    ~CreationFolder()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// What tells two Windows-form full paths of one folder apart from those of others.
static QString folderKey(const QString &windowsPath)
{
    return win::nameKey(win::plainPath(windowsPath));
}

TWinFileSystem::TWinFileSystem(const QString &parameter)
    : TVirtualFileSystem(parameter), m_writtenDisks(std::make_shared<WrittenDisks>()),
      m_runFolders(std::make_shared<RunFolders>())
{
}

TWinFileSystem::~TWinFileSystem() = default;

const std::optional<QString> &TWinFileSystem::treeRoot()
{
    if (!m_treeRoot)
        m_treeRoot = win::toLinuxPath(GetFullPath(QString(), DiskAnchor::Root));
    return *m_treeRoot;
}

// Whether the Linux path `path` is the folder `root` or lies beneath it, by their text.
static bool liesIn(const QString &path, const QString &root)
{
    if (!path.startsWith(root))
        return false;
    return path.size() == root.size() || root.endsWith(QLatin1Char('/')) || path[root.size()] == QLatin1Char('/');
}

// `target`, the Linux path of the Windows-form full path `full`, when it lies in the tree of the Linux path
// `root`; EFileSysError with `full` when it does not.
static std::optional<QString> requireInTree(const std::optional<QString> &target, const std::optional<QString> &root,
                                            const QString &full)
{
    if (target && (!root || !liesIn(*target, *root)))
        throw EFileSysError::invalidPath(full);
    return target;
}

std::optional<QString> TWinFileSystem::linuxPathInTree(const QString &full)
{
    return requireInTree(win::toLinuxPath(full), treeRoot(), full);
}

std::optional<QString> TWinFileSystem::linuxPath(const QString &path, DiskAnchor anchor)
{
    return linuxPathInTree(GetFullPath(path, anchor));
}

// The canonical path of `linuxPath` or of the nearest folder on its way that exists.
static QString existingAncestor(const QString &linuxPath)
{
    QFileInfo info(linuxPath);
    while (!info.exists() && !info.isRoot() && info.absoluteFilePath() != info.absolutePath())
        info = QFileInfo(info.absolutePath());
    return info.canonicalFilePath();
}

// The file system that holds `linuxPath`.
static bool statFileSystem(const QString &linuxPath, struct statfs &fs, dev_t &device)
{
    const QByteArray name = QFile::encodeName(existingAncestor(linuxPath));
    struct stat st;
    if (::statfs(name.constData(), &fs) != 0 || ::stat(name.constData(), &st) != 0)
        return false;
    device = st.st_dev;
    return true;
}

// Whether the block device is marked removable (a partition asks its disk).
static bool isRemovableDevice(dev_t device)
{
    const QString sys = QStringLiteral("/sys/dev/block/%1:%2/").arg(major(device)).arg(minor(device));
    QFile flag(sys + (QFileInfo::exists(sys + QStringLiteral("partition")) ? QStringLiteral("../removable")
                                                                           : QStringLiteral("removable")));
    return flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1";
}

bool TWinFileSystem::IsRemovable(const QString &path, DiskAnchor anchor)
{
    const std::optional<QString> target = linuxPath(path, anchor);
    if (!target)
        return false;
    // What the drive table declares about the drive wins over the mount.
    const std::optional<QString> windowsForm = win::toWindowsPath(*target);
    if (windowsForm && windowsForm->size() >= 2 && windowsForm->at(1) == QLatin1Char(':')) {
        const std::optional<win::DriveDeclaration> declared = win::declaredDrive(windowsForm->at(0));
        if (declared && declared->type != win::DriveUnknown)
            return declared->type == win::DriveRemovable || declared->type == win::DriveCdrom ||
                   declared->type == win::DriveRamDisk;
    }
    struct statfs fs;
    dev_t device;
    if (!statFileSystem(*target, fs, device))
        return false;
    constexpr unsigned long Iso9660 = 0x9660, Udf = 0x15013346, Ramfs = 0x858458F6;
    const unsigned long type = static_cast<unsigned long>(fs.f_type);
    return type == Iso9660 || type == Udf || type == Ramfs || isRemovableDevice(device);
}

bool TWinFileSystem::IsNetwork(const QString &path, DiskAnchor anchor)
{
    const std::optional<QString> target = linuxPath(path, anchor);
    if (!target)
        return false;
    // A drive that serves a share of the drive table's "unc" folder is a mapped network drive.
    const QString shares = QFileInfo(win::driveTableDir() + QStringLiteral("/unc")).canonicalFilePath();
    if (!shares.isEmpty() && existingAncestor(*target).startsWith(shares + QLatin1Char('/')))
        return true;
    struct statfs fs;
    dev_t device;
    if (!statFileSystem(*target, fs, device))
        return false;
    return win::isNetworkFileSystem(static_cast<unsigned long>(fs.f_type));
}

bool TWinFileSystem::GetDiskFree(const QString &path, qint64 &freeBytes, DiskAnchor anchor)
{
    const std::optional<QString> target = linuxPath(path, anchor);
    struct statvfs vfs;
    if (!target || ::statvfs(QFile::encodeName(*target).constData(), &vfs) != 0)
        return false;
    freeBytes = qint64(vfs.f_bavail) * qint64(vfs.f_frsize);
    return true;
}

bool TWinFileSystem::Rename(const QString &oldPath, const QString &newPath, DiskAnchor anchor)
{
    const std::optional<QString> from = linuxPath(oldPath, anchor);
    const std::optional<QString> to = linuxPath(newPath, anchor);
    // As on Windows, an existing target is never replaced.
    if (!from || !to || !QFileInfo::exists(*from) || QFileInfo::exists(*to) || QFileInfo(*to).isSymLink())
        return false;
    return ::rename(QFile::encodeName(*from).constData(), QFile::encodeName(*to).constData()) == 0;
}

bool TWinFileSystem::DeleteFile(const QString &path, DiskAnchor anchor)
{
    const std::optional<QString> target = linuxPath(path, anchor);
    return target && !QFileInfo(*target).isDir() && ::unlink(QFile::encodeName(*target).constData()) == 0;
}

bool TWinFileSystem::RemoveDir(const QString &path, DiskAnchor anchor)
{
    const QString full = GetFullPath(path, anchor);
    const std::optional<QString> target = linuxPathInTree(full);
    if (!target || ::rmdir(QFile::encodeName(*target).constData()) != 0)
        return false;
    // Nothing is made in it any more, nor in a folder made again under its name before that is found.
    const QString key = folderKey(full);
    m_runFolders->remove(key);
    std::erase_if(m_creationFolders, [&](const auto &folder) { return folder->key == key; });
    return true;
}

// Whether `name` is one piece of a Linux path that stays in its folder: not empty, not "." or "..", no "/" and
// no NUL (which would end it).
static bool isPlainPiece(QStringView name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(QLatin1Char('/')) &&
           !name.contains(QChar(0));
}

// Why the entry `name` could not be made in the folder open at `at` (or by its path: AT_FDCWD), from the system's
// error number `error`, in the user's words; an entry of that name that is no folder is named for what it is.
static QString folderFailureReason(int at, const QByteArray &name, int error)
{
    if (error != EEXIST)
        return win::fileErrorReason(error);
    struct stat st;
    return ::fstatat(at, name.constData(), &st, 0) != 0
               ? QStringLiteral("eine Verknüpfung dieses Namens führt ins Leere")
               : QStringLiteral("eine Datei dieses Namens ist vorhanden");
}

// Why a file or folder cannot be made in the folder `plainFolder`, which the run made or which lies below one it
// made, from the system's error number `error` on the way there: ENOTDIR (a piece that is no folder, such as a
// link or a file put in its place; or another folder than the run made) means the folder was replaced.
static QString madeFolderFailure(const QString &plainFolder, int error)
{
    if (error == ENOTDIR || error == ELOOP)
        return QStringLiteral("der Ordner %1 wurde inzwischen ersetzt").arg(plainFolder);
    return win::fileErrorReason(error);
}

// The key of the folder that holds the folder of `key`, and the last piece of `key`.
static std::pair<QString, QString> splitKey(const QString &key)
{
    const qsizetype cut = key.lastIndexOf(QLatin1Char('\\'));
    return {key.left(cut), key.mid(cut + 1)};
}

void TWinFileSystem::CreateDirectory(const QString &path)
{
    const QString full = GetFullPath(path, DiskAnchor::Current);
    const QString plain = win::plainPath(full);
    const qsizetype cut = plain.lastIndexOf(QLatin1Char('\\'));
    // In its folder, held open; by its path only where that folder cannot be held open and may be reached so.
    QString reason;
    const std::shared_ptr<const CreationFolder> parent = creationFolder(plain.left(cut), reason);
    const bool made =
        parent ? makeFolderIn(*parent, plain, reason) : reason.isEmpty() && makeFolderByPath(full, reason);
    if (made)
        return;
    // The folder by its plain path, as the user would write it, and why.
    GlobalInfo->CheckRaiseParams(QStringLiteral("TWinFileSystem.CreateDirectory"), {plain, reason}, nullptr, nullptr,
                                 1000, QStringLiteral("WINFS"));
}

bool TWinFileSystem::makeFolderIn(const CreationFolder &parent, const QString &plain, QString &reason)
{
    const QString name = plain.mid(plain.lastIndexOf(QLatin1Char('\\')) + 1);
    if (!isPlainPiece(name))
        throw EFileSysError::invalidPath(plain);
    // A name the run has not made in a folder of its own is made as it is spelt; any other as an entry of that
    // name spells it.
    const bool isNew = m_runFolders->find(parent.key, name) == RunFolders::Name::New;
    const QString spelt = isNew ? name : win::existingName(parent.linuxPath, parent.st, name).value_or(name);
    const QByteArray entry = QFile::encodeName(spelt);
    if (::mkdirat(parent.fd, entry.constData(), 0777) != 0) {
        reason = folderFailureReason(parent.fd, entry, errno);
        return false;
    }
    // What it is on the disk, the one call it costs; on its folder's disk, which is noted. It is opened when files
    // come, and takes its folder's access lists.
    struct stat st;
    const int error = ::fstatat(parent.fd, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ? errno
                      : S_ISDIR(st.st_mode)                                                  ? 0
                                                                                             : ENOTDIR;
    if (error) {
        reason = madeFolderFailure(plain, error);
        return false;
    }
    (void)m_runFolders->take(parent.key, name);
    m_runFolders->add(folderKey(plain), parent.linuxPath + QLatin1Char('/') + spelt, FolderIdentity::of(st),
                      parent.newFileMode.has_value());
    return true;
}

bool TWinFileSystem::makeFolderByPath(const QString &full, QString &reason)
{
    const std::optional<QString> target = linuxPathInTree(full);
    const QByteArray entry = QFile::encodeName(target.value_or(QString()));
    if (!target || ::mkdir(entry.constData(), 0777) != 0) {
        reason = target ? folderFailureReason(AT_FDCWD, entry, errno) : win::fileErrorReason(ENOENT);
        return false;
    }
    // Files are made in it next: it is held open for them, and its disk noted. One that cannot be held open is
    // none of the run's own: it is asked of the disk.
    const int fd = openFolder(AT_FDCWD, entry, LastLink::NotFollowed);
    const std::shared_ptr<const CreationFolder> folder = keepCreationFolder(folderKey(full), *target, fd);
    if (!folder) {
        m_writtenDisks->fail(fd < 0 ? errno : EIO);
        return true;
    }
    m_runFolders->add(folder->key, *target, FolderIdentity::of(folder->st), folder->newFileMode.has_value());
    return true;
}

// The permission bits of a file of mode `mode` with `attributes` set (see the header).
static mode_t attributeMode(mode_t mode, qint32 attributes)
{
    mode &= 07777;
    if (attributes & faReadOnly)
        mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
    else if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        mode |= S_IWUSR;
    return mode;
}

// Sets the last write time of the file open at `fd`: the whole date-time, to the millisecond, also outside
// the years that the packed form holds.
static bool setWriteTime(int fd, TDateTime time)
{
    const std::optional<qint64> msecs = msecsSinceEpoch(time);
    if (!msecs)
        return false;
    const qint64 seconds = *msecs / 1000 - (*msecs % 1000 < 0 ? 1 : 0);
    const long nanoseconds = long(*msecs - seconds * 1000) * 1000000L;
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(seconds), nanoseconds}};
    return ::futimens(fd, times) == 0;
}

bool TWinFileSystem::SetAttributes(const QString &path, qint32 attributes, DiskAnchor anchor)
{
    const std::optional<QString> target = linuxPath(path, anchor);
    struct stat st;
    if (!target)
        return false;
    const QByteArray name = QFile::encodeName(*target);
    if (::stat(name.constData(), &st) != 0)
        return false;
    if (S_ISDIR(st.st_mode))
        return true;
    const mode_t mode = attributeMode(st.st_mode, attributes);
    return mode == (st.st_mode & 07777) || ::chmod(name.constData(), mode) == 0;
}

bool TWinFileSystem::SetFileDate(const QString &path, DiskAnchor anchor, TDateTime time)
{
    const std::optional<QString> target = linuxPath(path, anchor);
    if (!target)
        return false;
    // As on Windows: the file must open for writing (so no directory, no read-only file); only a regular file.
    const int fd = win::openRegularFile(QFile::encodeName(*target), O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = setWriteTime(fd, time);
    return ::close(fd) == 0 && ok;
}

// The permission bits this process gives a new file of mode 0666 (its umask, read where the kernel shows it);
// nothing when they cannot be told.
static std::optional<mode_t> newFileMode()
{
    static const std::optional<mode_t> mode = []() -> std::optional<mode_t> {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return std::nullopt;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint umask = line.mid(6).trimmed().toUInt(&ok, 8);
                return ok ? std::optional<mode_t>(0666 & ~mode_t(umask)) : std::nullopt;
            }
        }
        return std::nullopt;
    }();
    return mode;
}

// Whether files made in the folder open at `fd` get a mode of newFileMode(): not where a default access list
// of the folder gives them their permissions instead of the umask.
static bool modeOfNewFilesKnown(int fd)
{
    if (!newFileMode())
        return false;
    errno = 0;
    return ::fgetxattr(fd, "system.posix_acl_default", nullptr, 0) < 0 && (errno == ENODATA || errno == ENOTSUP);
}

namespace {

// A file of the restore, made in its creation folder.
class CreatedFile final : public TOutputFile, public win::PendingFile
{
public:
    // `folder`: the creation folder it is made in, none when it is made by its path.
    explicit CreatedFile(std::shared_ptr<const CreationFolder> folder, bool targetExists = false)
        : PendingFile(targetExists), m_folder(std::move(folder))
    {
    }

    bool write(const char *data, qint64 size) override { return PendingFile::write(data, size); }
    void stamp(TDateTime time, qint32 attributes) override
    {
        (void)setWriteTime(handle(), time);
        // A file made in a creation folder has a known mode: it is asked of the disk only where it is not.
        const std::optional<mode_t> known = m_folder ? m_folder->newFileMode : std::nullopt;
        mode_t mode = known.value_or(0);
        if (!known) {
            struct stat st;
            if (::fstat(handle(), &st) != 0)
                return;
            mode = st.st_mode & 07777;
        }
        const mode_t wanted = attributeMode(mode, attributes);
        if (wanted != mode)
            (void)::fchmod(handle(), wanted);
    }
    // A file that replaces another goes to the disk now, on its worker, so that taking the target's place in
    // order costs only its naming.
    bool prepareCommit() override { return PendingFile::prepareCommit(); }
    bool commit() override { return PendingFile::commit(); }
    QString failureReason() const override { return systemError() ? win::fileErrorReason(systemError()) : QString(); }

private:
    const std::shared_ptr<const CreationFolder> m_folder;
};

} // namespace

bool TWinFileSystem::StampsOutputFiles() const
{
    return true;
}

bool TWinFileSystem::MakeDurable(QString &reason)
{
    // The folders noted for files to come are noted anew: the disks noted so far are done with now.
    ForgetFolders();
    // The root's disk too: what was written there by path is not noted.
    const std::optional<QString> root = linuxPath(QString(), DiskAnchor::Root);
    const int fd = root ? openFolder(AT_FDCWD, QFile::encodeName(*root)) : -1;
    if (fd < 0) {
        reason = win::fileErrorReason(root ? errno : ENOENT);
        return false;
    }
    m_writtenDisks->note(fd, *root);
    ::close(fd);
    return m_writtenDisks->sync(reason);
}

TNameFits TWinFileSystem::NameFits()
{
    const std::optional<QString> root = linuxPath(QString(), DiskAnchor::Root);
    if (!root) // the root has no place on Linux: whatever is made there fails and says why
        return TVirtualFileSystem::NameFits();
    // Where the root's disk cannot be asked, the longest name that any Linux file system takes.
    const NameLimit rootLimit = diskNameLimit(*root).value_or(NameLimit{NameLimit::Bytes, NAME_MAX});
    const auto limits = std::make_shared<FolderNameLimits>(
        rootLimit, [rootPath = GetFullPath(QString(), DiskAnchor::Root)](const QString &folder) {
            const std::optional<QString> target = win::toLinuxPath(rootPath + QLatin1Char('\\') + folder);
            return target ? diskNameLimit(*target) : std::nullopt;
        });
    // What a path may add to the root's, with its terminating zero.
    const qsizetype room = PATH_MAX - 1 - QFile::encodeName(*root).size();
    return [limits, room](const QString &path) {
        if (!limits->holds(path))
            return false;
        qsizetype added = 0;
        for (const QString &piece : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
            added += 1 + QFile::encodeName(piece).size(); // with its "/"
        return added <= room;
    };
}

bool TWinFileSystem::FileExists(const QString &path, DiskAnchor anchor)
{
    try {
        const std::optional<QString> target = linuxPath(path, anchor);
        return target && QFileInfo(*target).isFile();
    } catch (const EFileSysError &) {
        return false;
    }
}

bool TWinFileSystem::DirectoryExists(const QString &path, DiskAnchor anchor)
{
    try {
        // A folder of the run's own is there, and a name the run has not made in one is not.
        const QString full = GetFullPath(path, anchor);
        const QString key = folderKey(full);
        if (m_runFolders->isOwn(key))
            return true;
        const auto [parentKey, piece] = splitKey(key);
        if (m_runFolders->find(parentKey, piece) == RunFolders::Name::New)
            return false;
        const std::optional<QString> target = linuxPathInTree(full);
        return target && QFileInfo(*target).isDir();
    } catch (const EFileSysError &) {
        return false;
    }
}

// The failure to open `full` (a Windows-form path) for `action` ("erstellt", "geöffnet"): the file by its plain
// path, and why (`reason`, or the system's error number `error`).
static EFOpenError openFailure(const QString &full, const char *action, const QString &reason)
{
    return EFOpenError(QStringLiteral("Datei %1 kann nicht %2 werden: %3")
                           .arg(win::plainPath(full), QString::fromUtf8(action), reason));
}
static EFOpenError openFailure(const QString &full, const char *action, int error)
{
    return openFailure(full, action, win::fileErrorReason(error));
}

// Creates `target`, the place on Linux of the Windows-form full path `full`, as a whole file (it appears when
// committed), and notes its disk in `disks`.
static std::unique_ptr<QFileDevice> createFile(const QString &full, const std::optional<QString> &target,
                                               WrittenDisks &disks)
{
    auto file = std::make_unique<WholeFile>(target.value_or(QString()));
    if (!target || !file->open(QIODevice::WriteOnly)) // refuses a directory
        throw openFailure(full, "erstellt", target ? file->systemError() : ENOENT);
    disks.noteFile(file->handle(), *target);
    return file;
}

std::shared_ptr<const CreationFolder> TWinFileSystem::knownCreationFolder(const QString &key)
{
    const auto known = std::find_if(m_creationFolders.begin(), m_creationFolders.end(),
                                    [&](const auto &folder) { return folder->key == key; });
    if (known == m_creationFolders.end())
        return nullptr;
    std::rotate(m_creationFolders.begin(), known, known + 1);
    return m_creationFolders.front();
}

// Opens the folders of `relative` ("a/b") one below the other from the folder open at `at`, without following a
// link: the last one's descriptor, or -1 with errno (ENOTDIR for a link or a file).
static int openPieces(int at, const QByteArray &relative)
{
    int fd = -1;
    for (const QByteArray &piece : relative.split('/')) {
        const int next = openFolder(fd < 0 ? at : fd, piece, LastLink::NotFollowed);
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        errno = error;
        if (next < 0)
            return -1;
        fd = next;
    }
    return fd;
}

// Opens the folder the run made that `made` tells of, each piece the run made without following a link: by its
// name in `parent` when that is its folder held open, else from the nearest folder that was there before the run
// (a link on the way there is followed). -1 with errno when a piece is missing or no folder.
static int reopenMade(const MadeFolder &made, const CreationFolder *parent)
{
    const QByteArray &path = made.linuxPath;
    const qsizetype slash = path.lastIndexOf('/');
    if (parent && QFile::encodeName(parent->linuxPath) == QByteArrayView(path).first(slash))
        return openFolder(parent->fd, path.mid(slash + 1), LastLink::NotFollowed);
    const qsizetype firstMade = path.indexOf('/', made.before + 1); // where the first piece the run made ends
    if (firstMade < 0)
        return openFolder(AT_FDCWD, path, LastLink::NotFollowed);
    const int fd = openFolder(AT_FDCWD, path.left(firstMade), LastLink::NotFollowed);
    if (fd < 0)
        return -1;
    const int below = openPieces(fd, path.mid(firstMade + 1));
    const int error = errno;
    ::close(fd);
    errno = error;
    return below;
}

std::shared_ptr<const CreationFolder> TWinFileSystem::creationFolder(const QString &windowsFolder, QString &refusal)
{
    const QString key = folderKey(windowsFolder);
    if (std::shared_ptr<const CreationFolder> known = knownCreationFolder(key))
        return known;
    const std::optional<MadeFolder> made = m_runFolders->nearest(key);
    if (!made) { // a folder that was there before the run: by its path, as the disk leads there
        const std::optional<QString> linux = linuxPathInTree(windowsFolder);
        return linux ? keepCreationFolder(key, *linux, openFolder(AT_FDCWD, QFile::encodeName(*linux))) : nullptr;
    }
    // A folder the run made, or one below it (a folder it made and has forgotten): as RunFolders says.
    const QString plain = win::plainPath(windowsFolder);
    if (made->keySize == key.size())
        return reopenMadeFolder(key, plain, *made, refusal);
    return folderBelowMade(key, plain, made->keySize, refusal);
}

std::shared_ptr<const CreationFolder> TWinFileSystem::folderBelowMade(const QString &key, const QString &plain,
                                                                      qsizetype madeSize, QString &refusal)
{
    const std::shared_ptr<const CreationFolder> above = creationFolder(plain.left(madeSize), refusal);
    const std::optional<QString> linux = linuxPathInTree(plain);
    if (!above || !linux)
        return nullptr;
    const QByteArray path = QFile::encodeName(*linux);
    const QByteArray from = QFile::encodeName(above->linuxPath) + '/';
    if (!path.startsWith(from)) { // its path leads elsewhere: that folder was replaced
        refusal = madeFolderFailure(plain, ENOTDIR);
        return nullptr;
    }
    const int fd = openPieces(above->fd, path.mid(from.size()));
    const int error = errno;
    std::shared_ptr<const CreationFolder> folder = keepCreationFolder(key, *linux, fd);
    if (!folder)
        refusal = madeFolderFailure(plain, fd < 0 ? error : ENOTDIR);
    return folder;
}

std::shared_ptr<const CreationFolder> TWinFileSystem::reopenMadeFolder(const QString &key, const QString &plain,
                                                                       const MadeFolder &made, QString &refusal)
{
    const std::shared_ptr<const CreationFolder> parent = knownCreationFolder(splitKey(key).first);
    const int fd = reopenMade(made, parent.get());
    const int error = errno;
    std::shared_ptr<const CreationFolder> folder =
        keepCreationFolder(key, QFile::decodeName(made.linuxPath), fd, made.modeKnown, &made.identity);
    if (!folder) // not there, or not the folder the run made
        refusal = madeFolderFailure(plain, fd < 0 ? error : ENOTDIR);
    return folder;
}

std::shared_ptr<const CreationFolder> TWinFileSystem::keepCreationFolder(const QString &key, const QString &linuxPath,
                                                                         int fd, std::optional<bool> modeKnown,
                                                                         const FolderIdentity *made)
{
    auto folder = std::make_shared<CreationFolder>();
    folder->key = key;
    folder->linuxPath = linuxPath;
    folder->fd = fd;
    if (fd < 0 || ::fstat(fd, &folder->st) != 0 || (made && FolderIdentity::of(folder->st) != *made))
        return nullptr;
    if (modeKnown ? *modeKnown : modeOfNewFilesKnown(fd))
        folder->newFileMode = newFileMode();
    m_writtenDisks->note(fd, linuxPath, &folder->st);
    if (m_creationFolders.size() == CreationFolders)
        m_creationFolders.pop_back();
    m_creationFolders.insert(m_creationFolders.begin(), folder);
    return folder;
}

void TWinFileSystem::ForgetFolders()
{
    m_treeRoot.reset();
    m_creationFolders.clear();
    m_runFolders->forgetAll();
}

TCreateFile TWinFileSystem::FileCreator(const QString &path, DiskAnchor anchor)
{
    // The folder is found on the disk once, here; the file's name in it (the spelling of an existing one) and
    // the file itself are left to the routine, off the thread that reads the archive.
    const QString full = GetFullPath(path, anchor);
    const qsizetype cut = full.lastIndexOf(QLatin1Char('\\'));
    QString refusal;
    const std::shared_ptr<const CreationFolder> folder = creationFolder(full.left(cut), refusal);
    if (!refusal.isEmpty())
        throw openFailure(full, "erstellt", refusal);
    if (!folder) { // the folder cannot be held open: the file is made by its path, or refused with the reason
        return [full, root = treeRoot(), disks = m_writtenDisks]() -> std::unique_ptr<TOutputFile> {
            const std::optional<QString> target = requireInTree(win::toLinuxPath(full), root, full);
            auto file = std::make_unique<CreatedFile>(nullptr);
            int error = !target ? ENOENT : QFileInfo(*target).isDir() ? EISDIR : 0;
            if (!error &&
                !file->create(AT_FDCWD, QFile::encodeName(QFileInfo(*target).path()), QFile::encodeName(*target), 0666))
                error = file->systemError();
            if (error)
                throw openFailure(full, "erstellt", error);
            disks->noteFile(file->handle(), *target);
            return file;
        };
    }
    const QString name = full.mid(cut + 1);
    if (!isPlainPiece(name))
        throw EFileSysError::invalidPath(full);
    return [full, folder, name, runFolders = m_runFolders]() -> std::unique_ptr<TOutputFile> {
        const bool isNew = runFolders->take(folder->key, name) == RunFolders::Name::New;
        const std::optional<QString> existing =
            isNew ? std::nullopt : win::existingName(folder->linuxPath, folder->st, name);
        const QByteArray target = QFile::encodeName(existing.value_or(name));
        struct stat st;
        if (existing && ::fstatat(folder->fd, target.constData(), &st, 0) == 0 && S_ISDIR(st.st_mode))
            throw openFailure(full, "erstellt", EISDIR);
        auto file = std::make_unique<CreatedFile>(folder, existing.has_value());
        if (!file->create(folder->fd, ".", target, 0666))
            throw openFailure(full, "erstellt", file->systemError());
        return file;
    };
}

std::unique_ptr<QFileDevice> TWinFileSystem::OpenFile(const QString &path, TFileMode mode, DiskAnchor anchor)
{
    const QString full = GetFullPath(path, anchor);
    const std::optional<QString> target = linuxPathInTree(full);
    if ((mode & 0xFF00) == fmCreate)
        return createFile(full, target, *m_writtenDisks);
    QIODevice::OpenMode openMode = QIODevice::ReadOnly;
    switch (mode & 0x03) {
    case fmOpenWrite: // without truncating, as the open modes do
    case fmOpenReadWrite:
        openMode = QIODevice::ReadWrite;
        break;
    default:
        break;
    }
    if (!target)
        throw openFailure(full, "geöffnet", ENOENT);
    // Only a regular file, which nothing blocks (regularfile.h); it is never created here.
    int error = 0;
    std::unique_ptr<QFile> file = win::openRegularFile(*target, openMode, &error);
    if (!file)
        throw openFailure(full, "geöffnet", error);
    return file;
}
