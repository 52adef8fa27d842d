// The scan progress dialog.
#include "general/screens/scanprogressdialog.h"

#include "general/foundation/progressdialog.h"

ScanProgressDialog::ScanProgressDialog(QObject *owner, const QString &caption,
                                       const std::vector<ScanProgressCounter> &counters)
    : m_dialog(new TQORStdProgressDialog(owner))
{
    TQORStdProgressDialog *dialog = m_dialog;
    dialog->setAbortBtnCaption(QStringLiteral("Abbrechen"));
    for (TQORFont *font : {&dialog->abortBtnFront(), &dialog->captionsFront(), &dialog->countersFront()}) {
        font->setColorTyp(sctDefault);
        font->setNameTyp(sfnDefaultProp);
        font->setSizeTyp(sfsDefault);
    }
    dialog->setAbortButton(true);
    dialog->setCaption(caption);
    dialog->setCountingEnabled(true);
    dialog->setDialogPosition(dpOwnerCenter);
    dialog->setDisableOwner(true);
    dialog->setElementSpacing(15);
    dialog->setHeight(150);
    dialog->setLeft(285);
    dialog->setTop(100);
    dialog->setWidth(300);
    for (const ScanProgressCounter &counter : counters) {
        TProgCountersCollectItem *item = dialog->progressCounters().Add();
        item->setItemName(counter.itemName);
        item->setCaption(counter.caption);
        item->setCaptionAlignment(taLeftJustify);
        item->setCounter(QString());
        item->setCounterAlignment(taRightJustify);
    }
    dialog->Show();
}

ScanProgressDialog::~ScanProgressDialog()
{
    if (!m_dialog)
        return;
    m_dialog->Hide();
    delete m_dialog.data();
}

void ScanProgressDialog::setCounter(const QString &itemName, const QString &text)
{
    if (m_dialog)
        m_dialog->SetCounterByName(itemName, text);
}

bool ScanProgressDialog::aborted()
{
    return m_dialog && m_dialog->GetAborted();
}

TQORStdProgressDialog *ScanProgressDialog::dialog() const
{
    return m_dialog;
}

ScanProgressMaker installScanProgressDialog()
{
    return setScanProgressMaker(
        [](QObject *owner, const QString &caption, const std::vector<ScanProgressCounter> &counters) {
            return std::make_unique<ScanProgressDialog>(owner, caption, counters);
        });
}
