// What the definitions store: the bytes of their unusual storage codes, the values their tables make invalid
// or unstorable, and the order in which their keys return records.
#include "dictionarytest.h"

#include "general/records/floatdatenfeld.h"
#include "general/records/intpairdatenfeld.h"

#include <algorithm>
#include <cstring>
#include <variant>

namespace {

using Value = std::variant<QString, long double, TIntPair>;

void assign(TDatenFeld *field, const Value &value)
{
    if (const auto *text = std::get_if<QString>(&value))
        field->SetStringWert(*text);
    else if (const auto *number = std::get_if<long double>(&value))
        field->SetFloatWert(*number);
    else
        static_cast<TIntPairDatenFeld *>(field)->Wert = std::get<TIntPair>(value);
}

} // namespace

TEST_F(DictionaryTest, RecordBytesOfStorageCodes)
{
    struct Case
    {
        const char *what;
        const char *className;
        Values context; // set before the field
        const char *name;
        Value value;
        int offset;
        QByteArray bytes; // what the put writes
        QString readBack; // what a get of those bytes gives
        int message = 0;  // a refused put leaves the bytes as they were
    };
    const std::vector<Case> cases = {
        {"pair as first * 10^7 + second, 64-bit little-endian",
         "Tastafile",
         {},
         "USER",
         TIntPair{12, 3456},
         47,
         QByteArray("\x80\x1B\x27\x07\x00\x00\x00\x00", 8),
         QStringLiteral("120003456")},
        {"pair as first * 10^9 + second, 64-bit big-endian",
         "Tastafile",
         {},
         "PROTNR",
         TIntPair{12, 345},
         0,
         QByteArray("\x00\x00\x00\x02\xCB\x41\x79\x59", 8),
         QStringLiteral("12000000345")},
        {"tenths in 16 bits, little-endian",
         "Taafile",
         {},
         "PRAEMIE",
         99.9L,
         104,
         QByteArray("\xE7\x03", 2),
         QStringLiteral("99,9")},
        {"digits right-aligned with zeros",
         "Tkanufile",
         {},
         "LIEFNR",
         QStringLiteral("123"),
         0,
         QByteArray("00000123"),
         QStringLiteral("123")},
        {"a blank number is zeros, read back blank",
         "Tkanufile",
         {},
         "LIEFNR",
         QString(),
         0,
         QByteArray("00000000"),
         QString()},
        {"a letter in digits only",
         "Tkanufile",
         {},
         "LIEFNR",
         QStringLiteral("12a"),
         0,
         QByteArray(8, '#'),
         QString(),
         650},
        {"kind 3 puts the receiving branch",
         "TMDEFile",
         {{"SATZART", "3"}},
         "ANFILIALE",
         QStringLiteral("17"),
         23,
         QByteArray("\x11\x00", 2),
         QStringLiteral("17")},
        {"pair as its two parts, 16 and 32 bits big-endian",
         "TFvkFile",
         {},
         "PROTNR",
         TIntPair{12, 345},
         20,
         QByteArray("\x00\x0C\x00\x00\x01\x59", 6),
         QStringLiteral("12000000345")},
        {"hundredths as digit text",
         "Tupprfile",
         {},
         "PROZENT",
         12.5L,
         12,
         QByteArray("1250"),
         QStringLiteral("12,50")},
        {"digits with a trailing sign",
         "Tverkfile",
         {},
         "MENGE",
         QStringLiteral("-12"),
         63,
         QByteArray("0012-"),
         QStringLiteral("-12")},
        {"hundredths in 64 bits, little-endian",
         "Tslkerfile",
         {},
         "SEGMENTE[0].BEST_GLEK",
         12.5L,
         16,
         QByteArray("\xE2\x04\x00\x00\x00\x00\x00\x00", 8),
         QStringLiteral("12,50")},
        {"hundredths with a trailing sign",
         "Tbelpfile",
         {},
         "ISTVK",
         123.45L,
         66,
         QByteArray("00000012345+"),
         QStringLiteral("123,45")},
        {"a branch of -1 in 16 bits, little-endian",
         "Teinzfile",
         {},
         "FILIALE",
         QStringLiteral("-1"),
         14,
         QByteArray("\xFF\xFF", 2),
         QStringLiteral("-1")},
        {"kind EXIST: the duration as digits behind its mark",
         "Trkomfile",
         {{"SATZART", "EXIST"}},
         "EXIST.DAUER",
         QStringLiteral("30"),
         18,
         QByteArray("0030"),
         QStringLiteral("30")},
        {"kind PROT: the length 32-bit little-endian where an object keeps its name",
         "Trobjfile",
         {{"SATZART", "PROT"}},
         "PROTOKOLL.PROTLAENGE",
         QStringLiteral("512"),
         52,
         QByteArray("\x00\x02\x00\x00", 4),
         QStringLiteral("512")},
        {"kind SICH1 shares the processed protocol with SICH2 and VERARB",
         "TRvrFile",
         {{"SATZART", "SICH1"}},
         "VERARBPROTNR",
         QStringLiteral("123"),
         16,
         QByteArray("000000123"),
         QStringLiteral("123")},
        {"an amount in hundredths, 64-bit little-endian",
         "Tbankfile",
         {},
         "BETRAG",
         1234.56L,
         56,
         QByteArray("\x40\xE2\x01\x00\x00\x00\x00\x00", 8),
         QStringLiteral("1234,56")},
        {"packed decimal with sign nibble F",
         "Tksfile",
         {},
         "EINHEIT",
         QStringLiteral("100"),
         14,
         QByteArray("\x00\x10\x0F", 3),
         QStringLiteral("100")},
        {"a rate with six implied places",
         "Tksfile",
         {},
         "KURS",
         1.5L,
         17,
         QByteArray("00001500000"),
         QStringLiteral("1,500000")},
        {"a re-posting switch beyond 16 bits is written as zeros",
         "Tttfile",
         {{"SATZKENNUNG", "VERARB"}},
         "NACHBUCHEN.NACHBUCH",
         QStringLiteral("40000"),
         36,
         QByteArray("\x00\x00", 2),
         QString(),
         657},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto f = create(c.className);
        set(*f, c.context);
        TDatenFeld *field = f->Felder()->GetItemByName(QString::fromUtf8(c.name));
        std::memset(f->SatzPuffer + c.offset, '#', std::size_t(c.bytes.size()));
        assign(field, c.value);
        f->DatenfelderPut(0);
        EXPECT_EQ(bytes(f->SatzPuffer + c.offset, int(c.bytes.size())), c.bytes);
        EXPECT_EQ(f->ErrorNummer, c.message);
        if (c.message)
            continue;
        field->SetStringWert(QStringLiteral("1"));
        f->DatenfelderGet(1);
        EXPECT_EQ(field->GetStringWert().trimmed(), c.readBack);
    }
}

