#include "general/filesystem/appexec.h"

#include "platform/win/regularfile.h"
#include "platform/win/winname.h"
#include "platform/win/winpath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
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
// current directory, else along PATH. Names are matched as Windows matches them.
static QString programFile(const QString &exePath, const QString &exeName)
{
    if (!exePath.isEmpty())
        return win::toLinuxPath(win::includeTrailingBackslash(exePath) + exeName).value_or(QString());
    if (exeName.contains(QLatin1Char('\\')) || exeName.contains(QLatin1Char(':')))
        return win::toLinuxPath(exeName).value_or(QString());
    QDirIterator it(QDir::currentPath(), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        if (win::sameName(it.fileName(), exeName))
            return it.filePath();
    }
    const QString inPath = QStandardPaths::findExecutable(exeName);
    return inPath.isEmpty() ? QDir::current().filePath(exeName) : inPath;
}

// Lets whoever may read a plain file run it, as unzip and cp leave a program: each read bit (the owner's, the
// group's, others') gets the execute bit beside it. With an access list the group's bits are its mask: the mask
// gets the execute bit where it has the read bit, and a user or group the list names may run the file only where
// its own entry has the execute bit too. Execute bits are only added, and the file is changed only when one is
// missing; a file so made a program never runs as its owner or group (the set-user-ID and set-group-ID bits go).
// The file of that name itself, never one that a link of that name leads to. Where this user may not change the
// file (another user's), it keeps its mode and the start fails as it would have.
static void makeExecutable(const QByteArray &file)
{
    const int fd = win::openRegularFile(file, O_RDONLY, win::LinkAtName::Refused);
    if (fd < 0)
        return;
    struct stat st;
    if (::fstat(fd, &st) == 0) {
        const mode_t mode = st.st_mode & 07777;
        const mode_t runnable = mode | (mode & (S_IRUSR | S_IRGRP | S_IROTH)) >> 2;
        if (runnable != mode)
            (void)::fchmod(fd, runnable & ~mode_t(S_ISUID | S_ISGID));
    }
    ::close(fd);
}

// Waits for a program started without waiting, so that it leaves no zombie behind when it ends before this
// process does.
static void reapLater(pid_t child)
{
    std::thread([child] {
        pthread_setname_np(pthread_self(), "started program");
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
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

    // Started without copying this process (a fork of a program of this size takes a good part of the time the
    // user waits for the set-up to start); nothing but the standard streams is inherited.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t child = 0;
    const int error = ::posix_spawn(&child, file.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        m_errNo = error;
        throw EAppExecWinExec(systemErrorText(m_errNo));
    }
    m_processId = child;
    if (!m_wait) {
        reapLater(child);
        m_exitCode = StillActive;
        return;
    }
    int status = 0;
    pid_t waited;
    while ((waited = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    m_errNo = 0;
    m_exitCode = waited == child && WIFEXITED(status) ? quint32(WEXITSTATUS(status)) : 0xFFFFFFFFu;
}
