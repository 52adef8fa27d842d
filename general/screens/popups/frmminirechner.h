// The calculator ("QOR Mini-Rechner") that number fields open with F2 or their popup menu. Four expression
// lines: lines 1 to 3 are the variables A, B and C, line 4 is the input and result line; every line is
// evaluated while it is typed (minirechnerzeile.h) and its result shown beside it; a line may use the
// variables of the lines above it. "Erg. nach A" feeds line 4's result back into line 1, so a calculation can
// be repeated; "&Übernehmen" takes line 4's result for the field. Without a field (stand-alone) the calculator
// only computes and closes with "&Beenden".
#pragma once

#include "general/screens/popups/minirechnerzeile.h"
#include "platform/vcl/form.h"

#include <array>

class TMaskKern;
class TQORStdButton;
class TQORStdEdit;
class TQORStdLabel;
class TQORStdPanel;

class TfrmMiniRechner : public vcl::Form
{
    Q_OBJECT
public:
    static constexpr int Lines = 4;

    explicit TfrmMiniRechner(bool standAlone, QWidget *owner = nullptr);
    ~TfrmMiniRechner() override;

    bool standAlone() const { return m_standAlone; }
    // The result that "&Übernehmen" took.
    long double acceptedValue() const { return m_acceptedValue; }
    // Line values and whether they are free of errors (lines 1 to 4).
    long double lineValue(int line) const { return m_lines[std::size_t(line - 1)].value; }
    bool lineValid(int line) const { return m_lines[std::size_t(line - 1)].valid; }

    // Evaluates the lines from `line` (1 to 4) to line 4; line 1 and 0 (no line) evaluate all four. The errors
    // of `line` are shown in the message line.
    void Recalculate(int line);

    TQORStdPanel *pnlGrund;
    TQORStdPanel *pnlOben;
    TQORStdPanel *pnlUnten;
    TQORStdButton *btnOK;
    TQORStdButton *btnAbbruch;
    TQORStdButton *btnErgNachA;
    std::array<TQORStdEdit *, Lines> edtFeld;
    std::array<TQORStdLabel *, Lines> lblErg;
    TQORStdPanel *pnlMeldung;
    std::array<TQORStdPanel *, Lines> pnlGleich;
    std::array<TQORStdPanel *, Lines - 1> pnlABC;

protected:
    bool event(QEvent *event) override;

private:
    void ZeileRechnen(int line, int source);
    void btnOKClick();
    void btnErgNachAEnter();
    void btnErgNachAClick();
    void showMessage(const QString &text);

    bool m_standAlone;
    bool m_recalculating = false;
    QString m_startValue;
    std::int32_t m_runCounter = 0;
    std::array<MiniRechnerVariable, Lines> m_lines;
    long double m_minimum = -1000000000.0L;
    long double m_maximum = 1000000000.0L;
    long double m_acceptedValue = 0;
};

// Shows the calculator with `startText` in line 1. Called from a field (with its form and control) or, with
// neither and `accepted` false, stand-alone. `accepted` tells whether a result was taken; the result, else 0.
long double MiniRechner(const QString &startText, QWidget *form, QWidget *control, bool &accepted);

// The calculator of a number field: opens on the field's value and writes a taken result into the field in the
// field's format, selected. A result whose integer part does not fit the field is refused with the error beep.
void MiniRechnerOeffnen(TMaskKern &kern);
