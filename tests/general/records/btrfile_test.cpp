// TBtrFile through the real engine library: create, open, structure check, status check, writing, deleting,
// the key-free test, posting without a posting object, and the status-22 update that keeps its tail.
#include "btrfiletest.h"

#include "general/records/btrstream.h"
#include "general/records/recvmsg.h"

#include <QWidget>

#include <cstring>

namespace {

// The Stat result of an open file: its create specification as stored.
QByteArray statOf(TBtrFile &f)
{
    std::vector<std::uint8_t> data(4096), key(256);
    std::uint16_t length = 4096;
    // Operation 15 runs on the file's own position block with key number 0. The length goes in as
    // the data buffer size and comes back as the byte count the engine filled, which then cuts the
    // returned QByteArray.
    EXPECT_EQ(BtrCall(15, f.PositionBlock.data(), data.data(), length, key.data(), 0), 0);
    return QByteArray(reinterpret_cast<const char *>(data.data()), length);
}

// These are the bytes the definition handed over at OpenNew, so comparing them with statOf shows
// whether the file was created exactly as specified.
QByteArray specOf(const TBtrFile &f)
{
    return QByteArray(reinterpret_cast<const char *>(f.CreateSpec), f.CreateSpecLength);
}

} // namespace

// Construction alone sets the definition up: field and key segment buffers sized for three fields
// and two keys. The path is built from DatenGruppe and the file name, and it is compared
// lowercased so the case of drive and directory does not matter.
TEST_F(FileTest, ConstructionBindsFieldsKeysAndPath)
{
    TParentfile f;
    EXPECT_EQ(f.KeyNr, 0);
    EXPECT_EQ(f.ReportMode, 1);
    EXPECT_EQ(f.FeldPuffer.size(), 3u);
    ASSERT_EQ(f.KeySegmente.size(), 2u);
    EXPECT_EQ(f.KeySegmente[0].size(), 1u);
    EXPECT_EQ(f.FullPath.toLower(), QStringLiteral("c:\\stadata\\parentfile.bt"));
    EXPECT_EQ(f.GetRecvKennung(), QStringLiteral("LAND"));
}

TEST_F(FileTest, EveryFixtureIsCreatedWithItsSpecificationAndOpensAgain)
{
    TParentfile parent;
    TChildfile child;
    TVarfile var(nullptr, 7, 60);
    for (TBtrFile *f : std::initializer_list<TBtrFile *>{&parent, &child, &var}) {
        SCOPED_TRACE(f->ClassName().toStdString());
        // SetUp gives a fresh data directory, so no fixture file may exist yet.
        EXPECT_FALSE(win::fileExists(f->FullPath));
        f->OpenNew(-1);
        EXPECT_EQ(f->Status, 0);
        EXPECT_TRUE(win::fileExists(f->FullPath));
        // The engine's stored specification must equal the definition's byte for byte, including
        // the zero-filled bytes.
        EXPECT_EQ(statOf(*f), specOf(*f));
        f->close();
        f->open(-1);
        EXPECT_EQ(f->Status, 0);
        // A file reopened after its own create must pass the structure check.
        EXPECT_TRUE(f->StrukturPruefen());
        f->close();
    }
}

// With the default ReportMode 1 the failed open raises. With 0 it only records status 12.
TEST_F(FileTest, OpenOfAMissingFileReportsStatus12AsOpenFailure)
{
    TParentfile f;
    EXPECT_TRUE(raises([&] { f.open(-1); }));
    EXPECT_EQ(f.Status, 12);
    EXPECT_EQ(f.ErrorNummer, 101);
    EXPECT_EQ(f.ErrorDatei, f.FullPath);
    f.close(); // the failed open still counts; closing an unopened file is quiet
    // Closing resets Status, which the failed open had left at 12.
    EXPECT_EQ(f.Status, 0);

    f.ReportMode = 0;
    EXPECT_FALSE(raises([&] { f.open(-1); }));
    EXPECT_EQ(f.Status, 12);
}

// The inner block writes one record and lets that definition go out of scope. The same file is
// then opened again with OpenBehaviour 1.
TEST_F(FileTest, ReplacingCreateEmptiesTheFile)
{
    {
        TParentfile f;
        f.OpenNew(-1);
        putParent(f, "DE", "Deutsch", 1);
    }
    TParentfile f;
    f.OpenBehaviour = 1;
    f.TDataMenge::open(0);
    EXPECT_EQ(f.Status, 0);
    // Status 9 from get_first on an open file means no record survived the replacing create.
    EXPECT_FALSE(f.get_first());
    EXPECT_EQ(f.Status, 9);
}

