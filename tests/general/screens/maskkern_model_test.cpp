// Input-mask engine: the mask language, alphabets, text conversion, the behaviour-switch set and the
// settings rules (display lengths, effective maximum length, consistency operations).
#include "tests/general/screens/maskkern_fakehost.h"

using namespace maskkern_test;

using MaskModel = MaskKernTest;

TEST_F(MaskModel, NumFlagsHaveTheirOrdinalBits)
{
    const std::pair<TMyNumFlag, int> bits[] = {
        {mnfNextWhenNumPlus, 0},        {mnfPrevWhenNumMinus, 1},  {mnfFormatWhenKomma, 2},
        {mnfThousandSeparator, 3},      {mnfShowWhenZero, 4},      {mnfShowLeadingZeroes, 5},
        {mnfShowTrailingZeroes, 6},     {mnfShowTrailingZero, 7},  {mnfAlwaysSign, 8},
        {mnfZeroWithPlus, 9},           {mnfSignOutermost, 10},    {mnfSignOutermostPadded, 11},
        {mnfTrailingSign, 12},          {mnfUpDownIncDec, 13},     {mnfMouseIncDec, 14},
        {mnfUpDownHistory, 15},         {mnfMouseHistory, 16},     {mnfNoHistory, 17},
        {mnfNoPersistentHistory, 18},   {mnfAutoComplete, 19},     {mnfNoCalendar, 20},
        {mnfNoMiniRechner, 21},         {mnfNoPopUpKey, 22},       {mnfNoCalendarKey, 23},
        {mnfFirstLetterCap, 24},        {mnfNoMiniRechnerKey, 25}, {mnfSelectAllWithBlanks, 26},
        {mnfShowPreviewInDesigner, 27},
    };
    for (const auto &[flag, bit] : bits)
        EXPECT_EQ(TMyNumFlags{flag}.toInt(), 1u << bit) << bit;
    FakeField f;
    EXPECT_EQ(f.kern->myNumFlags.toInt(), (1u << 6) | (1u << 7) | (1u << 27));
}

