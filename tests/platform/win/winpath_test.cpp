#include "platform/win/winpath.h"

#include "platform/win/folderindex.h"
#include "platform/win/pendingfile.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The test program is linked with readdir() wrapped (CMakeLists.txt): a test can make one listing fail part way,
// as a folder on a failing disk or a dropped network share does.
namespace {
// Entries the next listing still hands out before its read error; negative: no error is due.
std::atomic<int> entriesBeforeReadError{-1};
// Calls of readdir() by every listing so far: its entries, "." and "..", and its end.
std::atomic<long> entriesListed{0};
// Every read of the index's files fails, as on a failing disk, while this is set.
std::atomic<bool> readsFail{false};
// While set, the kernel's notices come one a read, and the read after a name reported moved away finds none: the
// other half of its rename is queued only then, as when a question reads the first half before the kernel has
// queued the second.
std::atomic<bool> movesSplit{false};
bool nothingQueued = false;

bool isNoticeQueue(int fd)
{
    char target[32];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t size = ::readlink(link.constData(), target, sizeof target);
    return size > 0 && QByteArrayView(target, size) == "anon_inode:inotify";
}
} // namespace

extern "C" ssize_t __real_read(int fd, void *data, size_t size);
extern "C" ssize_t __wrap_read(int fd, void *data, size_t size)
{
    if (!movesSplit || !isNoticeQueue(fd))
        return __real_read(fd, data, size);
    if (std::exchange(nothingQueued, false)) {
        errno = EAGAIN;
        return -1;
    }
    // The kernel hands over as many notices as the buffer takes, and refuses one too small for the first: the
    // smallest buffer that takes one (names are padded to the size of a notice's head).
    for (size_t room = sizeof(inotify_event); room <= size; room += sizeof(inotify_event)) {
        const ssize_t got = __real_read(fd, data, room);
        if (got < 0 && errno == EINVAL)
            continue;
        nothingQueued = got > 0 && (static_cast<const inotify_event *>(data)->mask & IN_MOVED_FROM);
        return got;
    }
    errno = EINVAL;
    return -1;
}

extern "C" ssize_t __real_pread(int fd, void *data, size_t size, off_t offset);
extern "C" ssize_t __wrap_pread(int fd, void *data, size_t size, off_t offset)
{
    if (readsFail) {
        errno = EIO;
        return -1;
    }
    return __real_pread(fd, data, size, offset);
}

extern "C" dirent *__real_readdir(DIR *listing);
extern "C" dirent *__wrap_readdir(DIR *listing)
{
    if (entriesBeforeReadError == 0) {
        entriesBeforeReadError = -1;
        errno = EIO;
        return nullptr;
    }
    if (entriesBeforeReadError > 0)
        --entriesBeforeReadError;
    ++entriesListed;
    return __real_readdir(listing);
}

