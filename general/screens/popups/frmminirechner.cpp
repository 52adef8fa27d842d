// The calculator pop-up.
#include "general/screens/popups/frmminirechner.h"

#include "general/foundation/texthelpers.h"
#include "general/screens/inputs/qoredit.h"
#include "general/screens/maskkern/maskkern.h"
#include "general/screens/popups/placepopup.h"
#include "general/screens/qorform.h"
#include "general/screens/stdbutton.h"
#include "general/screens/stdcontrols.h"
#include "platform/vcl/control.h"
#include "platform/vcl/system.h"

#include <QEvent>

namespace {

// "Erg. nach A" remembers the start value of a series when the focus enters it.
class EnterNotifyingButton : public TQORStdButton
{
public:
    using TQORStdButton::TQORStdButton;
    // Runs the base class's enter handling first, then raises OnEnter with this button as sender;
    // the form uses it to record the start value of a series.
    void enter() override
    {
        TQORStdButton::enter();
        OnEnter(this);
    }
    vcl::Event<void(QObject *sender)> OnEnter{this};
};

// One top edge per line, shared by each line's edit, its "=" panel, its result label and its
// letter panel, so the four items of a line sit in one row.
constexpr int RowTops[TfrmMiniRechner::Lines] = {23, 59, 95, 146};
constexpr int ButtonWidth = 140;

// 40 optional characters of any kind; what may be typed is limited by the line's alphabet.
const QString LineMask = QString(40, u'c') + QStringLiteral(";0");

// The characters of line n: blank, digits, the decimal separator, the operators and the variables above it.
QString lineAlphabet(int line)
{
    static const char *variables[TfrmMiniRechner::Lines] = {"", "aA", "aAbB", "aAbBcC"};
    return QStringLiteral(" <ZI><DP>+-*/()%xX:=") + QLatin1String(variables[line - 1]);
}

// Creates a panel under parent with the given object name, bounds and caption; the caption is
// empty unless one is given.
TQORStdPanel *panel(QWidget *parent, const QString &name, const QRect &bounds, const QString &caption = QString())
{
    auto *p = new TQORStdPanel(parent);
    p->setObjectName(name);
    p->setGeometry(bounds);
    p->setCaption(caption);
    return p;
}

// A button of a kind, with its own caption and hint.
void setUpButton(TQORStdButton *button, const QString &name, TQORBtnKind kind, const QString &caption,
                 const QString &hint, const QRect &bounds)
{
    button->setObjectName(name);
    button->setKind(kind);
    button->setCaption(caption);
    button->setToolTip(hint);
    button->setGeometry(bounds);
}

// The line's text without surrounding blanks, so a line holding only spaces counts as empty.
QString lineText(TQORStdEdit *edit)
{
    return edit->GetText().trimmed();
}

} // namespace

