// The data button (TQORDataButton, a standard button) and the data action (TQORDataAction, an action of an
// action list) that drive a data area: each carries one of the ten data-button types and, when clicked or
// executed, runs its area's operation of that type after checks that catch misconfigured screens.
//
//   type         caption      glyph       operation of the area
//   dbtFirst     "&Vorne"     DFIRST      extended_get_first
//   dbtLast      "&Hinten"    DLAST       extended_get_last
//   dbtPrevious  "&Zurück"    DPREVIOUS   extended_get_previous
//   dbtNext      "&Weiter"    DNEXT       extended_get_next
//   dbtInsert    "&Einfügen"  DINSERT     insert_request
//   dbtUpdate    "&Ändern"    DUPDATE     update_request
//   dbtDelete    "&Löschen"   DDELETE     delete_execute, after a question and the record set's test
//   dbtExecute   "&Ok"        DEXECUTE    update_insert_execute, after the fields' checks, the record set's
//                                         test and (inserting) a check that the key is free
//   dbtCancel    "&Abbruch"   DCANCEL     update_insert_cancel, with the form's instant checks off
//   dbtExit      "&Beenden"   DEXIT       none: only the events (and the button's own click)
//
// OnMyBeforeExecute may veto an operation (for Delete it replaces the question); OnMyAfterExecute follows a
// performed one. A data button without an area raises "EDTCLASS" 40; every other misconfiguration (navigation
// outside a Multi area, Exit outside the main area, an area without record set) is shown as a programmer's
// message and nothing runs. Failures of the operations come from the area as EQORException.
#pragma once

#include "general/screens/data/databereich.h"
#include "general/screens/stdbutton.h"
#include "platform/vcl/actions.h"

// The caption of a data-button type ("&Ok").
QString DataButtonCaption(TDataButtonTyp typ);
// The name of the bitmap resource of a data-button type ("DEXECUTE").
QString DataButtonGlyphName(TDataButtonTyp typ);

class TQORDataButton : public TQORStdButton, public QORDataCommand
{
    Q_OBJECT
public:
    // A new data button is of type dbtExecute ("&Ok").
    explicit TQORDataButton(QWidget *owner = nullptr);
    ~TQORDataButton() override;

    TDataButtonTyp myDataButtonTyp() const { return m_typ; }
    // A new type brings its caption and glyph (and makes the button a bkCustom one); the same type again
    // brings only the caption, and only while the caption is the button's name. While the screen is being
    // loaded the caption stays.
    void setMyDataButtonTyp(TDataButtonTyp typ);

    void Click() override;

    bool commandEnabled() const override { return !testAttribute(Qt::WA_ForceDisabled); }
    void setCommandEnabled(bool enabled) override { setEnabled(enabled); }

    vcl::Event<bool(TQORDataButton *sender)> OnMyBeforeExecute{this};
    vcl::Event<void(TQORDataButton *sender)> OnMyAfterExecute{this};
};

class TQORDataAction : public vcl::Action, public QORDataCommand
{
    Q_OBJECT
public:
    // A new data action is of type dbtFirst.
    explicit TQORDataAction(QObject *owner = nullptr);
    ~TQORDataAction() override;

    TDataButtonTyp myDataButtonTyp() const { return m_typ; }
    // Only the type: an action's caption and shortcut are its own.
    void setMyDataButtonTyp(TDataButtonTyp typ) { m_typ = typ; }

    // Runs the operation like a data button's click (OnExecute is not fired); always reports it handled.
    bool execute() override;

    bool commandEnabled() const override { return isEnabled(); }
    void setCommandEnabled(bool enabled) override { setEnabled(enabled); }

    vcl::Event<bool(TQORDataAction *sender)> OnMyBeforeExecute{this};
    vcl::Event<void(TQORDataAction *sender)> OnMyAfterExecute{this};
};
