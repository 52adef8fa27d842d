// The ISDN connection: the run, the events of the call handler and of the Eurofile engine, the timers.
//
// Settings read from the own station's list (OwnParams): NebenStelle ("1": dial the outside line first), AmtNr,
// ExternLen, OwnNumber, CheckNumber ("1": take only calls to OwnNumber), Timeout (s per dialling attempt, 30;
// an attempt whose call ends earlier is over then), Pause (s between attempts, 20), NumberOfTrials (3). From the
// partner's list (PartnerParams): Number (only its digits are dialled) and Passwd (the Eurofile password). The Eurofile
// user name is the program parameter "KUNDENNR"; both sides use the same pair.
#include "transfer/capiconnection.h"

#include "general/foundation/format.h"
#include "general/foundation/qorallg.h"
#include "general/foundation/qorinfo.h"
#include "general/foundation/qorprogramm.h"
#include "platform/vcl/system.h"
#include "platform/win/codec.h"
#include "platform/win/winpath.h"
#include "transfer/eurofile/eftprotokoll.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cmath>
#include <thread>

namespace {

constexpr TCapiService EurofileService = 6; // unrestricted digital information: CIP 2
constexpr uint32_t DataB3 = 0x86;
constexpr uint32_t ReasonOtherApplication = 0x3304;
constexpr uint32_t ReasonConnectionEnded = 0x75; // the engine's reason for a transfer cut by the line
constexpr uint32_t ReasonUserAbort = 0x26;
constexpr int MaxIdentification = 12;

const QString &lineDroppedText()
{
    static const QString text = QStringLiteral("Fehler bei Dateitransfer - Vorzeitiger Verbindungsabbau");
    return text;
}

QString transferPath(const QString &fileName)
{
    return GetDatenPfad(QStringLiteral("TRANSFER"), fileName);
}

bool hasDirectory(const QString &fileName)
{
    return !win::extractFilePath(fileName).isEmpty();
}

// Whole seconds from `from` to `to`.
qint64 wholeSeconds(TDateTime from, TDateTime to)
{
    return qint64(std::floor((to - from) * 86400.0 + 1e-4));
}

} // namespace

CapiConnectionSettings CapiConnectionSettings::read()
{
    const auto value = [](const char *key, int def) {
        return std::max(0, StdIniReadInteger(QStringLiteral("ISDN"), QString::fromLatin1(key), def));
    };
    CapiConnectionSettings s;
    s.DataPause = value("DataPause", s.DataPause);
    s.ControlTimer = value("ControlTimer", s.ControlTimer);
    s.EftTimer = value("EftTimer", s.EftTimer);
    s.EndWait = value("EndWait", s.EndWait);
    s.WaitTime = value("WaitTime", s.WaitTime);
    return s;
}

// ---- life ------------------------------------------------------------------------------------------------------

