// The record definitions of catalogues and catalogue articles, the catalogue import, catalogue orders and discounts,
// and the picture files. Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not
// this file.
#pragma once

#include "dictionary/core/tablefile.h"

// "Kataloge", file "katafile.bt".
class Tkatafile : public dictionary::TableFile
{
public:
    explicit Tkatafile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TkataSatz = dictionary::Satz;

// "Katalognummern", file "kanufile.bt".
class Tkanufile : public dictionary::TableFile
{
public:
    explicit Tkanufile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TkanuSatz = dictionary::Satz;

// "KatalogArtikel", file "artifile.bt".
class Tartifile : public dictionary::TableFile
{
public:
    explicit Tartifile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TartiSatz = dictionary::Satz;

// "Katalogausführungsart", file "ausffile.bt".
class Tausffile : public dictionary::TableFile
{
public:
    explicit Tausffile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TausfSatz = dictionary::Satz;

// "KatalogArtikel", file "korgfile.bt".
class Tkorgfile : public dictionary::TableFile
{
public:
    explicit Tkorgfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TkorgSatz = dictionary::Satz;

// "Katalogdaten", file "fedwfile.bt".
class Tfedwfile : public dictionary::TableFile
{
public:
    explicit Tfedwfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TfedwSatz = dictionary::Satz;

// "KatalogMerkmale", file "memafile.bt".
class Tmemafile : public dictionary::TableFile
{
public:
    explicit Tmemafile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TmemaSatz = dictionary::Satz;

// "Katalogpreise", file "preifile.bt".
class Tpreifile : public dictionary::TableFile
{
public:
    explicit Tpreifile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TpreiSatz = dictionary::Satz;

// "KataImpKAGG", file "kaggfile.bt".
class Tkaggfile : public dictionary::TableFile
{
public:
    explicit Tkaggfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TkaggSatz = dictionary::Satz;

// "KataImpLiefGG", file "kilgfile.bt".
class Tkilgfile : public dictionary::TableFile
{
public:
    explicit Tkilgfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TkilgSatz = dictionary::Satz;

// "Katalogimport Modelle", file "kimofile.bt".
class Tkimofile : public dictionary::TableFile
{
public:
    explicit Tkimofile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TkimoSatz = dictionary::Satz;

// "KataImpQORGG", file "kisgfile.bt".
class Tkisgfile : public dictionary::TableFile
{
public:
    explicit Tkisgfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TkisgSatz = dictionary::Satz;

// "KataImpLIGG", file "liggfile.bt".
class Tliggfile : public dictionary::TableFile
{
public:
    explicit Tliggfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TliggSatz = dictionary::Satz;

// "KatalogAuftrag", file "kaaufile.bt".
class Tkaaufile : public dictionary::TableFile
{
public:
    explicit Tkaaufile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TkaauSatz = dictionary::Satz;

// "Katalog-Rabatt", file "rabfile.bt".
class Trabfile : public dictionary::TableFile
{
public:
    explicit Trabfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TrabSatz = dictionary::Satz;

// "KatalogRabatte", file "rabkfile.bt".
class Trabkfile : public dictionary::TableFile
{
public:
    explicit Trabkfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TrabkSatz = dictionary::Satz;

// "Bild", file "BildFile.bt".
class TBildFile : public dictionary::TableFile
{
public:
    explicit TBildFile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TBildSatz = dictionary::Satz;

// "Bild", file "CBilFile.bt".
class TCBilFile : public dictionary::TableFile
{
public:
    explicit TCBilFile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TCBilSatz = dictionary::Satz;

// "Fremdbilder", file "FBilFile.bt".
class TFBilFile : public dictionary::TableFile
{
public:
    explicit TFBilFile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TFBilSatz = dictionary::Satz;

// "Bild", file "KBilFile.bt".
class TKBilFile : public dictionary::TableFile
{
public:
    explicit TKBilFile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TKBilSatz = dictionary::Satz;
