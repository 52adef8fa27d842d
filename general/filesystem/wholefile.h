// Files written as streams that appear under their names only when they are whole: a stream over a pending
// file (platform/win/pendingfile.h), with what that says of a kill. Each is made new in its folder, which is
// opened once and held until the file has its name: whatever stands at the name, or takes the folder's name
// meanwhile, is never written through. Unlike QSaveFile they do not force every file to the disk: a restore
// writes thousands of files, and a failure half-way is reported by the restore itself, never by a file that
// looks complete.
#pragma once

#include "platform/win/pendingfile.h"

#include <QFile>

// A file stream over a pending file, for callers that write files as streams (the file systems' OpenFile, the
// work file of a ZIP archive, files received from a partner).
class WholeFile : public QFile, protected win::PendingFile
{
    Q_OBJECT

public:
    explicit WholeFile(const QString &target);
    ~WholeFile() override;

    // Opens the new file in the target's folder; `mode` must be WriteOnly, or ReadWrite to read back what was
    // written.
    bool open(OpenMode mode) override;
    // Flushes and closes the file and gives it the target's name, in the place of a file that has it. False,
    // with nothing new under the target's name and nothing left behind, when any write, the close or the
    // naming failed.
    [[nodiscard]] bool commit();
    // As commit(), but never in the place of a file that has the target's name by then: false, with
    // systemError() EEXIST, when one has.
    [[nodiscard]] bool commitAsNew();
    QString target() const { return m_targetPath; }
    using QFile::handle;
    using QIODevice::write;
    using win::PendingFile::systemError;

protected:
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool finish(bool replace);
    void discard();

    QString m_targetPath;
    int m_folderFd = -1; // the target's folder, held from open() until the file is committed or discarded
    bool m_committed = false;
};
