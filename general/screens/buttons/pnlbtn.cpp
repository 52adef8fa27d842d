// Panel button and CCG button: painting, the mouse and key state machine, contents layout and the
// form-wide shortcuts (a step of the key router).
#include "general/screens/buttons/pnlbtn.h"

#include "platform/vcl/form.h"
#include "platform/vcl/keyrouter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

// --- form-wide shortcuts

namespace {

// Every live panel button, in the order the buttons were built. The form shortcut handler stays
// installed exactly as long as this list is not empty.
std::vector<TCustomPnlBtn *> registeredButtons;

// Declared ahead so that registerButton can install it as the key router's form shortcut step.
bool handleFormShortCuts(QWidget *target, vcl::Form *form, const vcl::KeyStroke &stroke);

// Runs from the button constructor. Only the first registration sets up the key router and
// installs the handler; later buttons are just appended.
void registerButton(TCustomPnlBtn *button)
{
    if (registeredButtons.empty()) {
        vcl::ensureKeyRouter();
        vcl::setFormShortCutHandler(handleFormShortCuts);
    }
    registeredButtons.push_back(button);
}

// Runs from the destructor. std::erase removes every entry for the button, and removing the last
// button clears the handler by passing an empty function.
void unregisterButton(TCustomPnlBtn *button)
{
    std::erase(registeredButtons, button);
    if (registeredButtons.empty())
        vcl::setFormShortCutHandler({});
}

// The key router's step for the panel buttons: a button of the form whose shortcut the key is clicks and
// the key goes on to the focused control; Alt with the accelerator of a button's label clicks that button
// and is consumed. The focused button is left out: its own key handling sees the key.
bool handleFormShortCuts(QWidget *, vcl::Form *form, const vcl::KeyStroke &stroke)
{
    // The focused button is checked by its own keyDown, so it is left out here and cannot click
    // twice for one key.
    QWidget *focus = QApplication::focusWidget();
    // The loops below work on a copy held in QPointers. A click handler may delete buttons or
    // build new ones; a deleted button's pointer turns null and is skipped, and changes to
    // registeredButtons cannot disturb the loops.
    QList<QPointer<TCustomPnlBtn>> buttons;
    for (TCustomPnlBtn *button : registeredButtons)
        if (button->window() == form && button != focus)
            buttons.append(button);
    // Only the first button that takes the shortcut clicks. Returning false still lets the key go
    // on to the focused control.
    for (const QPointer<TCustomPnlBtn> &button : buttons)
        if (button && button->HandleFormShortCut(stroke.shortCut()))
            return false;

    // Alt must be held without Ctrl; Shift may be held too. Alt+Shift+W passes this test, but
    // Ctrl+Alt+W does not.
    const bool altOnly = (stroke.shift & vcl::Shift::Alt) && !(stroke.shift & vcl::Shift::Ctrl);
    // Only letters and digits whose key code is at most 'Z' go on to the accelerator search.
    if (!altOnly || !QChar(stroke.vk).isLetterOrNumber() || stroke.vk > 'Z')
        return false;
    const QChar key(stroke.vk);
    // A button whose label accelerator matches is clicked only if it can take the focus now.
    for (const QPointer<TCustomPnlBtn> &button : buttons) {
        if (!button || !vcl::canFocus(button))
            continue;
        // Every visible TPnlBtnLabel child is checked, so a CCG button's left and right labels
        // count as well. A label "&Weiter" answers Alt+W; the key is consumed by returning true.
        for (QObject *child : button->children()) {
            auto *label = qobject_cast<TPnlBtnLabel *>(child);
            if (label && label->isVisible() && label->accelerator() == key) {
                button->Click();
                return true;
            }
        }
    }
    return false;
}

// Adds offset to each RGB channel and clamps the result to 0..255. For example, (200,100,250) with
// +20 gives (220,120,255), and with -20 gives (180,80,230).
TColor shade(TColor color, int offset)
{
    const QColor c = look::toQColor(color);
    return look::fromQColor(QColor(std::clamp(c.red() + offset, 0, 255), std::clamp(c.green() + offset, 0, 255),
                                   std::clamp(c.blue() + offset, 0, 255)));
}

// Maps Qt modifiers and held mouse buttons to vcl flags. In a release event Qt no longer counts
// the released button as held, so it is missing from the result.
vcl::ShiftState shiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    vcl::ShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift |= vcl::Shift::Shift;
    if (modifiers & Qt::AltModifier)
        shift |= vcl::Shift::Alt;
    if (modifiers & Qt::ControlModifier)
        shift |= vcl::Shift::Ctrl;
    if (buttons & Qt::LeftButton)
        shift |= vcl::Shift::Left;
    if (buttons & Qt::RightButton)
        shift |= vcl::Shift::Right;
    if (buttons & Qt::MiddleButton)
        shift |= vcl::Shift::Middle;
    return shift;
}

// Stores a changed value; false when it was the same.
template <typename T> bool assign(T &field, T value)
{
    // Compares with operator== and writes only on a difference. The setters below use the result
    // to skip relayout and repaint when nothing changed.
    if (field == value)
        return false;
    field = value;
    return true;
}

// Mouse-button flags are ignored here; only Shift, Alt or Ctrl make a key count as modified.
bool noShiftKeys(vcl::ShiftState shift)
{
    return !(shift & (vcl::Shift::Shift | vcl::Shift::Alt | vcl::Shift::Ctrl));
}

} // namespace

// --- TPnlBtnLabel

TPnlBtnLabel::TPnlBtnLabel(QWidget *parent) : QWidget(parent)
{
    // Presses fall through the label to the button under it, and the label never takes the focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // With empty text the label is sized to width 0, with the height of the font.
    fitToText();
}

void TPnlBtnLabel::setText(const QString &text)
{
    // Setting the same text again neither resizes nor repaints the label.
    if (text == m_text)
        return;
    m_text = text;
    fitToText();
    update();
}

void TPnlBtnLabel::setColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void TPnlBtnLabel::setEnabledLook(bool on)
{
    if (on == m_enabledLook)
        return;
    m_enabledLook = on;
    update();
}

