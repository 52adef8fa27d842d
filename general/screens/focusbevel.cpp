// Focus frame drawing and placement, tab-order helpers.
#include "general/screens/focusbevel.h"

#include "general/foundation/looksettings.h"
#include "general/foundation/qortyco.h"
#include "general/screens/qorform.h"
#include "platform/vcl/form.h"
#include "platform/vcl/system.h"

#include <QMouseEvent>
#include <QPainter>

std::uint16_t ReadFocusFrameMode()
{
    std::uint16_t mode = focusmode::On;
    for (int i = 0; i < FocusRahmenCount; ++i) {
        if (FocusRahmenFlag(i))
            mode |= std::uint16_t(2 << i);
    }
    return mode;
}

std::uint16_t FocusFrameMode()
{
    if (ProgramFocusFrameMode == 0)
        ProgramFocusFrameMode = ReadFocusFrameMode();
    return ProgramFocusFrameMode;
}

void ResetFocusFrameMode()
{
    ProgramFocusFrameMode = 0;
}

TQORFocusBevel::TQORFocusBevel(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

IFocusBevelField *TQORFocusBevel::field() const
{
    return dynamic_cast<IFocusBevelField *>(m_control.data());
}

QString FocusBevelHint(const IFocusBevelField::HintFacts &facts)
{
    if (facts.onPropertiesDialog)
        return QString();
    QStringList lines;
    lines << (facts.noPopUpKey ? QStringLiteral("Klick mit rechter Maustaste:")
                               : QStringLiteral("Rechte Maustaste oder Strg-P:"));
    if (facts.calendar)
        lines << QStringLiteral("  Kalender Einblenden");
    else if (facts.miniRechner)
        lines << QStringLiteral("  Mini-Rechner Einblenden");
    if (facts.history)
        lines << QStringLiteral("  Anzeige früherer Eingaben");
    lines << (lines.size() > 1 ? QStringLiteral("  etc.") : QStringLiteral("  PopUp-Menü"));
    return lines.join(QStringLiteral("\r\n"));
}

void TQORFocusBevel::prepare(QWidget *control)
{
    m_control = control;
    delete m_stepTimer;
    m_stepTimer = nullptr;
    m_pressedZone = NoZone;
    IFocusBevelField *f = field();
    if (!f) {
        setToolTip(QString());
        return;
    }
    setToolTip(FocusBevelHint(f->focusBevelHintFacts()));
    if (f->focusBevelSpin() != IFocusBevelField::Spin::None) {
        m_stepTimer = new QTimer(this);
        m_stepTimer->setInterval(500);
        connect(m_stepTimer, &QTimer::timeout, this, &TQORFocusBevel::stepTimerTick);
    }
}

void ShowFocusBevel(QPointer<TQORFocusBevel> &bevel, QWidget *control, TColor color, int distance, int mode)
{
    if (FocusFrameMode() == focusmode::On || !control || !control->parentWidget())
        return;
    try {
        if (!bevel)
            bevel = new TQORFocusBevel(control->parentWidget());
        bevel->prepare(control);
        bevel->m_distance = distance > 0 ? distance : 3;
        bevel->m_mode = (mode & focusmode::On) ? FocusFrameMode() : std::uint16_t(mode);
        bevel->hide();
        bevel->m_color = color;
        bevel->setEnabled(false);
        bevel->stackUnder(control);
        bevel->Reposition(control, bevel->m_distance);
    } catch (...) {
        vcl::beep();
    }
}

void FreeFocusBevel(QPointer<TQORFocusBevel> &bevel)
{
    if (!bevel)
        return;
    delete bevel;
    bevel = nullptr;
}

void TQORFocusBevel::Reposition(QWidget *control, int distance)
{
    if (!control || !control->isVisibleTo(control->window()))
        return;
    if (distance > 0)
        m_distance = distance;
    const int d = m_distance;
    int left = control->x() - d, top = control->y() - d;
    int width = control->width() + 2 * d + (m_stepTimer ? SpinWidth : 0), height = control->height() + 2 * d;
    if (left < 0) {
        width += left;
        left = 0;
    }
    if (top < 0) {
        height += top;
        top = 0;
    }
    if (QWidget *parent = parentWidget()) {
        width = std::min(width, parent->width() - left);
        height = std::min(height, parent->height() - top);
    }
    if (m_mode & focusmode::On)
        m_mode = FocusFrameMode();
    setGeometry(left, top, std::max(width, 0), std::max(height, 0));
    hide();
    setEnabled(true);
    show();
    // On a framework form the control comes to the top when nothing covers its centre, and the frame lies
    // directly behind it.
    if (QWidget *form = control->window(); qobject_cast<TQORForm *>(form)) {
        if (FindControlAtPoint(form, control->mapToGlobal(control->rect().center())) == control) {
            control->raise();
            control->show();
        }
    }
    stackUnder(control);
    update();
}

static bool isLightColor(const QColor &c)
{
    return c.red() + c.green() + c.blue() > 384 || c.red() > 220 || c.green() > 200 || c.blue() > 220;
}

// A rectangle outline from (l, t) to (r, b) inclusive: left and top edges in one colour, right and bottom in
// another.
static void outline(QPainter &p, int l, int t, int r, int b, const QColor &leftTop, const QColor &rightBottom)
{
    p.setPen(leftTop);
    p.drawLine(l, t, r, t);
    p.drawLine(l, t, l, b);
    p.setPen(rightBottom);
    p.drawLine(r, t, r, b);
    p.drawLine(l, b, r, b);
}

static void square(QPainter &p, int x, int y, int side, const QColor &pen, const QColor &fill)
{
    p.fillRect(x, y, side, side, fill);
    p.setPen(pen);
    p.drawRect(x, y, side - 1, side - 1);
}

void TQORFocusBevel::paintEvent(QPaintEvent *)
{
    const int m = m_mode;
    if (m == 0)
        return;
    QPainter p(this);
    const int W = width(), H = height(), d = m_distance;
    const QColor c = look::toQColor(m_color);
    const QColor black(Qt::black), white(Qt::white);

    // 1. The band between outline and control.
    if (m & focusmode::Frame) {
        const int start = (m & (focusmode::SolidBorder | focusmode::FocusBorder)) ? 1 : 0;
        for (int r = start; r < d; ++r) {
            QColor leftTop = c;
            if (r == start && (m & focusmode::ThreeD))
                leftTop = c == white ? QColor(128, 128, 128) : white;
            outline(p, r, r, W - 1 - r, H - 1 - r, leftTop, c);
        }
    }

    // 2. Insert/overwrite signal in the corners.
    auto *field = dynamic_cast<IFocusBevelField *>(m_control.data());
    const bool overwriting = field && field->focusBevelOverwriting();
    const int cornerBits = focusmode::Corners | focusmode::FramedCorners | focusmode::Angles | focusmode::FramedAngles;
    auto corners = [&](int side, const QColor &pen, const QColor &fill) {
        square(p, 0, 0, side, pen, fill);
        square(p, W - side, 0, side, pen, fill);
        square(p, 0, H - side, side, pen, fill);
        square(p, W - side, H - side, side, pen, fill);
    };
    if (!overwriting && (m & cornerBits)) {
        const bool angles = m & (focusmode::Angles | focusmode::FramedAngles);
        const bool framed = m & (focusmode::FramedCorners | focusmode::FramedAngles);
        QColor pen = framed ? black : c, fill = c;
        if (!framed && (m & focusmode::Frame))
            pen = fill = black;
        corners(angles ? 2 * d + 1 : d + 1, pen, fill);
    } else if (overwriting && !(m & cornerBits)) {
        const QColor mark = isLightColor(c) ? black : white;
        corners(2 * d + 1, mark, mark);
    }

    // 3. Focus rectangle and solid outline.
    if (m & focusmode::FocusBorder) {
        QPen dotted(black, 1, Qt::DotLine);
        p.setPen(dotted);
        p.drawRect(0, 0, W - 1, H - 1);
    }
    if (m & focusmode::SolidBorder) {
        p.setPen(black);
        p.drawRect(0, 0, W - 1, H - 1);
    }

    // 4. Markers of input fields.
    if (field) {
        const QColor mark = isLightColor(c) ? black : white;
        if (field->focusBevelAutoComplete())
            p.fillRect(QRect(QPoint(4 * d, H - d), QPoint(6 * d, H)), mark);
        if (field->focusBevelArrowKeys())
            p.fillRect(QRect(QPoint(W - d, H / 3), QPoint(W, 2 * H / 3)), mark);
    }

    // 5. Spin buttons.
    if (!m_stepTimer || !field)
        return;
    const bool values = field->focusBevelSpin() == IFocusBevelField::Spin::Value;
    const int x = W - d - SpinWidth;
    const QRect buttons[2] = {QRect(x, d, SpinWidth, H / 2 - d + 1), QRect(x, H / 2, SpinWidth, H - H / 2 - d)};
    for (int i = 0; i < 2; ++i) {
        const QRect &r = buttons[i];
        const bool pressed = m_pressedZone == (i == 0 ? UpperZone : LowerZone);
        const QColor face = pressed ? (c == white ? QColor(128, 128, 128) : white) : look::toQColor(clBtnFace);
        p.fillRect(r, face);
        p.setPen(black);
        p.setBrush(Qt::NoBrush); // the upper button's symbol leaves its brush behind
        p.drawRect(r.adjusted(0, 0, -1, -1));
        const QColor symbol = pressed ? c : (isLightColor(face) ? black : white);
        if (values) {
            p.setPen(QPen(symbol, 2));
            const int mid = r.top() + r.height() / 2;
            p.drawLine(r.left() + 2, mid, r.right() - 3, mid);
            if (i == 0)
                p.drawLine(r.left() + r.width() / 2, r.top() + 2, r.left() + r.width() / 2, r.bottom() - 3);
        } else {
            const qreal quarter = r.height() / 4.0;
            const qreal base = i == 0 ? r.top() + 3 * quarter : r.top() + quarter;
            const qreal tip = i == 0 ? r.top() + quarter : r.top() + 3 * quarter;
            p.setPen(Qt::NoPen);
            p.setBrush(symbol);
            p.drawPolygon(QPolygonF(
                {QPointF(r.left() + 2, base), QPointF(r.right() - 2, base), QPointF(r.left() + r.width() / 2.0, tip)}));
        }
    }
}

TQORFocusBevel::Zone TQORFocusBevel::zoneAt(const QPoint &point) const
{
    const int W = width(), H = height();
    if (!m_stepTimer || point.y() <= 0 || point.y() >= H || point.x() < W - m_distance - SpinWidth || point.x() >= W)
        return NoZone;
    if (2 * point.y() < H)
        return UpperZone;
    if (2 * point.y() > H)
        return LowerZone;
    return NoZone; // the exact middle line
}

void TQORFocusBevel::step()
{
    if (IFocusBevelField *f = field(); f && m_pressedZone != NoZone)
        f->focusBevelStep(m_pressedZone == UpperZone);
}

void TQORFocusBevel::stepTimerTick()
{
    step();
    if (m_stepTimer)
        m_stepTimer->setInterval(50);
}

void TQORFocusBevel::release()
{
    if (m_stepTimer)
        m_stepTimer->stop();
    m_pressedZone = NoZone;
    update();
}

void TQORFocusBevel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressedZone = zoneAt(event->position().toPoint());
    if (m_pressedZone == NoZone)
        return;
    step();
    m_stepTimer->start(500);
    update();
}

