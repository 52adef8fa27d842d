// The restore engine on ZIP archives: made by Python's zipfile, by Info-ZIP's zip and by the test writer,
// stored and deflated members, data descriptors, the directory listing, and a table of damaged archives.
#include "general/filesystem/filesystemrestore.h"

#include "general/filesystem/zip.h"
#include "restorestation.h"
#include "tests/support/sarwriter.h"
#include "tests/support/zipwriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <stdexcept>

#include <unistd.h>

using namespace tarvos::test;
using station::Station;

namespace {

const QString Zip64Refused = QStringLiteral("ERestoreError ZIP64-Archive werden nicht unterstützt: höchstens 65534 "
                                            "Dateien, jede Datei und das Archiv unter 4 GB");

// Builds INST001.ZIP with Python's zipfile: the restore extra field on every member, deflated and stored.
// Written as a stream (to an output that cannot seek), every member carries a data descriptor, directories
// too.
QByteArray pythonZip(bool streamed = false)
{
    const QString script = QStringLiteral(R"(
import sys, zipfile
class Stream:
    def __init__(self, f): self.f = f
    def write(self, b): return self.f.write(b)
    def flush(self): self.f.flush()
def extra(fs, d):
    return fs.encode().ljust(8, b'\0') + d.encode('cp1252').ljust(256, b'\0')
def member(name, fs, d, data, method, attr, when=(2024, 1, 1, 12, 0, 0)):
    zi = zipfile.ZipInfo(name, when)
    zi.extra = extra(fs, d)
    zi.compress_type = method
    zi.external_attr = (0o644 << 16) | attr
    z.writestr(zi, data)
data = bytes((i * 7919 + i // 13) % 251 for i in range(150000)) + b'Artikel ' * 20000
out = open(sys.argv[1], 'wb')
with zipfile.ZipFile(Stream(out) if sys.argv[2] == 'stream' else out, 'w') as z:
    member('SETUP.EXE', 'zub', 'INSTALL', data, zipfile.ZIP_DEFLATED, 0x20)
    member('kunden.dat', 'zub', 'INSTALL\\DATEN\\TIEF', b'Kunde 1\r\n' * 1000, zipfile.ZIP_STORED, 0x21,
           (2023, 6, 15, 8, 30, 10))
    member('leer.txt', 'zub', '', b'', zipfile.ZIP_STORED, 0x20)
    member('sub/nested.txt', 'zub', 'INSTALL', b'nested', zipfile.ZIP_DEFLATED, 0x20)
    member('LEER/', 'zub', 'STADATA', b'', zipfile.ZIP_STORED, 0x10)
    member('danach.txt', 'zub', 'STADATA', b'after the directory', zipfile.ZIP_DEFLATED, 0x20)
out.close()
)");
    const QString out = testenv::root() + QStringLiteral("/python.zip");
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), script, out, streamed ? QStringLiteral("stream") : QStringLiteral("file")});
    python.waitForFinished(30000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
    return testenv::readFile(out);
}

QByteArray pythonData()
{
    QByteArray data;
    for (int i = 0; i < 150000; ++i)
        data.append(char((i * 7919 + i / 13) % 251));
    for (int i = 0; i < 20000; ++i)
        data.append("Artikel ");
    return data;
}

const QStringList PythonTree = {
    "INSTALL/",
    "INSTALL/DATEN/",
    "INSTALL/DATEN/TIEF/",
    "INSTALL/DATEN/TIEF/kunden.dat 9000",
    "INSTALL/SETUP.EXE 310000",
    "INSTALL/sub/",
    "INSTALL/sub/nested.txt 6",
    "STADATA/",
    "STADATA/LEER/",
    "STADATA/danach.txt 19",
    "leer.txt 0",
};

ZipWriter writerZip()
{
    ZipWriter w;
    w.add("SETUP.EXE", pythonData()).extra = restoreExtra("zub", "INSTALL");
    w.add("kunden.dat", QByteArray("Kunde 1\r\n").repeated(1000)).extra = restoreExtra("zub", "INSTALL\\DATEN\\TIEF");
    w.members.last().externalAttributes = 0x21;
    w.add("leer.txt", "");
    return w;
}

QString restoreError(Station &s, int mode = 0)
{
    station::Watchdog guard("zip restore", 20);
    try {
        s.engine.Execute(mode);
    } catch (const Exception &e) {
        return e.className() + QLatin1Char(' ') + e.message();
    }
    return QString();
}

} // namespace

