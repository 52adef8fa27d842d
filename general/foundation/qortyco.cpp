// The domain tables of the constants unit.
#include "general/foundation/qortyco.h"

quint16 &maskSharedWord()
{
    static quint16 value = 0;
    return value;
}

const char16_t *const MonthAbbreviations[12] = {u"Jan.", u"Feb.", u"März", u"April", u"Mai",  u"Juni",
                                                u"Juli", u"Aug.", u"Sep.", u"Okt.",  u"Nov.", u"Dez."};

const char16_t *const StockKinds[7] = {u"Gesamt",  u"Realbest.",   u"AvisBest.", u"Reservierung",
                                       u"Auswahl", u"Reklamation", u"Retoure"};

const StockMovementName StockMovements[28] = {
    {u"Reservierung", u"AN"},
    {u"Bestandsabgang", u"BA"},
    {u"Bestandszugang", u"BZ"},
    {u"Veranlasster Filialaustausch", u"FA"},
    {u"Filialempfang", u"FE"},
    {u"Vollzogener Filialaustausch", u"FL"},
    {u"FA Differenz", u"FZ"},
    {u"Inventurdifferenz", u"ID"},
    {u"Reklamation Lager", u"LA"},
    {u"Auswahl", u"MI"},
    {u"Rücknahme Reservierung", u"RA"},
    {u"Rücknahme Reklamation Lager", u"RL"},
    {u"Rücknahme Auswahl", u"RM"},
    {u"Retoure", u"RP"},
    {u"Rücknahme Retoure", u"RR"},
    {u"Leer", u""},
    {u"Disposition", u"DI"},
    {u"Preisveränderung", u"PV"},
    {u"Wareneingang", u"WE"},
    {u"Bestände PS2", u"BE"},
    {u"Etikettensatz(UVP)", u"ET"},
    {u"Gleitender EK", u"GE"},
    {u"Löschen einer Prämierung", u"MH"},
    {u"Scharfe Prämierung", u"MS"},
    {u"Veranlasste Prämierung", u"MV"},
    {u"Löschen einer Reduzierung", u"PH"},
    {u"Scharfe Reduzierung", u"PR"},
    {u"Veranlasste Reduzierung", u"RE"},
};

const CardSchemePrefixes CardSchemes[4] = {
    {{u"4"}},
    {{u"51", u"52", u"53", u"54", u"55"}},
    {{u"30", u"36", u"38"}},
    {{u"34", u"37"}},
};

const char16_t *const ComputerRoles[10] = {u"Haupt-PC",      u"Externer PC",         u"Dispo-PC",  u"Grosse Kasse",
                                           u"Standardkasse", u"Ersatzstandardkasse", u"PLU-Kasse", u"Ersatz-PLU-Kasse",
                                           u"QOR-Rechner",   u"Inventur-PC"};