namespace {

struct PathCase
{
    const char *windows;
    const char *expected; // relative to the drive table; nullptr: does not exist
};

TEST(WinPath, MapsWindowsFormThroughTheDriveTable)
{
    const QString c = testenv::driveC();
    ASSERT_TRUE(testenv::writeFile(c + QStringLiteral("/foo/bar.TXT"), "x"));
    const QString table = win::driveTableDir();
    const QString cRoot = QFileInfo(c).canonicalFilePath();
    QDir().mkpath(table + QStringLiteral("/unc/srv/share"));

    const PathCase cases[] = {
        {"c:\\Foo\\BAR.txt", "C/foo/bar.TXT"}, // existing components matched without regard to case
        {"C:/foo//bar.txt", "C/foo/bar.TXT"},  // either separator, runs count as one
        {"c:\\a\\.\\b\\..\\c", "C/a/c"},       // "." and ".." lexically
        {"c:\\..\\..\\x", "C/x"},              // never above the root
        {"\\NewDir\\Sub", "C/NewDir/Sub"},     // no drive: drive c:, new components keep their case
        {"c:\\foo\\NEW.txt", "C/foo/NEW.txt"},
        {"\\\\srv\\share\\x", "U/srv/share/x"}, // UNC below unc/
        {"\\\\SRV\\Share\\Y\\z", "U/srv/share/Y/z"},
        {"\\\\srv\\other\\x", nullptr},                              // unmapped share
        {"\\\\srv\\share\\..\\..\\other\\x", "U/srv/share/other/x"}, // ".." stays below the share
        {"\\\\srv\\..\\srv\\share", nullptr},
        {"\\\\srv\\other\\..\\share\\x", nullptr}, // an unmapped share is not left by ".."
        {"\\\\srv", nullptr},
        {"q:\\x", nullptr}, // unmapped drive
        {"???", nullptr},
        {"", nullptr},
        // Nothing is trimmed: a blank at either end is part of its name, as on Windows, and a piece of two dots
        // and a blank is no "..".
        {"c:\\foo\\..\u00A0\\x", "C/foo/..\u00A0/x"},
        {"c:\\foo\\..\u3000", "C/foo/..\u3000"},
        {"c:\\foo\\..\u2028", "C/foo/..\u2028"},
        {"c:\\foo\\..\u0085", "C/foo/..\u0085"},
        {"c:\\foo\\bar.TXT ", "C/foo/bar.TXT "},
        {"c:\\foo\\\tbar.TXT", "C/foo/\tbar.TXT"},
    };
    const QStringList before = testenv::tree(table);
    for (const PathCase &pc : cases) {
        SCOPED_TRACE(pc.windows);
        const std::optional<QString> got = win::toLinuxPath(QString::fromUtf8(pc.windows));
        if (!pc.expected) {
            EXPECT_FALSE(got.has_value());
            continue;
        }
        ASSERT_TRUE(got.has_value());
        QString expected = QString::fromUtf8(pc.expected);
        if (expected.startsWith(QLatin1String("C/")))
            expected = cRoot + expected.mid(1);
        else
            expected = QFileInfo(table + QStringLiteral("/unc")).canonicalFilePath() + expected.mid(1);
        EXPECT_EQ(got->toStdString(), expected.toStdString());
    }
    EXPECT_EQ(testenv::tree(table), before) << "mapping must never create anything";
}

TEST(WinPath, OtherDrivesAndTheWayBack)
{
    const QString d = testenv::root() + QStringLiteral("/media/disk");
    testenv::mapDrive(QLatin1Char('d'), d);
    const std::optional<QString> mapped = win::toLinuxPath(QStringLiteral("D:\\INST001.SAR"));
    ASSERT_TRUE(mapped);
    EXPECT_EQ(*mapped, QFileInfo(d).canonicalFilePath() + QStringLiteral("/INST001.SAR"));
    EXPECT_EQ(win::toWindowsPath(*mapped).value_or(QString()), QStringLiteral("d:\\INST001.SAR"));
    EXPECT_EQ(win::mappedDrives(), (QStringList{QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_FALSE(win::toWindowsPath(QStringLiteral("/nonexistent-root/x")).has_value());
}

namespace {

std::string mapped(const char *windowsPath)
{
    return win::toLinuxPath(QString::fromLatin1(windowsPath)).value_or(QStringLiteral("(none)")).toStdString();
}

// `rest` below the real path of the folder `dir`.
std::string below(const QString &dir, const char *rest)
{
    return (QFileInfo(dir).canonicalFilePath() + QLatin1Char('/') + QString::fromLatin1(rest)).toStdString();
}

// Runs `command` in a shell of its own, in `dir`.
void shell(const QString &dir, const char *command)
{
    QProcess sh;
    sh.setWorkingDirectory(dir);
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromLatin1(command)});
    ASSERT_TRUE(sh.waitForFinished(60000) && sh.exitCode() == 0) << command;
}

// The first name in a listing of `dir` that equals `name` without regard to case.
QString firstListed(const QString &dir, const QString &name)
{
    DIR *listing = ::opendir(QFile::encodeName(dir).constData());
    QString found;
    while (const dirent *entry = listing ? ::readdir(listing) : nullptr) {
        if (QFile::decodeName(entry->d_name).compare(name, Qt::CaseInsensitive) == 0) {
            found = QFile::decodeName(entry->d_name);
            break;
        }
    }
    if (listing)
        ::closedir(listing);
    return found;
}

} // namespace

// The indexes' memory limited for as long as this lives.
struct IndexMemory
{
    explicit IndexMemory(const win::FolderIndexMemory &limits) { win::limitFolderIndexMemory(limits); }
    ~IndexMemory() { win::limitFolderIndexMemory(); }
    IndexMemory(const IndexMemory &) = delete;
    IndexMemory &operator=(const IndexMemory &) = delete;
};

// No temporary folder for as long as this lives: TMPDIR names one that does not exist.
struct NoTemporaryFolder
{
    NoTemporaryFolder() { qputenv("TMPDIR", QFile::encodeName(testenv::root() + QStringLiteral("/keiner"))); }
    ~NoTemporaryFolder()
    {
        if (before.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", before);
    }
    NoTemporaryFolder(const NoTemporaryFolder &) = delete;
    NoTemporaryFolder &operator=(const NoTemporaryFolder &) = delete;

    const QByteArray before = qgetenv("TMPDIR");
};

TEST(WinPath, NamesFoundWithoutRegardToCaseFollowWhatAnyProcessChanges)
{
    struct Change
    {
        const char *command;  // run by another process in the folder first (nullptr: none)
        const char *windows;  // below the folder
        const char *expected; // below the folder; nullptr: the first name a listing gives of those that equal it
    };
    const Change changes[] = {
        {"touch Beta.DAT", "beta.dat", "Beta.DAT"},
        {"mv Alpha.txt Gamma.txt", "ALPHA.TXT", "ALPHA.TXT"}, // gone: the name as given
        {nullptr, "gamma.TXT", "Gamma.txt"},
        {"rm Beta.DAT", "BETA.dat", "BETA.dat"},
        {"mkdir Sub && touch Sub/Delta", "SUB\\delta", "Sub/Delta"},
        {"touch Sub/delta", "sub\\delta", "Sub/delta"}, // the exact name first
        // A name in capitals or in small letters only, and one of mixed case.
        {"touch GROSS.TXT klein.txt Mittel.Txt", "gross.txt", "GROSS.TXT"},
        {nullptr, "KLEIN.TXT", "klein.txt"},
        {nullptr, "mittel.TXT", "Mittel.Txt"},
        // Names that differ only in case: the first one listed answers, the other one once it is alone.
        {"touch Kappa && touch KAPPA", "kappa", nullptr},
        {"rm Kappa", "kappa", "KAPPA"},
        {"touch kappa && rm KAPPA", "KAPPA", "kappa"},
        // A name moved onto one that exists: the one moved away is gone, the one replaced is still there.
        {"touch Ypsilon Omega && mv Omega Ypsilon", "OMEGA", "OMEGA"},
        {nullptr, "YPSILON", "Ypsilon"},
        {"rm Ypsilon", "YPSILON", "YPSILON"},
        // The folder replaced, and with it the one below: what was read of the old ones does not answer
        // for the new ones, though only the outer one is told that it moved.
        {"d=$(basename \"$PWD\") && mv ../$d ../$d.old && mkdir -p ../$d/Sub && touch ../$d/Epsilon ../$d/Sub/Zeta",
         "SUB\\zeta", "Sub/Zeta"},
        {nullptr, "EPSILON", "Epsilon"},
        {nullptr, "GAMMA.TXT", "GAMMA.TXT"},
        // More changes than the kernel queues notices for: the folder is read again.
        {"i=0; while [ $i -lt 17000 ]; do : > F$i; i=$((i+1)); done", "f16999", "F16999"},
    };
    // The folder's names in memory, and (with names enough beside them) in a file from the start.
    for (const bool inFile : {false, true}) {
        SCOPED_TRACE(inFile ? "names in a file" : "names in memory");
        const IndexMemory memory(inFile ? win::FolderIndexMemory{.gathered = 512} : win::FolderIndexMemory{});
        const QString folder = inFile ? QStringLiteral("indexfile") : QStringLiteral("index");
        const QString dir = testenv::driveC() + u'/' + folder;
        ASSERT_TRUE(testenv::writeFile(dir + QStringLiteral("/Alpha.txt"), "a"));
        if (inFile)
            shell(dir, "i=0; while [ $i -lt 100 ]; do : > Beiwerk$i.Dat; i=$((i+1)); done");
        const QString windows = QStringLiteral("c:\\") + folder + u'\\';
        ASSERT_EQ(mapped((windows + QStringLiteral("ALPHA.TXT")).toLatin1().constData()),
                  below(dir, "Alpha.txt")); // the folder has been read
        for (const Change &c : changes) {
            SCOPED_TRACE(c.windows);
            if (c.command)
                shell(dir, c.command);
            const QString asked = QString::fromLatin1(c.windows).section(QLatin1Char('\\'), -1);
            const QByteArray expected = c.expected ? QByteArray(c.expected) : firstListed(dir, asked).toLatin1();
            EXPECT_EQ(mapped((windows + QLatin1String(c.windows)).toLatin1().constData()),
                      below(dir, expected.constData()));
        }
    }
}

TEST(WinPath, NamesInAnotherSpellingCostNoListingWhereverTheFolderKeepsItsNames)
{
    // A folder of more names than are gathered in memory: they go to an unnamed file among the temporary files;
    // where there is no temporary folder, to one in the folder itself; where neither can be written, to memory
    // within the room granted. Each name asked in capitals is answered without a listing of its own; only a
    // folder whose names fit nowhere is read for every question.
    enum class Kept { AmongTemporaryFiles, InTheFolder, InMemory, ReadEachTime };
    const struct
    {
        const char *name;
        bool noTemporaryFolder;
        bool readOnly;
        std::size_t budget;
        Kept kept;
    } rows[] = {
        {"Temporary", false, false, 8 << 20, Kept::AmongTemporaryFiles},
        {"InFolder", true, false, 8 << 20, Kept::InTheFolder},
        {"InMemory", true, true, 8 << 20, Kept::InMemory},
        {"Nowhere", true, true, 0, Kept::ReadEachTime},
    };
    constexpr int Files = 300;
    const QString temporary = QDir::tempPath();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const IndexMemory memory({.gathered = 512, .budget = row.budget});
        const QString folder = QStringLiteral("kept") + QLatin1String(row.name);
        const QString dir = testenv::driveC() + u'/' + folder;
        QStringList names;
        for (int i = 0; i < Files; ++i) {
            names.append(QStringLiteral("%1_%2.Dat").arg(QLatin1String(row.name)).arg(i, 4, 10, QLatin1Char('0')));
            ASSERT_TRUE(testenv::writeFile(dir + u'/' + names.last(), "x"));
        }
        std::optional<NoTemporaryFolder> noTemporaryFolder;
        if (row.noTemporaryFolder)
            noTemporaryFolder.emplace();
        std::optional<testenv::ReadOnlyFolder> readOnly;
        if (row.readOnly)
            readOnly.emplace(dir);
        (void)mapped("c:\\NOTHING"); // notices left from earlier tests are taken in first
        const long before = entriesListed;
        const QString windows = QStringLiteral("c:\\") + folder + u'\\';
        EXPECT_EQ(mapped((windows + QStringLiteral("NICHT.DA")).toLatin1().constData()), below(dir, "NICHT.DA"));
        for (const QString &name : std::as_const(names)) {
            ASSERT_EQ(mapped((windows + name.toUpper()).toLatin1().constData()),
                      below(dir, name.toLatin1().constData()));
        }
        const long listed = entriesListed - before;
        const QByteArray holding = row.name + QByteArray("_");
        const qsizetype inTemporary = testenv::unnamedFilesIn(temporary, holding).size();
        const qsizetype inFolder = testenv::unnamedFilesIn(dir, holding).size();
        const Kept kept = inTemporary == 1 && inFolder == 0 ? Kept::AmongTemporaryFiles
                          : inTemporary == 0 && inFolder == 1
                              ? Kept::InTheFolder
                              : (listed <= Files + 3 ? Kept::InMemory : Kept::ReadEachTime);
        EXPECT_EQ(int(kept), int(row.kept)) << inTemporary << " " << inFolder << " " << listed;
        readOnly.reset();
    }
}

TEST(WinPath, ManyFoldersAskedInAnyOrderAreEachReadOnce)
{
    // More folders than were ever indexed at a time, whose names go to a file: asked in turn, round after round,
    // then in a shuffled order, each folder is read once, with its tables in memory and with a budget so small
    // that most of them go to the slot file; the index never takes more than its budget.
    constexpr int Folders = 140;
    constexpr int Names = 12;
    const struct
    {
        const char *name;
        std::size_t budget;
    } rows[] = {{"TablesInMemory", 8 << 20}, {"TablesInTheSlotFile", 96 << 10}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString folder = QStringLiteral("viele") + QLatin1String(row.name);
        const QString dir = testenv::driveC() + u'/' + folder;
        for (int k = 0; k < Folders; ++k) {
            for (int i = 0; i < Names; ++i)
                ASSERT_TRUE(testenv::writeFile(dir + QStringLiteral("/Ordner%1/Datei%2.Txt").arg(k).arg(i), "x"));
        }
        const IndexMemory memory({.gathered = 512, .budget = row.budget});
        (void)mapped("c:\\NOTHING");
        const long before = entriesListed;
        std::vector<std::pair<int, int>> questions; // folder, name
        for (int round = 0; round < 3; ++round) {
            std::vector<std::pair<int, int>> inTurn;
            for (int i = 0; i < Names; ++i) {
                for (int k = 0; k < Folders; ++k)
                    inTurn.emplace_back(k, i);
            }
            if (round == 2)
                std::shuffle(inTurn.begin(), inTurn.end(), std::mt19937(Folders));
            questions.insert(questions.end(), inTurn.begin(), inTurn.end());
        }
        for (const auto &[k, i] : questions) {
            const QString asked = QStringLiteral("c:\\%1\\ORDNER%2\\DATEI%3.TXT").arg(folder).arg(k).arg(i);
            const QByteArray real = QStringLiteral("Ordner%1/Datei%2.Txt").arg(k).arg(i).toLatin1();
            ASSERT_EQ(mapped(asked.toLatin1().constData()), below(dir, real.constData()));
            ASSERT_LE(win::folderIndexUse().memory, row.budget);
        }
        // Each listing with "." and ".." and its end: the folders', and the one of the folder that holds them.
        EXPECT_EQ(entriesListed - before, Folders * (Names + 3) + Folders + 3);
    }
}

TEST(WinPath, NamesThatComeAndGoLeaveTheIndexNoBigger)
{
    // Names made and deleted by thousands beside the names asked: the index's log keeps no more than twice what
    // the names held take, and the folder is read once.
    const QString dir = testenv::driveC() + QStringLiteral("/kommen");
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(testenv::writeFile(dir + QStringLiteral("/Bleibt%1.Dat").arg(i), "x"));
    const IndexMemory memory({.gathered = 512});
    (void)mapped("c:\\NOTHING");
    const long before = entriesListed;
    std::uint64_t held = 0;
    for (int i = 0; i < 200; ++i)
        held += 1 + QStringLiteral("Bleibt%1.Dat").arg(i).size();
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 200; ++i) {
            const QByteArray real = "Bleibt" + QByteArray::number(i) + ".Dat";
            ASSERT_EQ(mapped(("c:\\kommen\\" + real.toUpper()).constData()), below(dir, real.constData()));
        }
        EXPECT_LE(win::folderIndexUse().logBytes, 2 * held + 512) << "round " << round;
        shell(dir, "i=0; while [ $i -lt 1500 ]; do : > Vorbei$i.tmp; i=$((i+1)); done; rm Vorbei*.tmp");
    }
    EXPECT_EQ(entriesListed - before, 200 + 3);
}

