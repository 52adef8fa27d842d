// The receive record set over a 40-byte record buffer (get and put modes, hooks, descriptors, decoding
// failures, receive codes) and the record-class registry.
#include "general/records/chardatenfeld.h"
#include "general/records/datumdatenfeld.h"
#include "general/records/floatdatenfeld.h"
#include "general/records/integerdatenfeld.h"
#include "general/records/intpairdatenfeld.h"
#include "general/records/recvdatamenge.h"
#include "general/records/stringdatenfeld.h"
#include "tests/general/records/recordstest.h"

#include <array>
#include <cstring>

namespace {

// A record definition of 40 bytes: one field of each family, and a variant field that the definition
// moves itself (present = 0).
class TTestSatzfile : public TRecvDataMenge
{
public:
    // The fields are created in this order, and bind uses each field's index in the set. The
    // slices 3+8+1+8+3+4+4+6+3 cover all 40 bytes of puffer without gaps.
    explicit TTestSatzfile(QObject *owner = nullptr) : TRecvDataMenge(owner)
    {
        Name = QStringLiteral("Testsatz");
        nr = new TIntegerDatenKeyFeld(this, "NR", "Nummer", "", false, true, dsaArrchar, 0, 0, 3, 0, 999, 0b1, {0});
        name = new TStringDatenFeld(this, "NAME", "Name", "", false, true, QOR_Character, 0, "", "", 8, 0);
        eg = new TCharDatenFeld(this, "EG", "EU-Mitglied", "", false, true, u' ', u'N', {"J=Ja", "N=Nein"});
        big = new TInt64DatenFeld(this, "BIG", "Groß", "", false, true, dsaInt64Comp4, 0, 0, 18, -999999999999LL,
                                  999999999999LL);
        preis = new TFloatDatenFeld(this, "PREIS", "Preis", "", false, true, dsaComp3Signed, 0, 0, 6, 2, -999, 999);
        datum = new TDatumDatenFeld(this, "DATUM", "Datum", "", false, true, dsaLongint, true, 0, 0, -40000, 40000);
        zeit = new TZeitDatenFeld(this, "ZEIT", "Zeit", "", false, true, dsaLongComp4, 0, 0, 0);
        paar = new TIntPairDatenFeld(this, "PAAR", "Paar", "", false, true, dsaIntPair, 3);
        variant = new TIntegerDatenFeld(this, "VAR", "Variante", "", false, true, dsaArrchar, 0, 0, 3, 0, 999);
        bind(nr, 0, 3);
        bind(name, 3, 8);
        bind(eg, 11, 1);
        bind(big, 12, 8);
        bind(preis, 20, 3);
        bind(datum, 23, 4);
        bind(zeit, 27, 4);
        bind(paar, 31, 6);
        // present = 0 makes both DatenfelderPut and DatenfelderGet skip this field, as the tests
        // below check.
        bind(variant, 37, 3, /*present=*/0);
        // The base class works on this member array, so the pointer stays valid for the life of
        // the object.
        SatzPuffer = puffer.data();
        SatzLaenge = std::uint16_t(puffer.size());
        // This is the code that GetRecvKennung returns until other codes are set.
        SetRecvKennungen(QStringLiteral("TEST"));
    }

    QString ClassName() const override { return QStringLiteral("TTestSatzfile"); }

    // The save stack keeps the current values as texts.
    void SatzPush() override
    {
        // Values are stored as text in field order. SatzTop writes them back by the same index, so
        // the field count must not change between a push and a top.
        QStringList values;
        for (int i = 0; i < Felder()->GetCount(); ++i)
            values << Felder()->GetItem(i)->GetStringWert();
        stack.push_back(values);
    }
    void SatzTop() override
    {
        // With an empty stack, SatzTop and therefore SatzPop restore nothing.
        if (stack.empty())
            return;
        for (int i = 0; i < Felder()->GetCount(); ++i)
            Felder()->GetItem(i)->SetStringWert(stack.back().at(i));
    }
    void SatzPop() override
    {
        // The top entry is written back before it is discarded.
        SatzTop();
        if (!stack.empty())
            stack.pop_back();
    }
    void SatzStackClear() override { stack.clear(); }

    // Logs the mode. Returning false skips the move and also the matching Nach hook, as
    // VorHooksCanSkipTheMove shows.
    bool VorDatenFelderGet(std::uint8_t mode) override
    {
        log << QStringLiteral("VorGet%1").arg(mode);
        return allowGet;
    }
    void NachDatenFelderGet(std::uint8_t mode) override { log << QStringLiteral("NachGet%1").arg(mode); }
    bool VorDatenFelderPut(std::uint8_t mode) override
    {
        log << QStringLiteral("VorPut%1").arg(mode);
        return allowPut;
    }
    void NachDatenFelderPut(std::uint8_t mode) override { log << QStringLiteral("NachPut%1").arg(mode); }

