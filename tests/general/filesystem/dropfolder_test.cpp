// The restore into a folder that was there before the run and that the user may write into and pass through but
// not list, as drop folders are: both formats restore there as anywhere else, whatever the number of folders and
// names, and a folder the run made there that someone swaps meanwhile still fails the run. The names of the
// folders made there, which nothing else finds again, go to an unnamed file among the temporary files, else to
// one in the drop folder, else to memory within the run's budget; a run whose names fit nowhere, or whose names
// cannot be read back, fails.
#include "general/foundation/qorinfo.h"
#include "restorestation.h"
#include "tests/support/sarwriter.h"
#include "tests/support/shopuser.h"
#include "tests/support/zipwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include <fcntl.h>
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
};

// Where the spellings of the folders made in the drop folder are kept at the run's end: in an unnamed file among
// the temporary files, in one in the drop folder itself, or (neither being possible) in memory.
enum class Kept { AmongTemporaryFiles, InTheDropFolder, InMemory };

struct DropFolderCase
{
    const char *name;
    bool zip = false;
    bool forgetful = false; // the run keeps its names in 4 KB: the spellings are forgotten at once
    std::function<void(TwoFormats &)> build;
    std::optional<Swap> swap = std::nullopt;
    const char *failure = nullptr;  // the run's failure; none: it succeeds
    const char *drop = "INSTALL";   // the drop folder, below the root ("": the root itself)
    bool noTemporaryFolder = false; // there is none for the run's own files
    bool noFileGrows = false;       // no file of the process may grow, as on a full disk: the archive makes folders
    bool keptFileLost = false;      // at the swap, the file of the spellings no longer gives them back
    // Someone renames this folder away as soon as the run has made it, and makes another one in its place.
    const char *replacedWhenMade = nullptr;
    std::optional<Kept> kept = std::nullopt; // checked at the last entry
};

// Seventeen folders of a file each, one more than the run holds open at a time, the last with a second file.
void seventeenFoldersOfFiles(TwoFormats &a)
{
    a.add("INSTALL", "SETUP.EXE", "#!/bin/sh\n");
    for (int i = 0; i < 17; ++i) {
        const QByteArray number = QByteArray::number(i).rightJustified(3, '0');
        a.add("INSTALL\\D" + number, "A" + number + ".TXT", "datei " + number);
    }
    a.add("INSTALL\\D016", "Z.TXT", "zweite");
}

// Then a file in the first of them, spelt in small letters: it is reached again by the name it was made with.
void seventeenFolders(TwoFormats &a)
{
    seventeenFoldersOfFiles(a);
    a.add("install\\d000", "b.txt", "nachzuegler", "INSTALL\\D000");
}

// Folders without files in the drop folder, of names `length` bytes long; then one more.
void emptyFolders(TwoFormats &a, int count, int length)
{
    for (int i = 0; i < count; ++i) {
        const QByteArray number = "D" + QByteArray::number(i).rightJustified(3, '0');
        const QByteArray folder = number + QByteArray(length - number.size(), 'N');
        a.sar.addDirectory("INSTALL", folder);
        a.zip.addDirectory("INSTALL/" + folder + '/');
        a.expected.append(QStringLiteral("INSTALL/") + QString::fromLatin1(folder) + QLatin1Char('/'));
    }
    a.sar.addDirectory("INSTALL", "LETZTER");
    a.zip.addDirectory("INSTALL/LETZTER/");
    a.expected.append(QStringLiteral("INSTALL/LETZTER/"));
}

void seventeenEmptyFolders(TwoFormats &a)
{
    emptyFolders(a, 17, 4);
}

const char noRoomForTheSpellings[] = "c:\\zub\\INSTALL\\D000: die Namen der in c:\\zub\\INSTALL angelegten Ordner "
                                     "passen weder in eine Datei (Datei zu groß) noch in den Speicher";

