// Files that take their names only when they are whole. A pending file is written as an unnamed file in its
// target's folder and takes the target's name by commit(); discarded, or freed without commit(), it leaves the
// earlier file (or none) untouched. A file that replaces an earlier one takes a name of its own beside the
// target only when it commits, for the one rename that puts it in the target's place. So a process killed at
// any point leaves nothing of a file being written, and at most that one name of a file being committed.
// Where the file system has no unnamed files, a file has its name of its own from the start, and a kill leaves
// it. Nothing is forced to the disk: a caller that needs the file after a power cut puts handle() on the disk
// before commit(), and the folder after it.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include <sys/types.h>

namespace win {

// The name of its own that a pending file takes beside its target: ".~" and `number` in eight hexadecimal
// digits, short, so that a target name as long as the disk allows still gets one.
QByteArray temporaryName(quint32 number);
// Whether `name` is such a name.
bool isTemporaryName(const QString &name);

// Renames `from` (relative to the folder `fromDir`, or AT_FDCWD) to `to` (relative to `toDir`) only where no file
// has that name (EEXIST when one has). Where the file system cannot rename so, the file takes the new name as a
// second name, which takes no name from another either, and loses the old one. 0, or the system's error number.
int renameWithoutReplacing(int fromDir, const QByteArray &from, int toDir, const QByteArray &to);

// One file in a folder given by a descriptor (or AT_FDCWD, names then being paths), pending until it takes its
// target's name.
class PendingFile
{
public:
    // `replacing`: a file of the target's name exists, so that commit() gives this one a name beside it at once.
    explicit PendingFile(bool replacing = false) : m_replacing(replacing) {}
    virtual ~PendingFile();
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    // Whether the file is only written, or read back as well while it is written.
    enum class Access { Write, ReadWrite };

    // Creates the file, to take the name `target` (relative to `dirFd`, whose folder `folder` names, "." for
    // the descriptor's own) when it is committed; `mode` as open() takes it. The descriptor must stay open
    // until the file is committed or discarded. False, with systemError() set, when it cannot be created.
    bool create(int dirFd, const QByteArray &folder, const QByteArray &target, mode_t mode,
                Access access = Access::Write);
    bool isCreated() const { return m_fd >= 0; }
    int handle() const { return m_fd; }
    // Writes all of the bytes; a large file goes to the disk while it is written, so that making it durable
    // later waits for little. False, with systemError() set, when they were not all written.
    bool write(const char *data, qint64 size);
    // Once the file is written: a file that replaces another starts its data on the way to the disk, off the
    // order in which files take their names. False when a write failed.
    bool prepareCommit();
    // Closes the file and gives it the target's name, when `whole` and nothing failed; false, with nothing new
    // under the target's name and nothing left behind, when any write, the close or the naming failed.
    bool commit(bool whole = true);
    // As commit(), for a file that is new under the target's name: it never takes the place of a file that has
    // that name by then (false, with EEXIST, when one has).
    bool commitAsNew();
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
    // Names the file and closes it (commit(), commitAsNew(): `replace` says which).
    bool finish(bool whole, bool replace);
    // Gives the unnamed file the target's name, or (for a target that exists) one of its own beside it;
    // `named` is the name.
    bool nameUnnamed(QByteArray &named);
    // Gives the unnamed file a name of its own beside the target; `named` is the name.
    bool nameBeside(QByteArray &named);
    // Puts the file named `named` in the place of the existing target; false, with errno, when it could not.
    bool replaceTarget(const QByteArray &named);
    // Gives the file a name of its own beside the target (relative to m_dirFd) by `take`, which makes it under
    // the name it is given (false, with errno, when it cannot); a name that is taken (EEXIST) gives way to
    // another. `named` is the name; false, with the failure noted, when none could be taken.
    bool takeNameBeside(const std::function<bool(const QByteArray &)> &take, QByteArray &named);

    const bool m_replacing;
    int m_dirFd = -1;
    QByteArray m_folder; // relative to m_dirFd
    QByteArray m_target; // relative to m_dirFd
    QByteArray m_temp;   // the file's name of its own, where the file system has no unnamed files
    int m_fd = -1;
    bool m_writeFailed = false;
    int m_systemError = 0;
    qint64 m_written = 0;     // bytes written
    qint64 m_writtenBack = 0; // bytes handed to the disk's writeback
    static constexpr qint64 WritebackStep = 1024 * 1024;
};

} // namespace win