TEST(WinPath, AFolderWhoseNamesComeAndGoByThousandsAnswersForEach)
{
    const QString dir = testenv::driveC() + QStringLiteral("/churn");
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_EQ(mapped("c:\\churn\\NICHTS"), below(dir, "NICHTS")); // indexed while empty
    shell(dir, "i=0; while [ $i -lt 4000 ]; do : > datei$i.txt; i=$((i+1)); done");
    shell(dir, "i=0; while [ $i -lt 4000 ]; do rm datei$i.txt; i=$((i+3)); done");
    for (int i = 0; i < 4000; ++i) {
        const QByteArray asked = "DATEI" + QByteArray::number(i) + ".TXT";
        const QByteArray expected = i % 3 == 0 ? asked : asked.toLower();
        ASSERT_EQ(mapped(("c:\\churn\\" + asked).constData()), below(dir, expected.constData())) << asked.constData();
    }
}

TEST(WinPath, NamesAnsweredRightWhileAnotherProcessChangesNamesBesideThem)
{
    // Another process makes, renames, exchanges and deletes names in the folder all the while: every name asked
    // in capitals is answered as the disk spells it, round after round.
    const QString dir = testenv::driveC() + QStringLiteral("/busy");
    ASSERT_TRUE(QDir().mkpath(dir));
    shell(dir, "i=0; while [ $i -lt 1000 ]; do : > Bleibt$i.Dat; i=$((i+1)); done");
    static const char churn[] = R"(
import ctypes, os, time
libc = ctypes.CDLL(None, use_errno=True)
i = 0
while True:
    made, moved, kept = f"Neu{i}", f"Weg{i}", f"Bleibt{i % 1000}.Dat"
    open(made, "w").close()
    os.rename(made, moved)
    for _ in range(2):  # exchanged and back (RENAME_EXCHANGE): each name is reported moved away while it stays
        libc.renameat2(-100, moved.encode(), -100, kept.encode(), 2)
    os.remove(moved)
    if i == 0:
        print("los", flush=True)
    i += 1
    time.sleep(0.001)  # a busy folder, not a flood: notices beyond the kernel's queue would read it afresh
)";
    QProcess other;
    other.setWorkingDirectory(dir);
    other.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(churn)});
    ASSERT_TRUE(other.waitForReadyRead(30000)); // it has begun
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 1000; ++i) {
            const QByteArray real = "Bleibt" + QByteArray::number(i) + ".Dat";
            ASSERT_EQ(mapped(("c:\\busy\\" + real.toUpper()).constData()), below(dir, real.constData()))
                << "round " << round;
        }
    }
    EXPECT_EQ(other.state(), QProcess::Running); // it went on all the while
    other.kill();
    other.waitForFinished();
}