TEST_F(FileTest, OpenModeOfTemporaryGroups)
{
    // This is static because the hook is a captureless lambda, so it can convert to the
    // BtrCallEntry function pointer. It is cleared because a static outlives one run.
    static std::vector<std::uint8_t> keyNumbers;
    keyNumbers.clear();
    const BtrCallEntry engine =
        setBtrCallEntry([](std::uint16_t op, void *pos, void *data, std::uint32_t *len, void *key, std::uint8_t kl,
                           std::uint8_t kn, void *id) -> std::int16_t {
            if (op == 0)
                keyNumbers.push_back(kn);
            return BTRCALLID(op, pos, data, len, key, kl, kn, id);
        });
    // Only the two temporary groups are expected to open with key number 255. The regular STADATA
    // group opens with 0.
    for (const char *group : {"Statemp", "MDEDATA", "STADATA"}) {
        TParentfile f;
        f.DatenGruppe = QString::fromLatin1(group);
        // A missing file must not raise here, because only the open call's key number is of
        // interest.
        f.ReportMode = 0;
        f.open(-1);
    }
    // The previous entry is put back, with nullptr passed when it was BTRCALLID itself.
    setBtrCallEntry(engine == &BTRCALLID ? nullptr : engine);
    EXPECT_EQ(keyNumbers, (std::vector<std::uint8_t>{255, 255, 0}));
}

// The file is created with the correct specification first. Each case then changes bytes of a
// fresh definition's expected specification, so the check at open sees exactly that mismatch.
TEST_F(FileTest, StructureMismatchesGiveTheirSubStatus)
{
    {
        TParentfile f;
        f.OpenNew(-1);
    }
    struct Case
    {
        const char *what;
        int offset; // byte of the expected specification changed
        std::uint16_t value;
        int subStatus;
        bool deep = false;
        int offset2 = -1; // a second byte changed, or none
        std::uint16_t value2 = 0;
    } cases[] = {
        {"record length", 0, 19, 2},
        {"number of keys", 4, 3, 3},
        {"record length and number of keys: the later mismatch counts", 0, 19, 3, false, 4, 3},
        {"record length and key length", 0, 19, 5, false, 18, 4},
        {"position of the first segment", 16, 2, 4},
        {"key length", 18, 4, 5},
        {"modifiable flag", 36, 0x101, 51},
        {"duplicates flag", 36, 0x102, 52},
        {"case-insensitive flag, plain check", 20, 0x500, 0},
        {"case-insensitive flag, deep check", 20, 0x500, 6, true},
        {"extended type, deep check", 26, 14, 7, true},
        {"binary flag reads as unsigned binary", 20, 0x004, 7, true},
    };
    // Offsets follow FixtureFile::spec: 0 is record length and 4 is key count. 16, 18, 20 and 26
    // are position, length, flags and extended type of segment 0, and 36 holds the flags of
    // segment 1. Those flags are stored as 0x103; dropping 0x2 gives sub-status 51 and dropping
    // 0x1 gives 52.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TParentfile f;
        // Each value is written low byte first, so 0x101 becomes 0x01, 0x01 at offset and offset +
        // 1.
        f.specBytes[std::size_t(c.offset)] = std::uint8_t(c.value);
        f.specBytes[std::size_t(c.offset) + 1] = std::uint8_t(c.value >> 8);
        if (c.offset2 >= 0) {
            f.specBytes[std::size_t(c.offset2)] = std::uint8_t(c.value2);
            f.specBytes[std::size_t(c.offset2) + 1] = std::uint8_t(c.value2 >> 8);
        }
        f.ReportMode = 0;
        f.DeepStructureCheck = c.deep;
        f.open(0);
        // Sub-status 0 stands for no mismatch, so Status and ErrorNummer stay 0. Any mismatch is
        // status 504 with error number 101.
        EXPECT_EQ(f.Status, c.subStatus ? 504 : 0);
        EXPECT_EQ(f.SubStatus, c.subStatus);
        EXPECT_EQ(f.ErrorNummer, c.subStatus ? 101 : 0);
        EXPECT_EQ(f.OpenCount(), 1); // stays open
    }
}

