#include "platform/win/regularfile.h"

#include "platform/win/fileerror.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

// The error number of a file of status `st` that is no regular file.
static int notRegular(const struct stat &st)
{
    return S_ISDIR(st.st_mode) ? EISDIR : NotRegularFile;
}

// Opens the regular file `found` (a descriptor that only locates it), found at `path` (with `noFollow` when a link
// there was not followed), for `flags`.
static int openFound(int found, const QByteArray &path, int flags, int noFollow)
{
    // Through the kernel's view of this process's descriptors (a link to the file found, which is followed):
    // the very file found.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(found);
    const int fd = ::open(self.constData(), flags);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    // Without that view: by its name again, not blocking, and only when that is still a regular file.
    const int named = ::open(path.constData(), flags | noFollow | O_NONBLOCK);
    if (named < 0)
        return -1;
    struct stat now;
    const int error = ::fstat(named, &now) != 0 ? errno : S_ISREG(now.st_mode) ? 0 : notRegular(now);
    if (error) {
        ::close(named);
        errno = error;
        return -1;
    }
    (void)::fcntl(named, F_SETFL, ::fcntl(named, F_GETFL) & ~O_NONBLOCK);
    return named;
}

int openRegularFile(const QByteArray &path, int access, LinkAtName link)
{
    // Found without being opened: a descriptor that only locates the file does nothing to it.
    const int noFollow = link == LinkAtName::Refused ? O_NOFOLLOW : 0;
    const int found = ::open(path.constData(), O_PATH | O_CLOEXEC | noFollow);
    if (found < 0)
        return -1;
    struct stat st;
    int fd = -1;
    if (::fstat(found, &st) == 0) {
        if (S_ISREG(st.st_mode))
            fd = openFound(found, path, (access & O_ACCMODE) | O_CLOEXEC | O_NOCTTY, noFollow);
        else
            errno = notRegular(st);
    }
    const int error = errno;
    ::close(found);
    errno = error;
    return fd;
}

namespace {

// A file stream on a descriptor that keeps the name it was opened by (a stream on a descriptor has none).
class RegularFile final : public QFile
{
public:
    explicit RegularFile(const QString &path) : m_path(path) {}
    QString fileName() const override { return m_path; }

private:
    const QString m_path;
};

} // namespace

std::unique_ptr<QFile> openRegularFile(const QString &path, QIODevice::OpenMode mode, int *error)
{
    const int access = (mode & QIODevice::ReadWrite) == QIODevice::ReadWrite ? O_RDWR
                       : (mode & QIODevice::WriteOnly)                       ? O_WRONLY
                                                                             : O_RDONLY;
    const int fd = openRegularFile(QFile::encodeName(path), access);
    if (fd < 0) {
        if (error)
            *error = errno;
        return nullptr;
    }
    auto file = std::make_unique<RegularFile>(path);
    if (!file->open(fd, mode & (QIODevice::ReadWrite | QIODevice::Unbuffered), QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error)
            *error = EIO;
        return nullptr;
    }
    return file;
}

} // namespace win