TfrmMiniRechner::TfrmMiniRechner(bool standAlone, QWidget *owner) : vcl::Form(owner), m_standAlone(standAlone)
{
    setObjectName(QStringLiteral("frmMiniRechner"));
    setWindowTitle(QStringLiteral("QOR Mini-Rechner"));
    setBorderStyle(vcl::BorderStyle::Single);
    setBorderIcons(vcl::BorderIcon::SystemMenu);
    setAutoFillBackground(true);
    look::setWidgetColor(this, clBtnFace);
    look::setWidgetFont(this, TFont{});
    resize(653, 281);

    pnlGrund = panel(this, QStringLiteral("pnlGrund"), QRect(4, 4, 645, 273));
    pnlGrund->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlOben = panel(pnlGrund, QStringLiteral("pnlOben"), QRect(4, 4, 637, 181));
    pnlUnten = panel(pnlGrund, QStringLiteral("pnlUnten"), QRect(4, 188, 637, 49));

    btnOK = new TQORStdButton(pnlUnten);
    btnAbbruch = new TQORStdButton(pnlUnten);
    auto *ergNachA = new EnterNotifyingButton(pnlUnten);
    btnErgNachA = ergNachA;
    // Three buttons share the lower panel with four equal gaps: (637 - 3 * 140) / 4 = 54, so "Erg.
    // nach A" starts at 54, Abbrechen at 248 and OK at 442.
    const int gap = (pnlUnten->width() - 3 * ButtonWidth) / 4;
    setUpButton(btnOK, QStringLiteral("btnOK"), bkOk,
                standAlone ? QStringLiteral("&Beenden") : QStringLiteral("&Übernehmen"),
                standAlone ? QStringLiteral("MiniRechner beenden") : QStringLiteral("Wert übernehmen"),
                QRect(3 * gap + 2 * ButtonWidth, 9, ButtonWidth, 30));
    btnOK->setModalResult(0); // the click decides
    setUpButton(btnAbbruch, QStringLiteral("btnAbbruch"), bkAbbrechen, QStringLiteral("&Abbrechen"),
                QStringLiteral("Maske verlassen"), QRect(ButtonWidth + 2 * gap, 10, ButtonWidth, 30));
    // A stand-alone calculator has nothing to cancel into; its OK button reads "Beenden" and
    // closes it.
    btnAbbruch->setVisible(!standAlone);
    setUpButton(btnErgNachA, QStringLiteral("btnErgNachA"), bkCustom, QStringLiteral("Erg. nach A"),
                QStringLiteral("Ergebnis in A einsetzen"), QRect(gap, 10, ButtonWidth, 30));
    vcl::setTabOrder(btnErgNachA, 0);
    vcl::setTabOrder(btnAbbruch, 1);
    vcl::setTabOrder(btnOK, 2);

    for (int i = 0; i < Lines; ++i) {
        const int line = i + 1;
        auto *edit = new TQORStdEdit(pnlOben);
        edit->setObjectName(QStringLiteral("edtFeld%1").arg(line));
        edit->setGeometry(29, RowTops[i], 382, 26);
        edit->SetEditMask(LineMask);
        edit->setMaxLengthProperty(40);
        // Each line gets the same 40-character mask, but its alphabet differs by line.
        edit->SetEditMask_Alphabet1(lineAlphabet(line));
        TMyNumFlags flags = edit->GetmyNumFlags();
        flags.include(mnfUpDownHistory);
        flags.include(mnfMouseHistory);
        edit->SetmyNumFlags(flags);
        // The keypad plus and minus keep their ordinary meaning in these lines; the user may not
        // switch them to the field's special functions.
        edit->setMyProhibitUserChangeFlags(pucBit(pucNumPlusSpecialBehavior) | pucBit(pucNumMinusSpecialBehavior));
        edit->Font().setNameTyp(sfnDefaultBlock);
        edit->Font().setSizeTyp(sfsLarge);
        // Typed x or X becomes the multiplication sign and ':' becomes the division sign before
        // the key is taken. A change to line n recalculates line n and every line below it.
        edit->OnKeyPress = [this, line](QObject *, QChar &key) {
            if (key == u'x' || key == u'X')
                key = u'*';
            else if (key == u':')
                key = u'/';
            Recalculate(line);
        };
        edit->OnChange = [this, line](QObject *) { Recalculate(line); };
        edit->OnEnter = [this, line](QObject *) { Recalculate(line); };
        // On leaving a line, its text is replaced by the form MiniRechnerDisplayForm gives it.
        edit->OnExit = [edit](QObject *) { edit->SetText(MiniRechnerDisplayForm(edit->GetText())); };
        edtFeld[std::size_t(i)] = edit;
    }
    for (int i = 0; i < Lines; ++i) {
        auto *label = new TQORStdLabel(pnlOben);
        label->setObjectName(QStringLiteral("lblErg%1").arg(i + 1));
        label->setGeometry(438, RowTops[i] + 4, 190, 22);
        label->Font().setNameTyp(sfnDefaultBlock);
        label->Font().setSizeTyp(sfsLarge);
        lblErg[std::size_t(i)] = label;
    }
    lblErg[Lines - 1]->Font().setStyle(fsBold);
    lblErg[Lines - 1]->Font().setColor(clRed);

    pnlMeldung = panel(pnlGrund, QStringLiteral("pnlMeldung"), QRect(4, 240, 637, 29));
    pnlMeldung->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    for (int i = 0; i < Lines; ++i)
        pnlGleich[std::size_t(i)] = panel(pnlOben, QStringLiteral("pnlGleich%1").arg(i + 1),
                                          QRect(440, RowTops[i], 17, 29), QStringLiteral("="));
    for (int i = 0; i < Lines - 1; ++i)
        pnlABC[std::size_t(i)] = panel(pnlOben, QStringLiteral("pnlABC%1").arg(i + 1), QRect(4, RowTops[i], 21, 29),
                                       QString(QChar(u'A' + i)) + u':');

    btnOK->OnClick = [this](QObject *) { btnOKClick(); };
    // Wired through the concrete pointer, because btnErgNachA is held as a plain TQORStdButton,
    // which has no OnEnter of its own.
    ergNachA->OnEnter = [this](QObject *) { btnErgNachAEnter(); };
    btnErgNachA->OnClick = [this](QObject *) { btnErgNachAClick(); };
}

