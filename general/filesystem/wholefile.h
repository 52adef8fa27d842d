// A file that appears under its name only when it is whole. It is written as an unnamed file in the target's
// directory (where the file system has them; else under a short hidden temporary name there) and takes the
// target's name by commit(), replacing an earlier file in one step; freed without commit(), it leaves the
// earlier file (or none) untouched, and an unnamed one leaves nothing even when the process is killed. Unlike
// QSaveFile it does not force every file to disk: a restore writes thousands of files, and a failure half-way
// is reported by the restore itself, never by a file that looks complete.
#pragma once

#include <QFile>

class WholeFile : public QFile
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
    QString target() const { return m_target; }
    // The system's error number of the first open, write or commit that failed; 0 when none did.
    int systemError() const { return m_systemError; }

private:
    void discard();
    // Gives the unnamed file the target's name, or one of its own beside an existing target; `named` is the name.
    bool nameUnnamed(QByteArray &named);

    QString m_target;
    bool m_unnamed = false;
    bool m_writeFailed = false;
    int m_systemError = 0;
    qint64 m_written = 0;     // bytes written
    qint64 m_writtenBack = 0; // bytes handed to the disk's writeback
    static constexpr qint64 WritebackStep = 1024 * 1024;
    // Keeps the first failure's error number (`error`, else errno).
    void noteFailure(int error = 0);

protected:
    qint64 writeData(const char *data, qint64 size) override;
};