TEST_F(DictionaryTest, ValuesTheirTablesMakeInvalidOrUnstorable)
{
    enum class Given { Cleared, Emptied, Set };
    enum class Step { Validate, Put, Insert, InsertUnvalidated };
    struct Case
    {
        const char *what;
        const char *className;
        const char *name;
        Given given;
        Value value;
        Step step;
        int message;
    };
    const std::vector<Case> cases = {
        {"a cleared master mark is a blank, which its list does not hold",
         "Taafile",
         "STAMMKZ",
         Given::Cleared,
         {},
         Step::Validate,
         669},
        {"a cleared article number is empty text, shorter than nine",
         "Taafile",
         "ARTNR",
         Given::Cleared,
         {},
         Step::Validate,
         666},
        {"a model price with nine places before the point", "Tkimofile", "ITEMS[0].EINZELEK", Given::Set, 123456789.0L,
         Step::Validate, 668},
        {"an emptied article number is -1 in unsigned digits",
         "Tfretfile",
         "ARTNU",
         Given::Emptied,
         {},
         Step::Put,
         653},
        {"a stock amount beyond 32 bits of hundredths", "Tbffile", "ISTVK", Given::Set, 21474836.48L, Step::Insert,
         655},
        {"a partner number kind beyond 16 bits passes validation and is not written", "Tgnumfile", "NUMRNR", Given::Set,
         QStringLiteral("40000"), Step::Insert, 657},
        {"an emptied supplement number of an order is -1 in unsigned digits",
         "Tatkfile",
         "ERGNR",
         Given::Emptied,
         {},
         Step::Put,
         653},
        {"a cleared input kind of a complaint is \"L\", which its list does not hold",
         "Tretfile",
         "EINGABEART",
         Given::Cleared,
         {},
         Step::Validate,
         669},
        {"a cleared article number of an article sale is empty text, shorter than nine",
         "Taufile",
         "ARTNR",
         Given::Cleared,
         {},
         Step::Validate,
         666},
        {"a bonus total with nine places before the point", "Tbonufile", "GESWERT", Given::Set, 999999999.99L,
         Step::Validate, 668},
        {"a complaint rate with six places before the point", "TPVIVFile", "RQ", Given::Set, 100000.0L, Step::Validate,
         668},
        {"a cleared supplier of a plan group is empty text, shorter than four",
         "Tpgfile",
         "LIEFNR",
         Given::Cleared,
         {},
         Step::Validate,
         666},
        {"a cleared time-frame mark of a plan group is a blank, which its list does not hold",
         "Tpgfile",
         "KZZEITSAISON",
         Given::Cleared,
         {},
         Step::Validate,
         669},
        {"an emptied payment number of a document is -1 in unsigned digits; validation lets it pass",
         "Tbelzfile",
         "ZAHLUNGNR",
         Given::Emptied,
         {},
         Step::Insert,
         653},
        {"a statistics amount of twelve digits in eleven places, without validation", "Tvstafile", "ISTVK", Given::Set,
         9999999999.99L, Step::InsertUnvalidated, 654},
        {"a debit amount with nine places before the point, though its range reaches that far", "Tfbdefile",
         "BETRAGSOLL", Given::Set, 999999999.99L, Step::Validate, 668},
        {"hours beyond 32 bits of hundredths, though their range reaches that far", "Tzeitfile", "STUNDEN", Given::Set,
         21474836.48L, Step::Insert, 655},
        {"an emptied client of the account history is -1 in unsigned digits",
         "Tskhfile",
         "MANDANT",
         Given::Emptied,
         {},
         Step::Put,
         653},
        {"an emptied minor version is -1 in unsigned digits",
         "Tuvrfile",
         "UNTERVERSION",
         Given::Emptied,
         {},
         Step::Put,
         653},
        {"a cleared legal-form mark of a client is a blank, which its list does not hold",
         "Tmandfile",
         "KZRECHTSFORM",
         Given::Cleared,
         {},
         Step::Validate,
         669},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        removeRecordFiles();
        auto f = openFile(c.className);
        TDatenFeld *field = f->Felder()->GetItemByName(QString::fromUtf8(c.name));
        fillNonDefault(*f);
        f->DatenfelderPut(0);
        const QByteArray before = bytes(f->SatzPuffer, f->SatzLaenge);
        switch (c.given) {
        case Given::Cleared:
            f->DatenFelderClear();
            break;
        case Given::Emptied:
            field->WertLeeren();
            break;
        case Given::Set:
            assign(field, c.value);
            break;
        }
        f->ErrorClear();
        switch (c.step) {
        case Step::Validate:
            EXPECT_FALSE(field->Validate(0));
            EXPECT_EQ(f->ErrorNummer, c.message);
            break;
        case Step::Put:
            f->DatenfelderPut(0);
            EXPECT_EQ(f->ErrorNummer, c.message);
            EXPECT_EQ(bytes(f->SatzPuffer, f->SatzLaenge), before);
            break;
        case Step::InsertUnvalidated:
            f->ValidateOnInsert = false;
            [[fallthrough]];
        case Step::Insert:
            f->Insert();
            EXPECT_EQ(f->ErrorNummer, c.message);
            EXPECT_EQ(f->Status, 11000);
            f->ErrorClear();
            EXPECT_FALSE(f->get_first());
            break;
        }
    }
}

