// TCapiConnection: the connection that moves whole files to and from a partner computer over ISDN. It owns a
// call handler (TCapi20Handler) with the Eurofile engine (TEFTProtokoll) attached to it and turns their events
// into the connection's events.
//
// Calling (CallDirection 1): dials the partner's number, logs in as Eurofile client, stores every file of the
// send list (the "TRANSFER" files that SendMasks select; a file stored completely is deleted here), then fetches
// the partner's files that ReceiveMasks accept, and ends the association. Waiting (any other direction): listens
// for calls of the Eurofile service, accepts a log-in with the configured user and password (never with an empty
// password) and serves the partner's requests from the "TRANSFER" directory. A failed attempt on the waiting side
// (a refused log-in, a dropped line) keeps it waiting for the next call; the run ends with the first association
// that ends without an error, or with Abort. A calling run fails when its association ends before its work is
// done.
//
// Threads. Everything runs on the main thread: the events of the call handler and of the engine, Transfer,
// Test, the waits (which keep processing events) and the timers. Only the handler's wait thread takes the
// driver's messages, and rests for DataPause after each data message (see TCapi20Base).
//
// Settings of section "ISDN" of the settings file: DataPause (ms the wait thread pauses per DATA_B3 message, 40),
// ControlTimer (s between the checks for blocks, 300), EftTimer (s an accepted call may go without an association,
// 60), EndWait (s to wait for the end of an association or a call, 16), WaitTime (ms the engine's client calls
// wait for an answer, 10000). The own station's and the partner's settings lists hold the rest (see
// capiconnection.cpp). The settings controls of the parameter page are built in capiconnectionconfig.cpp.
#pragma once

#include "general/foundation/datetime.h"
#include "transfer/isdn/capi20handler.h"
#include "transfer/qorconnection.h"

#include <QPointer>
#include <QStringList>

#include <array>
#include <chrono>
#include <memory>

class QTimer;
class TEFTProtokoll;
class TQORAttachLabel;

// The values of section "ISDN" of the settings file, read once per connection.
struct CapiConnectionSettings
{
    int DataPause = 40;     // ms per DATA_B3 message
    int ControlTimer = 300; // s
    int EftTimer = 60;      // s
    int EndWait = 16;       // s
    int WaitTime = 10000;   // ms

    static CapiConnectionSettings read();
};

class TCapiConnection : public TQORConnection
{
    Q_OBJECT
public:
    // The option groups of the settings page, and the description of one of its controls.
    enum class Group : int { Partner = 1, Dialling = 2, Incoming = 4 };
    struct ControlSpec;

    static QString GetConnectionType() { return QStringLiteral("CAPI"); }
    static bool ShowAllGroups() { return false; }

    TCapiConnection();
    ~TCapiConnection() override;

    // ---- the connection ----
    void ParameterChanged() override;
    void Synchronize(const std::function<void()> &method) override;
    void Transfer() override;
    void ProcessMessages() override;
    void Abort() override;
    // A line test: calling, asks for number, name and password first. True when an association came up.
    bool Test() override;
    QString GetDisplayName() override { return QStringLiteral("Isdn"); }
    // Reports as every connection does; a calling connection then ends its run.
    void Error(const QString &errorMsg) override;

    // ---- the settings page (capiconnectionconfig.cpp) ----
    // Option groups: 1 partner, 2 dialling, 4 incoming calls.
    void ConfigStart(QWidget *panel, int options) override;
    void ConfigChangeStart(int options) override;
    void ConfigChangeEnd(bool discard) override;
    bool ConfigValidate(bool silent) override;
    void ConfigEnd() override;

    // ---- events of the call handler ----
    // Logs the call and decides: 0 accept, 1 ignore, 3 busy.
    uint32_t CapiRing(TCapi20Handler *Sender, const TCallDaten &CallDaten);
    void CapiDisconnect(TCapi20Handler *Sender, uint32_t Grund);
    void CapiMessageDump(TCapi20Base *Sender, uint32_t CommandID, uint32_t SubCommand, ReceiveDatenType &Daten);

