// The removable medium: drives, validation, the volume prompts and the volume names.
#include "transfer/wechselmedium.h"

#include "general/filesystem/stdfilesystem.h"
#include "tests/support/sarwriter.h"
#include "tests/transfer/mediastation.h"
#include "transfer/filesystemmediumrestore.h"
#include "transfer/qordrivecombobox.h"

#include <QIODevice>
#include <QWidget>

using tarvos::test::MediaStation;

namespace {

// The fixture makes a floppy a with no disk, a stick f and a RAM disk r, as well as drive c; the
// fields keep the folders that drive() returns, so tests can add files to them or remove them.
class WechselMedium : public MediaStation
{
protected:
    void SetUp() override
    {
        MediaStation::SetUp();
        floppy = drive(QLatin1Char('a'), QStringLiteral("floppy"), "removable", /*withDisk=*/false);
        stick = drive(QLatin1Char('f'), QStringLiteral("stick"), "removable");
        ram = drive(QLatin1Char('r'), QStringLiteral("ram"), "ramdisk");
        testenv::driveC();
    }
    QString floppy, stick, ram;
};

TEST_F(WechselMedium, KnowsTheRemovableDrivesAndTakesOnlyTheirLowerCaseLetters)
{
    // An empty parameter leaves no drive chosen.
    TWechselMedium medium{QString()};
    EXPECT_TRUE(medium.Drive.isNull());
    EXPECT_TRUE(medium.RemovableDrives.test('a'));
    EXPECT_TRUE(medium.RemovableDrives.test('r')); // a RAM disk counts ...
    EXPECT_FALSE(medium.RemovableDrives.test('c'));

    // Unlike the combo box, SetParm takes only a lower-case letter: "A" leaves Drive null.
    medium.SetParm(QStringLiteral("A"));
    EXPECT_TRUE(medium.Drive.isNull());
    medium.SetParm(QStringLiteral("a"));
    EXPECT_EQ(medium.Drive, QLatin1Char('a'));
    EXPECT_EQ(medium.GetParm(), QStringLiteral("a"));
    medium.SetParm(QStringLiteral("r"));
    EXPECT_TRUE(medium.GetRemoveable());
    // c is not removable, so SetParm clears the drive, GetParm is empty and GetRemoveable is
    // false.
    medium.SetParm(QStringLiteral("c"));
    EXPECT_TRUE(medium.GetParm().isEmpty());
    EXPECT_FALSE(medium.GetRemoveable());
    EXPECT_EQ(medium.GetCaption(), QStringLiteral("Laufwerk auswählen"));
}

TEST_F(WechselMedium, SettingsPagePreselectsTheFirstDriveWithAMediumAndValidates)
{
    QWidget panel;
    panel.resize(472, 112);
    {
        TWechselMedium medium{QString()};
        medium.ConfigStart(&panel);
        // Drives are tried in letter order and a has no disk, so the first drive with a medium is
        // f.
        EXPECT_EQ(medium.Drive, QLatin1Char('f')); // the floppy holds no disk
        ASSERT_TRUE(medium.driveCombo());
        EXPECT_EQ(medium.driveCombo()->Drive(), QLatin1Char('f'));
        // The list has a and f only, because the page lists only removable drives and CD-ROMs and
        // leaves out the RAM disk.
        EXPECT_EQ(medium.driveCombo()->count(), 2); // removable and CD-ROM only: no RAM disk
        EXPECT_TRUE(medium.ConfigValidate(false));
        EXPECT_TRUE(presenter.shown.empty());
        // ConfigEnd drops the combo box but keeps the chosen drive.
        medium.ConfigEnd(true);
        EXPECT_EQ(medium.driveCombo(), nullptr);
        EXPECT_EQ(medium.Drive, QLatin1Char('f'));
    }
    // With the folders of f and r gone, no drive holds a medium, so nothing is preselected and
    // validation fails with WMEDIUM 1000, anchored at the combo box.
    QDir(stick).removeRecursively();
    QDir(ram).removeRecursively();
    TWechselMedium medium{QString()};
    medium.ConfigStart(&panel);
    EXPECT_TRUE(medium.Drive.isNull());
    EXPECT_FALSE(medium.ConfigValidate(false));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].group, QStringLiteral("WMEDIUM"));
    EXPECT_EQ(presenter.shown[0].number, 1000);
    EXPECT_EQ(presenter.shown[0].anchorControl, medium.driveCombo());
    medium.ConfigEnd(true);
}