TCapiConnection::TCapiConnection()
{
    withContext("TCapiConnection.Create", [&] {
        m_settings = CapiConnectionSettings::read();
        // Without an owner the handler binds the driver library at once (it is not registered yet).
        m_handler = std::make_unique<TCapi20Handler>();
        m_handler->setB1Protokol(HDLC_64K);
        m_handler->setB2Protokol(X75);
        m_handler->setB3Protokol(ISO8208);
        m_handler->setBufferSize(1024);
        // Paces the driver's queue: at most 1000 / DataPause data messages a second.
        m_handler->setDataPause(m_settings.DataPause);
        m_handler->setMessageDump(
            [this](TCapi20Base *sender, uint32_t command, uint32_t subCommand, ReceiveDatenType &daten) {
                CapiMessageDump(sender, command, subCommand, daten);
            });
        m_handler->OnRing = [this](TCapi20Handler *sender, const TCallDaten &call) { return CapiRing(sender, call); };
        m_handler->OnDisconnect = [this](TCapi20Handler *sender, uint32_t grund) { CapiDisconnect(sender, grund); };

        m_engine = std::make_unique<TEFTProtokoll>();
        m_engine->setHandler(m_handler.get());
        m_engine->ReqConnect = [this](QObject *s, const QString &name, const QString &passwd) {
            return EFTReqConnect(s, name, passwd);
        };
        m_engine->Connect = [this](QObject *s) { EFTConnect(s); };
        m_engine->Disconnect = [this](QObject *s) { EFTDisconnect(s); };
        m_engine->ReqDirectory = [this](QObject *s, const QString &dir, bool &extended) {
            return EFTReqDirectory(s, dir, extended);
        };
        m_engine->DirReceived = [this](QObject *s) { EFTDirReceived(s); };
        m_engine->PutFile = [this](QObject *s, const QString &name) { return EFTPutFile(s, name); };
        m_engine->GetFile = [this](QObject *s, const QString &name) { return EFTGetFile(s, name); };
        m_engine->BlockTransfer = [this](QObject *s) { EFTBlockTransfer(s); };
        m_engine->TransferAbort = [this](QObject *s, uint32_t grund) { EFTTransferAbort(s, grund); };
        m_engine->FileReceived = [this](QObject *s, int32_t result) { EFTFileReceived(s, result); };
        m_engine->FileSend = [this](QObject *s, int32_t result) { EFTFileSend(s, result); };
        m_engine->setUseFileStores(false);
        m_engine->setOwnAppName(QString());
        m_engine->setOwnAddress(QString());
        m_engine->setWaitTime(uint32_t(m_settings.WaitTime));

        m_controlTimer = new QTimer(this);
        // A timer of 0 seconds would fire without pause.
        m_controlTimer->setInterval(std::chrono::seconds(std::max(1, m_settings.ControlTimer)));
        connect(m_controlTimer, &QTimer::timeout, this, &TCapiConnection::ControlTimer);
        m_waitForEFTTimer = new QTimer(this);
        m_waitForEFTTimer->setInterval(std::chrono::seconds(std::max(1, m_settings.EftTimer)));
        connect(m_waitForEFTTimer, &QTimer::timeout, this, &TCapiConnection::WaitForEFTTimer);
    });
}

TCapiConnection::~TCapiConnection()
{
    const char *context = "TCapiConnection.Destroy";
    withContextNoRaise(context, [&] {
        // What the release of the registration reports reaches nobody: the owner is going too.
        vcl::clearEvents(this);
        if (m_handler) {
            m_handler->setMessageDump({});
            vcl::clearEvents(m_handler.get());
        }
        if (m_engine)
            vcl::clearEvents(m_engine.get());
    });
    // The registration goes first: no message of it is handled afterwards.
    withContextNoRaise(context, [&] {
        if (m_handler)
            m_handler->Release();
    });
    withContextNoRaise(context, [&] {
        delete m_controlTimer;
        m_controlTimer = nullptr;
        delete m_waitForEFTTimer;
        m_waitForEFTTimer = nullptr;
    });
    withContextNoRaise(context, [&] { m_engine.reset(); });
    withContextNoRaise(context, [&] { m_handler.reset(); });
    withContextNoRaise(context, [&] { freeControls(); });
    m_sendList.clear();
}

void TCapiConnection::Synchronize(const std::function<void()> &method)
{
    withContext("TCapiConnection.Synchronize", [&] {
        if (m_handler)
            m_handler->Synchronize(method);
    });
}

void TCapiConnection::ProcessMessages()
{
    withContext("TCapiConnection.ProcessMessages", [&] { m_handler->ProcessMessages(); });
}

void TCapiConnection::Error(const QString &errorMsg)
{
    withContext("TCapiConnection.Error", [&] {
        TQORConnection::Error(errorMsg);
        if (CallDirection == 1)
            Terminate();
    });
}

void TCapiConnection::DoTerminate()
{
    withContext("TCapiConnection.DoTerminate", [&] {
        m_terminated = true;
        DoDisableControlTimer();
        DoDisableWaitForEFTTimer();
        TQORConnection::DoTerminate();
    });
}

QString TCapiConnection::OhneSonderzeichen(const QString &Text)
{
    return withContext("TCapiConnection.OhneSonderzeichen", [&] {
        QString digits;
        for (const QChar c : Text) {
            if (c >= u'0' && c <= u'9')
                digits += c;
        }
        return digits;
    });
}

// ---- the run ---------------------------------------------------------------------------------------------------

