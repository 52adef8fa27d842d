// The field-properties dialog.
#include "general/screens/popups/frmfeldeigenschaften.h"

#include "general/foundation/format.h"
#include "general/foundation/texthelpers.h"
#include "general/screens/data/radiogroup.h"
#include "general/screens/inputs/qoredit.h"
#include "general/screens/inputs/qorlabel.h"
#include "general/screens/maskkern/maskkern.h"
#include "general/screens/maskkern/persed.h"
#include "general/screens/popups/placepopup.h"
#include "general/screens/stdbutton.h"
#include "general/screens/stdcontrols.h"
#include "platform/vcl/system.h"

#include <QLayout>
#include <QListWidgetItem>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

enum HistoryChoice { Persistent, Temporary, NoMemory };
enum ArrowChoice { ArrowNormal, ArrowBrowse, ArrowCount };

const QStringList InsertRules = {
    QStringLiteral("umschaltbar (Einfg-Taste)"),
    QStringLiteral("immer überschreiben"),
    QStringLiteral("immer einfügen"),
    QStringLiteral("anfangs überschreiben"),
    QStringLiteral("anfangs einfügen"),
};

constexpr int InfoItemHeight = 15;
constexpr int WrapWidth = 40;

bool countingKind(TQORFeldTyp typ)
{
    return typ == QOR_Ziffern || typ == QOR_Datum || typ == QOR_Integer;
}

bool numberKind(TQORFeldTyp typ)
{
    return typ == QOR_Float || typ == QOR_Integer || typ == QOR_Int64;
}

int historyChoice(TMyNumFlags flags)
{
    if (flags.contains(mnfNoHistory))
        return NoMemory;
    return flags.contains(mnfNoPersistentHistory) ? Temporary : Persistent;
}

int arrowChoice(TMyNumFlags flags, TMyNumFlag count, TMyNumFlag browse)
{
    if (flags.contains(count))
        return ArrowCount;
    return flags.contains(browse) ? ArrowBrowse : ArrowNormal;
}

void setFlag(TMyNumFlags &flags, TMyNumFlag flag, bool on)
{
    if (on)
        flags.include(flag);
    else
        flags.exclude(flag);
}

QString starred(const QString &caption, bool designed)
{
    return designed ? QStringLiteral("*") + caption : caption;
}

// The items of a group with the designed one starred (none when `designed` is -1).
QStringList starredItems(QStringList items, int designed)
{
    if (designed >= 0 && designed < items.size())
        items[designed] = starred(items[designed], true);
    return items;
}

TFont dialogFont(int height, const QString &name = QStringLiteral("MS Sans Serif"))
{
    TFont font;
    font.Height = height;
    font.Name = name;
    return font;
}

TQORStdPanel *panel(QWidget *parent, const QString &name, const QRect &bounds)
{
    auto *p = new TQORStdPanel(parent);
    p->setObjectName(name);
    p->setGeometry(bounds);
    return p;
}

TQORStdRadioGroup *radioGroup(QWidget *parent, const QString &name, const QString &caption, const QRect &bounds)
{
    auto *group = new TQORStdRadioGroup(parent);
    group->setObjectName(name);
    group->setTitle(caption);
    group->setGeometry(bounds);
    group->Font().Assign(dialogFont(-13));
    // Narrow margins: the items need the whole width of the group.
    group->layout()->setContentsMargins(2, 0, 0, 0);
    group->layout()->setSpacing(0);
    return group;
}

TQORStdCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption, const QRect &bounds)
{
    auto *box = new TQORStdCheckBox(parent);
    box->setObjectName(name);
    box->setText(caption);
    box->setGeometry(bounds);
    box->Font().Assign(dialogFont(-13));
    return box;
}

TQORStdButton *button(QWidget *parent, const QString &name, TQORBtnKind kind, const QRect &bounds)
{
    auto *b = new TQORStdButton(parent);
    b->setObjectName(name);
    b->setKind(kind);
    b->setGeometry(bounds);
    return b;
}

