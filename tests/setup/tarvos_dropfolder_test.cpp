// The program run by a user of the station whose installation folder is root's, one that everybody may write
// into and pass through but not read (a drop folder): the archive is restored there as anywhere else, and
// SETUP.EXE is started, runnable by whoever may read it.
#include "tests/setup/tarvosstation.h"
#include "tests/support/shopuser.h"
#include "tests/support/zipwriter.h"

#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using tarvos::test::SarWriter;
using tarvos::test::SetupScript;

struct DropFolderRun
{
    const char *name;
    bool zip;
};

class TarvosDropFolder : public tarvos::test::TarvosStation, public ::testing::WithParamInterface<DropFolderRun>
{
};

// The mode of the Linux file `path`.
mode_t modeOf(const QString &path)
{
    struct stat st = {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST_P(TarvosDropFolder, RestoresThereAndStartsTheSetup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the installation folder is root's: the run acts as another user, which needs root";
    // Seventeen folders of a file each: one more than the run holds open at a time.
    SarWriter sar;
    tarvos::test::ZipWriter zip;
    QStringList expected{QStringLiteral("INSTALL/SETUP.EXE ") + QString::number(SetupScript.size())};
    sar.addFile("INSTALL", "SETUP.EXE", SetupScript);
    zip.add("INSTALL/SETUP.EXE", SetupScript);
    for (int i = 0; i < 17; ++i) {
        const QByteArray folder = "D" + QByteArray::number(i).rightJustified(3, '0');
        sar.addFile("INSTALL\\" + folder, "DATEN.DAT", folder);
        zip.add("INSTALL/" + folder + "/DATEN.DAT", folder);
        expected.append(QStringLiteral("INSTALL/%1/DATEN.DAT 4").arg(QString::fromLatin1(folder)));
    }
    expected.sort();
    const QString archive =
        c + (GetParam().zip ? QStringLiteral("/transfer/INST001.ZIP") : QStringLiteral("/transfer/INST001.SAR"));
    ASSERT_TRUE(testenv::writeFile(archive, GetParam().zip ? zip.build() : sar.build()));

    // The station is the shop's user's, but for its installation folder.
    ASSERT_TRUE(testenv::letTheShopThrough());
    QDirIterator own(testenv::root() + QStringLiteral("/home"), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    QStringList owned{c,
                      c + QStringLiteral("/zub"),
                      c + QStringLiteral("/zub/STATEMP"),
                      c + QStringLiteral("/transfer"),
                      c + QStringLiteral("/temlor.ini"),
                      archive,
                      testenv::root() + QStringLiteral("/home")};
    while (own.hasNext())
        owned.append(own.next());
    for (const QString &path : std::as_const(owned))
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), testenv::ShopUser, testenv::ShopGroup), 0)
            << path.toStdString();
    const QString install = c + QStringLiteral("/zub/INSTALL");
    ASSERT_EQ(::chmod(QFile::encodeName(install).constData(), 0733), 0);

    TarvosRun run(/*batch=*/true, testenv::ShopUser, testenv::ShopGroup);
    // The transfer folder, then "Weiter" (no pictures: the user may not write where they go).
    run.send(QStringLiteral("click ") + menuButton(QStringLiteral("TRANSFER")));
    run.send(QStringLiteral("click edtTransferDir"));
    run.send(QStringLiteral("type c:\\transfer"));
    run.send(QStringLiteral("click sbtnNext"));
    ASSERT_EQ(run.finish(), 0) << run.errorOutput.toStdString();
    EXPECT_EQ(marker(), QStringLiteral("gestartet\n") + install + QLatin1Char('\n'));
    ASSERT_EQ(::chmod(QFile::encodeName(install).constData(), 0755), 0);
    EXPECT_EQ(tree(QStringLiteral("INSTALL")), expected);
    // Made under the test's umask, and runnable by whoever may read it.
    const mode_t umask = ::umask(0);
    ::umask(umask);
    const mode_t made = 0666 & ~umask;
    EXPECT_EQ(modeOf(install + QStringLiteral("/SETUP.EXE")), made | (made & 0444) >> 2);
}

INSTANTIATE_TEST_SUITE_P(Tarvos, TarvosDropFolder,
                         ::testing::Values(DropFolderRun{"OwnFormat", false}, DropFolderRun{"Zip", true}),
                         [](const auto &row) { return std::string(row.param.name); });
