// The focus frame: a borderless sibling window just behind the focused control, a few pixels larger on every
// side, drawn by the user's eight focus-frame flags. Also the tab-order helpers that move a form's focus and
// the text helper of the fields' pop-up menu.
//
// A frame is a child of the control's parent (so the form frees it at the latest); its holder (the panel, the
// button, the field's engine) keeps a guarded reference (it clears itself when the form frees the frame first)
// and frees it with FreeFocusBevel. No function here raises:
// a failure ends in a short beep and leaves the frame as it was.
#pragma once

#include "general/foundation/color.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>

// What an input field tells its frame and what the frame asks of it; controls without it count as inserting,
// show no markers, no hint and no spin buttons.
class IFocusBevelField
{
public:
    // How the mouse steps the field from its frame: not at all, its value (plus and minus buttons) or its
    // earlier entries (triangles).
    enum class Spin { None, Value, History };
    // The facts behind the frame's hint.
    struct HintFacts
    {
        bool onPropertiesDialog = false; // no hint at all
        bool noPopUpKey = false;         // mnfNoPopUpKey
        bool calendar = false;           // a changeable date field without mnfNoCalendar
        bool miniRechner = false;        // a changeable decimal or integer field without mnfNoMiniRechner
        bool history = false;            // the mouse or the arrow keys browse earlier entries
    };

    virtual ~IFocusBevelField() = default;
    virtual bool focusBevelOverwriting() const = 0;  // the field types in overwrite mode
    virtual bool focusBevelAutoComplete() const = 0; // marker on the bottom band
    virtual bool focusBevelArrowKeys() const = 0;    // marker on the right band
    virtual Spin focusBevelSpin() const = 0;
    // One step as the Up (true) or Down key makes it, then the field's filled text selected.
    virtual void focusBevelStep(bool up) = 0;
    virtual HintFacts focusBevelHintFacts() const = 0;
    // Right button released on the frame: the field stores its value as its newest earlier entry and opens
    // its pop-up menu at `globalPos`. Not called on the field-properties dialog or without a pop-up menu.
    virtual bool focusBevelHasPopup() const = 0;
    virtual void focusBevelPopup(const QPoint &globalPos) = 0;
};

class TQORFocusBevel : public QWidget
{
    Q_OBJECT
public:
    explicit TQORFocusBevel(QWidget *parent);

    // Places the frame around the control again; a distance <= 0 keeps the frame's distance.
    void Reposition(QWidget *control, int distance = 0);

    int distance() const { return m_distance; }
    TColor color() const { return m_color; }
    std::uint16_t mode() const { return m_mode; }
    QWidget *framedControl() const { return m_control; }

    // Spin buttons (frames of fields that step with the mouse): the 12 pixels inside the right band.
    static constexpr int SpinWidth = 12;
    enum Zone : std::uint8_t { NoZone = 0, UpperZone = 1, LowerZone = 2 };
    Zone zoneAt(const QPoint &point) const;
    Zone pressedZone() const { return m_pressedZone; }
    // The repeat timer of a held spin button (null unless the field steps with the mouse).
    QTimer *stepTimer() const { return m_stepTimer; }
    // One repeat step, as the timer makes it.
    void stepTimerTick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    friend void ShowFocusBevel(QPointer<TQORFocusBevel> &, QWidget *, TColor, int, int);
    void prepare(QWidget *control);
    IFocusBevelField *field() const;
    void step();
    void release();

    int m_distance = 3;
    TColor m_color = clYellow;
    std::uint16_t m_mode = 0;
    QPointer<QWidget> m_control;
    QTimer *m_stepTimer = nullptr;
    Zone m_pressedZone = NoZone;
};

// The hint of a field's frame, lines joined by CR LF (empty on the field-properties dialog).
QString FocusBevelHint(const IFocusBevelField::HintFacts &facts);

// Frame mode bits (one mode word for the whole program, built from the focus-frame flags).
namespace focusmode {
constexpr std::uint16_t On = 1; // always set; alone it switches frames off
constexpr std::uint16_t SolidBorder = 2;
constexpr std::uint16_t FocusBorder = 4;
constexpr std::uint16_t Frame = 8;
constexpr std::uint16_t ThreeD = 16;
constexpr std::uint16_t Corners = 32;
constexpr std::uint16_t FramedCorners = 64;
constexpr std::uint16_t Angles = 128;
constexpr std::uint16_t FramedAngles = 256;
} // namespace focusmode

// The mode word of the eight flags; 27 with the default flags.
std::uint16_t ReadFocusFrameMode();
// The program's mode: read from the flags on first use (a frame shown, an input field entered), then kept.
std::uint16_t FocusFrameMode();
// Forgets the mode read, so the next frame reads the flags again (tests).
void ResetFocusFrameMode();

// Shows or moves the frame held in `bevel` around `control`. A distance <= 0 means 3; a mode with bit 0 set
// means the program's mode. With the program's mode exactly 1 no frame is shown (none is created).
void ShowFocusBevel(QPointer<TQORFocusBevel> &bevel, QWidget *control, TColor color, int distance = 0, int mode = 1);
void FreeFocusBevel(QPointer<TQORFocusBevel> &bevel);

// Move the focus of the control's form to the next or previous control in tab order that can take the focus
// and is a tab stop, wrapping around; nothing when the control has no form or nothing qualifies.
void SelectNextTabControl(QWidget *control);
void SelectPrevTabControl(QWidget *control);

// The control of `form` at `screenPoint`: descends through the visible child windows under the point (the top
// one of overlapping siblings first) and returns the first radio group or mask combo met on the way, else the
// deepest control reached; nullptr when the point lies on no child.
QWidget *FindControlAtPoint(QWidget *form, const QPoint &screenPoint);

// The text with every "&" doubled, so a menu shows it instead of taking it as an accelerator.
QString QuoteAmpersands(const QString &text);
