// Drives the program through its test driver (tarvos_driven).
#include "tests/setup/tarvosrun.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>

#include <grp.h>
#include <unistd.h>

TarvosRun::TarvosRun(bool batch)
{
    start(QStringLiteral(TARVOS_DRIVEN), {}, batch);
}

TarvosRun::TarvosRun(bool batch, uid_t user, gid_t group)
{
    m_process.setChildProcessModifier([user, group] {
        if (::setgroups(1, &group) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)
            ::_exit(127);
    });
    start(QStringLiteral(TARVOS_DRIVEN), {}, batch);
}

TarvosRun::TarvosRun(const QString &program, const QStringList &arguments)
{
    start(program, arguments, false);
}

void TarvosRun::start(const QString &program, const QStringList &arguments, bool batch)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARVOS_TEST_DRIVER"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (batch)
        env.insert(QStringLiteral("QORBATCHMODE"), QStringLiteral("1"));
    else
        env.remove(QStringLiteral("QORBATCHMODE"));
    m_process.setProcessEnvironment(env);
    m_process.start(program, arguments);
    m_process.waitForStarted();
}

TarvosRun::~TarvosRun()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

void TarvosRun::send(const QString &command)
{
    m_process.write((command + QLatin1Char('\n')).toUtf8());
    m_process.waitForBytesWritten();
}

void TarvosRun::readLines()
{
    m_buffer += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        reports.append(QString::fromUtf8(m_buffer.left(end)));
        m_buffer.remove(0, end + 1);
    }
}

QString TarvosRun::waitFor(const QString &prefix, int timeoutMs)
{
    return waitForLine([&](const QString &line) { return line.startsWith(prefix); }, timeoutMs);
}

QString TarvosRun::waitForLine(const std::function<bool(const QString &)> &match, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        readLines();
        while (m_seen < reports.size()) {
            const QString &line = reports.at(m_seen++);
            if (match(line))
                return line;
        }
        if (timer.elapsed() > timeoutMs || m_process.state() == QProcess::NotRunning)
            return QString();
        m_process.waitForReadyRead(100);
    }
}

bool TarvosRun::command(const QString &command)
{
    send(command);
    QElapsedTimer timer;
    timer.start();
    int scanned = m_seen; // leaves m_seen alone: waitFor still sees what came before the answer
    for (;;) {
        readLines();
        for (; scanned < reports.size(); ++scanned) {
            if (reports.at(scanned) == QStringLiteral("done ") + command)
                return true;
            if (reports.at(scanned) == QStringLiteral("error ") + command)
                return false;
        }
        if (timer.elapsed() > 15000 || m_process.state() == QProcess::NotRunning)
            return false;
        m_process.waitForReadyRead(100);
    }
}

int TarvosRun::finish(int timeoutMs)
{
    if (!m_process.waitForFinished(timeoutMs))
        return -1;
    readLines();
    errorOutput = QString::fromUtf8(m_process.readAllStandardError());
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}
