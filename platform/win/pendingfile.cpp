#include "platform/win/pendingfile.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace win {

QByteArray temporaryName(quint32 number)
{
    return ".~" + QByteArray::number(number, 16).rightJustified(8, '0');
}

int renameWithoutReplacing(int fromDir, const QByteArray &from, int toDir, const QByteArray &to)
{
    if (::renameat2(fromDir, from.constData(), toDir, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::linkat(fromDir, from.constData(), toDir, to.constData(), 0) != 0)
        return errno;
    ::unlinkat(fromDir, from.constData(), 0);
    return 0;
}

bool isTemporaryName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.~[0-9a-f]{8}$"));
    return pattern.match(name).hasMatch();
}

// Whether an open file can be given a name through /proc (where the kernel shows this process's descriptors).
static bool canNameOpenFiles()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

PendingFile::~PendingFile()
{
    discard();
}

void PendingFile::noteFailure(int error)
{
    if (m_systemError == 0)
        m_systemError = error ? error : errno ? errno : EIO;
}

int PendingFile::closeHandle(int fd)
{
    return ::close(fd);
}

bool PendingFile::takeNameBeside(const std::function<bool(const QByteArray &)> &take, QByteArray &named)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray name = temporaryName(QRandomGenerator::global()->generate());
        const QByteArray candidate = m_folder == "." ? name : m_folder + '/' + name;
        if (take(candidate)) {
            named = candidate;
            return true;
        }
        if (errno != EEXIST) {
            noteFailure();
            return false;
        }
    }
    noteFailure(EEXIST);
    return false;
}

bool PendingFile::create(int dirFd, const QByteArray &folder, const QByteArray &target, mode_t mode, Access access)
{
    if (m_fd >= 0 || target.isEmpty())
        return false;
    m_dirFd = dirFd;
    m_folder = folder;
    m_target = target;
    const int accessFlag = access == Access::ReadWrite ? O_RDWR : O_WRONLY;
    if (canNameOpenFiles()) {
        m_fd = ::openat(dirFd, folder.constData(), O_TMPFILE | accessFlag | O_CLOEXEC, mode);
        if (m_fd >= 0)
            return true;
        // Not on every file system (EOPNOTSUPP, EISDIR from older kernels): a named temporary file then. Where
        // the folder refuses new files, so would it.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            noteFailure();
            return false;
        }
    }
    return takeNameBeside(
        [&](const QByteArray &name) {
            m_fd = ::openat(dirFd, name.constData(), accessFlag | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            return m_fd >= 0;
        },
        m_temp);
}

bool PendingFile::write(const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_writeFailed = true;
            noteFailure(n == 0 ? ENOSPC : 0);
            return false;
        }
        data += n;
        size -= n;
        m_written += n;
    }
    if (m_written - m_writtenBack >= WritebackStep) {
        (void)::sync_file_range(m_fd, m_writtenBack, m_written - m_writtenBack, SYNC_FILE_RANGE_WRITE);
        m_writtenBack = m_written;
    }
    return true;
}

// Links the open file `fd` under `name` in `dirFd`: straight from the descriptor where the kernel lets this
// process, else through /proc.
static bool linkOpenFile(int fd, int dirFd, const QByteArray &name)
{
    static std::atomic<bool> direct{true};
    if (direct && ::linkat(fd, "", dirFd, name.constData(), AT_EMPTY_PATH) == 0)
        return true;
    if (direct && (errno == EPERM || errno == ENOENT || errno == EINVAL))
        direct = false; // not for this process: through /proc from now on
    else if (direct)
        return false;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), dirFd, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

bool PendingFile::nameUnnamed(QByteArray &named)
{
    if (m_replacing)
        return nameBeside(named);
    if (linkOpenFile(m_fd, m_dirFd, m_target)) {
        named = m_target;
        return true;
    }
    if (errno != EEXIST) {
        noteFailure();
        return false;
    }
    // The target exists: the file takes a name of its own, and replaces the target once it is whole.
    return nameBeside(named);
}

bool PendingFile::nameBeside(QByteArray &named)
{
    return takeNameBeside([this](const QByteArray &name) { return linkOpenFile(m_fd, m_dirFd, name); }, named);
}

bool PendingFile::prepareCommit()
{
    if (m_fd < 0 || m_writeFailed) {
        noteFailure();
        return false;
    }
    // Its data goes to the disk now: a rename over the target would have some file systems (ext4) write it at
    // once, in the order in which files take their names.
    if (m_replacing)
        (void)::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    return true;
}

bool PendingFile::replaceTarget(const QByteArray &named)
{
    return ::renameat(m_dirFd, named.constData(), m_dirFd, m_target.constData()) == 0;
}

bool PendingFile::commit(bool whole)
{
    return finish(whole, true);
}

bool PendingFile::commitAsNew()
{
    if (m_replacing)
        noteFailure(EEXIST);
    return finish(!m_replacing, false);
}

bool PendingFile::finish(bool whole, bool replace)
{
    if (m_fd < 0 && m_temp.isEmpty())
        return false;
    whole = whole && !m_writeFailed;
    if (!whole)
        noteFailure();
    // Only an open file can take a name; a close that fails after it (a disk that reports a lost write only
    // then) takes the name back, and an earlier file of the target's name is replaced only after the close.
    QByteArray named = m_temp;
    if (m_fd >= 0) {
        if (whole && m_temp.isEmpty() && replace) {
            whole = nameUnnamed(named);
        } else if (whole && m_temp.isEmpty()) {
            whole = linkOpenFile(m_fd, m_dirFd, m_target);
            if (whole)
                named = m_target;
            else
                noteFailure();
        }
        const int fd = std::exchange(m_fd, -1);
        if (closeHandle(fd) != 0 && whole) {
            noteFailure();
            whole = false;
        }
    }
    if (whole && named != m_target) {
        const int error =
            replace ? (replaceTarget(named) ? 0 : errno) : renameWithoutReplacing(m_dirFd, named, m_dirFd, m_target);
        if (error) {
            noteFailure(error);
            whole = false;
        }
    }
    if (!whole && !named.isEmpty())
        ::unlinkat(m_dirFd, named.constData(), 0);
    m_temp.clear();
    m_target.clear(); // nothing left to discard
    return whole;
}

void PendingFile::discard()
{
    if (m_fd >= 0)
        closeHandle(std::exchange(m_fd, -1)); // an unnamed file goes with its last descriptor
    if (!m_temp.isEmpty())
        ::unlinkat(m_dirFd, m_temp.constData(), 0);
    m_temp.clear();
}

} // namespace win
