// The program end to end: the program with its test driver, offscreen, driven with key and mouse events, in a
// station of its own per test (drive table, settings file, archive on the medium).
#include "tests/setup/tarvosstation.h"

#include "platform/win/drivedeclaration.h"
#include "platform/win/pendingfile.h"
#include "platform/win/profile.h"
#include "platform/win/winpath.h"
#include "tests/support/zipwriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <optional>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using tarvos::test::SarWriter;
using tarvos::test::SetupScript;
using Tarvos = tarvos::test::TarvosStation;

// A ZIP archive of SETUP.EXE as "INST001.ZIP" on the removable drive g: (its bytes in `archive` when given).
void putZipOnRemovableDrive(QByteArray *archive = nullptr)
{
    // A ZIP archive whose only entry is SETUP.EXE. The extra field from restoreExtra("zub",
    // "INSTALL") is what later puts it at INSTALL/SETUP.EXE, the tree the removable-medium tests
    // expect.
    tarvos::test::ZipWriter zip;
    zip.add("SETUP.EXE", SetupScript).extra = tarvos::test::restoreExtra("zub", "INSTALL");
    const QByteArray bytes = zip.build();
    // `archive` may be null when the caller needs no bytes. Those that pass it compare sizes
    // against the copy the program leaves in STATEMP.
    if (archive)
        *archive = bytes;
    // The archive goes onto a plain folder, "stick" under the test root, which stands for the
    // medium once it is mapped to g:.
    const QString disk = testenv::root() + QStringLiteral("/stick");
    ASSERT_TRUE(testenv::writeFile(disk + QStringLiteral("/INST001.ZIP"), bytes));
    // g: is mapped before its declaration is written. The declaration gives the drive the type
    // "removable" that the WMEDIUM tests rely on. The ASSERTs here only leave this void helper, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test too.
    testenv::mapDrive(QLatin1Char('g'), disk);
    ASSERT_TRUE(testenv::writeFile(win::driveDeclarationPath(QLatin1Char('g')), "Type=removable\n"));
}

TEST_F(Tarvos, InstallsFromATransferDirectoryAndStartsSetup)
{
    // A SAR archive in the station's transfer folder on c:. enterTransferFolder then leads the run
    // to the parameter page for that folder.
    ASSERT_TRUE(testenv::writeFile(c + QStringLiteral("/transfer/INST001.SAR"), archive().build()));
    TarvosRun run;
    enterTransferFolder(run);
    // Steps whose success matters go through command, which is asserted. The final click on
    // sbtnNext goes through send, and its outcome is judged by finish()'s exit code.
    ASSERT_TRUE(run.command(QStringLiteral("shot frmTarvexMParm ") + shot(QStringLiteral("TRANSFER-2-parameter"))));
    run.send(QStringLiteral("click sbtnNext"));
    ASSERT_EQ(run.finish(), 0) << run.errorOutput.toStdString();
    EXPECT_EQ(tree(), installedTree);
    // The marker holds two lines, "gestartet" and the directory SETUP.EXE was started in. This
    // checks both that it started and where.
    EXPECT_EQ(marker(), QStringLiteral("gestartet\n") + c + QStringLiteral("/zub/INSTALL\n"));
}

TEST_F(Tarvos, F2InTheDirectoryFieldChoosesTheFolderThroughTheDialog)
{
    ASSERT_TRUE(testenv::writeFile(c + QStringLiteral("/transfer/INST001.SAR"), archive().build()));
    TarvosRun run;
    chooseMedium(run, QStringLiteral("TRANSFER"), QStringLiteral("Verzeichnis auswählen"));
    ASSERT_TRUE(run.command(QStringLiteral("click edtTransferDir")));
    run.send(QStringLiteral("key F2"));
    // waitFor yields the report line that begins with the given text, or an empty string when it
    // never comes. So the assertion fails if the dialog is not shown.
    ASSERT_FALSE(run.waitFor(QStringLiteral("shown QFileDialog Transferverzeichnis wählen")).isEmpty());
    ASSERT_TRUE(run.command(QStringLiteral("choose ") + c + QStringLiteral("/transfer")));
    ASSERT_TRUE(
        run.command(QStringLiteral("shot frmTarvexMParm ") + shot(QStringLiteral("TRANSFER-2-parameter-chosen"))));
    run.send(QStringLiteral("click sbtnNext"));
    ASSERT_EQ(run.finish(), 0) << run.errorOutput.toStdString();
    EXPECT_EQ(tree(), installedTree);
}

TEST_F(Tarvos, InstallsAZipArchiveFromTheStatempOfTheNetworkProfile)
{
    tarvos::test::ZipWriter zip;
    zip.add("SETUP.EXE", SetupScript).extra = tarvos::test::restoreExtra("zub", "INSTALL");
    // Two larger entries, 14 bytes × 4000 = 56000 bytes and 8 bytes × 6000 = 48000 bytes, restored
    // into INSTALL\PROGRAMM and STADATA.
    zip.add("tarvex.dat", QByteArray("Programmdaten ").repeated(4000)).extra =
        tarvos::test::restoreExtra("zub", "INSTALL\\PROGRAMM");
    zip.add("artikel.bt", QByteArray("Artikel ").repeated(6000)).extra = tarvos::test::restoreExtra("zub", "STADATA");
    // The ZIP sits in c:\zub\STATEMP, the folder that the [dir] section written next names as
    // STATEMP.
    ASSERT_TRUE(testenv::writeFile(c + QStringLiteral("/zub/STATEMP/INST001.ZIP"), zip.build()));
    // The current directory profile is the one whose STATEMP the program's own settings name.
    testenv::station().writeSettings(
        "[dir]\r\nINSTALL=c:\\zub\\INSTALL\r\nSTATEMP=c:\\zub\\STATEMP\r\n"
        "[LINKS]\r\nnetz=c:\\temlor.ini\r\n[dir.filiale]\r\nFERTIG=c:\\zub\\INSTALL\r\n"
        "[PROFILES]\r\nnetz.filiale=Filiale Kiel\r\n[CURRENTPROFILE]\r\nCURRENT=netz.filiale\r\n");
    TarvosRun run;
    // NMEDIUM is the network medium. Its second page is the directory-profile page, and the
    // archive is found through the current profile.
    chooseMedium(run, QStringLiteral("NMEDIUM"), QStringLiteral("Verzeichisprofil auswählen."));
    ASSERT_TRUE(run.command(QStringLiteral("shot frmTarvexMParm ") + shot(QStringLiteral("NMEDIUM-2-parameter"))));
    run.send(QStringLiteral("key Return")); // Enter presses "Weiter"
    ASSERT_EQ(run.finish(), 0) << run.errorOutput.toStdString();
    // The archive stays in STATEMP after the restore. So the expected tree is installedTree plus
    // the ZIP with its size, sorted to match the order tree() lists in.
    QStringList expected = installedTree;
    expected.append(QStringLiteral("STATEMP/INST001.ZIP ") + QString::number(zip.build().size()));
    expected.sort();
    EXPECT_EQ(tree(), expected);
    EXPECT_EQ(marker(), QStringLiteral("gestartet\n") + c + QStringLiteral("/zub/INSTALL\n"));
}

