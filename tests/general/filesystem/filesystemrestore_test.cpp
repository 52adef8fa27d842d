// The restore engine on archives of the own format: whole trees over several volumes, modes 1 and 2, the
// progress texts, volume changes, and a table of damaged archives.
#include "general/filesystem/filesystemrestore.h"

#include "general/filesystem/inflater.h"
#include "general/foundation/datetime.h"
#include "general/foundation/qorinfo.h"
#include "platform/win/winpath.h"
#include "restorestation.h"
#include "tests/support/sarwriter.h"
#include "tests/support/zipwriter.h"

#include "general/filesystem/wholefile.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarvos::test;
using station::Forgetful;
using station::Station;

namespace {

QByteArray mixed(int size, int seed)
{
    QByteArray out;
    out.reserve(size);
    quint32 x = quint32(seed);
    while (out.size() < size) {
        x = x * 1664525 + 1013904223;
        if ((x & 0x700) == 0)
            out.append(QByteArray::number(x % 1000) + " Artikel ");
        else
            out.append(char(x >> 24));
    }
    out.resize(size);
    return out;
}

SarWriter installArchive()
{
    SarWriter w;
    w.addDirectory("", "INSTALL");
    auto &setup = w.addFile("INSTALL", "SETUP.EXE", mixed(200000, 1));
    setup.segmentPayload = 10000;                                                       // many DATA segments
    setup.time = 45292.5;                                                               // 2024-01-01 12:00:00
    w.addFile("INSTALL\\DATEN\\TIEF", "kunden.dat", mixed(70000, 2)).attributes = 0x21; // read-only
    w.addFile("", "leer.txt", "").noDataSegments = true;                                // FILE + DEND(1)
    w.addFile("", "leer2.txt", "");                                                     // zlib stream of nothing
    w.addDirectory("STADATA", "LEER");
    auto &full = w.addFile("", QByteArray(32, 'n'), "full width");
    full.time = 44000.25;
    return w;
}

const QStringList InstallTree = {
    "INSTALL/",
    "INSTALL/DATEN/",
    "INSTALL/DATEN/TIEF/",
    "INSTALL/DATEN/TIEF/kunden.dat 70000",
    "INSTALL/SETUP.EXE 200000",
    "STADATA/",
    "STADATA/LEER/",
    "leer.txt 0",
    "leer2.txt 0",
    QString(32, QLatin1Char('n')) + " 10",
};

} // namespace

