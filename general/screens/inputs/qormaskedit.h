// The hosts of the input-mask engine: the mask edit (a single-line edit) and the mask combo (a lean combo).
// Each owns one TMaskKern for its whole life, hands it every key, mouse, focus, enter and exit event, lends
// it the window through MaskField (IQVMaskKernSupport and the rest) and forwards IMaskKernProperties to it,
// so code holding either the engine or the field reaches the settings one way.
//
// The engine does all the editing: the line edit's own key editing never sees a stroke (the key router hands
// keys to keyDown/keyPress/keyUp, which go to the engine), and Qt's input masks are not used. The published
// settings live in the engine; the interface getters and setters (GetEditMask, SetmyFeldTyp ...) are the
// properties. Text is GetText()/SetText() (the value as the engine gives it); QLineEdit::text() is the raw
// window text with literals and blanks. A maximum length of 0 means no limit.
//
// Leaving a field: canExit() runs the engine's instant check; a refusal keeps the focus (the layer sends no
// exit and no enter elsewhere) and gives back the colour saved on entering.
#pragma once

#include "general/foundation/qorcolor.h"
#include "general/screens/focusbevel.h"
#include "general/screens/inputs/leancombo.h"
#include "general/screens/maskkern/maskkern.h"
#include "platform/vcl/control.h"
#include "platform/vcl/event.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include <memory>

// What both hosts share: the engine, the window's maximum length and saved caret, the highlight colour and
// the focus frame, and the MaskField answers that only need a line edit.
class QORMaskHost : public MaskField, public IMaskKernProperties, public IFocusBevelField
{
public:
    QORMaskHost(const QORMaskHost &) = delete;
    QORMaskHost &operator=(const QORMaskHost &) = delete;

    TMaskKern *maskKern() override { return m_kern.get(); }
    TMaskKern &kern() const { return *m_kern; }

    // --- settings kept in the engine
    bool FocusHighLight() const { return m_kern->FocusHighLight; }
    void setFocusHighLight(bool on) { m_kern->FocusHighLight = on; }
    bool myAutoExit() const { return m_kern->myAutoExit; }
    void setMyAutoExit(bool on) { m_kern->myAutoExit = on; }
    bool myPflichtfeld() const { return m_kern->myPflichtfeld; }
    void setMyPflichtfeld(bool on) { m_kern->myPflichtfeld = on; }
    TQORInstantValidateTyp myInstantValidateTyp() const { return m_kern->myInstantValidateTyp; }
    void setMyInstantValidateTyp(TQORInstantValidateTyp typ) { m_kern->myInstantValidateTyp = typ; }
    TMyProhibitUserChangeFlags MyProhibitUserChangeFlags() const { return m_kern->MyProhibitUserChangeFlags; }
    void setMyProhibitUserChangeFlags(TMyProhibitUserChangeFlags flags) { m_kern->MyProhibitUserChangeFlags = flags; }
    QString myMenuEintragF2Spezial() const { return m_kern->myMenuEintragF2Spezial; }
    void setMyMenuEintragF2Spezial(const QString &caption) { m_kern->myMenuEintragF2Spezial = caption; }
    QString myFeldBez() const { return m_kern->myFeldBez; }
    void setMyFeldBez(const QString &text) { m_kern->myFeldBez = text; }
    void setOnF2Spezial(std::function<void(MaskField &)> handler) { m_kern->OnF2Spezial = std::move(handler); }
    TQORStdColor &HighlightColor() { return *m_highlightFront; }
    QPointer<TQORFocusBevel> &focusBevel() { return m_bevel; }

    // Checks the field's value; with callEvent the field's own check runs too.
    virtual bool Validate(bool checkContent, bool callEvent) { return m_kern->Validate(checkContent, callEvent); }
    virtual void SelectNextField() = 0;
    virtual void SelectPrevField() = 0;

    // --- IQVMaskKernSupport
    TComponentState GetComponentState() override;
    QString GetEditText() override { return m_edit->text(); }
    void SetEditText(const QString &text) override;
    void FocusNextControl() override { SelectNextField(); }
    void FocusPrevControl() override { SelectPrevField(); }
    std::int32_t GetMaxLength() override { return m_maxLength; }
    void SetMaxLength(std::int32_t value) override;
    std::int32_t GetSavedSelStart() override { return m_savedSelStart; }
    void SetSavedSelStart(std::int32_t value) override { m_savedSelStart = value; }
    void SaveSelStart() override;
    QString GetText() override { return m_kern->GetText(); }
    void SetText(const QString &text) override { m_kern->SetText(text); }

