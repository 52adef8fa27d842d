// Names compared as Windows compares them: each unit upper-cased on its own, nothing folded into another.
#include "platform/win/folderindex.h"
#include "platform/win/winname.h"

#include "tests/support/shopuser.h"
#include "tests/support/testenv.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct NamePair
{
    const char *a;
    const char *b;
    bool same;
};

TEST(WinName, NamesAreOneWhereWindowsTakesThemForOne)
{
    const NamePair pairs[] = {
        {"k.txt", "K.TXT", true},
        {"straße", "STRAßE", true},
        {"Ärger.dat", "ärger.DAT", true},
        // What Windows upper-cases to one letter, whatever Unicode's folding says.
        {"\u0131", "I", true},      // dotless i
        {"\u017F", "S", true},      // long s
        {"\u00B5", "\u03BC", true}, // micro sign and mu
        {"\u01C5", "\u01C6", true}, // title-case and lower-case dz with caron
        // Upper case already: names of their own, where folding would make them one.
        {"\u212A.TXT", "K.TXT", false}, // Kelvin sign
        {"\u212A.TXT", "k.txt", false},
        {"\u2126", "\u03A9", false}, // Ohm sign and omega
        {"\u1E9E", "\u00DF", false}, // capital and small sharp s
        {"\u00DF", "SS", false},     // no letter becomes two
        {"\u0130", "i", false},      // capital I with dot
        // Letters outside the basic plane keep their case: each half of the pair stands for itself.
        {"\U00010400", "\U00010428", false}, // Deseret capital and small long i
        {"\U00010400", "\U00010400", true},
        {"a", "a ", false},
        {"", "", true},
    };
    for (const NamePair &p : pairs) {
        const QString a = QString::fromUtf8(p.a), b = QString::fromUtf8(p.b);
        SCOPED_TRACE(std::string(p.a) + " / " + p.b);
        EXPECT_EQ(win::sameName(a, b), p.same);
        EXPECT_EQ(win::sameName(b, a), p.same);
        EXPECT_EQ(win::nameKey(a) == win::nameKey(b), p.same);
        EXPECT_EQ(win::nameKey(a).size(), a.size());
    }
}

TEST(WinName, WildcardsOfListings)
{
    const NamePair cases[] = {
        {"INST001.SAR", "INST001.*", true},
        {"inst001.sar", "INST001.*", true},
        {"INST001", "*.*", true},
        {"INST001.SAR", "INST00?.SAR", true},
        {"INST001.SAR", "INST0?.SAR", false},
        {"A.B.C", "*.C", true},
        {"A.B.C", "*.B", false},
        {"abc", "a*b*c", true},
        {"abxbc", "a*bc", true},
        {"ab", "a*b*c", false},
        {"", "*", true},
        {"x", "", false},
        {"\u212A.SAR", "K.*", false},
        {"\u0131.SAR", "I.*", true},
    };
    for (const NamePair &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " ~ " + c.b);
        EXPECT_EQ(win::matchesWildcard(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.same);
    }
}

TEST(WinName, AFolderAnswersANameAsWindowsWould)
{
    // "K.TXT" is there: the Kelvin sign names another file, "k.txt" this one; as the index has them too.
    const QString dir = testenv::root() + QStringLiteral("/namen");
    ASSERT_TRUE(testenv::writeFile(dir + QStringLiteral("/K.TXT"), "k"));
    ASSERT_TRUE(testenv::writeFile(dir + QStringLiteral("/\u0130.TXT"), "dotted"));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(dir).constData(), &st), 0);
    for (int round = 0; round < 2; ++round) { // the first question reads the folder, the second asks its index
        SCOPED_TRACE(round);
        EXPECT_EQ(win::entryName(dir, st, QStringLiteral("k.txt")), QStringLiteral("K.TXT"));
        EXPECT_EQ(win::entryName(dir, st, QStringLiteral("\u212A.TXT")), std::nullopt);
        EXPECT_EQ(win::entryName(dir, st, QStringLiteral("i.txt")), std::nullopt);
        EXPECT_EQ(win::entryName(dir, st, QStringLiteral("\u0130.txt")), QStringLiteral("\u0130.TXT"));
    }
}

TEST(WinName, AFolderThatMayNotBeReadIsReadOnceItMayBe)
{
    // A drop folder (root's, which others may write and pass; where the test is not root, one of the user's own
    // that he may not read either) answers names only as they are spelt there. Once it may be read, it is read.
    const QString dir = testenv::root() + QStringLiteral("/ablage");
    ASSERT_TRUE(testenv::writeFile(dir + QStringLiteral("/K.TXT"), "k"));
    const bool root = ::geteuid() == 0;
    const auto setMode = [&](mode_t mode) { return ::chmod(QFile::encodeName(dir).constData(), mode) == 0; };
    ASSERT_TRUE(::chmod(QFile::encodeName(testenv::root()).constData(), 0711) == 0);
    const auto ask = [&](const char *name) {
        const testenv::ActingAs user(testenv::ShopUser, testenv::ShopGroup);
        struct stat st;
        EXPECT_EQ(::stat(QFile::encodeName(dir).constData(), &st), 0);
        return win::entryName(dir, st, QString::fromLatin1(name));
    };
    ASSERT_TRUE(setMode(root ? 0733 : 0333));
    EXPECT_EQ(ask("K.TXT"), QStringLiteral("K.TXT"));
    EXPECT_EQ(ask("k.txt"), std::nullopt); // refused its listing
    ASSERT_TRUE(setMode(0755));
    EXPECT_EQ(ask("k.txt"), QStringLiteral("K.TXT"));
}

} // namespace