// Returns the uppercased character after the first single '&'. A "&&" pair is stepped over, so
// "Save && E&xit" gives 'X'. A trailing '&', or text without any '&', gives a null QChar.
QChar TPnlBtnLabel::accelerator() const
{
    for (qsizetype i = 0; i + 1 < m_text.size(); ++i) {
        if (m_text[i] != u'&')
            continue;
        if (m_text[i + 1] != u'&')
            return m_text[i + 1].toUpper();
        ++i; // "&&" shows one ampersand
    }
    return QChar();
}

void TPnlBtnLabel::fitToText()
{
    const QFontMetrics metrics(font());
    // TextShowMnemonic leaves the '&' markers out of the measured width. The height is the font's
    // line height, even for empty text.
    resize(m_text.isEmpty() ? 0 : metrics.size(Qt::TextShowMnemonic, m_text).width(), metrics.height());
}

void TPnlBtnLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new font changes the text size, so the label refits itself.
    if (event->type() == QEvent::FontChange)
        fitToText();
}

void TPnlBtnLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const int flags = Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop;
    // The enabled look draws the text once in m_color. The disabled look draws an embossed text:
    // highlight colour shifted by (1,1), then shadow colour on top.
    if (m_enabledLook) {
        painter.setPen(look::toQColor(m_color));
        painter.drawText(rect(), flags, m_text);
        return;
    }
    painter.setPen(look::toQColor(clBtnHighlight));
    painter.drawText(rect().translated(1, 1), flags, m_text);
    painter.setPen(look::toQColor(clBtnShadow));
    painter.drawText(rect(), flags, m_text);
}

// --- TCustomPnlBtn

TCustomPnlBtn::TCustomPnlBtn(QWidget *owner) : vcl::PushButton(owner)
{
    // The paint routines fill the whole rectangle, so Qt does not need to clear it first. Mouse
    // tracking delivers moves without a held button, which the hover look needs.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    resize(80, 27);
    // The caption label stays hidden until TextChanged gives it non-empty text.
    m_captionLabel = new TPnlBtnLabel(this);
    m_captionLabel->hide();
    m_glyph = new TBtnGlyph(this);
    m_glyph->setDesignFrame(false);
    // childEvent sees children while they are still being built, when the casts in
    // HookChildControl cannot yet match, so these two are hooked here explicitly.
    HookChildControl(m_captionLabel);
    HookChildControl(m_glyph);
    // The destructor undoes this registration.
    registerButton(this);
    // The shades must exist before the first Repaint; the layout then places the contents.
    colorChanged();
    UpdateLayout();
}

TCustomPnlBtn::~TCustomPnlBtn()
{
    unregisterButton(this);
}

// Kinds 1 to 10 pick the table entries in order, so kind 1 gives the first one. Any other kind
// returns the caption passed in. The strings are UTF-8, hence fromUtf8.
QString TCustomPnlBtn::GetDefaultCaption(int kind, const QString &caption)
{
    static const char *const captions[] = {"OK",         "Abbrechen", "&Hilfe",       "&Ja",         "&Nein",
                                           "&Schließen", "Abbruch",   "&Wiederholen", "&Ignorieren", "&Alles"};
    if (kind >= 1 && kind <= 10)
        return QString::fromUtf8(captions[kind - 1]);
    return caption;
}

void TCustomPnlBtn::setCaption(const QString &caption)
{
    // The text lives in the push button's own text; TextChanged turns it into the label text.
    if (caption == text())
        return;
    setText(caption);
    TextChanged();
}

TFont TCustomPnlBtn::Font() const
{
    return look::widgetFont(this);
}

void TCustomPnlBtn::setFont(const TFont &font)
{
    look::setWidgetFont(this, font); // the font-change event lays the contents out again
}

void TCustomPnlBtn::setColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    colorChanged();
}

// Derives a light and a dark shade, m_colorOffset apart, from each of the three base colours:
// normal, focus and hover. It always repaints. With offset 20, the normal face (100,100,100) gets
// light (120,120,120) and dark (80,80,80).
void TCustomPnlBtn::colorChanged()
{
    m_lightColor = shade(m_color, m_colorOffset);
    m_darkColor = shade(m_color, -m_colorOffset);
    m_focusLightColor = shade(m_focusColor, m_colorOffset);
    m_focusDarkColor = shade(m_focusColor, -m_colorOffset);
    m_mouseInLightColor = shade(m_mouseInColor, m_colorOffset);
    m_mouseInDarkColor = shade(m_mouseInColor, -m_colorOffset);
    Repaint();
}

// Each of these changes the paint colours: derive the shades again and repaint.
void TCustomPnlBtn::setColorOffset(int value)
{
    if (assign(m_colorOffset, value))
        colorChanged();
}

void TCustomPnlBtn::setFocusColors(bool value)
{
    if (assign(m_focusColors, value))
        colorChanged();
}

void TCustomPnlBtn::setFocusColor(TColor value)
{
    if (assign(m_focusColor, value))
        colorChanged();
}

void TCustomPnlBtn::setFocusColorCaption(TColor value)
{
    if (assign(m_focusColorCaption, value))
        colorChanged();
}

void TCustomPnlBtn::setMouseInColors(bool value)
{
    if (assign(m_mouseInColors, value))
        colorChanged();
}

void TCustomPnlBtn::setMouseInFlat(bool value)
{
    if (assign(m_mouseInFlat, value))
        colorChanged();
}

void TCustomPnlBtn::setMouseInColor(TColor value)
{
    if (assign(m_mouseInColor, value))
        colorChanged();
}

void TCustomPnlBtn::setMouseInColorCaption(TColor value)
{
    if (assign(m_mouseInColorCaption, value))
        colorChanged();
}

void TCustomPnlBtn::setBevelWidth(int width)
{
    // The bevel is at least 1 pixel wide. There is no equality check, so this always repaints.
    m_bevelWidth = std::max(1, width);
    Repaint();
}