TEST(WinPath, NamesAskedInAnotherSpellingThanTheDisksCostOneListing)
{
    // An update in capitals over files written in mixed case: one listing of the folder answers all of them,
    // also while other names come and go, and while each file is replaced through a temporary name (which is
    // reported moved away).
    constexpr int Files = 3000;
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "each file replaced" : "other names come and go");
        const QString folder = replaced ? QStringLiteral("replace") : QStringLiteral("update");
        const QString dir = testenv::driveC() + u'/' + folder;
        ASSERT_TRUE(QDir().mkpath(dir));
        shell(dir, "i=0; while [ $i -lt 3000 ]; do : > Datei$i.Txt; i=$((i+1)); done");
        (void)mapped("c:\\NOTHING"); // notices left from earlier tests are taken in first
        const long before = entriesListed;
        for (int i = 0; i < Files; ++i) {
            const QByteArray real = "Datei" + QByteArray::number(i) + ".Txt";
            const QString asked = QStringLiteral("c:\\") + folder + u'\\' + QString::fromLatin1(real.toUpper());
            ASSERT_EQ(mapped(asked.toLatin1().constData()), below(dir, real.constData()));
            if (replaced) {
                const QString target = dir + u'/' + QString::fromLatin1(real);
                const QString temporary = dir + u'/' + QString::fromLatin1(win::temporaryName(quint32(i)));
                ASSERT_TRUE(testenv::writeFile(temporary, real));
                ASSERT_EQ(::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()), 0);
            } else if (i == Files / 2) {
                shell(dir, "touch Neu.Dat && rm Datei1.Txt");
            }
        }
        // The listing that indexed the folder (with "." and ".."): none for any name asked.
        EXPECT_LE(entriesListed - before, Files + 3);
        if (!replaced) {
            EXPECT_EQ(mapped("c:\\update\\NEU.DAT"), below(dir, "Neu.Dat"));
            EXPECT_EQ(mapped("c:\\update\\DATEI1.TXT"), below(dir, "DATEI1.TXT"));
        }
    }
}

