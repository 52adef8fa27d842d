// The foreign keys of the dictionary on the engine: the parent check of an insert, which passes over an empty
// reference without opening the parent and looks a number up as digit text where its link says so, and the
// child check of a delete, also where no named child field leads a key of the child.
#include "dictionarytest.h"

namespace {

struct Record
{
    const char *className;
    Values values;
};

struct LinkCase
{
    const char *what;
    std::vector<Record> stored; // stored first, unchecked
    Record subject;
    bool remove;         // the subject is stored and then deleted; else it is inserted
    int message;         // 0: the write passes
    const char *caption; // the parameter of the message
};

// A product group "A"/"123" in the order of its key: scheme, then group.
const Record productGroup{"Twgnfile", {{"WGSCHLUESSEL", "A"}, {"KENNUNG", "123"}}};
const std::pair<const char *, QString> noArticle{"ARTNU", "000000000"};

} // namespace

class LinkTest : public DictionaryTest
{
protected:
    // Stores each case's records, then inserts or deletes its subject with the parent and child checks on.
    static void run(const std::vector<LinkCase> &cases);
};

void LinkTest::run(const std::vector<LinkCase> &cases)
{
    for (const LinkCase &c : cases) {
        SCOPED_TRACE(c.what);
        removeRecordFiles();
        for (const Record &r : c.stored)
            store(r.className, r.values);
        std::unique_ptr<dictionary::TableFile> f;
        if (c.remove) {
            f = store(c.subject.className, c.subject.values);
            f->Delete();
        } else {
            f = openFile(c.subject.className);
            f->ValidateOnInsert = false;
            f->DatenFelderClear();
            set(*f, c.subject.values);
            f->Insert();
        }
        EXPECT_EQ(f->ErrorNummer, c.message);
        EXPECT_EQ(f->Status, c.message ? 11015 : 0);
        if (c.message) {
            const FormatArgs &params = f->Params.AsArray();
            ASSERT_EQ(params.size(), 1u);
            EXPECT_EQ(params.front().toString(), QString::fromUtf8(c.caption));
        }
        // What a refused write leaves, and what a passed one stores.
        f->ErrorClear();
        f->SetKeyNr(0);
        f->WerteNachKeyWerte();
        EXPECT_EQ(f->get_equal(), c.remove ? c.message != 0 : c.message == 0);
    }
}

TEST_F(LinkTest, ArticlesGroupsAndPrices)
{
    const Record season{"TStfile", {{"SAISONABK", "S"}, {"JAHR", "2024"}}};
    const std::vector<LinkCase> cases = {
        // The size run is empty and the size-run file does not exist: a read of it would fail.
        {"article with an empty size run",
         {season},
         {"Taafile",
          {{"ALTERSSAISONTYP", "S"}, {"ALTERSSAISONJAHR", "2024"}, {"ERSTSAISONTYP", "S"}, {"ERSTSAISONJAHR", "2024"}}},
         false,
         0,
         nullptr},
        {"article with an unknown first season",
         {season},
         {"Taafile",
          {{"ALTERSSAISONTYP", "S"}, {"ALTERSSAISONJAHR", "2024"}, {"ERSTSAISONTYP", "W"}, {"ERSTSAISONJAHR", "2024"}}},
         false,
         691,
         "Saison"},
        {"feature value of a known feature",
         {{"Tmmfile", {{"IDENTIFIKATOR", "M"}, {"MERKMALSID", "1"}}}},
         {"TWertFile", {{"MERKMALSIDENT", "M"}, {"MERKMALSID", "1"}, {"LFDNR", "1"}}},
         false,
         0,
         nullptr},
        {"feature value of an unknown feature",
         {{"Tmmfile", {{"IDENTIFIKATOR", "M"}, {"MERKMALSID", "1"}}}},
         {"TWertFile", {{"MERKMALSIDENT", "B"}, {"MERKMALSID", "1"}, {"LFDNR", "1"}}},
         false,
         691,
         "Produktmerkmal"},
        {"collective article of a known product group",
         {productGroup},
         {"Tps56file", {{"WGN", "123"}, {"WGS", "A"}, noArticle}},
         false,
         0,
         nullptr},
        {"collective article whose group and scheme name a product group the other way round",
         {{"Twgnfile", {{"WGSCHLUESSEL", "123"}, {"KENNUNG", "A"}}}},
         {"Tps56file", {{"WGN", "123"}, {"WGS", "A"}, noArticle}},
         false,
         691,
         "Warengruppen"},
        {"price without a limit season year",
         {},
         {"Tzpfile", {{"ARTNR", "000000000"}, {"LIMITSAISONTYP", "S"}}},
         false,
         0,
         nullptr},
        {"price with an unknown limit season",
         {season},
         {"Tzpfile", {{"ARTNR", "000000000"}, {"LIMITSAISONTYP", "S"}, {"LIMITSAISONJAHR", "2023"}}},
         false,
         691,
         "Saison"},
        {"main group named by a product group",
         {{"Twgnfile", {{"WGSCHLUESSEL", "A"}, {"KENNUNG", "123"}, {"HG", "H1"}}}},
         {"Thgfile", {{"KENNUNG", "H1"}}},
         true,
         690,
         "Warengruppen"},
        {"main group that no product group names",
         {{"Twgnfile", {{"WGSCHLUESSEL", "A"}, {"KENNUNG", "123"}, {"HG", "H2"}}}},
         {"Thgfile", {{"KENNUNG", "H1"}}},
         true,
         0,
         nullptr},
        {"product group named by a write-down rule",
         {{"Tagfile", {{"WGSCHL", "A"}, {"WG", "123"}}}},
         productGroup,
         true,
         690,
         "Abwertungskennzeichen"},
        {"product group named by a collective article",
         {{"Tps56file", {{"WGN", "123"}, {"WGS", "A"}, noArticle}}},
         productGroup,
         true,
         690,
         "Sammel/Postenartikel"},
        {"product group that nothing names",
         {{"Tagfile", {{"WGSCHL", "A"}, {"WG", "124"}}}, {"Tps56file", {{"WGN", "123"}, {"WGS", "B"}, noArticle}}},
         productGroup,
         true,
         0,
         nullptr},
    };
    run(cases);
}

