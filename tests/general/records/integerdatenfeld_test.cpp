// The integer and 64-bit fields: start values, texts, filters, validation, storage codes and key buffers.
#include "general/records/integerdatenfeld.h"
#include "tests/general/records/recordstest.h"

namespace {

class IntegerFields : public RecordsTest
{
protected:
    TIntegerDatenFeld *integer(std::int32_t min, std::int32_t max, std::uint8_t code = dsaArrchar)
    {
        return new TIntegerDatenFeld(menge.get(), QStringLiteral("F%1").arg(++count), "Menge", "", false, true, code, 0,
                                     0, 3, min, max);
    }
    TIntegerDatenKeyFeld *integerKey(std::uint8_t code)
    {
        return new TIntegerDatenKeyFeld(menge.get(), QStringLiteral("K%1").arg(++count), "Schlüssel", "", false, true,
                                        code, 0, 0, 3, -99999, 99999, 1, {0});
    }
    TInt64DatenKeyFeld *int64Key(std::uint8_t code)
    {
        return new TInt64DatenKeyFeld(menge.get(), QStringLiteral("L%1").arg(++count), "Lang", "", false, true, code, 0,
                                      0, 12, -99999, 99999, 1, {0});
    }
    int count = 0;
};

} // namespace

TEST_F(IntegerFields, StartValueLiesWithinTheRange)
{
    EXPECT_EQ(integer(1, 999)->Wert, 1);
    EXPECT_EQ(integer(-5, 10)->Wert, 0);
    EXPECT_EQ(integer(-20, -10)->Wert, -10);
    EXPECT_EQ(integer(1, 999)->LetzterWert, 0);
    auto *wide = new TInt64DatenFeld(menge.get(), "G", "Groß", "", false, true, dsaInteger64, 0, 0, 12, 5000000000LL,
                                     9000000000LL);
    EXPECT_EQ(wide->Wert, 5000000000LL);
    EXPECT_EQ(wide->FeldTyp, QOR_Integer); // the 64-bit family shows as an integer too
    EXPECT_FALSE(wide->FilterAktiv());
}

TEST_F(IntegerFields, ValuesAsText)
{
    auto *field = integer(-999, 999);
    field->SetStringWert("12a");
    EXPECT_EQ(field->Wert, 0);
    field->SetStringWert("  -12"); // the standard conversion takes leading blanks
    EXPECT_EQ(field->Wert, -12);
    EXPECT_EQ(field->GetStringWert(), "-12");

    auto *wide = new TInt64DatenFeld(menge.get(), "G", "Groß", "", false, true, dsaInteger64, 0, 0, 6, -999999, 999999);
    wide->SetStringWert("42");
    EXPECT_EQ(wide->GetStringWert(), "    42"); // padded to Stellen
    wide->SetStringWert(wide->GetStringWert()); // and read back through the same conversion
    EXPECT_EQ(wide->Wert, 42);
    // Every digit of the widest values, never an exponent.
    for (std::int64_t v : {9223372036854775807LL, -9223372036854775807LL - 1, 1234567890123456789LL}) {
        wide->Wert = v;
        EXPECT_EQ(wide->GetStringWert(), QString::number(v));
        wide->SetStringWert(wide->GetStringWert());
        EXPECT_EQ(wide->Wert, v);
    }
}

TEST_F(IntegerFields, RangeConversionsAreProgrammerErrors)
{
    auto *field = integer(-999, 999);
    field->Wert = 7;
    EXPECT_EQ(expectProgrammerError([&] { field->SetInt64Wert(3000000000LL); }, 657), "Menge");
    EXPECT_EQ(field->Wert, 7);
    field->SetInt64Wert(-8);
    EXPECT_EQ(field->GetInt64Wert(), -8);

    auto *wide = new TInt64DatenFeld(menge.get(), "G", "Groß", "", false, true, dsaInteger64, 0, 0, 12, 0, 0);
    wide->Wert = -3000000000LL;
    EXPECT_EQ(expectProgrammerError([&] { wide->GetIntegerWert(); }, 657), "Groß");
    EXPECT_EQ(lastTrace.value(0), "TInt64DatenFeld.GetIntegerWert");
    wide->Wert = 2147483647;
    EXPECT_EQ(wide->GetIntegerWert(), 2147483647);
}

