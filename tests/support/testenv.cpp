/*
 * Backs each test with a Station, a QTemporaryDir whose constructor builds the home, XDG and drive
 * folders and points the environment and QSettings at them. isolate() makes the process station.
 * StationPerTest makes a test station before each test. After the test it runs the registered
 * resets, restores the environment snapshot, enters the process station again and only then
 * destroys the test station. The free functions go through station(), which prefers the test
 * station. The scoped helpers change process-wide state (effective user, file modes, file size
 * limit, current directory) in their constructor and put it back in their destructor.
 */
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSettings>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testenv {

namespace {

// Lives for the whole process; isolate() creates it once, and it is entered again after each test.
std::unique_ptr<Station> &processStation()
{
    static std::unique_ptr<Station> station;
    return station;
}

// Set only between OnTestStart and OnTestEnd; empty otherwise, so station() falls back to the
// process station.
std::unique_ptr<Station> &testStation()
{
    static std::unique_ptr<Station> station;
    return station;
}

std::vector<std::function<void()>> &resets()
{
    static std::vector<std::function<void()>> list;
    return list;
}

// Makes the environment what `wanted` says again: what a test set goes, what it changed or removed returns.
void restoreEnvironment(const QProcessEnvironment &wanted)
{
    const QProcessEnvironment now = QProcessEnvironment::systemEnvironment();
    // Unsets first, then sets only names that are missing or differ, so variables the test left
    // alone are not rewritten.
    for (const QString &name : now.keys()) {
        if (!wanted.contains(name))
            qunsetenv(name.toLocal8Bit().constData());
    }
    for (const QString &name : wanted.keys()) {
        const QString value = wanted.value(name);
        if (!now.contains(name) || now.value(name) != value)
            qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
    }
}

// A fresh station before every test; after it the environment of the program, the layers' resets and
// the station's removal.
class StationPerTest : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &) override
    {
        // Taken before the new station's enter() changes HOME and the rest, so OnTestEnd can
        // restore what the test began with.
        m_environment = QProcessEnvironment::systemEnvironment();
        testStation() = std::make_unique<Station>();
    }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        // Resets run while the test station's environment is still in place, before the snapshot
        // is restored.
        for (const std::function<void()> &reset : resets())
            reset();
        restoreEnvironment(m_environment);
        // Entered before reset() removes the test station's folder, so HOME and the QSettings path
        // have left that folder by then.
        processStation()->enter();
        testStation().reset();
    }

private:
    QProcessEnvironment m_environment;
};

} // namespace

// QTemporaryDir replaces XXXXXX with a unique name, so parallel test programs get separate roots.
Station::Station() : m_dir(QDir::tempPath() + QStringLiteral("/tarvos-test-XXXXXX"))
{
    for (const char *sub : {"home/.config", "home/.local/share", "drives"})
        QDir().mkpath(root() + QLatin1Char('/') + QLatin1String(sub));
    enter();
}

void Station::enter() const
{
    const auto set = [&](const char *name, const char *sub) {
        qputenv(name, QFile::encodeName(root() + QLatin1Char('/') + QLatin1String(sub)));
    };
    set("HOME", "home");
    set("XDG_CONFIG_HOME", "home/.config");
    set("XDG_DATA_HOME", "home/.local/share");
    set("TEMLOR_DRIVES", "drives");
    qputenv("TEMLOR", "c:\\temlor.ini");
    qunsetenv("QORBATCHMODE");
    // QSettings takes the folder of the user's files once per process: the registry follows the station.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root() + QStringLiteral("/home/.config"));
}

QString Station::driveC() const
{
    const QString dir = root() + QStringLiteral("/drives/drive_c");
    QDir().mkpath(dir);
    const QString link = root() + QStringLiteral("/drives/c:");
    // The link is made only when missing, so repeated calls return the same folder.
    if (!QFileInfo(link).isSymLink())
        QFile::link(dir, link);
    return dir;
}

void Station::mapDrive(QChar letter, const QString &linuxDir) const
{
    const QString link = root() + QStringLiteral("/drives/") + letter.toLower() + QLatin1Char(':');
    // QFile::link does not overwrite an existing name, so the old mapping goes first; letter 'D'
    // gives the link root/drives/d:.
    QFile::remove(link);
    QDir().mkpath(linuxDir);
    QFile::link(linuxDir, link);
}

QString Station::declareDrive(QChar letter, const QString &name, const char *type, bool withDisk) const
{
    const QString dir = root() + QLatin1Char('/') + name;
    mapDrive(letter, dir);
    // mapDrive created the folder; removing it leaves the drive link pointing at nothing.
    if (!withDisk)
        QDir(dir).removeRecursively();
    // Example: declareDrive('E', "STICK", "removable") writes root/drives/e.drive with
    // "Type=removable\nLabel=STICK\n".
    if (*type)
        writeFile(root() + QStringLiteral("/drives/") + letter.toLower() + QStringLiteral(".drive"),
                  QByteArray("Type=") + type + "\nLabel=" + name.toUtf8() + "\n");
    return dir;
}

