// The field-properties dialog ("Feldeigenschaften bestimmen"), opened from an input field's popup menu: the
// user sets the field's own behaviours (insert/overwrite rule, remembered entries, auto completion, capital
// first letter, calendar or calculator, the comma, keypad plus and minus functions, what the arrow keys and
// the focus frame's arrows do) and reads what the field accepts and the names that support asks for.
//
// The choices go straight into the field's engine when the dialog is confirmed. The program's own settings of
// the field, as designed, are marked with "*"; choices the field's MyProhibitUserChangeFlags lock, and every
// choice of a field that may not be changed or of a password field, are disabled. The choices depend on each
// other: remembered entries are needed for auto completion, capital first letter and browsing; a change that
// would need a locked choice to move is taken back.
//
// Opening normalises the field's flags at once (also when the dialog is cancelled): counting only where the
// kind counts, no browsing without remembered entries, and a password field with every memory function off.
#pragma once

#include "platform/vcl/form.h"

#include <QStringList>

class MaskField;
class TMaskKern;
class TQORStdButton;
class TQORStdCheckBox;
class TQORStdComboBox;
class TQORStdLabel;
class TQORStdListBox;
class TQORStdPanel;
class TQORStdRadioGroup;

class TfrmFeldEigenschaften : public vcl::Form
{
    Q_OBJECT
public:
    explicit TfrmFeldEigenschaften(QWidget *owner = nullptr);
    ~TfrmFeldEigenschaften() override;

    // The engine being edited; FillFieldProperties normalises its flags and shows its choices.
    TMaskKern *engine() const { return m_engine; }
    void setEngine(TMaskKern *engine) { m_engine = engine; }
    void FillFieldProperties();
    // Writes the choices into the engine (the click of btnOK does it).
    void ApplyChoices();

    TQORStdPanel *pnlGrund;
    TQORStdPanel *pnlOben;
    TQORStdPanel *pnlUnten;
    TQORStdButton *btnOK;
    TQORStdButton *btnAbbruch;
    TQORStdCheckBox *chkAutoComplete;
    TQORStdCheckBox *chkFirstLetterCap;
    TQORStdRadioGroup *rgrHistory;
    TQORStdLabel *lblEingabemodus;
    TQORStdComboBox *cmbEingabemodus;
    TQORStdCheckBox *chkRechnerKalenderZulassen;
    TQORStdListBox *lsbInfo;
    TQORStdRadioGroup *rgrHochRunter;
    TQORStdRadioGroup *rgrMausScrollVerhalten;
    TQORStdCheckBox *chkKommaSpezialFunktion;
    TQORStdCheckBox *chkNumPlusSpezialFunktion;
    TQORStdCheckBox *chkNumMinusSpezialFunktion;

private:
    void normaliseFlags();
    void fillChoices();
    void fitTexts();
    void lockChoices();
    QStringList infoLines();
    void typeInfo(QStringList &lines);
    void maskInfo(QStringList &lines);
    void siblingInfo(QStringList &lines);

    // The interlocks between the choices.
    bool memoryOff() const;
    void memoryChoiceTicked(TQORStdCheckBox *box);
    void browsingChosen(TQORStdRadioGroup *group, int &previous);
    void historyChosen();

    TMaskKern *m_engine = nullptr;
    MaskField *m_field = nullptr;
    int m_previousHistory = -1;
    int m_previousHochRunter = -1;
    int m_previousMaus = -1;
};

// Shows the dialog for `field` of `form`; true when it was confirmed. A control that is no input field, or one
// without its engine, gets a message box and false.
bool ShowFieldProperties(QWidget *form, QWidget *field);

// Whether `window` is the field-properties dialog (its fields open no popup menu of their own).
bool IsFieldPropertiesDialog(const QWidget *window);
