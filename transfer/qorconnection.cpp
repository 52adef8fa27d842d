// The connection base, its settings lists, file masks and the registry of connection classes.
#include "transfer/qorconnection.h"

#include "general/foundation/format.h"
#include "general/foundation/qorallg.h"
#include "general/foundation/qorinfo.h"
#include "platform/vcl/system.h"
#include "platform/win/winname.h"

#include <QHash>

// ---- file masks -------------------------------------------------------------------------------------------------

static bool sameLetter(QChar a, QChar b)
{
    return win::sameName(QStringView(&a, 1), QStringView(&b, 1));
}

// Whether `c` belongs to the set between the brackets: characters and ranges "a-z", "!" first negates.
static bool inSet(QChar c, QStringView set)
{
    bool negated = false;
    if (!set.isEmpty() && set.front() == u'!') {
        negated = true;
        set = set.mid(1);
    }
    const QString key = win::nameKey(QStringView(&c, 1));
    bool found = false;
    for (qsizetype i = 0; i < set.size() && !found; ++i) {
        if (i + 2 < set.size() && set[i + 1] == u'-') {
            found = key >= win::nameKey(set.mid(i, 1)) && key <= win::nameKey(set.mid(i + 2, 1));
            i += 2;
        } else {
            found = sameLetter(c, set[i]);
        }
    }
    return found != negated;
}

static bool matchesFrom(QStringView name, QStringView mask)
{
    while (!mask.isEmpty()) {
        const QChar m = mask.front();
        if (m == u'*') {
            while (!mask.isEmpty() && mask.front() == u'*')
                mask = mask.mid(1);
            if (mask.isEmpty())
                return true;
            for (qsizetype k = 0; k <= name.size(); ++k) {
                if (matchesFrom(name.mid(k), mask))
                    return true;
            }
            return false;
        }
        if (name.isEmpty())
            return false;
        if (m == u'[') {
            const qsizetype close = mask.indexOf(u']', 1);
            if (close < 0)
                return false; // a set that is never closed: the mask matches nothing
            if (!inSet(name.front(), mask.mid(1, close - 1)))
                return false;
            mask = mask.mid(close + 1);
        } else {
            if (m != u'?' && !sameLetter(m, name.front()))
                return false;
            mask = mask.mid(1);
        }
        name = name.mid(1);
    }
    return name.isEmpty();
}

bool MatchesMask(const QString &name, const QString &mask)
{
    // As in directory listings, "*.*" stands for every name, also one without a point.
    if (mask == QLatin1String("*.*"))
        return true;
    return matchesFrom(name, mask);
}

// ---- NameValueList ----------------------------------------------------------------------------------------------

