#include "platform/win/drivedeclaration.h"

#include "platform/win/winpath.h"
#include "tests/support/testenv.h"

#include <gtest/gtest.h>

TEST(DriveDeclaration, ReadsTypeLabelAndDeviceBesideTheDriveEntry)
{
    testenv::mapDrive(QLatin1Char('d'), testenv::root() + QStringLiteral("/floppy"));
    EXPECT_FALSE(win::declaredDrive(QLatin1Char('d')));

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
        EXPECT_TRUE(declaration->label.isEmpty());
    }
}
