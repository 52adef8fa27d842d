// The posting object: access without one, and the postings of a file through a recording posting object
// (direct path, received-record path, posting with a stream).
#include "btrfiletest.h"

#include "general/records/btrstream.h"
#include "general/records/recvmsg.h"
#include "general/records/stringdatenfeld.h"

#include <cstring>

namespace {

class RecordingPosting : public PostingObject
{
public:
    void begin(const QString &area, int &) override { calls << "begin " + area; }
    void writeMessage(const QString &code, const QString &kind, const void *) override
    {
        calls << "message " + code + " " + kind;
    }
    void writeRecord(const QString &code, const QString &kind, const void *data, int length) override
    {
        calls << QStringLiteral("record %1 %2 %3").arg(code, kind).arg(length);
        lastRecord = QByteArray(static_cast<const char *>(data), length);
    }
    void end() override { calls << "end"; }
    std::unique_ptr<QObject> stream(const QString &code, const QString &kind, TBtrStream *s) override
    {
        calls << "stream " + code + " " + kind;
        streamSize = s->Seek(0, 2);
        return std::make_unique<QObject>();
    }
    QStringList calls;
    QByteArray lastRecord;
    int streamSize = -1;
};

class PostingTest : public FileTest
{
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        SetBuchungsObjekt(&posting);
    }
    void TearDown() override
    {
        ClearBuchungsObjekt();
        FileTest::TearDown();
    }
    RecordingPosting posting;
};

} // namespace

TEST(PostingObjectAccess, NoneRegisteredRaises)
{
    ClearBuchungsObjekt();
    ClearBuchungsObjekt(); // twice: nothing happens
    try {
        GetBuchungsObjekt();
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Kein Buchungsobjekt registriert!"));
        EXPECT_EQ(e.className(), QStringLiteral("Exception"));
    }
}

TEST_F(PostingTest, DirectPostingWritesThenHandsTheRecordOn)
{
    TParentfile f;
    f.OpenNew(-1);
    f.kuerzel->SetStringWert("DE");
    f.name->SetStringWert("Deutsch");
    f.Buchen("WR", nullptr);
    EXPECT_EQ(posting.calls, (QStringList{"begin BU", "record LAND WR 18", "end"}));
    EXPECT_EQ(posting.lastRecord.left(3), QByteArray("DE "));
    f.kuerzel->SetKeyWert("DE");
    EXPECT_TRUE(f.get_equal());

    posting.calls.clear();
    f.ReportMode = 2;
    f.Buchen("XY", nullptr); // an unknown kind records 110 without a status: nothing is raised
    EXPECT_EQ(f.ErrorNummer, 110);
    EXPECT_EQ(f.ReportMode, 2);
    EXPECT_EQ(posting.calls.size(), 3);
}

TEST_F(PostingTest, ReceivedRecordsAreInsertedUpdatedAndDeletedByTheirKey)
{
    TParentfile f;
    f.OpenNew(-1);
    QByteArray image = QByteArray("AT ") + QByteArray("Oesterr.  ") + QByteArray("00043"); // KUERZEL, NAME, NR
    ASSERT_EQ(image.size(), 18);
    f.Buchen("WR", image.constData()); // not there: inserted
    EXPECT_EQ(f.Status, 0);
    f.kuerzel->SetKeyWert("AT");
    ASSERT_TRUE(f.get_equal());
    EXPECT_EQ(f.nr->GetIntegerWert(), 43);

    image.replace(13, 5, "00044");
    f.Buchen("RW", image.constData()); // there: updated
    EXPECT_EQ(f.Status, 0);
    ASSERT_TRUE(f.get_equal());
    EXPECT_EQ(f.nr->GetIntegerWert(), 44);

    f.Buchen("DE", image.constData());
    EXPECT_EQ(f.Status, 0);
    EXPECT_FALSE(f.get_equal());
    f.Buchen("DE", image.constData()); // not there: nothing to delete, no error
    EXPECT_EQ(f.Status, 0);
    EXPECT_EQ(f.ErrorNummer, 0);
    EXPECT_EQ(posting.calls.count(QStringLiteral("end")), 4);
}

TEST_F(PostingTest, PostingWithAStreamHandsOverTheVariablePart)
{
    TVarfile f;
    f.SetRecvKennungen(QStringLiteral("VARI"));
    f.OpenNew(-1);
    f.id->SetIntegerWert(3);
    f.Insert();
    {
        std::unique_ptr<TBtrStream> s(f.GetStream());
        const QByteArray tail(1234, 'z');
        s->Write(tail.constData(), tail.size());
    }
    f.text->SetStringWert("geändert");
    f.BuchenMitStream("RW");
    EXPECT_EQ(posting.streamSize, 1234);
    f.BuchenMitStreamEnde();
    EXPECT_EQ(posting.calls, (QStringList{"begin ", "begin ", "record VARI RW 26", "end", "stream VARI RW", "end"}));
}