TfrmMiniRechner::~TfrmMiniRechner()
{
    prepareDestruction();
}

bool TfrmMiniRechner::event(QEvent *event)
{
    const bool result = vcl::Form::event(event);
    // Each activation recalculates all lines. Source 0 matches no line, so errors show only as
    // "FEHLER" labels and leave the message panel blank.
    if (event->type() == QEvent::WindowActivate && !isDestroying())
        Recalculate(0);
    return result;
}

void TfrmMiniRechner::showMessage(const QString &text)
{
    pnlMeldung->setCaption(text);
}

void TfrmMiniRechner::Recalculate(int line)
{
    // Writing a variable letter into line 4 changes it while the lines are evaluated; line 4 comes last anyway.
    if (m_recalculating || isDestroying())
        return;
    m_recalculating = true;
    showMessage(QStringLiteral(" "));
    for (int n = line <= 1 ? 1 : line; n <= Lines; ++n)
        ZeileRechnen(n, line);
    m_recalculating = false;
}

void TfrmMiniRechner::ZeileRechnen(int line, int source)
{
    MiniRechnerVariables variables;
    // Every line sees the stored results of all lines, but the line's alphabet only lets it name
    // those above it.
    for (std::size_t i = 0; i < variables.size(); ++i)
        variables[i] = m_lines[i];
    const MiniRechnerResult result = MiniRechnerEvaluate(lineText(edtFeld[std::size_t(line - 1)]), line, variables);
    MiniRechnerVariable &value = m_lines[std::size_t(line - 1)];
    value.value = result.value;
    value.valid = result.code == 0;
    TQORStdLabel *label = lblErg[std::size_t(line - 1)];
    if (!value.valid) {
        label->setText(QStringLiteral("   FEHLER"));
        // Only the line the user is working on writes its error text; lines recalculated below it
        // just show "FEHLER".
        if (line == source)
            showMessage(MiniRechnerErrorText(result.code));
        return;
    }
    int status = 0;
    // 18 characters wide with 4 decimals, and a zero result is shown as a number rather than left
    // blank.
    label->setText(FormatFloatText(18, 4, TMyNumFlags{mnfShowWhenZero}, result.value, status));
    // Line 4 shows the newest result until something is typed into it.
    if (line < Lines && lineText(edtFeld[Lines - 1]).isEmpty())
        edtFeld[Lines - 1]->SetText(QString(QChar(u'A' + line - 1)));
}

