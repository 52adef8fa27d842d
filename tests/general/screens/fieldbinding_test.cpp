// Field binding of the data-bound controls: the settings an edit or combo takes from each family of record
// fields, unknown and unsuitable field names, the designer's one-time copy of the standard variants, the
// item index of the standard combo, and what becomes of a binding whose record set is freed.
#include "general/records/chardatenfeld.h"
#include "general/records/datumdatenfeld.h"
#include "general/records/floatdatenfeld.h"
#include "general/records/integerdatenfeld.h"
#include "general/records/stringdatenfeld.h"
#include "general/screens/data/radiogroup.h"
#include "general/screens/inputs/qoredit.h"
#include "platform/vcl/loading.h"
#include "tests/general/screens/maskkern_fakehost.h"
#include "tests/general/screens/screens_test_support.h"

#include <functional>

namespace {

// One record set in memory with a field of every family the binding tells apart.
class BindingFields : public TDataMenge
{
public:
    BindingFields()
    {
        new TStringDatenFeld(this, "TEXT6", "Text", "", true, true, QOR_Uppercase, 0, "", "", 6, 2);
        new TCharDatenFeld(this, "JANEIN", "Ja oder Nein", "", false, false, u' ', u'J',
                           {QStringLiteral("J=Ja"), QStringLiteral("N=Nein")});
        new TCharDatenFeld(this, "KENNZ", "Kennzeichen", "", false, true, u' ', u' ', {});
        new TIntegerDatenFeld(this, "MENGE", "Menge", "", false, true, dsaArrchar, 0, 0, 5, -10, 500);
        new TFloatDatenFeld(this, "PREIS", "Preis", "", false, true, dsaArrchar, 0, 0, 9, 2, 0, 99999);
        new TDatumDatenFeld(this, "DATUM", "Datum", "", false, true, dsaArrchar, false, 0, 0, -30, 60);
        new TZeitDatenFeld(this, "ZEIT", "Zeit", "", false, true, dsaArrchar, 0, 0, 0);
        new TInt64DatenFeld(this, "GROSS", "Große Zahl", "", true, false, dsaInteger64, 0, 0, 15, 0, 0);
    }
};

class FieldBinding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        startMessageService();
        form.reset(new TQORForm);
        form->resize(300, 200);
    }
    void TearDown() override
    {
        form.reset();
        vcl::setDesigning(false);
        GlobalInfo->Clear();
        stopMessageService();
    }
    template <typename T> T *make(const char *name)
    {
        auto *control = new T(form.get());
        control->setObjectName(QString::fromLatin1(name));
        control->setMyDatei(&fields);
        return control;
    }

    BindingFields fields;
    FormPtr<> form;
    maskkern_test::BeepCounter boxes;
};

} // namespace

