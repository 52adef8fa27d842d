// The set-up program's fallback texts and types, and its handler for unhandled exceptions: which messages
// end the program and which are shown while it goes on.
#include "setup/notinfomeldungen.h"

#include "general/foundation/messagepresenter.h"
#include "tests/support/qtprint.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers every dialog with OK and keeps what it was asked to show.
class RecordingPresenter : public MessagePresenter
{
public:
    int showMessage(const MessageRequest &request) override
    {
        shown.push_back(request);
        return mrOk;
    }
    void showPlainMessage(const QString &caption, const QString &text) override
    {
        plain.append(caption + QLatin1Char('|') + text);
    }
    std::vector<MessageRequest> shown;
    QStringList plain;
};

class TarvexInit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setMessagePresenter(&presenter);
        startMessageService();
        TarvexInitInitialize();
    }
    void TearDown() override
    {
        GlobalInfo->Clear();
        TarvexInitFinalize();
        stopMessageService();
        setMessagePresenter(nullptr);
    }
    // Runs the message loop until it ends by itself or `fallbackCode` is given after a short while. The
    // fallback goes with the loop: a loop that ended by itself leaves nothing to end the next one.
    static int runLoop(int fallbackCode)
    {
        QTimer fallback;
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, qApp, [fallbackCode] { QCoreApplication::exit(fallbackCode); });
        fallback.start(200);
        return QCoreApplication::exec();
    }
    RecordingPresenter presenter;
};

} // namespace

TEST_F(TarvexInit, ResolvesTheBuiltInTextsAndTypes)
{
    const struct
    {
        const char *group;
        int number;
        const char *text;
        quint8 typ;
    } cases[] = {
        {"APPLICAT", 1000, "Nicht abgefangene Exception vom Typ\r\n%s\r\nbei Adresse %p aufgetreten:\r\n%s", 4},
        {"WMEDIUM", 1000, "Es ist kein Laufwerk ausgewählt.", 1},
        {"wmedium", 1000, "Fehler: wmedium.1000", 4}, // groups compared exactly
        {"APPLICAT", 101, "Dateifehler beim Öffnen.", 4},
        {"NMEDIUM", 101, "Dateifehler beim Öffnen.", 4},
        {"APPLICAT", 21, "Legen Sie den %d. Datenträger in Laufwerk %s ein.", 4},
        {"WMEDIUM", 22, "Falscher  oder defekter Datenträger.", 4},
        {"TARVUEB", 24, "Fehler: TARVUEB.24\r\n%s", 4},
        {"QORALLG", 105, "%s", 4},
        {"QORALLG", 106, "%s", 4},
        {"TRANSFER", 18, "Wollen Sie %s abbrechen?", 2},
        {"TRANSFER", 1007, "Die Übertragung wurde erfolgreich beendet.", 1},
        {"TRANSFER", 1008, "Die Übertragung ist fehlgeschlagen.", 4},
        {"TRANSFER", 25, "Das Verzeichnis %s ist nicht erreichbar.", 4},
        {"transfer", 1007, "Fehler: transfer.1007", 4},
        {"STDFS", 1000, "Das Verzeichnis %s ist nicht erreichbar.", 4},
        {"STDFS", 1001, "Fehler: STDFS.1001", 4},
        {"WINFS", 1000, "Das Verzeichnis %s kann nicht erstellt werden: %s", 4},
        {"WMEDIUM", 101, "Dateifehler beim Öffnen.", 4},
        {"", 0, "Fehler: .0", 4},
    };
    TNotInfoMeldungen *resolver = notInfoMeldungen();
    ASSERT_NE(resolver, nullptr);
    EXPECT_EQ(GlobalInfo->Meldungen(), resolver);
    for (const auto &row : cases) {
        SCOPED_TRACE(std::string(row.group) + "." + std::to_string(row.number));
        EXPECT_EQ(resolver->GetMeldungText(row.number, QString::fromLatin1(row.group)), QString::fromUtf8(row.text));
        EXPECT_EQ(resolver->GetMeldungTyp(row.number, QString::fromLatin1(row.group)), row.typ);
    }
}