TEST_F(Tarvos, AsksForTheSecondDiskOfARemovableMedium)
{
    const SarWriter w = archive();
    // The bound is more than half the segment count (3 when there are 5 segments). The archive
    // must therefore split into exactly two volumes, which the next line checks.
    const QList<QByteArray> volumes = w.buildVolumes(w.segments().size() / 2 + 1);
    ASSERT_EQ(volumes.size(), 2);
    const QString disk1 = testenv::root() + QStringLiteral("/disk1"),
                  disk2 = testenv::root() + QStringLiteral("/disk2");
    // Each volume is on a disk of its own, named INST001.SAR and INST002.SAR, so the program has
    // to ask for the second.
    ASSERT_TRUE(testenv::writeFile(disk1 + QStringLiteral("/INST001.SAR"), volumes[0]));
    ASSERT_TRUE(testenv::writeFile(disk2 + QStringLiteral("/INST002.SAR"), volumes[1]));
    // f: first leads to disk 1. Its declaration is removable with the label INSTALL.
    testenv::mapDrive(QLatin1Char('f'), disk1);
    ASSERT_TRUE(testenv::writeFile(win::driveDeclarationPath(QLatin1Char('f')), "Type=removable\nLabel=INSTALL\n"));

    TarvosRun run;
    chooseMedium(run, QStringLiteral("WMEDIUM"), QStringLiteral("Laufwerk auswählen"));
    ASSERT_TRUE(run.command(QStringLiteral("shot frmTarvexMParm ") + shot(QStringLiteral("WMEDIUM-2-parameter"))));
    run.send(QStringLiteral("click sbtnNext"));
    // The program reports message WMEDIUM 21 asking for the second disk in f:\. It is compared as
    // the whole line, text included.
    ASSERT_EQ(run.waitFor(QStringLiteral("message WMEDIUM 21")),
              QStringLiteral("message WMEDIUM 21 Legen Sie den 2. Datenträger in Laufwerk f:\\ ein."));
    testenv::mapDrive(QLatin1Char('f'), disk2); // the user changes the disk
    // f: is remapped before the message box is answered. When the program goes on after
    // btnAnswer1, it reads the second volume from disk2.
    ASSERT_FALSE(run.waitFor(QStringLiteral("shown TfrmQORMeldung")).isEmpty());
    ASSERT_TRUE(run.command(QStringLiteral("shot TfrmQORMeldung ") + shot(QStringLiteral("WMEDIUM-3-volume-2"))));
    run.send(QStringLiteral("click btnAnswer1"));
    ASSERT_EQ(run.finish(), 0) << run.errorOutput.toStdString();
    EXPECT_EQ(tree(), installedTree);
    EXPECT_FALSE(marker().isEmpty());
}

TEST_F(Tarvos, ReadsAZipArchiveOnARemovableMediumThroughItsWorkFileInStatemp)
{
    QByteArray zipBytes;
    ASSERT_NO_FATAL_FAILURE(putZipOnRemovableDrive(&zipBytes));

    TarvosRun run;
    chooseMedium(run, QStringLiteral("WMEDIUM"), QStringLiteral("Laufwerk auswählen"));
    run.send(QStringLiteral("click sbtnNext"));
    ASSERT_EQ(run.finish(), 0) << run.errorOutput.toStdString();
    // Only SETUP.EXE and the ZIP's copy in STATEMP are left, both at their full sizes. The work
    // file under another name does not remain.
    EXPECT_EQ(tree(), (QStringList{QStringLiteral("INSTALL/SETUP.EXE ") + QString::number(SetupScript.size()),
                                   QStringLiteral("STATEMP/INST001.ZIP ") + QString::number(zipBytes.size())}));
    EXPECT_FALSE(marker().isEmpty());
}

TEST_F(Tarvos, ADamagedArchiveStartsNothingAndReportsWhy)
{
    SarWriter w = archive();
    // Only the second entry's deflate data is spoiled. The archive still opens, and the failure
    // comes while restoring.
    w.entries[1].flipDeflateByte = true;
    ASSERT_TRUE(testenv::writeFile(c + QStringLiteral("/transfer/INST001.SAR"), w.build()));
    // Batch runs are used where the run is expected to end with an error rather than wait on a
    // message box.
    TarvosRun run(/*batch=*/true);
    enterTransferFolder(run);
    run.send(QStringLiteral("click sbtnNext"));
    const int exitCode = run.finish();
    // Both zero and -1 are rejected, so the run must end with an error code of its own.
    EXPECT_NE(exitCode, 0);
    EXPECT_NE(exitCode, -1);
    EXPECT_TRUE(run.errorOutput.contains(QStringLiteral("TARVUEB"))) << run.errorOutput.toStdString();
    // The error output names the message TARVUEB.24 and the routine TTarvexMain.ExecuteInst in
    // which it came.
    EXPECT_TRUE(run.errorOutput.contains(QStringLiteral("Fehler: TARVUEB.24"))) << run.errorOutput.toStdString();
    EXPECT_TRUE(run.errorOutput.contains(QStringLiteral("TTarvexMain.ExecuteInst")));
    // No start marker: SETUP.EXE must not start after a failed restore.
    EXPECT_TRUE(marker(300).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(c + QStringLiteral("/zub/INSTALL/PROGRAMM/tarvex.dat")));
}

TEST_F(Tarvos, AnArchiveWithoutSetupEndsWithTheLaunchersFailure)
{
    SarWriter w;
    w.addFile("STADATA", "artikel.bt", QByteArray("Artikel ").repeated(100));
    // This archive restores only STADATA\artikel.bt and carries no SETUP.EXE.
    ASSERT_TRUE(testenv::writeFile(c + QStringLiteral("/transfer/INST001.SAR"), w.build()));
    TarvosRun run(/*batch=*/true);
    enterTransferFolder(run);
    run.send(QStringLiteral("click sbtnNext"));
    const int exitCode = run.finish();
    EXPECT_NE(exitCode, 0);
    EXPECT_NE(exitCode, -1);
    // The failure is the launcher's (APPLICAT) and not the restore's (TARVUEB). artikel.bt is
    // present, so the restore itself finished before the start failed.
    EXPECT_TRUE(run.errorOutput.contains(QStringLiteral("APPLICAT"))) << run.errorOutput.toStdString();
    EXPECT_FALSE(run.errorOutput.contains(QStringLiteral("TARVUEB"))) << run.errorOutput.toStdString();
    EXPECT_TRUE(QFileInfo::exists(c + QStringLiteral("/zub/STADATA/artikel.bt")));
}