// A text cut into lines of 40 characters between bars; with a prefix the first line is introduced by it.
void addWrappedLines(QStringList &lines, const QString &text, const QString &prefix = QString())
{
    for (qsizetype start = 0; start < text.size(); start += WrapWidth) {
        QString line = QStringLiteral("|") + text.mid(start, WrapWidth) + QStringLiteral("|");
        if (!prefix.isEmpty())
            line.prepend(start == 0 ? QStringLiteral("  ") + prefix + QStringLiteral(" für ") : QString(8, u' '));
        lines.append(line);
    }
}

} // namespace

TfrmFeldEigenschaften::TfrmFeldEigenschaften(QWidget *owner) : vcl::Form(owner)
{
    setObjectName(QStringLiteral("frmFeldEigenschaften"));
    setWindowTitle(QStringLiteral("Feldeigenschaften bestimmen"));
    setBorderStyle(vcl::BorderStyle::Single);
    setBorderIcons(vcl::BorderIcon::SystemMenu);
    setAutoFillBackground(true);
    look::setWidgetColor(this, clBtnFace);
    look::setWidgetFont(this, TFont{});
    resize(637, 348);
    move(314, 265);

    pnlGrund = panel(this, QStringLiteral("pnlGrund"), QRect(4, 4, 629, 341));
    pnlGrund->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlGrund->setCaption(QStringLiteral(" "));
    pnlOben = panel(pnlGrund, QStringLiteral("pnlOben"), QRect(4, 4, 621, 285));
    pnlUnten = panel(pnlGrund, QStringLiteral("pnlUnten"), QRect(4, 292, 621, 45));

    // Created in the order of the tab stops.
    rgrHistory =
        radioGroup(pnlOben, QStringLiteral("rgrHistory"), QStringLiteral("Werte (Eingaben)"), QRect(12, 10, 185, 84));
    lblEingabemodus = new TQORStdLabel(pnlOben);
    lblEingabemodus->setObjectName(QStringLiteral("lblEingabemodus"));
    lblEingabemodus->setText(QStringLiteral("Eingabemodus:"));
    lblEingabemodus->setGeometry(16, 107, 100, 16);
    cmbEingabemodus = new TQORStdComboBox(pnlOben);
    cmbEingabemodus->setObjectName(QStringLiteral("cmbEingabemodus"));
    cmbEingabemodus->setGeometry(12, 128, 184, 24);
    cmbEingabemodus->setStyle(csDropDownList);
    cmbEingabemodus->Font().Assign(dialogFont(-13));

    // The six boxes one under the other, 18 pixels apart, in the order of their tab stops.
    auto box = [this](const QString &name, const QString &caption, int row) {
        const bool wide = row >= 2;
        return checkBox(pnlOben, name, caption, QRect(wide ? 16 : 17, 161 + 18 * row, wide ? 181 : 177, 17));
    };
    chkAutoComplete = box(QStringLiteral("chkAutoComplete"), QStringLiteral("AutoComplete"), 0);
    chkFirstLetterCap = box(QStringLiteral("chkFirstLetterCap"), QStringLiteral("Anfang_Groß"), 1);
    chkRechnerKalenderZulassen = box(QStringLiteral("chkRechnerKalenderZulassen"), QString(), 2);
    chkKommaSpezialFunktion = box(QStringLiteral("chkKommaSpezialFunktion"), QStringLiteral("Komma Sonderfunktion"), 3);
    chkNumPlusSpezialFunktion = box(QStringLiteral("chkNumPlusSpezialFunktion"), QStringLiteral("Num + als TAB"), 4);
    chkNumMinusSpezialFunktion =
        box(QStringLiteral("chkNumMinusSpezialFunktion"), QStringLiteral("Num - als Back-TAB"), 5);

    rgrHochRunter = radioGroup(pnlOben, QStringLiteral("rgrHochRunter"), QStringLiteral("Pfeil hoch/runter Funktion"),
                               QRect(213, 10, 185, 84));
    rgrMausScrollVerhalten = radioGroup(pnlOben, QStringLiteral("rgrMausScrollVerhalten"),
                                        QStringLiteral("Maus Sonderfunktion"), QRect(416, 9, 185, 84));
    lsbInfo = new TQORStdListBox(pnlOben);
    lsbInfo->setObjectName(QStringLiteral("lsbInfo"));
    const int infoTop = rgrMausScrollVerhalten->geometry().bottom() + 1 + 13;
    lsbInfo->setGeometry(215, infoTop, 385, pnlOben->height() - infoTop - 5);
    lsbInfo->Font().Assign(dialogFont(-12, QStringLiteral("Courier New")));
    lsbInfo->setSelectionMode(QAbstractItemView::SingleSelection);

    btnAbbruch = button(pnlUnten, QStringLiteral("btnAbbruch"), bkAbbrechen, QRect(83, 8, 140, 30));
    btnOK = button(pnlUnten, QStringLiteral("btnOK"), bkOk, QRect(402, 8, 140, 30));
    btnOK->OnClick = [this](QObject *) { ApplyChoices(); };

    connect(chkAutoComplete, &QCheckBox::clicked, this, [this] { memoryChoiceTicked(chkAutoComplete); });
    connect(chkFirstLetterCap, &QCheckBox::clicked, this, [this] { memoryChoiceTicked(chkFirstLetterCap); });
    rgrHistory->OnClick = [this](QObject *) { historyChosen(); };
    rgrHochRunter->OnClick = [this](QObject *) { browsingChosen(rgrHochRunter, m_previousHochRunter); };
    rgrMausScrollVerhalten->OnClick = [this](QObject *) { browsingChosen(rgrMausScrollVerhalten, m_previousMaus); };
}

