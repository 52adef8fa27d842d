// The file-transfer connection: what every connection shares, and the registry of connection classes.
//
// A concrete connection (the ISDN connection) implements the transfer, the polling of its work, a test run
// and its settings controls. The base holds the own station's and the partner's settings as two name=value
// lists, the two lists of file masks, and fifteen events through which a connection reports on its work.
//
// Invariants of the events:
//  1. Every event runs on the main thread. A raising operation (StartSend, Log, Error ...) may be called on
//     any thread of the connection; it hands its firing operation (DoStartSend, DoLog ...) to Synchronize,
//     which on a worker thread runs it on the main thread and waits for it.
//  2. The arguments travel with each call: two threads raising at once (the main thread and a worker thread
//     of the connection) never see each other's texts. In-out arguments come back to their own caller after
//     the event has run.
//  3. An exception thrown by a handler comes back through Synchronize to the raising call.
//  4. Failed is set by Error and cleared by Connect, from whichever thread raises them.
#pragma once

#include "general/filesystem/winfilesystem.h"
#include "platform/vcl/event.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QWidget;
class TQORConnection;

// Whether `name` matches the file mask: "*" any run of characters, "?" one character, "[a-c]" one character
// of a set ("[!a-c]" one outside it), letters compared without regard to case; "*.*" matches every name,
// with or without an extension.
bool MatchesMask(const QString &name, const QString &mask);

// A list of "name=value" entries with the class library's rules: names are looked up without regard to
// case (the first entry wins), a missing name reads as the empty string, and the whole list reads and
// writes as comma text. OnChange runs once after every change (once for a new comma text as a whole).
class NameValueList
{
public:
    int Count() const { return int(m_strings.size()); }
    const QStringList &Strings() const { return m_strings; }
    // The index of the entry named `name`, -1 when there is none.
    int IndexOfName(const QString &name) const;
    QString Values(const QString &name) const;
    // Sets the entry's value (added at the end when missing); the empty value deletes the entry.
    void SetValues(const QString &name, const QString &value);
    // The value as a decimal number; `missing` when the entry is missing or not a number.
    int IntegerValue(const QString &name, int missing) const;
    QString CommaText() const;
    void SetCommaText(const QString &text);
    void Clear();

    std::function<void()> OnChange;

private:
    void changed();

    QStringList m_strings;
};

// The class of a connection: its two class functions and its constructor.
struct TQORConnectionClass
{
    // The type word: the registry's key and the TYP of the class's records in the connection settings file.
    QString (*GetConnectionType)();
    // Whether the settings page offers every option group whatever the partner.
    bool (*ShowAllGroups)();
    std::unique_ptr<TQORConnection> (*Create)();
};

// The class of connection `C`, which declares `static QString GetConnectionType()` and
// `static bool ShowAllGroups()`.
template <class C> const TQORConnectionClass *connectionClass()
{
    static const TQORConnectionClass klass{&C::GetConnectionType, &C::ShowAllGroups,
                                           []() -> std::unique_ptr<TQORConnection> { return std::make_unique<C>(); }};
    return &klass;
}

class TQORConnection : public QObject
{
    Q_OBJECT
public:
    // The events of a connection; the sender is always the connection.
    using TNotifyEvent = void(QObject *sender);
    using TFileEvent = void(QObject *sender, const QString &fileName);
    using TVarFileEvent = void(QObject *sender, QString &fileName);
    using TErrorEvent = void(QObject *sender, const QString &errorMsg);
    using TProgressEvent = void(QObject *sender, quint32 bytesAct, quint32 bytesTotal);
    using TLogEvent = void(QObject *sender, const QString &logMsg);
    using TIdentifyEvent = void(QObject *sender, const QString &user, const QString &passwd, bool &accept);

    TQORConnection();
    ~TQORConnection() override;

    std::atomic<bool> Failed{false};
    QStringList ReceiveMasks; // masks of the partner's files to fetch
    QStringList SendMasks;    // masks of the names in the "TRANSFER" directory to send
    quint8 CallDirection = 0; // 1: this side calls the partner; 2: this side waits for the partner's call

