// The record set, its field and key lists and the field base: lists and keys, the first-error-wins error
// state and its hand-over to the message service, use count, validation modes and programmer errors.
#include "general/records/chardatenfeld.h"
#include "general/records/integerdatenfeld.h"
#include "general/records/stringdatenfeld.h"
#include "tests/general/records/recordstest.h"

namespace {

// A record set that counts its physical opens and closes.
class CountingMenge : public TDataMenge
{
public:
    void DoOpen(std::int16_t) override { ++opens; }
    void DoClose() override { ++closes; }
    int opens = 0;
    int closes = 0;
};

// A small record: number (key 0 segment 0), name (key 0 segment 1 and key 2 segment 0), code, country.
class SmallRecord : public RecordsTest
{
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        nr = new TIntegerDatenKeyFeld(menge.get(), "NR", "Nummer", "", true, false, dsaArrchar, 0, 0, 3, 1, 999, 0b001,
                                      {0});
        name = new TStringDatenKeyFeld(menge.get(), "NAME", "Name", "", true, true, QOR_Character, 0, "", "", 10, 2,
                                       0b101, {1, 0});
        code = new TCharDatenFeld(menge.get(), "EG", "EU-Mitglied", "", true, true, u' ', u'N', {"J=Ja", "N=Nein"});
        land = new TStringDatenFeld(menge.get(), "LAND", "Land", "LAENDERKUERZEL", false, true, QOR_Uppercase, 0, "",
                                    "D", 3, 0);
    }

    TIntegerDatenKeyFeld *nr = nullptr;
    TStringDatenKeyFeld *name = nullptr;
    TCharDatenFeld *code = nullptr;
    TStringDatenFeld *land = nullptr;
};

// The construction pattern of record definitions: a base step that calls an override, run by the most
// derived class.
class DefinitionBase : public TDataMenge
{
protected:
    void constructionStep() override { DatenFelderCreate(); }
    virtual void DatenFelderCreate() {}
};

class Definition : public DefinitionBase
{
public:
    Definition()
    {
        runConstructionStep();
        runConstructionStep(); // once only
    }
    TIntegerDatenFeld *nr = nullptr;

protected:
    void DatenFelderCreate() override
    {
        nr = new TIntegerDatenFeld(this, "NR", "Nummer", "", false, true, dsaArrchar, 0, 0, 3, 1, 999);
    }
};

} // namespace

TEST_F(RecordsTest, ConstructionStepReachesTheDefinitionsOverrides)
{
    Definition definition;
    ASSERT_EQ(definition.Felder()->GetCount(), 1);
    EXPECT_EQ(definition.Felder()->GetItem(0), definition.nr);
}

TEST_F(SmallRecord, FieldsJoinTheirListsInCreationOrder)
{
    TDatenFelder *felder = menge->Felder();
    ASSERT_EQ(felder->GetCount(), 4);
    EXPECT_EQ(felder->GetItem(0), nr);
    EXPECT_EQ(felder->GetItem(3), land);
    EXPECT_EQ(land->GetIndex(), 3);
    EXPECT_EQ(felder->GetItemByName("nAmE"), name);
    TDatenFeld *found = nullptr;
    EXPECT_FALSE(felder->ExistsFeldName("ORT", found));
    EXPECT_EQ(found, nullptr);

    TKeyFelder *keys = menge->KeyFelder();
    EXPECT_EQ(keys->GetCount(), 3); // keys 0 and 2; key 1 has no segment
    EXPECT_EQ(keys->GetSegmentCount(0), 2);
    EXPECT_EQ(keys->GetSegmentCount(1), 0);
    EXPECT_EQ(keys->GetItem(0, 0), nr);
    EXPECT_EQ(keys->GetItem(0, 1), name);
    EXPECT_EQ(keys->GetItem(2, 0), name);
    EXPECT_EQ(name->GetKeySeg(0), 1);
    EXPECT_EQ(name->GetKeySeg(2), 0);
    EXPECT_EQ(name->GetKeySeg(1), -1);
}

