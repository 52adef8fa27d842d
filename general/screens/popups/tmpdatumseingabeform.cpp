// The calendar pop-up.
#include "general/screens/popups/tmpdatumseingabeform.h"

#include "general/foundation/texthelpers.h"
#include "general/screens/maskkern/maskkern.h"
#include "general/screens/popups/placepopup.h"
#include "general/screens/stdbutton.h"
#include "general/screens/stdcontrols.h"
#include "platform/vcl/system.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>

// The smallest calendar panel; a calendar that needs more gets its panel that large.
static constexpr int CalendarPanelSize = 215;
static constexpr int ButtonPanelWidth = 169;

static TQORStdPanel *panel(QWidget *parent, const QString &name)
{
    auto *p = new TQORStdPanel(parent);
    p->setObjectName(name);
    return p;
}

static TQORStdButton *button(QWidget *parent, const QString &name, TQORBtnKind kind, const QString &caption,
                             const QString &hint)
{
    auto *b = new TQORStdButton(parent);
    b->setObjectName(name);
    b->setKind(kind);
    b->setCaption(caption);
    b->setToolTip(hint);
    return b;
}

TTmpDatumsEingabeForm::TTmpDatumsEingabeForm(QWidget *owner) : TQORForm(owner)
{
    setObjectName(QStringLiteral("TmpDatumsEingabeForm"));
    setWindowTitle(QStringLiteral("Datum ermitteln"));
    setBorderStyle(vcl::BorderStyle::Single);
    setBorderIcons(vcl::BorderIcon::SystemMenu);
    Color().setColor(clBtnFace);
    Font().Assign(TFont{});

    pnlAussen = panel(this, QStringLiteral("pnlAussen"));
    pnlAussen->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlKalender = panel(pnlAussen, QStringLiteral("pnlKalender"));
    pnlKnoepfe = panel(pnlAussen, QStringLiteral("pnlKnoepfe"));

    calKalender = new QCalendarWidget(pnlKalender);
    calKalender->setObjectName(QStringLiteral("calKalender"));
    calKalender->setLocale(QLocale(QLocale::German, QLocale::Germany));
    calKalender->setFirstDayOfWeek(Qt::Monday);
    calKalender->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto *fill = new QVBoxLayout(pnlKalender);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(calKalender);

    // The calendar sizes itself: its panel is at least 215 x 215, the rest follows from the panel.
    const int frame = 2 * pnlKalender->frameWidth();
    const QSize needed = calKalender->minimumSizeHint() + QSize(frame, frame);
    const QSize calendar(std::max(CalendarPanelSize, needed.width()), std::max(CalendarPanelSize, needed.height()));
    pnlKalender->setGeometry(QRect(QPoint(4, 4), calendar));
    pnlKnoepfe->setGeometry(calendar.width() + 8, 4, ButtonPanelWidth, calendar.height());
    pnlAussen->setGeometry(4, 4, pnlKnoepfe->x() + ButtonPanelWidth + 4, calendar.height() + 8);
    resize(pnlAussen->width() + 8, pnlAussen->height() + 8);
    move(390, 231);

    btnUebernehmen = button(pnlKnoepfe, QStringLiteral("btnUebernehmen"), bkOk, QStringLiteral("&Übernehmen"),
                            QStringLiteral("Datum übernehmen"));
    btnUebernehmen->move(16, pnlKnoepfe->height() - 80);
    btnAbbrechen = button(pnlKnoepfe, QStringLiteral("btnAbbrechen"), bkAbbrechen, QStringLiteral("&Abbrechen"),
                          QStringLiteral("Maske verlassen"));
    btnAbbrechen->move(16, pnlKnoepfe->height() - 40);
}

void TTmpDatumsEingabeForm::RestorePosition()
{
    const QSize built = size();
    InitForm(QStringLiteral("TMP_DATUMSEINGABE"), true);
    resize(built);
}

TDateTime ShowCalendarForm(QWidget *form, QWidget *control, bool &accepted, TDateTime start)
{
    accepted = false;
    PopupPtr<TTmpDatumsEingabeForm> calendar(new TTmpDatumsEingabeForm);
    calendar->calKalender->setSelectedDate(toQDate(start));
    TakeFormIcon(calendar.get(), form);
    calendar->RestorePosition();
    if (control)
        PlacePopupBeside(calendar.get(), control);
    if (calendar->showModal() != vcl::Id::Ok)
        return 0;
    accepted = true;
    return fromQDate(calendar->calKalender->selectedDate());
}

// A date that an 8-character field, with its two-digit year, reads back as the same date.
static bool twoDigitYearKeeps(TDateTime date)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    return year >= 1950 && year <= 2049;
}

void ShowCalendar(TMaskKern &kern)
{
    if (kern.myFeldTyp != QOR_Datum)
        return;
    TDateTime start = Now();
    const QString text = kern.GetText().trimmed();
    if (!text.isEmpty()) {
        try {
            start = StrToDatumDMY(text);
        } catch (const Exception &) {
            // Not a date: the calendar opens on today.
        }
    }
    MaskField &field = kern.field();
    bool accepted = false;
    const TDateTime picked = ShowCalendarForm(field.anchorForm(), field.anchorWidget(), accepted, start);
    if (!accepted || picked == 0)
        return;
    try {
        const int length = kern.GetMaxLength();
        if (length == 8 && !twoDigitYearKeeps(picked)) {
            vcl::beep(vcl::BeepKind::Error);
            return;
        }
        kern.SetText(DatumToStrDMY(length, picked));
        kern.SelectAll();
    } catch (const std::exception &) {
        // The field keeps its value.
    }
}