TEST(TCustomFilesystemRestoreZip, RestoresAPythonZipfileArchiveExactly)
{
    // Both archives are made before a restore runs: a process that forks beside the restore's workers is
    // one the thread checker cannot follow.
    const QByteArray streamedZip = pythonZip(/*streamed=*/true);
    const QByteArray seekableZip = pythonZip();
    Station streamed;
    streamed.putVolumes({streamedZip}, QStringLiteral("ZIP"));
    EXPECT_EQ(restoreError(streamed), QString());
    EXPECT_EQ(streamed.tree(), PythonTree) << streamed.tree().join(QLatin1Char(' ')).toStdString();

    Station s;
    s.putVolumes({seekableZip}, QStringLiteral("ZIP"));
    ASSERT_TRUE(s.engine.Execute(0));
    EXPECT_EQ(s.tree(), PythonTree) << s.tree().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(testenv::readFile(s.root + QStringLiteral("/INSTALL/SETUP.EXE")), pythonData());
    const QFileInfo kunden(s.root + QStringLiteral("/INSTALL/DATEN/TIEF/kunden.dat"));
    EXPECT_EQ(kunden.lastModified(), QDateTime(QDate(2023, 6, 15), QTime(8, 30, 10)));
    EXPECT_FALSE(kunden.permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(QFileInfo(s.root + QStringLiteral("/INSTALL/SETUP.EXE")).lastModified(),
              QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
    EXPECT_EQ(s.progress.captions,
              QStringList({"Archiv auspacken", "Verifizieren des Archivs ...", "Archiv auspacken ..."}));
    EXPECT_EQ(s.progress.counters.value(0), "INSTALL\\SETUP.EXE");
}

TEST(TCustomFilesystemRestoreZip, TestAndListModesWriteNothing)
{
    Station s;
    s.putVolumes({pythonZip()}, QStringLiteral("ZIP"));
    EXPECT_TRUE(s.engine.Execute(1));
    EXPECT_TRUE(s.tree().isEmpty());

    QStringList listed;
    s.engine.OnFileDecision = [&](QObject *, const TFileSegment &seg) {
        listed.append(seg.directory + QLatin1Char('|') + seg.name + QLatin1Char('|') + QString::number(seg.size));
        return prContinue;
    };
    EXPECT_TRUE(s.engine.Execute(2));
    EXPECT_TRUE(s.tree().isEmpty());
    EXPECT_EQ(listed, QStringList({"|SETUP.EXE|310000", "|KUNDEN.DAT|9000", "|LEER.TXT|0", "SUB|NESTED.TXT|6",
                                   "LEER||0", "|DANACH.TXT|19"})); // split at the last backslash
}

namespace {

// A tree as the user zips it with Info-ZIP's zip, with its own extra fields (time stamps, Unix owners) or
// without any (-X): the members carry no file-system code of the restore, which is restored where the empty
// code is registered. "verweis" is a symbolic link to SETUP.EXE.
struct InfoZipCase
{
    const char *name;
    const char *command; // run in the source folder; writes ../out.zip
    bool emptyCodeRegistered;
    QString error;
    bool restored; // else nothing is written
    bool testable; // modes 1 and 2 pass
};

void PrintTo(const InfoZipCase &c, std::ostream *os)
{
    *os << c.name;
}

class InfoZipTest : public testing::TestWithParam<InfoZipCase>
{
};

} // namespace

TEST_P(InfoZipTest, RestoresTheTreeAsZipped)
{
    const QString src = testenv::root() + QStringLiteral("/src");
    QByteArray big;
    for (int i = 0; i < 40000; ++i)
        big.append(QByteArray::number(i * 7919 % 100003));
    ASSERT_TRUE(testenv::writeFile(src + QStringLiteral("/INSTALL/SETUP.EXE"), big));
    ASSERT_TRUE(QFile::link(QStringLiteral("SETUP.EXE"), src + QStringLiteral("/INSTALL/verweis")));
    ASSERT_TRUE(testenv::writeFile(src + QStringLiteral("/INSTALL/DATEN/kunden.dat"), "Kunde 1\r\n"));
    ASSERT_TRUE(QDir().mkpath(src + QStringLiteral("/INSTALL/LEER")));
    ASSERT_TRUE(testenv::writeFile(src + QStringLiteral("/INSTALL/zuletzt.txt"), "after the empty folder"));
    QProcess shell;
    shell.setWorkingDirectory(src);
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromUtf8(GetParam().command)});
    ASSERT_TRUE(shell.waitForFinished(30000));
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().constData();

    Station s;
    if (GetParam().emptyCodeRegistered)
        s.factory.RegisterFileSystem(QString(), QStringLiteral("Zub"), QStringLiteral("c:\\zub"),
                                     fileSystemClass<TStdFileSystem>);
    s.putVolumes({testenv::readFile(testenv::root() + QStringLiteral("/out.zip"))}, QStringLiteral("ZIP"));
    EXPECT_EQ(restoreError(s, 1).isEmpty(), GetParam().testable);
    EXPECT_EQ(restoreError(s, 2).isEmpty(), GetParam().testable);
    EXPECT_TRUE(s.tree().isEmpty());
    EXPECT_EQ(restoreError(s), GetParam().error);
    const QString setup = QStringLiteral(" %1").arg(big.size());
    const QStringList tree = {"INSTALL/",
                              "INSTALL/DATEN/",
                              "INSTALL/DATEN/kunden.dat 9",
                              "INSTALL/LEER/",
                              "INSTALL/SETUP.EXE" + setup,
                              "INSTALL/verweis" + setup,
                              "INSTALL/zuletzt.txt 22"};
    EXPECT_EQ(s.tree(), GetParam().restored ? tree : QStringList()) << s.tree().join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    TCustomFilesystemRestoreZip, InfoZipTest,
    testing::Values(InfoZipCase{"Plain", "zip -q -X -r ../out.zip INSTALL", true, QString(), true, true},
                    InfoZipCase{"ForcedDescriptors", "zip -q -X -fd -r ../out.zip INSTALL", true, QString(), true,
                                true},
                    InfoZipCase{"Streamed", "zip -q -X -r - INSTALL | cat > ../out.zip", true, QString(), true, true},
                    InfoZipCase{"DefaultExtras", "zip -q -r ../out.zip INSTALL", true, QString(), true, true},
                    InfoZipCase{"DefaultExtrasWithoutFileSystem", "zip -q -r ../out.zip INSTALL", false,
                                QStringLiteral("ERestoreError Kein Filesystem-Code im Zusatzfeld der Datei INSTALL\\"),
                                false, true},
                    InfoZipCase{"ForcedZip64", "zip -q -X -fz -r ../out.zip INSTALL", true, Zip64Refused, false, false},
                    // Kept as a link (-y), the link is refused before anything is written.
                    InfoZipCase{"SymbolicLink", "zip -q -X -y -r ../out.zip INSTALL", true,
                                QStringLiteral("ERestoreError Symbolische Verknüpfung im Archiv: \\INSTALL\\verweis"),
                                false, false}),
    [](const testing::TestParamInfo<InfoZipCase> &row) { return std::string(row.param.name); });