TEST_F(Tarvos, ADriveCThatIsNotReadyGetsNothingAndIsNamed)
{
    const QString disk = testenv::root() + QStringLiteral("/stick");
    // The medium is removable drive g:, so the archive is readable while c: is not.
    ASSERT_TRUE(testenv::writeFile(disk + QStringLiteral("/INST001.SAR"), archive().build()));
    testenv::mapDrive(QLatin1Char('g'), disk);
    ASSERT_TRUE(testenv::writeFile(win::driveDeclarationPath(QLatin1Char('g')), "Type=removable\n"));
    // Drive c: is declared, but its folder is gone (an unmounted disk): the settings file is out of reach too.
    const QString table = win::driveTableDir();
    // The drive table's entry for c: is replaced by a link to a folder that does not exist.
    ASSERT_TRUE(QFile::remove(table + QStringLiteral("/c:")));
    ASSERT_TRUE(QFile::link(testenv::root() + QStringLiteral("/unmounted"), table + QStringLiteral("/c:")));
    // The drive table is recorded before the run. Afterwards nothing may have been created in it.
    const QStringList before = testenv::tree(table);

    TarvosRun run(/*batch=*/true);
    chooseMedium(run, QStringLiteral("WMEDIUM"), QStringLiteral("Laufwerk auswählen"));
    run.send(QStringLiteral("click sbtnNext"));
    // Exit code 1, with the unreachable folder named as c:\INSTALL\.. in the error output.
    EXPECT_EQ(run.finish(), 1);
    EXPECT_TRUE(run.errorOutput.contains(QStringLiteral("Das Verzeichnis c:\\INSTALL\\.. ist nicht erreichbar.")))
        << run.errorOutput.toStdString();
    EXPECT_EQ(testenv::tree(table), before); // nothing went to drive_c, or anywhere else in the drive table
}

TEST_F(Tarvos, AFolderThatCannotBeMadeIsNamedWithTheReason)
{
    // A file stands where the archive has a folder.
    ASSERT_TRUE(testenv::writeFile(c + QStringLiteral("/zub/INSTALL/DATEN"), "kein Ordner"));
    SarWriter w;
    w.addFile("INSTALL", "SETUP.EXE", SetupScript);
    // The archive needs the folder INSTALL\DATEN, where a regular file "DATEN" already stands.
    w.addFile("INSTALL\\DATEN", "X000.DAT", "Daten");
    ASSERT_TRUE(testenv::writeFile(c + QStringLiteral("/transfer/INST001.SAR"), w.build()));
    TarvosRun run(/*batch=*/true);
    enterTransferFolder(run);
    run.send(QStringLiteral("click sbtnNext"));
    EXPECT_EQ(run.finish(), 1);
    EXPECT_TRUE(run.errorOutput.contains(QStringLiteral(
        "Das Verzeichnis c:\\zub\\INSTALL\\DATEN kann nicht erstellt werden: eine Datei dieses Namens ist vorhanden")))
        << run.errorOutput.toStdString();
    EXPECT_TRUE(marker(300).isEmpty());
    // The file that blocked the folder keeps its contents; it is neither removed nor overwritten.
    EXPECT_EQ(testenv::readFile(c + QStringLiteral("/zub/INSTALL/DATEN")), QByteArray("kein Ordner"));
}

TEST_F(Tarvos, CancelOnEitherPageEndsWithoutStartingAnything)
{
    // Two runs in the same station: one cancelled on the medium page, one on the parameter page.
    // Both must end with exit code 2.
    ASSERT_TRUE(testenv::writeFile(c + QStringLiteral("/transfer/INST001.SAR"), archive().build()));
    {
        TarvosRun run;
        ASSERT_FALSE(run.waitFor(QStringLiteral("shown frmTarvexMedium")).isEmpty());
        run.send(QStringLiteral("click sbtnCancel"));
        EXPECT_EQ(run.finish(), 2);
    }
    {
        TarvosRun run;
        enterTransferFolder(run);
        run.send(QStringLiteral("click sbtnCancel"));
        EXPECT_EQ(run.finish(), 2);
    }
    EXPECT_TRUE(marker(300).isEmpty());
    // After both cancellations nothing has been restored anywhere in the tree.
    EXPECT_EQ(tree(), QStringList());
}

TEST_F(Tarvos, ARunKeepsTheSettingsFileInWindows1252)
{
    // Other programs of the system read the file in Windows-1252; the run stores the pages' geometry in it.
    writeSettings("[Filiale]\r\nName=Zentrale K\xF6ln\r\n");
    // The run only opens the medium page and is cancelled. Even so, the pages' geometry is stored
    // in the settings file.
    TarvosRun run;
    ASSERT_FALSE(run.waitFor(QStringLiteral("shown frmTarvexMedium")).isEmpty());
    run.send(QStringLiteral("click sbtnCancel"));
    EXPECT_EQ(run.finish(), 2);
    const QByteArray settings = testenv::readFile(c + QStringLiteral("/temlor.ini"));
    // The \xF6 byte is a single byte and not UTF-8. It must come back unchanged beside the
    // [WINDOW] section that the run adds.
    EXPECT_TRUE(settings.contains("[Filiale]\r\nName=Zentrale K\xF6ln\r\n")) << settings.toStdString();
    EXPECT_TRUE(settings.contains("[WINDOW]")) << settings.toStdString();
}

// SETUP.EXE may write the station's settings file as soon as it starts: the program's geometry of its pages is
// there before, and the program writes nothing there after the start, on every medium, also when a window moves
// after the start.
struct SettingsHandOver
{
    // The row's name, used by PrintTo and as the test's name.
    const char *name;
    const char *medium; // its code
    // Passed to TarvosRun as its batch flag.
    bool batch;
    bool rewrite; // SETUP.EXE writes the file anew and renames it over it (else it appends to it)
    // A window that moves once SETUP.EXE has started and before the windows go, as a window manager may move a
    // hidden window late.
    const char *movedLate = nullptr;
};

// gtest prints a failing parameter through this, by its name instead of its raw bytes.
void PrintTo(const SettingsHandOver &row, std::ostream *out)
{
    *out << row.name;
}

// The station fixture and the row parameter together, so each row gets a station of its own.
class TarvosSettingsHandOver : public tarvos::test::TarvosStation,
                               public ::testing::WithParamInterface<SettingsHandOver>
{
};