TfrmFeldEigenschaften::~TfrmFeldEigenschaften()
{
    prepareDestruction();
}

void TfrmFeldEigenschaften::FillFieldProperties()
{
    if (!m_engine)
        return;
    m_field = &m_engine->field();
    normaliseFlags();
    fillChoices();
    lockChoices();
    lsbInfo->clear();
    for (const QString &line : infoLines()) {
        auto *item = new QListWidgetItem(line, lsbInfo);
        item->setSizeHint(QSize(lsbInfo->fontMetrics().horizontalAdvance(line), InfoItemHeight));
    }
}

void TfrmFeldEigenschaften::normaliseFlags()
{
    TMyNumFlags flags = m_engine->myNumFlags;
    if (!countingKind(m_engine->myFeldTyp)) {
        flags.exclude(mnfUpDownIncDec);
        flags.exclude(mnfMouseIncDec);
    }
    if (flags.contains(mnfNoHistory)) {
        flags.exclude(mnfUpDownHistory);
        flags.exclude(mnfMouseHistory);
    }
    if (m_field->hasPasswordChar()) {
        for (TMyNumFlag on : {mnfNoHistory, mnfNoPersistentHistory, mnfNoCalendar, mnfNoMiniRechner})
            flags.include(on);
        for (TMyNumFlag off : {mnfAutoComplete, mnfFirstLetterCap, mnfFormatWhenKomma, mnfUpDownIncDec, mnfMouseIncDec,
                               mnfUpDownHistory, mnfMouseHistory})
            flags.exclude(off);
    }
    m_engine->myNumFlags = flags;
}