void TQORFocusBevel::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void TQORFocusBevel::mouseMoveEvent(QMouseEvent *event)
{
    if (m_stepTimer && m_stepTimer->isActive() && zoneAt(event->position().toPoint()) != m_pressedZone)
        release();
}

void TQORFocusBevel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        release();
        return;
    }
    IFocusBevelField *f = field();
    if (event->button() != Qt::RightButton || !f || f->focusBevelHintFacts().onPropertiesDialog ||
        !f->focusBevelHasPopup())
        return;
    f->focusBevelPopup(m_control->mapToGlobal(QPoint(m_control->width(), 0)));
}

void TQORFocusBevel::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    update();
}

void SelectNextTabControl(QWidget *control)
{
    vcl::Form *form = vcl::formOf(control);
    if (!form)
        return;
    if (QWidget *next = form->findNextControl(control, /*forward=*/true); next && !form->setActiveControl(next))
        vcl::beep();
}

void SelectPrevTabControl(QWidget *control)
{
    vcl::Form *form = vcl::formOf(control);
    if (!form)
        return;
    if (QWidget *prev = form->findNextControl(control, /*forward=*/false); prev && !form->setActiveControl(prev))
        vcl::beep();
}

QString QuoteAmpersands(const QString &text)
{
    QString quoted = text;
    return quoted.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QWidget *FindControlAtPoint(QWidget *form, const QPoint &screenPoint)
{
    if (!form)
        return nullptr;
    QWidget *current = form;
    QPoint point = form->mapFromGlobal(screenPoint);
    for (;;) {
        QWidget *hit = nullptr;
        const QObjectList &children = current->children(); // in stacking order, the top one last
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            auto *child = qobject_cast<QWidget *>(*it);
            if (child && !child->isWindow() && child->isVisible() && child->geometry().contains(point)) {
                hit = child;
                break;
            }
        }
        if (!hit)
            return current == form ? nullptr : current;
        if (hit->inherits("TQORRadioGroup") || hit->inherits("TCustomQORMaskCombo"))
            return hit;
        point = hit->mapFromParent(point);
        current = hit;
    }
}
