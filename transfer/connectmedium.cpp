// The connection medium.
#include "transfer/connectmedium.h"

#include "dictionary/connection/connection.h"
#include "general/filesystem/virtualfilesystem.h"
#include "general/foundation/qorallg.h"
#include "general/foundation/qorinfo.h"
#include "general/foundation/qorprogramm.h"
#include "platform/win/winpath.h"
#include "transfer/mediumfile.h"
#include "transfer/transferdialog.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QScopeGuard>

TConnectMedium::TConnectMedium(const QString &parameter, const TQORConnectionClass *connectionClass)
    : TTransferMedium(parameter), m_connectionClass(connectionClass)
{
    withContext("TConnectMedium.Create", [&] {
        m_connection = m_connectionClass->Create();
        m_dialog = std::make_unique<TTransferDialog>();
        m_dialog->setConnection(m_connection.get());
        // The files that arrive: the local name is known when the file starts, complete when it ends.
        m_dialog->OnReceiveFilename = [this](QObject *, QString &fileName) {
            m_receiving = win::extractFilePath(fileName).isEmpty() ? GetDatenPfad(QStringLiteral("TRANSFER"), fileName)
                                                                   : fileName;
        };
        m_dialog->OnEndReceive = [this](QObject *) {
            if (!m_receiving.isEmpty())
                m_received.append(m_receiving);
            m_receiving.clear();
        };
        SetParm(parameter);
    });
}

TConnectMedium::~TConnectMedium()
{
    withContextNoRaise("TConnectMedium.Destroy", [&] { m_dialog.reset(); });
    withContextNoRaise("TConnectMedium.Destroy", [&] { m_connection.reset(); });
}

// Backslashes doubled, so that "\#" can only be the separator.
static QString escaped(const QString &text)
{
    QString out = text;
    return out.replace(u'\\', QStringLiteral("\\\\"));
}

QString TConnectMedium::GetParm()
{
    return escaped(m_connection->OwnParams.CommaText()) + QStringLiteral("\\#") +
           escaped(m_connection->PartnerParams.CommaText());
}

void TConnectMedium::SetParm(const QString &parm)
{
    QString own, partner;
    QString *target = &own;
    for (qsizetype i = 0; i < parm.size(); ++i) {
        const QChar c = parm[i];
        if (c != u'\\' || i + 1 == parm.size()) {
            *target += c; // a backslash at the very end stays a backslash
            continue;
        }
        const QChar next = parm[++i];
        if (next == u'#')
            target = &partner;
        else
            *target += next;
    }
    m_connection->OwnParams.SetCommaText(own);
    m_connection->PartnerParams.SetCommaText(partner);
}

QString TConnectMedium::GetCaption()
{
    return QStringLiteral("DFÜ - Einstellungen");
}

void TConnectMedium::GetMediumNames(QString &, QString &)
{
    throw Exception(QStringLiteral("Abstrakter Fehler"));
}

void TConnectMedium::SetPartner(qint32 number)
{
    Partner = number;
    m_connection->CallDirection = number == 1 ? 2 : 1;
}

// Reads the record of `computer` and `flag` into `list` when it exists with settings; else the list stays.
static void readSettings(Tcnctfile &file, qint32 computer, const QString &type, const QString &flag,
                         NameValueList &list)
{
    file.DatenFelderClear();
    file.Felder()->GetItemByName(QStringLiteral("RECHNER"))->SetIntegerWert(computer);
    file.Felder()->GetItemByName(QStringLiteral("TYP"))->SetStringWert(type);
    file.Felder()->GetItemByName(QStringLiteral("FLAG"))->SetStringWert(flag);
    file.WerteNachKeyWerte();
    file.SetKeyNr(0);
    if (!file.get_equal())
        return;
    const QString param = file.Felder()->GetItemByName(QStringLiteral("PARAM"))->GetStringWert();
    if (!param.isEmpty())
        list.SetCommaText(param);
}