const DropFolderCase DropFolderCases[] = {
    {.name = "SeventeenFoldersOwnFormat", .build = seventeenFolders, .kept = Kept::AmongTemporaryFiles},
    {.name = "SeventeenFoldersZip", .zip = true, .build = seventeenFolders},
    {.name = "ThreeHundredFoldersTwoDeep",
     .build =
         [](TwoFormats &a) {
             for (int i = 0; i < 300; ++i) {
                 const QByteArray number = QByteArray::number(i).rightJustified(3, '0');
                 a.add("INSTALL\\D" + number + "\\E" + number, "F.DAT", "f" + number);
             }
         }},
    // The names made in the folder made there outgrow what the run keeps of them.
    {.name = "ManyNamesInAFolderMadeThere",
     .forgetful = true,
     .build =
         [](TwoFormats &a) {
             for (int i = 0; i < 1200; ++i)
                 a.add("INSTALL\\VIELE", "N" + QByteArray::number(i).rightJustified(5, '0') + ".DAT", "n");
             a.add("install\\viele", "zuletzt.dat", "z", "INSTALL\\VIELE");
         }},
    {.name = "FolderSwappedBeforeItIsReachedAgain",
     .build = seventeenFolders,
     .swap = Swap{"D000", "A016.TXT"},
     .failure = "Datei c:\\zub\\install\\d000\\b.txt kann nicht erstellt werden: der Ordner c:\\zub\\install\\d000 "
                "wurde inzwischen ersetzt"},
    {.name = "FolderSwappedWhileHeldSpellingsForgotten",
     .forgetful = true,
     .build = seventeenFolders,
     .swap = Swap{"D016", "Z.TXT"},
     .failure = "Stream-Schreibfehler: der Ordner c:\\zub\\INSTALL\\D016 wurde inzwischen ersetzt"},
    // Its spelling lost, the folder swapped is not taken for one the run did not make, and the link at its name
    // is not followed.
    {.name = "SpellingsLostFolderSwapped",
     .build =
         [](TwoFormats &a) {
             seventeenFoldersOfFiles(a);
             a.add("INSTALL\\D000", "C.TXT", "durch den Link");
         },
     .swap = Swap{"D000", "A016.TXT"},
     .failure = "Die Namen der in c:\\zub\\INSTALL angelegten Ordner können nicht gelesen werden: ist ein Verzeichnis",
     .keptFileLost = true},
    // Lost at the last file: the run's end, which confirms the folders, reports it as it is, no write error.
    {.name = "SpellingsLostAtTheEnd",
     .build = seventeenFoldersOfFiles,
     .swap = Swap{"D000", "Z.TXT"},
     .failure = "Die Namen der in c:\\zub\\INSTALL angelegten Ordner können nicht gelesen werden: ist ein Verzeichnis",
     .keptFileLost = true},
    {.name = "TheRootItself", .build = seventeenFolders, .drop = ""},
    // The spellings that are never forgotten go to an unnamed file in the drop folder then.
    {.name = "NoTemporaryFolderSpellingsForgotten",
     .zip = true,
     .forgetful = true,
     .build = seventeenFolders,
     .noTemporaryFolder = true,
     .kept = Kept::InTheDropFolder},
    // Where no file can take them either, memory does within the budget of names; beyond it the run fails, and
    // the folder it could not keep is taken back.
    {.name = "NoFileForTheSpellings",
     .build = seventeenEmptyFolders,
     .noTemporaryFolder = true,
     .noFileGrows = true,
     .kept = Kept::InMemory},
    // More than one block of memory; the name field of the own format holds 32 bytes.
    {.name = "NoFileForTheSpellingsOfLongNames",
     .zip = true,
     .build = [](TwoFormats &a) { emptyFolders(a, 150, 250); },
     .noTemporaryFolder = true,
     .noFileGrows = true,
     .kept = Kept::InMemory},
    {.name = "NoFileNorRoomForTheSpellings",
     .zip = true,
     .forgetful = true,
     .build = seventeenEmptyFolders,
     .failure = noRoomForTheSpellings,
     .noTemporaryFolder = true,
     .noFileGrows = true},
    // The folder taken back is the one the run made: the one put in its place stays.
    {.name = "NoRoomForTheSpellingsFolderReplacedWhenMade",
     .zip = true,
     .forgetful = true,
     .build = seventeenEmptyFolders,
     .failure = noRoomForTheSpellings,
     .noTemporaryFolder = true,
     .noFileGrows = true,
     .replacedWhenMade = "D000"},
};

// The folder that someone replaces once the run has made it and looked at it (DropFolderCase::replacedWhenMade):
// at the first write after it was made, which is the run's try to keep its name. The test program is linked with
// mkdirat() and pwrite() wrapped (CMakeLists.txt).
QByteArray replacedWhenMade;
struct
{
    int at = -1;
    QByteArray name;
} madeToReplace;

class DropFolder : public testing::TestWithParam<DropFolderCase>
{
};

} // namespace

extern "C" int __real_mkdirat(int at, const char *path, mode_t mode);
extern "C" int __wrap_mkdirat(int at, const char *path, mode_t mode)
{
    if (station::beforeNextMkdirat)
        std::exchange(station::beforeNextMkdirat, nullptr)();
    const int made = __real_mkdirat(at, path, mode);
    if (made == 0 && !replacedWhenMade.isEmpty() && replacedWhenMade == path) {
        replacedWhenMade.clear();
        madeToReplace = {at, path};
    }
    return made;
}

