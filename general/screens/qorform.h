// TQORForm, the base of every screen: the user's look settings applied at creation, the window geometry
// stored per screen in section "WINDOW" of the settings file, the right-click popup "FKPOPUP" mirroring the
// main menu's "Funktionen", keypad plus and minus moving between fields, Ctrl+Shift+Enter/Insert/Delete hooks,
// the caption button that opens the hardcopy menu, and a safe tear-down.
//
// The platform draws the caption button into the window's title bar, where Qt cannot draw. Here the form gets a
// band of its own above its controls instead: when it is first shown with its button, its controls move down by
// the band's height and it grows by as much, so the button covers none of them and every control keeps its place
// relative to the others. The stored height is that of the form without the band.
//
// A screen's constructor sets its border style, size and (if it wants another) QORFormPosStoreMode, builds its
// controls and then calls InitForm(windowKey, true). Free a screen with vcl::destroyForm() or deleteLater();
// its destructor cuts the events of everything it owns, calls the form-destroyed hook, gives the active control
// its final exit (Control::finalExit) and saves the geometry, unless SaveFormGeometry saved it as it is before
// or the form was told to leave the settings file alone (LeaveSettingsFile).
#pragma once

#include "general/foundation/qorcolor.h"
#include "general/foundation/qorfont.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/form.h"

#include <QMenu>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TCaptionButton;
class TQORForm;

enum TQORFormPosStoreMode {
    CQORFormPosStore_No = 0,   // no position stored
    CQORFormPosStore_LT = 1,   // left and top
    CQORFormPosStore_LTWH = 2, // left, top, width and height
};

// Six hooks called with the form; empty in this system, and an empty hook is not called.
struct TFormHooks
{
    std::function<void(TQORForm *)> FormDestroyed;
    std::function<void(TQORForm *)> FormInitialised;
    std::function<void(TQORForm *)> CtrlShiftEnter;
    std::function<void(TQORForm *)> CtrlShiftInsert;
    std::function<void(TQORForm *)> CtrlShiftDelete;
    std::function<void(TQORForm *)> InitFinished;
};
extern TFormHooks FormHooks;

// The title that hardcopies of forms carry ("QOR").
QString GetHardcopyTitle();
// The standard system beep (data areas use it).
void WarnTon();

class TQORForm : public vcl::Form
{
    Q_OBJECT
public:
    explicit TQORForm(QWidget *owner = nullptr);
    ~TQORForm() override;

    void InitForm(const QString &windowKey, bool actions);
    void LoadFormGeometry();
    void SaveFormGeometry();
    // The settings file has passed to another program: what SaveFormGeometry saved last stands, and the form
    // writes its geometry no more, not even when it is destroyed.
    void LeaveSettingsFile() { m_settingsLeft = true; }

    QString WindowKey() const { return m_windowKey; }
    // Until set, the mode follows the border style: LTWH for sizeable borders, else LT.
    TQORFormPosStoreMode QORFormPosStoreMode() const;
    void setQORFormPosStoreMode(TQORFormPosStoreMode mode) { m_posStoreMode = mode; }

    TQORCtrlColor &Color() { return *m_color; }
    TQORCtrlFont &Font() { return *m_font; }

    // False: a field of this form that is left passes its instant check without a report.
    bool instantCheck() const { return m_instantCheck; }
    void setInstantCheck(bool on) { m_instantCheck = on; }
    bool longTextsOnInactiveForm() const { return m_longTextsOnInactiveForm; }
    void setLongTextsOnInactiveForm(bool on) { m_longTextsOnInactiveForm = on; }
    // The keypad actions exist while their flag is set (both are by default).
    bool keypadPlus() const { return m_keypadPlus; }
    void setKeypadPlus(bool on);
    bool keypadMinus() const { return m_keypadMinus; }
    void setKeypadMinus(bool on);
    bool minimizeApplication() const { return m_minimizeApplication; }
    void setMinimizeApplication(bool on) { m_minimizeApplication = on; }

    QMenu *functionPopup() const { return m_functionPopup; }
    TCaptionButton *captionButton() const { return m_captionButton; }
    void SetHardcopyButtonVisible(bool visible);

    void KeypadActionExecute(vcl::Action *action);
    void HardcopyButtonClick(QObject *sender);
    void MirrorFunktionenMenu();
    // Copies the items of `source` into `target` (texts, icons, states, shortcuts, data; a click on a copy
    // triggers the original), sub-menus recursively.
    static void CopyMenuItems(QMenu *target, const QMenu *source);

    // The height of the band at the top of the form that holds the caption button (0 until the form is first
    // shown with its button, and for a form without one).
    int captionBand() const { return m_captionBand; }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void initForm(const QString &windowKey, bool actions);
    void makeCaptionBand();
    void loadFormGeometry();
    void saveFormGeometry();
    // The keys of section "WINDOW" that SaveFormGeometry writes now, with their values, in the order written.
    std::vector<std::pair<QString, int>> geometryValues() const;
    void updateKeypadActions();

    QMenu *m_functionPopup = nullptr;
    TCaptionButton *m_captionButton = nullptr;
    QString m_windowKey;
    std::unique_ptr<TQORCtrlColor> m_color;
    std::unique_ptr<TQORCtrlFont> m_font;
    std::optional<TQORFormPosStoreMode> m_posStoreMode;
    bool m_instantCheck = true;
    bool m_longTextsOnInactiveForm = true;
    bool m_keypadPlus = true;
    bool m_keypadMinus = true;
    vcl::ActionList *m_keypadActions = nullptr;
    vcl::Action *m_plusAction = nullptr;
    vcl::Action *m_minusAction = nullptr;
    bool m_minimizeApplication = true;
    vcl::ActionList *m_formActions = nullptr;
    int m_captionBand = 0;
    std::optional<std::vector<std::pair<QString, int>>> m_savedGeometry; // what SaveFormGeometry last wrote
    bool m_settingsLeft = false;
};
