// The one message and error service of the system (GlobalInfo) and the exception convention that every
// class follows.
//
// A message is a group and a number with a file text and a status pair. The service keeps the most severe
// pending message; while one is pending every context that the failure passes through is appended to a
// trace (at most 20 entries, an immediate repeat skipped). Reporting shows the message through the
// presenter, writes it to standard error in batch mode ("QORBATCHMODE" set and not empty) and to an
// optional protocol stream, then clears it; raising throws EQORException and keeps it.
//
// Every public method whose failure matters runs its body through withContext("TClass.Method", ...):
// any exception is handed to HandleException with that context and comes out as EQORException while the
// service holds the message. Destructors and clean-up use withContextNoRaise, one step at a time.
#pragma once

#include "general/foundation/exception.h"
#include "general/foundation/format.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <functional>
#include <type_traits>

class QIODevice;
class TQORInfo;

// Message types: index into the type table (name, severity, colour).
enum : quint8 {
    MeldungsTypNone = 0,
    MeldungsTypHinweis = 1,
    MeldungsTypFrage = 2,
    MeldungsTypWarnung = 3,
    MeldungsTypFehler = 4,
};
// "NONE", "Hinweis", "Frage", "Warnung", "Fehler"; the dialog caption of a type.
QString MeldungsTypName(quint8 typ);
// 2, 0, 1, 1, 2.
quint8 MeldungsTypSeverity(quint8 typ);
// The background colour of a type from the look settings, looked up once and cached.
QColor MeldungsTypFarbe(quint8 typ);
// Where MeldungsTypFarbe looks the colours up (the look settings install theirs at start); without one
// the built-in defaults of the message colours are used. Clears the cache.
void setMeldungsTypColourLookup(std::function<QColor(quint8 typ)> lookup);

// The resolver of message texts and types that the program installs. Not owned by the service.
class TQORInfoMeldungen
{
public:
    virtual ~TQORInfoMeldungen() = default;
    // The Format pattern of the message.
    virtual QString GetMeldungText(qint32 number, const QString &group) = 0;
    // The type 0..4 of the message.
    virtual quint8 GetMeldungTyp(qint32 number, const QString &group) = 0;
};

// An owned copy of a list of Format parameters.
class TVariableArray
{
public:
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }
    void SetAll(const FormatArgs &params) { m_items = params; }
    // Both grow the list up to `index`, filling new entries with the integer 0.
    void SetItem(int index, const FormatArg &value);
    const FormatArg &GetItem(int index);
    const FormatArgs &AsArray() const { return m_items; }

private:
    FormatArgs m_items;
};

// The exception that carries the pending message of the service. Its text is
// "QOR-Exception: %s.%d\r\nDatei: %s\r\nStatus: %d/%d" of the message at the moment it is created.
class EQORException : public Exception
{
public:
    explicit EQORException(TQORInfo *info);
    TQORInfo *Info() const { return m_info; }
    QString className() const override { return QStringLiteral("EQORException"); }

private:
    TQORInfo *m_info;
};

class TQORInfo
{
public:
    // Create: the program name goes into protocol headers and batch records; resolver and protocol
    // stream are not owned and may be null.
    TQORInfo(const QString &progName, TQORInfoMeldungen *meldungen = nullptr, QIODevice *protokoll = nullptr);
    // Destroy: reports a still pending message, then closes the protocol.
    ~TQORInfo();
    TQORInfo(const TQORInfo &) = delete;
    TQORInfo &operator=(const TQORInfo &) = delete;

    void SetMeldungen(TQORInfoMeldungen *meldungen);
    TQORInfoMeldungen *Meldungen() const { return m_meldungen; }
    // The protocol stream (not owned; a QFileDevice is flushed after every line) and its name; the name
    // "TMP" switches on TMP mode.
    void SetProtokoll(QIODevice *protokoll, const QString &name);
    QIODevice *Protokoll() const { return m_protokoll; }
    void SetProgName(const QString &progName);
    const QString &ProgName() const { return m_progName; }

    // Recording.
    bool IsEmpty() const;
    void Clear();
    void AddContext(const QString &context, qint32 number = 0, const QString &group = QString(),
                    const QString &file = QString(), qint32 status = 0, qint32 subStatus = 0);
    // The context "%s[%s]" with the data area's name (its objectName) when it has one.
    void AddContextBereich(const QString &context, const QObject *dataBereich);
    // The first parameters and the first anchors stay; a more severe message that replaces the pending
    // one starts without any.
    void SetParams(const FormatArgs &params, QWidget *anchorForm = nullptr, QWidget *anchorControl = nullptr);
    void CheckRaise(const QString &context, qint32 number = 0, const QString &group = QString(),
                    const QString &file = QString(), qint32 status = 0, qint32 subStatus = 0);
    void CheckRaiseParams(const QString &context, const FormatArgs &params, QWidget *anchorForm, QWidget *anchorControl,
                          qint32 number = 0, const QString &group = QString(), const QString &file = QString(),
                          qint32 status = 0, qint32 subStatus = 0);
    void ClearIfMatches(qint32 number = 0, const QString &group = QString(), const QString &file = QString(),
                        qint32 status = 0, qint32 subStatus = 0);
    // The standard exception hook; acts on GlobalInfo. An EQORException only extends the trace; any other
    // exception becomes "APPLICAT" 1000 with its class name, address and text. With `reraise` set and a
    // message pending, a new EQORException is thrown.
    void HandleException(const QString &context, const std::exception &exception, bool reraise);
    void HandleException(const QString &context, std::exception_ptr exception, bool reraise);
    QString GetMessageText() const;
    // A separate start-up slot, filled only once (by the settings file at start); not part of any instance.
    static void SetStartMeldung(const QString &context, qint32 number = 0, const QString &group = QString(),
                                const QString &file = QString(), qint32 status = 0, qint32 subStatus = 0);