void TCustomPnlBtn::setDefaultFrame(bool on)
{
    if (on == m_defaultFrame)
        return;
    m_defaultFrame = on;
    Repaint();
}

void TCustomPnlBtn::setFocusFrame(bool on)
{
    if (on == m_focusFrame)
        return;
    m_focusFrame = on;
    Repaint();
}

// Decides whether disabling the button also greys out its children; see updateChildrenEnabled.
void TCustomPnlBtn::setDisableChildren(bool on)
{
    if (on == m_disableChildren)
        return;
    m_disableChildren = on;
    updateChildrenEnabled();
}

void TCustomPnlBtn::updateChildrenEnabled()
{
    // Children keep their enabled look while the button is enabled or while DisableChildren is
    // off. Labels and glyphs only change their look; any other child widget is really enabled or
    // disabled.
    const bool enabledLook = isEnabled() || !m_disableChildren;
    for (QObject *child : children()) {
        if (auto *label = qobject_cast<TPnlBtnLabel *>(child))
            label->setEnabledLook(enabledLook);
        else if (auto *glyph = qobject_cast<TBtnGlyph *>(child))
            glyph->setState(enabledLook ? gsUp : gsDisabled);
        else if (auto *widget = qobject_cast<QWidget *>(child); widget && !widget->isWindow())
            widget->setEnabled(enabledLook);
    }
}

void TCustomPnlBtn::setFlat(bool on)
{
    // The flag is always stored. While a mouse or Space press is running, the look is left alone
    // and follows at release.
    m_flat = on;
    if (m_pressing || m_spacePressing)
        return;
    // Up turns flat only when the mouse is outside; flat turns back to up when Flat is switched
    // off. The down state is not touched here.
    if (m_paintedState == psUp && on && !m_mouseInside)
        m_wantedState = psFlat;
    else if (m_paintedState == psFlat && !on)
        m_wantedState = psUp;
    if (m_wantedState != m_paintedState)
        Repaint();
}

// Turning Flip off makes the button up again and lifts it if it is painted down. Turning it on
// only stores the flag.
void TCustomPnlBtn::setFlip(bool on)
{
    if (on == m_flip)
        return;
    m_flip = on;
    if (on || m_pressing || m_spacePressing)
        return;
    m_up = true;
    if (m_paintedState == psDown) {
        m_wantedState = m_flat ? psFlat : psUp;
        Repaint();
    }
}

void TCustomPnlBtn::setUp(bool up)
{
    if (up == m_up)
        return;
    m_up = up;
    // Pressing a button down by code also switches Flip on, so it stays latched like a toggle.
    if (!up)
        m_flip = true;
    if (m_pressing || m_spacePressing)
        return;
    // Down is shown at once. Coming up, the button is painted flat when it is flat and the mouse
    // is outside, and up otherwise.
    if (m_paintedState != psDown && !up)
        m_wantedState = psDown;
    else if (m_paintedState == psDown && up)
        m_wantedState = m_flat && !m_mouseInside ? psFlat : psUp;
    if (m_wantedState != m_paintedState)
        Repaint();
}

void TCustomPnlBtn::setGlyph(const QImage &bitmap)
{
    m_glyph->setBitmap(bitmap);
    UpdateLayout();
    Repaint();
}

void TCustomPnlBtn::setNumGlyphs(int count)
{
    // The count is capped at 4; equal counts change nothing.
    count = std::min(count, 4);
    if (count == m_glyph->NumGlyphs())
        return;
    m_glyph->setNumGlyphs(count);
    UpdateLayout();
    Repaint();
}

// The content setters all redo the layout and repaint. For the margin and spacing, -1 has a
// special meaning in UpdateLayout.
void TCustomPnlBtn::setContentLayout(int value)
{
    if (!assign(m_contentLayout, value))
        return;
    UpdateLayout();
    Repaint();
}

void TCustomPnlBtn::setContentMargin(int value)
{
    if (!assign(m_contentMargin, value))
        return;
    UpdateLayout();
    Repaint();
}

void TCustomPnlBtn::setContentSpacing(int value)
{
    if (!assign(m_contentSpacing, value))
        return;
    UpdateLayout();
    Repaint();
}

void TCustomPnlBtn::setContentIndent(int value)
{
    if (!assign(m_contentIndent, value))
        return;
    UpdateLayout();
    Repaint();
}

void TCustomPnlBtn::setUseCaptionLabel(bool on)
{
    if (on == m_useCaptionLabel)
        return;
    m_useCaptionLabel = on;
    TextChanged();
}

// An action with a non-zero shortcut overrides the value passed in. With the action on Ctrl+S,
// setShortCut(F5) stores Ctrl+S.
void TCustomPnlBtn::setShortCut(vcl::ShortCut shortcut)
{
    if (m_action && m_action->shortCut() != 0)
        shortcut = m_action->shortCut();
    if (shortcut == m_shortCut)
        return;
    m_shortCut = shortcut;
    TextChanged();
}

void TCustomPnlBtn::setShowShortCutInCaption(bool on)
{
    if (on == m_showShortCutInCaption)
        return;
    m_showShortCutInCaption = on;
    TextChanged();
}

// A null action only drops the link and leaves the caption and state as they are. Otherwise the
// action's caption, enabled state and non-zero shortcut are copied. The shortcut is stored
// directly, without setShortCut. An invisible action hides the button, but a visible one never
// shows it.
void TCustomPnlBtn::setAction(vcl::Action *action)
{
    m_action = action;
    if (!action)
        return;
    setText(action->caption());
    setEnabled(action->isEnabled());
    if (!action->isVisible())
        hide();
    if (action->shortCut() != 0)
        m_shortCut = action->shortCut();
    TextChanged();
}

// --- painting

TCustomPnlBtn::PaintColors TCustomPnlBtn::GetPaintColors() const
{
    // The normal colours apply first, hover colours replace them, and focus colours replace both.
    // A focused button under the mouse therefore shows its focus colours.
    PaintColors colors{m_color, m_lightColor, m_darkColor, look::widgetTextColor(this)};
    if (m_mouseInside && m_mouseInColors)
        colors = {m_mouseInColor, m_mouseInLightColor, m_mouseInDarkColor, m_mouseInColorCaption};
    if (hasFocus() && m_focusColors)
        colors = {m_focusColor, m_focusLightColor, m_focusDarkColor, m_focusColorCaption};
    return colors;
}

