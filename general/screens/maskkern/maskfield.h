// What the input-mask engine needs of its field beyond IQVMaskKernSupport: the field's class and state, its
// form, focus, clipboard, colour and focus frame, its pop-ups and events. The mask edit and the mask combo
// implement it over their widgets; the engine's tests implement it over plain strings.
#pragma once

#include "general/screens/maskkern/maskkernintf.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class QWidget;
class TMaskKern;

// Selections: GetSel reports start <= stop. SetSel(start, stop) with start <= stop selects [start, stop) with the
// caret at stop; with start > stop it selects [stop, start) with the caret at stop (a backward selection).
class MaskField : public IQVMaskKernSupport
{
public:
    enum class Kind { MaskEdit, MaskCombo, Other };
    enum class ComboStyle { Simple, DropDown, DropDownList };
    // The window messages that a field hands to its engine (TMaskKern::HandleMessage). NcRightDown is a
    // right-button press in the non-client area of a mask combo; Other stands for anything else.
    enum class MouseMessage { LeftDown, LeftUp, LeftDoubleClick, RightUp, NcRightDown, Cut, Copy, Paste, Other };

    // The field's class and settings.
    virtual Kind fieldKind() = 0;
    virtual bool hasPasswordChar() = 0;
    virtual QString componentName() = 0;
    virtual QString formName() = 0;            // empty when the field has no form
    virtual bool isOnPropertiesDialog() = 0;   // the field's form is the field-properties dialog
    virtual bool isInstantValidationOff() = 0; // the field's form switched its instant validation off
    virtual bool isVisibleAndEnabled() = 0;
    virtual bool autoSelect() = 0; // a mask edit selects all on entering

    // Mask combos only.
    virtual ComboStyle comboStyle() { return ComboStyle::DropDown; }
    virtual bool isDroppedDown() { return false; }
    virtual QStringList comboItems() { return {}; }
    virtual void setComboItemIndex(int /*index*/) {}
    virtual std::int32_t myStringVglLaenge() { return 0; }

    // Focus: setActiveControl focuses the field (false when it cannot); isActiveControl asks its form.
    virtual bool setActiveControl() = 0;
    virtual bool isActiveControl() = 0;
    virtual bool hasKeyboardFocus() = 0;

    // The window text written directly (no check, no caret rule), and the field's change notification.
    virtual void writeWindowText(const QString &text) = 0;
    virtual void notifyTextChanged() = 0;

    // Clipboard text; false/nullopt when the clipboard fails.
    virtual std::optional<QString> clipboardText() = 0;
    virtual bool setClipboardText(const QString &text) = 0;

    // Colour (platform colour values), highlight and the focus frame.
    virtual std::uint32_t fieldColor() = 0;
    virtual void setFieldColor(std::uint32_t color) = 0;
    virtual std::uint32_t highlightColor() = 0;
    virtual int focusFrameMode() = 0;
    virtual void showFocusFrame(std::uint32_t color) = 0;
    virtual void freeFocusFrame() = 0;
    virtual void repositionFocusFrame() = 0;

    // Pop-ups. The calendar and the calculator write a confirmed value back through TMaskKern::SetText;
    // showPopupMenu opens the engine's menu at the field's top right corner (before it opens, the host
    // calls TMaskKern::BuildPopupMenu); the field's own popup menu opens there too.
    virtual void openCalendar() = 0;
    virtual void openCalculator() = 0;
    virtual bool showPopupMenu() = 0;
    virtual bool hasOwnPopupMenu() = 0;
    virtual bool showOwnPopupMenu() = 0;
    virtual bool openPropertiesDialog() = 0; // true when confirmed

    // Mouse: the control's standard handling of a message, the x coordinate of a text position, the
    // double-click event and the system's double-click time in ms.
    virtual void inheritedMouseMessage(MouseMessage message, int x, int y) = 0;
    virtual int xOfPosition(int position) = 0;
    virtual void fireDoubleClick() = 0;
    virtual std::uint32_t doubleClickTime() = 0;

    // OnMyValidate of a TQOREdit or TQORComboBox (true when unassigned); nullopt for classes without the
    // event, which the validation counts as passed.
    virtual std::optional<bool> callMyValidate() = 0;
    // The window that anchors messages (may be null) and the form it belongs to.
    virtual QWidget *anchorWidget() = 0;
    virtual QWidget *anchorForm() = 0;
    // The other mask edits and mask combos of the field's form, and this field's engine.
    virtual std::vector<MaskField *> formFields() = 0;
    virtual TMaskKern *maskKern() = 0;

protected:
    ~MaskField() = default;
};
