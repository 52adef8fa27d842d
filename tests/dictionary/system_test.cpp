// The system and finance files beyond their tables: the kinds of the password file and of the lock file,
// each with fields and key segments of its own in shared places, the account history's copies of client and
// date, and key bytes of segments that lie apart in the record.
#include "dictionarytest.h"

#include "general/foundation/datetime.h"
#include "general/records/datumdatenfeld.h"

#include <cstring>

namespace {

// Sets the values, then makes every field's key value its current value.
void setWithKeyValues(TBtrFile &f, const Values &values)
{
    for (const auto &[name, value] : values)
        fieldOf(f, name)->SetStringWert(value);
    for (int i = 0; i < f.Felder()->GetCount(); ++i)
        f.Felder()->GetItem(i)->WertNachKeyWert();
}

// The key of that number as a fill of key values builds it over a buffer that an earlier key left.
QByteArray keyBytes(TBtrFile &f, int key, int length)
{
    std::memset(f.KeyPuffer, 0xEE, f.KeyLaenge);
    f.SetKeyNr(std::int16_t(key));
    f.KeyPufferFuellen(0);
    return QByteArray(reinterpret_cast<const char *>(f.KeyPuffer), length);
}

QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

const Values employee = {{"MITANR", "120000345"}}; // 12/345

} // namespace

TEST_F(DictionaryTest, PasswordFileWritesTheFieldsOfItsKindAndZerosBehindThem)
{
    struct Kind
    {
        const char *kind;
        Values values;
        QByteArray record; // bytes 0..33; the password's place is compared on its own
        const char *password = nullptr;
    };
    const QByteArray name = QByteArray("LAGER").leftJustified(8, ' ');
    const std::vector<Kind> kinds = {
        {"A",
         {{"RECHNERID", "KASSE01"}, {"BENUNAME", "LAGER"}},
         "A" + QByteArray("KASSE01    ") + name + "20240102083000"},
        {"B", {{"BENUNAME", "LAGER"}}, "B00120000345" + name + zeros(14), "geheim"},
        {"R", {{"WPFNR", "F1"}, {"SPERRSTATUS", "G"}}, "R00120000345" + QByteArray("F1      G") + zeros(13)},
        {"S", {}, "S00120000345" + zeros(22)},
        {"X", {}, "X" + zeros(33)},
    };
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.kind);
        auto f = create("TWpFile");
        // Every variant field holds a value; the kind decides which are written.
        set(*f, employee);
        set(*f, {{"SATZART", k.kind}, {"RECHNERID", "R9"}, {"WPFNR", "W9"}, {"BENUNAME", "B9"}, {"SPERRSTATUS", "F"}});
        set(*f, {{"PASSWORT", k.password ? k.password : "anders"}});
        static_cast<TDatumDatenFeld *>(fieldOf(*f, "ANMELDE.DATUM"))->Wert = EncodeDate(2024, 1, 2);
        static_cast<TZeitDatenFeld *>(fieldOf(*f, "ANMELDE.ZEIT"))->Wert = EncodeTime(8, 30, 0, 0);
        set(*f, k.values);
        // What the record of another user left in the buffer.
        std::memset(f->SatzPuffer, 0xEE, 34);
        f->DatenfelderPut(0);
        QByteArray record = bytes(f->SatzPuffer, 34);
        if (k.password) {
            EXPECT_TRUE(record.mid(20, 8) == QByteArray(k.password).leftJustified(8, ' ')) << "password bytes differ";
            record.replace(20, 8, zeros(8));
        }
        EXPECT_EQ(record, k.record);
        EXPECT_TRUE(f->errorStateEmpty());
    }
}

TEST_F(DictionaryTest, PasswordFileKeyFollowsTheKindOfTheKeyValue)
{
    struct Case
    {
        const char *keyKind;
        const char *currentKind;
        QByteArray key0;
        QByteArray key1;
    };
    const QByteArray user = QByteArray("LAGER").leftJustified(8, ' ');
    const QByteArray function = QByteArray("F1").leftJustified(8, ' ');
    const Case cases[] = {
        {"A", "B", "A" + QByteArray("KASSE01    ") + user, user},
        {"B", "A", "B00120000345" + user, user},
        {"R", "B", "R00120000345" + function, function},
        // No field fills bytes 12 to 19 of key 0 or any of key 1: they are zeros, as in the record.
        {"S", "B", "S00120000345" + zeros(8), zeros(8)},
        {"X", "B", "X" + zeros(19), zeros(8)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyKind);
        auto f = create("TWpFile");
        setWithKeyValues(*f, {{"SATZART", c.keyKind},
                              {"MITANR", "120000345"},
                              {"RECHNERID", "KASSE01"},
                              {"WPFNR", "F1"},
                              {"BENUNAME", "LAGER"}});
        // The current values name another kind and other fields; only the key values count.
        set(*f, {{"SATZART", c.currentKind}, {"MITANR", "990000001"}, {"RECHNERID", "X"}, {"BENUNAME", "Y"}});
        EXPECT_EQ(keyBytes(*f, 0, 20), c.key0);
        EXPECT_EQ(keyBytes(*f, 1, 8), c.key1);
    }
}