    // FeldPuffer is indexed by the field's index in the set and grows as needed. Each entry holds
    // the flag, the start of the slice and its length.
    void bind(TDatenFeld *field, int offset, int length, std::uint8_t present = 1)
    {
        const std::size_t index = std::size_t(field->GetIndex());
        if (FeldPuffer.size() <= index)
            FeldPuffer.resize(index + 1);
        FeldPuffer[index] = {present, puffer.data() + offset, length};
    }
    Bytes bytes(int offset, int length) const
    {
        return Bytes(puffer.begin() + offset, puffer.begin() + offset + length);
    }

    // Zero-initialised. VorHooksCanSkipTheMove relies on the first three bytes still being zero.
    std::array<std::uint8_t, 40> puffer{};
    std::vector<QStringList> stack;
    QStringList log;
    bool allowGet = true;
    bool allowPut = true;

    TIntegerDatenKeyFeld *nr;
    TStringDatenFeld *name;
    TCharDatenFeld *eg;
    TInt64DatenFeld *big;
    TFloatDatenFeld *preis;
    TDatumDatenFeld *datum;
    TZeitDatenFeld *zeit;
    TIntPairDatenFeld *paar;
    TIntegerDatenFeld *variant;
};

class RecvDataMenge : public RecordsTest
{
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        satz = std::make_unique<TTestSatzfile>();
        satz->ErrorGruppe = QStringLiteral("Testsatz");
    }
    void TearDown() override
    {
        satz.reset();
        RecordsTest::TearDown();
    }

    // Uses values whose encodings the tests below compare byte by byte.
    void setValues()
    {
        satz->nr->Wert = 42;
        satz->name->Wert = QStringLiteral("Müller");
        satz->eg->Wert = u'J';
        satz->big->Wert = -123456789012LL;
        satz->preis->Wert = -12.34L;
        satz->datum->Wert = EncodeDate(2026, 12, 24);
        satz->zeit->Wert = EncodeTime(14, 30, 25, 500);
        satz->paar->Wert = {12, 345};
        satz->variant->Wert = 7;
    }
    void clearValues()
    {
        for (int i = 0; i < satz->Felder()->GetCount(); ++i)
            satz->Felder()->GetItem(i)->WertLeeren();
    }

    std::unique_ptr<TTestSatzfile> satz;
};

} // namespace

TEST_F(RecvDataMenge, PutThenGetRestoresEveryValue)
{
    // 0xEE shows the bytes of the variant field that are never written.
    satz->puffer.fill(0xEE);
    setValues();
    satz->DatenfelderPut(0);
    EXPECT_EQ(satz->bytes(0, 3), bytesOf("042"));
    EXPECT_EQ(satz->bytes(3, 8), bytesOf("M\xFCller  "));
    EXPECT_EQ(satz->bytes(11, 1), bytesOf("J"));
    // -12.34 with two decimals is 1234 in packed decimal, and the last nibble carries the sign.
    EXPECT_EQ(satz->bytes(20, 3), (Bytes{0x01, 0x23, 0x4D}));
    EXPECT_EQ(satz->bytes(23, 4), (Bytes{0x98, 0xB7, 0xC0, 0x04})); // 79738776: inverted
    EXPECT_EQ(satz->bytes(27, 4), (Bytes{0x00, 0xDA, 0x3D, 0x56})); // 14302550
    EXPECT_EQ(satz->bytes(31, 6), (Bytes{0x0C, 0x00, 0x59, 0x01, 0x00, 0x00}));
    EXPECT_EQ(satz->bytes(37, 3), (Bytes{0xEE, 0xEE, 0xEE})) << "a field with present = 0 is not written";

    clearValues();
    // Setting 99 proves the get leaves a field with present = 0 alone.
    satz->variant->Wert = 99;
    satz->DatenfelderGet(1);
    EXPECT_TRUE(satz->IsOk());
    EXPECT_EQ(satz->nr->Wert, 42);
    EXPECT_EQ(satz->name->Wert, QStringLiteral("Müller"));
    EXPECT_EQ(satz->eg->Wert, u'J');
    EXPECT_EQ(satz->big->Wert, -123456789012LL);
    EXPECT_EQ(satz->preis->Wert, -12.34L);
    EXPECT_EQ(satz->datum->Wert, EncodeDate(2026, 12, 24));
    EXPECT_EQ(toQTime(satz->zeit->Wert), QTime(14, 30, 25, 500));
    EXPECT_EQ(satz->paar->Wert, (TIntPair{12, 345}));
    EXPECT_EQ(satz->variant->Wert, 99) << "a field with present = 0 is not read";
    // Each move is wrapped by its Vor and Nach hooks, which log the mode they were given.
    EXPECT_EQ(satz->log, QStringList({"VorPut0", "NachPut0", "VorGet1", "NachGet1"}));
}