TEST_F(DictionaryTest, KeyOrderOnTheEngine)
{
    struct Case
    {
        const char *what;
        const char *className;
        int key; // engine key number
        const char *shown;
        std::vector<Values> records;   // inserted in this order
        QStringList order;             // `shown` of the records as the key returns them
        std::vector<int> refused = {}; // records refused as duplicates (status 5), by index
    };
    const std::vector<Case> cases = {
        {"write-down rules: the branch is the high half of the branch segment",
         "Tagfile",
         0,
         "FILIALGRUPPE",
         {{{"FILIALGRUPPE", "1"}, {"FILIALE", "2"}}, {{"FILIALGRUPPE", "2"}, {"FILIALE", "1"}}},
         {"2", "1"}},
        {"branch transfers by key 2: the receiving branch is the high half",
         "Tfilafile",
         1,
         "FILIALEVON",
         {{{"LFDNR", "1"}, {"FILIALEVON", "1"}, {"FILIALEAN", "2"}},
          {{"LFDNR", "2"}, {"FILIALEVON", "2"}, {"FILIALEAN", "1"}}},
         {"2", "1"}},
        {"count data: branches big-endian",
         "Tiznfile",
         0,
         "FILIALE",
         {{{"FILIALE", "256"}}, {{"FILIALE", "1"}}},
         {"1", "256"}},
        {"movements by key 5: the kind of movement before the branch",
         "Tbnefile",
         4,
         "VORGANG",
         {{{"FILIALE", "1"}, {"VORGANG", "BB"}}, {{"FILIALE", "2"}, {"VORGANG", "AA"}}},
         {"AA", "BB"}},
        {"inventory stock by key 1: the count date before the article",
         "Tivfile",
         0,
         "ARTNR",
         {{{"ARTNR", "111111111"}, {"ZAEHLDAT", "02.01.2024"}}, {{"ARTNR", "999999999"}, {"ZAEHLDAT", "01.01.2024"}}},
         {"999999999", "111111111"}},
        {"plan groups by key 2: the running number of the identity first",
         "Tpgfile",
         1,
         "PGIDRNR",
         {{{"PGIDRNR", "1"}, {"PGIDLNR", "2"}}, {{"PGIDRNR", "2"}, {"PGIDLNR", "1"}}},
         {"2", "1"}},
        {"plan limits: the control record's running number first",
         "Tpglfile",
         0,
         "PGSTIDRNR",
         {{{"PGSTIDRNR", "1"}, {"PGSTLFDNR", "2"}}, {{"PGSTIDRNR", "2"}, {"PGSTLFDNR", "1"}}},
         {"2", "1"}},
        {"list numbers: the sending branch first, then the receiving one",
         "Tiolnfile",
         0,
         "ANFILIALE",
         {{{"ANFILIALE", "1"}, {"VONFILIALE", "2"}},
          {{"ANFILIALE", "2"}, {"VONFILIALE", "1"}},
          {{"ANFILIALE", "3"}, {"VONFILIALE", "1"}}},
         {"2", "3", "1"}},
        {"transaction assignments by key 2: the transaction first, then the control record",
         "Tsvstfile",
         1,
         "SAILFDNR",
         {{{"LFDNR", "1"}, {"SAILFDNR", "2"}},
          {{"LFDNR", "2"}, {"SAILFDNR", "1"}},
          {{"LFDNR", "1"}, {"SAILFDNR", "1"}}},
         {"1", "2", "1"}},
        {"complaint print control: running numbers unsigned little-endian",
         "Triosfile",
         0,
         "LFDNR",
         {{{"LFDNR", "256"}}, {{"LFDNR", "255"}}},
         {"255", "256"}},
        {"single labels: branch -1 after every branch",
         "Teinzfile",
         0,
         "FILIALE",
         {{{"FILIALE", "-1"}}, {{"FILIALE", "300"}}, {{"FILIALE", "1"}}},
         {"1", "300", "-1"}},
        {"report field catalogue: the section name is no part of the key",
         "Tcrfifile",
         0,
         "SECTIONNAME",
         {{{"SECTIONNAME", "Kopf"}}, {{"SECTIONNAME", "Fuss"}}},
         {"Kopf"},
         {1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        removeRecordFiles();
        auto f = openFile(c.className);
        f->CheckParentsOnInsert = false;
        f->ValidateOnInsert = false;
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            fillNonDefault(*f);
            set(*f, c.records[i]);
            f->Insert();
            const bool refused = std::find(c.refused.begin(), c.refused.end(), int(i)) != c.refused.end();
            ASSERT_EQ(f->Status, refused ? 5 : 0);
        }
        f->SetKeyNr(std::int16_t(c.key));
        QStringList order;
        for (bool found = f->get_first(); found; found = f->get_next())
            order << field(*f, c.shown).trimmed();
        EXPECT_EQ(order, c.order);
    }
}