TEST(WinPath, NamesExchangedOrMovedAwayAreAnsweredAsTheDiskHasThem)
{
    // Folders "a" and "b" are asked in another spelling than the disk's, so their listings are kept; the names
    // of "c" are spelt all upper or all lower case and are found without a listing.
    const QString dir = testenv::driveC() + QStringLiteral("/swap");
    for (const char *file : {"a/Alpha.txt", "a/Beta.txt", "a/Gamma.txt", "a/Eta.txt", "b/Delta.txt", "b/Theta.txt",
                             "c/ALPHA.TXT", "c/beta.txt", "c/GAMMA.TXT"})
        ASSERT_TRUE(testenv::writeFile(dir + QLatin1Char('/') + QString::fromLatin1(file), file));
    ASSERT_EQ(mapped("c:\\swap\\a\\ETA.TXT"), below(dir, "a/Eta.txt"));
    ASSERT_EQ(mapped("c:\\swap\\b\\THETA.TXT"), below(dir, "b/Theta.txt"));
    ASSERT_EQ(mapped("c:\\swap\\c\\Gamma.txt"), below(dir, "c/GAMMA.TXT"));

    enum Change { None, Exchange, Rename, Remove };
    const struct
    {
        Change change;
        const char *from, *to; // below the folder
        const char *windows;
        const char *expected; // below the folder
    } steps[] = {
        // Exchanged in one folder: each name is reported moved away, and both are still there.
        {Exchange, "a/Alpha.txt", "a/Beta.txt", "c:\\swap\\a\\BETA.TXT", "a/Beta.txt"},
        {None, nullptr, nullptr, "c:\\swap\\a\\ALPHA.TXT", "a/Alpha.txt"},
        // Exchanged between two folders.
        {Exchange, "a/Gamma.txt", "b/Delta.txt", "c:\\swap\\b\\DELTA.TXT", "b/Delta.txt"},
        {None, nullptr, nullptr, "c:\\swap\\a\\GAMMA.TXT", "a/Gamma.txt"},
        // Moved away for real, or deleted after an exchange: missing, the name as given.
        {Rename, "a/Beta.txt", "a/Epsilon.txt", "c:\\swap\\a\\BETA.TXT", "a/BETA.TXT"},
        {None, nullptr, nullptr, "c:\\swap\\a\\EPSILON.TXT", "a/Epsilon.txt"},
        {Exchange, "a/Alpha.txt", "a/Epsilon.txt", nullptr, nullptr},
        {Remove, "a/Alpha.txt", nullptr, "c:\\swap\\a\\ALPHA.TXT", "a/ALPHA.TXT"},
        {None, nullptr, nullptr, "c:\\swap\\a\\EPSILON.TXT", "a/Epsilon.txt"},
        // Found by their spelling alone, within the folder and with another one.
        {Exchange, "c/ALPHA.TXT", "c/beta.txt", "c:\\swap\\c\\Beta.Txt", "c/beta.txt"},
        {None, nullptr, nullptr, "c:\\swap\\c\\Alpha.Txt", "c/ALPHA.TXT"},
        {Exchange, "c/GAMMA.TXT", "b/Theta.txt", "c:\\swap\\c\\Gamma.Txt", "c/GAMMA.TXT"},
        {None, nullptr, nullptr, "c:\\swap\\b\\theta.TXT", "b/Theta.txt"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(std::string(step.from ? step.from : "") + " " + (step.windows ? step.windows : ""));
        const QByteArray from = QFile::encodeName(dir + QLatin1Char('/') + QString::fromLatin1(step.from));
        const QByteArray to = QFile::encodeName(dir + QLatin1Char('/') + QString::fromLatin1(step.to));
        int done = 0;
        if (step.change == Exchange)
            done = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE);
        else if (step.change == Rename)
            done = ::rename(from.constData(), to.constData());
        else if (step.change == Remove)
            done = ::unlink(from.constData());
        ASSERT_EQ(done, 0) << std::strerror(errno);
        if (step.windows) {
            EXPECT_EQ(mapped(step.windows), below(dir, step.expected));
        }
    }
}

TEST(WinPath, ANameWhoseRenameIsReportedHalfIsFoundUnderItsNewSpelling)
{
    // The question reads that "Kappa" moved away, and the kernel has not queued yet where it went: it waits for
    // the rename to end, and finds the name, asked by its path and held open.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "by path");
        const QString dir = testenv::driveC() + (held ? QStringLiteral("/halbOffen") : QStringLiteral("/halbPfad"));
        ASSERT_TRUE(testenv::writeFile(dir + QStringLiteral("/Kappa"), "k"));
        const QByteArray path = QFile::encodeName(dir);
        struct stat st;
        ASSERT_EQ(::stat(path.constData(), &st), 0);
        const int fd = ::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        const auto ask = [&](const char *name) {
            const QString asked = QString::fromLatin1(name);
            return held ? win::entryNameAt(fd, st, asked) : win::entryName(dir, st, asked);
        };
        ASSERT_EQ(ask("NICHT"), std::nullopt); // indexed
        for (const auto &[from, to] : {std::pair("Kappa", "kappa"), std::pair("kappa", "Kappa")}) {
            ASSERT_EQ(::rename((path + '/' + from).constData(), (path + '/' + to).constData()), 0);
            movesSplit = true;
            EXPECT_EQ(ask("KAPPA"), QString::fromLatin1(to));
            movesSplit = false;
        }
        ::close(fd);
    }
}

TEST(WinPath, AFolderMovedWhileManyNoticesWaitIsFollowedAsItChangesFromThenOn)
{
    // A folder indexed at one path is moved to a path never asked, while another folder's notices fill more than
    // one read of the queue: asked at its new path, its index follows every change made there from then on.
    const QString dir = testenv::driveC() + QStringLiteral("/umzug");
    ASSERT_TRUE(testenv::writeFile(dir + QStringLiteral("/Alt/a"), "a"));
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/Belebt")));
    ASSERT_EQ(mapped("c:\\umzug\\Alt\\NICHT"), below(dir, "Alt/NICHT"));
    ASSERT_EQ(mapped("c:\\umzug\\Belebt\\NICHT"), below(dir, "Belebt/NICHT"));
    shell(dir, "mv Alt Neu && i=0; while [ $i -lt 3000 ]; do : > Belebt/Datei$i.Dat; i=$((i+1)); done");
    EXPECT_EQ(mapped("c:\\umzug\\Neu\\A"), below(dir, "Neu/a"));
    shell(dir, "touch Neu/B");
    EXPECT_EQ(mapped("c:\\umzug\\Neu\\b"), below(dir, "Neu/B"));
    shell(dir, "rm Neu/a");
    EXPECT_EQ(mapped("c:\\umzug\\Neu\\A"), below(dir, "Neu/A"));
}

TEST(WinPath, WhereTheIndexCannotBeReadTheNameAsAskedIsAnsweredWhenItExists)
{
    // Two names equal without regard to case, and the index's files fail every read: each is answered as
    // itself, and only a third spelling by the first one listed.
    const IndexMemory memory({.gathered = 512});
    const QString dir = testenv::driveC() + QStringLiteral("/paar");
    ASSERT_TRUE(testenv::writeFile(dir + QStringLiteral("/PAAR1.TXT"), "1"));
    ASSERT_TRUE(testenv::writeFile(dir + QStringLiteral("/paar1.txt"), "2"));
    ASSERT_EQ(mapped("c:\\paar\\NICHT.DA"), below(dir, "NICHT.DA")); // indexed
    // Names enough after them that theirs lie in the index's file, not among those gathered in memory.
    shell(dir, "i=0; while [ $i -lt 200 ]; do : > Beiwerk$i.Dat; i=$((i+1)); done");
    const QByteArray first = firstListed(dir, QStringLiteral("paar1.txt")).toLatin1();
    const QByteArray second = first == "PAAR1.TXT" ? "paar1.txt" : "PAAR1.TXT";
    readsFail = true;
    for (const QByteArray &asked : {second, first, QByteArray("Paar1.Txt"), second}) {
        SCOPED_TRACE(asked.constData());
        const QByteArray expected = asked == "Paar1.Txt" ? first : asked;
        EXPECT_EQ(mapped(("c:\\paar\\" + asked).constData()), below(dir, expected.constData()));
    }
    readsFail = false;
}

