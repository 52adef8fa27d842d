// Restore benchmark, two parts; each figure is the best of several runs, the runs of one comparison taking
// turns so that load from other programs on the machine touches every side alike.
//
// Every restore includes its durability step (the file system written to disk before success is reported),
// and every unzip is followed by writing its target to disk; the step's own time is shown beside.
//
// Large files: about 100 MB of mixed compressible files, written as an own-format archive and as a ZIP:
//   1. zlib inflating the archive's streams alone (from memory, no output written) against the engine
//      restoring the own-format archive into a directory tree (goal: at most 1.3x);
//   2. `unzip -o` of the ZIP against the engine restoring it (goal: at most 0.7x).
// Small files: 1,000, 10,000 and 100,000 files of 1-8 KB, all in one folder and 100 per folder, restored
// from the own format and from a ZIP (the engine's ZIP reader knows no ZIP64, so not 100,000), against
// `unzip -o -q` of the same files zipped by Info-ZIP's zip and against plain writes of the same bytes (the
// floor: open, write, close per file). Prints the time per file of each (goal: the own format
// at most 1.2x unzip, and the time per file the same from 1,000 to 100,000 files, within 1.5x).
//
// Usage: bench_restore [large] [small] [--max N]   (default: both parts; --max leaves out larger sets)
#include "general/filesystem/filesystemrestore.h"
#include "general/filesystem/stdfilesystem.h"

#include "tests/support/sarwriter.h"
#include "tests/support/testenv.h"
#include "tests/support/zipwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <zlib.h>

#include <cstdio>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Reads one archive file as its only volume.
class FileRestore : public TCustomFilesystemRestore
{
public:
    QString path;

protected:
    void GetMediumNames(QString &, QString &) override {}
    std::unique_ptr<QIODevice> OpenVolume(bool) override
    {
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly))
            return nullptr;
        m_format = path.endsWith(QLatin1String(".ZIP")) ? QStringLiteral("ZIP") : QStringLiteral("SAR");
        return file;
    }
    bool IsMultiVolume() override { return false; }
    bool RequestVolume(int) override { return false; }
};

// Text-like records with repeats, mixed with stretches of noise: compresses to roughly a third.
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

// The time the restore's durability step took in the last run (the file system "zub" measures it).
double durableSeconds = 0;

class TimedFileSystem : public TStdFileSystem
{
public:
    using TStdFileSystem::TStdFileSystem;
    bool MakeDurable(QString &reason) override
    {
        QElapsedTimer timer;
        timer.start();
        const bool done = TStdFileSystem::MakeDurable(reason);
        durableSeconds += timer.nsecsElapsed() / 1e9;
        return done;
    }
};

// A work's best time, and the time of the durability step in that run.
struct Timing
{
    double seconds = 1e30;
    double durable = 0;
};

// The best time of each of several works, taking turns: every round runs `prepare` and then each work once.
std::vector<Timing> bestOf(int rounds, const std::function<void()> &prepare,
                           const std::vector<std::function<void()>> &works)
{
    std::vector<Timing> best(works.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t w = 0; w < works.size(); ++w) {
            prepare();
            durableSeconds = 0;
            QElapsedTimer timer;
            timer.start();
            works[w]();
            const double seconds = timer.nsecsElapsed() / 1e9;
            if (seconds < best[w].seconds)
                best[w] = {seconds, durableSeconds};
        }
    }
    return best;
}

// Writes the file system that holds `dir` to its disk, as the restore does before it reports success.
void syncTarget(const QString &dir)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) {
        std::fprintf(stderr, "bench_restore: syncfs of %s failed\n", qPrintable(dir));
        std::exit(1);
    }
    ::close(fd);
}

// unzip, followed by writing its target to disk.
void runUnzip(const QString &zipPath, const QString &into)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-o"), QStringLiteral("-q"), zipPath, QStringLiteral("-d"), into});
    if (!unzip.waitForFinished(-1) || unzip.exitCode() != 0) {
        std::fprintf(stderr, "bench_restore: unzip failed\n");
        std::exit(1);
    }
    syncTarget(into);
}

void runRestore(FileRestore &engine, const QString &archive, int mode)
{
    engine.path = archive;
    if (!engine.Execute(mode)) {
        std::fprintf(stderr, "bench_restore: the restore of %s stopped\n", qPrintable(archive));
        std::exit(1);
    }
}

// Where the benchmark writes: the engine's file system "zub" is drive c:'s folder "out".
struct Places
{
    QString work = testenv::root();
    QString out = testenv::driveC() + QStringLiteral("/out");
    QString unzipOut = work + QStringLiteral("/unzip");
    QString plainOut = work + QStringLiteral("/plain");

    // Removes what the works wrote and writes the disk, so that no work pays for what came before it.
    void clean() const
    {
        for (const QString &dir : {out, unzipOut, plainOut})
            QDir(dir).removeRecursively();
        QDir().mkpath(out);
        syncTarget(out);
    }
};

