// The default presenter on standard message boxes, answered by clicking its buttons.
#include "general/foundation/messagepresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Clicks the button with `caption` in the next modal box and records the captions it offered.
void clickLater(const QString &caption, QStringList *offered)
{
    QTimer::singleShot(0, [caption, offered] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // An ASSERT inside a lambda returns only from the lambda, not from the test, so with no
        // modal box the test is marked failed but the lambda just stops.
        ASSERT_NE(box, nullptr);
        // Every caption is recorded first, in the box's order, so the test can compare the whole
        // offer even though the click below ends the box.
        for (QAbstractButton *b : box->buttons())
            offered->append(b->text());
        for (QAbstractButton *b : box->buttons()) {
            if (b->text() == caption) {
                b->click();
                return;
            }
        }
        // When no button carries the caption, the box is rejected so that showMessage still
        // returns; the recorded captions then show what was offered instead.
        box->reject();
    });
}

} // namespace

TEST(DefaultMessagePresenter, ButtonsAndAnswersByCode)
{
    struct Row
    {
        int code;
        const char *click;
        int answer;
        QStringList buttons;
    };
    // Each row gives a message code, the caption to click, the answer expected back and the
    // captions expected in order. Captions keep their '&' mnemonic marker because the button text
    // is compared as it is. The code 7 row expects the same single OK box as code 0.
    const Row rows[] = {
        {0, "OK", mrOk, {QStringLiteral("OK")}},
        {1, "Abbrechen", mrCancel, {QStringLiteral("OK"), QStringLiteral("Abbrechen")}},
        {2,
         "&Ignorieren",
         mrIgnore,
         {QStringLiteral("Abbrechen"), QStringLiteral("&Wiederholen"), QStringLiteral("&Ignorieren")}},
        {3, "&Nein", mrNo, {QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen")}},
        {4, "&Ja", mrYes, {QStringLiteral("&Ja"), QStringLiteral("&Nein")}},
        {5, "&Wiederholen", mrRetry, {QStringLiteral("&Wiederholen"), QStringLiteral("Abbrechen")}},
        {32, "zu QOR", mrZuQor, {QStringLiteral("OK"), QStringLiteral("zu QOR")}},
        {7, "OK", mrOk, {QStringLiteral("OK")}},
    };
    DefaultMessagePresenter presenter;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.code);
        QStringList offered;
        // The click is queued before showMessage blocks; the zero timer fires only once the box's
        // own event loop runs and the box is the active modal widget.
        clickLater(QString::fromUtf8(r.click), &offered);
        MessageRequest request;
        request.text = QStringLiteral("Text\r\nZeile 2");
        request.caption = QStringLiteral("Fehler");
        request.code = r.code;
        // showMessage stays in the modal box until the queued click answers it, and returns the
        // answer of the clicked button.
        EXPECT_EQ(presenter.showMessage(request), r.answer);
        EXPECT_EQ(offered, r.buttons);
    }
}

TEST(DefaultMessagePresenter, FirstAnswerIsTheLeftmostButton)
{
    // For each code the expected answer is that of the first caption in the row table above, e.g.
    // code 2 starts with "Abbrechen" and gives mrCancel; code 99, absent from the table, gives
    // mrOk.
    EXPECT_EQ(firstAnswerOfCode(0), mrOk);
    EXPECT_EQ(firstAnswerOfCode(2), mrCancel);
    EXPECT_EQ(firstAnswerOfCode(3), mrYes);
    EXPECT_EQ(firstAnswerOfCode(5), mrRetry);
    EXPECT_EQ(firstAnswerOfCode(99), mrOk);
}

TEST(DefaultMessagePresenter, IsReplaceable)
{
    struct Counting : MessagePresenter
    {
        int shown = 0;
        // Returning the call count lets the check below prove that exactly one call reached this
        // object.
        int showMessage(const MessageRequest &) override { return ++shown; }
        void showPlainMessage(const QString &, const QString &) override {}
    } counting;
    // setMessagePresenter returns the presenter it replaces; it is put back at the end so later
    // tests see the default again and nothing points at this local object after it goes out of
    // scope.
    MessagePresenter *previous = setMessagePresenter(&counting);
    EXPECT_EQ(messagePresenter().showMessage(MessageRequest()), 1);
    EXPECT_EQ(setMessagePresenter(previous), &counting);
    EXPECT_NE(&messagePresenter(), static_cast<MessagePresenter *>(&counting));
}
