// The date and time fields: golden bytes (yyyymmdd, inverted, the four time forms), the window of days
// against a fixed clock, texts with the system's separators, filters and key buffers.
#include "general/records/datumdatenfeld.h"
#include "tests/general/records/recordstest.h"

namespace {

const TDateTime Heute = EncodeDate(2026, 12, 12);

class DateFields : public RecordsTest
{
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        setClock([] { return Heute + 0.4; }); // 12.12.2026, 09:36
    }
    void TearDown() override
    {
        setClock({});
        formatSettings() = FormatSettings{};
        RecordsTest::TearDown();
    }
    TDatumDatenFeld *date(std::uint8_t code, bool invers = false, std::int32_t minTage = -40000,
                          std::int32_t maxTage = 40000)
    {
        return new TDatumDatenFeld(menge.get(), QStringLiteral("D%1").arg(++count), "Datum", "", false, true, code,
                                   invers, 0, 0, minTage, maxTage);
    }
    TZeitDatenFeld *time(std::uint8_t code, std::uint8_t zeitArt)
    {
        return new TZeitDatenFeld(menge.get(), QStringLiteral("Z%1").arg(++count), "Zeit", "", false, true, code,
                                  zeitArt, 0, 0);
    }
    int count = 0;
};

// The encodings of one value in the four storage codes of dates and times.
struct Golden
{
    std::uint8_t code;
    int length;
    Bytes bytes;
};

Bytes digits(const char *text)
{
    return bytesOf(text);
}

} // namespace

TEST_F(DateFields, DateGoldenBytes)
{
    struct Row
    {
        TDateTime value;
        bool invers;
        Golden golden;
    };
    const TDateTime heiligabend = EncodeDate(2026, 12, 24);
    const Row table[] = {
        {heiligabend, false, {dsaLongint, 4, {0x68, 0x29, 0x35, 0x01}}},
        {heiligabend, false, {dsaLongComp4, 4, {0x01, 0x35, 0x29, 0x68}}},
        {heiligabend, false, {dsaArrchar, 8, digits("20261224")}},
        {heiligabend, false, {dsaComp3, 5, {0x02, 0x02, 0x61, 0x22, 0x4F}}},
        {heiligabend, true, {dsaLongint, 4, {0x98, 0xB7, 0xC0, 0x04}}},
        {heiligabend, true, {dsaLongComp4, 4, {0x04, 0xC0, 0xB7, 0x98}}},
        {heiligabend, true, {dsaArrchar, 8, digits("79738776")}},
        {heiligabend, true, {dsaComp3, 5, {0x07, 0x97, 0x38, 0x77, 0x6F}}},
        {0, false, {dsaLongint, 4, {0, 0, 0, 0}}}, // the empty date
        {0, true, {dsaArrchar, 8, digits("00000000")}},
        {0, true, {dsaComp3, 5, {0, 0, 0, 0, 0x0F}}},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(testing::Message() << "code " << int(row.golden.code) << " invers " << row.invers);
        TDatumDatenFeld *f = date(row.golden.code, row.invers);
        f->Wert = row.value;
        Bytes buffer(std::size_t(row.golden.length), 0xEE);
        f->BinaryPut(buffer.data(), row.golden.length);
        EXPECT_EQ(buffer, row.golden.bytes);
        EXPECT_EQ(f->PutStatus, TDatenFeld::StatusOk);
        f->Wert = Heute;
        f->BinaryGet(buffer.data(), row.golden.length);
        EXPECT_EQ(f->GetStatus, TDatenFeld::StatusOk);
        EXPECT_EQ(f->Wert, row.value);
    }
    EXPECT_TRUE(menge->IsOk());
}

