// The process launcher with a real program: a shell script that lies on disk as "setup.exe" without an
// execute bit and is started as "SETUP.EXE", with and without waiting.
#include "general/filesystem/appexec.h"

#include "tests/support/qtprint.h"
#include "tests/support/shopuser.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A program that writes its current directory and its arguments to $MARKER (whole, by rename), then exits 7.
const QByteArray Script = "#!/bin/sh\n"
                          "pwd -P > \"$MARKER.part\"\n"
                          "echo \"$# $*\" >> \"$MARKER.part\"\n"
                          "mv \"$MARKER.part\" \"$MARKER\"\n"
                          "exit 7\n";

struct ExecStation
{
    ExecStation()
    {
        install = testenv::driveC() + QStringLiteral("/INSTALL");
        marker = testenv::root() + QStringLiteral("/marker");
        EXPECT_TRUE(testenv::writeFile(install + QStringLiteral("/setup.exe"), Script));
        QFile::setPermissions(install + QStringLiteral("/setup.exe"), QFile::ReadOwner | QFile::WriteOwner);
        qputenv("MARKER", QFile::encodeName(marker));
    }
    // The marker's lines once the program has written it (it may still be running).
    QStringList awaitMarker() const
    {
        testenv::waitForFile(marker);
        return QString::fromLocal8Bit(testenv::readFile(marker)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString install;
    QString marker;
};

bool noChildLeft()
{
    return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

} // namespace

TEST(TAppExec, KeepsOnlyTheBackslashesThatMatter)
{
    const struct
    {
        const char *in, *out;
    } cases[] = {
        {"C:\\", "C:\\"}, {"\\", "\\"}, {"C:\\X\\", "C:\\X"}, {"C:\\X\\\\", "C:\\X\\"}, {"C:\\X", "C:\\X"}, {"", ""},
    };
    TAppExec exec;
    for (const auto &row : cases) {
        SCOPED_TRACE(row.in);
        exec.setExePath(QString::fromLatin1(row.in));
        EXPECT_EQ(exec.ExePath(), QString::fromLatin1(row.out));
    }
}

TEST(TAppExec, StartsAndWaitsForTheProgramInItsDirectory)
{
    ExecStation station;
    TAppExec exec;
    exec.setExeName(QStringLiteral("SETUP.EXE"));
    exec.setExePath(QStringLiteral("c:\\INSTALL\\"));
    exec.setExeParams({QStringLiteral("-a b"), QStringLiteral("c")});
    exec.setWait(true);
    exec.Execute();
    EXPECT_EQ(exec.ExitCode(), 7u);
    EXPECT_EQ(exec.ErrNo(), 0);
    EXPECT_GT(exec.ProcessId(), 0);
    const QStringList lines = station.awaitMarker();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QFileInfo(station.install).canonicalFilePath());
    EXPECT_EQ(lines[1], QStringLiteral("3 -a b c")); // parameters split at blanks, as a command line is
    EXPECT_TRUE(QFileInfo(station.install + QStringLiteral("/setup.exe")).permissions() & QFile::ExeOwner);
    EXPECT_TRUE(noChildLeft());
}

TEST(TAppExec, StartsWithoutWaitingAndLeavesNoZombie)
{
    ExecStation station;
    TAppExec exec;
    exec.setExeName(QStringLiteral("SETUP.EXE"));
    exec.setExePath(QStringLiteral("c:\\install"));
    exec.Execute();
    EXPECT_EQ(exec.ExitCode(), TAppExec::StillActive);
    EXPECT_EQ(exec.ErrNo(), -1); // untouched by a start that succeeded
    EXPECT_EQ(QDir::currentPath(), QFileInfo(station.install).canonicalFilePath());
    const QStringList lines = station.awaitMarker();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QFileInfo(station.install).canonicalFilePath());
    EXPECT_EQ(lines[1], QStringLiteral("0 "));    // no arguments
    EXPECT_TRUE(testenv::waitUntil(noChildLeft)); // once it has ended
}