TEST_F(DictionaryTest, PasswordFileObjectStoresOtherKindsAfterReadingAUser)
{
    removeRecordFiles();
    auto f =
        store("TWpFile", {{"SATZART", "B"}, {"MITANR", "120000345"}, {"BENUNAME", "LAGER"}, {"PASSWORT", "geheim"}});
    f->DatenFelderClear();
    setWithKeyValues(*f, {{"SATZART", "B"}, {"MITANR", "120000345"}, {"BENUNAME", "LAGER"}});
    f->SetKeyNr(0);
    ASSERT_TRUE(f->get_equal());
    ASSERT_TRUE(bytes(f->SatzPuffer + 20, 8) == QByteArray("geheim  ")) << "the user's password was not read";

    // The same object, with the user's name and password still in its buffer and fields.
    set(*f, "SATZART", QStringLiteral("S"));
    f->Insert();
    ASSERT_EQ(f->Status, 0);
    EXPECT_EQ(bytes(f->SatzPuffer + 12, 22), zeros(22));
    set(*f, {{"SATZART", "R"}, {"WPFNR", "F1"}, {"SPERRSTATUS", "G"}});
    f->Insert();
    ASSERT_EQ(f->Status, 0);
    EXPECT_EQ(bytes(f->SatzPuffer + 21, 13), zeros(13));

    // The administrator record is found by its kind and employee alone.
    f->DatenFelderClear();
    setWithKeyValues(*f, {{"SATZART", "S"}, {"MITANR", "120000345"}});
    f->SetKeyNr(0);
    ASSERT_TRUE(f->get_equal());
    EXPECT_EQ(field(*f, "SATZART"), QStringLiteral("S"));
    EXPECT_FALSE(f->KeyFrei(0));
    setWithKeyValues(*f, {{"MITANR", "120000346"}});
    EXPECT_TRUE(f->KeyFrei(0));
    f->close();
}

TEST_F(DictionaryTest, LockFileWritesTheObjectKeyOfItsKind)
{
    struct Kind
    {
        const char *kind;
        QByteArray place; // bytes 3..17, which are also key bytes 3..17
    };
    const Kind kinds[] = {
        {"ART", QByteArray("\x12\x34\x56\x78\x9F", 5) + QByteArray(10, ' ')},
        {"BEL", "LS" + QByteArray("\x59\x79\x41\xCB\x02\x00\x00\x00", 8) + QByteArray(5, ' ')},
        {"GEP", "K1   " + QByteArray("\x00\x00\x00\x00\x07\x27\x0F\x59", 8) + QByteArray(2, ' ')},
        {"art", zeros(15)},
        {"XYZ", zeros(15)},
    };
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.kind);
        auto f = create("TSpfile");
        std::memset(f->SatzPuffer, 0xEE, 23);
        setWithKeyValues(*f, {{"KENNUNG", k.kind},
                              {"ART.ARTNU", "123456789"},
                              {"BEL.BELEGART", "LS"},
                              {"BEL.NR", "12000000345"},
                              {"GEP.KENNUNG", "K1"},
                              {"GEP.NR", "120000345"},
                              {"PROZESSNR", "7"},
                              {"SPERRZAEHLER", "5"}});
        f->DatenfelderPut(0);
        EXPECT_EQ(bytes(f->SatzPuffer, 23), k.kind + k.place + "007" + QByteArray("\x05\x00", 2));
        EXPECT_EQ(keyBytes(*f, 0, 18), bytes(f->SatzPuffer, 18));

        // Read back, the kind's fields come from the record, the others keep their values.
        set(*f, {{"ART.ARTNU", "1"}, {"BEL.NR", "1"}, {"GEP.NR", "1"}});
        f->DatenfelderGet(1);
        const QString kind = QString::fromLatin1(k.kind);
        EXPECT_EQ(field(*f, "ART.ARTNU"), kind == u"ART" ? QStringLiteral("123456789") : QStringLiteral("1"));
        EXPECT_EQ(field(*f, "BEL.NR"), kind == u"BEL" ? QStringLiteral("12000000345") : QStringLiteral("1"));
        EXPECT_EQ(field(*f, "GEP.NR"), kind == u"GEP" ? QStringLiteral("120000345") : QStringLiteral("1"));
    }
}

