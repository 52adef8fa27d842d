// The record definitions of the system's own data: computers and their communication relations, users, logins and
// rights, employees and time recording, parameters and edit-control memory, the menu tree, logical locks, processing
// states, update versions and process records, message and text files, numbering, transfer filters, clients, logos,
// terminals and screen masks, name pairs, usage frequencies, internet addresses, scripts and assignments. Written by
// tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#pragma once

#include "dictionary/core/tablefile.h"

// "Kommunikationsrelation", file "rkomfile.bt".
class Trkomfile : public dictionary::TableFile
{
public:
    explicit Trkomfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TrkomSatz = dictionary::Satz;

// "Rechnerobjekt", file "robjfile.bt".
class Trobjfile : public dictionary::TableFile
{
public:
    explicit Trobjfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TrobjSatz = dictionary::Satz;

// "Rechnertypen", file "rtypfile.bt".
class Trtypfile : public dictionary::TableFile
{
public:
    explicit Trtypfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TrtypSatz = dictionary::Satz;

// "Rechner-Verwaltung", file "RvrFile.bt".
class TRvrFile : public dictionary::TableFile
{
public:
    explicit TRvrFile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TRvrSatz = dictionary::Satz;

// "Passwortfunktion", file "WpFile.bt".
class TWpFile : public dictionary::TableFile
{
public:
    explicit TWpFile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TWpSatz = dictionary::Satz;

// "Passwortfunktion", file "wpffile.bt".
class Twpffile : public dictionary::TableFile
{
public:
    explicit Twpffile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TwpfSatz = dictionary::Satz;

// "Mitarbeiterdaten", file "mitafile.bt".
class Tmitafile : public dictionary::TableFile
{
public:
    explicit Tmitafile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TmitaSatz = dictionary::Satz;

// "Zeiterfassungsdaten", file "zeitfile.bt".
class Tzeitfile : public dictionary::TableFile
{
public:
    explicit Tzeitfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TzeitSatz = dictionary::Satz;

// "Parameter", file "parmfile.bt".
class Tparmfile : public dictionary::TableFile
{
public:
    explicit Tparmfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TparmSatz = dictionary::Satz;

// "PM", file "pmfile.bt".
class Tpmfile : public dictionary::TableFile
{
public:
    explicit Tpmfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TpmSatz = dictionary::Satz;

// "Edit-Information", file "persedn.bt".
class Tpersedfile : public dictionary::TableFile
{
public:
    explicit Tpersedfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TpersedSatz = dictionary::Satz;

// "QOR-Menü-Baum", file "smenfile.bt".
class Tsmenfile : public dictionary::TableFile
{
public:
    explicit Tsmenfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TsmenSatz = dictionary::Satz;

// "QOR-Menü-Punkte-Definition", file "smpdfile.bt".
class Tsmpdfile : public dictionary::TableFile
{
public:
    explicit Tsmpdfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TsmpdSatz = dictionary::Satz;

// "QOR-Menü-Punkte-Zuordnung", file "smzofile.bt".
class Tsmzofile : public dictionary::TableFile
{
public:
    explicit Tsmzofile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TsmzoSatz = dictionary::Satz;

// "Sperrung", file "Spfile.bt".
class TSpfile : public dictionary::TableFile
{
public:
    explicit TSpfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TSpSatz = dictionary::Satz;

// "Tabellen", file "ttfile.bt".
class Tttfile : public dictionary::TableFile
{
public:
    explicit Tttfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TttSatz = dictionary::Satz;

// "Update-Information", file "uvrfile.bt".
class Tuvrfile : public dictionary::TableFile
{
public:
    explicit Tuvrfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TuvrSatz = dictionary::Satz;

// "Prozessdaten", file "pvrfile.bt".
class Tpvrfile : public dictionary::TableFile
{
public:
    explicit Tpvrfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TpvrSatz = dictionary::Satz;

// "Fehlermeldungen", file "ifnfile.bt".
class Tifnfile : public dictionary::TableFile
{
public:
    explicit Tifnfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TifnSatz = dictionary::Satz;

// "Statuszeilentext", file "kommfile.bt".
class Tkommfile : public dictionary::TableFile
{
public:
    explicit Tkommfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TkommSatz = dictionary::Satz;

// "Textkomponenten", file "oletfile.bt".
class Toletfile : public dictionary::TableFile
{
public:
    explicit Toletfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using ToletSatz = dictionary::Satz;

// "Text", file "txtnfile.bt".
class Ttxtnfile : public dictionary::TableFile
{
public:
    explicit Ttxtnfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TtxtnSatz = dictionary::Satz;

// "Nummernkreisverwaltung des Artv", file "anfile.bt".
class Tanfile : public dictionary::TableFile
{
public:
    explicit Tanfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TanSatz = dictionary::Satz;

// "Laufende Nummern", file "lfnrfile.bt".
class Tlfnrfile : public dictionary::TableFile
{
public:
    explicit Tlfnrfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TlfnrSatz = dictionary::Satz;

// "Nummernkreis", file "nkfile.bt".
class Tnkfile : public dictionary::TableFile
{
public:
    explicit Tnkfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TnkSatz = dictionary::Satz;

// "Filterdefinitionen", file "fidefile.bt".
class Tfidefile : public dictionary::TableFile
{
public:
    explicit Tfidefile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TfideSatz = dictionary::Satz;

// "Kommunikationseinstellungen für Filter", file "fikofile.bt".
class Tfikofile : public dictionary::TableFile
{
public:
    explicit Tfikofile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TfikoSatz = dictionary::Satz;

// "Mandant", file "mandfile.bt".
class Tmandfile : public dictionary::TableFile
{
public:
    explicit Tmandfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TmandSatz = dictionary::Satz;

// "Firmenlogo", file "logofile.bt".
class Tlogofile : public dictionary::TableFile
{
public:
    explicit Tlogofile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TlogoSatz = dictionary::Satz;

// "Firmenlogozuordnung", file "logzfile.bt".
class Tlogzfile : public dictionary::TableFile
{
public:
    explicit Tlogzfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TlogzSatz = dictionary::Satz;

// "Terminals", file "termfile.bt".
class Ttermfile : public dictionary::TableFile
{
public:
    explicit Ttermfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TtermSatz = dictionary::Satz;

// "Masken", file "maskfile.bt".
class Tmaskfile : public dictionary::TableFile
{
public:
    explicit Tmaskfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TmaskSatz = dictionary::Satz;

// "Häufigkeitsverwaltung", file "FreqFile.bt".
class TFreqFile : public dictionary::TableFile
{
public:
    explicit TFreqFile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TFreqSatz = dictionary::Satz;

// "Häufigkeit", file "hkfile.bt".
class Thkfile : public dictionary::TableFile
{
public:
    explicit Thkfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using ThkSatz = dictionary::Satz;

// "Internet-Adressen", file "INETfile.bt".
class TINETfile : public dictionary::TableFile
{
public:
    explicit TINETfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TINETSatz = dictionary::Satz;

// "ScriptRep", file "srepfile.bt".
class Tsrepfile : public dictionary::TableFile
{
public:
    explicit Tsrepfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TsrepSatz = dictionary::Satz;

// "Zuordnung", file "zofile.bt".
class Tzofile : public dictionary::TableFile
{
public:
    explicit Tzofile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TzoSatz = dictionary::Satz;