TEST_F(RecordsTest, KeySegmentLookup)
{
    auto *field = new TIntegerDatenKeyFeld(menge.get(), "A", "A", "", false, true, dsaArrchar, 0, 0, 3, 0, 999,
                                           (1u << 0) | (1u << 3), {2, 0});
    EXPECT_EQ(field->GetKeySeg(0), 2);
    EXPECT_EQ(field->GetKeySeg(3), 0);
    EXPECT_EQ(field->GetKeySeg(1), -1);
    EXPECT_EQ(menge->KeyFelder()->GetCount(), 4);
    EXPECT_EQ(menge->KeyFelder()->GetItem(0, 2), field);
    EXPECT_EQ(menge->KeyFelder()->GetItem(0, 0), nullptr); // a gap nobody filled
}

TEST_F(SmallRecord, UnknownFieldNameIsAProgrammerError)
{
    EXPECT_EQ(expectProgrammerError([&] { menge->Felder()->GetItemByName("ORT"); }, 1001), "ORT");
    EXPECT_TRUE(lastTrace.contains("TDatenFelder.GetItemByName"));
}

TEST_F(SmallRecord, IndexOutsideTheListsRaises)
{
    expectProgrammerError([&] { menge->Felder()->GetItem(4); }, 1000, "APPLICAT");
    EXPECT_EQ(lastTrace.first(), "TDatenFelder.GetItem");
    expectProgrammerError([&] { menge->KeyFelder()->GetItem(0, 2); }, 1000, "APPLICAT");
    expectProgrammerError([&] { menge->KeyFelder()->GetItem(1, 0); }, 1000, "APPLICAT");
}

TEST_F(SmallRecord, DuplicateNameFromAConstructorLeavesNoEntry)
{
    // The failed field is freed by its constructor's exception; it must not stay behind in the list.
    const QString context = expectProgrammerError(
        [&] { new TIntegerDatenFeld(menge.get(), "nr", "Nr", "", false, true, dsaArrchar, 0, 0, 3, 0, 9); }, 1002);
    EXPECT_EQ(context, "TDataMenge"); // the owner's class name, then the name path
    EXPECT_EQ(menge->Felder()->GetCount(), 4);
    EXPECT_EQ(menge->Felder()->GetItemByName("NR"), nr);
}

TEST_F(SmallRecord, DuplicateNameAddedDirectlyStaysWithoutTableEntry)
{
    TDataMenge other;
    auto *foreign = new TIntegerDatenFeld(&other, "nr", "Nr", "", false, true, dsaArrchar, 0, 0, 3, 0, 9);
    expectProgrammerError([&] { menge->Felder()->Add(foreign); }, 1002);
    EXPECT_EQ(menge->Felder()->GetCount(), 5);
    EXPECT_EQ(menge->Felder()->GetItemByName("nr"), nr);

    // Clear frees only this record set's fields; the other one's field lives on.
    menge->Felder()->Clear();
    EXPECT_EQ(menge->Felder()->GetCount(), 0);
    EXPECT_EQ(other.Felder()->GetItem(0), foreign);
    EXPECT_EQ(foreign->FeldName, "nr");
}

TEST_F(SmallRecord, ADestroyedFieldLeavesItsLists)
{
    delete name;
    EXPECT_EQ(menge->Felder()->GetCount(), 3);
    EXPECT_EQ(menge->Felder()->GetItemByName("EG"), code);
    EXPECT_EQ(code->GetIndex(), 1);
    EXPECT_EQ(menge->KeyFelder()->GetItem(0, 1), nullptr);
    EXPECT_EQ(menge->KeyFelder()->GetItem(2, 0), nullptr);
}

TEST_F(SmallRecord, NamePathFollowsEnclosingRecordSets)
{
    EXPECT_EQ(nr->GetNamePath(), "NR");
    TDataMenge outer;
    outer.Name = "Aussen";
    menge->Name = "Ldfile";
    menge->Caption = "Land";
    menge->Parent = &outer;
    EXPECT_EQ(nr->GetNamePath(), "Ldfile.NR");
}