TEST(TAppExec, GivesTheRightToRunOnlyToTheFileOfTheNameItself)
{
    // A link of the program's name that another user put there: the file it leads to keeps its mode.
    ExecStation station;
    const QString outside = testenv::root() + QStringLiteral("/fremd.sh");
    ASSERT_TRUE(testenv::writeFile(outside, Script));
    ASSERT_TRUE(QFile::setPermissions(outside, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::remove(station.install + QStringLiteral("/setup.exe")));
    ASSERT_TRUE(
        testenv::plant(testenv::Planted::SymbolicLink, station.install + QStringLiteral("/setup.exe"), outside));
    TAppExec exec;
    exec.setExeName(QStringLiteral("SETUP.EXE"));
    exec.setExePath(QStringLiteral("c:\\INSTALL"));
    exec.setWait(true);
    EXPECT_THROW(exec.Execute(), EAppExecWinExec); // it may not be run, and is not made to be
    EXPECT_EQ(QFileInfo(outside).permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(noChildLeft());
}

TEST(TAppExec, WhoeverMayReadTheProgramMayRunIt)
{
    // A station shared by a group: the program that one user's set-up restored, and started, the next user's
    // set-up starts again.
    if (::geteuid() != 0)
        GTEST_SKIP() << "starting the program as another user needs root";
    const struct
    {
        const char *name;
        mode_t umask;          // under which the restore makes the file
        gid_t group;           // of its folder (which passes it on to the file) and so of the file
        bool folderShares;     // the folder's default access list lets the shop's user read, write and run new files
        bool stationStarts;    // the station's user (root, its owner) starts it before the shop's user does
        mode_t made, started;  // the file's mode as made, and after the starts
        const char *shopStart; // what the shop's user's start gives: the exit code, or the failure
    } rows[] = {
        {"MemberOfItsGroup", 002, testenv::ShopGroup, false, true, 0664, 0775, "7"},
        {"AnyOtherUser", 022, 0, false, true, 0644, 0755, "7"},
        {"OnlyTheOwnerMayReadIt", 077, testenv::ShopGroup, false, true, 0600, 0700,
         "EAppExecWinExec: Zugriff verweigert"},
        {"UserOfTheFoldersAccessList", 022, 0, true, true, 0660, 0770, "7"},
        // Another user's file that this one may not change: the start fails as it would have.
        {"AnotherUsersFile", 022, 0, false, false, 0644, 0644, "EAppExecWinExec: Zugriff verweigert"},
        // Made a program, it never runs as its owner or its group.
        {"SetUserAndGroupIdBitsGo", 022, testenv::ShopGroup, false, true, 06644, 0755, "7"},
    };
    ASSERT_TRUE(testenv::letTheShopThrough());
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        const QByteArray folder = QFile::encodeName(testenv::driveC() + u'/' + name);
        const QByteArray file = folder + "/setup.exe";
        ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
        ASSERT_EQ(::chown(folder.constData(), 0, row.group), 0);
        ASSERT_EQ(::chmod(folder.constData(), row.group ? 02775 : 0755), 0);
        if (row.folderShares) {
            ASSERT_TRUE(testenv::shareWith(folder, "system.posix_acl_default", testenv::ShopUser, 07));
        }
        const mode_t umask = ::umask(row.umask);
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL, 0666); // as the restore makes it
        ::umask(umask);
        ASSERT_GE(fd, 0);
        const QByteArray script = "#!/bin/sh\nexit 7\n";
        EXPECT_EQ(::write(fd, script.constData(), size_t(script.size())), script.size());
        ::close(fd);
        if (row.made & (S_ISUID | S_ISGID)) {
            ASSERT_EQ(::chmod(file.constData(), row.made), 0);
        }
        const auto modeNow = [&file] { // in octal
            struct stat st = {};
            return ::stat(file.constData(), &st) == 0 ? QString::number(st.st_mode & 07777, 8) : QStringLiteral("?");
        };
        ASSERT_EQ(modeNow(), QString::number(row.made, 8));

        const auto start = [&name] {
            TAppExec exec;
            exec.setExeName(QStringLiteral("SETUP.EXE"));
            exec.setExePath(QStringLiteral("c:\\") + name);
            exec.setWait(true);
            try {
                exec.Execute();
                return QString::number(exec.ExitCode());
            } catch (const EAppExec &e) {
                return e.className() + QStringLiteral(": ") + e.message();
            }
        };
        if (row.stationStarts) {
            EXPECT_EQ(start(), QStringLiteral("7"));
        }
        EXPECT_EQ(testenv::asShopUser([&] { return QStringList{start()}; }),
                  QStringList{QString::fromUtf8(row.shopStart)});
        EXPECT_EQ(modeNow(), QString::number(row.started, 8));
    }
}

TEST(TAppExec, EmptyPathStartsInTheCurrentDirectory)
{
    ExecStation station;
    const QString other = testenv::root() + QStringLiteral("/elsewhere");
    QDir().mkpath(other);
    ASSERT_TRUE(QFile::copy(station.install + QStringLiteral("/setup.exe"), other + QStringLiteral("/Setup.Exe")));
    ASSERT_TRUE(QDir::setCurrent(other));
    TAppExec exec;
    exec.setExeName(QStringLiteral("SETUP.EXE"));
    exec.setWait(true);
    exec.Execute();
    EXPECT_EQ(exec.ExitCode(), 7u);
    EXPECT_EQ(station.awaitMarker().value(0), QFileInfo(other).canonicalFilePath());
}

TEST(TAppExec, ReportsFailuresWithTheSystemsText)
{
    ExecStation station;
    TAppExec exec;
    exec.setExeName(QStringLiteral("FEHLT.EXE"));
    exec.setExePath(QStringLiteral("c:\\INSTALL"));
    exec.setWait(true);
    try {
        exec.Execute();
        FAIL();
    } catch (const EAppExecWinExec &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Das System kann die angegebene Datei nicht finden."));
    }
    EXPECT_EQ(exec.ErrNo(), ENOENT);
    EXPECT_EQ(exec.ExitCode(), 0u);
    EXPECT_TRUE(noChildLeft());

    exec.setWait(false);
    EXPECT_THROW(exec.Execute(), EAppExecWinExec); // also seen when not waiting
    EXPECT_TRUE(noChildLeft());

    // A file that is no program: the system's refusal to run it is the failure, also when not waiting.
    ASSERT_TRUE(testenv::writeFile(station.install + QStringLiteral("/LIESMICH.TXT"), "Kein Programm\n\0\1"));
    exec.setExeName(QStringLiteral("LIESMICH.TXT"));
    try {
        exec.Execute();
        FAIL();
    } catch (const EAppExecWinExec &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Die Datei ist kein ausführbares Programm."));
    }
    EXPECT_EQ(exec.ErrNo(), ENOEXEC);
    EXPECT_TRUE(noChildLeft());

    exec.setExeName(QStringLiteral("SETUP.EXE"));
    exec.setExePath(QStringLiteral("c:\\NICHTDA"));
    try {
        exec.Execute();
        FAIL();
    } catch (const EAppExecChDir &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Das System kann den angegebenen Pfad nicht finden."));
    }
    exec.setExePath(QStringLiteral("q:\\INSTALL")); // an unmapped drive
    EXPECT_THROW(exec.Execute(), EAppExecChDir);
}
