// The standard wrapper controls that screens use instead of the plain ones, so that colours and fonts follow
// the user's look settings: each carries a colour front and a font front on itself, created with the class's
// default types (which applies them at once). Assigning a front copies it into the control's own.
//  - TQORStdPanel: raised panel with a caption, an optional focus highlight (a focus frame around the panel
//    while the focus is inside it) and a 4-pixel raster that its bounds snap to while its screen is built.
//  - TQORStdCheckBox, TQORStdMemo, TQORStdListBox: the plain controls with fronts.
//  - TQORStdScrollBox: scroll events, and wheel steps of a sixth of the wheel delta (the whole delta with Ctrl).
#pragma once

#include "general/foundation/qorcolor.h"
#include "general/foundation/qorfont.h"
#include "general/screens/focusbevel.h"
#include "platform/vcl/control.h"
#include "platform/vcl/event.h"

#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>

#include <memory>

// The fronts every wrapper control carries.
class QORLookFronts
{
public:
    QORLookFronts(QWidget *control, TQORColorTyp color, TQORColorTyp fontColor);
    TQORCtrlColor &Color() { return *m_color; }
    void setColor(const TQORColor &front) { m_color->Assign(front); }
    TQORCtrlFont &Font() { return *m_font; }
    void setFont(const TQORFont &front) { m_font->Assign(front); }

private:
    std::unique_ptr<TQORCtrlColor> m_color;
    std::unique_ptr<TQORCtrlFont> m_font;
};

// The framework's controls always use their own look fronts: writing false to their ParentFont or ParentColor
// shows "Nein, Nein, Nein <setter> bei <class>", true is ignored.
void RefuseParentLook(bool value, const char *setter, const char *className);

class TQORStdPanel : public QFrame, public vcl::Control, public QORLookFronts
{
    Q_OBJECT
public:
    explicit TQORStdPanel(QWidget *owner = nullptr);
    ~TQORStdPanel() override;

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool FocusHighLight() const { return m_focusHighLight; }
    void setFocusHighLight(bool on) { m_focusHighLight = on; }
    TQORStdColor &HighlightColor() { return *m_highlightFront; }
    bool SnapToQORRaster() const { return m_snapToRaster; }
    void setSnapToQORRaster(bool snap);
    TQORFocusBevel *focusBevel() const { return m_bevel; }

    // The raster rule: left and top to multiples of 4 (never negative), width and height to one more than a
    // multiple of 4, keeping the right and bottom edges where they were when possible.
    static QRect snappedToRaster(const QRect &bounds);

    void enter() override;
    void exit() override;
    void loaded() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void boundsChanged();

    QPointer<TQORFocusBevel> m_bevel;
    bool m_focusHighLight = false;
    TColor m_highlightColor = clYellow;
    std::unique_ptr<TQORStdColor> m_highlightFront;
    bool m_snapToRaster = true;
    bool m_snapping = false;
    QString m_caption;
};

class TQORStdCheckBox : public QCheckBox, public vcl::Control, public QORLookFronts
{
    Q_OBJECT
public:
    explicit TQORStdCheckBox(QWidget *owner = nullptr);
};

class TQORStdMemo : public QPlainTextEdit, public vcl::Control, public QORLookFronts
{
    Q_OBJECT
public:
    explicit TQORStdMemo(QWidget *owner = nullptr);
    // A memo takes Enter for a new line unless it is read-only.
    bool wantsKey(const vcl::KeyStroke &stroke) const override;
};

class TQORStdScrollBox : public QScrollArea, public vcl::Control, public QORLookFronts
{
    Q_OBJECT
public:
    explicit TQORStdScrollBox(QWidget *owner = nullptr);

    vcl::Event<void(QObject *sender)> OnVScroll{this};
    vcl::Event<void(QObject *sender)> OnHScroll{this};

protected:
    void wheelEvent(QWheelEvent *event) override;
};

class TQORStdListBox : public QListWidget, public vcl::Control, public QORLookFronts
{
    Q_OBJECT
public:
    explicit TQORStdListBox(QWidget *owner = nullptr);
};