void TCustomPnlBtn::Repaint()
{
    // Before the constructor has made the caption label, nothing can be painted yet.
    if (!m_captionLabel)
        return;
    // On the move into or out of psDown, every non-window child is shifted diagonally by the bevel
    // width, so the contents look pressed. With bevel 2, up to down moves children by (+2,+2),
    // down to flat by (-2,-2), and up to flat moves nothing.
    if (m_wantedState != m_paintedState) {
        int offset = 0;
        if (m_wantedState == psDown)
            offset = m_bevelWidth;
        else if (m_paintedState == psDown)
            offset = -m_bevelWidth;
        if (offset != 0)
            for (QObject *child : children())
                if (auto *widget = qobject_cast<QWidget *>(child); widget && !widget->isWindow())
                    widget->move(widget->pos() + QPoint(offset, offset));
        m_paintedState = m_wantedState;
    }
    const PaintColors colors = GetPaintColors();
    m_glyph->setMaskColor(colors.face);
    m_captionLabel->setColor(colors.caption);
    // Lets subclasses colour their own labels; the base version does nothing.
    CaptionColorChanged(colors.caption);
    update();
}

void TCustomPnlBtn::CaptionColorChanged(TColor) {}

void TCustomPnlBtn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintButton(painter);
}

void TCustomPnlBtn::PaintButton(QPainter &painter)
{
    // Painting always follows the painted state; Repaint copies the wanted state into it first.
    switch (m_paintedState) {
    case psDown:
        PaintDown(painter);
        break;
    case psFlat:
        PaintFlat(painter);
        break;
    case psUp:
        PaintUp(painter);
        break;
    }
}

// Draws width rings, each one pixel inside the last, and stops early once the rectangle is empty.
// Top and left use topLeft; bottom and right use bottomRight and cover the corner pixels. The
// rectangle is shrunk in place, so a caller goes on inside it: an 80x27 rectangle with width 2
// ends as 76x23.
void TCustomPnlBtn::frame(QPainter &painter, QRect &rect, int width, TColor topLeft, TColor bottomRight)
{
    const QColor tl = look::toQColor(topLeft);
    const QColor br = look::toQColor(bottomRight);
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        painter.fillRect(rect.left(), rect.top(), rect.width() - 1, 1, tl);
        painter.fillRect(rect.left(), rect.top(), 1, rect.height() - 1, tl);
        painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, br);
        painter.fillRect(rect.right(), rect.top(), 1, rect.height(), br);
        rect.adjust(1, 1, -1, -1);
    }
}

void TCustomPnlBtn::focusRect(QPainter &painter, const QRect &rect)
{
    // Empty rectangles draw nothing. The dots start at the left and top edges and fall on every
    // second pixel.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // Every other pixel, as the platform's focus rectangle.
    const QColor ink = look::toQColor(clBlack);
    for (int x = rect.left(); x <= rect.right(); x += 2) {
        painter.fillRect(x, rect.top(), 1, 1, ink);
        painter.fillRect(x, rect.bottom(), 1, 1, ink);
    }
    for (int y = rect.top(); y <= rect.bottom(); y += 2) {
        painter.fillRect(rect.left(), y, 1, 1, ink);
        painter.fillRect(rect.right(), y, 1, 1, ink);
    }
}

void TCustomPnlBtn::PaintUp(QPainter &painter)
{
    const PaintColors colors = GetPaintColors();
    QRect rect = this->rect();
    // The black default ring shows while the button is the default or has the focus.
    if (m_defaultFrame && (m_defaultLook || hasFocus()))
        frame(painter, rect, 1, clBlack, clBlack);
    // A flat button with MouseInFlat set keeps no bevel. Otherwise a 1-pixel outer ring (light
    // over black) and bevel-width rings (light over dark) come before the face. The face fills
    // whatever is left.
    if (!(m_flat && m_mouseInFlat)) {
        frame(painter, rect, 1, colors.light, clBlack);
        frame(painter, rect, m_bevelWidth, colors.light, colors.dark);
    }
    painter.fillRect(rect, look::toQColor(colors.face));
    if (m_focusFrame && hasFocus()) {
        const int inset = m_bevelWidth + 2;
        // The focus dots sit bevel width + 2 pixels inside the full rectangle, whatever rings were
        // drawn.
        focusRect(painter, this->rect().adjusted(inset, inset, -inset, -inset));
    }
}

void TCustomPnlBtn::PaintDown(QPainter &painter)
{
    const PaintColors colors = GetPaintColors();
    QRect rect = this->rect();
    if (m_defaultFrame && (m_defaultLook || hasFocus()))
        frame(painter, rect, 1, clBlack, clBlack);
    if (!(m_flat && m_mouseInFlat)) {
        // Mirrors PaintUp with the colours swapped: black and dark at the top left, light at the
        // bottom right, so the bevel looks sunken.
        frame(painter, rect, 1, clBlack, colors.light);
        frame(painter, rect, m_bevelWidth, colors.dark, colors.light);
    }
    painter.fillRect(rect, look::toQColor(colors.face));
    if (m_focusFrame && hasFocus()) {
        const int inset = m_bevelWidth + 2;
        focusRect(painter, this->rect().adjusted(inset, inset, -inset, -inset));
    }
}

void TCustomPnlBtn::PaintFlat(QPainter &painter)
{
    const PaintColors colors = GetPaintColors();
    QRect rect = this->rect();
    if (m_defaultFrame && (m_defaultLook || hasFocus()))
        frame(painter, rect, 1, clBlack, clBlack);
    painter.fillRect(rect, look::toQColor(colors.face));
    // With no bevel, the focus dots sit a fixed 2 pixels inside.
    if (m_focusFrame && hasFocus())
        focusRect(painter, this->rect().adjusted(2, 2, -2, -2));
}

