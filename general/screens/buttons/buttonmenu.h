// The button menu: a scrolling column of CCG buttons built from a collection of items. Headline items give
// wide, disabled title bars, menu items clickable buttons; every change of the items or of a layout setting
// rebuilds the buttons (reusing the ones that exist). The menu reports its buttons' clicks, focus changes, keys
// and mouse events as its own events with the button's index and name; a button that gets the focus is
// scrolled into view. TQORStdButtonMenu takes its fonts and highlight colour from the user's look settings.
//
// Filling a menu at run time (the set-up wizard's medium page):
//
//     menu->BeginUpdate();
//     menu->Buttons().Clear();
//     for (const Medium &m : media) {
//         TBtnCollectionItem *item = menu->Buttons().Add();
//         item->setButtonName(m.code);
//         item->setLeftCaption(m.caption);
//         item->setButtonType(btMenuBtn);
//         item->setEnabled(true);
//     }
//     menu->EndUpdate();                     // one rebuild
//     menu->OnClick = [](QObject *, int index, const QString &name) { ... };
#pragma once

#include "general/foundation/font.h"
#include "general/foundation/qorcolor.h"
#include "general/foundation/qorfont.h"
#include "general/screens/buttons/pnlbtn.h"
#include "platform/vcl/control.h"

#include <QScrollBar>

#include <memory>
#include <vector>

enum TMenuBtnType : std::uint8_t { btHeadlineBtn, btMenuBtn };

class TBtnCollection;
class TButtonMenu;

class TBtnCollectionItem
{
public:
    // Index 0 starts as a disabled headline "Headline 0", any other as an enabled menu button "Button <i>".
    TBtnCollectionItem(TBtnCollection *collection, int index);

    int Index() const;
    QString ButtonName() const { return m_buttonName; }
    void setButtonName(const QString &name);
    QString LeftCaption() const { return m_leftCaption; }
    void setLeftCaption(const QString &caption);
    QString RightCaption() const { return m_rightCaption; }
    void setRightCaption(const QString &caption);
    QString ButtonHint() const { return m_buttonHint; }
    void setButtonHint(const QString &hint);
    // A headline is always disabled.
    TMenuBtnType ButtonType() const { return m_buttonType; }
    void setButtonType(TMenuBtnType type);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int Tag() const { return m_tag; }
    void setTag(int tag);
    const QImage &Glyph() const { return m_glyph; }
    void setGlyph(const QImage &glyph);

    // LeftCaption, else ButtonName, else the class name.
    QString DisplayName() const;
    void Assign(const TBtnCollectionItem &source);

private:
    void changed();

    TBtnCollection *m_collection;
    QString m_buttonName;
    QString m_leftCaption;
    QString m_rightCaption;
    QString m_buttonHint;
    TMenuBtnType m_buttonType = btMenuBtn;
    bool m_enabled = true;
    int m_tag = 0;
    QImage m_glyph;
};

class TBtnCollection
{
public:
    explicit TBtnCollection(TButtonMenu *menu) : m_menu(menu) {}
    Q_DISABLE_COPY(TBtnCollection)

    TButtonMenu *Owner() const { return m_menu; }
    int Count() const { return int(m_items.size()); }
    TBtnCollectionItem *Items(int index) const { return m_items.at(index).get(); }
    int IndexOf(const TBtnCollectionItem *item) const;

    TBtnCollectionItem *Add();
    void Delete(int index);
    void Clear();
    void Assign(const TBtnCollection &source);

    // Changes inside BeginUpdate ... EndUpdate rebuild the menu once, at the outermost EndUpdate.
    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }
    // An item or the list changed: the menu rebuilds unless an update is running.
    void Changed();

private:
    TButtonMenu *m_menu;
    std::vector<std::unique_ptr<TBtnCollectionItem>> m_items;
    int m_updateCount = 0;
};

class TButtonMenu : public QWidget, public vcl::Control
{
    Q_OBJECT
public:
    static constexpr int ScrollBarSize = 15;

    explicit TButtonMenu(QWidget *owner = nullptr);
    ~TButtonMenu() override;

    TBtnCollection &Buttons() { return *m_buttons; }
    void setButtons(const TBtnCollection &buttons);
    // The buttons, one per item, in item order.
    const QList<TCCGBtn *> &ButtonControls() const { return m_buttonControls; }