TEST_F(SmallRecord, FirstErrorWins)
{
    menge->ErrorSet(0, 0, 5, {}); // stores nothing visible and clears nothing
    EXPECT_TRUE(menge->errorStateEmpty());
    menge->ErrorSet(663, 11010, 47, {"Name"});
    menge->ErrorSet(664, 11010, 50, {"Nummer", "1"});
    EXPECT_EQ(error(), (Error{663, 11010, 47}));
    EXPECT_EQ(param(0), "Name");
    EXPECT_EQ(menge->Params.Count(), 1);
    EXPECT_FALSE(menge->IsOk());
    EXPECT_EQ(menge->GetErrorGruppe(), "Testfile");

    menge->ErrorClear();
    EXPECT_EQ(error(), (Error{0, 0, 0}));
    EXPECT_EQ(menge->Params.Count(), 0);

    menge->ErrorSet(690, 70000, -70000, {}); // beyond 16 bits: the nearest 16-bit value, never 0
    EXPECT_EQ(error(), (Error{690, 32767, -32768}));
    menge->ErrorClear();
    EXPECT_EQ(menge->ErrorGruppe, "Testfile"); // the group is kept ...
    EXPECT_EQ(menge->GetErrorGruppe(), "");    // ... but not shown while the state is empty
}

TEST_F(SmallRecord, ErrorNachInfoHandsTheErrorToTheMessageService)
{
    menge->ErrorDatei = "c:\\STADATA\\Ldfile.bt";
    menge->ErrorSet(665, 11010, 51, {"Nummer", "999"});
    menge->ErrorNachInfo("TLdfile.Pruefen");
    EXPECT_EQ(GlobalInfo->Number(), 665);
    EXPECT_EQ(GlobalInfo->Group(), "Testfile");
    EXPECT_EQ(GlobalInfo->File(), "c:\\STADATA\\Ldfile.bt");
    EXPECT_EQ(GlobalInfo->Status(), 11010);
    EXPECT_EQ(GlobalInfo->SubStatus(), 51);
    EXPECT_EQ(GlobalInfo->Trace(), QStringList{"TLdfile.Pruefen"});
    ASSERT_EQ(GlobalInfo->Params().Count(), 2);
    EXPECT_EQ(GlobalInfo->Params().AsArray()[1].toString(), "999");
    EXPECT_EQ(error(), (Error{665, 11010, 51})); // the record set keeps its state

    GlobalInfo->Clear();
    EXPECT_EQ(expectProgrammerError([&] { menge->ErrorRaise("TLdfile.Schreiben"); }, 665, "Testfile"), "Nummer");
}

TEST_F(SmallRecord, ValidationInInsertMode)
{
    // A new record: NR starts at its minimum 1, NAME empty although required.
    EXPECT_FALSE(menge->DatenFelderValidate(2));
    EXPECT_EQ(error(), (Error{663, 11010, 47}));
    EXPECT_EQ(param(0), "Name");
    EXPECT_EQ(name->UngueltigSchreiben, 1);
    EXPECT_EQ(code->UngueltigSchreiben, 0); // validation stopped at the first failing field

    menge->ErrorClear();
    name->Wert = "X";
    code->Wert = u'J';
    EXPECT_FALSE(menge->DatenFelderValidate(2));
    EXPECT_EQ(error(), (Error{666, 11010, 54})); // shorter than 2 characters
    EXPECT_EQ(param(1), "2");

    menge->ErrorClear();
    name->Wert = "Xaver";
    EXPECT_TRUE(menge->DatenFelderValidate(2));
    EXPECT_TRUE(menge->errorStateEmpty());
}

