#include "platform/win/profile.h"

#include "tests/support/qtprint.h"
#include "tests/support/shopuser.h"
#include "tests/support/testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstring>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

// What reaches the disk, while a test records it: "fsync <file>" for a file or folder put on the disk, "rename
// <new name>" for a name given.
static std::optional<QStringList> diskLog;

// The call ("fsync", "ftruncate") at which a writing process is killed, as kill -9 would stop it between two
// steps; none while null.
static const char *killedAt = nullptr;

static void dieIfKilledAt(const char *call)
{
    if (killedAt && std::strcmp(killedAt, call) == 0)
        ::raise(SIGKILL);
}

extern "C" int __real_fsync(int fd);
extern "C" int __real_renameat(int fromDir, const char *from, int toDir, const char *to);
extern "C" int __real_ftruncate(int fd, off_t length);

extern "C" int __wrap_fsync(int fd)
{
    dieIfKilledAt("fsync");
    if (diskLog)
        diskLog->append(QStringLiteral("fsync ") +
                        QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget());
    return __real_fsync(fd);
}

extern "C" int __wrap_renameat(int fromDir, const char *from, int toDir, const char *to)
{
    if (diskLog)
        diskLog->append(QStringLiteral("rename ") + QFileInfo(QFile::decodeName(to)).fileName());
    return __real_renameat(fromDir, from, toDir, to);
}

extern "C" int __wrap_ftruncate(int fd, off_t length)
{
    dieIfKilledAt("ftruncate");
    return __real_ftruncate(fd, length);
}

