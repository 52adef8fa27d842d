// The one dialog in which the system shows messages: a coloured box with the centred text and one to three
// answer buttons chosen by a button code, placed under an anchor control, over an anchor form or in the
// middle of the screen.
//
// Button codes and answers (modal results):
//   0 and any other value  OK                              1
//   1                      OK, Abbrechen                   1, 2
//   2                      Abbrechen, Wiederholen, Ignorieren  2, 4, 5
//   3                      Ja, Nein, Abbrechen             6, 7, 2
//   4                      Ja, Nein                        6, 7
//   5                      Wiederholen, Abbrechen          4, 2
//   32                     OK, "zu QOR"                    1, 16000
#pragma once

#include "general/foundation/color.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

// Modal results.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
// The answer of the "zu QOR" button.
constexpr int mrZuQOR = 16000;

class TfrmQORMeldung : public QDialog
{
    Q_OBJECT

public:
    // The designed client area, which is also the smallest one.
    static constexpr int DesignedClientWidth = 347;
    static constexpr int DesignedClientHeight = 123;
    static constexpr int ButtonWidth = 105;
    static constexpr int ButtonHeight = 30;

    explicit TfrmQORMeldung(QWidget *parent = nullptr);

    // Fills the dialog, lays it out, places it and shows it modally; returns the answer.
    int FillAndShow(const QString &text, const QString &caption, int code, TColor color, QWidget *anchorForm,
                    QWidget *anchorControl);
    // Fills and lays out the dialog without showing it.
    void Fill(const QString &text, const QString &caption, int code, TColor color);
    // Places the (filled) dialog, see the file comment.
    void PlaceDialog(QWidget *anchorForm, QWidget *anchorControl);
    // Runs the dialog in its own loop until an answer is given; used while the application is ending.
    int ModalLoop();

    QLabel *lblText;
    QPushButton *btnAnswer1;
    QPushButton *btnAnswer2;
    QPushButton *btnAnswer3;

    // The number of buttons in use (visible and enabled, from the left).
    int buttonCount() const { return m_buttonCount; }

protected:
    void FormCreate();
    void FormActivate();
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void answer(int result);

    int m_buttonCount = 0;
    bool m_inModalLoop = false;
    int m_modalResult = mrNone;
};

// Shows the message dialog (made for this call and freed after it) and returns the answer.
int MeldungsDialog(const QString &text, const QString &caption, int code, TColor color, QWidget *anchorForm,
                   QWidget *anchorControl);
