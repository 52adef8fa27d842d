#include "bench/restore/benchfiles.h"

#include "general/filesystem/archivesegments.h"

#include "tests/support/sarwriter.h"
#include "tests/support/zipwriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace benchfiles {

void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "benchmark: %s %s\n", what, qPrintable(detail));
    std::exit(1);
}

QByteArray mixedFile(int size, quint32 seed)
{
    QByteArray out;
    out.reserve(size + 64);
    quint32 x = seed;
    while (out.size() < size) {
        x = x * 1664525 + 1013904223;
        if ((x >> 28) < 11) {
            out.append("ART;");
            out.append(QByteArray::number(x % 100000));
            out.append(";Herren-Schuh Leder schwarz Gr. ");
            out.append(QByteArray::number(36 + (x >> 8) % 12));
            out.append(";EUR;");
            out.append(QByteArray::number((x >> 4) % 20000));
            out.append("\r\n");
        } else {
            for (int i = 0; i < 48; ++i) {
                x = x * 1664525 + 1013904223;
                out.append(char(x >> 24));
            }
        }
    }
    out.resize(size);
    return out;
}

std::vector<SmallFile> makeSmallFiles(int count, int perFolder)
{
    std::vector<SmallFile> files;
    files.reserve(std::size_t(count));
    QRandomGenerator random(quint32(count * 31 + perFolder));
    for (int i = 0; i < count; ++i) {
        SmallFile f;
        f.directory = "KLEIN";
        if (perFolder > 0)
            f.directory += "/D" + QByteArray::number(i / perFolder).rightJustified(4, '0');
        f.name = "F" + QByteArray::number(i).rightJustified(7, '0') + ".DAT";
        f.contents = mixedFile(1024 + int(random.bounded(7 * 1024 + 1)), quint32(i + 1));
        files.push_back(std::move(f));
    }
    return files;
}

void plainWrites(const std::vector<SmallFile> &files, const QString &into)
{
    QByteArray folder;
    QByteArray dir;
    for (const SmallFile &f : files) {
        if (f.directory != folder || dir.isEmpty()) {
            folder = f.directory;
            dir = QFile::encodeName(into) + '/' + folder + '/';
            QDir().mkpath(QFile::decodeName(dir));
        }
        const int fd = ::open((dir + f.name).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, f.contents.constData(), size_t(f.contents.size())) != f.contents.size() ||
            ::close(fd) != 0)
            fail("plain write failed");
    }
}

void zipTool(const std::vector<SmallFile> &files, const QString &work, const QString &zipPath, int level)
{
    const QString tree = work + QStringLiteral("/tree");
    QDir(tree).removeRecursively();
    QFile::remove(zipPath);
    plainWrites(files, tree);
    QProcess zip;
    zip.setWorkingDirectory(tree);
    zip.start(QStringLiteral("zip"),
              {QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("-X"), QStringLiteral("-D"),
               QStringLiteral("-%1").arg(level), zipPath, QStringLiteral(".")});
    if (!zip.waitForFinished(-1) || zip.exitCode() != 0)
        fail("zip failed");
    QDir(tree).removeRecursively();
}

void pythonZip(const std::vector<SmallFile> &files, const QString &work, const QString &zipPath,
               const QByteArray &fileSystem, int level)
{
    static const char script[] = R"(
import os, sys, zipfile
tree, target, code, level = sys.argv[1], sys.argv[2], sys.argv[3].encode(), int(sys.argv[4])
extra = code.ljust(8, b'\0') + bytes(256)
with zipfile.ZipFile(target, 'w') as archive:
    for folder, _, names in sorted(os.walk(tree)):
        for name in sorted(names):
            path = os.path.join(folder, name)
            member = zipfile.ZipInfo(os.path.relpath(path, tree), (2026, 12, 1, 12, 0, 0))
            member.compress_type = zipfile.ZIP_DEFLATED
            member.extra = extra
            with open(path, 'rb') as f:
                archive.writestr(member, f.read(), compresslevel=level)
)";
    const QString tree = work + QStringLiteral("/tree");
    QDir(tree).removeRecursively();
    QFile::remove(zipPath);
    plainWrites(files, tree);
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script), tree, zipPath,
                                             QString::fromLatin1(fileSystem), QString::number(level)});
    if (!python.waitForFinished(-1) || python.exitCode() != 0)
        fail("python's zipfile failed:", QString::fromLocal8Bit(python.readAllStandardError()));
    QDir(tree).removeRecursively();
}