namespace {

// A message of two fields: KUERZEL (required) and NAME, 13 bytes, receive code "LAND".
class TLandmsg : public TRecvMsg
{
public:
    explicit TLandmsg(QObject *owner = nullptr) : TRecvMsg(owner) { runConstructionStep(); }
    QString ClassName() const override { return QStringLiteral("TLandmsg"); }
    void DatenFelderCreate() override
    {
        kuerzel = new TStringDatenFeld(this, "KUERZEL", "Kürzel", "", true, true, QOR_Character, 0, "", "", 3, 1);
        name = new TStringDatenFeld(this, "NAME", "Name", "", false, true, QOR_Character, 0, "", "", 10, 0);
    }
    void SatzLayout() override
    {
        FeldPuffer[0] = {1, buffer.data(), 3};
        FeldPuffer[1] = {1, buffer.data() + 3, 10};
    }
    void DateiInfo() override
    {
        Caption = QStringLiteral("Struktur zum Recovern der Länder");
        ErrorGruppe = QStringLiteral("landmsg");
        SetRecvKennungen(QStringLiteral("LAND"));
        BuchungsBereich = QStringLiteral("BU");
        SatzPuffer = buffer.data();
        SatzLaenge = 13;
    }
    void SatzPush() override {}
    void SatzPop() override {}
    void SatzTop() override {}
    void SatzStackClear() override {}
    std::array<std::uint8_t, 13> buffer{};
    TStringDatenFeld *kuerzel = nullptr;
    TStringDatenFeld *name = nullptr;
};

QByteArray bufferOf(const TLandmsg &m)
{
    return QByteArray(reinterpret_cast<const char *>(m.buffer.data()), int(m.buffer.size()));
}

} // namespace

TEST_F(FileTest, MessageWithoutPostingObjectRaisesWithItsRecordBufferFilled)
{
    ClearBuchungsObjekt();
    TLandmsg m;
    EXPECT_EQ(m.FeldPuffer.size(), 2u);
    m.kuerzel->SetStringWert("DE");
    m.name->SetStringWert("Deutsch");
    EXPECT_THROW(m.Buchen("WR", nullptr), Exception);
    GlobalInfo->Clear();
    EXPECT_EQ(bufferOf(m), QByteArray("DE Deutsch   "));
}

TEST_F(PostingTest, MessagePostingCutsTheKindAndHandsTheImageOn)
{
    TLandmsg m;
    m.kuerzel->SetStringWert("AT");
    m.Buchen("WRX", nullptr);
    EXPECT_EQ(posting.calls, (QStringList{"begin BU", "message LAND WR", "end"}));

    posting.calls.clear();
    const QByteArray image("CH Schweiz   ");
    m.Buchen("DE", image.constData());
    EXPECT_EQ(posting.calls, (QStringList{"begin BU", "message LAND DE", "end"}));
    EXPECT_EQ(bufferOf(m).left(2), QByteArray("AT")); // an image leaves the record buffer alone
}

TEST_F(PostingTest, MessageThatCannotBePostedRaisesBeforeTheBegin)
{
    struct Case
    {
        const char *what;
        const char *codes;
        QString name;
        std::int32_t error; // the message raised, 0 for the failing code lookup
    };
    const Case cases[] = {
        {"a message without a receive code", "", QStringLiteral("Dänemark"), 0},
        {"a name longer than its place", "LAND", QStringLiteral("Deutschland"), 654},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TLandmsg m;
        m.SetRecvKennungen(QString::fromLatin1(c.codes));
        m.kuerzel->SetStringWert("DK");
        m.name->SetStringWert(c.name);
        posting.calls.clear();
        try {
            m.Buchen("WR", nullptr);
            ADD_FAILURE() << "posted";
        } catch (const EQORException &) {
            if (c.error) {
                EXPECT_EQ(GlobalInfo->Number(), c.error);
            }
        }
        GlobalInfo->Clear();
        EXPECT_TRUE(posting.calls.isEmpty());
    }

    // An image given whole is posted as it is, whatever an earlier put left.
    TLandmsg m;
    m.name->SetStringWert("Deutschland");
    m.DatenfelderPut(0);
    ASSERT_FALSE(m.errorStateEmpty());
    posting.calls.clear();
    const QByteArray image("DE Deutschl.");
    m.Buchen("WR", image.constData());
    EXPECT_EQ(posting.calls, (QStringList{"begin BU", "message LAND WR", "end"}));
}

TEST_F(FileTest, MessagePostingTestValidatesForAnInsert)
{
    TLandmsg m;
    EXPECT_FALSE(m.BuchenTesten("RW")); // KUERZEL is required, whatever the kind
    EXPECT_EQ(m.ErrorNummer, 663);
    m.ErrorClear();
    m.kuerzel->SetStringWert("DE");
    EXPECT_TRUE(m.BuchenTesten("XY"));
}

TEST_F(FileTest, BufferBindingModes)
{
    TLandmsg m;
    std::memcpy(m.buffer.data(), "FR Frankr.   ", 13);
    m.DatenfelderGet(0); // no filter: nothing decoded
    EXPECT_EQ(m.kuerzel->GetStringWert(), QString());
    m.DatenfelderGet(1);
    EXPECT_EQ(m.kuerzel->GetStringWert(), QStringLiteral("FR"));
    EXPECT_EQ(m.name->GetStringWert(), QStringLiteral("Frankr."));
    m.WerteNachLetzteWerte();

    std::memcpy(m.buffer.data(), "xxxxxxxxxxxxx", 13);
    m.name->SetStringWert("France");
    m.DatenfelderPut(1); // only the changed field
    EXPECT_EQ(bufferOf(m), QByteArray("xxxFrance    "));

    m.Selection = {m.name};
    m.kuerzel->SetStringWert("??");
    std::memcpy(m.buffer.data(), "IT Italien   ", 13);
    m.DatenfelderGet(3);
    EXPECT_EQ(m.name->GetStringWert(), QStringLiteral("Italien"));
    EXPECT_EQ(m.kuerzel->GetStringWert(), QStringLiteral("??"));

    m.FeldPuffer[1].present = 0; // a variant part: left to the definition
    m.DatenfelderGet(1);
    EXPECT_EQ(m.name->GetStringWert(), QStringLiteral("Italien"));
    EXPECT_EQ(m.kuerzel->GetStringWert(), QStringLiteral("IT"));

    m.RecvKennungen.clear();
    EXPECT_THROW(m.GetRecvKennung(), Exception);
    GlobalInfo->Clear();
}