TEST_F(DictionaryTest, AccountHistoryTakesClientAndDateIntoItsSecondKey)
{
    removeRecordFiles();
    auto f = openFile("Tskhfile");
    f->CheckParentsOnInsert = false;
    const TDateTime march1 = EncodeDate(2024, 3, 1);
    f->DatenFelderClear();
    set(*f, {{"MANDANT", "3"}, {"KURZBEZEICHNUNG", "KASSE"}, {"KONTONR", "4711"}});
    static_cast<TDatumDatenFeld *>(fieldOf(*f, "ABDATUM"))->Wert = march1;
    // Validation of the insert sees the copies of client and date, which are required.
    f->Insert();
    ASSERT_EQ(f->Status, 0) << f->ErrorNummer;
    EXPECT_EQ(bytes(f->SatzPuffer + 30, 4), QByteArray("0003"));
    EXPECT_EQ(bytes(f->SatzPuffer + 39, 8), QByteArray("20240301"));

    // A search by key 2 takes client and date from the key values of the first key's fields.
    f->DatenFelderClear();
    setWithKeyValues(*f, {{"ALTMANDANT", "9"}, {"MANDANT", "3"}, {"KONTONR", "4711"}});
    static_cast<TDatumDatenKeyFeld *>(fieldOf(*f, "ALTABDATUM"))->SetKeyWert(EncodeDate(2023, 1, 1));
    static_cast<TDatumDatenKeyFeld *>(fieldOf(*f, "ABDATUM"))->SetKeyWert(march1);
    f->SetKeyNr(1);
    ASSERT_TRUE(f->get_equal());
    EXPECT_EQ(bytes(f->KeyPuffer, 17), QByteArray("00030471120240301"));
    EXPECT_EQ(field(*f, "KURZBEZEICHNUNG"), QStringLiteral("KASSE"));

    // An update validates before the copies are taken: a changed copy is refused as not changeable.
    set(*f, "ALTMANDANT", QStringLiteral("5"));
    f->Update();
    EXPECT_EQ(f->ErrorNummer, 662);
    f->close();
}

TEST_F(DictionaryTest, KeyBytesOfSegmentsApartInTheRecord)
{
    struct Case
    {
        const char *what;
        const char *className;
        Values values;
        int key;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"time record: computer and position big-endian around the transaction",
         "Tzeitfile",
         {{"PROTRNR", "12"}, {"PROTLNR", "345"}, {"PROTSNR", "1"}},
         0,
         QByteArray("\x00\x0C\x00\x00\x01\x59\x00\x01", 8)},
        {"exchange rate by key 2: the rate kind after both currencies",
         "Tksfile",
         {{"VKWAEH", "A"}, {"KURSART", "V"}, {"FREMDWAEH", "B"}},
         1,
         QByteArray("A  B  V")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto f = create(c.className);
        setWithKeyValues(*f, c.values);
        EXPECT_EQ(keyBytes(*f, c.key, int(c.bytes.size())), c.bytes);
    }
}

TEST_F(DictionaryTest, EditMemoryStoresItsContentUpToTheLastCharacter)
{
    removeRecordFiles();
    auto f = store("Tpersedfile", {{"KEYFELD", "MASKE.FELD"}, {"INHALT", "0123456789"}});
    const QByteArray key = QByteArray("MASKE.FELD").leftJustified(80, ' ');
    const QByteArray stored = storedRecord(*f, key);
    EXPECT_EQ(stored.size(), 130);
    EXPECT_EQ(stored.mid(120), QByteArray("0123456789"));

    f->DatenFelderClear();
    setWithKeyValues(*f, {{"KEYFELD", "MASKE.FELD"}});
    f->SetKeyNr(0);
    ASSERT_TRUE(f->get_equal());
    EXPECT_EQ(field(*f, "INHALT"), QStringLiteral("0123456789"));
    EXPECT_EQ(bytes(f->SatzPuffer + 130, 1890), QByteArray(1890, ' '));
    f->close();
}
