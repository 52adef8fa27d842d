// The window chooser of the hardcopy menu.
#include "general/screens/printing/chooseform.h"

#include "general/screens/inputs/qorlabel.h"
#include "general/screens/printing/pictureview.h"
#include "general/screens/printing/printform.h"
#include "general/screens/stdbutton.h"
#include "general/screens/stdcontrols.h"
#include "platform/vcl/system.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmChooseForm::TfrmChooseForm(QWidget *owner) : TQORForm(owner)
{
    setObjectName(QStringLiteral("frmChooseForm"));
    setWindowTitle(QStringLiteral("Wählen Sie eine Maske"));
    setMinimumSize(580, 430);
    resize(580, 430);

    auto *layout = new QHBoxLayout(this);
    lbForms = new TQORStdListBox(this);
    lbForms->setObjectName(QStringLiteral("lbForms"));
    lbForms->setUniformItemSizes(true);
    lbForms->setFixedWidth(200);
    layout->addWidget(lbForms);

    auto *right = new QVBoxLayout;
    auto *labels = new QGridLayout;
    auto label = [this](const QString &name, const QString &text) {
        auto *l = new TQORStdLabel(this);
        l->setObjectName(name);
        l->setText(text);
        return l;
    };
    LblProgName = label(QStringLiteral("LblProgName"), QString());
    LblFormName = label(QStringLiteral("LblFormName"), QString());
    labels->addWidget(label(QStringLiteral("lblProgramm"), QStringLiteral("Programm")), 0, 0);
    labels->addWidget(LblProgName, 0, 1);
    labels->addWidget(label(QStringLiteral("lblForm"), QStringLiteral("Form")), 1, 0);
    labels->addWidget(LblFormName, 1, 1);
    labels->setColumnStretch(1, 1);
    right->addLayout(labels);
    imPreview = new PictureView(this);
    imPreview->setObjectName(QStringLiteral("imPreview"));
    imPreview->setFitted(true);
    right->addWidget(imPreview, 1);
    auto *buttons = new QHBoxLayout;
    btnZurueck = new TQORStdButton(this);
    btnZurueck->setObjectName(QStringLiteral("btnZurueck"));
    btnZurueck->setKind(bkZurueck);
    btnWeiter = new TQORStdButton(this);
    btnWeiter->setObjectName(QStringLiteral("btnWeiter"));
    btnWeiter->setKind(bkWeiter);
    for (TQORStdButton *button : {btnZurueck, btnWeiter})
        button->setMinimumSize(120, 30);
    buttons->addStretch();
    buttons->addWidget(btnZurueck);
    buttons->addWidget(btnWeiter);
    right->addLayout(buttons);
    layout->addLayout(right, 1);

    connect(lbForms, &QListWidget::currentRowChanged, this, [this] { lbFormsClick(); });

    InitForm(objectName(), true);
    SetHardcopyButtonVisible(false);
}

QWidget *TfrmChooseForm::formOfEntry(int row) const
{
    return row >= 0 && row < m_entries.size() ? m_entries[row].data() : nullptr;
}

QWidget *TfrmChooseForm::Choose(TfrmPrintForm *menu)
{
    QWidget *chosen = nullptr;
    withContext("TfrmChooseForm.Choose", [&] {
        if (!menu)
            return;
        m_menu = menu;
        if (showModal() == vcl::Id::Ok)
            chosen = formOfEntry(lbForms->currentRow());
    });
    return chosen;
}

void TfrmChooseForm::showEvent(QShowEvent *event)
{
    TQORForm::showEvent(event);
    FormShow();
}

void TfrmChooseForm::FormShow()
{
    withContext("TfrmChooseForm.FormShow", [&] {
        m_entries.clear();
        lbForms->clear();
        for (vcl::Form *form : vcl::forms()) {
            if (form == this || !form->isVisible())
                continue;
            const QString caption = form->windowTitle();
            auto *item = new QListWidgetItem(caption.trimmed().isEmpty() ? QStringLiteral("Unbekannt") : caption);
            item->setSizeHint(QSize(0, 16));
            m_entries.append(form);
            lbForms->addItem(item);
        }
        const bool any = !m_entries.isEmpty();
        lbForms->setEnabled(any);
        btnWeiter->setEnabled(any);
        if (any)
            lbForms->setCurrentRow(0); // runs the click handling for it
    });
}

void TfrmChooseForm::lbFormsClick()
{
    withContext("TfrmChooseForm.lbFormsClick", [&] {
        QPointer<QWidget> form = formOfEntry(lbForms->currentRow());
        if (!form)
            return;
        bringToFront(form);
        QCoreApplication::processEvents();
        if (m_menu && form)
            imPreview->setPicture(m_menu->WindowGrab(form));
        QCoreApplication::processEvents();
        bringToFront(formOfEntry(0));
        bringToFront(this);
        LblProgName->setText(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper());
        LblFormName->setText(form ? form->objectName() : QString());
    });
}
