// The calendar pop-up of date fields ("Datum ermitteln"): a month calendar beside the field, in which the user
// picks a date with the mouse or the keys and takes it with "&Übernehmen". Built in code each time it opens,
// shown modally and freed; its position is kept under the window key "TMP_DATUMSEINGABE", but placing it
// beside its field decides where it opens whenever the field is known.
#pragma once

#include "general/foundation/datetime.h"
#include "general/screens/qorform.h"

class QCalendarWidget;
class TMaskKern;
class TQORStdButton;
class TQORStdPanel;

class TTmpDatumsEingabeForm : public TQORForm
{
    Q_OBJECT
public:
    explicit TTmpDatumsEingabeForm(QWidget *owner = nullptr);

    // The stored position of the window key "TMP_DATUMSEINGABE"; the size stays as built.
    void RestorePosition();

    TQORStdPanel *pnlAussen;
    TQORStdPanel *pnlKalender;
    TQORStdPanel *pnlKnoepfe;
    QCalendarWidget *calKalender;
    TQORStdButton *btnUebernehmen;
    TQORStdButton *btnAbbrechen;
};

// Shows the calendar on `start` beside `control` (may be null) of `form`. The picked date when it was taken
// (accepted true), else 0.
TDateTime ShowCalendarForm(QWidget *form, QWidget *control, bool &accepted, TDateTime start);

// The calendar of a date field: opens on the field's date (today when it holds none) and writes a taken date
// into the field in the field's format, selected. Nothing for fields of other kinds.
void ShowCalendar(TMaskKern &kern);