    // --- IMaskKernProperties, forwarded to the engine
    QString GetEditMask() override { return m_kern->GetEditMask(); }
    void SetEditMask(const QString &value) override { m_kern->SetEditMask(value); }
    QString GetEditMask_Alphabet1() override { return m_kern->GetEditMask_Alphabet1(); }
    void SetEditMask_Alphabet1(const QString &value) override { m_kern->SetEditMask_Alphabet1(value); }
    QString GetEditMask_Alphabet2() override { return m_kern->GetEditMask_Alphabet2(); }
    void SetEditMask_Alphabet2(const QString &value) override { m_kern->SetEditMask_Alphabet2(value); }
    QString GetEditMask_Alphabet3() override { return m_kern->GetEditMask_Alphabet3(); }
    void SetEditMask_Alphabet3(const QString &value) override { m_kern->SetEditMask_Alphabet3(value); }
    std::int32_t MaxLength() { return m_kern->GetMaxLength(); }
    void setMaxLengthProperty(std::int32_t value) { m_kern->SetMaxLength(value); }
    TQORFeldTyp GetmyFeldTyp() override { return m_kern->GetmyFeldTyp(); }
    void SetmyFeldTyp(TQORFeldTyp value) override { m_kern->SetmyFeldTyp(value); }
    long double GetmyMin() override { return m_kern->GetmyMin(); }
    void SetmyMin(long double value) override { m_kern->SetmyMin(value); }
    long double GetmyMax() override { return m_kern->GetmyMax(); }
    void SetmyMax(long double value) override { m_kern->SetmyMax(value); }
    TMyNumFlags GetmyNumFlags() override { return m_kern->GetmyNumFlags(); }
    void SetmyNumFlags(TMyNumFlags value) override { m_kern->SetmyNumFlags(value); }
    std::int32_t GetmyNumLaenge() override { return m_kern->GetmyNumLaenge(); }
    void SetmyNumLaenge(std::int32_t value) override { m_kern->SetmyNumLaenge(value); }
    long double GetmyNumLeerWert() override { return m_kern->GetmyNumLeerWert(); }
    void SetmyNumLeerWert(long double value) override { m_kern->SetmyNumLeerWert(value); }
    std::int32_t GetmyNumNachkomma() override { return m_kern->GetmyNumNachkomma(); }
    void SetmyNumNachkomma(std::int32_t value) override { m_kern->SetmyNumNachkomma(value); }
    TOverwriteInsertToggle GetMyOverwriteInsertToggle() override { return m_kern->GetMyOverwriteInsertToggle(); }
    void SetMyOverwriteInsertToggle(TOverwriteInsertToggle value) override
    {
        m_kern->SetMyOverwriteInsertToggle(value);
    }
    std::int32_t GetmyStringMindestLaenge() override { return m_kern->GetmyStringMindestLaenge(); }
    void SetmyStringMindestLaenge(std::int32_t value) override { m_kern->SetmyStringMindestLaenge(value); }
    std::int16_t GetOnEnterSelStart() override { return m_kern->GetOnEnterSelStart(); }
    void SetOnEnterSelStart(std::int16_t value) override { m_kern->SetOnEnterSelStart(value); }
    std::int16_t GetOnEnterSelLength() override { return m_kern->GetOnEnterSelLength(); }
    void SetOnEnterSelLength(std::int16_t value) override { m_kern->SetOnEnterSelLength(value); }
    void FeldTypGeaendert() override { m_kern->FeldTypGeaendert(); }
    void NumLaengeGeaendert() override { m_kern->NumLaengeGeaendert(); }
    void NachkommaGeaendert() override { m_kern->NachkommaGeaendert(); }
    bool NumFlagsGeaendert(TMyNumFlags oldFlags) override { return m_kern->NumFlagsGeaendert(oldFlags); }
    void StringMindestLaengeGeaendert() override { m_kern->StringMindestLaengeGeaendert(); }
    void MinGeaendert() override { m_kern->MinGeaendert(); }
    void MaxGeaendert() override { m_kern->MaxGeaendert(); }

