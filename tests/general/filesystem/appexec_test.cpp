// The process launcher with a real program: a shell script that lies on disk as "setup.exe" without an
// execute bit and is started as "SETUP.EXE", with and without waiting.
#include "general/filesystem/appexec.h"

#include "tests/support/qtprint.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/wait.h>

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
