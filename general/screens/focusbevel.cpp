// Focus frame drawing and placement, tab-order helpers.
#include "general/screens/focusbevel.h"

#include "general/foundation/looksettings.h"
#include "platform/vcl/form.h"
#include "platform/vcl/system.h"

#include <QPainter>

static std::uint16_t programMode = 0;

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
    return programMode;
}

void ResetFocusFrameMode()
{
    programMode = 0;
}

static std::uint16_t currentProgramMode()
{
    if (programMode == 0)
        programMode = ReadFocusFrameMode();
    return programMode;
}

TQORFocusBevel::TQORFocusBevel(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShowFocusBevel(QPointer<TQORFocusBevel> &bevel, QWidget *control, TColor color, int distance, int mode)
{
    if (currentProgramMode() == focusmode::On || !control || !control->parentWidget())
        return;
    try {
        if (!bevel)
            bevel = new TQORFocusBevel(control->parentWidget());
        bevel->m_control = control;
        bevel->m_distance = distance > 0 ? distance : 3;
        bevel->m_mode = (mode & focusmode::On) ? currentProgramMode() : std::uint16_t(mode);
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
    int width = control->width() + 2 * d, height = control->height() + 2 * d;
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
        m_mode = currentProgramMode();
    setGeometry(left, top, std::max(width, 0), std::max(height, 0));
    hide();
    setEnabled(true);
    show();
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