TEST_F(DateFields, StoredNumbersThatAreNoDate)
{
    TDatumDatenFeld *f = date(dsaLongComp4);
    const Bytes februar31{0x01, 0x35, 0x25, 0x87}; // 20260231
    f->Wert = Heute;
    f->BinaryGet(februar31.data(), 4);
    EXPECT_EQ(f->GetStatus, TDatenFeld::StatusDataError);
    EXPECT_EQ(error(), (Error{658, 11000, 41}));
    EXPECT_EQ(f->Wert, 0.0);

    menge->ErrorClear();
    const Bytes negative{0xFF, 0xFF, 0xFF, 0xFB};
    f->Wert = Heute;
    f->BinaryGet(negative.data(), 4);
    EXPECT_EQ(error(), (Error{658, 11000, 402}));
    EXPECT_EQ(f->Wert, Heute) << "an out-of-range number leaves the value";

    std::uint8_t buffer[8] = {};
    EXPECT_EQ(expectProgrammerError([&] { date(dsaInteger64)->BinaryPut(buffer, 8); }, 1005), "Datum");
    EXPECT_EQ(expectProgrammerError([&] { time(dsaComp3Signed, 0)->BinaryGet(buffer, 4); }, 1005), "Zeit");
}

TEST_F(DateFields, WindowOfDaysAroundTheClock)
{
    TDatumDatenFeld *f = date(dsaLongint);
    EXPECT_EQ(f->Wert, Heute - 40000) << "a new field holds the earliest valid date";
    EXPECT_EQ(date(dsaLongint, false, -100000, 100000)->Wert, 0.0);
    EXPECT_EQ(date(dsaLongint, false, 10, 20)->Wert, Heute + 10);

    struct Row
    {
        int days;
        int number;
        int subStatus;
        QString bound;
    };
    const Row table[] = {
        {40000, 0, 0, ""},
        {40001, 671, 61, "18.06.2136"},
        {-40000, 0, 0, ""},
        {-40001, 670, 60, "07.06.1917"},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(row.days);
        menge->ErrorClear();
        f->Wert = Heute + row.days + 0.75; // a time of day does not move the date
        EXPECT_EQ(f->Validate(2), row.number == 0);
        EXPECT_EQ(f->UngueltigSchreiben, row.number == 0 ? 0 : 1);
        if (row.number == 0) {
            EXPECT_TRUE(menge->IsOk());
            continue;
        }
        EXPECT_EQ(error(), (Error{row.number, 11010, row.subStatus}));
        EXPECT_EQ(param(0), "Datum");
        EXPECT_EQ(param(1), row.bound);
    }

    menge->ErrorClear();
    f->Muss = true;
    f->WertLeeren();
    EXPECT_FALSE(f->Validate(0));
    EXPECT_EQ(error(), (Error{663, 11010, 47})) << "an empty date is checked as required, not against the window";
    f->Muss = false;
    menge->ErrorClear();
    EXPECT_TRUE(f->Validate(0));
}

TEST_F(DateFields, DateTextWithTheDateSeparator)
{
    TDatumDatenFeld *f = date(dsaLongint);
    f->SetStringWert("24.12.2026");
    EXPECT_EQ(f->Wert, EncodeDate(2026, 12, 24));
    EXPECT_EQ(f->GetStringWert(), "24.12.2026");
    f->SetStringWert("31.02.2026");
    EXPECT_TRUE(f->IstLeerWert());
    EXPECT_EQ(f->GetStringWert(), "");
    f->SetStringWert("Weihnachten");
    EXPECT_TRUE(f->IstLeerWert());

    formatSettings().DateSeparator = u'/';
    f->SetStringWert("01/02/2027");
    EXPECT_EQ(f->Wert, EncodeDate(2027, 2, 1));
    EXPECT_EQ(f->GetStringWert(), "01/02/2027");
    EXPECT_TRUE(menge->IsOk());
}

