// Restore benchmark. Builds about 100 MB of mixed compressible files, writes them as an own-format archive
// and as a ZIP, and times in the same run:
//   1. zlib inflating the archive's streams alone (from memory, no output written) against the engine
//      restoring the own-format archive into a directory tree (goal: at most 1.2x);
//   2. `unzip -o` of the ZIP against the engine restoring it (goal: at most 1.0x).
// Each figure is the best of five runs. Prints the times and the ratios.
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

#include <zlib.h>

#include <cstdio>
#include <functional>
#include <vector>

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

double bestOf(int runs, const std::function<void()> &prepare, const std::function<void()> &work)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        best = qMin(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    testenv::isolate();
    QCoreApplication app(argc, argv);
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
    const QString work = testenv::root();
    const QString sarPath = work + QStringLiteral("/INST001.SAR");
    const QString zipPath = work + QStringLiteral("/INST001.ZIP");
    testenv::writeFile(sarPath, sar.build());
    testenv::writeFile(zipPath, zip.build());
    const QString out = testenv::driveC() + QStringLiteral("/out");
    const QString unzipOut = work + QStringLiteral("/unzip");

    TFileSystemFactory factory;
    factory.RegisterFileSystem(QStringLiteral("zub"), QString(), QStringLiteral("c:\\out"),
                               fileSystemClass<TStdFileSystem>);
    FileRestore engine;
    engine.setFactory(&factory);
    const auto clean = [&] {
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        QDir(unzipOut).removeRecursively();
    };

    std::vector<char> buffer(65536);
    const double inflateAlone = bestOf(
        5, [] {},
        [&] {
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
        });
    engine.path = sarPath;
    const double restoreSar = bestOf(5, clean, [&] { engine.Execute(0); });
    const double testSar = bestOf(5, clean, [&] { engine.Execute(1); });

    const double unzipTime = bestOf(5, clean, [&] {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"),
                    {QStringLiteral("-o"), QStringLiteral("-q"), zipPath, QStringLiteral("-d"), unzipOut});
        unzip.waitForFinished(-1);
    });
    engine.path = zipPath;
    const double restoreZip = bestOf(5, clean, [&] { engine.Execute(0); });

    std::printf("data: %d files, %.1f MB; own format %.1f MB, ZIP %.1f MB\n", fileCount, total / 1048576.0,
                QFileInfo(sarPath).size() / 1048576.0, QFileInfo(zipPath).size() / 1048576.0);
    std::printf("zlib inflate alone      %7.3f s\n", inflateAlone);
    std::printf("restore own format      %7.3f s   ratio %.2f (goal <= 1.20)\n", restoreSar, restoreSar / inflateAlone);
    std::printf("test own format, mode 1 %7.3f s   ratio %.2f (reads and inflates, writes nothing)\n", testSar,
                testSar / inflateAlone);
    std::printf("unzip -o                %7.3f s\n", unzipTime);
    std::printf("restore ZIP             %7.3f s   ratio %.2f (goal <= 1.00)\n", restoreZip, restoreZip / unzipTime);
    return 0;
}
