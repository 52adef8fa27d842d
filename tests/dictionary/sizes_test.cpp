// Size runs, size-run assignments, re-sortings, season names and variants: the record bytes of the
// storage codes they use, and the behaviour their tables show.
#include "dictionarytest.h"

#include "dictionary/sizes/sizes.h"

#include <functional>

TEST_F(DictionaryTest, SizeRunRecordBytes)
{
    Tggfile f;
    set(f, "GG", QStringLiteral("D01"));
    set(f, "UMR_TIND_VON[1]", QStringLiteral("5"));
    set(f, "UMR_TIND_BIS[20]", QStringLiteral("70"));
    set(f, "DATA[1].GROE_K", QStringLiteral("XL"));
    set(f, "DATA[1].GROE_L", QStringLiteral("XLarge"));
    set(f, "DATA[1].GROE_E", QStringLiteral("123"));
    set(f, "DATA[1].TIND", QStringLiteral("7"));
    set(f, "DATA[70].GROE_E", QStringLiteral("999"));
    set(f, "DATA[70].TIND", QStringLiteral("99"));
    f.DatenfelderPut(0);
    const std::uint8_t *r = f.SatzPuffer;
    EXPECT_EQ(bytes(r, 3), QByteArray("D01"));
    EXPECT_EQ(bytes(r + 63, 2), QByteArray("05"));
    EXPECT_EQ(bytes(r + 141, 2), QByteArray("70"));
    // Size 1: short and long label, packed decimal without sign (123 -> 12 3F), table index as digits.
    EXPECT_EQ(bytes(r + 163, 14), QByteArray("XL XLarge \x12\x3F"
                                             "07",
                                             14));
    // Size 70 ends the record.
    EXPECT_EQ(bytes(r + 1129, 14), QByteArray("          \x99\x9F"
                                              "99",
                                              14));
    EXPECT_EQ(f.SatzLaenge, 1143);

    set(f, "DATA[1].GROE_E", QStringLiteral("0"));
    f.DatenfelderGet(1);
    EXPECT_EQ(field(f, "DATA[1].GROE_E"), QStringLiteral("123"));
}

