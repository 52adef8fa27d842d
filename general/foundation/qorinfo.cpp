// The message and error service.
#include "general/foundation/qorinfo.h"

#include "general/foundation/datetime.h"
#include "general/foundation/messagepresenter.h"
#include "platform/win/winpath.h"

#include <QFileDevice>
#include <QIODevice>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

TQORInfo *GlobalInfo = nullptr;

namespace {

constexpr int MaxTraceEntries = 20;
constexpr int MaxTypIndex = MeldungsTypFehler;

const char16_t *const TypNames[] = {u"NONE", u"Hinweis", u"Frage", u"Warnung", u"Fehler"};
const quint8 TypSeverities[] = {2, 0, 1, 1, 2};

struct TypColours
{
    std::function<QColor(quint8)> lookup;
    bool cached = false;
    QColor colours[MaxTypIndex + 1];
};

TypColours &typColours()
{
    static TypColours colours;
    return colours;
}

// Built-in defaults of the message colours (the look settings' "Fehlermeldungen Hintergrund" etc.).
QColor defaultTypColour(quint8 typ)
{
    switch (typ) {
    case MeldungsTypHinweis:
        return QColor(0x9B, 0xEB, 0x9B);
    case MeldungsTypFrage:
        return QColor(0xFA, 0x9B, 0x9B);
    case MeldungsTypWarnung:
        return QColor(0x82, 0xBE, 0xF0);
    default:
        return QColor(0xFF, 0x64, 0x64);
    }
}

StartMeldung &startSlot()
{
    static StartMeldung slot;
    return slot;
}

quint8 validTyp(quint8 typ)
{
    typ &= 0x7F;
    return typ > MaxTypIndex ? quint8(MeldungsTypFehler) : typ;
}

QString timeStamp()
{
    return FormatDateTime(QStringLiteral("yyymmdd hhnnss"), Now());
}

QString demangled(const char *name)
{
    int status = 0;
    char *plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    QString result = QString::fromUtf8(status == 0 && plain ? plain : name);
    std::free(plain);
    return result;
}

void writeStdErr(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // A failure to write is of no consequence here.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

QString paramAsText(const FormatArg &p)
{
    switch (p.kind()) {
    case FormatArg::Integer:
        return QString::number(p.toInteger());
    case FormatArg::Int64:
        return QString::number(p.toInt64());
    case FormatArg::Boolean:
        return p.toBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    case FormatArg::Char:
        return QString(p.toChar());
    case FormatArg::Extended:
        return FloatToStr(p.toExtended());
    case FormatArg::String:
        return p.toString();
    case FormatArg::Pointer:
        break;
    }
    return QStringLiteral("<Unbekannter Parameter>");
}

} // namespace

QString MeldungsTypName(quint8 typ)
{
    return QString::fromUtf16(TypNames[validTyp(typ)]);
}

quint8 MeldungsTypSeverity(quint8 typ)
{
    return TypSeverities[validTyp(typ)];
}

QColor MeldungsTypFarbe(quint8 typ)
{
    TypColours &c = typColours();
    if (!c.cached) {
        for (quint8 t = 0; t <= MaxTypIndex; ++t)
            c.colours[t] = c.lookup ? c.lookup(t) : defaultTypColour(t);
        c.cached = true;
    }
    return c.colours[validTyp(typ)];
}

void setMeldungsTypColourLookup(std::function<QColor(quint8 typ)> lookup)
{
    typColours().lookup = std::move(lookup);
    typColours().cached = false;
}

bool isBatchMode()
{
    return !qEnvironmentVariableIsEmpty("QORBATCHMODE");
}

const StartMeldung &startMeldung()
{
    return startSlot();
}

void clearStartMeldung()
{
    startSlot() = StartMeldung();
}

// ---------------------------------------------------------------------------------------------------------

void TVariableArray::SetItem(int index, const FormatArg &value)
{
    if (index < 0)
        return;
    while (int(m_items.size()) <= index)
        m_items.emplace_back(0);
    m_items[size_t(index)] = value;
}

const FormatArg &TVariableArray::GetItem(int index)
{
    static const FormatArg none(0);
    if (index < 0)
        return none;
    while (int(m_items.size()) <= index)
        m_items.emplace_back(0);
    return m_items[size_t(index)];
}

EQORException::EQORException(TQORInfo *info)
    : Exception(Format(QStringLiteral("QOR-Exception: %s.%d\r\nDatei: %s\r\nStatus: %d/%d"),
                       {info->Group(), info->Number(), info->File(), info->Status(), info->SubStatus()})),
      m_info(info)
{
}

// ---------------------------------------------------------------------------------------------------------

TQORInfo::TQORInfo(const QString &progName, TQORInfoMeldungen *meldungen, QIODevice *protokoll)
{
    m_trace.reserve(MaxTraceEntries);
    SetMeldungen(meldungen);
    Clear();
    m_tmpMode = false;
    m_prefix.clear();
    SetProtokoll(protokoll, QString());
    SetProgName(progName);
}

TQORInfo::~TQORInfo()
{
    m_ending = true;
    ShowMeldung(0);
    ProtokollZeile(QString(), 1);
    ProtokollKopf(QStringLiteral("Protokollende"), 3);
}

void TQORInfo::SetMeldungen(TQORInfoMeldungen *meldungen)
{
    if (meldungen == m_meldungen)
        return;
    m_meldungen = meldungen;
    ResolveMeldung();
}

void TQORInfo::SetProtokoll(QIODevice *protokoll, const QString &name)
{
    const QString upper = name.toUpper();
    if (protokoll != m_protokoll) {
        if (!m_progName.isEmpty()) {
            ProtokollZeile(QString(), 1);
            ProtokollKopf(QStringLiteral("Protokollende"), m_tmpMode ? 2 : 3);
        }
        m_protokoll = protokoll;
        m_prefix = upper + QStringLiteral(": ");
        if (!m_progName.isEmpty()) {
            ProtokollZeile(QString(), 1);
            ProtokollKopf(QStringLiteral("Protokollstart"), upper == QLatin1String("TMP") ? 0 : 3);
        }
    }
    m_tmpMode = upper == QLatin1String("TMP");
}

void TQORInfo::SetProgName(const QString &progName)
{
    if (progName == m_progName)
        return;
    m_progName = progName;
    ProtokollZeile(QString(), 1);
    ProtokollKopf(QStringLiteral("Protokollstart"), 3);
}

bool TQORInfo::IsEmpty() const
{
    return m_number == 0 && m_group.isEmpty() && m_status == 0;
}

void TQORInfo::Clear()
{
    m_severity = 0;
    m_number = 0;
    m_group.clear();
    m_file.clear();
    m_status = 0;
    m_subStatus = 0;
    m_trace.clear();
    m_params.Clear();
    ResolveMeldung();
}

void TQORInfo::ResolveMeldung()
{
    if (IsEmpty()) {
        m_text.clear();
        m_typ = 0;
    } else if (m_meldungen) {
        m_text = m_meldungen->GetMeldungText(m_number, m_group);
        m_typ = validTyp(m_meldungen->GetMeldungTyp(m_number, m_group));
    } else {
        m_text = m_group + u'.' + QString::number(m_number);
        m_typ = MeldungsTypFehler;
    }
    m_anchorForm = nullptr;
    m_anchorControl = nullptr;
}

void TQORInfo::AddContext(const QString &context, qint32 number, const QString &group, const QString &file,
                          qint32 status, qint32 subStatus)
{
    if (number != 0 || !group.isEmpty() || status != 0) {
        const quint8 severity =
            m_meldungen ? MeldungsTypSeverity(m_meldungen->GetMeldungTyp(number, group)) : quint8(2);
        if (severity > m_severity || IsEmpty()) {
            m_severity = severity;
            m_number = number;
            m_group = group;
            m_file = file;
            m_status = status;
            m_subStatus = subStatus;
            m_params.Clear(); // the replaced message's parameters would format the new text wrongly
            ResolveMeldung();
        }
    }
    if (IsEmpty())
        return;
    if (m_trace.size() >= MaxTraceEntries || (!m_trace.isEmpty() && m_trace.last() == context))
        return;
    m_trace.append(context);
}

void TQORInfo::AddContextBereich(const QString &context, const QObject *dataBereich)
{
    if (IsEmpty())
        return;
    if (dataBereich && !dataBereich->objectName().isEmpty())
        AddContext(Format(QStringLiteral("%s[%s]"), {context, dataBereich->objectName()}));
    else
        AddContext(context);
}

void TQORInfo::SetParams(const FormatArgs &params, QWidget *anchorForm, QWidget *anchorControl)
{
    if (m_params.Count() == 0)
        m_params.SetAll(params);
    if (!m_anchorForm && !m_anchorControl) {
        m_anchorForm = anchorForm;
        m_anchorControl = anchorControl;
    }
}

void TQORInfo::CheckRaise(const QString &context, qint32 number, const QString &group, const QString &file,
                          qint32 status, qint32 subStatus)
{
    if (!context.isEmpty())
        AddContext(context, number, group, file, status, subStatus);
    if (!IsEmpty())
        throw EQORException(this);
}

void TQORInfo::CheckRaiseParams(const QString &context, const FormatArgs &params, QWidget *anchorForm,
                                QWidget *anchorControl, qint32 number, const QString &group, const QString &file,
                                qint32 status, qint32 subStatus)
{
    if (!context.isEmpty())
        AddContext(context, number, group, file, status, subStatus);
    if (IsEmpty())
        return;
    SetParams(params, anchorForm, anchorControl);
    throw EQORException(this);
}

void TQORInfo::ClearIfMatches(qint32 number, const QString &group, const QString &file, qint32 status, qint32 subStatus)
{
    if (number != 0 && number != m_number)
        return;
    if (!group.isEmpty() && group != m_group)
        return;
    if (!file.isEmpty() && file != m_file)
        return;
    if (status != 0 && status != m_status)
        return;
    if (subStatus != 0 && subStatus != m_subStatus)
        return;
    Clear();
}

void TQORInfo::HandleException(const QString &context, const std::exception &exception, bool reraise)
{
    TQORInfo *info = GlobalInfo ? GlobalInfo : this;
    if (dynamic_cast<const EQORException *>(&exception)) {
        info->AddContext(context);
    } else {
        info->AddContext(context, 1000, QStringLiteral("APPLICAT"));
        const auto *own = dynamic_cast<const Exception *>(&exception);
        const QString className = own ? own->className() : demangled(typeid(exception).name());
        const QString text = own ? own->message() : QString::fromLocal8Bit(exception.what());
        info->SetParams({className, static_cast<const void *>(&exception), text});
    }
    if (reraise && !info->IsEmpty())
        throw EQORException(info);
}

void TQORInfo::HandleException(const QString &context, std::exception_ptr exception, bool reraise)
{
    if (!exception)
        return;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception &e) {
        HandleException(context, e, reraise);
        return;
    } catch (...) {
        // Not derived from std::exception: only its type is known.
        const std::type_info *type = abi::__cxa_current_exception_type();
        TQORInfo *info = GlobalInfo ? GlobalInfo : this;
        info->AddContext(context, 1000, QStringLiteral("APPLICAT"));
        info->SetParams({type ? demangled(type->name()) : QStringLiteral("?"), nullptr, QString()});
        if (reraise && !info->IsEmpty())
            throw EQORException(info);
    }
}

