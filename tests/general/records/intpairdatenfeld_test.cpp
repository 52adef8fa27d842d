// The integer-pair field: golden bytes in codes 1, 11, 12, 15 and 16, refusal of other codes (1005) and
// of wrong lengths (656), the 64-bit value and its split, filters and the key buffer.
#include "general/records/intpairdatenfeld.h"
#include "tests/general/records/recordstest.h"

namespace {

// Fixture whose helper builds integer-pair fields in the record set from RecordsTest, so that each
// check can read that set's error number, status and sub-status after a put or get.
class IntPairFields : public RecordsTest
{
protected:
    // The field is created with the record set as its first argument and is never deleted here. It
    // gets a fresh name P1, P2, … so that names do not repeat within one test. stellen is the
    // digit count of the trailing part: with 3, the pair {12, 345} joins to 12345. The caption
    // "Größe" is what expectProgrammerError returns when construction throws.
    TIntPairDatenFeld *pair(std::uint8_t code, std::int32_t stellen = 3)
    {
        return new TIntPairDatenFeld(menge.get(), QStringLiteral("P%1").arg(++count), "Größe", "", false, true, code,
                                     stellen);
    }
    // Starts at 0 in every test, because gtest builds a new fixture for each test.
    int count = 0;
};

} // namespace

