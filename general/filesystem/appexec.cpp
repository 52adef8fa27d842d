#include "general/filesystem/appexec.h"

#include "platform/win/winpath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

QString systemErrorText(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("Das System kann die angegebene Datei nicht finden.");
    case ENOTDIR:
        return QStringLiteral("Das System kann den angegebenen Pfad nicht finden.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Zugriff verweigert");
    case ENOEXEC:
        return QStringLiteral("Die Datei ist kein ausführbares Programm.");
    case ENOMEM:
        return QStringLiteral("Nicht genügend Speicher verfügbar.");
    case E2BIG:
        return QStringLiteral("Die Befehlszeile ist zu lang.");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

TAppExec::TAppExec(QObject *parent) : QObject(parent) {}

void TAppExec::setExePath(const QString &path)
{
    m_exePath = path;
    const bool driveRoot = path.size() == 3 && path[1] == QLatin1Char(':');
    if (path.endsWith(QLatin1Char('\\')) && path != QLatin1String("\\") && !driveRoot)
        m_exePath.chop(1);
}

void TAppExec::setWindowState(TWindowState state)
{
    if (state == m_windowState)
        return;
    m_windowState = state;
    m_showValue = state == wsMinimized ? 2 : state == wsMaximized ? 3 : 1;
}

// The file to start: ExePath + ExeName when a path is given (or the name holds one), else the name in the
// current directory, else along PATH. Names are matched without regard to case.
static QString programFile(const QString &exePath, const QString &exeName)
{
    if (!exePath.isEmpty())
        return win::toLinuxPath(win::includeTrailingBackslash(exePath) + exeName).value_or(QString());
    if (exeName.contains(QLatin1Char('\\')) || exeName.contains(QLatin1Char(':')))
        return win::toLinuxPath(exeName).value_or(QString());
    QDirIterator it(QDir::currentPath(), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().compare(exeName, Qt::CaseInsensitive) == 0)
            return it.filePath();
    }
    const QString inPath = QStandardPaths::findExecutable(exeName);
    return inPath.isEmpty() ? QDir::current().filePath(exeName) : inPath;
}

// Gives the owner the right to run a plain file that lacks it.
static void makeExecutable(const QByteArray &file)
{
    struct stat st;
    if (::stat(file.constData(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IXUSR))
        ::chmod(file.constData(), (st.st_mode & 07777) | S_IXUSR);
}

namespace {

// What the started side reports through the pipe that closes on exec.
struct StartReport
{
    enum Kind : int { ProcessId, ExecFailed } kind;
    int value;
};

} // namespace

static void report(int fd, StartReport::Kind kind, int value)
{
    const StartReport r{kind, value};
    [[maybe_unused]] ssize_t written = ::write(fd, &r, sizeof r);
}

void TAppExec::Execute()
{
    QStringList words{m_exeName};
    for (const QString &param : m_exeParams)
        words += param.split(QLatin1Char(' '), Qt::SkipEmptyParts);

    if (m_changeDir && !m_exePath.isEmpty()) {
        const std::optional<QString> dir = win::toLinuxPath(m_exePath);
        if (!dir || ::chdir(QFile::encodeName(*dir).constData()) != 0) {
            const int error = dir ? errno : ENOENT;
            throw EAppExecChDir(systemErrorText(error == ENOENT ? ENOTDIR : error));
        }
    }

    const QByteArray file = QFile::encodeName(programFile(m_exePath, m_exeName));
    makeExecutable(file);
    std::vector<QByteArray> storage;
    for (const QString &w : words)
        storage.push_back(QFile::encodeName(w));
    std::vector<char *> argv;
    for (QByteArray &s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        m_errNo = errno;
        throw EAppExecWinExec(systemErrorText(m_errNo));
    }
    const bool waitForIt = m_wait;
    const pid_t child = ::fork();
    if (child == 0) {
        // Only async-signal-safe calls from here on. Nothing but the standard streams is inherited.
        ::close(pipeFds[0]);
        ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        if (!waitForIt) {
            // An intermediate process that ends at once: its child is adopted and reaped by the system.
            const pid_t grandchild = ::fork();
            if (grandchild != 0) {
                if (grandchild < 0)
                    report(pipeFds[1], StartReport::ExecFailed, errno);
                else
                    report(pipeFds[1], StartReport::ProcessId, grandchild);
                ::_exit(0);
            }
        }
        ::execv(file.constData(), argv.data());
        report(pipeFds[1], StartReport::ExecFailed, errno);
        ::_exit(127);
    }
    const int forkError = errno;
    ::close(pipeFds[1]);
    if (child < 0) {
        ::close(pipeFds[0]);
        m_errNo = forkError;
        throw EAppExecWinExec(systemErrorText(m_errNo));
    }

    qint64 processId = child;
    int execError = 0;
    StartReport r;
    ssize_t got;
    while ((got = ::read(pipeFds[0], &r, sizeof r)) != 0) {
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (got != sizeof r)
            break;
        if (r.kind == StartReport::ProcessId)
            processId = r.value;
        else
            execError = r.value;
    }
    ::close(pipeFds[0]);

    int status = 0;
    if (!waitForIt || execError != 0) {
        // The intermediate process (or the child that failed to start) ends at once.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (execError != 0) {
        m_errNo = execError;
        throw EAppExecWinExec(systemErrorText(m_errNo));
    }
    m_processId = processId;
    if (!waitForIt) {
        m_exitCode = StillActive;
        return;
    }
    pid_t waited;
    while ((waited = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    m_errNo = 0;
    m_exitCode = waited == child && WIFEXITED(status) ? quint32(WEXITSTATUS(status)) : 0xFFFFFFFFu;
}
