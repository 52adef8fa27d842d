// TZip: the end record search, the central directory of archives made here and by other tools, disk numbers
// from volume labels, and joining spanned disks (own writer and Info-ZIP's split archives).
#include "general/filesystem/zip.h"

#include "tests/support/sarwriter.h"
#include "tests/support/testenv.h"
#include "tests/support/zipwriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace tarvos::test;

namespace {

// Drive "a:" as a removable drive whose disk the test changes: each disk is a folder with a label.
class RemovableDrive
{
public:
    // Builds one folder per disk under the test root and inserts disk 1 before the probes are
    // installed, so the first label query already sees "PKBACK# 001". Paths on a: report a
    // different drive type from all other paths and return the current label; other paths get an
    // empty label.
    explicit RemovableDrive(int disks)
    {
        for (int n = 1; n <= disks; ++n)
            m_dirs.append(testenv::root() + QStringLiteral("/disk%1").arg(n));
        for (const QString &dir : m_dirs)
            QDir().mkpath(dir);
        insert(1);
        SetZipDriveProbe(
            {[](const QString &path) { return path.startsWith(QLatin1String("a:"), Qt::CaseInsensitive) ? 2 : 3; },
             [this](const QString &path) -> std::optional<QString> {
                 if (!path.startsWith(QLatin1String("a:"), Qt::CaseInsensitive))
                     return QString();
                 return m_label;
             }});
        // Every prompt is recorded and must carry flags 65. Answering 1 swaps in the requested
        // disk first, so TZip finds it mapped when it reads again; an empty queue or a 0 returns 2
        // without changing disks.
        SetMessageBoxCallback([this](const QString &text, const QString &, int flags) {
            prompts.append(text);
            EXPECT_EQ(flags, 65);
            if (answers.isEmpty())
                return 2;
            const int disk = answers.takeFirst();
            if (disk == 0)
                return 2;
            insert(disk);
            return 1;
        });
    }
    // Clears both hooks, since the installed lambdas capture this and would dangle for any later
    // test.
    ~RemovableDrive()
    {
        SetZipDriveProbe({});
        SetMessageBoxCallback({});
    }

    // Disks are counted from 1 and must lie within the count given to the constructor. The label
    // is zero-padded to three digits, so insert(2) maps a: to disk2 and sets "PKBACK# 002".
    void insert(int disk)
    {
        testenv::mapDrive(QLatin1Char('a'), m_dirs[disk - 1]);
        m_label = QStringLiteral("PKBACK# %1").arg(disk, 3, 10, QLatin1Char('0'));
    }
    // ASSERT_TRUE is allowed here because the function returns void; a failed write ends only this
    // call, not the calling test.
    void put(int disk, const QString &name, const QByteArray &bytes)
    {
        ASSERT_TRUE(testenv::writeFile(m_dirs[disk - 1] + QLatin1Char('/') + name, bytes));
    }
    // Changes only the reported label, not the mapped folder, so one file can be read under any
    // label.
    void setLabel(const QString &label) { m_label = label; }

    QStringList prompts;
    QList<int> answers; // disk to insert on each prompt; 0 (or none left) answers Cancel

private:
    QStringList m_dirs;
    QString m_label;
};

// Writes into the folder behind drive c: and returns the Windows-style path that TZip is given.
QString onC(const QString &name, const QByteArray &bytes)
{
    EXPECT_TRUE(testenv::writeFile(testenv::driveC() + QLatin1Char('/') + name, bytes));
    return QStringLiteral("c:\\") + name;
}

// A fixed seed and a linear congruential step make the bytes the same on every run, so archives
// built from them compare byte for byte. Only the top byte of each state is kept.
QByteArray noise(int size)
{
    QByteArray out(size, '\0');
    quint32 x = 12345;
    for (char &c : out) {
        x = x * 1103515245 + 12345;
        c = char(x >> 24);
    }
    return out;
}

// The 30000 noise bytes make the first member large enough that a 12000-byte split gives three
// disks. The folder entry is stored with method 0 and attributes 0x10, which
// ReadsTheCentralDirectory reads back.
ZipWriter threeMembers()
{
    ZipWriter w;
    w.add("INSTALL/SETUP.EXE", noise(30000));
    w.add("readme.txt", "hello zip");
    w.add("DATA/", "").method = 0;
    w.members.last().externalAttributes = 0x10;
    w.comment = "archive comment";
    return w;
}

} // namespace