    int HeadlineHeight() const { return m_headlineHeight; }
    void setHeadlineHeight(int value);
    TAlignment HeadlineGlyphAlignment() const { return m_headlineGlyphAlignment; }
    void setHeadlineGlyphAlignment(TAlignment value);
    int HeadlineGlyphMargin() const { return m_headlineGlyphMargin; }
    void setHeadlineGlyphMargin(int value);
    TAlignment HeadlineLeftAlignment() const { return m_headlineLeftAlignment; }
    void setHeadlineLeftAlignment(TAlignment value);
    int HeadlineLeftMargin() const { return m_headlineLeftMargin; }
    void setHeadlineLeftMargin(int value);
    TAlignment HeadlineRightAlignment() const { return m_headlineRightAlignment; }
    void setHeadlineRightAlignment(TAlignment value);
    int HeadlineRightMargin() const { return m_headlineRightMargin; }
    void setHeadlineRightMargin(int value);
    int HeadlineOffset() const { return m_headlineOffset; }
    void setHeadlineOffset(int value);
    int ButtonHeight() const { return m_buttonHeight; }
    void setButtonHeight(int value);
    TAlignment ButtonGlyphAlignment() const { return m_buttonGlyphAlignment; }
    void setButtonGlyphAlignment(TAlignment value);
    int ButtonGlyphMargin() const { return m_buttonGlyphMargin; }
    void setButtonGlyphMargin(int value);
    TAlignment ButtonLeftAlignment() const { return m_buttonLeftAlignment; }
    void setButtonLeftAlignment(TAlignment value);
    int ButtonLeftMargin() const { return m_buttonLeftMargin; }
    void setButtonLeftMargin(int value);
    TAlignment ButtonRightAlignment() const { return m_buttonRightAlignment; }
    void setButtonRightAlignment(TAlignment value);
    int ButtonRightMargin() const { return m_buttonRightMargin; }
    void setButtonRightMargin(int value);
    int ButtonSpace() const { return m_buttonSpace; }
    void setButtonSpace(int value);
    TAlignment MenuHeadStyle() const { return m_menuHeadStyle; }
    void setMenuHeadStyle(TAlignment value);

    // Copying a font switches ParentFont off.
    const TFont &HeadlineFont() const { return m_headlineFont; }
    void setHeadlineFont(const TFont &font);
    const TFont &ButtonFont() const { return m_buttonFont; }
    void setButtonFont(const TFont &font);
    virtual bool ParentFont() const { return m_parentFont; }
    virtual void setParentFont(bool on);

    bool FocusHighLight() const { return m_focusHighLight; }
    void setFocusHighLight(bool on) { m_focusHighLight = on; }
    TColor HighLightColor() const { return m_highLightColor; }
    void setHighLightColor(TColor color) { m_highLightColor = color; }
    bool HideSelection() const { return m_hideSelection; }
    void setHideSelection(bool on) { m_hideSelection = on; }
    // The menu buttons take the menu's tab stop and hint setting.
    bool TabStop() const { return m_tabStop; }
    void setTabStop(bool on);
    bool ShowHint() const { return m_showHint; }
    void setShowHint(bool on);

    int EnteredIndex() const { return m_enteredIndex; }
    QString EnteredName() const { return m_enteredName; }
    int ExitedIndex() const { return m_exitedIndex; }
    QString ExitedName() const { return m_exitedName; }

    // The height of all buttons and headlines with the space between them.
    int ContentHeight() const;
    // The scroll range: the content height while the menu is lower than its content, else 0.
    int VertRange() const { return m_vertRange; }
    int VertPosition() const { return m_scrollBar->value(); }
    void setVertPosition(int position);
    QScrollBar *VertScrollBar() const { return m_scrollBar; }

    virtual void BeginUpdate();
    virtual void EndUpdate();
    // Focuses the first button of that name (without regard to case) that can take the focus.
    virtual void SelectButton(const QString &name);
    virtual void Rebuild();
    // Gives the focus to the first button that can take it; the menu itself never keeps the focus.
    void SetFocus();

    // An item at this index exists and is a headline.
    bool IsHeadline(int index) const;