    // ---- events of the Eurofile engine ----
    bool EFTReqConnect(QObject *Sender, const QString &Name, const QString &Passwd);
    void EFTConnect(QObject *Sender);
    void EFTDisconnect(QObject *Sender);
    QString EFTReqDirectory(QObject *Sender, const QString &DirName, bool &ExtendetFlag);
    void EFTDirReceived(QObject *Sender);
    QString EFTPutFile(QObject *Sender, const QString &FileName);
    QString EFTGetFile(QObject *Sender, const QString &FileName);
    void EFTBlockTransfer(QObject *Sender);
    void EFTTransferAbort(QObject *Sender, uint32_t Grund);
    void EFTFileReceived(QObject *Sender, int32_t Result);
    void EFTFileSend(QObject *Sender, int32_t Result);

    // ---- timers: the events and their switches ----
    void ControlTimer();
    void WaitForEFTTimer();
    void DoEnableControlTimer();
    void DoDisableControlTimer();
    void DoEnableWaitForEFTTimer();
    void DoDisableWaitForEFTTimer();
    bool controlTimerActive() const;
    bool waitForEFTTimerActive() const;

    // Starts the end of the association and waits (processing messages) until it is over, EndWait seconds at
    // most.
    void DoEFTSessionEnd();
    // The digits of Text, in their order.
    static QString OhneSonderzeichen(const QString &Text);
    // The log line of a file done: `what`, the whole seconds from `start` to `end` and, when they are more than
    // 0, the rate of `size` bytes in kbit/s.
    static QString FileDoneText(const QString &what, TDateTime start, TDateTime end, quint32 size);

    TCapi20Handler *Handler() const { return m_handler.get(); }
    TEFTProtokoll *Engine() const { return m_engine.get(); }
    const CapiConnectionSettings &Settings() const { return m_settings; }
    bool isConnected() const { return m_connected; }

protected:
    void DoTerminate() override;

private:
    using SteadyClock = std::chrono::steady_clock;

    // The first steps of Transfer and Test; false when the handler could not register.
    bool registerAndConfigure();
    // The dialling attempts of a calling run; true when an association came up.
    bool dialAttempts(bool testing);
    void hangUp();
    // Hangs up where a failure has nothing to add.
    void dropCall();
    // Processes messages with a pause of 10 ms until `done`, the run is aborted or `seconds` whole seconds have
    // passed; true when `done`.
    bool waitUntil(const std::function<bool()> &done, int seconds);
    // Stores `name` on the partner; a store that does not start fails the file and ends the association.
    void saveFile(const QString &name);
    // Fetches the next of the partner's files that ReceiveMasks accept; with none left ends the run.
    void chooseNextFile();
    // The current file: `name` with the "TRANSFER" directory in front when it has none.
    void startFile(const QString &name);
    // Reports a transfer abort of the current file once; true when this call reported it.
    bool failFileOnce(const QString &errorMsg);
    void switchTimer(bool control, bool on, const char *context);

    // Panel.
    void fillControls();
    void storeControl(int index);
    bool validateControl(int index);
    void freeControls();

    std::unique_ptr<TCapi20Handler> m_handler;
    std::unique_ptr<TEFTProtokoll> m_engine;
    bool m_connected = false;
    TDateTime m_fileStart = 0;
    QString m_currentFile;
    int m_listPosition = 0;
    QStringList m_sendList;
    bool m_aborted = false;
    bool m_terminated = false; // the run has ended (OnTerminate)
    bool m_fileFailed = false;
    bool m_fileRunning = false; // a file is being sent or received
    bool m_allDone = false;
    QTimer *m_controlTimer = nullptr;
    QTimer *m_waitForEFTTimer = nullptr;
    quint32 m_lastBlockCount = 0;
    quint32 m_blockCount = 0;
    bool m_testMode = false;
    bool m_associated = false; // an association came up during the current dialling attempt
    bool m_checkNumber = false;
    CapiConnectionSettings m_settings;

    // The settings page: labels, input fields and check boxes in the order of controlSpecs().
    std::array<QPointer<QWidget>, 13> m_controls;
    std::array<QPointer<TQORAttachLabel>, 13> m_labels;
    bool m_pageBuilt = false;
    bool m_editing = false;
    int m_options = 0;
    int m_editable = 0;
};
