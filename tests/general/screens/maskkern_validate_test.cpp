// Input-mask engine: typed reads, Validate with the messages 600 to 606 of group "DATABRCH", the mask and
// alphabet check, and the instant validation on leaving a field.
#include "tests/general/screens/maskkern_fakehost.h"

#include "general/foundation/texthelpers.h"

using namespace maskkern_test;

namespace {

// Message texts that show their parameters: "name" or "name|value".
class DatabrchTexts : public TQORInfoMeldungen
{
public:
    QString GetMeldungText(qint32 number, const QString &) override
    {
        return number == 602 || number == 603 || number == 605 ? QStringLiteral("%s|%s") : QStringLiteral("%s");
    }
    quint8 GetMeldungTyp(qint32, const QString &) override { return MeldungsTypFehler; }
};

class MaskValidation : public MaskKernTest
{
protected:
    void SetUp() override
    {
        MaskKernTest::SetUp();
        startMessageService();
        GlobalInfo->SetMeldungen(&texts);
    }
    void TearDown() override
    {
        stopMessageService();
        MaskKernTest::TearDown();
    }
    // The messages shown so far as "number:text".
    QStringList shown() const
    {
        QStringList list;
        for (const MessageRequest &r : presenter.shown)
            list << (r.number ? QString::number(r.number) + u':' : QString()) + r.text;
        return list;
    }

    DatabrchTexts texts;
    tarvos::test::ScriptedPresenter presenter;
};

void integerField(FakeField &f, long double min, long double max)
{
    f.kern->myFeldTyp = QOR_Integer;
    f.kern->myMin = min;
    f.kern->myMax = max;
    f.kern->myNumLaenge = 4;
    f.kern->SetMaxLength(4);
    f.text = "    ";
}

} // namespace

TEST_F(MaskValidation, IntegerLimits)
{
    struct Row
    {
        const char *name;
        QString value;
        bool required;
        bool passed;
        QString message;
    };
    const Row rows[] = {
        {"empty counts as empty", "", false, true, ""},
        {"below", "3", false, false, "602:Ganzzahl|5"},
        {"above", "12", false, false, "603:Ganzzahl|9"},
        {"inside", "7", false, true, ""},
        {"required and empty", "", true, false, "602:Ganzzahl|5"},
        {"stray characters are dropped", "x7", false, true, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        presenter.shown.clear();
        FakeField f;
        integerField(f, 5, 9);
        f.kern->myPflichtfeld = row.required;
        f.text = PadLeftBlank(row.value, 4);
        EXPECT_EQ(f.kern->Validate(true, false), row.passed);
        EXPECT_EQ(shown().join(u'/'), row.message);
        EXPECT_EQ(f.focused > 0, !row.passed);
    }
}

TEST_F(MaskValidation, LowerLimitZero)
{
    FakeField f;
    f.kern->myFeldTyp = QOR_Float;
    f.kern->myNumNachkomma = 2;
    f.kern->myMax = 100;
    f.kern->SetMaxLength(8);
    f.kern->myFeldBez = "Betrag";
    f.text = "   -1,00";
    EXPECT_FALSE(f.kern->Validate(true, false));
    FakeField g;
    integerField(g, 0, 10);
    g.text = "  -1";
    EXPECT_FALSE(g.kern->Validate(true, false));
    EXPECT_EQ(shown(), QStringList({"606:Betrag", "602:Ganzzahl|Null"}));
}

TEST_F(MaskValidation, DateLimits)
{
    tarvos::test::FixedClock clock(EncodeDate(2024, 3, 12) + 0.25);
    FakeField f;
    f.kern->myFeldTyp = QOR_Datum;
    f.kern->myMin = -30;
    f.kern->myMax = 0;
    f.kern->SetMaxLength(10);
    f.text = "13.03.2024";
    EXPECT_FALSE(f.kern->Validate(true, false));
    f.text = "12.03.2024";
    EXPECT_TRUE(f.kern->Validate(true, false));
    f.text = "11.02.2024"; // today minus 30 days: the lower limit itself
    EXPECT_TRUE(f.kern->Validate(true, false));
    f.text = "10.02.2024";
    EXPECT_FALSE(f.kern->Validate(true, false));
    f.text = "31.02.2024";
    EXPECT_FALSE(f.kern->Validate(true, false));
    EXPECT_EQ(shown(), QStringList({"603:Datum-Feld|12.03.2024", "602:Datum-Feld|11.02.2024", "600:Datum-Feld"}));
}

TEST_F(MaskValidation, TextFields)
{
    FakeField f;
    f.kern->myFeldTyp = QOR_Character;
    f.kern->SetMaxLength(5);
    f.kern->myPflichtfeld = true;
    f.kern->myStringMindestLaenge = 3;
    f.text = "     ";
    EXPECT_FALSE(f.kern->Validate(true, false));
    f.text = "ab   ";
    EXPECT_FALSE(f.kern->Validate(true, false));
    f.text = "abc  ";
    EXPECT_TRUE(f.kern->Validate(true, false));
    EXPECT_EQ(shown(), QStringList({"604:Texteingabefeld", "605:Texteingabefeld|3"}));
}

TEST_F(MaskValidation, DropDownListMatchesItems)
{
    FakeField f;
    f.kind = MaskField::Kind::MaskCombo;
    f.style = MaskField::ComboStyle::DropDownList;
    f.items = {"AB", "ABC", "X"};
    f.kern->SetMaxLength(3);
    f.vglLaenge = 2;
    f.text = "AB ";
    EXPECT_FALSE(f.kern->Validate(true, false));
    f.vglLaenge = 0;
    EXPECT_TRUE(f.kern->Validate(true, false));
    EXPECT_EQ(f.itemIndex, 0);
    f.text = "Y  ";
    EXPECT_FALSE(f.kern->Validate(true, false));
    EXPECT_EQ(shown(), QStringList({"601:Texteingabefeld", "600:Texteingabefeld"}));
}

TEST_F(MaskValidation, EventStep)
{
    FakeField f;
    f.kern->SetMaxLength(3);
    f.text = "abc";
    EXPECT_TRUE(f.kern->Validate(true, true)); // a field without OnMyValidate: nothing to fail
    f.myValidate = true;
    EXPECT_TRUE(f.kern->Validate(true, true));
    f.myValidate = false;
    EXPECT_FALSE(f.kern->Validate(false, true));
    EXPECT_TRUE(sound.boxes.isEmpty());
    f.kern->Validate(false, false);
    EXPECT_EQ(sound.boxes, QStringList({"Programmierfehler: 2 false Parameter bei Validate"}));
}

TEST_F(MaskValidation, MaskAndAlphabetCheck)
{
    FakeField f;
    f.kern->SetEditMask_Alphabet1("<GR>");
    f.kern->SetEditMask("111");
    f.text = "ab1";
    EXPECT_FALSE(f.kern->ValidateEdit());
    EXPECT_EQ(presenter.shown.back().text, QStringLiteral("Eingabezeichen außerhalb des gültigen Alphabets\n<GR>"));
    EXPECT_EQ(f.selStart, 2);
    f.text = "ab ";
    EXPECT_FALSE(f.kern->ValidateEdit()); // the blank is outside the alphabet as well
    f.text = "abc";
    EXPECT_TRUE(f.kern->ValidateEdit());
    EXPECT_EQ(f.text, "ABC");

    FakeField g;
    g.kern->SetEditMask_Alphabet2("xy");
    g.kern->SetEditMask("00-22;1");
    g.text = "1 -xy";
    EXPECT_FALSE(g.kern->ValidateEdit());
    EXPECT_EQ(presenter.shown.back().text,
              QStringLiteral("Eingabe genügt nicht der Eingabemaske\n00-22;1\nAlphabet2: xy"));
    EXPECT_EQ(g.selStart, 1);
}

TEST_F(MaskValidation, TypedReads)
{
    FakeField f;
    integerField(f, 5, 9);
    f.text = "   7";
    EXPECT_EQ(f.kern->AsInteger(), 7);
    EXPECT_EQ(f.kern->AsFloat(), 7);
    f.text = "  12";
    try {
        f.kern->AsInteger();
        FAIL();
    } catch (const ERangeError &e) {
        EXPECT_EQ(e.message(), "Wert größer als Maximum 9");
    }
    f.text = "  x2";
    try {
        f.kern->AsInteger();
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.message(), "Umformung von x2 in Ganzzahl misslungen");
    }
    try {
        f.kern->AsDate();
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.message(), "Nur Feldtyp QOR_Datum kann in Datum umgeformt werden");
    }
    FakeField t;
    t.kern->myFeldTyp = QOR_Zeit;
    t.kern->SetMaxLength(5);
    t.text = "12:30";
    EXPECT_DOUBLE_EQ(t.kern->AsTime(), EncodeTime(12, 30, 0, 0));
    t.kern->myPflichtfeld = true;
    t.text = "     ";
    EXPECT_THROW(t.kern->AsTime(), EConvertError);
}

