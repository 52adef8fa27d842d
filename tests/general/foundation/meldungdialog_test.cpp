// The message dialog: buttons and answers by code, the layout rules, placement beside anchors, and the
// dialog's own modal loop. Answers are given by clicks scheduled into the dialog's loop, so nothing blocks.
#include "general/foundation/looksettings.h"
#include "general/foundation/meldungdialog.h"
#include "general/foundation/qorinfo.h"
#include "platform/win/registry.h"
#include "tests/general/foundation/scriptedpresenter.h"
#include "tests/support/testenv.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// Runs `action` once the dialog's loop is running.
static void whenShown(std::function<void(TfrmQORMeldung *)> action, TfrmQORMeldung *dialog)
{
    // A zero-delay timer with the dialog as context fires on the next event-loop pass, which is
    // the dialog's own modal loop inside FillAndShow. Qt drops it if the dialog is destroyed
    // first, and action is captured by value.
    QTimer::singleShot(0, dialog, [=] { action(dialog); });
}

static QPushButton *button(TfrmQORMeldung &dialog, int i)
{
    // Indices 0 to 2 map to btnAnswer1 to btnAnswer3; any other index is out of range.
    QPushButton *buttons[] = {dialog.btnAnswer1, dialog.btnAnswer2, dialog.btnAnswer3};
    return buttons[i];
}

// For each code, only the first captions.size() buttons are visible and enabled, and clicking
// button i answers with answers[i]. Code 7 is not special and gets the single OK of code 0. Code
// 32 answers 16000 from its second button.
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
            // Each click closes the dialog, so every button needs a fresh dialog.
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
            // FillAndShow blocks in the dialog's loop until the scheduled click answers, then
            // returns that button's result.
            EXPECT_EQ(
                dialog.FillAndShow(QStringLiteral("Text"), QStringLiteral("Frage"), c.code, 0x9B9BFA, nullptr, nullptr),
                c.answers[i]);
        }
    }
}

// A one-line note keeps the minimum size of 347x123. The single 105x30 button is centred at x =
// (347-105)/2 = 121 and sits 8 px above the bottom edge at y = 123-30-8 = 85. The label spans the
// width less 8 px margins on each side, in 12-point black, and pixel (3,3) shows the background
// colour.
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

// Each \r\n in the text becomes one '\n' in the label, giving 3. The dialog grows to the label
// width plus 16. Its height stacks an 8 px top margin, the label, an 8 px gap, the 30 px buttons
// and an 8 px bottom margin.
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
    // Three 105-px buttons leave four equal gaps. Integer division leaves any remainder at the
    // right edge.
    const int gap = (dialog.width() - 3 * 105) / 4;
    EXPECT_EQ(dialog.btnAnswer1->x(), gap);
    EXPECT_EQ(dialog.btnAnswer2->x(), 2 * gap + 105);
    EXPECT_EQ(dialog.btnAnswer3->x(), 3 * gap + 2 * 105);
    for (const QPushButton *b : {dialog.btnAnswer1, dialog.btnAnswer2, dialog.btnAnswer3})
        EXPECT_EQ(b->y(), dialog.height() - 30 - 8);

    // The dialog is placed and shown so the saved image looks as on screen. Only the success of
    // the save is checked.
    dialog.PlaceDialog(nullptr, nullptr);
    dialog.show();
    EXPECT_TRUE(dialog.grab().save(testenv::artifactDir() + QStringLiteral("/meldungdialog.png")));
}

