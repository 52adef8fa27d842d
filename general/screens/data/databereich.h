// TDataBereich, the data area: it turns a group of input controls on a screen into an editor for one record
// set. Bound controls (data-bound edits and combos, radio groups, labels) and the data buttons and actions
// that drive it register themselves through their myDataBereich; the area keeps an editing state, enables
// fields and buttons by it, moves values between the record set's fields and the controls, validates the
// controls and runs the record operations under the framework's exception convention.
//
// Editing states (Zustand) and what they enable:
//
//   state                  bound edits, combos, radio groups     data buttons and actions
//   0 before the first     (unchanged)                           as in state 4
//   1 a record is shown    none                                  First Last Previous Next Update Delete Exit,
//                                                                Insert when Multi
//   2 inserting            all                                   Execute Cancel
//   3 updating             those whose myAenderbar is true       Execute Cancel
//   4 empty                none                                  Insert Exit, First Last when HauptBereich
//
//   0/4 -> 1 navigation; 1/4 -> 2 insert_request; 1 -> 3 update_request; 2/3 -> 1 update_insert_execute or
//   update_insert_cancel (2 -> 4 when the insert began empty); 1 -> 1 or 4 delete_execute; any -> 4 when an
//   operation fails (StandardExceptionBehandlung empties the area).
//
// Master and detail areas form a tree. While one area inserts or updates, the data buttons of every other
// area of its tree are disabled (their enabled states saved); while an area is locked that way, the
// enabling by state goes to the saved states, so unlocking gives each button the state it should have now.
//
// Lifetime: the area is a component of its form. It holds its record set, its master, its controls and its
// buttons guarded; any of them may be freed first. Its destructor unbinds every control, detaches every
// button and detail, and leaves its master.
#pragma once

#include "general/records/datamenge.h"
#include "platform/vcl/event.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <exception>
#include <initializer_list>

// The ten types of data buttons and actions (one byte).
enum TDataButtonTyp : std::uint8_t {
    dbtFirst,
    dbtLast,
    dbtPrevious,
    dbtNext,
    dbtInsert,
    dbtUpdate,
    dbtDelete,
    dbtExecute,
    dbtCancel,
    dbtExit,
};

// The editing states 1 to 4 (0 is the state before the first change).
enum TBearbeitungszustand : std::uint8_t {
    bzShowing = 1,
    bzInserting = 2,
    bzUpdating = 3,
    bzEmpty = 4,
};

// A set of data-button types (bit = type).
class TDataButtonTypen
{
public:
    TDataButtonTypen() = default;
    TDataButtonTypen(std::initializer_list<TDataButtonTyp> types)
    {
        for (TDataButtonTyp typ : types)
            m_bits |= 1u << typ;
    }
    bool contains(TDataButtonTyp typ) const { return m_bits & (1u << typ); }

private:
    std::uint16_t m_bits = 0;
};

class TDataBereich : public QObject
{
    Q_OBJECT
public:
    explicit TDataBereich(QObject *owner = nullptr);
    ~TDataBereich() override;

    // --- settings
    bool Multi() const { return m_multi; }
    void setMulti(bool on) { m_multi = on; }
    bool HauptBereich() const { return m_hauptBereich; }
    void setHauptBereich(bool on) { m_hauptBereich = on; }
    bool myUseRecv() const { return m_useRecv; }
    void setMyUseRecv(bool on) { m_useRecv = on; }
    bool myBuchenTesten() const { return m_buchenTesten; }
    void setMyBuchenTesten(bool on) { m_buchenTesten = on; }
    TDataMenge *myDatei() const { return m_datei; }
    void setMyDatei(TDataMenge *datei) { m_datei = datei; }
    TDataBereich *myMasterBereich() const { return m_master; }
    // A master that is this area or lies below it is refused with a message; the area then has none.
    void setMyMasterBereich(TDataBereich *master);

    // --- state
    std::uint8_t Zustand() const { return m_zustand; }
    void SetZustand(std::uint8_t state);
    // The state in which the running insert was requested.
    std::uint8_t previousState() const { return m_previousState; }
    // False while another area of the tree edits and this area's buttons are disabled.
    bool buttonsEnabled() const { return m_buttonsEnabled; }
    // What the operations did last: 1 update requested, 2 updated, 3 updating, 4 insert requested,
    // 5 inserted, 6 inserting, 7 deleted, 8 deleting; 0 is set by a data button or action before it starts.
    std::uint8_t lastAction() const { return m_lastAction; }
    void setLastAction(std::uint8_t action) { m_lastAction = action; }