void TfrmFeldEigenschaften::fillChoices()
{
    const TMyNumFlags current = m_engine->myNumFlags;
    const TMyNumFlags designed = m_engine->designedFlags();
    const TQORFeldTyp typ = m_engine->myFeldTyp;

    cmbEingabemodus->setItems(starredItems(InsertRules, m_engine->designedToggle()));
    cmbEingabemodus->setItemIndex(m_engine->MyOverwriteInsertToggle);

    rgrHistory->setItems(starredItems(
        {QStringLiteral("dauerhaft merken"), QStringLiteral("vorübergehend merken"), QStringLiteral("nicht merken")},
        historyChoice(designed)));
    rgrHistory->setItemIndex(historyChoice(current));
    m_previousHistory = rgrHistory->ItemIndex();

    // A box of a behaviour that the kind knows: starred as designed, ticked as it is now.
    auto flagBox = [&](TQORStdCheckBox *box, const QString &caption, bool shown, bool isDesigned, bool isOn) {
        box->setChecked(false);
        box->setVisible(shown);
        if (!shown)
            return;
        box->setText(starred(caption, isDesigned));
        box->setChecked(isOn);
    };
    flagBox(chkAutoComplete, QStringLiteral("AutoComplete"), !numberKind(typ), designed.contains(mnfAutoComplete),
            current.contains(mnfAutoComplete));
    flagBox(chkFirstLetterCap, QStringLiteral("Anfang_Groß"), !numberKind(typ), designed.contains(mnfFirstLetterCap),
            current.contains(mnfFirstLetterCap));
    if (typ == QOR_Datum)
        flagBox(chkRechnerKalenderZulassen, QStringLiteral("Kalender zulassen"), true,
                !designed.contains(mnfNoCalendar), !current.contains(mnfNoCalendar));
    else if (typ == QOR_Float || typ == QOR_Integer)
        flagBox(chkRechnerKalenderZulassen, QStringLiteral("Mini-Rechner zulassen"), true,
                !designed.contains(mnfNoMiniRechner), !current.contains(mnfNoMiniRechner));
    else
        flagBox(chkRechnerKalenderZulassen, QString(), false, false, false);
    flagBox(chkKommaSpezialFunktion, QStringLiteral("Komma Sonderfunktion"),
            typ == QOR_Float && m_engine->myNumNachkomma != 0, designed.contains(mnfFormatWhenKomma),
            current.contains(mnfFormatWhenKomma));
    flagBox(chkNumPlusSpezialFunktion, QStringLiteral("Num + als TAB"), true, designed.contains(mnfNextWhenNumPlus),
            current.contains(mnfNextWhenNumPlus));
    flagBox(chkNumMinusSpezialFunktion, QStringLiteral("Num - als Back-TAB"), true,
            designed.contains(mnfPrevWhenNumMinus), current.contains(mnfPrevWhenNumMinus));

    QStringList arrows = {QStringLiteral("Normal"), QStringLiteral("gemerkte Werte blättern")};
    if (countingKind(typ))
        arrows.append(QStringLiteral("hoch/runter zählen"));
    auto arrowGroup = [&](TQORStdRadioGroup *group, TMyNumFlag count, TMyNumFlag browse) {
        int mark = arrowChoice(designed, count, browse);
        if (mark >= arrows.size())
            mark = -1; // designed to count where the kind does not count: nothing to star
        group->setItems(starredItems(arrows, mark));
        const int selected = arrowChoice(current, count, browse);
        if (selected < arrows.size())
            group->setItemIndex(selected);
        return group->ItemIndex();
    };
    m_previousHochRunter = arrowGroup(rgrHochRunter, mnfUpDownIncDec, mnfUpDownHistory);
    m_previousMaus = arrowGroup(rgrMausScrollVerhalten, mnfMouseIncDec, mnfMouseHistory);
    fitTexts();
}

void TfrmFeldEigenschaften::fitTexts()
{
    // The designed widths are the least: a control whose texts need more grows to the right, into the room that
    // the dialog leaves beside it.
    auto grow = [](QWidget *control, int width) {
        if (width > control->width())
            control->resize(width, control->height());
    };
    grow(lblEingabemodus, lblEingabemodus->sizeHint().width());
    int longest = 0;
    for (const QString &item : cmbEingabemodus->Items().Strings())
        longest = std::max(longest, cmbEingabemodus->fontMetrics().horizontalAdvance(item));
    // The chosen item is drawn 3 pixels into the text area, inside its 1-pixel edge.
    grow(cmbEingabemodus, cmbEingabemodus->width() - cmbEingabemodus->ListStyleTextRect().width() + 5 + longest);
    for (QWidget *group : {rgrHistory, rgrHochRunter, rgrMausScrollVerhalten})
        grow(group, group->sizeHint().width());
}

void TfrmFeldEigenschaften::lockChoices()
{
    auto disable = [](std::initializer_list<QWidget *> choices) {
        for (QWidget *choice : choices) {
            if (!choice->isHidden())
                choice->setEnabled(false);
        }
    };
    if (m_field->hasPasswordChar())
        disable({rgrHistory, rgrHochRunter, rgrMausScrollVerhalten, chkAutoComplete, chkFirstLetterCap,
                 chkRechnerKalenderZulassen, chkKommaSpezialFunktion, chkNumPlusSpezialFunktion,
                 chkNumMinusSpezialFunktion});
    const std::pair<TMyProhibitUserChangeFlag, QWidget *> locks[] = {
        {pucUpdateInsertToggleBehavior, cmbEingabemodus},
        {pucHistoryBehavior, rgrHistory},
        {pucUpDownBehavior, rgrHochRunter},
        {pucMouseScrollBehavior, rgrMausScrollVerhalten},
        {pucAutoCompleteBehavior, chkAutoComplete},
        {pucFirstLetterCapBehavior, chkFirstLetterCap},
        {pucKommaSpecialBehavior, chkKommaSpezialFunktion},
        {pucNumPlusSpecialBehavior, chkNumPlusSpezialFunktion},
        {pucNumMinusSpecialBehavior, chkNumMinusSpezialFunktion},
        {pucCalendarCalculatorBehavior, chkRechnerKalenderZulassen},
    };
    for (const auto &[flag, choice] : locks) {
        if (m_engine->MyProhibitUserChangeFlags & pucBit(flag))
            disable({choice});
    }
    if (!m_field->CanModify())
        disable({cmbEingabemodus, rgrHistory, rgrHochRunter, rgrMausScrollVerhalten, chkAutoComplete, chkFirstLetterCap,
                 chkKommaSpezialFunktion, chkRechnerKalenderZulassen});
}

