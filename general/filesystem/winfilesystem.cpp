#include "general/filesystem/winfilesystem.h"

#include "general/filesystem/filedate.h"
#include "general/filesystem/namelimits.h"
#include "general/filesystem/runfolders.h"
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

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <mutex>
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
        if (knowsLocked(st.st_dev))
            return generation;
        // A file is let go of before the disks are written: its folder is held instead, or, where that cannot be
        // read, a second descriptor of the file.
        int fd = -1;
        if (!S_ISDIR(st.st_mode))
            fd = openFolder(AT_FDCWD, QFile::encodeName(QFileInfo(path).path()));
        if (S_ISDIR(st.st_mode) || (fd < 0 && errno == EACCES))
            fd = ::fcntl(written, F_DUPFD_CLOEXEC, 0);
        m_disks.push_back({st.st_dev, fd, fd < 0 ? errno : 0});
        return generation;
    }
    // Notes the disk of the folder `name` that was made in the folder held at `at` as a path only (which cannot
    // write its disk), whose stat() is `st`.
    void noteMadeIn(int at, const QByteArray &name, const struct stat &st)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (knowsLocked(st.st_dev))
                return;
        }
        const int fd = openFolder(at, name, LastLink::NotFollowed);
        if (fd < 0) {
            fail(errno);
            return;
        }
        (void)note(fd, QString(), &st);
        ::close(fd);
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

    bool knowsLocked(dev_t device) const
    {
        return std::any_of(m_disks.begin(), m_disks.end(),
                           [device](const Disk &disk) { return disk.fd >= 0 && disk.device == device; });
    }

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