    // --- registration (the controls' and buttons' myDataBereich setters call these)
    // Inserts the control at its place in the tab order of its window.
    void ControlAnmelden(QWidget *control);
    void ControlAbmelden(QWidget *control);
    // A data button or data action (a QORDataCommand).
    void ButtonAnmelden(QObject *button);
    void ButtonAbmelden(QObject *button);
    void DetailAnmelden(TDataBereich *detail);
    void DetailAbmelden(TDataBereich *detail);
    QList<QWidget *> controls() const;
    QList<QObject *> buttons() const;
    QList<TDataBereich *> details() const;

    // --- fields and buttons
    void FelderLeeren();
    void FelderFreigeben();
    void ButtonsFreigeben();
    // Enables the buttons whose type is in `enable`, then disables those whose type is in `disable`.
    void ButtonsSchalten(TDataButtonTypen enable, TDataButtonTypen disable);
    void ErstesFeldFokussieren();
    bool FelderPruefen();
    void DatenHolen();
    void DatenSchreiben();

    // --- record operations
    void extended_get_first();
    void extended_get_last();
    void extended_get_next();
    void extended_get_previous();
    void insert_request();
    void update_request();
    void update_insert_cancel();
    void update_insert_execute();
    void delete_execute();

    // --- the master/detail tree
    void AndereBereicheSperren();
    void AndereBereicheFreigeben();

    vcl::Event<bool(TDataBereich *sender)> OnMyValidate{this};
    vcl::Event<void(TDataBereich *sender, TBearbeitungszustand state)> OnMyZustandsWechsel{this};
    vcl::Event<void(TDataBereich *sender)> OnMyDatenGet{this};
    vcl::Event<void(TDataBereich *sender)> OnMyDatenPut{this};
    vcl::Event<void(TDataBereich *sender)> OnMyFelderLeer{this};

private:
    class WaitCursor;
    enum class Direction { First, Last, Next, Previous };
    void navigate(Direction direction);
    // The failure handling of navigation and delete: the area is emptied, the failure recorded, and raised
    // again unless a detail area drops its own "nothing found".
    void StandardExceptionBehandlung(std::exception_ptr failure, WaitCursor &cursor, std::int32_t number,
                                     const QString &group);
    TDataMenge &datei(const char *context) const;
    bool enabledInState(TDataButtonTyp typ) const;
    bool hasInMasters(const TDataBereich *area) const;
    void lockButtons();
    void unlockButtons();
    template <typename F> void forOtherAreasOfTree(F &&treat);
    template <typename F> void forEachCommand(F &&body) const;

    std::uint8_t m_zustand = 0;
    std::uint8_t m_previousState = 0;
    bool m_buttonsEnabled = true;
    bool m_multi = true;
    bool m_hauptBereich = true;
    QPointer<TDataMenge> m_datei;
    QPointer<TDataBereich> m_master;
    bool m_useRecv = true;
    bool m_buchenTesten = true;
    std::uint8_t m_lastAction = 0;
    QList<QPointer<QWidget>> m_controls;
    QList<QPointer<QObject>> m_buttons;
    QList<QPointer<TDataBereich>> m_details;
};

// What a data button and a data action have in common: the type, the area they belong to, and the enabled
// state that their area sets and saves while another area of the tree edits.
class QORDataCommand
{
public:
    TDataButtonTyp dataButtonTyp() const { return m_typ; }
    TDataBereich *myDataBereich() const { return m_dataBereich; }
    // Leaves the old area (ButtonAbmelden) and joins the new one (ButtonAnmelden).
    void setMyDataBereich(TDataBereich *area);
    // The component's own enabled state (a button's, not that of its parents).
    virtual bool commandEnabled() const = 0;
    virtual void setCommandEnabled(bool enabled) = 0;
    bool savedEnabled = true;

protected:
    explicit QORDataCommand(QObject *self) : m_self(self) {}
    virtual ~QORDataCommand() = default;
    TDataButtonTyp m_typ = dbtFirst;

private:
    QObject *m_self;
    QPointer<TDataBereich> m_dataBereich;
};
