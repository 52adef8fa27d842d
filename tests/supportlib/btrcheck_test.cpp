// BtrCheck, called the way an installation program calls it: a stand-in program loads the support library
// and runs from a folder of its own, beside whichever engine library the case puts there.
#include "supportlib/melkit.h"

#include "platform/btrieve/btrieveapi.h"

#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// Runs the probe from a fresh folder holding a copy of `engine` as the engine library (none when empty);
// returns its output line "<result> <version> <revision>".
QByteArray btrCheckBeside(const QString &label, const QString &engine)
{
    const QString dir = testenv::root() + QStringLiteral("/probe_") + label;
    QDir().mkpath(dir);
    const QString probe = dir + QStringLiteral("/installer");
    QFile::remove(probe);
    EXPECT_TRUE(QFile::copy(QStringLiteral(MELKIT_PROBE), probe));
    QFile::setPermissions(probe, QFile::permissions(probe) | QFile::ExeOwner);
    if (!engine.isEmpty()) {
        EXPECT_TRUE(QFile::copy(engine, dir + QStringLiteral("/libwbtrv32.so")));
    }
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(probe, {QStringLiteral(MELKIT_LIBRARY)});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().trimmed();
}

TEST(BtrCheck, VersionOfTheEngineBesideTheProgram)
{
    struct Case
    {
        const char *label;
        const char *engine;
        const char *output;
    };
    const Case cases[] = {
        {"engine", MELKIT_ENGINE_GOOD, "0 6 15"},
        {"status", MELKIT_ENGINE_FAILING, "0 0 0"},  // a non-zero status: 0 and 0
        {"noentry", MELKIT_ENGINE_NOENTRY, "0 0 0"}, // no BTRCALL entry
        {"none", "", "0 0 0"},                       // no engine library at all
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(btrCheckBeside(QString::fromLatin1(c.label), QString::fromLocal8Bit(c.engine)), c.output);
    }
}

TEST(BtrCheck, VersionOfTheRealEngine)
{
    const QString engine = QStringLiteral(MELKIT_REAL_ENGINE);
    if (engine.isEmpty())
        GTEST_SKIP() << "the database engine library is not part of this build";
    void *lib = dlopen(QFile::encodeName(engine).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    const auto call = reinterpret_cast<decltype(&BTRCALL)>(dlsym(lib, "BTRCALL"));
    ASSERT_NE(call, nullptr);
    unsigned char position[128] = {};
    unsigned char data[15] = {};
    uint32_t length = sizeof data;
    unsigned char key[255] = {};
    ASSERT_EQ(call(26, position, data, &length, key, 0, 0), 0);
    const int version = int16_t(data[0] | data[1] << 8);
    const int revision = int16_t(data[2] | data[3] << 8);
    dlclose(lib);
    EXPECT_GT(version, 0);
    EXPECT_EQ(btrCheckBeside(QStringLiteral("real"), engine),
              QByteArray::number(0) + ' ' + QByteArray::number(version) + ' ' + QByteArray::number(revision));
}

TEST(BtrCheck, NullOutputsAreNotWritten)
{
    EXPECT_EQ(BtrCheck(nullptr, nullptr), 0);
}

TEST(Melkit, ExportsExactlyTheFourFunctions)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"),
             {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(MELKIT_LIBRARY)});
    ASSERT_TRUE(nm.waitForFinished(60000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QStringList names;
    for (const QByteArray &line : nm.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 3)
            names.append(QString::fromLatin1(fields.last()));
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("BtrCheck"), QStringLiteral("RegisterDll"),
                                  QStringLiteral("UnregisterDll"), QStringLiteral("_GetFontName")}));
}

} // namespace
