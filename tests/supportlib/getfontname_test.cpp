// _GetFontName against synthetic font files (one table of cases, a guard byte behind every buffer) and
// against the TrueType fonts installed on the machine, compared with what fontTools reads from them.
#include "supportlib/melkit.h"

#include "platform/win/codec.h"
#include "tests/support/fontwriter.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <vector>

using namespace tarvos::test;

namespace {

constexpr auto mac = &macFullName;

QByteArray longName(int n)
{
    QByteArray s;
    for (int i = 0; i < n; ++i)
        s += char('A' + i % 26);
    return s;
}

struct FontCase
{
    const char *label;
    FontLayout layout;
    int32_t maxLen;
    int32_t result;
    QByteArray name;
};

constexpr char Guard = char(0xA5);

TEST(GetFontName, SyntheticFontCases)
{
    const NameRecord windowsName{3, 4, QByteArray("\0W\0i\0n", 6)};
    const NameRecord family{1, 1, "Tarvos"};
    const FontCase cases[] = {
        {"match", {{windowsName, family, mac("Tarvos Sans")}}, 64, 0, "Tarvos Sans"},
        {"no Macintosh full name", {{windowsName, family}}, 64, 0, ""},
        {"no name table", {{mac("x")}, 3, -1, -1}, 64, 0, ""},
        {"last of two matches", {{mac("First"), family, mac("Second")}}, 64, 0, "Second"},
        {"longer than MaxLen", {{mac("Tarvos Sans")}}, 6, 0, "Tarvos"},
        {"exactly MaxLen", {{mac("Tarvos")}}, 6, 0, "Tarvos"},
        {"MaxLen 0", {{mac("Tarvos")}}, 0, 0, ""},
        {"name table as 40th entry", {{mac("Found")}, 41, -1, 39}, 64, 0, "Found"},
        {"name table after the 40th entry", {{mac("Hidden")}, 41, -1, 40}, 64, 0, ""},
        {"name entry behind the declared count", {{mac("Hidden")}, 3, 2, 2}, 64, 0, ""},
        {"name stops at a zero byte", {{mac(QByteArray("Ab\0cd", 5))}}, 64, 0, "Ab"},
        {"300-byte name read up to 254 bytes", {{mac(longName(300))}}, 400, 0, longName(254)},
        {"300-byte length over a short string", {{{1, 4, longName(254), 300}}}, 400, 0, longName(254)},
        {"name table offset beyond the end", {{mac("x")}, 3, -1, 1, 100000}, 64, -1, ""},
        {"string offset beyond the end", {{mac("x")}, 3, -1, 1, 0, 5000}, 64, -1, ""},
        {"error after a match keeps the match", {{mac("Kept"), mac("Lost")}, 3, -1, 1, 0, 5000}, 64, -1, "Kept"},
    };
    const QString dir = testenv::driveC() + QStringLiteral("/Fonts");
    for (const FontCase &c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(testenv::writeFile(dir + QStringLiteral("/case.ttf"), fontImage(c.layout)));
        QByteArray buffer(c.maxLen + 2, 'x');
        buffer[c.maxLen + 1] = Guard;
        EXPECT_EQ(_GetFontName("C:\\FONTS\\case.ttf", buffer.data(), c.maxLen), c.result);
        EXPECT_EQ(QByteArray(buffer.constData()), c.name);
        EXPECT_EQ(buffer[c.maxLen + 1], Guard);
    }
}

TEST(GetFontName, BrokenFilesGiveMinusOneAndAnEmptyBuffer)
{
    const QString dir = testenv::driveC() + QStringLiteral("/Fonts");
    ASSERT_TRUE(testenv::writeFile(dir + QStringLiteral("/short.ttf"), QByteArray(8, '\0')));
    ASSERT_TRUE(testenv::writeFile(dir + QStringLiteral("/cut.ttf"), fontImage({{mac("Tarvos")}}).left(30)));
    // A pipe of a font's name would wait for a writer.
    ASSERT_TRUE(testenv::plant(testenv::Planted::Fifo, dir + QStringLiteral("/pipe.ttf"), QString()));
    testenv::Watchdog guard("a font file that is a pipe", 20);
    const char *paths[] = {"c:\\Fonts\\missing.ttf",
                           "c:\\Fonts\\short.ttf",
                           "c:\\Fonts\\cut.ttf",
                           "c:\\Fonts\\pipe.ttf",
                           "q:\\x.ttf",
                           "c:\\Fonts",
                           ""};
    for (const char *path : paths) {
        SCOPED_TRACE(path);
        char buffer[8] = "xxxxxxx";
        EXPECT_EQ(_GetFontName(path, buffer, 6), -1);
        EXPECT_EQ(buffer[0], 0);
        EXPECT_EQ(buffer[7], 0); // the guard: only buffer[0] was written
    }
    char buffer[4] = "xxx";
    EXPECT_EQ(_GetFontName(nullptr, buffer, 2), -1);
    EXPECT_EQ(buffer[0], 0);
}

TEST(GetFontName, NoBufferCopiesNothing)
{
    const QString file = testenv::driveC() + QStringLiteral("/Fonts/Schrift.ttf");
    ASSERT_TRUE(testenv::writeFile(file, fontImage({{mac("Tarvos Sans")}})));
    EXPECT_EQ(_GetFontName("c:\\Fonts\\Schrift.ttf", nullptr, 64), 0);
    char buffer[4] = "xyz";
    EXPECT_EQ(_GetFontName("c:\\Fonts\\Schrift.ttf", buffer, -1), 0);
    EXPECT_EQ(QByteArray(buffer), "xyz");
    EXPECT_EQ(_GetFontName("c:\\Fonts\\none.ttf", buffer, -5), -1);
    EXPECT_EQ(QByteArray(buffer), "xyz");
}

TEST(GetFontName, PathIsWindows1252)
{
    const QString file = testenv::driveC() + QStringLiteral("/Schriften/Grüße.ttf");
    ASSERT_TRUE(testenv::writeFile(file, fontImage({{mac("Gr\xfc\xdf"
                                                         "e")}})));
    const QByteArray path = win::toWin1252(u"c:\\Schriften\\Grüße.ttf");
    char buffer[32];
    EXPECT_EQ(_GetFontName(path.constData(), buffer, 31), 0);
    EXPECT_EQ(QByteArray(buffer), "Gr\xfc\xdf"
                                  "e"); // name bytes copied unchanged
}

QString pythonWithFontTools()
{
    for (const QString &candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess p;
        p.start(candidate, {QStringLiteral("-c"), QStringLiteral("import fontTools")});
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return candidate;
    }
    return {};
}

TEST(GetFontName, InstalledFontsAgreeWithFontTools)
{
    const QString fontRoot = QStringLiteral("/usr/share/fonts/truetype");
    QStringList fonts;
    QDirIterator it(fontRoot, {QStringLiteral("*.ttf")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        fonts.append(it.next());
    fonts.sort();
    if (fonts.isEmpty())
        GTEST_SKIP() << "no TrueType fonts below " << fontRoot.toStdString() << " (fonts-dejavu-core)";
    const QString python = pythonWithFontTools();
    ASSERT_FALSE(python.isEmpty()) << "python3 with fontTools (python3-fonttools) is needed";

    // The raw bytes of the last Macintosh full-name record of each font, in hex ("-" when there is none).
    const QString script = QStringLiteral(
        "import sys\n"
        "from fontTools.ttLib import TTFont\n"
        "for path in sys.argv[1:]:\n"
        "    names = [n for n in TTFont(path, lazy=True)['name'].names if n.platformID == 1 and n.nameID == 4]\n"
        "    print(names[-1].string[:254].hex() if names else '-')\n");
    QProcess p;
    p.start(python, QStringList{QStringLiteral("-c"), script} + fonts);
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QList<QByteArray> expected = p.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(expected.size(), fonts.size());

    testenv::mapDrive(QLatin1Char('f'), fontRoot);
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        SCOPED_TRACE(fonts[i].toStdString());
        const QByteArray windowsPath = win::toWin1252(
            QStringLiteral("f:") + fonts[i].mid(fontRoot.size()).replace(QLatin1Char('/'), QLatin1Char('\\')));
        char buffer[256];
        ASSERT_EQ(_GetFontName(windowsPath.constData(), buffer, 255), 0);
        const QByteArray want = expected[i] == "-" ? QByteArray() : QByteArray::fromHex(expected[i]);
        EXPECT_EQ(QByteArray(buffer), want);
        EXPECT_FALSE(want.isEmpty() && fonts[i].contains(QLatin1String("dejavu")))
            << "a DejaVu font without a full name";
    }
}

} // namespace