void TfrmMiniRechner::btnOKClick()
{
    // Stand-alone, there is no field to fill, so no range or validity check applies.
    if (m_standAlone) {
        setModalResult(vcl::Id::Ok);
        return;
    }
    QString refusal;
    if (lineText(edtFeld[Lines - 1]).isEmpty())
        refusal = QStringLiteral("Eingabezeile (Zeile 4) nicht gefüllt");
    else if (!lineValid(Lines))
        refusal = QStringLiteral("Üngültiges Ergebnis kann nicht übernommen werden");
    else if (lineValue(Lines) < m_minimum)
        refusal = QStringLiteral("Ergebnis zu klein - keine Übernahme");
    else if (lineValue(Lines) > m_maximum)
        refusal = QStringLiteral("Ergebnis zu groß - keine Übernahme");
    if (!refusal.isEmpty()) {
        showMessage(refusal);
        WarnTon();
        return;
    }
    // The value the caller gets is read here, before the dialog closes.
    m_acceptedValue = lineValue(Lines);
    setModalResult(vcl::Id::Ok);
}

void TfrmMiniRechner::btnErgNachAEnter()
{
    m_startValue = lblErg[0]->text().trimmed();
    m_runCounter = 1;
}

void TfrmMiniRechner::btnErgNachAClick()
{
    if (lineText(edtFeld[Lines - 1]).isEmpty()) {
        showMessage(QStringLiteral("Ergebniszeile (Zeile 4) nicht gefüllt - übernahme nach A sinnlos"));
        WarnTon();
        return;
    }
    if (!lineValid(Lines)) {
        showMessage(QStringLiteral("Üngültiges Ergebnis kann nicht nach A übernommen werden"));
        WarnTon();
        return;
    }
    edtFeld[0]->SetText(lblErg[Lines - 1]->text().trimmed());
    // After entering the button, the first click makes the count 2 and reports "Durchlauf 2".
    ++m_runCounter;
    if (lineValid(Lines))
        showMessage(QStringLiteral("Durchlauf %1 für Startwert %2").arg(m_runCounter).arg(m_startValue));
    else
        setActiveControl(edtFeld[Lines - 1]);
}

long double MiniRechner(const QString &startText, QWidget *form, QWidget *control, bool &accepted)
{
    // The calculator is stand-alone only with no form, no control and accepted passed in as false.
    // A caller without a field can pass accepted = true to get one that takes a value over.
    const bool standAlone = !form && !control && !accepted;
    accepted = false;
    PopupPtr<TfrmMiniRechner> calculator(new TfrmMiniRechner(standAlone));
    calculator->edtFeld[0]->SetText(startText);
    TakeFormIcon(calculator.get(), form);
    if (standAlone) {
        const QSize screen = vcl::screenSize();
        // The calculator is centred on the screen; on a 1920x1080 screen the 653x281 form lands at
        // (633, 399).
        calculator->move((screen.width() - calculator->width()) / 2, (screen.height() - calculator->height()) / 2);
    } else {
        // The fixed position is kept only when no control is given; otherwise the calculator is
        // placed beside the control.
        calculator->move(319, 251);
        if (control)
            PlacePopupBeside(calculator.get(), control);
    }
    // A cancelled calculator returns 0 and leaves accepted false, so callers must test accepted,
    // not the value.
    if (calculator->showModal() != vcl::Id::Ok)
        return 0;
    accepted = true;
    return calculator->acceptedValue();
}

void MiniRechnerOeffnen(TMaskKern &kern)
{
    MaskField &field = kern.field();
    bool accepted = false;
    const long double value = MiniRechner(kern.GetText(), field.anchorForm(), field.anchorWidget(), accepted);
    if (!accepted)
        return;
    try {
        int status = 0;
        // The result is formatted with the field's own length, decimals, flags and empty value, so
        // it reads as if typed into the field.
        const QString text = FormatNumberText(kern.GetMaxLength(), kern.myNumNachkomma, kern.myNumFlags, value,
                                              kern.myNumLeerWert, status);
        // A number without its leading digits would be a different number: the field keeps its value.
        if (status == 1) {
            vcl::beep(vcl::BeepKind::Error);
            return;
        }
        kern.SetText(text);
        // The whole new text is selected, so the next keystroke replaces it.
        kern.SelectAll();
    } catch (const std::exception &) {
        // The field keeps what it could take.
    }
}
