// The medium factory and the newest-archive rule.
#include "transfer/transfermedium.h"

#include "tests/support/testenv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QIODevice>

#include <gtest/gtest.h>

namespace {

class NullMedium : public TTransferMedium
{
public:
    explicit NullMedium(const QString &initial) : TTransferMedium(initial), parameter(initial) {}
    QString parameter;
    bool GetRemoveable() override { return false; }
    qint64 GetFreeSpace() override { return 0; }
    QString GetParm() override { return parameter; }
    void SetParm(const QString &) override {}
    QString GetCaption() override { return QStringLiteral("Null"); }
    void GetMediumNames(QString &, QString &) override {}
    void ConfigStart(QWidget *) override {}
    bool ConfigValidate(bool) override { return true; }
    void ConfigEnd(bool) override {}
    std::unique_ptr<QIODevice> CreateStream(QString &, bool) override { return nullptr; }
    bool InsertMedium(int) override { return true; }
};

void touch(const QString &name, const QDateTime &time)
{
    const QString path = testenv::driveC() + QStringLiteral("/arch/") + name;
    ASSERT_TRUE(testenv::writeFile(path, "x"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

TEST(TMediumFactory, RegistersByCodeAndCreatesOnFirstUse)
{
    TMediumFactory factory;
    factory.RegisterMedium(QStringLiteral("WMEDIUM"), QStringLiteral("Wechselmedium"), QStringLiteral("a"),
                           mediumClass<NullMedium>);
    factory.RegisterMedium(QStringLiteral("wmedium"), QStringLiteral("zweimal"), QStringLiteral("b"),
                           mediumClass<NullMedium>);
    factory.RegisterMedium(QStringLiteral("NMEDIUM"), QStringLiteral("Netz"), QString(), mediumClass<NullMedium>);
    ASSERT_EQ(factory.GetCount(), 2);
    EXPECT_EQ(factory.GetCode(1), "NMEDIUM");
    EXPECT_EQ(factory.GetCaption(0), "Wechselmedium");
    TTransferMedium *medium = factory.GetMedium(QStringLiteral("wMedium"));
    EXPECT_EQ(medium->GetParm(), "a");
    EXPECT_EQ(factory.GetMedium(QStringLiteral("WMEDIUM")), medium);
    try {
        factory.GetMedium(QStringLiteral("CAPI"));
        FAIL();
    } catch (const EMediumFactoryError &e) {
        EXPECT_EQ(e.message(), "Unbekanntes Medium: CAPI");
    }
    factory.Clear();
    EXPECT_EQ(factory.GetCount(), 0);
}

TEST(FindNewestArchive, PicksTheNewestArchiveFile)
{
    const QDateTime t0(QDate(2024, 3, 1), QTime(10, 0));
    touch(QStringLiteral("INST001.SAR"), t0);
    touch(QStringLiteral("INST001.zip"), t0.addSecs(60));
    touch(QStringLiteral("INST001.TXT"), t0.addSecs(600));
    QString path, format;
    ASSERT_TRUE(FindNewestArchive(QStringLiteral("c:\\arch\\INST001.*"), path, format));
    EXPECT_EQ(path, "c:\\arch\\INST001.zip");
    EXPECT_EQ(format, "ZIP");

    touch(QStringLiteral("INST002.UEB"), t0);
    ASSERT_TRUE(FindNewestArchive(QStringLiteral("c:\\arch\\INST002.*"), path, format));
    EXPECT_EQ(format, "SAR");

    touch(QStringLiteral("INST003.TXT"), t0);
    path = QStringLiteral("old");
    EXPECT_FALSE(FindNewestArchive(QStringLiteral("c:\\arch\\INST003.*"), path, format));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(format.isEmpty());

    // Equal times: the first by name. Times from 2044 on are still newer (compared unsigned).
    touch(QStringLiteral("INST004.ZIP"), t0);
    touch(QStringLiteral("INST004.SAR"), t0);
    ASSERT_TRUE(FindNewestArchive(QStringLiteral("c:\\arch\\INST004.*"), path, format));
    EXPECT_EQ(path, "c:\\arch\\INST004.SAR");
    touch(QStringLiteral("INST004.UEB"), QDateTime(QDate(2050, 1, 1), QTime(0, 0)));
    ASSERT_TRUE(FindNewestArchive(QStringLiteral("c:\\arch\\INST004.*"), path, format));
    EXPECT_EQ(path, "c:\\arch\\INST004.UEB");

    // The extension is one name read one way: ".zıp" (dotless i) is ".ZIP" as Windows compares names, so the
    // file is taken as an archive and read as a ZIP archive, not in the own format.
    touch(QStringLiteral("INST006.SAR"), t0);
    touch(QStringLiteral("INST006.z\u0131p"), t0.addSecs(60));
    ASSERT_TRUE(FindNewestArchive(QStringLiteral("c:\\arch\\INST006.*"), path, format));
    EXPECT_EQ(path, QStringLiteral("c:\\arch\\INST006.z\u0131p"));
    EXPECT_EQ(format, "ZIP");

    // A directory that ends in a backslash gets no second one.
    ASSERT_TRUE(FindNewestArchive(QStringLiteral("c:\\arch\\INST001.S*"), path, format));
    EXPECT_EQ(path, "c:\\arch\\INST001.SAR");

    // A name that holds a backslash (another user's, on a disk that allows it) is no name on Windows: joined to
    // its folder it would name another file ("c:\anders.ZIP" here).
    touch(QStringLiteral("INST005.SAR"), t0);
    touch(QStringLiteral("INST005.\\..\\..\\anders.ZIP"), t0.addSecs(60));
    ASSERT_TRUE(testenv::writeFile(testenv::driveC() + QStringLiteral("/anders.ZIP"), "x"));
    ASSERT_TRUE(FindNewestArchive(QStringLiteral("c:\\arch\\INST005.*"), path, format));
    EXPECT_EQ(path, "c:\\arch\\INST005.SAR");

    // A folder of an archive's name is no archive, however new.
    touch(QStringLiteral("INST007.SAR"), t0);
    ASSERT_TRUE(QDir().mkpath(testenv::driveC() + QStringLiteral("/arch/INST007.ZIP"))); // made now: newer
    ASSERT_TRUE(FindNewestArchive(QStringLiteral("c:\\arch\\INST007.*"), path, format));
    EXPECT_EQ(path, "c:\\arch\\INST007.SAR");
}