QString TQORInfo::GetMessageText() const
{
    try {
        if (m_params.Count() == 0)
            return m_text;
        try {
            return Format(m_text, m_params.AsArray());
        } catch (const EConvertError &) {
            QString s = m_text;
            for (const FormatArg &p : m_params.AsArray())
                s += QStringLiteral("\r\n") + paramAsText(p);
            return s;
        }
    } catch (...) {
        return QStringLiteral("###Fehler beim formatieren der Meldung###");
    }
}

void TQORInfo::SetStartMeldung(const QString &context, qint32 number, const QString &group, const QString &file,
                               qint32 status, qint32 subStatus)
{
    StartMeldung &slot = startSlot();
    if (number == 0 && group.isEmpty() && status == 0)
        return;
    if (slot.number != 0 || !slot.group.isEmpty() || slot.status != 0)
        return;
    slot = StartMeldung{context, number, group, file, status, subStatus};
}

// ---------------------------------------------------------------------------------------------------------
// Reporting.

int TQORInfo::ShowMeldung(int code)
{
    if (IsEmpty()) {
        Clear();
        return 0;
    }
    // At program end an unattended run gets on standard error what it would otherwise be asked.
    if (isBatchMode() && (m_typ == MeldungsTypFehler || (m_ending && m_typ == MeldungsTypFrage)))
        writeBatchRecord();
    ProtokollMeldung();
    if (code == 0 && m_typ == MeldungsTypFehler && OnSendMeldung)
        code = 32;
    const int answer = DoShowMeldung(code);
    ProtokollAntwort(answer);
    Clear();
    return answer;
}

