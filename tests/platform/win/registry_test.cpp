/*
 * Tests two things. Registry values keep the kind they were written with, and are stored in an ini
 * file below XDG_CONFIG_HOME. Windows library names map to Linux shared objects, and failed loads
 * and lookups report that they failed.
 */
#include "platform/win/library.h"
#include "platform/win/registry.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(Registry, ValuesKeepTheirKind)
{
    win::Registry colors(QStringLiteral("Software\\QOR\\TEMLOR\\Colors"));
    ASSERT_TRUE(colors.isValidPath());
    // The key is made by the first write.
    EXPECT_FALSE(colors.keyExists());
    colors.writeDword(QStringLiteral("Hintergrund"), 0x00FF00);
    colors.writeString(QStringLiteral("Text"), QStringLiteral("a, b"));
    EXPECT_TRUE(colors.keyExists());
    EXPECT_EQ(colors.readDword(QStringLiteral("Hintergrund")).value_or(0), 0x00FF00u);
    // A value is not read back as another kind: a DWORD asked for as a string gives nothing.
    EXPECT_FALSE(colors.readString(QStringLiteral("Hintergrund")).has_value());
    EXPECT_FALSE(colors.readDword(QStringLiteral("Text")).has_value());
    EXPECT_EQ(colors.readString(QStringLiteral("Text")).value_or(QString()), QStringLiteral("a, b"));
    EXPECT_EQ(colors.kind(QStringLiteral("Nothing")), win::RegistryKind::Missing);
    EXPECT_TRUE(QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/QOR/TEMLOR.ini")));
    // A path below Hardware is not accepted.
    EXPECT_FALSE(win::Registry(QStringLiteral("Hardware\\X")).isValidPath());
}

TEST(Library, WindowsNamesAndMissingLibraries)
{
    // Lower-cased, "lib" put before it, and ".dll" becomes ".so".
    EXPECT_EQ(win::linuxLibraryName(QStringLiteral("WBTRV32.DLL")), QStringLiteral("libwbtrv32.so"));
    EXPECT_EQ(win::linuxLibraryName(QStringLiteral("capi2032.dll")), QStringLiteral("libcapi2032.so"));
    win::Library lib;
    EXPECT_FALSE(lib.load(QStringLiteral("NOSUCHLIB.DLL")));
    EXPECT_FALSE(lib.errorString().isEmpty());
    EXPECT_EQ(lib.resolve("x"), nullptr);
    // loadFile takes a Linux file name as it stands.
    ASSERT_TRUE(lib.loadFile(QStringLiteral("libz.so.1")));
    EXPECT_NE(lib.resolve("adler32"), nullptr);
    EXPECT_EQ(lib.resolve("no_such_entry"), nullptr);
}
