// A field without widgets for the input-mask engine's tests: the window text and selection are plain values,
// every call the engine makes is recorded, and beeps, boxes and messages are counted.
#pragma once

#include "general/foundation/datetime.h"
#include "general/foundation/format.h"
#include "general/foundation/qorinfo.h"
#include "general/screens/maskkern/maskkern.h"
#include "platform/vcl/system.h"
#include "tests/general/foundation/scriptedpresenter.h"

#include <gtest/gtest.h>

#include <memory>

namespace maskkern_test {

// Counts beeps and records the plain boxes of the platform layer.
class BeepCounter : public vcl::Presenter
{
public:
    BeepCounter() { vcl::setPresenter(this); }
    ~BeepCounter() override { vcl::setPresenter(nullptr); }
    int messageBox(QWidget *, const QString &text, const QString &, int) override
    {
        boxes.push_back(text);
        return vcl::Id::Ok;
    }
    void beep(vcl::BeepKind kind) override
    {
        ++beeps;
        if (kind == vcl::BeepKind::Error)
            ++errorSounds;
    }
    int beeps = 0;
    int errorSounds = 0;
    QStringList boxes;
};

class FakeField final : public MaskField
{
public:
    // The engine asks its field at creation, so it is made once every member has its value.
    FakeField() { kern = std::make_unique<TMaskKern>(*this); }

    // IQVMaskKernSupport.
    TComponentState GetComponentState() override { return state; }
    QString GetEditText() override { return text; }
    void SetEditText(const QString &t) override
    {
        if (t == text)
            return;
        text = t;
        clampSelection();
        kern->CheckCursor();
    }
    void FocusNextControl() override { ++focusNext; }
    void FocusPrevControl() override { ++focusPrev; }
    void GetSel(std::int32_t &start, std::int32_t &stop) override
    {
        start = selStart;
        stop = selEnd;
    }
    void InheritedKeyDown(std::uint16_t &, vcl::ShiftState) override { ++keyDownEvents; }
    void InheritedKeyUp(std::uint16_t &, vcl::ShiftState) override { ++keyUpEvents; }
    void InheritedKeyPress(QChar &) override { ++keyPressEvents; }
    std::int32_t GetMaxLength() override { return maxLength; }
    void SetMaxLength(std::int32_t value) override { maxLength = value; }
    bool CanModify() override { return !readOnly; }
    std::int32_t GetSavedSelStart() override { return savedSelStart; }
    void SetSavedSelStart(std::int32_t value) override { savedSelStart = value; }
    void SaveSelStart() override { savedSelStart = selStart; }
    void SetSel(std::int32_t start, std::int32_t stop) override
    {
        if (start == -1 && stop == -1)
            return;
        backward = start > stop;
        selStart = std::min(start, stop);
        selEnd = std::max(start, stop);
        clampSelection();
    }
    QString GetText() override { return kern->GetText(); }
    void SetText(const QString &t) override { kern->SetText(t); }
    void InheritedSetText(const QString &t) override { text = t; }

