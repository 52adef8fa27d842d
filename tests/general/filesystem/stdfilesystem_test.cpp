// The standard file system on real directories of a temporary drive table: paths, identifiers, listings,
// attributes, file dates, whole-file writes and the refusal of paths that would leave the root.
#include "general/filesystem/stdfilesystem.h"

#include "general/filesystem/filedate.h"
#include "general/filesystem/wholefile.h"
#include "general/filesystem/zip.h"
#include "general/foundation/qorinfo.h"
#include "platform/win/winpath.h"
#include "tests/general/foundation/scriptedpresenter.h"
#include "tests/support/qtprint.h"
#include "tests/support/shopuser.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// Readable QString values in failure messages.
namespace {

// The Linux path of `relative` below the folder that stands for drive c:, so results can be
// checked on the real disk.
QString c(const QString &relative)
{
    return testenv::driveC() + QLatin1Char('/') + relative;
}

// Records the directories it is asked to create.
class RecordingFileSystem : public TStdFileSystem
{
public:
    using TStdFileSystem::TStdFileSystem;
    // The path is recorded before the base class runs, so a create that throws is still listed, in
    // call order.
    void CreateDirectory(const QString &path) override
    {
        created.append(path);
        TStdFileSystem::CreateDirectory(path);
    }
    QStringList created;
};

// The names of the entries Enumerate reports for the current directory, in the order reported. The
// callback never asks it to stop.
QStringList enumerateNames(TVirtualFileSystem &fs)
{
    QStringList names;
    fs.Enumerate([&](const TFileInfo &info, bool &) { names.append(info.Name); });
    return names;
}

} // namespace

// A leading backslash is dropped and doubled ones are merged. A trailing backslash goes too. An
// empty path becomes the root "\", a share's leading pair is lost, and ".." is kept as written.
TEST(TStdFileSystem, NormalisesPaths)
{
    const struct
    {
        const char *in, *out;
    } cases[] = {
        {"\\a\\\\b\\", "a\\b"},           {"", "\\"}, {"\\", "\\"}, {"\\\\srv\\share", "srv\\share"},
        {"c:\\R\\..\\x", "c:\\R\\..\\x"}, {"a", "a"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.in);
        EXPECT_EQ(normalizePath(QString::fromLatin1(row.in)), QString::fromLatin1(row.out));
    }
}

// SplitFirst returns the first component and leaves the rest in the argument. SplitLast returns
// the last component and leaves its parent. With a single component, SplitFirst and SplitLast both
// return empty and leave the path whole. A leading backslash is dropped by SplitFirst but kept in
// the rest by SplitLast ("\a\b" leaves "\a"). A trailing one stays in SplitFirst's rest ("b\") but
// not in SplitLast's.
TEST(TStdFileSystem, SplitsFirstAndLastComponents)
{
    TStdFileSystem fs(QString{});
    const struct
    {
        const char *path, *first, *firstRest, *last, *lastRest;
    } cases[] = {
        {"a\\b\\c", "a", "b\\c", "c", "a\\b"}, {"a", "", "a", "", "a"}, {"\\a\\b", "a", "b", "b", "\\a"},
        {"a\\b\\", "a", "b\\", "b", "a"},      {"", "", "", "", ""},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.path);
        QString path = QString::fromLatin1(row.path);
        EXPECT_EQ(fs.SplitFirst(path), QString::fromLatin1(row.first));
        EXPECT_EQ(path, QString::fromLatin1(row.firstRest));
        path = QString::fromLatin1(row.path);
        EXPECT_EQ(fs.SplitLast(path), QString::fromLatin1(row.last));
        EXPECT_EQ(path, QString::fromLatin1(row.lastRest));
    }
}

TEST(TStdFileSystem, AnchorsPathsAndIdentifiers)
{
    QDir().mkpath(c(QStringLiteral("R")));
    // Root C:\R with current directory D: the Current anchor resolves below R\D, the Root anchor
    // directly below R.
    TStdFileSystem fs(QStringLiteral("C:\\R"));
    fs.SetCurrentDir(QStringLiteral("D"));
    EXPECT_EQ(fs.GetFullPath(QStringLiteral("x.txt"), DiskAnchor::Current), QStringLiteral("C:\\R\\D\\x.txt"));
    EXPECT_EQ(fs.GetFullPath(QStringLiteral("x.txt"), DiskAnchor::Root), QStringLiteral("C:\\R\\x.txt"));

    std::unique_ptr<TFileID> atRoot(fs.GetFileID(QStringLiteral("x.txt"), IdAnchor::Root));
    std::unique_ptr<TFileID> atCurrent(fs.GetFileID(QStringLiteral("x.txt"), IdAnchor::Current));
    // An identifier made at the Current anchor carries the current directory. Asked for at the
    // Root anchor, it reads "D\x.txt"; a Root identifier asked for at Current reads the same.
    EXPECT_EQ(fs.GetPath(atRoot.get(), IdAnchor::Root), QStringLiteral("x.txt"));
    EXPECT_EQ(fs.GetPath(atCurrent.get(), IdAnchor::Root), QStringLiteral("D\\x.txt"));
    EXPECT_EQ(fs.GetPath(atRoot.get(), IdAnchor::Current), QStringLiteral("D\\x.txt"));
    std::unique_ptr<TFileID> upper(fs.GetFileID(QStringLiteral("D\\X.TXT"), IdAnchor::Root));
    // Identifiers compare without regard to case: "D\X.TXT" matches the current-anchored "x.txt"
    // but not the root's "x.txt".
    EXPECT_TRUE(fs.SameID(upper.get(), atCurrent.get(), IdAnchor::Root));
    EXPECT_FALSE(fs.SameID(upper.get(), atRoot.get(), IdAnchor::Root));

    // As the expected values show, ChangeDir joins its argument to the current directory as given.
    // A leading backslash does not return to the root, and no separator is added before a plain
    // name.
    EXPECT_EQ(fs.ChangeDir(QStringLiteral("\\E")), QStringLiteral("D\\E"));
    fs.SetCurrentDir(QStringLiteral("D"));
    EXPECT_EQ(fs.ChangeDir(QStringLiteral("E")), QStringLiteral("DE"));
    fs.GoToRoot();
    EXPECT_EQ(fs.GetCurrentDir(), QString());
}