TEST(WinPath, FoldersLetGoLeaveNoNamesInTheWayWhereNoFileTakesThem)
{
    // No file can hold the names (no temporary folder, folders that may not be written): many folders asked in
    // turn take the memory in their turn, and then two small folders asked again and again are each read once
    // or twice, not for every question. The index keeps within its budget after every question.
    constexpr int Folders = 40;
    constexpr int Names = 200;
    const QString dir = testenv::driveC() + QStringLiteral("/ohnedatei");
    for (int k = 0; k < Folders + 2; ++k) {
        for (int i = 0; i < (k < Folders ? Names : 20); ++i)
            ASSERT_TRUE(testenv::writeFile(dir + QStringLiteral("/Ordner%1/Name%2.Dat").arg(k).arg(i), "x"));
        ASSERT_EQ(::chmod(QFile::encodeName(dir + QStringLiteral("/Ordner%1").arg(k)).constData(), 0555), 0);
    }
    const NoTemporaryFolder noTemporaryFolder;
    constexpr std::size_t Budget = 64 << 10;
    {
        const IndexMemory memory({.gathered = 512, .budget = Budget});
        const testenv::ReadOnlyFolder readOnly(dir);
        // Asked of each folder itself: no question about the folder that holds them keeps the index busy.
        const auto ask = [&](int k, int i) {
            const QString folder = dir + QStringLiteral("/Ordner%1").arg(k);
            struct stat st;
            ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
            EXPECT_EQ(win::entryName(folder, st, QStringLiteral("NAME%1.DAT").arg(i)),
                      QStringLiteral("Name%1.Dat").arg(i));
            EXPECT_LE(win::folderIndexUse().memory, Budget);
        };
        for (int round = 0; round < 2; ++round) {
            for (int k = 0; k < Folders; ++k)
                ask(k, round);
        }
        const long before = entriesListed;
        for (int round = 0; round < 200; ++round) {
            ask(Folders, round % 20);
            ask(Folders + 1, round % 20);
        }
        // Each listing with "." and ".." and its end.
        EXPECT_LE(entriesListed - before, 4 * (20 + 3));
    }
    for (int k = 0; k < Folders + 2; ++k)
        ::chmod(QFile::encodeName(dir + QStringLiteral("/Ordner%1").arg(k)).constData(), 0755);
}

TEST(WinPath, NamesTakenInByAQuestionCountInTheBudget)
{
    // A folder whose table is full to where it grows: two names exchanged (each reported moved away, and looked
    // for at the next question) and one made take it beyond; the index still keeps within its budget.
    const QString dir = testenv::driveC() + QStringLiteral("/wachsen");
    shell(testenv::driveC(), "mkdir -p wachsen && cd wachsen && i=0; while [ $i -lt 768 ]; do : > D$i.Dat; "
                             "i=$((i+1)); done");
    std::size_t indexed = 0;
    {
        const IndexMemory memory({.gathered = 512});
        ASSERT_EQ(mapped("c:\\wachsen\\NICHT.DA"), below(dir, "NICHT.DA"));
        indexed = win::folderIndexUse().memory;
    }
    const std::size_t budget = indexed + 512;
    const IndexMemory memory({.gathered = 512, .budget = budget});
    ASSERT_EQ(mapped("c:\\wachsen\\NICHT.DA"), below(dir, "NICHT.DA"));
    ASSERT_LE(win::folderIndexUse().memory, budget);
    const QByteArray d0 = QFile::encodeName(dir + QStringLiteral("/D0.Dat"));
    const QByteArray d1 = QFile::encodeName(dir + QStringLiteral("/D1.Dat"));
    ASSERT_EQ(::renameat2(AT_FDCWD, d0.constData(), AT_FDCWD, d1.constData(), RENAME_EXCHANGE), 0);
    shell(dir, "touch Neu.Dat");
    EXPECT_EQ(mapped("c:\\wachsen\\D2.DAT"), below(dir, "D2.Dat"));
    EXPECT_LE(win::folderIndexUse().memory, budget);
    EXPECT_EQ(mapped("c:\\wachsen\\D1.DAT"), below(dir, "D1.Dat"));
}

// The inodes of the folders that inotify watches of this process hold.
QList<ino_t> watchedFolders()
{
    // A watch is a line "inotify wd:3 ino:1a2b sdev:... mask:..." in the information of its queue's descriptor.
    QList<ino_t> watched;
    const QDir fds(QStringLiteral("/proc/self/fdinfo"));
    for (const QString &fd : fds.entryList(QDir::Files)) {
        QFile info(fds.filePath(fd));
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : info.readAll().split('\n')) {
            const qsizetype at = line.indexOf(" ino:");
            if (line.startsWith("inotify wd:") && at > 0)
                watched.append(ino_t(line.mid(at + 5).split(' ').first().toULongLong(nullptr, 16)));
        }
    }
    return watched;
}

bool watched(ino_t inode)
{
    return watchedFolders().contains(inode);
}

ino_t inodeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

TEST(WinPath, AFolderNoPathLeadsToAnyMoreIsLetGo)
{
    const QString dir = testenv::driveC() + QStringLiteral("/moved");
    ASSERT_TRUE(testenv::writeFile(dir + QStringLiteral("/Sub/Alpha"), "a"));
    ASSERT_EQ(mapped("c:\\moved\\SUB\\ALPHA"), below(dir, "Sub/Alpha"));
    const ino_t oldSub = inodeOf(dir + QStringLiteral("/Sub"));
    ASSERT_TRUE(watched(oldSub)); // indexed, and so watched
    // Moving the outer folder tells nothing to the one below it, which goes on existing elsewhere.
    shell(dir, "mv ../moved ../moved.old && mkdir -p ../moved/Sub && touch ../moved/Sub/Beta");
    EXPECT_EQ(mapped("c:\\moved\\SUB\\BETA"), below(dir, "Sub/Beta"));
    EXPECT_FALSE(watched(oldSub));
}

