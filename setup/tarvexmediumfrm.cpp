// The medium choice page.
#include "setup/tarvexmediumfrm.h"

#include "general/screens/buttons/buttonmenu.h"
#include "general/screens/inputs/qorlabel.h"
#include "general/screens/stdbutton.h"
#include "general/screens/stdcontrols.h"
#include "platform/vcl/system.h"
#include "setup/tarvexmain.h"
#include "transfer/anchors.h"
#include "transfer/transfermedium.h"

#include <algorithm>

using namespace controls;

static constexpr int DesignedMinimumHeight = 273;

TfrmTarvexMedium::TfrmTarvexMedium(QWidget *owner) : TTarvexStandardForm(owner, QStringLiteral("frmTarvexMedium"))
{
    setBorderStyle(vcl::BorderStyle::Sizeable);
    setWindowTitle(QStringLiteral("Einrichten - Medium auswählen"));
    setMinimumSize(442, DesignedMinimumHeight);
    resize(458, 318); // 466 x 345 with the frame; the anchored panels follow
    move(353, 157);
    applyAnchors(this);
    pnlHead->setCaption(QStringLiteral("Medium auswählen"));
    sbtnNext->setVisible(false);
    sbtnNext->setEnabled(false);
    sbtnPrevious->setVisible(false);
    sbtnPrevious->setEnabled(false);
    sbtnCancel->setGeometry(147, 20, 153, 30);
    setAnchors(sbtnCancel, akLeft | akTop | akRight);

    alblInfo = new TQORAttachLabel(pnlBody);
    alblInfo->setObjectName(QStringLiteral("alblInfo"));
    placeLabel(alblInfo, QRect(8, 8, 429, 45), Qt::AlignLeft | Qt::AlignTop, akLeft | akTop | akRight);
    alblInfo->setText(QStringLiteral("Wählen Sie das Medium aus, mit dem die Daten für den einzurichtenden Rechner  "
                                     "eingespielt werden sollen."));

    ButtonMenu = new TQORStdButtonMenu(pnlBody);
    ButtonMenu->setObjectName(QStringLiteral("ButtonMenu"));
    ButtonMenu->setGeometry(28, 60, 405, 77);
    setAnchors(ButtonMenu, akLeft | akTop | akRight | akBottom);
    ButtonMenu->setTabStop(true);
    ButtonMenu->setButtonHeight(25);
    ButtonMenu->setButtonSpace(0);
    ButtonMenu->setButtonGlyphAlignment(taLeftJustify);
    ButtonMenu->setButtonGlyphMargin(10);
    ButtonMenu->setButtonLeftAlignment(taLeftJustify);
    ButtonMenu->setButtonLeftMargin(15);
    ButtonMenu->setButtonRightAlignment(taRightJustify);
    ButtonMenu->setButtonRightMargin(15);
    ButtonMenu->setHeadlineHeight(30);
    ButtonMenu->setHeadlineOffset(20);
    ButtonMenu->setHeadlineGlyphAlignment(taLeftJustify);
    ButtonMenu->setHeadlineGlyphMargin(10);
    ButtonMenu->setHeadlineLeftAlignment(taLeftJustify);
    ButtonMenu->setHeadlineLeftMargin(15);
    ButtonMenu->setHeadlineRightAlignment(taRightJustify);
    ButtonMenu->setHeadlineRightMargin(15);
    ButtonMenu->setMenuHeadStyle(taRightJustify);
    ButtonMenu->setFocusHighLight(true);
    ButtonMenu->OnClick = [this](QObject *sender, int index, const QString &name) {
        ButtonMenuClick(sender, index, name);
    };
    FormCreate();
}

void TfrmTarvexMedium::Enter()
{
    ButtonMenu->BeginUpdate();
    struct EndUpdate
    {
        TQORStdButtonMenu *menu;
        ~EndUpdate() { menu->EndUpdate(); }
    } endUpdate{ButtonMenu};
    ButtonMenu->Buttons().Clear();
    if (!TarvexMain)
        return;
    TMediumFactory *factory = TarvexMain->MFactory;
    for (int i = 0; i < factory->GetCount(); ++i) {
        TBtnCollectionItem *item = ButtonMenu->Buttons().Add();
        item->setButtonName(factory->GetCode(i));
        item->setLeftCaption(factory->GetCaption(i));
        item->setButtonType(btMenuBtn);
        item->setEnabled(true);
    }
    fitMenu();
}

void TfrmTarvexMedium::fitMenu()
{
    // The menu's height as its anchors give it for the page's height now: while the page is hidden, its
    // controls hear of a new size only when it is shown, and a height restored from the settings would else be
    // taken for the menu's designed one and the page grown by the difference at every start.
    applyAnchors(this);
    const int frame = frameGeometry().height() - height(); // the title bar, once the window has one
    const int room = vcl::screenSize().height() - frame;
    const int fit = std::min(height() - ButtonMenu->height() + ButtonMenu->ContentHeight(), room);
    setMinimumHeight(std::max(DesignedMinimumHeight, fit));
    resize(width(), std::clamp(height(), fit, room)); // the anchored menu follows
}

void TfrmTarvexMedium::Activate()
{
    ButtonMenu->SetFocus();
}

void TfrmTarvexMedium::Leave()
{
    if (TarvexMain)
        TarvexMain->MediumCode = MediumCode;
}

void TfrmTarvexMedium::ButtonMenuClick(QObject *, int, const QString &name)
{
    MediumCode = name;
    sbtnNextClick(sbtnNext); // the Next handler runs although its button is hidden
}
