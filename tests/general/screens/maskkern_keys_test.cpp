// Input-mask engine: key dispatch, the per-kind filter, date shortcuts, counting, keypad plus and minus,
// Enter, auto exit, capital first letter, auto completion, comma handling and entering a field.
#include "tests/general/screens/maskkern_fakehost.h"

#include "general/foundation/texthelpers.h"

using namespace maskkern_test;
namespace Vk = vcl::Vk;

using MaskKeys = MaskKernTest;

static void makeKind(FakeField &f, TQORFeldTyp kind, int maxLength)
{
    f.kern->myFeldTyp = kind;
    f.kern->SetMaxLength(maxLength);
    f.text = QString(f.maxLength, u' ');
    f.select(0, 0);
}

TEST_F(MaskKeys, DateShortcuts)
{
    tarvos::test::FixedClock clock(EncodeDate(2024, 3, 12) + 0.5);
    struct Row
    {
        QChar ch;
        QString text;
        int caret;
    };
    const Row rows[] = {
        {u'e', "31.12.    ", 6},
        {u'E', "31.12.    ", 6},
        {u'a', "01.01.    ", 6},
        {u'h', "12.03.2024", 10},
    };
    for (const Row &row : rows) {
        FakeField f;
        makeKind(f, QOR_Datum, 10);
        f.type(QString(row.ch));
        EXPECT_EQ(f.text, row.text) << row.ch.toLatin1();
        EXPECT_EQ(f.selStart, row.caret) << row.ch.toLatin1();
    }
    FakeField f;
    makeKind(f, QOR_Datum, 10);
    f.type("e2024");
    EXPECT_EQ(f.text, "31.12.2024");
}