TEST_P(TarvosSettingsHandOver, SetupFindsTheGeometrySavedAndKeepsWhatItWrites)
{
    const SettingsHandOver &row = GetParam();
    // A SETUP.EXE that writes the station's settings file as it starts, anew or by appending, as
    // the row says.
    const QByteArray setup = settingsWritingSetup(row.rewrite);
    const QString medium = QString::fromLatin1(row.medium);
    // The network medium needs a ZIP in STATEMP and settings naming a current profile. The other
    // two media take a SAR.
    if (medium == QLatin1String("NMEDIUM")) {
        tarvos::test::ZipWriter zip;
        zip.add("SETUP.EXE", setup).extra = tarvos::test::restoreExtra("zub", "INSTALL");
        ASSERT_TRUE(testenv::writeFile(c + QStringLiteral("/zub/STATEMP/INST001.ZIP"), zip.build()));
        writeSettings("[LINKS]\r\nnetz=c:\\temlor.ini\r\n[PROFILES]\r\nnetz.filiale=Filiale Kiel\r\n"
                      "[CURRENTPROFILE]\r\nCURRENT=netz.filiale\r\n");
    } else {
        SarWriter w;
        w.addFile("INSTALL", "SETUP.EXE", setup);
        // WMEDIUM reads from the stick folder mapped to g:, TRANSFER from c:\transfer. g: is
        // mapped and declared in both cases.
        const QString disk = medium == QLatin1String("WMEDIUM") ? testenv::root() + QStringLiteral("/stick")
                                                                : c + QStringLiteral("/transfer");
        ASSERT_TRUE(testenv::writeFile(disk + QStringLiteral("/INST001.SAR"), w.build()));
        testenv::mapDrive(QLatin1Char('g'), testenv::root() + QStringLiteral("/stick"));
        ASSERT_TRUE(testenv::writeFile(win::driveDeclarationPath(QLatin1Char('g')), "Type=removable\n"));
    }
    // The watch is set up before the run starts, so it sees SETUP.EXE's start and whatever is
    // written after it.
    tarvos::test::StartWatch watch = watchTheStart();
    TarvosRun run(row.batch);
    if (medium == QLatin1String("TRANSFER"))
        ASSERT_NO_FATAL_FAILURE(enterTransferFolder(run));
    else
        ASSERT_NO_FATAL_FAILURE(chooseMedium(run, medium,
                                             medium == QLatin1String("WMEDIUM")
                                                 ? QStringLiteral("Laufwerk auswählen")
                                                 : QStringLiteral("Verzeichisprofil auswählen.")));
    // Sent together, the move runs as soon as the click's handler, which restores the archive and starts
    // SETUP.EXE, has returned, before the program ends.
    QStringList commands{QStringLiteral("click sbtnNext")};
    // Only the last row moves a window late, here the parameter page frmTarvexMParm, to 7,9.
    if (row.movedLate)
        commands.append(QStringLiteral("move %1 7 9").arg(QLatin1String(row.movedLate)));
    run.send(commands);
    ASSERT_EQ(run.finish(), 0) << run.errorOutput.toStdString();
    // The report "done" for the last command shows that the program handled the move, or the click
    // when there is no move, before it ended.
    EXPECT_TRUE(run.reports.contains(QStringLiteral("done ") + commands.last()))
        << run.reports.join(u'\n').toStdString();
    // The geometry of both pages must be in the file before the start, and nothing of the
    // program's own may follow.
    expectSettingsHandedOver({QStringLiteral("frmTarvexMedium"), QStringLiteral("frmTarvexMParm")}, watch,
                             run.processId());
}

// Five rows covering the three media, batch and interactive, rewrite and append, and one late
// move.
const SettingsHandOver SettingsHandOverCases[] = {
    {"TransferDirectoryAppendedTo", "TRANSFER", false, false},
    {"TransferDirectoryRewrittenInBatchMode", "TRANSFER", true, true},
    {"RemovableMediumRewritten", "WMEDIUM", false, true},
    {"NetworkAppendedToInBatchMode", "NMEDIUM", true, false},
    {"TransferDirectoryWithTheParameterPageMovedLate", "TRANSFER", false, false, "frmTarvexMParm"},
};

// Each instance is named after its row, e.g.
// Tarvos/TarvosSettingsHandOver.SetupFindsTheGeometrySavedAndKeepsWhatItWrites/RemovableMediumRewritten.
INSTANTIATE_TEST_SUITE_P(Tarvos, TarvosSettingsHandOver, ::testing::ValuesIn(SettingsHandOverCases),
                         [](const auto &row) { return std::string(row.param.name); });

// A settings file that is there but cannot be read.
struct UnreadableSettings
{
    // The row's name, also the instance name.
    const char *name;
    void (*make)(const QString &settings); // what stands in place of the settings file
    // The end of the expected error message, after "kann nicht gelesen werden: ".
    const char *reason;
    bool asShopUser; // run by a user of the station's group, who may write its folders but not read the file
};

// Each maker puts something else at the settings file's name. Folder makes a directory there,
// LinkLoop a link to itself, and the others a write-only file, a pipe, a device, or a link to a
// device outside the tree.
const UnreadableSettings UnreadableSettingsCases[] = {
    {"Folder", [](const QString &path) { QDir().mkpath(path + QStringLiteral("/sub")); }, "ist ein Verzeichnis", false},
    {"LinkLoop", [](const QString &path) { QFile::link(path, path); }, "zu viele symbolische Verknüpfungen", false},
    {"WritableButNotReadable",
     [](const QString &path) {
         // The file is given to uid/gid 5555 with mode 0200: its owner may write it but not read
         // it. chown needs root, which the test checks before using this row.
         testenv::writeFile(path, "[dir]\r\nINSTALL=c:\\zub\\INSTALL\r\n");
         ::chown(QFile::encodeName(path).constData(), 5555, 5555);
         ::chmod(QFile::encodeName(path).constData(), 0200);
     },
     "keine Berechtigung", true},
    // Anything but a regular file, after the links: read as empty, it would have the run go on with the default
    // folders and put a new file in the place of the device as it stores the pages' geometry.
    {"Fifo", [](const QString &path) { testenv::plant(testenv::Planted::Fifo, path); }, "keine gewöhnliche Datei",
     false},
    {"CharacterDevice", // made only by root
     [](const QString &path) { ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)); },
     "keine gewöhnliche Datei", false},
    {"LinkToADeviceOutsideTheTree",
     [](const QString &path) { testenv::plant(testenv::Planted::SymbolicLink, path, testenv::deviceOutside()); },
     "keine gewöhnliche Datei", false},
};