void TConnectMedium::ConfigStart(QWidget *panel)
{
    withContext("TConnectMedium.ConfigStart", [&] {
        const QString type = m_connectionClass->GetConnectionType();
        {
            Tcnctfile file;
            file.OpenNew(-1);
            readSettings(file, QORProgramm ? QORProgramm->RechnerNr : 0, type, QStringLiteral("P"),
                         m_connection->OwnParams);
            readSettings(file, Partner, type, QStringLiteral("A"), m_connection->PartnerParams);
            file.close();
        }
        // The option groups of the settings page: 1 partner, 2 dialling, 4 incoming calls.
        const int options = m_connectionClass->ShowAllGroups() ? 7 : Partner == 1 ? 4 : 3;
        m_connection->ConfigStart(panel, options);
        m_connection->ConfigChangeStart(options);
    });
}

bool TConnectMedium::ConfigValidate(bool silent)
{
    return m_connection->ConfigValidate(silent);
}

void TConnectMedium::ConfigEnd(bool discard)
{
    m_connection->ConfigChangeEnd(discard);
    m_connection->ConfigEnd();
}

bool TConnectMedium::RunTransfer()
{
    m_received.clear();
    m_receiving.clear();
    m_archive.clear();
    m_archiveFormat.clear();
    m_dialog->Show();
    const auto hide = qScopeGuard([this] { m_dialog->Hide(); });
    bool ok = m_dialog->Execute();
    if (m_dialog->Aborted())
        removeReceived();
    // A read is for the archive: a run that ended in order without one (the partner's send failed on its side,
    // or it had nothing to send) has failed all the same, and the log says why.
    if (ok && Mode == 0 && !findReceivedArchive()) {
        m_dialog->ReportError(QStringLiteral("Es wurde keine Archivdatei %1 empfangen.").arg(Kennung));
        ok = false;
    }
    if (ok) {
        GlobalInfo->ShowMeldung(0, 1007, QStringLiteral("TRANSFER"));
    } else {
        GlobalInfo->ShowMeldung(0, 1008, QStringLiteral("TRANSFER"));
        m_dialog->WaitForClose(); // the log stays readable until the user closes the window
    }
    return ok;
}

// What arrived for a run the user stopped must not be installed later from the "TRANSFER" directory.
void TConnectMedium::removeReceived()
{
    for (const QString &received : std::as_const(m_received)) {
        const std::optional<QString> path = win::toLinuxPath(received);
        if (path && (QFile::remove(*path) || !QFileInfo::exists(*path)))
            continue;
        m_connection->Log(QStringLiteral("Fehler beim Löschen von ") + received);
    }
    m_received.clear();
}

// Only what arrived in this run counts: of those, the newest archive of the identifier.
bool TConnectMedium::findReceivedArchive()
{
    QStringList archives;
    for (const QString &received : std::as_const(m_received)) {
        const QString name = win::extractFileName(received);
        // Each name is looked up on its own: one with wildcards would stand for other files too.
        if (!name.contains(u'*') && !name.contains(u'?') && MatchesMask(name, Kennung + QStringLiteral(".*")))
            archives.append(received);
    }
    return FindNewestArchive(archives, m_archive, m_archiveFormat);
}

std::unique_ptr<QIODevice> TConnectMedium::CreateStream(QString &fileName, bool)
{
    fileName = GetDatenPfad(QStringLiteral("TRANSFER"), Kennung + QLatin1Char('.') + Format);
    if (Mode == 1) {
        std::unique_ptr<QIODevice> stream = openMediumFile(fileName, Mode);
        if (!stream)
            throw EFOpenError(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(fileName));
        return stream;
    }
    if (!RunTransfer())
        throw EAbort();
    fileName = m_archive;
    Format = m_archiveFormat;
    std::unique_ptr<QIODevice> stream = openMediumFile(fileName, 0);
    if (!stream)
        throw EFOpenError(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(fileName));
    return stream;
}

void TConnectMedium::FreeStream(std::unique_ptr<QIODevice> stream, bool &ok)
{
    TTransferMedium::FreeStream(std::move(stream), ok);
    if (ok && Mode == 1)
        ok = RunTransfer();
}