TEST_F(DictionaryTest, SizeFilesBehaveAsTheirTablesSay)
{
    struct Case
    {
        const char *what;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"a size run has 20 conversion entries and 70 sizes of four fields, 14 bytes apart",
         [] {
             Tggfile f;
             EXPECT_EQ(f.Felder()->GetCount(), 1 + 3 * 20 + 1 + 4 * 70);
             EXPECT_EQ(f.holders().size(), 70u);
             for (int i : {1, 35, 70}) {
                 const int base = 163 + 14 * (i - 1);
                 const auto at = [&](const char *member) {
                     const TDatenFeld *d =
                         f.Felder()->GetItemByName(QStringLiteral("DATA[%1].%2").arg(i).arg(QString::fromUtf8(member)));
                     return int(f.FeldPuffer[std::size_t(d->GetIndex())].address - f.SatzPuffer);
                 };
                 EXPECT_EQ(at("GROE_K"), base);
                 EXPECT_EQ(at("GROE_L"), base + 3);
                 EXPECT_EQ(at("GROE_E"), base + 10);
                 EXPECT_EQ(at("TIND"), base + 12);
             }
             EXPECT_EQ(f.Felder()->GetItemByName(QStringLiteral("DATA[70].TIND"))->FeldBez,
                       QStringLiteral("Tabellenindex 70"));
             TDatenFeld *none = nullptr;
             EXPECT_FALSE(f.Felder()->ExistsFeldName(QStringLiteral("UMR_GG[21]"), none));
         }},
        {"conversion indices accept 0 to 70, a size's table index 0 to 99",
         [] {
             Tggfile f;
             struct Limit
             {
                 const char *name;
                 int ok, tooHigh;
             };
             for (const Limit &l : {Limit{"UMR_TIND_VON[3]", 70, 71}, Limit{"UMR_TIND_BIS[3]", 70, 71},
                                    Limit{"DATA[3].TIND", 99, 100}, Limit{"DATA[3].GROE_E", 999, 1000}}) {
                 SCOPED_TRACE(l.name);
                 TDatenFeld *d = f.Felder()->GetItemByName(QString::fromUtf8(l.name));
                 f.ErrorClear();
                 d->SetIntegerWert(l.ok);
                 EXPECT_TRUE(d->Validate(0));
                 d->SetIntegerWert(l.tooHigh);
                 EXPECT_FALSE(d->Validate(0));
                 EXPECT_EQ(f.ErrorNummer, 665);
             }
         }},
        {"the 34 assignment positions are 16-bit little-endian numbers from offset 6",
         [] {
             Tggzfile f;
             EXPECT_EQ(f.Felder()->GetCount(), 2 + 34);
             set(f, "ZUORDINDEX[1]", QStringLiteral("1"));
             set(f, "ZUORDINDEX[34]", QStringLiteral("999"));
             f.DatenfelderPut(0);
             EXPECT_EQ(bytes(f.SatzPuffer + 6, 2), QByteArray("\x01\x00", 2));
             EXPECT_EQ(bytes(f.SatzPuffer + 72, 2), QByteArray("\xE7\x03", 2));
             EXPECT_EQ(f.SatzLaenge, 74);
         }},
        {"a re-sorting's quantity is 16-bit little-endian with -1 as its empty value; its keys are digits",
         [] {
             Tnsofile f;
             set(f, "ARTNR", QStringLiteral("123456789"));
             set(f, "FILIALE", QStringLiteral("12"));
             set(f, "IND", QStringLiteral("3"));
             TDatenFeld *menge = f.Felder()->GetItemByName(QStringLiteral("MENGE"));
             f.DatenFelderClear();
             EXPECT_EQ(menge->GetIntegerWert(), 0);
             EXPECT_FALSE(menge->IstLeerWert());
             menge->WertLeeren();
             EXPECT_EQ(menge->GetIntegerWert(), -1);
             set(f, "ARTNR", QStringLiteral("123456789"));
             set(f, "FILIALE", QStringLiteral("12"));
             set(f, "IND", QStringLiteral("3"));
             f.DatenfelderPut(0);
             EXPECT_EQ(bytes(f.SatzPuffer, 17), QByteArray("123456789001203\xFF\xFF", 17));
         }},
        {"season names: a new name is active and marked changed",
         [] {
             Tsbfile f;
             f.DatenFelderClear();
             EXPECT_EQ(field(f, "AKTIVKZ"), QStringLiteral("a"));
             EXPECT_EQ(field(f, "AENKZ"), QStringLiteral("1"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.check();
    }
}

TEST_F(DictionaryTest, SeasonNameKeyIgnoresCase)
{
    Tsbfile f;
    f.OpenNew(-1);
    ASSERT_EQ(f.Status, 0);
    f.ReportMode = 0;
    f.DatenFelderClear();
    set(f, "DATKZ", QStringLiteral("s"));
    set(f, "BEZ", QStringLiteral("Sommer"));
    f.Insert();
    ASSERT_EQ(f.Status, 0);

    // "S" names the same season: it is found, and a second record under it is a duplicate key.
    f.DatenFelderClear();
    set(f, "DATKZ", QStringLiteral("S"));
    f.WerteNachKeyWerte();
    f.SetKeyNr(0);
    ASSERT_TRUE(f.get_equal());
    EXPECT_EQ(field(f, "BEZ"), QStringLiteral("Sommer"));
    EXPECT_EQ(field(f, "DATKZ"), QStringLiteral("s"));

    f.DatenFelderClear();
    set(f, "DATKZ", QStringLiteral("S"));
    set(f, "BEZ", QStringLiteral("Sommer 2"));
    f.Insert();
    EXPECT_EQ(f.Status, 5);
    f.close();
}

TEST_F(DictionaryTest, SeasonsReferToSeasonNamesAndShareShortNumbers)
{
    {
        Tsbfile names;
        names.OpenNew(-1);
        names.DatenFelderClear();
        set(names, "DATKZ", QStringLiteral("W"));
        set(names, "BEZ", QStringLiteral("Winter"));
        names.Insert();
        ASSERT_EQ(names.Status, 0);
        names.close();
    }
    TStfile f;
    f.OpenNew(-1);
    f.ReportMode = 0;
    f.ValidateOnInsert = false;
    struct Case
    {
        const char *what;
        QString abk;
        int jahr;
        int status;
    };
    const std::vector<Case> cases = {
        {"known name", QStringLiteral("W"), 2024, 0},
        {"known name in lower case, another year, the same short number", QStringLiteral("w"), 2025, 0},
        {"the same season in another case", QStringLiteral("w"), 2024, 5},
        {"unknown name", QStringLiteral("X"), 2024, 11015},
        {"empty name skips the check", QString(), 2024, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        f.ErrorClear();
        f.DatenFelderClear();
        set(f, "SAISONABK", c.abk);
        f.Felder()->GetItemByName(QStringLiteral("JAHR"))->SetIntegerWert(c.jahr);
        set(f, "NWRKZ", QStringLiteral("07"));
        f.Insert();
        EXPECT_EQ(f.Status, c.status);
        if (c.status == 11015) {
            EXPECT_EQ(f.ErrorNummer, 691);
            const FormatArgs &params = f.Params.AsArray();
            ASSERT_EQ(params.size(), 1u);
            EXPECT_EQ(params.front().toString(), QStringLiteral("Saisonbezeichnung"));
        }
    }
    f.close();
}
