// Colours as the framework stores them: a 32-bit value that is either an explicit colour 0x00BBGGRR or one
// of the user's system colours (0xFF000000 + system colour index), and the bridge to Qt palettes.
#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

class QWidget;

using TColor = std::int32_t;

// Explicit colours (0x00BBGGRR).
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// System colours: the high byte 0xFF marks the value as an index into the user's colour scheme.
constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;

namespace look {

// The colour as Qt shows it. System colours come from the application's palette (the Qt role that plays
// the same part), explicit colours are converted from BGR order.
QColor toQColor(TColor color);
// An explicit colour (0x00BBGGRR) for a Qt colour; the alpha channel is dropped.
TColor fromQColor(const QColor &color);

// The colour of a control: its background role (Base for input fields, Button for buttons, Window for
// panels and forms). Writing also remembers the framework value, so a system colour reads back as itself.
TColor widgetColor(const QWidget *widget);
void setWidgetColor(QWidget *widget, TColor color);

// The text colour of a control (its foreground role), remembered the same way.
TColor widgetTextColor(const QWidget *widget);
void setWidgetTextColor(QWidget *widget, TColor color);

} // namespace look