// In the table, ReportMode 0 does not raise. Mode 1 lets statuses 4, 9 and 43 pass on reads only.
// Mode 2 raises on those too, and its one quiet case is status 2 after a read with SatzVorhanden
// set. Status 0 raises in no case.
TEST_F(FileTest, StatusPruefenByReportMode)
{
    struct Case
    {
        int mode;
        int status;
        bool read;
        bool recordPresent;
        bool raised;
    } cases[] = {
        {0, 4, true, false, false}, {0, 9, false, false, false}, {0, 2, false, false, false},
        {1, 4, true, false, false}, {1, 9, true, false, false},  {1, 43, true, false, false},
        {1, 2, true, false, true},  {1, 4, false, false, true},  {1, 9, false, false, true},
        {2, 4, true, false, true},  {2, 9, true, false, true},   {2, 43, true, false, true},
        {2, 2, false, false, true}, {1, 0, false, false, false}, {2, 2, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " status " << c.status << " read " << c.read);
        TParentfile f;
        f.ReportMode = std::uint8_t(c.mode);
        f.Status = std::int16_t(c.status);
        f.SatzVorhanden = c.recordPresent;
        const bool raised = raises([&] { f.StatusPruefen(QStringLiteral("TBtrFile.Test"), 103, c.read); });
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(f.Status, c.status); // the status is always kept
        // Whether it raised or not, a nonzero status records the passed error number 103 and the
        // file's path.
        EXPECT_EQ(f.ErrorNummer, c.status == 0 ? 0 : 103);
        EXPECT_EQ(f.ErrorDatei, c.status == 0 ? QString() : f.FullPath);
    }
}

// get_equal on an absent key gives status 4, which ReportMode 2 turns into an exception. Its
// global info carries the error number 103, ErrorGruppe, FullPath and the method name in the
// trace.
TEST_F(FileTest, ARaisedFailureCarriesNumberGroupFileAndStatus)
{
    TParentfile f;
    f.ReportMode = 2;
    f.OpenNew(-1);
    f.kuerzel->SetKeyWert("XX");
    try {
        f.get_equal();
        FAIL() << "no exception";
    } catch (const EQORException &) {
        EXPECT_EQ(GlobalInfo->Number(), 103);
        EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("Parentfile"));
        EXPECT_EQ(GlobalInfo->File(), f.FullPath);
        EXPECT_TRUE(GlobalInfo->Trace().contains(QStringLiteral("TBtrFile.get_equal")));
        GlobalInfo->Clear();
    }
}

// Key 0 orders by KUERZEL, so AT, CH and DE come back alphabetically whatever the insert order.
TEST_F(FileTest, WriteReadUpdateDelete)
{
    TParentfile f;
    f.OpenNew(-1);
    putParent(f, "DE", "Deutsch", 49);
    putParent(f, "AT", "Österreich", 43);
    putParent(f, "CH", "Schweiz", 41);
    // Insert leaves a nonzero Position behind.
    EXPECT_NE(f.Position, 0);

    f.kuerzel->SetKeyWert("CH");
    ASSERT_TRUE(f.get_equal());
    EXPECT_EQ(f.name->GetStringWert(), QStringLiteral("Schweiz"));
    f.name->SetStringWert("Helvetia");
    f.Update();
    EXPECT_EQ(f.Status, 0);

    QStringList order;
    for (bool ok = f.get_first(); ok; ok = f.get_next())
        order << f.kuerzel->GetStringWert() + "=" + f.name->GetStringWert();
    EXPECT_EQ(order, (QStringList{"AT=Österreich", "CH=Helvetia", "DE=Deutsch"}));
    // The loop ends on get_next's status 9.
    EXPECT_EQ(f.Status, 9);

    ASSERT_TRUE(f.get_last());
    EXPECT_EQ(f.kuerzel->GetStringWert(), QStringLiteral("DE"));
    ASSERT_TRUE(f.get_previous());
    EXPECT_EQ(f.kuerzel->GetStringWert(), QStringLiteral("CH"));
    // get_again rereads the current record, which is CH after get_previous.
    ASSERT_TRUE(f.get_again());
    EXPECT_EQ(f.kuerzel->GetStringWert(), QStringLiteral("CH"));

    f.SetKeyNr(1); // by number
    ASSERT_TRUE(f.get_first());
    // Key 1 sorts by NR, and 41 is the smallest of 49, 43 and 41, so the first record is CH.
    EXPECT_EQ(f.nr->GetIntegerWert(), 41);

    // This deletes the current record, CH, and clears Position.
    f.Delete();
    EXPECT_EQ(f.Status, 0);
    EXPECT_EQ(f.Position, 0);
    int count = 0;
    for (bool ok = f.get_first(); ok; ok = f.get_next())
        ++count;
    // Two of the three remain: AT and DE.
    EXPECT_EQ(count, 2);
    // A read that found nothing leaves no position behind.
    f.ReportMode = 0;
    // ReportMode 0 keeps get_again's status 8 from raising.
    EXPECT_FALSE(f.get_again());
    EXPECT_EQ(f.Status, 8);
}

