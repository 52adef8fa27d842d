/*
 * Tests how win::declaredDrive reads the declaration file kept for a drive letter in the drive
 * table folder. Each test writes that file through testenv, then checks the type, label and device
 * it yields. The tests cover key names in any case, the first Type line winning, type names that
 * map to no known type, which file serves a letter, and a FIFO that must not block the read.
 */
#include "platform/win/drivedeclaration.h"

#include "platform/win/winpath.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

TEST(DriveDeclaration, ReadsTypeLabelAndDeviceBesideTheDriveEntry)
{
    testenv::mapDrive(QLatin1Char('d'), testenv::root() + QStringLiteral("/floppy"));
    // A mapped drive without a declaration file gives no declaration.
    EXPECT_FALSE(win::declaredDrive(QLatin1Char('d')));

    // The comment line and the section header are skipped, and keys match in any case: "type" and
    // "Label" are both found.
    ASSERT_TRUE(testenv::writeFile(win::driveDeclarationPath(QLatin1Char('D')),
                                   "; test drive\r\n[Drive]\r\ntype = Removable\r\nLabel=INSTALL 1\r\n"
                                   "Device=/dev/sdz\r\nType=fixed\r\n"));
    const auto declaration = win::declaredDrive(QLatin1Char('D'));
    ASSERT_TRUE(declaration);
    EXPECT_EQ(declaration->type, win::DriveRemovable); // the first Type wins
    EXPECT_EQ(declaration->label, QStringLiteral("INSTALL 1"));
    EXPECT_EQ(declaration->device, QStringLiteral("/dev/sdz"));
}

TEST(DriveDeclaration, NamesEveryTypeAndLeavesUnknownOnesToTheMount)
{
    const struct
    {
        const char *name;
        int type;
    } cases[] = {
        {"removable", win::DriveRemovable}, {"fixed", win::DriveFixed},     {"remote", win::DriveRemote},
        {"CDROM", win::DriveCdrom},         {"ramdisk", win::DriveRamDisk}, {"floppy", win::DriveUnknown},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(
            testenv::writeFile(win::driveDeclarationPath(QLatin1Char('e')), QByteArray("Type=") + c.name + "\n"));
        const auto declaration = win::declaredDrive(QLatin1Char('e'));
        ASSERT_TRUE(declaration) << c.name;
        EXPECT_EQ(declaration->type, c.type) << c.name;
        // No Label line gives an empty label.
        EXPECT_TRUE(declaration->label.isEmpty());
    }
}

TEST(DriveDeclaration, TheLetterOfItsFileIsOneLetterInEitherCaseAndTheLowerCaseFileServes)
{
    const struct
    {
        const char *name;
        std::vector<std::pair<const char *, const char *>> files; // name, type
        int type;                                                 // DriveUnknown: no declaration
    } rows[] = {
        {"LowerCase", {{"f.drive", "removable"}}, win::DriveRemovable},
        {"UpperCase", {{"F.drive", "cdrom"}}, win::DriveCdrom},
        {"BothCases", {{"F.drive", "cdrom"}, {"f.drive", "fixed"}}, win::DriveFixed},
        {"NoLetter", {{"\u00E4.drive", "cdrom"}}, win::DriveUnknown},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row removes all three names first, so files from an earlier row cannot decide this
        // one.
        for (const char *name : {"f.drive", "F.drive", "\u00E4.drive"})
            QFile::remove(win::driveTableDir() + QLatin1Char('/') + QString::fromUtf8(name));
        for (const auto &[name, type] : row.files)
            ASSERT_TRUE(testenv::writeFile(win::driveTableDir() + QLatin1Char('/') + QString::fromUtf8(name),
                                           QByteArray("Type=") + type + "\n"));
        // Both cases of the letter must give the same result.
        for (const QChar letter : {QLatin1Char('f'), QLatin1Char('F')}) {
            const auto declaration = win::declaredDrive(letter);
            EXPECT_EQ(declaration ? declaration->type : win::DriveUnknown, row.type);
        }
    }
}

TEST(DriveDeclaration, OnlyARegularFileDeclaresAnything)
{
    // A pipe in place of the declaration: it declares nothing, and nothing waits for it.
    testenv::Watchdog guard("reading a declaration", 20);
    ASSERT_TRUE(testenv::plant(testenv::Planted::Fifo, win::driveDeclarationPath(QLatin1Char('g'))));
    EXPECT_FALSE(win::declaredDrive(QLatin1Char('g')));
}
