// Font fronts and the framework font: own-value rules, sizes and heights, and fonts Linux lacks.
#include "general/foundation/qorfont.h"
#include "platform/win/registry.h"

#include <QFontInfo>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Holds a TFont in a plain variable. The getter and setter lambdas capture this, so the slot must
// outlive every front built on it.
struct FontSlot
{
    TFont value;
    TQORFont::Getter getter() { return [this] { return value; }; }
    TQORFont::Setter setter()
    {
        return [this](const TFont &f) { value = f; };
    }
};

} // namespace

TEST(TFont, SizeAndHeightAt96Dpi)
{
    struct Case { int size; int height; };
    // Each pair is a point size and the Height the font stores for it. Height is the negative
    // pixel height at 96 dpi, size × 96 / 72 rounded: 12 pt gives 16 px, so -16; 8 pt gives 10.67,
    // so -11. size() converts it back to the same point size.
    const Case cases[] = {{8, -11}, {10, -13}, {12, -16}, {16, -21}, {24, -32}};
    for (const Case &c : cases) {
        TFont font;
        font.setSize(c.size);
        EXPECT_EQ(font.Height, c.height) << c.size;
        EXPECT_EQ(font.size(), c.size) << c.size;
    }
}

TEST(TFont, WindowsFontsAreShownInAnInstalledSubstitute)
{
    TFont font;
    font.Name = QStringLiteral("MS Sans Serif");
    const QFont qfont = font.toQFont();
    EXPECT_EQ(qfont.family(), QStringLiteral("MS Sans Serif"));
    // The QFont keeps the family that was asked for. QFontInfo reports the family the system
    // actually resolved, which is the installed substitute.
    EXPECT_EQ(QFontInfo(qfont).family(), QStringLiteral("DejaVu Sans"));
    font.Name = QStringLiteral("Courier New");
    EXPECT_EQ(QFontInfo(font.toQFont()).family(), QStringLiteral("DejaVu Sans Mono"));
    // The name given in lower case still maps, and a name that is already installed maps to
    // itself.
    EXPECT_EQ(look::substituteFontName(QStringLiteral("wide latin")), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(look::substituteFontName(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
}

TEST(TQORFont, SettersAndTypes)
{
    FontSlot slot;
    int changes = 0;
    // Arguments are colour type, getter, setter, default name type and default size type. The
    // asserts below show all three types start at their default entries, whatever defaults are
    // passed.
    TQORFont front(sctAnzeigeV, slot.getter(), slot.setter(), sfnDefaultBlock, sfsLarge);
    front.OnChange = [&](TQORFont *sender) {
        EXPECT_EQ(sender, &front);
        ++changes;
    };
    EXPECT_EQ(front.colorTyp(), sctDefault);
    EXPECT_EQ(front.nameTyp(), sfnDefaultProp);
    EXPECT_EQ(front.sizeTyp(), sfsDefault);

    // setHeight fires OnChange like the other setters, but it neither marks the height as stored
    // nor leaves sfsDefault. Only setSize does that.
    front.setHeight(-20);   // height keeps the size type
    EXPECT_EQ(front.sizeTyp(), sfsDefault);
    EXPECT_FALSE(front.isHeightStored());
    front.setStyle(fsBold);
    front.setPitch(fpFixed);
    front.setCharset(0);
    EXPECT_EQ(front.colorTyp(), sctDefault);
    EXPECT_EQ(front.nameTyp(), sfnDefaultProp);
    // The four setters each fire OnChange once, with the front as sender.
    EXPECT_EQ(changes, 4);

    front.setSize(9);
    EXPECT_EQ(front.sizeTyp(), sfsDelphi);
    EXPECT_TRUE(front.isHeightStored());
    // Size 9 is stored as Height -12, since 9 × 96 / 72 = 12.
    EXPECT_EQ(slot.value.Height, -12);
    front.setName(QStringLiteral("Arial"));
    EXPECT_EQ(front.nameTyp(), sfnDelphi);
    front.setColor(clRed);
    EXPECT_EQ(front.colorTyp(), sctDelphi);
    EXPECT_EQ(changes, 7);

    // Going back to sfsDefault applies the front's own default size type, the sfsLarge given at
    // construction. Here that is 12 points.
    front.setSizeTyp(sfsDefault);   // default type of the front: large
    EXPECT_EQ(front.size(), 12);
    front.setNameTyp(sfnDefault);
    EXPECT_EQ(front.name(), QStringLiteral("Courier New"));
    front.setColorTyp(sctDefault);
    EXPECT_EQ(front.color(), clWindowText);
    front.setNameTyp(sfnDefaultProp);
    EXPECT_EQ(front.name(), QStringLiteral("MS Sans Serif"));
    // The four type changes each fire OnChange: 7 + 4 = 11.
    EXPECT_EQ(changes, 11);
    front.setNameTyp(sfnDefaultProp);   // unchanged: nothing
    EXPECT_EQ(changes, 11);
    // Each type setter replaces only the value its type governs. The bold style set earlier
    // survives all of them.
    EXPECT_EQ(slot.value.Style, fsBold);   // the type setters keep the rest
}

TEST(TQORFont, AssignFromPlainFontAndFromFront)
{
    FontSlot a, b;
    TQORStdFont source(sctProxyV, a.getter(), a.setter(), sfnDefaultProp, sfsSmall);
    // A TQORStdFont applies its types at creation: type sctProxyV writes blue and sfsSmall writes
    // size 8 into the slot.
    EXPECT_EQ(a.value.Color, clBlue);
    EXPECT_EQ(a.value.size(), 8);

    TQORFont target(sctAnzeigeV, b.getter(), b.setter(), sfnDefaultProp, sfsMedium);
    TFont plain;
    plain.Name = QStringLiteral("Courier New");
    plain.Color = clGreen;
    plain.Height = -40;
    plain.Style = fsItalic;
    target.Assign(plain);
    EXPECT_EQ(target.colorTyp(), sctDelphi);
    EXPECT_EQ(target.nameTyp(), sfnDelphi);
    // Assigning a plain font marks colour and name as own values. The height (-40) is copied, but
    // as with setHeight the size type stays sfsDefault.
    EXPECT_EQ(target.sizeTyp(), sfsDefault);   // the height leaves the size type
    EXPECT_EQ(b.value, plain);

    // Assigning from a front copies its types. The target then reapplies its types through its own
    // defaults, so colour and name come from the table rather than from source.
    target.Assign(source);
    EXPECT_EQ(target.colorTyp(), sctDefault);
    EXPECT_EQ(target.nameTyp(), sfnDefaultProp);
    EXPECT_EQ(target.sizeTyp(), sfsDefault);
    // Colour and name come back from the table under the target's defaults; the size type never left
    // sfsDefault, so the copied size stays.
    EXPECT_EQ(b.value.Color, clWindowText);
    EXPECT_EQ(b.value.Name, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(b.value.size(), 8);
    EXPECT_EQ(b.value.Style, 0);

    // AssignTo writes the font the front currently shows into a plain TFont.
    TFont out;
    target.AssignTo(out);
    EXPECT_EQ(out, b.value);
}

TEST(TQORCtrlFont, LabelFollowsTheLookSettings)
{
    // The registry value under "Groß" is read back by LoadQorFontSizes, after which sfsLarge
    // stands for 14 points.
    win::Registry fonts(QStringLiteral("Software\\QOR\\TEMLOR\\Fonts"));
    fonts.writeDword(QStringLiteral("Groß"), 14);
    LoadQorFontSizes();

    QLabel label(QStringLiteral("Text"));
    TQORCtrlFont front(&label, sctProxyV, sfnDefaultBlock, sfsLarge);
    EXPECT_EQ(label.font().pointSize(), 14);
    // label.font().family() reports the requested family. The substitute appears only through
    // QFontInfo, as the check further down shows.
    EXPECT_EQ(label.font().family(), QStringLiteral("MS Sans Serif"));   // name type starts sfnDefaultProp
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(front.color(), clBlue);
    EXPECT_EQ(front.size(), 14);

    // -14 pixels matches no whole point size at 96 dpi. height() still returns the written value,
    // and a later setStyle keeps it.
    front.setHeight(-14);   // between two point sizes: still reads back as written
    EXPECT_EQ(front.height(), -14);
    EXPECT_EQ(front.sizeTyp(), sfsDefault);
    front.setStyle(fsBold | fsUnderline);
    EXPECT_EQ(front.height(), -14);
    EXPECT_TRUE(label.font().bold());
    EXPECT_TRUE(label.font().underline());
    front.setNameTyp(sfnDefault);
    EXPECT_EQ(label.font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(QFontInfo(label.font()).family(), QStringLiteral("DejaVu Sans Mono"));

    QLabel other;
    // The Win32 variant takes the same arguments but writes nothing to the label until its type is
    // applied.
    TQORWin32CtrlFont lazy(&other, sctProxyV, sfnDefaultBlock, sfsLarge);
    EXPECT_NE(other.font().pointSize(), 14);   // not applied when created
}
