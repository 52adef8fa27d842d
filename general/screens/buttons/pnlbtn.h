// The panel button: a push button drawn entirely by the program that can hold child controls. It shows a
// caption label and a glyph as real children that it lays out itself, paints itself raised, flat or pressed,
// may be flat (raised only while the pointer is over it) or a toggle (Flip), has face colours of its own for
// the focused and the hovered state, and a shortcut that works from anywhere on its form.
//
// TCCGBtn adds a left and a right caption placed by alignment and margin, a glyph placed the same way and
// shortcuts derived from the captions; it is the button of the button menu.
//
// Form-wide shortcuts: every button registers itself with one application event filter. A key pressed in any
// control of a form is first offered to that form's buttons (the focused one excepted: it sees the key in its
// own key handling); the first button whose ShortCut matches is clicked and the key then goes its usual way.
// Alt with the accelerator of a button's label (the character after "&") clicks that button.
//
// Painted state. Handlers set WantedState; Repaint() makes it the PaintedState and moves the children by
// BevelWidth into psDown and back out of it.
//
//            MouseDown, space down (without Flip)
//     psUp  ---------------------------------------->  psDown
//           <----------------------------------------
//            MouseUp inside, space up, or MouseMove out
//            of the button while pressed (back in: psDown)
//
//     psUp  --- mouseLeave of a Flat button, not pressed ---->  psFlat
//           <-- mouseEnter of a Flat button ------------------
//
// With Flip each click toggles Up; the button stays psDown while Up is false.
#pragma once

#include "general/foundation/alignment.h"
#include "general/foundation/font.h"
#include "general/screens/buttons/btnglyph.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/button.h"

#include <QPointer>

#include <cstdint>

enum TPnlBtnPaintState : std::uint8_t { psUp, psFlat, psDown };
enum TShortCutShow : std::uint8_t { ssHidden, ssLeftCaption, ssRightCaption };
enum TAutoShortcut : std::uint8_t { asNone, asNoQual, asAlt };

// The transparent caption label of a panel button: sized to its text, "&x" shows x underlined and makes x the
// label's accelerator. While its button keeps it disabled it draws its text embossed.
class TPnlBtnLabel : public QWidget
{
    Q_OBJECT
public:
    explicit TPnlBtnLabel(QWidget *parent);

    QString text() const { return m_text; }
    void setText(const QString &text);
    TColor color() const { return m_color; }
    void setColor(TColor color);
    // The character after the first single "&", upper-cased (null when there is none).
    QChar accelerator() const;
    // Drawn as enabled or embossed, independent of Qt's enabled state (a disabled button may keep its
    // children looking enabled).
    bool enabledLook() const { return m_enabledLook; }
    void setEnabledLook(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitToText();

    QString m_text;
    TColor m_color = clWindowText;
    bool m_enabledLook = true;
};

class TCustomPnlBtn : public vcl::PushButton
{
    Q_OBJECT
public:
    explicit TCustomPnlBtn(QWidget *owner = nullptr);
    ~TCustomPnlBtn() override;

    // --- text (setCaption, not QAbstractButton::setText, updates the label)
    QString Caption() const { return text(); }
    void setCaption(const QString &caption);
    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // --- look
    TColor Color() const { return m_color; }
    void setColor(TColor color);
    TFont Font() const;
    using QWidget::setFont;
    void setFont(const TFont &font);
    int ColorOffset() const { return m_colorOffset; }
    void setColorOffset(int offset);
    int BevelWidth() const { return m_bevelWidth; }
    void setBevelWidth(int width);
    bool DefaultFrame() const { return m_defaultFrame; }
    void setDefaultFrame(bool on);
    bool FocusFrame() const { return m_focusFrame; }
    void setFocusFrame(bool on);
    bool DesignFrame() const { return m_designFrame; }
    void setDesignFrame(bool on) { m_designFrame = on; }
    bool DisableChildren() const { return m_disableChildren; }
    void setDisableChildren(bool on);
    bool FocusColors() const { return m_focusColors; }
    void setFocusColors(bool on);
    TColor FocusColor() const { return m_focusColor; }
    void setFocusColor(TColor color);
    TColor FocusColorCaption() const { return m_focusColorCaption; }
    void setFocusColorCaption(TColor color);
    bool MouseInColors() const { return m_mouseInColors; }
    void setMouseInColors(bool on);
    TColor MouseInColor() const { return m_mouseInColor; }
    void setMouseInColor(TColor color);
    TColor MouseInColorCaption() const { return m_mouseInColorCaption; }
    void setMouseInColorCaption(TColor color);
    bool MouseInFlat() const { return m_mouseInFlat; }
    void setMouseInFlat(bool on);
    // Shades derived from Color, FocusColor and MouseInColor (each component +/- ColorOffset, clamped).
    TColor LightColor() const { return m_lightColor; }
    TColor DarkColor() const { return m_darkColor; }
    TColor FocusLightColor() const { return m_focusLightColor; }
    TColor FocusDarkColor() const { return m_focusDarkColor; }
    TColor MouseInLightColor() const { return m_mouseInLightColor; }
    TColor MouseInDarkColor() const { return m_mouseInDarkColor; }