// Fixture plus row parameter, a new station per row.
class TarvosUnreadableSettings : public tarvos::test::TarvosStation,
                                 public ::testing::WithParamInterface<UnreadableSettings>
{
};

TEST_P(TarvosUnreadableSettings, EndTheRunBeforeAnythingIsRestored)
{
    const UnreadableSettings &row = GetParam();
    // Only the write-only row needs root. The other rows run as any user.
    if (row.asShopUser && ::geteuid() != 0)
        GTEST_SKIP() << "acting as a user of the station's group needs root";
    ASSERT_TRUE(testenv::writeFile(c + QStringLiteral("/transfer/INST001.SAR"), archive().build()));
    const QString settings = c + QStringLiteral("/temlor.ini");
    // The station's settings file is removed first, so each maker finds the name free.
    ASSERT_TRUE(QFile::remove(settings));
    row.make(settings);
    // QFileInfo::exists follows links, so a looping link counts as absent. isSymLink keeps that
    // case. The test is skipped only when nothing at all stands there, e.g. a device that a
    // non-root user cannot make.
    if (!QFileInfo::exists(settings) && !QFileInfo(settings).isSymLink())
        GTEST_SKIP() << "it cannot be made here";
    struct stat found = {}; // what the name leads to, outside the tree too
    // For the looping link stat fails, so `there` is false and `found` stays zero. The check after
    // the run then compares zeros with zeros.
    const bool there = ::stat(QFile::encodeName(settings).constData(), &found) == 0;
    if (row.asShopUser) {
        // As the shop user, the test root and the drive table are made traversable but not
        // listable by others (0711).
        for (const QString &dir : {testenv::root(), testenv::root() + QStringLiteral("/drives")})
            ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 0711), 0);
        // c: belongs to root and the group 5555 with setgid and group write (02775), so user 5555
        // could write into it.
        ASSERT_EQ(::chown(QFile::encodeName(c).constData(), 0, 5555), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(c).constData(), 02775), 0);
    }
    // A listing of c: before the run. It must be the same after the run, so nothing was restored
    // or written.
    const QStringList before = testenv::tree(c);
    // An optional because the two runs are built with different constructor arguments.
    std::optional<TarvosRun> run;
    if (row.asShopUser)
        run.emplace(/*batch=*/true, 5555, 5555);
    else
        run.emplace(/*batch=*/true);
    // What the user would do if the program let him: the transfer folder, then "Weiter".
    run->send(QStringLiteral("click ") + menuButton(QStringLiteral("TRANSFER")));
    run->send(QStringLiteral("click edtTransferDir"));
    run->send(QStringLiteral("type c:\\transfer"));
    run->send(QStringLiteral("click sbtnNext"));
    // Exit code 1, with message QORALLG.106 naming c:\temlor.ini and the row's reason.
    EXPECT_EQ(run->finish(), 1) << run->errorOutput.toStdString();
    const QString message = QStringLiteral("Die Einstellungsdatei c:\\temlor.ini kann nicht gelesen werden: ") +
                            QString::fromUtf8(row.reason);
    EXPECT_TRUE(run->errorOutput.contains(QStringLiteral("Fehler-Meldung: QORALLG.106")))
        << run->errorOutput.toStdString();
    EXPECT_TRUE(run->errorOutput.contains(message)) << run->errorOutput.toStdString();
    // No "shown" report at all: the run ended before the first page appeared.
    EXPECT_FALSE(run->reports.join(u'\n').contains(QStringLiteral("shown "))) << "no page was shown";
    EXPECT_EQ(testenv::tree(c), before) << "nothing was restored, nor written";
    struct stat now = {};
    // Whether the name leads anywhere must be as before. Then inode, type and device number must
    // match, so the thing there was not replaced.
    ASSERT_EQ(::stat(QFile::encodeName(settings).constData(), &now) == 0, there);
    EXPECT_EQ(now.st_ino, found.st_ino) << "what the settings file's name leads to is as it was";
    EXPECT_EQ(now.st_mode, found.st_mode);
    EXPECT_EQ(now.st_rdev, found.st_rdev);
    EXPECT_TRUE(marker(300).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Tarvos, TarvosUnreadableSettings, ::testing::ValuesIn(UnreadableSettingsCases),
                         [](const testing::TestParamInfo<UnreadableSettings> &row) {
                             return std::string(row.param.name);
                         });

// What another user of the station put beforehand at the name through which the work file of a ZIP archive
// on a removable medium used to be written.
struct PlantedAtTheWorkFile
{
    // The row's name, used as the instance name.
    const char *name;
    // The kind of entry that testenv::plant puts at INST001.ZIP.tmp.
    testenv::Planted what;
};

// Three kinds of entry planted at the work file's name, each checked by its own instance.
const PlantedAtTheWorkFile PlantedAtTheWorkFileCases[] = {
    {"SymbolicLink", testenv::Planted::SymbolicLink},
    {"HardLink", testenv::Planted::HardLink},
    {"Fifo", testenv::Planted::Fifo},
};

class TarvosZipWorkFile : public tarvos::test::TarvosStation, public ::testing::WithParamInterface<PlantedAtTheWorkFile>
{
};

