// Drives the program through its test driver (tarvos_driven).
#include "tests/setup/tarvosrun.h"

#include "tests/support/testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

TarvosRun::TarvosRun(bool batch)
{
    start(QStringLiteral(TARVOS_DRIVEN), {}, batch);
}

// A copy of the driven program and of the libraries beside it (those it links and those it loads by name) in
// the folder "program" of the station, for a run as another user: the build may lie where only its owner may
// go (a checkout in root's home, or in a folder of mktemp -d). The copy finds its libraries in its own folder.
// A second run of the test uses the same copy. Returns the copy's folder, or an empty string when it could not
// be made.
static QString copyOfTheProgram()
{
    const QFileInfo program(QStringLiteral(TARVOS_DRIVEN));
    const QString folder = testenv::root() + QStringLiteral("/program");
    if (!QDir().mkpath(folder) || ::chmod(QFile::encodeName(folder).constData(), 0755) != 0)
        return QString();
    QStringList files = program.absoluteDir().entryList({QStringLiteral("*.so")}, QDir::Files);
    files.append(program.fileName());
    for (const QString &file : std::as_const(files)) {
        const QString copy = folder + u'/' + file;
        if (!QFileInfo::exists(copy) && !QFile::copy(program.absolutePath() + u'/' + file, copy))
            return QString();
    }
    return folder;
}

TarvosRun::TarvosRun(bool batch, uid_t user, gid_t group)
{
    const QString folder = copyOfTheProgram();
    if (folder.isEmpty())
        ADD_FAILURE() << "the program could not be copied to the station for another user";
    m_process.setChildProcessModifier([user, group] {
        if (::setgroups(1, &group) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)
            ::_exit(127);
    });
    // It starts in its folder, which the user may enter, as a program the user started himself would.
    m_process.setWorkingDirectory(folder);
    start(folder + u'/' + QFileInfo(QStringLiteral(TARVOS_DRIVEN)).fileName(), {}, batch, folder);
}

TarvosRun::TarvosRun(const QString &program, const QStringList &arguments)
{
    start(program, arguments, false);
}

void TarvosRun::start(const QString &program, const QStringList &arguments, bool batch, const QString &libraries)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Before the program's own search path, which names the build's folder.
    if (!libraries.isEmpty()) {
        const QString path = env.value(QStringLiteral("LD_LIBRARY_PATH"));
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), path.isEmpty() ? libraries : libraries + u':' + path);
    }
    env.insert(QStringLiteral("TARVOS_TEST_DRIVER"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (batch)
        env.insert(QStringLiteral("QORBATCHMODE"), QStringLiteral("1"));
    else
        env.remove(QStringLiteral("QORBATCHMODE"));
    m_process.setProcessEnvironment(env);
    m_process.start(program, arguments);
    m_process.waitForStarted();
    m_pid = pid_t(m_process.processId());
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
    send(QStringList{command});
}

void TarvosRun::send(const QStringList &commands)
{
    // One write of less than a pipe's buffer reaches the reader whole.
    m_process.write((commands.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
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
