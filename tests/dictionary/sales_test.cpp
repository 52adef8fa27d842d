// Business partners and sales: the derived keys of the partner, group-former and organisation-unit files
// (written copies and the search they take from their source), and the file with three receive codes.
#include "dictionarytest.h"

#include "general/records/recvdatamenge.h"
#include "general/records/stringdatenfeld.h"
#include "platform/win/codec.h"

#include <cstring>

namespace {

// What is given to the source of a derived key field.
enum class Given {
    Value,    // its value, then the record is inserted
    KeyValue, // its key value ("" for none), then the key buffer is filled with the key values
    Range,    // both bounds of its range filter, then the key buffer is filled with the lower bounds
    Pattern,  // its pattern filter, then the key buffer is filled and the copy's pattern compared
};

struct DerivedCase
{
    const char *what;
    const char *className;
    const char *source;
    const char *copy;
    Given given;
    QString text;
    // In Windows-1252: the copy's record bytes after the insert, its segment of the key buffer after the fill
    // ("#" where nothing was put), or the pattern it took over.
    QByteArray expected;
    QString direct = {}; // a value (and key value) given to the copy itself beforehand
};

QByteArray blanks(int n)
{
    return QByteArray(n, ' ');
}

// The pair (12, 345) of a seven-digit second part as a 64-bit big-endian number.
const QByteArray pair12_345("\x00\x00\x00\x00\x07\x27\x0F\x59", 8);

// The key the field belongs to, and the field's place in the key buffer when that key is filled.
std::pair<int, const TBufferDescriptor *> keyPlace(TBtrFile &f, TDatenFeld *field)
{
    for (int k = 0; k < f.KeyFelder()->GetCount(); ++k)
        if (const int s = field->GetKeySeg(k); s >= 0)
            return {k, &f.KeySegmente[std::size_t(k)][std::size_t(s)]};
    return {-1, nullptr};
}

} // namespace

