#include "general/foundation/font.h"

#include <QFontDatabase>
#include <QVariant>
#include <QWidget>

#include <mutex>

// Rounds like the platform's MulDiv: half away from zero.
static int mulDiv(int number, int numerator, int denominator)
{
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

int TFont::size() const
{
    return -mulDiv(Height, 72, ScreenPixelsPerInch);
}

void TFont::setSize(int points)
{
    Height = -mulDiv(points, ScreenPixelsPerInch, 72);
}

namespace look {

namespace {

struct Substitute
{
    const char *name;
    const char *installed;
};

// The Windows fonts the framework names, and what stands in for them (fonts-dejavu-core).
const Substitute Substitutes[] = {
    {"MS Sans Serif", "DejaVu Sans"},
    {"Microsoft Sans Serif", "DejaVu Sans"},
    {"Arial", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"System", "DejaVu Sans"},
    {"Courier New", "DejaVu Sans Mono"},
    {"Courier", "DejaVu Sans Mono"},
    {"Times New Roman", "DejaVu Serif"},
    {"Wide Latin", "DejaVu Serif"},
};

} // namespace

QString substituteFontName(const QString &name)
{
    for (const Substitute &s : Substitutes) {
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(s.installed);
    }
    return name;
}

static void installSubstitutes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const Substitute &s : Substitutes)
            QFont::insertSubstitution(QLatin1String(s.name), QLatin1String(s.installed));
    });
}

} // namespace look

QFont TFont::toQFont() const
{
    look::installSubstitutes();
    // The family keeps the framework's name; Qt's substitution table picks the installed font.
    QFont font(Name);
    if (Height < 0)
        font.setPointSize(qMax(1, size()));
    else if (Height > 0)
        font.setPixelSize(Height);
    font.setBold(Style & fsBold);
    font.setItalic(Style & fsItalic);
    font.setUnderline(Style & fsUnderline);
    font.setStrikeOut(Style & fsStrikeOut);
    if (Pitch == fpFixed) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::Monospace);
    }
    return font;
}

namespace look {

static const char CharsetProperty[] = "tarvosCharset";
static const char PitchProperty[] = "tarvosPitch";
static const char HeightProperty[] = "tarvosHeight";

TFont widgetFont(const QWidget *widget)
{
    const QFont qfont = widget->font();
    TFont font;
    font.Name = qfont.family();
    if (qfont.pointSize() > 0)
        font.setSize(qfont.pointSize());
    else if (qfont.pixelSize() > 0)
        font.Height = qfont.pixelSize();
    // The height written last, as long as the Qt font still shows it (points are coarser than pixels).
    const QVariant height = widget->property(HeightProperty);
    if (height.isValid()) {
        TFont written;
        written.Height = height.toInt();
        const QFont shown = written.toQFont();
        if (shown.pointSize() == qfont.pointSize() && shown.pixelSize() == qfont.pixelSize())
            font.Height = written.Height;
    }
    font.Style = (qfont.bold() ? fsBold : 0) | (qfont.italic() ? fsItalic : 0)
        | (qfont.underline() ? fsUnderline : 0) | (qfont.strikeOut() ? fsStrikeOut : 0);
    const QVariant charset = widget->property(CharsetProperty);
    if (charset.isValid())
        font.Charset = static_cast<std::uint8_t>(charset.toInt());
    const QVariant pitch = widget->property(PitchProperty);
    font.Pitch = pitch.isValid() ? static_cast<TFontPitch>(pitch.toInt())
                                 : (qfont.fixedPitch() ? fpFixed : fpDefault);
    font.Color = widgetTextColor(widget);
    return font;
}

void setWidgetFont(QWidget *widget, const TFont &font)
{
    widget->setFont(font.toQFont());
    widget->setProperty(CharsetProperty, QVariant(static_cast<int>(font.Charset)));
    widget->setProperty(PitchProperty, QVariant(static_cast<int>(font.Pitch)));
    widget->setProperty(HeightProperty, QVariant(font.Height));
    setWidgetTextColor(widget, font.Color);
}

} // namespace look