// --- layout

void TCustomPnlBtn::UpdateLayout()
{
    // A call made during a layout returns at once, which stops the layout from running again
    // inside itself.
    if (!m_captionLabel || m_layingOut)
        return;
    m_layingOut = true;
    // An empty caption or a null bitmap counts as size 0 and takes no room.
    const QSize caption = m_captionLabel->text().isEmpty() ? QSize(0, 0) : m_captionLabel->size();
    const QSize glyph = m_glyph->Bitmap().isNull() ? QSize(0, 0) : m_glyph->size();
    // Layout 0 puts the glyph before the caption across the button, 1 puts the caption before the
    // glyph, 2 puts the glyph above the caption. Layout 3 and every other value put the caption
    // above the glyph.
    const bool horizontal = m_contentLayout == 0 || m_contentLayout == 1;
    const bool glyphFirst = m_contentLayout == 0 || m_contentLayout == 2;
    const int length = horizontal ? width() : height();
    const int c = horizontal ? caption.width() : caption.height();
    const int g = horizontal ? glyph.width() : glyph.height();
    int margin = m_contentMargin;
    // Spacing only counts when both parts are present.
    int spacing = c == 0 || g == 0 ? 0 : m_contentSpacing;
    // A value of -1 means automatic. If both are automatic, the free room is split into equal
    // thirds: width 100, glyph 16 and caption 40 give margin = spacing = 14, so the caption starts
    // at 44. With only the glyph present, spacing is 0 and an automatic margin centres it.
    if (margin == -1 && spacing == -1)
        margin = spacing = (length - (g + c)) / 3;
    else if (margin == -1)
        margin = (length - (g + c + spacing)) / 2;
    else if (spacing == -1)
        spacing = (length - (g + c + margin)) / 2;
    // Without glyphFirst, the pair is packed against the far end: the glyph sits margin before the
    // end, and the caption sits before the glyph.
    const int glyphMain = glyphFirst ? margin : length - margin - g;
    const int captionMain = glyphFirst ? margin + g + spacing : length - margin - g - spacing - c;

    const int extent = horizontal ? height() : width();
    const int cc = horizontal ? caption.height() : caption.width();
    const int gc = horizontal ? glyph.height() : glyph.width();
    int captionCross, glyphCross;
    // A negative indent centres each part on its own. Otherwise the larger part starts at the
    // indent and the smaller one is centred against it: indent 4, caption 13 and glyph 16 give
    // glyph 4 and caption 5.
    if (m_contentIndent < 0) {
        captionCross = (extent - cc) / 2;
        glyphCross = (extent - gc) / 2;
    } else if (cc >= gc) {
        captionCross = m_contentIndent;
        glyphCross = m_contentIndent + (cc - gc) / 2;
    } else {
        glyphCross = m_contentIndent;
        captionCross = m_contentIndent + (gc - cc) / 2;
    }
    QRect captionRect = horizontal ? QRect(QPoint(captionMain, captionCross), caption)
                                   : QRect(QPoint(captionCross, captionMain), caption);
    QRect glyphRect =
        horizontal ? QRect(QPoint(glyphMain, glyphCross), glyph) : QRect(QPoint(glyphCross, glyphMain), glyph);
    // Subclasses or OnArrange may still move the rectangles before the children are placed.
    ArrangeContents(captionRect, glyphRect);
    // While the button is down, the pressed offset is added so that the contents line up with the
    // shift Repaint applied.
    const QPoint pressed = m_paintedState == psDown ? QPoint(m_bevelWidth, m_bevelWidth) : QPoint();
    m_captionLabel->move(captionRect.topLeft() + pressed);
    m_glyph->move(glyphRect.topLeft() + pressed);
    m_layingOut = false;
}

void TCustomPnlBtn::ArrangeContents(QRect &captionRect, QRect &glyphRect)
{
    // The base version only passes the rectangles to OnArrange, and only when a handler is
    // assigned.
    if (OnArrange.assigned())
        OnArrange(captionRect, glyphRect);
}

void TCustomPnlBtn::TextChanged()
{
    QString caption = text();
    const QString shortcut = vcl::shortCutToText(m_shortCut);
    // With the shortcut shown, the caption "Save" becomes "Save - " followed by the shortcut text;
    // an empty caption shows the shortcut text alone.
    if (m_showShortCutInCaption && !shortcut.isEmpty())
        caption = caption.isEmpty() ? shortcut : caption + QStringLiteral(" - ") + shortcut;
    // Without the caption label, the label text is cleared and hidden; the CCG button shows its
    // text in labels of its own.
    if (!m_useCaptionLabel)
        caption.clear();
    m_captionLabel->setText(caption);
    m_captionLabel->setVisible(!caption.isEmpty());
    UpdateLayout();
    Repaint();
}

void TCustomPnlBtn::FontChanged()
{
    // setFont makes the label refit at once through its font-change event, so UpdateLayout already
    // sees the new size.
    m_captionLabel->setFont(font());
    UpdateLayout();
    Repaint();
}

void TCustomPnlBtn::HookChildControl(QWidget *child)
{
    // The framework's own labels and glyphs let the mouse through to the button; other children keep theirs.
    if (qobject_cast<TPnlBtnLabel *>(child) || qobject_cast<TBtnGlyph *>(child))
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TCustomPnlBtn::childEvent(QChildEvent *event)
{
    vcl::PushButton::childEvent(event);
    if (event->added())
        if (auto *widget = qobject_cast<QWidget *>(event->child()))
            HookChildControl(widget);
}

void TCustomPnlBtn::resizeEvent(QResizeEvent *event)
{
    vcl::PushButton::resizeEvent(event);
    UpdateLayout();
    Repaint();
}

void TCustomPnlBtn::changeEvent(QEvent *event)
{
    vcl::PushButton::changeEvent(event);
    // Change events can arrive before the constructor has made the caption label.
    if (!m_captionLabel)
        return;
    switch (event->type()) {
    case QEvent::EnabledChange:
        // Disabling also updates the look of the children.
        updateChildrenEnabled();
        Repaint();
        break;
    case QEvent::FontChange:
        FontChanged();
        break;
    case QEvent::PaletteChange:
        Repaint();
        break;
    default:
        break;
    }
}

// --- mouse

void TCustomPnlBtn::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Positions are in the button's own coordinates.
    MouseDown(event->button(), shiftOf(event->modifiers(), event->buttons()), pos.x(), pos.y());
}