TEST_F(DictionaryTest, DerivedKeysFollowTheirSources)
{
    const std::vector<DerivedCase> cases = {
        {"a partner name keeps its first ten characters in capitals, umlauts included", "TGepFile", "NAME1", "KEYNAME",
         Given::Value, QStringLiteral("Müller-Lüdenscheidt Textil"),
         QByteArray("\x4D\xDC\x4C\x4C\x45\x52\x2D\x4C\xDC\x44"), QStringLiteral("FALSCH")},
        {"a short partner name is padded with blanks", "TGepFile", "NAME1", "KEYNAME", Given::Value,
         QStringLiteral("Ott"), "OTT" + blanks(7)},
        {"sharp s has no capital of its own and stays", "TGepFile", "NAME1", "KEYNAME", Given::Value,
         QStringLiteral("Großmann"), "GRO\xDFMANN" + blanks(2)},
        {"a group former's name likewise", "Tgbfile", "NAME", "KEYNAME", Given::Value,
         QStringLiteral("Evangelisch-lutherisch"), QByteArray("EVANGELISC")},
        {"a name's key value searches in capitals", "TGepFile", "NAME1", "KEYNAME", Given::KeyValue,
         QStringLiteral("bäcker"),
         "B\xC4"
         "CKER" +
             blanks(4)},
        {"the name's key value replaces one given to the key itself", "TGepFile", "NAME1", "KEYNAME", Given::KeyValue,
         QStringLiteral("ott"), "OTT" + blanks(7), QStringLiteral("MEIER")},
        {"without a key value on the name the key has none either", "TGepFile", "NAME1", "KEYNAME", Given::KeyValue,
         QString(), QByteArray(10, '#'), QStringLiteral("MEIER")},
        {"a group former's key value searches in capitals", "Tgbfile", "NAME", "KEYNAME", Given::KeyValue,
         QStringLiteral("evang"), "EVANG" + blanks(5)},
        {"the range bounds of a name are cut and upper-cased", "TGepFile", "NAME1", "KEYNAME", Given::Range,
         QStringLiteral("müller-lüdenscheidt"),
         QByteArray("M\xDCLLER-L\xDC"
                    "D")},
        {"so are those of a group former's name", "Tgbfile", "NAME", "KEYNAME", Given::Range, QStringLiteral("evang"),
         "EVANG" + blanks(5)},
        {"a partner name's pattern is upper-cased", "TGepFile", "NAME1", "KEYNAME", Given::Pattern,
         QStringLiteral("schul*"), QByteArray("SCHUL*")},
        {"and cut to ten characters", "TGepFile", "NAME1", "KEYNAME", Given::Pattern,
         QStringLiteral("müller-lüdenscheidt*"),
         QByteArray("M\xDCLLER-L\xDC"
                    "D")},
        {"a group former's pattern is taken as given", "Tgbfile", "NAME", "KEYNAME", Given::Pattern,
         QStringLiteral("evang*"), QByteArray("evang*")},
        {"an organisation unit's partner is mirrored whole", "TOrgeFile", "GEP", "KSTGEP", Given::Value,
         QStringLiteral("120000345"), pair12_345, QStringLiteral("990000099")},
        {"the partner's key value reaches the mirror", "TOrgeFile", "GEP", "KSTGEP", Given::KeyValue,
         QStringLiteral("120000345"), pair12_345, QStringLiteral("990000099")},
        {"without a key value on the partner the mirror loses its own", "TOrgeFile", "GEP", "KSTGEP", Given::KeyValue,
         QString(), QByteArray(8, '#'), QStringLiteral("990000099")},
    };
    for (const DerivedCase &c : cases) {
        SCOPED_TRACE(c.what);
        removeRecordFiles();
        std::unique_ptr<dictionary::TableFile> f;
        if (c.given == Given::Value) {
            f = store(c.className, {{c.source, c.text}, {c.copy, c.direct}});
            const TBufferDescriptor &place = f->FeldPuffer[std::size_t(fieldOf(*f, c.copy)->GetIndex())];
            EXPECT_EQ(bytes(place.address, place.length), c.expected);
            continue;
        }
        f = create(c.className);
        TDatenFeld *source = fieldOf(*f, c.source);
        TDatenFeld *copy = fieldOf(*f, c.copy);
        if (!c.direct.isEmpty()) {
            copy->SetStringWert(c.direct);
            copy->WertNachKeyWert();
        }
        std::uint8_t mode = 0;
        switch (c.given) {
        case Given::KeyValue:
            if (!c.text.isEmpty()) {
                source->SetStringWert(c.text);
                source->WertNachKeyWert();
            }
            break;
        case Given::Range:
            source->SetFilterStringMin(c.text);
            source->SetFilterStringMax(c.text);
            mode = 1;
            break;
        case Given::Pattern:
            static_cast<TStringDatenFeld *>(source)->SetFilterMuster(c.text);
            break;
        case Given::Value:
            break;
        }
        const auto [key, place] = keyPlace(*f, copy);
        ASSERT_TRUE(place);
        f->SetKeyNr(std::int16_t(key));
        std::memset(f->KeyPuffer, '#', f->KeyLaenge);
        f->KeyPufferFuellen(mode);
        EXPECT_TRUE(f->errorStateEmpty()) << f->ErrorNummer;
        if (c.given == Given::Pattern)
            EXPECT_EQ(win::toWin1252(static_cast<TStringDatenFeld *>(copy)->Muster), c.expected);
        else
            EXPECT_EQ(bytes(place->address, place->length), c.expected);
    }
}

TEST_F(DictionaryTest, PartnersAreFoundByNameInAnyCase)
{
    removeRecordFiles();
    store("TGepFile", {{"NR", "1"}, {"NAME1", "Schulz"}});
    store("TGepFile", {{"NR", "2"}, {"NAME1", "Bäcker & Söhne"}});
    store("TGepFile", {{"NR", "3"}, {"NAME1", "Meier"}});
    auto f = openFile("TGepFile");
    f->DatenFelderClear();
    auto *name = static_cast<TStringDatenKeyFeld *>(fieldOf(*f, "NAME1"));
    name->SetKeyWert(QStringLiteral("bäcker & s"));
    f->SetKeyNr(1);
    ASSERT_TRUE(f->get_equal());
    EXPECT_EQ(field(*f, "NAME1"), QStringLiteral("Bäcker & Söhne"));
}

TEST_F(DictionaryTest, ServicesRenderedRegisterUnderThreeCodes)
{
    const TRecvInformation *full = RecvClasses().Find(QStringLiteral("Tlsnfile"));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->Kennungen, QStringLiteral("LSNV,LSNK,LSNN"));
    auto f = create("Tlsnfile");
    EXPECT_EQ(f->RecvKennungen, QStringList({"LSNV", "LSNK", "LSNN"}));
    EXPECT_EQ(f->GetRecvKennung(), QStringLiteral("LSNV"));

    const TRecvInformation *shorter = RecvClasses().Find(QStringLiteral("Tlstfile"));
    ASSERT_TRUE(shorter);
    EXPECT_EQ(shorter->Kennungen, QString());
    EXPECT_TRUE(create("Tlstfile")->RecvKennungen.isEmpty());
}
