// Caption button: placement in the client area and the platform's bevel drawing.
#include "general/screens/captionbutton.h"

#include "general/foundation/color.h"
#include "general/screens/glyphs.h"

#include <QEvent>
#include <QPainter>

namespace {
constexpr int GlyphWidth = 16;  // caption-button width less 5
constexpr int GlyphHeight = 16; // caption height less 8
constexpr int Inset = 2;        // from the top edge of the client area
} // namespace

TCaptionButton::TCaptionButton(QWidget *ownerForm) : QAbstractButton(ownerForm), m_form(ownerForm)
{
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (OnClick.assigned())
            OnClick(this);
    });
    connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
    Attach();
    QAbstractButton::setVisible(true);
}

TCaptionButton::~TCaptionButton()
{
    Detach();
}

QSize TCaptionButton::sizeHint() const
{
    return QSize(GlyphWidth + 4, GlyphHeight + 4);
}

void TCaptionButton::Attach()
{
    if (m_attached || !m_form)
        return;
    m_form->installEventFilter(this);
    m_attached = true;
    place();
}

void TCaptionButton::Detach()
{
    if (!m_attached || m_closing)
        return;
    m_form->removeEventFilter(this);
    m_attached = false;
}

int TCaptionButton::ButtonRightMargin() const
{
    // Inside the client area there are no system buttons to keep clear of.
    return m_rightMargin >= 0 ? m_rightMargin : Inset;
}

void TCaptionButton::setRightMargin(int margin)
{
    if (margin == m_rightMargin)
        return;
    m_rightMargin = margin;
    place();
}

void TCaptionButton::setGlyph(const QImage &glyph)
{
    m_glyph = glyph;
    update();
}

void TCaptionButton::setVisible(bool visible)
{
    m_visible = visible;
    QAbstractButton::setVisible(visible);
    if (visible)
        place();
}

void TCaptionButton::place()
{
    if (!m_form)
        return;
    move(m_form->width() - ButtonRightMargin() - width(), Inset);
    raise();
}

bool TCaptionButton::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ChildAdded: // later controls must not cover the button
        place();
        break;
    case QEvent::Close:
        m_closing = true;
        break;
    default:
        break;
    }
    return QAbstractButton::eventFilter(watched, event);
}

void TCaptionButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = width() - 1, h = height() - 1;
    const QColor highlight = look::toQColor(clBtnHighlight), face = look::toQColor(clBtnFace);
    const QColor gray = look::toQColor(clGray), silver = look::toQColor(clSilver), black(Qt::black);
    p.fillRect(rect(), face);
    const bool down = isDown();
    if (!down) {
        p.setPen(highlight);
        p.drawLine(0, 0, w - 1, 0);
        p.drawLine(0, 0, 0, h - 1);
        p.setPen(black);
        p.drawLine(w, 0, w, h);
        p.drawLine(0, h, w, h);
        p.setPen(gray);
        p.drawLine(w - 1, 1, w - 1, h - 1);
        p.drawLine(1, h - 1, w - 1, h - 1);
    } else {
        p.setPen(black);
        p.drawLine(0, 0, w - 1, 0);
        p.drawLine(0, 0, 0, h - 1);
        p.setPen(highlight);
        p.drawLine(w, 0, w, h);
        p.drawLine(0, h, w, h);
        p.setPen(gray);
        p.drawLine(1, 1, w - 2, 1);
        p.drawLine(1, 1, 1, h - 2);
        p.setPen(silver);
        p.drawLine(w - 1, 1, w - 1, h - 1);
        p.drawLine(1, h - 1, w - 1, h - 1);
    }
    const QList<QPixmap> images = SplitGlyph(m_glyph, 1);
    if (images.isEmpty())
        return;
    const int offset = down ? 2 : 1;
    p.drawPixmap(QRect(offset + 1, offset + 1, GlyphWidth, GlyphHeight), images[0]);
}
