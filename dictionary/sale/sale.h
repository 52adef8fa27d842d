// The record definitions of till reconciliation, cash desks and means of payment, currency units, faulty sales,
// salespeople, premiums and sales marks, services rendered, complaints, returns to supplier and the sales statistics
// work files. Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#pragma once

#include "dictionary/core/tablefile.h"

// "Kassenabstimmung", file "abfile.bt".
class Tabfile : public dictionary::TableFile
{
public:
    explicit Tabfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TabSatz = dictionary::Satz;

// "Kassenverantwortung", file "kvfile.bt".
class Tkvfile : public dictionary::TableFile
{
public:
    explicit Tkvfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TkvSatz = dictionary::Satz;

// "Zahlungsmittel in Kassenverantwortung", file "kvzmfile.bt".
class Tkvzmfile : public dictionary::TableFile
{
public:
    explicit Tkvzmfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TkvzmSatz = dictionary::Satz;

// "Zahlungsmittel", file "zmfile.bt".
class Tzmfile : public dictionary::TableFile
{
public:
    explicit Tzmfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TzmSatz = dictionary::Satz;

// "Waehrungseinheit", file "wefile.bt".
class Twefile : public dictionary::TableFile
{
public:
    explicit Twefile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TweSatz = dictionary::Satz;

// "Währungseinheit gezählt", file "wegzfile.bt".
class Twegzfile : public dictionary::TableFile
{
public:
    explicit Twegzfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TwegzSatz = dictionary::Satz;

// "Fehlerverkäufe, Fehler bei Inventurzählung", file "FvkFile.bt".
class TFvkFile : public dictionary::TableFile
{
public:
    explicit TFvkFile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TFvkSatz = dictionary::Satz;

// "Verkäuferliste", file "vknfile.bt".
class Tvknfile : public dictionary::TableFile
{
public:
    explicit Tvknfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TvknSatz = dictionary::Satz;

// "Verkäufer-Prämien", file "vkprfile.bt".
class Tvkprfile : public dictionary::TableFile
{
public:
    explicit Tvkprfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TvkprSatz = dictionary::Satz;

// "Verkaufskennzeichen", file "vkzfile.bt".
class Tvkzfile : public dictionary::TableFile
{
public:
    explicit Tvkzfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TvkzSatz = dictionary::Satz;

// "Umsatzpraemienbezeichnung", file "upbzfile.bt".
class Tupbzfile : public dictionary::TableFile
{
public:
    explicit Tupbzfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TupbzSatz = dictionary::Satz;

// "Umsatzpraemie", file "upprfile.bt".
class Tupprfile : public dictionary::TableFile
{
public:
    explicit Tupprfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TupprSatz = dictionary::Satz;

// "Erbrachte Leistungen", file "lsnfile.bt".
class Tlsnfile : public dictionary::TableFile
{
public:
    explicit Tlsnfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TlsnSatz = dictionary::Satz;

// "Erbrachte Leistungen", file "lstfile.bt".
class Tlstfile : public dictionary::TableFile
{
public:
    explicit Tlstfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TlstSatz = dictionary::Satz;

// "Mangel/beanstandetes Teil", file "rmlfile.bt".
class Trmlfile : public dictionary::TableFile
{
public:
    explicit Trmlfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TrmlSatz = dictionary::Satz;

// "Reklamation", file "retfile.bt".
class Tretfile : public dictionary::TableFile
{
public:
    explicit Tretfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TretSatz = dictionary::Satz;

// "Retoure/Reklamation", file "retnfile.bt".
class Tretnfile : public dictionary::TableFile
{
public:
    explicit Tretnfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TretnSatz = dictionary::Satz;

// "Temporäre Datei zur Verkaufsstatistik", file "verkfile.bt".
class Tverkfile : public dictionary::TableFile
{
public:
    explicit Tverkfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TverkSatz = dictionary::Satz;

// "Temporäre Datei zur Verkaufsstatistik", file "praefile.bt".
class Tpraefile : public dictionary::TableFile
{
public:
    explicit Tpraefile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TpraeSatz = dictionary::Satz;