// Removes the folder `name` in the folder open at `at` where it is still the one the run made (`device`, `inode`),
// not a link, nor another folder put at its name meanwhile.
static bool removeFolderMade(int at, const QByteArray &name, dev_t device, ino_t inode)
{
    struct stat st;
    return ::fstatat(at, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
           st.st_dev == device && st.st_ino == inode && ::unlinkat(at, name.constData(), AT_REMOVEDIR) == 0;
}

bool TWinFileSystem::RemoveDir(const QString &path, DiskAnchor anchor)
{
    const QString full = GetFullPath(path, anchor);
    const QString key = folderKey(full);
    // Where the run has lost what finds the folders it made, none is removed.
    std::optional<RunFolders::Route> route;
    try {
        route = m_runFolders->route(key);
    } catch (const EFileSysError &) {
        return false;
    }
    if (!route || !route->reachesKey(key)) {
        const std::optional<QString> target = linuxPathInTree(full);
        if (!target || ::rmdir(QFile::encodeName(*target).constData()) != 0)
            return false;
    } else {
        // A folder the run made: from its folder reopened as made, and only the one it made.
        const RunFolders::Route::Step &made = route->steps.back();
        const QString plain = win::plainPath(full);
        const qsizetype cut = plain.lastIndexOf(QLatin1Char('\\'));
        QString reason;
        std::shared_ptr<const CreationFolder> parent;
        try {
            parent = creationFolder(plain.left(cut), reason);
        } catch (const EFileSysError &) {
        }
        if (!parent)
            return false;
        const QString name = plain.mid(cut + 1);
        const QByteArray spelling =
            !made.spelling.isEmpty()
                ? made.spelling
                : QFile::encodeName(win::existingName(parent->fd, parent->st, name).value_or(name));
        if (!removeFolderMade(parent->fd, spelling, route->device, made.inode))
            return false;
        m_runFolders->remove(made.folder);
    }
    // Nothing is made in it any more, nor in a folder made again under its name before that is found.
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

// Why the entry `name` could not be made in the folder open at `at`, from the system's error number `error`, in
// the user's words; an entry of that name that is no folder is named for what it is.
static QString folderFailureReason(int at, const QByteArray &name, int error)
{
    if (error != EEXIST)
        return win::fileErrorReason(error);
    struct stat st;
    return ::fstatat(at, name.constData(), &st, 0) != 0
               ? QStringLiteral("eine Verknüpfung dieses Namens führt ins Leere")
               : QStringLiteral("eine Datei dieses Namens ist vorhanden");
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
// of the folder gives them their permissions instead of the umask. A folder held as a path only (not `listable`)
// is asked by its descriptor's name.
static bool modeOfNewFilesKnown(int fd, bool listable)
{
    if (!newFileMode())
        return false;
    constexpr const char *Acl = "system.posix_acl_default";
    errno = 0;
    const ssize_t size = listable
                             ? ::fgetxattr(fd, Acl, nullptr, 0)
                             : ::getxattr(("/proc/self/fd/" + QByteArray::number(fd)).constData(), Acl, nullptr, 0);
    return size < 0 && (errno == ENODATA || errno == ENOTSUP);
}

void TWinFileSystem::CreateDirectory(const QString &path)
{
    const QString full = GetFullPath(path, DiskAnchor::Current);
    const QString plain = win::plainPath(full);
    const qsizetype cut = plain.lastIndexOf(QLatin1Char('\\'));
    // In its folder, held open.
    QString reason;
    const std::shared_ptr<const CreationFolder> parent = creationFolder(plain.left(cut), reason);
    if (parent && makeFolderIn(*parent, plain, reason))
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
    // A folder below one the run made that the run did not make was put there by someone else.
    if (parent.belowMade) {
        reason = madeFolderFailure(parent.plain, ENOTDIR);
        return false;
    }
    // A name the run has not made in a folder of its own is made as it is spelt; any other as an entry of that
    // name spells it.
    const bool isNew = m_runFolders->find(parent.made, name) == RunFolders::Name::New;
    const QString spelt = isNew ? name : win::existingName(parent.fd, parent.st, name).value_or(name);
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
    // Where others write too, a folder of this name in another spelling may have come meanwhile (another process
    // renamed one while this one was made): the run takes its own back rather than leave a second spelling.
    if (parent.made < 0) {
        if (const std::optional<QString> other = win::otherSpelling(parent.fd, parent.st, spelt)) {
            (void)removeFolderMade(parent.fd, entry, st.st_dev, st.st_ino);
            reason = folderFailureReason(parent.fd, QFile::encodeName(*other), EEXIST);
            return false;
        }
    }
    // Where the run cannot keep what finds it again, it takes it back, still empty: only the folder it made, not
    // what someone has put at its name meanwhile.
    if (m_runFolders->add(parent, entry, st, parent.newFileMode.has_value(), reason) < 0) {
        (void)removeFolderMade(parent.fd, entry, st.st_dev, st.st_ino);
        return false;
    }
    if (!parent.listable)
        m_writtenDisks->noteMadeIn(parent.fd, entry, st);
    (void)m_runFolders->take(parent.made, name);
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
    if (!target)
        return false;
    // A folder keeps its bits; of anything else, only a regular file takes them.
    const int fd = win::openRegularFile(QFile::encodeName(*target), O_RDONLY);
    if (fd < 0)
        return errno == EISDIR;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (ok) {
        const mode_t mode = attributeMode(st.st_mode, attributes);
        ok = mode == (st.st_mode & 07777) || ::fchmod(fd, mode) == 0;
    }
    ::close(fd);
    return ok;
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

namespace {

// A file of the restore, made in its creation folder.
class CreatedFile final : public TOutputFile, public win::PendingFile
{
public:
    // `folder`: the creation folder it is made in.
    explicit CreatedFile(std::shared_ptr<const CreationFolder> folder, bool targetExists)
        : PendingFile(targetExists), m_folder(std::move(folder))
    {
    }

    bool write(const char *data, qint64 size) override { return PendingFile::write(data, size); }
    void stamp(TDateTime time, qint32 attributes) override
    {
        (void)setWriteTime(handle(), time);
        // The mode of a file is asked of the disk only where its folder does not tell it.
        const std::optional<mode_t> known = m_folder->newFileMode;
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
    // Every folder the run made is where it made it, or the restore is not what it reports.
    if (std::optional<QString> failure = m_runFolders->confirm()) {
        reason = std::move(*failure);
        return false;
    }
    // The folders noted for files to come are noted anew: the disks noted so far are done with now.
    m_creationFolders.clear();
    m_treeRoot.reset();
    // The root's disk too: what was written there by path is not noted. A root held as a path only cannot write
    // its disk; what was made in it has noted the disk.
    const std::optional<QString> root = linuxPath(QString(), DiskAnchor::Root);
    bool listable = true;
    const int fd = root ? holdFolder(AT_FDCWD, QFile::encodeName(*root), listable) : -1;
    if (fd < 0) {
        reason = win::fileErrorReason(root ? errno : ENOENT);
        return false;
    }
    if (listable)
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
    QString full;
    try {
        full = GetFullPath(path, anchor);
    } catch (const EFileSysError &) {
        return false;
    }
    // A folder of the run's own is there, and a name the run has not made in one is not. Where the run cannot
    // tell its own folders (it has lost what finds them), that failure ends the run.
    const QString key = folderKey(full);
    if (const std::optional<RunFolders::Route> route = m_runFolders->route(key)) {
        if (route->reachesKey(key))
            return true;
        const qsizetype cut = key.lastIndexOf(QLatin1Char('\\'));
        if (!route->steps.empty() && route->madeEnd() == cut &&
            m_runFolders->find(route->steps.back().folder, key.mid(cut + 1)) == RunFolders::Name::New)
            return false;
    }
    try {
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

std::shared_ptr<const CreationFolder> TWinFileSystem::creationFolder(const QString &windowsFolder, QString &reason)
{
    const QString key = folderKey(windowsFolder);
    if (std::shared_ptr<const CreationFolder> known = knownCreationFolder(key))
        return known;
    const QString plain = win::plainPath(windowsFolder);
    const std::optional<RunFolders::Route> route = m_runFolders->route(key);
    if (route && !route->steps.empty())
        return reachMadeFolder(key, plain, *route, reason);
    // A folder that was there before the run: by its path, as the disk leads.
    const std::optional<QString> linux = linuxPathInTree(windowsFolder);
    bool listable = true;
    const int fd = linux ? holdFolder(AT_FDCWD, QFile::encodeName(*linux), listable) : -1;
    const int error = !linux ? ENOENT : fd < 0 ? errno : EIO;
    std::shared_ptr<const CreationFolder> folder =
        fd >= 0 ? keepCreationFolder(key, plain, *linux, fd, std::nullopt, -1, false, nullptr, listable) : nullptr;
    if (!folder)
        reason = win::fileErrorReason(error);
    return folder;
}

// The folder of `key` whose first `size` characters the folder `held` stands for, when that is the folder the run
// made numbered `made` (-1: one that was there before the run).
static bool holds(const CreationFolder &held, QStringView key, qsizetype size, qint32 made)
{
    return held.made == made && !held.belowMade && key.left(size) == held.key;
}

std::shared_ptr<const CreationFolder> TWinFileSystem::reachMadeFolder(const QString &key, const QString &plain,
                                                                      const RunFolders::Route &route, QString &reason)
{
    const std::vector<RunFolders::Route::Step> &steps = route.steps;
    // From the deepest folder on the way that is held open (which then serves again first), else from the anchor
    // by its path.
    std::shared_ptr<const CreationFolder> from;
    std::size_t next = 0;
    for (std::size_t i = steps.size() + 1; !from && i-- > 0;) {
        const qsizetype size = i > 0 ? steps[i - 1].keyEnd : route.anchorEnd;
        const qint32 made = i > 0 ? steps[i - 1].folder : -1;
        const auto held = std::find_if(m_creationFolders.begin(), m_creationFolders.end(),
                                       [&](const auto &folder) { return holds(*folder, key, size, made); });
        if (held != m_creationFolders.end()) {
            from = *held;
            std::rotate(m_creationFolders.begin(), held, held + 1);
            next = i;
        }
    }
    bool listable = true; // the anchor may be one to pass through only
    int fd = from ? from->fd : holdFolder(AT_FDCWD, QFile::encodeName(route.anchorLinuxPath), listable);
    bool owned = !from; // whether fd is this call's to close
    QString linux = from ? from->linuxPath : route.anchorLinuxPath;
    struct stat st = {};
    if (from)
        st = from->st;
    if (!from && (fd < 0 || ::fstat(fd, &st) != 0)) {
        reason = madeFolderFailure(plain.left(steps.front().keyEnd), errno);
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    // Each folder the run made, without following a link, and only as the one it made.
    for (std::size_t i = next; i < steps.size(); ++i) {
        const RunFolders::Route::Step &step = steps[i];
        const qsizetype start = (i > 0 ? steps[i - 1].keyEnd : route.anchorEnd) + 1;
        const QString piece = plain.mid(start, step.keyEnd - start);
        QByteArray spelling = step.spelling.isEmpty() ? QFile::encodeName(piece) : step.spelling;
        struct stat below;
        const auto open = [&] {
            const int opened = openFolder(fd, spelling, LastLink::NotFollowed);
            if (opened >= 0 && (::fstat(opened, &below) != 0 || below.st_dev != route.device ||
                                quint64(below.st_ino) != quint64(step.inode))) {
                ::close(opened);
                errno = ENOTDIR;
                return -1;
            }
            return opened;
        };
        int opened = open();
        if (opened < 0 && step.spelling.isEmpty()) { // its spelling is forgotten: the disk's
            if (const std::optional<QString> existing = win::existingName(fd, st, piece)) {
                spelling = QFile::encodeName(*existing);
                opened = open();
            }
        }
        const int error = errno;
        if (owned)
            ::close(fd);
        if (opened < 0) {
            reason = madeFolderFailure(plain.left(step.keyEnd), error);
            return nullptr;
        }
        fd = opened;
        owned = true;
        st = below;
        linux += QLatin1Char('/') + QFile::decodeName(spelling);
        if (i + 1 == steps.size() && route.reachesKey(key))
            return keepCreationFolder(key, plain, linux, fd, step.modeKnown, step.folder, false, &st);
        // The folder the asked one lies in is held open too: the folders beside it are reached from it.
        if (i + 2 >= steps.size()) {
            from = keepCreationFolder(key.left(step.keyEnd), plain.left(step.keyEnd), linux, fd, step.modeKnown,
                                      step.folder, false, &st);
            owned = false;
            if (!from)
                return nullptr;
        }
    }

    // A folder below the last one the run made on the way, which the run did not make: from that one, without
    // following a link.
    const std::optional<QString> target = linuxPathInTree(plain);
    const QByteArray path = QFile::encodeName(target.value_or(QString()));
    const QByteArray prefix = QFile::encodeName(linux) + '/';
    int below = -1;
    if (target && path.startsWith(prefix))
        below = openPieces(fd, path.mid(prefix.size()));
    else
        errno = ENOTDIR; // its path leads elsewhere: the folder the run made was replaced
    const int error = errno;
    if (owned)
        ::close(fd);
    std::shared_ptr<const CreationFolder> folder =
        below < 0 ? nullptr : keepCreationFolder(key, plain, *target, below, std::nullopt, -1, true);
    if (!folder)
        reason = madeFolderFailure(plain, below < 0 ? error : ENOTDIR);
    return folder;
}

std::shared_ptr<const CreationFolder> TWinFileSystem::keepCreationFolder(const QString &key, const QString &plain,
                                                                         const QString &linuxPath, int fd,
                                                                         std::optional<bool> modeKnown, qint32 made,
                                                                         bool belowMade, const struct stat *known,
                                                                         bool listable)
{
    auto folder = std::make_shared<CreationFolder>();
    folder->key = key;
    folder->plain = plain;
    folder->linuxPath = linuxPath;
    folder->fd = fd;
    folder->made = made;
    folder->belowMade = belowMade;
    folder->listable = listable;
    if (known)
        folder->st = *known;
    else if (fd < 0 || ::fstat(fd, &folder->st) != 0)
        return nullptr;
    if (modeKnown ? *modeKnown : modeOfNewFilesKnown(fd, listable))
        folder->newFileMode = newFileMode();
    // A folder held as a path only cannot write its disk: what is made in it notes the disk.
    if (listable)
        m_writtenDisks->note(fd, linuxPath, &folder->st);
    if (m_creationFolders.size() == CreationFolders)
        m_creationFolders.pop_back();
    m_creationFolders.insert(m_creationFolders.begin(), folder);
    return folder;
}

void TWinFileSystem::limitNamesKept(std::size_t bytes)
{
    m_runFolders = std::make_shared<RunFolders>(bytes);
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
    QString reason;
    const std::shared_ptr<const CreationFolder> folder = creationFolder(full.left(cut), reason);
    if (!folder)
        throw openFailure(full, "erstellt", reason);
    const QString name = full.mid(cut + 1);
    if (!isPlainPiece(name))
        throw EFileSysError::invalidPath(full);
    return [full, folder, name, runFolders = m_runFolders, disks = m_writtenDisks]() -> std::unique_ptr<TOutputFile> {
        const bool isNew = runFolders->take(folder->made, name) == RunFolders::Name::New;
        const std::optional<QString> existing = isNew ? std::nullopt : win::existingName(folder->fd, folder->st, name);
        const QByteArray target = QFile::encodeName(existing.value_or(name));
        struct stat st;
        if (existing && ::fstatat(folder->fd, target.constData(), &st, 0) == 0 && S_ISDIR(st.st_mode))
            throw openFailure(full, "erstellt", EISDIR);
        auto file = std::make_unique<CreatedFile>(folder, existing.has_value());
        if (!file->create(folder->fd, ".", target, 0666))
            throw openFailure(full, "erstellt", file->systemError());
        // The disk of a folder held as a path only is noted by its files.
        if (!folder->listable)
            disks->noteFile(file->handle(), folder->linuxPath + QLatin1Char('/') + QFile::decodeName(target));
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
