// The restore engine on a medium: own-format volumes and a spanned ZIP archive made by Info-ZIP's zip on a
// removable drive, joined through the ZIP reader with its disk prompts answered here.
#include "transfer/filesystemmediumrestore.h"

#include "general/filesystem/stdfilesystem.h"
#include "general/filesystem/zip.h"
#include "platform/win/winpath.h"
#include "tests/support/sarwriter.h"
#include "tests/support/testenv.h"
#include "tests/support/zipwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Drive "a:" holds one disk at a time; each disk is a folder with a volume label "PKBACK# nnn".
struct DiskDrive
{
    QStringList dirs;
    int inserted = 0;
    QStringList prompts;

    void make(int disks)
    {
        for (int n = 1; n <= disks; ++n) {
            dirs.append(testenv::root() + QStringLiteral("/disk%1").arg(n));
            QDir().mkpath(dirs.last());
        }
        insert(1);
    }
    void insert(int disk)
    {
        inserted = disk;
        testenv::mapDrive(QLatin1Char('a'), dirs[disk - 1]);
    }
};

DiskDrive *theDrive = nullptr;

// A removable medium on drive "a:": volume n of the archive is on disk n; the user "inserts" it when asked.
class DiskMedium : public TTransferMedium
{
public:
    explicit DiskMedium(const QString &parameter) : TTransferMedium(parameter) {}
    QStringList log;
    static inline QString Target; // the work file to join into, when not the one in STATEMP

    bool GetRemoveable() override { return true; }
    qint64 GetFreeSpace() override { return 0; }
    QString GetParm() override { return QStringLiteral("a"); }
    void SetParm(const QString &) override {}
    QString GetCaption() override { return QStringLiteral("Disk"); }
    void GetMediumNames(QString &target, QString &source) override
    {
        target = Target.isEmpty() ? QStringLiteral("c:\\STATEMP\\") + Kennung + QStringLiteral("001.ZIP") : Target;
        source = QStringLiteral("a:\\") + Kennung + QStringLiteral("001.ZIP");
        QDir().mkpath(testenv::driveC() + QStringLiteral("/STATEMP"));
    }
    void ConfigStart(QWidget *) override {}
    bool ConfigValidate(bool) override { return true; }
    void ConfigEnd(bool) override {}
    std::unique_ptr<QIODevice> CreateStream(QString &fileName, bool) override
    {
        QString path;
        if (!FindNewestArchive(QStringLiteral("a:\\%1%2.*").arg(Kennung).arg(m_volume, 3, 10, QLatin1Char('0')), path,
                               Format))
            return nullptr;
        fileName = path;
        auto file = std::make_unique<QFile>(win::toLinuxPath(path).value_or(QString()));
        if (!file->open(QIODevice::ReadOnly))
            return nullptr;
        log.append(QStringLiteral("open ") + path);
        return file;
    }
    bool InsertMedium(int volume) override
    {
        log.append(QStringLiteral("insert %1").arg(volume));
        m_volume = volume;
        if (volume > theDrive->dirs.size())
            return false;
        theDrive->insert(volume);
        return true;
    }

private:
    int m_volume = 1;
};

struct MediumStation
{
    DiskDrive drive;
    TMediumFactory media;
    TFileSystemFactory fileSystems;
    TFileSystemMediumRestore engine;
    QString root = testenv::driveC() + QStringLiteral("/zub");

    explicit MediumStation(int disks)
    {
        theDrive = &drive;
        drive.make(disks);
        QDir().mkpath(root);
        media.RegisterMedium(QStringLiteral("WMEDIUM"), QStringLiteral("Disk"), QString(), mediumClass<DiskMedium>);
        fileSystems.RegisterFileSystem(QStringLiteral("zub"), QStringLiteral("Zub"), QStringLiteral("c:\\zub"),
                                       fileSystemClass<TStdFileSystem>);
        engine.setMediumFactory(&media);
        engine.setFactory(&fileSystems);
        engine.Medium = QStringLiteral("wmedium");
        engine.MediumKennung = QStringLiteral("INST");
        SetZipDriveProbe(
            {[](const QString &path) { return path.startsWith(QLatin1String("a:"), Qt::CaseInsensitive) ? 2 : 3; },
             [this](const QString &path) -> std::optional<QString> {
                 if (!path.startsWith(QLatin1String("a:"), Qt::CaseInsensitive))
                     return QString();
                 return QStringLiteral("PKBACK# %1").arg(drive.inserted, 3, 10, QLatin1Char('0'));
             }});
    }
    ~MediumStation()
    {
        DiskMedium::Target.clear();
        SetZipDriveProbe({});
        SetMessageBoxCallback({});
        theDrive = nullptr;
    }
    DiskMedium *medium() { return static_cast<DiskMedium *>(media.GetMedium(QStringLiteral("WMEDIUM"))); }
    void put(int disk, const QString &name, const QByteArray &bytes)
    {
        ASSERT_TRUE(testenv::writeFile(drive.dirs[disk - 1] + QLatin1Char('/') + name, bytes));
    }
    QStringList tree() const { return testenv::tree(root); }
};

} // namespace

