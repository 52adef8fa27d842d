// Look settings: loading the tables from a registry fixture and the answers outside the tables.
#include "general/foundation/looksettings.h"
#include "platform/win/registry.h"

#include <gtest/gtest.h>

// The colour and font tests write their fixture values under these keys.
// FocusFramesAreReadAsNumbers uses its own FocusRahmen key.
static const QString ColorsKey = QStringLiteral("Software\\QOR\\TEMLOR\\Colors");
static const QString FontsKey = QStringLiteral("Software\\QOR\\TEMLOR\\Fonts");

// Each Load call rebuilds its table from the registry. AValueThatDisappearsFallsBackToItsDefault
// shows that an entry missing at load time returns to its default instead of keeping an earlier
// value.
static void loadAll()
{
    LoadQorColors();
    LoadQorFontNames();
    LoadQorFontSizes();
    LoadFocusRahmen();
}

// This test expects the registry keys to hold no values when it runs, so every table shows its
// built-in default. No printer is configured either: DruckerIndex gives -1 and the printer name is
// empty.
TEST(LookSettings, WithoutRegistryTheDefaultsHold)
{
    loadAll();
    EXPECT_EQ(GetQorColor(sctEingabeH), clWindow);
    EXPECT_EQ(GetQorColor(sctFehlerH), 0x6464FF);
    EXPECT_EQ(GetQorColor(sctAnzeigeH), clBtnFace);
    EXPECT_EQ(GetQorColor(sctCntBestandVglH), 0x5050C0);
    EXPECT_EQ(GetQorFontName(sfnDefaultBlock), QStringLiteral("Courier New"));
    EXPECT_EQ(GetQorFontName(sfnDefaultProp), QStringLiteral("MS Sans Serif"));
    const int sizes[] = {8, 10, 12, 16};
    // The loop relies on sfsSmall to sfsExtraLarge being four consecutive values that match the
    // sizes array.
    for (int typ = sfsSmall; typ <= sfsExtraLarge; ++typ)
        EXPECT_EQ(GetQorFontSize(TQORFontSizeTyp(typ)), sizes[typ - sfsSmall]);
    const bool flags[] = {true, false, true, true, false, false, false, false};
    // flags holds eight entries, so the loop stays in range only while FocusRahmenCount is at most
    // eight.
    for (int i = 0; i < FocusRahmenCount; ++i)
        EXPECT_EQ(FocusRahmenFlag(i), flags[i]) << i;
    EXPECT_EQ(DruckerIndex(PrinterKind::Bon), -1);
    EXPECT_TRUE(GetDruckerName(PrinterKind::Listen).isEmpty());
}

// Types outside the loaded tables return fixed marker values instead of failing: purple, the "Wide
// Latin" font, size 24, and false for focus flag index 8. This holds without any load call.
TEST(LookSettings, TypesOutsideTheTablesGetTheMarkerValues)
{
    EXPECT_EQ(GetQorColor(sctDelphi), clPurple);
    EXPECT_EQ(GetQorColor(sctDefault), clPurple);
    EXPECT_EQ(GetQorColor(TQORColorTyp(sctCntBestandVglH + 1)), clPurple);
    EXPECT_EQ(GetQorFontName(sfnDelphi), QStringLiteral("Wide Latin"));
    EXPECT_EQ(GetQorFontName(sfnDefault), QStringLiteral("Wide Latin"));
    EXPECT_EQ(GetQorFontSize(sfsDelphi), 24);
    EXPECT_EQ(GetQorFontSize(sfsDefault), 24);
    EXPECT_FALSE(FocusRahmenFlag(8));
}

