// The decimal-number field: golden bytes in every storage code (rounding of exact halves, signs, errors),
// validation, filters and the key buffer.
#include "general/records/floatdatenfeld.h"
#include "tests/general/records/recordstest.h"

#include <cmath>

namespace {

class FloatFields : public RecordsTest
{
protected:
    TFloatDatenFeld *field(std::uint8_t code, int nachkomma, long double min = -1e12L, long double max = 1e12L,
                           int stellen = 12)
    {
        return new TFloatDatenFeld(menge.get(), QStringLiteral("F%1").arg(++count), "Betrag", "", false, true, code, 0,
                                   0, stellen, nachkomma, min, max);
    }
    TFloatDatenKeyFeld *key(std::uint8_t code, int nachkomma)
    {
        return new TFloatDatenKeyFeld(menge.get(), QStringLiteral("K%1").arg(++count), "Preis", "", false, true, code,
                                      0, 0, 8, nachkomma, -1e6L, 1e6L, 0b1, {0});
    }
    int count = 0;
};

struct FloatGolden
{
    std::uint8_t code;
    int length;
    int nachkomma;
    long double value;
    Bytes bytes;    // the encoding; empty when the value is refused
    int number = 0; // the data error of a refused value
    int subStatus = 0;
};

} // namespace

TEST_F(FloatFields, GoldenBytesInEveryStorageCode)
{
    const FloatGolden table[] = {
        // digit text: half away from zero
        {dsaArrchar, 6, 2, 12.5L, bytesOf("001250")},
        {dsaArrchar, 3, 2, 0.125L, bytesOf("013")},
        {dsaArrchar, 3, 2, 0.0L, bytesOf("000")},
        {dsaArrchar, 4, 2, -1.0L, {}, 653, 15},
        {dsaArrchar, 4, 2, -0.001L, {}, 653, 15}, // a negative zero in an unsigned code
        {dsaArrchar, 3, 2, 12.5L, {}, 654, 16},
        {dsaArrchar, 30, 2, 1e30L, {}, 655, 19},
        {dsaArrcharVorzeichenLinks, 5, 2, -1.25L, bytesOf(" 0125")},
        {dsaArrcharVorzeichenLinks, 5, 2, 1.25L, bytesOf("00125")},
        {dsaArrcharVorzeichenLinks, 5, 2, -0.001L, bytesOf(" 0000")}, // negative zero keeps its sign
        {dsaArrcharVorzeichenRechts, 5, 2, -1.25L, bytesOf("0012%")},
        {dsaArrcharVorzeichenRechts, 5, 2, -0.005L, bytesOf("0000!")},
        {dsaArrcharMitVorzeichenLinks, 5, 2, -1.25L, bytesOf("-0125")},
        {dsaArrcharMitVorzeichenLinks, 5, 2, 1.25L, bytesOf("+0125")},
        {dsaArrcharMitVorzeichenRechts, 5, 2, -1.25L, bytesOf("0125-")},
        {dsaArrcharMitVorzeichenRechts, 5, 2, 1.255L, bytesOf("0126+")},
        // scaled integers: half to even
        {dsaSmallint, 2, 2, 12.5L, {0xE2, 0x04}},
        {dsaSmallint, 2, 2, -1.25L, {0x83, 0xFF}},
        {dsaSmallint, 2, 1, 0.25L, {0x02, 0x00}},
        {dsaSmallint, 2, 1, 0.75L, {0x08, 0x00}},
        {dsaSmallint, 2, 2, 400.0L, {}, 655, 30},
        {dsaSmallint, 2, 2, 1e30L, {}, 655, 29},
        {dsaSmallComp4, 2, 2, 12.5L, {0x04, 0xE2}},
        {dsaSmallComp4, 2, 2, -400.0L, {}, 655, 28},
        {dsaSmallComp4, 2, 2, 1e30L, {}, 655, 27},
        {dsaLongint, 4, 2, 0.125L, {0x0C, 0x00, 0x00, 0x00}},
        {dsaLongint, 4, 1, -0.25L, {0xFE, 0xFF, 0xFF, 0xFF}},
        {dsaLongint, 4, 2, 3e7L, {}, 655, 26},
        {dsaLongint, 4, 2, 1e30L, {}, 655, 25},
        {dsaLongint, 2, 2, 1.0L, {}, 656, 34},
        {dsaLongComp4, 4, 2, 12.5L, {0x00, 0x00, 0x04, 0xE2}},
        {dsaLongComp4, 4, 2, -3e7L, {}, 655, 24},
        {dsaLongComp4, 4, 2, 1e30L, {}, 655, 23},
        {dsaInteger64, 8, 2, -12.5L, {0x1E, 0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {dsaInteger64, 8, 3, 0.0625L, {0x3E, 0, 0, 0, 0, 0, 0, 0}}, // 62.5 -> 62
        {dsaInteger64, 8, 2, 1e30L, {}, 655, 21},
        {dsaInt64Comp4, 8, 2, 12.5L, {0, 0, 0, 0, 0, 0, 0x04, 0xE2}},
        {dsaInt64Comp4, 8, 2, 1e30L, {}, 655, 22},
        // packed decimal: half away from zero
        {dsaComp3, 3, 2, 123.45L, {0x12, 0x34, 0x5F}},
        {dsaComp3, 2, 2, 0.125L, {0x01, 0x3F}},
        {dsaComp3, 3, 2, -1.0L, {}, 653, 17},
        {dsaComp3, 2, 2, 12.5L, {}, 654, 18},
        {dsaComp3Signed, 3, 2, -123.45L, {0x12, 0x34, 0x5D}},
        {dsaComp3Signed, 3, 2, 123.45L, {0x12, 0x34, 0x5C}},
        {dsaComp3Signed, 2, 2, -0.125L, {0x01, 0x3D}},
        {dsaComp3Signed, 20, 2, 1e30L, {}, 655, 20},
    };
    for (const FloatGolden &row : table) {
        SCOPED_TRACE(testing::Message() << "code " << int(row.code) << " value " << double(row.value));
        menge->ErrorClear();
        TFloatDatenFeld *f = field(row.code, row.nachkomma);
        f->Wert = row.value;
        Bytes buffer(std::size_t(row.length), 0xEE);
        f->BinaryPut(buffer.data(), row.length);
        if (row.bytes.empty()) {
            EXPECT_EQ(f->PutStatus, TDatenFeld::StatusDataError);
            EXPECT_EQ(error(), (Error{row.number, 11000, row.subStatus}));
            EXPECT_EQ(param(0), "Betrag");
            EXPECT_EQ(buffer, Bytes(std::size_t(row.length), 0xEE)) << "a refused value writes nothing";
            continue;
        }
        EXPECT_EQ(f->PutStatus, TDatenFeld::StatusOk);
        EXPECT_EQ(buffer, row.bytes);
        EXPECT_TRUE(menge->IsOk());

        // Decoding gives the value as stored: the rounded value, its sign kept.
        f->Wert = 99;
        f->BinaryGet(buffer.data(), row.length);
        EXPECT_EQ(f->GetStatus, TDatenFeld::StatusOk);
        EXPECT_LE(std::abs(double(f->Wert - row.value)), 0.5 * std::pow(10.0, -row.nachkomma) + 1e-12);
        EXPECT_EQ(std::signbit(f->Wert), std::signbit(row.value)) << "the sign survives, also of a negative zero";
    }
}

TEST_F(FloatFields, UndecodableBytes)
{
    struct Row
    {
        std::uint8_t code;
        Bytes bytes;
        Error expected;
    };
    const Row table[] = {
        {dsaArrchar, bytesOf(" 125"), {650, 11000, 2}},
        {dsaArrcharVorzeichenLinks, bytesOf("*125"), {651, 11000, 5}}, // passes the sign check, then fails
        {dsaComp3, {0x12, 0xA4, 0x5F}, {650, 11000, 9}},
        {dsaComp3, {0x12, 0x34, 0x5D}, {653, 11000, 11}},
        {dsaLongint, {0x01, 0x02}, {656, 11000, 42}},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(int(row.code));
        menge->ErrorClear();
        TFloatDatenFeld *f = field(row.code, 2);
        f->Wert = 7;
        f->BinaryGet(row.bytes.data(), int(row.bytes.size()));
        EXPECT_EQ(f->GetStatus, TDatenFeld::StatusDataError);
        EXPECT_EQ(f->Wert, 0);
        EXPECT_EQ(error(), row.expected);
    }
}

TEST_F(FloatFields, CodeSixAndUnknownCodesAreProgrammerErrors)
{
    for (std::uint8_t code : {std::uint8_t(dsaByte), std::uint8_t(dsaIntPair), std::uint8_t(0)}) {
        TFloatDatenFeld *f = field(code, 2);
        std::uint8_t buffer[6] = {};
        EXPECT_EQ(expectProgrammerError([&] { f->BinaryPut(buffer, 1); }, 1005), "Betrag");
        EXPECT_EQ(expectProgrammerError([&] { f->BinaryGet(buffer, 1); }, 1005), "Betrag");
        EXPECT_TRUE(lastTrace.contains("TFloatDatenFeld.BinaryGet"));
    }
}

TEST_F(FloatFields, ConstructionAndText)
{
    auto *prozent = new TFloatDatenFeld(menge.get(), "PROZENT", "Prozentsatz", "", true, true, dsaArrchar, -1.0L, 0.0L,
                                        5, 2, 0.0L, 99.0L);
    EXPECT_EQ(prozent->Wert, 0.0L);
    EXPECT_EQ(prozent->FeldTyp, QOR_Float);
    EXPECT_FALSE(prozent->IstLeerWert());
    prozent->WertLeeren();
    EXPECT_TRUE(prozent->IstLeerWert());
    EXPECT_EQ(field(dsaArrchar, 2, 5, 10)->Wert, 5.0L);
    EXPECT_EQ(field(dsaArrchar, 2, -10, -5)->Wert, -5.0L);

    prozent->SetStringWert(" 12,5 ");
    EXPECT_EQ(prozent->Wert, 12.5L);
    EXPECT_EQ(prozent->GetStringWert(), "12,50");
    prozent->SetStringWert("12a");
    EXPECT_EQ(prozent->Wert, 0.0L);
    EXPECT_EQ(field(dsaArrchar, 1, 0, 100, 8)->GetStringWert(), "     0,0");
}

TEST_F(FloatFields, ValidationOfRangeAndIntegerDigits)
{
    struct Row
    {
        long double value;
        int number; // 0: passes
        int subStatus;
    };
    const Row table[] = {
        {99.99L, 0, 0}, {100.0L, 668, 58},   {-9.5L, 0, 0},      {-10.5L, 668, 58},
        {-0.5L, 0, 0},  {-1001.0L, 664, 56}, {1001.0L, 665, 57},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(double(row.value));
        menge->ErrorClear();
        TFloatDatenFeld *f = field(dsaArrchar, 2, -1000, 1000, 5);
        f->Wert = row.value;
        EXPECT_EQ(f->Validate(0), row.number == 0);
        EXPECT_EQ(f->Ungueltig, row.number == 0 ? 0 : 1);
        EXPECT_EQ(error(), (row.number == 0 ? Error{0, 0, 0} : Error{row.number, 11010, row.subStatus}));
    }
    menge->ErrorClear();
    TFloatDatenFeld *f = field(dsaArrchar, 2, -1000, 1000, 5);
    f->Wert = -1001;
    f->Validate(2);
    ASSERT_EQ(menge->Params.AsArray().size(), 2u);
    EXPECT_EQ(menge->Params.AsArray()[1].toExtended(), -1000.0L); // the bound as a decimal number
    menge->ErrorClear();
    f->Wert = 5000;
    f->Validate(2);
    EXPECT_EQ(menge->Params.AsArray()[1].toExtended(), 1000.0L);
    menge->ErrorClear();
    f->Max = 1e9L;
    f->Validate(2);
    EXPECT_EQ(error(), (Error{668, 11010, 58}));
    EXPECT_EQ(menge->Params.AsArray()[1].toInteger(), 5);

    // Zero never counts its digits, also when Stellen is smaller than Nachkomma + 2.
    menge->ErrorClear();
    TFloatDatenFeld *narrow = field(dsaArrchar, 2, -1, 1, 1);
    narrow->Wert = 0;
    narrow->LeerWert = -1;
    EXPECT_TRUE(narrow->Validate(0));
}

TEST_F(FloatFields, FiltersAndTheirTexts)
{
    TFloatDatenFeld *f = field(dsaArrchar, 2);
    EXPECT_EQ(f->GetFilterStringMin(), "");
    f->SetFilterStringMin("1,5");
    f->SetFilterStringMax("2,25");
    EXPECT_TRUE(f->FilterAktiv());
    EXPECT_EQ(f->GetFilterStringMin(), "1,50");
    EXPECT_EQ(f->GetFilterStringMax(), "2,25");
    EXPECT_EQ(f->GetFilterString(), "");

    f->Wert = 1.25L;
    EXPECT_EQ(f->FilterValidate(), fvSmaller);
    f->Wert = 2.25L;
    EXPECT_EQ(f->FilterValidate(), fvOk);
    f->Wert = 2.5L;
    EXPECT_EQ(f->FilterValidate(), fvGreater);

    f->SetFilterString("3");
    EXPECT_EQ(f->GetFilterStringMin(), "3,00");
    EXPECT_EQ(f->GetFilterStringMax(), "3,00");
    EXPECT_EQ(f->GetFilterString(), "3,00");
    f->Wert = 3;
    EXPECT_EQ(f->FilterValidate(), fvUniqueOk);

    f->SetFilterStringMax("x");
    EXPECT_FALSE(f->FilterAktiv());
    EXPECT_EQ(f->GetFilterStringMax(), "");
}

TEST_F(FloatFields, KeyBufferFromFilterBoundsOrKeyValue)
{
    TFloatDatenKeyFeld *k = key(dsaComp3Signed, 2);
    k->Wert = 9.99L;
    Bytes buffer(2, 0xEE);
    k->BinaryKeyPut(1, buffer.data(), 2);
    EXPECT_EQ(buffer, (Bytes{0x00, 0x00}));
    k->BinaryKeyPut(2, buffer.data(), 2);
    EXPECT_EQ(buffer, (Bytes{0xFF, 0xFF}));

    k->SetFilterMin(1.25L);
    k->SetFilterMax(3.5L);
    k->BinaryKeyPut(1, buffer.data(), 2);
    EXPECT_EQ(buffer, (Bytes{0x12, 0x5C}));
    k->BinaryKeyPut(2, buffer.data(), 2);
    EXPECT_EQ(buffer, (Bytes{0x35, 0x0C}));

    EXPECT_FALSE(k->KeyWertGesetzt());
    k->WertNachKeyWert();
    EXPECT_TRUE(k->KeyWertGesetzt());
    k->BinaryKeyPut(0, buffer.data(), 2);
    Bytes record(2);
    k->BinaryPut(record.data(), 2);
    EXPECT_EQ(buffer, record); // the key compares equal with the record's own bytes

    // A refused key value records its error but leaves PutStatus to the record's put.
    k->SetKeyWert(-123.0L);
    k->PutStatus = TDatenFeld::StatusOk;
    k->BinaryKeyPut(0, buffer.data(), 2);
    EXPECT_EQ(error(), (Error{654, 11000, 18}));
    EXPECT_EQ(k->PutStatus, TDatenFeld::StatusOk);
    k->KeyWertClear();
    EXPECT_FALSE(k->KeyWertGesetzt());
}