int TQORInfo::ShowMeldung(int code, qint32 number, const QString &group, const QString &file, qint32 status,
                          qint32 subStatus)
{
    AddContext(QStringLiteral("TQORInfo.ShowMeldung"), number, group, file, status, subStatus);
    return ShowMeldung(code);
}

int TQORInfo::ShowMeldung(int code, const FormatArgs &params, QWidget *anchorForm, QWidget *anchorControl,
                          qint32 number, const QString &group, const QString &file, qint32 status, qint32 subStatus)
{
    AddContext(QStringLiteral("TQORInfo.ShowMeldung"), number, group, file, status, subStatus);
    SetParams(params, anchorForm, anchorControl);
    return ShowMeldung(code);
}

int TQORInfo::ShowMeldungOhneStatus(int code)
{
    if (IsEmpty()) {
        Clear();
        return 0;
    }
    ProtokollMeldung();
    const int answer = DoShowMeldungOhneStatus(code);
    ProtokollAntwort(answer);
    Clear();
    return answer;
}

int TQORInfo::ShowMeldungOhneStatus(int code, const FormatArgs &params, QWidget *anchorForm, QWidget *anchorControl,
                                    qint32 number, const QString &group, const QString &file, qint32 status,
                                    qint32 subStatus)
{
    AddContext(QStringLiteral("TQORInfo.ShowMeldung"), number, group, file, status, subStatus);
    SetParams(params, anchorForm, anchorControl);
    return ShowMeldungOhneStatus(code);
}

