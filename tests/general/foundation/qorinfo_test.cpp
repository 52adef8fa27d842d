// The message service: recording, ranking, trace, parameters, raising, reporting, batch mode, protocol.
#include "general/foundation/qorinfo.h"

#include "tests/general/foundation/scriptedpresenter.h"

#include <QBuffer>
#include <QMap>
#include <QObject>
#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

using tarvos::test::FixedClock;
using tarvos::test::ScriptedPresenter;

namespace {

// Texts and types by group and number, as a program's resolver supplies them.
class TestMeldungen : public TQORInfoMeldungen
{
public:
    // Stores text and type under the key "group.number". Adding the same group and number again
    // replaces the earlier entry.
    void add(const QString &group, qint32 number, const QString &text, quint8 typ)
    {
        m_entries.insert(key(group, number), {text, typ});
    }
    QString GetMeldungText(qint32 number, const QString &group) override
    {
        // An unknown key answers the text "?" and type 4, which MeldungsTypName calls "Fehler".
        // The pending-message test relies on that "?".
        return m_entries.value(key(group, number), {QStringLiteral("?"), 4}).first;
    }
    quint8 GetMeldungTyp(qint32 number, const QString &group) override
    {
        return m_entries.value(key(group, number), {QString(), 4}).second;
    }

private:
    // Group and number are joined by a dot: "FEHLER" and 4 give "FEHLER.4".
    static QString key(const QString &group, qint32 number) { return group + u'.' + QString::number(number); }
    QMap<QString, QPair<QString, quint8>> m_entries;
};

class MessageService : public testing::Test
{
protected:
    // Unsetting QORBATCHMODE makes each test start interactive. The service is started before the
    // resolver is installed, because GlobalInfo is nullptr while the service is stopped. FEHLER.4
    // carries %s and %d so that the parameter tests have placeholders to fill.
    void SetUp() override
    {
        qunsetenv("QORBATCHMODE");
        startMessageService();
        meldungen.add(QStringLiteral("HINWEIS"), 1, QStringLiteral("Ein Hinweis"), MeldungsTypHinweis);
        meldungen.add(QStringLiteral("FRAGE"), 2, QStringLiteral("Weiter?"), MeldungsTypFrage);
        meldungen.add(QStringLiteral("WARN"), 3, QStringLiteral("Achtung"), MeldungsTypWarnung);
        meldungen.add(QStringLiteral("FEHLER"), 4, QStringLiteral("Fehler %s bei %d"), MeldungsTypFehler);
        meldungen.add(QStringLiteral("FEHLER"), 5, QStringLiteral("Zweiter Fehler"), MeldungsTypFehler);
        meldungen.add(QStringLiteral("NONE"), 6, QStringLiteral("Ohne Typ"), MeldungsTypNone);
        // The top bit is set on a Hinweis type. The ranking test shows that only the low seven
        // bits decide the severity.
        meldungen.add(QStringLiteral("HIGHBIT"), 7, QStringLiteral("Hohes Bit"), quint8(0x80 | MeldungsTypHinweis));
        GlobalInfo->SetMeldungen(&meldungen);
    }
    void TearDown() override
    {
        // Detaches the resolver before the meldungen member is destroyed, then clears the pending
        // message and stops the service.
        GlobalInfo->SetMeldungen(nullptr);
        GlobalInfo->Clear();
        stopMessageService();
        qunsetenv("QORBATCHMODE");
    }

    TestMeldungen meldungen;
    // The tests read what was reported back from this presenter: shown for message dialogs,
    // plainBoxes for plain boxes. answer() scripts replies.
    ScriptedPresenter presenter;
};

// A TDateTime counts days, and its fraction is the time of day: 13·3600 + 54·60 + 28 = 50068
// seconds, divided by 86400.
const TDateTime StampTime = 46368.0 + (13 * 3600 + 54 * 60 + 28) / 86400.0; // 2026-12-12 13:54:28

} // namespace

