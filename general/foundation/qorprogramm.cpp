// The program object and the named program parameters.
#include "general/foundation/qorprogramm.h"

#include "general/foundation/qorallg.h"
#include "general/foundation/qorinfo.h"
#include "general/foundation/statusrecord.h"

#include <QCoreApplication>

#include <cstring>

TQORProgramm *QORProgramm = nullptr;
ParmLesenEntry ParmLesenHook;
ProgrammEndeEntry ProgrammEndeHook;

LegacyStatus &legacyStatus()
{
    static LegacyStatus status;
    return status;
}

static void clearLegacyStatus()
{
    LegacyStatus &s = legacyStatus();
    InfoFelderNachCob(0, QString(), QString(), 0, s.record, s.text, s.status);
}

TQORProgramm::TQORProgramm() : QObject(nullptr) {}

TQORProgramm::~TQORProgramm()
{
    if (Active)
        Done();
}

void TQORProgramm::Done()
{
    LegacyStatus &s = legacyStatus();
    withContextNoRaise("TQORProgramm.Done", [&] { InfoMeldungNachCob(s.record, s.text, s.status); });
    withContextNoRaise("TQORProgramm.Done", [&] {
        if (GlobalInfo && !GlobalInfo->IsEmpty()) {
            QCoreApplication::processEvents();
            GlobalInfo->ShowMeldung(0);
            InfoMeldungNachCob(s.record, s.text, s.status);
        }
    });
    withContextNoRaise("TQORProgramm.Done", [&] {
        if (SendEndNotification && ProgrammEndeHook) {
            SendEndNotification = false;
            ProgrammEndeHook(s);
            CobMeldungNachInfo(QStringLiteral("TQORProgramm.Done"), s.record, s.text, s.status, false);
        }
    });
    withContextNoRaise("TQORProgramm.Done", [&] {
        if (GlobalInfo && !GlobalInfo->IsEmpty())
            GlobalInfo->ShowMeldung(0);
    });
    withContextNoRaise("TQORProgramm.Done", [&] {
        if (!GlobalInfo)
            return;
        if (RemoveProtokoll)
            GlobalInfo->SetProtokoll(nullptr, QString());
        if (RemoveMeldungen)
            GlobalInfo->SetMeldungen(nullptr);
    });
    Active = false;
}

void PrgClassInitialize()
{
    if (!QORProgramm)
        QORProgramm = new TQORProgramm;
    clearLegacyStatus();
}

QString ParmLesenString(const QString &name, int length)
{
    LegacyStatus &s = legacyStatus();
    CobMeldungNachInfo(QStringLiteral("ParmLesenString"), s.record, s.text, s.status, true);
    char padded[8];
    StringToCharFeld(name, padded, 8);
    char result[16];
    std::memset(result, ' ', sizeof result);
    if (ParmLesenHook) {
        ParmLesenHook(s, result, padded);
    } else {
        // The parameters of this program come from the settings file.
        StringToCharFeld(StdIniReadString(QStringLiteral("PARAMETER"), CharFeldToString(padded, 8), QString()), result,
                         16);
    }
    CobMeldungNachInfo(QStringLiteral("ParmLesenString"), s.record, s.text, s.status, true);
    return CharFeldToString(result, qBound(0, length, 16));
}