    vcl::Event<TFileEvent> OnStartSend{this};
    vcl::Event<TNotifyEvent> OnEndSend{this};
    vcl::Event<TNotifyEvent> OnTerminate{this};
    vcl::Event<TFileEvent> OnStartReceive{this};
    vcl::Event<TVarFileEvent> OnReceiveFilename{this};
    vcl::Event<TVarFileEvent> OnSendFilename{this};
    vcl::Event<TNotifyEvent> OnEndReceive{this};
    vcl::Event<TNotifyEvent> OnConnect{this};
    vcl::Event<TNotifyEvent> OnDisconnect{this};
    vcl::Event<TErrorEvent> OnError{this};
    vcl::Event<TNotifyEvent> OnAbort{this};
    vcl::Event<TProgressEvent> OnProgress{this};
    vcl::Event<TLogEvent> OnLog{this};
    vcl::Event<TIdentifyEvent> OnIdentify{this};
    vcl::Event<TVarFileEvent> OnHomeDir{this};

    NameValueList OwnParams;     // the own station's settings (record "P" of the settings file)
    NameValueList PartnerParams; // the settings for the partner (record "A")

    // Called after every change of OwnParams or PartnerParams.
    virtual void ParameterChanged() {}
    // Runs `method` on the main thread: on another thread it waits for it there, on the main thread it is a
    // plain call. An exception of `method` comes back here.
    virtual void Synchronize(const std::function<void()> &method);
    // Starts the work: calling or waiting, sending and receiving.
    virtual void Transfer() = 0;
    // Processes pending work of the connection; the transfer dialog calls it until the connection has ended.
    virtual void ProcessMessages() = 0;
    // Raises OnAbort; a concrete connection stops its work first and then calls this.
    virtual void Abort();
    virtual bool Test() = 0;
    // Builds the settings controls of the option groups in `options` on `panel`.
    virtual void ConfigStart(QWidget *panel, int options) = 0;
    // Enables the controls of the option groups.
    virtual void ConfigChangeStart(int options) = 0;
    // Without `discard` stores the controls' values into the lists, else puts the lists' values back.
    virtual void ConfigChangeEnd(bool discard) = 0;
    virtual bool ConfigValidate(bool silent) = 0;
    // Removes the settings controls.
    virtual void ConfigEnd() = 0;
    virtual QString GetDisplayName() = 0;

    // Raising operations: callable from any thread of the connection.
    virtual void StartSend(const QString &fileName);
    void EndSend();
    virtual void StartReceive(const QString &fileName);
    void EndReceive();
    virtual void ReceiveFilename(QString &fileName);
    virtual void SendFilename(QString &fileName);
    virtual void Progress(quint32 bytesAct, quint32 bytesTotal);
    virtual void Terminate();
    virtual void Log(const QString &logMsg);
    virtual void Error(const QString &errorMsg);
    virtual void Connect();
    virtual void Disconnect();
    // Accept comes back in its in-out argument and as the result (unchanged without a handler).
    virtual bool Identify(const QString &user, const QString &passwd, bool &accept);
    virtual void HomeDir(QString &dir);

    // The full path of the first (next) file of the "TRANSFER" directory whose name matches a mask of
    // SendMasks; empty when there is none more. The search stays open until it is exhausted.
    QString GetFirstFile();
    QString GetNextFile();
    bool IsReceiveFile(const QString &name) const;
    static bool MatchesMaskList(const QStringList &masks, const QString &name);

    // The registry: type word to class. A second class with a registered word is ignored; unregistering
    // removes the class's entry (and nothing when its word belongs to another class or is unknown).
    static void RegisterConnectionClass(const TQORConnectionClass *klass);
    static void UnregisterConnectionClass(const TQORConnectionClass *klass);
    // The class registered under `type`, nullptr when none.
    static const TQORConnectionClass *RegisteredConnectionClass(const QString &type);

protected:
    // Firing operations: run on the main thread and call their event, when assigned, with the arguments.
    virtual void DoTerminate();
    virtual void DoLog(const QString &logMsg);
    virtual void DoError(const QString &errorMsg);
    virtual void DoAbort();
    virtual void DoConnect();
    virtual void DoDisconnect();
    virtual void DoStartSend(const QString &fileName);
    virtual void DoEndSend();
    virtual void DoStartReceive(const QString &fileName);
    virtual void DoReceiveFilename(QString &fileName);
    virtual void DoSendFilename(QString &fileName);
    virtual void DoEndReceive();
    virtual void DoProgress(quint32 bytesAct, quint32 bytesTotal);
    virtual void DoIdentify(const QString &user, const QString &passwd, bool &accept);
    virtual void DoHomeDir(QString &dir);

private:
    QString nextMatchingFile();

    QList<FoundFile> m_search; // the open search of GetFirstFile and GetNextFile
    qsizetype m_searchIndex = -1;
};
