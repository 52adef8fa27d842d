// Runs the program with its test driver (tarvos_driven) offscreen in the test's station: commands go to its
// standard input, its reports are read from standard output.
#pragma once

#include <QProcess>
#include <QStringList>

#include <functional>

#include <sys/types.h>

class TarvosRun
{
public:
    // Starts the program; `batch` sets QORBATCHMODE.
    explicit TarvosRun(bool batch = false);
    // Starts the program as the user `user`, a member of `group` only (the test runs as root): a copy of it in
    // the station, whose folder must let the user through.
    TarvosRun(bool batch, uid_t user, gid_t group);
    // Starts `program` with `arguments` instead (a script that ends by running the driven program: it finds
    // TARVOS_TEST_DRIVER set).
    TarvosRun(const QString &program, const QStringList &arguments);
    ~TarvosRun();

    // Sends one driver command.
    void send(const QString &command);
    // Sends the commands in one write: the driver reads them at once and runs each as soon as the one before has
    // returned, without handling an event in between (unless one has to wait for its widget, or more commands
    // come before one has returned).
    void send(const QStringList &commands);
    // Waits until a report line starts with `prefix` (the line, or empty after `timeoutMs`).
    QString waitFor(const QString &prefix, int timeoutMs = 15000);
    // Waits until a report line matches (the line, or empty after `timeoutMs`).
    QString waitForLine(const std::function<bool(const QString &)> &match, int timeoutMs = 15000);
    // Sends `command` and waits for its "done" report (false on "error" or time-out).
    bool command(const QString &command);
    // Waits for the end; the exit code, or -1 when the program did not end in time.
    int finish(int timeoutMs = 30000);

    // The program's process id, also once it has ended.
    pid_t processId() const { return m_pid; }

    QStringList reports; // every line read so far
    QString errorOutput; // standard error, after finish()

private:
    // `libraries`: the folder the program's libraries are loaded from, when not the build's.
    void start(const QString &program, const QStringList &arguments, bool batch, const QString &libraries = QString());
    void readLines();
    QProcess m_process;
    QByteArray m_buffer;
    int m_seen = 0;
    pid_t m_pid = 0;
};