TEST(TStdFileSystem, SplitsIdentifiers)
{
    TStdFileSystem fs(QString{});
    std::unique_ptr<TFileID> id(fs.GetFileID(QStringLiteral("a\\b\\c"), IdAnchor::Root));
    // SplitParentID hands back a new identifier for everything but the last component and leaves
    // only "c" in the original. A single component has no parent, so the second split gives null.
    std::unique_ptr<TFileID> parent(fs.SplitParentID(id.get()));
    ASSERT_TRUE(parent);
    EXPECT_EQ(static_cast<TStdFileID *>(parent.get())->path(), QStringLiteral("a\\b"));
    EXPECT_EQ(static_cast<TStdFileID *>(id.get())->path(), QStringLiteral("c"));
    EXPECT_EQ(fs.SplitParentID(id.get()), nullptr); // "c" has no parent

    std::unique_ptr<TFileID> whole(fs.GetFileID(QStringLiteral("a\\b\\c"), IdAnchor::Root));
    // SplitFirstID is the mirror: the new identifier takes "a" and the original keeps "b\c".
    std::unique_ptr<TFileID> first(fs.SplitFirstID(whole.get()));
    ASSERT_TRUE(first);
    EXPECT_EQ(static_cast<TStdFileID *>(first.get())->path(), QStringLiteral("a"));
    EXPECT_EQ(static_cast<TStdFileID *>(whole.get())->path(), QStringLiteral("b\\c"));

    std::unique_ptr<TFileID> clone(whole->Clone());
    EXPECT_TRUE(fs.SameID(clone.get(), whole.get(), IdAnchor::Root));
    // Assign copies the other identifier's path into the clone, overwriting "b\c".
    clone->Assign(*first);
    EXPECT_EQ(static_cast<TStdFileID *>(clone.get())->path(), QStringLiteral("a"));
}

// idCount counts the identifiers still alive. The one GetCurrentID returns is discarded at the end
// of its statement, so only root and a count (2). Freeing a drops it to 1. Once the file system is
// gone, root no longer points to it.
TEST(TStdFileSystem, IdentifiersBelongToTheirHoldersAndMayOutliveTheirFileSystem)
{
    auto fs = std::make_unique<TStdFileSystem>(QString{});
    TFileIDPtr root = fs->GetRootID();
    TFileIDPtr a = fs->GetFileID(QStringLiteral("a"), IdAnchor::Root);
    fs->GetCurrentID(); // freed at once
    EXPECT_EQ(fs->idCount(), 2);
    a.reset();
    EXPECT_EQ(fs->idCount(), 1);
    fs.reset();
    EXPECT_EQ(root->fileSystem(), nullptr); // orphaned: freeing it no longer reaches the file system (ASan)
}

