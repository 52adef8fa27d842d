// How long a name may be on each kind of disk, and which disk measures each piece of a path.
#include "general/filesystem/namelimits.h"

#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// statfs() types of the kinds of disk.
constexpr unsigned long Fat = 0x4D44, ExFat = 0x2011BAB0, Ntfs3 = 0x7366746E, Ntfs = 0x5346544E, Ext4 = 0xEF53,
                        Fuse = 0x65735546, Minix = 0x137F;

QString repeated(const char16_t *piece, int times)
{
    return QString::fromUtf16(piece).repeated(times);
}

} // namespace

TEST(NameLimits, EachKindOfDiskMeasuresNamesInItsOwnUnit)
{
    const struct
    {
        const char *name;
        unsigned long type;
        long told; // the longest name, as pathconf() tells it
        QString piece;
        bool fits;
    } rows[] = {
        // FAT and exFAT tell 1530 (255 characters of up to six bytes each) and hold 255 UTF-16 units.
        {"Fat255Letters", Fat, 1530, repeated(u"n", 255), true},
        {"Fat256Letters", Fat, 1530, repeated(u"n", 256), false},
        {"Fat255Umlauts", Fat, 1530, repeated(u"ä", 255), true},                // 510 bytes
        {"FatPairsOf256Units", Fat, 1530, repeated(u"\U0001F600", 128), false}, // 512 bytes
        {"ExFat256Letters", ExFat, 1530, repeated(u"n", 256), false},
        {"ExFat255Umlauts", ExFat, 1530, repeated(u"ä", 255), true},
        // NTFS tells 255 and holds 255 UTF-16 units.
        {"Ntfs3200Umlauts", Ntfs3, 255, repeated(u"ä", 200), true}, // 400 bytes
        {"Ntfs3255Umlauts", Ntfs3, 255, repeated(u"ä", 255), true},
        {"Ntfs3256Letters", Ntfs3, 255, repeated(u"n", 256), false},
        {"OldNtfs255Umlauts", Ntfs, 255, repeated(u"ä", 255), true},
        // The others count bytes against what they tell, NAME_MAX where they tell nothing.
        {"Ext4255Bytes", Ext4, 255, repeated(u"ä", 127) + u'n', true},
        {"Ext4256Bytes", Ext4, 255, repeated(u"ä", 128), false},
        {"Minix30Bytes", Minix, 30, repeated(u"n", 30), true},
        {"Minix31Bytes", Minix, 30, repeated(u"n", 31), false},
        {"NothingTold255Bytes", Ext4, 0, repeated(u"n", 255), true},
        {"NothingTold256Bytes", Ext4, -1, repeated(u"n", 256), false},
        // A disk of a user-space driver (ntfs-3g) cannot be told from other FUSE file systems: bytes.
        {"Fuse200Umlauts", Fuse, 255, repeated(u"ä", 200), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(nameLimitOf(row.type, row.told).holds(row.piece), row.fits);
    }
}

TEST(NameLimits, EachPieceIsMeasuredByTheDiskOfTheNearestFolderThatExistsAskedOnce)
{
    // The root lies on an ext4 disk. "FAT" is a FAT disk in the tree (a mount point, or a link to one), "FAT\SUB"
    // a folder on it, "EXT" a folder on the root's disk; nothing else exists.
    const NameLimit ext4 = nameLimitOf(Ext4, 255), fat = nameLimitOf(Fat, 1530);
    const QHash<QString, NameLimit> disks = {{"FAT", fat}, {"FAT\\SUB", fat}, {"EXT", ext4}};
    QStringList asked;
    FolderNameLimits limits(ext4, [&](const QString &folder) -> std::optional<NameLimit> {
        asked.append(folder);
        const auto disk = disks.constFind(folder);
        return disk == disks.cend() ? std::nullopt : std::optional(*disk);
    });
    const QString umlauts = repeated(u"ä", 200); // 200 units, 400 bytes
    const struct
    {
        QString path;
        bool fits;
    } rows[] = {
        {"FAT\\" + umlauts, true},
        {"FAT\\SUB\\" + umlauts, true},
        {"FAT\\NEU\\TIEFER\\" + umlauts, true}, // folders that will be made on the FAT disk
        {"\\FAT\\\\" + umlauts + "\\", true},
        {"FAT\\" + repeated(u"n", 256), false},
        {umlauts, false},
        {"EXT\\" + umlauts, false},
        {"NEU\\" + umlauts, false},      // a folder that will be made on the root's disk
        {"NEU\\FAT\\" + umlauts, false}, // not the FAT disk, which is elsewhere
        {umlauts + "\\FAT\\x", false},   // measured in the root before anything below it
        {"FAT\\" + umlauts + "\\x", true},
    };
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        for (const auto &row : rows)
            EXPECT_EQ(limits.holds(row.path), row.fits) << row.path.left(20).toStdString();
        // Each folder on the way of a piece is asked once; none below one that does not exist.
        const QStringList folders = {"EXT", "FAT", "FAT\\NEU", "FAT\\SUB", "FAT\\" + umlauts, "NEU"};
        asked.sort();
        EXPECT_EQ(asked, pass == 1 ? folders : QStringList());
        asked.clear();
    }
}
