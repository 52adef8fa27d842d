// The user's look settings: the colours, font names, font sizes and focus-frame flags of all screens, read
// once at start from "Software\QOR\TEMLOR\Colors", "...\Fonts" and "...\FocusRahmen" of the current user's
// registry into tables with built-in defaults. Nothing here writes the registry.
#pragma once

#include "general/foundation/color.h"

#include <QString>

#include <cstdint>

// A colour type names a row of the colour table; sctDelphi is an explicit colour, sctDefault the front's
// default type.
enum TQORColorTyp : std::uint8_t {
    sctDelphi,
    sctDefault,
    sctAnzeigeV,
    sctAnzeigeH,
    sctEingabeV,
    sctEingabeH,
    sctProxyV,
    sctProxyH,
    sctHervorhebungV,
    sctHervorhebungH,
    sctReduzierungV,
    sctReduzierungH,
    sctFocusHighlight,
    sctCntBestandV,
    sctCntBestandH,
    sctCntVerkaufV,
    sctCntVerkaufH,
    sctCntVerkVglV,
    sctCntVerkVglH,
    sctCntWEV,
    sctCntWEH,
    sctCntDIV,
    sctCntDIH,
    sctCntReduzierungV,
    sctCntReduzierungH,
    sctCntVorgabeV,
    sctCntVorgabeH,
    sctHinweiseH,
    sctFragenH,
    sctWarnungenH,
    sctFehlerH,
    sctMeldungenV,
    sctMahnV,
    sctMahnH,
    sctStornoV,
    sctStornoH,
    sctCntBestandVglV,
    sctCntBestandVglH,
};

enum TQORFontNameTyp : std::uint8_t { sfnDelphi, sfnDefault, sfnDefaultBlock, sfnDefaultProp };

enum TQORFontSizeTyp : std::uint8_t { sfsDelphi, sfsDefault, sfsSmall, sfsMedium, sfsLarge, sfsExtraLarge };

// The printers a user may name for the kinds of print-out.
enum class PrinterKind : std::uint8_t { Etiketten, Listen, Bon };

struct ST_ZUBFarbe
{
    const char *name; // registry value name (UTF-8)
    TColor current;
    TColor dflt;
};

struct ST_ZUBFontName
{
    const char *name;
    QString current;
    QString dflt;
};

struct ST_ZUBFontSize
{
    const char *name;
    int current;
    int dflt;
    int lowerBound; // bounds are data of the row; loading does not apply them
    int upperBound;
};

struct ST_ZUBFocusRahmen
{
    const char *name;
    bool current;
    bool dflt;
};

struct ST_ZUBDrucker
{
    const char *name;
    QString printer; // nothing in this system sets it
};

constexpr int QorColorCount = sctCntBestandVglH - sctAnzeigeV + 1; // 36
constexpr int FocusRahmenCount = 8;

// The rows, by type (colours from sctAnzeigeV, names from sfnDefaultBlock, sizes from sfsSmall).
ST_ZUBFarbe &qorColorRow(TQORColorTyp typ);
ST_ZUBFontName &qorFontNameRow(TQORFontNameTyp typ);
ST_ZUBFontSize &qorFontSizeRow(TQORFontSizeTyp typ);
ST_ZUBFocusRahmen &focusRahmenRow(int index);

// The current colour of a row; purple (clPurple) for sctDelphi, sctDefault and any value outside the table.
TColor GetQorColor(TQORColorTyp typ);
// The current name for sfnDefaultBlock and sfnDefaultProp; "Wide Latin" for any other value.
QString GetQorFontName(TQORFontNameTyp typ);
// The current size for sfsSmall to sfsExtraLarge; 24 for any other value.
int GetQorFontSize(TQORFontSizeTyp typ);
// The current focus-frame flag of index 0..7 (false outside).
bool FocusRahmenFlag(int index);

QString GetDruckerName(PrinterKind kind);
// The position of the kind's printer in the list of printers, -1 when the name is empty or not listed.
int DruckerIndex(PrinterKind kind);

// Read the tables from the registry; run once at start, in this order. A missing key keeps the defaults;
// a value that is missing or of the wrong kind sets its row back to the default.
void LoadQorColors();
void LoadQorFontNames();
void LoadQorFontSizes();
void LoadFocusRahmen();
