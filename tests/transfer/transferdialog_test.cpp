// The transfer dialog: what its form shows for each event of the connection, the result of Execute, the
// abort question, and the wait after a failed transfer.
#include "transfer/transferdialog.h"

#include "general/screens/inputs/qorlabel.h"
#include "general/screens/stdbutton.h"
#include "general/screens/stdcontrols.h"
#include "tests/general/screens/layoutcheck.h"
#include "tests/general/screens/screens_test_support.h"
#include "tests/transfer/fakeconnection.h"
#include "tests/transfer/mediastation.h"

#include <QProgressBar>
#include <QTest>
#include <QTimer>

using tarvos::test::FakeConnection;

namespace {

// Each test gets one dialog bound to a FakeConnection and already shown, plus a fixed clock, so
// that every log line carries the same time stamp and the expected lines can be written out in
// full.
class TransferDialog : public tarvos::test::MediaStation
{
protected:
    void SetUp() override
    {
        MediaStation::SetUp();
        dialog.setConnection(&connection);
        dialog.Show();
    }
    void TearDown() override
    {
        // The connection is joined before the base fixture tears down, so it has finished while
        // the station it runs against still exists.
        connection.join();
        MediaStation::TearDown();
    }

    QStringList log() const
    {
        const QString text = form->Memo->toPlainText();
        // Splitting an empty string would give one empty line, so an empty memo yields an empty
        // list and size() counts only real lines.
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
    // The questions asked whether to abort.
    int questions() const
    {
        // Counts every shown request with group TRANSFER and number 18, whatever answer it got.
        return int(std::count_if(presenter.shown.begin(), presenter.shown.end(), [](const MessageRequest &r) {
            return r.group == QLatin1String("TRANSFER") && r.number == 18;
        }));
    }

    tarvos::test::FixedClock clock{EncodeDate(2026, 3, 12) + EncodeTime(9, 45, 30, 0)};
    FakeConnection connection;
    TTransferDialog dialog;
    // The same form serves every Execute in a test, so its log grows from run to run.
    TfrmTransfer *form = dialog.Form();
};

TEST_F(TransferDialog, ShowsWhatTheConnectionReports)
{
    QStringList forwarded;
    dialog.OnStartReceive = [&](QObject *s, const QString &f) { forwarded << "StartReceive " + f; };
    dialog.OnProgress = [&](QObject *, quint32 a, quint32 t) {
        forwarded << QStringLiteral("Progress %1/%2").arg(a).arg(t);
    };
    dialog.OnError = [&](QObject *s, const QString &m) { forwarded << "Error " + m + (s == &connection ? "" : " ?"); };
    dialog.OnLog = [&](QObject *, const QString &m) { forwarded << "Log " + m; };
    dialog.OnConnect = [&](QObject *) { forwarded << "Connect"; };
    // The handler gets the name by reference and may change it; here it puts a folder in front,
    // which is checked after the loop.
    dialog.OnReceiveFilename = [&](QObject *, QString &f) { f = "c:\\TRANSFER\\" + f; };

    const struct
    {
        const char *event;
        std::function<void()> raise;
        // After an end of transfer, an error or a connect event the label shows "###".
        const char *sendReceive;
        // The gauge runs in thousandths: 512 of 2048 gives 250, 4096 of 4097 gives 999 (rounded
        // down), 0 of 0 gives 0 rather than a division by zero, and 3000 of 2048 is capped at
        // 1000.
        int gauge;
        const char *progress;
        // "Verbindung aktiv." shows only between Connect and Disconnect.
        const char *connect;
        const char *logLine; // the last line of the log
    } steps[] = {
        {"StartReceive", [&] { connection.StartReceive("INST.SAR"); }, "Empfange Datei INST.SAR", 0, "", "", ""},
        {"Progress 512/2048", [&] { connection.Progress(512, 2048); }, "Empfange Datei INST.SAR", 250,
         "512 Bytes von 2048.", "", ""},
        {"Progress of nothing", [&] { connection.Progress(0, 0); }, "Empfange Datei INST.SAR", 0, "0 Bytes von 0.", "",
         ""},
        {"Progress beyond the total", [&] { connection.Progress(3000, 2048); }, "Empfange Datei INST.SAR", 1000,
         "3000 Bytes von 2048.", "", ""},
        {"EndReceive", [&] { connection.EndReceive(); }, "###", 0, "", "", ""},
        {"StartSend", [&] { connection.StartSend("INST.ZIP"); }, "Sende Datei INST.ZIP", 0, "", "", ""},
        {"Progress while sending", [&] { connection.Progress(4096, 4097); }, "Sende Datei INST.ZIP", 999,
         "4096 Bytes von 4097.", "", ""},
        {"EndSend", [&] { connection.EndSend(); }, "###", 0, "", "", ""},
        {"Connect", [&] { connection.Connect(); }, "###", 0, "", "Verbindung aktiv.", ""},
        {"Log", [&] { connection.Log("Warte auf Anruf"); }, "###", 0, "", "Verbindung aktiv.",
         "20260312 0945 --- Warte auf Anruf"},
        {"Disconnect", [&] { connection.Disconnect(); }, "###", 0, "", "", "20260312 0945 --- Warte auf Anruf"},
        {"StartReceive again", [&] { connection.StartReceive("INST.ZIP"); }, "Empfange Datei INST.ZIP", 0, "", "",
         "20260312 0945 --- Warte auf Anruf"},
        {"Progress again", [&] { connection.Progress(1, 2); }, "Empfange Datei INST.ZIP", 500, "1 Bytes von 2.", "",
         "20260312 0945 --- Warte auf Anruf"},
        {"Error", [&] { connection.Error("Leitung weg"); }, "###", 0, "", "",
         "20260312 0945 --- *** FEHLER *** Leitung weg"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.event);
        step.raise();
        EXPECT_EQ(form->lblSendReceive->text(), QString::fromUtf8(step.sendReceive));
        EXPECT_EQ(form->gauProgress->value(), step.gauge);
        EXPECT_EQ(form->lblProgress->text(), QString::fromUtf8(step.progress));
        EXPECT_EQ(form->lblConnect->text(), QString::fromUtf8(step.connect));
        // value() returns an empty string for index -1, so the steps before the first log line
        // expect "".
        EXPECT_EQ(log().value(log().size() - 1), QString::fromUtf8(step.logLine));
    }
    // Only the Log and Error events add lines, two in all; an error line carries "*** FEHLER ***"
    // before the message.
    EXPECT_EQ(log().size(), 2);
    EXPECT_TRUE(form->HadError);
    // EndReceive, StartSend, EndSend and Disconnect have no handler set here and so do not appear,
    // while every event with a handler is passed on in order.
    EXPECT_EQ(forwarded, QStringList({"StartReceive INST.SAR", "Progress 512/2048", "Progress 0/0",
                                      "Progress 3000/2048", "Progress 4096/4097", "Connect", "Log Warte auf Anruf",
                                      "StartReceive INST.ZIP", "Progress 1/2", "Error Leitung weg"}));
    QString name = "INST.SAR";
    // The change made by the OnReceiveFilename handler reaches the string the connection passed
    // in.
    connection.ReceiveFilename(name);
    EXPECT_EQ(name, "c:\\TRANSFER\\INST.SAR");

    // A second transfer with the same dialog appends to the log.
    connection.script = [](FakeConnection &c) {
        c.Log("zweiter Lauf");
        c.Terminate();
    };
    // Execute runs the script and returns after its Terminate; the log grows from two lines to
    // three.
    dialog.Execute();
    EXPECT_EQ(log().size(), 3);

    // The picture of a transfer under way.
    connection.Connect();
    connection.StartReceive("INST.SAR");
    connection.Progress(512, 2048);
    showActive(form);
    form->setActiveControl(form->btnAbort); // the log, a plain memo, shows no focus frame
    // An empty string means the layout check found no problem.
    EXPECT_EQ(layoutcheck::problems(form), "");
    EXPECT_TRUE(form->grab().save(testenv::artifactDir() + QStringLiteral("/transferdialog.png")));
}

TEST_F(TransferDialog, ExecuteSucceedsUnlessTheLastAttemptFailedOrTheUserAborted)
{
    // The result follows what came last before Terminate: an error after a Connect fails the run,
    // a Connect after an error makes it succeed again, and an Abort by the connection fails it.
    const struct
    {
        const char *name;
        std::function<void(FakeConnection &)> script;
        bool result;
    } cases[] = {
        {"log, terminate",
         [](FakeConnection &c) {
             c.Log("Datei empfangen");
             c.Terminate();
         },
         true},
        {"error, terminate",
         [](FakeConnection &c) {
             c.Error("Verbindungsaufbau fehlgeschlagen.");
             c.Terminate();
         },
         false},
        {"error, connect, terminate",
         [](FakeConnection &c) {
             c.Error("Vorzeitiger Verbindungsabbau");
             c.Connect();
             c.Terminate();
         },
         true},
        {"connect, error, terminate",
         [](FakeConnection &c) {
             c.Connect();
             c.Error("Vorzeitiger Verbindungsabbau");
             c.Terminate();
         },
         false},
        {"abort", [](FakeConnection &c) { c.Abort(); }, false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // The previous run is joined before its script is replaced.
        connection.join();
        connection.script = row.script;
        EXPECT_EQ(dialog.Execute(), row.result);
        // Finished is set after every run, whatever the result.
        EXPECT_TRUE(form->Finished);
    }
    // The last row ended with Abort, which writes the abort line but asks no question.
    EXPECT_EQ(log().last(), "20260312 0945 --- Abbruch durch Anwender");
    EXPECT_EQ(questions(), 0);
}

TEST_F(TransferDialog, TheAbortQuestion)
{
    // The three ways the user can ask to stop.
    enum Trigger { Button, Escape, CloseBox };
    // What the transfer does while the question is open.
    enum Meanwhile { Runs, Ends, Fails };
    const struct
    {
        const char *name;
        Trigger trigger;
        int answer;
        Meanwhile meanwhile;
        // result is what Execute returns; visible is whether the form is still shown afterwards.
        bool result;
        bool visible;
    } cases[] = {
        {"button, no", Button, mrNo, Runs, true, true},
        {"button, yes", Button, mrYes, Runs, false, true},
        {"escape, yes", Escape, mrYes, Runs, false, true},
        {"close box, no", CloseBox, mrNo, Runs, true, true},
        {"close box, yes", CloseBox, mrYes, Runs, false, false},
        // Once the user has said stop, the run is aborted whatever the connection did meanwhile.
        {"yes after the end", Button, mrYes, Ends, false, true},
        {"no after the end", Button, mrNo, Ends, true, true},
        {"yes after a failure", Button, mrYes, Fails, false, true},
        {"no after a failure", Button, mrNo, Fails, false, true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        connection.join();
        // A close-box row hides the form, so each row shows it again.
        dialog.Show();
        presenter.shown.clear();
        // Presets the answer to TRANSFER 18 for this row.
        presenter.answer("TRANSFER", 18, row.answer);
        // Runs while the question is open, before it is answered, so the connection can end or
        // fail in the meantime.
        presenter.onMessage = [&](const MessageRequest &) {
            if (row.meanwhile == Fails)
                connection.Error("Leitung weg");
            if (row.meanwhile != Runs)
                connection.Terminate();
        };
        // The script's log line fires this handler, so the user acts in the middle of the run.
        dialog.OnLog = [&](QObject *, const QString &text) {
            if (text != QLatin1String("Warte auf Anruf"))
                return;
            switch (row.trigger) {
            case Button:
                form->btnAbort->click();
                break;
            case Escape:
                QTest::keyClick(form->Memo, Qt::Key_Escape); // the log has the focus
                break;
            case CloseBox:
                form->close();
                break;
            }
        };
        connection.script = [](FakeConnection &c) {
            c.Log("Warte auf Anruf"); // the user presses while this is shown
            // After a Yes the connection is aborted, and the script must not end it normally as
            // well.
            if (!c.aborted)
                c.Terminate();
        };
        // The log builds up over the rows, so only the lines from this run are compared.
        const int linesBefore = int(log().size());
        EXPECT_EQ(dialog.Execute(), row.result);
        // Aborted follows the answer alone, not what the connection did meanwhile.
        EXPECT_EQ(dialog.Aborted(), row.answer == mrYes);
        EXPECT_EQ(questions(), 1);
        const MessageRequest &question = presenter.shown.front();
        EXPECT_EQ(question.code, 4); // Yes and No
        EXPECT_EQ(question.anchorForm, form);
        EXPECT_EQ(connection.aborted, row.answer == mrYes);
        QStringList expected = {"20260312 0945 --- Warte auf Anruf"};
        if (row.meanwhile == Fails)
            expected.append("20260312 0945 --- *** FEHLER *** Leitung weg");
        // Only a Yes writes the abort line, after any error line from the meantime.
        if (row.answer == mrYes)
            expected.append("20260312 0945 --- Abbruch durch Anwender");
        EXPECT_EQ(log().mid(linesBefore), expected);
        EXPECT_EQ(form->isVisible(), row.visible);
    }
    // The handler refers to the loop's row, so it is cleared before that row goes out of scope.
    presenter.onMessage = nullptr;
}

TEST_F(TransferDialog, AfterAFailureTheFirstClickOrCloseEndsTheWaitWithoutAQuestion)
{
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "button");
        connection.join();
        dialog.Show();
        connection.script = [](FakeConnection &c) {
            c.Error("Vorzeitiger Verbindungsabbau");
            c.Terminate();
        };
        // The error comes last before Terminate, so Execute fails and the dialog then waits for
        // the user.
        ASSERT_FALSE(dialog.Execute());
        // The click is queued with zero delay so that it fires while WaitForClose is waiting; made
        // before the call, it would come before the wait began.
        QTimer::singleShot(0, form, [&] {
            if (closeBox)
                form->close();
            else
                form->btnAbort->click();
        });
        dialog.WaitForClose();
        EXPECT_EQ(questions(), 0);
        EXPECT_EQ(log().last(), "20260312 0945 --- Abbruch durch Anwender");
        EXPECT_FALSE(form->Waiting);
        // The button ends the wait but leaves the form open, while the close box also hides it.
        EXPECT_EQ(form->isVisible(), !closeBox);
    }
    // A window the user has closed already is not waited for.
    dialog.Hide();
    // The form is already hidden, so WaitForClose returns at once.
    dialog.WaitForClose();
    EXPECT_FALSE(form->Waiting);
}

} // namespace
