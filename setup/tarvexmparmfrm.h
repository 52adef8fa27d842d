// The parameter page: the chosen medium builds its settings controls on the page's body; "Weiter" validates
// them, ends the configuration, hides the page and installs.
#pragma once

#include "setup/tarvexstandardform.h"

class TTransferMedium;

class TfrmTarvexMParm : public TTarvexStandardForm
{
    Q_OBJECT
public:
    explicit TfrmTarvexMParm(QWidget *owner = nullptr);

    TTarvexStandardForm *MediumPage = nullptr;
    TTransferMedium *medium() const { return m_medium; }

    TTarvexStandardForm *PreviousPage() override { return MediumPage; }
    void Enter() override;
    bool CanLeave() override;
    // Ends the medium's configuration without taking the controls' values ("Zurück", "Abbrechen").
    void Leave() override;

    void sbtnNextClick(QObject *sender) override;
    void sbtnPreviousClick(QObject *sender) override;
    void sbtnCancelClick(QObject *sender) override;

    // Grows the page so that every visible control directly on the body fits.
    void GrowToFit();

private:
    void endConfiguration(bool discard);

    TTransferMedium *m_medium = nullptr; // held by the medium factory
    bool m_configuring = false;
};
