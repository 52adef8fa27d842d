// The parameter page.
#include "setup/tarvexmparmfrm.h"

#include "general/foundation/exception.h"
#include "general/screens/stdcontrols.h"
#include "setup/tarvexmain.h"
#include "transfer/connectmedium.h"
#include "transfer/transfermedium.h"

TfrmTarvexMParm::TfrmTarvexMParm(QWidget *owner) : TTarvexStandardForm(owner, QStringLiteral("frmTarvexMParm"))
{
    setBorderStyle(vcl::BorderStyle::Sizeable);
    setWindowTitle(QStringLiteral("Einrichten"));
    FormCreate();
}

void TfrmTarvexMParm::Enter()
{
    m_medium = TarvexMain->MFactory->GetMedium(TarvexMain->MediumCode);
    m_medium->Mode = 0;
    if (auto *connectMedium = dynamic_cast<TConnectMedium *>(m_medium))
        connectMedium->SetPartner(1); // in the set-up the partner is computer 1, which calls this computer
    const QString caption = m_medium->GetCaption();
    setWindowTitle(QStringLiteral("Einrichten - ") + caption);
    pnlHead->setCaption(caption);
    m_medium->ConfigStart(pnlBody);
    m_configuring = true;
    GrowToFit();
}

void TfrmTarvexMParm::GrowToFit()
{
    // The medium's controls count as lying on the body: their container fills it.
    QList<QWidget *> controls = pnlBody->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    if (QWidget *page = m_medium->settingsPage(); page && controls.removeOne(page))
        controls += page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    int right = 0, bottom = 0;
    for (QWidget *child : std::as_const(controls)) {
        if (child->isHidden())
            continue;
        right = qMax(right, child->x() + child->width());
        bottom = qMax(bottom, child->y() + child->height());
    }
    const int w = pnlBody->width() > right ? width() : width() + right - pnlBody->width() + 4;
    const int h = pnlBody->height() > bottom ? height() : height() + bottom - pnlBody->height() + 4;
    resize(w, h); // left and top stay
}

bool TfrmTarvexMParm::CanLeave()
{
    return m_medium && m_medium->ConfigValidate(false);
}

void TfrmTarvexMParm::Leave()
{
    endConfiguration(/*discard=*/true);
}

void TfrmTarvexMParm::endConfiguration(bool discard)
{
    if (m_medium && m_configuring)
        m_medium->ConfigEnd(discard);
    m_configuring = false;
}

void TfrmTarvexMParm::sbtnNextClick(QObject *)
{
    if (!CanLeave())
        return;
    // What the page shows is what the installation uses: the validated values are taken, also by a medium
    // that does not take them as they are typed (the ISDN connection).
    endConfiguration(/*discard=*/false);
    hide();
    try {
        TarvexMain->ExecuteInst();
    } catch (const EAbort &) {
        // The installation was given up after its failure had been reported (a failed transfer): the run
        // ends without a further message, with the exit code of a failure.
    }
    endApplication();
}

void TfrmTarvexMParm::sbtnPreviousClick(QObject *sender)
{
    // Going back ends the configuration too, so that entering the page again builds one set of controls.
    Leave();
    TTarvexStandardForm::sbtnPreviousClick(sender);
}

void TfrmTarvexMParm::sbtnCancelClick(QObject *sender)
{
    Leave();
    TTarvexStandardForm::sbtnCancelClick(sender);
}