TEST_F(MaskValidation, LeavingRewritesTheNumber)
{
    FakeField f;
    integerField(f, 0, 100000);
    f.kern->myNumFlags.include(mnfThousandSeparator);
    f.kern->SetMaxLength(6); // widened to 7: six digits and a separator
    ASSERT_EQ(f.maxLength, 7);
    f.text = "1.234  ";
    EXPECT_TRUE(f.kern->CanExitField(false)); // NoInstantValidate
    int status = 0;
    EXPECT_EQ(f.text, FormatIntegerText(1234, 7, f.kern->myNumFlags, 0, status));
    EXPECT_EQ(f.text, "  1.234");
}

TEST_F(MaskValidation, InstantValidationTypes)
{
    struct Row
    {
        const char *name;
        TQORInstantValidateTyp typ;
        QString text;
        bool passed;
        QString message;
    };
    const Row rows[] = {
        {"no check", NoInstantValidate, "          ", true, ""},
        {"empty date", SimpleInstantValidate, "          ", false, "Datum nicht gefüllt"},
        {"empty date when not blank", SimpleInstValWhenNotBlank, "          ", true, ""},
        {"bad date", SimpleInstantValidate, "32.01.2024", false, "Datum falsch gefüllt"},
        {"good date", SimpleInstantValidate, "1.2.24    ", true, ""},
        {"total on a mask edit without OnMyValidate", TotalInstantValidate, "01.02.2024", true, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        presenter.shown.clear();
        FakeField f;
        f.kern->myFeldTyp = QOR_Datum;
        f.kern->SetMaxLength(10);
        f.kern->myInstantValidateTyp = row.typ;
        f.text = row.text;
        EXPECT_EQ(f.kern->CanExitField(false), row.passed);
        EXPECT_EQ(presenter.shown.empty() ? QString() : presenter.shown.front().text, row.message);
        if (row.passed && !row.text.trimmed().isEmpty()) {
            EXPECT_EQ(f.text, "01.02.2024");
        }
    }
}

TEST_F(MaskValidation, ForcedExitSkipsTheCheck)
{
    FakeField f;
    f.kern->myFeldTyp = QOR_Datum;
    f.kern->SetMaxLength(10);
    f.kern->myInstantValidateTyp = TotalInstantValidate;
    f.text = "          ";
    EXPECT_TRUE(f.kern->CanExitField(true));
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_TRUE(MaskFieldCanExit(&f, true));
    EXPECT_FALSE(MaskFieldCanExit(nullptr, true));
}
