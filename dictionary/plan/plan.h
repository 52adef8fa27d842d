// The record definitions of plan groups with their control records, limits, sizes and work files, size distributions,
// the PV files, the business comparison and the list texts. Written by tools/gen_dictionary.py from
// tools/dictionary/plan.json; change the table, not this file.
#pragma once

#include "dictionary/core/tablefile.h"

// "Plangruppen", file "pgfile.bt".
class Tpgfile : public dictionary::TableFile
{
public:
    explicit Tpgfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TpgSatz = dictionary::Satz;

// "Plangruppensteuersatz", file "pgstfile.bt".
class Tpgstfile : public dictionary::TableFile
{
public:
    explicit Tpgstfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TpgstSatz = dictionary::Satz;

// "Planlimit", file "pglfile.bt".
class Tpglfile : public dictionary::TableFile
{
public:
    explicit Tpglfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TpglSatz = dictionary::Satz;

// "Plangrößen", file "pgrfile.bt".
class Tpgrfile : public dictionary::TableFile
{
public:
    explicit Tpgrfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TpgrSatz = dictionary::Satz;

// "Plangrößensortierung", file "pgrsfile.bt".
class Tpgrsfile : public dictionary::TableFile
{
public:
    explicit Tpgrsfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TpgrsSatz = dictionary::Satz;

// "Spaltenbez.", file "pgtifile.bt".
class Tpgtifile : public dictionary::TableFile
{
public:
    explicit Tpgtifile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TpgtiSatz = dictionary::Satz;

// "Stammdaten Größenverteilung", file "gvstfile.bt".
class Tgvstfile : public dictionary::TableFile
{
public:
    explicit Tgvstfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TgvstSatz = dictionary::Satz;

// "Daten Größenverteilung", file "gvdafile.bt".
class Tgvdafile : public dictionary::TableFile
{
public:
    explicit Tgvdafile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TgvdaSatz = dictionary::Satz;

// "PV-Artikelstammdaten", file "PVASFile.bt".
class TPVASFile : public dictionary::TableFile
{
public:
    explicit TPVASFile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TPVASSatz = dictionary::Satz;

// "PV-Gruppendaten", file "PVGPFile.bt".
class TPVGPFile : public dictionary::TableFile
{
public:
    explicit TPVGPFile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TPVGPSatz = dictionary::Satz;

// "PV-Intervalldatei", file "PVIVFile.bt".
class TPVIVFile : public dictionary::TableFile
{
public:
    explicit TPVIVFile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TPVIVSatz = dictionary::Satz;

// "Betriebsvergleiche", file "bvdfile.bt".
class Tbvdfile : public dictionary::TableFile
{
public:
    explicit Tbvdfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbvdSatz = dictionary::Satz;

// "Temporäre Datei zur Verkaufsstatistik", file "bvrnfile.bt".
class Tbvrnfile : public dictionary::TableFile
{
public:
    explicit Tbvrnfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbvrnSatz = dictionary::Satz;

// "Listentext", file "tnumfile.bt".
class Ttnumfile : public dictionary::TableFile
{
public:
    explicit Ttnumfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TtnumSatz = dictionary::Satz;