// Seven 0xEE bytes in front of the archive shift every offset; the expected dataOffset of 7 shows
// that TZip allows for them.
TEST(TZip, ReadsTheCentralDirectory)
{
    TZip z;
    bool changed = false;
    z.OnContentsChanged = [&](TZip *) { changed = true; };
    z.Open(onC(QStringLiteral("a.zip"), QByteArray(7, '\xEE') + threeMembers().build()));
    EXPECT_TRUE(changed);
    ASSERT_EQ(z.entries().size(), 3);
    // Stored '/' separators come back as '\\'.
    EXPECT_EQ(z.entries()[0].name, "INSTALL\\SETUP.EXE");
    EXPECT_EQ(z.entries()[2].name, "DATA\\");
    EXPECT_EQ(z.entries()[2].header.externalAttributes(), 0x10u);
    EXPECT_EQ(z.comment(), "archive comment");
    EXPECT_FALSE(z.IsSpanned());
    EXPECT_TRUE(z.oemNames());    // host byte 0: MS-DOS
    EXPECT_EQ(z.dataOffset(), 7); // bytes in front of the archive are counted
}

// Without the 0x0800 flag the name byte is decoded as an OEM code page. With the flag, and host 3
// instead of 0, the same name is taken as UTF-8 and oemNames() turns false.
TEST(TZip, DecodesOemAndUtf8Names)
{
    ZipWriter w;
    w.add("\x81"
          "ber.txt",
          "x"); // CP 850: ü
    TZip z;
    z.Open(onC(QStringLiteral("oem.zip"), w.build()));
    EXPECT_EQ(z.entries()[0].name, QStringLiteral("über.txt"));

    ZipWriter u;
    u.add("\xC3\xBC"
          "ber.txt",
          "x")
        .flags = 0x0800;
    u.members[0].hostSystem = 3;
    z.Open(onC(QStringLiteral("utf8.zip"), u.build()));
    EXPECT_FALSE(z.oemNames());
    EXPECT_EQ(z.entries()[0].name, QStringLiteral("über.txt"));
}

// The expected messages are German because TZip reports its errors in German.
TEST(TZip, RefusesWhatIsNoArchive)
{
    const QString invalid = QStringLiteral("\"c:\\short.zip\"\nist keine gültige Archivdatei.");
    TZip z;
    try {
        // 21 bytes are one fewer than the 22-byte end record, so no end record can be found.
        z.Open(onC(QStringLiteral("short.zip"), QByteArray(21, '\0')));
        FAIL() << "no exception";
    } catch (const ZipException &e) {
        EXPECT_EQ(e.message(), invalid);
    }

    // The end record lies outside the searched window behind a comment of 65514 bytes or more.
    ZipWriter w = threeMembers();
    // The end record and its comment make 22 + 65514 = 65536 bytes, one more than the searched
    // window; with 65513 they make 65535 and still fit.
    w.comment = QByteArray(65514, 'c');
    EXPECT_THROW(z.Open(onC(QStringLiteral("long.zip"), w.build())), ZipException);
    w.comment = QByteArray(65513, 'c');
    z.Open(onC(QStringLiteral("fits.zip"), w.build()));
    EXPECT_EQ(z.entries().size(), 3);

    QByteArray bad = threeMembers().build();
    // Changing the fourth signature byte to 9 makes reading the last directory entry fail, and the
    // entries that were already read are discarded.
    bad[bad.lastIndexOf(QByteArray("PK\x01\x02", 4)) + 3] = 9; // the last directory entry's signature
    try {
        z.Open(onC(QStringLiteral("bad.zip"), bad));
        FAIL() << "no exception";
    } catch (const ZipException &e) {
        EXPECT_EQ(e.message(), "Error reading CentralFileHeader.");
        EXPECT_TRUE(z.entries().isEmpty());
    }
}