TEST(TStdFileSystem, CreatesListsDatesAndProtectsFilesInRealDirectories)
{
    QDir().mkpath(c(QStringLiteral("INSTALL")));
    RecordingFileSystem fs(QStringLiteral("c:\\INSTALL\\.."));

    // Directories, outermost first, each only when missing.
    fs.ForceDirectories(QStringLiteral("Daten\\Sub\\Tief"));
    // Three calls, outermost first, each making one level the previous one needed.
    EXPECT_EQ(fs.created, (QStringList{"Daten", "Daten\\Sub", "Daten\\Sub\\Tief"}));
    EXPECT_TRUE(QFileInfo(c(QStringLiteral("Daten/Sub/Tief"))).isDir());
    fs.created.clear();
    fs.ForceDirectories(QStringLiteral("daten\\SUB\\tief")); // found without regard to case
    EXPECT_TRUE(fs.created.isEmpty());

    // A created file appears only when it is whole.
    fs.ChangeDir(QStringLiteral("\\Daten"));
    EXPECT_EQ(fs.GetCurrentDir(), QStringLiteral("\\\\Daten")); // normalised where it is used
    {
        std::unique_ptr<QFileDevice> out = fs.OpenFile(QStringLiteral("Preise.DAT"), fmCreate, DiskAnchor::Current);
        // Until commitFile, the written bytes have no name in the folder, so FileExists still
        // reports the file missing.
        out->write("12345");
        EXPECT_FALSE(fs.FileExists(QStringLiteral("Preise.DAT"), DiskAnchor::Current));
        ASSERT_TRUE(commitFile(*out));
    }
    EXPECT_EQ(testenv::readFile(c(QStringLiteral("Daten/Preise.DAT"))), QByteArray("12345"));
    {
        std::unique_ptr<QFileDevice> out = fs.OpenFile(QStringLiteral("Preise.DAT"), fmCreate, DiskAnchor::Current);
        out->write("broken"); // freed without commit: the earlier file stays
    }
    EXPECT_EQ(testenv::readFile(c(QStringLiteral("Daten/Preise.DAT"))), QByteArray("12345"));
    {
        // An existing file is opened whatever the case of the name asked.
        std::unique_ptr<QFileDevice> in = fs.OpenFile(QStringLiteral("preise.dat"), fmOpenRead, DiskAnchor::Current);
        EXPECT_EQ(in->readAll(), QByteArray("12345"));
    }
    try {
        // Opening a missing file for read and write throws. The message names the full path under
        // drive c: and gives the reason in words.
        fs.OpenFile(QStringLiteral("Fehlt.dat"), fmOpenReadWrite, DiskAnchor::Current);
        FAIL();
    } catch (const EFOpenError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Datei c:\\Daten\\Fehlt.dat kann nicht geöffnet werden: nicht gefunden"));
    }
    EXPECT_FALSE(fs.FileExists(QStringLiteral("Fehlt.dat"), DiskAnchor::Current)); // nothing created
    ASSERT_TRUE(testenv::writeFile(c(QStringLiteral("Daten/.versteckt")), "h"));
    fs.CreateDirectory(QStringLiteral("Leer"));
    // A folder whose parent is missing fails. Besides the exception, it leaves group WINFS, number
    // 1000 and two parameters (full path, reason) in GlobalInfo, cleared here so later checks see
    // none of it.
    EXPECT_THROW(fs.CreateDirectory(QStringLiteral("Fehlt\\Leer")), EQORException); // no parent
    EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("WINFS"));
    EXPECT_EQ(GlobalInfo->Number(), 1000);
    ASSERT_EQ(GlobalInfo->Params().Count(), 2);
    EXPECT_EQ(GlobalInfo->Params().AsArray()[0].toString(), QStringLiteral("c:\\Daten\\Fehlt\\Leer"));
    EXPECT_EQ(GlobalInfo->Params().AsArray()[1].toString(), QStringLiteral("nicht gefunden"));
    GlobalInfo->Clear();

    // Listings: Enumerate gives plain files only; the filter adds directories and hidden entries.
    EXPECT_EQ(enumerateNames(fs), QStringList{"Preise.DAT"});
    QStringList all;
    // findFiles matches the folder and the pattern without regard to case; "*.*" also matches
    // names with no dot ("Leer", "Sub"). The names come back sorted.
    for (const FoundFile &f : findFiles(QStringLiteral("c:\\DATEN\\*.*"), faDirectory | faHidden))
        all.append(f.name);
    EXPECT_EQ(all, (QStringList{".versteckt", "Leer", "Preise.DAT", "Sub"}));
    QStringList dat;
    // With no attribute flags, only plain visible files match: "*.dat" finds "Preise.DAT" but
    // neither the hidden file nor the folders.
    for (const FoundFile &f : findFiles(QStringLiteral("c:\\Daten\\*.dat"), 0))
        dat.append(f.name);
    EXPECT_EQ(dat, QStringList{"Preise.DAT"});
    // "Leer" lies in Daten, the current directory, not in the root (c:\).
    EXPECT_TRUE(fs.DirectoryExists(QStringLiteral("Leer"), DiskAnchor::Current));
    EXPECT_FALSE(fs.DirectoryExists(QStringLiteral("Leer"), DiskAnchor::Root));

    // Packed file date and read-only attribute, set and read back.
    const TDateTime when = fromQDateTime(QDateTime(QDate(2003, 7, 14), QTime(9, 41, 7)));
    ASSERT_TRUE(fs.SetFileDate(QStringLiteral("Preise.DAT"), DiskAnchor::Current, when));
    // Read-only and archive are set, but only read-only comes back. Read-only is kept as the
    // missing write bits (st_mode & 0222 == 0), and clearing the attributes gives writing back.
    ASSERT_TRUE(fs.SetAttributes(QStringLiteral("Preise.DAT"), faReadOnly | faArchive, DiskAnchor::Current));
    TFileInfo info = fs.GetFileInfo(QStringLiteral("Preise.DAT"), DiskAnchor::Current);
    EXPECT_EQ(info.Attr, faReadOnly);
    EXPECT_EQ(info.Size, 5);
    EXPECT_EQ(toQDateTime(info.Time), QDateTime(QDate(2003, 7, 14), QTime(9, 41, 6))); // two-second steps
    EXPECT_EQ(info.Name, QStringLiteral("Preise.DAT"));
    EXPECT_EQ(info.Path, QStringLiteral("Daten\\Preise.DAT"));
    EXPECT_EQ(fs.GetPath(info.PathID.get(), IdAnchor::Root), QStringLiteral("Daten\\Preise.DAT"));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(c(QStringLiteral("Daten/Preise.DAT"))).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0222, 0u);
    ASSERT_TRUE(fs.SetAttributes(QStringLiteral("Preise.DAT"), 0, DiskAnchor::Current));
    info = fs.GetFileInfo(QStringLiteral("Preise.DAT"), DiskAnchor::Current);
    EXPECT_EQ(info.Attr, 0);

    // Rename never replaces; delete and remove.
    ASSERT_TRUE(testenv::writeFile(c(QStringLiteral("Daten/Alt.txt")), "alt"));
    // "preise.dat" already exists as "Preise.DAT", so the rename fails rather than replace it.
    EXPECT_FALSE(fs.Rename(QStringLiteral("Alt.txt"), QStringLiteral("preise.dat"), DiskAnchor::Current));
    EXPECT_TRUE(fs.Rename(QStringLiteral("Alt.txt"), QStringLiteral("Neu.txt"), DiskAnchor::Current));
    EXPECT_TRUE(fs.DeleteFile(QStringLiteral("Daten\\Neu.txt"), DiskAnchor::Root));
    // DeleteFile refuses a folder. RemoveDir removes an empty one but not "Sub", which still holds
    // "Tief".
    EXPECT_FALSE(fs.DeleteFile(QStringLiteral("Leer"), DiskAnchor::Current));
    EXPECT_TRUE(fs.RemoveDir(QStringLiteral("Leer"), DiskAnchor::Current));
    EXPECT_FALSE(fs.RemoveDir(QStringLiteral("Sub"), DiskAnchor::Current)); // not empty

    // Starts at −1, so a call that reports success without setting the value fails the check that
    // follows.
    qint64 free = -1;
    EXPECT_TRUE(fs.GetDiskFree(QString(), free, DiskAnchor::Root));
    EXPECT_GT(free, 0);
    EXPECT_FALSE(fs.IsNetwork(QString(), DiskAnchor::Root));
}