QString TQORInfo::dialogFileText() const
{
    if (m_file.startsWith(u'#'))
        return m_file.mid(1);
    return win::extractFileName(m_file);
}

int TQORInfo::present(const QString &text, int code)
{
    const MessageRequest request{text,         MeldungsTypName(m_typ), code,    MeldungsTypFarbe(m_typ),
                                 m_anchorForm, m_anchorControl,        m_group, m_number,
                                 m_typ};
    return messagePresenter().showMessage(request);
}

int TQORInfo::DoShowMeldung(int code)
{
    if (isBatchMode() && (m_typ != MeldungsTypFrage || m_ending))
        return 0;
    QString text = GetMessageText();
    if (!m_file.isEmpty())
        text += QStringLiteral("\r\nDatei: ") + dialogFileText();
    if (m_status != 0 || m_subStatus != 0)
        text += Format(QStringLiteral("\r\nStatus: %d/%d"), {m_status, m_subStatus});
    const int answer = present(text, code);
    if (answer == mrZuQor && OnSendMeldung)
        OnSendMeldung(this);
    return answer;
}

int TQORInfo::DoShowMeldungOhneStatus(int code)
{
    QString text = GetMessageText();
    if (!m_file.isEmpty())
        text += QStringLiteral("\r\nDatei: ") + dialogFileText();
    return present(text, code);
}

void TQORInfo::writeBatchRecord()
{
    writeStdErr(timeStamp() + u' ' + m_progName + QStringLiteral("\r\n") +
                Format(QStringLiteral("%s-Meldung: %s.%d"), {MeldungsTypName(m_typ), m_group, m_number}) +
                QStringLiteral("\r\n\r\n") + CommaText(m_trace) + QStringLiteral("\r\n\r\n") + GetMessageText() +
                QStringLiteral("\r\n"));
}

void TQORInfo::ShowDesignFehler()
{
    if (IsEmpty())
        return;
    const QString text = GetMessageText() + QStringLiteral("\r\n") + m_trace.join(QStringLiteral("\r\n"));
    if (isBatchMode()) {
        // An unattended run must not wait for a box nobody can close.
        writeStdErr(QStringLiteral("Design-Fehler\r\n") + text + QStringLiteral("\r\n"));
        return;
    }
    messagePresenter().showPlainMessage(QStringLiteral("Design-Fehler"), text);
}