TEST_F(LinkTest, PartnersAddressesMailCurrencyUnitsAndComplaints)
{
    const Record euro{"Twhfile", {{"KUERZEL", "EUR"}}};
    const Record fiveEuroUnit{"Twefile", {{"WAEHRUNG", "EUR"}, {"LFDNR", "5"}}};
    const Record article{"Taafile", {{"ARTNR", "012345678"}}};
    const std::vector<LinkCase> cases = {
        {"partner with an unknown currency",
         {euro},
         {"TGepFile", {{"NR", "1"}, {"NAME1", "Ott"}, {"WAEHRUNG", "USD"}, {"SPRACHE", "DE"}}},
         false,
         691,
         "Währung"},
        {"address in an unknown country",
         {{"TLdfile", {{"KUERZEL", "D"}}}},
         {"Tadrfile", {{"NR", "1"}, {"LAND", "F"}}},
         false,
         691,
         "Land"},
        {"country of an address",
         {{"Tadrfile", {{"NR", "1"}, {"LAND", "D"}}}},
         {"TLdfile", {{"KUERZEL", "D"}}},
         true,
         690,
         "Adresse"},
        {"mail keyword without its master",
         {{"Tsstafile", {{"NUMMER", "1"}}}},
         {"Tmstifile", {{"NUMMER", "7"}, {"STICHWORTNR", "2"}}},
         false,
         691,
         "Stichwort-Stamm"},
        // The link to the currencies is declared first and is the one that fails, although the unit is missing
        // too.
        {"counted unit of an unknown currency",
         {euro, fiveEuroUnit},
         {"Twegzfile", {{"WEWAEHRUNG", "USD"}, {"WELFDNR", "5"}}},
         false,
         691,
         "Währung"},
        {"counted unit of a known currency without that unit",
         {euro, fiveEuroUnit},
         {"Twegzfile", {{"WEWAEHRUNG", "EUR"}, {"WELFDNR", "6"}}},
         false,
         691,
         "Waehrungseinheit"},
        // The unit's number is big-endian in its file and little-endian in the counted unit.
        {"counted unit of a known unit",
         {euro, fiveEuroUnit},
         {"Twegzfile", {{"WEWAEHRUNG", "EUR"}, {"WELFDNR", "5"}}},
         false,
         0,
         nullptr},
        // No field of the counted unit that names the unit is in a key: the whole file is scanned.
        {"currency unit still counted",
         {{"Twegzfile", {{"RECHNER", "1"}, {"WEWAEHRUNG", "EUR"}, {"WELFDNR", "5"}}}},
         fiveEuroUnit,
         true,
         690,
         "Währungseinheit gezählt"},
        {"currency unit counted under another number",
         {{"Twegzfile", {{"RECHNER", "1"}, {"WEWAEHRUNG", "EUR"}, {"WELFDNR", "6"}}}},
         fiveEuroUnit,
         true,
         0,
         nullptr},
        // The complaint holds the article number as an integer; the article master as nine digits.
        {"complaint about an article with a leading zero",
         {article},
         {"Tretfile", {{"ARTNU", "12345678"}}},
         false,
         0,
         nullptr},
        {"complaint about an unknown article", {article}, {"Tretfile", {{"ARTNU", "12345679"}}}, false, 691, "Artikel"},
        // There is no article file: a lookup would fail.
        {"complaint without an article", {}, {"Tretfile", {{"ARTNU", "0"}}}, false, 0, nullptr},
        {"article of a complaint",
         {{"Tretfile", {{"REKLNRRECHNER", "1"}, {"ARTNU", "12345678"}}}},
         article,
         true,
         690,
         "Reklamation"},
    };
    run(cases);
}

