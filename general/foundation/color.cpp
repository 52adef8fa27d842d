#include "general/foundation/color.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QVariant>
#include <QWidget>

namespace look {

// Dynamic properties holding the framework value beside the palette colour.
static const char ColorProperty[] = "tarvosColor";
static const char TextColorProperty[] = "tarvosTextColor";

namespace {

struct SystemColor
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role; // NoRole: use the classic scheme value below
    QRgb classic;             // the classic Windows scheme, used without an application palette
};

// Indexed by the system colour index (low byte of a system colour).
const SystemColor SystemColors[] = {
    {QPalette::Active, QPalette::NoRole, 0xC8C8C8},          // scroll bar
    {QPalette::Active, QPalette::NoRole, 0x3A6EA5},          // desktop
    {QPalette::Active, QPalette::Highlight, 0x0A246A},       // active caption
    {QPalette::Active, QPalette::NoRole, 0x808080},          // inactive caption
    {QPalette::Active, QPalette::Window, 0xD4D0C8},          // menu
    {QPalette::Active, QPalette::Base, 0xFFFFFF},            // window
    {QPalette::Active, QPalette::Shadow, 0x000000},          // window frame
    {QPalette::Active, QPalette::WindowText, 0x000000},      // menu text
    {QPalette::Active, QPalette::Text, 0x000000},            // window text
    {QPalette::Active, QPalette::HighlightedText, 0xFFFFFF}, // caption text
    {QPalette::Active, QPalette::NoRole, 0xD4D0C8},          // active border
    {QPalette::Active, QPalette::NoRole, 0xD4D0C8},          // inactive border
    {QPalette::Active, QPalette::Dark, 0x808080},            // application workspace
    {QPalette::Active, QPalette::Highlight, 0x0A246A},       // highlight
    {QPalette::Active, QPalette::HighlightedText, 0xFFFFFF}, // highlight text
    {QPalette::Active, QPalette::Button, 0xD4D0C8},          // button face
    {QPalette::Active, QPalette::Dark, 0x808080},            // button shadow
    {QPalette::Disabled, QPalette::Text, 0x808080},          // grey text
    {QPalette::Active, QPalette::ButtonText, 0x000000},      // button text
    {QPalette::Active, QPalette::NoRole, 0xD4D0C8},          // inactive caption text
    {QPalette::Active, QPalette::Light, 0xFFFFFF},           // button highlight
    {QPalette::Active, QPalette::Shadow, 0x404040},          // 3D dark shadow
    {QPalette::Active, QPalette::Midlight, 0xD4D0C8},        // 3D light
    {QPalette::Active, QPalette::ToolTipText, 0x000000},     // info text
    {QPalette::Active, QPalette::ToolTipBase, 0xFFFFE1},     // info background
};

} // namespace

QColor toQColor(TColor color)
{
    const auto value = static_cast<std::uint32_t>(color);
    if ((value & 0xFF000000u) == 0xFF000000u) {
        const std::uint32_t index = value & 0xFFu;
        if (index >= std::size(SystemColors))
            return QColor(Qt::black);
        const SystemColor &sys = SystemColors[index];
        if (sys.role != QPalette::NoRole && qGuiApp)
            return QGuiApplication::palette().color(sys.group, sys.role);
        return QColor(sys.classic);
    }
    return QColor(value & 0xFFu, (value >> 8) & 0xFFu, (value >> 16) & 0xFFu);
}

TColor fromQColor(const QColor &color)
{
    return static_cast<TColor>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

static QPalette::ColorRole backgroundRole(const QWidget *widget)
{
    // A scroll area paints its contents on the viewport, whose role is Base.
    if (qobject_cast<const QAbstractScrollArea *>(widget))
        return QPalette::Base;
    return widget->backgroundRole();
}

static QPalette::ColorRole foregroundRole(const QWidget *widget)
{
    if (qobject_cast<const QAbstractScrollArea *>(widget))
        return QPalette::Text;
    return widget->foregroundRole();
}

static TColor remembered(const QWidget *widget, const char *property, QPalette::ColorRole role)
{
    const QColor shown = widget->palette().color(QPalette::Active, role);
    const QVariant stored = widget->property(property);
    // The stored value counts only while the palette still shows it.
    if (stored.isValid() && toQColor(stored.toInt()).rgb() == shown.rgb())
        return stored.toInt();
    return fromQColor(shown);
}

static void paint(QWidget *widget, const char *property, QPalette::ColorRole role, TColor color)
{
    QPalette palette = widget->palette();
    const QColor qcolor = toQColor(color);
    palette.setColor(QPalette::Active, role, qcolor);
    palette.setColor(QPalette::Inactive, role, qcolor);
    widget->setPalette(palette);
    widget->setProperty(property, QVariant(static_cast<int>(color)));
}

TColor widgetColor(const QWidget *widget)
{
    return remembered(widget, ColorProperty, backgroundRole(widget));
}

void setWidgetColor(QWidget *widget, TColor color)
{
    const QPalette::ColorRole role = backgroundRole(widget);
    paint(widget, ColorProperty, role, color);
    if (role == QPalette::Window)
        widget->setAutoFillBackground(true);
}

TColor widgetTextColor(const QWidget *widget)
{
    return remembered(widget, TextColorProperty, foregroundRole(widget));
}

void setWidgetTextColor(QWidget *widget, TColor color)
{
    paint(widget, TextColorProperty, foregroundRole(widget), color);
}

} // namespace look