TEST(TCustomFilesystemRestore, RestoresAMultiVolumeArchiveExactly)
{
    Station s;
    const SarWriter w = installArchive();
    const QList<QByteArray> volumes = w.buildVolumes(30000);
    ASSERT_GE(volumes.size(), 5);
    s.putVolumes(volumes);
    s.engine.multi = true;
    station::Watchdog guard("multi-volume restore");
    ASSERT_TRUE(s.engine.Execute(0));

    EXPECT_EQ(s.tree(), InstallTree);
    EXPECT_EQ(testenv::readFile(s.root + QStringLiteral("/INSTALL/SETUP.EXE")), mixed(200000, 1));
    EXPECT_EQ(testenv::readFile(s.root + QStringLiteral("/INSTALL/DATEN/TIEF/kunden.dat")), mixed(70000, 2));
    const QFileInfo setup(s.root + QStringLiteral("/INSTALL/SETUP.EXE"));
    EXPECT_EQ(setup.lastModified(), toQDateTime(45292.5));
    EXPECT_TRUE(setup.isWritable());
    const QFileInfo kunden(s.root + QStringLiteral("/INSTALL/DATEN/TIEF/kunden.dat"));
    EXPECT_FALSE(kunden.permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(QFileInfo(s.root + QLatin1Char('/') + QString(32, QLatin1Char('n'))).lastModified(),
              toQDateTime(44000.25));

    // Volume by volume, without verification, each closed as read to its end.
    QStringList expected{"request 1", "open INST001.SAR"};
    for (int n = 2; n <= volumes.size(); ++n)
        expected << "close ok" << QStringLiteral("request %1").arg(n)
                 << QStringLiteral("open INST%1.SAR").arg(n, 3, 10, QLatin1Char('0'));
    expected << "close ok";
    EXPECT_EQ(s.engine.log, expected);
    EXPECT_EQ(s.progress.captions, QStringList({"Archiv auspacken", "Archiv auspacken ..."}));
    EXPECT_TRUE(s.progress.counters.contains("INSTALL\\DATEN\\TIEF\\KUNDEN.DAT"));
    EXPECT_FALSE(s.progress.visible);
}

TEST(TCustomFilesystemRestore, VerifiesASingleVolumeFirstAndReportsProgress)
{
    Station s;
    s.putVolumes({installArchive().build()});
    QStringList files;
    s.engine.OnStringProgress = [&](QObject *, const QString &text) { files.append(text); };
    qint64 lastTotal = -1, lastSize = 0;
    s.engine.OnTotalProgress = [&](QObject *, qint64 at, qint64 size) {
        lastTotal = at;
        lastSize = size;
    };
    ASSERT_TRUE(s.engine.Execute(0));
    EXPECT_EQ(s.tree(), InstallTree);
    EXPECT_EQ(s.progress.captions,
              QStringList({"Archiv auspacken", "Verifizieren des Archivs ...", "Archiv auspacken ..."}));
    EXPECT_EQ(files.first(), "INSTALL");
    EXPECT_EQ(files.value(1), "INSTALL\\SETUP.EXE");
    EXPECT_EQ(lastTotal, lastSize);
    EXPECT_TRUE(s.progress.calls.contains("caption BarTotal Volume: 1"));
    EXPECT_EQ(s.engine.log, QStringList({"open INST001.SAR", "close ok"}));
}

TEST(TCustomFilesystemRestore, TestAndListModesWriteNothing)
{
    Station s;
    s.putVolumes({installArchive().build()});
    EXPECT_TRUE(s.engine.Execute(1));
    EXPECT_TRUE(s.tree().isEmpty());

    QStringList listed;
    s.engine.OnFileDecision = [&](QObject *, const TFileSegment &seg) {
        listed.append(seg.reportPath());
        return prContinue;
    };
    EXPECT_TRUE(s.engine.Execute(2));
    EXPECT_TRUE(s.tree().isEmpty());
    EXPECT_EQ(listed.size(), 7);
    EXPECT_EQ(listed.value(2), "INSTALL\\DATEN\\TIEF\\KUNDEN.DAT");

    // Mode 1 inflates and checks the sums.
    SarWriter bad = installArchive();
    bad.entries[2].sum = 12345;
    s.putVolumes({bad.build()});
    try {
        s.engine.Execute(1);
        FAIL() << "no exception";
    } catch (const ERestoreError &e) {
        EXPECT_EQ(e.message(), "Prüfsummenfehler bei Datei INSTALL\\DATEN\\TIEF\\kunden.dat");
    }
    EXPECT_TRUE(s.tree().isEmpty());
}

TEST(TCustomFilesystemRestore, AskDecisionReadsButDoesNotRestoreAndAbortStops)
{
    Station s;
    s.putVolumes({installArchive().build()});
    s.engine.OnFileDecision = [&](QObject *, const TFileSegment &seg) {
        if (seg.name == "leer.txt")
            s.engine.Abort();
        return seg.name == "SETUP.EXE" ? prAsk : prContinue;
    };
    EXPECT_FALSE(s.engine.Execute(0));
    EXPECT_EQ(s.tree(), QStringList({"INSTALL/", "INSTALL/DATEN/", "INSTALL/DATEN/TIEF/",
                                     "INSTALL/DATEN/TIEF/kunden.dat 70000", "leer.txt 0"}));
}

TEST(TCustomFilesystemRestore, RemovableVolumesAreAskedForAgainUntilTheRightOneComes)
{
    Station s;
    const SarWriter w = installArchive();
    const qint64 third = w.segments().size() / 3 + 1;
    QList<QByteArray> volumes = w.buildVolumes(third);
    ASSERT_EQ(volumes.size(), 3);
    SarWriter other = w;
    other.archiveId = 999;
    volumes.append(other.buildVolumes(third)[1]); // volume 2 of another archive
    s.putVolumes(volumes);
    s.engine.multi = true;
    s.engine.insertScript = {1, 4, 3, 2, 3}; // wrong archive, wrong number, then the right ones
    ASSERT_TRUE(s.engine.Execute(0));
    EXPECT_EQ(s.tree(), InstallTree);
    EXPECT_EQ(s.engine.log.filter("request"),
              QStringList({"request 1", "request 2", "request 2", "request 2", "request 3"}));

    // Refusing a volume ends the run; what came before it stays.
    Station t;
    t.putVolumes(w.buildVolumes(third));
    t.engine.multi = true;
    t.engine.insertScript = {1, 0};
    try {
        t.engine.Execute(0);
        FAIL() << "no exception";
    } catch (const EBackupError &e) {
        EXPECT_EQ(e.message(), "Datenträger nicht verfügbar.\r\nDie Datei INSTALL\\SETUP.EXE wurde nicht geschrieben.");
    }
    EXPECT_EQ(t.tree(), QStringList({"INSTALL/"}));
    EXPECT_EQ(t.engine.log.last(), "request 2");
}

TEST(TCustomFilesystemRestore, RemovableArchiveFailsOnDamageAfterEarlierFiles)
{
    Station s;
    SarWriter w = installArchive();
    w.entries[2].sum = 1;
    s.putVolumes(w.buildVolumes(100000));
    s.engine.multi = true;
    EXPECT_THROW(s.engine.Execute(0), ERestoreError);
    EXPECT_EQ(s.tree(), QStringList({"INSTALL/", "INSTALL/DATEN/", "INSTALL/DATEN/TIEF/", "INSTALL/SETUP.EXE 200000"}));

    // Unverified, the restore checks an entry's names as it comes to it: a folder whose name the disk cannot
    // hold ("\xE4" takes two bytes there) is refused before it is made.
    Station t;
    SarWriter longFolder = installArchive();
    longFolder.entries[2].directory = "INSTALL\\" + QByteArray(128, '\xE4');
    t.putVolumes(longFolder.buildVolumes(100000));
    t.engine.multi = true;
    try {
        t.engine.Execute(0);
        FAIL() << "no exception";
    } catch (const EFileSysError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Ungültiger Pfad oder Dateiname: INSTALL\\") + QString(128, u'ä') + "\\kunden.dat");
    }
    EXPECT_EQ(t.tree(), QStringList({"INSTALL/", "INSTALL/SETUP.EXE 200000"}));
}

TEST(TCustomFilesystemRestore, EdgeArchivesOfTheFormat)
{
    Station s;
    SarWriter empty; // a volume header alone
    s.putVolumes({empty.build()});
    EXPECT_TRUE(s.engine.Execute(0));
    EXPECT_TRUE(s.tree().isEmpty());

    SarWriter dir;
    dir.addDirectory("A\\B", "C");
    dir.addDirectory("D\\E", ""); // a directory entry that names only its directory
    s.putVolumes({dir.build()});
    EXPECT_TRUE(s.engine.Execute(0));
    EXPECT_EQ(s.tree(), QStringList({"A/", "A/B/", "A/B/C/", "D/", "D/E/"}));

    // The header check event may refuse the volume.
    s.engine.OnCheckHeader = [](QObject *, const TArchiveHeaderSegment &header, bool &ok) {
        ok = header.text == "Tarvos test archive" && header.archiveId == 4711;
    };
    EXPECT_TRUE(s.engine.Execute(0));
    s.engine.OnCheckHeader = [](QObject *, const TArchiveHeaderSegment &, bool &ok) { ok = false; };
    try {
        s.engine.Execute(0);
        FAIL();
    } catch (const ERestoreError &e) {
        EXPECT_EQ(e.message(), "Falsches Archiv.");
    }
    s.engine.OnCheckHeader = nullptr;

    // The format carries a full date-time: dates outside the packed range of listings are set too.
    for (const QDateTime &when :
         {QDateTime(QDate(1975, 5, 1), QTime(10, 0, 1)), QDateTime(QDate(1930, 12, 24), QTime(18, 30)),
          QDateTime(QDate(2150, 1, 1), QTime(0, 0, 3))}) {
        SarWriter dated;
        dated.addFile("A", "alt.txt", "dated").time = fromQDateTime(when);
        s.putVolumes({dated.build()});
        EXPECT_TRUE(s.engine.Execute(0));
        EXPECT_EQ(QFileInfo(s.root + QStringLiteral("/A/alt.txt")).lastModified(), when);
    }

    // An existing file is replaced.
    SarWriter again;
    again.addFile("A", "x.txt", "new");
    testenv::writeFile(s.root + QStringLiteral("/A/x.txt"), "old contents");
    s.putVolumes({again.build()});
    EXPECT_TRUE(s.engine.Execute(0));
    EXPECT_EQ(testenv::readFile(s.root + QStringLiteral("/A/x.txt")), "new");

    // A later entry whose name differs only in case replaces the earlier file, as names are found on the
    // disk without regard to case, however many files are in flight between them.
    SarWriter twice;
    twice.addFile("B", "preise.dat", QByteArray(70000, 'a'));
    for (int i = 0; i < 20; ++i)
        twice.addFile("B", "zwischen" + QByteArray::number(i), "x");
    twice.addFile("B", "PREISE.DAT", "later");
    s.putVolumes({twice.build()});
    EXPECT_TRUE(s.engine.Execute(0));
    EXPECT_EQ(QDir(s.root + QStringLiteral("/B")).entryList({QStringLiteral("preise.dat")}, QDir::Files),
              QStringList{"preise.dat"});
    EXPECT_EQ(testenv::readFile(s.root + QStringLiteral("/B/preise.dat")), "later");

    // A folder named like a file still in flight (without regard to case) is refused as it would be after
    // the file was written: the file keeps its contents, no folder takes its place.
    SarWriter fileThenFolder;
    fileThenFolder.addFile("C", "daten", QByteArray(70000, 'd'));
    fileThenFolder.addFile("C\\DATEN\\UNTER", "f.txt", "x");
    s.putVolumes({fileThenFolder.build()});
    EXPECT_ANY_THROW(s.engine.Execute(0));
    EXPECT_EQ(testenv::readFile(s.root + QStringLiteral("/C/daten")), QByteArray(70000, 'd'));

    // Files that replace existing ones after a file that fails its check leave the existing ones as they were,
    // and nothing beside them: a replacement is made ready on its worker but takes the place only in turn.
    QDir(s.root + QStringLiteral("/R")).removeRecursively();
    SarWriter failsBeforeUpdates;
    failsBeforeUpdates.addFile("R", "defekt.dat", QByteArray(70000, 'x')).sum = 0xDEADBEEF;
    for (int i = 0; i < 20; ++i) {
        const QByteArray name = "ALT" + QByteArray::number(i) + ".DAT";
        ASSERT_TRUE(testenv::writeFile(s.root + QStringLiteral("/R/") + QString::fromLatin1(name.toLower()), "alt"));
        failsBeforeUpdates.addFile("R", name, "neu");
    }
    s.putVolumes({failsBeforeUpdates.build()});
    EXPECT_ANY_THROW(s.engine.Execute(0));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(testenv::readFile(s.root + QStringLiteral("/R/alt%1.dat").arg(i)), "alt");
    EXPECT_EQ(
        QDir(s.root + QStringLiteral("/R")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
        20);

    // In a folder the run made, a file named like a folder made there (without regard to case) is refused as
    // in any other folder: the run's folders are among the names it knows there.
    for (const bool byEntry : {true, false}) {
        SCOPED_TRACE(byEntry ? "a directory entry" : "the folder of a file");
        QDir(s.root + QStringLiteral("/E")).removeRecursively();
        SarWriter folderThenFile;
        if (byEntry)
            folderThenFile.addDirectory("E", "UNTER");
        else
            folderThenFile.addFile("E\\UNTER", "f.txt", "x");
        folderThenFile.addFile("E", "unter", "file");
        s.putVolumes({folderThenFile.build()});
        EXPECT_ANY_THROW(s.engine.Execute(0));
        EXPECT_EQ(QDir(s.root + QStringLiteral("/E")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"UNTER"});
        EXPECT_TRUE(QFileInfo(s.root + QStringLiteral("/E/UNTER")).isDir());
    }
}

TEST(TCustomFilesystemRestore, FilesTakingTurnsAmongManyFoldersLandInTheirOwn)
{
    // The run remembers only the folders it used last; a folder it has forgotten is found again on the disk,
    // also one that existed before the run under another case, and one that a directory entry names again.
    Station s;
    ASSERT_TRUE(QDir().mkpath(s.root + QStringLiteral("/f03")));
    SarWriter w;
    QStringList expected;
    for (int round = 0; round < 3; ++round) {
        for (int f = 0; f < 40; ++f) {
            const QByteArray folder = "F" + QByteArray::number(f).rightJustified(2, '0');
            const QByteArray name = "R" + QByteArray::number(round) + ".TXT";
            w.addFile(folder, name, folder + name);
            expected.append(
                QStringLiteral("%1/%2 %3")
                    .arg(f == 3 ? QStringLiteral("f03") : QString::fromLatin1(folder), QString::fromLatin1(name))
                    .arg((folder + name).size()));
        }
        w.addDirectory("", "F07");
        w.addDirectory("F11", "");
    }
    s.putVolumes({w.build()});
    ASSERT_TRUE(s.engine.Execute(0));
    QStringList files = s.tree().filter(QStringLiteral(" "));
    files.sort();
    expected.sort();
    EXPECT_EQ(files, expected);
    EXPECT_EQ(s.tree().filter(QRegularExpression(QStringLiteral("/$"))).size(), 40);
}

TEST(TCustomFilesystemRestore, FoldersBeyondWhatTheRunKeepsInMindAreFoundOnTheDisk)
{
    // More names than the run keeps in mind: the folders whose spellings it lets go are found on the disk, the
    // folder they were made in is still its own, and files land in them under the spelling of the disk.
    Station s;
    Forgetful forgetful(s);
    SarWriter w;
    const auto folder = [](int i) {
        return "Ordner" + QByteArray::number(i).rightJustified(5, '0') + QByteArray(190, 'x');
    };
    constexpr int Folders = 400;
    for (int i = 0; i < Folders; ++i)
        w.addDirectory("P\\" + folder(i), ""); // the name field holds 32 bytes, the directory field 256
    w.addFile("P\\" + folder(0), "Datei.txt", "erste");
    w.addFile("P\\" + folder(0).toUpper(), "DATEI.TXT", "zweite");
    w.addFile("p\\" + folder(Folders - 1).toLower(), "datei.txt", "letzte");
    w.addFile("P\\NEU", "Datei.txt", "neu");
    s.putVolumes({w.build()});
    ASSERT_TRUE(s.engine.Execute(0));
    const QString p = s.root + QStringLiteral("/P/");
    EXPECT_EQ(QDir(p).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), Folders + 1);
    EXPECT_EQ(QDir(p + QString::fromLatin1(folder(0))).entryList(QDir::Files), QStringList{"Datei.txt"});
    EXPECT_EQ(testenv::readFile(p + QString::fromLatin1(folder(0)) + QStringLiteral("/Datei.txt")), "zweite");
    EXPECT_EQ(testenv::readFile(p + QString::fromLatin1(folder(Folders - 1)) + QStringLiteral("/datei.txt")), "letzte");
    EXPECT_EQ(testenv::readFile(p + QStringLiteral("NEU/Datei.txt")), "neu");
}

namespace {

// A standard file system that records what lies below the station's root when the restore makes it
// durable, and answers as `durable` says.
Station *probed = nullptr;
QStringList treeWhenDurable;
int durableCalls = 0;
bool durable = true;

class DurabilityProbe : public TStdFileSystem
{
public:
    using TStdFileSystem::TStdFileSystem;
    bool MakeDurable(QString &reason) override
    {
        ++durableCalls;
        treeWhenDurable = probed->tree();
        if (!durable)
            reason = QStringLiteral("kein Speicherplatz");
        return durable && TStdFileSystem::MakeDurable(reason);
    }
};

} // namespace

TEST(TCustomFilesystemRestore, ReportsSuccessOnlyOnceEveryFileIsDurable)
{
    Station s;
    probed = &s;
    TFileSystemFactory factory;
    factory.RegisterFileSystem(QStringLiteral("zub"), QString(), QStringLiteral("c:\\zub"),
                               fileSystemClass<DurabilityProbe>);
    s.engine.setFactory(&factory);
    s.putVolumes({installArchive().build()});
    for (const bool disk : {true, false}) {
        SCOPED_TRACE(disk);
        durable = disk;
        durableCalls = 0;
        treeWhenDurable.clear();
        QString error;
        try {
            EXPECT_TRUE(s.engine.Execute(0));
        } catch (const ERestoreError &e) {
            error = e.message();
        }
        EXPECT_EQ(durableCalls, 1);
        EXPECT_EQ(treeWhenDurable, InstallTree); // after the last file, once for the whole run
        EXPECT_EQ(error, disk ? QString() : QStringLiteral("Stream-Schreibfehler: kein Speicherplatz"));
    }
    // Testing writes nothing: nothing to make durable.
    durableCalls = 0;
    EXPECT_TRUE(s.engine.Execute(1));
    EXPECT_EQ(durableCalls, 0);
    probed = nullptr;
}

// The test program is linked with syncfs() wrapped (CMakeLists.txt): it records the disk (device) of every
// descriptor made durable, and fails the one of `failingDisk`.
namespace {
QList<dev_t> syncedDisks;
std::optional<dev_t> failingDisk;

dev_t deviceOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : 0;
}
} // namespace

