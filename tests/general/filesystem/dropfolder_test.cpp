// The restore into a folder that was there before the run and that the user may write into and pass through but
// not list, as drop folders are: both formats restore there as anywhere else, whatever the number of folders and
// names, and a folder the run made there that someone swaps meanwhile still fails the run.
#include "restorestation.h"
#include "tests/support/sarwriter.h"
#include "tests/support/shopuser.h"
#include "tests/support/zipwriter.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace tarvos::test;
using station::Forgetful;
using station::Station;

namespace {

// An archive in both formats: its files, by their backslash-separated directories below the root.
struct TwoFormats
{
    SarWriter sar;
    ZipWriter zip;
    QStringList expected; // the files in the tree afterwards, as Station::tree() lists them

    void add(const QByteArray &directory, const QByteArray &name, const QByteArray &contents,
             const QByteArray &landsIn = QByteArray())
    {
        sar.addFile(directory, name, contents);
        zip.add(QByteArray(directory).replace('\\', '/') + '/' + name, contents);
        expected.append(QString::fromLatin1((landsIn.isEmpty() ? directory : landsIn) + '\\' + name)
                            .replace(QLatin1Char('\\'), QLatin1Char('/')) +
                        QLatin1Char(' ') + QString::number(contents.size()));
    }
};

// What someone who may write the drop folder does to a folder the run made there, as the file named `at` is
// restored: renames it away and puts a link to a folder outside the tree in its place.
struct Swap
{
    const char *folder; // the folder's name in the drop folder
    const char *at;
    const char *failure; // the run's failure
};

struct DropFolderCase
{
    const char *name;
    bool zip;
    bool forgetful; // the run keeps its names in 4 KB: the spellings are forgotten at once
    std::function<void(TwoFormats &)> build;
    std::optional<Swap> swap;
    const char *drop = "INSTALL";   // the drop folder, below the root ("": the root itself)
    bool noTemporaryFolder = false; // there is none for the run's own files
};

// Seventeen folders of a file each, one more than the run holds open at a time, the last with a second file; then
// a file in the first of them, spelt in small letters: it is reached again by the name it was made with.
void seventeenFolders(TwoFormats &a)
{
    a.add("INSTALL", "SETUP.EXE", "#!/bin/sh\n");
    for (int i = 0; i < 17; ++i) {
        const QByteArray number = QByteArray::number(i).rightJustified(3, '0');
        a.add("INSTALL\\D" + number, "A" + number + ".TXT", "datei " + number);
    }
    a.add("INSTALL\\D016", "Z.TXT", "zweite");
    a.add("install\\d000", "b.txt", "nachzuegler", "INSTALL\\D000");
}

const DropFolderCase DropFolderCases[] = {
    {"SeventeenFoldersOwnFormat", false, false, seventeenFolders, std::nullopt},
    {"SeventeenFoldersZip", true, false, seventeenFolders, std::nullopt},
    {"ThreeHundredFoldersTwoDeep", false, false,
     [](TwoFormats &a) {
         for (int i = 0; i < 300; ++i) {
             const QByteArray number = QByteArray::number(i).rightJustified(3, '0');
             a.add("INSTALL\\D" + number + "\\E" + number, "F.DAT", "f" + number);
         }
     },
     std::nullopt},
    // The names made in the folder made there outgrow what the run keeps of them.
    {"ManyNamesInAFolderMadeThere", false, true,
     [](TwoFormats &a) {
         for (int i = 0; i < 1200; ++i)
             a.add("INSTALL\\VIELE", "N" + QByteArray::number(i).rightJustified(5, '0') + ".DAT", "n");
         a.add("install\\viele", "zuletzt.dat", "z", "INSTALL\\VIELE");
     },
     std::nullopt},
    {"FolderSwappedBeforeItIsReachedAgain", false, false, seventeenFolders,
     Swap{"D000", "A016.TXT",
          "Datei c:\\zub\\install\\d000\\b.txt kann nicht erstellt werden: der Ordner c:\\zub\\install\\d000 wurde "
          "inzwischen ersetzt"}},
    {"FolderSwappedWhileHeldSpellingsForgotten", false, true, seventeenFolders,
     Swap{"D016", "Z.TXT", "Stream-Schreibfehler: der Ordner c:\\zub\\INSTALL\\D016 wurde inzwischen ersetzt"}},
    {"TheRootItself", false, false, seventeenFolders, std::nullopt, ""},
    // The spellings that are never forgotten are kept in memory then.
    {"NoTemporaryFolderSpellingsForgotten", true, true, seventeenFolders, std::nullopt, "INSTALL", true},
};

class DropFolder : public testing::TestWithParam<DropFolderCase>
{
};

} // namespace