void TCustomPnlBtn::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The second press of a double click acts as one more press, marked with the Double flag.
    MouseDown(event->button(), shiftOf(event->modifiers(), event->buttons()) | vcl::Shift::Double, pos.x(), pos.y());
}

void TCustomPnlBtn::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    MouseMove(shiftOf(event->modifiers(), event->buttons()), pos.x(), pos.y());
}

void TCustomPnlBtn::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    MouseUp(event->button(), shiftOf(event->modifiers(), event->buttons()), pos.x(), pos.y());
}

void TCustomPnlBtn::MouseDown(Qt::MouseButton button, vcl::ShiftState shift, int x, int y)
{
    // OnMouseDown fires for every mouse button. The guard notices if the handler deleted the
    // button.
    QPointer<TCustomPnlBtn> guard(this);
    OnMouseDown(this, button, shift, x, y);
    if (!guard || button != Qt::LeftButton || !isEnabled() || m_spacePressing)
        return;
    // Taking the focus can run other handlers, and these may delete the button, so the guard is
    // checked again.
    if (vcl::canFocus(this) && (focusPolicy() & Qt::ClickFocus) && !hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (!guard)
        return;
    // A flip button does not look pressed while held; it toggles when released. m_pressing is set
    // for every kind of button.
    if (!m_flip) {
        m_wantedState = psDown;
        Repaint();
    }
    m_pressing = true;
}

void TCustomPnlBtn::MouseMove(vcl::ShiftState shift, int x, int y)
{
    QPointer<TCustomPnlBtn> guard(this);
    OnMouseMove(this, shift, x, y);
    if (!guard)
        return;
    // While pressed, a non-flip button shows down inside its rectangle and up outside it, even
    // when it is flat.
    if (m_pressing) {
        if (!m_flip) {
            m_wantedState = rect().contains(x, y) ? psDown : psUp;
            if (m_wantedState != m_paintedState)
                Repaint();
        }
    } else if (!m_mouseInside) {
        // Without a press, a move re-checks the hover look only until the button counts as
        // entered.
        UpdateHover();
    }
}

void TCustomPnlBtn::release(bool inside)
{
    // Releasing outside the button leaves it as it is.
    if (!inside)
        return;
    // A flip button toggles, so an up button latches down; any other button comes back up.
    if (m_flip) {
        m_up = !m_up;
        m_wantedState = m_up ? psUp : psDown;
    } else {
        m_up = true;
        m_wantedState = psUp;
    }
    if (m_wantedState != m_paintedState)
        Repaint();
}

void TCustomPnlBtn::MouseUp(Qt::MouseButton button, vcl::ShiftState shift, int x, int y)
{
    QPointer<TCustomPnlBtn> guard(this);
    // OnMouseUp fires for every release. Only a left release that ends a press goes on.
    OnMouseUp(this, button, shift, x, y);
    if (!guard || !m_pressing || button != Qt::LeftButton)
        return;
    // The hover flag is reset so that UpdateHover at the end works out the look afresh.
    m_mouseInside = false;
    const bool inside = rect().contains(x, y);
    if (inside) {
        release(true);
        // A flip button keeps m_pressing set during its Click handler, so setFlat and setUp called
        // from that handler only store their flags without repainting.
        if (!m_flip)
            m_pressing = false;
        // The source tells Click that release has already toggled a flip button.
        m_clickSource = ClickSource::Mouse;
        Click();
        if (!guard)
            return;
        m_clickSource = ClickSource::Other;
    }
    // A release outside the button gives no click but still ends the press.
    m_pressing = false;
    try {
        UpdateHover();
    } catch (...) {
        // The click has run; a failure to repaint the hover look must not turn it into an error.
    }
}

void TCustomPnlBtn::enterEvent(QEnterEvent *event)
{
    vcl::PushButton::enterEvent(event);
    mouseEnter();
}

void TCustomPnlBtn::leaveEvent(QEvent *event)
{
    vcl::PushButton::leaveEvent(event);
    mouseLeave();
}

void TCustomPnlBtn::mouseEnter()
{
    // The hover look applies only to a flat, up and enabled button, and only while no widget has
    // grabbed the mouse. It raises the button from flat to up.
    if (m_flat && m_up && !m_mouseInside && isEnabled() && !QWidget::mouseGrabber()) {
        m_mouseInside = true;
        m_wantedState = psUp;
        Repaint();
    }
}

void TCustomPnlBtn::mouseLeave()
{
    // A flat button goes back to flat when the mouse leaves, unless a press is still running.
    if (m_flat && m_up && m_mouseInside && isEnabled() && !m_pressing) {
        m_mouseInside = false;
        m_wantedState = psFlat;
        Repaint();
    }
}

void TCustomPnlBtn::UpdateHover()
{
    // Finds the widget under the cursor; the button or one of its direct children counts as
    // inside.
    if (!m_flat || !isEnabled() || !m_up)
        return;
    const QPoint local = mapFromGlobal(QCursor::pos());
    QWidget *under = rect().contains(local) ? window()->childAt(mapTo(window(), local)) : nullptr;
    // The hover flag is set to the opposite first, so that mouseEnter or mouseLeave passes its own
    // check and repaints.
    if (under == this || (under && under->parentWidget() == this)) {
        m_mouseInside = false;
        mouseEnter();
    } else {
        m_mouseInside = true;
        mouseLeave();
    }
}

// --- keyboard

void TCustomPnlBtn::keyDown(int &vk, vcl::ShiftState shift)
{
    // An unmodified Space on the focused, enabled button starts a key press, but not while a mouse
    // press is running. A non-flip button shows down at once.
    if (vk == vcl::Vk::Space && noShiftKeys(shift) && isEnabled() && hasFocus() && !m_pressing) {
        if (!m_flip) {
            m_wantedState = psDown;
            Repaint();
        }
        m_spacePressing = true;
    }
    // A handler can set vk to 0 to mark the key as handled. The focused button then checks its own
    // shortcut, because the form step leaves it out.
    OnKeyDown(this, vk, shift);
    if (vk != 0 && HandleFormShortCut(vcl::shortCut(vk, shift)))
        vk = 0;
    // Only keys that are still unhandled reach the push button's own handling.
    if (vk != 0)
        vcl::PushButton::keyDown(vk, shift); // the arrow keys
}

bool TCustomPnlBtn::HandleFormShortCut(vcl::ShortCut shortcut)
{
    // 0 never matches. The shortcut must be this button's own, and the button declines it when its
    // action holds the same shortcut.
    if (shortcut == 0 || shortcut != m_shortCut || (m_action && m_action->shortCut() == shortcut))
        return false;
    // The button must be able to take the focus and have m_shortCutExec set.
    if (!vcl::canFocus(this) || !m_shortCutExec)
        return false;
    // This click keeps the source Other, so a flip button toggles inside Click.
    Click();
    return true;
}

void TCustomPnlBtn::keyPress(QChar &ch)
{
    // Characters only reach OnKeyPress; the button does nothing else with them.
    OnKeyPress(this, ch);
}

void TCustomPnlBtn::keyUp(int &vk, vcl::ShiftState shift)
{
    QPointer<TCustomPnlBtn> guard(this);
    // Releasing Space ends a Space press: release lifts or toggles the button, and then it clicks
    // with the source Space.
    if (vk == vcl::Vk::Space && noShiftKeys(shift) && isEnabled() && hasFocus() && m_spacePressing) {
        release(true);
        m_clickSource = ClickSource::Space;
        Click();
        if (!guard)
            return;
        m_clickSource = ClickSource::Other;
        m_spacePressing = false;
    }
    try {
        // OnKeyUp fires for every key release, after any click it caused.
        OnKeyUp(this, vk, shift);
    } catch (...) {
        // The release and its click are done; a failing OnKeyUp handler must not reach the key router and
        // leave the key half-handled for the form.
    }
}

void TCustomPnlBtn::keyPressEvent(QKeyEvent *event)
{
    // Space and Enter are the framework's (keyDown/keyUp and the form's dialog keys), not QPushButton's.
    event->ignore();
}

void TCustomPnlBtn::keyReleaseEvent(QKeyEvent *event)
{
    // Ignored key releases go on to the parent, as the presses do.
    event->ignore();
}

// --- focus and click

void TCustomPnlBtn::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // A focused button always shows the default look; losing the focus returns it to the default
    // setting.
    SetButtonStyle(true);
}

