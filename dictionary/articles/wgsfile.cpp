// Twgsfile "Warengruppenschlüssel": the record definition of "wgsfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Twgsfile::Description()
{
    static const Definition d{
        .className = "Twgsfile",
        .caption = "Warengruppenschlüssel",
        .fileName = "wgsfile.bt",
        .dataGroup = "STADATA",
        .internalName = "wgsfile",
        .codes = "WGSH",
        .postingArea = "BU",
        .recordBuffer = 70,
        .keyBuffer = 7,
        .items =
            {
                Chr("PRIMSEC", "Primär/Alternativ", at(0), values("A=Alternativ", "P=Primär"), dflt("A"), req,
                    key(1, 1)),
                Str("KENNUNG", "Kennung", at(1), len(6), display(Uppercase), minLen(1), dom("WARENGRSCHL"), req,
                    key(1, 2)),
                Str("TEXT", "Text", at(7), len(40), minLen(1), req),
                Chr("KZAENDERBAR", "Änderbar", at(47), values("J=Ja", "N=Nein"), req),
                Chr("KZOPTIONAL", "Optional", at(48), values("J=Ja", "N=Nein"), req),
                Chr("ORIENTIERUNG", "Orientierung", at(49), values("H=Nummernhierarchie", "O=Objektorientiert"), req),
                Int("MAXLAENGE", "maximale Länge", at(50), len(2), store(7), digits(4), range("1", "6"), req),
                Str("FILLER", "FILLER", at(52), len(18), dom("FILLER")),
            },
        .spec = {.recordLength = 70,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 7, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Twgsfile::Twgsfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
