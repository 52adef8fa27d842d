// The file-system factory: codes without regard to case, first registration wins, creation on first use,
// ownership, and a failed creation that leaves the slot empty for the next try.
#include "general/filesystem/filesystemfactory.h"

#include "general/filesystem/stdfilesystem.h"
#include "general/foundation/qorinfo.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Counts its instances, to see when the factory frees them.
class CountedFileSystem : public TStdFileSystem
{
public:
    explicit CountedFileSystem(const QString &root) : TStdFileSystem(root) { ++alive; }
    ~CountedFileSystem() override { --alive; }
    static inline int alive = 0;
};

} // namespace

TEST(TFileSystemFactory, RegistersByCodeAndCreatesOnFirstUse)
{
    QDir().mkpath(testenv::driveC() + QStringLiteral("/first"));
    QDir().mkpath(testenv::driveC() + QStringLiteral("/second"));
    {
        TFileSystemFactory factory;
        factory.RegisterFileSystem(QStringLiteral("zub"), QStringLiteral("Zubehör"), QStringLiteral("c:\\first"),
                                   &fileSystemClass<CountedFileSystem>);
        factory.RegisterFileSystem(QStringLiteral("ZUB"), QStringLiteral("Anders"), QStringLiteral("c:\\second"),
                                   &fileSystemClass<TStdFileSystem>);
        EXPECT_EQ(factory.registrations(), QStringList{QStringLiteral("zub=c:\\first")});
        EXPECT_EQ(factory.captions(), QStringList{QStringLiteral("Zubehör")});
        EXPECT_EQ(CountedFileSystem::alive, 0); // nothing created before it is asked for

        TVirtualFileSystem *fs = factory.GetFileSystem(QStringLiteral("Zub"));
        ASSERT_NE(dynamic_cast<CountedFileSystem *>(fs), nullptr);                         // the first class ...
        EXPECT_EQ(static_cast<TStdFileSystem *>(fs)->root(), QStringLiteral("c:\\first")); // ... and parameter
        EXPECT_EQ(factory.GetFileSystem(QStringLiteral("ZUB")), fs);
        EXPECT_EQ(CountedFileSystem::alive, 1);

        try {
            factory.GetFileSystem(QStringLiteral("abc"));
            FAIL();
        } catch (const EFSFactoryError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Unbekanntes Filesystem: abc"));
        }
        factory.Clear();
        EXPECT_EQ(CountedFileSystem::alive, 0);
        EXPECT_THROW(factory.GetFileSystem(QStringLiteral("zub")), EFSFactoryError);

        factory.RegisterFileSystem(QStringLiteral("zub"), QString(), QStringLiteral("c:\\first"),
                                   &fileSystemClass<CountedFileSystem>);
        factory.GetFileSystem(QStringLiteral("zub"));
        EXPECT_EQ(CountedFileSystem::alive, 1);
    }
    EXPECT_EQ(CountedFileSystem::alive, 0); // the factory's end frees what it made
}

TEST(TFileSystemFactory, FailedCreationIsTriedAgain)
{
    TFileSystemFactory factory;
    factory.RegisterFileSystem(QStringLiteral("a"), QString(), QStringLiteral("c:\\other"),
                               &fileSystemClass<TStdFileSystem>);
    factory.RegisterFileSystem(QStringLiteral("zub"), QString(), QStringLiteral("c:\\later"),
                               &fileSystemClass<TStdFileSystem>);
    EXPECT_THROW(factory.GetFileSystem(QStringLiteral("zub")), EQORException); // the root is missing
    EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("STDFS"));
    EXPECT_EQ(GlobalInfo->Number(), 1000);
    EXPECT_EQ(GlobalInfo->File(), QStringLiteral("c:\\later"));
    EXPECT_EQ(GlobalInfo->Trace(), QStringList{QStringLiteral("TStdFileSystem.Create")});
    GlobalInfo->Clear();
    QDir().mkpath(testenv::driveC() + QStringLiteral("/Later"));
    TVirtualFileSystem *fs = factory.GetFileSystem(QStringLiteral("zub"));
    ASSERT_NE(fs, nullptr);
    EXPECT_EQ(factory.GetFileSystem(QStringLiteral("zub")), fs);
}