TEST(TFileSystemMediumRestore, RestoresOwnFormatVolumesFromARemovableMedium)
{
    MediumStation s(3);
    tarvos::test::SarWriter w;
    w.addFile("INSTALL", "SETUP.EXE", QByteArray("setup program ").repeated(20000));
    w.addFile("INSTALL\\DATEN", "a.dat", QByteArray("Artikel ").repeated(30000));
    const QList<QByteArray> volumes = w.buildVolumes(w.segments().size() / 3 + 1);
    ASSERT_EQ(volumes.size(), 3);
    for (int n = 1; n <= 3; ++n)
        s.put(n, QStringLiteral("INST%1.SAR").arg(n, 3, 10, QLatin1Char('0')), volumes[n - 1]);

    ASSERT_TRUE(s.engine.Execute(0));
    EXPECT_EQ(s.tree(),
              QStringList({"INSTALL/", "INSTALL/DATEN/", "INSTALL/DATEN/a.dat 240000", "INSTALL/SETUP.EXE 280000"}));
    EXPECT_EQ(s.medium()->log, QStringList({"insert 1", "open a:\\INST001.SAR", "insert 2", "open a:\\INST002.SAR",
                                            "insert 3", "open a:\\INST003.SAR"}));
    EXPECT_EQ(s.medium()->Format, "SAR");
    EXPECT_EQ(s.engine.format(), "SAR");
}

namespace {

QByteArray bigSetup()
{
    QByteArray big;
    for (int i = 0; i < 60000; ++i)
        big.append(QByteArray::number(i * 7919 % 100003)).append(char(i * 31));
    return big;
}

// Info-ZIP's split archive of bigSetup() and a read-only readme: out.z01, out.z02 ... and out.zip as the last
// disk, in that order.
QList<QByteArray> infoZipDisks()
{
    const QString work = testenv::root() + QStringLiteral("/infozip");
    QDir(work).removeRecursively(); // zip would add to a split archive left there
    const QByteArray big = bigSetup();
    EXPECT_TRUE(testenv::writeFile(work + QStringLiteral("/src/INSTALL/SETUP.EXE"), big));
    EXPECT_TRUE(testenv::writeFile(work + QStringLiteral("/src/INSTALL/readme.txt"), "lies mich"));
    QFile::setPermissions(work + QStringLiteral("/src/INSTALL/readme.txt"), QFileDevice::ReadOwner);
    QFile stamp(work + QStringLiteral("/src/INSTALL/SETUP.EXE"));
    EXPECT_TRUE(stamp.open(QIODevice::ReadWrite));
    EXPECT_TRUE(stamp.setFileTime(QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6)), QFileDevice::FileModificationTime));
    stamp.close();
    QProcess zipTool;
    zipTool.setWorkingDirectory(work + QStringLiteral("/src"));
    zipTool.start(QStringLiteral("zip"),
                  {QStringLiteral("-q"), QStringLiteral("-X"), QStringLiteral("-r"), QStringLiteral("-s"),
                   QStringLiteral("64k"), QStringLiteral("../out.zip"), QStringLiteral("INSTALL")});
    EXPECT_TRUE(zipTool.waitForFinished(30000));
    EXPECT_EQ(zipTool.exitCode(), 0) << zipTool.readAllStandardError().constData();
    QStringList parts = QDir(work).entryList({QStringLiteral("out.z0*")}, QDir::Files, QDir::Name);
    parts.append(QStringLiteral("out.zip"));
    QList<QByteArray> disks;
    for (const QString &part : std::as_const(parts))
        disks.append(testenv::readFile(work + QLatin1Char('/') + part));
    return disks;
}

// The number of the disk a prompt of the ZIP reader asks for (the last disk for "Dies ist ...").
int askedDisk(const QString &prompt, int lastDisk)
{
    if (prompt.startsWith(QLatin1String("Dies ist")))
        return lastDisk;
    const qsizetype at = prompt.indexOf(QLatin1String("[ Medium "));
    return prompt.mid(at + 9, prompt.indexOf(QLatin1Char(' '), at + 9) - at - 9).toInt();
}

} // namespace

