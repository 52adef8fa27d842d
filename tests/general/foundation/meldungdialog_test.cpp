// The message dialog: buttons and answers by code, the layout rules, placement beside anchors, and the
// dialog's own modal loop. Answers are given by clicks scheduled into the dialog's loop, so nothing blocks.
#include "general/foundation/meldungdialog.h"
#include "general/foundation/looksettings.h"
#include "tests/support/testenv.h"

#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// Runs `action` once the dialog's loop is running.
static void whenShown(std::function<void(TfrmQORMeldung *)> action, TfrmQORMeldung *dialog)
{
    QTimer::singleShot(0, dialog, [=] { action(dialog); });
}

static QPushButton *button(TfrmQORMeldung &dialog, int i)
{
    QPushButton *buttons[] = {dialog.btnAnswer1, dialog.btnAnswer2, dialog.btnAnswer3};
    return buttons[i];
}

TEST(TfrmQORMeldung, ButtonsAndAnswersByCode)
{
    struct Case
    {
        int code;
        QStringList captions;
        std::vector<int> answers;
    };
    const Case cases[] = {
        {0, {"OK"}, {1}},
        {1, {"OK", "Abbrechen"}, {1, 2}},
        {2, {"Abbrechen", "&Wiederholen", "&Ignorieren"}, {2, 4, 5}},
        {3, {"&Ja", "&Nein", "Abbrechen"}, {6, 7, 2}},
        {4, {"&Ja", "&Nein"}, {6, 7}},
        {5, {"&Wiederholen", "Abbrechen"}, {4, 2}},
        {32, {"OK", "zu QOR"}, {1, 16000}},
        {7, {"OK"}, {1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        for (int i = 0; i < int(c.answers.size()); ++i) {
            TfrmQORMeldung dialog;
            whenShown(
                [&, i](TfrmQORMeldung *d) {
                    EXPECT_EQ(d->buttonCount(), int(c.captions.size()));
                    for (int b = 0; b < 3; ++b) {
                        const bool used = b < int(c.captions.size());
                        EXPECT_EQ(button(*d, b)->isVisible(), used);
                        EXPECT_EQ(button(*d, b)->isEnabled(), used);
                        if (used) {
                            EXPECT_EQ(button(*d, b)->text(), c.captions[b]);
                        }
                    }
                    QTest::mouseClick(button(*d, i), Qt::LeftButton);
                },
                &dialog);
            EXPECT_EQ(dialog.FillAndShow(QStringLiteral("Text"), QStringLiteral("Frage"), c.code, 0x9B9BFA,
                                         nullptr, nullptr),
                      c.answers[i]);
        }
    }
}

TEST(TfrmQORMeldung, OneLineNoteHasTheMinimumSizeWithOkCentred)
{
    TfrmQORMeldung dialog;
    dialog.Fill(QStringLiteral("Gespeichert."), QStringLiteral("Hinweis"), 0, 0x9BEB9B);
    EXPECT_EQ(dialog.size(), QSize(347, 123));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Hinweis"));
    EXPECT_EQ(dialog.btnAnswer1->geometry(), QRect((347 - 105) / 2, 123 - 30 - 8, 105, 30));
    EXPECT_EQ(dialog.lblText->geometry(), QRect(8, 8, 347 - 16, dialog.lblText->height()));
    EXPECT_EQ(dialog.lblText->font().pointSize(), 12);
    EXPECT_EQ(dialog.lblText->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(dialog.grab().toImage().pixelColor(3, 3), QColor(0x9B, 0xEB, 0x9B));
}

TEST(TfrmQORMeldung, LongTextGrowsTheDialogAndThreeButtonsAreEvenlySpaced)
{
    TfrmQORMeldung dialog;
    const QString text = QStringLiteral("Die Datei c:\\STADATA\\artfile.bt konnte nicht geöffnet werden, "
                                        "weil sie von einem anderen Programm benutzt wird.\r\n"
                                        "Wiederholen?\r\nDatei: artfile.bt\r\nStatus: 85/0");
    dialog.Fill(text, QStringLiteral("Fehler"), 3, 0x6464FF);
    const QLabel *label = dialog.lblText;
    EXPECT_EQ(label->text().count(QLatin1Char('\n')), 3);
    EXPECT_GT(dialog.width(), 347);
    EXPECT_EQ(dialog.width(), label->width() + 16);
    EXPECT_EQ(dialog.height(), 8 + label->height() + 30 + 16);
    const int gap = (dialog.width() - 3 * 105) / 4;
    EXPECT_EQ(dialog.btnAnswer1->x(), gap);
    EXPECT_EQ(dialog.btnAnswer2->x(), 2 * gap + 105);
    EXPECT_EQ(dialog.btnAnswer3->x(), 3 * gap + 2 * 105);
    for (const QPushButton *b : {dialog.btnAnswer1, dialog.btnAnswer2, dialog.btnAnswer3})
        EXPECT_EQ(b->y(), dialog.height() - 30 - 8);

    dialog.PlaceDialog(nullptr, nullptr);
    dialog.show();
    EXPECT_TRUE(dialog.grab().save(testenv::artifactDir() + QStringLiteral("/meldungdialog.png")));
}

TEST(TfrmQORMeldung, Placement)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    TfrmQORMeldung dialog;
    dialog.Fill(QStringLiteral("Text"), QStringLiteral("Hinweis"), 0, clWhite);

    dialog.PlaceDialog(nullptr, nullptr);   // centred on the screen
    const QSize outer = dialog.frameGeometry().size();
    EXPECT_EQ(dialog.frameGeometry().topLeft(),
              QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));

    // A field at the bottom of the screen: the dialog opens above it.
    QWidget form;
    form.setGeometry(100, screen.height() - 60, 300, 50);
    form.show();
    QWidget field(&form);
    field.setGeometry(10, 20, 100, 20);
    const QPoint corner = field.mapToGlobal(QPoint(0, field.height()));
    dialog.PlaceDialog(nullptr, &field);
    EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(corner.x(), corner.y() - 20 - outer.height()));

    // A field with room below: just under its lower left corner.
    form.move(0, 0);
    const QPoint below = field.mapToGlobal(QPoint(0, field.height()));
    dialog.PlaceDialog(&form, &field);
    EXPECT_EQ(dialog.frameGeometry().topLeft(), below);

    // A form larger than the screen pulls the dialog to the upper left part.
    QWidget big;
    big.setGeometry(0, 0, screen.width() * 3, screen.height() * 3);
    dialog.PlaceDialog(&big, nullptr);
    EXPECT_EQ(dialog.frameGeometry().right() + 1, screen.width());
    EXPECT_EQ(dialog.frameGeometry().bottom() + 1, screen.height());
    big.move(-screen.width() * 3, -screen.height() * 3);
    dialog.PlaceDialog(&big, nullptr);
    EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(0, 0));
}