TEST(WinPath, AFolderThatHeldTheIndexsFileIsLetGoWhenRemoved)
{
    // No temporary folder: the names of a large folder go to a file in the folder itself, which keeps it from
    // being reported deleted. Removed, it is let go all the same, and a new folder asked is indexed as if alone.
    const QString big = testenv::driveC() + QStringLiteral("/gross");
    const QString small = testenv::driveC() + QStringLiteral("/klein");
    shell(testenv::driveC(), "mkdir -p gross klein && touch klein/Eins klein/Zwei && cd gross && i=0; "
                             "while [ $i -lt 2000 ]; do : > Datei$i.Dat; i=$((i+1)); done");
    const NoTemporaryFolder noTemporaryFolder;
    const auto askSmall = [&] { EXPECT_EQ(mapped("c:\\klein\\NICHT"), below(small, "NICHT")); };
    win::FolderIndexUse alone;
    {
        const IndexMemory memory({.gathered = 512});
        askSmall();
        alone = win::folderIndexUse();
    }
    const IndexMemory memory({.gathered = 512});
    ASSERT_EQ(mapped("c:\\gross\\NICHT"), below(big, "NICHT"));
    ASSERT_EQ(testenv::unnamedFilesIn(big, "Datei").size(), 1);
    shell(testenv::driveC(), "rm -r gross");
    askSmall();
    EXPECT_EQ(watchedFolders(), QList<ino_t>{inodeOf(small)});
    EXPECT_EQ(win::folderIndexUse().memory, alone.memory);
    EXPECT_EQ(win::folderIndexUse().logBytes, alone.logBytes);
}

TEST(WinPath, AListingCutShortByAReadErrorIsNotTakenForTheFolder)
{
    const QString dir = testenv::driveC() + QStringLiteral("/failing");
    QStringList names;
    for (int i = 0; i < 40; ++i) {
        names.append(QStringLiteral("Datei%1.txt").arg(i));
        ASSERT_TRUE(testenv::writeFile(dir + QLatin1Char('/') + names.last(), "x"));
    }
    // Notices left from earlier tests are taken in first, so that the listing that fails is the one that would
    // index the folder: it fails after three entries, and every later listing reads to the end.
    (void)mapped("c:\\NOTHING");
    entriesBeforeReadError = 3;
    EXPECT_EQ(mapped("c:\\failing\\NICHT.DA"), below(dir, "NICHT.DA"));
    ASSERT_EQ(entriesBeforeReadError, -1);
    for (const QString &name : std::as_const(names)) {
        SCOPED_TRACE(name.toStdString());
        const QString asked = QStringLiteral("c:\\failing\\") + name.toUpper();
        EXPECT_EQ(mapped(asked.toLatin1().constData()), below(dir, name.toLatin1().constData()));
    }
}

TEST(WinPath, AForkedChildLeavesTheParentsNoticesAlone)
{
    const QString dir = testenv::driveC() + QStringLiteral("/forked");
    ASSERT_TRUE(testenv::writeFile(dir + QStringLiteral("/Eins"), "1"));
    ASSERT_EQ(mapped("c:\\forked\\EINS"), below(dir, "Eins"));
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        char byte = 0;
        const bool found = ::read(go[0], &byte, 1) == 1 && mapped("c:\\forked\\ZWEI") == below(dir, "Zwei");
        ::_exit(found ? 0 : 1);
    }
    ASSERT_TRUE(testenv::writeFile(dir + QStringLiteral("/Zwei"), "2"));
    ASSERT_EQ(::write(go[1], "x", 1), 1);
    int st = 0;
    ASSERT_EQ(::waitpid(pid, &st, 0), pid);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    // The child's lookup took nothing from the parent's notices.
    EXPECT_EQ(mapped("c:\\forked\\zwei"), below(dir, "Zwei"));
    ::close(go[0]);
    ::close(go[1]);
}

TEST(WinPath, DriveRootsFollowTheDriveTable)
{
    const QString media = testenv::root() + QStringLiteral("/media");
    testenv::mapDrive(QLatin1Char('e'), media + QStringLiteral("/one"));
    EXPECT_EQ(mapped("e:\\x"), below(media + QStringLiteral("/one"), "x"));
    testenv::mapDrive(QLatin1Char('e'), media + QStringLiteral("/two"));
    EXPECT_EQ(mapped("e:\\x"), below(media + QStringLiteral("/two"), "x"));
    // The drive's folder moves and the entry follows it: the same folder under a new path.
    ASSERT_TRUE(QDir().rename(media + QStringLiteral("/two"), media + QStringLiteral("/three")));
    testenv::mapDrive(QLatin1Char('e'), media + QStringLiteral("/three"));
    EXPECT_EQ(mapped("e:\\x"), below(media + QStringLiteral("/three"), "x"));
    ASSERT_TRUE(QFile::remove(win::driveTableDir() + QStringLiteral("/e:")));
    EXPECT_EQ(mapped("e:\\x"), "(none)");
    // Another drive table altogether (its drive c: is made on first use).
    const QByteArray table = qgetenv("TEMLOR_DRIVES");
    qputenv("TEMLOR_DRIVES", QFile::encodeName(testenv::root() + QStringLiteral("/other-table")));
    const std::string other = mapped("c:\\x");
    EXPECT_EQ(other, below(testenv::root() + QStringLiteral("/other-table/drive_c"), "x"));
    qputenv("TEMLOR_DRIVES", table);
    EXPECT_EQ(mapped("c:\\x"), below(testenv::driveC(), "x"));
}

TEST(WinPath, ADriveWhoseEntryLeadsToNoFolderIsNotReady)
{
    const QString table = win::driveTableDir();
    ASSERT_TRUE(QDir().mkpath(table));
    ASSERT_TRUE(testenv::writeFile(testenv::root() + QStringLiteral("/a-file"), "x"));
    const struct
    {
        const char *name;
        char drive;
        const char *leadsTo; // the entry's target; nullptr: no entry
        bool ready;
    } rows[] = {
        {"CToAMissingFolder", 'c', "/nonexistent", false},
        {"CToAFile", 'c', "a-file", false},
        {"EToAMissingFolder", 'e', "/nonexistent", false},
        {"NoEntryForC", 'c', nullptr, true}, // only then does c: get its default folder
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString entry = table + QLatin1Char('/') + QLatin1Char(row.drive) + QLatin1Char(':');
        QFile::remove(entry);
        QDir(table + QStringLiteral("/drive_c")).removeRecursively();
        QString target;
        if (row.leadsTo) {
            target = QString::fromLatin1(row.leadsTo);
            if (!target.startsWith(u'/'))
                target = testenv::root() + u'/' + target;
            ASSERT_TRUE(QFile::link(target, entry));
        }
        const QString drive = QLatin1Char(row.drive) + QStringLiteral(":");
        EXPECT_EQ(win::toLinuxPath(drive + QStringLiteral("\\STADATA\\cnctfile.bt")).has_value(), row.ready);
        EXPECT_EQ(win::createDirectories(drive + QStringLiteral("\\STADATA")), row.ready);
        if (row.ready) {
            EXPECT_EQ(QFileInfo(entry).canonicalFilePath(),
                      QFileInfo(table + QStringLiteral("/drive_c")).canonicalFilePath());
            continue;
        }
        // Nothing goes elsewhere in place of a drive that is not ready, and its entry stays as it is.
        EXPECT_FALSE(QFileInfo::exists(table + QStringLiteral("/drive_c")));
        EXPECT_EQ(QFileInfo(entry).symLinkTarget(), target);
    }
}