// Status 4 is quiet under the default ReportMode 1 and raised under 2; both modes keep the status.
TEST_F(FileTest, MissingKeyIsQuietInMode1AndRaisedInMode2)
{
    TParentfile f;
    f.OpenNew(-1);
    f.kuerzel->SetKeyWert("ZZ");
    EXPECT_FALSE(raises([&] { EXPECT_FALSE(f.get_equal()); }));
    EXPECT_EQ(f.Status, 4);
    f.ReportMode = 2;
    EXPECT_TRUE(raises([&] { f.get_equal(); }));
    EXPECT_EQ(f.Status, 4);
}

TEST_F(FileTest, BadKeyNumberGives6Sub1)
{
    TParentfile f;
    f.OpenNew(-1);
    f.ReportMode = 0;
    // Only keys 0 and 1 exist, so 5 gives status 6 with sub-status 1.
    f.SetKeyNr(5);
    EXPECT_FALSE(f.get_equal());
    EXPECT_EQ(f.Status, 6);
    EXPECT_EQ(f.SubStatus, 1);
    // The next read with a good key number is not taken for a failure of the key buffer.
    f.SetKeyNr(0);
    f.kuerzel->SetKeyWert("XX");
    EXPECT_FALSE(f.get_equal());
    EXPECT_EQ(f.Status, 4);
}

// On a file that was never opened, reads, the write test and the key-free test all stop with
// status 3.
TEST_F(FileTest, NotOpenGivesStatus3)
{
    TParentfile f;
    f.ReportMode = 0;
    EXPECT_FALSE(f.get_first());
    EXPECT_EQ(f.Status, 3);
    EXPECT_FALSE(f.SchreibenTesten(true));
    EXPECT_EQ(f.Status, 3);
    EXPECT_FALSE(f.KeyFrei(0));
    EXPECT_EQ(f.Status, 3);
}

TEST_F(FileTest, SetDateiNameWhileOpenKeepsThePath)
{
    TParentfile f;
    f.OpenNew(-1);
    const QString path = f.FullPath;
    // Renaming is refused with status 505 while the file is open.
    f.SetDateiName(QStringLiteral("Other.bt"));
    EXPECT_EQ(f.Status, 505);
    EXPECT_EQ(f.FullPath, path);
}

// Key 0's segment flags carry no duplicates bit, so the second "DE" fails with status 5. Under
// mode 1 this raises, with the insert error number 104.
TEST_F(FileTest, DuplicateKeyIsReportedAsInsertFailure)
{
    TParentfile f;
    f.OpenNew(-1);
    putParent(f, "DE", "Deutsch", 49);
    EXPECT_TRUE(raises([&] { putParent(f, "DE", "Doppelt", 1); }));
    EXPECT_EQ(f.Status, 5);
    EXPECT_EQ(f.ErrorNummer, 104);
}

// The empty required KUERZEL fails before any write, so the file stays empty.
TEST_F(FileTest, FailedValidationWritesNothing)
{
    TParentfile f;
    f.OpenNew(-1);
    f.ReportMode = 0;
    putParent(f, "", "ohne Kürzel", 1); // KUERZEL is required
    EXPECT_NE(f.Status, 0);
    EXPECT_FALSE(f.get_first());
}

TEST_F(FileTest, UpdateWithAFailedEncodingLeavesTheBufferAsItWas)
{
    TParentfile f;
    f.OpenNew(-1);
    putParent(f, "DE", "Deutsch", 49);
    ASSERT_TRUE(f.get_first());
    const auto before = f.buffer;
    // Validation is off, so the failure can only come from encoding the 26-character name into its
    // 10-byte field.
    f.ValidateOnUpdate = false;
    f.ReportMode = 0;
    f.name->SetStringWert("Bundesrepublik Deutschland"); // longer than its 10 bytes: 654
    f.nr->SetIntegerWert(50);
    f.Update();
    EXPECT_NE(f.Status, 0);
    // Only the 18 record bytes are compared, and NR's new value 50 must not have reached them
    // either.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 18, f.buffer.begin()));
    ASSERT_TRUE(f.get_first());
    // The stored record still holds 49.
    EXPECT_EQ(f.nr->GetIntegerWert(), 49);
}