void syncTarget(const QString &dir)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0)
        fail("syncfs failed for", dir);
    ::close(fd);
}

void runUnzip(const QString &zipPath, const QString &into)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-o"), QStringLiteral("-q"), zipPath, QStringLiteral("-d"), into});
    if (!unzip.waitForFinished(-1) || unzip.exitCode() != 0)
        fail("unzip failed on", zipPath);
    syncTarget(into);
}

namespace {

// A member name of `length` bytes: `folder` and a file name that holds `index`.
QByteArray longName(const QByteArray &folder, int index, int length)
{
    const QByteArray number = "M" + QByteArray::number(index).rightJustified(7, '0');
    return folder + number + QByteArray(length - folder.size() - number.size() - 4, 'N') + ".DAT";
}

QByteArray zipOf(tarvos::test::ZipWriter &zip, const std::vector<SmallFile> &also)
{
    for (const SmallFile &f : also)
        zip.add(f.directory + '/' + f.name, f.contents);
    return zip.build();
}

void addFiles(tarvos::test::SarWriter &sar, const std::vector<SmallFile> &files)
{
    for (const SmallFile &f : files)
        sar.addFile(QByteArray(f.directory).replace('/', '\\'), f.name, f.contents);
}

QByteArray sarOf(tarvos::test::SarWriter &sar, const std::vector<SmallFile> &also)
{
    addFiles(sar, also);
    return sar.build();
}

// The name of the folder numbered `index` made right in INSTALL: `length` bytes.
QByteArray installFolder(int index, int length)
{
    const QByteArray number = "V" + QByteArray::number(index).rightJustified(9, '0');
    return number + QByteArray(length - number.size(), 'N');
}

} // namespace