void TfrmFeldEigenschaften::ApplyChoices()
{
    if (!m_engine)
        return;
    TMyNumFlags flags = m_engine->myNumFlags;
    const TQORFeldTyp typ = m_engine->myFeldTyp;

    const int rule = cmbEingabemodus->ItemIndex();
    if (rule >= oitDefault && rule <= oitOnEnterInsert) {
        m_engine->MyOverwriteInsertToggle = TOverwriteInsertToggle(rule);
        if (rule == oitAlwaysOverwrite)
            m_engine->setInsertMode(false);
        else if (rule == oitAlwaysInsert)
            m_engine->setInsertMode(true);
    }
    switch (rgrHistory->ItemIndex()) {
    case Persistent:
        flags.exclude(mnfNoHistory);
        flags.exclude(mnfNoPersistentHistory);
        break;
    case Temporary:
        flags.exclude(mnfNoHistory);
        flags.include(mnfNoPersistentHistory);
        break;
    case NoMemory:
        flags.include(mnfNoHistory);
        flags.include(mnfNoPersistentHistory);
        break;
    default:
        break;
    }
    setFlag(flags, mnfAutoComplete, chkAutoComplete->isChecked());
    setFlag(flags, mnfFirstLetterCap, chkFirstLetterCap->isChecked());
    if (typ == QOR_Datum)
        setFlag(flags, mnfNoCalendar, !chkRechnerKalenderZulassen->isChecked());
    else if (typ == QOR_Float || typ == QOR_Integer)
        setFlag(flags, mnfNoMiniRechner, !chkRechnerKalenderZulassen->isChecked());
    if (typ == QOR_Float && m_engine->myNumNachkomma != 0)
        setFlag(flags, mnfFormatWhenKomma, chkKommaSpezialFunktion->isChecked());
    setFlag(flags, mnfNextWhenNumPlus, chkNumPlusSpezialFunktion->isChecked());
    setFlag(flags, mnfPrevWhenNumMinus, chkNumMinusSpezialFunktion->isChecked());
    auto arrows = [&flags](int choice, TMyNumFlag count, TMyNumFlag browse) {
        if (choice < 0)
            return;
        setFlag(flags, count, choice == ArrowCount);
        setFlag(flags, browse, choice == ArrowBrowse);
    };
    arrows(rgrHochRunter->ItemIndex(), mnfUpDownIncDec, mnfUpDownHistory);
    arrows(rgrMausScrollVerhalten->ItemIndex(), mnfMouseIncDec, mnfMouseHistory);
    m_engine->myNumFlags = flags;
}

// --- interlocks

bool TfrmFeldEigenschaften::memoryOff() const
{
    return rgrHistory->ItemIndex() == NoMemory;
}

void TfrmFeldEigenschaften::memoryChoiceTicked(TQORStdCheckBox *box)
{
    if (!box->isChecked() || !m_field || m_field->fieldKind() != MaskField::Kind::MaskEdit || !memoryOff())
        return;
    if (!rgrHistory->isEnabled()) {
        box->setChecked(false);
        return;
    }
    rgrHistory->setItemIndex(Persistent);
    m_previousHistory = Persistent;
}

void TfrmFeldEigenschaften::browsingChosen(TQORStdRadioGroup *group, int &previous)
{
    if (group->ItemIndex() == ArrowBrowse && memoryOff()) {
        if (!rgrHistory->isEnabled()) {
            group->setItemIndex(previous);
            return;
        }
        rgrHistory->setItemIndex(Persistent);
        m_previousHistory = Persistent;
    }
    previous = group->ItemIndex();
}