TEST_F(SmallRecord, ValidationInUpdateMode)
{
    nr->Wert = 5;
    name->Wert = "Xaver";
    code->Wert = u'J';
    menge->WerteNachLetzteWerte();

    // Nothing changed: every field is skipped, NAME's empty check included.
    EXPECT_TRUE(menge->DatenFelderValidate(1));
    EXPECT_EQ(nr->UngueltigSchreiben, 2);
    EXPECT_EQ(land->UngueltigSchreiben, 2);

    // The key field NR may not change in an update.
    nr->Wert = 6;
    EXPECT_FALSE(menge->DatenFelderValidate(1));
    EXPECT_EQ(error(), (Error{662, 11010, 46}));
    EXPECT_EQ(param(0), "Nummer");

    // The same change passes in insert mode and in a general check.
    menge->ErrorClear();
    EXPECT_TRUE(menge->DatenFelderValidate(2));
    EXPECT_TRUE(menge->DatenFelderValidate(0));
    EXPECT_EQ(nr->Ungueltig, 0);

    // Restore gives the last values back and clears the error state.
    menge->ErrorSet(1, 1, 1, {});
    menge->Restore();
    EXPECT_EQ(nr->Wert, 5);
    EXPECT_TRUE(menge->errorStateEmpty());
}

TEST_F(RecordsTest, StandardValidateEdgeCases)
{
    auto *field = new TIntegerDatenFeld(menge.get(), "A", "Anzahl", "", true, false, dsaArrchar, 0, 0, 3, 0, 999);
    bool weiter = true;
    // Mode 1, unchanged and empty: passes, records nothing, flag 2.
    EXPECT_TRUE(field->StandardValidate(1, weiter));
    EXPECT_FALSE(weiter);
    EXPECT_EQ(field->UngueltigSchreiben, 2);
    EXPECT_TRUE(menge->errorStateEmpty());

    // Mode 2: empty and required records 663; not changeable does not matter on insert.
    field->LetzterWert = 7;
    EXPECT_FALSE(field->StandardValidate(2, weiter));
    EXPECT_FALSE(weiter);
    EXPECT_EQ(error(), (Error{663, 11010, 47}));

    // Mode 1, changed to empty while not changeable: 662 is the first error, 663 is dropped.
    menge->ErrorClear();
    EXPECT_FALSE(field->StandardValidate(1, weiter));
    EXPECT_EQ(error(), (Error{662, 11010, 46}));
    EXPECT_EQ(field->UngueltigSchreiben, 1);

    // Mode 0: a filled value continues to the family's own checks.
    menge->ErrorClear();
    field->Wert = 3;
    EXPECT_TRUE(field->StandardValidate(0, weiter));
    EXPECT_TRUE(weiter);
    EXPECT_EQ(field->Ungueltig, 0);
}

TEST_F(SmallRecord, UseCount)
{
    CountingMenge set;
    set.open(0);
    set.open(0);
    set.close();
    EXPECT_EQ(set.OpenCount(), 1);
    EXPECT_EQ(set.opens, 1);
    EXPECT_EQ(set.closes, 0);
    set.closef();
    EXPECT_EQ(set.OpenCount(), 0);
    EXPECT_EQ(set.closes, 1);

    // An unmatched close does not make the next open skip the physical open.
    set.close();
    set.open(0);
    EXPECT_EQ(set.opens, 2);
    EXPECT_EQ(set.OpenCount(), 1);

    set.ErrorSet(5, 5, 5, {});
    set.close();
    EXPECT_TRUE(set.errorStateEmpty()); // open, close and closef start with ErrorClear
    EXPECT_EQ(set.closes, 2);
}