TEST_F(MaskModel, MaskTable)
{
    struct Row
    {
        const char *name;
        QString mask;
        int positions;
        bool saved;
        QString literals;  // "L" at each literal position, "." at input positions
        QString blankText; // FormatMaskText("", '_')
    };
    const Row rows[] = {
        {"date with separators", "00/00/00;1", 8, true, "..L..L..", "__.__.__"},
        {"five characters, not saved", "000;0", 3, false, "...", "___"},
        {"three characters, not saved", "0;0", 1, false, ".", "_"},
        {"two characters, saved", "00", 2, true, "..", "__"},
        {"escaped zeros", "\\0\\0", 2, true, "LL", "00"},
        {"literal and directives", ">LL-<ll<>cc", 7, true, "..L....", "__-____"},
        {"decimal separator", "99,99;1;_", 5, true, "..L..", "__,__"},
        {"separator near the end, last char", "0000;", 4, true, "....", "____"},
        {"empty mask", "", 0, true, "", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FakeField f;
        f.kern->SetEditMask(row.mask);
        EXPECT_EQ(f.kern->positionCount(), row.positions);
        EXPECT_EQ(f.kern->literalsSaved(), row.saved);
        QString literals;
        for (int i = 0; i < f.kern->positionCount(); ++i)
            literals += f.kern->isLiteralPosition(i) ? u'L' : u'.';
        EXPECT_EQ(literals, row.literals);
        EXPECT_EQ(f.kern->FormatMaskText(QString(), u'_'), row.blankText);
        EXPECT_EQ(f.maxLength, row.positions);
    }
}

TEST_F(MaskModel, UniformMasks)
{
    const std::pair<QString, bool> rows[] = {
        {"0000", true}, {"cccc;0", true}, {"1111;1", true}, {"00/00", false}, {"", false}, {"xxxx", false},
    };
    for (const auto &[mask, uniform] : rows) {
        FakeField f;
        f.kern->SetEditMask(mask);
        EXPECT_EQ(f.kern->isUniformMask(), uniform) << qPrintable(mask);
    }
}

TEST_F(MaskModel, AlphabetMacros)
{
    const std::pair<QString, QString> rows[] = {
        {"<ZI><ZI>-", "0123456789<ZI>-"},         {"   ", ""},
        {"<DP><TT><DT><ZT>", ",.\u002E:"},        {"<GR>", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"x<KL>", "xabcdefghijklmnopqrstuvwxyz"}, {"abc", "abc"},
    };
    for (const auto &[alphabet, expanded] : rows) {
        FakeField f;
        f.kern->SetEditMask_Alphabet1(alphabet);
        EXPECT_EQ(f.kern->expandedAlphabet(1), expanded) << qPrintable(alphabet);
        EXPECT_EQ(f.kern->GetEditMask_Alphabet1(), alphabet);
    }
}

TEST_F(MaskModel, AlphabetFallsBackOnCase)
{
    FakeField f;
    f.kern->SetEditMask_Alphabet2("abc");
    f.kern->SetEditMask("222");
    QChar ch = u'B';
    EXPECT_TRUE(f.kern->MaskCharOK(ch, 0));
    EXPECT_EQ(ch, u'b');
    ch = u'd';
    EXPECT_FALSE(f.kern->MaskCharOK(ch, 0));
    EXPECT_EQ(sound.beeps, 0);
}

TEST_F(MaskModel, MaskCharacters)
{
    struct Row
    {
        QString mask;
        QChar in;
        bool ok;
        QChar out;
    };
    const Row rows[] = {
        {"0", u'5', true, u'5'},  {"0", u' ', false, u' '}, {"9", u' ', true, u' '},  {"#", u'-', true, u'-'},
        {"0", u'a', false, u'a'}, {"L", u'1', false, u'1'}, {">L", u'x', true, u'X'}, {"<A", u'Q', true, u'q'},
        {">a", u'ä', true, u'Ä'}, {"A", u'7', true, u'7'},  {">c", u'-', true, u'-'}, {"c", u'x', true, u'x'},
    };
    for (const Row &row : rows) {
        FakeField f;
        f.kern->SetEditMask(row.mask);
        QChar ch = row.in;
        EXPECT_EQ(f.kern->MaskCharOK(ch, f.kern->maskOffset(0)), row.ok) << qPrintable(row.mask);
        EXPECT_EQ(ch, row.out) << qPrintable(row.mask);
    }
}

TEST_F(MaskModel, ConversionsMoveInputCharactersAcrossLiterals)
{
    FakeField f;
    f.kern->SetEditMask("00/00/0000;1");
    EXPECT_EQ(f.kern->InsertLiterals("12032024xx"), "12.03.2024");
    EXPECT_EQ(f.kern->StripLiterals("12.03.20  "), "120320  ");
    EXPECT_EQ(f.kern->StripLiterals("12.03.20  ", true), "120320");
    EXPECT_EQ(f.kern->PadInputLiterals("1.3.24", u'_'), "1_.3_.24__");
    EXPECT_EQ(f.kern->PadInputLiterals("123.4", u' '), "12.4 .    ");
    int position = -1;
    EXPECT_TRUE(f.kern->MaskCheck("12.03.2024", position));
    EXPECT_FALSE(f.kern->MaskCheck("12.0x.2024", position));
    EXPECT_EQ(position, 4);
    EXPECT_FALSE(f.kern->MaskCheck("12.03", position));
    EXPECT_EQ(position, 6);
}

TEST_F(MaskModel, SetTextRightAlignsAnInteger)
{
    FakeField f;
    f.kern->myFeldTyp = QOR_Integer;
    f.kern->myNumLaenge = 5;
    f.kern->SetMaxLength(8);
    EXPECT_EQ(f.kern->GetEditMask(), "cccccccc;0");
    f.kern->SetText("12");
    EXPECT_EQ(f.text, "      12");
    EXPECT_EQ(f.kern->GetText().trimmed(), "12");
}

TEST_F(MaskModel, NormalizeValueText)
{
    FakeField f;
    f.kern->myFeldTyp = QOR_Integer;
    f.kern->myNumLaenge = 5;
    f.kern->SetMaxLength(5);
    EXPECT_EQ(f.kern->NormalizeValueText("0", true), "");
    EXPECT_EQ(f.kern->NormalizeValueText("0", false), "     "); // the empty value shows blank
    EXPECT_EQ(f.kern->NormalizeValueText("x", false), "     ");
    EXPECT_EQ(f.kern->NormalizeValueText(" 42", true), "   42");
}

TEST_F(MaskModel, TimeNormaliser)
{
    const std::tuple<QString, int, QString> rows[] = {
        {"1230", 5, "12:30"},
        {"12:30", 8, "12:30:00"},
        {"12:30:45", 11, "12:30:45:00"},
        {"930", 5, "09:30"},
        {"123045", 8, "12:30:45"},
        {"12304599", 11, "12:30:45:99"},
        {"12:30:45:7", 11, "12:30:45:07"},
    };
    for (const auto &[in, length, out] : rows)
        EXPECT_EQ(TMaskKern::normalizeTime(in, length), out) << qPrintable(in);
}

TEST_F(MaskModel, MaxLengthResizesATextMask)
{
    FakeField f;
    f.kern->SetEditMask(">LL-00;1");
    f.kern->SetMaxLength(4);
    EXPECT_EQ(f.kern->GetEditMask(), ">LL-0;1");
    f.kern->SetMaxLength(9);
    EXPECT_EQ(f.kern->GetEditMask(), ">LL-0cccc;1");
    f.kern->SetEditMask("");
    f.kern->SetMaxLength(3);
    EXPECT_EQ(f.kern->GetEditMask(), "ccc;0");
    EXPECT_EQ(f.maxLength, 3);
}

// ---------------------------------------------------------------------------------------------------------
// Settings rules

TEST_F(MaskModel, DisplayLengths)
{
    struct Row
    {
        const char *name;
        long double min, max;
        int decimals;
        TMyNumFlags flags;
        int integerLength, floatLength;
    };
    const Row rows[] = {
        {"sign", -500, 1000, 0, {}, 5, 5},
        {"sign and separator", -500, 1000, 0, {mnfThousandSeparator}, 6, 6},
        {"1.5 million", 0, 1.5e6L, 0, {}, 7, 7},
        {"1.5 million separated", 0, 1.5e6L, 0, {mnfThousandSeparator}, 9, 9},
        {"1e12 separated", 0, 1e12L, 0, {mnfThousandSeparator}, 16, 16},
        {"14 digits separated", 0, 1e13L, 0, {mnfThousandSeparator}, 17, 17},
        {"decimals", 0, 999.99L, 2, {}, 3, 6},
        {"nine", 0, 9, 0, {}, 1, 1},
        {"ten", 0, 10, 0, {}, 2, 2},
        {"999", 0, 999, 0, {}, 3, 3},
        {"1000", 0, 1000, 0, {}, 4, 4},
        {"half", 0, 0.5L, 0, {}, 1, 1},
        {"below a tenth", 0, 0.05L, 0, {}, 0, 0},
        {"always sign", 0, 99, 0, {mnfAlwaysSign}, 3, 3},
        {"negative decimals", 0, 99, -2, {}, 2, 5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FakeField f;
        f.kern->myMin = row.min;
        f.kern->myMax = row.max;
        f.kern->myNumNachkomma = row.decimals;
        f.kern->myNumFlags = row.flags;
        EXPECT_EQ(f.kern->IntegerDisplayLength(), row.integerLength);
        EXPECT_EQ(f.kern->FloatDisplayLength(), row.floatLength);
    }
}

TEST_F(MaskModel, EffectiveMaxLength)
{
    struct Row
    {
        TQORFeldTyp kind;
        int requested;
        int length;
    };
    const Row rows[] = {
        {QOR_Datum, 9, 8},     {QOR_Datum, 10, 10}, {QOR_Datum, 20, 10}, {QOR_Zeit, 6, 5},  {QOR_Zeit, 7, 8},
        {QOR_Zeit, 9, 8},      {QOR_Zeit, 10, 11},  {QOR_Zeit, 12, 11},  {QOR_Int64, 3, 3}, {QOR_Character, 17, 17},
        {QOR_Uppercase, 2, 2}, {QOR_Integer, 2, 4}, {QOR_Integer, 9, 9}, {QOR_Float, 0, 7},
    };
    for (const Row &row : rows) {
        FakeField f;
        f.kern->myFeldTyp = row.kind;
        f.kern->myMax = 1000; // 4 digits; with 2 decimals 7
        f.kern->myNumNachkomma = row.kind == QOR_Float ? 2 : 0;
        f.kern->SetMaxLength(row.requested);
        EXPECT_EQ(f.maxLength, row.length) << int(row.kind) << " " << row.requested;
        if (row.kind == QOR_Integer || row.kind == QOR_Float) {
            EXPECT_EQ(f.kern->myNumLaenge, row.kind == QOR_Float ? 7 : 4);
        }
    }
}

TEST_F(MaskModel, ConsistencyRunsOnlyWhileDesigning)
{
    FakeField f;
    f.kern->SetmyMin(1);
    EXPECT_EQ(f.kern->myFeldTyp, QOR_Character); // run time: the setter only stores

    f.state = csDesigning;
    f.kern->SetmyMin(1);
    EXPECT_EQ(f.kern->myFeldTyp, QOR_Integer);
    EXPECT_EQ(f.kern->myNumLaenge, 1);
    f.kern->SetmyStringMindestLaenge(3);
    EXPECT_EQ(f.kern->myFeldTyp, QOR_Character);
    EXPECT_EQ(f.kern->myMin, 0);
    EXPECT_EQ(f.kern->myMax, 0);
    EXPECT_EQ(f.kern->myNumLaenge, 0);
    EXPECT_EQ(f.kern->myNumNachkomma, 0);
}

TEST_F(MaskModel, NumFlagsConsistency)
{
    struct Row
    {
        const char *name;
        TMyNumFlags before, after;
        bool changed;
        TMyNumFlags result;
        MaskField::Kind kind = MaskField::Kind::MaskEdit;
    };
    const Row rows[] = {
        {"zero with plus alone", {}, {mnfZeroWithPlus}, true, {mnfZeroWithPlus, mnfAlwaysSign, mnfShowWhenZero}},
        {"zero with plus and another",
         {},
         {mnfZeroWithPlus, mnfTrailingSign},
         true,
         {mnfZeroWithPlus, mnfTrailingSign}},
        {"sign removed while another added",
         {mnfAlwaysSign, mnfZeroWithPlus},
         {mnfZeroWithPlus, mnfTrailingSign},
         true,
         {mnfTrailingSign}},
        {"sign removed alone", {mnfAlwaysSign, mnfZeroWithPlus}, {mnfZeroWithPlus}, true, {}},
        {"no history",
         {mnfUpDownHistory, mnfMouseHistory},
         {mnfUpDownHistory, mnfMouseHistory, mnfNoHistory},
         true,
         {mnfNoHistory, mnfNoPersistentHistory}},
        {"auto complete on an edit", {mnfNoHistory}, {mnfNoHistory, mnfAutoComplete}, true, {mnfAutoComplete}},
        {"auto complete on a combo",
         {mnfNoHistory},
         {mnfNoHistory, mnfAutoComplete},
         true,
         {mnfNoHistory, mnfAutoComplete},
         MaskField::Kind::MaskCombo},
        {"nothing", {mnfAlwaysSign}, {mnfAlwaysSign}, false, {mnfAlwaysSign}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FakeField f;
        f.kind = row.kind;
        f.kern->myNumFlags = row.after;
        EXPECT_EQ(f.kern->NumFlagsGeaendert(row.before), row.changed);
        EXPECT_EQ(f.kern->myNumFlags.toInt(), row.result.toInt());
    }
}

TEST_F(MaskModel, DesignTimeMaskOfNumberDateAndTimeFieldsIsFixed)
{
    FakeField f;
    f.kern->myFeldTyp = QOR_Datum;
    f.kern->SetMaxLength(10);
    f.state = csDesigning;
    f.kern->SetEditMask("00/00/0000");
    EXPECT_EQ(f.kern->GetEditMask(), "cccccccccc;0");
    EXPECT_EQ(sound.beeps, 0); // the current mask already is the fixed one
    f.state = 0;
    f.kern->SetEditMask("00/00/0000");
    f.state = csDesigning;
    f.kern->SetEditMask("00.00.0000");
    EXPECT_EQ(f.kern->GetEditMask(), "cccccccccc;0");
    EXPECT_EQ(sound.beeps, 1);
}

TEST_F(MaskModel, DesignerPreview)
{
    tarvos::test::FixedClock clock(EncodeDate(2024, 3, 12) + 0.5);
    struct Row
    {
        const char *name;
        TQORFeldTyp kind;
        long double min, max;
        int maxLength;
        QString text;
    };
    const Row rows[] = {
        {"upper case", QOR_Uppercase, 0, 0, 4, "XXXX"}, {"text", QOR_Character, 0, 0, 3, "xxx"},
        {"digits", QOR_Ziffern, 0, 0, 2, "11"},         {"integer", QOR_Integer, -5, 1000, 5, "-1000"},
        {"date", QOR_Datum, 5, -2, 10, "10.03.2024"}, // limits swapped first
        {"time", QOR_Zeit, 0, 0, 5, "12:00"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FakeField f;
        f.state = csDesigning;
        f.kern->myFeldTyp = row.kind;
        f.kern->myMin = row.min;
        f.kern->myMax = row.max;
        f.kern->SetMaxLength(row.maxLength);
        EXPECT_EQ(f.text, row.text);
    }
    FakeField g;
    g.state = csDesigning;
    g.kern->myNumFlags.exclude(mnfShowPreviewInDesigner);
    g.kern->SetMaxLength(4);
    g.kern->SetText("ab");
    EXPECT_EQ(g.text, "ab");
}

TEST_F(MaskModel, LoadingPassesTheLengthUnchanged)
{
    FakeField f;
    f.kern->myFeldTyp = QOR_Datum;
    f.state = csLoading;
    f.kern->SetMaxLength(9);
    EXPECT_EQ(f.maxLength, 9);
    f.state = 0;
    f.kern->SetMaxLength(9);
    EXPECT_EQ(f.maxLength, 8);
}

TEST_F(MaskModel, EmptyDateFieldStaysBlank)
{
    FakeField f;
    f.kern->myFeldTyp = QOR_Datum;
    f.kern->SetMaxLength(10);
    f.kern->SetText("");
    EXPECT_EQ(f.text, "          ");
    EXPECT_EQ(f.kern->NormalizeValueText("", true), "");
    f.kern->myNumLeerWert = EncodeDate(2000, 1, 1);
    f.kern->SetText("");
    EXPECT_EQ(f.text, "01.01.2000");
    f.kern->SetText("1.2.24");
    EXPECT_EQ(f.text, "01.02.2024");
}