TEST_F(TarvexInit, TheServiceShowsTheTextsWithTheirParameters)
{
    GlobalInfo->AddContext(QStringLiteral("TTarvexMain.ExecuteInst"), 24, QStringLiteral("TARVUEB"));
    GlobalInfo->SetParams({QStringLiteral("Prüfsummenfehler bei Datei A\\X")});
    // A failed installation shows why.
    EXPECT_EQ(GlobalInfo->GetMessageText(), QStringLiteral("Fehler: TARVUEB.24\r\nPrüfsummenfehler bei Datei A\\X"));
    EXPECT_EQ(GlobalInfo->Severity(), 2);
    GlobalInfo->Clear();

    GlobalInfo->AddContext(QStringLiteral("TWechselMedium.InsertMedium"), 21, QStringLiteral("WMEDIUM"));
    GlobalInfo->SetParams({2, QStringLiteral("A:")});
    EXPECT_EQ(GlobalInfo->GetMessageText(), QStringLiteral("Legen Sie den 2. Datenträger in Laufwerk A: ein."));
    GlobalInfo->Clear();

    GlobalInfo->AddContext(QStringLiteral("TfrmTransfer.btnAbortClick"), 18, QStringLiteral("TRANSFER"));
    GlobalInfo->SetParams({QStringLiteral("die Übertragung wirklich")});
    EXPECT_EQ(GlobalInfo->GetMessageText(), QStringLiteral("Wollen Sie die Übertragung wirklich abbrechen?"));
    EXPECT_EQ(GlobalInfo->Severity(), 1);
    GlobalInfo->Clear();

    GlobalInfo->AddContext(QStringLiteral("x"), 1000, QStringLiteral("WMEDIUM"));
    EXPECT_EQ(GlobalInfo->Severity(), 0); // a note
}

TEST_F(TarvexInit, AnUnhandledErrorEndsTheProgramAndStaysPending)
{
    ASSERT_TRUE(applicationExceptionEvent());
    applicationExceptionEvent()(nullptr, std::make_exception_ptr(Exception(QStringLiteral("kaputt"))));
    EXPECT_EQ(runLoop(99), 1); // the loop ended by itself, with the code of a failure
    EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("APPLICAT"));
    EXPECT_EQ(GlobalInfo->Number(), 1000);
    EXPECT_EQ(GlobalInfo->Trace().value(GlobalInfo->Trace().size() - 1), QStringLiteral("TQORPogramm.HandleException"));
    const QString text = GlobalInfo->GetMessageText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Nicht abgefangene Exception vom Typ\r\nException\r\nbei Adresse ")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" aufgetreten:\r\nkaputt"))) << text.toStdString();
    EXPECT_TRUE(presenter.shown.empty()); // reported only at the end

    // Once the resolver is gone, the service shows group and number itself.
    TarvexInitFinalize();
    EXPECT_EQ(GlobalInfo->GetMessageText(), QStringLiteral("APPLICAT.1000"));
}

TEST_F(TarvexInit, APendingNoteIsShownAndTheProgramGoesOn)
{
    GlobalInfo->AddContext(QStringLiteral("TMediumForm.Weiter"), 1000, QStringLiteral("WMEDIUM"));
    try {
        GlobalInfo->CheckRaise(QStringLiteral("TParameterForm.Weiter"));
        FAIL();
    } catch (...) {
        applicationExceptionEvent()(nullptr, std::current_exception());
    }
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].text, QStringLiteral("Es ist kein Laufwerk ausgewählt."));
    EXPECT_EQ(presenter.shown[0].typ, MeldungsTypHinweis);
    EXPECT_TRUE(GlobalInfo->IsEmpty());
    EXPECT_EQ(runLoop(42), 42); // nothing asked the loop to end
}