TEST(TfrmQORMeldung, EscapeAnswersWithTheCancelButtonOnly)
{
    TfrmQORMeldung question;
    whenShown([](TfrmQORMeldung *d) { QTest::keyClick(d, Qt::Key_Escape); }, &question);
    EXPECT_EQ(question.FillAndShow(QStringLiteral("Löschen?"), QStringLiteral("Frage"), 4, clWhite, nullptr,
                                   nullptr),
              mrNo);

    TfrmQORMeldung note;
    whenShown(
        [](TfrmQORMeldung *d) {
            QTest::keyClick(d, Qt::Key_Escape);   // no cancel button: still open
            EXPECT_TRUE(d->isVisible());
            d->close();   // closing the window answers Abbrechen
        },
        &note);
    EXPECT_EQ(note.FillAndShow(QStringLiteral("Hinweis"), QString(), 0, clWhite, nullptr, nullptr), mrCancel);
}

TEST(TfrmQORMeldung, OwnModalLoopWaitsForTheAnswer)
{
    TfrmQORMeldung dialog;
    dialog.Fill(QStringLiteral("Programmende"), QStringLiteral("Fehler"), 1, 0x6464FF);
    whenShown([](TfrmQORMeldung *d) { QTest::mouseClick(d->btnAnswer2, Qt::LeftButton); }, &dialog);
    EXPECT_EQ(dialog.ModalLoop(), mrCancel);
    EXPECT_FALSE(dialog.isVisible());
}