TEST_F(WechselMedium, AsksForEveryFurtherVolumeAfterEjectingTheDrive)
{
    const QString second = testenv::root() + QStringLiteral("/disk2");
    QDir().mkpath(second);
    TWechselMedium medium(QStringLiteral("f"));
    const qsizetype ejects = ejectLog().size();

    // The drive is ready for volume 1, so no message is shown and nothing is ejected.
    EXPECT_TRUE(medium.InsertMedium(1)); // the drive is ready: no question
    EXPECT_TRUE(presenter.shown.empty());

    // When question 21 is shown, f is mapped to the second folder, as if the next disk had been
    // put in.
    presenter.onMessage = [&](const MessageRequest &request) {
        if (request.number == 21)
            testenv::mapDrive(QLatin1Char('f'), second);
    };
    EXPECT_TRUE(medium.InsertMedium(2));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].group, QStringLiteral("WMEDIUM"));
    EXPECT_EQ(presenter.shown[0].number, 21);
    EXPECT_EQ(presenter.shown[0].code, 1);
    // The drive is ejected once before the question for volume 2 is asked.
    EXPECT_EQ(ejectLog().mid(ejects), QStringList{QStringLiteral("f")});
    EXPECT_EQ(medium.VolumeNo, 2);

    // No disk after OK: message 22, then the question again; Cancel gives up.
    presenter.shown.clear();
    presenter.onMessage = [&](const MessageRequest &) { QDir(second).removeRecursively(); };
    int questions = 0;
    // Every message empties the second folder, so f never holds a disk; the second question 21 is
    // answered Cancel.
    presenter.onMessage = [&](const MessageRequest &request) {
        QDir(second).removeRecursively();
        if (request.number == 21 && ++questions == 2)
            presenter.answer(QStringLiteral("WMEDIUM"), 21, mrCancel);
    };
    // The sequence is 21 (OK), then 22, then 21 (Cancel), so InsertMedium fails, yet VolumeNo
    // already holds the volume asked for.
    EXPECT_FALSE(medium.InsertMedium(3));
    EXPECT_EQ(medium.VolumeNo, 3);
    ASSERT_EQ(presenter.shown.size(), 3u);
    EXPECT_EQ(presenter.shown[0].number, 21);
    EXPECT_EQ(presenter.shown[1].number, 22);
    EXPECT_EQ(presenter.shown[2].number, 21);
}

TEST_F(WechselMedium, ADiskOfTheArchiveWithTheWrongNumberIsAskedForAgain)
{
    tarvos::test::SarWriter w;
    w.addFile("INSTALL", "SETUP.EXE", QByteArray("setup program ").repeated(20000));
    w.addFile("INSTALL", "daten.dat", QByteArray("Artikel ").repeated(30000));
    const QList<QByteArray> volumes = w.buildVolumes(w.segments().size() / 3 + 1);
    // The test depends on the archive being split into exactly three volumes.
    ASSERT_EQ(volumes.size(), 3);
    QStringList disks;
    for (int n = 1; n <= 3; ++n) {
        disks.append(testenv::root() + QStringLiteral("/disk%1").arg(n));
        // Each volume lies on its own disk folder as INST plus the volume number padded to three
        // digits, e.g. n = 2 gives INST002.SAR.
        file(disks.last() + QStringLiteral("/INST%1.SAR").arg(n, 3, 10, QLatin1Char('0')), volumes[n - 1]);
    }
    // Drive f starts with disk 1 in it.
    testenv::mapDrive(QLatin1Char('f'), disks[0]);
    // The user offers disk 3 when disk 2 is asked for, then the right ones.
    QList<int> offered = {3, 2, 3};
    presenter.onMessage = [&](const MessageRequest &request) {
        if (request.number == 21 && !offered.isEmpty())
            testenv::mapDrive(QLatin1Char('f'), disks[offered.takeFirst() - 1]);
    };
    QDir().mkpath(testenv::driveC() + QStringLiteral("/zub"));
    TMediumFactory media;
    // The restore engine finds the medium by its code through this factory, already set to drive
    // f.
    media.RegisterMedium(QStringLiteral("WMEDIUM"), QString(), QString(), mediumClass<TWechselMedium>);
    media.GetMedium(QStringLiteral("WMEDIUM"))->SetParm(QStringLiteral("f"));
    TFileSystemFactory fileSystems;
    // Files are restored into c:\zub through the standard file system registered as "zub".
    fileSystems.RegisterFileSystem(QStringLiteral("zub"), QString(), QStringLiteral("c:\\zub"),
                                   fileSystemClass<TStdFileSystem>);
    TFileSystemMediumRestore engine;
    engine.setMediumFactory(&media);
    engine.setFactory(&fileSystems);
    engine.Medium = QStringLiteral("WMEDIUM");
    engine.MediumKennung = QStringLiteral("INST");

    EXPECT_TRUE(engine.Execute(0));
    EXPECT_TRUE(offered.isEmpty());
    QStringList asked;
    for (const MessageRequest &request : presenter.shown)
        asked.append(QStringLiteral("%1.%2").arg(request.group).arg(request.number));
    // The wrong disk gets no message of its own, only the same question 21 again: three questions
    // in all.
    EXPECT_EQ(asked, QStringList({"WMEDIUM.21", "WMEDIUM.21", "WMEDIUM.21"}));
    // The last file spans the volumes, so comparing its whole content shows the restore read them
    // in the right order.
    EXPECT_EQ(testenv::readFile(testenv::driveC() + QStringLiteral("/zub/INSTALL/daten.dat")),
              QByteArray("Artikel ").repeated(30000));
}