// Only values of the expected registry kind are taken; a string where a number belongs, or a
// number where a font name belongs, leaves the default in place. A system colour constant and an
// out-of-range size of 30 are stored unchanged. With no FocusRahmen key, the focus flags keep
// their defaults.
TEST(LookSettings, RegistryFixtureGivesTheExpectedTable)
{
    win::Registry colors(ColorsKey);
    colors.writeDword(QStringLiteral("Formular Hintergrund"), 0x00FF00);
    colors.writeDword(QStringLiteral("Verkäufe Schrift"), 0x123456);
    colors.writeDword(QStringLiteral("Fehlermeldungen Hintergrund"), clBtnText);          // a system colour
    colors.writeString(QStringLiteral("Eingabefeld Hintergrund"), QStringLiteral("255")); // wrong kind
    win::Registry fonts(FontsKey);
    fonts.writeString(QStringLiteral("Beschriftungen"), QStringLiteral("Arial"));
    fonts.writeDword(QStringLiteral("Blockschrift"), 5);             // wrong kind
    fonts.writeDword(QStringLiteral("Groß"), 30);                    // beyond the row's bounds: taken as it is
    fonts.writeString(QStringLiteral("Klein"), QStringLiteral("9")); // wrong kind
    // No "FocusRahmen" key at all.
    loadAll();

    // Every colour row from sctAnzeigeV to sctCntBestandVglH is checked against its own default.
    // The exceptions are the three rows the fixture wrote with the right kind, so a value landing
    // in the wrong row is caught.
    for (int typ = sctAnzeigeV; typ <= sctCntBestandVglH; ++typ) {
        const ST_ZUBFarbe &row = qorColorRow(TQORColorTyp(typ));
        SCOPED_TRACE(row.name);
        TColor expected = row.dflt;
        if (typ == sctAnzeigeH)
            expected = 0x00FF00;
        else if (typ == sctCntVerkaufV)
            expected = 0x123456;
        else if (typ == sctFehlerH)
            expected = clBtnText;
        EXPECT_EQ(GetQorColor(TQORColorTyp(typ)), expected);
    }
    EXPECT_EQ(GetQorColor(sctEingabeH), clWindow);
    EXPECT_EQ(GetQorFontName(sfnDefaultProp), QStringLiteral("Arial"));
    EXPECT_EQ(GetQorFontName(sfnDefaultBlock), QStringLiteral("Courier New"));
    EXPECT_EQ(GetQorFontSize(sfsLarge), 30);
    EXPECT_EQ(GetQorFontSize(sfsSmall), 8);
    EXPECT_EQ(GetQorFontSize(sfsMedium), 10);
    EXPECT_TRUE(FocusRahmenFlag(0));
    EXPECT_FALSE(FocusRahmenFlag(1));
}

// Reloading after deleteValue must reset that entry to clWindowText instead of keeping 0x0000AA.
// The value that is still present (0x00AA00) keeps applying.
TEST(LookSettings, AValueThatDisappearsFallsBackToItsDefault)
{
    win::Registry colors(ColorsKey);
    colors.writeDword(QStringLiteral("Formular Schrift"), 0x0000AA);
    colors.writeDword(QStringLiteral("Formular Hintergrund"), 0x00AA00);
    LoadQorColors();
    EXPECT_EQ(GetQorColor(sctAnzeigeV), 0x0000AA);
    colors.deleteValue(QStringLiteral("Formular Schrift"));
    LoadQorColors();
    EXPECT_EQ(GetQorColor(sctAnzeigeV), clWindowText);
    EXPECT_EQ(GetQorColor(sctAnzeigeH), 0x00AA00);
}

// Focus flags are read from DWORD values: 0 gives false and any nonzero value gives true. Flag 4
// is false by default, so its true here can only come from Corners = 7. The string value is
// ignored.
TEST(LookSettings, FocusFramesAreReadAsNumbers)
{
    win::Registry key(QStringLiteral("Software\\QOR\\TEMLOR\\FocusRahmen"));
    key.writeDword(QStringLiteral("SolidBorder"), 0);
    key.writeDword(QStringLiteral("Corners"), 7);
    key.writeString(QStringLiteral("Frame"), QStringLiteral("0")); // wrong kind: default true stays
    LoadFocusRahmen();
    EXPECT_FALSE(FocusRahmenFlag(0));
    EXPECT_TRUE(FocusRahmenFlag(2));
    EXPECT_TRUE(FocusRahmenFlag(4));
    EXPECT_TRUE(FocusRahmenFlag(3));
}
