// Placing a pop-up beside its field on an 800 x 800 screen: the four quarters of the form, room and no room
// on each side, and the clamps at the screen's left and top edge.
#include "general/screens/popups/placepopup.h"

#include <gtest/gtest.h>

TEST(PlacePopupBeside, QuartersRoomAndClamps)
{
    const QSize screen(800, 800);
    const QSize form(400, 300);
    const QSize popup(200, 150);
    struct Row
    {
        const char *name;
        QRect control; // on the screen
        QPoint centre; // in the field's parent
        bool onForm;   // the field's window is a form
        QSize popup;
        QPoint placed;
    };
    const Row rows[] = {
        {"upper left: below, left edges 4 apart", {100, 100, 120, 21}, {60, 50}, true, popup, {96, 125}},
        {"upper half near the screen bottom: above", {100, 700, 120, 21}, {60, 50}, true, popup, {96, 546}},
        {"lower left: above", {100, 400, 120, 21}, {60, 250}, true, popup, {96, 246}},
        {"lower half near the screen top: below", {100, 120, 120, 21}, {60, 250}, true, popup, {96, 145}},
        {"upper right: below, right edges 4 apart", {500, 100, 120, 21}, {300, 50}, true, popup, {424, 125}},
        {"lower right: above, right edges 4 apart", {500, 400, 120, 21}, {300, 250}, true, popup, {424, 246}},
        {"right half without room on the left: at the screen's left edge",
         {50, 100, 100, 21},
         {300, 50},
         true,
         popup,
         {0, 125}},
        {"left half without room on the right: at the screen's right edge",
         {700, 100, 90, 21},
         {60, 50},
         true,
         popup,
         {600, 125}},
        {"left edge 4 left of a field at 2: clamped at 0", {2, 100, 100, 21}, {60, 50}, true, popup, {0, 125}},
        {"wider than the screen: clamped at 0", {100, 100, 120, 21}, {60, 50}, true, {900, 150}, {0, 125}},
        {"room on neither side: clamped at 0", {100, 500, 120, 21}, {60, 50}, true, {200, 700}, {96, 0}},
        {"not on a form: above and left aligned", {500, 400, 120, 21}, {300, 50}, false, popup, {496, 246}},
        {"not on a form without room above: below", {500, 100, 120, 21}, {300, 50}, false, popup, {496, 125}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<QSize> client = row.onForm ? std::optional<QSize>(form) : std::nullopt;
        EXPECT_EQ(PlacePopupBeside(row.popup, row.control, row.centre, client, screen), row.placed);
    }
}
