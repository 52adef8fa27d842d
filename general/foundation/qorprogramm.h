// The framework's program object: one for the whole run, created at start (PrgClassInitialize) and never
// freed. It carries the language, the own computer number, the exit code of the process and the flags of the
// orderly end (Done). ParmLesenString reads a named program parameter through the legacy status interface.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

// The three fixed records of the legacy status interface: group and number, text, status.
struct LegacyStatus
{
    char record[12];
    char text[79];
    std::int16_t status;
};
LegacyStatus &legacyStatus();

// The entries of the legacy status interface. Nothing in this system assigns them; ParmLesenString then
// reads the parameter from section "PARAMETER" of the settings file.
using ParmLesenEntry = std::function<void(LegacyStatus &status, char *result16, const char *name8)>;
using ProgrammEndeEntry = std::function<void(LegacyStatus &status)>;
extern ParmLesenEntry ParmLesenHook;
extern ProgrammEndeEntry ProgrammEndeHook;

class TQORProgramm : public QObject
{
    Q_OBJECT
public:
    TQORProgramm();
    ~TQORProgramm() override;

    QString Sprache = QStringLiteral("DEU");
    qint32 RechnerNr = 0;
    // The process's exit code: the program sets it and reads it when the run ends.
    qint32 ExitCode = 0;
    bool Active = false;
    bool FreePersedInfo = false;
    bool FreeBuchungsObjekt = false;
    bool SendEndNotification = false;
    bool RemoveProtokoll = true;
    bool RemoveMeldungen = true;
    bool EndFreePersedInfo = true;

    // The orderly end of a run that marked itself active; every step's failure is swallowed.
    void Done();
};

// The one program object (from PrgClassInitialize on).
extern TQORProgramm *QORProgramm;

// Creates the program object and clears the legacy status records.
void PrgClassInitialize();

// The named parameter (at most `length` <= 16 characters, without trailing blanks). A message in the status
// records before or after the read is raised as EQORException with the context "ParmLesenString".
QString ParmLesenString(const QString &name, int length);