TEST(TFileSystemMediumRestore, JoinsAndRestoresASpannedInfoZipArchive)
{
    // Its members carry no file-system code, so the empty code is registered for them.
    const QByteArray big = bigSetup();
    const QList<QByteArray> disks = infoZipDisks();
    ASSERT_GE(disks.size(), 3);
    const auto parts = disks.size();

    MediumStation s{int(parts)};
    for (int n = 1; n <= parts; ++n)
        s.put(n, QStringLiteral("INST001.ZIP"), disks[n - 1]);
    s.fileSystems.RegisterFileSystem(QString(), QStringLiteral("Zub"), QStringLiteral("c:\\zub"),
                                     fileSystemClass<TStdFileSystem>);
    // The user inserts the disk each prompt asks for.
    SetMessageBoxCallback([&](const QString &text, const QString &, int) {
        s.drive.prompts.append(text);
        s.drive.insert(askedDisk(text, int(parts)));
        return 1;
    });

    ASSERT_TRUE(s.engine.Execute(0));
    EXPECT_EQ(s.tree(), QStringList({"INSTALL/", QStringLiteral("INSTALL/SETUP.EXE %1").arg(big.size()),
                                     "INSTALL/readme.txt 9"}));
    EXPECT_EQ(testenv::readFile(s.root + QStringLiteral("/INSTALL/SETUP.EXE")), big);
    EXPECT_EQ(QFileInfo(s.root + QStringLiteral("/INSTALL/SETUP.EXE")).lastModified(),
              QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6)));
    EXPECT_FALSE(QFileInfo(s.root + QStringLiteral("/INSTALL/readme.txt")).permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(s.drive.prompts.value(0), QStringLiteral("Dies ist [ Medium 1 ] einer aufgeteilten Archivdatei.\n"
                                                       "Bitte die letzte Disk der Archivdatei einlegen\n"
                                                       "und mit [ OK ] bestätigen ..."));
    EXPECT_EQ(s.drive.prompts.size(), parts + 1); // last disk, then disks 1 to n
    EXPECT_EQ(QDir(testenv::driveC() + QStringLiteral("/STATEMP")).entryList(QDir::Files),
              QStringList{QStringLiteral("INST001.ZIP")});
    EXPECT_EQ(s.engine.format(), "ZIP");
}

TEST(TFileSystemMediumRestore, AJoinGivenUpLeavesNoWorkFileAndSaysTheDiskIsMissing)
{
    const QList<QByteArray> disks = infoZipDisks();
    ASSERT_GE(disks.size(), 3);
    // The user inserts what is asked for, but for one disk: the last (asked for first, since disk 1 holds no
    // directory) or disk 2 (while the disks are joined).
    for (const int missing : {int(disks.size()), 2}) {
        SCOPED_TRACE(missing);
        MediumStation s{int(disks.size())};
        for (int n = 1; n <= disks.size(); ++n)
            s.put(n, QStringLiteral("INST001.ZIP"), disks[n - 1]);
        s.fileSystems.RegisterFileSystem(QString(), QStringLiteral("Zub"), QStringLiteral("c:\\zub"),
                                         fileSystemClass<TStdFileSystem>);
        SetMessageBoxCallback([&](const QString &text, const QString &, int) {
            const int asked = askedDisk(text, int(disks.size()));
            if (asked == missing)
                return 2;
            s.drive.insert(asked);
            return 1;
        });
        try {
            s.engine.Execute(0);
            ADD_FAILURE() << "no exception";
        } catch (const EBackupError &e) {
            EXPECT_EQ(e.message(), "Datenträger nicht verfügbar.");
        }
        EXPECT_EQ(QDir(testenv::driveC() + QStringLiteral("/STATEMP")).entryList(QDir::Files), QStringList());
        EXPECT_TRUE(s.tree().isEmpty());
    }
}

TEST(TFileSystemMediumRestore, AnArchiveThatIsItsOwnWorkFileIsReadAsItIs)
{
    MediumStation s(1);
    tarvos::test::ZipWriter w;
    w.add("SETUP.EXE", QByteArray("setup ").repeated(5000)).extra = tarvos::test::restoreExtra("zub", "INSTALL");
    s.put(1, QStringLiteral("INST001.ZIP"), w.build());
    DiskMedium::Target = QStringLiteral("a:\\INST001.ZIP");
    ASSERT_TRUE(s.engine.Execute(0));
    EXPECT_EQ(s.tree(), QStringList({"INSTALL/", "INSTALL/SETUP.EXE 30000"}));
    EXPECT_EQ(testenv::readFile(s.drive.dirs[0] + QStringLiteral("/INST001.ZIP")), w.build());
}

TEST(TFileSystemMediumRestore, RefusesWhatItCannotRead)
{
    MediumStation s(1);
    TFileSystemMediumRestore bare;
    try {
        bare.Execute(0);
        FAIL();
    } catch (const EBackupError &e) {
        EXPECT_EQ(e.message(), "Keine Medien-Factory vorhanden.");
    }
    // No archive on the disk: the medium opens nothing.
    try {
        s.engine.Execute(0);
        FAIL();
    } catch (const EBackupError &e) {
        EXPECT_EQ(e.message(), "Datenträger nicht verfügbar.");
    }
}
