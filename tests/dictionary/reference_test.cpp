// The reference files: the links of currencies and languages to the countries, and the behaviour that
// the country file's own values show.
#include "dictionarytest.h"

#include "dictionary/reference/reference.h"

#include "general/foundation/datetime.h"
#include "general/records/datumdatenfeld.h"

#include <functional>

using dictionary::TableFile;

namespace {

void insertCountry(const QString &kuerzel)
{
    TLdfile land;
    land.OpenNew(-1);
    land.DatenFelderClear();
    land.Felder()->GetItemByName(QStringLiteral("KUERZEL"))->SetStringWert(kuerzel);
    land.Insert();
    ASSERT_EQ(land.Status, 0);
    land.close();
}

} // namespace

TEST_F(DictionaryTest, ReferenceLinksToTheCountries)
{
    insertCountry(QStringLiteral("D"));
    struct Case
    {
        const char *what;
        std::function<TableFile *()> make;
        const char *keyField;
        const char *countryField;
        QString country;
        bool passes;
    };
    const std::vector<Case> cases = {
        {"language, country missing", [] { return new TLgfile; }, "KUERZEL", "LAND", QStringLiteral("XX"), false},
        {"language, country present", [] { return new TLgfile; }, "KUERZEL", "LAND", QStringLiteral("D"), true},
        {"language, country empty", [] { return new TLgfile; }, "KUERZEL", "LAND", QString(), true},
        {"currency, country missing", [] { return new Twhfile; }, "KUERZEL", "LAENDERKUERZEL", QStringLiteral("XX"),
         false},
        {"currency, country present", [] { return new Twhfile; }, "KUERZEL", "LAENDERKUERZEL", QStringLiteral("D"),
         true},
        {"currency, country empty", [] { return new Twhfile; }, "KUERZEL", "LAENDERKUERZEL", QString(), true},
        {"VAT rate, country missing", [] { return new Tmwfile; }, "KURZBEZ", "LAND", QStringLiteral("XX"), false},
        {"VAT rate, country present", [] { return new Tmwfile; }, "KURZBEZ", "LAND", QStringLiteral("D"), true},
        {"VAT rate, country empty", [] { return new Tmwfile; }, "KURZBEZ", "LAND", QString(), true},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TableFile> f(c.make());
        f->OpenNew(-1);
        f->ReportMode = 0;
        // The country field is required; the link alone is under test.
        f->ValidateOnInsert = false;
        fillNonDefault(*f);
        set(*f, c.keyField, QStringLiteral("K%1").arg(++n));
        set(*f, c.countryField, c.country);
        f->Insert();
        if (c.passes) {
            EXPECT_EQ(f->Status, 0);
        } else {
            EXPECT_EQ(f->ErrorNummer, 691);
            EXPECT_EQ(f->Status, 11015);
            const FormatArgs &params = f->Params.AsArray();
            ASSERT_EQ(params.size(), 1u);
            EXPECT_EQ(params.front().toString(), QStringLiteral("Land"));
        }
        f->close();
    }
}

TEST_F(DictionaryTest, LaterVatRateSortsAfterTheEarlierOne)
{
    Tmwfile f;
    f.OpenNew(-1);
    f.ReportMode = 0;
    f.CheckParentsOnInsert = false;
    auto *abdatum = static_cast<TDatumDatenFeld *>(f.Felder()->GetItemByName(QStringLiteral("ABDATUM")));
    for (TDateTime from : {Date() + 30, Date() - 400, Date()}) {
        f.DatenFelderClear();
        set(f, "LAND", QStringLiteral("D"));
        set(f, "KURZBEZ", QStringLiteral("VOLL"));
        set(f, "NAME", QStringLiteral("Voller Satz"));
        abdatum->Wert = from;
        f.Felder()->GetItemByName(QStringLiteral("PROZENT"))->SetFloatWert(19);
        f.Insert();
        ASSERT_EQ(f.Status, 0);
    }
    f.SetKeyNr(0);
    std::vector<TDateTime> order;
    for (bool found = f.get_first(); found; found = f.get_next())
        if (field(f, "KURZBEZ") == QStringLiteral("VOLL"))
            order.push_back(abdatum->Wert);
    EXPECT_EQ(order, (std::vector<TDateTime>{Date() - 400, Date(), Date() + 30}));
    f.close();
}

