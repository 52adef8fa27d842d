// The medium choice page, the application's main form: one button per registered medium; a click chooses the
// medium and moves on to the parameter page.
#pragma once

#include "setup/tarvexstandardform.h"

class TQORAttachLabel;
class TQORStdButtonMenu;

class TfrmTarvexMedium : public TTarvexStandardForm
{
    Q_OBJECT
public:
    explicit TfrmTarvexMedium(QWidget *owner = nullptr);

    TQORAttachLabel *alblInfo;
    TQORStdButtonMenu *ButtonMenu;
    QString MediumCode;

    // The parameter page (set by the program block once it exists).
    TTarvexStandardForm *ParameterPage = nullptr;

    TTarvexStandardForm *NextPage() override { return ParameterPage; }
    void Enter() override;
    void Leave() override;
    void Activate() override;

    void ButtonMenuClick(QObject *sender, int index, const QString &name);

private:
    // Gives the menu the height its buttons need: the page grows, up to the screen's height, and its minimum
    // height keeps every button in view.
    void fitMenu();
};