TEST_F(RecvDataMenge, GetModesChooseTheirFields)
{
    setValues();
    satz->DatenfelderPut(0);
    clearValues();

    satz->DatenfelderGet(0); // no filter active: nothing decoded
    EXPECT_EQ(satz->nr->Wert, 0);
    EXPECT_EQ(satz->name->Wert, QString());

    // Mode 0 decodes only fields with an active filter.
    satz->name->SetFilterString("M");
    satz->DatenfelderGet(0);
    EXPECT_EQ(satz->name->Wert, QStringLiteral("Müller"));
    EXPECT_EQ(satz->nr->Wert, 0);

    // Mode 2 decodes the segments of the current key. NR belongs to key 0 and not to key 1.
    satz->KeyNr = 0; // the number is segment 0 of key 0
    satz->DatenfelderGet(2);
    EXPECT_EQ(satz->nr->Wert, 42);
    EXPECT_EQ(satz->big->Wert, 0);

    satz->KeyNr = 1;
    satz->nr->Wert = 0;
    satz->DatenfelderGet(2);
    EXPECT_EQ(satz->nr->Wert, 0);

    // Mode 3 decodes only the Selection. EG therefore keeps its empty ' '.
    satz->Selection = {satz->big, satz->variant}; // the variant is not present: skipped here too
    satz->DatenfelderGet(3);
    EXPECT_EQ(satz->big->Wert, -123456789012LL);
    EXPECT_EQ(satz->variant->Wert, 0);
    EXPECT_EQ(satz->eg->Wert, u' ');
}

TEST_F(RecvDataMenge, PutModeOneWritesOnlyChangedFields)
{
    setValues();
    satz->DatenfelderPut(0);
    // Marks the current values as last values, so a mode-1 put finds nothing changed.
    satz->WerteNachLetzteWerte();
    const auto before = satz->puffer;

    std::memset(satz->puffer.data(), '#', 12); // what put mode 1 would not touch
    satz->DatenfelderPut(1);
    EXPECT_EQ(satz->bytes(0, 12), bytesOf("############"));

    // Changing only NR makes mode 1 rewrite just its three bytes.
    satz->nr->Wert = 7;
    satz->DatenfelderPut(1);
    EXPECT_EQ(satz->bytes(0, 3), bytesOf("007"));
    EXPECT_EQ(satz->bytes(3, 9), bytesOf("#########"));
    EXPECT_EQ(satz->bytes(12, 28), Bytes(before.begin() + 12, before.end()));
}

TEST_F(RecvDataMenge, VorHooksCanSkipTheMove)
{
    setValues();
    satz->allowPut = false;
    // The refused put leaves the zero-initialised buffer as it was, and no NachPut0 is logged.
    satz->DatenfelderPut(0);
    EXPECT_EQ(satz->bytes(0, 3), (Bytes{0, 0, 0}));
    satz->allowPut = true;
    satz->DatenfelderPut(0);

    satz->allowGet = false;
    clearValues();
    satz->DatenfelderGet(1);
    EXPECT_EQ(satz->nr->Wert, 0);
    EXPECT_EQ(satz->log, QStringList({"VorPut0", "VorPut0", "NachPut0", "VorGet1"}));
}

// After a good put, each row overwrites one field's bytes. The get empties that field and records
// its error, while the other fields are still decoded.
TEST_F(RecvDataMenge, FailedDecodeSetsTheEmptyValueAndRecordsTheError)
{
    struct Row
    {
        const char *field;
        int offset;
        Bytes bytes;
        int number, subStatus;
    };
    const Row table[] = {
        {"NR", 0, bytesOf("4x2"), 650, 2},
        {"PREIS", 20, {0x01, 0xA3, 0x4D}, 650, 9},
        {"DATUM", 23, {0x87, 0x25, 0x35, 0x01}, 658, 41}, // 20260231 is no date
        {"ZEIT", 27, {0x03, 0x93, 0x87, 0x00}, 660, 44},  // 60000000 is no time
    };
    for (const Row &row : table) {
        SCOPED_TRACE(row.field);
        // The previous row's error would otherwise still be in the set.
        satz->ErrorClear();
        setValues();
        // These empty values differ from zero, so IstLeerWert proves the failed field was given
        // its empty value.
        satz->nr->LeerWert = -1;
        satz->preis->LeerWert = -1;
        satz->datum->LeerWert = 1;
        satz->zeit->LeerWert = 0.5;
        satz->DatenfelderPut(0);
        std::memcpy(satz->puffer.data() + row.offset, row.bytes.data(), row.bytes.size());
        satz->DatenfelderGet(1);
        TDatenFeld *field = satz->Felder()->GetItemByName(row.field);
        EXPECT_TRUE(field->IstLeerWert());
        EXPECT_EQ(field->GetStatus, TDatenFeld::StatusDataError);
        EXPECT_EQ(satz->ErrorNummer, row.number);
        EXPECT_EQ(satz->Status, 11000);
        EXPECT_EQ(satz->SubStatus, row.subStatus);
        EXPECT_EQ(satz->big->Wert, -123456789012LL) << "the other fields are still read";
        EXPECT_EQ(satz->paar->Wert, (TIntPair{12, 345}));
    }
}