QString Station::dataDir() const
{
    const QString dir = driveC() + QStringLiteral("/STADATA");
    QDir().mkpath(dir);
    return dir;
}

QString Station::writeSettings(const QByteArray &contents) const
{
    const QString path = driveC() + QStringLiteral("/temlor.ini");
    // A failed write is recorded as a test failure, but the path is still returned.
    EXPECT_TRUE(writeFile(path, contents));
    return path;
}

Station &station()
{
    if (testStation())
        return *testStation();
    // Outside a test, the process station is created on first use.
    isolate();
    return *processStation();
}

void isolate()
{
    if (!processStation())
        processStation() = std::make_unique<Station>();
}

void giveEveryTestItsOwnStation()
{
    // The process station must exist, because OnTestEnd enters it again after every test.
    isolate();
    ::testing::UnitTest::GetInstance()->listeners().Append(new StationPerTest);
}

void addReset(std::function<void()> reset)
{
    resets().push_back(std::move(reset));
}

QString root()
{
    return station().root();
}

QString driveC()
{
    return station().driveC();
}

void mapDrive(QChar letter, const QString &linuxDir)
{
    station().mapDrive(letter, linuxDir);
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Truncate drops earlier, longer contents; true only when every byte was written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(contents) == contents.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file yields the same empty array as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList tree(const QString &dir)
{
    QStringList all;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = QDir(dir).relativeFilePath(info.filePath());
        // Checked before isDir, so a link to a folder is listed as a link; without FollowSymlinks
        // the iterator does not descend through it.
        if (info.isSymLink())
            all.append(relative + QStringLiteral(" -> ") + info.symLinkTarget());
        else if (info.isDir())
            all.append(relative + QLatin1Char('/'));
        else
            all.append(relative + QLatin1Char(' ') + QString::number(info.size()));
    }
    // Sorted so the result does not depend on the iterator's order.
    all.sort();
    return all;
}

ActingAs::ActingAs(uid_t user, gid_t group)
{
    m_wasRoot = ::geteuid() == 0;
    if (!m_wasRoot)
        return;
    // The first call only counts the groups and the second fills the vector; a failing call (-1)
    // is clamped to zero groups.
    m_groups.resize(std::size_t(std::max(::getgroups(0, nullptr), 0)));
    m_groups.resize(std::size_t(std::max(::getgroups(int(m_groups.size()), m_groups.data()), 0)));
    // The group first: once it acts as the user, it may change neither.
    m_acting = ::setgroups(1, &group) == 0 && ::setegid(group) == 0 && ::seteuid(user) == 0;
    EXPECT_TRUE(m_acting) << "could not act as user " << user;
}

ActingAs::~ActingAs()
{
    if (!m_wasRoot)
        return;
    // The reverse of the constructor: euid 0 must return first, because only root may set the
    // group and the supplementary groups.
    EXPECT_EQ(::seteuid(0), 0);
    EXPECT_EQ(::setegid(0), 0);
    EXPECT_EQ(::setgroups(m_groups.size(), m_groups.data()), 0);
}