TEST(TStdFileSystem, AReadOnlyFileIsReplacedWholeWhereItsFolderTakesNewFiles)
{
    // A user who may write the folder replaces a read-only file there, another's too (root's, where the test runs
    // as root and acts as the shop's user), as an update over an earlier installation does: the old contents stay
    // until the new file is committed. Where the folder refuses new files, the file is not created, the reason
    // says why, and the old one stays. Neither may date the read-only file.
    const bool root = ::geteuid() == 0;
    // Run as root, the test acts as the shop's user, after letting that user through to the test's
    // folders.
    if (root) {
        ASSERT_TRUE(testenv::letTheShopThrough());
    }
    const TDateTime when = fromQDateTime(QDateTime(QDate(2003, 7, 14), QTime(9, 41, 6)));
    const struct
    {
        const char *name;
        mode_t folderMode;
        bool replaced;
    } rows[] = {
        {"NimmtNeue", 02775, true},
        {"NimmtKeine", 0555, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString folder = c(QString::fromLatin1(row.name));
        const QString file = folder + QStringLiteral("/Preise.DAT");
        ASSERT_TRUE(testenv::writeFile(file, "alt"));
        const QByteArray folderPath = QFile::encodeName(folder);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
        if (root) {
            // As root, the folder goes to root with the shop's group, so the shop's user may write
            // it only through the group bits.
            ASSERT_EQ(::chown(folderPath.constData(), 0, testenv::ShopGroup), 0);
        }
        ASSERT_EQ(::chmod(folderPath.constData(), row.folderMode), 0);
        TStdFileSystem fs(QStringLiteral("c:\\") + QString::fromLatin1(row.name));
        {
            const testenv::ActingAs user(testenv::ShopUser, testenv::ShopGroup); // where the test is root
            // Setting the date of a read-only file fails in both folders, whether or not the
            // folder takes new files.
            EXPECT_FALSE(fs.SetFileDate(QStringLiteral("preise.dat"), DiskAnchor::Root, when));
            if (row.replaced) {
                std::unique_ptr<QFileDevice> out =
                    fs.OpenFile(QStringLiteral("preise.dat"), fmCreate, DiskAnchor::Root);
                out->write("neu");
                // The old contents stay readable under the name until commit.
                EXPECT_EQ(testenv::readFile(file), QByteArray("alt"));
                EXPECT_TRUE(commitFile(*out));
            } else {
                try {
                    fs.OpenFile(QStringLiteral("preise.dat"), fmCreate, DiskAnchor::Root);
                    ADD_FAILURE() << "created";
                } catch (const EFOpenError &e) {
                    EXPECT_EQ(e.message(), QStringLiteral("Datei c:\\%1\\preise.dat kann nicht erstellt werden: "
                                                          "keine Berechtigung")
                                               .arg(QLatin1String(row.name)));
                }
            }
        }
        EXPECT_EQ(testenv::readFile(file), QByteArray(row.replaced ? "neu" : "alt"));
        // Only the one file is left, so neither row leaves a temporary entry behind, hidden or
        // not.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Preise.DAT")});
        // Write access comes back so later cleanup can remove the folder.
        ASSERT_EQ(::chmod(folderPath.constData(), 0755), 0);
    }
}

TEST(TStdFileSystem, ADriveServingAShareIsOnTheNetwork)
{
    // Drive n: is mapped to a folder below the drive table's "unc" tree; as the checks show, that
    // makes n: a network drive.
    const QString share = win::driveTableDir() + QStringLiteral("/unc/srv/daten");
    QDir().mkpath(share + QStringLiteral("/INSTALL"));
    testenv::mapDrive(QLatin1Char('n'), share);
    QDir().mkpath(c(QStringLiteral("lokal")));
    TStdFileSystem network(QStringLiteral("n:\\INSTALL"));
    TStdFileSystem local(QStringLiteral("c:\\lokal"));
    EXPECT_TRUE(network.IsNetwork(QStringLiteral("x"), DiskAnchor::Root));
    EXPECT_FALSE(local.IsNetwork(QStringLiteral("x"), DiskAnchor::Root));
    EXPECT_FALSE(local.IsRemovable(QStringLiteral("x"), DiskAnchor::Root));
}

TEST(TStdFileSystem, TheDriveTableDeclarationDecidesWhetherADriveIsRemovable)
{
    QDir().mkpath(testenv::root() + QStringLiteral("/stick/INSTALL"));
    testenv::mapDrive(QLatin1Char('r'), testenv::root() + QStringLiteral("/stick"));
    TStdFileSystem stick(QStringLiteral("r:\\INSTALL"));
    // With no declaration, the mapped drive is not removable.
    EXPECT_FALSE(stick.IsRemovable(QStringLiteral("x"), DiskAnchor::Root));
    // The same object sees each new declaration file, so the type is read when asked, not when the
    // file system is built.
    for (const char *type : {"removable", "cdrom", "ramdisk"}) {
        ASSERT_TRUE(
            testenv::writeFile(win::driveTableDir() + QStringLiteral("/r.drive"), QByteArray("Type=") + type + "\n"));
        EXPECT_TRUE(stick.IsRemovable(QStringLiteral("x"), DiskAnchor::Root)) << type;
    }
    ASSERT_TRUE(testenv::writeFile(win::driveTableDir() + QStringLiteral("/r.drive"), "Type=fixed\n"));
    EXPECT_FALSE(stick.IsRemovable(QStringLiteral("x"), DiskAnchor::Root));
}

TEST(TStdFileSystem, EnumerateStopsWhenAsked)
{
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        ASSERT_TRUE(testenv::writeFile(c(QStringLiteral("E/") + QLatin1String(name)), "x"));
    TStdFileSystem fs(QStringLiteral("c:\\E"));
    QStringList seen;
    // Stopping at b.txt still reports b.txt, so c.txt is never reported. Taking the identifier out
    // of the entry must not disturb the listing.
    fs.Enumerate([&](TFileInfo &info, bool &stop) {
        seen.append(info.Path);
        stop = info.Name == QLatin1String("b.txt");
        const TFileIDPtr taken = std::move(info.ID); // the receiver may take the identifiers
    });
    EXPECT_EQ(seen, (QStringList{"a.txt", "b.txt"}));
}

TEST(TStdFileSystem, RefusesPathsThatWouldLeaveTheRoot)
{
    QDir().mkpath(c(QStringLiteral("INSTALL/A")));
    ASSERT_TRUE(testenv::writeFile(c(QStringLiteral("INSTALL/A/keep.txt")), "k"));
    ASSERT_TRUE(testenv::writeFile(c(QStringLiteral("outside.txt")), "o"));
    TStdFileSystem fs(QStringLiteral("c:\\INSTALL"));
    // A snapshot of the whole drive table: at the end it must be unchanged, so no hostile path
    // made or altered anything anywhere.
    const QString before = testenv::tree(win::driveTableDir()).join(QLatin1Char('\n'));

    // The hostile paths cover a step up, a step up below a folder, a forward slash, a drive
    // letter, a "." component and an embedded NUL.
    const QString hostile[] = {
        QStringLiteral("..\\x"),
        QStringLiteral("a\\..\\..\\x"),
        QStringLiteral("a/b"),
        QStringLiteral("c:\\x"),
        QStringLiteral("a\\.\\x"),
        QStringLiteral("x") + QChar(0) + QStringLiteral("y"),
        QStringLiteral("A\\..\\..\\outside.txt"),
        // What Windows reads as "..", or as another name than Linux does: it trims trailing dots and blanks.
        QStringLiteral("A\\.. \\.. \\outside.txt"),
        QStringLiteral("A\\keep.txt."),
        QStringLiteral("A\\keep.txt "),
    };
    const TDateTime when = fromQDateTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    for (const QString &path : hostile) {
        SCOPED_TRACE(path.toStdString());
        // The last iteration set a hostile current directory, so each round starts again from the
        // root.
        fs.GoToRoot();
        EXPECT_THROW(fs.ForceDirectories(path), EFileSysError);
        EXPECT_THROW(fs.CreateDirectory(path), EFileSysError);
        EXPECT_THROW(fs.OpenFile(path, fmCreate, DiskAnchor::Current), EFileSysError);
        EXPECT_THROW(fs.OpenFile(path, fmOpenReadWrite, DiskAnchor::Root), EFileSysError);
        EXPECT_THROW((void)fs.SetAttributes(path, faReadOnly, DiskAnchor::Current), EFileSysError);
        EXPECT_THROW((void)fs.SetFileDate(path, DiskAnchor::Current, when), EFileSysError);
        EXPECT_THROW((void)fs.DeleteFile(path, DiskAnchor::Root), EFileSysError);
        EXPECT_THROW((void)fs.Rename(QStringLiteral("A\\keep.txt"), path, DiskAnchor::Root), EFileSysError);
        // Existence queries answer false rather than throw.
        EXPECT_FALSE(fs.FileExists(path, DiskAnchor::Current));
        EXPECT_FALSE(fs.DirectoryExists(path, DiskAnchor::Current));
        // The same piece as the current directory (an archive entry's directory) is refused as well.
        fs.SetCurrentDir(path);
        EXPECT_THROW(fs.OpenFile(QStringLiteral("y.txt"), fmCreate, DiskAnchor::Current), EFileSysError);
        EXPECT_THROW(fs.CreateDirectory(QStringLiteral("y")), EFileSysError);
        EXPECT_THROW(fs.Enumerate([](const TFileInfo &, bool &) {}), EFileSysError);
    }
    EXPECT_EQ(testenv::tree(win::driveTableDir()).join(QLatin1Char('\n')), before);
    try {
        fs.GoToRoot();
        fs.ForceDirectories(QStringLiteral("..\\x"));
        FAIL();
    } catch (const EFileSysError &e) {
        // The message quotes the path as given.
        EXPECT_EQ(e.message(), QStringLiteral("Ungültiger Pfad oder Dateiname: ..\\x"));
    }
}

TEST(TStdFileSystem, ARootOnAShareIsNoRoot)
{
    // Full paths lose a leading "\\": the share's files would land on drive c:, in "c:\srv\share\TARVOS",
    // while the launcher, which keeps the share's form, looks for them on the share.
    QDir().mkpath(win::driveTableDir() + QStringLiteral("/unc/srv/share/TARVOS"));
    // The same folders also exist on drive c:, so the refusal cannot come from a missing folder.
    QDir().mkpath(c(QStringLiteral("srv/share/TARVOS")));
    for (const char *root : {"\\\\srv\\share\\TARVOS", "//srv/share/TARVOS", "\\/srv\\share"}) {
        SCOPED_TRACE(root);
        // Cleared first so the group, number and file checked come from this construction alone.
        GlobalInfo->Clear();
        EXPECT_THROW(TStdFileSystem fs{QString::fromLatin1(root)}, EQORException);
        EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("STDFS"));
        EXPECT_EQ(GlobalInfo->Number(), 1000);
        EXPECT_EQ(GlobalInfo->File(), QString::fromLatin1(root));
    }
    GlobalInfo->Clear();
}