TEST(TCustomFilesystemRestoreZip, DataDescriptorsAndMembersWithoutFileSystem)
{
    Station s;
    ZipWriter w = writerZip();
    ZipMember directory;
    directory.name = "LEER/";
    directory.method = 0;
    directory.externalAttributes = 0x10;
    w.members.insert(1, directory); // a directory entry with a descriptor of its own, as streams write it
    for (ZipMember &m : w.members)
        m.dataDescriptor = true;
    s.putVolumes({w.build()}, QStringLiteral("ZIP"));
    EXPECT_EQ(restoreError(s), QString());
    EXPECT_EQ(s.tree(),
              QStringList({"INSTALL/", "INSTALL/DATEN/", "INSTALL/DATEN/TIEF/", "INSTALL/DATEN/TIEF/kunden.dat 9000",
                           "INSTALL/SETUP.EXE 310000", "LEER/", "leer.txt 0"}));

    // A member without a file-system code fails the verification when nothing is registered for the empty
    // code, before the members ahead of it are written; testing and listing need no file system.
    Station t;
    ZipWriter bare = writerZip();
    bare.members[1].extra.clear();
    t.putVolumes({bare.build()}, QStringLiteral("ZIP"));
    EXPECT_EQ(restoreError(t), "ERestoreError Kein Filesystem-Code im Zusatzfeld der Datei kunden.dat");
    EXPECT_TRUE(t.tree().isEmpty());
    EXPECT_TRUE(t.engine.Execute(1));
    EXPECT_TRUE(t.engine.Execute(2));
}