void largeFiles(const Places &places, FileRestore &engine)
{
    const int fileCount = 50;
    const int fileSize = 2 * 1024 * 1024;

    tarvos::test::SarWriter sar;
    tarvos::test::ZipWriter zip;
    std::vector<QByteArray> streams;
    qint64 total = 0;
    for (int i = 0; i < fileCount; ++i) {
        const QByteArray data = mixedFile(fileSize, quint32(i * 7919 + 1));
        const QByteArray name = "FILE" + QByteArray::number(i) + ".DAT";
        sar.addFile("DATEN", name, data).level = 6;
        zip.add("DATEN/" + name, data).extra = tarvos::test::restoreExtra("zub", "");
        streams.push_back(tarvos::test::zlibCompress(data, 6));
        total += data.size();
    }
    const QString sarPath = places.work + QStringLiteral("/INST001.SAR");
    const QString zipPath = places.work + QStringLiteral("/INST001.ZIP");
    testenv::writeFile(sarPath, sar.build());
    testenv::writeFile(zipPath, zip.build());

    std::vector<char> buffer(65536);
    const auto inflateAlone = [&] {
        for (const QByteArray &stream : streams) {
            z_stream z{};
            inflateInit(&z);
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stream.constData()));
            z.avail_in = uInt(stream.size());
            int result = Z_OK;
            while (result == Z_OK) {
                z.next_out = reinterpret_cast<Bytef *>(buffer.data());
                z.avail_out = uInt(buffer.size());
                result = inflate(&z, Z_NO_FLUSH);
            }
            inflateEnd(&z);
        }
    };
    const std::vector<Timing> t =
        bestOf(5, [&] { places.clean(); },
               {inflateAlone, [&] { runRestore(engine, sarPath, 0); }, [&] { runRestore(engine, sarPath, 1); },
                [&] { runUnzip(zipPath, places.unzipOut); }, [&] { runRestore(engine, zipPath, 0); }});
    const double inflateTime = t[0].seconds, testSar = t[2].seconds, unzipTime = t[3].seconds;
    const Timing restoreSar = t[1], restoreZip = t[4];

    std::printf("large files: %d files, %.1f MB; own format %.1f MB, ZIP %.1f MB\n", fileCount, total / 1048576.0,
                QFileInfo(sarPath).size() / 1048576.0, QFileInfo(zipPath).size() / 1048576.0);
    std::printf("zlib inflate alone         %7.3f s\n", inflateTime);
    std::printf("restore own format         %7.3f s   ratio %.2f (goal <= 1.30), durability step %.3f s\n",
                restoreSar.seconds, restoreSar.seconds / inflateTime, restoreSar.durable);
    std::printf("test own format, mode 1    %7.3f s   ratio %.2f (reads and inflates, writes nothing)\n", testSar,
                testSar / inflateTime);
    std::printf("unzip -o, then sync        %7.3f s\n", unzipTime);
    std::printf("restore ZIP                %7.3f s   ratio %.2f (goal <= 0.70), durability step %.3f s\n",
                restoreZip.seconds, restoreZip.seconds / unzipTime, restoreZip.durable);
    QFile::remove(sarPath);
    QFile::remove(zipPath);
}

// One set of small files: name (relative, "/" separated) and contents.
struct SmallFile
{
    QByteArray directory; // "KLEIN" or "KLEIN/D0001"
    QByteArray name;
    QByteArray contents;
};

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

// The floor: each file written as it is, its folder made once (without writing the disk).
void plainWrites(const std::vector<SmallFile> &files, const QString &into)
{
    QByteArray folder;
    QByteArray dir;
    for (const SmallFile &f : files) {
        if (f.directory != folder) {
            folder = f.directory;
            dir = QFile::encodeName(into) + '/' + folder + '/';
            QDir().mkpath(QFile::decodeName(dir));
        }
        const int fd = ::open((dir + f.name).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, f.contents.constData(), size_t(f.contents.size())) != f.contents.size() ||
            ::close(fd) != 0) {
            std::fprintf(stderr, "bench_restore: plain write failed\n");
            std::exit(1);
        }
    }
}

struct SmallResult
{
    int count = 0;
    int perFolder = 0;
    double plain = 0, unzip = 0, sar = 0, zip = 0;
    double durable = 0; // the own format's durability step
};

// The same files as a ZIP made by Info-ZIP's zip (with ZIP64 where needed): from a tree written as it is.
void zipTool(const std::vector<SmallFile> &files, const Places &places, const QString &zipPath)
{
    const QString tree = places.work + QStringLiteral("/tree");
    QDir(tree).removeRecursively();
    plainWrites(files, tree);
    QProcess zip;
    zip.setWorkingDirectory(tree);
    zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("-X"),
                                      QStringLiteral("-D"), QStringLiteral("-6"), zipPath, QStringLiteral("KLEIN")});
    if (!zip.waitForFinished(-1) || zip.exitCode() != 0) {
        std::fprintf(stderr, "bench_restore: zip failed\n");
        std::exit(1);
    }
    QDir(tree).removeRecursively();
}

