// The record definitions of the complaint print files, the print interface record, label and list print files,
// print-queue references and output, document print work files, single labels, the report field catalogue, selection
// and grid files, and the work files of the sales statistics and of the season-group report. Written by
// tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#pragma once

#include "dictionary/core/tablefile.h"

// "Reklamationendruck", file "redrfile.bt".
class Tredrfile : public dictionary::TableFile
{
public:
    explicit Tredrfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TredrSatz = dictionary::Satz;

// "Drucksteuerung für Reklamationen", file "riosfile.bt".
class Triosfile : public dictionary::TableFile
{
public:
    explicit Triosfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TriosSatz = dictionary::Satz;

// "Reklamation-Druck", file "riofile.bt".
class Triofile : public dictionary::TableFile
{
public:
    explicit Triofile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TrioSatz = dictionary::Satz;

// "Druckdatei für Belege/Listen/Etiketten", file "iofile.bt".
class Tiofile : public dictionary::TableFile
{
public:
    explicit Tiofile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TioSatz = dictionary::Satz;

// "Beli-Etiketten-I/O-Datei", file "ioetfile.bt".
class Tioetfile : public dictionary::TableFile
{
public:
    explicit Tioetfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TioetSatz = dictionary::Satz;

// "BELI-LISTENNR-DATEI", file "iolnfile.bt".
class Tiolnfile : public dictionary::TableFile
{
public:
    explicit Tiolnfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TiolnSatz = dictionary::Satz;

// "Verweis auf zu druckende Bewegungen", file "belifile.bt".
class Tbelifile : public dictionary::TableFile
{
public:
    explicit Tbelifile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbeliSatz = dictionary::Satz;

// "BELI-Druckdatei", file "boutfile.bt".
class Tboutfile : public dictionary::TableFile
{
public:
    explicit Tboutfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TboutSatz = dictionary::Satz;

// "Druckdatei für Belegköpfe", file "belkfile.bt".
class Tbelkfile : public dictionary::TableFile
{
public:
    explicit Tbelkfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbelkSatz = dictionary::Satz;

// "Druckdatei für Belegköpfe", file "belpfile.bt".
class Tbelpfile : public dictionary::TableFile
{
public:
    explicit Tbelpfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbelpSatz = dictionary::Satz;

// "Druckdatei für Zahlungssätze in Belegen", file "belzfile.bt".
class Tbelzfile : public dictionary::TableFile
{
public:
    explicit Tbelzfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbelzSatz = dictionary::Satz;

// "Einzeletiketten", file "einzfile.bt".
class Teinzfile : public dictionary::TableFile
{
public:
    explicit Teinzfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TeinzSatz = dictionary::Satz;

// "CRFi", file "crfifile.bt".
class Tcrfifile : public dictionary::TableFile
{
public:
    explicit Tcrfifile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TcrfiSatz = dictionary::Satz;

// "Crystal-Selektion-Datei", file "cselfile.bt".
class Tcselfile : public dictionary::TableFile
{
public:
    explicit Tcselfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TcselSatz = dictionary::Satz;

// "Crystal-Grid-Datei", file "ctabfile.bt".
class Tctabfile : public dictionary::TableFile
{
public:
    explicit Tctabfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TctabSatz = dictionary::Satz;

// "Temporäre Datei zur Verkaufsstatistik", file "fkzfile.bt".
class Tfkzfile : public dictionary::TableFile
{
public:
    explicit Tfkzfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TfkzSatz = dictionary::Satz;

// "Druckdatei für Kundenumsatzauswertung", file "kuumfile.bt".
class Tkuumfile : public dictionary::TableFile
{
public:
    explicit Tkuumfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TkuumSatz = dictionary::Satz;

// "Temporäre Datei zur Verkaufsstatistik", file "kuvkfile.bt".
class Tkuvkfile : public dictionary::TableFile
{
public:
    explicit Tkuvkfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TkuvkSatz = dictionary::Satz;

// "Temporäre Datei zur Verkaufsstatistik", file "mkzfile.bt".
class Tmkzfile : public dictionary::TableFile
{
public:
    explicit Tmkzfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TmkzSatz = dictionary::Satz;

// "Druckdatei für Verkaufsstatistik", file "vstafile.bt".
class Tvstafile : public dictionary::TableFile
{
public:
    explicit Tvstafile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TvstaSatz = dictionary::Satz;

// "Segmentsatz der LKER", file "slkerfile.bt".
class Tslkerfile : public dictionary::TableFile
{
public:
    explicit Tslkerfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TslkerSatz = dictionary::Satz;

// "Segmentsatz", file "ssegfile.bt".
class Tssegfile : public dictionary::TableFile
{
public:
    explicit Tssegfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TssegSatz = dictionary::Satz;

// "SaigruSteuersatz", file "srstfile.bt".
class Tsrstfile : public dictionary::TableFile
{
public:
    explicit Tsrstfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TsrstSatz = dictionary::Satz;

// "Artikel- und Gruppenstamm", file "srasfile.bt".
class Tsrasfile : public dictionary::TableFile
{
public:
    explicit Tsrasfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TsrasSatz = dictionary::Satz;

// "Zuordung Saugru.Steuersatz-Planung", file "srpgfile.bt".
class Tsrpgfile : public dictionary::TableFile
{
public:
    explicit Tsrpgfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TsrpgSatz = dictionary::Satz;

// "RennerPenner", file "Srepefile.bt".
class TSrepefile : public dictionary::TableFile
{
public:
    explicit TSrepefile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TSrepeSatz = dictionary::Satz;

// "Einfache Mengen", file "srfifile.bt".
class Tsrfifile : public dictionary::TableFile
{
public:
    explicit Tsrfifile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TsrfiSatz = dictionary::Satz;

// "Saigru-Report-Filialdaten mit Preisen", file "srfpfile.bt".
class Tsrfpfile : public dictionary::TableFile
{
public:
    explicit Tsrfpfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TsrfpSatz = dictionary::Satz;

// "Saigru-Report-Monatsker", file "srkefile.bt".
class Tsrkefile : public dictionary::TableFile
{
public:
    explicit Tsrkefile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TsrkeSatz = dictionary::Satz;

// "Vorgangssatz", file "srvofile.bt".
class Tsrvofile : public dictionary::TableFile
{
public:
    explicit Tsrvofile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TsrvoSatz = dictionary::Satz;

// "SaigruVorgangssatz", file "svorfile.bt".
class Tsvorfile : public dictionary::TableFile
{
public:
    explicit Tsvorfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TsvorSatz = dictionary::Satz;

// "Saigru Vorgangszuordnung", file "svstfile.bt".
class Tsvstfile : public dictionary::TableFile
{
public:
    explicit Tsvstfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TsvstSatz = dictionary::Satz;
