// The connection settings file: its key bytes, and PARAM as the variable part of its blank-truncated
// records.
#include "dictionarytest.h"

#include "dictionary/connection/connection.h"

namespace {

void putRecord(Tcnctfile &f, int rechner, const QString &typ, const QString &flag, const QString &param)
{
    f.DatenFelderClear();
    f.Felder()->GetItemByName(QStringLiteral("RECHNER"))->SetIntegerWert(rechner);
    f.Felder()->GetItemByName(QStringLiteral("TYP"))->SetStringWert(typ);
    f.Felder()->GetItemByName(QStringLiteral("FLAG"))->SetStringWert(flag);
    f.Felder()->GetItemByName(QStringLiteral("PARAM"))->SetStringWert(param);
    f.Insert();
}

bool getRecord(Tcnctfile &f, int rechner, const QString &typ, const QString &flag)
{
    f.DatenFelderClear();
    f.Felder()->GetItemByName(QStringLiteral("RECHNER"))->SetIntegerWert(rechner);
    f.Felder()->GetItemByName(QStringLiteral("TYP"))->SetStringWert(typ);
    f.Felder()->GetItemByName(QStringLiteral("FLAG"))->SetStringWert(flag);
    f.WerteNachKeyWerte();
    f.Felder()->GetItemByName(QStringLiteral("PARAM"))->SetStringWert(QStringLiteral("stale"));
    f.SetKeyNr(0);
    return f.get_equal();
}

} // namespace

TEST_F(DictionaryTest, ConnectionKeyIsComputerNumberTypeAndFlag)
{
    Tcnctfile f;
    set(f, "RECHNER", QStringLiteral("1"));
    set(f, "TYP", QStringLiteral("CAPI"));
    set(f, "FLAG", QStringLiteral("A"));
    f.WerteNachKeyWerte();
    f.SetKeyNr(0);
    f.KeyPufferFuellen(0);
    EXPECT_EQ(bytes(f.KeyPuffer, f.KeyLaenge), QByteArray("0001CAPI    A"));
    f.DatenfelderPut(0);
    EXPECT_EQ(bytes(f.SatzPuffer, 14), QByteArray("0001CAPI    A "));
}

TEST_F(DictionaryTest, ConnectionComputerNumberRange)
{
    Tcnctfile f;
    TDatenFeld *rechner = f.Felder()->GetItemByName(QStringLiteral("RECHNER"));
    rechner->SetIntegerWert(9999);
    EXPECT_TRUE(rechner->Validate(0));
    rechner->SetIntegerWert(10000);
    EXPECT_FALSE(rechner->Validate(0));
    EXPECT_EQ(f.ErrorNummer, 665);
    // 0 lies inside the range, but it is the empty value of a required field.
    f.ErrorClear();
    rechner->SetIntegerWert(0);
    EXPECT_FALSE(rechner->Validate(0));
    EXPECT_EQ(f.ErrorNummer, 663);
}

TEST_F(DictionaryTest, ConnectionParamIsTheVariablePartOfTheRecord)
{
    Tcnctfile f;
    f.OpenNew(-1);
    ASSERT_EQ(f.Status, 0);

    QString full;
    for (int i = 0; i < 1012; ++i)
        full += QChar(u'a' + i % 26);
    const QString shortParam = QStringLiteral("Timeout=45,Pause=10");
    const QString blanks = QStringLiteral("Number=123,Passwd=\"a b\"") + QString(150, u' ');
    putRecord(f, 1, QStringLiteral("CAPI"), QStringLiteral("P"), full);
    ASSERT_EQ(f.Status, 0);
    putRecord(f, 2, QStringLiteral("CAPI"), QStringLiteral("A"), shortParam);
    ASSERT_EQ(f.Status, 0);
    putRecord(f, 3, QStringLiteral("CAPI"), QStringLiteral("A"), blanks);
    ASSERT_EQ(f.Status, 0);

    // The whole 1012 characters are stored; the short settings end inside the fixed part of 120 bytes, so
    // the record is that part; trailing blanks beyond it are not stored.
    EXPECT_EQ(storedRecord(f, "0001CAPI    P").size(), 1026);
    const QByteArray stored = storedRecord(f, "0002CAPI    A");
    EXPECT_EQ(stored.size(), 120);
    EXPECT_EQ(stored.mid(14, shortParam.size()), shortParam.toLatin1());
    EXPECT_EQ(storedRecord(f, "0003CAPI    A").size(), 120);

    ASSERT_TRUE(getRecord(f, 1, QStringLiteral("CAPI"), QStringLiteral("P")));
    EXPECT_EQ(field(f, "PARAM"), full);
    ASSERT_TRUE(getRecord(f, 2, QStringLiteral("CAPI"), QStringLiteral("A")));
    EXPECT_EQ(field(f, "PARAM"), shortParam);
    ASSERT_TRUE(getRecord(f, 3, QStringLiteral("CAPI"), QStringLiteral("A")));
    EXPECT_EQ(field(f, "PARAM"), blanks.trimmed());
    // A missing record is no error: nothing is raised.
    EXPECT_FALSE(getRecord(f, 4, QStringLiteral("CAPI"), QStringLiteral("A")));
    f.close();
}
