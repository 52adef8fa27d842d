#include "general/foundation/looksettings.h"

#include "general/foundation/qorinfo.h"
#include "platform/win/registry.h"

namespace {

ST_ZUBFarbe Colors[QorColorCount] = {
    {"Formular Schrift", clWindowText, clWindowText},
    {"Formular Hintergrund", clBtnFace, clBtnFace},
    {"Eingabefeld Schrift", clWindowText, clWindowText},
    {"Eingabefeld Hintergrund", clWindow, clWindow},
    {"Textanzeige Schrift", clBlue, clBlue},
    {"Textanzeige Hintergrund", clBtnFace, clBtnFace},
    {"Hervorhebung Schrift", clRed, clRed},
    {"Hervorhebung Hintergrund", clBtnFace, clBtnFace},
    {"Reduzierung Schrift (Maske)", clRed, clRed},
    {"Reduzierung Hintergrund (Maske)", clBtnFace, clBtnFace},
    {"Hervorhebung des aktiven Feldes (Maske)", clYellow, clYellow},
    {"Bestand Schrift", clBlack, clBlack},
    {"Bestand Hintergrund", 0xC0B0FF, 0xC0B0FF},
    {"Verkäufe Schrift", clBlack, clBlack},
    {"Verkäufe Hintergrund", 0xC0FFC0, 0xC0FFC0},
    {"Verk.Vergl. Schrift", clBlack, clBlack},
    {"Verk.Vergl. Hintergrund", 0xFFC0FF, 0xFFC0FF},
    {"Wareneingang Schrift", clBlack, clBlack},
    {"Wareneingang Hintergrund", clWindow, clWindow},
    {"Disposition Schrift", clBlack, clBlack},
    {"Disposition Hintergrund", 0xC0FFFF, 0xC0FFFF},
    {"Reduzierung Schrift", clBlack, clBlack},
    {"Reduzierung Hintergrund", 0xA0A0FF, 0xA0A0FF},
    {"Vorgabe Schrift", clBlack, clBlack},
    {"Vorgabe Hintergrund", 0xFFC0FF, 0xFFC0FF},
    {"Hinweismeldungen Hintergrund", 0x9BEB9B, 0x9BEB9B},
    {"Fragen Hintergrund", 0x9B9BFA, 0x9B9BFA},
    {"Warnungen Hintergrund", 0xF0BE82, 0xF0BE82},
    {"Fehlermeldungen Hintergrund", 0x6464FF, 0x6464FF},
    {"Meldungen Schrift", clBlack, clBlack},
    {"Mahnungen Schrift", clBlack, clBlack},
    {"Mahnungen Hintergrund", 0x30A0FF, 0x30A0FF},
    {"Stornierungen Schrift", clBlack, clBlack},
    {"Stornierungen Hintergrund", clGray, clGray},
    {"Bestandsvergleich Schrift", clBlack, clBlack},
    {"Bestandsvergleich Hintergrund", 0x5050C0, 0x5050C0},
};

ST_ZUBFontName *fontNames()
{
    static ST_ZUBFontName rows[] = {
        {"Blockschrift", QStringLiteral("Courier New"), QStringLiteral("Courier New")},
        {"Beschriftungen", QStringLiteral("MS Sans Serif"), QStringLiteral("MS Sans Serif")},
    };
    return rows;
}

ST_ZUBFontSize FontSizes[] = {
    {"Klein", 8, 8, 6, 10},
    {"Normal", 10, 10, 8, 12},
    {"Groß", 12, 12, 10, 14},
    {"Extra Groß", 16, 16, 14, 18},
};

ST_ZUBFocusRahmen FocusFlags[FocusRahmenCount] = {
    {"SolidBorder", true, true}, {"FocusBorder", false, false},   {"Frame", true, true},
    {"3D", true, true},          {"Corners", false, false},       {"FramedCorners", false, false},
    {"Angles", false, false},    {"FramedAngles", false, false},
};

ST_ZUBDrucker *printers()
{
    static ST_ZUBDrucker rows[] = {{"Etiketten", {}}, {"Listen", {}}, {"Bon", {}}};
    return rows;
}

bool isTableColor(TQORColorTyp typ)
{
    return typ >= sctAnzeigeV && typ <= sctCntBestandVglH;
}

bool isTableFontName(TQORFontNameTyp typ)
{
    return typ == sfnDefaultBlock || typ == sfnDefaultProp;
}

bool isTableFontSize(TQORFontSizeTyp typ)
{
    return typ >= sfsSmall && typ <= sfsExtraLarge;
}

} // namespace

