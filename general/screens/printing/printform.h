// TfrmPrintForm ("Maske drucken"), the hardcopy menu that every screen's caption button opens: a hardcopy of
// the whole screen, of the calling window or of a window chosen from a list, shown in the preview first or
// printed at once. The menu hides itself while it grabs and shows itself again afterwards; it stays open
// until "Zurück" or its close box.
//
// Grabs copy what the screen shows. Where the system refuses screen grabs, the program's own windows are
// composed instead.
#pragma once

#include "general/screens/qorform.h"

#include <QImage>
#include <QPointer>

class TfrmChooseForm;
class TfrmPrintPreview;
class TQORStdButton;
class TQORStdPanel;

// Brings a window to the front and activates it (nothing for nullptr).
void bringToFront(QWidget *window);

class TfrmPrintForm : public TQORForm
{
    Q_OBJECT
public:
    explicit TfrmPrintForm(QWidget *owner = nullptr);

    // The screen to print, set by the opener; without one the current window is the menu itself.
    QPointer<QWidget> CallingForm;
    QString CallingFormName;

    // The whole screen, after a pause of 500 ms in which pending events are processed.
    QImage ScreenGrab();
    // What the screen shows in the area of the window's frame (whatever covers the window included).
    QImage WindowGrab(QWidget *window);

    // A preview of the bitmap, or the page printed at once; the preview is freed afterwards.
    void ShowPreview(const QString &bottomLine, const QString &headLine, const QImage &bitmap);
    void PrintAtOnce(const QString &bottomLine, const QString &headLine, const QImage &bitmap);

    // The actions of the five buttons (F2 to F6).
    void acScreenExecute();
    void asScreenSofortExecute();
    void acCurrentFormExecute();
    void asCurrentFormSofortExecute();
    void acChooseFormExecute();

    // The chooser and the preview while they are shown.
    TfrmChooseForm *chooser() const;
    TfrmPrintPreview *preview() const;

    TQORStdPanel *pnlTitle = nullptr;
    TQORStdPanel *pnlButtons = nullptr;
    TQORStdPanel *pnlBottom = nullptr;
    TQORStdButton *btnScreen = nullptr;
    TQORStdButton *btnScreenSofort = nullptr;
    TQORStdButton *btnCurrenForm = nullptr;
    TQORStdButton *btnCurrFormSofort = nullptr;
    TQORStdButton *btnChooseForm = nullptr;
    TQORStdButton *btnZurueck = nullptr;

private:
    QWidget *currentWindow() const;
    void screenHardcopy(bool atOnce);
    void currentFormHardcopy(bool atOnce);
    void runPreview(const QString &bottomLine, const QString &headLine, const QImage &bitmap, bool atOnce);
    void showOrPrint(const QString &headLine, const QImage &bitmap, bool atOnce);

    QPointer<TfrmChooseForm> m_chooser;
    QPointer<TfrmPrintPreview> m_preview;
};