TEST_P(TarvosZipWorkFile, IsANewFileThatNothingStandingAtANameWritesThrough)
{
    QByteArray zipBytes;
    ASSERT_NO_FATAL_FAILURE(putZipOnRemovableDrive(&zipBytes));
    // A file outside the station that a link at the work file's name could lead to. Its contents
    // must stay "draussen".
    const QString outside = testenv::root() + QStringLiteral("/draussen.dat");
    ASSERT_TRUE(testenv::writeFile(outside, "draussen"));
    const QString statemp = c + QStringLiteral("/zub/STATEMP");
    // The planted entry stands at INST001.ZIP.tmp in STATEMP before the run.
    ASSERT_TRUE(testenv::plant(GetParam().what, statemp + QStringLiteral("/INST001.ZIP.tmp"), outside));
    // The expected STATEMP listing is what stood there before, planted entry included, plus the
    // finished INST001.ZIP with its size.
    QStringList expected = testenv::tree(statemp);
    expected.append(QStringLiteral("INST001.ZIP ") + QString::number(zipBytes.size()));
    expected.sort();

    TarvosRun run;
    chooseMedium(run, QStringLiteral("WMEDIUM"), QStringLiteral("Laufwerk auswählen"));
    run.send(QStringLiteral("click sbtnNext"));
    ASSERT_EQ(run.finish(), 0) << run.errorOutput.toStdString();
    // The planted entry stays as it was, and INST001.ZIP is whole and byte for byte the archive
    // from g:.
    EXPECT_EQ(testenv::tree(statemp), expected) << "what stood there stays as it was, beside a work file of its own";
    EXPECT_EQ(testenv::readFile(statemp + QStringLiteral("/INST001.ZIP")), zipBytes);
    EXPECT_EQ(testenv::readFile(outside), "draussen");
    EXPECT_FALSE(marker().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Tarvos, TarvosZipWorkFile, ::testing::ValuesIn(PlantedAtTheWorkFileCases),
                         [](const testing::TestParamInfo<PlantedAtTheWorkFile> &row) {
                             return std::string(row.param.name);
                         });

// A pipe that another user put where the program looks for the newest archive: it is passed over.
struct PipeAmongTheArchives
{
    // The row's name, also the instance name.
    const char *name;
    const char *medium; // "TRANSFER": the station's transfer folder; "WMEDIUM": the removable drive g:
    const char *pipe;   // the newest file of the archive's names
    const char *older;  // the archive, older than the pipe; none: there is no other
};

// Two transfer-folder rows where an older archive of another extension is still there, and one
// removable row with no archive at all.
const PipeAmongTheArchives PipeAmongTheArchivesCases[] = {
    {"ZipOverAnOlderSar", "TRANSFER", "INST001.ZIP", "INST001.SAR"},
    {"SarOverAnOlderUeb", "TRANSFER", "INST001.SAR", "INST001.UEB"},
    {"ZipAloneOnARemovableDrive", "WMEDIUM", "INST001.ZIP", nullptr},
};

class TarvosPipeAmongTheArchives : public tarvos::test::TarvosStation,
                                   public ::testing::WithParamInterface<PipeAmongTheArchives>
{
};

TEST_P(TarvosPipeAmongTheArchives, IsPassedOverAndNothingWaitsForIt)
{
    const PipeAmongTheArchives &row = GetParam();
    // The medium decides the folder: g:'s stick, which is mapped and declared first, or
    // c:\transfer.
    const bool removable = QLatin1String(row.medium) == QLatin1String("WMEDIUM");
    const QString folder = removable ? testenv::root() + QStringLiteral("/stick") : c + QStringLiteral("/transfer");
    if (removable) {
        testenv::mapDrive(QLatin1Char('g'), folder);
        ASSERT_TRUE(testenv::writeFile(win::driveDeclarationPath(QLatin1Char('g')), "Type=removable\n"));
    }
    // The real archive is written first and its modification time is set a day back, so the pipe
    // made afterwards is the newest of the names.
    if (row.older) {
        const QString older = folder + QLatin1Char('/') + QString::fromLatin1(row.older);
        ASSERT_TRUE(testenv::writeFile(older, archive().build()));
        QFile file(older);
        // The file is opened read-write for setFileTime to change the modification time.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    }
    // The pipe is planted after the older archive, so it is newer by its time.
    ASSERT_TRUE(testenv::plant(testenv::Planted::Fifo, folder + QLatin1Char('/') + QString::fromLatin1(row.pipe)));

    TarvosRun run(/*batch=*/true);
    if (removable) {
        chooseMedium(run, QStringLiteral("WMEDIUM"), QStringLiteral("Laufwerk auswählen"));
    } else {
        enterTransferFolder(run);
    }
    run.send(QStringLiteral("click sbtnNext"));
    // With an older archive, the run must restore it and start SETUP.EXE without waiting on the
    // pipe.
    if (row.older) {
        ASSERT_EQ(run.finish(), 0) << run.errorOutput.toStdString();
        EXPECT_EQ(tree(), installedTree);
        EXPECT_FALSE(marker().isEmpty());
    } else {
        // No archive: the medium's message for a volume that cannot be opened.
        EXPECT_EQ(run.finish(), 1) << run.errorOutput.toStdString();
        // Without one, the run ends with exit code 1 and the removable medium's message
        // WMEDIUM.101 for a volume it cannot open.
        EXPECT_TRUE(run.errorOutput.contains(QStringLiteral("Fehler-Meldung: WMEDIUM.101")))
            << run.errorOutput.toStdString();
        EXPECT_TRUE(run.errorOutput.contains(QStringLiteral("Dateifehler beim Öffnen.")));
        EXPECT_EQ(tree(), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Tarvos, TarvosPipeAmongTheArchives, ::testing::ValuesIn(PipeAmongTheArchivesCases),
                         [](const testing::TestParamInfo<PipeAmongTheArchives> &row) {
                             return std::string(row.param.name);
                         });

TEST_F(Tarvos, ARelativeDriveTableHoldsWhenTheProgramChangesIntoTheInstallationFolder)
{
    ASSERT_TRUE(testenv::writeFile(c + QStringLiteral("/transfer/INST001.SAR"), archive().build()));
    // The test's current directory is the test root for this scope, so the relative drive table
    // "drives" resolves there at start.
    const testenv::CurrentDirectory start(testenv::root());
    // A relative drive table. It must still lead to the same drives after the program changes into
    // the installation folder.
    qputenv("TEMLOR_DRIVES", "drives");
    TarvosRun run;
    enterTransferFolder(run);
    run.send(QStringLiteral("click sbtnNext"));
    ASSERT_EQ(run.finish(), 0) << run.errorOutput.toStdString();
    // A drive table resolved anew from the installation folder would show up as an extra entry
    // under zub.
    EXPECT_EQ(tree(), installedTree) << "no drive c: appears in the installation folder";
    EXPECT_EQ(marker(), QStringLiteral("gestartet\n") + c + QStringLiteral("/zub/INSTALL\n"));
}

// An installation folder whose last piece ends in dots or blanks, which Windows drops: the files go into INSTALL
// and SETUP.EXE starts there.
class TarvosInstallFolderWindowsTrims : public tarvos::test::TarvosStation,
                                        public ::testing::WithParamInterface<const char *>
{
};

TEST_P(TarvosInstallFolderWindowsTrims, RestoresIntoItAndStartsSetupInIt)
{
    ASSERT_TRUE(testenv::writeFile(c + QStringLiteral("/transfer/INST001.SAR"), archive().build()));
    // The INSTALL entry is the test's parameter. STATEMP is given too, since this write replaces
    // the whole settings file.
    testenv::station().writeSettings(QByteArray("[dir]\r\nINSTALL=") + GetParam() + "\r\nSTATEMP=c:\\zub\\STATEMP\r\n");
    TarvosRun run(/*batch=*/true);
    enterTransferFolder(run);
    run.send(QStringLiteral("click sbtnNext"));
    ASSERT_EQ(run.finish(), 0) << run.errorOutput.toStdString();
    EXPECT_EQ(tree(), installedTree);
    EXPECT_EQ(marker(), QStringLiteral("gestartet\n") + c + QStringLiteral("/zub/INSTALL\n"));
}

// Three spellings: a trailing dot; a blank, a dot and a backslash; a dot and a backslash and a
// dot.
INSTANTIATE_TEST_SUITE_P(Tarvos, TarvosInstallFolderWindowsTrims,
                         ::testing::Values("c:\\zub\\INSTALL.", "c:\\zub\\INSTALL .\\", "c:\\zub\\INSTALL.\\."));

TEST(TarvosDemo, TheDemoStationInstallsFromItsTransferDirectory)
{
    // TarvosRun also runs the demo script, with the source and build directories as its arguments.
    TarvosRun run(QStringLiteral("bash"),
                  {QStringLiteral(TARVOS_SOURCE_DIR "/demo/run-demo.sh"), QStringLiteral(TARVOS_BUILD_DIR)});
    // "Demo station: " is 14 characters, so mid(14) leaves the station's path from that report
    // line.
    const QString station = run.waitFor(QStringLiteral("Demo station: ")).mid(14);
    ASSERT_FALSE(station.isEmpty());
    ASSERT_FALSE(run.waitFor(QStringLiteral("shown frmTarvexMedium")).isEmpty());
    // On the medium page, ButtonMenu_2 is clicked, then the transfer folder c:\TARVOS\TRANSFER is
    // typed into its field.
    ASSERT_TRUE(run.command(QStringLiteral("click ButtonMenu_2")));
    ASSERT_TRUE(run.command(QStringLiteral("click edtTransferDir")));
    ASSERT_TRUE(run.command(QStringLiteral("type c:\\TARVOS\\TRANSFER")));
    run.send(QStringLiteral("click sbtnNext"));
    EXPECT_EQ(run.finish(), 0) << run.errorOutput.toStdString();
    // The station's drive c: is the folder drives/drive_c beneath it.
    EXPECT_TRUE(QFileInfo::exists(station + QStringLiteral("/drives/drive_c/TARVOS/STADATA/artikel.bt")));
    // The demo's SETUP.EXE leaves a note in the directory it was started in.
    const QString note = station + QStringLiteral("/drives/drive_c/TARVOS/INSTALL/EINRICHTUNG-GESTARTET.TXT");
    // The note may come after the run ends, so waitForFile waits for it.
    EXPECT_TRUE(testenv::waitForFile(note));
    // The test removes the station itself once it is done with it.
    QDir(station).removeRecursively();
}

TEST(TarvosDemo, TheDemoStationHasEveryFolderItsSettingsName)
{
    // The drive table is pointed at the demo station in the build tree, so c:\temlor.ini resolves
    // there.
    qputenv("TEMLOR_DRIVES", TARVOS_BUILD_DIR "/demo/station/drives");
    const QString settings = QStringLiteral("c:\\temlor.ini");
    ASSERT_TRUE(win::fileExists(settings));
    // Every section whose name starts with "dir", in any case (e.g. [dir] and [dir.filiale]), must
    // name only folders that exist.
    for (const QString &section : win::readProfileSectionNames(settings)) {
        if (!section.startsWith(QStringLiteral("dir"), Qt::CaseInsensitive))
            continue;
        for (const auto &[key, folder] : win::readProfileSection(settings, section)) {
            SCOPED_TRACE((section + QLatin1Char('/') + key).toStdString());
            EXPECT_TRUE(win::directoryExists(folder)) << folder.toStdString();
        }
    }
}

TEST(TarvosDemo, TheDemoStationInstallsOverIsdnFromItsCentralComputer)
{
    TarvosRun run(QStringLiteral("bash"),
                  {QStringLiteral(TARVOS_SOURCE_DIR "/demo/run-demo.sh"), QStringLiteral(TARVOS_BUILD_DIR)});
    const QString station = run.waitFor(QStringLiteral("Demo station: ")).mid(14);
    ASSERT_FALSE(station.isEmpty());
    ASSERT_FALSE(run.waitFor(QStringLiteral("shown frmTarvexMedium")).isEmpty());
    ASSERT_TRUE(run.command(QStringLiteral("click ButtonMenu_3")));
    // The third menu button leads to the ISDN page, whose title ends in "DFÜ - Einstellungen".
    ASSERT_EQ(run.waitFor(QStringLiteral("shown frmTarvexMParm")),
              QStringLiteral("shown frmTarvexMParm Einrichten - DFÜ - Einstellungen"));
    run.send(QStringLiteral("click sbtnNext"));
    // The transfer waits for the central computer, so it gets up to 60 seconds.
    ASSERT_EQ(run.waitFor(QStringLiteral("message TRANSFER 1007"), 60000),
              QStringLiteral("message TRANSFER 1007 Die Übertragung wurde erfolgreich beendet."));
    // Answering the message lets the run go on to restore and start SETUP.EXE.
    ASSERT_TRUE(run.command(QStringLiteral("click btnAnswer1")));
    EXPECT_EQ(run.finish(), 0) << run.errorOutput.toStdString();
    const QString c = station + QStringLiteral("/drives/drive_c/TARVOS");
    EXPECT_TRUE(QFileInfo::exists(c + QStringLiteral("/TRANSFER/INST.SAR")));
    EXPECT_TRUE(QFileInfo::exists(c + QStringLiteral("/STADATA/artikel.bt")));
    EXPECT_TRUE(testenv::waitForFile(c + QStringLiteral("/INSTALL/EINRICHTUNG-GESTARTET.TXT")));
    // The central computer's log in the station must say that it sent the file.
    const QString log = QString::fromUtf8(testenv::readFile(station + QStringLiteral("/partner/zentrale.log")));
    EXPECT_TRUE(log.contains(QStringLiteral("Datei gesendet"))) << log.toStdString();
    QDir(station).removeRecursively();
}

TEST(TarvosDemo, WithoutADisplayTheDemoWalksThroughTheSetUpByItself)
{
    // Without DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM or the driver variables, the demo has to
    // walk through the pages by itself.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "TARVOS_TEST_DRIVER", "QORBATCHMODE"})
        env.remove(QString::fromLatin1(name));
    QProcess demo;
    demo.setProcessEnvironment(env);
    demo.start(QStringLiteral("bash"),
               {QStringLiteral(TARVOS_SOURCE_DIR "/demo/run-demo.sh"), QStringLiteral(TARVOS_BUILD_DIR)});
    // Up to three minutes for the whole demo, the restore and SETUP.EXE's start included.
    ASSERT_TRUE(demo.waitForFinished(180000));
    const QString out = QString::fromUtf8(demo.readAllStandardOutput());
    const QString err = QString::fromUtf8(demo.readAllStandardError());
    // The station's path is the rest of the first line after "Demo station: "; it is empty when
    // the text is missing.
    const QString station = out.section(QStringLiteral("Demo station: "), 1).section(QLatin1Char('\n'), 0, 0);
    ASSERT_FALSE(station.isEmpty()) << out.toStdString();
    EXPECT_EQ(demo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(demo.exitCode(), 0) << out.toStdString() << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Exit code: 0"))) << out.toStdString();
    // artikel.bt's reported size, 26000 bytes, is part of the expected line.
    EXPECT_TRUE(out.contains(QStringLiteral("    TARVOS/STADATA/artikel.bt (26000 bytes)"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("SETUP.EXE was started: "))) << out.toStdString();
    // Each page has its picture where the demo says; the station is gone with the demo.
    const QString shots = out.section(QStringLiteral("Screenshots of the pages: "), 1).section(QLatin1Char('\n'), 0, 0);
    // The screenshot folder is in the build tree, so it outlives the station that is removed.
    EXPECT_EQ(shots, QStringLiteral(TARVOS_BUILD_DIR "/demo/screenshots"));
    for (const char *page : {"1-medium.png", "2-parameter.png"}) {
        SCOPED_TRACE(page);
        const QImage picture(shots + QLatin1Char('/') + QString::fromLatin1(page));
        EXPECT_FALSE(picture.isNull());
    }
    // The station named earlier must be gone when the demo ends.
    EXPECT_FALSE(QFileInfo::exists(station)) << station.toStdString();
}

TEST_F(Tarvos, AnUpdateKilledAtAnyPointLeavesAtMostOneTemporaryName)
{
    // Files in capitals over the same names in mixed case, a large one after every 250 small ones: while a large
    // file is written, the small ones after it are ready and wait for their turn to replace theirs.
    struct File
    {
        // The name in capitals, as it is in the archive.
        QByteArray name;
        QByteArray contents;
    };
    std::vector<File> files;
    // 1500 small files F0000.DAT to F1499.DAT, each "neu " followed by its number repeated 200
    // times.
    for (int i = 0; i < 1500; ++i) {
        files.push_back({"F" + QByteArray::number(i).rightJustified(4, '0') + ".DAT",
                         "neu " + QByteArray::number(i).repeated(200)});
        // After every 250th small file (i = 249, 499, … 1499), a 2 MiB file GROSS<i>.DAT of one
        // letter. That makes 6 large files and 1506 entries in all.
        if (i % 250 == 249)
            files.push_back(
                {"GROSS" + QByteArray::number(i) + ".DAT", QByteArray(2 * 1024 * 1024, char('a' + i % 26))});
    }
    SarWriter sar = archive();
    tarvos::test::ZipWriter zip;
    zip.add("SETUP.EXE", SetupScript).extra = tarvos::test::restoreExtra("zub", "INSTALL");
    // The same files go into both archives, under UPDATE, so SAR and ZIP are tested alike.
    for (const File &f : files) {
        sar.addFile("UPDATE", f.name, f.contents);
        zip.add(f.name, f.contents).extra = tarvos::test::restoreExtra("zub", "UPDATE");
    }
    const QString folder = c + QStringLiteral("/zub/Update");
    // "F0249.DAT" becomes "F0249.dat": the old files are spelled this way, so the new ones must
    // replace them under that spelling.
    const auto spelt = [](const QByteArray &name) { return QString::fromLatin1(name.left(1) + name.mid(1).toLower()); };
    for (const auto &[format, bytes] : {std::pair{"SAR", sar.build()}, {"ZIP", zip.build()}}) {
        // Killed when the file before a large one has been replaced.
        for (const int killAt : {249, 750, 1250}) {
            SCOPED_TRACE(std::string(format) + " killed at file " + std::to_string(killAt));
            // The transfer folder is cleared each round, so only this round's archive is in it.
            QDir(c + QStringLiteral("/transfer")).removeRecursively();
            ASSERT_TRUE(testenv::writeFile(c + QStringLiteral("/transfer/INST001.") + QLatin1String(format), bytes));
            // Every file starts as "alt" under its mixed-case spelling, so a replaced file can be
            // told by its contents.
            QDir(folder).removeRecursively();
            for (const File &f : files)
                ASSERT_TRUE(testenv::writeFile(folder + QLatin1Char('/') + spelt(f.name), "alt"));
            const QString watched = folder + QLatin1Char('/') + spelt(files[std::size_t(killAt)].name);
            {
                TarvosRun run(/*batch=*/true);
                enterTransferFolder(run);
                run.send(QStringLiteral("click sbtnNext"));
                QElapsedTimer waited;
                waited.start();
                // The watched file is polled every 200 µs, for up to 30 s, until it no longer
                // reads "alt".
                while (testenv::readFile(watched) == "alt" && waited.elapsed() < 30000)
                    QThread::usleep(200);
                // The kill must come after the watched file was replaced, or the round tests
                // nothing.
                ASSERT_NE(testenv::readFile(watched), "alt");
            } // kill -9
            // Hidden and system entries are listed as well, so no temporary name escapes the
            // count.
            const QStringList left =
                QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            QStringList temporary = left;
            // Only the names that win::isTemporaryName takes as temporary are kept.
            temporary.removeIf([](const QString &name) { return !win::isTemporaryName(name); });
            EXPECT_LE(temporary.size(), 1) << temporary.join(u' ').toStdString();
            // Every file is the old one or the new one, whole, under its spelling on the disk.
            EXPECT_GE(left.size(), int(files.size()));
            EXPECT_LE(left.size(), int(files.size()) + 1);
            for (const File &f : files) {
                const QByteArray now = testenv::readFile(folder + QLatin1Char('/') + spelt(f.name));
                // Each file is either still "alt" or the full new contents.
                EXPECT_TRUE(now == "alt" || now == f.contents) << f.name.toStdString();
            }
        }
    }
}

// The program a user runs has no command channel: it links no test framework and carries no test driver
// (only tarvos_driven, the build for the tests and the demo, does).
TEST(TarvosProgram, TheShippedProgramCarriesNoTestDriver)
{
    QProcess ldd;
    // ldd lists the shared libraries the shipped binary loads.
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(TARVOS_BINARY)});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QString libraries = QString::fromUtf8(ldd.readAllStandardOutput());
    // Qt6Widgets must appear, so the check is known to see Qt's libraries at all.
    EXPECT_TRUE(libraries.contains(QStringLiteral("libQt6Widgets"))) << libraries.toStdString();
    EXPECT_FALSE(libraries.contains(QStringLiteral("libQt6Test"))) << libraries.toStdString();
    QFile program(QStringLiteral(TARVOS_BINARY));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    // The binary's bytes must not contain the string "TestDriver" anywhere.
    EXPECT_FALSE(program.readAll().contains("TestDriver"));
}

} // namespace