void TCustomPnlBtn::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    SetButtonStyle(isDefault());
}

void TCustomPnlBtn::setDefault(bool isDefault)
{
    vcl::PushButton::setDefault(isDefault);
    // While the button has the focus, the look stays as it is; focusOutEvent applies the new
    // setting later.
    if (!hasFocus())
        SetButtonStyle(isDefault);
}

void TCustomPnlBtn::SetButtonStyle(bool isDefault)
{
    m_defaultLook = isDefault;
    Repaint();
}

void TCustomPnlBtn::enter()
{
    // Entering and leaving the focus are passed on as OnEnter and OnExit.
    OnEnter(this);
}

void TCustomPnlBtn::exit()
{
    OnExit(this);
}

void TCustomPnlBtn::Click()
{
    // The enabled state and the source are read before the handlers run, since these may disable
    // or delete the button.
    const bool wasEnabled = isEnabled();
    const ClickSource source = m_clickSource;
    QPointer<TCustomPnlBtn> guard(this);
    // The action runs only when no OnClick handler was assigned at the start.
    const bool executeAction = m_action && !OnClick.assigned();
    vcl::PushButton::Click();
    if (guard && executeAction && m_action)
        m_action->execute();
    // Only clicks with source Other toggle a flip button here, for example from a shortcut, an
    // accelerator or a call in code. Mouse and Space clicks have already toggled through release.
    // An up flip button clicked by Alt+accelerator ends latched down.
    if (!guard || source != ClickSource::Other || !wasEnabled || !m_flip)
        return;
    m_up = !m_up;
    if (m_paintedState == psUp || m_paintedState == psFlat)
        m_wantedState = psDown;
    else
        m_wantedState = m_flat ? psFlat : psUp;
    Repaint();
}

// --- TCCGBtn

TCCGBtn::TCCGBtn(QWidget *owner) : TCustomPnlBtn(owner)
{
    // Both labels stay hidden until they have text.
    m_leftLabel = new TPnlBtnLabel(this);
    m_leftLabel->hide();
    m_rightLabel = new TPnlBtnLabel(this);
    m_rightLabel->hide();
    // The base caption label stays empty. Text and shortcut show only through the left and right
    // labels, as ShortCutShow decides.
    setShowShortCutInCaption(false);
    setUseCaptionLabel(false);
    // Only the width changes; the base height is kept.
    resize(100, height());
}

// Each caption and placement setter goes through TextChanged, which sets the label texts and lays
// the button out again.
void TCCGBtn::setLeftCaption(const QString &caption)
{
    if (assign(m_leftCaption, caption))
        TextChanged();
}
void TCCGBtn::setRightCaption(const QString &caption)
{
    if (assign(m_rightCaption, caption))
        TextChanged();
}
void TCCGBtn::setGlyphAlignment(TAlignment alignment)
{
    if (assign(m_glyphAlignment, alignment))
        TextChanged();
}
void TCCGBtn::setGlyphMargin(int margin)
{
    if (assign(m_glyphMargin, margin))
        TextChanged();
}
void TCCGBtn::setLeftAlignment(TAlignment alignment)
{
    if (assign(m_leftAlignment, alignment))
        TextChanged();
}
void TCCGBtn::setLeftMargin(int margin)
{
    if (assign(m_leftMargin, margin))
        TextChanged();
}
void TCCGBtn::setRightAlignment(TAlignment alignment)
{
    if (assign(m_rightAlignment, alignment))
        TextChanged();
}
void TCCGBtn::setRightMargin(int margin)
{
    if (assign(m_rightMargin, margin))
        TextChanged();
}