// A name that does not exist is created as a 22-byte archive holding only the end signature and
// zeros.
TEST(TZip, OpeningAMissingNameCreatesAnEmptyArchive)
{
    // The result is unused; the call only prepares drive c: before Open writes there.
    testenv::driveC();
    TZip z;
    z.Open(QStringLiteral("c:\\new.zip"));
    const QByteArray bytes = testenv::readFile(testenv::driveC() + QStringLiteral("/new.zip"));
    EXPECT_EQ(bytes, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    EXPECT_TRUE(z.entries().isEmpty());
}

// Only a "PKBACK# " label followed by digits yields a number, and the digits need no padding ("12"
// gives 12). Any other label, a missing file or a drive that is not removable gives 0.
TEST(TZip, VolumeNumberComesFromTheLabel)
{
    RemovableDrive drive(1);
    drive.put(1, QStringLiteral("x.zip"), "x");
    const struct
    {
        const char *label;
        int number;
    } rows[] = {
        {"PKBACK# 003", 3}, {"PKBACK# 12", 12}, {"PKBACK# A01", 0}, {"BACKUP 001", 0}, {"", 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        drive.setLabel(QString::fromLatin1(row.label));
        EXPECT_EQ(TZip::volumeNumber(QStringLiteral("a:\\x.zip")), row.number);
    }
    EXPECT_EQ(TZip::volumeNumber(QStringLiteral("a:\\missing.zip")), 0);
    EXPECT_EQ(TZip::volumeNumber(onC(QStringLiteral("x.zip"), "x")), 0); // a fixed disk
}

// Disk 2 is inserted first, so Open has to ask for the last disk; the answer 3 lets it read the
// central directory from there.
TEST(TZip, JoinsThreeDisksIntoTheSingleFileArchive)
{
    const ZipWriter w = threeMembers();
    const QList<QByteArray> disks = w.buildSpanned(12000);
    ASSERT_EQ(disks.size(), 3);
    RemovableDrive drive(3);
    for (int n = 1; n <= 3; ++n)
        drive.put(n, QStringLiteral("INST001.ZIP"), disks[n - 1]);

    drive.insert(2);
    drive.answers = {3}; // "insert the last disk"
    TZip z;
    z.Open(QStringLiteral("a:\\INST001.ZIP"));
    ASSERT_TRUE(z.IsSpanned());
    EXPECT_EQ(z.entries().size(), 3);
    EXPECT_EQ(drive.prompts.value(0), QStringLiteral("Dies ist [ Medium 2 ] einer aufgeteilten Archivdatei.\n"
                                                     "Bitte die letzte Disk der Archivdatei einlegen\n"
                                                     "und mit [ OK ] bestätigen ..."));

    // Join then asks for disks 1, 2 and 3 in order, and its output must equal the unsplit archive
    // byte for byte. The last progress value must match the joined size.
    drive.prompts.clear();
    drive.answers = {1, 2, 3};
    qint64 lastDone = 0;
    z.OnMergeProgress = [&](TZip *, const QString &, qint64 done, qint64) { lastDone = done; };
    testenv::driveC();
    EXPECT_TRUE(z.Join(QStringLiteral("c:\\joined.zip")));
    EXPECT_EQ(drive.prompts.value(0), QStringLiteral("Bitte [ Medium 1 ] der Archivdatei einlegen\n"
                                                     "und anschließend mit [ OK ] bestätigen ..."));
    const QByteArray joined = testenv::readFile(testenv::driveC() + QStringLiteral("/joined.zip"));
    EXPECT_EQ(joined, w.build());
    EXPECT_EQ(lastDone, joined.size());
}

// Three refusals: the archive is not spanned, the target is on the removable drive, and the first
// prompt is declined.
TEST(TZip, JoinRefusesWhatItCannotJoin)
{
    RemovableDrive drive(1);
    drive.put(1, QStringLiteral("one.zip"), threeMembers().build());
    TZip z;
    z.Open(QStringLiteral("a:\\one.zip"));
    try {
        (void)z.Join(QStringLiteral("c:\\x.zip"));
        FAIL();
    } catch (const ZipException &e) {
        EXPECT_EQ(e.message(), "Es handelt sich nicht um eine verteilte Archivdatei.");
    }

    // With a 30000-byte split, disks[1] is still a disk of a spanned archive; it is written to
    // disk 1's folder under another name.
    const QList<QByteArray> disks = threeMembers().buildSpanned(30000);
    drive.put(1, QStringLiteral("span.zip"), disks[1]);
    z.Open(QStringLiteral("a:\\span.zip"));
    ASSERT_TRUE(z.IsSpanned());
    try {
        (void)z.Join(QStringLiteral("a:\\x.zip"));
        FAIL();
    } catch (const ZipException &e) {
        EXPECT_EQ(e.message(), "Verteilte Archivdateien können nur auf Festplatten zusammengefügt werden.");
    }
    // Declining the first prompt ends the join quietly.
    drive.answers = {};
    // Without answers the first prompt returns Cancel; Join gives false and leaves no file behind.
    EXPECT_FALSE(z.Join(QStringLiteral("c:\\declined.zip")));
    EXPECT_FALSE(QFile::exists(testenv::driveC() + QStringLiteral("/declined.zip")));
}

// The external zip tool stores (-0) and splits at 64k; the archive joined here must then pass
// unzip's test.
TEST(TZip, JoinsInfoZipSplitArchives)
{
    const QString work = testenv::root() + QStringLiteral("/infozip");
    QByteArray big;
    // The numbers give a deterministic text large enough to need at least three parts.
    for (int i = 0; i < 40000; ++i)
        big.append(QByteArray::number(i * 7919 % 100003));
    ASSERT_TRUE(testenv::writeFile(work + QStringLiteral("/src/big.txt"), big));
    ASSERT_TRUE(testenv::writeFile(work + QStringLiteral("/src/small.txt"), "small"));
    QProcess zipTool;
    zipTool.setWorkingDirectory(work + QStringLiteral("/src"));
    zipTool.start(QStringLiteral("zip"),
                  {QStringLiteral("-q"), QStringLiteral("-0"), QStringLiteral("-s"), QStringLiteral("64k"),
                   QStringLiteral("../out.zip"), QStringLiteral("big.txt"), QStringLiteral("small.txt")});
    ASSERT_TRUE(zipTool.waitForFinished(30000));
    ASSERT_EQ(zipTool.exitCode(), 0) << zipTool.readAllStandardError().constData();
    const QStringList parts = QDir(work).entryList({QStringLiteral("out.z*")}, QDir::Files, QDir::Name);
    ASSERT_GE(parts.size(), 3) << parts.join(QLatin1Char(' ')).toStdString();
    // out.z01, out.z02, ..., out.zip: the last disk is out.zip.
    QStringList ordered = parts.filter(QStringLiteral(".z0"));
    ordered.append(QStringLiteral("out.zip"));
    RemovableDrive drive(int(ordered.size()));
    for (int n = 1; n <= ordered.size(); ++n)
        drive.put(n, QStringLiteral("INST001.ZIP"), testenv::readFile(work + QLatin1Char('/') + ordered[n - 1]));

    // As on a real drive, the last disk is inserted when the archive is opened.
    drive.insert(int(ordered.size()));
    TZip z;
    z.Open(QStringLiteral("a:\\INST001.ZIP"));
    ASSERT_TRUE(z.IsSpanned());
    for (int n = 1; n <= ordered.size(); ++n)
        drive.answers.append(n);
    testenv::driveC();
    EXPECT_TRUE(z.Join(QStringLiteral("c:\\joined.zip")));

    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), testenv::driveC() + QStringLiteral("/joined.zip")});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardOutput().constData();
}