extern "C" int __real_syncfs(int fd);
extern "C" int __wrap_syncfs(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return -1;
    syncedDisks.append(st.st_dev);
    if (failingDisk == st.st_dev) {
        errno = EIO;
        return -1;
    }
    return __real_syncfs(fd);
}

TEST(TCustomFilesystemRestore, EveryDiskWrittenToIsMadeDurableOnce)
{
    // A folder of the tree that links to another disk: the shared-memory disk, where it is one of its own.
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/tarvos-XXXXXX"));
    Station s;
    const dev_t rootDisk = deviceOf(s.root), otherDisk = deviceOf(elsewhere.path());
    if (!elsewhere.isValid() || otherDisk == rootDisk)
        GTEST_SKIP() << "no second disk to link a folder to";
    ASSERT_TRUE(QFile::link(elsewhere.path(), s.root + QStringLiteral("/EXTERN")));

    const auto several = [](SarWriter &w) {
        for (int i = 0; i < 20; ++i)
            w.addFile("EXTERN\\DATEN", QByteArray("datei") + QByteArray::number(i), mixed(3000, i));
    };
    const struct
    {
        const char *name;
        std::function<void(SarWriter &)> onTheOtherDisk;
        bool otherFails;
        QList<dev_t> synced;
        QString error;
    } cases[] = {
        {"Files", several, false, {rootDisk, otherDisk}, QString()},
        {"FolderOnly", [](SarWriter &w) { w.addDirectory("EXTERN", "LEER"); }, false, {rootDisk, otherDisk}, QString()},
        {"Nothing", [](SarWriter &) {}, false, {rootDisk}, QString()},
        {"OtherDiskFails",
         several,
         true,
         {rootDisk, otherDisk},
         QStringLiteral("Stream-Schreibfehler: Ein-/Ausgabefehler")},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        QDir(elsewhere.path()).removeRecursively();
        QDir().mkpath(elsewhere.path());
        SarWriter w;
        w.addFile("INSTALL", "SETUP.EXE", mixed(5000, 1));
        row.onTheOtherDisk(w);
        w.addFile("", "zuletzt.txt", "x");
        s.putVolumes({w.build()});
        syncedDisks.clear();
        if (row.otherFails)
            failingDisk = otherDisk;
        QString error;
        try {
            EXPECT_TRUE(s.engine.Execute(0));
        } catch (const ERestoreError &e) {
            error = e.message();
        }
        failingDisk.reset();
        EXPECT_EQ(error, row.error);
        QList<dev_t> synced = syncedDisks;
        std::sort(synced.begin(), synced.end());
        QList<dev_t> expected = row.synced;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(synced, expected);
    }
    EXPECT_EQ(testenv::readFile(elsewhere.path() + QStringLiteral("/DATEN/datei7")), mixed(3000, 7));
}

