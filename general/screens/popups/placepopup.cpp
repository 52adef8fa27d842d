// Placing a pop-up beside its field, and its icon.
#include "general/screens/popups/placepopup.h"

#include "platform/vcl/form.h"
#include "platform/vcl/system.h"

#include <QWidget>

#include <algorithm>

// Distance between the field and the pop-up.
static constexpr int Gap = 4;

QPoint PlacePopupBeside(const QSize &popup, const QRect &control, const QPoint &centre,
                        const std::optional<QSize> &formClient, const QSize &screen)
{
    const int x1 = control.left();
    const int y1 = control.top();
    const int x2 = control.left() + control.width();
    const int y2 = control.top() + control.height();

    int top = 0;
    const bool belowFirst = formClient && centre.y() < formClient->height() / 2;
    if (belowFirst)
        top = screen.height() > popup.height() + y2 + Gap ? y2 + Gap : y1 - Gap - popup.height();
    else
        top = y1 - Gap - popup.height() > 0 ? y1 - Gap - popup.height() : y2 + Gap;

    int left = 0;
    const bool rightAligned = formClient && centre.x() > formClient->width() / 2;
    if (rightAligned)
        left = x2 + Gap - popup.width() > 0 ? x2 + Gap - popup.width() : 0;
    else
        left = screen.width() > popup.width() + x1 - Gap ? x1 - Gap : screen.width() - popup.width();

    return QPoint(std::max(left, 0), std::max(top, 0));
}

void PlacePopupBeside(QWidget *popup, QWidget *control)
{
    if (!popup || !control)
        return;
    const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
    const QRect bounds = control->geometry();
    const QPoint centre(bounds.x() + bounds.width() / 2, bounds.y() + bounds.height() / 2);
    std::optional<QSize> formClient;
    if (const vcl::Form *form = vcl::formOf(control))
        formClient = form->size();
    popup->move(PlacePopupBeside(popup->frameGeometry().size(), onScreen, centre, formClient, vcl::screenSize()));
}

void TakeFormIcon(QWidget *popup, QWidget *form)
{
    if (form && qobject_cast<vcl::Form *>(form) && form->testAttribute(Qt::WA_SetWindowIcon))
        popup->setWindowIcon(form->windowIcon());
}
