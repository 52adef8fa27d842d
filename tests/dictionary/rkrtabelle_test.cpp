// The protocol routing table built from computer objects and communication relations that the definitions
// stored: which protocols exist, who receives them with which parameter, the walk over the protocols, the
// missing keys that raise, and a construction that fails with both files closed again.
#include "dictionarytest.h"

#include "dictionary/system/rkrtabelle.h"

#include <QDirIterator>
#include <QFileInfo>

namespace {

// Whether the process holds a file open whose name is `name` (any descriptor, also the engine's journal).
bool heldOpen(const QString &name)
{
    QDirIterator fds(QStringLiteral("/proc/self/fd"), QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    while (fds.hasNext())
        if (QFileInfo(fds.next()).symLinkTarget().section(u'/', -1).startsWith(name))
            return true;
    return false;
}

} // namespace

class RoutingTableTest : public DictionaryTest
{
protected:
    void SetUp() override
    {
        DictionaryTest::SetUp();
        removeRecordFiles();
        QDir().mkpath(testenv::driveC() + QStringLiteral("/STAHILF"));
    }
    static void protocol(const char *kennung, const char *parm, const char *length, const char *variable)
    {
        store("Trobjfile", {{"SATZART", "PROT"},
                            {"KENNUNG", kennung},
                            {"PARM", parm},
                            {"PROTOKOLL.PROTLAENGE", length},
                            {"PROTOKOLL.PROTVARLAENGE", variable}});
    }
    static void relation(const char *letter, const char *kennung, const char *parm)
    {
        store("Trkomfile",
              {{"SATZART", "AUSPROT"}, {"RECHNERTYP", letter}, {"KENNUNG", kennung}, {"AUSPROTPARM", parm}});
    }
    // The identifiers that Enum visits, in its order.
    static QStringList visited(TRkrTabelle &table)
    {
        QStringList out;
        table.Enum([&](const QString &kennung, const TProtInfo &, TRkrTabelle &, bool &) { out << kennung; });
        return out;
    }
};

TEST_F(RoutingTableTest, ProtocolsAndTheirReceiversOfTheChosenTypes)
{
    protocol("P1", "X1", "512", "V");
    protocol("P2", "X2", "100", "F");
    protocol("P3", "X3", "7", " ");
    // An object record of the same identifier is no protocol; a relation of another kind is no receiver.
    store("Trobjfile", {{"SATZART", "OBJEKT"}, {"KENNUNG", "O1"}});
    relation("K", "P1", "PK");
    relation("H", "P1", "PH");
    relation("K", "O1", "PO");
    store("Trkomfile", {{"SATZART", "AUSOBJ"}, {"RECHNERTYP", "K"}, {"KENNUNG", "P2"}, {"AUSOBJPARM", "OBJ"}});

    struct Case
    {
        const char *letters;
        bool kReceivesP1;
    };
    for (const Case &c : {Case{"KP", true}, Case{"", false}}) {
        SCOPED_TRACE(c.letters);
        TStdRkrTabelle table(TRechnertypen(QString::fromLatin1(c.letters)));
        EXPECT_EQ(visited(table), QStringList({"P1", "P2", "P3"}));
        EXPECT_TRUE(table.GetExists(QStringLiteral("p1")));
        EXPECT_FALSE(table.GetExists(QStringLiteral("O1")));

        struct Info
        {
            const char *kennung;
            TProtInfo info;
        };
        for (const Info &expected :
             {Info{"P1", {"X1", 512, true}}, Info{"P2", {"X2", 100, false}}, Info{"P3", {"X3", 7, false}}}) {
            TProtInfo info;
            table.GetInfo(QString::fromLatin1(expected.kennung), info);
            EXPECT_EQ(info.Parm, expected.info.Parm);
            EXPECT_EQ(info.ProtLaenge, expected.info.ProtLaenge);
            EXPECT_EQ(info.ProtVarLaenge, expected.info.ProtVarLaenge);
        }

        EXPECT_EQ(table.GetEmpfang(QStringLiteral("P1"), u'K'), c.kReceivesP1);
        EXPECT_EQ(table.GetEmpfang(QStringLiteral("p1"), u'k'), c.kReceivesP1);
        // "H" is not in either set; "O1" is no protocol; P2's relation is of another kind.
        EXPECT_FALSE(table.GetEmpfang(QStringLiteral("P1"), u'H'));
        EXPECT_FALSE(table.GetEmpfang(QStringLiteral("O1"), u'K'));
        EXPECT_FALSE(table.GetEmpfang(QStringLiteral("P2"), u'K'));
        if (c.kReceivesP1) {
            QString parm;
            table.GetEmpfangParm(QStringLiteral("p1"), u'K', parm);
            EXPECT_EQ(parm, QStringLiteral("PK"));
        }
    }
}

TEST_F(RoutingTableTest, MissingFilesAreCreatedAndReadAsEmpty)
{
    TStdRkrTabelle table(TRechnertypen(QStringLiteral("HK")));
    for (const char *name : {"rkomfile.bt", "robjfile.bt"})
        EXPECT_TRUE(QFileInfo::exists(testenv::driveC() + QStringLiteral("/STAHILF/") + QString::fromLatin1(name)))
            << name;
    EXPECT_FALSE(table.GetExists(QStringLiteral("P1")));
    EXPECT_TRUE(visited(table).isEmpty());
}

TEST_F(RoutingTableTest, MissingKeysRaiseAndLeaveTheAnswerAsItWas)
{
    protocol("P1", "X1", "512", "V");
    relation("K", "P1", "PK");
    TStdRkrTabelle table(TRechnertypen(QStringLiteral("K")));
    TProtInfo info{"vorher", 1, true};
    EXPECT_THROW(table.GetInfo(QStringLiteral("P9"), info), EQORException);
    EXPECT_EQ(info.Parm, QStringLiteral("vorher"));
    EXPECT_EQ(info.ProtLaenge, 1);
    EXPECT_EQ(GlobalInfo->Number(), 1000);
    EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("APPLICAT"));
    EXPECT_TRUE(GlobalInfo->Trace().contains(QStringLiteral("TStdRkrTabelle.GetInfo")));
    GlobalInfo->Clear();