TEST(TCustomFilesystemRestore, WithoutFactoryOrFileSystem)
{
    Station s;
    SarWriter w;
    w.addFile("", "a.txt", "a");
    w.entries[0].fileSystem = "abc";
    s.putVolumes({w.build()});
    try {
        s.engine.Execute(0);
        FAIL();
    } catch (const EFSFactoryError &e) {
        EXPECT_EQ(e.message(), "Unbekanntes Filesystem: abc");
    }
    EXPECT_TRUE(s.engine.Execute(1)); // testing needs no file system

    s.engine.setFactory(nullptr);
    try {
        s.engine.Execute(1);
        FAIL();
    } catch (const ERestoreError &e) {
        EXPECT_EQ(e.message(), "Keine Filesystem-Factory vorhanden.");
    }
}

namespace {

// A standard file system whose n-th block write fails for lack of space (counted over all files it creates, on
// whichever worker writes them): the file's descriptor is turned to /dev/full, which answers every write with
// ENOSPC.
std::atomic<int> writesLeft = -1;

class FailingOutput : public TOutputFile
{
public:
    FailingOutput(std::unique_ptr<TOutputFile> file, int fd) : m_file(std::move(file)), m_fd(fd) {}
    bool write(const char *data, qint64 size) override
    {
        if (writesLeft.fetch_sub(1) == 0) {
            const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
            EXPECT_GE(full, 0);
            ::dup3(full, m_fd, O_CLOEXEC);
            ::close(full);
        }
        return m_file->write(data, size);
    }
    void stamp(TDateTime time, qint32 attributes) override { m_file->stamp(time, attributes); }
    bool prepareCommit() override { return m_file->prepareCommit(); }
    bool commit() override { return m_file->commit(); }
    QString failureReason() const override { return m_file->failureReason(); }

private:
    std::unique_ptr<TOutputFile> m_file;
    int m_fd;
};

class FailingFileSystem : public TStdFileSystem
{
public:
    using TStdFileSystem::TStdFileSystem;
    TCreateFile FileCreator(const QString &path, DiskAnchor anchor) override
    {
        return [create = TStdFileSystem::FileCreator(path, anchor)]() -> std::unique_ptr<TOutputFile> {
            std::unique_ptr<TOutputFile> file = create();
            const int fd = dynamic_cast<win::PendingFile &>(*file).handle();
            return std::make_unique<FailingOutput>(std::move(file), fd);
        };
    }
};

} // namespace

TEST(TCustomFilesystemRestore, WriteFailureAtAnyStepLeavesNoIncompleteFile)
{
    for (int failAt = 0;; ++failAt) {
        SCOPED_TRACE(failAt);
        Station s;
        TFileSystemFactory failing;
        failing.RegisterFileSystem(QStringLiteral("zub"), QString(), QStringLiteral("c:\\zub"),
                                   fileSystemClass<FailingFileSystem>);
        s.engine.setFactory(&failing);
        s.putVolumes({installArchive().build()});
        writesLeft = failAt;
        bool done = false;
        QString failed; // the file the message names
        try {
            done = s.engine.Execute(0);
        } catch (const ERestoreError &e) {
            static const QRegularExpression oneFile(QStringLiteral(
                "^Stream-Schreibfehler: kein Speicherplatz\r\nDie Datei \\\\?(.+) wurde nicht geschrieben\\.$"));
            const QRegularExpressionMatch m = oneFile.match(e.message());
            EXPECT_TRUE(m.hasMatch()) << e.message().toStdString();
            failed = m.captured(1).replace(QLatin1Char('\\'), QLatin1Char('/'));
        }
        writesLeft = -1;
        for (const QString &entry : s.tree())
            EXPECT_TRUE(InstallTree.contains(entry)) << entry.toStdString(); // whole or absent
        if (!done) {
            // The files before the one named are whole, it and those after it absent: files are written
            // while the next are read, but a failure is never put on another file.
            const QStringList filesInArchiveOrder = {"INSTALL/SETUP.EXE 200000", "INSTALL/DATEN/TIEF/kunden.dat 70000",
                                                     "leer.txt 0", "leer2.txt 0",
                                                     QString(32, QLatin1Char('n')) + " 10"};
            bool before = true;
            for (const QString &entry : filesInArchiveOrder) {
                before = before && entry.section(QLatin1Char(' '), 0, 0) != failed;
                EXPECT_EQ(s.tree().contains(entry), before) << entry.toStdString() << " with " << failed.toStdString();
            }
            EXPECT_FALSE(before) << "the message names no file of the archive";
        }
        if (done) {
            EXPECT_EQ(s.tree(), InstallTree);
            EXPECT_GE(failAt, 5);
            break;
        }
        ASSERT_LT(failAt, 100);
    }
}

namespace {

// A standard file system that holds the worker of the file "DEFEKT.DAT" until the folder "NEU" has been made, and
// tells when that file's job is gone.
std::atomic<bool> newFolderMade{false};
std::atomic<bool> defectiveJobGone{false};

struct GoneWhenFreed
{
    ~GoneWhenFreed() { defectiveJobGone = true; }
};

class HoldingFileSystem : public TStdFileSystem
{
public:
    using TStdFileSystem::TStdFileSystem;
    void CreateDirectory(const QString &path) override
    {
        TStdFileSystem::CreateDirectory(path);
        if (path.endsWith(QLatin1String("NEU")))
            newFolderMade = true;
    }
    TCreateFile FileCreator(const QString &path, DiskAnchor anchor) override
    {
        TCreateFile create = TStdFileSystem::FileCreator(path, anchor);
        if (!path.endsWith(QLatin1String("DEFEKT.DAT")))
            return create;
        return [create, gone = std::make_shared<GoneWhenFreed>()] {
            while (!newFolderMade)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return create();
        };
    }
};

} // namespace

TEST(TCustomFilesystemRestore, AFolderMadeAfterAFileThatFailsIsTakenBack)
{
    // A file fails its check on its worker while the run has made a folder after it and reads the files of that
    // folder: the run leaves what a run without workers leaves, which never got to make the folder.
    Station s;
    TFileSystemFactory holding;
    holding.RegisterFileSystem(QStringLiteral("zub"), QString(), QStringLiteral("c:\\zub"),
                               fileSystemClass<HoldingFileSystem>);
    s.engine.setFactory(&holding);
    SarWriter w;
    w.addFile("", "DEFEKT.DAT", mixed(1000000, 3)).sum = 0xDEADBEEF; // large: it goes to a worker at once
    w.addDirectory("", "NEU");
    for (int i = 0; i < 100; ++i)
        w.addFile("NEU", "F" + QByteArray::number(i) + ".DAT", "x");
    s.putVolumes({w.build()});
    newFolderMade = false;
    defectiveJobGone = false;
    // The second file in the folder is read only once the failed file's job is gone, and the workers have had
    // the time to count it.
    s.engine.OnFileDecision = [](QObject *, const TFileSegment &segment) {
        if (segment.name == QLatin1String("F1.DAT")) {
            while (!defectiveJobGone)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return prContinue;
    };
    station::Watchdog guard("a folder made after a failed file", 20);
    try {
        s.engine.Execute(0);
        ADD_FAILURE() << "the run succeeded";
    } catch (const ERestoreError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Prüfsummenfehler bei Datei \\DEFEKT.DAT\r\n"
                                              "Die Datei \\DEFEKT.DAT wurde nicht geschrieben."));
    }
    EXPECT_EQ(s.tree(), QStringList());
}

namespace {

// A standard file system that counts the folders it makes, and the characters of their paths, until the file
// "SETUP.EXE" has its name in the root.
struct MadeAhead
{
    QString file;
    int folders = 0;
    qsizetype characters = 0;
    qsizetype longest = 0;
    bool fileThere = false;
};
MadeAhead madeAhead;

class CountingFileSystem : public TStdFileSystem
{
public:
    using TStdFileSystem::TStdFileSystem;
    void CreateDirectory(const QString &path) override
    {
        TStdFileSystem::CreateDirectory(path);
        madeAhead.fileThere = madeAhead.fileThere || QFileInfo::exists(madeAhead.file);
        if (madeAhead.fileThere)
            return;
        const qsizetype characters = (GetCurrentDir() + QLatin1Char('\\') + path)
                                         .split(QLatin1Char('\\'), Qt::SkipEmptyParts)
                                         .join(QLatin1Char('\\'))
                                         .size();
        ++madeAhead.folders;
        madeAhead.characters += characters;
        madeAhead.longest = std::max(madeAhead.longest, characters);
    }
};

struct MadeAheadCase
{
    const char *name;
    bool zip;
    int folders;
    int nameLength; // of each folder
    bool asNames;   // each folder an entry of its name in INSTALL, else of its whole path
};

// More folders than the run makes ahead of a file that waits, by their number or by their paths' characters.
const MadeAheadCase MadeAheadCases[] = {
    {"ManyShortNames", false, 2 * int(TCustomFilesystemRestore::FoldersMadeAheadAtMost) + 10, 8, true},
    {"LongPaths", false, 1200, 239, false},
    {"LongPathsZip", true, 1200, 239, false},
};

class FoldersMadeAhead : public testing::TestWithParam<MadeAheadCase>
{
};

} // namespace

