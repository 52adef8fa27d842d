// Anchoring as the class library knows it: a control keeps its distances to the anchored edges of its parent
// when the parent is resized. The media's settings pages and the set-up pages place their controls with it.
#pragma once

#include <QLabel>
#include <QRect>

namespace controls {

enum Anchor : int { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

// Anchors `control` to the given edges of its parent: its distances to them, as placed now, are kept when
// the parent is resized. Call it after placing the control (again after placing it anew).
void setAnchors(QWidget *control, int anchors);
// Lays out the anchored children of `parent` (and theirs) for its current size at once; a hidden widget
// hears of its own resizing only when it is shown.
void applyAnchors(QWidget *parent);

// Places a settings page's caption label: bounds, word wrap, alignment and anchors in one call.
void placeLabel(QLabel *label, const QRect &bounds, Qt::Alignment alignment, int anchors);

} // namespace controls
