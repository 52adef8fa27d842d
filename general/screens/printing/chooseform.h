// TfrmChooseForm ("Wählen Sie eine Maske"): lists the program's visible forms, most recently activated
// first, shows a grab of the selected one and returns it when confirmed with "Weiter". Without any form to
// list, the list and "Weiter" are disabled.
#pragma once

#include "general/screens/qorform.h"

#include <QPointer>

class PictureView;
class TfrmPrintForm;
class TQORStdButton;
class TQORStdLabel;
class TQORStdListBox;

class TfrmChooseForm : public TQORForm
{
    Q_OBJECT
public:
    explicit TfrmChooseForm(QWidget *owner = nullptr);

    // Shows the chooser for `menu` (whose window grab makes the thumbnails); the chosen form, or nullptr
    // when there is no menu or the chooser was left without "Weiter".
    QWidget *Choose(TfrmPrintForm *menu);

    void FormShow();
    void lbFormsClick();

    TQORStdListBox *lbForms = nullptr;
    PictureView *imPreview = nullptr;
    TQORStdLabel *LblProgName = nullptr;
    TQORStdLabel *LblFormName = nullptr;
    TQORStdButton *btnZurueck = nullptr;
    TQORStdButton *btnWeiter = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *formOfEntry(int row) const;

    QPointer<TfrmPrintForm> m_menu;
    QList<QPointer<QWidget>> m_entries; // the form of each list entry
};