void TCCGBtn::setShortCutShow(TShortCutShow show)
{
    // There is no equality check, so this always sets the texts and the layout again.
    m_shortCutShow = show;
    TextChanged();
}

void TCCGBtn::setAutoShortcut(TAutoShortcut mode)
{
    m_autoShortcut = mode;
    TextChanged();
}

// Takes the uppercased character after the first '&'. A '&' at the end gives null. Without any
// '&', the first character is used, so both "&Weiter" and "Weiter" give 'W'.
static QChar shortcutChar(const QString &caption)
{
    const qsizetype amp = caption.indexOf(u'&');
    if (amp >= 0)
        return amp + 1 < caption.size() ? caption[amp + 1].toUpper() : QChar();
    return caption.isEmpty() ? QChar() : caption[0].toUpper();
}

vcl::ShortCut TCCGBtn::DeriveAutoShortcut() const
{
    // The left caption is tried first and the right one only if the left gives nothing.
    QChar ch = shortcutChar(m_leftCaption);
    if (ch.isNull())
        ch = shortcutChar(m_rightCaption);
    if (ch.isNull() || m_autoShortcut == asNone)
        return 0;
    // The low eight bits of the character are the key code. With asAlt, "&Zurück" gives Alt+Z; the
    // other modes give the key with no modifier.
    const int vk = ch.unicode() & 0xFF;
    return vcl::shortCut(vk, m_autoShortcut == asAlt ? vcl::ShiftState(vcl::Shift::Alt) : vcl::ShiftState());
}

void TCCGBtn::TextChanged()
{
    // Calls from before the labels exist fall back to the base version.
    if (!m_leftLabel || !m_rightLabel)
        return TCustomPnlBtn::TextChanged();
    if (m_autoShortcut != asNone) {
        // Through the setter, whose rule lets an action's shortcut win; a change comes back here.
        const vcl::ShortCut before = ShortCut();
        // When the shortcut changes, setShortCut has already come back into this method and done
        // the rest, so it returns here. If the action's shortcut won, nothing changed and the work
        // goes on.
        setShortCut(DeriveAutoShortcut());
        if (ShortCut() != before)
            return;
    }
    QString left = m_leftCaption;
    QString right = m_rightCaption;
    const QString shortcut = vcl::shortCutToText(ShortCut());
    auto withShortcut = [&shortcut](const QString &caption) {
        return caption.isEmpty() ? shortcut : caption + QStringLiteral(" - ") + shortcut;
    };
    // The shortcut text goes on the side ShortCutShow names; any other setting shows it on neither
    // side.
    if (!shortcut.isEmpty() && m_shortCutShow == ssLeftCaption)
        left = withShortcut(left);
    if (!shortcut.isEmpty() && m_shortCutShow == ssRightCaption)
        right = withShortcut(right);
    m_leftLabel->setText(left);
    m_leftLabel->setVisible(!left.isEmpty());
    m_rightLabel->setText(right);
    m_rightLabel->setVisible(!right.isEmpty());
    // The base hides its own empty caption label and lays the button out; ArrangeContents then
    // places the two labels.
    TCustomPnlBtn::TextChanged();
}

void TCCGBtn::FontChanged()
{
    // Both labels follow the button font before the base refits and lays out.
    if (m_leftLabel && m_rightLabel) {
        m_leftLabel->setFont(font());
        m_rightLabel->setFont(font());
    }
    TCustomPnlBtn::FontChanged();
}

void TCCGBtn::CaptionColorChanged(TColor caption)
{
    // The labels take the caption colour chosen in GetPaintColors, so they follow the hover and
    // focus colours.
    if (m_leftLabel && m_rightLabel) {
        m_leftLabel->setColor(caption);
        m_rightLabel->setColor(caption);
    }
}

// anchor is where the aligned edge goes. For width 40 and anchor 30, right justify gives -10,
// centre gives 10 and left gives 30.
static int alignedLeft(TAlignment alignment, int anchor, int width)
{
    switch (alignment) {
    case taRightJustify:
        return anchor - width;
    case taCenter:
        return anchor - width / 2;
    default:
        return anchor;
    }
}

void TCCGBtn::ArrangeContents(QRect &, QRect &glyphRect)
{
    // The base caption rectangle is ignored. The glyph is placed across the button by its
    // alignment and margin and centred in height; UpdateLayout adds the pressed offset when it
    // moves the glyph.
    glyphRect.moveTopLeft(
        QPoint(alignedLeft(m_glyphAlignment, m_glyphMargin, glyphRect.width()), (height() - glyph()->height()) / 2));
    if (!m_leftLabel || !m_rightLabel)
        return;
    // UpdateLayout does not move these labels, so the pressed offset is added here.
    const QPoint pressed = PaintedState() == psDown ? QPoint(BevelWidth(), BevelWidth()) : QPoint();
    const int leftWidth = m_leftLabel->width();
    m_leftLabel->move(
        QPoint(alignedLeft(m_leftAlignment, m_leftMargin, leftWidth), (height() - m_leftLabel->height()) / 2) +
        pressed);
    const int rightWidth = m_rightLabel->width();
    // The right margin counts from the right edge. With width 200, a label 40 wide and margin 15,
    // right justify gives 145, centre gives 165 and left justify gives 185.
    int rightLeft = width() - m_rightMargin;
    if (m_rightAlignment == taRightJustify)
        rightLeft = width() - (rightWidth + m_rightMargin);
    else if (m_rightAlignment == taCenter)
        rightLeft = width() - (rightWidth / 2 + m_rightMargin);
    m_rightLabel->move(QPoint(rightLeft, (height() - m_rightLabel->height()) / 2) + pressed);
}
