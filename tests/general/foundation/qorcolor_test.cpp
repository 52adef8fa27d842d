// Colour fronts: type and own-value rules, and the colour a framework-styled widget really shows.
#include "general/foundation/qorcolor.h"
#include "platform/win/registry.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A colour held in a plain variable, with a count of the writes.
struct ColorSlot
{
    TColor value = clBlack;
    int writes = 0;
    TQORColor::Getter getter()
    {
        return [this] { return value; };
    }
    TQORColor::Setter setter()
    {
        return [this](TColor c) {
            value = c;
            ++writes;
        };
    }
};

} // namespace

TEST(TQORColor, TypeAndOwnValueRules)
{
    ColorSlot slot;
    TQORColor front(sctFehlerH, slot.getter(), slot.setter());
    EXPECT_EQ(front.colorTyp(), sctDefault);
    EXPECT_EQ(slot.writes, 0); // the plain front does not apply its type

    front.setColorTyp(sctHinweiseH);
    EXPECT_EQ(slot.value, 0x9BEB9B);
    front.setColorTyp(sctDefault);
    EXPECT_EQ(slot.value, 0x6464FF); // the front's default type
    EXPECT_FALSE(front.isColorStored());

    const int writes = slot.writes;
    front.setColor(0x6464FF); // the colour it already has: nothing, not even the type
    EXPECT_EQ(front.colorTyp(), sctDefault);
    EXPECT_EQ(slot.writes, writes);
    front.setColor(0x010203);
    EXPECT_EQ(front.colorTyp(), sctDelphi);
    EXPECT_TRUE(front.isColorStored());
    front.setColorTyp(sctDelphi); // unchanged type
    front.setColorTyp(sctAnzeigeV);
    front.setColorTyp(sctDelphi); // own value keeps the colour
    EXPECT_EQ(slot.value, clWindowText);
    EXPECT_EQ(front.colorTyp(), sctDelphi);

    slot.value = clRed;
    front.setColorTyp(sctStornoH);
    slot.value = clRed; // someone painted over it
    front.ApplyType();
    EXPECT_EQ(slot.value, clGray);
}

TEST(TQORColor, DefaultTypeOutsideTheTableTurnsPurple)
{
    for (TQORColorTyp dflt : {sctDelphi, sctDefault}) {
        ColorSlot slot;
        TQORStdColor front(dflt, slot.getter(), slot.setter());
        EXPECT_EQ(slot.value, clPurple); // applied at creation
        front.setColorTyp(sctMahnH);
        front.setColorTyp(sctDefault);
        EXPECT_EQ(slot.value, clPurple);
    }
}

TEST(TQORColor, AssignCopiesColourThenType)
{
    ColorSlot a, b;
    TQORStdColor source(sctAnzeigeH, a.getter(), a.setter());
    source.setColorTyp(sctFragenH);
    TQORColor target(sctAnzeigeH, b.getter(), b.setter());
    target.Assign(source);
    EXPECT_EQ(b.value, 0x9B9BFA);
    EXPECT_EQ(target.colorTyp(), sctFragenH);
}

TEST(TQORCtrlColor, ControlShowsTheConfiguredColour)
{
    win::Registry(QStringLiteral("Software\\QOR\\TEMLOR\\Colors"))
        .writeDword(QStringLiteral("Formular Hintergrund"), 0x3366CC); // BGR: red 0xCC, green 0x66, blue 0x33
    LoadQorColors();

    QWidget panel;
    panel.resize(40, 30);
    TQORCtrlColor front(&panel, sctAnzeigeH); // default type 3: applied at once
    EXPECT_EQ(front.GetColor(), 0x3366CC);
    EXPECT_EQ(front.colorTyp(), sctDefault);
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(image.pixelColor(20, 15), QColor(0xCC, 0x66, 0x33));

    front.setColor(clYellow);
    EXPECT_EQ(front.colorTyp(), sctDelphi);
    EXPECT_TRUE(front.isColorStored());
    EXPECT_EQ(panel.grab().toImage().pixelColor(5, 5), QColor(Qt::yellow));

    // A system colour reads back as itself and shows the palette's colour.
    front.setColorTyp(sctEingabeH);
    EXPECT_EQ(front.GetColor(), clWindow);
    EXPECT_EQ(panel.grab().toImage().pixelColor(5, 5), QApplication::palette().color(QPalette::Base));
}

TEST(TQORCtrlColor, InputFieldsTakeTheColourAsTheirBase)
{
    QLineEdit edit;
    edit.resize(80, 24);
    TQORCtrlColor front(&edit, sctCntBestandH);
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(0xFF, 0xB0, 0xC0));
    EXPECT_EQ(edit.grab().toImage().pixelColor(40, 12), QColor(0xFF, 0xB0, 0xC0));

    TQORWin32CtrlColor lazy(&edit, sctFehlerH); // not applied when created
    EXPECT_EQ(lazy.GetColor(), 0xC0B0FF);
    lazy.ApplyType();
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(0xFF, 0x64, 0x64));
}

TEST(TQORCtrlColor, ControlGoneLeavesTheFrontHarmless)
{
    auto *panel = new QWidget;
    TQORCtrlColor front(panel, sctAnzeigeH);
    delete panel;
    front.setColor(clRed); // writing to a control that is gone is ignored
    EXPECT_EQ(front.colorTyp(), sctDelphi);
}
