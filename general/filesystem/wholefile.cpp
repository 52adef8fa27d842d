#include "general/filesystem/wholefile.h"

#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>

WholeFile::WholeFile(const QString &target) : m_targetPath(target) {}

WholeFile::~WholeFile()
{
    discard();
}

bool WholeFile::open(OpenMode mode)
{
    if (isOpen() || isCreated() || m_targetPath.isEmpty() || !(mode & WriteOnly))
        return false;
    if (QFileInfo(m_targetPath).isDir()) {
        noteFailure(EISDIR);
        return false;
    }
    const QByteArray target = QFile::encodeName(m_targetPath);
    if (!PendingFile::create(AT_FDCWD, QFile::encodeName(QFileInfo(m_targetPath).path()), target, 0666))
        return false;
    // The stream writes through writeData(); its descriptor stays the unnamed file's.
    if (!QFile::open(PendingFile::handle(), WriteOnly | Unbuffered, DontCloseHandle)) {
        noteFailure();
        PendingFile::discard();
        return false;
    }
    return true;
}

qint64 WholeFile::writeData(const char *data, qint64 size)
{
    return PendingFile::write(data, size) ? size : -1;
}

bool WholeFile::commit()
{
    if (!isOpen() || m_committed)
        return false;
    const bool flushed = flush() && error() == NoError;
    QFile::close();
    m_committed = PendingFile::commit(flushed);
    if (m_committed)
        setFileName(m_targetPath);
    return m_committed;
}

void WholeFile::discard()
{
    if (isOpen())
        QFile::close();
    PendingFile::discard();
}