TEST_F(IntegerFields, Filters)
{
    auto *field = integer(-999, 999);
    field->SetFilterMin(10);
    EXPECT_EQ(field->GetFilterString(), "10"); // 10..10
    field->SetFilterMax(3);                    // the lower bound follows down: 3..3
    EXPECT_EQ(field->FilterMin, 3);
    EXPECT_EQ(field->FilterMax, 3);
    field->FilterClear();
    field->SetFilterMin(10);
    field->SetFilterMax(20);
    EXPECT_EQ(field->GetFilterStringMin(), "10");
    EXPECT_EQ(field->GetFilterStringMax(), "20");
    EXPECT_EQ(field->GetFilterString(), "");

    field->SetFilterString("5");
    struct Case
    {
        std::int32_t value;
        TFilterValidateResult result;
    };
    for (const Case c : {Case{5, fvUniqueOk}, Case{4, fvSmaller}, Case{6, fvGreater}}) {
        field->Wert = c.value;
        EXPECT_EQ(field->FilterValidate(), c.result) << c.value;
    }
    field->SetFilterStringMax("x"); // text that is no number clears the filter
    EXPECT_FALSE(field->FilterAktiv());
    field->SetFilterString("x");
    EXPECT_FALSE(field->FilterAktiv());
    EXPECT_EQ(field->GetFilterStringMin(), "0"); // the 32-bit field answers also while inactive

    auto *wide = new TInt64DatenFeld(menge.get(), "G", "Groß", "", false, true, dsaInteger64, 0, 0, 12, 0, 0);
    EXPECT_EQ(wide->GetFilterStringMin(), ""); // the 64-bit field answers empty text
    wide->SetFilterStringMin("7000000000");
    wide->SetFilterStringMax("6000000000");
    EXPECT_EQ(wide->GetFilterString(), "6000000000");
    wide->Wert = 5;
    EXPECT_EQ(wide->FilterValidate(), fvSmaller);
}

TEST_F(IntegerFields, Validation)
{
    auto *field = new TIntegerDatenFeld(menge.get(), "NR", "Nummer", "", false, true, dsaArrchar, 0, 0, 3, 1, 999);
    field->Wert = 1000;
    EXPECT_FALSE(field->Validate(0));
    EXPECT_EQ(error(), (Error{665, 11010, 51}));
    EXPECT_EQ(param(0), "Nummer");
    EXPECT_EQ(param(1), "999");
    EXPECT_EQ(field->Ungueltig, 1);

    menge->ErrorClear();
    field->Wert = 0; // the empty value is not held against the range
    EXPECT_TRUE(field->Validate(2));
    EXPECT_EQ(field->UngueltigSchreiben, 0);

    auto *wide = new TInt64DatenFeld(menge.get(), "G", "Groß", "", false, true, dsaInteger64, -1, 0, 12, 10, 20);
    wide->Wert = 0;
    EXPECT_FALSE(wide->Validate(2));
    EXPECT_EQ(error(), (Error{664, 11010, 52}));
    EXPECT_EQ(param(1), "10");
    menge->ErrorClear();
    wide->Wert = 21;
    EXPECT_FALSE(wide->Validate(2));
    EXPECT_EQ(error(), (Error{665, 11010, 53}));
}