    // --- MaskField answers shared by both hosts
    bool hasPasswordChar() override { return m_edit->echoMode() != QLineEdit::Normal; }
    QString componentName() override { return m_edit->objectName(); }
    QString formName() override;
    bool isOnPropertiesDialog() override;
    bool isInstantValidationOff() override;
    bool isVisibleAndEnabled() override { return m_edit->isVisible() && m_edit->isEnabled(); }
    bool setActiveControl() override;
    bool isActiveControl() override;
    bool hasKeyboardFocus() override { return m_edit->hasFocus(); }
    std::optional<QString> clipboardText() override;
    bool setClipboardText(const QString &text) override;
    std::uint32_t fieldColor() override;
    void setFieldColor(std::uint32_t color) override;
    std::uint32_t highlightColor() override { return std::uint32_t(m_highlightColor); }
    int focusFrameMode() override;
    void showFocusFrame(std::uint32_t color) override;
    void freeFocusFrame() override { FreeFocusBevel(m_bevel); }
    void repositionFocusFrame() override;
    void openCalendar() override;
    void openCalculator() override;
    bool showPopupMenu() override;
    bool hasOwnPopupMenu() override { return m_ownPopupMenu != nullptr; }
    bool showOwnPopupMenu() override;
    bool openPropertiesDialog() override;
    int xOfPosition(int position) override;
    void fireDoubleClick() override;
    std::uint32_t doubleClickTime() override;
    std::optional<bool> callMyValidate() override { return std::nullopt; }
    QWidget *anchorWidget() override { return m_edit; }
    QWidget *anchorForm() override { return m_edit->window(); }
    std::vector<MaskField *> formFields() override;
    void notifyTextChanged() override;

    // --- IFocusBevelField
    bool focusBevelOverwriting() const override { return !m_kern->insertMode(); }
    bool focusBevelAutoComplete() const override { return m_kern->myNumFlags.contains(mnfAutoComplete); }
    bool focusBevelArrowKeys() const override;
    Spin focusBevelSpin() const override;
    void focusBevelStep(bool up) override;
    HintFacts focusBevelHintFacts() const override;
    bool focusBevelHasPopup() const override { return true; }
    void focusBevelPopup(const QPoint &globalPos) override;

    // The field's own menu (none by default), opened from the engine's menu entry "&Zusatzmenü".
    void setOwnPopupMenu(QMenu *menu) { m_ownPopupMenu = menu; }

    vcl::Event<void(QObject *sender)> OnEnter;
    vcl::Event<void(QObject *sender)> OnExit;
    vcl::Event<void(QObject *sender)> OnDblClick;
    vcl::Event<void(QObject *sender, int &key, vcl::ShiftState shift)> OnKeyUp;

protected:
    explicit QORMaskHost(QLineEdit *edit);
    ~QORMaskHost();
    // Creates the engine once the host is whole enough to answer it.
    void createKern();
    void destroyKern();

    // Whether events go to the engine now (not while the screen is being loaded).
    bool routesToKern() const;
    // The window text written without the field's change handling; the selection is kept where it can be.
    void writeTextKeepingSelection(const QString &text);
    // The change handling of the field: the engine's text rule, then the host's change event.
    virtual void hostTextChanged() = 0;
    // Called from the hosts' Qt and vcl overrides.
    void hostKeyDown(int &vk, vcl::ShiftState shift);
    void hostKeyPress(QChar &ch);
    void hostKeyUp(int &vk, vcl::ShiftState shift);
    void hostEnter(QObject *sender);
    bool hostCanExit();
    void hostExit(QObject *sender);
    void hostFinalExit();
    void hostFocusIn();
    void hostFocusOut();
    bool hostMouse(QMouseEvent *event, MouseMessage message);
    void hostRightButtonUp();
    bool hostClipboardKey(QChar ch);
    // A key press that reached the widget itself (the key router left it to the widget).
    void hostUnroutedKey(QKeyEvent *event);

    QLineEdit *m_edit;
    bool m_quietText = false;
    bool m_destroying = false;
    QMouseEvent *m_currentMouse = nullptr;

private:
    std::unique_ptr<TMaskKern> m_kern;
    std::unique_ptr<TQORStdColor> m_highlightFront;
    TColor m_highlightColor = 0;
    QPointer<TQORFocusBevel> m_bevel;
    QPointer<QMenu> m_ownPopupMenu;
    std::int32_t m_maxLength = 0;
    std::int32_t m_savedSelStart = 0;
};

class TCustomQORMaskEdit : public QLineEdit, public vcl::Control, public QORMaskHost
{
    Q_OBJECT
public:
    explicit TCustomQORMaskEdit(QWidget *owner = nullptr);
    ~TCustomQORMaskEdit() override;

    // A mask edit selects its whole text on entering (the platform edit's AutoSelect, on by default).
    bool AutoSelect() const { return m_autoSelect; }
    void setAutoSelect(bool on) { m_autoSelect = on; }
    bool ReadOnly() const { return isReadOnly(); }
    void setReadOnly(bool on) { QLineEdit::setReadOnly(on); }
    // The password character: any character shows the text as stars.
    void setPasswordChar(QChar ch) { setEchoMode(ch.isNull() ? QLineEdit::Normal : QLineEdit::Password); }