namespace {

const QString Ini = QStringLiteral("c:\\test.ini");

QString iniPath()
{
    return testenv::driveC() + QStringLiteral("/test.ini");
}

TEST(Profile, ReadRules)
{
    ASSERT_TRUE(testenv::writeFile(iniPath(),
                                   "; comment line\r\n"
                                   "[System]\r\n"
                                   "Proxy = J \r\n"
                                   "Empty=\r\n"
                                   "Quoted=\"  a b  \"\r\n"
                                   "Single='x'\r\n"
                                   "Inline=a ; not a comment\r\n"
                                   "  ;Hidden=1\r\n"
                                   "Dec=42\r\nNeg=-7\r\nHex=0x1F\r\nPascal=$ff\r\nBad=12abc\r\nAll=0xFFFFFFFF\r\n"
                                   "HexHex=0x0x1F\r\nHexSign=0x-1\r\nPascalSign=$+5\r\nBareHex=0x\r\nPlus=+8\r\n"
                                   "SpacedSign=- 5\r\nTabbed=0x\t1F\r\nHuge=99999999999\r\n"
                                   "proxy=second\r\n"
                                   "[system]\r\n"
                                   "Other=from the second section\r\n"
                                   "[Dir]\r\n"
                                   "STADATA=\\STADATA\r\n"));
    struct Case
    {
        const char *section, *key, *expected;
    } cases[] = {
        {"SYSTEM", "PROXY", "J"},        // names without regard to case, value trimmed
        {"system", "proxy", "J"},        // first matching key wins
        {"System", "Empty", ""},         // "K=" is empty, not the default
        {"System", "Quoted", "  a b  "}, // one pair of quotes removed
        {"System", "Single", "x"},       {"System", "Inline", "a ; not a comment"},
        {"System", "Hidden", "<def>"}, // a comment line is no key
        {"System", "Other", "<def>"},  // the first matching section wins
        {"Missing", "Proxy", "<def>"},   {"dir", "stadata", "\\STADATA"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(win::readProfileString(Ini, QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                         QStringLiteral("<def>")),
                  QString::fromLatin1(c.expected));
    }
    struct IntCase
    {
        const char *key;
        int expected;
    } ints[] = {{"Dec", 42},     {"Neg", -7}, {"Hex", 31},        {"Pascal", 255}, {"Bad", 99},     {"Empty", 99},
                {"Missing", 99}, {"All", -1}, {"Proxy", 99},      {"HexHex", 99},  {"HexSign", 99}, {"PascalSign", 99},
                {"BareHex", 99}, {"Plus", 8}, {"SpacedSign", 99}, {"Tabbed", 99},  {"Huge", 99}};
    for (const IntCase &c : ints) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(win::readProfileInt(Ini, QStringLiteral("System"), QString::fromLatin1(c.key), 99), c.expected);
    }
    EXPECT_EQ(win::readProfileString(QStringLiteral("c:\\missing.ini"), QStringLiteral("A"), QStringLiteral("B"),
                                     QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(win::readProfileSectionNames(Ini), (QStringList{QStringLiteral("System"), QStringLiteral("Dir")}));
}

TEST(Profile, LongValuesAreCut)
{
    ASSERT_TRUE(testenv::writeFile(iniPath(), "[A]\r\nK=" + QByteArray(3000, 'x') + "\r\n"));
    EXPECT_EQ(win::readProfileString(Ini, QStringLiteral("A"), QStringLiteral("K"), QString()).size(), 2047);
}

TEST(Profile, Windows1252FilesAreRead)
{
    ASSERT_TRUE(testenv::writeFile(iniPath(), "[A]\r\nK=Gr\xFC\xDF\r\n"));
    EXPECT_EQ(win::readProfileString(Ini, QStringLiteral("A"), QStringLiteral("K"), QString()), QStringLiteral("Grüß"));
}

TEST(Profile, WritingKeepsEverythingElse)
{
    ASSERT_TRUE(testenv::writeFile(iniPath(), "; head comment\n"
                                              "[One]\n"
                                              "a=1 ; keep\n"
                                              "b = 2\n"
                                              "\n"
                                              "[Two]\n"
                                              ";c=3\n"
                                              "d=4\n"));
    ASSERT_TRUE(win::writeProfileString(Ini, QStringLiteral("ONE"), QStringLiteral("B"), QStringLiteral("20")));
    ASSERT_TRUE(win::writeProfileString(Ini, QStringLiteral("one"), QStringLiteral("e"), QStringLiteral("5")));
    ASSERT_TRUE(win::writeProfileInt(Ini, QStringLiteral("Three"), QStringLiteral("f"), -6));
    ASSERT_TRUE(win::writeProfileString(Ini, QStringLiteral("Two"), QStringLiteral("g"), QStringLiteral("Grüß")));
    EXPECT_EQ(testenv::readFile(iniPath()), QByteArray("; head comment\r\n"
                                                       "[One]\r\n"
                                                       "a=1 ; keep\r\n"
                                                       "b=20\r\n"
                                                       "e=5\r\n"
                                                       "\r\n"
                                                       "[Two]\r\n"
                                                       ";c=3\r\n"
                                                       "d=4\r\n"
                                                       "g=Gr\xFC\xDF\r\n"
                                                       "\r\n"
                                                       "[Three]\r\n"
                                                       "f=-6\r\n"));
    EXPECT_EQ(win::readProfileInt(Ini, QStringLiteral("three"), QStringLiteral("F"), 0), -6);
}

TEST(Profile, WritingCreatesFileAndFolder)
{
    const QString file = QStringLiteral("c:\\new\\dir\\x.ini");
    ASSERT_TRUE(win::writeProfileString(file, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("V")));
    EXPECT_EQ(testenv::readFile(testenv::driveC() + QStringLiteral("/new/dir/x.ini")), QByteArray("[S]\r\nK=V\r\n"));
    EXPECT_FALSE(win::writeProfileString(QStringLiteral("q:\\x.ini"), QStringLiteral("S"), QStringLiteral("K"),
                                         QStringLiteral("V")));
    EXPECT_FALSE(
        win::writeProfileString(QStringLiteral("???"), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("V")));
}

TEST(Profile, LinesAWriteLeavesKeepTheirBytes)
{
    // Whatever code page wrote them: every byte is one character, read and written back as it was.
    const struct
    {
        const char *name;
        QByteArray line;
    } rows[] = {
        {"Windows1252", "Name=Zentrale K\xF6ln"},
        {"Utf8", "Name=Zentrale K\xC3\xB6ln"},
        {"UndefinedBytes", "Name=\x81\x8D\x8F\x90\x9D"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(testenv::writeFile(iniPath(), "[Filiale]\r\n" + row.line + "\r\n"));
        ASSERT_TRUE(win::writeProfileInt(Ini, QStringLiteral("WINDOW"), QStringLiteral("Left"), 12));
        EXPECT_EQ(testenv::readFile(iniPath()), "[Filiale]\r\n" + row.line + "\r\n\r\n[WINDOW]\r\nLeft=12\r\n");
    }
    ASSERT_TRUE(win::writeProfileString(Ini, QStringLiteral("Filiale"), QStringLiteral("Name"),
                                        QStringLiteral("Zentrale Köln")));
    EXPECT_EQ(win::readProfileString(Ini, QStringLiteral("Filiale"), QStringLiteral("Name"), QString()),
              QStringLiteral("Zentrale Köln"));
    EXPECT_TRUE(testenv::readFile(iniPath()).startsWith("[Filiale]\r\nName=Zentrale K\xF6ln\r\n"));
}

// Lets a file written by this process grow to `bytes` at most; a longer write fails as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        const rlimit limit{bytes, m_before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
};

TEST(Profile, RefusedWritesLeaveTheFileAsItWas)
{
    const QByteArray before = "[S]\r\nK=Zentrale K\xF6ln\r\n";
    enum class Obstacle { None, FullDisk, ReadOnlyFolder };
    struct Row
    {
        const char *name;
        QString section, key, value;
        const char *error; // the start of the error's text
        Obstacle obstacle = Obstacle::None;
    };
    const Row rows[] = {
        // A line break written raw would start a line of its own: another key, or another section.
        {"LfInValue", "S", "K", "2\n[SYSTEM]\nPROXY=J",
         "Ein Zeilenumbruch kann nicht in die Einstellungsdatei c:\\test.ini "},
        {"CrInValue", "S", "K", "2\rX=3", "Ein Zeilenumbruch"},
        {"CrLfInValue", "S", "New", "2\r\nX=3", "Ein Zeilenumbruch"},
        {"LfInKey", "S", "K\nX", "2", "Ein Zeilenumbruch"},
        {"CrInKey", "S", "X\r", "2", "Ein Zeilenumbruch"},
        {"LfInSection", "S]\n[T", "K", "2", "Ein Zeilenumbruch"},
        {"CrInNewSection", "T\r", "K", "2", "Ein Zeilenumbruch"},
        // Other programs of the system read the file in Windows-1252.
        {"ValueOutsideWindows1252", "S", "K", "Łódź",
         "Das Zeichen \u201E\u0141\u201C kann nicht in die Einstellungsdatei c:\\test.ini geschrieben werden: "
         "Windows-1252 kennt es nicht."},
        {"KeyOutsideWindows1252", "S", "Stadt\u4E2D", "1", "Das Zeichen \u201E\u4E2D\u201C"},
        {"SectionOutsideWindows1252", "\U0001F600", "K", "1", "Das Zeichen \u201E\U0001F600\u201C"},
        {"FullDisk", "S", "K", QString(4000, u'x'),
         "Die Einstellungsdatei c:\\test.ini kann nicht geschrieben werden: ", Obstacle::FullDisk},
        {"ReadOnlyFolder", "S", "K", "2",
         "Die Einstellungsdatei c:\\test.ini kann nicht geschrieben werden: keine Berechtigung",
         Obstacle::ReadOnlyFolder},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(testenv::writeFile(iniPath(), before));
        std::optional<FileSizeLimit> limit;
        std::optional<testenv::ReadOnlyFolder> readOnly;
        if (r.obstacle == Obstacle::FullDisk)
            limit.emplace(1024);
        if (r.obstacle == Obstacle::ReadOnlyFolder)
            readOnly.emplace(testenv::driveC());
        const win::ProfileWrite written = win::writeProfileString(Ini, r.section, r.key, r.value);
        limit.reset();
        readOnly.reset();
        EXPECT_FALSE(written);
        EXPECT_TRUE(written.error.startsWith(QString::fromUtf8(r.error))) << written.error.toStdString();
        EXPECT_EQ(testenv::readFile(iniPath()), before);
        EXPECT_EQ(QDir(testenv::driveC()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("test.ini")})
            << "no temporary file stays behind";
    }
}

TEST(Profile, OnlyAFileThatIsNotThereReadsAsEmpty)
{
    const QString c = testenv::driveC();
    const struct
    {
        const char *name;
        void (*make)(const QString &path); // what stands where the settings file is looked for
        const char *reason;                // why it cannot be read; nullptr: it reads as an empty file
    } rows[] = {
        {"NotThere", [](const QString &) {}, nullptr},
        {"Folder", [](const QString &path) { QDir().mkpath(path + QStringLiteral("/sub")); }, "ist ein Verzeichnis"},
        {"LinkLoop", [](const QString &path) { QFile::link(path, path); }, "zu viele symbolische Verknüpfungen"},
        {"Fifo", [](const QString &path) { testenv::plant(testenv::Planted::Fifo, path); }, "keine gewöhnliche Datei"},
        {"LinkToADevice",
         [](const QString &path) { testenv::plant(testenv::Planted::SymbolicLink, path, testenv::deviceOutside()); },
         "keine gewöhnliche Datei"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name) + QStringLiteral(".ini");
        const QString file = QStringLiteral("c:\\") + name;
        row.make(c + u'/' + name);
        const QStringList before = testenv::tree(c);
        struct stat found = {}; // what the name leads to, outside the drive too
        const bool there = ::stat(QFile::encodeName(c + u'/' + name).constData(), &found) == 0;
        EXPECT_EQ(win::readProfileString(file, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("<def>")),
                  QStringLiteral("<def>"));
        const QString error = win::profileReadError(file);
        const win::ProfileWrite written = win::writeProfileInt(file, QStringLiteral("S"), QStringLiteral("K"), 2);
        if (!row.reason) {
            EXPECT_EQ(error.toStdString(), "");
            EXPECT_TRUE(written) << written.error.toStdString();
            EXPECT_EQ(testenv::readFile(c + u'/' + name), "[S]\r\nK=2\r\n");
            continue;
        }
        const QString reason = QString::fromUtf8(row.reason);
        EXPECT_EQ(error, QStringLiteral("Die Einstellungsdatei %1 kann nicht gelesen werden: %2").arg(file, reason));
        const QString refused =
            QStringLiteral("Die Einstellungsdatei %1 kann nicht gelesen und daher nicht geschrieben werden: %2")
                .arg(file, reason);
        EXPECT_EQ(written.error.toStdString(), refused.toStdString());
        EXPECT_EQ(win::deleteProfileKey(file, QStringLiteral("S"), QStringLiteral("K")).error.toStdString(),
                  refused.toStdString());
        EXPECT_EQ(testenv::tree(c), before);
        struct stat now = {};
        ASSERT_EQ(::stat(QFile::encodeName(c + u'/' + name).constData(), &now) == 0, there);
        EXPECT_EQ(now.st_ino, found.st_ino);
        EXPECT_EQ(now.st_mode, found.st_mode);
        EXPECT_EQ(now.st_rdev, found.st_rdev);
    }
}

using testenv::asShopUser;
using testenv::letTheShopThrough;
using testenv::shareWith;
using testenv::ShopGroup;
using testenv::ShopUser;

// Every extended attribute of the file `path` (access lists among them), as "name=value in hex", sorted.
QStringList attributesOf(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    QByteArray names(65536, '\0');
    const ssize_t length = ::listxattr(file.constData(), names.data(), size_t(names.size()));
    if (length < 0)
        return {QStringLiteral("no list: %1").arg(errno)};
    QStringList all;
    for (const QByteArray &name : names.left(length).split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value(65536, '\0');
        const ssize_t size = ::getxattr(file.constData(), name.constData(), value.data(), size_t(value.size()));
        all.append(QString::fromLatin1(name + '=' + (size < 0 ? QByteArray("?") : value.left(size).toHex())));
    }
    all.sort();
    return all;
}

TEST(Profile, AUsersWriteFollowsWhatTheFileAndItsFolderAllow)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a user of the shop's group needs root";
    constexpr uid_t OtherUser = 12345;
    constexpr gid_t OtherGroup = 12345;
    const QByteArray before = "[S]\r\nK=1\r\n";
    // Replaced: a new file takes the name; in place: the file stays the same file, written where it lies.
    enum class Way { Replaced, InPlace, Refused };
    const struct
    {
        const char *name;
        uid_t owner;
        gid_t group = ShopGroup;
        mode_t mode = 0644;
        uid_t sharedWith = 0;      // a user the file's access list lets read and write it; 0: no access list
        bool labelled = false;     // the file carries an attribute of the user's namespace
        mode_t folderMode = 02775; // of its folder, which belongs to root and ShopGroup
        bool folderShares = false; // the folder's default access list gives each new file one that shares it
        bool throughLink = false;  // the file is reached through a symbolic link in that folder
        bool secondName = false;   // the file has a second name (a hard link) in the folder c:\BACKUP
        int sizeLimit = 0;         // a file of this process may grow to so many bytes; 0: no limit
        Way way = Way::Replaced;
        const char *error = nullptr; // how the write's error goes on after "kann nicht "
    } rows[] = {
        {.name = "OwnFile", .owner = ShopUser},
        {.name = "ReadOnly",
         .owner = ShopUser,
         .mode = 0444,
         .way = Way::Refused,
         .error = "geschrieben werden: keine Berechtigung"},
        {.name = "Unreadable",
         .owner = ShopUser,
         .mode = 0200,
         .way = Way::Refused,
         .error = "gelesen und daher nicht geschrieben werden: keine Berechtigung"},
        {.name = "ThroughALink", .owner = ShopUser, .mode = 0640, .throughLink = true},
        // The new file carries the access list and the other attributes, and none that the folder gives new files.
        {.name = "OwnFileSharedByAnAccessList",
         .owner = ShopUser,
         .mode = 0660,
         .sharedWith = OtherUser,
         .labelled = true},
        {.name = "OwnFileInAFolderThatSharesNewFiles", .owner = ShopUser, .folderShares = true},
        {.name = "OwnFileInAStickyFolder", .owner = ShopUser, .folderMode = 03775},
        // A file with a second name stays one file to both names: a new file would take only one of them.
        {.name = "OwnFileWithASecondName", .owner = ShopUser, .secondName = true, .way = Way::InPlace},
        // What the writer may not give stays, written in place: another owner, a group he is no member of, an
        // access list only the owner may set. A sticky folder lets only the owner's file take another's name.
        {.name = "AnotherOwnersFileTheGroupMayWrite", .owner = OtherUser, .mode = 0664, .way = Way::InPlace},
        {.name = "AnotherOwnersFileSharedByAnAccessList",
         .owner = OtherUser,
         .group = OtherGroup,
         .mode = 0660,
         .sharedWith = ShopUser,
         .way = Way::InPlace},
        {.name = "AnotherOwnersFileInAStickyFolder",
         .owner = OtherUser,
         .mode = 0664,
         .folderMode = 03775,
         .way = Way::InPlace},
        {.name = "OwnFileOfAnotherGroup", .owner = ShopUser, .group = OtherGroup, .mode = 0664, .way = Way::InPlace},
        {.name = "FolderNotWritable", .owner = OtherUser, .mode = 0664, .folderMode = 0555, .way = Way::InPlace},
        // Written in place, the file gets its old contents back when the disk takes only part of the new ones.
        {.name = "FolderNotWritableDiskFull",
         .owner = ShopUser,
         .folderMode = 0555,
         .sizeLimit = 1024,
         .way = Way::Refused,
         .error = "geschrieben werden: Datei zu groß"},
    };
    ASSERT_TRUE(letTheShopThrough());
    const QString c = testenv::driveC();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        const QString folder = c + u'/' + name;
        const QString file =
            row.throughLink ? c + QStringLiteral("/elsewhere/real.ini") : folder + QStringLiteral("/test.ini");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(testenv::writeFile(file, before));
        if (row.throughLink) {
            ASSERT_TRUE(QFile::link(file, folder + QStringLiteral("/test.ini")));
        }
        const QString secondName = c + QStringLiteral("/BACKUP/") + name + QStringLiteral(".ini");
        if (row.secondName) {
            ASSERT_TRUE(QDir().mkpath(c + QStringLiteral("/BACKUP")));
            ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(secondName).constData()), 0);
        }
        for (const QString &dir : {folder, QFileInfo(file).absolutePath()}) {
            const QByteArray linuxDir = QFile::encodeName(dir);
            ASSERT_EQ(::chown(linuxDir.constData(), 0, ShopGroup), 0);
            ASSERT_EQ(::chmod(linuxDir.constData(), row.folderMode), 0);
            if (row.folderShares) {
                ASSERT_TRUE(shareWith(linuxDir, "system.posix_acl_default", OtherUser));
            }
        }
        const QByteArray linuxFile = QFile::encodeName(file);
        ASSERT_EQ(::chown(linuxFile.constData(), row.owner, row.group), 0);
        ASSERT_EQ(::chmod(linuxFile.constData(), row.mode), 0);
        if (row.sharedWith) {
            ASSERT_TRUE(shareWith(linuxFile, "system.posix_acl_access", row.sharedWith));
        }
        if (row.labelled) {
            ASSERT_EQ(::setxattr(linuxFile.constData(), "user.station", "Filiale 7", 9, 0), 0);
        }
        struct stat old = {};
        ASSERT_EQ(::stat(linuxFile.constData(), &old), 0);
        ASSERT_EQ(old.st_mode & 07777, row.mode) << std::oct << (old.st_mode & 07777);
        const QStringList attributes = attributesOf(file);