TEST(WinPath, ADriveLetterIsOneLetterInEitherCaseAndTheLowerCaseEntryServes)
{
    const QString media = testenv::root() + QStringLiteral("/media");
    const QByteArray usualTable = qgetenv("TEMLOR_DRIVES");
    const struct
    {
        const char *name;
        std::vector<std::pair<const char *, const char *>> entries; // name, folder below media ("" none)
        const char *c, *d;                                          // where "x:\Datei" lies; "(none)"
        QStringList drives;
    } rows[] = {
        {"CapitalEntries", {{"C:", "eins"}, {"D:", "zwei"}}, "eins", "zwei", {"c", "d"}},
        {"BothCases", {{"c:", "eins"}, {"C:", "zwei"}, {"D:", "drei"}, {"d:", "vier"}}, "eins", "vier", {"c", "d"}},
        // The lower-case entry serves even when it leads nowhere: drive d: is not ready.
        {"LowerCaseNotReady", {{"C:", "eins"}, {"d:", ""}, {"D:", "zwei"}}, "eins", "(none)", {"c"}},
        // Only "a" to "z" are drive letters: not the Kelvin sign (whose lower case is "k"), nor "ä".
        {"OtherLetters", {{"C:", "eins"}, {"\u212A:", "zwei"}, {"\u00E4:", "drei"}}, "eins", "(none)", {"c"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString table = testenv::root() + QStringLiteral("/tables/") + QLatin1String(row.name);
        ASSERT_TRUE(QDir().mkpath(table));
        for (const auto &[entry, folder] : row.entries) {
            const QString target = media + QLatin1Char('/') + QLatin1String(row.name) + QLatin1Char('/') +
                                   (*folder ? QString::fromUtf8(folder) : QStringLiteral("fehlt"));
            if (*folder) {
                ASSERT_TRUE(QDir().mkpath(target));
            }
            ASSERT_TRUE(QFile::link(target, table + QLatin1Char('/') + QString::fromUtf8(entry)));
        }
        qputenv("TEMLOR_DRIVES", QFile::encodeName(table));
        const QStringList before = testenv::tree(table);
        const auto where = [](const char *drive) {
            return win::toLinuxPath(QLatin1String(drive) + QStringLiteral(":\\Datei"))
                .value_or(QStringLiteral("(none)"))
                .toStdString();
        };
        const auto expected = [&](const char *folder) {
            return QLatin1String(folder) == QLatin1String("(none)")
                       ? std::string(folder)
                       : below(media + QLatin1Char('/') + QLatin1String(row.name) + QLatin1Char('/') +
                                   QLatin1String(folder),
                               "Datei");
        };
        EXPECT_EQ(where("c"), expected(row.c));
        EXPECT_EQ(where("C"), expected(row.c));
        EXPECT_EQ(where("d"), expected(row.d));
        EXPECT_EQ(win::mappedDrives(), row.drives);
        EXPECT_EQ(testenv::tree(table), before) << "no entry is added beside one in the other case";
    }
    qputenv("TEMLOR_DRIVES", usualTable);
}

TEST(WinPath, FoldersTheEnvironmentNamesRelativelyStayWhereTheyWereAtStart)
{
    const QString start = testenv::root();
    const QString elsewhere = start + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const struct
    {
        const char *name;
        const char *temlorDrives, *xdgDataHome, *home; // relative; nullptr: not set
        const char *table;                             // where the drive table is, below the start directory
    } rows[] = {
        {"DriveTable", "table", "data", "home2", "table"},
        {"DataHome", nullptr, "data", "home2", "data/temlor/drives"},
        {"Home", nullptr, nullptr, "home2", "home2/.local/share/temlor/drives"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto set = [](const char *variable, const char *value) {
            if (value)
                qputenv(variable, value);
            else
                qunsetenv(variable);
        };
        set("TEMLOR_DRIVES", row.temlorDrives);
        set("XDG_DATA_HOME", row.xdgDataHome);
        set("HOME", row.home);
        qputenv("XDG_CONFIG_HOME", "config");
        {
            const testenv::CurrentDirectory atStart(start);
            win::anchorEnvironmentPaths();
        }
        EXPECT_EQ(qEnvironmentVariable("XDG_CONFIG_HOME").toStdString(),
                  (start + QStringLiteral("/config")).toStdString());
        const testenv::CurrentDirectory moved(elsewhere);
        const QString table = QDir::cleanPath(start + u'/' + QString::fromLatin1(row.table));
        EXPECT_EQ(win::driveTableDir().toStdString(), table.toStdString());
        const std::string x = mapped("c:\\x"); // makes drive c: of the table
        EXPECT_EQ(x, below(table + QStringLiteral("/drive_c"), "x"));
        EXPECT_EQ(testenv::tree(elsewhere).join(u' ').toStdString(), "") << "no drive appears where the process went";
    }
}

TEST(WinPath, StringHelpers)
{
    EXPECT_EQ(win::extractFilePath(QStringLiteral("c:\\a\\b.txt")), QStringLiteral("c:\\a\\"));
    EXPECT_EQ(win::extractFileName(QStringLiteral("c:\\a\\b.txt")), QStringLiteral("b.txt"));
    EXPECT_EQ(win::extractFileExt(QStringLiteral("c:\\a.d\\b")), QString());
    EXPECT_EQ(win::extractFileExt(QStringLiteral("c:b.tar.gz")), QStringLiteral(".gz"));
    EXPECT_EQ(win::includeTrailingBackslash(QStringLiteral("c:\\a")), QStringLiteral("c:\\a\\"));
    EXPECT_EQ(win::excludeTrailingBackslash(QStringLiteral("c:\\a\\\\")), QStringLiteral("c:\\a"));
}

} // namespace
