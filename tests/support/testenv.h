// The private station every test runs in: its own HOME, XDG folders, settings file and drive table below one
// temporary folder. Nothing a test does touches the real home, tests may run in parallel, and a test program
// run whole (repeated, shuffled) gives each test a fresh station: the test main installs a listener that
// makes one before every test, puts the process-wide state back after it (the environment, then what the
// layers registered with addReset) and removes the station's folder.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/types.h>

namespace testenv {

// A temporary folder that holds a home (HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and the registry below it), the
// drive table (TEMLOR_DRIVES) and the settings file "c:\temlor.ini" (TEMLOR). The environment points into
// the station from its construction on; the folder goes with the station.
class Station
{
public:
    Station();
    Station(const Station &) = delete;
    Station &operator=(const Station &) = delete;

    // Points the environment (and the registry) at this station again.
    void enter() const;

    // The station's folder.
    QString root() const { return m_dir.path(); }
    // The Linux folder that serves as drive "c:" (created on first call).
    QString driveC() const;
    // Points drive letter `letter` ("d") at `linuxDir`, creating it and replacing an earlier entry.
    void mapDrive(QChar letter, const QString &linuxDir) const;
    // Drive `letter` served by the folder `name` below the root, declared as `type` ("removable", "cdrom"
    // ...) with the label `name`; an empty type declares nothing. Without `withDisk` the folder is missing,
    // as with a drive that holds no medium. Returns the folder.
    QString declareDrive(QChar letter, const QString &name, const char *type, bool withDisk = true) const;
    // The records' folder "c:\STADATA" (created), as a Linux path.
    QString dataDir() const;
    // Writes the settings file "c:\temlor.ini" with `contents`; returns its Linux path.
    QString writeSettings(const QByteArray &contents) const;

private:
    QTemporaryDir m_dir;
};

// The station of the running test; outside a test the process's own.
Station &station();

// Creates the process's station and points the environment at it. Called once by the test main before
// anything else runs (benchmarks call it too).
void isolate();

// Gives every test of the program its own station (after InitGoogleTest).
void giveEveryTestItsOwnStation();

// Runs `reset` after every test, once the test's fixture is gone, in the order added: a layer puts back
// what its code keeps for the whole process.
void addReset(std::function<void()> reset);

// The current station's root, drive "c:" and drive mapping (see Station).
QString root();
QString driveC();
void mapDrive(QChar letter, const QString &linuxDir);

// Writes `contents` to the Linux file `path`, creating its folders. Returns false on failure.
bool writeFile(const QString &path, const QByteArray &contents);
QByteArray readFile(const QString &path);

// Every entry below `dir`, hidden ones included and links not followed, relative and sorted: a folder as
// "name/", a link as "name -> target", a file as "name size" ("INSTALL/SETUP.EXE 5"). What "the tree is as
// expected" compares.
QStringList tree(const QString &dir);

// A process run by root acts as the user `user`, a member of `group` only, towards the files it opens and makes,
// for as long as this lives (on every thread; it may become root again, and does at the end). A process run by
// anyone else stays who it is: acting() says whether it acts as the user.
class ActingAs
{
public:
    ActingAs(uid_t user, gid_t group);
    ~ActingAs();
    ActingAs(const ActingAs &) = delete;
    ActingAs &operator=(const ActingAs &) = delete;

    bool acting() const { return m_acting; }

private:
    bool m_wasRoot = false;
    std::vector<gid_t> m_groups; // root's, before
    bool m_acting = false;
};

// The folder `dir` of the station refuses new files, and the files in it every write, for as long as this
// lives. Root may write anywhere, so a test run by root acts as another user meanwhile (the station's folder
// lets that user through to `dir`).
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &dir);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QString m_dir;
    mode_t m_rootMode, m_dirMode;
    QList<QPair<QString, mode_t>> m_files; // and their modes before
    std::optional<ActingAs> m_user;
};

// No file of this process grows beyond `bytes` for as long as this lives, as on a full disk: a write beyond fails
// (EFBIG), a write across the limit is cut short there.
class FilesAtMost
{
public:
    explicit FilesAtMost(rlim_t bytes);
    ~FilesAtMost();
    FilesAtMost(const FilesAtMost &) = delete;
    FilesAtMost &operator=(const FilesAtMost &) = delete;

private:
    struct rlimit m_before = {};
    void (*m_signal)(int) = nullptr;
};

// Makes `dir` the current directory of the process for as long as this lives.
class CurrentDirectory
{
public:
    explicit CurrentDirectory(const QString &dir);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory &) = delete;
    CurrentDirectory &operator=(const CurrentDirectory &) = delete;

private:
    QString m_before;
};

// Lets events through until `done` holds or `timeoutMs` have passed; returns `done`.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 30000);
// Whether the thread `tid` (gettid()) of this process is blocked: it sleeps in the kernel, on a lock, a
// condition or a read.
bool threadBlocked(pid_t tid);
// Waits until the file `path` exists (a process that writes it whole renames it into place); returns
// whether it does.
bool waitForFile(const QString &path, int timeoutMs = 30000);

// What another user of the station puts beforehand at a name where the program makes or reads a file, to have
// it write elsewhere or hang.
enum class Planted {
    SymbolicLink, // to the file (or the missing name) `outside`
    HardLink,     // a second name of the file `outside`
    Fifo,         // a pipe that no one writes or reads
};
// Puts `what` at the Linux path `path`; a link and a pipe belong to the user 5555 where the test can give them
// away (as root), a hard link to the owner of `outside`. False when it cannot be made.
bool plant(Planted what, const QString &path, const QString &outside = QString());

// A character device outside the station's drives (the kind of /dev/null): one of the station's own where the
// test may make one (as root, who could change the system's), else /dev/null itself.
QString deviceOutside();

// Ends the process when the scope is not left within `seconds`: a test that would hang (an open that blocks)
// fails instead.
class Watchdog
{
public:
    explicit Watchdog(const char *what, int seconds = 30);
    ~Watchdog();
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// The descriptors of this process's unnamed files (made with O_TMPFILE) right in `folder` that hold `holding`.
QList<int> unnamedFilesIn(const QString &folder, const QByteArray &holding);

// Folder for screenshots and other artefacts a person should look at ($TARVOS_TEST_ARTIFACTS or the root).
QString artifactDir();

} // namespace testenv
