// The drive combo box over the drive table and the ejection log.
#include "transfer/qordrivecombobox.h"

#include "tests/transfer/mediastation.h"
#include "transfer/driveinfo.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using tarvos::test::MediaStation;

namespace {

using DriveComboBox = MediaStation;

// The number of this process's threads that eject a drive (other threads, such as a runtime's own, come and go
// as they like).
qsizetype ejectThreads()
{
    // Each directory under /proc/self/task is one thread of this process, and its comm file holds
    // that thread's name, so counting the threads named "drive eject" gives the eject threads
    // alive at this moment.
    const QDir tasks(QStringLiteral("/proc/self/task"));
    qsizetype count = 0;
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        count += testenv::readFile(tasks.filePath(task) + QStringLiteral("/comm")).trimmed() == "drive eject";
    return count;
}

// Collects the text of every entry in list order, so a test can compare the whole list in one
// expectation.
QStringList items(const TQORDriveComboBox &combo)
{
    QStringList all;
    for (int i = 0; i < combo.count(); ++i)
        all.append(combo.itemText(i));
    return all;
}

TEST_F(DriveComboBox, ListsOnlyTheChosenDriveTypes)
{
    drive(QLatin1Char('a'), QStringLiteral("floppy"), "removable", /*withDisk=*/false);
    drive(QLatin1Char('e'), QStringLiteral("CDROM1"), "cdrom");
    drive(QLatin1Char('r'), QStringLiteral("ram"), "ramdisk");
    drive(QLatin1Char('n'), QStringLiteral("share"), "remote");
    testenv::driveC();

    TQORDriveComboBox combo;
    EXPECT_EQ(combo.DriveTypes(), TQORDriveComboBox::DefaultDriveTypes);
    // The drives were made in the order a, e, r, n, c, but the list comes out in letter order,
    // each entry as "letter: [label]"; the floppy is listed although it holds no disk.
    EXPECT_EQ(items(combo),
              (QStringList{QStringLiteral("a: [floppy]"), QStringLiteral("c: [drive_c]"), QStringLiteral("e: [CDROM1]"),
                           QStringLiteral("n: [share]"), QStringLiteral("r: [ram]")}));

    // Taking the build count before the call lets the test see that setting the mask the box
    // already has leaves the list untouched.
    const int builds = combo.buildCount();
    combo.SetDriveTypes(TQORDriveComboBox::DefaultDriveTypes);
    EXPECT_EQ(combo.buildCount(), builds); // the same value does not rebuild

    // Each drive type is one bit, at the position of its win:: value, so this mask keeps removable
    // drives and CD-ROMs and drops c, n and r.
    combo.SetDriveTypes((1 << win::DriveRemovable) | (1 << win::DriveCdrom));
    EXPECT_EQ(items(combo), (QStringList{QStringLiteral("a: [floppy]"), QStringLiteral("e: [CDROM1]")}));

    // An upper-case letter selects the matching entry, and Drive() reports it in lower case.
    combo.setDrive(QLatin1Char('E'));
    EXPECT_EQ(combo.Drive(), QLatin1Char('e'));
    // c is no longer in the filtered list, so selecting it leaves no drive chosen and Drive()
    // returns a null QChar.
    combo.setDrive(QLatin1Char('c')); // not listed
    EXPECT_TRUE(combo.Drive().isNull());
}

TEST_F(DriveComboBox, EjectLeavesFixedAndNetworkDrivesAloneAndRecordsDeclaredOnes)
{
    drive(QLatin1Char('a'), QStringLiteral("floppy"), "removable");
    drive(QLatin1Char('e'), QStringLiteral("cd"), "cdrom");
    drive(QLatin1Char('n'), QStringLiteral("share"), "remote");
    testenv::driveC();
    // The log may already hold entries, so only what is appended from this size on belongs to this
    // test.
    const qsizetype before = ejectLog().size();
    // The letters cover the fixed drive c, the network drive n, an upper-case A, the CD-ROM e and
    // x, which has no drive; only a and e reach the log, with A recorded as "a".
    for (const char letter : {'c', 'n', 'A', 'e', 'x'})
        EjectDrive(QLatin1Char(letter));
    EXPECT_EQ(ejectLog().mid(before), (QStringList{QStringLiteral("a"), QStringLiteral("e")}));
}

TEST_F(DriveComboBox, AnEjectThatTakesLongNeitherBlocksTheWindowsNorHoldsTheCallerBeyondItsLimit)
{
    // A removable drive with a device: the disk service (here a stand-in that takes a second per call) unmounts
    // and powers it off.
    const QString tools = testenv::root() + QStringLiteral("/bin");
    // The script appends its arguments to a file beside itself ($0.log), so this file shows which
    // calls finished and when.
    const QString calls = tools + QStringLiteral("/udisksctl.log");
    ASSERT_TRUE(
        testenv::writeFile(tools + QStringLiteral("/udisksctl"), "#!/bin/sh\nsleep 1\necho \"$*\" >> \"$0.log\"\n"));
    QFile::setPermissions(tools + QStringLiteral("/udisksctl"), QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Putting the tool folder first makes this udisksctl the one found on PATH; the scope guard
    // puts the old PATH back even when an assertion returns early.
    qputenv("PATH", QFile::encodeName(tools) + ':' + path);
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });
    drive(QLatin1Char('f'), QStringLiteral("stick"), "");
    ASSERT_TRUE(
        testenv::writeFile(win::driveDeclarationPath(QLatin1Char('f')), "Type=removable\nDevice=/dev/tarvos-stick\n"));

    bool painted = false;
    // A zero-delay timer fires only when the event loop runs, so painted turns true only if
    // EjectDrive keeps handling events while it waits.
    QTimer::singleShot(0, [&] { painted = true; }); // stands for the window's repaint
    // The 100 ms limit is far below the one-second sleep in each udisksctl call, so the call must
    // give up waiting before the eject is done.
    EjectDrive(QLatin1Char('f'), std::chrono::milliseconds(100));
    EXPECT_TRUE(painted);
    // With no log file yet, not even the first udisksctl call had finished when EjectDrive
    // returned.
    EXPECT_FALSE(QFileInfo::exists(calls)); // the caller went on while the eject was still running
    EXPECT_EQ(ejectThreads(), 1);

    // Two lines mean both calls ran; the 10-second limit leaves room for their two one-second
    // sleeps.
    ASSERT_TRUE(QTest::qWaitFor([&] { return testenv::readFile(calls).count('\n') == 2; }, 10000));
    // The device path comes from the declaration file: first unmount, then power-off, each with
    // -b.
    EXPECT_EQ(testenv::readFile(calls), "unmount -b /dev/tarvos-stick\npower-off -b /dev/tarvos-stick\n");
    // The thread ends by itself once both calls are done, with no join from the test.
    EXPECT_TRUE(testenv::waitUntil([] { return ejectThreads() == 0; })) << "the eject's thread ends";
}

TEST_F(DriveComboBox, UndeclaredDrivesTakeTheirTypeFromTheMount)
{
    drive(QLatin1Char('d'), QStringLiteral("plain"), "");
    // With no declaration, a mounted drive is reported as fixed and an unmounted letter as
    // DriveNoRootDir; the label is the name that was passed to drive().
    EXPECT_EQ(drives::driveType(QStringLiteral("d:\\")), win::DriveFixed);
    EXPECT_EQ(drives::driveType(QStringLiteral("q:\\")), win::DriveNoRootDir);
    EXPECT_EQ(drives::volumeLabel(QStringLiteral("d:\\")), QStringLiteral("plain"));
}

} // namespace
