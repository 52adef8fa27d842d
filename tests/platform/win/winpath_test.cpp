#include "platform/win/winpath.h"

#include "tests/support/testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QStringList treeOf(const QString &dir)
{
    QStringList all;
    QDirIterator it(dir, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        all.append(it.next());
    all.sort();
    return all;
}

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
    };
    const QStringList before = treeOf(table);
    for (const PathCase &pc : cases) {
        SCOPED_TRACE(pc.windows);
        const std::optional<QString> got = win::toLinuxPath(QString::fromLatin1(pc.windows));
        if (!pc.expected) {
            EXPECT_FALSE(got.has_value());
            continue;
        }
        ASSERT_TRUE(got.has_value());
        QString expected = QString::fromLatin1(pc.expected);
        if (expected.startsWith(QLatin1String("C/")))
            expected = cRoot + expected.mid(1);
        else
            expected = QFileInfo(table + QStringLiteral("/unc")).canonicalFilePath() + expected.mid(1);
        EXPECT_EQ(got->toStdString(), expected.toStdString());
    }
    EXPECT_EQ(treeOf(table), before) << "mapping must never create anything";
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