void TfrmFeldEigenschaften::historyChosen()
{
    if (!memoryOff()) {
        m_previousHistory = rgrHistory->ItemIndex();
        return;
    }
    // Everything that needs remembered entries goes off; a locked one keeps the entries remembered.
    QList<TQORStdCheckBox *> boxes;
    if (m_field && m_field->fieldKind() == MaskField::Kind::MaskEdit) {
        for (TQORStdCheckBox *box : {chkAutoComplete, chkFirstLetterCap}) {
            if (box->isChecked())
                boxes.append(box);
        }
    }
    QList<TQORStdRadioGroup *> groups;
    for (TQORStdRadioGroup *group : {rgrHochRunter, rgrMausScrollVerhalten}) {
        if (group->ItemIndex() == ArrowBrowse)
            groups.append(group);
    }
    const auto locked = [](QWidget *choice) { return !choice->isEnabled(); };
    if (std::any_of(boxes.begin(), boxes.end(), locked) || std::any_of(groups.begin(), groups.end(), locked)) {
        rgrHistory->setItemIndex(m_previousHistory);
        return;
    }
    for (TQORStdCheckBox *box : boxes)
        box->setChecked(false);
    for (TQORStdRadioGroup *group : groups)
        group->setItemIndex(ArrowNormal);
    m_previousHochRunter = rgrHochRunter->ItemIndex();
    m_previousMaus = rgrMausScrollVerhalten->ItemIndex();
    m_previousHistory = NoMemory;
}

// --- information lines

QStringList TfrmFeldEigenschaften::infoLines()
{
    QStringList lines;
    typeInfo(lines);
    if (m_field->CanModify()) {
        const std::int16_t start = m_engine->OnEnterSelStart;
        const std::int16_t length = m_engine->OnEnterSelLength;
        if (start < 0 || length < 0) {
            if (m_field->autoSelect())
                lines.append(QStringLiteral("Ges. Feldinhalt beim Betreten (Tab/Maus) selekt."));
        } else {
            lines.append(QStringLiteral("Feldinhalt beim Betreten (Tab/Maus) teilw. selekt."));
        }
        if (m_engine->myAutoExit)
            lines.append(QStringLiteral("Volles Feld autom. verlassen (kein TAB o.ä. nötig)"));
    }
    siblingInfo(lines);
    lines.append(QStringLiteral("Support-Hinweise: Name = ") + m_field->componentName().toUpper());
    const QString form = m_field->formName();
    if (!form.isEmpty())
        lines.append(QStringLiteral("                  Form = ") + form.toUpper());
    lines.append(QStringLiteral("                  Prog = ") + PersedProgramName().toUpper());
    return lines;
}

