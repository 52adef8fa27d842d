// The page base of the set-up wizard: head, body and foot panels with the buttons "Abbrechen", "Zurück" and
// "Weiter", the chain of pages and the order of the page events. A page says which page comes before and after
// it and what happens when it is entered, left and activated.
#pragma once

#include "general/screens/qorform.h"

class TQORStdButton;
class TQORStdPanel;

class TTarvexStandardForm : public TQORForm
{
    Q_OBJECT
public:
    // `name` is the page's name and the key of its stored geometry.
    TTarvexStandardForm(QWidget *owner, const QString &name);

    TQORStdPanel *pnlMain;
    TQORStdPanel *pnlHead;
    TQORStdPanel *pnlBody;
    TQORStdPanel *pnlFoot;
    TQORStdButton *sbtnCancel;
    TQORStdButton *sbtnPrevious;
    TQORStdButton *sbtnNext;

    virtual TTarvexStandardForm *PreviousPage() { return nullptr; }
    virtual TTarvexStandardForm *NextPage() { return nullptr; }
    virtual bool CanLeave() { return true; }
    // Prepares the page before it is shown.
    virtual void Enter() {}
    // Stores the page's result.
    virtual void Leave() {}
    // Runs after the page is shown.
    virtual void Activate() {}

    virtual void sbtnNextClick(QObject *sender);
    virtual void sbtnPreviousClick(QObject *sender);
    virtual void sbtnCancelClick(QObject *sender);

    // Enter, show, Activate: the first page.
    void Execute();
    // Shows the page with the focus on its first control in tab order (on the parameter page the medium's first
    // settings control, "Weiter" when it has none), never on a control that had it when the page was left.
    void ShowPage();

protected:
    // Closing the window presses "Abbrechen".
    void closeEvent(QCloseEvent *event) override;
    // The creation handler: restores the stored geometry under the page's name and creates the keyboard
    // actions. Each page calls it at the end of its constructor.
    void FormCreate();
};

// Ends the application (its message loop) with the program object's exit code.
void endApplication();
