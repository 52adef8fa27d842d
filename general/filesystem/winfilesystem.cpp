#include "general/filesystem/winfilesystem.h"

#include "general/filesystem/filedate.h"
#include "general/filesystem/namelimits.h"
#include "general/filesystem/wholefile.h"
#include "general/foundation/qorinfo.h"
#include "platform/win/drivedeclaration.h"
#include "platform/win/fileerror.h"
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
        const QString name = entry.fileName();
        if (name.contains(QLatin1Char('\\')) || !win::matchesWildcard(name, mask))
            continue;
        const qint32 attr = fileAttributes(entry.filePath());
        if ((attr & (faDirectory | faHidden | faSysFile) & ~filter) != 0)
            continue;
        found.append({name, attr, entry.isDir() ? 0 : entry.size(), packedTime(entry.lastModified())});
    }
    return found;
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
                                           : ::open(QFile::encodeName(QFileInfo(path).path()).constData(),
                                                    O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

// A set of 64-bit hashes (never 0) in one table of eight bytes a hash: open addressing, linear probing.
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
        if ((m_used + 1) * 4 > m_slots.size() * 3)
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
    std::size_t size() const { return m_used; }
    void clear()
    {
        std::vector<quint64>(InitialSlots).swap(m_slots);
        m_used = 0;
    }

private:
    static constexpr std::size_t InitialSlots = 64; // a power of two, at most three quarters used
    std::size_t mask() const { return m_slots.size() - 1; }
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

// The folders of the run's own: the folders a restore made, each with the names the run has made in it since.
//
// What it rests on: a folder the run made was empty then, and while the run lasts nobody but the run writes into
// it (it lies in the tree that the run is setting up). So such a folder is there, and holds no name but those the
// run made there: a name the run has not made in it is not there. Neither is asked of the disk: a folder the run
// made is not looked for again, and a file or folder of a new name there is made by the folder's descriptor at
// once, without a look for another spelling of its name, a listing or a watch.
//
// What breaks when someone else does write into such a folder during the run: a name made there meanwhile by
// another process is not seen, so that a file of the run of that name in another spelling appears beside it as
// a second spelling, and a folder of the run of that name fails with the disk's reason; a folder removed or
// renamed meanwhile fails the next file made in it with the disk's reason. Nothing outside the tree is touched:
// files are only linked to new names or renamed over the run's own targets in their folder, folders only made.
//
// The names are kept as hashes of the folder's key and the name's key (win::nameKey), with a seed drawn per process: a
// name whose hash is not among them is not there; one whose hash is (made before, maybe in another spelling, or a hash
// shared by chance) is looked for on the disk, so a shared hash costs a look, never a wrong answer. The folders are
// kept by their keys, compared by their bytes, each made in a folder of the run's own as its name there. A restore
// forgets them at its end (ForgetFolders). Beyond MaxBytes of folders only those that others were made in are kept,
// beyond MaxNames names none; a folder forgotten is asked of the disk like any other. Safe to use from any thread.
class RunFolders
{
public:
    // What is known of a name in a folder.
    enum class Name {
        NotOwn,    // the folder is not one of the run's own: only the disk can tell
        New,       // the run has not made it there: it is not there
        MadeBefore // the run made a name of its hash there: the disk tells in which spelling
    };

    // Whether the folder of `key` is one of the run's own.
    bool isOwn(const QString &key) const
    {
        const std::lock_guard lock(m_mutex);
        return indexOf(key) >= 0;
    }
    // The folder of `key` when it is one of the run's own: its Linux path and whether the mode of new files there
    // is known.
    std::optional<std::pair<QString, bool>> folder(const QString &key) const
    {
        const std::lock_guard lock(m_mutex);
        const qsizetype at = indexOf(key);
        if (at < 0)
            return std::nullopt;
        return std::pair{QFile::decodeName(linuxPathOf(at)), m_folders[std::size_t(at)].modeKnown};
    }
    // What is known of `name` in the folder of `key`, without taking it in.
    Name find(const QString &key, const QString &name) const
    {
        const quint64 hash = hashOf(key, name);
        const std::lock_guard lock(m_mutex);
        if (indexOf(key) < 0)
            return Name::NotOwn;
        return m_names.contains(hash) ? Name::MadeBefore : Name::New;
    }
    // The same, and a name the run makes there now is one of the folder's own from now on.
    Name take(const QString &key, const QString &name)
    {
        const quint64 hash = hashOf(key, name);
        const std::lock_guard lock(m_mutex);
        if (indexOf(key) < 0)
            return Name::NotOwn;
        if (!m_names.insert(hash))
            return Name::MadeBefore;
        if (m_names.size() > MaxNames)
            forgetAllLocked();
        return Name::New;
    }
    // The run made the folder of `key` at `linuxPath` (empty): it is one of its own from now on.
    void add(const QString &key, const QString &linuxPath, bool modeKnown)
    {
        const QByteArray path = QFile::encodeName(linuxPath);
        const qsizetype cut = key.lastIndexOf(QLatin1Char('\\'));
        const qsizetype nameAt = path.lastIndexOf('/') + 1;
        const std::lock_guard lock(m_mutex);
        if (indexOf(key) >= 0)
            return;
        // Held as a name in its folder where that folder is one of the run's own and gives its key and path;
        // else by its key and path whole.
        Folder folder{-1, modeKnown, false, key, path};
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
        if (m_bytes > MaxBytes)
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
    // A folder the run made, by its place in m_folders. One made in a folder of the run's own is held as its
    // name there (what its key and path add to those of that folder); any other by its key and path whole.
    struct Folder
    {
        qint32 parent; // the folder it was made in, -1: held whole
        bool modeKnown;
        bool gone;       // taken back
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
    static constexpr std::size_t MaxBytes = 4 * 1024 * 1024;
    static constexpr std::size_t MaxNames = 1 << 20;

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
    QString keyOf(qsizetype at) const
    {
        const Folder &folder = m_folders[std::size_t(at)];
        if (folder.parent < 0)
            return folder.name;
        return keyOf(folder.parent) + QLatin1Char('\\') + win::nameKey(folder.name);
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
    // The folder of `key`, compared by its bytes; -1 when it is none of the run's own.
    qsizetype indexOf(QStringView key) const
    {
        const auto [from, to] = m_byHash.equal_range(keyHash(key));
        for (auto it = from; it != to; ++it) {
            if (isKeyOf(it->second, key))
                return it->second;
        }
        return -1;
    }
    // Beyond the budget: the folders that others were made in stay, held whole (they are few, and asked for by
    // every folder made in them); the others are forgotten. The names of a folder forgotten are never asked
    // for again. When those that stay take half the budget, all are forgotten.
    void shrinkLocked()
    {
        std::vector<bool> holdsOthers(m_folders.size());
        for (const Folder &folder : m_folders) {
            if (folder.parent >= 0)
                holdsOthers[std::size_t(folder.parent)] = true;
        }
        std::deque<Folder> kept;
        std::unordered_multimap<quint64, qint32> byHash;
        std::size_t bytes = 0;
        for (std::size_t at = 0; at < m_folders.size(); ++at) {
            if (!holdsOthers[at] || m_folders[at].gone)
                continue;
            const QString key = keyOf(qsizetype(at));
            Folder folder{-1, m_folders[at].modeKnown, false, key, linuxPathOf(qsizetype(at))};
            bytes += bytesOf(folder);
            byHash.emplace(keyHash(key), qint32(kept.size()));
            kept.push_back(std::move(folder));
        }
        if (bytes > MaxBytes / 2) {
            forgetAllLocked();
            return;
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

// Whether `name` is one piece of a Linux path that stays in its folder: not empty, not "." or "..", no "/".
static bool isPlainPiece(QStringView name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(QLatin1Char('/'));
}

// Why the folder `linuxPath` could not be made, from the system's error number `error`, in the user's words;
// an entry of that name that is no folder is named for what it is.
static QString folderFailureReason(const QString &linuxPath, int error)
{
    if (error != EEXIST)
        return win::fileErrorReason(error);
    struct stat st;
    return ::stat(QFile::encodeName(linuxPath).constData(), &st) != 0
               ? QStringLiteral("eine Verknüpfung dieses Namens führt ins Leere")
               : QStringLiteral("eine Datei dieses Namens ist vorhanden");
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
    const QString key = folderKey(full);
    const QString parentKey = splitKey(key).first;
    const qsizetype cut = plain.lastIndexOf(QLatin1Char('\\'));
    const QString name = plain.mid(cut + 1);
    // A new name in a folder of the run's own is made by the folder's descriptor, as it is spelt.
    const std::shared_ptr<const CreationFolder> parent =
        m_runFolders->find(parentKey, name) == RunFolders::Name::New ? creationFolder(plain.left(cut)) : nullptr;
    std::optional<QString> target;
    bool made = false;
    if (parent) {
        if (!isPlainPiece(name))
            throw EFileSysError::invalidPath(full);
        target = parent->linuxPath + QLatin1Char('/') + name;
        made = ::mkdirat(parent->fd, QFile::encodeName(name).constData(), 0777) == 0;
    } else {
        target = linuxPathInTree(full);
        made = target && ::mkdir(QFile::encodeName(*target).constData(), 0777) == 0;
    }
    const int error = made || !target ? ENOENT : errno;
    if (made) {
        (void)m_runFolders->take(parentKey, name);
        if (parent) {
            // On its folder's disk, which is noted; it is opened when files come, and takes its folder's access
            // lists.
            m_runFolders->add(key, *target, parent->newFileMode.has_value());
            return;
        }
        // Files are made in it next: it is held open for them, and its disk noted.
        const int fd = ::open(QFile::encodeName(*target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const std::shared_ptr<const CreationFolder> folder = keepCreationFolder(key, *target, fd);
        if (!folder)
            m_writtenDisks->fail(fd < 0 ? errno : EIO);
        m_runFolders->add(key, *target, folder && folder->newFileMode.has_value());
        return;
    }
    // The folder by its plain path, as the user would write it, and why.
    const QString reason = target ? folderFailureReason(*target, error) : win::fileErrorReason(ENOENT);
    GlobalInfo->CheckRaiseParams(QStringLiteral("TWinFileSystem.CreateDirectory"), {plain, reason}, nullptr, nullptr,
                                 1000, QStringLiteral("WINFS"));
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
    // As on Windows: the file must open for writing (so no directory, no read-only file).
    const int fd = ::open(QFile::encodeName(*target).constData(), O_WRONLY | O_CLOEXEC);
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
    const int fd = root ? ::open(QFile::encodeName(*root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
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
// path, and why, from the system's error number `error`.
static EFOpenError openFailure(const QString &full, const char *action, int error)
{
    return EFOpenError(QStringLiteral("Datei %1 kann nicht %2 werden: %3")
                           .arg(win::plainPath(full), QString::fromUtf8(action), win::fileErrorReason(error)));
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

std::shared_ptr<const CreationFolder> TWinFileSystem::creationFolder(const QString &windowsFolder)
{
    const QString key = folderKey(windowsFolder);
    if (std::shared_ptr<const CreationFolder> known = knownCreationFolder(key))
        return known;
    const auto open = [](const QString &linuxPath) {
        return ::open(QFile::encodeName(linuxPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    };
    // A folder of the run's own is where the run made it: by its name in its folder when that is open.
    if (const std::optional<std::pair<QString, bool>> own = m_runFolders->folder(key)) {
        const QString &path = own->first;
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        const std::shared_ptr<const CreationFolder> parent = knownCreationFolder(splitKey(key).first);
        const int fd = parent && parent->linuxPath == QStringView(path).left(slash)
                           ? ::openat(parent->fd, QFile::encodeName(path.mid(slash + 1)).constData(),
                                      O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                           : open(path);
        return keepCreationFolder(key, path, fd, own->second);
    }
    const std::optional<QString> linux = linuxPathInTree(windowsFolder);
    if (!linux)
        return nullptr;
    return keepCreationFolder(key, *linux, open(*linux));
}

std::shared_ptr<const CreationFolder> TWinFileSystem::keepCreationFolder(const QString &key, const QString &linuxPath,
                                                                         int fd, std::optional<bool> modeKnown)
{
    auto folder = std::make_shared<CreationFolder>();
    folder->key = key;
    folder->linuxPath = linuxPath;
    folder->fd = fd;
    if (fd < 0 || ::fstat(fd, &folder->st) != 0)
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
    const std::shared_ptr<const CreationFolder> folder = creationFolder(full.left(cut));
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
        openMode = QIODevice::ReadWrite | QIODevice::ExistingOnly;
        break;
    default:
        break;
    }
    auto file = std::make_unique<QFile>(target.value_or(QString()));
    if (!target)
        throw openFailure(full, "geöffnet", ENOENT);
    if (QFileInfo(*target).isDir())
        throw openFailure(full, "geöffnet", EISDIR);
    errno = 0;
    if (!file->open(openMode))
        throw openFailure(full, "geöffnet", errno ? errno : EIO);
    return file;
}
