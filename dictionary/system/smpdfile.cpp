// Tsmpdfile "QOR-Menü-Punkte-Definition": the record definition of "smpdfile.bt" (data group Stahilf).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tsmpdfile::Description()
{
    static const Definition d{
        .className = "Tsmpdfile",
        .caption = "QOR-Menü-Punkte-Definition",
        .fileName = "smpdfile.bt",
        .dataGroup = "Stahilf",
        .internalName = "smpdfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 1163,
        .keyBuffer = 8,
        .items =
            {
                Pair("MENUPUNKTNR", "Menüpunktnummer", at(0), len(8), store(12), exponent(9), dom("PROTNR"), fixed, req,
                     key(1, 1)),
                Chr("HERSTELLER", "Hersteller", at(8), values("S=QOR", "F=Fremd"), dflt("S"), req),
                Chr("TYP", "Typ", at(9), values("P=Programm", "I=Internetlink", "D=Dokument", "O=Ordner"), dflt("P"),
                    req),
                Str("NAMEINTERN", "interner Name", at(10), len(8), display(Uppercase), minLen(1), req, key(2, 1)),
                Str("BEZEICHNUNG", "Bezeichnung", at(18), len(40), minLen(1), req),
                Str("BESCHREIBUNG", "Beschreibung", at(58), len(256)),
                Str("ADRESSE", "Adresse", at(314), len(256)),
                Str("DATEI", "Datei", at(570), len(256)),
                Str("PARAMETER", "Parameter", at(826), len(256)),
                Chr("MENUANZEIGE", "Anzeige im Menü", at(1082), values("J=Ja", "N=Nein"), dflt("J"), req),
                Chr("PLANERSTANDARD", "Planer-Standard-Aktion", at(1083), values("J=Ja", "N=Nein"), dflt("N"), req),
                Chr("AUTOSTART", "Autostart", at(1084), values("J=Ja", "N=Nein"), dflt("N"), req),
                Chr("SCHNELLSTART", "Schnellstart", at(1085), values("J=Ja", "N=Nein"), dflt("N"), req),
                Chr("MEHRFACH", "mehrfach startbar", at(1086),
                    values("I=beliebig oft", "T=pro Terminal einmal", "E=im System einmal"), dflt("I"), req),
                Chr("NOTMENU", "Anzeige im Notmenü", at(1087), values("J=Ja", "N=Nein"), dflt("N"), req),
                Str("ACTIVATEDMODE", "ActivateMode", at(1088), len(8), display(Uppercase), dflt("        ")),
                Str("DEACTIVATEDMODE", "DeactivateMode", at(1096), len(8), display(Uppercase), dflt("        ")),
                Str("ALLOWEDMODE", "AllowedMode", at(1104), len(8), display(Uppercase), dflt("        ")),
                Str("ICON", "Icon", at(1112), len(32)),
                Str("HOTKEYS", "Hotkeys", at(1144), len(8), display(Uppercase)),
                Chr("SHORTCUTSTRG", "Shortcut-Strg", at(1152), values("J=Ja", "N=Nein"), dflt("N"), req),
                Chr("SHORTCUTALT", "Shortcut-Alt", at(1153), values("J=Ja", "N=Nein"), dflt("N"), req),
                Chr("SHORTCUTUMSCH", "Shortcut-Umsch", at(1154), values("J=Ja", "N=Nein"), dflt("N"), req),
                Str("SHORTCUT", "Shortcut", at(1155), len(8)),
            },
        .spec = {.recordLength = 1163,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 11, .length = 8, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tsmpdfile::Tsmpdfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
