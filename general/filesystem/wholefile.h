// Files written as streams that appear under their names only when they are whole: a stream over a pending
// file (platform/win/pendingfile.h), with what that says of a kill. Unlike QSaveFile they do not force every
// file to the disk: a restore writes thousands of files, and a failure half-way is reported by the restore
// itself, never by a file that looks complete.
#pragma once

#include "platform/win/pendingfile.h"

#include <QFile>

// A file stream over a pending file, for callers that write files as streams (the file systems' OpenFile).
class WholeFile : public QFile, protected win::PendingFile
{
    Q_OBJECT

public:
    explicit WholeFile(const QString &target);
    ~WholeFile() override;

    // Opens the temporary file for writing; `mode` must be a write mode.
    bool open(OpenMode mode) override;
    // Flushes, closes and renames the temporary file to the target. False, with nothing new under the target's
    // name and nothing left behind, when any write, the close or the rename failed.
    [[nodiscard]] bool commit();
    QString target() const { return m_targetPath; }
    using QFile::handle;
    using QIODevice::write;
    using win::PendingFile::systemError;

protected:
    qint64 writeData(const char *data, qint64 size) override;

private:
    void discard();

    QString m_targetPath;
    bool m_committed = false;
};