TEST_P(DropFolder, TakesTheRunAsAnyFolderDoes)
{
    const DropFolderCase &row = GetParam();
    Station s;
    std::optional<Forgetful> forgetful;
    if (row.forgetful)
        forgetful.emplace(s);
    TwoFormats archive;
    row.build(archive);
    s.putVolumes({row.zip ? archive.zip.build() : archive.sar.build()}, row.zip ? "ZIP" : "SAR");
    const QString outside = testenv::root() + QStringLiteral("/fremd");
    ASSERT_TRUE(QDir().mkpath(outside));

    // The drop folder: root's, which others may write and pass, the restore run by the shop's user; where the
    // test is not root, the user's own, which he may write and pass but not read either.
    const QString drop = s.root + (*row.drop ? QLatin1Char('/') + QLatin1String(row.drop) : QString());
    ASSERT_TRUE(QDir().mkpath(drop));
    if (row.noTemporaryFolder)
        qputenv("TMPDIR", QFile::encodeName(testenv::root() + QStringLiteral("/keiner")));
    const bool root = ::geteuid() == 0;
    const auto setMode = [](const QString &path, mode_t mode) {
        return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
    };
    ASSERT_TRUE(setMode(drop, root ? 0733 : 0333));
    const struct Unlock
    {
        std::function<void()> run;
        ~Unlock() { run(); }
    } unlock{[&] { setMode(drop, 0755); }};
    if (root) {
        for (const QString &dir : {testenv::root(), testenv::root() + QStringLiteral("/drives"), testenv::driveC()})
            ASSERT_TRUE(setMode(dir, 0711));
        if (drop != s.root) {
            ASSERT_EQ(::chown(QFile::encodeName(s.root).constData(), testenv::ShopUser, testenv::ShopGroup), 0);
        }
        ASSERT_TRUE(setMode(s.volumes, 0755));
        ASSERT_TRUE(setMode(outside, 0777));
    }

    s.engine.OnFileDecision = [&](QObject *, const TFileSegment &segment) {
        if (row.swap && segment.name == QLatin1String(row.swap->at)) {
            const QString folder = drop + QLatin1Char('/') + QLatin1String(row.swap->folder);
            EXPECT_TRUE(QDir().rename(folder, folder + QStringLiteral(".weg")));
            EXPECT_TRUE(QFile::link(outside, folder));
        }
        return prContinue;
    };
    std::optional<QString> failure;
    {
        const testenv::ActingAs user(testenv::ShopUser, testenv::ShopGroup);
        try {
            s.engine.Execute(0);
        } catch (const Exception &e) {
            failure = e.message();
        }
    }
    if (row.swap) {
        EXPECT_EQ(failure.value_or(QStringLiteral("(succeeded)")), QString::fromUtf8(row.swap->failure));
    } else {
        EXPECT_EQ(failure.value_or(QString()), QString());
        QStringList expected = archive.expected;
        for (const QString &file : archive.expected) {
            for (qsizetype slash = file.indexOf(u'/'); slash >= 0; slash = file.indexOf(u'/', slash + 1))
                if (!expected.contains(file.left(slash + 1)))
                    expected.append(file.left(slash + 1));
        }
        expected.sort();
        setMode(drop, 0755);
        EXPECT_EQ(s.tree(), expected);
    }
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

INSTANTIATE_TEST_SUITE_P(TCustomFilesystemRestore, DropFolder, testing::ValuesIn(DropFolderCases),
                         [](const testing::TestParamInfo<DropFolderCase> &row) { return std::string(row.param.name); });
