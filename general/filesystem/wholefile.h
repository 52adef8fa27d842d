// Files that appear under their names only when they are whole. A file is written as an unnamed file in its
// target's folder (where the file system has them; else under a short hidden temporary name there) and takes
// the target's name by commit(); freed without commit(), it leaves the earlier file (or none) untouched.
// A file that replaces an earlier one stays unnamed until it commits, and only then takes a name of its own
// beside the target, for the one rename that puts it in the target's place. So a process killed at any point
// leaves nothing of a file being written, and at most that one name of a file being committed (files commit one
// at a time); where the file system has no unnamed files, each file being written has its temporary name from
// the start, and a kill leaves them. Unlike QSaveFile they do not force every file to disk: a restore writes
// thousands of files, and a failure half-way is reported by the restore itself, never by a file that looks
// complete.
#pragma once

#include <QByteArray>
#include <QFile>

#include <sys/types.h>

// The descriptor level: one file in a folder given by a descriptor (or AT_FDCWD, names then being paths),
// pending until it takes its target's name.
class PendingFile
{
public:
    PendingFile() = default;
    virtual ~PendingFile();
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    // Creates the file, to take the name `target` (relative to `dirFd`, whose folder `folder` names, "." for
    // the descriptor's own) when it is committed; `mode` as open() takes it. The descriptor must stay open
    // until the file is committed or discarded. False, with systemError() set, when it cannot be created.
    bool create(int dirFd, const QByteArray &folder, const QByteArray &target, mode_t mode);
    bool isCreated() const { return m_fd >= 0; }
    int handle() const { return m_fd; }
    // Writes all of the bytes; a large file goes to the disk while it is written, so that making it durable
    // later waits for little. False, with systemError() set, when they were not all written.
    bool write(const char *data, qint64 size);
    // For a target that exists, once the file is written: starts its data on the way to the disk, and lets
    // commit() take a name beside the target at once. False when a write failed.
    bool prepareReplacing();
    // Closes the file and gives it the target's name, when `whole` and nothing failed; false, with nothing new
    // under the target's name and nothing left behind, when any write, the close or the naming failed.
    bool commit(bool whole = true);
    // Closes and removes the file, unless it was committed.
    void discard();
    // The system's error number of the first step that failed; 0 when none did.
    int systemError() const { return m_systemError; }

protected:
    // Closes the descriptor; a disk may report a lost write only here.
    virtual int closeHandle(int fd);
    // Keeps the first failure's error number (`error`, else errno).
    void noteFailure(int error = 0);

private:
    // Gives the unnamed file the target's name, or (for a target that exists) one of its own beside it;
    // `named` is the name.
    bool nameUnnamed(QByteArray &named);
    // Gives the unnamed file a name of its own beside the target; `named` is the name.
    bool nameBeside(QByteArray &named);
    // Puts the file named `named` in the place of the existing target; false, with errno, when it could not.
    bool replaceTarget(const QByteArray &named);
    QByteArray temporaryName() const;

    int m_dirFd = -1;
    QByteArray m_folder; // relative to m_dirFd
    QByteArray m_target; // relative to m_dirFd
    QByteArray m_temp;   // the file's name of its own, where the file system has no unnamed files
    int m_fd = -1;
    bool m_writeFailed = false;
    bool m_replacing = false; // the target exists
    int m_systemError = 0;
    qint64 m_written = 0;     // bytes written
    qint64 m_writtenBack = 0; // bytes handed to the disk's writeback
    static constexpr qint64 WritebackStep = 1024 * 1024;
};

// A file stream over an PendingFile, for callers that write files as streams (the file systems' OpenFile).
class WholeFile : public QFile, protected PendingFile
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
    using PendingFile::systemError;
    using QFile::handle;
    using QIODevice::write;

protected:
    qint64 writeData(const char *data, qint64 size) override;

private:
    void discard();

    QString m_targetPath;
    bool m_committed = false;
};
