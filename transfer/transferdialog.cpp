// The transfer dialog and its form.
#include "transfer/transferdialog.h"

#include "general/foundation/datetime.h"
#include "general/foundation/looksettings.h"
#include "general/foundation/messagepresenter.h"
#include "general/foundation/qorinfo.h"
#include "general/screens/inputs/qorlabel.h"
#include "general/screens/stdbutton.h"
#include "general/screens/stdcontrols.h"
#include "platform/vcl/system.h"
#include "transfer/anchors.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTimer>

using namespace controls;

// ---- TfrmTransfer -----------------------------------------------------------------------------------------------

static TQORStdPanel *filledPanel(QWidget *parent, const QString &name, const QRect &bounds)
{
    auto *panel = new TQORStdPanel(parent);
    panel->setObjectName(name);
    panel->setSnapToQORRaster(false);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(bounds);
    setAnchors(panel, akLeft | akTop | akRight | akBottom);
    return panel;
}

// A one-line label as wide as the gauge; it grows and shrinks with the window.
static TQORAttachLabel *label(QWidget *parent, const QString &name, int top, Qt::Alignment alignment)
{
    auto *l = new TQORAttachLabel(parent);
    l->setObjectName(name);
    l->setAlignment(alignment | Qt::AlignVCenter);
    // Each label starts 12 pixels in and is 462 wide, like the gauge, at the height the label asks
    // for.
    l->setGeometry(12, top, 462, l->sizeHint().height());
    setAnchors(l, akLeft | akTop | akRight);
    return l;
}

TfrmTransfer::TfrmTransfer(QWidget *owner) : TQORForm(owner)
{
    setObjectName(QStringLiteral("frmTransfer"));
    setWindowTitle(QStringLiteral("Übertragung"));
    resize(502, 373);
    setMinimumSize(502, 276);

    pnlOuter = filledPanel(this, QStringLiteral("pnlOuter"), rect());
    // The outer panel takes the form's 502x373; the inner one is inset 4 pixels on each side,
    // 494x365 at (4,4).
    pnlInner = filledPanel(pnlOuter, QStringLiteral("pnlInner"), pnlOuter->rect().adjusted(4, 4, -4, -4));

    lblSendReceive = label(pnlInner, QStringLiteral("lblSendReceive"), 20, Qt::AlignLeft);
    lblSendReceive->setText(QStringLiteral("###"));
    gauProgress = new QProgressBar(pnlInner);
    gauProgress->setObjectName(QStringLiteral("gauProgress"));
    gauProgress->setGeometry(12, 48, 462, 21);
    // The gauge counts per mille, so progress shows in steps of a tenth of a percent.
    gauProgress->setRange(0, 1000);
    gauProgress->setValue(0);
    setAnchors(gauProgress, akLeft | akTop | akRight);
    lblProgress = label(pnlInner, QStringLiteral("lblProgress"), 84, Qt::AlignLeft);
    // lblProgress is narrowed to 250 pixels and anchored only left and top. It ends at 262, clear
    // of lblConnect, which starts at 273 and follows the right edge.
    lblProgress->resize(250, lblProgress->height());
    setAnchors(lblProgress, akLeft | akTop);
    // Right-aligned: the text ends at the right edge of the log.
    lblConnect = label(pnlInner, QStringLiteral("lblConnect"), 84, Qt::AlignRight);
    lblConnect->setGeometry(273, 84, 200, lblConnect->height());
    setAnchors(lblConnect, akTop | akRight);

    Memo = new TQORStdMemo(pnlInner);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setGeometry(12, 108, 461, 201);
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->Color().setColorTyp(sctEingabeH);
    Memo->Font().setNameTyp(sfnDefaultBlock);
    setAnchors(Memo, akLeft | akTop | akRight | akBottom);

    btnAbort = new TQORStdButton(pnlInner);
    btnAbort->setObjectName(QStringLiteral("btnAbort"));
    btnAbort->setGeometry(338, 320, 133, 31);
    btnAbort->setKind(bkAbbrechen);
    btnAbort->setCaption(QStringLiteral("Abbrechen - ESC"));
    btnAbort->setModalResult(0); // the form is shown without modality: only the handler acts
    setAnchors(btnAbort, akRight | akBottom);
    btnAbort->OnClick = [this](QObject *sender) { btnAbortClick(sender); };

    const QSize screen = vcl::screenSize();
    // Centres the form on the screen.
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    InitForm(objectName(), true);
}

TfrmTransfer::~TfrmTransfer()
{
    // The connection outlives the form: its events must not reach a form that is gone.
    if (m_connection)
        vcl::clearEvents(m_connection);
}