TEST_F(RecvDataMenge, ReceiveCodes)
{
    EXPECT_EQ(satz->GetRecvKennung(), "TEST");
    satz->SetRecvKennungen("LANDX, WAEH");
    EXPECT_EQ(satz->RecvKennungen, QStringList({"LANDX", "WAEH"}));
    EXPECT_EQ(satz->GetRecvKennung(), "LAND"); // at most four characters
    satz->RecvKennungIndex = 1;
    EXPECT_EQ(satz->GetRecvKennung(), "WAEH");

    // An empty text leaves no codes at all. Index 0 then has nothing to return, so GetRecvKennung
    // throws with its trace.
    satz->SetRecvKennungen("");
    EXPECT_TRUE(satz->RecvKennungen.isEmpty());
    satz->RecvKennungIndex = 0;
    EXPECT_THROW(satz->GetRecvKennung(), EQORException);
    EXPECT_TRUE(GlobalInfo->Trace().contains("TRecvDataMenge.GetRecvKennung"));
    GlobalInfo->Clear();
}

TEST_F(RecvDataMenge, RegistryKeepsTheFirstRegistrationAndIgnoresCase)
{
    const TRecvClass klasse = classRef<TTestSatzfile>("TTestSatzfile");
    // The record-file registration goes into the same registry that RecvClasses reads.
    RegisterBtrFileClass("TEST", klasse);
    RegisterRecvClass("ANDR", classRef<TTestSatzfile>("TTESTSATZFILE")); // ignored: the name is taken
    // Lookup by class name ignores case.
    ASSERT_NE(RecvClasses().Find("ttestsatzfile"), nullptr);
    EXPECT_EQ(RecvClasses().Find("ttestsatzfile")->Kennungen, "TEST");
    EXPECT_EQ(RecvClasses().Find("ttestsatzfile")->Klasse.Name, "TTestSatzfile");
    EXPECT_EQ(RecvClasses().Count(), 1);

    // A class may be registered without any receive code.
    RecvClasses().Register("", classRef<TTestSatzfile>("TOhneKennung"));
    EXPECT_EQ(RecvClasses().Find("TOhneKennung")->Kennungen, "");

    // Either unregister call removes the entry. Afterwards only TOhneKennung is left.
    UnregisterBtrFileClass(klasse);
    EXPECT_EQ(RecvClasses().Find("TTestSatzfile"), nullptr);
    UnregisterRecvClass(klasse); // a second time: nothing happens
    EXPECT_EQ(RecvClasses().Count(), 1);
    RegisterRecvMsgClass("NEU", klasse); // free again
    EXPECT_EQ(RecvClasses().Find("TTestSatzfile")->Kennungen, "NEU");
    UnregisterRecvMsgClass(klasse);
    // Emptying the registry keeps these registrations out of later tests.
    RecvClasses().Clear();
}

TEST_F(RecvDataMenge, FactoryCreatesAWorkingInstance)
{
    RegisterRecvClass("TEST", classRef<TTestSatzfile>("TTestSatzfile"));
    QObject owner;
    // The name lookup ignores case, and the owner becomes the instance's QObject parent.
    TRecvDataMenge *made = RecvClasses().CreateInstance("TTESTSATZFILE", &owner);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), &owner);
    EXPECT_EQ(made->ClassName(), "TTestSatzfile");
    EXPECT_EQ(made->GetRecvKennung(), "TEST");

    TDatenFeld *nr = made->Felder()->GetItemByName("nr");
    nr->SetIntegerWert(5);
    made->DatenfelderPut(0);
    // The push saves 5. The get then restores 5 from the buffer over the 6, and the pop restores 5
    // over the 8.
    made->SatzPush();
    nr->SetIntegerWert(6);
    made->DatenfelderGet(1);
    EXPECT_EQ(nr->GetIntegerWert(), 5);
    nr->SetIntegerWert(8);
    made->SatzPop();
    EXPECT_EQ(nr->GetIntegerWert(), 5);

    // An unknown class name yields nullptr.
    EXPECT_EQ(RecvClasses().CreateInstance("TUnbekannt"), nullptr);
    RecvClasses().Clear();
}