// The permission bits of `path`.
static mode_t modeOf(const QString &path)
{
    // Zeroed so that a path stat cannot read gives mode 0.
    struct stat st = {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // Keeps the permission, setuid, setgid and sticky bits and drops the file type.
    return st.st_mode & 07777;
}

ReadOnlyFolder::ReadOnlyFolder(const QString &dir) : m_dir(dir), m_rootMode(modeOf(root())), m_dirMode(modeOf(dir))
{
    ::chmod(QFile::encodeName(root()).constData(), m_rootMode | 0111);
    ::chmod(QFile::encodeName(m_dir).constData(), 0555);
    // Only regular files directly in the folder; symbolic links are skipped because chmod would
    // follow them. Each file's earlier mode is saved before it is changed.
    for (const QFileInfo &file : QDir(m_dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        m_files.append({file.filePath(), modeOf(file.filePath())});
        ::chmod(QFile::encodeName(file.filePath()).constData(), m_files.last().second & ~mode_t(0222));
    }
    // The other user takes over only after the chmods, which root may make on any file.
    if (::geteuid() == 0)
        m_user.emplace(65534, 65534);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // Root again first, so the modes can be put back whoever owns the files.
    m_user.reset();
    for (const auto &[file, mode] : std::as_const(m_files))
        ::chmod(QFile::encodeName(file).constData(), mode);
    ::chmod(QFile::encodeName(m_dir).constData(), m_dirMode);
    ::chmod(QFile::encodeName(root()).constData(), m_rootMode);
}

FilesAtMost::FilesAtMost(rlim_t bytes)
{
    ::getrlimit(RLIMIT_FSIZE, &m_before);
    // With SIGXFSZ ignored, a write beyond the limit fails with EFBIG instead of ending the
    // process; the earlier handler is kept for the destructor.
    m_signal = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes; the hard limit stays, so the destructor may raise the soft
    // limit back.
    const struct rlimit limit = {bytes, m_before.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FilesAtMost::~FilesAtMost()
{
    ::setrlimit(RLIMIT_FSIZE, &m_before);
    std::signal(SIGXFSZ, m_signal);
}

CurrentDirectory::CurrentDirectory(const QString &dir) : m_before(QDir::currentPath())
{
    EXPECT_TRUE(QDir::setCurrent(dir)) << dir.toStdString();
}

CurrentDirectory::~CurrentDirectory()
{
    QDir::setCurrent(m_before);
}

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Events are processed between checks, so queued signals and timers can make `done` true; each
    // round waits up to 5 ms plus a 1 ms sleep.
    while (!done()) {
        // One last check after the deadline, so a condition met right at the end still counts.
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

bool threadBlocked(pid_t tid)
{
    // The state follows the name in parentheses, which may itself hold any character.
    const QByteArray stat = readFile(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    // Example: "42 (a) b) S 1" gives end 8, and the character at 10 is "S".
    const qsizetype end = stat.lastIndexOf(')');
    // A thread that no longer exists reads empty and counts as not blocked.
    return end >= 0 && stat.mid(end + 2, 1) == "S";
}

bool plant(Planted what, const QString &path, const QString &outside)
{
    const QByteArray at = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(outside);
    QDir().mkpath(QFileInfo(path).path());
    switch (what) {
    case Planted::SymbolicLink:
        if (::symlink(to.constData(), at.constData()) != 0)
            return false;
        break;
    case Planted::HardLink:
        // Returns at once: a hard link is another name of `outside`, so it keeps that file's
        // owner.
        return ::link(to.constData(), at.constData()) == 0;
    case Planted::Fifo:
        if (::mkfifo(at.constData(), 0666) != 0)
            return false;
        break;
    }
    // lchown changes the link itself, not its target; its failure is ignored.
    if (::geteuid() == 0)
        (void)::lchown(at.constData(), 5555, 5555);
    return true;
}

QString deviceOutside()
{
    const QString device = root() + QStringLiteral("/geraet");
    struct stat st;
    // A device left by an earlier call is reused; mknod needs privileges, so without them the
    // function falls back to /dev/null.
    if (::stat(QFile::encodeName(device).constData(), &st) == 0 ||
        ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        return device;
    return QStringLiteral("/dev/null");
}

Watchdog::Watchdog(const char *what, int seconds)
    : m_thread([this, what, seconds] {
          const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
          while (!m_done) {
              if (std::chrono::steady_clock::now() > end) {
                  std::fprintf(stderr, "%s did not finish within %d s\n", what, seconds);
                  // _Exit ends the process at once, without destructors or atexit handlers, so a
                  // hung thread cannot hold it up; the exit code is 3.
                  std::_Exit(3);
              }
              std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
      })
{
}

Watchdog::~Watchdog()
{
    m_done = true;
    // The join waits at most about one 20 ms polling interval.
    m_thread.join();
}

bool waitForFile(const QString &path, int timeoutMs)
{
    return waitUntil([&] { return QFileInfo::exists(path); }, timeoutMs);
}

QList<int> unnamedFilesIn(const QString &folder, const QByteArray &holding)
{
    QList<int> found;
    // Canonical, so the folder matches the kernel's resolved paths. Example: /tmp/x gives the
    // prefix "/tmp/x/#"; "/tmp/x/#123 (deleted)" matches, "/tmp/x/#sub/f (deleted)" does not.
    const QString prefix = QFileInfo(folder).canonicalFilePath() + QStringLiteral("/#");
    for (const QString &fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System)) {
        const QString path = QStringLiteral("/proc/self/fd/") + fd;
        const QString target = QFile::symLinkTarget(path);
        // The contents are read through the /proc link, which works although the file has no name.
        if (target.startsWith(prefix) && target.endsWith(QLatin1String(" (deleted)")) &&
            !target.mid(prefix.size()).contains(QLatin1Char('/')) && readFile(path).contains(holding))
            found.append(fd.toInt());
    }
    return found;
}

QString artifactDir()
{
    // Unless the variable is set, artefacts lie in the station's folder and go with it.
    QString dir = qEnvironmentVariable("TARVOS_TEST_ARTIFACTS");
    if (dir.isEmpty())
        dir = root() + QStringLiteral("/artifacts");
    QDir().mkpath(dir);
    return dir;
}

} // namespace testenv