TEST_F(MessageService, SeverityDecidesWhichMessageStays)
{
    struct Step
    {
        const char *group;
        int number;
    };
    struct Row
    {
        const char *name;
        std::vector<Step> steps;
        const char *group;
        int number;
        quint8 severity;
    };
    // Each row adds its steps in order, then checks which message is pending and its severity.
    // Severities are Hinweis 0, Frage and Warnung 1, Fehler and NONE 2. A later message replaces
    // the pending one only when its severity is strictly higher. For example, WARN (1) then FEHLER
    // (2) leaves FEHLER, while two equal errors keep the first.
    const std::vector<Row> rows = {
        {"NoteReplacedByError", {{"HINWEIS", 1}, {"FEHLER", 4}}, "FEHLER", 4, 2},
        {"ErrorNeverReplacedByNote", {{"FEHLER", 4}, {"HINWEIS", 1}}, "FEHLER", 4, 2},
        {"FirstOfEqualErrorsStays", {{"FEHLER", 4}, {"FEHLER", 5}}, "FEHLER", 4, 2},
        {"NoteReplacedByQuestion", {{"HINWEIS", 1}, {"FRAGE", 2}}, "FRAGE", 2, 1},
        {"QuestionAndWarningRankEqual", {{"FRAGE", 2}, {"WARN", 3}}, "FRAGE", 2, 1},
        {"WarningReplacedByError", {{"WARN", 3}, {"FEHLER", 4}}, "FEHLER", 4, 2},
        {"TypeNoneRanksAsError", {{"NONE", 6}, {"FEHLER", 4}}, "NONE", 6, 2},
        {"OnlyLowSevenBitsCount", {{"HIGHBIT", 7}, {"FRAGE", 2}}, "FRAGE", 2, 1},
        {"FirstNoteStaysAgainstNote", {{"HINWEIS", 1}, {"HIGHBIT", 7}}, "HINWEIS", 1, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Clearing per row keeps each row's ranking independent of the rows before it.
        GlobalInfo->Clear();
        for (const Step &s : r.steps)
            GlobalInfo->AddContext(QStringLiteral("T.M"), s.number, QString::fromUtf8(s.group));
        EXPECT_EQ(GlobalInfo->Group(), QString::fromUtf8(r.group));
        EXPECT_EQ(GlobalInfo->Number(), r.number);
        EXPECT_EQ(GlobalInfo->Severity(), r.severity);
    }
}

// The error replaces every field of the note, including the empty file name and the zero sub
// status. It also drops the note's parameters and anchor form. Only the trace keeps growing, so
// both contexts A and B stay.
TEST_F(MessageService, ReplacementTakesEveryFieldAndKeepsOnlyTheTrace)
{
    QWidget noteForm, errorForm;
    GlobalInfo->AddContext(QStringLiteral("A"), 1, QStringLiteral("HINWEIS"), QStringLiteral("f1"), 3, 4);
    GlobalInfo->SetParams({QStringLiteral("x"), 1}, &noteForm);
    GlobalInfo->AddContext(QStringLiteral("B"), 4, QStringLiteral("FEHLER"), QString(), 7, 0);
    EXPECT_EQ(GlobalInfo->File(), QString());
    EXPECT_EQ(GlobalInfo->Status(), 7);
    EXPECT_EQ(GlobalInfo->SubStatus(), 0);
    EXPECT_EQ(GlobalInfo->Typ(), MeldungsTypFehler);
    EXPECT_EQ(GlobalInfo->Trace(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(GlobalInfo->Params().Count(), 0);
    EXPECT_EQ(GlobalInfo->AnchorForm(), nullptr);
    // The new message is formatted with its own parameters, not with those of the note it replaced.
    GlobalInfo->SetParams({QStringLiteral("y"), 2}, &errorForm);
    EXPECT_EQ(GlobalInfo->GetMessageText(), QStringLiteral("Fehler y bei 2"));
    EXPECT_EQ(GlobalInfo->AnchorForm(), &errorForm);
}

TEST_F(MessageService, Trace)
{
    // A context without number, group or status records nothing when no message is pending. Not
    // even the trace grows.
    GlobalInfo->AddContext(QStringLiteral("Alone"));
    EXPECT_TRUE(GlobalInfo->Trace().isEmpty());
    EXPECT_TRUE(GlobalInfo->IsEmpty());

    GlobalInfo->AddContext(QStringLiteral("A"), 4, QStringLiteral("FEHLER"));
    for (const char *c : {"A", "B", "A"})
        GlobalInfo->AddContext(QString::fromUtf8(c));
    EXPECT_EQ(GlobalInfo->Trace(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}));

    // The trace holds at most 20 entries. A, B, A fill three, C0…C16 fill the other seventeen, and
    // C17…C29 are dropped.
    for (int i = 0; i < 30; ++i)
        GlobalInfo->AddContext(QStringLiteral("C%1").arg(i));
    ASSERT_EQ(GlobalInfo->Trace().size(), 20);
    EXPECT_EQ(GlobalInfo->Trace().at(19), QStringLiteral("C16")); // 20th entry; the 21st was dropped

    GlobalInfo->Clear();
    EXPECT_TRUE(GlobalInfo->Trace().isEmpty());
}

TEST_F(MessageService, PendingCountsNumberGroupOrStatusOnly)
{
    // A file name and a sub status alone leave the service empty. A non-zero status makes the
    // message pending even without a number or group. The resolver then answers "?" for the
    // unknown key ".0".
    GlobalInfo->AddContext(QStringLiteral("x"), 0, QString(), QStringLiteral("file"), 0, 5);
    EXPECT_TRUE(GlobalInfo->IsEmpty());
    GlobalInfo->AddContext(QStringLiteral("x"), 0, QString(), QString(), 3);
    EXPECT_FALSE(GlobalInfo->IsEmpty());
    EXPECT_EQ(GlobalInfo->Text(), QStringLiteral("?"));
}

// The first SetParams sets parameters and anchors. The second call is ignored entirely, even for
// the control that the first call left as nullptr.
TEST_F(MessageService, FirstParamsAndAnchorsStay)
{
    QWidget form1, form2, control;
    GlobalInfo->AddContext(QStringLiteral("A"), 4, QStringLiteral("FEHLER"));
    GlobalInfo->SetParams({QStringLiteral("eins"), 1}, &form1, nullptr);
    GlobalInfo->SetParams({QStringLiteral("zwei"), 2}, &form2, &control);
    EXPECT_EQ(GlobalInfo->GetMessageText(), QStringLiteral("Fehler eins bei 1"));
    EXPECT_EQ(GlobalInfo->AnchorForm(), &form1);
    EXPECT_EQ(GlobalInfo->AnchorControl(), nullptr);
}

TEST_F(MessageService, ResolverAndFormatting)
{
    GlobalInfo->SetMeldungen(nullptr);
    // Without a resolver, the text falls back to "group.number" and the type to Fehler.
    GlobalInfo->AddContext(QStringLiteral("A"), 42, QStringLiteral("XGROUP"));
    EXPECT_EQ(GlobalInfo->Text(), QStringLiteral("XGROUP.42"));
    EXPECT_EQ(GlobalInfo->Typ(), MeldungsTypFehler);
    // Installing a resolver resolves the pending message again.
    meldungen.add(QStringLiteral("XGROUP"), 42, QStringLiteral("Aufgelöst"), MeldungsTypWarnung);
    GlobalInfo->SetMeldungen(&meldungen);
    EXPECT_EQ(GlobalInfo->Text(), QStringLiteral("Aufgelöst"));
    EXPECT_EQ(GlobalInfo->Typ(), MeldungsTypWarnung);

    // A text that does not fit its parameters shows them one per line.
    GlobalInfo->Clear();
    GlobalInfo->AddContext(QStringLiteral("A"), 4, QStringLiteral("FEHLER"));
    int marker = 0;
    // Seven parameters cannot fill two placeholders. The shown rendering prints a bool as "True",
    // a double with a decimal comma ("1,5") and a raw pointer as "<Unbekannter Parameter>".
    GlobalInfo->SetParams(
        {42, QStringLiteral("x"), true, QChar(u'c'), 1.5, qint64(7), static_cast<const void *>(&marker)});
    EXPECT_EQ(GlobalInfo->GetMessageText(),
              QStringLiteral("Fehler %s bei %d\r\n42\r\nx\r\nTrue\r\nc\r\n1,5\r\n7\r\n<Unbekannter Parameter>"));
}

TEST_F(MessageService, CheckRaise)
{
    // With an empty context, CheckRaise neither records a message nor raises.
    EXPECT_NO_THROW(GlobalInfo->CheckRaise(QString(), 4, QStringLiteral("FEHLER")));
    EXPECT_TRUE(GlobalInfo->IsEmpty());

    try {
        // With a context, CheckRaise records the message and throws. The exception text lists
        // group.number, the full file path and status/sub status.
        GlobalInfo->CheckRaise(QStringLiteral("TBtrFile.Open"), 4, QStringLiteral("FEHLER"),
                               QStringLiteral("c:\\STADATA\\artfile.bt"), 12, 3);
        FAIL() << "no exception";
    } catch (const EQORException &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("QOR-Exception: FEHLER.4\r\nDatei: c:\\STADATA\\artfile.bt\r\nStatus: 12/3"));
        EXPECT_EQ(e.Info(), GlobalInfo);
        EXPECT_EQ(e.className(), QStringLiteral("EQORException"));
    }
    EXPECT_FALSE(GlobalInfo->IsEmpty()); // raising keeps the message

    // With an empty context a pending message is still raised.
    EXPECT_THROW(GlobalInfo->CheckRaise(QString()), EQORException);

    GlobalInfo->Clear();
    QWidget anchor;
    // CheckRaiseParams records parameters and anchors before it raises, so the formatted text and
    // the anchor control can be read afterwards.
    EXPECT_THROW(GlobalInfo->CheckRaiseParams(QStringLiteral("X.Y"), {QStringLiteral("p"), 9}, nullptr, &anchor, 4,
                                              QStringLiteral("FEHLER")),
                 EQORException);
    EXPECT_EQ(GlobalInfo->GetMessageText(), QStringLiteral("Fehler p bei 9"));
    EXPECT_EQ(GlobalInfo->AnchorControl(), &anchor);
    GlobalInfo->Clear();
    // Empty context and nothing pending: no exception, even with parameters given.
    EXPECT_NO_THROW(GlobalInfo->CheckRaiseParams(QString(), {1}, nullptr, nullptr, 4, QStringLiteral("FEHLER")));
}

TEST_F(MessageService, ClearIfMatches)
{
    struct Row
    {
        const char *name;
        qint32 number;
        const char *group;
        const char *file;
        qint32 status;
        qint32 sub;
        bool cleared;
    };
    // Every row starts from FEHLER.4 with file f.bt and status 12/1. ClearIfMatches clears only
    // when every given criterion matches; a zero or empty criterion counts as not given.
    // SubStatusDiffers passes a matching status 12, so only its sub status 2 (pending 1) blocks
    // the clear.
    const Row rows[] = {
        {"NothingGiven", 0, "", "", 0, 0, true},       {"NumberMatches", 4, "", "", 0, 0, true},
        {"NumberDiffers", 5, "", "", 0, 0, false},     {"AllMatch", 4, "FEHLER", "f.bt", 12, 1, true},
        {"GroupDiffers", 4, "OTHER", "", 0, 0, false}, {"FileDiffers", 0, "", "g.bt", 0, 0, false},
        {"StatusDiffers", 0, "", "", 13, 0, false},    {"SubStatusDiffers", 0, "", "", 12, 2, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        GlobalInfo->Clear();
        GlobalInfo->AddContext(QStringLiteral("A"), 4, QStringLiteral("FEHLER"), QStringLiteral("f.bt"), 12, 1);
        GlobalInfo->ClearIfMatches(r.number, QString::fromUtf8(r.group), QString::fromUtf8(r.file), r.status, r.sub);
        EXPECT_EQ(GlobalInfo->IsEmpty(), r.cleared);
    }
}

TEST_F(MessageService, HandleExceptionAndTheContextHelper)
{
    // A foreign exception becomes EQORException APPLICAT.1000. Each withContext level appends its
    // context on the way out, so the inner level comes first in the trace. The parameters are the
    // exception's class name, a pointer and its what() text.
    auto inner = [] { withContext("TInner.Do", [] { throw std::runtime_error("boom"); }); };
    try {
        withContext("TOuter.Do", inner);
        FAIL() << "no exception";
    } catch (const EQORException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("QOR-Exception: APPLICAT.1000\r\nDatei: \r\nStatus: 0/0"));
    }
    EXPECT_EQ(GlobalInfo->Group(), QStringLiteral("APPLICAT"));
    EXPECT_EQ(GlobalInfo->Number(), 1000);
    EXPECT_EQ(GlobalInfo->Trace(), QStringList({QStringLiteral("TInner.Do"), QStringLiteral("TOuter.Do")}));
    const TVariableArray &params = GlobalInfo->Params();
    ASSERT_EQ(params.Count(), 3);
    EXPECT_EQ(params.AsArray()[0].toString(), QStringLiteral("std::runtime_error"));
    EXPECT_EQ(params.AsArray()[1].kind(), FormatArg::Pointer);
    EXPECT_EQ(params.AsArray()[2].toString(), QStringLiteral("boom"));

    // The system's own exceptions name their class; a value-returning body gives its value.
    GlobalInfo->Clear();
    EXPECT_EQ(withContext("T.Value", [] { return 7; }), 7);
    // StrToInt("x") throws EConvertError, whose class name becomes the first parameter. The
    // value-returning form hands back the body's result when nothing is thrown.
    EXPECT_THROW(withContext("T.Conv", [] { return StrToInt(QStringLiteral("x")); }), EQORException);
    EXPECT_EQ(GlobalInfo->Params().AsArray()[0].toString(), QStringLiteral("EConvertError"));

    // Clean-up steps record and go on.
    GlobalInfo->Clear();
    int steps = 0;
    // withContextNoRaise returns false when the body threw and true otherwise, and never rethrows.
    // The thrown int is recorded by its type name, and the second, successful step leaves the
    // message from the first in place.
    EXPECT_FALSE(withContextNoRaise("T.Destroy", [&] {
        ++steps;
        throw 5;
    }));
    EXPECT_TRUE(withContextNoRaise("T.Destroy", [&] { ++steps; }));
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(GlobalInfo->Number(), 1000);
    EXPECT_EQ(GlobalInfo->Params().AsArray()[0].toString(), QStringLiteral("int"));

    // An EQORException whose message was reported meanwhile comes out as nothing.
    GlobalInfo->Clear();
    // The body clears the message after building the exception, so withContext returns a default
    // value (0) instead of rethrowing. The unreachable return 1 only gives the lambda its int
    // type.
    EXPECT_EQ(withContext("T.Reported",
                          [] {
                              GlobalInfo->AddContext(QStringLiteral("x"), 4, QStringLiteral("FEHLER"));
                              EQORException e(GlobalInfo);
                              GlobalInfo->Clear();
                              throw e;
                              return 1;
                          }),
              0);
    EXPECT_TRUE(GlobalInfo->IsEmpty());
}

TEST_F(MessageService, AddContextBereich)
{
    QObject named;
    named.setObjectName(QStringLiteral("dbArtikel"));
    QObject unnamed;
    // AddContextBereich adds the object's name in brackets when it has one and the bare context
    // when it has none. Like AddContext, it records nothing while no message is pending.
    GlobalInfo->AddContextBereich(QStringLiteral("TDataBereich.Post"), &named);
    EXPECT_TRUE(GlobalInfo->Trace().isEmpty()); // nothing pending
    GlobalInfo->AddContext(QStringLiteral("A"), 4, QStringLiteral("FEHLER"));
    GlobalInfo->AddContextBereich(QStringLiteral("TDataBereich.Post"), &named);
    GlobalInfo->AddContextBereich(QStringLiteral("TDataBereich.Next"), &unnamed);
    EXPECT_EQ(GlobalInfo->Trace(), QStringList({QStringLiteral("A"), QStringLiteral("TDataBereich.Post[dbArtikel]"),
                                                QStringLiteral("TDataBereich.Next")}));
}

TEST_F(MessageService, ShowMeldungBuildsTheDialog)
{
    struct Row
    {
        const char *name;
        QString file;
        qint32 status;
        qint32 sub;
        QString expected;
    };
    // A path shows only the part after the last backslash, and a leading '#' is dropped. The
    // status line appears when either the status or the sub status is non-zero.
    const Row rows[] = {
        {"PathShowsFileName", QStringLiteral("c:\\STADATA\\artfile.bt"), 0, 0,
         QStringLiteral("Zweiter Fehler\r\nDatei: artfile.bt")},
        {"HashShowsRest", QStringLiteral("#Tabelle Artikel"), 0, 0,
         QStringLiteral("Zweiter Fehler\r\nDatei: Tabelle Artikel")},
        {"StatusLine", QString(), 4, 0, QStringLiteral("Zweiter Fehler\r\nStatus: 4/0")},
        {"SubStatusAloneGivesStatusLine", QString(), 0, 11, QStringLiteral("Zweiter Fehler\r\nStatus: 0/11")},
        {"Both", QStringLiteral("a.bt"), 3, 2, QStringLiteral("Zweiter Fehler\r\nDatei: a.bt\r\nStatus: 3/2")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        presenter.shown.clear();
        // Arguments are code, number, group, file, status and sub status. The presenter's answer
        // comes back, mrOk when nothing is scripted. The caption is the type's name.
        EXPECT_EQ(GlobalInfo->ShowMeldung(1, 5, QStringLiteral("FEHLER"), r.file, r.status, r.sub), mrOk);
        ASSERT_EQ(presenter.shown.size(), 1u);
        const MessageRequest &m = presenter.shown.front();
        EXPECT_EQ(m.text, r.expected);
        EXPECT_EQ(m.caption, QStringLiteral("Fehler"));
        EXPECT_EQ(m.code, 1);
        EXPECT_EQ(m.colour, MeldungsTypFarbe(MeldungsTypFehler));
        EXPECT_TRUE(GlobalInfo->IsEmpty()); // reporting clears
    }
    presenter.shown.clear();
    // With nothing pending, ShowMeldung returns 0 and shows no dialog.
    EXPECT_EQ(GlobalInfo->ShowMeldung(0), 0);
    EXPECT_TRUE(presenter.shown.empty());

    // The answer of the user comes back; the overload with parameters formats and anchors.
    QWidget anchor;
    presenter.answer(QStringLiteral("FRAGE"), 2, mrNo);
    // Arguments are code, parameters, anchor form, anchor control, number and group. The answer
    // scripted for FRAGE.2 is returned.
    EXPECT_EQ(GlobalInfo->ShowMeldung(4, {}, nullptr, &anchor, 2, QStringLiteral("FRAGE")), mrNo);
    EXPECT_EQ(presenter.shown.back().caption, QStringLiteral("Frage"));
    EXPECT_EQ(presenter.shown.back().anchorControl, &anchor);
    EXPECT_EQ(GlobalInfo->ShowMeldung(0, {QStringLiteral("x"), 3}, nullptr, nullptr, 4, QStringLiteral("FEHLER")),
              mrOk);
    EXPECT_EQ(presenter.shown.back().text, QStringLiteral("Fehler x bei 3"));
}

TEST_F(MessageService, ShowMeldungOhneStatus)
{
    // The file still shows as its name only, but the status 12/1 is left out of the text.
    GlobalInfo->ShowMeldungOhneStatus(0, {}, nullptr, nullptr, 5, QStringLiteral("FEHLER"),
                                      QStringLiteral("c:\\a\\b.bt"), 12, 1);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown.front().text, QStringLiteral("Zweiter Fehler\r\nDatei: b.bt"));
    EXPECT_TRUE(GlobalInfo->IsEmpty());
    EXPECT_EQ(GlobalInfo->ShowMeldungOhneStatus(0), 0);
}

TEST_F(MessageService, ZuQorButton)
{
    int sent = 0;
    // Runs when the user answers mrZuQor, before the message is cleared.
    GlobalInfo->OnSendMeldung = [&](TQORInfo *sender) {
        EXPECT_EQ(sender, GlobalInfo);
        EXPECT_EQ(sender->Number(), 5); // still pending while the handler runs
        ++sent;
    };
    presenter.answer(QStringLiteral("FEHLER"), 5, mrZuQor);
    EXPECT_EQ(GlobalInfo->ShowMeldung(0, 5, QStringLiteral("FEHLER")), mrZuQor);
    EXPECT_EQ(presenter.shown.back().code, 32); // an error with code 0 offers "zu QOR"
    EXPECT_EQ(sent, 1);
    GlobalInfo->ShowMeldung(0, 1, QStringLiteral("HINWEIS"));
    EXPECT_EQ(presenter.shown.back().code, 0); // a note does not
    GlobalInfo->OnSendMeldung = nullptr;
}

TEST_F(MessageService, BatchModeWritesErrorsToStandardError)
{
    // FixedClock pins the time stamp, so the written record can be compared exactly.
    FixedClock clock(StampTime);
    qputenv("QORBATCHMODE", "1");
    GlobalInfo->AddContext(QStringLiteral("TDatenFeld.Put"), 4, QStringLiteral("FEHLER"), QStringLiteral("a.bt"), 1);
    GlobalInfo->SetParams({QStringLiteral("Satz"), 17});
    GlobalInfo->AddContext(QStringLiteral("TBtrFile.Insert"));
    GlobalInfo->AddContext(QStringLiteral("TQORForm.Speichern Klick"));
    testing::internal::CaptureStderr();
    const int answer = GlobalInfo->ShowMeldung(0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(presenter.shown.empty());
    // A batch record is: a time stamp with the program name, type name and group.number, the trace
    // joined by commas (an entry holding a space is quoted), then the formatted text. The parts
    // are separated by blank lines.
    EXPECT_EQ(QString::fromStdString(err),
              QStringLiteral("20261212 135428 Designer\r\n"
                             "Fehler-Meldung: FEHLER.4\r\n\r\n"
                             "TDatenFeld.Put,TBtrFile.Insert,\"TQORForm.Speichern Klick\"\r\n\r\n"
                             "Fehler Satz bei 17\r\n")); // each record ends its line
    EXPECT_TRUE(GlobalInfo->IsEmpty());

    // Questions are still asked; notes are neither shown nor written.
    testing::internal::CaptureStderr();
    // In batch mode a question still goes to the presenter and its answer is returned. A note is
    // skipped, and neither writes to standard error.
    EXPECT_EQ(GlobalInfo->ShowMeldung(4, 2, QStringLiteral("FRAGE")), mrYes);
    EXPECT_EQ(GlobalInfo->ShowMeldung(0, 1, QStringLiteral("HINWEIS")), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown.front().group, QStringLiteral("FRAGE"));

    // An empty variable is no batch mode.
    qputenv("QORBATCHMODE", "");
    // QORBATCHMODE set to an empty value counts as interactive, so the note is shown again.
    EXPECT_EQ(GlobalInfo->ShowMeldung(0, 1, QStringLiteral("HINWEIS")), mrOk);
    EXPECT_EQ(presenter.shown.size(), 2u);
}

TEST_F(MessageService, ProgramEndReportsAPendingMessage)
{
    // At program end, stopMessageService first puts the pending text and its trace lines into a
    // plain "Design-Fehler" box. It then reports the message through the service and leaves
    // GlobalInfo as nullptr.
    GlobalInfo->AddContext(QStringLiteral("TTarvexMain.ExecuteInst"), 5, QStringLiteral("FEHLER"));
    GlobalInfo->AddContext(QStringLiteral("TQORPogramm.HandleException"));
    GlobalInfo->SetMeldungen(&meldungen);
    stopMessageService();
    EXPECT_EQ(GlobalInfo, nullptr);
    ASSERT_EQ(presenter.plainBoxes.size(), 1u);
    EXPECT_EQ(presenter.plainBoxes.front().first, QStringLiteral("Design-Fehler"));
    EXPECT_EQ(presenter.plainBoxes.front().second,
              QStringLiteral("Zweiter Fehler\r\nTTarvexMain.ExecuteInst\r\nTQORPogramm.HandleException"));
    ASSERT_EQ(presenter.shown.size(), 1u); // then the service reports it once more
    EXPECT_EQ(presenter.shown.front().text, QStringLiteral("Zweiter Fehler"));
    startMessageService(); // for TearDown
}

TEST_F(MessageService, ProgramEndInBatchModeShowsNothing)
{
    FixedClock clock(StampTime);
    qputenv("QORBATCHMODE", "1");
    GlobalInfo->AddContext(QStringLiteral("TTarvexMain.ExecuteInst"), 5, QStringLiteral("FEHLER"));
    testing::internal::CaptureStderr();
    stopMessageService();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(presenter.plainBoxes.empty());
    EXPECT_TRUE(presenter.shown.empty());
    // In batch mode the plain box is written to standard error as lines instead of being shown.
    // The usual batch record follows it.
    EXPECT_EQ(QString::fromStdString(err),
              QStringLiteral("Design-Fehler\r\nZweiter Fehler\r\nTTarvexMain.ExecuteInst\r\n"
                             "20261212 135428 Designer\r\nFehler-Meldung: FEHLER.5\r\n\r\n"
                             "TTarvexMain.ExecuteInst\r\n\r\nZweiter Fehler\r\n"));
    startMessageService();
}

TEST_F(MessageService, ProgramEndInBatchModeAsksNoQuestion)
{
    FixedClock clock(StampTime);
    qputenv("QORBATCHMODE", "1");
    GlobalInfo->AddContext(QStringLiteral("TForm.Close"), 2, QStringLiteral("FRAGE"));
    testing::internal::CaptureStderr();
    stopMessageService();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(presenter.shown.empty());
    // A question pending at program end in batch mode is written out like an error, with its own
    // type name, and is not asked.
    EXPECT_EQ(
        QString::fromStdString(err),
        QStringLiteral("Design-Fehler\r\nWeiter?\r\nTForm.Close\r\n"
                       "20261212 135428 Designer\r\nFrage-Meldung: FRAGE.2\r\n\r\nTForm.Close\r\n\r\nWeiter?\r\n"));
    startMessageService();
}

TEST_F(MessageService, ProtocolStream)
{
    FixedClock clock(StampTime);
    QBuffer protocol;
    protocol.open(QIODevice::WriteOnly);
    {
        // A separate TQORInfo with program name "Prog". Passing "tmp" to SetProtokoll turns on
        // TmpMode, and every protocol line then starts with "TMP: ". Unlike the dialog, the
        // protocol keeps the full file path.
        TQORInfo info(QStringLiteral("Prog"), &meldungen);
        info.SetProtokoll(&protocol, QStringLiteral("tmp"));
        EXPECT_TRUE(info.TmpMode());
        info.AddContext(QStringLiteral("TBtrFile.Open"), 5, QStringLiteral("FEHLER"), QStringLiteral("c:\\x\\a.bt"),
                        12);
        EXPECT_EQ(info.ShowMeldung(0), mrOk);
        // Detaching the stream writes the end block, so this must happen before the stream is
        // read.
        info.SetProtokoll(nullptr, QString());
    }
    const QString dashes(63, u'-');
    const QString expected = QStringLiteral("TMP: \r\n"
                                            "TMP: << %1\r\n"
                                            "TMP: ## 20261212 135428 Prog Protokollstart\r\n"
                                            "TMP:    %1\r\n"
                                            "TMP: \r\n"
                                            "TMP:    %1\r\n"
                                            "TMP: ## 20261212 135428 Prog Fehler-Meldung: FEHLER.5\r\n"
                                            "TMP:    %1\r\n"
                                            "TMP:       TBtrFile.Open\r\n"
                                            "TMP:    %1\r\n"
                                            "TMP:       Zweiter Fehler\r\n"
                                            "TMP:    %1\r\n"
                                            "TMP:       Datei: c:\\x\\a.bt\r\n"
                                            "TMP:       Status: 12/0\r\n"
                                            "TMP:    %1\r\n"
                                            "TMP: ## 20261212 135428 Antwort=Ok\r\n"
                                            "TMP: >> %1\r\n"
                                            "TMP: \r\n"
                                            "TMP:    %1\r\n"
                                            "TMP: ## 20261212 135428 Prog Protokollende\r\n"
                                            "TMP: >> %1\r\n")
                                 .arg(dashes);
    EXPECT_EQ(QString::fromUtf8(protocol.data()), expected);
}

TEST_F(MessageService, StartSlotIsFilledOnce)
{
    // The slot is emptied first. A call without a number leaves it empty, the first call with a
    // number fills it, and later calls are ignored.
    clearStartMeldung();
    TQORInfo::SetStartMeldung(QStringLiteral("Nothing"));
    EXPECT_EQ(startMeldung().context, QString());
    TQORInfo::SetStartMeldung(QStringLiteral("ParameterFuell"), 101, QStringLiteral("QORALLG"),
                              QStringLiteral("c:\\temlor.ini"), 12);
    TQORInfo::SetStartMeldung(QStringLiteral("Later"), 102, QStringLiteral("QORALLG"));
    EXPECT_EQ(startMeldung().context, QStringLiteral("ParameterFuell"));
    EXPECT_EQ(startMeldung().status, 12);
    EXPECT_TRUE(GlobalInfo->IsEmpty()); // the service itself is untouched
}

TEST(TVariableArray, GrowsWithIntegerZero)
{
    TVariableArray a;
    // SetItem past the end pads the gap with FormatArg(0), giving a count of 3.
    a.SetItem(2, QStringLiteral("x"));
    ASSERT_EQ(a.Count(), 3);
    EXPECT_EQ(a.GetItem(0), FormatArg(0));
    EXPECT_EQ(a.GetItem(2).toString(), QStringLiteral("x"));
    // Reading past the end also grows the array, here to five items, and answers FormatArg(0).
    EXPECT_EQ(a.GetItem(4), FormatArg(0));
    EXPECT_EQ(a.Count(), 5);
    // SetAll replaces the whole content, shrinking the count to one.
    a.SetAll({1});
    EXPECT_EQ(a.Count(), 1);
}

TEST(MeldungsTyp, TableAndColours)
{
    const char *names[] = {"NONE", "Hinweis", "Frage", "Warnung", "Fehler"};
    // Severity and name for types 0 to 4, the same ranking the replacement test relies on.
    const quint8 severities[] = {2, 0, 1, 1, 2};
    for (quint8 t = 0; t <= 4; ++t) {
        EXPECT_EQ(MeldungsTypName(t), QString::fromUtf8(names[t]));
        EXPECT_EQ(MeldungsTypSeverity(t), severities[t]);
    }
    EXPECT_EQ(MeldungsTypFarbe(MeldungsTypFehler), QColor(0xFF, 0x64, 0x64));
    EXPECT_EQ(MeldungsTypFarbe(MeldungsTypNone), MeldungsTypFarbe(MeldungsTypFehler));
    int calls = 0;
    // Installing a lookup replaces the built-in colours. The first colour asked for afterwards
    // calls the lookup for all five types, and the second colour asked for adds no call.
    setMeldungsTypColourLookup([&](quint8 typ) {
        ++calls;
        return QColor(typ, 0, 0);
    });
    EXPECT_EQ(MeldungsTypFarbe(MeldungsTypWarnung), QColor(3, 0, 0));
    EXPECT_EQ(MeldungsTypFarbe(MeldungsTypFrage), QColor(2, 0, 0));
    EXPECT_EQ(calls, 5); // looked up once, then cached
    // Resetting to nullptr returns the built-in colours for the tests that follow.
    setMeldungsTypColourLookup(nullptr);
}

// A whole run in a child process, with the real default presenter: a box would block until the timeout.
TEST(BatchMode, PendingErrorAtProgramEndGoesToStandardErrorOnly)
{
    // The threadsafe style starts the child by running the test binary again. The regex then
    // checks the child's standard error for the batch record.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            qputenv("QORBATCHMODE", "1");
            startMessageService();
            GlobalInfo->AddContext(QStringLiteral("TTarvexMain.ExecuteInst"), 24, QStringLiteral("TARVUEB"));
            GlobalInfo->AddContext(QStringLiteral("TQORPogramm.HandleException"));
            stopMessageService();
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "Design-Fehler.*Designer.*Fehler-Meldung: "
        "TARVUEB\\.24.*TTarvexMain\\.ExecuteInst,TQORPogramm\\.HandleException");
}