namespace {

// A file system whose full paths are its root and the path put together as they come, unchecked: what a
// mistake in a path's checks would hand to the disk.
class UncheckedFileSystem : public TWinFileSystem
{
public:
    using TWinFileSystem::TWinFileSystem;
    // Only the full path matters here. Every other override returns an empty value, so the checks
    // in TWinFileSystem itself are all that stand between these paths and the disk.
    QString GetFullPath(const QString &path, DiskAnchor) override { return QStringLiteral("c:\\Baum\\") + path; }
    TFileIDPtr GetRootID() override { return nullptr; }
    TFileIDPtr GetCurrentID() override { return nullptr; }
    void SetCurrentID(const TFileID *) override {}
    QString GetCurrentDir() override { return QString(); }
    void SetCurrentDir(const QString &) override {}
    QString GetPath(const TFileID *, IdAnchor) override { return QString(); }
    TFileIDPtr GetFileID(const QString &, IdAnchor) override { return nullptr; }
    bool SameID(const TFileID *, const TFileID *, IdAnchor) override { return false; }
    TFileIDPtr SplitFirstID(TFileID *) override { return nullptr; }
    TFileIDPtr SplitParentID(TFileID *) override { return nullptr; }
    QString SplitFirst(QString &) override { return QString(); }
    QString SplitLast(QString &) override { return QString(); }
    TFileIDPtr ChangeDirID(const TFileID *) override { return nullptr; }
    std::unique_ptr<QIODevice> OpenByID(const TFileID *, TFileMode, IdAnchor, quint8) override { return nullptr; }
    TFileInfo GetFileInfoByID(const TFileID *, DiskAnchor) override { return {}; }
    void Enumerate(const TEnumerateCallback &) override {}
};

} // namespace