void TfrmTransfer::SetConnection(TQORConnection *connection)
{
    // m_connection is a QPointer, so the form reads null once the connection object is destroyed.
    // A null argument only forgets the connection.
    m_connection = connection;
    if (!connection)
        return;
    // Each handler does the form's own display work, then passes the same arguments on to the
    // form's event of the same name. The in-out file names and the accept flag go by reference, so
    // a handler of the dialog can change them for the connection.
    connection->OnStartSend = [this](QObject *s, const QString &f) { startSend(s, f); };
    connection->OnEndSend = [this](QObject *s) { endSend(s); };
    connection->OnTerminate = [this](QObject *s) { terminated(s); };
    connection->OnStartReceive = [this](QObject *s, const QString &f) { startReceive(s, f); };
    connection->OnReceiveFilename = [this](QObject *s, QString &f) { OnReceiveFilename(s, f); };
    connection->OnSendFilename = [this](QObject *s, QString &f) { OnSendFilename(s, f); };
    connection->OnEndReceive = [this](QObject *s) { endReceive(s); };
    connection->OnConnect = [this](QObject *s) { connected(s); };
    connection->OnDisconnect = [this](QObject *s) { disconnected(s); };
    connection->OnError = [this](QObject *s, const QString &m) { error(s, m); };
    connection->OnAbort = [this](QObject *s) { aborted(s); };
    connection->OnProgress = [this](QObject *s, quint32 a, quint32 t) { progress(s, a, t); };
    connection->OnLog = [this](QObject *s, const QString &m) { log(s, m); };
    connection->OnIdentify = [this](QObject *s, const QString &u, const QString &p, bool &a) {
        OnIdentify(s, u, p, a);
    };
    connection->OnHomeDir = [this](QObject *s, QString &d) { OnHomeDir(s, d); };
}

void TfrmTransfer::addLogLine(const QString &text)
{
    // Each log line starts with the current date and time in the pattern "yyyymmdd hhmm --- ".
    Memo->appendPlainText(FormatDateTime(QStringLiteral("yyyymmdd hhmm --- "), Now()) + text);
}

void TfrmTransfer::clearFileDisplay()
{
    // "###" stands in the file line while no file is being sent or received.
    lblSendReceive->setText(QStringLiteral("###"));
    gauProgress->setValue(0);
    lblProgress->clear();
}

void TfrmTransfer::startSend(QObject *sender, const QString &fileName)
{
    lblSendReceive->setText(QStringLiteral("Sende Datei ") + fileName);
    OnStartSend(sender, fileName);
}

void TfrmTransfer::startReceive(QObject *sender, const QString &fileName)
{
    lblSendReceive->setText(QStringLiteral("Empfange Datei ") + fileName);
    OnStartReceive(sender, fileName);
}

void TfrmTransfer::endSend(QObject *sender)
{
    // When a file is done, the file line, the gauge and the byte count go back to their idle
    // state.
    clearFileDisplay();
    OnEndSend(sender);
}

void TfrmTransfer::endReceive(QObject *sender)
{
    clearFileDisplay();
    OnEndReceive(sender);
}

void TfrmTransfer::connected(QObject *sender)
{
    lblConnect->setText(QStringLiteral("Verbindung aktiv."));
    // A connection that comes up after a failed attempt starts the transfer afresh; after the end nothing
    // changes the result any more.
    if (!Finished)
        HadError = false;
    OnConnect(sender);
}

void TfrmTransfer::disconnected(QObject *sender)
{
    lblConnect->clear();
    OnDisconnect(sender);
}

void TfrmTransfer::progress(QObject *sender, quint32 bytesAct, quint32 bytesTotal)
{
    lblProgress->setText(Format(QStringLiteral("%d Bytes von %d."), {bytesAct, bytesTotal}));
    // The total comes from the partner: none gives an empty gauge, more than the total a full one.
    const quint64 permille = bytesTotal == 0 ? 0 : quint64(bytesAct) * 1000 / bytesTotal;
    // For 1500 of 3000 bytes, 1500*1000/3000 gives 500, half the gauge. The product is taken in 64
    // bits because bytesAct*1000 would exceed 32 bits above about 4.29 million bytes.
    gauProgress->setValue(int(qMin<quint64>(permille, 1000)));
    OnProgress(sender, bytesAct, bytesTotal);
}

void TfrmTransfer::error(QObject *sender, const QString &errorMsg)
{
    clearFileDisplay();
    addLogLine(QStringLiteral("*** FEHLER *** ") + errorMsg);
    // The run counts as failed until a later OnConnect clears the flag while the run is not
    // finished.
    HadError = true;
    OnError(sender, errorMsg);
}

void TfrmTransfer::ReportError(const QString &errorMsg)
{
    // The connection is the sender; it is null when none was set or it has been destroyed.
    error(m_connection, errorMsg);
}

void TfrmTransfer::log(QObject *sender, const QString &logMsg)
{
    addLogLine(logMsg);
    OnLog(sender, logMsg);
}

void TfrmTransfer::terminated(QObject *sender)
{
    // Termination ends the loop of Execute but leaves MayClose false; only an abort lets the
    // window close.
    Finished = true;
    OnTerminate(sender);
}

