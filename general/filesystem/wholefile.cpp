#include "general/filesystem/wholefile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

// Whether an open file can be given a name through /proc (where the kernel shows this process's descriptors).
static bool canNameOpenFiles()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// A short name of its own beside `target`, so that a target name as long as the disk allows still gets one.
static QString temporaryName(const QString &target)
{
    return QStringLiteral("%1/.~%2")
        .arg(QFileInfo(target).path())
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

WholeFile::WholeFile(const QString &target) : m_target(target) {}

void WholeFile::noteFailure(int error)
{
    if (m_systemError == 0)
        m_systemError = error ? error : errno ? errno : EIO;
}

WholeFile::~WholeFile()
{
    discard();
}

bool WholeFile::open(OpenMode mode)
{
    if (isOpen() || m_target.isEmpty() || !(mode & WriteOnly))
        return false;
    if (QFileInfo(m_target).isDir()) {
        noteFailure(EISDIR);
        return false;
    }
    if (canNameOpenFiles()) {
        const int fd =
            ::open(QFile::encodeName(QFileInfo(m_target).path()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            setFileName(QString());
            m_unnamed = QFile::open(fd, WriteOnly | Unbuffered, AutoCloseHandle);
            if (!m_unnamed) {
                noteFailure();
                ::close(fd);
            }
            return m_unnamed;
        }
        // Not on every file system (EOPNOTSUPP, EISDIR from older kernels): a named temporary file then. Where
        // the folder refuses new files, so would it.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            noteFailure();
            return false;
        }
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString temp = temporaryName(m_target);
        setFileName(temp);
        errno = 0;
        if (QFile::open(WriteOnly | NewOnly | Unbuffered))
            return true;
        const int error = errno;
        if (QFileInfo::exists(temp))
            continue; // a name clash: try another name
        noteFailure(error);
        return false;
    }
    noteFailure(EEXIST);
    return false;
}

qint64 WholeFile::writeData(const char *data, qint64 size)
{
    errno = 0;
    const qint64 written = QFile::writeData(data, size);
    if (written != size) {
        m_writeFailed = true;
        noteFailure();
        return written;
    }
    // A large file goes to the disk while it is written, so that making it durable later waits for little.
    m_written += written;
    if (m_written - m_writtenBack >= WritebackStep) {
        (void)::sync_file_range(handle(), m_writtenBack, m_written - m_writtenBack, SYNC_FILE_RANGE_WRITE);
        m_writtenBack = m_written;
    }
    return written;
}

// Links the open file `fd` under `name`: straight from the descriptor where the kernel lets this process,
// else through /proc.
static bool linkOpenFile(int fd, const QByteArray &name)
{
    static std::atomic<bool> direct{true};
    if (direct && ::linkat(fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0)
        return true;
    if (direct && (errno == EPERM || errno == ENOENT || errno == EINVAL))
        direct = false; // not for this process: through /proc from now on
    else if (direct)
        return false;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

bool WholeFile::nameUnnamed(QByteArray &named)
{
    const QByteArray target = QFile::encodeName(m_target);
    if (linkOpenFile(handle(), target)) {
        named = target;
        return true;
    }
    if (errno != EEXIST) {
        noteFailure();
        return false;
    }
    // The target exists: the file takes a name of its own, and replaces the target once it is whole.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray temp = QFile::encodeName(temporaryName(m_target));
        if (linkOpenFile(handle(), temp)) {
            named = temp;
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

bool WholeFile::commit()
{
    if (!isOpen())
        return false;
    bool whole = flush() && !m_writeFailed && error() == NoError;
    if (m_unnamed) {
        // Only an open file can take a name; a close that fails after it (a disk that reports a lost write only
        // then) takes the name back, and an earlier file of the target's name is replaced only after the close.
        QByteArray named;
        whole = whole && nameUnnamed(named);
        close();
        if (whole && error() != NoError) {
            noteFailure();
            whole = false;
        }
        const QByteArray target = QFile::encodeName(m_target);
        if (whole && named != target && std::rename(named.constData(), target.constData()) != 0) {
            noteFailure();
            whole = false;
        }
        if (!whole) {
            noteFailure();
            if (!named.isEmpty())
                ::unlink(named.constData());
            discard();
            return false;
        }
    } else {
        close();
        if (!whole || error() != NoError ||
            std::rename(QFile::encodeName(fileName()).constData(), QFile::encodeName(m_target).constData()) != 0) {
            noteFailure();
            discard();
            return false;
        }
    }
    setFileName(m_target);
    m_target.clear(); // nothing left to discard
    return true;
}

void WholeFile::discard()
{
    if (m_target.isEmpty())
        return;
    if (isOpen())
        close(); // an unnamed file goes with its last descriptor
    if (!m_unnamed && fileName() != m_target)
        QFile::remove(fileName());
}