// Placement works on frameGeometry, which includes the window frame. With no anchors the dialog is
// centred on the primary screen.
TEST(TfrmQORMeldung, Placement)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    TfrmQORMeldung dialog;
    dialog.Fill(QStringLiteral("Text"), QStringLiteral("Hinweis"), 0, clWhite);

    dialog.PlaceDialog(nullptr, nullptr); // centred on the screen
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
    // The field is 20 px high, so subtracting 20 and the dialog's height from the field's
    // lower-left corner puts the dialog's bottom edge on the field's top edge.
    EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(corner.x(), corner.y() - 20 - outer.height()));

    // A field with room below: just under its lower left corner.
    form.move(0, 0);
    const QPoint below = field.mapToGlobal(QPoint(0, field.height()));
    // When both a form and a field are given and there is room below, the field decides the
    // position and the form is ignored.
    dialog.PlaceDialog(&form, &field);
    EXPECT_EQ(dialog.frameGeometry().topLeft(), below);

    // A form larger than the screen pulls the dialog to the upper left part.
    QWidget big;
    big.setGeometry(0, 0, screen.width() * 3, screen.height() * 3);
    // A form larger than the screen is clamped: its right and bottom edges meet the screen edges
    // here, and after moving it far up and left the dialog's top-left is clamped to (0, 0).
    dialog.PlaceDialog(&big, nullptr);
    EXPECT_EQ(dialog.frameGeometry().right() + 1, screen.width());
    EXPECT_EQ(dialog.frameGeometry().bottom() + 1, screen.height());
    big.move(-screen.width() * 3, -screen.height() * 3);
    dialog.PlaceDialog(&big, nullptr);
    EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(0, 0));
}

// Escape answers with the Cancel button when there is one, with No for the Yes/No code 4, and with
// the only button for codes 0 and 7. Code 32 has no such button, so the dialog stays open until
// Return gives OK.
TEST(TfrmQORMeldung, EscapeAnswersWithTheCancelOrTheOnlyButton)
{
    struct Case
    {
        int code;
        int answer; // mrNone: Escape leaves the dialog open
    };
    const Case cases[] = {
        {0, mrOk}, {1, mrCancel}, {2, mrCancel}, {3, mrCancel}, {4, mrNo}, {5, mrCancel}, {32, mrNone}, {7, mrOk},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        TfrmQORMeldung dialog;
        whenShown(
            [&](TfrmQORMeldung *d) {
                QTest::keyClick(d, Qt::Key_Escape);
                if (c.answer != mrNone)
                    return;
                EXPECT_TRUE(d->isVisible());
                QTest::keyClick(d, Qt::Key_Return); // Enter gives OK
            },
            &dialog);
        const int answer =
            dialog.FillAndShow(QStringLiteral("Text"), QStringLiteral("Fehler"), c.code, clWhite, nullptr, nullptr);
        EXPECT_EQ(answer, c.answer == mrNone ? mrOk : c.answer);
    }
}

// ModalLoop runs on a dialog already filled by Fill. The second button of code 1 returns mrCancel,
// and the dialog is hidden afterwards.
TEST(TfrmQORMeldung, OwnModalLoopWaitsForTheAnswer)
{
    TfrmQORMeldung dialog;
    dialog.Fill(QStringLiteral("Programmende"), QStringLiteral("Fehler"), 1, 0x6464FF);
    whenShown([](TfrmQORMeldung *d) { QTest::mouseClick(d->btnAnswer2, Qt::LeftButton); }, &dialog);
    EXPECT_EQ(dialog.ModalLoop(), mrCancel);
    EXPECT_FALSE(dialog.isVisible());
}