TEST(TWinFileSystem, NothingOutsideTheTreeIsReachedWhateverAPathsChecksMissed)
{
    QDir().mkpath(c(QStringLiteral("Baum/A")));
    ASSERT_TRUE(testenv::writeFile(c(QStringLiteral("draussen.txt")), "o"));
    UncheckedFileSystem fs{QString()};
    const QString before = testenv::tree(win::driveTableDir()).join(QLatin1Char('\n'));
    const TDateTime when = fromQDateTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    // The same steps up as above, once with forward slashes, and one to a folder that does not
    // exist yet.
    for (const char *path : {"..\\draussen.txt", "A\\..\\..\\draussen.txt", "A/../../draussen.txt", "..\\neu\\x"}) {
        SCOPED_TRACE(path);
        const QString p = QString::fromLatin1(path);
        EXPECT_THROW(fs.CreateDirectory(p), EFileSysError);
        EXPECT_THROW(fs.OpenFile(p, fmCreate, DiskAnchor::Root), EFileSysError);
        EXPECT_THROW(fs.OpenFile(p, fmOpenReadWrite, DiskAnchor::Root), EFileSysError);
        // FileCreator throws when asked for the creator, before anything is created.
        EXPECT_THROW(fs.FileCreator(p, DiskAnchor::Root), EFileSysError);
        EXPECT_THROW((void)fs.SetAttributes(p, faReadOnly, DiskAnchor::Root), EFileSysError);
        EXPECT_THROW((void)fs.SetFileDate(p, DiskAnchor::Root, when), EFileSysError);
        EXPECT_THROW((void)fs.DeleteFile(p, DiskAnchor::Root), EFileSysError);
        EXPECT_THROW((void)fs.RemoveDir(p, DiskAnchor::Root), EFileSysError);
        EXPECT_FALSE(fs.FileExists(p, DiskAnchor::Root));
    }
    // A name in a folder of the tree that would leave it.
    EXPECT_THROW(fs.FileCreator(QStringLiteral("A\\.."), DiskAnchor::Root), EFileSysError);
    EXPECT_EQ(testenv::tree(win::driveTableDir()).join(QLatin1Char('\n')), before);
    EXPECT_EQ(testenv::readFile(c(QStringLiteral("draussen.txt"))), "o");
    // Inside, all goes as usual.
    const TCreateFile create = fs.FileCreator(QStringLiteral("A\\innen.txt"), DiskAnchor::Root);
    std::unique_ptr<TOutputFile> file = create();
    ASSERT_TRUE(file->write("i", 1));
    ASSERT_TRUE(file->commit());
    EXPECT_EQ(testenv::readFile(c(QStringLiteral("Baum/A/innen.txt"))), "i");
}

TEST(TStdFileSystem, AFolderThatCannotBeMadeIsNamedWithTheReason)
{
    QDir().mkpath(c(QStringLiteral("INSTALL")));
    ASSERT_TRUE(testenv::writeFile(c(QStringLiteral("INSTALL/Daten")), "kein Ordner"));
    // A link named "Link" in INSTALL points to "c:\fehlt", which does not exist.
    ASSERT_TRUE(QFile::link(c(QStringLiteral("fehlt")), c(QStringLiteral("INSTALL/Link"))));
    TStdFileSystem fs(QStringLiteral("c:\\INSTALL\\.."));
    const struct
    {
        const char *folder;
        const char *named;
        const char *reason;
    } cases[] = {
        {"INSTALL\\Daten", "c:\\INSTALL\\Daten", "eine Datei dieses Namens ist vorhanden"},
        {"install\\DATEN", "c:\\install\\DATEN", "eine Datei dieses Namens ist vorhanden"}, // found in another case
        {"INSTALL\\Link", "c:\\INSTALL\\Link", "eine Verknüpfung dieses Namens führt ins Leere"},
        {"INSTALL\\Fehlt\\Leer", "c:\\INSTALL\\Fehlt\\Leer", "nicht gefunden"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.folder);
        GlobalInfo->Clear();
        EXPECT_THROW(fs.CreateDirectory(QString::fromUtf8(row.folder)), EQORException);
        EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("WINFS"));
        EXPECT_EQ(GlobalInfo->Number(), 1000);
        const FormatArgs params = GlobalInfo->Params().AsArray();
        ASSERT_EQ(params.size(), 2u);
        EXPECT_EQ(params[0].toString(), QString::fromUtf8(row.named));
        EXPECT_EQ(params[1].toString(), QString::fromUtf8(row.reason));
    }
    GlobalInfo->Clear();
    // The file in the folder's way is left as it was.
    EXPECT_EQ(testenv::readFile(c(QStringLiteral("INSTALL/Daten"))), QByteArray("kein Ordner"));
}