    QString parm = QStringLiteral("vorher");
    EXPECT_THROW(table.GetEmpfangParm(QStringLiteral("P1"), u'H', parm), EQORException);
    EXPECT_EQ(parm, QStringLiteral("vorher"));
    EXPECT_TRUE(GlobalInfo->Trace().contains(QStringLiteral("TStdRkrTabelle.GetEmpfangParm")));
}

TEST_F(RoutingTableTest, EnumStopsWhenTheCallbackSaysSoOrFails)
{
    protocol("P1", "X1", "1", "V");
    protocol("P2", "X2", "2", "V");
    protocol("P3", "X3", "3", "V");
    TStdRkrTabelle table{TRechnertypen()};
    int calls = 0;
    table.Enum([&](const QString &, const TProtInfo &, TRkrTabelle &t, bool &weiter) {
        ++calls;
        // Queries may be made from inside the walk.
        EXPECT_TRUE(t.GetExists(QStringLiteral("P3")));
        weiter = false;
    });
    EXPECT_EQ(calls, 1);

    calls = 0;
    const auto failing = [&](const QString &, const TProtInfo &, TRkrTabelle &, bool &) {
        ++calls;
        throw Exception(QStringLiteral("Abbruch"));
    };
    EXPECT_THROW(table.Enum(failing), EQORException);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GlobalInfo->Trace().mid(GlobalInfo->Trace().size() - 2),
              QStringList({"RecvClass.RkrIterate", "TStdRkrTabelle.Enum"}));
}

TEST_F(RoutingTableTest, IdentifiersThatDifferOnlyInCaseEndTheConstruction)
{
    // The object file's key tells "abc" from "ABC"; the table, which ignores case, cannot.
    protocol("abc", "X1", "1", "V");
    protocol("ABC", "X2", "2", "F");
    {
        auto open = openFile("Trobjfile");
        ASSERT_TRUE(heldOpen(QStringLiteral("robjfile.bt")));
    }
    std::unique_ptr<TStdRkrTabelle> table;
    EXPECT_THROW(table = std::make_unique<TStdRkrTabelle>(TRechnertypen(QStringLiteral("K"))), EQORException);
    EXPECT_FALSE(table);
    EXPECT_EQ(GlobalInfo->Number(), 1000);
    EXPECT_TRUE(GlobalInfo->Trace().contains(QStringLiteral("TStdRkrTabelle.Create")));
    const QString text = GlobalInfo->GetMessageText() + GlobalInfo->Params().AsArray().back().toString();
    EXPECT_TRUE(text.contains(QStringLiteral("\"abc\"")) && text.contains(QStringLiteral("\"ABC\"")))
        << qPrintable(text);
    EXPECT_FALSE(heldOpen(QStringLiteral("robjfile.bt")));
    EXPECT_FALSE(heldOpen(QStringLiteral("rkomfile.bt")));
}

TEST_F(RoutingTableTest, TheStandardTableIsRegisteredWhileTheDictionaryRuns)
{
    const TRkrTabelleClass *klasse = FindRkrClass(QStringLiteral("tstdrkrtabelle"));
    ASSERT_TRUE(klasse);
    EXPECT_TRUE(dynamic_cast<TStdRkrTabelle *>(klasse->Create(TRechnertypen()).get()));
    UnregisterDictionary();
    EXPECT_FALSE(FindRkrClass(QStringLiteral("TStdRkrTabelle")));
    RegisterDictionary();
    EXPECT_TRUE(FindRkrClass(QStringLiteral("TStdRkrTabelle")));
    EXPECT_THROW(TRechnertypen(QStringLiteral("Kk")), Exception);
}
