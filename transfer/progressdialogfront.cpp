// The framework's progress dialog behind the restore engine's progress front.
#include "transfer/progressdialogfront.h"

#include "general/foundation/progressdialog.h"

ProgressDialogFront::ProgressDialogFront(TCustomProgressDialog *dialog, QObject *parent)
    : RestoreProgress(parent), m_dialog(dialog)
{
}

TCustomProgressDialog *ProgressDialogFront::dialog() const
{
    return m_dialog;
}

void ProgressDialogFront::setCaption(const QString &caption)
{
    if (!m_dialog)
        return;
    m_dialog->setCaption(caption);
    if (QWidget *window = m_dialog->window())
        window->setWindowTitle(caption);
}

void ProgressDialogFront::addCounterIfMissing(const QString &itemName, const QString &caption)
{
    if (!m_dialog || m_dialog->FindCounter(itemName))
        return;
    TProgCountersCollectItem *item = m_dialog->progressCounters().Add();
    item->setItemName(itemName);
    item->setCaption(caption);
    item->setCaptionAlignment(taLeftJustify);
    item->setCounterAlignment(taLeftJustify);
    item->setSeparation(100);
}

void ProgressDialogFront::addBarIfMissing(const QString &itemName, const QString &caption)
{
    if (!m_dialog || m_dialog->FindBar(itemName))
        return;
    TProgBarsCollectItem *item = m_dialog->progressBars().Add();
    item->setItemName(itemName);
    item->setCaption(caption);
    item->setProgressKind(pkGauge);
}

void ProgressDialogFront::setBarCaption(const QString &itemName, const QString &caption)
{
    if (!m_dialog)
        return;
    if (TProgBarsCollectItem *item = m_dialog->FindBar(itemName))
        item->setCaption(caption);
}

void ProgressDialogFront::setBarRatio(const QString &itemName, qint64 total, qint64 value)
{
    if (m_dialog)
        m_dialog->SetBarRatioByName(itemName, value, total);
}

void ProgressDialogFront::resetBar(const QString &itemName)
{
    if (m_dialog)
        m_dialog->ResetBarByName(itemName);
}

void ProgressDialogFront::setCounter(const QString &itemName, const QString &text)
{
    if (m_dialog)
        m_dialog->SetCounterByName(itemName, text);
}

void ProgressDialogFront::show()
{
    if (m_dialog)
        m_dialog->Show();
}

void ProgressDialogFront::hide()
{
    if (m_dialog)
        m_dialog->Hide();
}
