// The reference files: the links of currencies and languages to the countries, and the behaviour that
// the country file's own values show.
#include "dictionarytest.h"

#include "dictionary/reference/reference.h"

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
        const char *countryField;
        QString country;
        bool passes;
    };
    const std::vector<Case> cases = {
        {"language, country missing", [] { return new TLgfile; }, "LAND", QStringLiteral("XX"), false},
        {"language, country present", [] { return new TLgfile; }, "LAND", QStringLiteral("D"), true},
        {"language, country empty", [] { return new TLgfile; }, "LAND", QString(), true},
        {"currency, country missing", [] { return new Twhfile; }, "LAENDERKUERZEL", QStringLiteral("XX"), false},
        {"currency, country present", [] { return new Twhfile; }, "LAENDERKUERZEL", QStringLiteral("D"), true},
        {"currency, country empty", [] { return new Twhfile; }, "LAENDERKUERZEL", QString(), true},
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
        set(*f, "KUERZEL", QString::number(++n));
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