    vcl::Event<void(QObject *sender)> OnChange{this};
    vcl::Event<void(QObject *sender, int &key, vcl::ShiftState shift)> OnKeyDown{this};
    vcl::Event<void(QObject *sender, QChar &key)> OnKeyPress{this};

    // --- IQVMaskKernSupport
    void GetSel(std::int32_t &start, std::int32_t &stop) override;
    void SetSel(std::int32_t start, std::int32_t stop) override;
    void InheritedKeyDown(std::uint16_t &key, vcl::ShiftState shift) override;
    void InheritedKeyUp(std::uint16_t &key, vcl::ShiftState shift) override;
    void InheritedKeyPress(QChar &key) override;
    bool CanModify() override { return !isReadOnly(); }
    void InheritedSetText(const QString &text) override { writeTextKeepingSelection(text); }

    // --- MaskField
    Kind fieldKind() override { return Kind::MaskEdit; }
    bool autoSelect() override { return m_autoSelect; }
    void writeWindowText(const QString &text) override;
    void inheritedMouseMessage(MouseMessage message, int x, int y) override;

    // --- vcl::Control
    void keyDown(int &vk, vcl::ShiftState shift) override { hostKeyDown(vk, shift); }
    void keyPress(QChar &ch) override { hostKeyPress(ch); }
    void keyUp(int &vk, vcl::ShiftState shift) override { hostKeyUp(vk, shift); }
    void enter() override { hostEnter(this); }
    bool canExit() override { return hostCanExit(); }
    void exit() override { hostExit(this); }
    void finalExit() override { hostFinalExit(); }

protected:
    // The change handling of the platform edit (OnChange); descendants add theirs.
    virtual void Change();
    void hostTextChanged() override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    bool m_autoSelect = true;
};

class TQORMaskEdit : public TCustomQORMaskEdit
{
    Q_OBJECT
public:
    using TCustomQORMaskEdit::TCustomQORMaskEdit;
    void SelectNextField() override { SelectNextTabControl(this); }
    void SelectPrevField() override { SelectPrevTabControl(this); }
};

class TCustomQORMaskCombo : public TCustomLeanCombo, public QORMaskHost
{
    Q_OBJECT
public:
    explicit TCustomQORMaskCombo(QWidget *owner = nullptr);
    ~TCustomQORMaskCombo() override;

    // The compare length of the combo's values (read by the field binding and the data area).
    std::int32_t myStringVglLaenge() override { return m_stringVglLaenge; }
    void setMyStringVglLaenge(std::int32_t length) { m_stringVglLaenge = length; }

    // --- IQVMaskKernSupport
    void GetSel(std::int32_t &start, std::int32_t &stop) override;
    void SetSel(std::int32_t start, std::int32_t stop) override;
    void SetEditText(const QString &text) override;
    void InheritedKeyDown(std::uint16_t &key, vcl::ShiftState shift) override;
    void InheritedKeyUp(std::uint16_t &key, vcl::ShiftState shift) override;
    void InheritedKeyPress(QChar &key) override;
    bool CanModify() override { return Style() == csDropDown || Style() == csSimple; }
    void InheritedSetText(const QString &text) override;

    // --- MaskField
    Kind fieldKind() override { return Kind::MaskCombo; }
    bool autoSelect() override { return true; }
    ComboStyle comboStyle() override;
    bool isDroppedDown() override { return DroppedDown(); }
    QStringList comboItems() override { return Items().Strings(); }
    void setComboItemIndex(int index) override { setItemIndex(index); }
    void writeWindowText(const QString &text) override;
    void inheritedMouseMessage(MouseMessage message, int x, int y) override;

    // --- vcl::Control
    void keyUp(int &vk, vcl::ShiftState shift) override { hostKeyUp(vk, shift); }
    void enter() override { hostEnter(this); }
    bool canExit() override { return hostCanExit(); }
    void exit() override { hostExit(this); }
    void finalExit() override { hostFinalExit(); }

protected:
    void KeyDown(int &key, vcl::ShiftState shift) override { hostKeyDown(key, shift); }
    void KeyPress(QChar &key) override { hostKeyPress(key); }
    void TextChanged() override;
    void hostTextChanged() override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // The text as a list-style combo writes it: the first item equal to it, else equal after trimming both.
    void writeComboText(const QString &text);

    std::int32_t m_stringVglLaenge = 0;
};

class TQORMaskCombo : public TCustomQORMaskCombo
{
    Q_OBJECT
public:
    using TCustomQORMaskCombo::TCustomQORMaskCombo;
    void SelectNextField() override { SelectNextTabControl(this); }
    void SelectPrevField() override { SelectPrevTabControl(this); }
};