bool TCapiConnection::registerAndConfigure()
{
    if (!m_handler->isRegistered()) {
        m_handler->Register();
        const uint32_t code = m_handler->TakeLastError();
        if (code != 0) {
            Error(Format(QStringLiteral("Registrierung misslungen. Fehler %d - %s"),
                         {int(code), TCapi20Base::InfoText(code)}));
            return false;
        }
        Log(QStringLiteral("Registrierung gelungen."));
    }
    m_handler->setNebenStelle(OwnParams.Values(QStringLiteral("NebenStelle")) == QLatin1String("1"));
    m_handler->setAmtNr(OwnParams.Values(QStringLiteral("AmtNr")));
    m_handler->setExternLen(uint32_t(std::max(0, OwnParams.IntegerValue(QStringLiteral("ExternLen"), 0))));
    m_handler->setOwnNumber(OwnParams.Values(QStringLiteral("OwnNumber")));
    m_checkNumber = OwnParams.Values(QStringLiteral("CheckNumber")) == QLatin1String("1");
    m_engine->setUserName(ParmLesenString(QStringLiteral("KUNDENNR"), 7).left(MaxIdentification));
    m_engine->setPassword(PartnerParams.Values(QStringLiteral("Passwd")).left(MaxIdentification));
    return true;
}

void TCapiConnection::Transfer()
{
    withContext("TCapiConnection.Transfer", [&] {
        // A test run before must not end this run's associations at once.
        m_testMode = false;
        m_blockCount = 0;
        m_lastBlockCount = 0;
        m_aborted = false;
        m_terminated = false;
        if (!registerAndConfigure()) {
            // Nothing can come of this run: a waiting side would wait for ever.
            if (CallDirection != 1)
                Terminate();
            return;
        }
        const QString transfer = transferPath(QString());
        m_engine->setBaseDirectory(transfer);
        m_engine->setReceiveDirectory(transfer);
        if (CallDirection == 1) {
            m_sendList.clear();
            for (QString file = GetFirstFile(); !file.isEmpty(); file = GetNextFile())
                m_sendList.append(file);
            if (dialAttempts(/*testing=*/false) || m_aborted)
                return;
            Error(QStringLiteral("Verbindungsaufbau fehlgeschlagen."));
            hangUp();
        } else {
            Log(QStringLiteral("Warte auf Anruf"));
            m_handler->Listen({EurofileService});
        }
    });
}

void TCapiConnection::dropCall()
{
    // Where this is called the run has ended or failed already, and says so; a call that does not go makes the
    // next Dial fail and report it, and goes with the release of the handler at the latest.
    (void)m_handler->Hangup();
}

void TCapiConnection::hangUp()
{
    if (m_handler->Hangup())
        return;
    const uint32_t code = m_handler->TakeLastError();
    Error(
        Format(QStringLiteral("Fehler bei DisconnectLine. Fehler %d - %s"), {int(code), TCapi20Base::InfoText(code)}));
}