TEST_F(LinkTest, ComplaintPrintsPlanFilesAndListTexts)
{
    const Record complaint{"Tretfile", {{"REKLNRRECHNER", "1"}, {"REKLNRLFD", "2"}}};
    const Record control{"Tpgstfile", {{"PGSTIDRNR", "1"}, {"PGSTIDLNR", "2"}, {"PGSTLFDNR", "3"}}};
    const Values controlled = {{"PGSTIDRNR", "1"}, {"PGSTIDLNR", "2"}, {"PGSTLFDNR", "3"}};
    const Values uncontrolled = {{"PGSTIDRNR", "1"}, {"PGSTIDLNR", "2"}, {"PGSTLFDNR", "4"}};
    const Record german{"TLgfile", {{"KUERZEL", "DE"}}};
    const std::vector<LinkCase> cases = {
        {"print of a stored complaint", {complaint}, {"Triofile", complaint.values}, false, 0, nullptr},
        {"print of an unknown complaint",
         {complaint},
         {"Triofile", {{"REKLNRRECHNER", "1"}, {"REKLNRLFD", "3"}}},
         false,
         691,
         "Reklamation"},
        // There is no complaint file: a lookup would fail.
        {"print without a computer number", {}, {"Triofile", {{"REKLNRLFD", "3"}}}, false, 0, nullptr},
        {"print without a running number", {}, {"Triofile", {{"REKLNRRECHNER", "1"}}}, false, 0, nullptr},
        {"complaint still printed", {{"Triofile", complaint.values}}, complaint, true, 690, "Reklamation-Druck"},
        {"plan limit of a stored control record", {control}, {"Tpglfile", controlled}, false, 0, nullptr},
        {"plan limit of an unknown control record",
         {control},
         {"Tpglfile", uncontrolled},
         false,
         691,
         "Plangruppensteuersatz"},
        {"plan sizes of an unknown control record",
         {control},
         {"Tpgrfile", uncontrolled},
         false,
         691,
         "Plangruppensteuersatz"},
        {"column captions of an unknown control record",
         {control},
         {"Tpgtifile", uncontrolled},
         false,
         691,
         "Plangruppensteuersatz"},
        {"plan sizes without a running number of their control record",
         {},
         {"Tpgrfile", {{"PGSTIDRNR", "1"}, {"PGSTIDLNR", "2"}}},
         false,
         0,
         nullptr},
        {"control record of a plan limit", {{"Tpglfile", controlled}}, control, true, 690, "Planlimit"},
        {"control record of column captions", {{"Tpgtifile", controlled}}, control, true, 690, "Spaltenbez."},
        {"control record that nothing names",
         {{"Tpglfile", uncontrolled}, {"Tpgrfile", uncontrolled}, {"Tpgtifile", uncontrolled}},
         control,
         true,
         0,
         nullptr},
        {"list text in an unknown language",
         {german},
         {"Ttnumfile", {{"LISTENKENNUNG", "L1"}, {"SPRACHE", "FR"}}},
         false,
         691,
         "Sprache"},
        // The language is the fifth part of the list text's key: the whole file is scanned.
        {"language of a list text",
         {{"Ttnumfile", {{"LISTENKENNUNG", "L1"}, {"SPRACHE", "DE"}}}},
         german,
         true,
         690,
         "Listentext"},
        {"language that no list text names",
         {{"Ttnumfile", {{"LISTENKENNUNG", "L1"}, {"SPRACHE", "FR"}}}},
         german,
         true,
         0,
         nullptr},
    };
    run(cases);
}

