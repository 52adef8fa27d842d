// The foreign keys of the article, group and price files on the engine: the parent check of an insert, which
// passes over an empty reference without opening the parent, and the child check of a delete, also where no
// named child field leads a key of the child.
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

TEST_F(DictionaryTest, ForeignKeysOfArticlesGroupsAndPrices)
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