static const char ColorsKey[] = "Software\\QOR\\TEMLOR\\Colors";
static const char FontsKey[] = "Software\\QOR\\TEMLOR\\Fonts";
static const char FocusRahmenKey[] = "Software\\QOR\\TEMLOR\\FocusRahmen";

ST_ZUBFarbe &qorColorRow(TQORColorTyp typ)
{
    Q_ASSERT_X(isTableColor(typ), "qorColorRow", "not a colour of the table");
    return Colors[typ - sctAnzeigeV];
}

ST_ZUBFontName &qorFontNameRow(TQORFontNameTyp typ)
{
    Q_ASSERT_X(isTableFontName(typ), "qorFontNameRow", "not a font name of the table");
    return fontNames()[typ - sfnDefaultBlock];
}

ST_ZUBFontSize &qorFontSizeRow(TQORFontSizeTyp typ)
{
    Q_ASSERT_X(isTableFontSize(typ), "qorFontSizeRow", "not a font size of the table");
    return FontSizes[typ - sfsSmall];
}

ST_ZUBFocusRahmen &focusRahmenRow(int index)
{
    Q_ASSERT_X(index >= 0 && index < FocusRahmenCount, "focusRahmenRow", "index out of range");
    return FocusFlags[index];
}

TColor GetQorColor(TQORColorTyp typ)
{
    return isTableColor(typ) ? qorColorRow(typ).current : clPurple;
}

QString GetQorFontName(TQORFontNameTyp typ)
{
    return isTableFontName(typ) ? qorFontNameRow(typ).current : QStringLiteral("Wide Latin");
}

int GetQorFontSize(TQORFontSizeTyp typ)
{
    return isTableFontSize(typ) ? qorFontSizeRow(typ).current : 24;
}

bool FocusRahmenFlag(int index)
{
    return index >= 0 && index < FocusRahmenCount && FocusFlags[index].current;
}

QString GetDruckerName(PrinterKind kind)
{
    return printers()[static_cast<int>(kind)].printer;
}

int DruckerIndex(PrinterKind kind)
{
    // No printer name is ever configured in this system: the answer is always -1, which the hardcopy
    // print takes as the default printer.
    Q_UNUSED(kind);
    return -1;
}

// The background colour type of each message type ("NONE", "Hinweis", "Frage", "Warnung", "Fehler").
static const TQORColorTyp MeldungsTypColorTyp[] = {sctFehlerH, sctHinweiseH, sctFragenH, sctWarnungenH,
                                                   sctFehlerH};

void LoadQorColors()
{
    // The message service takes the colours of its types from this table.
    setMeldungsTypColourLookup([](quint8 typ) {
        return look::toQColor(GetQorColor(typ < std::size(MeldungsTypColorTyp) ? MeldungsTypColorTyp[typ]
                                                                               : sctFehlerH));
    });
    const win::Registry key(QString::fromLatin1(ColorsKey));
    if (!key.keyExists())
        return;
    for (ST_ZUBFarbe &row : Colors) {
        const auto value = key.readDword(QString::fromUtf8(row.name));
        row.current = value ? static_cast<TColor>(*value) : row.dflt;
    }
}

void LoadQorFontNames()
{
    const win::Registry key(QString::fromLatin1(FontsKey));
    if (!key.keyExists())
        return;
    for (ST_ZUBFontName *row = fontNames(); row != fontNames() + 2; ++row)
        row->current = key.readString(QString::fromUtf8(row->name)).value_or(row->dflt);
}

void LoadQorFontSizes()
{
    const win::Registry key(QString::fromLatin1(FontsKey));
    if (!key.keyExists())
        return;
    for (ST_ZUBFontSize &row : FontSizes) {
        const auto value = key.readDword(QString::fromUtf8(row.name));
        row.current = value ? static_cast<int>(*value) : row.dflt;
    }
}

void LoadFocusRahmen()
{
    const win::Registry key(QString::fromLatin1(FocusRahmenKey));
    if (!key.keyExists())
        return;
    for (ST_ZUBFocusRahmen &row : FocusFlags) {
        const auto value = key.readDword(QString::fromUtf8(row.name));
        row.current = value ? *value != 0 : row.dflt;
    }
}