bool TCapiConnection::waitUntil(const std::function<bool()> &done, int seconds)
{
    const SteadyClock::time_point start = SteadyClock::now();
    for (;;) {
        if (done())
            return true;
        if (seconds >= 0 && SteadyClock::now() - start >= std::chrono::seconds(seconds + 1))
            return false;
        m_handler->ProcessMessages();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool TCapiConnection::dialAttempts(bool testing)
{
    const int timeout = OwnParams.IntegerValue(QStringLiteral("Timeout"), 30);
    const int pause = OwnParams.IntegerValue(QStringLiteral("Pause"), 20);
    const int trials = OwnParams.IntegerValue(QStringLiteral("NumberOfTrials"), 3);
    hangUp();
    m_handler->Listen({});
    const QString number = PartnerParams.Values(QStringLiteral("Number"));
    m_associated = false;
    // A run that has ended (a refused log-in ends it) dials no more.
    for (int attempt = 1; attempt <= trials && !m_aborted && !m_terminated; ++attempt) {
        Log(QStringLiteral("Wähle ") + number + QStringLiteral(" (Versuch ") + QString::number(attempt) +
            QLatin1Char(')'));
        if (!m_handler->Dial(OhneSonderzeichen(number), QString(), EurofileService)) {
            const uint32_t code = m_handler->TakeLastError();
            Error(Format(testing ? QStringLiteral("Fehler beim Wählen. Fehler %d - %s")
                                 : QStringLiteral("Fehler beim Verbindungsaufbau. Fehler %d - %s"),
                         {int(code), TCapi20Base::InfoText(code)}));
            if (!testing)
                m_handler->Release(); // the next run registers again
            break;
        }
        // A call that has ended (refused by the network or the partner, or gone) brings no association: the
        // attempt is over then, not only when its time is up.
        const bool ended = waitUntil(
            [&] {
                return m_associated || m_aborted || m_terminated || m_handler->callDirection() == TCallDirection::None;
            },
            timeout);
        if (m_associated) {
            DoEnableControlTimer();
            break;
        }
        if (!ended) {
            Log(QStringLiteral("Zeitüberschreitung beim Wählen."));
            // A call still up would make the next attempt fail ("a call exists").
            dropCall();
        }
        if (!m_terminated)
            waitUntil([&] { return m_aborted || m_terminated; }, pause);
    }
    return m_associated;
}

bool TCapiConnection::Test()
{
    return withContext("TCapiConnection.Test", [&] {
        m_testMode = true;
        m_aborted = false;
        m_terminated = false;
        if (!registerAndConfigure())
            return false;
        bool up = false;
        if (CallDirection == 1) {
            QString number = PartnerParams.Values(QStringLiteral("Number"));
            QString name = m_engine->userName();
            QString password = m_engine->password();
            const bool answered = withContext("TCapiConnection.Test.InputBox", [&] {
                return vcl::inputQuery(QStringLiteral("Nummer"), QStringLiteral("Nummer:"), number) &&
                       vcl::inputQuery(QStringLiteral("Name"), QStringLiteral("Name:"), name) &&
                       vcl::inputQuery(QStringLiteral("Passwort"), QStringLiteral("Passwort:"), password,
                                       /*secret=*/true);
            });
            if (!answered) {
                Error(QStringLiteral("Test abgebrochen"));
                return false;
            }
            PartnerParams.SetValues(QStringLiteral("Number"), number.left(MaxIdentification));
            m_engine->setUserName(name.left(MaxIdentification));
            m_engine->setPassword(password.left(MaxIdentification));
            up = dialAttempts(/*testing=*/true);
        } else {
            Log(QStringLiteral("Warte auf Anruf"));
            m_handler->Listen({EurofileService});
            up = waitUntil([&] { return m_connected || m_aborted; }, -1) && m_connected;
        }
        waitUntil([&] { return !m_connected || m_aborted; }, -1);
        return up;
    });
}

void TCapiConnection::Abort()
{
    withContext("TCapiConnection.Abort", [&] {
        m_aborted = true;
        if (m_engine->sessionRole() != 0 && m_engine->direction() != 0) {
            m_engine->AbortTransfer(ReasonUserAbort);
            DoEFTSessionEnd();
        }
        DoDisableControlTimer();
        DoDisableWaitForEFTTimer();
        TQORConnection::Abort();
    });
}

void TCapiConnection::DoEFTSessionEnd()
{
    withContext("TCapiConnection.DoEFTSessionEnd", [&] {
        // Nothing went out (no B3 connection left): there is no end to wait for.
        if (m_engine->EndSession() == 0)
            return;
        const SteadyClock::time_point start = SteadyClock::now();
        while (m_connected && SteadyClock::now() - start < std::chrono::seconds(m_settings.EndWait + 1)) {
            m_handler->ProcessMessages();
            if (m_connected)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

// ---- timers ----------------------------------------------------------------------------------------------------

void TCapiConnection::switchTimer(bool control, bool on, const char *context)
{
    withContext(context, [&] {
        QTimer *timer = control ? m_controlTimer : m_waitForEFTTimer;
        if (!timer || timer->isActive() == on)
            return;
        if (on)
            timer->start();
        else
            timer->stop();
        Log(QString::fromUtf8(control ? "Kontroll-Timer " : "CAPI-EFT-Timer ") +
            (on ? QStringLiteral("aktiviert.") : QStringLiteral("deaktiviert.")));
    });
}

void TCapiConnection::DoEnableControlTimer()
{
    switchTimer(true, true, "TCapiConnection.DoEnableControlTimer");
}

void TCapiConnection::DoDisableControlTimer()
{
    switchTimer(true, false, "TCapiConnection.DoDisableControlTimer");
}

void TCapiConnection::DoEnableWaitForEFTTimer()
{
    switchTimer(false, true, "TCapiConnection.DoEnableWaitForEFTTimer");
}

void TCapiConnection::DoDisableWaitForEFTTimer()
{
    switchTimer(false, false, "TCapiConnection.DoDisableWaitForEFTTimer");
}

bool TCapiConnection::controlTimerActive() const
{
    return m_controlTimer && m_controlTimer->isActive();
}

bool TCapiConnection::waitForEFTTimerActive() const
{
    return m_waitForEFTTimer && m_waitForEFTTimer->isActive();
}

void TCapiConnection::ControlTimer()
{
    withContext("TCapiConnection.ControlTimer", [&] {
        if (m_blockCount == m_lastBlockCount) {
            Error(QStringLiteral("5 Minuten ohne Transfer"));
            dropCall();
        }
        m_lastBlockCount = m_blockCount;
    });
}

void TCapiConnection::WaitForEFTTimer()
{
    withContext("TCapiConnection.WaitForEFTTimer", [&] {
        Error(QStringLiteral("EFT-Verbindung hat seit 1 Minute nicht gestartet."));
        dropCall();
    });
}

// ---- events of the call handler --------------------------------------------------------------------------------

uint32_t TCapiConnection::CapiRing(TCapi20Handler *Sender, const TCallDaten &CallDaten)
{
    return withContext("TCapiConnection.CapiRing", [&]() -> uint32_t {
        const QString called = win::fromWin1252(CallDaten.CalledPartyNumber.mid(1));
        QString text = QStringLiteral("Anruf von ") + win::fromWin1252(CallDaten.CallingPartyNumber.mid(2)) +
                       QLatin1Char('(') + win::fromWin1252(CallDaten.CallingPartySubaddress) + QLatin1Char(')') +
                       QStringLiteral(" an ") + called + QStringLiteral(" : Service : ") +
                       QString::number(CallDaten.Service);
        uint32_t decision = 0;
        if (Sender->callState() != TCallState::NoCall) {
            decision = 3; // user busy
            text += QStringLiteral(" (busy_reject_call)");
        } else if (m_checkNumber && called != Sender->ownNumber()) {
            decision = 1; // ignore
            text += QStringLiteral(" (ignore_call)");
        } else if (m_connected) {
            decision = 1;
            text += QStringLiteral(", EFT-Verbindung bereits aktiv (ignore_call)");
        } else {
            text += QStringLiteral(" (accept_call)");
            DoEnableWaitForEFTTimer();
        }
        Log(text);
        return decision;
    });
}

void TCapiConnection::CapiDisconnect(TCapi20Handler *, uint32_t Grund)
{
    withContext("TCapiConnection.CapiDisconnect", [&] {
        if (Grund == ReasonOtherApplication)
            Log(QStringLiteral("Verbindung beendet. Grund: 13060 - Eine andere Anwendung hat den Anruf angenommen"));
        else
            Log(Format(QStringLiteral("Verbindung beendet. Grund: %d - %s"),
                       {int(Grund), TCapi20Handler::ReasonText(Grund)}));
        DoDisableControlTimer();
        DoDisableWaitForEFTTimer();
        if (!std::exchange(m_connected, false))
            return;
        if (m_fileRunning)
            failFileOnce(lineDroppedText());
        else if (CallDirection == 1 && !m_allDone)
            Error(QStringLiteral("Vorzeitiger Verbindungsabbau"));
        if (CallDirection != 1 && !Failed)
            Terminate();
    });
}

void TCapiConnection::CapiMessageDump(TCapi20Base *, uint32_t CommandID, uint32_t SubCommand, ReceiveDatenType &)
{
    // The pause per data message is the handler's data pause, taken on its wait thread (see Create).
    withContext("TCapiConnection.CapiMessageDump", [&] {
        if (CommandID != DataB3)
            Log(QStringLiteral("* ") + TCapi20Base::MessageName(CommandID, SubCommand));
    });
}

// ---- events of the Eurofile engine -----------------------------------------------------------------------------

bool TCapiConnection::EFTReqConnect(QObject *, const QString &Name, const QString &Passwd)
{
    return withContext("TCapiConnection.EFTReqConnect", [&] {
        // Without a configured password every log-in is refused: the empty pair would let anyone in.
        const QString password = m_engine->password();
        bool accept = !password.isEmpty() && Name == m_engine->userName() && Passwd == password;
        if (!password.isEmpty())
            Identify(Name, Passwd, accept);
        if (!accept)
            Log(QStringLiteral("Verbindung abgelehnt: Falsches Passwort."));
        return accept;
    });
}

void TCapiConnection::EFTConnect(QObject *)
{
    withContext("TCapiConnection.EFTConnect", [&] {
        m_connected = true;
        m_associated = true;
        DoDisableWaitForEFTTimer();
        Log(QStringLiteral("EFT-Verbindung aufgebaut mit Gegenstelle ") + m_engine->partnerAppName() +
            QLatin1Char(' ') + m_engine->assocParamA());
        m_allDone = false;
        Connect();
        if (m_engine->sessionRole() != 1)
            DoEnableControlTimer();
        else if (m_testMode)
            DoEFTSessionEnd();
        else // right after the log-in the engine is idle and the request short: it fails only with the
             // association, whose end reports itself (EFTDisconnect)
            (void)m_engine->GetDirectory(QStringLiteral("*"));
    });
}

void TCapiConnection::EFTDisconnect(QObject *)
{
    withContext("TCapiConnection.EFTDisconnect", [&] {
        m_connected = false;
        Log(QStringLiteral("EFT-Verbindung beendet."));
        Disconnect();
        if (CallDirection == 1) {
            // The partner ended the association (or refused the log-in) before the work was done: that is no
            // success.
            if (!m_allDone && !m_testMode && !Failed)
                Error(QStringLiteral("Vorzeitiger Verbindungsabbau"));
            Terminate();
            dropCall();
        } else if (Failed) {
            DoDisableControlTimer(); // a failed attempt: the connection waits for the next call
        } else {
            Terminate();
            const SteadyClock::time_point start = SteadyClock::now();
            while (m_handler->callDirection() != TCallDirection::None &&
                   SteadyClock::now() - start < std::chrono::seconds(m_settings.EndWait + 1)) {
                m_handler->ProcessMessages();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (m_handler->callDirection() != TCallDirection::None)
                dropCall();
        }
    });
}

QString TCapiConnection::EFTReqDirectory(QObject *, const QString &DirName, bool &)
{
    return withContext("TCapiConnection.EFTReqDirectory", [&] {
        QString dir = DirName;
        HomeDir(dir);
        Log(QStringLiteral("Verzeichnis-Request: '") + dir + QLatin1Char('\''));
        return dir.left(TEFTProtokoll::MaxDirName);
    });
}

void TCapiConnection::EFTDirReceived(QObject *)
{
    withContext("TCapiConnection.EFTDirReceived", [&] {
        Log(QStringLiteral("Verzeichnisinhalt empfangen."));
        if (m_engine->sessionRole() != 1)
            return;
        m_listPosition = 0;
        if (m_sendList.isEmpty())
            chooseNextFile();
        else
            saveFile(m_sendList.first());
    });
}

void TCapiConnection::saveFile(const QString &name)
{
    m_currentFile = name;
    m_fileFailed = false;
    const int32_t result = m_engine->SaveFile(name);
    // A store that did not start fails the file now (unless its abort was reported meanwhile), not after the
    // control timer.
    if (result != 0 && failFileOnce(QStringLiteral("Fehler ") + QString::number(result) +
                                    QStringLiteral(" beim Senden von Datei ") + name))
        DoEFTSessionEnd();
}

void TCapiConnection::chooseNextFile()
{
    const TDirList &list = m_engine->dirList();
    for (int32_t i = m_listPosition; i < list.Count(); ++i) {
        TDirEntry entry;
        list.Get(i, entry);
        if (!IsReceiveFile(entry.Name))
            continue;
        m_listPosition = i;
        m_currentFile = transferPath(entry.Name);
        m_fileFailed = false;
        const int32_t result = m_engine->LoadFile(entry.Name);
        if (result != 0 && failFileOnce(QStringLiteral("Fehler ") + QString::number(result) +
                                        QStringLiteral(" beim Empfangen von Datei ") + m_currentFile))
            DoEFTSessionEnd();
        return;
    }
    m_allDone = true;
    DoEFTSessionEnd();
    Terminate();
}

void TCapiConnection::startFile(const QString &name)
{
    m_currentFile = hasDirectory(name) ? name : transferPath(name);
    m_fileStart = Now();
    m_fileFailed = false;
    m_fileRunning = true;
}

bool TCapiConnection::failFileOnce(const QString &errorMsg)
{
    if (std::exchange(m_fileFailed, true))
        return false;
    Error(errorMsg);
    return true;
}

QString TCapiConnection::FileDoneText(const QString &what, TDateTime start, TDateTime end, quint32 size)
{
    const qint64 seconds = wholeSeconds(start, end);
    QString text = what + QString::number(seconds) + QStringLiteral(" Sek.");
    if (seconds > 0)
        text += Format(QStringLiteral(" (%d kbit/s)"), {qint64(size / 1024) * 8 / seconds});
    return text;
}

QString TCapiConnection::EFTPutFile(QObject *, const QString &FileName)
{
    return withContext("TCapiConnection.EFTPutFile", [&] {
        QString name = FileName;
        SendFilename(name);
        Log(QStringLiteral("Sende Datei ") + name + QStringLiteral(" ..."));
        StartSend(name);
        startFile(name);
        return name;
    });
}

QString TCapiConnection::EFTGetFile(QObject *, const QString &FileName)
{
    return withContext("TCapiConnection.EFTGetFile", [&] {
        // The server hears the partner's name; a fetch of the client reports its local file.
        QString name = hasDirectory(FileName) ? FileName : transferPath(FileName);
        ReceiveFilename(name);
        Log(QStringLiteral("Empfange Datei ") + FileName + QStringLiteral(" ..."));
        StartReceive(FileName);
        startFile(name);
        return name;
    });
}

void TCapiConnection::EFTBlockTransfer(QObject *)
{
    withContext("TCapiConnection.EFTBlockTransfer", [&] {
        ++m_blockCount; // from the largest value back to 0
        if (m_engine->direction() == 2)
            Progress(m_engine->bytesReceived(), m_engine->fileAttr().Size);
        else
            Progress(m_engine->bytesSent(), m_engine->sendFileSize());
    });
}

void TCapiConnection::EFTTransferAbort(QObject *, uint32_t Grund)
{
    withContext("TCapiConnection.EFTTransferAbort", [&] {
        // The end of the line reaches the engine as a transfer abort, and may reach CapiDisconnect first: either
        // way it is reported once, the same way.
        const QString text = Grund == ReasonConnectionEnded
                                 ? lineDroppedText()
                                 : QStringLiteral("Dateitransfer abgebrochen. Grund: ") + QString::number(Grund);
        if (failFileOnce(text))
            DoEFTSessionEnd();
    });
}

void TCapiConnection::EFTFileSend(QObject *, int32_t Result)
{
    withContext("TCapiConnection.EFTFileSend", [&] {
        m_fileRunning = false;
        if (Result != 0 || m_fileFailed) {
            if (failFileOnce(QStringLiteral("Fehler ") + QString::number(Result) +
                             QStringLiteral(" beim Senden von Datei ") + m_currentFile))
                DoEFTSessionEnd();
            return;
        }
        Log(FileDoneText(QStringLiteral("Datei gesendet; Dauer : "), m_fileStart, Now(), m_engine->sendFileSize()));
        EndSend();
        // The partner has the file (its last block was acknowledged once the file was complete there).
        const std::optional<QString> path = win::toLinuxPath(m_currentFile);
        if (!path || !QFile::remove(*path))
            Log(QStringLiteral("Fehler beim Löschen von ") + m_currentFile);
        if (m_engine->sessionRole() != 1)
            return;
        ++m_listPosition;
        if (m_listPosition < m_sendList.size()) {
            saveFile(m_sendList.at(m_listPosition));
        } else {
            m_listPosition = 0;
            chooseNextFile();
        }
    });
}

void TCapiConnection::EFTFileReceived(QObject *, int32_t Result)
{
    withContext("TCapiConnection.EFTFileReceived", [&] {
        m_fileRunning = false;
        if (Result != 0 || m_fileFailed) {
            // The engine writes under a temporary name: a failed file never appears under its own name, and an
            // older file of that name stays as it was.
            if (failFileOnce(QStringLiteral("Fehler ") + QString::number(Result) +
                             QStringLiteral(" beim Empfangen von Datei ") + m_currentFile))
                DoEFTSessionEnd();
            return;
        }
        Log(FileDoneText(QStringLiteral("Datei empfangen; Dauer : "), m_fileStart, Now(), m_engine->fileAttr().Size));
        EndReceive();
        if (m_engine->sessionRole() != 1)
            return;
        ++m_listPosition;
        chooseNextFile();
    });
}

// ---- the connection class --------------------------------------------------------------------------------------

namespace {

// Registered for the whole run of the program.
const struct CapiConnectionRegistration
{
    CapiConnectionRegistration() { TQORConnection::RegisterConnectionClass(connectionClass<TCapiConnection>()); }
    ~CapiConnectionRegistration() { TQORConnection::UnregisterConnectionClass(connectionClass<TCapiConnection>()); }
} capiConnectionRegistration;

} // namespace
