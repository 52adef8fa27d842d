// The program's bitmap resources: the glyphs of the standard buttons ("BTN_" + kind + "_S"), of the caption
// button ("BTN_HARDCOPY") and of the data buttons ("DFIRST" to "DEXIT"). They are drawn here in code, like
// bitmaps of a resource file: 16 x 16 pixels per glyph, a strip of two (normal, disabled) where the kind has
// two, on a fuchsia background that the lower left pixel carries as the transparent colour.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// The bitmap of the resource `name`; throws EResNotFound when the program has no such bitmap.
QImage LoadBitmapResource(const QString &name);
// Whether the program has a bitmap of that name.
bool HasBitmapResource(const QString &name);

// A glyph strip of `numGlyphs` images side by side, made transparent where it has the colour of its lower left
// pixel, cut into its images (normal, disabled, ...).
QList<QPixmap> SplitGlyph(const QImage &strip, int numGlyphs);