// For each row a symbolic link, hard link or fifo is planted at the target name, pointing to a
// file outside drive c:.
TEST(TZip, MakesItsFilesNewWhateverStandsAtTheirNames)
{
    // Another user put something at the name of the joined archive, or of the new empty one, beforehand.
    const QList<QByteArray> disks = threeMembers().buildSpanned(12000);
    ASSERT_EQ(disks.size(), 3);
    RemovableDrive drive(3);
    for (int n = 1; n <= 3; ++n)
        drive.put(n, QStringLiteral("INST001.ZIP"), disks[n - 1]);
    const QString outside = testenv::root() + QStringLiteral("/draussen.dat");
    const struct
    {
        const char *name;
        testenv::Planted what;
        bool outsideThere;
        bool join; // the joined archive's name, else the name of one to open that is not there
    } rows[] = {
        {"JoinOverASymbolicLink", testenv::Planted::SymbolicLink, true, true},
        {"JoinOverAHardLink", testenv::Planted::HardLink, true, true},
        {"JoinOverAFifo", testenv::Planted::Fifo, true, true},
        {"OpenALinkToNothing", testenv::Planted::SymbolicLink, false, false},
        {"OpenAFifo", testenv::Planted::Fifo, true, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The watchdog is set per row, under the row's name.
        testenv::Watchdog guard(row.name, 20);
        // Removing first lets the rows whose link points to nothing really find nothing there.
        QFile::remove(outside);
        if (row.outsideThere) {
            ASSERT_TRUE(testenv::writeFile(outside, "draussen"));
        }
        const QString name = QString::fromLatin1(row.name) + QStringLiteral(".zip");
        const QString at = testenv::driveC() + QLatin1Char('/') + name;
        ASSERT_TRUE(testenv::plant(row.what, at, outside));
        TZip z;
        if (row.join) {
            drive.insert(3);
            z.Open(QStringLiteral("a:\\INST001.ZIP"));
            drive.answers = {1, 2, 3};
            // A join must put a new file of its own at the name. The tree entry of name and size
            // must be the only match, and its bytes must equal the unsplit archive.
            EXPECT_TRUE(z.Join(QStringLiteral("c:\\") + name));
            EXPECT_EQ(testenv::tree(testenv::driveC()).filter(name),
                      QStringList{name + QLatin1Char(' ') + QString::number(threeMembers().build().size())})
                << "a file of its own in the place of what stood there";
            EXPECT_EQ(testenv::readFile(at), threeMembers().build());
        } else {
            // Opening a link to nothing or a fifo must fail as "not a valid archive" without
            // creating a file, so the whole tree must stay unchanged.
            const QStringList before = testenv::tree(testenv::driveC());
            try {
                z.Open(QStringLiteral("c:\\") + name);
                ADD_FAILURE() << "opened";
            } catch (const ZipException &e) {
                EXPECT_EQ(e.message(), QStringLiteral("\"c:\\%1\"\nist keine gültige Archivdatei.").arg(name));
            }
            EXPECT_EQ(testenv::tree(testenv::driveC()), before) << "what stood there stays, and nothing new";
        }
        // In every row the outside file must exist exactly as before and keep its content, so
        // nothing was written through the planted link.
        EXPECT_EQ(QFileInfo::exists(outside), row.outsideThere);
        if (row.outsideThere) {
            EXPECT_EQ(testenv::readFile(outside), "draussen");
        }
    }
}
