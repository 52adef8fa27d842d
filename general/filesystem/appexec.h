// The process launcher: starts another program (the set-up program "SETUP.EXE" after a restore), optionally in
// its own directory, optionally waiting for it and fetching its exit code.
//
// On Linux the program is started as the file ExePath + ExeName (its name found without regard to case; with an
// empty ExePath in the current directory, then along PATH), not looked up like a command line, and that one file
// is made executable for whoever may read it (archives carry no Unix modes, and on a station shared by a group the
// next user's set-up starts the program that another's restored). Parameters are split into words at blanks, as an
// unquoted command line would be; nothing limits their length. Every started process is reaped: a waited-for one
// by the wait, any other by a thread that waits for it, so that it never lingers as a zombie.
#pragma once

#include "general/foundation/exception.h"

#include <QObject>
#include <QStringList>

class EAppExec : public Exception
{
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EAppExec"); }
};

// The change of directory failed.
class EAppExecChDir : public EAppExec
{
public:
    using EAppExec::EAppExec;
    QString className() const override { return QStringLiteral("EAppExecChDir"); }
};

// The process could not be created.
class EAppExecWinExec : public EAppExec
{
public:
    using EAppExec::EAppExec;
    QString className() const override { return QStringLiteral("EAppExecWinExec"); }
};

enum TWindowState { wsNormal, wsMinimized, wsMaximized };

class TAppExec : public QObject
{
    Q_OBJECT
public:
    // The exit code of a process that has not been waited for.
    static constexpr quint32 StillActive = 259;

    explicit TAppExec(QObject *parent = nullptr);

    const QString &ExeName() const { return m_exeName; }
    void setExeName(const QString &name) { m_exeName = name; }
    const QStringList &ExeParams() const { return m_exeParams; }
    void setExeParams(const QStringList &params) { m_exeParams = params; }
    // Stored without one trailing backslash, except "\" and a drive root such as "C:\".
    const QString &ExePath() const { return m_exePath; }
    void setExePath(const QString &path);
    bool ChangeDir() const { return m_changeDir; }
    void setChangeDir(bool change) { m_changeDir = change; }
    bool Wait() const { return m_wait; }
    void setWait(bool wait) { m_wait = wait; }
    // Kept for the started program's window; it has no effect on Linux.
    TWindowState WindowState() const { return m_windowState; }
    void setWindowState(TWindowState state);
    int showValue() const { return m_showValue; }

    // The system error number of a failed start (-1 before any); 0 after a waited-for process.
    qint32 ErrNo() const { return m_errNo; }
    // The exit code of a waited-for process; StillActive when not waited for; 0xFFFFFFFF when it cannot be
    // fetched (the process ended by a signal).
    quint32 ExitCode() const { return m_exitCode; }
    // The process identifier of the last start (0 before any).
    qint64 ProcessId() const { return m_processId; }

    // Starts the program: EAppExecChDir when the directory cannot be made current, EAppExecWinExec when the
    // process cannot be created (with the system's text for the error).
    void Execute();

private:
    QString m_exeName;
    QStringList m_exeParams;
    QString m_exePath;
    bool m_changeDir = true;
    bool m_wait = false;
    TWindowState m_windowState = wsNormal;
    int m_showValue = 1;
    qint32 m_errNo = -1;
    quint32 m_exitCode = 0;
    qint64 m_processId = 0;
};

// The system's (German) text for an error number, as the launcher reports it.
QString systemErrorText(int error);