    // --- behaviour
    bool Flat() const { return m_flat; }
    void setFlat(bool on);
    bool Flip() const { return m_flip; }
    void setFlip(bool on);
    bool Up() const { return m_up; }
    void setUp(bool up);

    // --- contents
    const QImage &Glyph() const { return m_glyph->Bitmap(); }
    void setGlyph(const QImage &bitmap);
    int NumGlyphs() const { return m_glyph->NumGlyphs(); }
    void setNumGlyphs(int count);
    // 0 glyph left of the caption, 1 right of it, 2 above, 3 below.
    int ContentLayout() const { return m_contentLayout; }
    void setContentLayout(int layout);
    int ContentMargin() const { return m_contentMargin; }
    void setContentMargin(int margin);
    int ContentSpacing() const { return m_contentSpacing; }
    void setContentSpacing(int spacing);
    int ContentIndent() const { return m_contentIndent; }
    void setContentIndent(int indent);
    bool UseCaptionLabel() const { return m_useCaptionLabel; }
    void setUseCaptionLabel(bool on);

    // --- shortcut
    vcl::ShortCut ShortCut() const { return m_shortCut; }
    void setShortCut(vcl::ShortCut shortcut);
    bool ShowShortCutInCaption() const { return m_showShortCutInCaption; }
    void setShowShortCutInCaption(bool on);
    bool ShortCutExec() const { return m_shortCutExec; }
    void setShortCutExec(bool on) { m_shortCutExec = on; }

    // --- action link: caption, enabled state, visibility and shortcut come from the action; a click without
    // an OnClick handler executes it.
    vcl::Action *Action() const { return m_action; }
    void setAction(vcl::Action *action);

    // --- state
    bool Pressing() const { return m_pressing; }
    bool SpacePressing() const { return m_spacePressing; }
    bool MouseInside() const { return m_mouseInside; }
    bool DefaultLook() const { return m_defaultLook; }
    TPnlBtnPaintState WantedState() const { return m_wantedState; }
    TPnlBtnPaintState PaintedState() const { return m_paintedState; }

    TPnlBtnLabel *captionLabel() const { return m_captionLabel; }
    TBtnGlyph *glyph() const { return m_glyph; }

    // The standard caption of a dialog button kind (1 "OK" ... 10 "&Alles"); `caption` for other kinds.
    static QString GetDefaultCaption(int kind, const QString &caption);

    void Click() override;
    void setDefault(bool isDefault) override;
    // Draws as the active or default button.
    void SetButtonStyle(bool isDefault);

    // vcl::Control
    void keyDown(int &vk, vcl::ShiftState shift) override;
    void keyPress(QChar &ch) override;
    void keyUp(int &vk, vcl::ShiftState shift) override;
    void enter() override;
    void exit() override;

    // Offered a key stroke of another control of the form; true when it clicked the button.
    bool HandleFormShortCut(vcl::ShortCut shortcut);

    vcl::Event<void(QRect &captionRect, QRect &glyphRect)> OnArrange{this};
    vcl::Event<void(QObject *sender)> OnEnter{this};
    vcl::Event<void(QObject *sender)> OnExit{this};
    vcl::Event<void(QObject *sender, int &key, vcl::ShiftState shift)> OnKeyDown{this};
    vcl::Event<void(QObject *sender, QChar &key)> OnKeyPress{this};
    vcl::Event<void(QObject *sender, int &key, vcl::ShiftState shift)> OnKeyUp{this};
    vcl::Event<void(QObject *sender, Qt::MouseButton button, vcl::ShiftState shift, int x, int y)> OnMouseDown{this};
    vcl::Event<void(QObject *sender, vcl::ShiftState shift, int x, int y)> OnMouseMove{this};
    vcl::Event<void(QObject *sender, Qt::MouseButton button, vcl::ShiftState shift, int x, int y)> OnMouseUp{this};

protected:
    // Layout hook at the end of every layout; the base fires OnArrange.
    virtual void ArrangeContents(QRect &captionRect, QRect &glyphRect);
    virtual void PaintButton(QPainter &painter);
    virtual void PaintDown(QPainter &painter);
    virtual void PaintFlat(QPainter &painter);
    virtual void PaintUp(QPainter &painter);
    // Lets a child's mouse events reach the button (a click on a label is a click on the button).
    virtual void HookChildControl(QWidget *child);
    // The caption label's text from the button text and the shortcut; then layout and repaint.
    virtual void TextChanged();
    // The children take the button's font.
    virtual void FontChanged();
    // The caption colour went to the caption label; descendants pass it on to their own labels.
    virtual void CaptionColorChanged(TColor caption);

    virtual void MouseDown(Qt::MouseButton button, vcl::ShiftState shift, int x, int y);
    virtual void MouseMove(vcl::ShiftState shift, int x, int y);
    virtual void MouseUp(Qt::MouseButton button, vcl::ShiftState shift, int x, int y);