// Each row puts a pair into a buffer filled with 0xEE. It then either compares the bytes and reads
// them back, or, for an empty byte list, expects a data error and an untouched buffer.
TEST_F(IntPairFields, GoldenBytes)
{
    struct Row
    {
        std::uint8_t code;
        int length;
        TIntPair value;
        Bytes bytes; // empty: refused
        // Only checked for refused rows. The status in that check is always 11000.
        int number = 0;
        int subStatus = 0;
    };
    // Worked example: with 3 digits, {12, 345} is 12345 = 0x3039. The 8-byte codes store it
    // little-endian (0x39, 0x30, …) or big-endian (Comp4). The 6-byte codes store 12 in two bytes
    // and 345 = 0x0159 in four. -12345 gives 0x…FFCFC7. The 64-bit codes accept a lead of 40000,
    // unlike the 6-byte code in the next test.
    const Row table[] = {
        {dsaIntPair, 6, {12, 345}, {0x0C, 0x00, 0x59, 0x01, 0x00, 0x00}},
        {dsaIntPairComp4, 6, {12, 345}, {0x00, 0x0C, 0x00, 0x00, 0x01, 0x59}},
        {dsaIntPair, 6, {3, -7}, {0x03, 0x00, 0xF9, 0xFF, 0xFF, 0xFF}},
        {dsaIntPairComp4, 6, {3, -7}, {0x00, 0x03, 0xFF, 0xFF, 0xFF, 0xF9}},
        {dsaArrchar, 8, {12, 345}, bytesOf("00012345")},
        {dsaInteger64, 8, {12, 345}, {0x39, 0x30, 0, 0, 0, 0, 0, 0}},
        {dsaInt64Comp4, 8, {12, 345}, {0, 0, 0, 0, 0, 0, 0x30, 0x39}},
        {dsaInteger64, 8, {-12, -345}, {0xC7, 0xCF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {dsaInteger64, 8, {40000, 5}, {0x05, 0x5A, 0x62, 0x02, 0, 0, 0, 0}}, // 40000005
        {dsaArrchar, 8, {-12, -345}, {}, 653, 15},
        {dsaArrchar, 4, {12, 345}, {}, 654, 16},
        {dsaIntPair, 5, {12, 345}, {}, 656, 38},
        {dsaIntPairComp4, 7, {12, 345}, {}, 656, 39},
        {dsaInteger64, 4, {12, 345}, {}, 656, 31},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(testing::Message() << "code " << int(row.code) << " (" << row.value.lead << ", " << row.value.trail
                                        << ")");
        // A refused row leaves its error in the set, so the set is cleared first; otherwise the
        // error check and IsOk of later rows would see stale state.
        menge->ErrorClear();
        TIntPairDatenFeld *f = pair(row.code);
        f->Wert = row.value;
        // Prefilling with 0xEE makes any byte the put did not write visible, both in refused rows
        // and in shorter layouts.
        Bytes buffer(std::size_t(row.length), 0xEE);
        f->BinaryPut(buffer.data(), row.length);
        if (row.bytes.empty()) {
            EXPECT_EQ(f->PutStatus, TDatenFeld::StatusDataError);
            EXPECT_EQ(error(), (Error{row.number, 11000, row.subStatus}));
            EXPECT_EQ(buffer, Bytes(std::size_t(row.length), 0xEE));
            continue;
        }
        EXPECT_EQ(f->PutStatus, TDatenFeld::StatusOk);
        EXPECT_EQ(buffer, row.bytes);
        // Overwriting the value before reading ensures the comparison below reflects BinaryGet,
        // not the value left over from the put.
        f->Wert = {1, 1};
        f->BinaryGet(buffer.data(), row.length);
        EXPECT_EQ(f->GetStatus, TDatenFeld::StatusOk);
        EXPECT_EQ(f->Wert, row.value);
        EXPECT_TRUE(menge->IsOk());
    }
}

// A lead of 40000 does not fit the two lead bytes of the plain pair code. The put reports 657, but
// unlike the refusals in GoldenBytes it still writes the buffer.
TEST_F(IntPairFields, LeadingPartBeyondSixteenBits)
{
    TIntPairDatenFeld *f = pair(dsaIntPair);
    f->Wert = {40000, 5};
    Bytes buffer(6, 0xEE);
    f->BinaryPut(buffer.data(), 6);
    EXPECT_EQ(f->PutStatus, TDatenFeld::StatusDataError);
    EXPECT_EQ(error(), (Error{657, 11000, 36}));
    EXPECT_EQ(buffer, (Bytes{0x00, 0x00, 0x05, 0x00, 0x00, 0x00})) << "the leading bytes 0, the trailing part written";
}

// A 5-byte buffer fits neither pair layout. The sub-status tells the two codes apart, and the
// value is reset to {0, 0} rather than keeping {4, 2}.
TEST_F(IntPairFields, WrongLengthsOnReading)
{
    for (std::uint8_t code : {std::uint8_t(dsaIntPair), std::uint8_t(dsaIntPairComp4)}) {
        menge->ErrorClear();
        TIntPairDatenFeld *f = pair(code);
        f->Wert = {4, 2};
        const Bytes buffer(5, 0x01);
        f->BinaryGet(buffer.data(), 5);
        EXPECT_EQ(f->GetStatus, TDatenFeld::StatusDataError);
        EXPECT_EQ(error(), (Error{656, 11000, code == dsaIntPair ? 33 : 37}));
        EXPECT_EQ(f->Wert, (TIntPair{0, 0}));
    }
}

TEST_F(IntPairFields, OtherCodesAndFactorsAreRefusedBeforeJoining)
{
    // Each of these codes makes the constructor throw 1005. The trace shows that the throw comes
    // from TIntPairDatenFeld.Create.
    for (std::uint8_t code : {0, 2, 5, 6, 9, 10, 13, 14, 17}) {
        SCOPED_TRACE(int(code));
        EXPECT_EQ(expectProgrammerError([&] { pair(code); }, 1005), "Größe");
        EXPECT_TRUE(lastTrace.contains("TIntPairDatenFeld.Create"));
    }
    // Digit counts 10 and -1 fail with 1003, while 9 and 0 are accepted later in this file.
    EXPECT_EQ(expectProgrammerError([&] { pair(dsaIntPair, 10); }, 1003), "Größe");
    EXPECT_EQ(expectProgrammerError([&] { pair(dsaIntPair, -1); }, 1003), "Größe");
    // None of the refused constructions left a field in the set.
    EXPECT_EQ(menge->Felder()->GetCount(), 0);

    // Nine digits give a factor of 10^9, just as three digits give the 1000 in 12 * 1000 + 345.
    TIntPairDatenFeld *f = pair(dsaInteger64, 9);
    EXPECT_EQ(f->Faktor, 1000000000);
    EXPECT_EQ(f->FeldTyp, QOR_Integer);
    f->SpeicherArt = dsaLongint; // a code that changed after construction is still refused
    std::uint8_t buffer[8] = {};
    // Both the put and the get check the code again and throw instead of setting a data-error
    // status.
    EXPECT_EQ(expectProgrammerError([&] { f->BinaryPut(buffer, 4); }, 1005), "Größe");
    EXPECT_EQ(expectProgrammerError([&] { f->BinaryGet(buffer, 4); }, 1005), "Größe");
}

TEST_F(IntPairFields, SixtyFourBitValue)
{
    TIntPairDatenFeld *f = pair(dsaIntPair);
    f->Wert = {12, 345};
    EXPECT_EQ(f->GetInt64Wert(), 12345);
    EXPECT_EQ(f->GetStringWert(), "12345");
    // The split keeps the sign in both parts: -12345 gives {-12, -345}.
    f->SetInt64Wert(-12345);
    EXPECT_EQ(f->Wert, (TIntPair{-12, -345}));
    f->SetStringWert("7001");
    EXPECT_EQ(f->Wert, (TIntPair{7, 1}));
    // A text that is not a number throws and leaves the previous pair {7, 1} in place.
    EXPECT_THROW(f->SetStringWert("12a"), EConvertError);
    EXPECT_EQ(f->Wert, (TIntPair{7, 1}));
    EXPECT_TRUE(menge->IsOk());

    // Parts that do not fit 32 bits: 657 and the pair (0, 0).
    f->SetInt64Wert(5000000000000LL); // 5000000000 * 1000
    EXPECT_EQ(error(), (Error{657, 11000, 60}));
    EXPECT_EQ(f->Wert, (TIntPair{0, 0}));

    // The same from a 64-bit buffer: the read counts as failed.
    menge->ErrorClear();
    // With no trailing digits the whole value goes to the lead, and 2^32 does not fit 32 bits.
    TIntPairDatenFeld *g = pair(dsaInt64Comp4, 0);
    const Bytes big{0, 0, 0x00, 0x01, 0, 0, 0, 0}; // 2^32
    g->BinaryGet(big.data(), 8);
    EXPECT_EQ(g->GetStatus, TDatenFeld::StatusDataError);
    EXPECT_EQ(error(), (Error{657, 11000, 60}));

    EXPECT_TRUE(pair(dsaIntPair)->IstLeerWert());
    // A zero lead alone does not make the value empty.
    f->Wert = {0, 1};
    EXPECT_FALSE(f->IstLeerWert());
    // The saved last value is what WertGeaendert compares against and what Restore brings back.
    f->WertNachLetztenWert();
    f->Wert = {1, 1};
    EXPECT_TRUE(f->WertGeaendert());
    f->Restore();
    EXPECT_EQ(f->Wert, (TIntPair{0, 1}));
    f->Clear();
    EXPECT_TRUE(f->IstLeerWert());
}

TEST_F(IntPairFields, FiltersOnTheSixtyFourBitValue)
{
    TIntPairDatenFeld *f = pair(dsaIntPair);
    EXPECT_EQ(f->GetFilterString(), "0"); // also while the filter is off
    EXPECT_FALSE(f->FilterAktiv());
    // Setting only the filter string fills FilterMin with the split pair. A value equal to it then
    // gives fvUniqueOk rather than fvOk.
    f->SetFilterString("12345");
    EXPECT_EQ(f->FilterMin, (TIntPair{12, 345}));
    f->Wert = {12, 345};
    EXPECT_EQ(f->FilterValidate(), fvUniqueOk);
    f->SetFilterStringMax("20000");
    EXPECT_EQ(f->GetFilterStringMin(), "12345");
    EXPECT_EQ(f->GetFilterStringMax(), "20000");
    EXPECT_EQ(f->GetFilterString(), "12345");
    // 19999 lies inside 12345..20000, 20001 lies above it and 12344 lies below it.
    f->Wert = {19, 999};
    EXPECT_EQ(f->FilterValidate(), fvOk);
    f->Wert = {20, 1};
    EXPECT_EQ(f->FilterValidate(), fvGreater);
    f->Wert = {12, 344};
    EXPECT_EQ(f->FilterValidate(), fvSmaller);
    f->SetFilterMax({5, 0}); // below the lower bound: the lower bound follows
    EXPECT_EQ(f->FilterMin, (TIntPair{5, 0}));
    EXPECT_THROW(f->SetFilterStringMin("x"), EConvertError);
    f->FilterClear();
    EXPECT_FALSE(f->FilterAktiv());
    // Clearing the filter brings the maximum back to "0".
    EXPECT_EQ(f->GetFilterStringMax(), "0");
}

TEST_F(IntPairFields, KeyBuffer)
{
    auto *k = new TIntPairDatenKeyFeld(menge.get(), "KP", "Paar", "", false, true, dsaIntPairComp4, 3, 0b1, {0});
    EXPECT_EQ(menge->KeyFelder()->GetItem(0, 0), k);
    Bytes buffer(6, 0xEE);
    // Without a filter, key mode 1 writes all zeros and mode 2 writes all 0xFF, so the bounds of
    // the range are open.
    k->BinaryKeyPut(1, buffer.data(), 6);
    EXPECT_EQ(buffer, Bytes(6, 0x00));
    k->BinaryKeyPut(2, buffer.data(), 6);
    EXPECT_EQ(buffer, Bytes(6, 0xFF));

    // Once a filter is set, modes 1 and 2 write FilterMin and FilterMax in the big-endian pair
    // layout: {1, 2} becomes 00 01 | 00 00 00 02.
    k->SetFilterMin({1, 2});
    k->SetFilterMax({3, 4});
    k->BinaryKeyPut(1, buffer.data(), 6);
    EXPECT_EQ(buffer, (Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x02}));
    k->BinaryKeyPut(2, buffer.data(), 6);
    EXPECT_EQ(buffer, (Bytes{0x00, 0x03, 0x00, 0x00, 0x00, 0x04}));

    // Mode 0 writes the key value, which WertNachKeyWert copies from Wert. The bytes match the
    // Comp4 row in GoldenBytes.
    k->Wert = {12, 345};
    k->WertNachKeyWert();
    EXPECT_TRUE(k->KeyWertGesetzt());
    k->BinaryKeyPut(0, buffer.data(), 6);
    EXPECT_EQ(buffer, (Bytes{0x00, 0x0C, 0x00, 0x00, 0x01, 0x59}));
    EXPECT_EQ(k->PutStatus, TDatenFeld::StatusOk);

    // A key value whose lead does not fit fails the same way a plain put does.
    k->SetKeyWert({40000, 0});
    k->BinaryKeyPut(0, buffer.data(), 6);
    EXPECT_EQ(k->PutStatus, TDatenFeld::StatusDataError);
    EXPECT_EQ(error(), (Error{657, 11000, 36}));

    k->KeyWertClear();
    EXPECT_FALSE(k->KeyWertGesetzt());
    EXPECT_EQ(k->KeyWert, (TIntPair{0, 0}));
}