TEST_F(MaskKeys, KindFilter)
{
    struct Row
    {
        const char *name;
        TQORFeldTyp kind;
        QString typed;
        QString text;
        int beeps;
        TMyNumFlags flags = {};
        long double min = 0;
    };
    const Row rows[] = {
        {"slash in a date", QOR_Datum, "1/", "1.   ", 0},
        {"letter in a date", QOR_Datum, "x", "     ", 1},
        {"digits field", QOR_Ziffern, "1x2", "12   ", 1},
        {"upper case with umlauts", QOR_Uppercase, "aäöüß", "AÄÖÜß", 0},
        {"minus needs a negative limit", QOR_Integer, "-", "     ", 1},
        {"minus with a negative limit", QOR_Integer, "-5", "-5   ", 0, {}, -10},
        {"plus needs always-sign", QOR_Integer, "+", "+    ", 0, {mnfAlwaysSign}},
        {"thousands separator", QOR_Integer, "1.", "1.   ", 0, {mnfThousandSeparator}},
        {"thousands separator refused", QOR_Integer, "1.", "1    ", 1},
        {"decimal separator in an integer", QOR_Integer, "1,", "1    ", 1},
        {"anything in a text", QOR_Character, "a-#", "a-#  ", 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FakeField f;
        f.kern->myNumFlags = row.flags;
        f.kern->myMin = row.min;
        f.kern->myMax = 100000;
        makeKind(f, row.kind, 5);
        f.text = QString(f.maxLength, u' ');
        sound.beeps = 0;
        f.type(row.typed);
        EXPECT_EQ(f.text.left(5), row.text);
        EXPECT_EQ(sound.beeps, row.beeps);
    }
}

TEST_F(MaskKeys, CountingWithinLimits)
{
    struct Row
    {
        const char *name;
        TQORFeldTyp kind;
        long double min, max;
        QString value;
        std::uint16_t key;
        QString result;
        int beeps;
    };
    const Row rows[] = {
        {"up at the upper limit", QOR_Integer, 1, 5, "5", Vk::Up, "5", 1},
        {"down below the upper limit", QOR_Integer, 1, 5, "5", Vk::Down, "4", 0},
        {"down at the lower limit", QOR_Integer, 1, 5, "1", Vk::Down, "1", 1},
        {"up below the lower limit", QOR_Integer, 3, 5, "0", Vk::Up, "3", 1},
        {"no limits", QOR_Integer, 0, 0, "0", Vk::Down, "-1", 0},
        {"digits field stops at 999", QOR_Ziffern, 0, 0, "999", Vk::Up, "999", 1},
        {"digits field counts", QOR_Ziffern, 0, 0, "998", Vk::Up, "999", 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FakeField f;
        f.kern->myMin = row.min;
        f.kern->myMax = row.max;
        f.kern->myNumFlags.include(mnfUpDownIncDec);
        f.kern->myNumLaenge = 4;
        makeKind(f, row.kind, row.kind == QOR_Ziffern ? 3 : 4);
        f.kern->SetText(row.value);
        sound.beeps = 0;
        f.press(row.key);
        EXPECT_EQ(f.kern->GetText().trimmed(), row.result);
        EXPECT_EQ(sound.beeps, row.beeps);
        EXPECT_EQ(f.keyDownEvents, 1);
    }
}

TEST_F(MaskKeys, CountingDates)
{
    tarvos::test::FixedClock clock(EncodeDate(2024, 3, 12) + 0.5);
    FakeField f;
    f.kern->myNumFlags.include(mnfUpDownIncDec);
    makeKind(f, QOR_Datum, 10);
    f.kern->SetText("28.02.2024");
    f.press(Vk::Up);
    EXPECT_EQ(f.text, "29.02.2024");
    f.kern->myMin = -1;
    f.kern->myMax = 1;
    f.kern->SetText("13.03.2024");
    f.press(Vk::Up);
    EXPECT_EQ(f.text, "13.03.2024");
    EXPECT_EQ(sound.beeps, 1);
    f.text = "xx.03.2024";
    sound.beeps = 0;
    f.press(Vk::Down);
    EXPECT_EQ(f.text, "xx.03.2024");
    EXPECT_EQ(sound.beeps, 1);
}

TEST_F(MaskKeys, KeypadPlusMovesOnAndTypesNothing)
{
    FakeField f;
    f.kern->myNumFlags.include(mnfNextWhenNumPlus);
    makeKind(f, QOR_Character, 5);
    std::uint16_t key = Vk::Add;
    f.kern->KeyDown(key, {});
    EXPECT_EQ(key, 0);
    EXPECT_EQ(f.focusNext, 1);
    QChar ch = u'+';
    f.kern->KeyPress(ch);
    EXPECT_TRUE(ch.isNull());
    key = Vk::Add;
    f.kern->KeyUp(key, {});
    EXPECT_EQ(key, 0);
    EXPECT_EQ(f.keyUpEvents, 0);
    EXPECT_EQ(f.text, "     ");
    // Without the switch the plus is typed.
    FakeField g;
    makeKind(g, QOR_Character, 5);
    g.press(Vk::Add);
    g.type("+");
    EXPECT_EQ(g.text, "+    ");
    EXPECT_EQ(g.focusNext, 0);
}

TEST_F(MaskKeys, EnterMovesOnAfterTheCharacter)
{
    FakeField f;
    makeKind(f, QOR_Character, 5);
    f.type("\r");
    EXPECT_EQ(f.focusNext, 1);
    FakeField g;
    makeKind(g, QOR_Character, 5);
    g.readOnly = true;
    QChar ch = u'\r';
    g.kern->KeyPress(ch);
    EXPECT_EQ(ch, u'\r'); // a read-only field passes it on to the control
    EXPECT_EQ(g.focusNext, 0);
    EXPECT_EQ(g.keyPressEvents, 1);
}

TEST_F(MaskKeys, AutoExit)
{
    FakeField f;
    makeKind(f, QOR_Character, 3);
    f.type("abc");
    EXPECT_EQ(f.text, "abc");
    EXPECT_EQ(f.focusNext, 1); // full, caret behind the last position
    f.focusNext = 0;
    f.select(3, 3);
    f.type("d");
    EXPECT_EQ(f.text, "abc");
    EXPECT_EQ(f.focusNext, 1);
    f.focusNext = 0;
    f.press(Vk::Right);
    EXPECT_GE(f.focusNext, 1);

    FakeField g;
    g.kern->myAutoExit = false;
    makeKind(g, QOR_Character, 2);
    g.type("abc");
    EXPECT_EQ(g.text, "ab");
    EXPECT_EQ(g.focusNext, 0);
    EXPECT_EQ(sound.beeps, 1);
}

TEST_F(MaskKeys, FirstLetterCapital)
{
    FakeField f;
    f.kern->myNumFlags.include(mnfFirstLetterCap);
    makeKind(f, QOR_Character, 5);
    f.type("mm");
    EXPECT_EQ(f.text, "Mm   ");
}

TEST_F(MaskKeys, AlphabetOfAUniformMask)
{
    FakeField f;
    makeKind(f, QOR_Character, 3);
    f.kern->SetEditMask_Alphabet1("ABC");
    f.kern->SetEditMask("111");
    f.text = "   ";
    f.select(0, 0);
    f.type("bx");
    EXPECT_EQ(f.text, "B  ");
    EXPECT_EQ(sound.beeps, 1);
}

TEST_F(MaskKeys, AutoCompleteFromTheHistory)
{
    FakeField f;
    f.kern->myNumFlags.include(mnfAutoComplete);
    makeKind(f, QOR_Character, 8);
    f.kern->SetText("Berlin");
    f.kern->StoreInHistory(false);
    f.kern->SetText("");
    f.select(0, 0);
    f.type("b");
    EXPECT_EQ(f.text, "Berlin  ");
    EXPECT_EQ(f.selStart, 1);
    EXPECT_EQ(f.selEnd, 6);
}

TEST_F(MaskKeys, CommaFormatsTheNumber)
{
    FakeField f;
    f.kern->myNumNachkomma = 2;
    f.kern->myMax = 9999;
    f.kern->myNumFlags.include(mnfFormatWhenKomma);
    makeKind(f, QOR_Float, 7);
    f.type("12,");
    EXPECT_EQ(f.text, "  12,00");
    EXPECT_EQ(f.selStart, 5);
}

TEST_F(MaskKeys, F2OpensTheHelpers)
{
    FakeField f;
    makeKind(f, QOR_Datum, 10);
    f.press(vcl::Vk::fKey(2));
    EXPECT_EQ(f.calendars, 1);
    f.kern->myNumFlags.include(mnfNoCalendarKey);
    f.press(vcl::Vk::fKey(2));
    EXPECT_EQ(f.calendars, 1);

    FakeField g;
    makeKind(g, QOR_Integer, 5);
    int special = 0;
    g.kern->OnF2Spezial = [&](MaskField &) { ++special; };
    g.press(vcl::Vk::fKey(2));
    EXPECT_EQ(special, 1);
    EXPECT_EQ(g.calculators, 0);
}

TEST_F(MaskKeys, CtrlPOpensThePopupUnlessSwitchedOff)
{
    FakeField f;
    makeKind(f, QOR_Character, 5);
    f.type(QString(QChar(16)));
    EXPECT_EQ(f.popups, 1);
    f.kern->myNumFlags.include(mnfNoPopUpKey);
    f.type(QString(QChar(16)));
    EXPECT_EQ(f.popups, 1);
    EXPECT_EQ(f.text, "     ");
}

TEST_F(MaskKeys, EnteringAField)
{
    FakeField f;
    makeKind(f, QOR_Character, 5);
    f.kern->MyOverwriteInsertToggle = oitOnEnterOverwrite;
    f.kern->myNumFlags.include(mnfAutoComplete);
    f.kern->DoEnterField();
    EXPECT_FALSE(f.kern->insertMode());
    EXPECT_TRUE(f.kern->popupItemsCreated());
    EXPECT_TRUE(f.kern->designedFlags().contains(mnfAutoComplete));
    EXPECT_EQ(f.color, 0x00FFFFu);
    EXPECT_TRUE(f.frameShown);
    f.kern->ApplyEnterSelection();
    EXPECT_EQ(f.selStart, 0);
    EXPECT_EQ(f.selEnd, 1); // select all in an empty overwrite field: one character

    f.kern->DoExitField(false, true);
    EXPECT_EQ(f.color, 0xFFFFFFu);
    EXPECT_FALSE(f.frameShown);
    EXPECT_FALSE(f.kern->popupItemsCreated());
}

TEST_F(MaskKeys, DropDownComboWithoutLengthGetsTwenty)
{
    FakeField f;
    f.kind = MaskField::Kind::MaskCombo;
    f.kern->DoEnterField();
    EXPECT_EQ(f.maxLength, 20);

    FakeField g;
    g.kind = MaskField::Kind::MaskCombo;
    g.items = {"Kurz", "Ein langer Eintrag   "};
    g.maxLength = 5;
    g.kern->DoEnterField();
    EXPECT_EQ(g.maxLength, 18);
}

// A text field whose maximum length was never set has no mask: it holds free text of any length.
TEST_F(MaskKeys, FieldWithoutMaskHoldsFreeText)
{
    FakeField f;
    f.kern->SetText("Hallo");
    EXPECT_EQ(f.text, "Hallo");
    f.kern->DoEnterField(); // stores the value in the history and writes it back
    EXPECT_EQ(f.text, "Hallo");
    f.kern->ApplyEnterSelection();
    EXPECT_EQ(f.selStart, 0);
    EXPECT_EQ(f.selEnd, 5) << "select all reaches the last character";

    f.select(5, 5);
    f.type("ab");
    EXPECT_EQ(f.text, "Halloab");
    EXPECT_EQ(f.selStart, 7);
    f.select(0, 0);
    f.type("xy");
    EXPECT_EQ(f.text, "xyHalloab") << "the caret moves on, the text is not typed backwards";
    EXPECT_EQ(f.selStart, 2);
    f.press(Vk::Back);
    EXPECT_EQ(f.text, "xHalloab");
    EXPECT_EQ(f.selStart, 1);
    f.press(Vk::End);
    EXPECT_EQ(f.selStart, 8);
    EXPECT_EQ(f.kern->GetText(), "xHalloab");

    FakeField empty;
    empty.type("M");
    EXPECT_EQ(empty.text, "M") << "a maximum length of 0 is no limit, not a full field";
    EXPECT_EQ(empty.focusNext, 0);
}