    void UpdateLayout();
    // Makes WantedState the painted state (moving the children by the bevel when it enters or leaves
    // psDown), gives the children the paint colours and schedules the paint.
    void Repaint();
    void UpdateHover();

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void childEvent(QChildEvent *event) override;

    struct PaintColors
    {
        TColor face, light, dark, caption;
    };
    PaintColors GetPaintColors() const;
    void updateChildrenEnabled();

private:
    void colorChanged();
    void mouseEnter();
    void mouseLeave();
    void frame(QPainter &painter, QRect &rect, int width, TColor topLeft, TColor bottomRight);
    void focusRect(QPainter &painter, const QRect &rect);
    // Mouse up or space up on the button: toggles or raises it, then clicks.
    void release(bool inside);

    TPnlBtnLabel *m_captionLabel = nullptr;
    TBtnGlyph *m_glyph = nullptr;
    QPointer<vcl::Action> m_action;
    int m_tag = 0;
    bool m_defaultLook = false;
    int m_contentIndent = -1;
    int m_bevelWidth = 1;
    TColor m_color = clBtnFace;
    TColor m_darkColor = clBlack;
    int m_colorOffset = 128;
    TColor m_lightColor = clWhite;
    bool m_defaultFrame = true;
    bool m_disableChildren = true;
    bool m_pressing = false;
    bool m_flat = false;
    bool m_designFrame = true;
    bool m_flip = false;
    bool m_focusFrame = true;
    bool m_focusColors = false;
    TColor m_focusColor = clBtnFace;
    TColor m_focusColorCaption = clWindowText;
    TColor m_focusDarkColor = clBlack;
    TColor m_focusLightColor = clWhite;
    int m_contentLayout = 0;
    int m_contentMargin = -1;
    bool m_mouseInFlat = false;
    bool m_mouseInColors = false;
    TColor m_mouseInColor = clBtnFace;
    TColor m_mouseInColorCaption = clWindowText;
    TColor m_mouseInDarkColor = clBlack;
    TColor m_mouseInLightColor = clWhite;
    bool m_mouseInside = false;
    TPnlBtnPaintState m_wantedState = psUp;
    bool m_spacePressing = false;
    vcl::ShortCut m_shortCut = 0;
    bool m_showShortCutInCaption = true;
    bool m_shortCutExec = true;
    bool m_useCaptionLabel = true;
    int m_contentSpacing = 4;
    bool m_up = true;
    TPnlBtnPaintState m_paintedState = psUp;
    enum class ClickSource { Other, Mouse, Space } m_clickSource = ClickSource::Other;
    bool m_layingOut = false;
};

class TCCGBtn : public TCustomPnlBtn
{
    Q_OBJECT
public:
    explicit TCCGBtn(QWidget *owner = nullptr);

    // Reads LeftCaption.
    QString Caption() const { return m_leftCaption; }
    QString LeftCaption() const { return m_leftCaption; }
    void setLeftCaption(const QString &caption);
    QString RightCaption() const { return m_rightCaption; }
    void setRightCaption(const QString &caption);
    TAlignment GlyphAlignment() const { return m_glyphAlignment; }
    void setGlyphAlignment(TAlignment alignment);
    int GlyphMargin() const { return m_glyphMargin; }
    void setGlyphMargin(int margin);
    TAlignment LeftAlignment() const { return m_leftAlignment; }
    void setLeftAlignment(TAlignment alignment);
    int LeftMargin() const { return m_leftMargin; }
    void setLeftMargin(int margin);
    TAlignment RightAlignment() const { return m_rightAlignment; }
    void setRightAlignment(TAlignment alignment);
    int RightMargin() const { return m_rightMargin; }
    void setRightMargin(int margin);
    TShortCutShow ShortCutShow() const { return m_shortCutShow; }
    void setShortCutShow(TShortCutShow show);
    TAutoShortcut AutoShortcut() const { return m_autoShortcut; }
    void setAutoShortcut(TAutoShortcut mode);

    // The shortcut the captions give (the character after the first "&" of LeftCaption, else its first
    // character, else the same of RightCaption) under AutoShortcut; 0 when there is none.
    vcl::ShortCut DeriveAutoShortcut() const;

    TPnlBtnLabel *leftLabel() const { return m_leftLabel; }
    TPnlBtnLabel *rightLabel() const { return m_rightLabel; }

protected:
    void ArrangeContents(QRect &captionRect, QRect &glyphRect) override;
    void TextChanged() override;
    void FontChanged() override;
    void CaptionColorChanged(TColor caption) override;

private:
    TAlignment m_glyphAlignment = taLeftJustify;
    int m_glyphMargin = 10;
    TAlignment m_leftAlignment = taLeftJustify;
    TPnlBtnLabel *m_leftLabel = nullptr;
    int m_leftMargin = 30;
    TAlignment m_rightAlignment = taRightJustify;
    TPnlBtnLabel *m_rightLabel = nullptr;
    int m_rightMargin = 10;
    TShortCutShow m_shortCutShow = ssHidden;
    TAutoShortcut m_autoShortcut = asNone;
    QString m_leftCaption;
    QString m_rightCaption;
};