    // MaskField.
    Kind fieldKind() override { return kind; }
    bool hasPasswordChar() override { return password; }
    QString componentName() override { return name; }
    QString formName() override { return form; }
    bool isOnPropertiesDialog() override { return false; }
    bool isInstantValidationOff() override { return false; }
    bool isVisibleAndEnabled() override { return true; }
    bool autoSelect() override { return selectsAllOnEnter; }
    ComboStyle comboStyle() override { return style; }
    QStringList comboItems() override { return items; }
    void setComboItemIndex(int index) override { itemIndex = index; }
    std::int32_t myStringVglLaenge() override { return vglLaenge; }
    bool setActiveControl() override
    {
        ++focused;
        return true;
    }
    bool isActiveControl() override { return true; }
    bool hasKeyboardFocus() override { return true; }
    void writeWindowText(const QString &t) override
    {
        text = t;
        clampSelection();
    }
    void notifyTextChanged() override { ++changes; }
    std::optional<QString> clipboardText() override { return clipboard; }
    bool setClipboardText(const QString &t) override
    {
        clipboard = t;
        return true;
    }
    std::uint32_t fieldColor() override { return color; }
    void setFieldColor(std::uint32_t c) override { color = c; }
    std::uint32_t highlightColor() override { return 0x00FFFF; }
    int focusFrameMode() override { return 1; }
    void showFocusFrame(std::uint32_t) override { frameShown = true; }
    void freeFocusFrame() override { frameShown = false; }
    void repositionFocusFrame() override {}
    void openCalendar() override { ++calendars; }
    void openCalculator() override { ++calculators; }
    bool showPopupMenu() override
    {
        kern->BuildPopupMenu();
        ++popups;
        return true;
    }
    bool hasOwnPopupMenu() override { return false; }
    bool showOwnPopupMenu() override { return false; }
    bool openPropertiesDialog() override { return false; }
    // The control's own handling: a press puts the caret under the pointer, a release selects what was dragged.
    void inheritedMouseMessage(MouseMessage message, int x, int) override
    {
        const int position = std::min<int>(positionAtX(x), int(text.size()));
        if (message == MouseMessage::LeftDown) {
            pressPosition = position;
            select(position, position);
        } else if (message == MouseMessage::LeftUp) {
            select(std::min(pressPosition, position), std::max(pressPosition, position));
        }
    }
    static int positionAtX(int x) { return x / 8; }
    int xOfPosition(int position) override { return position * 8; }
    void fireDoubleClick() override {}
    std::uint32_t doubleClickTime() override { return 400; }
    std::optional<bool> callMyValidate() override { return myValidate; }
    QWidget *anchorWidget() override { return nullptr; }
    QWidget *anchorForm() override { return nullptr; }
    std::vector<MaskField *> formFields() override { return siblings; }
    TMaskKern *maskKern() override { return kern.get(); }

    // Helpers.
    void select(int start, int end)
    {
        selStart = start;
        selEnd = end;
        backward = false;
    }
    void type(const QString &chars)
    {
        for (QChar c : chars) {
            QChar key = c;
            kern->KeyPress(key);
        }
    }
    void press(std::uint16_t key, vcl::ShiftState shift = {})
    {
        kern->KeyDown(key, shift);
        kern->KeyUp(key, shift);
    }
    // A mask field of `mask` holding `edit`.
    void setUp(const QString &mask, const QString &edit)
    {
        kern->SetEditMask(mask);
        text = edit;
    }

    std::unique_ptr<TMaskKern> kern;
    TComponentState state = 0;
    QString text;
    int selStart = 0;
    int selEnd = 0;
    bool backward = false;
    std::int32_t maxLength = 0;
    bool readOnly = false;
    std::int32_t savedSelStart = 0;
    Kind kind = Kind::MaskEdit;
    ComboStyle style = ComboStyle::DropDown;
    QStringList items;
    int itemIndex = -1;
    std::int32_t vglLaenge = 0;
    bool password = false;
    bool selectsAllOnEnter = true;
    QString name = QStringLiteral("Feld");
    QString form = QStringLiteral("FrmTest");
    std::optional<QString> clipboard;
    std::optional<bool> myValidate;
    std::uint32_t color = 0xFFFFFF;
    bool frameShown = false;
    std::vector<MaskField *> siblings;
    int focusNext = 0, focusPrev = 0, keyDownEvents = 0, keyUpEvents = 0, keyPressEvents = 0, changes = 0;
    int focused = 0, calendars = 0, calculators = 0, popups = 0;
    int pressPosition = 0;

private:
    void clampSelection()
    {
        selStart = std::min<int>(selStart, int(text.size()));
        selEnd = std::min<int>(selEnd, int(text.size()));
    }
};

// German separators for every engine test, restored afterwards, and a counted beep.
class MaskKernTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = formatSettings();
        formatSettings().DecimalSeparator = u',';
        formatSettings().ThousandSeparator = u'.';
        formatSettings().DateSeparator = u'.';
        formatSettings().TimeSeparator = u':';
    }
    void TearDown() override { formatSettings() = m_saved; }

    BeepCounter sound;

private:
    FormatSettings m_saved;
};

} // namespace maskkern_test