namespace {

const QString ZipVerifyFailed =
    QStringLiteral("EBackupError Fehler beim Verifizieren der Archivdatei:\r\nDie Datei scheint defekt zu sein");

const QString KundenChecksum =
    QStringLiteral("ERestoreError Prüfsummenfehler bei Datei INSTALL\\DATEN\\TIEF\\kunden.dat\r\n"
                   "Die Datei INSTALL\\DATEN\\TIEF\\kunden.dat wurde nicht geschrieben.");
const QStringList ZipBeforeKunden = {"INSTALL/", "INSTALL/DATEN/", "INSTALL/DATEN/TIEF/", "INSTALL/SETUP.EXE 310000"};

struct ZipDamage
{
    const char *name;
    std::function<QByteArray(ZipWriter &)> build;
    QString error;
    QStringList tree;
};

void PrintTo(const ZipDamage &c, std::ostream *os)
{
    *os << c.name;
}

std::vector<ZipDamage> zipDamages()
{
    const auto kunden = [](ZipWriter &w) -> ZipMember & { return w.members[1]; };
    return {
        {"CrcWrong",
         [=](ZipWriter &w) {
             kunden(w).crc = 1;
             return w.build();
         },
         KundenChecksum, ZipBeforeKunden},
        {"SizeWrong",
         [=](ZipWriter &w) {
             kunden(w).uncompressedSize = 8999;
             return w.build();
         },
         KundenChecksum, ZipBeforeKunden},
        {"GrowsBeyondItsSize",
         [=](ZipWriter &w) {
             kunden(w).uncompressedSize = 100;
             return w.build();
         },
         KundenChecksum, ZipBeforeKunden},
        {"StoredSizeLonger",
         [=](ZipWriter &w) {
             kunden(w).method = 0;
             kunden(w).uncompressedSize = 9001;
             return w.build();
         },
         KundenChecksum, ZipBeforeKunden},
        {"DeflateCut",
         [=](ZipWriter &w) {
             kunden(w).data = rawDeflate(kunden(w).contents).chopped(3);
             return w.build();
         },
         QStringLiteral("EZlibError Fehler der Komprimierungsroutinen: -5\r\nDie Datei "
                        "INSTALL\\DATEN\\TIEF\\kunden.dat wurde nicht geschrieben."),
         ZipBeforeKunden},
        {"DeflateFlipped",
         [=](ZipWriter &w) {
             kunden(w).flipDeflateByte = true;
             return w.build();
         },
         QString(), ZipBeforeKunden},
        {"Comment423",
         [](ZipWriter &w) {
             w.comment = QByteArray(423, 'c');
             return w.build();
         },
         ZipVerifyFailed,
         {}},
        {"NoEndRecord",
         [](ZipWriter &w) {
             w.omitEndRecord = true;
             return w.build();
         },
         ZipVerifyFailed,
         {}},
        {"NameMismatch",
         [=](ZipWriter &w) {
             kunden(w).centralName = "kunden.dax";
             return w.build();
         },
         ZipVerifyFailed,
         {}},
        // Two names of one length whose 64-bit hashes (qHash with seed 0) collide: a member never passes for
        // another by anything short of its name.
        {"NameWithTheListedNamesHash",
         [=](ZipWriter &w) {
             kunden(w).name = "PROGRAMM/df2744ed369c3f41.EXE";
             kunden(w).centralName = "LIESMICH/3aad225e1c8a4156.TXT";
             return w.build();
         },
         ZipVerifyFailed,
         {}},
        {"OffsetWrong",
         [=](ZipWriter &w) {
             kunden(w).localOffsetDelta = 1;
             return w.build();
         },
         ZipVerifyFailed,
         {}},
        {"LocalSignature",
         [=](ZipWriter &w) {
             kunden(w).badLocalSignature = true;
             return w.build();
         },
         ZipVerifyFailed,
         {}},
        {"ExtraTooLong",
         [=](ZipWriter &w) {
             kunden(w).extra.append('x');
             return w.build();
         },
         ZipVerifyFailed,
         {}},
        {"NameTooLong",
         [=](ZipWriter &w) {
             kunden(w).name = QByteArray(514, 'n');
             return w.build();
         },
         ZipVerifyFailed,
         {}},
        {"DataPastEnd",
         [](ZipWriter &w) {
             const QByteArray b = w.build();
             return b.left(b.size() - 30000);
         },
         ZipVerifyFailed,
         {}},
        // Names are checked with the archive, before anything is written.
        {"HostileName",
         [=](ZipWriter &w) {
             kunden(w).name = "../../evil.txt";
             return w.build();
         },
         QStringLiteral("EFileSysError Ungültiger Pfad oder Dateiname: ..\\..\\evil.txt"),
         {}},
        {"HostileExtraDirectory",
         [=](ZipWriter &w) {
             kunden(w).extra = restoreExtra("zub", "..\\out");
             return w.build();
         },
         QStringLiteral("EFileSysError Ungültiger Pfad oder Dateiname: ..\\out"),
         {}},
        {"ControlCharacterInName",
         [=](ZipWriter &w) {
             kunden(w).name = "kunden\x01.dat";
             return w.build();
         },
         QStringLiteral("EFileSysError Ungültiger Pfad oder Dateiname: kunden\x01.dat"),
         {}},
        {"DeleteCharacterInDirectory",
         [=](ZipWriter &w) {
             kunden(w).extra = restoreExtra("zub", "INSTALL\\DA\x7FTEN");
             return w.build();
         },
         QStringLiteral("EFileSysError Ungültiger Pfad oder Dateiname: INSTALL\\DA\x7FTEN"),
         {}},
        // So are names the disk cannot hold (counted in the bytes of the disk's encoding: "\x84" is one byte
        // in the archive and two on the disk) and names that Windows reads as others.
        {"NameOf256Bytes",
         [=](ZipWriter &w) {
             kunden(w).name = QByteArray(256, 'n');
             return w.build();
         },
         QStringLiteral("EFileSysError Ungültiger Pfad oder Dateiname: INSTALL\\DATEN\\TIEF\\") + QString(256, u'n'),
         {}},
        {"NameOf300Bytes",
         [=](ZipWriter &w) {
             kunden(w).name = QByteArray(300, 'n');
             return w.build();
         },
         QStringLiteral("EFileSysError Ungültiger Pfad oder Dateiname: INSTALL\\DATEN\\TIEF\\") + QString(300, u'n'),
         {}},
        {"NameOf256BytesOnTheDisk",
         [=](ZipWriter &w) {
             kunden(w).name = "NEU/" + QByteArray(128, '\x84');
             return w.build();
         },
         QStringLiteral("EFileSysError Ungültiger Pfad oder Dateiname: INSTALL\\DATEN\\TIEF\\NEU\\") +
             QString(128, u'ä'),
         {}},
        {"DirectoryThatWindowsReadsAsTheParents",
         [=](ZipWriter &w) {
             kunden(w).extra = restoreExtra("zub", "INSTALL\\.. \\.. .");
             return w.build();
         },
         QStringLiteral("EFileSysError Ungültiger Pfad oder Dateiname: INSTALL\\.. \\.. ."),
         {}},
        {"NameWithATrailingDotAfterTheNameWithout",
         [](ZipWriter &w) {
             w.add("NEU/A.TXT", "erste");
             w.add("NEU/A.TXT.", "zweite");
             return w.build();
         },
         QStringLiteral("EFileSysError Ungültiger Pfad oder Dateiname: NEU\\A.TXT."),
         {}},
        {"NameWithATrailingBlankAfterTheNameWithout",
         [](ZipWriter &w) {
             w.add("NEU/A.TXT", "erste");
             w.add("NEU/A.TXT ", "zweite");
             return w.build();
         },
         QStringLiteral("EFileSysError Ungültiger Pfad oder Dateiname: NEU\\A.TXT "),
         {}},
        // What cannot be inflated fails the verification, before the members ahead of it are written.
        {"MethodBzip2",
         [=](ZipWriter &w) {
             kunden(w).method = 12;
             return w.build();
         },
         QStringLiteral("ERestoreError Nicht unterstützte Komprimierungsmethode 12 bei Datei kunden.dat"),
         {}},
        {"Encrypted",
         [=](ZipWriter &w) {
             kunden(w).flags = 0x0001;
             return w.build();
         },
         QStringLiteral("ERestoreError Verschlüsselte Datei im Archiv: kunden.dat"),
         {}},
        {"SymbolicLink",
         [=](ZipWriter &w) {
             kunden(w).hostSystem = 3;
             kunden(w).externalAttributes = 0120777u << 16;
             return w.build();
         },
         QStringLiteral("ERestoreError Symbolische Verknüpfung im Archiv: INSTALL\\DATEN\\TIEF\\kunden.dat"),
         {}},
        // Every member between the start and the directory must be listed in the directory.
        // What needs ZIP64 is refused with the limits, before anything is written.
        {"Zip64EntryCount",
         [](ZipWriter &w) {
             w.entryCount = 0xFFFF;
             return w.build();
         },
         Zip64Refused,
         {}},
        {"Zip64Size",
         [=](ZipWriter &w) {
             kunden(w).uncompressedSize = 0xFFFFFFFF;
             return w.build();
         },
         Zip64Refused,
         {}},
        {"UnlistedMemberAtTheEnd",
         [](ZipWriter &w) {
             w.add("extra.txt", "not in the directory").unlisted = true;
             return w.build();
         },
         ZipVerifyFailed,
         {}},
        {"UnlistedMemberWithDescriptorAtTheEnd",
         [](ZipWriter &w) {
             ZipMember &extra = w.add("extra.txt", "not in the directory");
             extra.unlisted = true;
             extra.dataDescriptor = true;
             return w.build();
         },
         ZipVerifyFailed,
         {}},
    };
}

class ZipDamageTest : public testing::TestWithParam<ZipDamage>
{
};

} // namespace

