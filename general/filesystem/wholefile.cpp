/*
 * A QFile whose bytes go to an unnamed pending file in the target's folder and take the target's
 * name only on commit. open() holds the folder, refuses a folder at the name, and binds QFile
 * unbuffered to the pending file's descriptor, so writes go through writeData. commit() and
 * commitAsNew() share finish(), which closes the stream, names or drops the file and lets the
 * folder go; the destructor discards anything left uncommitted.
 */
#include "general/filesystem/wholefile.h"

#include <QFileInfo>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WholeFile::WholeFile(const QString &target) : m_targetPath(target) {}

WholeFile::~WholeFile()
{
    discard();
}

bool WholeFile::open(OpenMode mode)
{
    // Refuses a second open, an empty target, or a mode without write access.
    if (isOpen() || isCreated() || m_folderFd >= 0 || m_targetPath.isEmpty() || !(mode & WriteOnly))
        return false;
    const QFileInfo target(m_targetPath);
    const QByteArray name = QFile::encodeName(target.fileName());
    m_folderFd = ::open(QFile::encodeName(target.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folderFd < 0) {
        noteFailure();
        return false;
    }
    struct stat st;
    // An empty name, as in a target ending in a separator, counts as a folder too.
    if (name.isEmpty() || (::fstatat(m_folderFd, name.constData(), &st, 0) == 0 && S_ISDIR(st.st_mode))) {
        noteFailure(EISDIR);
        discard();
        return false;
    }
    const bool readable = (mode & ReadWrite) == ReadWrite;
    if (!PendingFile::create(m_folderFd, ".", name, 0666, readable ? Access::ReadWrite : Access::Write)) {
        discard();
        return false;
    }
    // The stream writes through writeData(); its descriptor stays the unnamed file's.
    if (!QFile::open(PendingFile::handle(), (readable ? ReadWrite : WriteOnly) | Unbuffered, DontCloseHandle)) {
        noteFailure();
        discard();
        return false;
    }
    return true;
}

qint64 WholeFile::writeData(const char *data, qint64 size)
{
    // All or nothing: the full size, or -1.
    return PendingFile::write(data, size) ? size : -1;
}

bool WholeFile::commit()
{
    return finish(true);
}

bool WholeFile::commitAsNew()
{
    return finish(false);
}

bool WholeFile::finish(bool replace)
{
    if (!isOpen() || m_committed)
        return false;
    const bool flushed = flush() && error() == NoError;
    QFile::close();
    // After a failed flush, PendingFile::commit(false) is called for either variant; commitAsNew()
    // is used only for a flushed file that must not take an existing name.
    m_committed = replace || !flushed ? PendingFile::commit(flushed) : PendingFile::commitAsNew();
    discard(); // the folder is let go
    if (m_committed)
        setFileName(m_targetPath);
    return m_committed;
}

void WholeFile::discard()
{
    if (isOpen())
        QFile::close();
    PendingFile::discard();
    // std::exchange sets -1 before the close, so the destructor's later discard() leaves it alone.
    if (m_folderFd >= 0)
        ::close(std::exchange(m_folderFd, -1));
}
