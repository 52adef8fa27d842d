#include "general/filesystem/wholefile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

WholeFile::WholeFile(const QString &target) : m_target(target) {}

WholeFile::~WholeFile()
{
    discard();
}

bool WholeFile::open(OpenMode mode)
{
    if (isOpen() || m_target.isEmpty() || !(mode & WriteOnly) || QFileInfo(m_target).isDir())
        return false;
    for (int attempt = 0; attempt < 16; ++attempt) {
        // A short name of its own, so that a target name as long as the disk allows still gets one.
        const QString temp = QStringLiteral("%1/.~%2")
                                 .arg(QFileInfo(m_target).path())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        setFileName(temp);
        if (QFile::open(WriteOnly | NewOnly | Unbuffered))
            return true;
        if (QFileInfo::exists(temp))
            continue; // a name clash: try another name
        return false;
    }
    return false;
}

qint64 WholeFile::writeData(const char *data, qint64 size)
{
    const qint64 written = QFile::writeData(data, size);
    if (written != size)
        m_writeFailed = true;
    return written;
}

bool WholeFile::commit()
{
    if (!isOpen())
        return false;
    const bool flushed = flush() && !m_writeFailed && error() == NoError;
    close();
    if (!flushed || error() != NoError ||
        std::rename(QFile::encodeName(fileName()).constData(), QFile::encodeName(m_target).constData()) != 0) {
        discard();
        return false;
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
        close();
    if (fileName() != m_target)
        QFile::remove(fileName());
}