TEST_F(DateFields, DateFilters)
{
    TDatumDatenFeld *f = date(dsaLongint);
    EXPECT_FALSE(f->FilterAktiv());
    EXPECT_EQ(f->GetFilterStringMin(), "");

    f->SetFilterString("15"); // the day of month alone
    EXPECT_TRUE(f->FilterAktiv());
    EXPECT_FALSE(f->FilterGesetzt);
    EXPECT_EQ(f->GetFilterStringMin(), "15.00.0000");
    EXPECT_EQ(f->GetFilterString(), "15.00.0000");
    for (int day = 1; day <= 31; ++day) {
        f->Wert = EncodeDate(2026, 1, day);
        EXPECT_EQ(f->FilterValidate(), day == 15 ? fvOk : fvNotOk) << day;
    }
    f->SetFilterString(f->GetFilterString()); // the text reads back as the same filter
    EXPECT_EQ(f->GetFilterStringMax(), "15.00.0000");

    f->SetFilterString("00.03.0000"); // the month alone
    EXPECT_FALSE(f->TagFilterGesetzt);
    EXPECT_EQ(f->GetFilterString(), "00.03.0000");
    f->Wert = EncodeDate(2025, 3, 31);
    EXPECT_EQ(f->FilterValidate(), fvOk);
    f->Wert = EncodeDate(2025, 4, 1);
    EXPECT_EQ(f->FilterValidate(), fvNotOk);

    f->FilterClear();
    f->SetFilterStringMin("01.12.2026");
    f->SetFilterStringMax("31.12.2026");
    EXPECT_EQ(f->GetFilterStringMin(), "01.12.2026");
    EXPECT_EQ(f->GetFilterStringMax(), "31.12.2026");
    EXPECT_EQ(f->GetFilterString(), "");
    f->Wert = EncodeDate(2026, 11, 30);
    EXPECT_EQ(f->FilterValidate(), fvSmaller);
    f->Wert = EncodeDate(2027, 1, 1);
    EXPECT_EQ(f->FilterValidate(), fvGreater);
    f->Wert = EncodeDate(2026, 12, 24);
    EXPECT_EQ(f->FilterValidate(), fvOk);
    f->SetFilterMonthMin(1); // a date inside the range can still fail the month filter
    EXPECT_EQ(f->FilterValidate(), fvNotOk);

    f->SetFilterString("24.12.2026");
    EXPECT_EQ(f->FilterValidate(), fvUniqueOk);
    EXPECT_EQ(f->GetFilterString(), "24.12.2026");

    EXPECT_THROW(f->SetFilterStringMin("31.02.2026"), EQORException);
    EXPECT_TRUE(GlobalInfo->Trace().contains("TDatumDatenFeld.SetFilterStringMin"));
    GlobalInfo->Clear();
}