        const QString ini = QStringLiteral("c:\\") + name + QStringLiteral("\\test.ini");
        const QString value = row.sizeLimit ? QString(4000, u'x') : QStringLiteral("2");
        const QStringList seen = asShopUser([&] {
            std::optional<FileSizeLimit> limit;
            if (row.sizeLimit)
                limit.emplace(rlim_t(row.sizeLimit));
            return QStringList{
                win::readProfileString(ini, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("<def>")),
                win::profileReadError(ini),
                win::writeProfileString(ini, QStringLiteral("S"), QStringLiteral("K"), value).error};
        });
        ASSERT_EQ(seen.size(), 3) << seen.join(u' ').toStdString();
        // Only a file that cannot be read gives the read its default, and says why.
        const QString cannot = QStringLiteral("Die Einstellungsdatei %1 kann nicht ").arg(ini);
        const bool unreadable = row.error && QByteArray(row.error).startsWith("gelesen");
        EXPECT_EQ(seen[0], unreadable ? QStringLiteral("<def>") : QStringLiteral("1"));
        EXPECT_EQ(seen[1].toStdString(),
                  unreadable ? (cannot + QStringLiteral("gelesen werden: keine Berechtigung")).toStdString() : "");
        EXPECT_EQ(seen[2].toStdString(), row.error ? (cannot + QString::fromUtf8(row.error)).toStdString() : "");
        EXPECT_EQ(testenv::readFile(file), row.way == Way::Refused ? before : QByteArray("[S]\r\nK=2\r\n"));
        // Whichever way, the file is the same file to everyone who shares it.
        struct stat after = {};
        ASSERT_EQ(::stat(linuxFile.constData(), &after), 0);
        EXPECT_EQ(after.st_ino == old.st_ino, row.way != Way::Replaced) << "the file was written in place";
        EXPECT_EQ(after.st_nlink, old.st_nlink);
        if (row.secondName) {
            EXPECT_EQ(testenv::readFile(secondName), testenv::readFile(file));
        }
        EXPECT_EQ(after.st_uid, row.owner);
        EXPECT_EQ(after.st_gid, row.group);
        EXPECT_EQ(after.st_mode & 07777, row.mode) << std::oct << (after.st_mode & 07777);
        EXPECT_EQ(attributesOf(file), attributes);
        EXPECT_EQ(QFileInfo(folder + QStringLiteral("/test.ini")).isSymLink(), row.throughLink);
        EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(file).fileName()})
            << "no temporary file stays behind";
        QDir(c + QStringLiteral("/elsewhere")).removeRecursively();
        QDir(c + QStringLiteral("/BACKUP")).removeRecursively();
    }
}

