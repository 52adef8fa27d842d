// The main data module: registrations, the target file system and the two ways a restore fails.
#include "tests/setup/setupstation.h"

#include "general/filesystem/appexec.h"
#include "general/filesystem/filesystemfactory.h"
#include "general/foundation/qorprogramm.h"
#include "general/records/foreignkey.h"
#include "general/records/recvdatamenge.h"
#include "tests/support/sarwriter.h"
#include "transfer/capiconnectmedium.h"

#include <QDir>
#include <QGuiApplication>

namespace {

using TarvexMain_ = SetupStation;

// TarvexMainCreate has already run once while makeProgram built the module. A second call must not
// register anything twice: the factory still holds exactly four media, in the order WMEDIUM,
// NMEDIUM, TRANSFER, CAPI, and the file system factory holds one "zub" entry.
TEST_F(TarvexMain_, RegistersTheMediaAndZubOnceEach)
{
    makeProgram();
    main->TarvexMainCreate(); // a second OnCreate
    TMediumFactory *media = main->MFactory;
    // The count is checked before codes 0 to 3 are read, so a missing or extra registration stops
    // the test here rather than reading past the end.
    ASSERT_EQ(media->GetCount(), 4);
    const QStringList codes = {media->GetCode(0), media->GetCode(1), media->GetCode(2), media->GetCode(3)};
    EXPECT_EQ(codes, (QStringList{QStringLiteral("WMEDIUM"), QStringLiteral("NMEDIUM"), QStringLiteral("TRANSFER"),
                                  QStringLiteral("CAPI")}));
    EXPECT_EQ(media->GetCaption(0), QStringLiteral("Wechselmedium (Diskette/Jaz/Zip/CD/DVD)"));
    EXPECT_EQ(media->GetCaption(1), QStringLiteral("Netz"));
    EXPECT_EQ(media->GetCaption(2), QStringLiteral("Transferverzeichnis"));
    EXPECT_EQ(media->GetCaption(3), QStringLiteral("ISDN"));
    // No INSTALL key: its default "\INSTALL" lies under "zubroot", so "zub" is the parent of c:\INSTALL.
    EXPECT_EQ(main->FSFactory->registrations(), QStringList{QStringLiteral("zub=c:\\INSTALL\\..")});
    // The ISDN medium, found without regard to case.
    EXPECT_NE(dynamic_cast<TCapiConnectMedium *>(media->GetMedium(QStringLiteral("capi"))), nullptr);
}

// This test never calls makeProgram, so every registration checked here comes from
// startTarvosServices in SetUp alone, not from the data module.
TEST_F(TarvexMain_, EveryDomainsDefinitionsAreRegisteredWhileTheProgramRuns)
{
    // The services have started as the program starts them: one definition of each domain, by its receive code.
    const struct
    {
        const char *className;
        const char *code;
    } definitions[] = {
        {"Tabkzfile", "ABKZ"}, {"Tartifile", "ARTI"}, {"Tcnctfile", "CNCT"}, {"Tbelifile", "BELI"},
        {"Tbankfile", "BANK"}, {"Tagrsmsg", "AGRS"},  {"Tadrfile", "ADRE"},  {"Tbvdfile", "BVDA"},
        {"TAuftfile", "AUFT"}, {"TLdfile", "LAND"},   {"Tabfile", "ABVK"},   {"Tggfile", "GRGA"},
        {"Tfilafile", "FILA"}, {"Tfidefile", "FIDE"},
    };
    for (const auto &d : definitions) {
        SCOPED_TRACE(d.className);
        // Each entry is looked up by its class name. Its Kennungen must equal the receive code,
        // and an instance created from the entry's class name must report that same code, so the
        // registration table and the class agree.
        const TRecvInformation *entry = RecvClasses().Find(QString::fromLatin1(d.className));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Kennungen, QString::fromLatin1(d.code));
        // The unique_ptr frees each created instance at the end of its iteration.
        std::unique_ptr<TRecvDataMenge> instance(RecvClasses().CreateInstance(entry->Klasse.Name));
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->GetRecvKennung(), QString::fromLatin1(d.code));
    }
    EXPECT_GT(ForeignKeyLinks().ChildLinkCount(QStringLiteral("TLgfile")), 0); // languages refer to countries

    // The end removes them all; the next start enters them again.
    stopTarvosServices();
    EXPECT_EQ(RecvClasses().Count(), 0);
    EXPECT_EQ(ForeignKeyLinks().ChildLinkCount(QStringLiteral("TLgfile")), 0);
    // The services are started again before the test ends because TearDown calls
    // stopTarvosServices once more.
    startTarvosServices();
    EXPECT_NE(RecvClasses().Find(QStringLiteral("TLdfile")), nullptr);
}