// ---------------------------------------------------------------------------------------------------------
// Protocol.

void TQORInfo::writeProtokoll(const QString &text)
{
    if (!m_protokoll)
        return;
    m_protokoll->write(text.toUtf8());
    if (auto *file = qobject_cast<QFileDevice *>(m_protokoll))
        file->flush();
}

void TQORInfo::ProtokollZeile(const QString &text, int mark)
{
    if (!m_protokoll)
        return;
    QString line = m_prefix;
    QString trimmed = text;
    while (trimmed.endsWith(u' '))
        trimmed.chop(1);
    if (!trimmed.isEmpty()) {
        if (mark == 0)
            line += QStringLiteral("<< ");
        else if (mark == 1)
            line += QStringLiteral("   ");
        else if (mark == 2)
            line += QStringLiteral(">> ");
        line += text;
    } else if (mark == 0) {
        line += QStringLiteral("<< ");
    } else if (mark == 2) {
        line += QStringLiteral(">> ");
    }
    writeProtokoll(line + QStringLiteral("\r\n"));
}

void TQORInfo::Trennlinie(int mark)
{
    ProtokollZeile(QString(63, u'-'), mark);
}

void TQORInfo::ProtokollKopf(const QString &text, int kind)
{
    if (!m_protokoll)
        return;
    static const int marks[4][2] = {{0, 1}, {1, 1}, {1, 2}, {0, 2}};
    const int k = (kind >= 0 && kind <= 3) ? kind : 3;
    Trennlinie(marks[k][0]);
    writeProtokoll(m_prefix + QStringLiteral("## ") + timeStamp() + u' ' + m_progName + u' ' + text +
                   QStringLiteral("\r\n"));
    Trennlinie(marks[k][1]);
}

void TQORInfo::ProtokollEintrag(const QString &text)
{
    if (!m_protokoll)
        return;
    writeProtokoll(m_prefix + QStringLiteral("## ") + timeStamp() + u' ' + text + QStringLiteral("\r\n"));
}

void TQORInfo::ProtokollMeldung()
{
    if (!m_protokoll)
        return;
    ProtokollZeile(QString(), 1);
    ProtokollKopf(Format(QStringLiteral("%s-Meldung: %s.%d"), {MeldungsTypName(m_typ), m_group, m_number}),
                  m_tmpMode ? 1 : 0);
    ProtokollZeile(QStringLiteral("   ") + CommaText(m_trace), 1);
    Trennlinie(1);
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = GetMessageText().split(lineBreak);
    for (const QString &line : lines)
        ProtokollZeile(QStringLiteral("   ") + line, 1);
    bool fileLine = false;
    if (!m_file.isEmpty()) {
        Trennlinie(1);
        ProtokollZeile(QStringLiteral("   Datei: ") + m_file, 1);
        fileLine = true;
    }
    if (m_status != 0 || m_subStatus != 0) {
        if (!fileLine)
            Trennlinie(1);
        ProtokollZeile(Format(QStringLiteral("   Status: %d/%d"), {m_status, m_subStatus}), 1);
    }
    Trennlinie(1);
}

void TQORInfo::ProtokollAntwort(int answer)
{
    if (!m_protokoll)
        return;
    QString name;
    switch (answer) {
    case mrOk:
        name = QStringLiteral("Ok");
        break;
    case mrCancel:
        name = QStringLiteral("Abbrechen");
        break;
    case mrRetry:
        name = QStringLiteral("Wiederholen");
        break;
    case mrIgnore:
        name = QStringLiteral("Ignorieren");
        break;
    case mrYes:
        name = QStringLiteral("Ja");
        break;
    case mrNo:
        name = QStringLiteral("Nein");
        break;
    default:
        name = QStringLiteral("Unbekannt");
        break;
    }
    ProtokollEintrag(QStringLiteral("Antwort=") + name);
    Trennlinie(2);
}

// ---------------------------------------------------------------------------------------------------------

void startMessageService()
{
    if (!GlobalInfo)
        GlobalInfo = new TQORInfo(QStringLiteral("Designer"));
}

void stopMessageService()
{
    if (!GlobalInfo)
        return;
    GlobalInfo->ShowDesignFehler();
    delete GlobalInfo;
    GlobalInfo = nullptr;
}
