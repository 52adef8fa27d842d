// Standard buttons: the kind table, the glyph cache and the two button classes.
#include "general/screens/stdbutton.h"

#include "general/screens/glyphs.h"
#include "platform/vcl/loading.h"

#include <QHash>
#include <QIcon>

// The caption texts are the program's string resources.
static const QORBtnKindInfo KindTable[QORBtnKindCount] = {
    {"", QString(), 0, 0},
    {"BTN_BUCHEN_S", QStringLiteral("Buchen - F5"), 2, 1},
    {"BTN_OK_S", QStringLiteral("Ok"), 2, 1},
    {"BTN_ABBRECHEN_S", QStringLiteral("Abbrechen"), 2, 2},
    {"BTN_WEITER_S", QStringLiteral("Weiter"), 2, 1},
    {"BTN_ZURUECK_S", QStringLiteral("Zurück"), 2, 2},
    {"BTN_ENDE_S", QStringLiteral("Beenden - ESC"), 2, 0},
    {"BTN_SUCHEN_S", QStringLiteral("Suchen - F2"), 2, 0},
    {"BTN_DRUCKEN_S", QStringLiteral("Drucken - F10"), 2, 0},
    {"BTN_LOESCHEN_S", QStringLiteral("Löschen - F15"), 2, 0},
    {"BTN_EURO_S", QStringLiteral("Euro"), 1, 0},
    {"BTN_MASKELEEREN_S", QStringLiteral("Maske leeren - F9"), 2, 0},
    {"BTN_NEUANLAGE_S", QStringLiteral("Neuanlage - F3"), 2, 0},
    {"BTN_NEGIEREN_S", QStringLiteral("Negieren - Strg+N"), 2, 0},
    {"BTN_BLAETTERNHOCH_S", QStringLiteral("Blättern - Bild"), 2, 0},
    {"BTN_BLAETTERNRUNTER_S", QStringLiteral("Blättern - Bild"), 2, 0},
    {"BTN_MASKELADEN_S", QStringLiteral("Maske laden - F29"), 2, 0},
    {"BTN_MASKESPEICHERN_S", QStringLiteral("Maske speichern - F19"), 2, 0},
    {"BTN_MASKELOESCHEN_S", QStringLiteral("Maske löschen - F39"), 2, 0},
    {"BTN_KALENDER_S", QStringLiteral("Kalender"), 2, 0},
    {"BTN_WARENGRUPPEN_S", QStringLiteral("Warengruppen"), 1, 0},
    {"BTN_BILDER_S", QStringLiteral("Bilder"), 1, 0},
    {"BTN_GROESSEN_S", QStringLiteral("Größen"), 1, 0},
    {"BTN_LIEFERANTEN_S", QStringLiteral("Lieferanten"), 2, 0},
    {"BTN_EANQZADIALOG_S", QStringLiteral("EAN/QZA-Dialog"), 2, 0},
    {"BTN_SONSTIGESUCHEN_S", QStringLiteral("Sonstige Suchen"), 2, 0},
    {"BTN_RABATTE_S", QStringLiteral("Rabatte"), 2, 0},
};

const QORBtnKindInfo &BtnKindInfo(TQORBtnKind kind)
{
    return KindTable[kind < QORBtnKindCount ? kind : bkCustom];
}

bool BtnKindIsDefault(TQORBtnKind kind)
{
    return kind == bkBuchen || kind == bkOk || kind == bkWeiter;
}

bool BtnKindIsCancel(TQORBtnKind kind)
{
    return kind == bkAbbrechen || kind == bkZurueck || kind == bkEnde;
}

// Images, not pixmaps: the cache may outlive the application object.
static QHash<int, QImage> &glyphCache()
{
    static QHash<int, QImage> cache;
    return cache;
}
static int glyphLoads = 0;

QImage BtnKindGlyph(TQORBtnKind kind)
{
    if (kind == bkCustom)
        return QImage();
    auto it = glyphCache().find(kind);
    if (it == glyphCache().end()) {
        it = glyphCache().insert(kind, LoadBitmapResource(QString::fromLatin1(BtnKindInfo(kind).resource)));
        ++glyphLoads;
    }
    return *it;
}

int BtnKindGlyphLoads()
{
    return glyphLoads;
}

static QIcon glyphIcon(const QImage &glyph, int numGlyphs)
{
    const QList<QPixmap> images = SplitGlyph(glyph, numGlyphs);
    QIcon icon;
    if (images.isEmpty())
        return icon;
    icon.addPixmap(images[0], QIcon::Normal);
    if (images.size() > 1)
        icon.addPixmap(images[1], QIcon::Disabled);
    return icon;
}

// Keeps a caption that a screen set while it was being built, else takes the kind's.
static void applyKindCaption(QAbstractButton *button, TQORBtnKind kind)
{
    if (vcl::isLoading(button) && !button->text().isEmpty())
        return;
    button->setText(BtnKindInfo(kind).caption);
}