void TfrmFeldEigenschaften::typeInfo(QStringList &lines)
{
    const TQORFeldTyp typ = m_engine->myFeldTyp;
    const int maxLength = m_engine->GetMaxLength();
    const TMyNumFlags flags = m_engine->myNumFlags;
    int status = 0;
    switch (typ) {
    case QOR_Uppercase:
    case QOR_Character:
    case QOR_Ziffern: {
        lines.append(typ == QOR_Uppercase   ? QStringLiteral("Feldtyp: Zeichenkette (Großschreibung)")
                     : typ == QOR_Character ? QStringLiteral("Feldtyp: Zeichenkette")
                                            : QStringLiteral("Feldtyp: Zeichenkette (Ziffern)"));
        int inputs = 0;
        for (int p = 0; p < m_engine->positionCount(); ++p)
            inputs += m_engine->isInputPosition(p) ? 1 : 0;
        lines.append(QStringLiteral("Anzahl Eingabezeichen: %1").arg(inputs));
        if (m_engine->positionCount() > inputs)
            lines.append(QStringLiteral("Zzgl. %1 feste Füllzeichen").arg(m_engine->positionCount() - inputs));
        if (m_field->CanModify()) {
            if (m_engine->myStringMindestLaenge != 0)
                lines.append(QStringLiteral("Geforderte Mindestlänge: %1").arg(m_engine->myStringMindestLaenge));
            maskInfo(lines);
        }
        break;
    }
    case QOR_Datum: {
        const QString sep = formatSettings().DateSeparator;
        lines.append(QStringLiteral("Feldtyp: Datumsfeld TT") + sep + QStringLiteral("MM") + sep +
                     (maxLength == 8 ? QStringLiteral("JJ") : QStringLiteral("JJJJ")));
        if (m_field->CanModify()) {
            lines.append(QStringLiteral("  Sondertasten:"));
            lines.append(QStringLiteral("    a = 01") + sep + QStringLiteral("01") + sep +
                         QStringLiteral("(d.h. Anfang)"));
            lines.append(QStringLiteral("    e = 31") + sep + QStringLiteral("12") + sep +
                         QStringLiteral("(d.h. Ende)"));
            lines.append(QStringLiteral("    h = heute (d.h. Tagesdatum)"));
        }
        if (m_engine->myMin != 0 || m_engine->myMax != 0) {
            try {
                lines.append(QStringLiteral("Mindestwert: ") +
                             DatumToStrDMY(maxLength, Now() + double(m_engine->myMin)));
                lines.append(QStringLiteral("Höchstwert : ") +
                             DatumToStrDMY(maxLength, Now() + double(m_engine->myMax)));
            } catch (const std::exception &) {
                // A limit that is no date ends the lines.
            }
        } else {
            lines.append(QStringLiteral("beliebige Werte zulässig"));
        }
        break;
    }
    case QOR_Zeit: {
        const QString sep = formatSettings().TimeSeparator;
        QString line = QStringLiteral("Feldtyp: Zeitfeld");
        if (maxLength == 5 || maxLength == 8 || maxLength == 11)
            line += QStringLiteral(" HH") + sep + QStringLiteral("MM");
        if (maxLength == 8 || maxLength == 11)
            line += sep + QStringLiteral("SS");
        if (maxLength == 11)
            line += sep + QStringLiteral("HH");
        lines.append(line);
        break;
    }
    case QOR_Float: {
        lines.append(QStringLiteral("Feldtyp: Dezimalzahl"));
        const int decimals = std::abs(m_engine->myNumNachkomma);
        if (decimals != 0)
            lines.append(QStringLiteral("Nachkommastellen: %1").arg(decimals));
        // An empty value unlike the value: the number is always written.
        auto number = [&](long double value) {
            return FormatNumberText(maxLength, decimals, flags, value, value + 1, status);
        };
        lines.append(QStringLiteral("Mindestwert: ") + number(m_engine->myMin));
        lines.append(QStringLiteral("Höchstwert : ") + number(m_engine->myMax));
        break;
    }
    case QOR_Integer: {
        lines.append(QStringLiteral("Feldtyp: Ganzzahl"));
        auto number = [&](long double value) {
            const qint64 rounded = qint64(std::llround(value));
            return FormatIntegerText(rounded, maxLength, flags, rounded + 1, status);
        };
        lines.append(QStringLiteral("Mindestwert: ") + number(m_engine->myMin));
        lines.append(QStringLiteral("Höchstwert : ") + number(m_engine->myMax));
        break;
    }
    default:
        break;
    }
}

