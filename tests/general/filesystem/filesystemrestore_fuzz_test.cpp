// Random damage to small archives of both formats: every run ends (in time) with success or an exception of
// the system, and nothing appears outside the file system's root.
#include "general/filesystem/filesystemrestore.h"

#include "restorestation.h"
#include "tests/support/sarwriter.h"
#include "tests/support/zipwriter.h"

#include <gtest/gtest.h>

#include <random>

using namespace tarvos::test;
using station::Station;

namespace {

QByteArray smallSar()
{
    SarWriter w;
    w.addDirectory("", "D");
    w.addFile("D", "a.txt", QByteArray("Artikel 4711 ").repeated(300)).segmentPayload = 200;
    w.addFile("", "b.bin", QByteArray(2000, '\x01'));
    return w.build();
}

QByteArray smallZip()
{
    ZipWriter w;
    w.add("a.txt", QByteArray("Artikel 4711 ").repeated(300)).extra = restoreExtra("zub", "D");
    w.add("b.bin", QByteArray(2000, '\x01')).method = 0;
    w.add("E/", "").externalAttributes = 0x10;
    return w.build();
}

void fuzz(const QByteArray &original, const QString &extension, unsigned seed)
{
    std::mt19937 random(seed);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        QByteArray damaged = original;
        // Each round overwrites 1 to 4 bytes (random() % 4 gives 0..3, plus one), each at a random
        // position and possibly with the same value.
        const int flips = 1 + int(random() % 4);
        for (int i = 0; i < flips; ++i)
            damaged[int(random() % damaged.size())] = char(random());
        // About one round in four also cuts the damaged volume to a random length below its size,
        // down to nothing.
        if (random() % 4 == 0)
            damaged.truncate(int(random() % damaged.size()));
        // A fresh station per round keeps files left by an earlier round from hiding stray output.
        Station s;
        s.putVolumes({damaged}, extension);
        station::Watchdog guard("fuzz round", 20);
        try {
            // Exceptions of the system are an accepted outcome; any other exception leaves the
            // loop and fails the test.
            s.engine.Execute(0);
        } catch (const Exception &) {
        }
        EXPECT_TRUE(s.strayFiles().isEmpty()) << s.strayFiles().join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace

TEST(TCustomFilesystemRestore, SurvivesRandomDamageToOwnFormatArchives)
{
    // A fixed seed per format makes every damaged volume, and so any failure, repeat exactly.
    fuzz(smallSar(), QStringLiteral("SAR"), 1);
}

TEST(TCustomFilesystemRestoreZip, SurvivesRandomDamageToZipArchives)
{
    fuzz(smallZip(), QStringLiteral("ZIP"), 2);
}