TEST_P(FoldersMadeAhead, AFileThatWaitsHoldsBackOnlyAFewFolders)
{
    // The archive's first file waits for more files to go to a worker with it, and only folders follow: the run
    // keeps what it needs to take back the folders made after the file, should the file fail, for no more than
    // a bound of folders; there the file is written.
    const MadeAheadCase &row = GetParam();
    Station s;
    TFileSystemFactory counting;
    counting.RegisterFileSystem(QStringLiteral("zub"), QString(), QStringLiteral("c:\\zub"),
                                fileSystemClass<CountingFileSystem>);
    s.engine.setFactory(&counting);
    madeAhead = {s.root + QStringLiteral("/SETUP.EXE")};
    SarWriter sar;
    ZipWriter zip;
    sar.addFile("", "SETUP.EXE", "#!/bin/sh\n");
    zip.add("SETUP.EXE", "#!/bin/sh\n");
    for (int i = 0; i < row.folders; ++i) {
        const QByteArray number = "V" + QByteArray::number(i).rightJustified(6, '0');
        const QByteArray name = number + QByteArray(row.nameLength - number.size(), 'N');
        if (row.zip)
            zip.addDirectory("INSTALL/" + name + '/');
        else if (row.asNames)
            sar.addDirectory("INSTALL", name);
        else
            sar.addDirectory("INSTALL\\" + name, "");
    }
    s.putVolumes({row.zip ? zip.build() : sar.build()}, row.zip ? "ZIP" : "SAR");
    ASSERT_TRUE(s.engine.Execute(0));
    EXPECT_TRUE(madeAhead.fileThere);
    EXPECT_LE(madeAhead.folders, int(TCustomFilesystemRestore::FoldersMadeAheadAtMost));
    EXPECT_LE(madeAhead.characters, TCustomFilesystemRestore::FolderPathsMadeAheadAtMost + madeAhead.longest);
    EXPECT_EQ(QDir(s.root + QStringLiteral("/INSTALL")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
              row.folders);
}

INSTANTIATE_TEST_SUITE_P(TCustomFilesystemRestore, FoldersMadeAhead, testing::ValuesIn(MadeAheadCases),
                         [](const testing::TestParamInfo<MadeAheadCase> &row) { return std::string(row.param.name); });

namespace {

// What another user of the station puts in place of a folder the run made, having renamed it away.
enum class PutInPlace { LinkOutside, OtherFolder };

struct ReplacedFolderCase
{
    const char *name;
    const char *folder; // the folder the run made, which is replaced
    // What the run lets go of before the folder is replaced: nothing; its names (kept in 4 KB, 300 folders made
    // beside it); or, with the budget as it is, 10,000 folders of long names made beside it.
    enum { Nothing, Names, LongNamesBeside } forgotten;
    PutInPlace putInPlace;
    const char *next;   // what the archive makes in it next: a file, or a folder and a file in it
    const char *named;  // the folder the message names
    const char *failed; // the file or folder that cannot be made
};

// Between the folder's first file and what comes next, files in 20 other folders: it is no longer held open.
const ReplacedFolderCase ReplacedFolderCases[] = {
    {"LinkNextFile", "NEU", ReplacedFolderCase::Nothing, PutInPlace::LinkOutside, "B.DAT", "NEU", "NEU\\B.DAT"},
    {"LinkNextFolder", "NEU", ReplacedFolderCase::Nothing, PutInPlace::LinkOutside, "SUB\\C.DAT", "NEU", "NEU\\SUB"},
    {"AnotherFolder", "NEU", ReplacedFolderCase::Nothing, PutInPlace::OtherFolder, "B.DAT", "NEU", "NEU\\B.DAT"},
    // Reached from the nearest folder that was there before the run, through two more the run made.
    {"LinkDeeper", "P\\Q\\NEU", ReplacedFolderCase::Nothing, PutInPlace::LinkOutside, "B.DAT", "P\\Q\\NEU",
     "P\\Q\\NEU\\B.DAT"},
    // Its spelling and the names made beside it forgotten: reached as made all the same.
    {"LinkOnceForgotten", "P\\NEU", ReplacedFolderCase::Names, PutInPlace::LinkOutside, "B.DAT", "P\\NEU",
     "P\\NEU\\B.DAT"},
    {"LinkDeeperOnceForgotten", "P\\Q\\NEU", ReplacedFolderCase::Names, PutInPlace::LinkOutside, "SUB\\C.DAT",
     "P\\Q\\NEU", "P\\Q\\NEU\\SUB"},
    // Made in a folder that was there before the run, beside many more: what it takes to reach it is kept.
    {"LinkBesideManyLongNames", "NEU", ReplacedFolderCase::LongNamesBeside, PutInPlace::LinkOutside, "B.DAT", "NEU",
     "NEU\\B.DAT"},
};

class ReplacedFolder : public testing::TestWithParam<ReplacedFolderCase>
{
};

} // namespace

TEST_P(ReplacedFolder, FailsNamingItAndNothingIsMadeThere)
{
    // Between two files in a folder the run made, someone who may write the tree renames it away and puts
    // something else in its place: nothing is made there, nor through it, and the run fails naming the folder.
    const ReplacedFolderCase &row = GetParam();
    Station s;
    std::optional<Forgetful> forgetful;
    if (row.forgotten == ReplacedFolderCase::Names)
        forgetful.emplace(s);
    const QString outside = testenv::root() + QStringLiteral("/fremd");
    ASSERT_TRUE(QDir().mkpath(outside));
    const QByteArray folder = row.folder;
    SarWriter w;
    w.addFile(folder, "A.DAT", "a");
    const QByteArray beside = folder.contains('\\') ? folder.left(folder.lastIndexOf('\\') + 1) : QByteArray();
    for (int i = 0; row.forgotten == ReplacedFolderCase::Names && i < 300; ++i)
        w.addDirectory(beside + "F" + QByteArray::number(i).rightJustified(5, '0'), "");
    for (int i = 0; row.forgotten == ReplacedFolderCase::LongNamesBeside && i < 10000; ++i)
        w.addDirectory(beside + "F" + QByteArray::number(i).rightJustified(5, '0') + QByteArray(234, 'x'), "");
    for (int i = 0; i < 20; ++i)
        w.addFile("G" + QByteArray::number(i), "X.DAT", "x");
    const QByteArray next = row.next;
    const qsizetype cut = next.lastIndexOf('\\');
    w.addFile(cut < 0 ? folder : folder + '\\' + next.left(cut), next.mid(cut + 1), "b");
    s.putVolumes({w.build()});
    const QString made =
        s.root + QLatin1Char('/') + QString::fromLatin1(folder).replace(QLatin1Char('\\'), QLatin1Char('/'));
    s.engine.OnFileDecision = [&](QObject *, const TFileSegment &segment) {
        if (segment.name == QLatin1String(next.mid(cut + 1))) {
            EXPECT_TRUE(QDir().rename(made, made + QStringLiteral(".alt")));
            if (row.putInPlace == PutInPlace::LinkOutside)
                EXPECT_TRUE(QFile::link(outside, made));
            else
                EXPECT_TRUE(QDir().mkdir(made));
        }
        return prContinue;
    };
    const QString named = QStringLiteral("c:\\zub\\") + QLatin1String(row.named);
    const QString reason = QStringLiteral("der Ordner %1 wurde inzwischen ersetzt").arg(named);
    const QString failed = QStringLiteral("c:\\zub\\") + QLatin1String(row.failed);
    GlobalInfo->Clear();
    try {
        s.engine.Execute(0);
        ADD_FAILURE() << "the run succeeded";
    } catch (const EFOpenError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Datei %1 kann nicht erstellt werden: %2").arg(failed, reason));
    } catch (const EQORException &) { // the folder
        EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("WINFS"));
        EXPECT_EQ(GlobalInfo->Number(), 1000);
        const FormatArgs params = GlobalInfo->Params().AsArray();
        ASSERT_EQ(params.size(), 2u);
        EXPECT_EQ(params[0].toString(), failed);
        EXPECT_EQ(params[1].toString(), reason);
    }
    GlobalInfo->Clear();
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    if (row.putInPlace == PutInPlace::OtherFolder) {
        EXPECT_EQ(QDir(made).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
    EXPECT_EQ(testenv::readFile(made + QStringLiteral(".alt/A.DAT")), "a"); // what it made there before stays
}

INSTANTIATE_TEST_SUITE_P(TCustomFilesystemRestore, ReplacedFolder, testing::ValuesIn(ReplacedFolderCases),
                         [](const testing::TestParamInfo<ReplacedFolderCase> &row) {
                             return std::string(row.param.name);
                         });

namespace {

// What another user of the station does to a folder the run made while the run writes there through the folder
// held open: renames it (beside it, or out of the tree) and puts something in its place, or nothing.
enum class MovedTo { Beside, OutOfTheTree };

struct HeldFolderCase
{
    const char *name;
    const char *folder; // renamed away, relative to the root: "NEU/B" or the folder it was made in, "NEU"
    MovedTo movedTo;
    std::optional<PutInPlace> putInPlace;
    // The spellings of the run's folders: kept; kept, with 30 more folders made beside B (found in a listing of
    // their folder); forgotten (the run keeps its names in 4 KB); forgotten, with 300 folders of long names beside
    // B that hold one each (a folder of them is confirmed while its listing goes on, which takes several blocks
    // of entries: it goes on with the next block after one).
    enum { Kept, KeptAmongMany, Forgotten, ForgottenAmongManyHolding } spellings;
    const char *reason;                 // why the run fails at its end
    const char *renamedAt = "F010.DAT"; // as the file of this name is written
};

const HeldFolderCase HeldFolderCases[] = {
    {"LinkBeside", "NEU/B", MovedTo::Beside, PutInPlace::LinkOutside, HeldFolderCase::Kept,
     "der Ordner c:\\zub\\NEU\\B wurde inzwischen ersetzt"},
    {"LinkBesideAmongMany", "NEU/B", MovedTo::Beside, PutInPlace::LinkOutside, HeldFolderCase::KeptAmongMany,
     "der Ordner c:\\zub\\NEU\\B wurde inzwischen ersetzt"},
    {"LinkOutOfTheTree", "NEU/B", MovedTo::OutOfTheTree, PutInPlace::LinkOutside, HeldFolderCase::Kept,
     "der Ordner c:\\zub\\NEU\\B wurde inzwischen ersetzt"},
    {"AnotherFolder", "NEU/B", MovedTo::Beside, PutInPlace::OtherFolder, HeldFolderCase::Kept,
     "der Ordner c:\\zub\\NEU\\B wurde inzwischen ersetzt"},
    {"NothingInItsPlace", "NEU/B", MovedTo::Beside, std::nullopt, HeldFolderCase::Kept,
     "der Ordner c:\\zub\\NEU\\B wurde inzwischen ersetzt"},
    {"ItsFolderReplaced", "NEU", MovedTo::Beside, PutInPlace::LinkOutside, HeldFolderCase::Kept,
     "der Ordner c:\\zub\\NEU wurde inzwischen ersetzt"},
    // Without its spelling it is found in a listing of its folder, by its name and inode: not under another name.
    {"LinkBesideSpellingForgotten", "NEU/B", MovedTo::Beside, PutInPlace::LinkOutside, HeldFolderCase::Forgotten,
     "ein Ordner in c:\\zub\\NEU wurde inzwischen ersetzt"},
    {"NothingInItsPlaceSpellingForgotten", "NEU/B", MovedTo::Beside, std::nullopt, HeldFolderCase::Forgotten,
     "ein Ordner in c:\\zub\\NEU wurde inzwischen ersetzt"},
    {"InnerLinkAmongManyHoldingSpellingsForgotten", "NEU/B/SUB", MovedTo::Beside, PutInPlace::LinkOutside,
     HeldFolderCase::ForgottenAmongManyHolding, "ein Ordner in c:\\zub\\NEU\\B wurde inzwischen ersetzt", "S5.DAT"},
    {"HoldingFolderAmongManyHoldingSpellingsForgotten", "NEU/B", MovedTo::Beside, PutInPlace::OtherFolder,
     HeldFolderCase::ForgottenAmongManyHolding, "ein Ordner in c:\\zub\\NEU wurde inzwischen ersetzt", "S5.DAT"},
};

class HeldFolder : public testing::TestWithParam<HeldFolderCase>
{
};

} // namespace

TEST_P(HeldFolder, RenamedAwayFailsTheRunAtItsEnd)
{
    // The run goes on writing into a folder it holds open after someone renamed it away: nothing is made through
    // what was put in its place, and the run reports no success.
    const HeldFolderCase &row = GetParam();
    Station s;
    std::optional<Forgetful> forgetful;
    if (row.spellings == HeldFolderCase::Forgotten || row.spellings == HeldFolderCase::ForgottenAmongManyHolding)
        forgetful.emplace(s);
    const QString outside = testenv::root() + QStringLiteral("/fremd");
    const QString away = testenv::root() + QStringLiteral("/weg");
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QDir().mkpath(away));
    SarWriter w;
    for (int i = 0; row.spellings == HeldFolderCase::KeptAmongMany && i < 30; ++i)
        w.addDirectory("NEU\\C" + QByteArray::number(i), "");
    for (int i = 0; row.spellings == HeldFolderCase::ForgottenAmongManyHolding && i < 300; ++i)
        w.addDirectory("NEU\\C" + QByteArray::number(i) + QByteArray(100, 'c'), "D");
    for (int i = 0; i < 60; ++i)
        w.addFile("NEU\\B", "F" + QByteArray::number(i).rightJustified(3, '0') + ".DAT", "b");
    for (int i = 0; i < 10; ++i)
        w.addFile("NEU\\B\\SUB", "S" + QByteArray::number(i) + ".DAT", "s");
    s.putVolumes({w.build()});
    const QString folder = s.root + QLatin1Char('/') + QLatin1String(row.folder);
    const QString movedTo = row.movedTo == MovedTo::Beside ? folder + QStringLiteral(".moved")
                                                           : away + QLatin1Char('/') + QFileInfo(folder).fileName();
    s.engine.OnFileDecision = [&](QObject *, const TFileSegment &segment) {
        if (segment.name == QLatin1String(row.renamedAt)) {
            EXPECT_TRUE(QDir().rename(folder, movedTo));
            if (row.putInPlace == PutInPlace::LinkOutside) {
                EXPECT_TRUE(QFile::link(outside, folder));
            } else if (row.putInPlace == PutInPlace::OtherFolder) {
                EXPECT_TRUE(QDir().mkdir(folder));
            }
        }
        return prContinue;
    };
    try {
        s.engine.Execute(0);
        ADD_FAILURE() << "the run succeeded";
    } catch (const ERestoreError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Stream-Schreibfehler: ") + QString::fromUtf8(row.reason));
    }
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

INSTANTIATE_TEST_SUITE_P(TCustomFilesystemRestore, HeldFolder, testing::ValuesIn(HeldFolderCases),
                         [](const testing::TestParamInfo<HeldFolderCase> &row) { return std::string(row.param.name); });

namespace {

// Another process renames a folder that was there before the run while the run writes files into it, files that
// the folder holds already in another spelling.
struct NeighbourRenameCase
{
    const char *name;
    const char *renamedTo; // the folder's new name
    const char *laterIn;   // how the archive names the folder of the files that come after the rename
    bool renamedBack;      // to its old name once the run ended
    int foldersBetween;    // folders the archive writes into meanwhile (more than the run holds open: not held)
};

const NeighbourRenameCase NeighbourRenameCases[] = {
    // Held open: the later files go into the folder itself, under the names it has.
    {"CaseOnlyOldName", "d00000", "D00000", false, 3},
    {"CaseOnlyNewName", "d00000", "d00000", false, 3},
    {"AwayAndBack", "Neu00000", "D00000", true, 3},
    // Found again by its path: in its new spelling, or made anew.
    {"CaseOnlyNotHeld", "d00000", "D00000", false, 20},
    {"AwayAndBackNotHeld", "Neu00000", "D00000", true, 20},
};

void PrintTo(const NeighbourRenameCase &c, std::ostream *os)
{
    *os << c.name;
}

class NeighbourRename : public testing::TestWithParam<NeighbourRenameCase>
{
};

} // namespace

TEST_P(NeighbourRename, NoFolderGetsASecondSpellingOfAName)
{
    const NeighbourRenameCase &row = GetParam();
    Station s;
    const QString install = s.root + QStringLiteral("/INSTALL");
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(
            testenv::writeFile(install + QStringLiteral("/D00000/Datei%1.Dat").arg(i, 4, 10, QLatin1Char('0')), "alt"));
    }
    SarWriter w;
    w.addFile("INSTALL\\D00000", "DATEI0000.DAT", "neu");
    for (int k = 0; k < row.foldersBetween; ++k)
        w.addFile("INSTALL\\Z" + QByteArray::number(k), "Z.DAT", "z");
    for (int i = 10; i < 20; ++i)
        w.addFile("INSTALL\\" + QByteArray(row.laterIn), "DATEI00" + QByteArray::number(i) + ".DAT", "neu");
    s.putVolumes({w.build()});
    const QString renamed = install + u'/' + QLatin1String(row.renamedTo);
    s.engine.OnFileDecision = [&](QObject *, const TFileSegment &segment) {
        if (segment.name == QLatin1String("Z.DAT") && !QFileInfo::exists(renamed)) {
            EXPECT_TRUE(QDir().rename(install + QStringLiteral("/D00000"), renamed));
        }
        return prContinue;
    };
    try {
        EXPECT_TRUE(s.engine.Execute(0));
    } catch (const EQORException &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    if (row.renamedBack)
        (void)QDir().rename(renamed, install + QStringLiteral("/D00000"));
    // Every name once in its folder, without regard to case.
    QStringList paths;
    for (const QString &entry : s.tree())
        paths.append(entry.section(QLatin1Char(' '), 0, 0).toUpper());
    EXPECT_EQ(paths.size(), QSet<QString>(paths.begin(), paths.end()).size()) << s.tree().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(TCustomFilesystemRestore, NeighbourRename, testing::ValuesIn(NeighbourRenameCases),
                         [](const testing::TestParamInfo<NeighbourRenameCase> &row) {
                             return std::string(row.param.name);
                         });

TEST(TCustomFilesystemRestore, AFolderRenamedToTheNameOfOneBeingMadeIsNotJoinedByASecondSpelling)
{
    // Just as the run makes "ORDNER" in a folder that was there before it, another process renames a folder of
    // its own there to "ordner": the run fails, as on Windows, and leaves no second spelling.
    Station s;
    const QString install = s.root + QStringLiteral("/INSTALL");
    ASSERT_TRUE(testenv::writeFile(install + QStringLiteral("/Fremd/x"), "x"));
    SarWriter w;
    w.addFile("INSTALL\\ORDNER", "A.DAT", "a");
    s.putVolumes({w.build()});
    station::beforeNextMkdirat = [&] {
        EXPECT_TRUE(QDir().rename(install + QStringLiteral("/Fremd"), install + QStringLiteral("/ordner")));
    };
    GlobalInfo->Clear();
    EXPECT_THROW(s.engine.Execute(0), EQORException);
    EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("WINFS"));
    EXPECT_EQ(GlobalInfo->Number(), 1000);
    const FormatArgs params = GlobalInfo->Params().AsArray();
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].toString(), QStringLiteral("c:\\zub\\INSTALL\\ORDNER"));
    EXPECT_EQ(params[1].toString(), QStringLiteral("eine Datei dieses Namens ist vorhanden"));
    GlobalInfo->Clear();
    EXPECT_EQ(s.tree(), QStringList({"INSTALL/", "INSTALL/ordner/", "INSTALL/ordner/x 1"}));
}