TEST_F(FieldBinding, EditAndComboTakeTheSettingsOfTheirFieldsFamily)
{
    struct Row
    {
        const char *name;
        const char *feldname;
        std::function<void(QORMaskHost &)> before; // the control's settings before it is bound
        bool combo;
        int compareLength; // the combo's myStringVglLaenge
        std::function<void(QORMaskHost &, TQORComboBoxDB *)> check;
    };
    const auto nothing = [](QORMaskHost &) {};
    const Row rows[] = {
        {"StringBehindMaskShowingLiterals", "TEXT6", [](QORMaskHost &f) { f.SetEditMask("00/00/00;0"); }, false, 0,
         [](QORMaskHost &f, TQORComboBoxDB *) {
             EXPECT_EQ(f.MaxLength(), 8) << "six digits and the two separators the mask shows";
             EXPECT_EQ(f.GetmyFeldTyp(), QOR_Uppercase);
             EXPECT_EQ(f.GetmyStringMindestLaenge(), 2);
             EXPECT_TRUE(f.myPflichtfeld());
             EXPECT_EQ(f.myFeldBez(), "Text");
         }},
        {"StringBehindMaskKeepingLiterals", "TEXT6", [](QORMaskHost &f) { f.SetEditMask("00/00/00;1"); }, false, 0,
         [](QORMaskHost &f, TQORComboBoxDB *) { EXPECT_EQ(f.MaxLength(), 6); }},
        {"StringWithoutMask", "TEXT6", nothing, false, 0,
         [](QORMaskHost &f, TQORComboBoxDB *) { EXPECT_EQ(f.MaxLength(), 6); }},
        {"StringInComparingCombo", "TEXT6", nothing, true, 4,
         [](QORMaskHost &f, TQORComboBoxDB *) { EXPECT_EQ(f.MaxLength(), 30); }},
        {"CharacterInEdit", "JANEIN", nothing, false, 0,
         [](QORMaskHost &f, TQORComboBoxDB *) {
             EXPECT_EQ(f.MaxLength(), 1);
             EXPECT_EQ(f.GetmyFeldTyp(), QOR_Character);
         }},
        {"CharacterWithValuesInCombo", "JANEIN", nothing, true, 0,
         [](QORMaskHost &f, TQORComboBoxDB *combo) {
             EXPECT_EQ(combo->Items().Strings(), QStringList({"Ja", "Nein"}));
             EXPECT_FALSE(combo->Sorted());
             EXPECT_EQ(f.MaxLength(), 30);
             EXPECT_EQ(combo->myStringVglLaenge(), 0);
             EXPECT_FALSE(combo->myAenderbar());
         }},
        {"CharacterWithoutValuesInCombo", "KENNZ", nothing, true, 0,
         [](QORMaskHost &f, TQORComboBoxDB *combo) {
             EXPECT_EQ(f.MaxLength(), 1);
             EXPECT_EQ(combo->Items().Count(), 0);
         }},
        {"Integer", "MENGE", nothing, false, 0,
         [](QORMaskHost &f, TQORComboBoxDB *) {
             EXPECT_EQ(f.GetmyFeldTyp(), QOR_Integer);
             EXPECT_EQ(f.GetmyMin(), -10);
             EXPECT_EQ(f.GetmyMax(), 500);
             EXPECT_EQ(f.GetmyNumLaenge(), 5);
             EXPECT_GE(f.MaxLength(), 5);
         }},
        {"Decimal", "PREIS", nothing, false, 0,
         [](QORMaskHost &f, TQORComboBoxDB *) {
             EXPECT_EQ(f.GetmyFeldTyp(), QOR_Float);
             EXPECT_EQ(f.GetmyNumLaenge(), 9);
             EXPECT_EQ(f.GetmyNumNachkomma(), 2);
             EXPECT_EQ(f.GetmyMax(), 99999);
         }},
        {"Date", "DATUM", nothing, false, 0,
         [](QORMaskHost &f, TQORComboBoxDB *) {
             EXPECT_EQ(f.MaxLength(), 10);
             EXPECT_EQ(f.GetmyMin(), -30);
             EXPECT_EQ(f.GetmyMax(), 60);
         }},
        {"TimeKeepsLengthEight", "ZEIT", [](QORMaskHost &f) { f.setMaxLengthProperty(8); }, false, 0,
         [](QORMaskHost &f, TQORComboBoxDB *) { EXPECT_EQ(f.MaxLength(), 8); }},
        {"TimeWithoutLengthGetsEleven", "ZEIT", nothing, false, 0,
         [](QORMaskHost &f, TQORComboBoxDB *) { EXPECT_EQ(f.MaxLength(), 11); }},
        {"Int64CopiesOnlyTheCommonPart", "GROSS",
         [](QORMaskHost &f) {
             f.setMaxLengthProperty(7);
             f.SetmyMax(42);
         },
         false, 0,
         [](QORMaskHost &f, TQORComboBoxDB *) {
             EXPECT_EQ(f.GetmyFeldTyp(), QOR_Integer) << "the field's kind";
             EXPECT_EQ(f.myFeldBez(), "Große Zahl");
             EXPECT_TRUE(f.myPflichtfeld());
             EXPECT_EQ(f.MaxLength(), 7);
             EXPECT_EQ(f.GetmyMax(), 42);
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QORFieldBinding *binding = nullptr;
        QORMaskHost *host = nullptr;
        TQORComboBoxDB *combo = nullptr;
        if (row.combo) {
            combo = make<TQORDataComboBox>(row.name);
            combo->setMyStringVglLaenge(row.compareLength);
            binding = combo;
            host = combo;
        } else {
            auto *edit = make<TQORDataEdit>(row.name);
            binding = edit;
            host = edit;
        }
        row.before(*host);
        binding->setMyFeldname(QString::fromLatin1(row.feldname).toLower());
        ASSERT_NE(binding->boundField(), nullptr);
        EXPECT_EQ(binding->myFeldname(), QString::fromLatin1(row.feldname)) << "the name path in capitals";
        row.check(*host, combo);
    }
}

TEST_F(FieldBinding, UnknownOrUnsuitableNamesBindNothing)
{
    auto *edit = make<TQORDataEdit>("edtX");
    auto *combo = make<TQORDataComboBox>("cbxX");
    auto *label = make<TQORDataLabel>("lblX");
    auto *group = make<TQORDataRadioGroup>("rgX");
    edit->setMaxLengthProperty(12);
    edit->setMyFeldname("MENGE");
    ASSERT_NE(edit->boundField(), nullptr);

    edit->setMyFeldname("NIX");
    combo->setMyFeldname("NIX");
    label->setMyFeldname("NIX");
    group->setMyFeldname("NIX");
    EXPECT_EQ(edit->myFeldname(), "#ERR#NIX");
    EXPECT_EQ(combo->myFeldname(), "#ERR#NIX");
    EXPECT_EQ(label->myFeldname(), "#ERRNIX");
    EXPECT_EQ(group->myFeldname(), "#ERR#NIX");
    EXPECT_EQ(edit->boundField(), nullptr);
    EXPECT_EQ(edit->myFeldBez(), "") << "the released binding empties the description";
    EXPECT_EQ(edit->GetmyFeldTyp(), QOR_Integer) << "the settings stay";
    EXPECT_EQ(combo->boundField(), nullptr);
    EXPECT_EQ(label->boundField(), nullptr);
    EXPECT_EQ(group->boundField(), nullptr);

    group->setMyFeldname("TEXT6");
    EXPECT_EQ(group->myFeldname(), "#ERR#TEXT6") << "a radio group takes character fields only";
    EXPECT_NE(edit->Color().color(), clRed) << "red only while designing";

    vcl::setDesigning(true);
    edit->setMyFeldname("NIX");
    label->setMyFeldname("NIX");
    group->setMyFeldname("NIX");
    EXPECT_EQ(edit->Color().color(), clRed);
    EXPECT_EQ(label->Color().color(), clRed);
    EXPECT_EQ(group->Color().color(), clRed);
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(FieldBinding, NameWithoutRecordSetOrOfTheBoundFieldOnlyStoresIt)
{
    auto *edit = new TQORDataEdit(form.get());
    edit->setMyFeldname("menge");
    EXPECT_EQ(edit->myFeldname(), "menge");
    EXPECT_EQ(edit->boundField(), nullptr);

    edit->setMyDatei(&fields);
    edit->setMyFeldname("menge");
    EXPECT_EQ(edit->myFeldname(), "MENGE");
    edit->SetmyMax(7);
    edit->setMyFeldname("Menge");
    EXPECT_EQ(edit->myFeldname(), "Menge") << "the bound field again: nothing but the name is stored";
    EXPECT_EQ(edit->GetmyMax(), 7) << "and the settings are not copied again";
}

TEST_F(FieldBinding, DesignerCopiesSettingsIntoStandardControlsOnce)
{
    vcl::setDesigning(true);
    auto *edit = make<TQORStdEdit>("edtText");
    edit->setMyFeldname("TEXT6");
    EXPECT_EQ(edit->MaxLength(), 6) << "the settings stay";
    EXPECT_EQ(edit->GetmyFeldTyp(), QOR_Uppercase);
    EXPECT_EQ(edit->boundField(), nullptr);
    EXPECT_EQ(edit->myFeldname(), "");
    EXPECT_EQ(edit->myFeldBez(), "");

    auto *label = make<TQORStdLabel>("lblText");
    label->setMyFeldname("TEXT6");
    EXPECT_EQ(label->boundField(), nullptr);
    EXPECT_EQ(label->myFeldname(), "");
    EXPECT_EQ(label->myFeldBez(), "");

    auto *group = make<TQORStdRadioGroup>("rgJaNein");
    group->setMyFeldname("JANEIN");
    EXPECT_EQ(group->Items(), QStringList({"Ja", "Nein"}));
    EXPECT_FALSE(group->myAenderbar());
    EXPECT_EQ(group->boundField(), nullptr);

    const QString notice =
        QStringLiteral("Hinweis: \r\nEinstellungen für Dateifeld %1\r\nwurden erfolgreich übernommen!");
    EXPECT_EQ(boxes.boxes, QStringList({notice.arg("Text"), notice.arg("Text"), notice.arg("Ja oder Nein")}));

    auto *dataEdit = make<TQORDataEdit>("edtData");
    dataEdit->setMyFeldname("TEXT6");
    EXPECT_NE(dataEdit->boundField(), nullptr) << "data controls stay bound";
    EXPECT_EQ(boxes.boxes.size(), 3);
}

TEST_F(FieldBinding, DataControlsBindWhenTheirScreenHasBeenLoaded)
{
    TQORDataEdit *edit = nullptr;
    TQORDataRadioGroup *group = nullptr;
    TQORDataLabel *label = nullptr;
    {
        vcl::LoadingScope loading(form.get());
        edit = make<TQORDataEdit>("edtMenge");
        edit->setMyFeldname("MENGE");
        group = make<TQORDataRadioGroup>("rgJaNein");
        group->setMyFeldname("JANEIN");
        label = make<TQORDataLabel>("lblText");
        label->setMyFeldname("TEXT6");
        EXPECT_EQ(edit->boundField(), nullptr) << "while loading the name is only stored";
        EXPECT_EQ(group->Items(), QStringList());
    }
    EXPECT_NE(edit->boundField(), nullptr);
    EXPECT_EQ(edit->GetmyMax(), 500);
    EXPECT_EQ(group->Items(), QStringList({"Ja", "Nein"}));
    EXPECT_NE(label->boundField(), nullptr);
    EXPECT_EQ(label->myFeldBez(), "Text");
}

TEST_F(FieldBinding, StandardComboItemIndexComparesWithoutTrailingBlanks)
{
    auto *combo = make<TQORStdComboBox>("cbxJaNein");
    combo->setStyle(csDropDown);
    combo->setItems({"Ja", "Nein"});
    const struct
    {
        const char *text;
        int index;
    } rows[] = {{"Ja  ", 0}, {"Nein", 1}, {"ja", -1}, {"", -1}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        combo->InheritedSetText(QString::fromLatin1(row.text));
        EXPECT_EQ(combo->ItemIndex(), row.index);
    }
    combo->setItems({});
    combo->InheritedSetText("Ja");
    EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(FieldBinding, RadioGroupClicksValidatesAndFramesItsFocus)
{
    auto *group = make<TQORDataRadioGroup>("rgJaNein");
    group->setGeometry(10, 10, 120, 80);
    group->setMyFeldname("JANEIN");
    int clicks = 0;
    group->OnClick = [&](QObject *) { ++clicks; };
    group->setItemIndex(0);
    EXPECT_EQ(clicks, 0) << "selecting in code is no click";
    int asked = 0;
    group->OnMyValidate = [&](TQORRadioGroup *) { return ++asked > 1; };
    EXPECT_TRUE(group->Validate(true, false)) << "without the event always true";
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(group->Validate(false, false));
    EXPECT_EQ(boxes.boxes, QStringList({"Programmierfehler: 2 false Parameter bei Validate TQORRadioGroup"}));
    showActive(form.get());
    EXPECT_FALSE(group->Validate(false, true));
    EXPECT_TRUE(group->button(0)->hasFocus()) << "a refusing check moves the focus into the group";
    EXPECT_NE(group->focusBevel(), nullptr) << "framed while the focus is inside";
    EXPECT_TRUE(group->Validate(false, true));

    QTest::mouseClick(group->button(1), Qt::LeftButton);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(FieldBinding, FreedRecordSetLeavesItsControlsUnbound)
{
    auto set = std::make_unique<BindingFields>();
    auto *edit = new TQORDataEdit(form.get());
    edit->setMyDatei(set.get());
    edit->setMyFeldname("MENGE");
    auto *label = new TQORDataLabel(form.get());
    label->setMyDatei(set.get());
    label->setMyFeldname("TEXT6");
    auto *group = new TQORDataRadioGroup(form.get());
    group->setMyDatei(set.get());
    group->setMyFeldname("JANEIN");
    ASSERT_NE(edit->boundField(), nullptr);

    set.reset();
    EXPECT_EQ(edit->myDatei(), nullptr);
    EXPECT_EQ(edit->boundField(), nullptr);
    EXPECT_EQ(label->boundField(), nullptr);
    EXPECT_EQ(group->boundField(), nullptr);
    edit->setMyFeldname("MENGE");
    EXPECT_EQ(edit->myFeldname(), "MENGE") << "without a record set the name is only stored";
}