TEST(TStdFileSystem, AFolderTakenBackIsTheOneTheRunMadeOrNone)
{
    // A folder the run made is taken back (removed while empty) through the folder it was made in, held open or
    // reopened as the run made it, and only while it is the one made: never one that someone put in its place or
    // on its way.
    const QString outside = testenv::root() + QStringLiteral("/fremd");
    const QString p = c(QStringLiteral("R/P"));
    // P is moved to P.alt, and a link to the outside folder, which holds an empty NEU, takes its
    // place.
    const auto replaceP = [&] {
        ASSERT_TRUE(QDir().rename(p, p + QStringLiteral(".alt")));
        ASSERT_TRUE(QFile::link(outside, p));
    };
    // NEU is moved to NEU.alt. In its place goes a link to the outside NEU, or a new empty folder
    // of that name.
    const auto replaceNeu = [&](bool withLink) {
        ASSERT_TRUE(QDir().rename(p + QStringLiteral("/NEU"), p + QStringLiteral("/NEU.alt")));
        if (withLink) {
            ASSERT_TRUE(QFile::link(outside + QStringLiteral("/NEU"), p + QStringLiteral("/NEU")));
        } else {
            ASSERT_TRUE(QDir().mkdir(p + QStringLiteral("/NEU")));
        }
    };
    const struct
    {
        const char *name;
        std::function<void()> change;
        bool othersSince; // the run made files in 20 other folders since: P is no longer held open
        bool removed;
        const char *madeAt; // where the folder the run made is after the change, relative to the root R
    } cases[] = {
        {"AsMade", [] {}, false, true, "P/NEU"},
        {"AsMadeNotHeld", [] {}, true, true, "P/NEU"},
        // Held open, its folder is still the one it was made in, wherever that is now.
        {"ItsFolderRenamedAwayWhileHeld", replaceP, false, true, "P.alt/NEU"},
        {"ItsFolderALinkToAnEmptyFolderOfItsName", replaceP, true, false, "P.alt/NEU"},
        {"ItselfALink", [&] { replaceNeu(true); }, false, false, "P/NEU.alt"},
        {"AnotherFolderInItsPlace", [&] { replaceNeu(false); }, true, false, "P/NEU.alt"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(QDir(c(QStringLiteral("R"))).removeRecursively());
        ASSERT_TRUE(QDir(outside).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(outside + QStringLiteral("/NEU")));
        ASSERT_TRUE(QDir().mkpath(c(QStringLiteral("R"))));
        TStdFileSystem fs(QStringLiteral("c:\\R"));
        fs.CreateDirectory(QStringLiteral("P"));
        fs.CreateDirectory(QStringLiteral("P\\NEU"));
        // Twenty folders with one committed file each. The loop runs only when the row asks for
        // it.
        for (int i = 0; row.othersSince && i < 20; ++i) {
            const QString other = QStringLiteral("G%1").arg(i);
            fs.CreateDirectory(other);
            ASSERT_TRUE(fs.FileCreator(other + QStringLiteral("\\X.DAT"), DiskAnchor::Root)()->commit());
        }
        row.change();
        EXPECT_EQ(fs.RemoveDir(QStringLiteral("P\\NEU"), DiskAnchor::Root), row.removed);
        // In every case the folder outside the tree and its NEU survive untouched.
        EXPECT_TRUE(QFileInfo(outside + QStringLiteral("/NEU")).isDir());
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"NEU"});
        // The folder the run made, wherever the change moved it, is still there exactly when
        // RemoveDir did not remove it.
        EXPECT_EQ(QFileInfo(c(QStringLiteral("R/")) + QLatin1String(row.madeAt)).isDir(), !row.removed);
    }
}

namespace {

// A whole file whose close fails, as on a disk that reports a lost write only when the file is closed: its
// descriptor is gone by then.
class CloseFailingFile : public WholeFile
{
public:
    using WholeFile::WholeFile;

protected:
    // The descriptor is really closed before the failure is reported, so the failure comes back
    // with EIO and nothing stays open.
    int closeHandle(int fd) override
    {
        ::close(fd);
        errno = EIO;
        return -1;
    }
};

} // namespace

TEST(WholeFile, ACommitThatFailsLeavesNothingNewUnderTheName)
{
    const QString dir = c(QStringLiteral("Ganz"));
    const QString target = dir + QStringLiteral("/Preise.DAT");
    // Once into an empty folder and once over an existing three-byte file.
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier);
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        if (earlier) {
            ASSERT_TRUE(testenv::writeFile(target, "alt"));
        }
        {
            CloseFailingFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write("neu"), 3);
            // The failed commit is reported, along with a system error.
            EXPECT_FALSE(file.commit());
            EXPECT_NE(file.systemError(), 0);
        }
        // Only the earlier file remains, or nothing at all; no temporary entry survives.
        EXPECT_EQ(testenv::tree(dir), earlier ? QStringList{"Preise.DAT 3"} : QStringList());
        if (earlier) {
            EXPECT_EQ(testenv::readFile(target), QByteArray("alt"));
        }
    }
}