// ---- Damage table: single volume (verified first) ----

namespace {

const QString VerifyFailed =
    QStringLiteral("Fehler beim Verifizieren der Archivdatei:\r\nDie Datei scheint defekt zu sein");
const QString NotWritten = QStringLiteral("\r\nDie Datei INSTALL\\DATEN\\TIEF\\kunden.dat wurde nicht geschrieben.");

struct DamageCase
{
    const char *name;
    std::function<QByteArray(SarWriter &)> build; // damages the writer and returns the volume
    const char *exception;
    QString text;
    QStringList tree; // what is left below the root
};

const QStringList BeforeKunden = {"INSTALL/", "INSTALL/DATEN/", "INSTALL/DATEN/TIEF/", "INSTALL/SETUP.EXE 200000"};
const QStringList Refused = {}; // names are checked with the archive, before anything is written

void PrintTo(const DamageCase &c, std::ostream *os)
{
    *os << c.name;
}

std::vector<DamageCase> damageCases()
{
    const auto plain = [](SarWriter &w) { return w.build(); };
    const auto kunden = [](SarWriter &w) -> SarEntry & { return w.entries[2]; };
    return {
        {"HeaderShort", [](SarWriter &w) { return w.build().left(200); }, "EBackupError", VerifyFailed, {}},
        {"HeaderMagic",
         [=](SarWriter &w) {
             w.magic = "QORB";
             return plain(w);
         },
         "EBackupError",
         VerifyFailed,
         {}},
        {"HeaderLength",
         [=](SarWriter &w) {
             w.headerLength = 278;
             return plain(w);
         },
         "EBackupError",
         VerifyFailed,
         {}},
        {"FileLength",
         [=](SarWriter &w) {
             kunden(w).fileLength = 332;
             return plain(w);
         },
         "EBackupError",
         VerifyFailed,
         {}},
        {"FileTag",
         [=](SarWriter &w) {
             kunden(w).fileTag = "FILF";
             return plain(w);
         },
         "EBackupError",
         VerifyFailed,
         {}},
        {"DendLength",
         [=](SarWriter &w) {
             kunden(w).dendLength = 16;
             return plain(w);
         },
         "EBackupError",
         VerifyFailed,
         {}},
        {"DataLength7",
         [=](SarWriter &w) {
             kunden(w).dataLength = 7;
             return plain(w);
         },
         "EBackupError",
         VerifyFailed,
         {}},
        {"DataLength0",
         [=](SarWriter &w) {
             kunden(w).dataLength = 0;
             return plain(w);
         },
         "EBackupError",
         VerifyFailed,
         {}},
        {"DataLengthNegative",
         [=](SarWriter &w) {
             kunden(w).dataLength = -100;
             return plain(w);
         },
         "EBackupError",
         VerifyFailed,
         {}},
        {"DataBeyondEnd",
         [=](SarWriter &w) {
             kunden(w).dataLength = 1 << 30;
             return plain(w);
         },
         "EBackupError",
         VerifyFailed,
         {}},
        {"Truncated",
         [](SarWriter &w) {
             const QByteArray b = w.build();
             return b.left(b.size() - 3000);
         },
         "EBackupError",
         VerifyFailed,
         {}},
        {"TruncatedInHeader",
         [](SarWriter &w) { return w.build().left(277 + 333 + 4); },
         "EBackupError",
         VerifyFailed,
         {}},
        {"WrongVolumeNumber",
         [](SarWriter &w) { return w.header(2) + w.segments(); },
         "ERestoreError",
         "Falsches Archiv.",
         {}},
        {"DendSum",
         [=](SarWriter &w) {
             kunden(w).sum = 0xDEADBEEF;
             return plain(w);
         },
         "ERestoreError", QStringLiteral("Prüfsummenfehler bei Datei INSTALL\\DATEN\\TIEF\\kunden.dat") + NotWritten,
         BeforeKunden},
        {"FlippedDeflate",
         [=](SarWriter &w) {
             kunden(w).flipDeflateByte = true;
             return plain(w);
         },
         "EZlibError", QStringLiteral("Fehler der Komprimierungsroutinen: -3") + NotWritten, BeforeKunden},
        {"StreamCut",
         [=](SarWriter &w) {
             kunden(w).cutStream = 100;
             return plain(w);
         },
         "EZlibError", QStringLiteral("Fehler der Komprimierungsroutinen: -5") + NotWritten, BeforeKunden},
        {"BytesAfterStream",
         [=](SarWriter &w) {
             kunden(w).trailing = "junk";
             return plain(w);
         },
         "EZlibError", QStringLiteral("Fehler der Komprimierungsroutinen: -3") + NotWritten, BeforeKunden},
        {"PresetDictionary",
         [=](SarWriter &w) {
             // FDICT set: zlib asks for a dictionary that no archive can hand over.
             kunden(w).stream = QByteArray("\x78\xBB\x00\x00\x00\x01", 6) + rawDeflate(kunden(w).contents);
             return plain(w);
         },
         "EZlibError", QStringLiteral("Fehler der Komprimierungsroutinen: 2") + NotWritten, BeforeKunden},
        {"TrailerCutAfterAFullBuffer",
         [=](SarWriter &w) {
             // The data ends exactly as the output buffer fills, and the rest of the output is still pending.
             kunden(w).contents = QByteArray("Kunde 1\r\n").repeated(7215).left(64936) + QByteArray(634, 'A');
             kunden(w).cutStream = 4;
             return plain(w);
         },
         "EZlibError", QStringLiteral("Fehler der Komprimierungsroutinen: -5") + NotWritten, BeforeKunden},
        {"GrowsBeyondItsSize",
         [=](SarWriter &w) {
             kunden(w).size = 1000;
             return plain(w);
         },
         "ERestoreError", QStringLiteral("Prüfsummenfehler bei Datei INSTALL\\DATEN\\TIEF\\kunden.dat") + NotWritten,
         BeforeKunden},
        // A small file is checked while the next ones are read: its failure reads the same and stops the run
        // before anything after it is written.
        {"SmallFileSum",
         [](SarWriter &w) {
             w.entries[4].sum = 0xDEADBEEF;
             return w.build();
         },
         "ERestoreError",
         QStringLiteral("Prüfsummenfehler bei Datei \\leer2.txt\r\nDie Datei \\leer2.txt wurde nicht geschrieben."),
         [] {
             QStringList tree = BeforeKunden + QStringList{"INSTALL/DATEN/TIEF/kunden.dat 70000", "leer.txt 0"};
             tree.sort();
             return tree;
         }()},
        // The verification refuses what the restore would refuse, before anything is written.
        {"UnknownSegment",
         [=](SarWriter &w) {
             kunden(w).extraSegment = QByteArray("XXXX\x08\x00\x00\x00", 8);
             return plain(w);
         },
         "EBackupError",
         VerifyFailed,
         {}},
        {"UnknownFileSystem",
         [=](SarWriter &w) {
             kunden(w).fileSystem = "abc";
             return plain(w);
         },
         "EFSFactoryError",
         "Unbekanntes Filesystem: abc",
         {}},
        {"DirectoryNamedLikeTheFileBefore",
         [](SarWriter &w) {
             w.addFile("", "SPAET.DAT", "x");
             w.addDirectory("", "SPAET.DAT");
             return w.build();
         },
         "EQORException", QStringLiteral("QOR-Exception: WINFS.1000\r\nDatei: \r\nStatus: 0/0"),
         [] {
             QStringList tree = InstallTree + QStringList{"SPAET.DAT 1"};
             tree.sort();
             return tree;
         }()},
        {"FileNamedLikeTheDirectoryBefore",
         [](SarWriter &w) {
             w.addFile("", "INSTALL", "x");
             return w.build();
         },
         "EFOpenError", QStringLiteral("Datei c:\\zub\\INSTALL kann nicht erstellt werden: ist ein Verzeichnis"),
         InstallTree},
        {"HostileDirectory",
         [](SarWriter &w) {
             w.entries[2].directory = "..\\..\\x";
             return w.build();
         },
         "EFileSysError", QStringLiteral("Ungültiger Pfad oder Dateiname: ..\\..\\x"), Refused},
        {"HostileName",
         [](SarWriter &w) {
             w.entries[2].name = "..";
             return w.build();
         },
         "EFileSysError", QStringLiteral("Ungültiger Pfad oder Dateiname: .."), Refused},
        {"FileWithoutName",
         [](SarWriter &w) {
             w.entries[2].name = "";
             return w.build();
         },
         "EFileSysError", QStringLiteral("Ungültiger Pfad oder Dateiname: INSTALL\\DATEN\\TIEF\\"), Refused},
        {"SlashInName",
         [](SarWriter &w) {
             w.entries[2].name = "../../evil";
             return w.build();
         },
         "EFileSysError", QStringLiteral("Ungültiger Pfad oder Dateiname: ../../evil"), Refused},
        {"ControlCharacterInName",
         [](SarWriter &w) {
             w.entries[2].name = "kunden\x1F.dat";
             return w.build();
         },
         "EFileSysError", QStringLiteral("Ungültiger Pfad oder Dateiname: kunden\x1F.dat"), Refused},
        {"DriveInDirectory",
         [](SarWriter &w) {
             w.entries[2].directory = "c:\\etc";
             return w.build();
         },
         "EFileSysError", QStringLiteral("Ungültiger Pfad oder Dateiname: c:\\etc"), Refused},
        // So are names the disk cannot hold (counted in the bytes of the disk's encoding: "\xE4" is one byte
        // in the archive and two on the disk) and names that Windows reads as others.
        {"DirectoryPieceOf256Bytes",
         [](SarWriter &w) {
             w.entries[2].directory = QByteArray(256, 'd');
             return w.build();
         },
         "EFileSysError", QStringLiteral("Ungültiger Pfad oder Dateiname: ") + QString(256, u'd') + "\\kunden.dat",
         Refused},
        {"DirectoryPieceOf256BytesOnTheDisk",
         [](SarWriter &w) {
             w.entries[2].directory = "INSTALL\\" + QByteArray(128, '\xE4');
             return w.build();
         },
         "EFileSysError",
         QStringLiteral("Ungültiger Pfad oder Dateiname: INSTALL\\") + QString(128, u'ä') + "\\kunden.dat", Refused},
        {"DirectoryThatWindowsReadsAsTheParents",
         [](SarWriter &w) {
             w.entries[2].directory = "INSTALL\\.. \\.. .";
             return w.build();
         },
         "EFileSysError", QStringLiteral("Ungültiger Pfad oder Dateiname: INSTALL\\.. \\.. ."), Refused},
        {"NameWithATrailingDotAfterTheNameWithout",
         [](SarWriter &w) {
             w.addFile("NEU", "A.TXT", "erste");
             w.addFile("NEU", "A.TXT.", "zweite");
             return w.build();
         },
         "EFileSysError", QStringLiteral("Ungültiger Pfad oder Dateiname: A.TXT."), Refused},
        {"NameWithATrailingBlankAfterTheNameWithout",
         [](SarWriter &w) {
             w.addFile("NEU", "A.TXT", "erste");
             w.addFile("NEU", "A.TXT ", "zweite");
             return w.build();
         },
         "EFileSysError", QStringLiteral("Ungültiger Pfad oder Dateiname: A.TXT "), Refused},
    };
}

class Damage : public testing::TestWithParam<DamageCase>
{
};

} // namespace

TEST_P(Damage, FailsWithItsTextAndLeavesNoIncompleteFile)
{
    const DamageCase &c = GetParam();
    Station s;
    SarWriter w = installArchive();
    s.putVolumes({c.build(w)});
    QString className, text;
    {
        station::Watchdog guard(c.name, 20);
        try {
            s.engine.Execute(0);
        } catch (const Exception &e) {
            className = e.className();
            text = e.message();
        }
    }
    EXPECT_EQ(className, c.exception);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(s.tree(), c.tree);
    EXPECT_TRUE(s.strayFiles().isEmpty()) << s.strayFiles().join(' ').toStdString();
    EXPECT_FALSE(s.progress.visible);
}

INSTANTIATE_TEST_SUITE_P(TCustomFilesystemRestore, Damage, testing::ValuesIn(damageCases()),
                         [](const testing::TestParamInfo<DamageCase> &row) { return std::string(row.param.name); });