// While the ScriptedPresenter exists, the standard boxes record a MessageRequest instead of
// showing a window. The colour is stored with red in the low byte, so the registry value 0x00C0C0
// becomes QColor(0xC0, 0xC0, 0x00). An empty title falls back to "Frage" or "Hinweis".
// FrageDialog's last argument sets anchorControl, and FehlerDialog's sets anchorForm.
TEST(MeldungsDialog, StandardBoxesGoThroughThePresenter)
{
    win::Registry(QStringLiteral("Software\\QOR\\TEMLOR\\Colors"))
        .writeDword(QStringLiteral("Fragen Hintergrund"), 0x00C0C0);
    LoadQorColors();
    QWidget anchor;
    tarvos::test::ScriptedPresenter presenter; // answers with the first button of each code
    EXPECT_EQ(FrageDialog(QStringLiteral("Löschen?"), QString(), nullptr, &anchor), mrYes);
    EXPECT_EQ(HinweisDialog(QStringLiteral("Fertig."), QString()), mrOk);
    EXPECT_EQ(FehlerDialog(QStringLiteral("Kaputt."), QStringLiteral("Eigener Titel"), &anchor), mrOk);
    EXPECT_EQ(MeldungsDialog(QStringLiteral("Direkt"), QStringLiteral("X"), 5, clYellow, nullptr, nullptr), mrRetry);

    ASSERT_EQ(presenter.shown.size(), 4u);
    const MessageRequest &frage = presenter.shown[0];
    EXPECT_EQ(frage.caption, QStringLiteral("Frage"));
    EXPECT_EQ(frage.code, 4);
    EXPECT_EQ(frage.colour, QColor(0xC0, 0xC0, 0x00)); // the configured colour of questions
    EXPECT_EQ(frage.anchorControl, &anchor);
    const MessageRequest &hinweis = presenter.shown[1];
    EXPECT_EQ(hinweis.caption, QStringLiteral("Hinweis"));
    EXPECT_EQ(hinweis.code, 0);
    EXPECT_EQ(hinweis.colour, QColor(0x9B, 0xEB, 0x9B));
    const MessageRequest &fehler = presenter.shown[2];
    EXPECT_EQ(fehler.caption, QStringLiteral("Eigener Titel"));
    EXPECT_EQ(fehler.colour, QColor(0xFF, 0x64, 0x64));
    EXPECT_EQ(fehler.anchorForm, &anchor);
    EXPECT_EQ(presenter.shown[3].code, 5);
    EXPECT_EQ(presenter.shown[3].colour, QColor(Qt::yellow));
}

// This runs the real path: ShowMeldung builds the text from the added context, reducing the file
// path to its name. The installed dialog shows it inside its modal loop, where the timer finds it
// as the active modal widget. After the answer, the context is cleared.
TEST(MeldungsDialog, MessageServiceShowsTheDialog)
{
    LoadQorColors();
    startMessageService();
    installMeldungDialog();
    QString shownText, shownTitle;
    QColor shownColour;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmQORMeldung *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownText = dialog->lblText->text();
        shownTitle = dialog->windowTitle();
        shownColour = dialog->palette().color(QPalette::Window);
        QTest::mouseClick(dialog->btnAnswer2, Qt::LeftButton);
    });
    GlobalInfo->AddContext(QStringLiteral("TTest.Run"), 24, QStringLiteral("TARVUEB"),
                           QStringLiteral("c:\\INSTALL\\INST001.SAR"), 0, 7);
    EXPECT_EQ(GlobalInfo->ShowMeldung(1), mrCancel);
    EXPECT_EQ(shownText, QStringLiteral("TARVUEB.24\nDatei: INST001.SAR\nStatus: 0/7"));
    EXPECT_EQ(shownTitle, QStringLiteral("Fehler"));
    EXPECT_EQ(shownColour, QColor(0xFF, 0x64, 0x64));
    EXPECT_TRUE(GlobalInfo->IsEmpty());
    // The presenter and the service are removed so that later tests do not reach the real dialog.
    setMessagePresenter(nullptr);
    stopMessageService();
}

// Even after quit() the dialog's own loop still runs FillAndShow until the click arrives, so the
// second button of code 4 yields mrNo. exec() returns only after the lambda finishes.
TEST(TfrmQORMeldung, StillAsksWhileTheApplicationIsEnding)
{
    int answer = -1;
    QTimer::singleShot(0, [&] {
        QCoreApplication::quit(); // from here on the application's loops refuse to run
        TfrmQORMeldung dialog;
        whenShown([](TfrmQORMeldung *d) { QTest::mouseClick(d->btnAnswer2, Qt::LeftButton); }, &dialog);
        answer =
            dialog.FillAndShow(QStringLiteral("Programmende"), QStringLiteral("Fehler"), 4, 0x6464FF, nullptr, nullptr);
    });
    QCoreApplication::exec();
    EXPECT_EQ(answer, mrNo);
}