TEST_F(LinkTest, BankFilesExchangeRatesParametersAndLogos)
{
    const Record euro{"Twhfile", {{"KUERZEL", "EUR"}}};
    const Values accountKey = {{"GEPNR", "120000345"}, {"BLZ", "12345678"}, {"KONTONR", "4711"}};
    const Record account{"Tbkvfile", accountKey};
    const Values movementOf = {{"PROTNR", "1"}, {"FIRMA", "120000345"}, {"BLZ", "12345678"}, {"KONTONR", "4711"}};
    const Record parameter{"Tparmfile", {{"SATZART", "1"}, {"PARMNAME", "P1"}}};
    const Record logo{"Tlogofile", {{"RNR", "12"}, {"LFDNR", "345"}, {"POSNR", "1"}}};
    // A cleared rate holds the period -1, which its digits cannot store.
    const std::pair<const char *, QString> noPeriod{"ZEITRAUM", "0"};
    const std::vector<LinkCase> cases = {
        {"movement on a stored account", {account}, {"Tbankfile", movementOf}, false, 0, nullptr},
        {"movement on another account number",
         {account},
         {"Tbankfile", {{"PROTNR", "1"}, {"FIRMA", "120000345"}, {"BLZ", "12345678"}, {"KONTONR", "4712"}}},
         false,
         691,
         "Bankverbindungen"},
        {"movement on another bank",
         {account},
         {"Tbankfile", {{"PROTNR", "1"}, {"FIRMA", "120000345"}, {"BLZ", "12345679"}, {"KONTONR", "4711"}}},
         false,
         691,
         "Bankverbindungen"},
        {"account with movements", {{"Tbankfile", movementOf}}, account, true, 690, "Bankbewegungen"},
        {"statement on an unknown account",
         {account},
         {"Tbazfile", {{"FIRMA", "120000346"}, {"BLZ", "12345678"}, {"KONTONR", "4711"}}},
         false,
         691,
         "Bankverbindungen"},
        {"account in an unknown currency", {euro}, {"Tbkvfile", {{"WAEHRUNG", "USD"}}}, false, 691, "Währung"},
        {"rate from a known to an unknown currency",
         {euro},
         {"Tksfile", {{"VKWAEH", "EUR"}, {"FREMDWAEH", "USD"}, noPeriod}},
         false,
         691,
         "Währung"},
        {"rate from an unknown to a known currency",
         {euro},
         {"Tksfile", {{"VKWAEH", "USD"}, {"FREMDWAEH", "EUR"}, noPeriod}},
         false,
         691,
         "Währung"},
        {"rate between known currencies",
         {euro},
         {"Tksfile", {{"VKWAEH", "EUR"}, {"FREMDWAEH", "EUR"}, noPeriod}},
         false,
         0,
         nullptr},
        // The foreign currency leads no key of the rates: the check reads the rates by their first key.
        {"currency that a rate names as its foreign currency",
         {{"Tksfile", {{"VKWAEH", "CHF"}, {"FREMDWAEH", "EUR"}, noPeriod}}},
         euro,
         true,
         690,
         "Kurse"},
        {"currency that no rate names",
         {{"Tksfile", {{"VKWAEH", "CHF"}, {"FREMDWAEH", "USD"}, noPeriod}}},
         euro,
         true,
         0,
         nullptr},
        {"value of an unknown parameter",
         {parameter},
         {"Tpmfile", {{"RECHNERNR", "12"}, {"PARMNAME", "P2"}}},
         false,
         691,
         "Parameter"},
        {"value of a known parameter",
         {parameter},
         {"Tpmfile", {{"RECHNERNR", "12"}, {"PARMNAME", "P1"}}},
         false,
         0,
         nullptr},
        // The parameter name is the second part of the values' key: the check reads them by their first key.
        {"parameter with a value on a computer",
         {{"Tpmfile", {{"RECHNERNR", "12"}, {"PARMNAME", "P1"}}}},
         parameter,
         true,
         690,
         "PM"},
        {"parameter without values",
         {{"Tpmfile", {{"RECHNERNR", "12"}, {"PARMNAME", "P2"}}}},
         parameter,
         true,
         0,
         nullptr},
        {"assignment of a stored logo",
         {logo},
         {"Tlogzfile", {{"KENNUNG1", "K"}, {"VRNR", "12"}, {"VLFDNR", "345"}, {"VPOSNR", "1"}}},
         false,
         0,
         nullptr},
        {"assignment of an unknown logo position",
         {logo},
         {"Tlogzfile", {{"KENNUNG1", "K"}, {"VRNR", "12"}, {"VLFDNR", "345"}, {"VPOSNR", "2"}}},
         false,
         691,
         "Firmenlogo"},
        {"logo with an assignment",
         {{"Tlogzfile", {{"KENNUNG1", "K"}, {"VRNR", "12"}, {"VLFDNR", "345"}, {"VPOSNR", "1"}}}},
         logo,
         true,
         690,
         "Firmenlogozuordnung"},
    };
    run(cases);
}