    // Reporting; each returns the modal result, 0 when no dialog was shown.
    int ShowMeldung(int code);
    int ShowMeldung(int code, qint32 number, const QString &group, const QString &file = QString(), qint32 status = 0,
                    qint32 subStatus = 0);
    int ShowMeldung(int code, const FormatArgs &params, QWidget *anchorForm, QWidget *anchorControl, qint32 number,
                    const QString &group, const QString &file = QString(), qint32 status = 0, qint32 subStatus = 0);
    int ShowMeldungOhneStatus(int code);
    int ShowMeldungOhneStatus(int code, const FormatArgs &params, QWidget *anchorForm, QWidget *anchorControl,
                              qint32 number, const QString &group, const QString &file = QString(), qint32 status = 0,
                              qint32 subStatus = 0);

    // The pending message.
    quint8 Severity() const { return m_severity; }
    qint32 Number() const { return m_number; }
    const QString &Group() const { return m_group; }
    const QString &File() const { return m_file; }
    qint32 Status() const { return m_status; }
    qint32 SubStatus() const { return m_subStatus; }
    const QString &Text() const { return m_text; }
    quint8 Typ() const { return m_typ; }
    const QStringList &Trace() const { return m_trace; }
    const TVariableArray &Params() const { return m_params; }
    QWidget *AnchorForm() const { return m_anchorForm; }
    QWidget *AnchorControl() const { return m_anchorControl; }
    bool TmpMode() const { return m_tmpMode; }
    const QString &ProtokollPrefix() const { return m_prefix; }

    // Fired when the user answers with "zu QOR".
    std::function<void(TQORInfo *sender)> OnSendMeldung;

    // Program end: with a message still pending, the plain "Design-Fehler" box with text and trace (in
    // batch mode written to standard error instead).
    void ShowDesignFehler();

private:
    void ResolveMeldung();
    QString dialogFileText() const;
    int present(const QString &text, int code);
    int DoShowMeldung(int code);
    int DoShowMeldungOhneStatus(int code);
    void writeBatchRecord();
    void ProtokollZeile(const QString &text, int mark);
    void Trennlinie(int mark);
    void ProtokollKopf(const QString &text, int kind);
    void ProtokollEintrag(const QString &text);
    void ProtokollMeldung();
    void ProtokollAntwort(int answer);
    void writeProtokoll(const QString &text);

    quint8 m_severity = 0;
    qint32 m_number = 0;
    QString m_group;
    QString m_file;
    qint32 m_status = 0;
    qint32 m_subStatus = 0;
    TQORInfoMeldungen *m_meldungen = nullptr;
    QIODevice *m_protokoll = nullptr;
    bool m_tmpMode = false;
    QString m_prefix;
    QStringList m_trace;
    QString m_progName;
    QString m_text;
    quint8 m_typ = 0;
    TVariableArray m_params;
    QPointer<QWidget> m_anchorForm;
    QPointer<QWidget> m_anchorControl;
    bool m_ending = false; // being destroyed: in batch mode nothing may wait for an answer
};

// The one instance; exists between startMessageService() and stopMessageService().
extern TQORInfo *GlobalInfo;

// Start: creates GlobalInfo with the program name "Designer". Stop: shows the "Design-Fehler" box when a
// message is still pending, then destroys GlobalInfo (which reports the message once more).
void startMessageService();
void stopMessageService();

// True when "QORBATCHMODE" is set and not empty (read on every call).
bool isBatchMode();

// The start-up slot of SetStartMeldung.
struct StartMeldung
{
    QString context;
    qint32 number = 0;
    QString group;
    QString file;
    qint32 status = 0;
    qint32 subStatus = 0;
};
const StartMeldung &startMeldung();
void clearStartMeldung();

// The exception convention. Runs `body`; any exception goes to GlobalInfo->HandleException(context, ...,
// reraise=true); without a message service the exception passes unchanged. When nothing is pending
// afterwards (an EQORException whose message was already reported) the call returns normally, with a
// default value.
template <class F> auto withContext(const char *context, F &&body) -> decltype(body())
{
    using R = decltype(body());
    try {
        return body();
    } catch (...) {
        if (!GlobalInfo)
            throw; // before start-up or after the end nothing can record the failure
        GlobalInfo->HandleException(QString::fromUtf8(context), std::current_exception(), /*reraise=*/true);
    }
    if constexpr (!std::is_void_v<R>)
        return R{};
}

// The same for destructors and clean-up steps: the failure is recorded, nothing is raised. Returns
// whether the body ran without an exception.
template <class F> bool withContextNoRaise(const char *context, F &&body)
{
    try {
        body();
        return true;
    } catch (...) {
        if (GlobalInfo)
            GlobalInfo->HandleException(QString::fromUtf8(context), std::current_exception(), /*reraise=*/false);
    }
    return false;
}
