// The fixed-width field conversions and the bridge between the message service and the status record.
#include "general/foundation/qorinfo.h"
#include "general/foundation/statusrecord.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(StatusRecord, FixedWidthFields)
{
    struct Digits { std::int64_t value; int n; const char *field; };
    for (const Digits &d : {Digits{-5, 4, "00-5"}, Digits{12345, 4, "2345"}, Digits{7, 4, "0007"},
                            Digits{0, 2, "00"}, Digits{650, 3, "650"}}) {
        char field[8] = {};
        IntegerToZiffernFeld(field, d.n, d.value);
        EXPECT_EQ(QByteArray(field, d.n), QByteArray(d.field)) << d.value;
    }

    struct Parse { const char *field; std::int64_t result; };
    for (const Parse &p : {Parse{"0042", 42}, Parse{" 042", -1}, Parse{"12a4", -1}, Parse{"    ", -1},
                           Parse{"9999", 9999}, Parse{"-001", -1}}) {
        EXPECT_EQ(ZiffernFeldToInt64(p.field, 4, -1), p.result) << p.field;
    }

    EXPECT_EQ(CharFeldToString("AB  \0\0  ", 8), QStringLiteral("AB"));
    EXPECT_EQ(CharFeldToString("        ", 8), QString());
    EXPECT_EQ(CharFeldToString(" A B    ", 8), QStringLiteral(" A B"));
    EXPECT_EQ(CharFeldToString("Gr\xF6\xDF" "e", 5), QStringLiteral("Größe"));

    char field[9] = "xxxxxxxx";
    StringToCharFeld(QStringLiteral("Größe"), field, 8);
    EXPECT_EQ(QByteArray(field, 8), QByteArray("Gr\xF6\xDF" "e   "));
    StringToCharFeld(QStringLiteral("ABCDEFGHIJ"), field, 8);
    EXPECT_EQ(QByteArray(field, 8), QByteArray("ABCDEFGH"));
}

class StatusRecordBridge : public ::testing::Test
{
protected:
    void SetUp() override { startMessageService(); }
    void TearDown() override
    {
        GlobalInfo->Clear();
        stopMessageService();
    }

    void setRecord(const char *record, const char *text)
    {
        std::memcpy(m_record, record, StatusRecordSize);
        std::memset(m_text, ' ', StatusTextSize);
        std::memcpy(m_text, text, std::strlen(text));
    }
    QByteArray record() const { return QByteArray(m_record, StatusRecordSize); }
    QString text() const { return CharFeldToString(m_text, StatusTextSize); }

    char m_record[StatusRecordSize];
    char m_text[StatusTextSize];
};

TEST_F(StatusRecordBridge, RecordsTheMessageAndWritesThePendingOneBack)
{
    setRecord("DTACLASS0650", "c:\\STADATA\\artfile.bt");
    std::int16_t status = 22;
    CobMeldungNachInfo(QStringLiteral("TCob.Lesen"), m_record, m_text, status, /*raise=*/false);
    EXPECT_EQ(GlobalInfo->Number(), 650);
    EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("DTACLASS"));
    EXPECT_EQ(GlobalInfo->File(), QStringLiteral("c:\\STADATA\\artfile.bt"));
    EXPECT_EQ(GlobalInfo->Status(), 22);
    EXPECT_EQ(GlobalInfo->SubStatus(), 0);
    EXPECT_EQ(GlobalInfo->Trace(), QStringList{QStringLiteral("TCob.Lesen")});

    // An equally severe message does not replace it; the record comes back with the pending one.
    setRecord("APPLICAT0001", "anders");
    status = 5;
    CobMeldungNachInfo(QStringLiteral("TCob.Schreiben"), m_record, m_text, status, /*raise=*/false);
    EXPECT_EQ(record(), QByteArray("DTACLASS0650"));
    EXPECT_EQ(text(), QStringLiteral("c:\\STADATA\\artfile.bt"));
    EXPECT_EQ(status, 22);

    EXPECT_THROW(CobMeldungNachInfo(QStringLiteral("TCob.Ende"), m_record, m_text, status, /*raise=*/true),
                 EQORException);
}

TEST_F(StatusRecordBridge, BlankDigitsRecordNothing)
{
    setRecord("            ", "");
    std::int16_t status = 0;
    CobMeldungNachInfo(QStringLiteral("TCob.Leer"), m_record, m_text, status, /*raise=*/true);
    EXPECT_TRUE(GlobalInfo->IsEmpty());
    EXPECT_EQ(record(), QByteArray("        0000"));
    EXPECT_EQ(text(), QString());

    GlobalInfo->AddContext(QStringLiteral("Vorher"), 24, QStringLiteral("TARVUEB"), QStringLiteral("#x"), 3, 0);
    setRecord("        ABCD", "neu");
    CobMeldungNachInfo(QStringLiteral("TCob.Leer"), m_record, m_text, status, /*raise=*/false);
    EXPECT_EQ(GlobalInfo->Number(), 24);
    EXPECT_EQ(record(), QByteArray("TARVUEB 0024"));
    EXPECT_EQ(text(), QStringLiteral("#x"));
    EXPECT_EQ(status, 3);
}

TEST(StatusRecord, StatusKeepsItsLow16Bits)
{
    char record[StatusRecordSize];
    char text[StatusTextSize];
    std::int16_t status = 0;
    InfoFelderNachCob(12345, QStringLiteral("GRUPPE"), QStringLiteral("Text"), 70000, record, text, status);
    EXPECT_EQ(QByteArray(record, StatusRecordSize), QByteArray("GRUPPE  2345"));
    EXPECT_EQ(status, std::int16_t(70000 - 65536));
}