TEST_F(DateFields, DateFilterTextsReadBackWhateverTheDateSeparator)
{
    // The filter texts are always written with "."; the configured separator is read as well.
    struct Row
    {
        const char *name;
        QChar separator;
        const char *text;
        const char *readBack;
    };
    const Row rows[] = {
        {"DateWithPoint", u'.', "24.12.2026", "24.12.2026"},
        {"DateWithSlashConfigured", u'/', "24.12.2026", "24.12.2026"},
        {"DayWithSlashConfigured", u'/', "15.00.0000", "15.00.0000"},
        {"MonthWithDashConfigured", u'-', "00.03.0000", "00.03.0000"},
        {"ConfiguredSeparatorStillRead", u'/', "24/12/2026", "24.12.2026"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        formatSettings().DateSeparator = r.separator;
        TDatumDatenFeld *f = date(dsaLongint);
        f->SetFilterString(QString::fromUtf8(r.text));
        EXPECT_EQ(f->GetFilterString(), QString::fromUtf8(r.readBack));
        f->SetFilterString(f->GetFilterString());
        EXPECT_EQ(f->GetFilterString(), QString::fromUtf8(r.readBack));
    }
}

TEST_F(DateFields, DateKeyBuffer)
{
    auto *k = new TDatumDatenKeyFeld(menge.get(), "DAT", "Datum", "", false, true, dsaLongComp4, true, 0, 0, -40000,
                                     40000, 0b10, {1});
    EXPECT_EQ(menge->KeyFelder()->GetItem(1, 1), k);
    Bytes buffer(4, 0xEE);
    k->SetFilterMonthMin(3); // day and month filters take no part in the key
    k->BinaryKeyPut(1, buffer.data(), 4);
    EXPECT_EQ(buffer, Bytes(4, 0x00));
    k->BinaryKeyPut(2, buffer.data(), 4);
    EXPECT_EQ(buffer, Bytes(4, 0xFF));

    k->SetFilterMin(EncodeDate(2026, 12, 24));
    k->SetFilterMax(EncodeDate(2026, 12, 31));
    k->BinaryKeyPut(1, buffer.data(), 4);
    EXPECT_EQ(buffer, (Bytes{0x04, 0xC0, 0xB7, 0x98})); // inverted as the record stores it
    k->BinaryKeyPut(2, buffer.data(), 4);
    EXPECT_EQ(buffer, (Bytes{0x04, 0xC0, 0xB7, 0x91}));

    k->Wert = 0; // the empty date
    k->WertNachKeyWert();
    k->BinaryKeyPut(0, buffer.data(), 4);
    EXPECT_EQ(buffer, Bytes(4, 0x00));

    auto *copy = new TDatumDatenKeyFeld(menge.get(), "DAT2", "Datum", "", false, true, dsaLongComp4, true, 0, 0, -40000,
                                        40000, 0b100, {0});
    copy->KeyDatenAssign(*k);
    EXPECT_TRUE(copy->KeyWertGesetzt());
    EXPECT_EQ(copy->GetFilterStringMin(), "24.12.2026");
    EXPECT_TRUE(copy->MonatFilterGesetzt);
    EXPECT_EQ(copy->MonatFilterMin, 3);
    k->KeyWertClear();
    EXPECT_FALSE(k->KeyWertGesetzt());
}

TEST_F(DateFields, TimeGoldenBytesInTheFourForms)
{
    const TDateTime value = EncodeTime(14, 30, 25, 500);
    struct Row
    {
        std::uint8_t zeitArt;
        TDateTime value;
        Golden golden;
    };
    const Row table[] = {
        {0, value, {dsaLongint, 4, {0x56, 0x3D, 0xDA, 0x00}}},
        {0, value, {dsaLongComp4, 4, {0x00, 0xDA, 0x3D, 0x56}}},
        {0, value, {dsaArrchar, 8, digits("14302550")}},
        {0, value, {dsaComp3, 5, {0x01, 0x43, 0x02, 0x55, 0x0F}}},
        {1, value, {dsaLongint, 4, {0xAA, 0xA3, 0x1B, 0x05}}},
        {1, value, {dsaArrchar, 9, digits("085697450")}},
        {2, EncodeTime(14, 30, 25, 0), {dsaLongint, 4, {0xB1, 0x2E, 0x02, 0x00}}},
        {2, EncodeTime(14, 30, 25, 0), {dsaArrchar, 6, digits("143025")}},
        {3, EncodeTime(14, 30, 25, 0), {dsaLongComp4, 4, {0x00, 0x0D, 0x13, 0x8F}}},
        {3, EncodeTime(14, 30, 25, 0), {dsaComp3, 4, {0x08, 0x56, 0x97, 0x5F}}},
        // midnight: no empty-time rule
        {0, 0, {dsaLongint, 4, {0, 0, 0, 0}}},
        {1, 0, {dsaLongint, 4, {0x00, 0xE1, 0xF5, 0x05}}},
        {2, 0, {dsaArrchar, 6, digits("000000")}},
        {3, 0, {dsaLongint, 4, {0x40, 0x42, 0x0F, 0x00}}},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(testing::Message() << "form " << int(row.zeitArt) << " code " << int(row.golden.code));
        TZeitDatenFeld *f = time(row.golden.code, row.zeitArt);
        f->Wert = row.value;
        Bytes buffer(std::size_t(row.golden.length), 0xEE);
        f->BinaryPut(buffer.data(), row.golden.length);
        EXPECT_EQ(buffer, row.golden.bytes);
        f->Wert = 0.25;
        f->BinaryGet(buffer.data(), row.golden.length);
        EXPECT_EQ(f->GetStatus, TDatenFeld::StatusOk);
        int h, m, s, ms, h2, m2, s2, ms2;
        DecodeTime(f->Wert, h, m, s, ms);
        DecodeTime(row.value, h2, m2, s2, ms2);
        EXPECT_EQ(QTime(h, m, s, ms), QTime(h2, m2, s2, ms2));
    }
    EXPECT_TRUE(menge->IsOk());

    const Bytes badTime{0x03, 0x93, 0x87, 0x00}; // 60000000: hour 60
    TZeitDatenFeld *f = time(dsaLongComp4, 0);
    f->BinaryGet(badTime.data(), 4);
    EXPECT_EQ(error(), (Error{660, 11000, 44}));
    EXPECT_EQ(f->Wert, 0.0);
}

TEST_F(DateFields, TimeText)
{
    TZeitDatenFeld *f = time(dsaLongint, 0);
    f->Wert = EncodeTime(8, 5, 3, 70);
    EXPECT_EQ(f->GetStringWert(), "08:05:03:07");
    formatSettings().TimeSeparator = u'.';
    EXPECT_EQ(f->GetStringWert(), "08.05.03.07");
    f->Wert = 0;
    EXPECT_EQ(f->GetStringWert(), QString(11, u' '));
    f->Wert = Heute; // a date without a time of day
    EXPECT_EQ(f->GetStringWert(), QString(11, u' '));

    struct Row
    {
        const char *text;
        QTime expected;
    };
    const Row table[] = {
        {"25:00", QTime(0, 0)},
        {"12:30", QTime(12, 30)},
        {"12.30.45.50", QTime(12, 30, 45, 500)},
        {"12:30:45", QTime(12, 30, 45)},
        {"12:3x", QTime(12, 0)},
        {"-1:30", QTime(0, 0)},
        {"", QTime(0, 0)},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(row.text);
        f->SetStringWert(row.text);
        EXPECT_EQ(toQTime(f->Wert), row.expected);
    }
}

TEST_F(DateFields, TimeFilterAndKey)
{
    auto *k = new TZeitDatenKeyFeld(menge.get(), "ZEIT", "Zeit", "", false, true, dsaLongint, 2, 0, 0, 0b1, {0});
    EXPECT_EQ(k->GetFilterStringMin(), "00:00:00");
    EXPECT_EQ(k->GetFilterString(), "00:00:00"); // the bounds are equal while the filter is off
    Bytes buffer(4, 0xEE);
    k->BinaryKeyPut(1, buffer.data(), 4);
    EXPECT_EQ(buffer, Bytes(4, 0x00));
    k->BinaryKeyPut(2, buffer.data(), 4);
    EXPECT_EQ(buffer, Bytes(4, 0xFF));

    k->SetFilterStringMin("08:00");
    k->SetFilterStringMax("17:30:15");
    EXPECT_TRUE(k->FilterAktiv());
    EXPECT_EQ(k->GetFilterStringMin(), "08:00:00");
    EXPECT_EQ(k->GetFilterStringMax(), "17:30:15");
    EXPECT_EQ(k->GetFilterString(), "");
    k->BinaryKeyPut(2, buffer.data(), 4);
    EXPECT_EQ(buffer, (Bytes{0xD7, 0xA3, 0x02, 0x00})); // 173015
    k->Wert = EncodeTime(7, 59, 59, 0);
    EXPECT_EQ(k->FilterValidate(), fvSmaller);
    k->Wert = EncodeTime(12, 0, 0, 0);
    EXPECT_EQ(k->FilterValidate(), fvOk);
    k->Wert = EncodeTime(17, 30, 16, 0);
    EXPECT_EQ(k->FilterValidate(), fvGreater);

    k->SetFilterString("12:00");
    k->Wert = EncodeTime(12, 0, 0, 0);
    EXPECT_EQ(k->FilterValidate(), fvUniqueOk);
    EXPECT_EQ(k->GetFilterString(), "12:00:00");
    k->SetFilterStringMax("Mittag");
    EXPECT_FALSE(k->FilterAktiv());

    k->WertNachKeyWert();
    k->BinaryKeyPut(0, buffer.data(), 4);
    EXPECT_EQ(buffer, (Bytes{0xC0, 0xD4, 0x01, 0x00})); // 120000
}