// --- TQORStdButton

TQORStdButton::TQORStdButton(QWidget *owner) : vcl::PushButton(owner)
{
    resize(140, 30);
    m_font = std::make_unique<TQORCtrlFont>(this, sctAnzeigeV, sfnDefaultProp, sfsMedium);
    m_highlightFront = std::make_unique<TQORStdColor>(
        sctFocusHighlight, [this] { return m_highlightColor; }, [this](TColor color) { m_highlightColor = color; });
    setIconSize(QSize(16, 16));
}

TQORStdButton::~TQORStdButton()
{
    FreeFocusBevel(m_bevel);
}

TQORBtnKind TQORStdButton::Kind()
{
    if (m_kind != bkCustom && (isDefault() != BtnKindIsDefault(m_kind) || isCancel() != BtnKindIsCancel(m_kind) ||
                               modalResult() != BtnKindInfo(m_kind).modalResult || m_glyphReplaced))
        m_kind = bkCustom;
    return m_kind;
}

void TQORStdButton::setKind(TQORBtnKind kind)
{
    // Compared with the kind as read: a button whose values were changed by hand gets them back.
    if (kind == Kind())
        return;
    if (kind != bkCustom) {
        const QORBtnKindInfo &info = BtnKindInfo(kind);
        setDefault(BtnKindIsDefault(kind));
        setCancel(BtnKindIsCancel(kind));
        applyKindCaption(this, kind);
        setModalResult(info.modalResult);
        m_glyph = BtnKindGlyph(kind);
        m_glyphReplaced = false;
        m_numGlyphs = info.numGlyphs;
        applyGlyph();
    }
    m_kind = kind;
    update();
}

void TQORStdButton::setGlyph(const QImage &glyph)
{
    m_glyph = glyph;
    m_glyphReplaced = true;
    applyGlyph();
}

void TQORStdButton::setNumGlyphs(int count)
{
    m_numGlyphs = std::clamp(count, 1, 4);
    applyGlyph();
}

void TQORStdButton::applyGlyph()
{
    setIcon(glyphIcon(m_glyph, m_numGlyphs));
}

// A single blank is how a screen keeps an explicitly empty caption on a button with a kind.
static void clearBlankCaption(QAbstractButton *button, TQORBtnKind kind)
{
    if (button->text() != BtnKindInfo(kind).caption && button->text() == QLatin1String(" "))
        button->setText(QString());
}

void TQORStdButton::loaded()
{
    clearBlankCaption(this, m_kind);
}

void TQORStdButton::enter()
{
    m_savedFontColor = look::widgetTextColor(this);
    look::setWidgetTextColor(this, clRed);
    if (m_focusHighLight)
        ShowFocusBevel(m_bevel, this, m_highlightColor);
}

void TQORStdButton::exit()
{
    look::setWidgetTextColor(this, m_savedFontColor);
    FreeFocusBevel(m_bevel);
}

void TQORStdButton::resizeEvent(QResizeEvent *event)
{
    vcl::PushButton::resizeEvent(event);
    if (m_bevel)
        m_bevel->Reposition(this);
}

void TQORStdButton::moveEvent(QMoveEvent *event)
{
    vcl::PushButton::moveEvent(event);
    if (m_bevel)
        m_bevel->Reposition(this);
}

// --- TQORStdSpeedButton

TQORStdSpeedButton::TQORStdSpeedButton(QWidget *owner) : QToolButton(owner)
{
    resize(140, 30);
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
    m_font = std::make_unique<TQORCtrlFont>(this, sctAnzeigeV, sfnDefaultProp, sfsMedium);
    connect(this, &QToolButton::clicked, this, [this] {
        if (OnClick.assigned())
            OnClick(this);
    });
}

TQORStdSpeedButton::~TQORStdSpeedButton() = default;

void TQORStdSpeedButton::setKind(TQORBtnKind kind)
{
    if (kind == m_kind)
        return;
    if (kind != bkCustom) {
        const QORBtnKindInfo &info = BtnKindInfo(kind);
        applyKindCaption(this, kind);
        m_glyph = BtnKindGlyph(kind);
        if (info.numGlyphs > 0)
            m_numGlyphs = info.numGlyphs;
        applyGlyph();
    }
    m_kind = kind;
    update();
}

void TQORStdSpeedButton::setGlyph(const QImage &glyph)
{
    m_glyph = glyph;
    applyGlyph();
}

void TQORStdSpeedButton::setNumGlyphs(int count)
{
    m_numGlyphs = std::clamp(count, 1, 4);
    applyGlyph();
}

void TQORStdSpeedButton::applyGlyph()
{
    setIcon(glyphIcon(m_glyph, m_numGlyphs));
}

void TQORStdSpeedButton::loaded()
{
    clearBlankCaption(this, m_kind);
}