TEST_F(SmallRecord, OperationsTheBaseDoesNotProvide)
{
    struct Case
    {
        const char *name;
        std::function<void()> call;
        const char *parameter;
        const char *context;
    };
    const Case cases[] = {
        {"get_first", [&] { menge->get_first(); }, "get_first", "TDataMenge.get_first"},
        {"get_equal", [&] { menge->get_equal(); }, "get_equal", "TDataMenge.get_equal"},
        {"GetPosition", [&] { menge->GetPosition(); }, "GetPosition", "TDataMenge.GetPosition"},
        {"Insert", [&] { menge->Insert(); }, "insert", "TDataMenge.Insert"},
        {"Update", [&] { menge->Update(); }, "update", "TDataMenge.Update"},
        {"Delete", [&] { menge->Delete(); }, "delete", "TDataMenge.Delete"},
        {"BuchenTestenOhneRI", [&] { menge->BuchenTestenOhneRI("WR"); }, "BuchenTestenOhneRI",
         "TDataMenge.BuchenTestenOhnrRI"},
        {"Buchen", [&] { menge->Buchen("WR", nullptr, -1); }, "Buchen", "TDataMenge.Buchen"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(expectProgrammerError(c.call, 1000), c.parameter);
        EXPECT_EQ(lastTrace.value(0), c.context);
    }
    EXPECT_TRUE(menge->KeyFrei(0));
    EXPECT_EQ(menge->PositionKopieren(17), 17);
    menge->SetKeyNr(3);
    EXPECT_EQ(menge->KeyNr, -1);
}

TEST_F(SmallRecord, FieldAccessorsTheFamilyDoesNotProvide)
{
    EXPECT_EQ(expectProgrammerError([&] { nr->GetCharWert(); }, 1000), "GetCharWert");
    EXPECT_EQ(lastTrace.value(0), "TIntegerDatenKeyFeld.GetCharWert");
    EXPECT_EQ(expectProgrammerError([&] { land->GetDateTimeWert(); }, 1000), "GetDateTimeWert");
    EXPECT_EQ(expectProgrammerError([&] { code->SetFloatWert(1); }, 1000), "SetFloatWert");
    std::uint8_t buffer[3];
    EXPECT_EQ(expectProgrammerError([&] { land->BinaryKeyPut(0, buffer, 3); }, 1000), "BinaryKeyPut");
}

TEST_F(SmallRecord, FilterValidateAlongAKey)
{
    EXPECT_EQ(menge->FilterValidate(0), fvOk); // no filter at all
    nr->SetFilterMin(5);
    nr->SetFilterMax(5);
    name->SetFilterStringMin("M");
    name->SetFilterStringMax("P");
    EXPECT_TRUE(menge->FilterAktiv());

    nr->Wert = 5;
    name->Wert = "N";
    EXPECT_EQ(menge->FilterValidate(0), fvOk);
    name->Wert = "A";
    EXPECT_EQ(menge->FilterValidate(0), fvSmaller); // first segment a single-value match, second below
    EXPECT_EQ(menge->FilterValidate(-1), fvNotOk);  // without a key only fvOk or fvNotOk
    name->Wert = "Z";
    EXPECT_EQ(menge->FilterValidate(0), fvGreater);
    nr->Wert = 4;
    EXPECT_EQ(menge->FilterValidate(0), fvSmaller); // the first segment itself lies below
    nr->Wert = 5;
    name->Wert = "N";
    land->SetFilterString("AT");
    land->Wert = "DE";
    EXPECT_EQ(menge->FilterValidate(0), fvNotOk); // a failing field outside the key
    menge->FilterClear();
    EXPECT_FALSE(menge->FilterAktiv());
}

TEST_F(SmallRecord, BulkOperations)
{
    menge->DatenFelderClear();
    EXPECT_EQ(code->Wert, u'N');
    EXPECT_EQ(land->Wert, "D");
    nr->Wert = 42;
    menge->WerteNachKeyWerte();
    EXPECT_TRUE(nr->KeyWertGesetzt());
    EXPECT_EQ(nr->KeyWert, 42);
    menge->KeyFelderClear();
    EXPECT_FALSE(nr->KeyWertGesetzt());
    EXPECT_FALSE(name->KeyWertGesetzt());

    int fired = 0;
    menge->OnAbort = [&](TDataMenge *sender) { fired += sender == menge.get(); };
    menge->Aborted();
    EXPECT_EQ(fired, 1);
    menge->Abort();
    EXPECT_TRUE(menge->AbortFlag);
}

TEST_F(RecordsTest, EmptyRecordValidates)
{
    EXPECT_TRUE(menge->DatenFelderValidate(2));
    EXPECT_EQ(menge->FilterValidate(0), fvOk);
}
