// TfrmPrintPreview ("Vorschau"): lays out a hardcopy page with the page printer -- title band, head line,
// remark box, the grabbed image, bottom line and a footer band with date and time -- and shows it, prints it,
// puts the grabbed image on the clipboard or saves it as a bitmap file.
//
// The page is drawn into a picture of 1512 x 2131 pixels (A4's proportions), shown whole or at full size.
// Edits of the head line, the remarks or the bottom line are gathered and redrawn by a one-second timer that
// runs while the preview is visible.
//
// The print and save dialogs go through HardcopyDialogs, which tests replace. Failures are reported: a
// printer that is missing or will not print, and a file that cannot be written. A print into a PDF file names
// the file it wrote. Printing at once goes to a printer; only without printers does it go into the PDF file
// chosen in an earlier print, and never replaces a file there (the print dialog asks before it does): it takes
// the next free name.
#pragma once

#include "general/screens/qorform.h"

#include <QImage>
#include <QPen>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class PictureView;
class QPrinter;
class TOxaPrinter;
class TQORStdButton;
class TQORStdCheckBox;
class TQORStdEdit;
class TQORStdMemo;
class TQORStdScrollBox;
class TfrmPrintPreview;

// The dialogs of the preview. The built-in ones are Qt's print dialog and a save-file dialog.
class HardcopyDialogs
{
public:
    virtual ~HardcopyDialogs() = default;
    // Lets the user set up `printer`; true when confirmed.
    virtual bool print(QPrinter *printer, QWidget *parent);
    // The Linux path of the bitmap file to write, empty when cancelled.
    virtual QString saveFileName(QWidget *parent);
};
// The dialogs in use; setHardcopyDialogs(nullptr) goes back to the built-in ones. The caller keeps ownership.
HardcopyDialogs &hardcopyDialogs();
void setHardcopyDialogs(HardcopyDialogs *dialogs);

// "An QOR senden": called with the preview, the remark lines, the calling form's name and the grabbed image.
// Nothing in this program sets it; while it is empty the send button does nothing.
using THardcopySendHook = std::function<void(TfrmPrintPreview *preview, const QStringList &remarks,
                                             const QString &callingFormName, const QImage &bitmap)>;
void setHardcopySendHook(THardcopySendHook hook);

class TfrmPrintPreview : public TQORForm
{
    Q_OBJECT
public:
    explicit TfrmPrintPreview(QWidget *owner = nullptr);
    ~TfrmPrintPreview() override;

    // The grabbed image (a copy; it belongs to the menu action that made it) and the name of the form it shows.
    QImage HardcopyBitmap;
    QString CallingFormName;
    bool RedrawPending = false;

    void SetHeadLine(const QString &text);
    void SetBottomLine(const QString &text);
    // Prints the page on the printer of the "Listen" kind (the default printer) without showing the form;
    // without printers, into the PDF file of an earlier print under a free name. The printer and the file of
    // the earlier print stay selected for the next print.
    void PrintImmediately();

    // Lays the page out in the picture and shows it.
    void RedrawPreview();
    // Lays the page out on the page printer's target; false when a printer document could not be begun.
    bool DrawHardcopyPage();

    // Handlers of the buttons and actions.
    void btnDruckenClick(QObject *sender);
    void btnAnQORClick(QObject *sender);
    void btnZwischenablageClick(QObject *sender);
    void btnSpeichernClick(QObject *sender);
    void cbPreviewClick();
    void TimerTimer();

    TOxaPrinter *OxaPrinter = nullptr;
    TQORStdScrollBox *sbPreview = nullptr;
    PictureView *imPreview = nullptr;
    PictureView *imPreview2 = nullptr;
    TQORStdEdit *edtHeadLine = nullptr;
    TQORStdMemo *mmoBemerkung = nullptr;
    TQORStdEdit *edtBottomLine = nullptr;
    TQORStdCheckBox *cbPreview = nullptr;
    TQORStdButton *btnDrucken = nullptr;
    TQORStdButton *btnAnQOR = nullptr;
    TQORStdButton *btnZwischenablage = nullptr;
    TQORStdButton *btnSpeichern = nullptr;
    TQORStdButton *btnZurueck = nullptr;
    QTimer *Timer = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showPageView();
    void printOnPrinter();

    QPen m_startPen; // the page printer's pen as the form sets it up; every layout starts with it
};