// What the reads of a settings file that holds `bytes` give: each section's name and pairs, a line a section.
QString readsOf(const QByteArray &bytes)
{
    const QString scratch = QStringLiteral("c:\\reads.ini");
    const QString path = testenv::driveC() + QStringLiteral("/reads.ini");
    if (!testenv::writeFile(path, bytes))
        return QStringLiteral("not written");
    QStringList sections;
    for (const QString &name : win::readProfileSectionNames(scratch)) {
        QString line = u'[' + name + u']';
        for (const auto &[key, value] : win::readProfileSection(scratch, name))
            line += u' ' + key + u'=' + value;
        sections.append(line);
    }
    QFile::remove(path);
    return sections.join(u'\n');
}

TEST(Profile, AKilledWriteLeavesTheOldFileOrTheNewOne)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a user of the shop's group needs root";
    const QByteArray longValue(2000, 'x');
    const struct
    {
        const char *name;
        const char *killedAt; // the call at which the writing process is killed
        mode_t folderMode;    // of the user's file's folder: the file is replaced where it takes new files (02775),
                              // else written in place (0555)
        QByteArray before;
        win::ProfileWrite (*write)(const QString &ini);
        QByteArray written; // the file after the write
        int sizeLimit = 0;  // a file of the writing process may grow to so many bytes; 0: no limit
    } rows[] = {
        {"ReplacementAtItsFsync", "fsync", 02775, "[S]\r\nK=1\r\n",
         [](const QString &ini) { return win::writeProfileInt(ini, QStringLiteral("S"), QStringLiteral("K"), 2); },
         "[S]\r\nK=2\r\n"},
        // Shorter new contents: the old file's tail would read as a key "rt" in the last section.
        {"InPlaceBeforeTheCut", "ftruncate", 0555, "[S]\r\nAlt=1\r\nWert=42\r\n",
         [](const QString &ini) { return win::deleteProfileKey(ini, QStringLiteral("S"), QStringLiteral("Alt")); },
         "[S]\r\nWert=42\r\n"},
        // The disk takes only part of longer new contents; the old ones are put back over them.
        {"InPlacePutBackBeforeTheCut", "ftruncate", 0555, "[S]\r\nK=1\r\n",
         [](const QString &ini) {
             return win::writeProfileString(ini, QStringLiteral("S"), QStringLiteral("L"), QString(2000, u'x'));
         },
         "[S]\r\nK=1\r\nL=" + longValue + "\r\n", 1024},
    };
    ASSERT_TRUE(letTheShopThrough());
    const QString c = testenv::driveC();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        const QString folder = c + u'/' + name;
        const QString file = folder + QStringLiteral("/test.ini");
        ASSERT_TRUE(testenv::writeFile(file, row.before));
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 0, ShopGroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), row.folderMode), 0);
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), ShopUser, ShopGroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0664), 0);
        const QString ini = QStringLiteral("c:\\") + name + QStringLiteral("\\test.ini");
        const QStringList killed = asShopUser([&] {
            std::optional<FileSizeLimit> limit;
            if (row.sizeLimit)
                limit.emplace(rlim_t(row.sizeLimit));
            killedAt = row.killedAt;
            return QStringList{row.write(ini).error};
        });
        ASSERT_EQ(killed, QStringList{QStringLiteral("killed by signal %1").arg(SIGKILL)});
        const QString reads = readsOf(testenv::readFile(file));
        EXPECT_TRUE(reads == readsOf(row.before) || reads == readsOf(row.written)) << reads.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("test.ini")})
            << "nothing stays beside the file";
        // What the kill left is no part of the file that later writes make.
        const QStringList again = asShopUser([&] {
            return QStringList{row.write(ini).error,
                               win::writeProfileInt(ini, QStringLiteral("S"), QStringLiteral("Neu"), 1).error};
        });
        EXPECT_EQ(again, (QStringList{QString(), QString()}));
        EXPECT_EQ(testenv::readFile(file), row.written + "Neu=1\r\n");
    }
}