SmallResult smallSet(const Places &places, FileRestore &engine, int count, int perFolder)
{
    std::vector<SmallFile> files = makeSmallFiles(count, perFolder);
    const QString sarPath = places.work + QStringLiteral("/SMALL001.SAR");
    const QString zipPath = places.work + QStringLiteral("/SMALL001.ZIP");
    const QString unzipPath = places.work + QStringLiteral("/INFOZIP.ZIP");
    {
        tarvos::test::SarWriter sar;
        for (const SmallFile &f : files)
            sar.addFile(QByteArray(f.directory).replace('/', '\\'), f.name, f.contents);
        testenv::writeFile(sarPath, sar.build());
    }
    // The engine's ZIP reader knows no ZIP64: its own ZIP only up to 65534 members.
    const bool engineZip = count < 0xFFFF;
    if (engineZip) {
        tarvos::test::ZipWriter zip;
        for (const SmallFile &f : files)
            zip.add(f.directory + '/' + f.name, f.contents).extra = tarvos::test::restoreExtra("zub", "");
        testenv::writeFile(zipPath, zip.build());
    }
    zipTool(files, places, unzipPath);
    std::vector<std::function<void()>> works{[&] { plainWrites(files, places.plainOut); },
                                             [&] { runUnzip(unzipPath, places.unzipOut); },
                                             [&] { runRestore(engine, sarPath, 0); }};
    if (engineZip)
        works.push_back([&] { runRestore(engine, zipPath, 0); });
    const std::vector<Timing> t = bestOf(
        count >= 100000 ? 3 : 5, [&] { places.clean(); }, works);
    places.clean();
    for (const QString &archive : {sarPath, zipPath, unzipPath})
        QFile::remove(archive);
    return {count, perFolder, t[0].seconds, t[1].seconds, t[2].seconds, engineZip ? t[3].seconds : -1, t[2].durable};
}

void smallFiles(const Places &places, FileRestore &engine, int maxFiles)
{
    std::vector<SmallResult> results;
    for (const int perFolder : {0, 100}) {
        for (const int count : {1000, 10000, 100000}) {
            if (count <= maxFiles)
                results.push_back(smallSet(places, engine, count, perFolder));
        }
    }
    std::printf("small files of 1-8 KB: time per file in microseconds (unzip followed by sync; the restores with\n"
                "their durability step, shown again under 'durable')\n");
    std::printf("%8s %-14s %8s %8s %8s %8s %8s %10s %10s\n", "files", "layout", "plain", "unzip", "own", "durable",
                "ZIP", "own/unzip", "own/plain");
    for (const SmallResult &r : results) {
        const double n = r.count / 1e6;
        const QByteArray zip = r.zip < 0 ? QByteArray("-") : QByteArray::number(r.zip / n, 'f', 1);
        std::printf("%8d %-14s %8.1f %8.1f %8.1f %8.1f %8s %10.2f %10.2f\n", r.count,
                    r.perFolder ? "100 per folder" : "one folder", r.plain / n, r.unzip / n, r.sar / n, r.durable / n,
                    zip.constData(), r.sar / r.unzip, r.sar / r.plain);
    }
    // Linear: the time per file of the largest set against the smallest, in each layout.
    for (const int perFolder : {0, 100}) {
        const SmallResult *first = nullptr, *last = nullptr;
        for (const SmallResult &r : results) {
            if (r.perFolder != perFolder)
                continue;
            if (!first)
                first = &r;
            last = &r;
        }
        if (first && last != first)
            std::printf("%s: time per file at %d files is %.2f times that at %d (goal <= 1.50)\n",
                        perFolder ? "100 per folder" : "one folder", last->count,
                        (last->sar / last->count) / (first->sar / first->count), first->count);
    }
}

} // namespace

int main(int argc, char **argv)
{
    testenv::isolate();
    QCoreApplication app(argc, argv);
    QStringList parts = app.arguments().mid(1);
    int maxFiles = 100000;
    const qsizetype max = parts.indexOf(QStringLiteral("--max"));
    if (max >= 0) {
        maxFiles = parts.value(max + 1).toInt();
        parts.remove(max, 2);
    }
    if (parts.isEmpty())
        parts = {QStringLiteral("large"), QStringLiteral("small")};

    const Places places;
    TFileSystemFactory factory;
    factory.RegisterFileSystem(QStringLiteral("zub"), QString(), QStringLiteral("c:\\out"),
                               fileSystemClass<TimedFileSystem>);
    places.clean();
    FileRestore engine;
    engine.setFactory(&factory);
    if (parts.contains(QStringLiteral("large")))
        largeFiles(places, engine);
    if (parts.contains(QStringLiteral("small")))
        smallFiles(places, engine, maxFiles);
    return 0;
}