// KeyFrei checks a key value against the file and then puts fields, key number and position back.
// Both the unwritten name change and the KUERZEL set by the test must survive it.
TEST_F(FileTest, KeyFreiRestoresFieldsKeyAndPosition)
{
    TParentfile f;
    f.OpenNew(-1);
    putParent(f, "DE", "Deutsch", 49);
    putParent(f, "AT", "Österreich", 43);
    f.kuerzel->SetKeyWert("AT");
    ASSERT_TRUE(f.get_equal());
    const std::int32_t position = f.Position;
    f.name->SetStringWert("geändert");

    f.kuerzel->SetStringWert("FR");
    // KeyFrei looks at the key value, so the field value is copied into it first.
    f.kuerzel->WertNachKeyWert();
    // FR is not in the file; DE is.
    EXPECT_TRUE(f.KeyFrei(0));
    f.kuerzel->SetStringWert("DE");
    f.kuerzel->WertNachKeyWert();
    EXPECT_FALSE(f.KeyFrei(0));

    EXPECT_EQ(f.kuerzel->GetStringWert(), QStringLiteral("DE"));
    EXPECT_EQ(f.name->GetStringWert(), QStringLiteral("geändert"));
    EXPECT_EQ(f.KeyNr, 0);
    EXPECT_EQ(f.Position, position);
    ASSERT_TRUE(f.get_next()); // the logical position is that of "AT" again
    EXPECT_EQ(f.kuerzel->GetStringWert(), QStringLiteral("DE"));
}

// With file flags 7 the insert length drops trailing blanks but keeps the 26-byte fixed part. 26
// bytes plus 34 blanks sends 26, and 26 bytes plus "Zusatz" plus 28 blanks sends 32.
TEST_F(FileTest, BlankTruncatedInsertSendsNoTrailingBlanksButTheFixedPart)
{
    // This is static for the same reason: the hook is a captureless lambda.
    static std::vector<std::uint32_t> lengths;
    lengths.clear();
    TVarfile f(nullptr, 7, 60);
    f.OpenNew(-1);
    const BtrCallEntry engine =
        setBtrCallEntry([](std::uint16_t op, void *pos, void *data, std::uint32_t *len, void *key, std::uint8_t kl,
                           std::uint8_t kn, void *id) -> std::int16_t {
            if (op == 2)
                lengths.push_back(*len);
            return BTRCALLID(op, pos, data, len, key, kl, kn, id);
        });
    f.id->SetIntegerWert(1);
    f.text->SetStringWert("kurz");
    // This puts blanks over the 34 bytes behind the fixed part, up to the end of the 60-byte
    // record area.
    std::memset(f.buffer.data() + 26, ' ', 34);
    f.Insert();
    f.id->SetIntegerWert(2);
    std::memcpy(f.buffer.data() + 26, "Zusatz", 6);
    f.Insert();
    setBtrCallEntry(engine == &BTRCALLID ? nullptr : engine);
    EXPECT_EQ(lengths, (std::vector<std::uint32_t>{26, 32}));

    // Read back, the part behind the stored record is blanks again.
    std::memset(f.buffer.data(), 'x', 60);
    // The 'x' fill shows that the read itself restores blanks behind the 26 stored bytes.
    f.id->SetKeyWert(1);
    ASSERT_TRUE(f.get_equal());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(f.buffer.data()) + 26, 34), QByteArray(34, ' '));
}

