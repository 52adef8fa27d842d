// The font of a control as the framework describes it: name, height, style, pitch, character set and
// colour, with the conversion to QFont. Font names that Linux lacks ("MS Sans Serif", "Courier New" ...)
// are shown in a substitute through one table.
#pragma once

#include "general/foundation/color.h"

#include <QFont>
#include <QString>

#include <cstdint>

class QWidget;

enum TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };

// Style bits.
enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;

// Pixels per inch of the screen the sizes are computed for.
constexpr int ScreenPixelsPerInch = 96;
constexpr std::uint8_t DEFAULT_CHARSET = 1;

class TFont
{
public:
    std::uint8_t Charset = DEFAULT_CHARSET;
    TColor Color = clWindowText;
    // Negative: character height in pixels without internal leading (the usual form); positive: cell height.
    int Height = -11;
    QString Name = QStringLiteral("MS Sans Serif");
    TFontPitch Pitch = fpDefault;
    TFontStyles Style = 0;

    // Size in points, derived from the height.
    int size() const;
    void setSize(int points);

    QFont toQFont() const;
    bool operator==(const TFont &other) const = default;
};

namespace look {

// The installed font that shows `name` when Linux has no font of that name ("MS Sans Serif" -> "DejaVu
// Sans"); the name itself when no substitute is known.
QString substituteFontName(const QString &name);

// The font of a control, with its text colour; writing sets the Qt font and the foreground role.
TFont widgetFont(const QWidget *widget);
void setWidgetFont(QWidget *widget, const TFont &font);

} // namespace look
