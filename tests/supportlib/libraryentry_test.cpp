// RegisterDll and UnregisterDll against COM server libraries built with the tests: the entry's result, the
// entry's current directory, the caller's current directory afterwards, and what stays loaded.
#include "supportlib/melkit.h"

#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <stdexcept>

namespace {

constexpr int32_t ResultFail = int32_t(0x80004005);

class LibraryEntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_callerDir = testenv::root() + QStringLiteral("/caller");
        ASSERT_TRUE(QDir().mkpath(m_callerDir));
        ASSERT_TRUE(QDir::setCurrent(m_callerDir));
        m_serverDir = testenv::driveC() + QStringLiteral("/Programme/Kasse Server");
        ASSERT_TRUE(QDir().mkpath(m_serverDir));
        m_log = testenv::root() + QStringLiteral("/entries.log");
        QFile::remove(m_log);
        qputenv("MELKIT_TEST_LOG", QFile::encodeName(m_log));
    }

    // Copies a test library into the server folder under `name`; returns its Linux path.
    QString install(const char *built, const QString &name)
    {
        const QString target = m_serverDir + QLatin1Char('/') + name;
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(QString::fromLocal8Bit(built), target));
        return target;
    }

    static bool isLoaded(const QString &path)
    {
        void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    }

    QString m_callerDir;
    QString m_serverDir;
    QString m_log;
};

TEST_F(LibraryEntryTest, CallsTheEntryInTheLibrarysDirectory)
{
    const QString server = install(MELKIT_COMSERVER, QStringLiteral("libkasse.so"));
    const QString serverDir = QDir(m_serverDir).canonicalPath();

    struct Case
    {
        const char *path;
        bool registering;
        int32_t result;
    };
    const Case cases[] = {
        {"c:\\Programme\\Kasse Server\\libkasse.so", true, 0x1234},
        {"C:\\PROGRAMME\\kasse server\\LIBKASSE.SO", false, 0x4321}, // components without regard to case
        {"c:\\Programme\\Kasse Server\\Kasse.DLL", true, 0x1234},    // the library-name rule
        {"c:/Programme/Kasse Server/../Kasse Server/kasse.dll", false, 0x4321},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        QFile::remove(m_log);
        EXPECT_EQ(c.registering ? RegisterDll(c.path) : UnregisterDll(c.path), c.result);
        EXPECT_EQ(testenv::readFile(m_log), (c.registering ? QByteArray("register ") : QByteArray("unregister ")) +
                                                QFile::encodeName(serverDir) + '\n');
        EXPECT_EQ(QDir::currentPath(), m_callerDir);
        EXPECT_FALSE(isLoaded(server)) << "the library is freed after the call";
    }
}

TEST_F(LibraryEntryTest, FailuresGiveEFailAndKeepTheCurrentDirectory)
{
    install(MELKIT_COMNONE, QStringLiteral("libnone.so"));
    install(MELKIT_COMSERVER, QStringLiteral("libkasse.so"));
    testenv::writeFile(m_serverDir + QStringLiteral("/notalib.so"), "not a library");
    const char *paths[] = {
        "c:\\Programme\\Kasse Server\\libnone.so",  // loads, but has no entry
        "c:\\Programme\\Kasse Server\\missing.dll", // no such file
        "c:\\Programme\\Kasse Server\\notalib.so",  // not a library
        "c:\\Nowhere\\libkasse.so",                 // no such directory: nothing else of that name is loaded
        "q:\\libkasse.so",                          // unmapped drive
        "libkasse.so",                              // a bare name is looked for beside the program
        "",
    };
    for (const char *path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(RegisterDll(path), ResultFail);
        EXPECT_EQ(UnregisterDll(path), ResultFail);
        EXPECT_EQ(QDir::currentPath(), m_callerDir);
    }
    EXPECT_EQ(RegisterDll(nullptr), ResultFail);
    EXPECT_FALSE(QFile::exists(m_log)) << "no entry ran";
}

TEST_F(LibraryEntryTest, ExceptionFromTheEntryPassesWithTheDirectoryRestored)
{
    const QString library = install(MELKIT_COMTHROW, QStringLiteral("libthrow.so"));
    try {
        RegisterDll("c:\\Programme\\Kasse Server\\libthrow.so");
        FAIL() << "the exception did not pass";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "registration failed");
    }
    EXPECT_EQ(QDir::currentPath(), m_callerDir);
    EXPECT_TRUE(isLoaded(library)) << "the library must stay loaded while its exception unwinds";
    // The same library has no unregister entry: an ordinary failure, and nothing thrown.
    EXPECT_EQ(UnregisterDll("c:\\Programme\\Kasse Server\\libthrow.so"), ResultFail);
}

} // namespace