// A 26-byte reader gets status 22 for the 5026-byte record. Its Update must rewrite the fixed part
// and keep the stored 5000-byte tail.
TEST_F(FileTest, UpdateOfARecordReadShortKeepsItsStoredTail)
{
    // Written with a long buffer: fixed part and a 5000-byte tail.
    QByteArray tail(5000, '\0');
    // The tail repeats a to z, so a shifted or cut tail shows in the comparison.
    for (int i = 0; i < tail.size(); ++i)
        tail[i] = char('a' + i % 26);
    {
        // Flags 1 means no blank truncation; the buffer is 5026 = 26 fixed bytes plus the
        // 5000-byte tail.
        TVarfile writer(nullptr, 1, 5026);
        writer.OpenNew(-1);
        writer.id->SetIntegerWert(7);
        writer.text->SetStringWert("alt");
        std::memcpy(writer.buffer.data() + 26, tail.constData(), std::size_t(tail.size()));
        writer.Insert();
        ASSERT_EQ(writer.Status, 0);
    }
    // Read with the fixed part only (status 22 accepted) and updated.
    TVarfile f;
    f.open(0);
    f.id->SetKeyWert(7);
    ASSERT_TRUE(f.get_equal());
    EXPECT_EQ(f.text->GetStringWert(), QStringLiteral("alt"));
    f.text->SetStringWert("neu");
    f.Update();
    ASSERT_EQ(f.Status, 0);

    // The whole record, read raw.
    std::vector<std::uint8_t> raw(6000);
    // ID is a 6-digit character field, so 7 is looked up as "000007".
    std::uint8_t key[6] = {'0', '0', '0', '0', '0', '7'};
    std::uint16_t length = std::uint16_t(raw.size());
    // Operation 5 reads by key 0 into a 6000-byte buffer. A returned length of 5026 shows the
    // record was not shortened.
    ASSERT_EQ(BtrCall(5, f.PositionBlock.data(), raw.data(), length, key, 0), 0);
    ASSERT_EQ(length, 5026);
    // Offsets 6 and 26 are TEXT and the tail in the 26-byte fixed layout.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(raw.data()) + 6, 3), QByteArray("neu"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(raw.data()) + 26, 5000), tail);
}

// The kinds "WR" and "RW" pass the write test. An unknown kind raises with error number 110 and
// status 6.
TEST_F(FileTest, WritingTestsByPostingKind)
{
    TParentfile f;
    f.OpenNew(-1);
    f.kuerzel->SetStringWert("DE");
    EXPECT_TRUE(f.BuchenTesten("WR"));
    EXPECT_TRUE(f.BuchenTesten("RW"));
    EXPECT_TRUE(raises([&] { EXPECT_FALSE(f.BuchenTesten("XY")); }));
    EXPECT_EQ(f.ErrorNummer, 110);
    EXPECT_EQ(f.Status, 6);
}

// Without a posting object, Buchen raises a plain Exception whose string parameters hold the
// message text. It leaves ReportMode as set and writes nothing.
TEST_F(FileTest, PostingWithoutAPostingObjectRaisesBeforeTheFileIsTouched)
{
    TParentfile f;
    f.OpenNew(-1);
    f.kuerzel->SetStringWert("DE");
    f.ReportMode = 2;
    EXPECT_THROW(f.Buchen("WR", nullptr), Exception);
    QStringList params;
    // Only string-kind parameters are collected; the message text is among them.
    for (const FormatArg &p : GlobalInfo->Params().AsArray())
        if (p.kind() == FormatArg::String)
            params << p.toString();
    EXPECT_TRUE(params.contains(QStringLiteral("Kein Buchungsobjekt registriert!"))) << params.join('|').toStdString();
    GlobalInfo->Clear();
    EXPECT_EQ(f.ReportMode, 2);
    f.ReportMode = 1;
    // An empty file shows that nothing was posted, and mode 1 keeps get_first's status 9 quiet.
    EXPECT_FALSE(f.get_first());
}

// The recording presenter is swapped in so dialogs are recorded rather than shown, and the
// previous one is put back at the end.
TEST_F(FileTest, InsertAndUpdateTestDialogsShowTheFailure)
{
    RecordingPresenter presenter;
    MessagePresenter *previous = setMessagePresenter(&presenter);
    TParentfile f;
    f.OpenNew(-1);
    QWidget form;
    f.kuerzel->SetStringWert("DE");
    EXPECT_TRUE(f.InsertTestDialog(&form));
    EXPECT_TRUE(presenter.requests.empty());

    f.kuerzel->SetStringWert(""); // required
    EXPECT_FALSE(f.InsertTestDialog(&form));
    ASSERT_EQ(presenter.requests.size(), 1u);
    // There is one request per failure, anchored to the form that was passed.
    EXPECT_EQ(presenter.requests[0].number, 663);
    EXPECT_EQ(presenter.requests[0].anchorForm, &form);
    GlobalInfo->Clear();

    f.close(); // not open: status 3
    // A null form gives a request with no anchor.
    EXPECT_FALSE(f.UpdateTestDialog(nullptr));
    ASSERT_EQ(presenter.requests.size(), 2u);
    EXPECT_EQ(presenter.requests[1].anchorForm, nullptr);
    GlobalInfo->Clear();
    setMessagePresenter(previous);
}
