// The string and character fields: string flags byte by byte, lengths, empty values, range and pattern
// filters, allowed values, character-set filter and key buffers.
#include "general/foundation/format.h"
#include "general/records/chardatenfeld.h"
#include "general/records/stringdatenfeld.h"
#include "tests/general/records/recordstest.h"

namespace {

class TextFields : public RecordsTest
{
protected:
    TStringDatenKeyFeld *text(int length, std::uint8_t flags = 0, int minLength = 0)
    {
        return new TStringDatenKeyFeld(menge.get(), QStringLiteral("S%1").arg(++count), "Name", "", false, true,
                                       QOR_Character, flags, "", "", length, minLength, 1, {0});
    }
    TCharDatenKeyFeld *character(const QStringList &werte = {"J=Ja", "N=Nein"})
    {
        return new TCharDatenKeyFeld(menge.get(), QStringLiteral("C%1").arg(++count), "Euro-Mitglied", "", true, true,
                                     u' ', u'N', werte, 1, {0});
    }
    int count = 0;
};

} // namespace

TEST_F(TextFields, WritingByStringFlags)
{
    struct Case
    {
        const char *name;
        std::uint8_t flags;
        QString value;
        int n;
        Bytes expected; // empty: refused, buffer untouched
        int number = 0, subStatus = 0;
    };
    const Case cases[] = {
        {"TrailingBlanksDropped", 0, "AB ", 5, bytesOf("AB   ")},
        {"RawKeepsTrailingBlanks", sfRoh, "AB ", 5, bytesOf("AB   ")},
        {"TrailingControlsDropped", 0, QStringLiteral("AB\t\n"), 4, bytesOf("AB  ")},
        {"RawTooLongCountsBlanks", sfRoh, "ABCD  ", 5, {}, 654, 48},
        {"TooLong", 0, "ABCDEF", 5, {}, 654, 48},
        {"DigitsFillWithZeros", sfZiffern, "12", 5, bytesOf("12000")},
        {"DigitsOnly", sfZiffern, "1A", 5, {}, 650, 49},
        {"RightAligned", sfRechtsbuendig, "AB", 5, bytesOf("   AB")},
        {"RightAlignedDigits", sfRechtsbuendig | sfZiffern, "12", 5, bytesOf("00012")},
        {"LeadingBlanksToZeros", sfNullenAuffuellen, "  7", 5, bytesOf("007  ")},
        {"ZeroFilledRightAligned", 0x14, "  7", 5, bytesOf("00007")},
        {"AllFlagsButRaw", 0x1F, "7", 5, bytesOf("00007")},
        {"Windows1252", 0, QStringLiteral("Grüße€"), 6, {'G', 'r', 0xFC, 0xDF, 'e', 0x80}},
        {"Empty", 0, "", 3, bytesOf("   ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        menge->ErrorClear();
        auto *field = text(c.n, c.flags);
        field->Wert = c.value;
        Bytes buffer(std::size_t(c.n), 0xEE);
        field->BinaryPut(buffer.data(), c.n);
        EXPECT_EQ(buffer, c.expected.empty() ? Bytes(std::size_t(c.n), 0xEE) : c.expected);
        EXPECT_EQ(field->PutStatus, c.number ? 1 : 0);
        EXPECT_EQ(error(), (Error{c.number, c.number ? 11000 : 0, c.subStatus}));
    }
}

TEST_F(TextFields, ReadingByStringFlags)
{
    struct Case
    {
        const char *name;
        std::uint8_t flags;
        Bytes buffer;
        QString value;
        int number = 0, subStatus = 0;
    };
    const Case cases[] = {
        {"TrailingBlanksDropped", 0, bytesOf("AB   "), "AB"},
        {"RawTakesAll", sfRoh, bytesOf("AB   "), "AB   "},
        {"InnerNulKept", 0, {'A', 'B', 0, 'C', ' '}, QString::fromLatin1("AB\0C", 4)},
        {"TrailingNulDropped", 0, {'A', 0, 0}, "A"},
        {"AllBlank", 0, bytesOf("     "), ""},
        {"LeadingBlanksKept", 0, bytesOf("  AB "), "  AB"},
        {"LeftTrimmed", sfLinksTrimmen, bytesOf("  AB "), "AB"},
        {"RawIsNotLeftTrimmed", sfLinksTrimmen | sfRoh, bytesOf("  AB"), "  AB"},
        {"ZerosToBlanks", sfNullenWeg, bytesOf("00012"), "   12"},
        {"ZerosGoneAndTrimmed", sfNullenWeg | sfLinksTrimmen, bytesOf("00012"), "12"},
        {"AllFlagsButRaw", 0x1F, bytesOf("00007"), "7"},
        {"DigitsOnlyKeepsTheTextRead", sfZiffern, bytesOf("12A"), "12A", 650, 8},
        {"Windows1252", 0, {'G', 'r', 0xFC, 0xDF, 'e', 0x80}, QStringLiteral("Grüße€")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        menge->ErrorClear();
        auto *field = text(int(c.buffer.size()), c.flags);
        field->BinaryGet(c.buffer.data(), int(c.buffer.size()));
        EXPECT_EQ(field->Wert, c.value);
        EXPECT_EQ(field->GetStatus, c.number ? 1 : 0);
        EXPECT_EQ(error(), (Error{c.number, c.number ? 11000 : 0, c.subStatus}));
    }
}

TEST_F(TextFields, EmptyAndChangedValues)
{
    auto *field = new TStringDatenFeld(menge.get(), "ORT", "Ort", "", true, true, QOR_Uppercase, 0, "", "Köln", 20, 0);
    EXPECT_EQ(field->Wert, "");
    EXPECT_EQ(field->SpeicherArt, dsaArrchar);
    field->Wert = "  ";
    EXPECT_TRUE(field->IstLeerWert());
    EXPECT_FALSE(field->WertGeaendert()); // "  " and "" differ only by trailing blanks
    field->SetStringWert("");
    EXPECT_EQ(field->GetStringWert(), "");
    field->Clear();
    EXPECT_EQ(field->GetStringWert(), "Köln");
    EXPECT_TRUE(field->WertGeaendert());
    field->WertLeeren();
    EXPECT_TRUE(field->IstLeerWert());

    field->SetIntegerWert(-17);
    EXPECT_EQ(field->Wert, "-17");
    EXPECT_EQ(field->GetIntegerWert(), -17);
    field->Wert = "12a";
    EXPECT_THROW(field->GetIntegerWert(), EConvertError); // the standard conversion error reaches the caller
}

TEST_F(TextFields, Validation)
{
    auto *field = text(5, 0, 2);
    field->Wert = "A   ";
    EXPECT_FALSE(field->Validate(0));
    EXPECT_EQ(error(), (Error{666, 11010, 54}));
    EXPECT_EQ(param(0), "Name");
    EXPECT_EQ(param(1), "2");

    menge->ErrorClear();
    field->Wert = "ABCDEF";
    EXPECT_FALSE(field->Validate(2));
    EXPECT_EQ(error(), (Error{667, 11010, 55}));
    EXPECT_EQ(param(1), "5");

    menge->ErrorClear();
    auto *raw = text(3, sfRoh, 0);
    raw->Wert = "AB  "; // trailing blanks count with sfRoh
    EXPECT_FALSE(raw->Validate(2));
    EXPECT_EQ(error(), (Error{667, 11010, 55}));
}

TEST_F(TextFields, DisplayKindAbove2IsRefusedBeforeJoining)
{
    expectProgrammerError(
        [&] { new TStringDatenFeld(menge.get(), "D", "Datum", "", false, true, QOR_Datum, 0, "", "", 8, 0); }, 1012);
    EXPECT_EQ(lastTrace.value(0), "TStringDatenFeld.Create");
    EXPECT_EQ(menge->Felder()->GetCount(), 0);
}

TEST_F(TextFields, PatternFilter)
{
    auto *field = text(5);
    field->SetFilterString("ABC");
    EXPECT_EQ(field->GetFilterString(), "ABC  ");
    EXPECT_TRUE(field->FilterAktiv());
    struct Case
    {
        const char *value;
        TFilterValidateResult result;
    };
    for (const Case c : {Case{"ABC", fvUniqueOk}, Case{"ABD", fvGreater}, Case{"ABB", fvSmaller}}) {
        field->Wert = c.value;
        EXPECT_EQ(field->FilterValidate(), c.result) << c.value;
    }

    // A shorter pattern: matching values pass, the pattern is no single value.
    field->FilterClear();
    EXPECT_TRUE(field->SetFilterMuster("AB"));
    field->Wert = "AB";
    EXPECT_EQ(field->FilterValidate(), fvOk);
    field->Wert = "AC";
    EXPECT_EQ(field->FilterValidate(), fvGreater);
    EXPECT_FALSE(field->SetFilterMuster(""));
    EXPECT_FALSE(field->FilterAktiv());

    // Wildcards (switched on by the caller): the pattern matches as a prefix.
    field->SetFilterMuster("A?C");
    field->MusterJoker = true;
    EXPECT_EQ(field->GetFilterTrimmed(), "A");
    field->Wert = "AXCDE";
    EXPECT_EQ(field->FilterValidate(), fvOk);
    field->Wert = "B";
    EXPECT_EQ(field->FilterValidate(), fvGreater);
    field->FilterClear();
    EXPECT_FALSE(field->MusterJoker);
}

TEST_F(TextFields, RangeFilter)
{
    auto *field = text(5);
    field->SetFilterStringMin("M");
    EXPECT_EQ(field->GetFilterStringMax(), "M");
    field->SetFilterStringMax("P");
    field->SetFilterStringMin("Q"); // the upper bound follows up
    EXPECT_EQ(field->GetFilterStringMax(), "Q");
    field->SetFilterStringMax("N"); // the lower bound follows down
    EXPECT_EQ(field->GetFilterStringMin(), "N");
    field->SetFilterStringMin("B");
    field->SetFilterStringMax("D");
    struct Case
    {
        const char *value;
        TFilterValidateResult result;
    };
    for (const Case c : {Case{"A", fvSmaller}, Case{"C", fvOk}, Case{"D", fvOk}, Case{"DA", fvGreater}}) {
        field->Wert = c.value;
        EXPECT_EQ(field->FilterValidate(), c.result) << c.value;
    }
    // Texts compare by their Windows-1252 bytes: "€" (0x80, U+20AC) lies below "ÿ" (0xFF, U+00FF).
    field->Wert = QStringLiteral("€");
    field->SetFilterStringMax(QStringLiteral("ÿ"));
    EXPECT_EQ(field->FilterValidate(), fvOk);
}

TEST_F(TextFields, StringKeyBuffers)
{
    auto *range = text(3);
    range->SetFilterStringMin("B");
    range->SetFilterStringMax("D");
    Bytes low(3), high(3);
    range->BinaryKeyPut(1, low.data(), 3);
    range->BinaryKeyPut(2, high.data(), 3);
    EXPECT_EQ(low, bytesOf("B  ")); // padded with NUL, which the write trims
    EXPECT_EQ(high, bytesOf("D  "));

    auto *pattern = text(3);
    pattern->SetFilterMuster("AB");
    pattern->BinaryKeyPut(2, high.data(), 3);
    EXPECT_EQ(high, (Bytes{'A', 'B', 0xFF}));
    pattern->BinaryKeyPut(1, low.data(), 3);
    EXPECT_EQ(low, bytesOf("AB "));
    pattern->SetFilterString("AB"); // through SetFilterString the pattern already ends in a blank
    pattern->BinaryKeyPut(2, high.data(), 3);
    EXPECT_EQ(high, bytesOf("AB "));

    auto *both = text(3);
    both->SetFilterMuster("AB");
    both->SetFilterStringMin("AC");
    both->SetFilterStringMax("AZ");
    both->BinaryKeyPut(1, low.data(), 3);
    both->BinaryKeyPut(2, high.data(), 3);
    EXPECT_EQ(low, bytesOf("AB "));  // the smaller of both
    EXPECT_EQ(high, bytesOf("AZ ")); // the larger of both

    auto *digits = text(3, sfZiffern);
    digits->SetFilterMuster("12");
    digits->BinaryKeyPut(1, low.data(), 3);
    digits->BinaryKeyPut(2, high.data(), 3);
    EXPECT_EQ(low, bytesOf("120"));
    EXPECT_EQ(high, bytesOf("129"));

    auto *none = text(3);
    none->BinaryKeyPut(2, high.data(), 3);
    EXPECT_EQ(high, bytesOf("   ")); // no filter: empty text
    none->SetKeyWert("XY");
    none->BinaryKeyPut(0, high.data(), 3);
    EXPECT_EQ(high, bytesOf("XY "));
    EXPECT_EQ(none->PutStatus, 0);
    none->SetKeyWert("WXYZ");
    none->BinaryKeyPut(0, high.data(), 3);
    EXPECT_EQ(none->PutStatus, 1);
    EXPECT_EQ(error(), (Error{654, 11000, 48}));
}

TEST_F(TextFields, StringKeyDatenAssign)
{
    auto *source = text(5);
    auto *copy = text(5);
    source->SetKeyWert("ABC");
    source->SetFilterStringMin("A");
    source->SetFilterMuster("A*");
    source->MusterJoker = true;
    source->Wert = "ZZZ";
    copy->KeyDatenAssign(*source);
    EXPECT_EQ(copy->KeyWert, "ABC");
    EXPECT_TRUE(copy->KeyWertGesetzt());
    EXPECT_TRUE(copy->FilterGesetzt);
    EXPECT_EQ(copy->FilterMax, "A");
    EXPECT_EQ(copy->Muster, "A*");
    EXPECT_TRUE(copy->MusterJoker);
    EXPECT_EQ(copy->Wert, "");
}

TEST_F(TextFields, AllowedCharacters)
{
    auto *field = character({"J=Ja", "N=Nein", "1"});
    EXPECT_EQ(field->Wert, u' ');
    EXPECT_EQ(field->WerteListe, (QStringList{"J=Ja", "N=Nein"}));
    EXPECT_EQ(field->FeldTyp, QOR_Character);
    field->SetStringWert("Nein");
    EXPECT_EQ(field->GetStringWert(), "N");
    EXPECT_TRUE(field->Validate(2));
    field->Wert = u'1';
    EXPECT_TRUE(field->Validate(2));

    field->Wert = u'X';
    EXPECT_FALSE(field->Validate(2));
    EXPECT_EQ(error(), (Error{669, 11010, 59}));
    EXPECT_EQ(param(0), "X"); // the value first, then the caption
    EXPECT_EQ(param(1), "Euro-Mitglied");

    menge->ErrorClear();
    field->SetStringWert(""); // the empty value of a required field
    EXPECT_FALSE(field->Validate(2));
    EXPECT_EQ(error(), (Error{663, 11010, 47}));

    menge->ErrorClear();
    auto *free = character({});
    free->Wert = u'#';
    EXPECT_TRUE(free->Validate(2)); // without a list every character passes
}

TEST_F(TextFields, MalformedAllowedValueEntries)
{
    for (const char *entry : {"JA", "", "J:Ja"}) {
        SCOPED_TRACE(entry);
        const int before = menge->Felder()->GetCount();
        EXPECT_EQ(expectProgrammerError([&] { character({"N=Nein", entry}); }, 1006), "Euro-Mitglied");
        EXPECT_EQ(menge->Felder()->GetCount(), before); // the failed field left its list
    }
}

TEST_F(TextFields, CharacterBuffer)
{
    auto *field = character();
    field->Wert = QChar(0xC4); // "Ä"
    std::uint8_t byte = 0;
    field->BinaryPut(&byte, 1);
    EXPECT_EQ(byte, 0xC4);
    byte = 0x80;
    field->BinaryGet(&byte, 1);
    EXPECT_EQ(field->Wert, QChar(0x20AC)); // "€"
    EXPECT_EQ(field->GetStatus, 0);
}

TEST_F(TextFields, CharacterFilters)
{
    auto *field = character();
    field->SetFilterString("DB");
    EXPECT_EQ(field->GetFilterString(), "BD");
    struct Case
    {
        QChar value;
        TFilterValidateResult result;
    };
    const Case setCases[] = {{u'A', fvSmaller}, {u'B', fvOk}, {u'C', fvNotOk}, {u'D', fvOk}, {u'E', fvGreater}};
    for (const Case &c : setCases) {
        field->Wert = c.value;
        EXPECT_EQ(field->FilterValidate(), c.result) << QString(c.value).toStdString();
    }
    field->SetFilterString("B");
    field->Wert = u'B';
    EXPECT_EQ(field->FilterValidate(), fvUniqueOk); // a set of one admits a single value

    field->FilterClear();
    field->SetFilterStringMin("C");
    field->SetFilterStringMax("E");
    const Case rangeCases[] = {{u'B', fvSmaller}, {u'D', fvOk}, {u'F', fvGreater}};
    for (const Case &c : rangeCases) {
        field->Wert = c.value;
        EXPECT_EQ(field->FilterValidate(), c.result) << QString(c.value).toStdString();
    }
    field->SetFilterStringMax("C");
    field->Wert = u'C';
    EXPECT_EQ(field->FilterValidate(), fvUniqueOk);

    field->FilterClear();
    field->SetFilterStringMin("");
    EXPECT_EQ(field->FilterMin, QChar(0));
    field->SetFilterStringMax("");
    EXPECT_EQ(field->FilterMax, QChar(0xFF));
}

TEST_F(TextFields, CharacterKeyBuffer)
{
    struct Case
    {
        const char *name;
        const char *set;
        const char *rangeMin; // nullptr: no range filter
        const char *rangeMax;
        std::uint8_t low, high;
    };
    const Case cases[] = {
        {"NoFilter", "", nullptr, nullptr, 0x00, 0xFF},  {"SetOnly", "BD", nullptr, nullptr, 'B', 'D'},
        {"SetWiderThanRange", "BD", "C", "C", 'B', 'D'}, {"RangeWiderThanSet", "C", "A", "E", 'A', 'E'},
        {"RangeOnly", "", "C", "E", 'C', 'E'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *field = character();
        field->SetFilterString(c.set);
        if (c.rangeMin) {
            field->SetFilterStringMin(c.rangeMin);
            field->SetFilterStringMax(c.rangeMax);
        }
        std::uint8_t low = 0x55, high = 0x55;
        field->BinaryKeyPut(1, &low, 1);
        field->BinaryKeyPut(2, &high, 1);
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.high);
    }
    auto *field = character();
    field->SetKeyWert(u'J');
    std::uint8_t key = 0;
    field->BinaryKeyPut(0, &key, 1);
    EXPECT_EQ(key, 'J');
    EXPECT_TRUE(field->KeyWertGesetzt());
}
