// What the pop-up windows of the input fields (calendar, calculator, field-properties dialog) share: each is
// built when it opens, placed beside its field, shown modally and freed.
//
// Placing:
// The vertical side: a field in the upper half of its form gets the pop-up below it, else above it; when that
// side lacks room on the screen the other side is taken. The horizontal side: a field in the right half of its
// form gets the pop-up's right edge 4 pixels right of its own, else the pop-up's left edge 4 pixels left of its
// own; when that does not fit, the pop-up is pushed against the screen edge. A field whose window is not a form
// counts as lower left. The result never lies left of or above the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/vcl/form.h"

#include <memory>
#include <optional>

// The pop-up's top left corner in screen coordinates. `control` is the field's rectangle on the screen, `centre`
// its centre in its parent's coordinates, `formClient` the client size of the form that holds it (none when
// the field's window is no form), `screen` the screen size.
QPoint PlacePopupBeside(const QSize &popup, const QRect &control, const QPoint &centre,
                        const std::optional<QSize> &formClient, const QSize &screen);

// Moves `popup` beside `control` on vcl::screenSize().
void PlacePopupBeside(QWidget *popup, QWidget *control);

// A pop-up takes the icon of the field's form when that is a form with an icon of its own.
void TakeFormIcon(QWidget *popup, QWidget *form);

// A pop-up freed the framework's way when it goes out of scope.
struct PopupDeleter
{
    void operator()(vcl::Form *form) const { vcl::destroyForm(form); }
};
template <typename T> using PopupPtr = std::unique_ptr<T, PopupDeleter>;