TEST_F(WechselMedium, OpensTheNewestVolumeAndReportsAMissingOne)
{
    file(stick + QStringLiteral("/INST001.SAR"), "sar", 200);
    file(stick + QStringLiteral("/INST001.ZIP"), "zip", 100);
    file(stick + QStringLiteral("/INST001.TXT"), "txt", 10);
    file(stick + QStringLiteral("/INST002.UEB"), "ueb", 300);
    TWechselMedium medium(QStringLiteral("f"));
    medium.Kennung = QStringLiteral("INST");
    medium.VolumeNo = 1;
    QString name;
    std::unique_ptr<QIODevice> stream = medium.CreateStream(name, true);
    ASSERT_TRUE(stream);
    // The newest archive for volume 1 is the ZIP file; the .TXT file is no archive and is passed
    // over.
    EXPECT_EQ(stream->readAll(), "zip");
    EXPECT_EQ(name, QStringLiteral("f:\\INST001.ZIP"));
    EXPECT_EQ(medium.Format, QStringLiteral("ZIP"));

    // A ZIP archive is read from its joined work file in STATEMP.
    QString target, source;
    // For a ZIP archive the target is the work file in c:\STATEMP and the source is the volume on
    // the drive; the OnGetZipFileName handler replaces the target.
    medium.GetMediumNames(target, source);
    EXPECT_EQ(target, QStringLiteral("c:\\STATEMP\\INST001.ZIP"));
    EXPECT_EQ(source, QStringLiteral("f:\\INST001.ZIP"));
    medium.OnGetZipFileName = [](TTransferMedium *, QString &fileName) { fileName = QStringLiteral("c:\\work.zip"); };
    medium.GetMediumNames(target, source);
    EXPECT_EQ(target, QStringLiteral("c:\\work.zip"));

    medium.Format = QStringLiteral("SAR");
    medium.VolumeNo = 2;
    stream = medium.CreateStream(name, true);
    ASSERT_TRUE(stream);
    // Opening a .UEB volume keeps SAR as the format.
    EXPECT_EQ(medium.Format, QStringLiteral("SAR")); // .UEB is the own format

    medium.VolumeNo = 3;
    // Volume 3 does not exist: with false, CreateStream returns no stream and leaves GlobalInfo
    // empty.
    EXPECT_FALSE(medium.CreateStream(name, false));
    EXPECT_TRUE(GlobalInfo->IsEmpty());
    // With true it throws, records WMEDIUM 101 with no file name and its own trace entry, and
    // clears Format.
    EXPECT_THROW(medium.CreateStream(name, true), EQORException);
    EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("WMEDIUM"));
    EXPECT_EQ(GlobalInfo->Number(), 101);
    EXPECT_TRUE(GlobalInfo->File().isEmpty());
    EXPECT_TRUE(medium.Format.isEmpty());
    EXPECT_EQ(GlobalInfo->Trace().value(0), QStringLiteral("TWechselMedium.CreateStream"));
}

TEST_F(WechselMedium, AVolumeThatIsNoRegularFileIsReportedAsOneThatCannotBeOpened)
{
    // A ZIP archive is read from its work file in STATEMP by name: another user put a pipe there.
    testenv::Watchdog guard("opening a pipe", 20);
    ASSERT_TRUE(testenv::plant(testenv::Planted::Fifo, testenv::driveC() + QStringLiteral("/STATEMP/INST001.ZIP")));
    TWechselMedium medium(QStringLiteral("f"));
    medium.Kennung = QStringLiteral("INST");
    medium.Format = QStringLiteral("ZIP");
    QString name;
    // With Format ZIP the stream is opened on the work file in STATEMP, and a FIFO there is
    // refused with the same error 101, this time with the file name recorded.
    EXPECT_THROW(medium.CreateStream(name, true), EQORException);
    EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("WMEDIUM"));
    EXPECT_EQ(GlobalInfo->Number(), 101);
    EXPECT_EQ(GlobalInfo->File(), QStringLiteral("c:\\STATEMP\\INST001.ZIP"));
}

} // namespace