TEST_P(ZipDamageTest, FailsWithItsTextAndLeavesNoIncompleteFile)
{
    const ZipDamage &c = GetParam();
    Station s;
    ZipWriter w = writerZip();
    s.putVolumes({c.build(w)}, QStringLiteral("ZIP"));
    const QString error = restoreError(s);
    if (c.error.isEmpty())
        EXPECT_TRUE(error.startsWith("EZlibError ") || error.startsWith("ERestoreError Prüfsummenfehler"))
            << error.toStdString();
    else
        EXPECT_EQ(error, c.error) << error.toStdString();
    EXPECT_EQ(s.tree(), c.tree) << s.tree().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(s.strayFiles().isEmpty()) << s.strayFiles().join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(TCustomFilesystemRestoreZip, ZipDamageTest, testing::ValuesIn(zipDamages()),
                         [](const testing::TestParamInfo<ZipDamage> &row) { return std::string(row.param.name); });

TEST(TCustomFilesystemRestoreZip, CommentOf422BytesStillVerifies)
{
    Station s;
    ZipWriter w = writerZip();
    w.comment = QByteArray(422, 'c');
    s.putVolumes({w.build()}, QStringLiteral("ZIP"));
    EXPECT_TRUE(s.engine.Execute(0));
    EXPECT_EQ(s.tree().size(), 6);
}

TEST(TCustomFilesystemRestoreZip, DeflatedMemberWithoutAnyDataIsAnEmptyFile)
{
    // Some tools mark an empty file as deflated and store no data at all for it.
    Station s;
    ZipWriter w = writerZip();
    w.members[2].data = QByteArray();
    s.putVolumes({w.build()}, QStringLiteral("ZIP"));
    EXPECT_EQ(restoreError(s), QString());
    EXPECT_EQ(s.tree().last(), QStringLiteral("leer.txt 0"));
}

TEST(TCustomFilesystemRestoreZip, OnAMediumThatChangesVolumesTheArchiveIsJoinedFirst)
{
    // Drive a: is removable and holds the volumes; the work file lies on the fixed drive c:.
    SetZipDriveProbe(
        {[](const QString &path) { return path.startsWith(QLatin1String("a:"), Qt::CaseInsensitive) ? 2 : 3; },
         [](const QString &) -> std::optional<QString> { return QStringLiteral("PKBACK# 003"); }});
    QStringList prompts;
    SetMessageBoxCallback([&](const QString &text, const QString &, int) {
        prompts.append(text);
        return 2; // every disk prompt is declined
    });
    const auto cleanUp = qScopeGuard([] {
        SetZipDriveProbe({});
        SetMessageBoxCallback({});
    });
    const QString work = testenv::driveC() + QStringLiteral("/INST001.ZIP");

    Station s;
    testenv::mapDrive(QLatin1Char('a'), s.volumes);
    s.engine.multi = true;
    s.engine.joinTarget = QStringLiteral("c:\\INST001.ZIP");
    s.engine.joinSource = QStringLiteral("a:\\INST001.ZIP");
    s.putVolumes({writerZip().build()}, QStringLiteral("ZIP"));
    EXPECT_EQ(restoreError(s), QString()); // not spanned: copied to the work file, then restored
    EXPECT_EQ(testenv::readFile(work), writerZip().build());
    EXPECT_EQ(s.tree().size(), 6);

    // A spanned archive whose join is declined is not replaced by what an earlier run left in the work file.
    Station t;
    t.engine.multi = true;
    t.engine.joinTarget = s.engine.joinTarget;
    t.engine.joinSource = s.engine.joinSource;
    const QList<QByteArray> disks = writerZip().buildSpanned(2000);
    ASSERT_GT(disks.size(), 1);
    t.putVolumes({disks.last()}, QStringLiteral("ZIP"));
    EXPECT_EQ(restoreError(t), QStringLiteral("EBackupError Datenträger nicht verfügbar."));
    EXPECT_FALSE(prompts.isEmpty());
    EXPECT_TRUE(t.tree().isEmpty()) << t.tree().join(QLatin1Char(' ')).toStdString();
}

TEST(TCustomFilesystemRestoreZip, NamesUpToTheLimitOfTheDiskRestore)
{
    // 255 bytes on the disk: as stored, and as 127 "\x84" (one byte each in the archive, two on the disk) and "n".
    Station s;
    ZipWriter w = writerZip();
    w.members[2].name = QByteArray(255, 'n');
    w.add(QByteArray(127, '\x84') + 'n', "umlaute");
    s.putVolumes({w.build()}, QStringLiteral("ZIP"));
    EXPECT_EQ(restoreError(s), QString());
    EXPECT_TRUE(s.tree().contains(QString(255, QLatin1Char('n')) + QStringLiteral(" 0")));
    EXPECT_TRUE(s.tree().contains(QString(127, u'ä') + QStringLiteral("n 7")));
}

namespace {

// A FAT disk of its own (an image on a loop device), mounted at a folder while it lives. It needs root,
// mkfs.vfat (dosfstools) and a kernel that mounts vfat.
class FatDisk
{
public:
    ~FatDisk()
    {
        if (!m_mountedAt.isEmpty() && !run(QStringLiteral("umount"), {m_mountedAt}))
            run(QStringLiteral("umount"), {QStringLiteral("-l"), m_mountedAt});
        if (!m_image.isEmpty())
            QFile::remove(m_image);
    }

    // Mounts a new disk at `folder` (made when missing); false, with the reason, where that cannot be done.
    bool mount(const QString &folder, QString &whyNot)
    {
        if (::geteuid() != 0) {
            whyNot = QStringLiteral("mounting a disk needs root");
            return false;
        }
        QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.vfat"));
        if (mkfs.isEmpty())
            mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.vfat"),
                                                  {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (mkfs.isEmpty()) {
            whyNot = QStringLiteral("mkfs.vfat (Debian package dosfstools) is missing");
            return false;
        }
        m_image = folder + QStringLiteral(".img");
        QFile image(m_image);
        if (!image.open(QIODevice::WriteOnly) || !image.resize(32 * 1024 * 1024)) {
            whyNot = QStringLiteral("no room for the disk's image");
            return false;
        }
        image.close();
        QDir().mkpath(folder);
        if (!run(mkfs, {m_image}, &whyNot) || !run(QStringLiteral("mount"),
                                                   {QStringLiteral("-t"), QStringLiteral("vfat"), QStringLiteral("-o"),
                                                    QStringLiteral("loop,utf8"), m_image, folder},
                                                   &whyNot))
            return false;
        m_mountedAt = folder;
        return true;
    }

private:
    static bool run(const QString &program, const QStringList &arguments, QString *whyNot = nullptr)
    {
        QProcess process;
        process.start(program, arguments);
        const bool done =
            process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        if (!done && whyNot)
            *whyNot = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return done;
    }

    QString m_image, m_mountedAt;
};

} // namespace

TEST(TCustomFilesystemRestoreZip, NamesOnARealFatDiskAreMeasuredInItsUnitInBothFormats)
{
    // FAT holds 255 UTF-16 units and tells 1530 (bytes) as its longest name. As the root's disk it refuses a
    // piece of 256 letters before anything is written; as a folder of a tree on another disk it holds 252 and 255
    // umlauts (504 and 510 bytes). "\xE4" is "ä" in the own format's code page, "\x84" in the ZIP's.
    const QByteArray setup = "Programm";
    const struct
    {
        const char *name;
        bool fatRoot; // else the folder "FAT" of the tree is the FAT disk
        std::function<QByteArray()> archive;
        QString format;
        QString error;    // empty: restored
        QString restored; // the file of the long name, from the root
    } rows[] = {
        {"OwnFormatOnAFatRoot", true,
         [&] {
             SarWriter w;
             w.addFile("INSTALL", "SETUP.EXE", setup);
             w.addFile(QByteArray(256, 'd'), "x.dat", "lang");
             return w.build();
         },
         QStringLiteral("SAR"),
         QStringLiteral("EFileSysError Ungültiger Pfad oder Dateiname: ") + QString(256, u'd') + "\\x.dat", QString()},
        {"ZipOnAFatRoot", true,
         [&] {
             ZipWriter w;
             w.add("SETUP.EXE", setup).extra = restoreExtra("zub", "INSTALL");
             w.add(QByteArray(256, 'n'), "lang");
             return w.build();
         },
         QStringLiteral("ZIP"), QStringLiteral("EFileSysError Ungültiger Pfad oder Dateiname: \\") + QString(256, u'n'),
         QString()},
        {"OwnFormatInAFatFolder", false,
         [&] {
             SarWriter w;
             w.addFile("INSTALL", "SETUP.EXE", setup);
             w.addFile("FAT\\" + QByteArray(252, '\xE4'), "x.dat", "lang");
             return w.build();
         },
         QStringLiteral("SAR"), QString(), "FAT/" + QString(252, u'ä') + "/x.dat"},
        {"ZipInAFatFolder", false,
         [&] {
             ZipWriter w;
             w.add("SETUP.EXE", setup).extra = restoreExtra("zub", "INSTALL");
             w.add("FAT/" + QByteArray(255, '\x84'), "lang");
             return w.build();
         },
         QStringLiteral("ZIP"), QString(), "FAT/" + QString(255, u'ä')},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Station s;
        FatDisk fat;
        QString whyNot;
        if (!fat.mount(row.fatRoot ? s.root : s.root + QStringLiteral("/FAT"), whyNot))
            GTEST_SKIP() << "no FAT disk to be had: " << whyNot.toStdString();
        s.putVolumes({row.archive()}, row.format);
        EXPECT_EQ(restoreError(s), row.error);
        if (row.error.isEmpty()) {
            EXPECT_EQ(testenv::readFile(s.root + QLatin1Char('/') + row.restored), "lang");
            EXPECT_EQ(testenv::readFile(s.root + QStringLiteral("/INSTALL/SETUP.EXE")), setup);
        } else {
            EXPECT_TRUE(s.tree().isEmpty()) << s.tree().join(QLatin1Char(' ')).toStdString();
        }
    }
}

TEST(TCustomFilesystemRestoreZip, AWholePathUpToTheLimitOfTheSystemRestoresAndOneByteMoreIsRefused)
{
    // A file system whose root lies so deep that a name of 200 bytes in it gives a Linux path of PATH_MAX - 1
    // bytes: the longest the system takes, with its terminating zero.
    QString root = QFileInfo(testenv::root()).canonicalFilePath() + QStringLiteral("/tief");
    const qsizetype rootSize = PATH_MAX - 1 - 1 - 200;
    while (root.size() < rootSize) {
        // Pieces of at most 200 bytes, none of them left with nothing but its "/".
        const qsizetype left = rootSize - root.size();
        root += QLatin1Char('/') + QString(left > 201 ? qMin<qsizetype>(200, left - 3) : left - 1, u't');
    }
    ASSERT_TRUE(QDir().mkpath(root));
    ASSERT_EQ(QFile::encodeName(root).size(), rootSize);
    testenv::mapDrive(QLatin1Char('d'), root);

    for (const int size : {200, 201}) {
        SCOPED_TRACE(size);
        Station s;
        s.factory.RegisterFileSystem(QStringLiteral("tief"), QStringLiteral("Tief"), QStringLiteral("d:\\"),
                                     fileSystemClass<TStdFileSystem>);
        ZipWriter w;
        w.add("SETUP.EXE", "Programm").extra = restoreExtra("zub", "INSTALL");
        w.add(QByteArray(size, 'p'), "tief unten").extra = restoreExtra("tief", "");
        s.putVolumes({w.build()}, QStringLiteral("ZIP"));
        const QString error = restoreError(s);
        if (size == 200) {
            EXPECT_EQ(error, QString());
            EXPECT_EQ(testenv::readFile(root + QLatin1Char('/') + QString(size, u'p')), "tief unten");
            ASSERT_TRUE(QFile::remove(root + QLatin1Char('/') + QString(size, u'p')));
        } else {
            EXPECT_EQ(error, QStringLiteral("EFileSysError Ungültiger Pfad oder Dateiname: \\") + QString(size, u'p'));
            EXPECT_TRUE(s.tree().isEmpty()) << s.tree().join(QLatin1Char(' ')).toStdString();
            EXPECT_TRUE(QDir(root).isEmpty());
        }
    }
}

TEST(TCustomFilesystemRestoreZip, MembersWhoseNamesShareAHashRestoreUnderTheirOwnNames)
{
    Station s;
    ZipWriter w;
    w.add("PROGRAMM/df2744ed369c3f41.EXE", "Programm");
    w.add("LIESMICH/3aad225e1c8a4156.TXT", "Liesmich");
    s.putVolumes({w.build()}, QStringLiteral("ZIP"));
    EXPECT_EQ(restoreError(s), QString());
    EXPECT_EQ(s.tree(), (QStringList{"LIESMICH/", "LIESMICH/3aad225e1c8a4156.TXT 8", "PROGRAMM/",
                                     "PROGRAMM/df2744ed369c3f41.EXE 8"}));
}

TEST(TCustomFilesystemRestoreZip, AForeignFailureWhileAFileIsReadEndsTheRunAndTheNextStartsAfresh)
{
    // The progress handler throws what is none of the framework's exceptions while a 2 MB stored member is
    // read: once while its data is still gathered (2nd chunk), once after it went to its worker (10th chunk).
    QByteArray big;
    for (int i = 0; big.size() < 2 * 1024 * 1024; ++i)
        big.append(QByteArray::number(i * 7919) + " Artikel ");
    for (const int failAt : {2, 10}) {
        SCOPED_TRACE(failAt);
        Station s;
        ZipWriter w;
        ZipMember &member = w.add("GROSS.DAT", big);
        member.method = 0;
        member.extra = restoreExtra("zub", "INSTALL");
        s.putVolumes({w.build()}, QStringLiteral("ZIP"));
        int chunks = 0;
        s.engine.OnFileProgress = [&](QObject *, qint64, qint64) {
            if (++chunks == failAt)
                throw std::runtime_error("Fortschritt gestört");
        };
        {
            station::Watchdog guard("a run that a foreign failure ends", 20);
            try {
                s.engine.Execute(0);
                ADD_FAILURE() << "the run ended without the failure";
            } catch (const std::runtime_error &e) {
                EXPECT_STREQ(e.what(), "Fortschritt gestört");
            }
        }
        EXPECT_EQ(s.tree(), QStringList{"INSTALL/"});
        EXPECT_TRUE(s.strayFiles().isEmpty()) << s.strayFiles().join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(s.progress.visible);

        // The same engine restores a sound archive: nothing of the broken file is carried over.
        s.engine.OnFileProgress = nullptr;
        ZipWriter sound;
        sound.add("ok.txt", "in Ordnung").method = 0;
        s.putVolumes({sound.build()}, QStringLiteral("ZIP"));
        EXPECT_EQ(restoreError(s), QString());
        EXPECT_EQ(testenv::readFile(s.root + QStringLiteral("/ok.txt")), QByteArray("in Ordnung"));
    }
}

// ---- Names as Windows has them, in both formats where the format carries the name ----

namespace {

// Every file on drive c: but the volumes, "path contents" relative to the drive, sorted.
QStringList filesOnDriveC()
{
    QStringList files;
    const QString drive = QFileInfo(testenv::driveC()).canonicalFilePath();
    QDirIterator it(drive, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.append(path.mid(drive.size() + 1) + QLatin1Char(' ') + QString::fromUtf8(testenv::readFile(path)));
    }
    files.sort();
    return files;
}

struct NameCase
{
    const char *name;
    QStringList before; // files on drive c: before the run, "path contents"
    std::function<QByteArray()> build;
    const char *format;
    QStringList after; // every file on drive c: after the run
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << c.name;
}

QByteArray sarOf(const QByteArray &directory, const QByteArray &name, const QByteArray &contents)
{
    SarWriter w;
    w.addFile(directory, name, contents);
    return w.build();
}

// Members named in UTF-8 (flag bit 11), each "name contents", in an empty folder field.
QByteArray utf8Zip(std::initializer_list<std::pair<const char *, const char *>> members)
{
    ZipWriter w;
    for (const auto &[name, contents] : members)
        w.add(name, contents).flags = 0x800;
    return w.build();
}

QByteArray oemZip(const QByteArray &directory, const QByteArray &name, const QByteArray &contents)
{
    ZipWriter w;
    // Made on MS-DOS: the name in the OEM code page, the folder field in the own format's.
    w.add(name, contents).extra = restoreExtra("zub", directory);
    return w.build();
}

std::vector<NameCase> nameCases()
{
    const QStringList settings = {"temlor.ini alt"};
    return {
        // A blank other than the ASCII one is part of the name there: "..<no-break space>" is a folder of its own.
        {"OwnFormatFolderEndingInANoBreakSpace",
         settings,
         [] { return sarOf("..\xA0", "temlor.ini", "neu"); },
         "SAR",
         {"temlor.ini alt", "zub/..\u00A0/temlor.ini neu"}},
        {"ZipFolderFieldEndingInANoBreakSpace",
         settings,
         [] { return oemZip("..\xA0", "temlor.ini", "neu"); },
         "ZIP",
         {"temlor.ini alt", "zub/..\u00A0/temlor.ini neu"}},
        {"ZipOemNameEndingInANoBreakSpace",
         settings,
         [] { return oemZip("", "..\xFF/temlor.ini", "neu"); },
         "ZIP",
         {"temlor.ini alt", "zub/..\u00A0/temlor.ini neu"}},
        {"ZipNamesEndingInOtherBlanks",
         {},
         [] {
             return utf8Zip({{"..\u3000/EVIL.TXT", "1"},
                             {"..\u2028/EVIL.TXT", "2"},
                             {"..\u0085/EVIL.TXT", "3"},
                             {"..\u00A0/EVIL.TXT", "4"}});
         },
         "ZIP",
         {"zub/..\u0085/EVIL.TXT 3", "zub/..\u00A0/EVIL.TXT 4", "zub/..\u2028/EVIL.TXT 2", "zub/..\u3000/EVIL.TXT 1"}},
        {"OwnFormatFolderBesideOneOfItsNameAndANoBreakSpace",
         {"zub/INSTALL/X/A.TXT alt"},
         [] { return sarOf("INSTALL\\X\xA0", "A.TXT", "neu"); },
         "SAR",
         {"zub/INSTALL/X/A.TXT alt", "zub/INSTALL/X\u00A0/A.TXT neu"}},
        {"ZipFolderBesideOneOfItsNameAndANoBreakSpace",
         {"zub/INSTALL/X/A.TXT alt"},
         [] {
             return utf8Zip({{"INSTALL/X\u00A0/A.TXT", "neu"}});
         },
         "ZIP",
         {"zub/INSTALL/X/A.TXT alt", "zub/INSTALL/X\u00A0/A.TXT neu"}},
        // Letters that are upper case already are names of their own beside the letters they look like.
        {"KelvinSignBesideK",
         {"zub/INSTALL/K.TXT alt"},
         [] {
             return utf8Zip({{"INSTALL/\u212A.TXT", "neu"}});
         },
         "ZIP",
         {"zub/INSTALL/K.TXT alt", "zub/INSTALL/\u212A.TXT neu"}},
        {"KThenKelvinSign",
         {},
         [] {
             return utf8Zip({{"K.TXT", "eins"}, {"\u212A.TXT", "zwei"}});
         },
         "ZIP",
         {"zub/K.TXT eins", "zub/\u212A.TXT zwei"}},
        {"OhmSignBesideOmega",
         {"zub/\u03A9.TXT alt"},
         [] {
             return utf8Zip({{"\u2126.TXT", "neu"}});
         },
         "ZIP",
         {"zub/\u03A9.TXT alt", "zub/\u2126.TXT neu"}},
        {"CapitalSharpSBesideSharpS",
         {},
         [] {
             return utf8Zip({{"stra\u00DFe", "eins"}, {"STRA\u1E9EE", "zwei"}});
         },
         "ZIP",
         {"zub/STRA\u1E9EE zwei", "zub/stra\u00DFe eins"}},
        // What Windows takes for one name stays one file: the later member replaces the earlier.
        {"DotlessIIsI",
         {"zub/I.TXT alt"},
         [] {
             return utf8Zip({{"\u0131.TXT", "neu"}});
         },
         "ZIP",
         {"zub/I.TXT neu"}},
        {"MicroSignIsMu",
         {},
         [] {
             return utf8Zip({{"\u00B5.TXT", "eins"}, {"\u03BC.TXT", "zwei"}});
         },
         "ZIP",
         {"zub/\u00B5.TXT zwei"}},
    };
}

class NameTest : public testing::TestWithParam<NameCase>
{
};

} // namespace

TEST_P(NameTest, IsRestoredAsItsOwnNameAndNothingElseIsTouched)
{
    const NameCase &c = GetParam();
    Station s;
    for (const QString &file : c.before) {
        const qsizetype blank = file.lastIndexOf(QLatin1Char(' '));
        ASSERT_TRUE(
            testenv::writeFile(testenv::driveC() + QLatin1Char('/') + file.left(blank), file.mid(blank + 1).toUtf8()));
    }
    s.putVolumes({c.build()}, QString::fromLatin1(c.format));
    EXPECT_EQ(restoreError(s), QString());
    EXPECT_EQ(filesOnDriveC(), c.after);
}

INSTANTIATE_TEST_SUITE_P(TCustomFilesystemRestore, NameTest, testing::ValuesIn(nameCases()),
                         [](const testing::TestParamInfo<NameCase> &row) { return std::string(row.param.name); });