TEST(Profile, AWriteKeepsOwnerPermissionsAndLinks)
{
    // Another user's file keeps its owner when the program, run by root, rewrites it.
    const uid_t otherUser = ::geteuid() == 0 ? 12345 : ::geteuid();
    const gid_t otherGroup = ::geteuid() == 0 ? 23456 : ::getegid();
    const mode_t umask = ::umask(022);
    ::umask(umask);
    const QString elsewhere = testenv::root() + QStringLiteral("/elsewhere/real.ini");
    const struct
    {
        const char *name;
        const char *existing; // the file's contents before, nullptr: no file
        mode_t mode;
        bool throughLink; // c:\test.ini is a symbolic link to a file in another folder
        uid_t owner;
        gid_t group;
        mode_t expectedMode;
        bool shared = false; // the file has an access list that shares it, and an attribute of the user's namespace
    } rows[] = {
        {"AnotherUsersFile", "[S]\r\nK=1\r\n", 0640, false, otherUser, otherGroup, 0640},
        {"SetGroupIdBitStays", "[S]\r\nK=1\r\n", 02664, false, otherUser, otherGroup, 02664},
        {"ThroughALink", "[S]\r\nK=1\r\n", 0604, true, otherUser, otherGroup, 0604},
        {"AnotherUsersSharedFile", "[S]\r\nK=1\r\n", 0660, false, otherUser, otherGroup, 0660, true},
        {"NewFile", nullptr, 0, false, ::geteuid(), ::getegid(), 0666 & ~umask},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        QFile::remove(iniPath());
        QFile::remove(elsewhere);
        const QString file = r.throughLink ? elsewhere : iniPath();
        const QByteArray name = QFile::encodeName(file);
        if (r.existing) {
            ASSERT_TRUE(testenv::writeFile(file, r.existing));
            ASSERT_EQ(::chown(name.constData(), r.owner, r.group), 0);
            ASSERT_EQ(::chmod(name.constData(), r.mode), 0);
        }
        if (r.shared) {
            ASSERT_TRUE(shareWith(name, "system.posix_acl_access", 34567));
            ASSERT_EQ(::setxattr(name.constData(), "user.station", "Filiale 7", 9, 0), 0);
        }
        if (r.throughLink) {
            ASSERT_TRUE(QFile::link(elsewhere, iniPath()));
        }
        struct stat old = {};
        (void)::stat(name.constData(), &old);
        const QStringList attributes = r.existing ? attributesOf(file) : QStringList();
        ASSERT_TRUE(win::writeProfileInt(Ini, QStringLiteral("S"), QStringLiteral("K"), 2));
        EXPECT_EQ(testenv::readFile(file), QByteArray("[S]\r\nK=2\r\n"));
        EXPECT_EQ(QFileInfo(iniPath()).isSymLink(), r.throughLink);
        struct stat after = {};
        ASSERT_EQ(::stat(name.constData(), &after), 0);
        EXPECT_EQ(after.st_uid, r.owner);
        EXPECT_EQ(after.st_gid, r.group);
        EXPECT_EQ(after.st_mode & 07777, r.expectedMode) << std::oct << (after.st_mode & 07777);
        EXPECT_EQ(attributesOf(file), attributes);
        EXPECT_NE(after.st_ino, old.st_ino) << "the file was replaced, not written where it lies";
    }
}