TEST_F(DictionaryTest, ReferenceFilesBehaveAsTheirTablesSay)
{
    struct Case
    {
        const char *what;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"a new country has blanks in EG and EWU and the minimum 1 in NR and PLZLEN",
         [] {
             TLdfile f;
             EXPECT_EQ(field(f, "EG"), QStringLiteral(" "));
             EXPECT_EQ(field(f, "EWU"), QStringLiteral(" "));
             EXPECT_EQ(field(f, "NR"), QStringLiteral("1"));
             EXPECT_EQ(field(f, "PLZLEN"), QStringLiteral("1"));
         }},
        {"a cleared country has N in EG and EWU and 6 in PLZLEN",
         [] {
             TLdfile f;
             f.DatenFelderClear();
             EXPECT_EQ(field(f, "EG"), QStringLiteral("N"));
             EXPECT_EQ(field(f, "EWU"), QStringLiteral("N"));
             EXPECT_EQ(field(f, "PLZLEN"), QStringLiteral("6"));
         }},
        {"EG accepts only J and N",
         [] {
             TLdfile f;
             TDatenFeld *eg = f.Felder()->GetItemByName(QStringLiteral("EG"));
             eg->SetStringWert(QStringLiteral("J"));
             EXPECT_TRUE(eg->Validate(0));
             eg->SetStringWert(QStringLiteral("X"));
             EXPECT_FALSE(eg->Validate(0));
             EXPECT_EQ(f.ErrorNummer, 669);
         }},
        {"the country name is one byte per character in the record, umlauts included",
         [] {
             TLdfile f;
             set(f, "NAME", QStringLiteral("Österreich"));
             f.DatenfelderPut(0);
             EXPECT_EQ(bytes(f.SatzPuffer + 3, 19), QByteArray("\xD6sterreich         "));
         }},
        {"a new VAT rate has 0 per cent, and -1 counts as no rate",
         [] {
             Tmwfile f;
             TDatenFeld *prozent = f.Felder()->GetItemByName(QStringLiteral("PROZENT"));
             EXPECT_EQ(prozent->GetFloatWert(), 0);
             EXPECT_FALSE(prozent->IstLeerWert());
             prozent->WertLeeren();
             EXPECT_EQ(prozent->GetFloatWert(), -1);
             EXPECT_TRUE(prozent->IstLeerWert());
             f.ErrorClear();
             EXPECT_FALSE(prozent->Validate(0));
             EXPECT_EQ(f.ErrorNummer, 663);
         }},
        {"the VAT-rate key is country, short name and the valid-from date as yyyymmdd, 19 bytes",
         [] {
             Tmwfile f;
             set(f, "LAND", QStringLiteral("D"));
             set(f, "KURZBEZ", QStringLiteral("VOLL"));
             static_cast<TDatumDatenFeld *>(f.Felder()->GetItemByName(QStringLiteral("ABDATUM")))->Wert =
                 EncodeDate(2024, 1, 1);
             f.SetKeyNr(0);
             f.WerteNachKeyWerte();
             f.KeyPufferFuellen(0);
             EXPECT_EQ(bytes(f.KeyPuffer, 19), QByteArray("D  VOLL    20240101"));
         }},
        {"the currency's country code is not changeable, the language's is",
         [] {
             Twhfile wh;
             TLgfile lg;
             EXPECT_FALSE(wh.Felder()->GetItemByName(QStringLiteral("KUERZEL"))->Aenderbar);
             EXPECT_TRUE(lg.Felder()->GetItemByName(QStringLiteral("KUERZEL"))->Aenderbar);
             EXPECT_EQ(wh.Felder()->GetItemByName(QStringLiteral("LAENDERKUERZEL"))->Domaene,
                       QStringLiteral("LAENDERKUERZEL"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.check();
    }
}