extern "C" ssize_t __real_pwrite(int fd, const void *data, size_t size, off_t offset);
extern "C" ssize_t __wrap_pwrite(int fd, const void *data, size_t size, off_t offset)
{
    if (madeToReplace.at >= 0) {
        const auto [at, name] = std::exchange(madeToReplace, {});
        if (::renameat(at, name.constData(), at, (name + ".weg").constData()) != 0 ||
            __real_mkdirat(at, name.constData(), 0777) != 0)
            ADD_FAILURE() << "the folder " << name.constData() << " could not be replaced";
    }
    return __real_pwrite(fd, data, size, offset);
}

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

    const QString temporary = QDir::tempPath();
    std::optional<Kept> kept;
    qsizetype entries = 0;
    s.engine.OnFileDecision = [&](QObject *, const TFileSegment &segment) {
        const QString name = segment.name.section(QLatin1Char('\\'), -1);
        if (row.swap && name == QLatin1String(row.swap->at)) {
            const QString folder = drop + QLatin1Char('/') + QLatin1String(row.swap->folder);
            EXPECT_TRUE(QDir().rename(folder, folder + QStringLiteral(".weg")));
            EXPECT_TRUE(QFile::link(outside, folder));
        }
        if (row.keptFileLost && row.swap && name == QLatin1String(row.swap->at)) {
            // A read of the file of the spellings fails from now on: its descriptor is a folder's.
            const QList<int> file = testenv::unnamedFilesIn(temporary, "D000");
            EXPECT_EQ(file.size(), 1);
            const int folderFd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (file.size() == 1) {
                EXPECT_GE(::dup2(folderFd, file.front()), 0);
            }
            ::close(folderFd);
        }
        if (++entries == (row.zip ? archive.zip.members.size() : archive.sar.entries.size()) && row.kept) {
            const qsizetype inTemporary = testenv::unnamedFilesIn(temporary, "D000").size(),
                            inDrop = testenv::unnamedFilesIn(drop, "D000").size();
            kept = inTemporary == 1 && inDrop == 0   ? std::optional(Kept::AmongTemporaryFiles)
                   : inTemporary == 0 && inDrop == 1 ? std::optional(Kept::InTheDropFolder)
                   : inTemporary == 0 && inDrop == 0 ? std::optional(Kept::InMemory)
                                                     : std::nullopt;
        }
        return prContinue;
    };
    std::optional<QString> failure;
    {
        const testenv::ActingAs user(testenv::ShopUser, testenv::ShopGroup);
        std::optional<testenv::FilesAtMost> noFileGrows;
        if (row.noFileGrows)
            noFileGrows.emplace(0);
        replacedWhenMade = row.replacedWhenMade;
        try {
            s.engine.Execute(0);
        } catch (const EQORException &) {
            const FormatArgs params = GlobalInfo->Params().AsArray(); // a folder that cannot be made, and why
            failure = params.size() == 2 ? params[0].toString() + QStringLiteral(": ") + params[1].toString()
                                         : QStringLiteral("(a message of %1 parameters)").arg(params.size());
            GlobalInfo->Clear();
        } catch (const Exception &e) {
            failure = e.message();
        }
    }
    EXPECT_EQ(failure.value_or(QStringLiteral("(succeeded)")),
              row.failure ? QString::fromUtf8(row.failure) : QStringLiteral("(succeeded)"));
    if (row.kept) {
        EXPECT_EQ(kept, row.kept);
    }
    if (!row.failure) {
        QStringList expected = archive.expected;
        for (const QString &file : archive.expected) {
            for (qsizetype slash = file.indexOf(u'/'); slash >= 0; slash = file.indexOf(u'/', slash + 1))
                if (!expected.contains(file.left(slash + 1)))
                    expected.append(file.left(slash + 1));
        }
        expected.sort();
        setMode(drop, 0755);
        EXPECT_EQ(s.tree(), expected);
    } else if (row.noFileGrows) {
        // The folder that could not be kept is taken back; one that someone put in its place stays.
        setMode(drop, 0755);
        const QStringList left = row.replacedWhenMade ? QStringList{"INSTALL/", "INSTALL/D000.weg/", "INSTALL/D000/"}
                                                      : QStringList{"INSTALL/"};
        EXPECT_EQ(s.tree(), left);
    }
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

INSTANTIATE_TEST_SUITE_P(TCustomFilesystemRestore, DropFolder, testing::ValuesIn(DropFolderCases),
                         [](const testing::TestParamInfo<DropFolderCase> &row) { return std::string(row.param.name); });