TEST(Profile, TheNewFileAndItsNameReachTheDisk)
{
    ASSERT_TRUE(testenv::writeFile(iniPath(), "[S]\r\nK=1\r\n"));
    diskLog.emplace();
    const bool written = bool(win::writeProfileInt(Ini, QStringLiteral("S"), QStringLiteral("K"), 2));
    const QStringList log = *diskLog;
    diskLog.reset();
    ASSERT_TRUE(written);
    // The new file is on the disk before it takes the name, and the folder that holds the name after.
    const QString folder = QFileInfo(testenv::driveC()).canonicalFilePath();
    ASSERT_EQ(log.size(), 3) << log.join(u' ').toStdString();
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("fsync ") + folder + u'/')) << log[0].toStdString();
    EXPECT_NE(log[0], QStringLiteral("fsync ") + folder + QStringLiteral("/test.ini"));
    EXPECT_EQ(log[1], QStringLiteral("rename test.ini"));
    EXPECT_EQ(log[2], QStringLiteral("fsync ") + folder);

    // A value the key already has writes nothing; one written differently ("K = 2") is written as the program
    // writes it.
    diskLog.emplace();
    EXPECT_TRUE(win::writeProfileInt(Ini, QStringLiteral("s"), QStringLiteral("k"), 2));
    EXPECT_TRUE(diskLog->isEmpty()) << diskLog->join(u' ').toStdString();
    diskLog.reset();
    ASSERT_TRUE(testenv::writeFile(iniPath(), "[S]\r\nK = 2\r\n"));
    EXPECT_TRUE(win::writeProfileInt(Ini, QStringLiteral("S"), QStringLiteral("K"), 2));
    EXPECT_EQ(testenv::readFile(iniPath()), "[S]\r\nK=2\r\n");
}

TEST(Profile, SectionsAndDeletion)
{
    ASSERT_TRUE(testenv::writeFile(iniPath(), "[P]\nx=1\ny=\"2\"\nX=3\n[Q]\nz=4\n"));
    const auto section = win::readProfileSection(Ini, QStringLiteral("p"));
    ASSERT_EQ(section.size(), 2);
    EXPECT_EQ(section[1].second, QStringLiteral("2"));
    ASSERT_TRUE(win::deleteProfileKey(Ini, QStringLiteral("P"), QStringLiteral("y")));
    ASSERT_TRUE(win::eraseProfileSection(Ini, QStringLiteral("q")));
    EXPECT_EQ(testenv::readFile(iniPath()), QByteArray("[P]\r\nx=1\r\nX=3\r\n"));
}

} // namespace