void TfrmTransfer::aborted(QObject *sender)
{
    // All three flags are set before the log line. The line goes through log, so OnLog sees it
    // before OnAbort runs.
    MayClose = true;
    Finished = true;
    HadError = true;
    log(sender, QStringLiteral("Abbruch durch Anwender"));
    OnAbort(sender);
}

void TfrmTransfer::btnAbortClick(QObject *)
{
    // While WaitForClose waits, the button ends the wait without a question. aborted marks the run
    // finished and failed and lets the window close; Aborted itself is not set here.
    if (Waiting) {
        aborted(m_connection);
    } else if (GlobalInfo->ShowMeldung(4, {QStringLiteral("die Übertragung wirklich")}, this, nullptr, 18,
                                       QStringLiteral("TRANSFER")) == mrYes) {
        // The user said stop: that holds also when the transfer ended while the question was open.
        Aborted = true;
        // While the question was open the connection may have been destroyed; then the QPointer is
        // null and only Aborted is set.
        if (m_connection)
            m_connection->Abort();
    }
    // Every click ends a wait, whether the abort was confirmed or not.
    Waiting = false;
}

void TfrmTransfer::closeEvent(QCloseEvent *event)
{
    // The close box acts like the button while it is enabled. If the user declines the question,
    // MayClose stays false and the close is ignored.
    if (btnAbort->isEnabled())
        btnAbort->Click();
    if (!MayClose) {
        event->ignore();
        return;
    }
    TQORForm::closeEvent(event);
}

// ---- TTransferDialog --------------------------------------------------------------------------------------------

TTransferDialog::TTransferDialog(QObject *owner)
    : QObject(owner), m_form(new TfrmTransfer), m_poll(new QTimer(this)), OnStartSend(m_form->OnStartSend),
      OnEndSend(m_form->OnEndSend), OnStartReceive(m_form->OnStartReceive),
      OnReceiveFilename(m_form->OnReceiveFilename), OnSendFilename(m_form->OnSendFilename),
      OnEndReceive(m_form->OnEndReceive), OnConnect(m_form->OnConnect), OnDisconnect(m_form->OnDisconnect),
      OnProgress(m_form->OnProgress), OnError(m_form->OnError), OnAbort(m_form->OnAbort), OnLog(m_form->OnLog),
      OnTerminate(m_form->OnTerminate), OnIdentify(m_form->OnIdentify), OnHomeDir(m_form->OnHomeDir)
{
    // Every 100 ms the timer's event wakes processEvents in Execute, so ProcessMessages runs at
    // least that often even when the connection posts nothing.
    m_poll->setInterval(100);
}

TTransferDialog::~TTransferDialog()
{
    // The form was created without a parent, so the dialog destroys it itself.
    withContextNoRaise("TTransferDialog.Destroy", [&] { vcl::destroyForm(m_form); });
}

QString TTransferDialog::Caption() const
{
    return m_form->windowTitle();
}

void TTransferDialog::setCaption(const QString &caption)
{
    m_form->setWindowTitle(caption);
}

TQORConnection *TTransferDialog::Connection() const
{
    return m_form->Connection();
}

void TTransferDialog::setConnection(TQORConnection *connection)
{
    m_form->SetConnection(connection);
}

void TTransferDialog::Show()
{
    m_form->show();
}

void TTransferDialog::Hide()
{
    m_form->hide();
}

bool TTransferDialog::Execute()
{
    // All four flags are reset, so nothing left from an earlier run on the same form decides this
    // one.
    m_form->Finished = false;
    m_form->HadError = false;
    m_form->MayClose = false;
    m_form->Aborted = false;
    TQORConnection *connection = m_form->Connection();
    Q_ASSERT_X(connection, "TTransferDialog::Execute", "a dialog runs the connection it was given");
    // Transfer only starts the work; the loop below drives it until the end.
    connection->Transfer();
    // The connection's events arrive as events of the main thread; between them the loop sleeps.
    m_poll->start();
    // The guard stops the timer on every way out, also when an exception from a handler leaves the
    // loop.
    const auto stopPolling = qScopeGuard([this] { m_poll->stop(); });
    while (!m_form->Finished) {
        connection->ProcessMessages();
        // Finished is checked again, so a transfer that ends inside ProcessMessages does not wait
        // for one more event.
        if (!m_form->Finished)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // An error followed by a working connection and then termination returns true. A confirmed
    // abort returns false even if the transfer terminated meanwhile.
    return !m_form->HadError && !m_form->Aborted;
}

void TTransferDialog::WaitForClose()
{
    // A window the user has closed already (by aborting through its close box) has nothing to wait for.
    m_form->Waiting = m_form->isVisible();
    // The loop ends when the button clears Waiting or the window is hidden. Waiting is false
    // afterwards, so a later click asks the question again.
    while (m_form->Waiting && m_form->isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_form->Waiting = false;
}