std::vector<MemorySet> memorySets()
{
    constexpr int LongestName = 513; // of a ZIP member the restore takes
    // A folder that fills the name up to a longest file name of 255 bytes: two parts of 128 bytes.
    static const QByteArray deepFolder = QByteArray(128, 'D') + '/' + QByteArray(128, 'E') + '/';
    return {
        {"no files", QStringLiteral("EMPTY.SAR"),
         [](const std::vector<SmallFile> &also) {
             tarvos::test::SarWriter sar;
             return sarOf(sar, also);
         }},
        {"ZIP, 65,534 names of 513 bytes, one folder", QStringLiteral("NAMES.ZIP"),
         [](const std::vector<SmallFile> &also) {
             tarvos::test::ZipWriter zip;
             for (int i = 0; i < ZipLimit - int(also.size()); ++i)
                 zip.add(longName(deepFolder, i, LongestName), mixedFile(40, quint32(i + 1)));
             return zipOf(zip, also);
         }},
        {"ZIP, 65,534 names of 513 bytes, a folder each", QStringLiteral("FOLDERS.ZIP"),
         [](const std::vector<SmallFile> &also) {
             tarvos::test::ZipWriter zip;
             for (int i = 0; i < ZipLimit - int(also.size()); ++i) {
                 const QByteArray folder = QByteArray(128, 'D') + '/' + longName("", i, 128) + '/';
                 zip.add(longName(folder, i, LongestName), mixedFile(40, quint32(i + 1)));
             }
             return zipOf(zip, also);
         }},
        {"own format, 300,000 names of 32 bytes, one folder", QStringLiteral("NAMES.SAR"),
         [](const std::vector<SmallFile> &also) {
             tarvos::test::SarWriter sar;
             for (int i = 0; i < 300000; ++i)
                 sar.addFile("KLEIN", longName("", i, sar::NameWidth), mixedFile(40, quint32(i + 1)));
             return sarOf(sar, also);
         }},
        {"own format, 300,000 folders of 247-byte paths", QStringLiteral("FOLDERS.SAR"),
         [](const std::vector<SmallFile> &also) {
             tarvos::test::SarWriter sar;
             for (int i = 0; i < 300000; ++i)
                 sar.addDirectory("ORDNER\\V" + QByteArray::number(i).rightJustified(7, '0') + QByteArray(232, 'N'),
                                  "");
             return sarOf(sar, also);
         }},
        {"own format, 150,000 files each in a folder of a folder", QStringLiteral("NESTED.SAR"),
         [](const std::vector<SmallFile> &also) {
             tarvos::test::SarWriter sar;
             for (int i = 0; i < 150000; ++i) {
                 const QByteArray number = QByteArray::number(i).rightJustified(6, '0') + '_';
                 sar.addFile("INSTALL\\D" + number + QByteArray(93, 'D') + "\\S" + number + QByteArray(93, 'S'),
                             "F.DAT", mixedFile(40, quint32(i + 1)));
             }
             return sarOf(sar, also);
         }},
        {"ZIP, 65,500 files of 1-8 KB in one folder, 33 of 3 MB", QStringLiteral("MIXED.ZIP"),
         [](const std::vector<SmallFile> &also) {
             tarvos::test::ZipWriter zip;
             QRandomGenerator random(65500);
             for (int i = 0; i < 65500; ++i)
                 zip.add("KLEIN/F" + QByteArray::number(i).rightJustified(7, '0') + ".DAT",
                         mixedFile(1024 + int(random.bounded(7 * 1024 + 1)), quint32(i + 1)));
             for (int i = 0; i < 33; ++i)
                 zip.add("GROSS/G" + QByteArray::number(i) + ".DAT", mixedFile(3 * 1024 * 1024, quint32(i * 31 + 7)));
             return zipOf(zip, also);
         }},
        {"own format, 300,000 folders in INSTALL as paths, files last", QStringLiteral("INSTALL.SAR"),
         [](const std::vector<SmallFile> &also) {
             tarvos::test::SarWriter sar;
             for (int i = 0; i < 300000; ++i)
                 sar.addDirectory("INSTALL\\" + installFolder(i, 239), "");
             return sarOf(sar, also);
         },
         true},
        {"own format, files first, 300,000 folders in INSTALL as paths", QStringLiteral("AHEAD.SAR"),
         [](const std::vector<SmallFile> &also) {
             tarvos::test::SarWriter sar;
             addFiles(sar, also);
             for (int i = 0; i < 300000; ++i)
                 sar.addDirectory("INSTALL\\" + installFolder(i, 239), "");
             return sar.build();
         },
         true},
        {"own format, files first, 300,000 folders in INSTALL as names", QStringLiteral("AHEADNAMES.SAR"),
         [](const std::vector<SmallFile> &also) {
             tarvos::test::SarWriter sar;
             addFiles(sar, also);
             for (int i = 0; i < 300000; ++i)
                 sar.addDirectory("INSTALL", installFolder(i, sar::NameWidth));
             return sar.build();
         },
         true},
        {"ZIP, files first, 65,534 members, folders in INSTALL", QStringLiteral("AHEAD.ZIP"),
         [](const std::vector<SmallFile> &also) {
             tarvos::test::ZipWriter zip;
             for (const SmallFile &f : also)
                 zip.add(f.directory + '/' + f.name, f.contents);
             for (int i = 0; i < ZipLimit - int(also.size()); ++i)
                 zip.addDirectory("INSTALL/" + installFolder(i, 239) + '/');
             return zip.build();
         },
         true},
    };
}

int usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

} // namespace benchfiles
