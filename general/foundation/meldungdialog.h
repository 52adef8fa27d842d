// The one dialog in which the system shows messages: a coloured box with the centred text and one to three
// answer buttons chosen by a button code, placed under an anchor control, over an anchor form or in the
// middle of the screen.
//
// Button codes and answers (modal results):
//   0 and any other value  OK                                  1
//   1                      OK, Abbrechen                       1, 2
//   2                      Abbrechen, Wiederholen, Ignorieren  2, 4, 5
//   3                      Ja, Nein, Abbrechen                 6, 7, 2
//   4                      Ja, Nein                            6, 7
//   5                      Wiederholen, Abbrechen              4, 2
//   32                     OK, "zu QOR"                        1, 16000
#pragma once

#include "general/foundation/color.h"
#include "general/foundation/messagepresenter.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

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
    // Places the filled dialog: below the anchor control's lower left corner (above it when there is no
    // room below), else centred over the anchor form, else centred on the screen; always on the screen.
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
    bool m_answered = false;
    int m_modalResult = mrNone;
};

// The presenter that shows messages in TfrmQORMeldung (made for each message and freed after it); plain
// boxes stay standard message boxes.
class MeldungDialogPresenter : public DefaultMessagePresenter
{
public:
    int showMessage(const MessageRequest &request) override;
};

// Makes the message dialog the presenter of the message service and of the boxes below (at start).
void installMeldungDialog();

// Shows a message through the current presenter (the message dialog once installed) and returns the
// answer: the modal result of the dialog.
int MeldungsDialog(const QString &text, const QString &caption, int code, TColor color, QWidget *anchorForm,
                   QWidget *anchorControl);

// Boxes for code that shows a note, an error or a yes/no question directly, without the message service
// (no protocol, no batch check). An empty caption becomes "Hinweis", "Fehler" or "Frage"; the colour is
// that of the message type; the buttons are OK, OK, and Ja/Nein.
int HinweisDialog(const QString &text, const QString &caption, QWidget *anchorForm = nullptr,
                  QWidget *anchorControl = nullptr);
int FehlerDialog(const QString &text, const QString &caption, QWidget *anchorForm = nullptr,
                 QWidget *anchorControl = nullptr);
int FrageDialog(const QString &text, const QString &caption, QWidget *anchorForm = nullptr,
                QWidget *anchorControl = nullptr);