TEST(WholeFile, TakesItsNameInTheFolderItWasMadeInWhateverTakesTheFoldersPlace)
{
    // Another user moves the folder away while the file is written, and puts a link to another folder in its
    // place: the file stays in the folder it was made in.
    const QString dir = c(QStringLiteral("Empfang"));
    const QString elsewhere = testenv::root() + QStringLiteral("/anderswo");
    QDir().mkpath(dir);
    QDir().mkpath(elsewhere);
    // The file is opened before the folder moves, so it is bound to the folder as it was then.
    WholeFile file(dir + QStringLiteral("/Preise.DAT"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QDir().rename(dir, dir + QStringLiteral(".weg")));
    // Empfang now is a link to another folder; the commit must not follow it.
    ASSERT_TRUE(testenv::plant(testenv::Planted::SymbolicLink, dir, elsewhere));
    ASSERT_EQ(file.write("neu"), 3);
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(testenv::readFile(dir + QStringLiteral(".weg/Preise.DAT")), QByteArray("neu"));
    // The other folder stays empty.
    EXPECT_EQ(testenv::tree(elsewhere), QStringList());
}

TEST(TWinFileSystem, OpensOnlyRegularFilesWhereTheyLie)
{
    // What another user put where a file is read, or written where it lies: it is neither listed nor opened,
    // nothing waits for it, and nothing outside the tree changes.
    QDir().mkpath(c(QStringLiteral("Baum")));
    const QString device = testenv::deviceOutside();
    TStdFileSystem fs(QStringLiteral("c:\\Baum"));
    const TDateTime when = fromQDateTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    const struct
    {
        const char *name;
        testenv::Planted what;
    } rows[] = {
        {"Pipe.dat", testenv::Planted::Fifo},
        {"Geraet.dat", testenv::Planted::SymbolicLink}, // to a device outside the tree
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A named pipe opened for reading would wait for a writer. The guard ends the process if a
        // round takes too long.
        testenv::Watchdog guard(row.name, 20);
        const QString name = QString::fromLatin1(row.name);
        ASSERT_TRUE(testenv::plant(row.what, c(QStringLiteral("Baum/")) + name, device));
        struct stat before = {};
        // stat follows links, so before and after describe the pipe or the device behind the link.
        // Equal inode, mode and modification time show nothing touched it.
        ASSERT_EQ(::stat(QFile::encodeName(c(QStringLiteral("Baum/")) + name).constData(), &before), 0);
        // Each mode is refused with the same message.
        for (const TFileMode mode : {fmOpenRead, fmOpenReadWrite, fmOpenWrite}) {
            try {
                fs.OpenFile(name, mode, DiskAnchor::Root);
                ADD_FAILURE() << "opened in mode " << mode;
            } catch (const EFOpenError &e) {
                EXPECT_EQ(e.message(), QStringLiteral("Datei c:\\Baum\\%1 kann nicht geöffnet werden: keine "
                                                      "gewöhnliche Datei")
                                           .arg(name));
            }
        }
        EXPECT_FALSE(fs.SetFileDate(name, DiskAnchor::Root, when));
        EXPECT_FALSE(fs.SetAttributes(name, faReadOnly, DiskAnchor::Root));
        // Even with every attribute allowed, the listing shows neither the pipe nor the link.
        EXPECT_TRUE(findFiles(QStringLiteral("c:\\Baum\\*.*"), faAnyFile).isEmpty());
        struct stat after = {};
        ASSERT_EQ(::stat(QFile::encodeName(c(QStringLiteral("Baum/")) + name).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        // Removes only the planted entry, not the device it may point to.
        ASSERT_TRUE(QFile::remove(c(QStringLiteral("Baum/")) + name));
    }
}

TEST(TStdFileSystem, FilesReplacingOthersHaveNoNameUntilTheirTurn)
{
    // A restore prepares many files ahead of their turn; a process killed meanwhile must leave none of them.
    const QString dir = c(QStringLiteral("Ersetzt"));
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    TStdFileSystem fs(QStringLiteral("c:\\Ersetzt"));
    std::vector<std::unique_ptr<TOutputFile>> prepared;
    for (int i = 0; i < 20; ++i) {
        const QString name = QStringLiteral("Datei%1.txt").arg(i);
        ASSERT_TRUE(testenv::writeFile(dir + QLatin1Char('/') + name, "alt"));
        // The uppercase name finds the existing file without regard to case. The replacement keeps
        // its spelling, so the folder still holds 20 entries and each "Datei%1.txt" reads "neu".
        std::unique_ptr<TOutputFile> file = fs.FileCreator(name.toUpper(), DiskAnchor::Root)();
        ASSERT_TRUE(file->write("neu", 3));
        // Prepared but not yet committed: the entry count shows the new contents have no name in
        // the folder yet.
        ASSERT_TRUE(file->prepareCommit());
        prepared.push_back(std::move(file));
    }
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    EXPECT_EQ(QDir(dir).entryList(all).size(), 20) << "nothing beside the files being replaced";
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        ASSERT_TRUE(prepared[i]->commit());
        // Each commit swaps one file in place without adding or leaving an entry.
        EXPECT_EQ(QDir(dir).entryList(all).size(), 20) << i;
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(testenv::readFile(dir + QStringLiteral("/Datei%1.txt").arg(i)), QByteArray("neu"));
}

TEST(FileDate, ConvertsPackedDatesBothWays)
{
    const struct
    {
        QDateTime time;
        std::optional<quint32> packed;
    } cases[] = {
        {QDateTime(QDate(1980, 1, 1), QTime(0, 0)), 0x00210000u},
        {QDateTime(QDate(2003, 7, 14), QTime(9, 41, 7)), 0x2EEE4D23u}, // odd second rounded down
        {QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58)), 0xFF9FBF7Du},
        {QDateTime(QDate(1979, 12, 31), QTime(23, 59, 59)), std::nullopt},
        {QDateTime(QDate(2108, 1, 1), QTime(0, 0)), std::nullopt},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.time.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(dateTimeToFileDate(fromQDateTime(row.time)), row.packed);
        if (row.packed) {
            const QDateTime back = toQDateTime(*fileDateToDateTime(*row.packed));
            EXPECT_EQ(back.date(), row.time.date());
            // The way back keeps the date and the second rounded down to even.
            EXPECT_EQ(back.time().second(), row.time.time().second() & ~1);
        }
    }
    // Date-times read from an archive may be any bit pattern.
    for (const double raw : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e18})
        EXPECT_FALSE(dateTimeToFileDate(raw).has_value()) << raw;
    // 0x01A1 in the date half holds month 13, and hour 24 is set in bits 11 and up of the time;
    // both are refused.
    EXPECT_FALSE(fileDateToDateTime(0x01A10000u).has_value());             // month 13
    EXPECT_FALSE(fileDateToDateTime(0x00210000u | 24u << 11).has_value()); // hour 24
    // Date-times count days since 1899-12-30 with the time of day as a fraction: noon that day is
    // 0.5, and six o'clock two days later is 2.25.
    EXPECT_DOUBLE_EQ(fromQDateTime(QDateTime(QDate(1899, 12, 30), QTime(12, 0))), 0.5);
    EXPECT_DOUBLE_EQ(fromQDateTime(QDateTime(QDate(1900, 1, 1), QTime(6, 0))), 2.25);
}

TEST(StdFileSysInitialize, ZipQuestionsGoToTheMessageDialog)
{
    tarvos::test::ScriptedPresenter presenter;
    // After this call, zip questions reach the scripted presenter created above.
    StdFileSysInitialize();
    TZip zip;
    const int answer = zip.MessageBox(QStringLiteral("Bitte Diskette 2 einlegen."), QStringLiteral("Zip"), 65);
    // Clears the message-box callback before the presenter on the stack goes away.
    SetMessageBoxCallback(nullptr);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].text, QStringLiteral("Bitte Diskette 2 einlegen."));
    EXPECT_EQ(presenter.shown[0].caption, QStringLiteral("Zip"));
    EXPECT_EQ(presenter.shown[0].code, 1); // OK and Abbrechen, which Escape presses
    EXPECT_EQ(presenter.shown[0].colour, MeldungsTypFarbe(MeldungsTypHinweis));
    EXPECT_EQ(answer, mrOk);
}