void TfrmFeldEigenschaften::maskInfo(QStringList &lines)
{
    const QString mask = m_engine->GetEditMask();
    const QString part = mask.left(mask.indexOf(u';') < 0 ? mask.size() : mask.indexOf(u';'));
    if (part.isEmpty())
        return;
    if (m_engine->isUniformMask()) {
        const QChar repeated = part.front();
        const int alphabet = QStringLiteral("123").indexOf(repeated) + 1;
        if (alphabet > 0 && !m_engine->expandedAlphabet(alphabet).trimmed().isEmpty()) {
            lines.append(QStringLiteral("Zulässige Eingabezeichen: "));
            addWrappedLines(lines, m_engine->expandedAlphabet(alphabet));
            return;
        }
        static const std::pair<char16_t, const char *> allowed[] = {
            {u'#', "Zulässig sind Ziffern oder + oder - oder leer"},
            {u'0', "Zulässig sind Ziffern 0 bis 9"},
            {u'9', "Zulässig sind Ziffern 0 bis 9 oder leer"},
            {u'A', "Zulässig sind bel. Buchst./Ziffern außer leer"},
            {u'C', "Zulässig sind beliebge Zeichen außer leer"},
            {u'L', "Zulässig sind beliebge Buchstaben außer leer"},
            {u'a', "Zulässig sind bel. Buchst./Ziffern oder leer"},
            {u'c', "Zulässig sind beliebge Zeichen oder leer"},
            {u'l', "Zulässig sind beliebge Buchstaben oder leer"},
        };
        for (const auto &[ch, text] : allowed) {
            if (repeated == QChar(ch))
                lines.append(QString::fromUtf8(text));
        }
        return;
    }
    lines.append(QStringLiteral("Spezielles Eingabeformat:"));
    addWrappedLines(lines, part);
    lines.append(QStringLiteral("Hierbei steht:"));
    static const std::pair<char16_t, const char *> meanings[] = {
        {u'0', "  0 für eine Ziffer 0 bis 9"},
        {u'9', "  9 für eine Ziffer oder leer"},
        {u'#', "  # für Ziffer oder + oder - oder leer"},
        {u'c', "  c für ein beliebges Zeichen oder leer"},
        {u'C', "  C für ein beliebges Zeichen außer leer"},
        {u'l', "  l für einen beliebgen Buchstaben oder leer"},
        {u'L', "  L für einen beliebgen Buchstaben außer leer"},
        {u'a', "  a für einen beliebgen Buchst./Ziffer oder leer"},
        {u'A', "  A für einen beliebgen Buchst./Ziffer außer leer"},
    };
    for (const auto &[ch, text] : meanings) {
        if (part.contains(QChar(ch)))
            lines.append(QString::fromUtf8(text));
    }
    for (int alphabet = 1; alphabet <= 3; ++alphabet) {
        const QString digit = QString::number(alphabet);
        const QString expanded = m_engine->expandedAlphabet(alphabet);
        if (part.contains(digit) && !expanded.trimmed().isEmpty())
            addWrappedLines(lines, expanded, digit);
    }
}

void TfrmFeldEigenschaften::siblingInfo(QStringList &lines)
{
    if (m_field->hasPasswordChar())
        return;
    const QString name = m_field->componentName().toUpper();
    const qsizetype cut = name.indexOf(QStringLiteral("__"));
    if (cut < 0)
        return;
    const QString prefix = name.left(cut + 2);
    int count = 1; // the field itself
    for (MaskField *other : m_field->formFields()) {
        const MaskField::Kind kind = other->fieldKind();
        TMaskKern *kern = other->maskKern();
        if ((kind != MaskField::Kind::MaskEdit && kind != MaskField::Kind::MaskCombo) || !kern ||
            other->hasPasswordChar() || kern->myFeldTyp != m_engine->myFeldTyp ||
            other->GetMaxLength() != m_field->GetMaxLength() || !other->componentName().toUpper().startsWith(prefix))
            continue;
        ++count;
    }
    lines.append(count == 1 ? QStringLiteral("Geschwisterfeld ohne aktuelle Geschwister")
                            : QStringLiteral("Feld gehört zu insgesamt %1 Geschwistern").arg(count));
}

// --- opening

bool ShowFieldProperties(QWidget *form, QWidget *field)
{
    auto *maskField = dynamic_cast<MaskField *>(field);
    if (!maskField || maskField->fieldKind() == MaskField::Kind::Other) {
        vcl::showMessage(QStringLiteral("Das ist weder QORMaskEdit noch QORMaskCombo"));
        return false;
    }
    PopupPtr<TfrmFeldEigenschaften> dialog;
    try {
        dialog.reset(new TfrmFeldEigenschaften);
    } catch (const std::exception &) {
        vcl::beep();
        return false;
    }
    TMaskKern *kern = maskField->maskKern();
    if (!kern) {
        dialog.reset();
        vcl::showMessage(QStringLiteral("Da stimmt was nicht"));
        return false;
    }
    dialog->setEngine(kern);
    TakeFormIcon(dialog.get(), form);
    PlacePopupBeside(dialog.get(), field);
    dialog->FillFieldProperties();
    return dialog->showModal() == vcl::Id::Ok;
}

bool IsFieldPropertiesDialog(const QWidget *window)
{
    return qobject_cast<const TfrmFeldEigenschaften *>(window) != nullptr;
}