// The archive's only file carries a wrong checksum. ExecuteInst must throw TARVUEB.24 with
// ExecuteInst as the only trace entry and one parameter holding the reason, and it must leave no
// process started, no override cursor and a nonzero exit code.
TEST_F(TarvexMain_, AFailedRestoreRecordsMessage24WithItsReasonAndStartsNothing)
{
    const QString c = testenv::driveC();
    QDir().mkpath(c + QStringLiteral("/INSTALL"));
    tarvos::test::SarWriter w;
    w.addFile("INSTALL", "SETUP.EXE", "#!/bin/sh\n").sum = 1; // wrong Adler-32 sum
    ASSERT_TRUE(testenv::writeFile(c + QStringLiteral("/tr/INST001.SAR"), w.build()));
    makeProgram();
    // The directory is given in the drive-letter form the medium takes. It names the same
    // directory the archive was written to under testenv::driveC().
    main->MFactory->GetMedium(QStringLiteral("TRANSFER"))->SetParm(QStringLiteral("c:\\tr"));
    main->MediumCode = QStringLiteral("TRANSFER");

    EXPECT_THROW(main->ExecuteInst(), EQORException);
    EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("TARVUEB"));
    EXPECT_EQ(GlobalInfo->Number(), 24);
    EXPECT_EQ(GlobalInfo->Trace(), QStringList{QStringLiteral("TTarvexMain.ExecuteInst")});
    ASSERT_EQ(GlobalInfo->Params().Count(), 1);
    // The text has to start with the message line and also be longer than it, so the reason from
    // the single parameter follows the CR LF.
    EXPECT_TRUE(GlobalInfo->GetMessageText().startsWith(QStringLiteral("Fehler: TARVUEB.24\r\n")));
    EXPECT_GT(GlobalInfo->GetMessageText().size(), QStringLiteral("Fehler: TARVUEB.24\r\n").size());
    EXPECT_EQ(main->AppExec->ProcessId(), 0);              // SETUP.EXE was not started
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); // the cursor is back
    EXPECT_NE(QORProgramm->ExitCode, 0);
}

// An empty directory holds no archive, so the medium raises TRANSFER.101 itself. ExecuteInst
// passes that message on unchanged: it does not replace it with 24 and does not add itself to the
// trace.
TEST_F(TarvexMain_, AMessageOfTheMediumIsRaisedAgainInsteadOfMessage24)
{
    QDir().mkpath(testenv::driveC() + QStringLiteral("/leer"));
    makeProgram();
    main->MFactory->GetMedium(QStringLiteral("TRANSFER"))->SetParm(QStringLiteral("c:\\leer"));
    main->MediumCode = QStringLiteral("TRANSFER");

    EXPECT_THROW(main->ExecuteInst(), EQORException);
    EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("TRANSFER"));
    EXPECT_EQ(GlobalInfo->Number(), 101);
    EXPECT_FALSE(GlobalInfo->Trace().contains(QStringLiteral("TTarvexMain.ExecuteInst")));
    EXPECT_EQ(main->AppExec->ProcessId(), 0);
    // The override cursor is removed on this path as well as on the checksum failure.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
