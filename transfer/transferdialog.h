// The transfer dialog: runs a connection's transfer in front of the user. Its form shows the file being sent
// or received, a gauge with the byte counts, whether a connection is up and a time-stamped log; the user may
// abort. Execute keeps the main thread with the connection until it has terminated or was aborted.
//
// States of the form during one Execute: Finished and HadError start false. OnTerminate and OnAbort set
// Finished, which ends Execute; OnError and OnAbort set HadError, and OnConnect clears it while the transfer
// runs (a failed attempt followed by a connection that works ends as a success). Aborted is set when the user
// confirms the abort; from then on the run counts as aborted, also when the transfer ended while the question
// was open. The result is !HadError && !Aborted.
// After a failed transfer WaitForClose keeps the window up until the user presses "Abbrechen - ESC" or
// closes it.
#pragma once

#include "general/screens/qorform.h"
#include "transfer/qorconnection.h"

#include <QPointer>

class QProgressBar;
class QTimer;
class TQORAttachLabel;
class TQORStdButton;
class TQORStdMemo;
class TQORStdPanel;

class TfrmTransfer : public TQORForm
{
    Q_OBJECT
public:
    explicit TfrmTransfer(QWidget *owner = nullptr);
    ~TfrmTransfer() override;

    TQORStdPanel *pnlOuter;
    TQORStdPanel *pnlInner;
    TQORAttachLabel *lblSendReceive;
    QProgressBar *gauProgress; // 0 .. 1000
    TQORAttachLabel *lblProgress;
    TQORAttachLabel *lblConnect;
    TQORStdMemo *Memo; // the log
    TQORStdButton *btnAbort;

    bool Finished = false; // the connection has terminated or was aborted
    bool HadError = false; // an error or an abort was reported
    bool MayClose = false; // the window may be closed
    TQORConnection *Connection() const { return m_connection; }
    // Points the connection's fifteen events at this form.
    void SetConnection(TQORConnection *connection);
    bool Waiting = false; // the transfer failed: the form waits for the user to close it
    bool Aborted = false; // the user confirmed the abort of this run

    // The dialog's events, called after the form's own handling with the connection's arguments.
    vcl::Event<TQORConnection::TFileEvent> OnStartSend{this};
    vcl::Event<TQORConnection::TNotifyEvent> OnEndSend{this};
    vcl::Event<TQORConnection::TFileEvent> OnStartReceive{this};
    vcl::Event<TQORConnection::TVarFileEvent> OnReceiveFilename{this};
    vcl::Event<TQORConnection::TVarFileEvent> OnSendFilename{this};
    vcl::Event<TQORConnection::TNotifyEvent> OnEndReceive{this};
    vcl::Event<TQORConnection::TNotifyEvent> OnConnect{this};
    vcl::Event<TQORConnection::TNotifyEvent> OnDisconnect{this};
    vcl::Event<TQORConnection::TProgressEvent> OnProgress{this};
    vcl::Event<TQORConnection::TErrorEvent> OnError{this};
    vcl::Event<TQORConnection::TNotifyEvent> OnAbort{this};
    vcl::Event<TQORConnection::TLogEvent> OnLog{this};
    vcl::Event<TQORConnection::TNotifyEvent> OnTerminate{this};
    vcl::Event<TQORConnection::TIdentifyEvent> OnIdentify{this};
    vcl::Event<TQORConnection::TVarFileEvent> OnHomeDir{this};

    // "Abbrechen - ESC": while waiting after a failure it ends the wait at once; otherwise it asks whether
    // to abort the transfer and, on "Ja", aborts the connection and the run.
    void btnAbortClick(QObject *sender);
    // An error that the owner of the dialog finds in the run, shown as the connection's errors are: an error
    // line in the log, and the run has failed.
    void ReportError(const QString &errorMsg);

protected:
    // Closing the window acts as the abort button; the window closes only after an abort was reported.
    void closeEvent(QCloseEvent *event) override;

private:
    void addLogLine(const QString &text);
    void clearFileDisplay();
    void startSend(QObject *sender, const QString &fileName);
    void startReceive(QObject *sender, const QString &fileName);
    void endSend(QObject *sender);
    void endReceive(QObject *sender);
    void connected(QObject *sender);
    void disconnected(QObject *sender);
    void progress(QObject *sender, quint32 bytesAct, quint32 bytesTotal);
    void error(QObject *sender, const QString &errorMsg);
    void log(QObject *sender, const QString &logMsg);
    void terminated(QObject *sender);
    void aborted(QObject *sender);

    QPointer<TQORConnection> m_connection;
};

class TTransferDialog : public QObject
{
    Q_OBJECT
    TfrmTransfer *m_form; // first: the events below refer into it
    QTimer *m_poll;       // wakes the wait of Execute now and then, for connections that work without events

public:
    explicit TTransferDialog(QObject *owner = nullptr);
    ~TTransferDialog() override;

    TfrmTransfer *Form() const { return m_form; }
    QString Caption() const;
    void setCaption(const QString &caption);
    TQORConnection *Connection() const;
    void setConnection(TQORConnection *connection);

    // Shows the form without modality; hides it.
    void Show();
    void Hide();
    // Runs the connection's transfer until it has terminated or was aborted; true when no error and no
    // abort was reported.
    bool Execute();
    // Whether the user aborted the last Execute.
    bool Aborted() const { return m_form->Aborted; }
    // An error of the run that its owner finds after Execute: an error line in the log (see the form).
    void ReportError(const QString &errorMsg) { m_form->ReportError(errorMsg); }
    // Keeps the application responsive until the user presses "Abbrechen - ESC" or closes the window.
    void WaitForClose();

    // The events live in the form.
    vcl::Event<TQORConnection::TFileEvent> &OnStartSend;
    vcl::Event<TQORConnection::TNotifyEvent> &OnEndSend;
    vcl::Event<TQORConnection::TFileEvent> &OnStartReceive;
    vcl::Event<TQORConnection::TVarFileEvent> &OnReceiveFilename;
    vcl::Event<TQORConnection::TVarFileEvent> &OnSendFilename;
    vcl::Event<TQORConnection::TNotifyEvent> &OnEndReceive;
    vcl::Event<TQORConnection::TNotifyEvent> &OnConnect;
    vcl::Event<TQORConnection::TNotifyEvent> &OnDisconnect;
    vcl::Event<TQORConnection::TProgressEvent> &OnProgress;
    vcl::Event<TQORConnection::TErrorEvent> &OnError;
    vcl::Event<TQORConnection::TNotifyEvent> &OnAbort;
    vcl::Event<TQORConnection::TLogEvent> &OnLog;
    vcl::Event<TQORConnection::TNotifyEvent> &OnTerminate;
    vcl::Event<TQORConnection::TIdentifyEvent> &OnIdentify;
    vcl::Event<TQORConnection::TVarFileEvent> &OnHomeDir;
};
