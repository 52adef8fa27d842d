// The table-driven definition on a small description of its own: group expansion with holders and
// captions, the binding, the create specification bytes, a digit string with flags 0x1F, the save stack,
// and the registration order.
#include "dictionarytest.h"

#include "dictionary/connection/connection.h"
#include "general/records/foreignkey.h"
#include "general/records/stringdatenfeld.h"

using namespace dictionary;

namespace {

const Definition &sample()
{
    static const Definition d{
        .className = "TSamplefile",
        .caption = "Probe",
        .fileName = "Samplefile.bt",
        .dataGroup = "STADATA",
        .internalName = "Samplefile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 24,
        .keyBuffer = 10,
        .items =
            {
                Str("LIEFNR", "Lieferant", at(0), len(8), display(Ziffern), flags(0x1F), fixed, req, key(1, 2)),
                Loop({.from = 0, .to = 1, .stride = 1}, Chr("KZ[{i}]", "Kennzeichen ", at(8), values("J=Ja", "N=Nein"),
                                                            dflt("N"), captions(CaptionMode::Append))),
                Holder("TPos", {.from = 1, .to = 2, .stride = 6},
                       {
                           Int("POS[{i}].NR", "Nummer %d", at(10), len(2), store(7), digits(5), range("0", "30000"),
                               key(2, 1)),
                           Str("POS[{i}].TEXT", "Text", at(12), len(4), captions(CaptionMode::Fixed)),
                       }),
                Int("NR", "Nummer", at(22), len(2), store(1), digits(2), range("1", "99"), key(1, 1)),
            },
        .spec = {.recordLength = 24,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 23, .length = 2, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 2, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 11, .length = 2, .flags = 0x0103, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

class TSamplefile : public TableFile
{
public:
    explicit TSamplefile(QObject *owner = nullptr) : TableFile(owner, sample()) { runConstructionStep(); }
};

} // namespace

TEST_F(DictionaryTest, GroupsExpandElementByElementWithHoldersAndCaptions)
{
    TSamplefile f;
    const QStringList names = {"LIEFNR",      "KZ[0]",     "KZ[1]",       "POS[1].NR",
                               "POS[1].TEXT", "POS[2].NR", "POS[2].TEXT", "NR"};
    const QStringList captions = {"Lieferant", "Kennzeichen 0", "Kennzeichen 1", "Nummer 1",
                                  "Text",      "Nummer 2",      "Text",          "Nummer"};
    const std::vector<int> offsets = {0, 8, 9, 10, 12, 16, 18, 22};
    ASSERT_EQ(f.Felder()->GetCount(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(f.Felder()->GetItem(i)->FeldName, names[i]);
        EXPECT_EQ(f.Felder()->GetItem(i)->FeldBez, captions[i]);
        EXPECT_EQ(f.FeldPuffer[std::size_t(i)].address - f.SatzPuffer, offsets[std::size_t(i)]);
    }
    ASSERT_EQ(f.holders().size(), 2u);
    EXPECT_STREQ(f.holders()[1]->holderClass, "TPos");
    EXPECT_EQ(f.holders()[1]->fields, (std::vector<TDatenFeld *>{f.Felder()->GetItem(5), f.Felder()->GetItem(6)}));
    // Key 2 has the first POS number only; both numbers are in the key list at their own key.
    EXPECT_EQ(f.KeySegmente[0][0].address, f.KeyPuffer);
    EXPECT_EQ(f.KeySegmente[0][1].address, f.KeyPuffer + 2);
    EXPECT_EQ(f.KeyPuffer, f.SatzPuffer + 24);
}

TEST_F(DictionaryTest, CreateSpecificationBytes)
{
    TSamplefile f;
    const std::uint8_t expected[] = {
        24, 0, 0, 2, 2,    0,    0, 0, 0, 0, 0,  0, 0, 0, 1, 0, // file: length 24, page 512, 2 keys
        23, 0, 2, 0, 0x10, 0x01, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, // key 0: NR, another segment follows
        1,  0, 8, 0, 0x00, 0x01, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, //        LIEFNR
        11, 0, 2, 0, 0x03, 0x01, 0, 0, 0, 0, 14, 0, 0, 0, 0, 0, // key 1: unsigned binary
    };
    EXPECT_EQ(bytes(f.CreateSpec, f.CreateSpecLength), bytes(expected, sizeof expected));
    EXPECT_TRUE(f.RecvKennungen.isEmpty());
}

TEST_F(DictionaryTest, DigitStringWithFlags1FIsRightAlignedWithZeros)
{
    TSamplefile f;
    set(f, "LIEFNR", QStringLiteral("123"));
    set(f, "NR", QStringLiteral("7"));
    f.DatenfelderPut(0);
    EXPECT_EQ(bytes(f.SatzPuffer, 8), QByteArray("00000123"));
    EXPECT_EQ(bytes(f.SatzPuffer + 22, 2), QByteArray("07"));
    f.WerteNachKeyWerte();
    f.SetKeyNr(0);
    f.KeyPufferFuellen(0);
    EXPECT_EQ(bytes(f.KeyPuffer, 10), QByteArray("0700000123"));
    set(f, "LIEFNR", QStringLiteral("x"));
    f.DatenfelderGet(1);
    EXPECT_EQ(field(f, "LIEFNR"), QStringLiteral("123"));
}

TEST_F(DictionaryTest, SaveStackKeepsCurrentValues)
{
    TSamplefile f;
    set(f, "LIEFNR", QStringLiteral("42"));
    set(f, "KZ[1]", QStringLiteral("J"));
    set(f, "POS[2].NR", QStringLiteral("300"));
    const QStringList first = valuesOf(f);
    f.SatzPush();
    set(f, "POS[2].NR", QStringLiteral("301"));
    f.SatzPush();
    const QStringList second = valuesOf(f);
    EXPECT_EQ(f.SatzStackSize(), 2);

    set(f, "LIEFNR", QStringLiteral("1"));
    f.SatzTop();
    EXPECT_EQ(valuesOf(f), second);
    EXPECT_EQ(f.SatzStackSize(), 2);
    f.SatzPop();
    f.SatzPop();
    EXPECT_EQ(valuesOf(f), first);
    EXPECT_EQ(f.SatzStackSize(), 0);

    // An empty stack leaves the fields alone.
    set(f, "LIEFNR", QStringLiteral("9"));
    const QStringList now = valuesOf(f);
    f.SatzPop();
    f.SatzTop();
    EXPECT_EQ(valuesOf(f), now);

    f.SatzPush();
    f.SatzStackClear();
    EXPECT_EQ(f.SatzStackSize(), 0);
}

TEST_F(DictionaryTest, RegistrationStartsParentsFirstAndEndsEmpty)
{
    const auto &files = registeredFiles();
    ASSERT_FALSE(files.empty());
    // A child is registered only after its parents.
    for (std::size_t i = 0; i < files.size(); ++i)
        for (const LinkDef &link : files[i].definition->links) {
            const RegisteredFile *parent = findFile(QString::fromUtf8(link.parent));
            ASSERT_TRUE(parent);
            EXPECT_LT(parent - files.data(), std::ptrdiff_t(i));
        }
    EXPECT_TRUE(findFile(QStringLiteral("TCNCTFILE")));
    // Every definition stands in the program's table of record classes with its codes and a working factory.
    const auto &messages = registeredMessages();
    EXPECT_EQ(RecvClasses().Count(), int(files.size() + messages.size()));
    const TRecvInformation *land = RecvClasses().Find(QStringLiteral("tldfile"));
    ASSERT_TRUE(land);
    EXPECT_EQ(land->Kennungen, QString::fromUtf8(findFile(QStringLiteral("TLdfile"))->definition->codes));
    std::unique_ptr<TRecvDataMenge> made(RecvClasses().CreateInstance(QStringLiteral("TLDFILE")));
    EXPECT_TRUE(dynamic_cast<TBtrFile *>(made.get()));

    // A second start registers nothing more, and the end that answers it removes nothing; the end that
    // balances the first start removes everything.
    const std::size_t count = files.size(), messageCount = messages.size();
    const int links = ForeignKeyLinks().ParentLinkCount(QStringLiteral("Taafile"));
    RegisterDictionary();
    EXPECT_EQ(files.size(), count);
    EXPECT_EQ(messages.size(), messageCount);
    EXPECT_EQ(ForeignKeyLinks().ParentLinkCount(QStringLiteral("Taafile")), links);
    UnregisterDictionary();
    EXPECT_EQ(files.size(), count);
    EXPECT_EQ(RecvClasses().Count(), int(count + messageCount));
    EXPECT_EQ(ForeignKeyLinks().ParentLinkCount(QStringLiteral("Taafile")), links);

    UnregisterDictionary();
    EXPECT_TRUE(files.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(RecvClasses().Count(), 0);
    for (const char *name : {"TLdfile", "Twhfile", "TLgfile", "Taafile", "Tretfile", "Tcnctfile"}) {
        EXPECT_EQ(ForeignKeyLinks().ChildLinkCount(QString::fromUtf8(name)), 0);
        EXPECT_EQ(ForeignKeyLinks().ParentLinkCount(QString::fromUtf8(name)), 0);
    }
    // An end without a start does nothing, and the next start registers again.
    UnregisterDictionary();
    RegisterDictionary(); // for TearDown
    EXPECT_EQ(files.size(), count);
}

TEST_F(DictionaryTest, AChildBeforeItsParentIsAStartOrderError)
{
    static const Definition child{
        .className = "TOrphanfile",
        .caption = "Waise",
        .fileName = "Orphan.bt",
        .dataGroup = "STADATA",
        .internalName = "Orphan",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 3,
        .keyBuffer = 3,
        .items = {Str("LAND", "Land", at(0), len(3), key(1, 1))},
        .spec = {.recordLength = 3,
                 .pageSize = 512,
                 .fileFlags = 0,
                 .preallocation = 1,
                 .segments = {{.key = 1, .segment = 1, .position = 1, .length = 3, .flags = 0x0100, .type = 0}}},
        .links = {{.children = {"LAND"}, .parent = "TUnknownfile", .parentKey = 1}},
    };
    EXPECT_THROW(registerFile(TBtrFileClass{QStringLiteral("TOrphanfile"), nullptr}, child), Exception);
    EXPECT_FALSE(findFile(QStringLiteral("TOrphanfile")));
}

namespace {

// A variant part at byte 7 selected by ART, and NR1 as the derived copy of NR in key 2.
const Definition &departures()
{
    static const Definition d{
        .className = "TDeparturefile",
        .caption = "Abweichung",
        .fileName = "Departure.bt",
        .dataGroup = "STADATA",
        .internalName = "Departure",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 8,
        .keyBuffer = 3,
        .items =
            {
                Chr("ART", "Art", at(0)),
                Str("NR", "Nummer", at(1), len(3), display(Ziffern), key(1, 1)),
                Str("NR1", "Nummer", at(4), len(3), display(Ziffern), key(2, 1)),
                Int("REGAL", "Regal", at(7), len(1), store(1), digits(1), range("0", "9"), unbound),
                Str("FILLER", "Filler", at(7), len(1), unbound),
            },
        .spec = {.recordLength = 8,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 2, .length = 3, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 5, .length = 3, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
        .variant = {.selector = "ART",
                    .cases =
                        {
                            {.kinds = {"2"}, .fields = {"REGAL"}},
                            {.kinds = {"5", "6"}, .fields = {"FILLER"}},
                        }},
        .derived = {{.source = "NR", .copy = "NR1"}},
    };
    return d;
}

class TDeparturefile : public TableFile
{
public:
    explicit TDeparturefile(QObject *owner = nullptr) : TableFile(owner, departures()) { runConstructionStep(); }
};

} // namespace

TEST_F(DictionaryTest, VariantPartMovesTheCaseTheKindSelects)
{
    struct Case
    {
        const char *art;
        char written;       // byte 7 after a put of REGAL 4 and FILLER "F" over "#"; no case writes a zero
        const char *regal;  // REGAL after a get of "7" at byte 7 (it was 0)
        const char *filler; // FILLER after that get (it was "-")
    };
    const Case cases[] = {
        {"2", '4', "7", "-"}, {"5", 'F', "0", "7"}, {"6", 'F', "0", "7"}, {"X", '\0', "0", "-"}, {" ", '\0', "0", "-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.art);
        TDeparturefile f;
        EXPECT_EQ(f.FeldPuffer[3].present, 0);
        set(f, "ART", QString::fromLatin1(c.art));
        set(f, "REGAL", QStringLiteral("4"));
        set(f, "FILLER", QStringLiteral("F"));
        f.SatzPuffer[7] = '#';
        f.DatenfelderPut(0);
        EXPECT_EQ(char(f.SatzPuffer[7]), c.written);

        set(f, "REGAL", QStringLiteral("0"));
        set(f, "FILLER", QStringLiteral("-"));
        f.SatzPuffer[7] = '7';
        f.DatenfelderGet(1);
        EXPECT_EQ(field(f, "ART"), QString::fromLatin1(c.art));
        EXPECT_EQ(field(f, "REGAL"), QString::fromLatin1(c.regal));
        EXPECT_EQ(field(f, "FILLER"), QString::fromLatin1(c.filler));
    }
}

TEST_F(DictionaryTest, DerivedKeyFieldFollowsItsSource)
{
    TDeparturefile f;
    f.OpenNew(-1);
    ASSERT_EQ(f.Status, 0);
    // The copy is set from the source before the write, whatever it held.
    set(f, "ART", QStringLiteral("5"));
    set(f, "NR", QStringLiteral("123"));
    set(f, "NR1", QStringLiteral("999"));
    f.Insert();
    ASSERT_EQ(f.Status, 0);
    EXPECT_EQ(field(f, "NR1"), QStringLiteral("123"));

    // A read by the copy's key needs only the source's key value.
    f.DatenFelderClear();
    static_cast<TStringDatenKeyFeld *>(f.Felder()->GetItemByName(QStringLiteral("NR")))
        ->SetKeyWert(QStringLiteral("123"));
    f.SetKeyNr(1);
    ASSERT_TRUE(f.get_equal());
    EXPECT_EQ(bytes(f.KeyPuffer, 3), QByteArray("123"));
    EXPECT_EQ(field(f, "NR1"), QStringLiteral("123"));
    EXPECT_EQ(field(f, "ART"), QStringLiteral("5"));
    f.close();
}