    vcl::Event<void(QObject *sender, int buttonIndex, const QString &buttonName)> OnClick{this};
    vcl::Event<void(QObject *sender, int buttonIndex, const QString &buttonName)> OnEnter{this};
    vcl::Event<void(QObject *sender, int buttonIndex, const QString &buttonName)> OnExit{this};
    vcl::Event<void(QObject *sender, int buttonIndex, const QString &buttonName, int &key, vcl::ShiftState shift)>
        OnKeyDown{this};
    vcl::Event<void(QObject *sender, int buttonIndex, const QString &buttonName, int &key, vcl::ShiftState shift)>
        OnKeyUp{this};
    vcl::Event<void(QObject *sender, int buttonIndex, const QString &buttonName, QChar &key)> OnKeyPress{this};
    vcl::Event<void(QObject *sender, int buttonIndex, const QString &buttonName, Qt::MouseButton button,
                    vcl::ShiftState shift, int x, int y)>
        OnMouseDown{this};
    vcl::Event<void(QObject *sender, int buttonIndex, const QString &buttonName, Qt::MouseButton button,
                    vcl::ShiftState shift, int x, int y)>
        OnMouseUp{this};
    vcl::Event<void(QObject *sender, int buttonIndex, const QString &buttonName, vcl::ShiftState shift, int x, int y)>
        OnMouseMove{this};

protected:
    virtual void ButtonClick(int index, const QString &name);
    virtual void ButtonEnter(int index, const QString &name);
    virtual void ButtonExit(int index, const QString &name);
    virtual void ButtonKeyDown(int index, const QString &name, int &key, vcl::ShiftState shift);
    virtual void ButtonKeyPress(int index, const QString &name, QChar &key);
    virtual void ButtonKeyUp(int index, const QString &name, int &key, vcl::ShiftState shift);
    virtual void ButtonMouseDown(int index, const QString &name, Qt::MouseButton button, vcl::ShiftState shift, int x,
                                 int y);
    virtual void ButtonMouseMove(int index, const QString &name, vcl::ShiftState shift, int x, int y);
    virtual void ButtonMouseUp(int index, const QString &name, Qt::MouseButton button, vcl::ShiftState shift, int x,
                               int y);

    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QString nameOf(int index) const;
    void bind(TCCGBtn *button);
    // Scrolls the least that shows the whole button (its top edge when it is higher than the menu).
    void scrollInView(const QWidget *button);
    void buttonEnter(TCCGBtn *button);
    void buttonExit(TCCGBtn *button);
    template <typename T> void store(T &field, T value);

    std::unique_ptr<TBtnCollection> m_buttons;
    int m_headlineHeight = 30;
    TAlignment m_headlineGlyphAlignment = taLeftJustify;
    int m_headlineGlyphMargin = 10;
    TAlignment m_headlineLeftAlignment = taLeftJustify;
    int m_headlineLeftMargin = 30;
    TAlignment m_headlineRightAlignment = taRightJustify;
    int m_headlineRightMargin = 15;
    TFont m_headlineFont;
    int m_headlineOffset = 20;
    int m_buttonHeight = 25;
    TAlignment m_buttonGlyphAlignment = taLeftJustify;
    int m_buttonGlyphMargin = 10;
    TAlignment m_buttonLeftAlignment = taLeftJustify;
    int m_buttonLeftMargin = 30;
    TAlignment m_buttonRightAlignment = taRightJustify;
    int m_buttonRightMargin = 15;
    TFont m_buttonFont;
    int m_buttonSpace = 0;
    TAlignment m_menuHeadStyle = taRightJustify;
    QList<TCCGBtn *> m_buttonControls;
    int m_enteredIndex = -1;
    QString m_enteredName;
    bool m_focusHighLight = false;
    TColor m_highLightColor = clBlack;
    int m_updateCount = 0;
    int m_rebuildCount = 0;
    QString m_exitedName;
    int m_exitedIndex = -1;
    bool m_hideSelection = true;
    bool m_parentFont = true;
    bool m_tabStop = true;
    bool m_showHint = false;
    int m_vertRange = 0;
    QWidget *m_client = nullptr;
    QScrollBar *m_scrollBar = nullptr;
};

class TQORStdButtonMenu : public TButtonMenu
{
    Q_OBJECT
public:
    explicit TQORStdButtonMenu(QWidget *owner = nullptr);
    ~TQORStdButtonMenu() override;

    // The fronts over the menu's highlight colour and fonts (sctHervorhebungV; the headline font
    // sctHervorhebungV / sfnDefaultProp / sfsLarge, the button font sctAnzeigeV / sfnDefaultProp / sfsMedium).
    // Writing through a front rebuilds the buttons; assigning copies into the front.
    TQORStdColor &HighLightColorFront() { return *m_highLightFront; }
    TQORStdFont &HeadlineFontFront() { return *m_headlineFront; }
    TQORStdFont &ButtonFontFront() { return *m_buttonFront; }

    // The look settings decide the fonts: ParentFont stays false. Setting it true at design time shows a
    // message box that says so.
    bool ParentFont() const override { return false; }
    void setParentFont(bool on) override;

private:
    std::unique_ptr<TQORStdColor> m_highLightFront;
    std::unique_ptr<TQORStdFont> m_headlineFront;
    std::unique_ptr<TQORStdFont> m_buttonFront;
};