TEST_F(IntegerFields, BinaryPutAndGetByStorageCode)
{
    struct Case
    {
        const char *name;
        std::uint8_t code;
        std::int32_t value;
        Bytes bytes;
    };
    const Case cases[] = {
        {"Digits", dsaArrchar, 42, bytesOf("0042")},
        {"OverpunchFirst", dsaArrcharVorzeichenLinks, -42, bytesOf(" 042")},
        {"OverpunchLast", dsaArrcharVorzeichenRechts, -42, bytesOf("004\"")},
        {"LeadingSign", dsaArrcharMitVorzeichenLinks, -42, bytesOf("-042")},
        {"TrailingSign", dsaArrcharMitVorzeichenRechts, -42, bytesOf("042-")},
        {"Byte", dsaByte, 200, {0xC8}},
        {"Smallint", dsaSmallint, -42, {0xD6, 0xFF}},
        {"SmallComp4", dsaSmallComp4, -42, {0xFF, 0xD6}},
        {"Longint", dsaLongint, -42, {0xD6, 0xFF, 0xFF, 0xFF}},
        {"LongComp4", dsaLongComp4, -42, {0xFF, 0xFF, 0xFF, 0xD6}},
        {"Comp3", dsaComp3, 42, {0x00, 0x04, 0x2F}},
        {"Comp3Signed", dsaComp3Signed, -42, {0x00, 0x04, 0x2D}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *field = integer(-999, 999, c.code);
        field->Wert = c.value;
        Bytes buffer(c.bytes.size());
        field->BinaryPut(buffer.data(), int(buffer.size()));
        EXPECT_EQ(buffer, c.bytes);
        EXPECT_EQ(field->PutStatus, 0);
        field->Wert = 0;
        field->BinaryGet(buffer.data(), int(buffer.size()));
        EXPECT_EQ(field->Wert, c.value);
        EXPECT_EQ(field->GetStatus, 0);
    }

    struct WideCase
    {
        const char *name;
        std::uint8_t code;
        Bytes bytes;
    };
    const WideCase wideCases[] = {
        {"Digits", dsaArrcharMitVorzeichenLinks, bytesOf("-0005000000000")},
        {"Integer64", dsaInteger64, {0x00, 0x0E, 0xFA, 0xD5, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"Int64Comp4", dsaInt64Comp4, {0xFF, 0xFF, 0xFF, 0xFE, 0xD5, 0xFA, 0x0E, 0x00}},
        {"Comp3Signed", dsaComp3Signed, {0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x0D}},
    };
    for (const WideCase &c : wideCases) {
        SCOPED_TRACE(c.name);
        auto *wide = int64Key(c.code);
        wide->Wert = -5000000000LL;
        Bytes buffer(c.bytes.size());
        wide->BinaryPut(buffer.data(), int(buffer.size()));
        EXPECT_EQ(buffer, c.bytes);
        wide->Wert = 0;
        wide->BinaryGet(buffer.data(), int(buffer.size()));
        EXPECT_EQ(wide->Wert, -5000000000LL);
    }
}

TEST_F(IntegerFields, FailedConversionsSetTheStatuses)
{
    auto *field = integer(-999, 999, dsaArrchar);
    field->Wert = -5;
    Bytes buffer = bytesOf("777");
    field->BinaryPut(buffer.data(), 3);
    EXPECT_EQ(field->PutStatus, 1);
    EXPECT_EQ(buffer, bytesOf("777"));
    EXPECT_EQ(error(), (Error{653, 11000, 15}));

    const Bytes bad = bytesOf("7A7");
    field->BinaryGet(bad.data(), 3);
    EXPECT_EQ(field->GetStatus, 1);
    EXPECT_EQ(field->Wert, 0);
}

TEST_F(IntegerFields, UnsupportedStorageCodes)
{
    std::uint8_t buffer[8] = {};
    auto *field = integerKey(dsaInteger64);
    EXPECT_EQ(expectProgrammerError([&] { field->BinaryPut(buffer, 8); }, 1005), "Schlüssel");
    EXPECT_EQ(lastTrace.value(0), "TIntegerDatenKeyFeld.BinaryPut");
    expectProgrammerError([&] { field->BinaryGet(buffer, 8); }, 1005);
    field->SetKeyWert(1);
    expectProgrammerError([&] { field->BinaryKeyPut(0, buffer, 8); }, 1005);

    auto *wide = int64Key(dsaByte);
    expectProgrammerError([&] { wide->BinaryPut(buffer, 1); }, 1005);
    expectProgrammerError([&] { wide->BinaryGet(buffer, 4); }, 1005);
    auto *pair = int64Key(dsaIntPair);
    expectProgrammerError([&] { pair->BinaryPut(buffer, 6); }, 1005);
}

TEST_F(IntegerFields, KeyBuffers)
{
    // The key value is encoded exactly as the record's own bytes.
    auto *signedKey = integerKey(dsaArrcharVorzeichenRechts);
    signedKey->Wert = -42;
    Bytes record(5), key(5);
    signedKey->BinaryPut(record.data(), 5);
    signedKey->WertNachKeyWert();
    signedKey->Wert = 7;
    signedKey->BinaryKeyPut(0, key.data(), 5);
    EXPECT_EQ(key, record);

    // Filter bounds in packed decimal, whatever the value.
    auto *packed = integerKey(dsaComp3Signed);
    packed->SetFilterMin(100);
    packed->SetFilterMax(200);
    Bytes low(3), high(3);
    packed->BinaryKeyPut(1, low.data(), 3);
    packed->BinaryKeyPut(2, high.data(), 3);
    EXPECT_EQ(low, (Bytes{0x00, 0x10, 0x0C}));
    EXPECT_EQ(high, (Bytes{0x00, 0x20, 0x0C}));

    // Without a filter the whole width is 0x00 or 0xFF, whatever the storage code.
    for (std::uint8_t code : {dsaArrchar, dsaLongint, dsaComp3}) {
        SCOPED_TRACE(code);
        auto *open = integerKey(code);
        Bytes a(4, 0x55), b(4, 0x55);
        open->BinaryKeyPut(1, a.data(), 4);
        open->BinaryKeyPut(2, b.data(), 4);
        EXPECT_EQ(a, Bytes(4, 0x00));
        EXPECT_EQ(b, Bytes(4, 0xFF));
    }
}

TEST_F(IntegerFields, KeyPutStatusDiffersBetweenTheFamilies)
{
    Bytes buffer(2);
    auto *narrow = integerKey(dsaArrchar);
    narrow->SetKeyWert(123); // three digits into two places
    narrow->BinaryKeyPut(0, buffer.data(), 2);
    EXPECT_EQ(narrow->PutStatus, 0); // the 32-bit key variant leaves PutStatus alone
    EXPECT_EQ(error(), (Error{654, 11000, 16}));

    auto *wide = int64Key(dsaArrchar);
    wide->SetKeyWert(123);
    wide->BinaryKeyPut(0, buffer.data(), 2);
    EXPECT_EQ(wide->PutStatus, 1);
}

TEST_F(IntegerFields, KeyDatenAssignCopiesKeyAndFilter)
{
    auto *source = integerKey(dsaArrchar);
    auto *copy = integerKey(dsaArrchar);
    source->SetKeyWert(17);
    source->SetFilterMin(3);
    source->SetFilterMax(9);
    source->Wert = 5;
    copy->KeyDatenAssign(*source);
    EXPECT_TRUE(copy->KeyWertGesetzt());
    EXPECT_EQ(copy->KeyWert, 17);
    EXPECT_TRUE(copy->FilterAktiv());
    EXPECT_EQ(copy->FilterMin, 3);
    EXPECT_EQ(copy->FilterMax, 9);
    EXPECT_EQ(copy->Wert, 0); // the value is not copied
    copy->KeyWertClear();
    EXPECT_FALSE(copy->KeyWertGesetzt());
}

TEST_F(IntegerFields, RoundTripInEveryAcceptedCode)
{
    struct Code
    {
        std::uint8_t code;
        int n;
        bool negatives;
    };
    const Code codes[] = {{dsaArrchar, 5, false},
                          {dsaArrcharVorzeichenLinks, 5, true},
                          {dsaArrcharVorzeichenRechts, 5, true},
                          {dsaArrcharMitVorzeichenLinks, 5, true},
                          {dsaArrcharMitVorzeichenRechts, 5, true},
                          {dsaByte, 1, false},
                          {dsaSmallint, 2, true},
                          {dsaSmallComp4, 2, true},
                          {dsaLongint, 4, true},
                          {dsaLongComp4, 4, true},
                          {dsaComp3, 3, false},
                          {dsaComp3Signed, 3, true}};
    for (const Code &c : codes) {
        for (std::int32_t value : {0, 1, 9, 10, 99, 255, -1, -9, -10, -255}) {
            if (value < 0 && !c.negatives)
                continue;
            SCOPED_TRACE(testing::Message() << int(c.code) << " " << value);
            auto *field = integer(-9999, 9999, c.code);
            field->Wert = value;
            Bytes buffer(std::size_t(c.n));
            field->BinaryPut(buffer.data(), c.n);
            field->Wert = 4711;
            field->BinaryGet(buffer.data(), c.n);
            EXPECT_EQ(field->Wert, value);
            EXPECT_TRUE(menge->errorStateEmpty());
        }
    }
}

TEST_F(IntegerFields, AnyBytesDecodeWithoutHarm)
{
    // Whatever a record buffer holds, decoding reads only its n bytes and ends in a value or a data error.
    std::uint32_t seed = 12345;
    auto next = [&] { return std::uint8_t((seed = seed * 1103515245u + 12345u) >> 16); };
    const std::uint8_t codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14};
    for (std::uint8_t code : codes) {
        auto *field = integer(-9999, 9999, code);
        // The 64-bit family takes the same buffers in its own codes.
        std::uint8_t wideCode = code;
        if (code == dsaByte || code == dsaSmallint || code == dsaLongint)
            wideCode = dsaInteger64;
        else if (code == dsaSmallComp4 || code == dsaLongComp4)
            wideCode = dsaInt64Comp4;
        auto *wide = int64Key(wideCode);
        for (int n = 0; n <= 12; ++n) {
            for (int round = 0; round < 50; ++round) {
                Bytes buffer(static_cast<std::size_t>(n));
                for (auto &b : buffer)
                    b = next();
                menge->ErrorClear();
                field->BinaryGet(buffer.data(), n);
                wide->BinaryGet(buffer.data(), n);
                if (field->GetStatus != 0) {
                    EXPECT_EQ(field->Wert, 0);
                }
                EXPECT_TRUE(field->GetStatus == 0 || !menge->errorStateEmpty());
            }
        }
    }
}