int NameValueList::IndexOfName(const QString &name) const
{
    for (int i = 0; i < m_strings.size(); ++i) {
        const QString &entry = m_strings[i];
        const qsizetype equals = entry.indexOf(u'=');
        if (equals >= 0 && QStringView(entry).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString NameValueList::Values(const QString &name) const
{
    const int index = IndexOfName(name);
    if (index < 0)
        return QString();
    const QString &entry = m_strings[index];
    return entry.mid(entry.indexOf(u'=') + 1);
}

void NameValueList::SetValues(const QString &name, const QString &value)
{
    const int index = IndexOfName(name);
    if (value.isEmpty()) {
        if (index < 0)
            return;
        m_strings.removeAt(index);
    } else if (index < 0) {
        m_strings.append(name + u'=' + value);
    } else {
        m_strings[index] = name + u'=' + value;
    }
    changed();
}

int NameValueList::IntegerValue(const QString &name, int missing) const
{
    return StrToIntDef(Values(name), missing);
}

QString NameValueList::CommaText() const
{
    return ::CommaText(m_strings);
}

void NameValueList::SetCommaText(const QString &text)
{
    m_strings = CommaTextItems(text);
    changed();
}

void NameValueList::Clear()
{
    if (m_strings.isEmpty())
        return;
    m_strings.clear();
    changed();
}

void NameValueList::changed()
{
    if (OnChange)
        OnChange();
}

// ---- TQORConnection ---------------------------------------------------------------------------------------------

TQORConnection::TQORConnection()
{
    OwnParams.OnChange = [this] { ParameterChanged(); };
    PartnerParams.OnChange = [this] { ParameterChanged(); };
}

TQORConnection::~TQORConnection() = default;

void TQORConnection::Synchronize(const std::function<void()> &method)
{
    vcl::synchronize(method);
}

void TQORConnection::Abort()
{
    Synchronize([this] { DoAbort(); });
}

void TQORConnection::StartSend(const QString &fileName)
{
    Synchronize([&] { DoStartSend(fileName); });
}

void TQORConnection::EndSend()
{
    Synchronize([this] { DoEndSend(); });
}

void TQORConnection::StartReceive(const QString &fileName)
{
    Synchronize([&] { DoStartReceive(fileName); });
}

void TQORConnection::EndReceive()
{
    Synchronize([this] { DoEndReceive(); });
}

void TQORConnection::ReceiveFilename(QString &fileName)
{
    Synchronize([&] { DoReceiveFilename(fileName); });
}

void TQORConnection::SendFilename(QString &fileName)
{
    Synchronize([&] { DoSendFilename(fileName); });
}

void TQORConnection::Progress(quint32 bytesAct, quint32 bytesTotal)
{
    Synchronize([&] { DoProgress(bytesAct, bytesTotal); });
}

void TQORConnection::Terminate()
{
    Synchronize([this] { DoTerminate(); });
}

void TQORConnection::Log(const QString &logMsg)
{
    Synchronize([&] { DoLog(logMsg); });
}

void TQORConnection::Error(const QString &errorMsg)
{
    Failed = true;
    Synchronize([&] { DoError(errorMsg); });
}

void TQORConnection::Connect()
{
    Failed = false;
    Synchronize([this] { DoConnect(); });
}

void TQORConnection::Disconnect()
{
    Synchronize([this] { DoDisconnect(); });
}

bool TQORConnection::Identify(const QString &user, const QString &passwd, bool &accept)
{
    Synchronize([&] { DoIdentify(user, passwd, accept); });
    return accept;
}

void TQORConnection::HomeDir(QString &dir)
{
    Synchronize([&] { DoHomeDir(dir); });
}

void TQORConnection::DoTerminate()
{
    OnTerminate(this);
}

void TQORConnection::DoLog(const QString &logMsg)
{
    OnLog(this, logMsg);
}

void TQORConnection::DoError(const QString &errorMsg)
{
    OnError(this, errorMsg);
}

void TQORConnection::DoAbort()
{
    OnAbort(this);
}

void TQORConnection::DoConnect()
{
    OnConnect(this);
}

void TQORConnection::DoDisconnect()
{
    OnDisconnect(this);
}

void TQORConnection::DoStartSend(const QString &fileName)
{
    OnStartSend(this, fileName);
}

void TQORConnection::DoEndSend()
{
    OnEndSend(this);
}

void TQORConnection::DoStartReceive(const QString &fileName)
{
    OnStartReceive(this, fileName);
}

void TQORConnection::DoReceiveFilename(QString &fileName)
{
    OnReceiveFilename(this, fileName);
}

void TQORConnection::DoSendFilename(QString &fileName)
{
    OnSendFilename(this, fileName);
}

void TQORConnection::DoEndReceive()
{
    OnEndReceive(this);
}

void TQORConnection::DoProgress(quint32 bytesAct, quint32 bytesTotal)
{
    OnProgress(this, bytesAct, bytesTotal);
}

void TQORConnection::DoIdentify(const QString &user, const QString &passwd, bool &accept)
{
    OnIdentify(this, user, passwd, accept);
}

void TQORConnection::DoHomeDir(QString &dir)
{
    OnHomeDir(this, dir);
}

// ---- files to send ----------------------------------------------------------------------------------------------

QString TQORConnection::GetFirstFile()
{
    QString found;
    withContextNoRaise("TQORConnection.GetFirstFile", [&] {
        m_search = findFiles(GetDatenPfad(QStringLiteral("TRANSFER"), QStringLiteral("*.*")), /*filter=*/0);
        m_searchIndex = 0;
        found = nextMatchingFile();
    });
    return found;
}

QString TQORConnection::GetNextFile()
{
    QString found;
    withContextNoRaise("TQORConnection.GetNextFile", [&] { found = nextMatchingFile(); });
    return found;
}

QString TQORConnection::nextMatchingFile()
{
    while (m_searchIndex >= 0 && m_searchIndex < m_search.size()) {
        const QString name = m_search[m_searchIndex++].name;
        if (MatchesMaskList(SendMasks, name))
            return GetDatenPfad(QStringLiteral("TRANSFER"), name);
    }
    // Exhausted: the search is closed.
    m_search.clear();
    m_searchIndex = -1;
    return QString();
}

bool TQORConnection::IsReceiveFile(const QString &name) const
{
    return MatchesMaskList(ReceiveMasks, name);
}

bool TQORConnection::MatchesMaskList(const QStringList &masks, const QString &name)
{
    for (const QString &mask : masks) {
        if (MatchesMask(name, mask))
            return true;
    }
    return false;
}

// ---- registry ---------------------------------------------------------------------------------------------------

static QHash<QString, const TQORConnectionClass *> &connectionClasses()
{
    static QHash<QString, const TQORConnectionClass *> classes;
    return classes;
}

void TQORConnection::RegisterConnectionClass(const TQORConnectionClass *klass)
{
    const QString type = klass->GetConnectionType();
    if (!connectionClasses().contains(type)) // the first class of a word stays
        connectionClasses().insert(type, klass);
}

void TQORConnection::UnregisterConnectionClass(const TQORConnectionClass *klass)
{
    const QString type = klass->GetConnectionType();
    if (connectionClasses().value(type) == klass)
        connectionClasses().remove(type);
}

const TQORConnectionClass *TQORConnection::RegisteredConnectionClass(const QString &type)
{
    return connectionClasses().value(type);
}
