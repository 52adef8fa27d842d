// The base form.
#include "general/screens/qorform.h"

#include "general/foundation/qorallg.h"
#include "general/foundation/qorinfo.h"
#include "general/screens/captionbutton.h"
#include "general/screens/focusbevel.h"
#include "general/screens/glyphs.h"
#include "general/screens/inputs/langetextewindow.h"
#include "general/screens/printing/printform.h"
#include "platform/vcl/control.h"
#include "platform/vcl/system.h"

#include <QApplication>
#include <QLayout>
#include <QMenuBar>
#include <QPointer>

// The one set of hooks that every form consults; each call site below checks its member first and
// skips an empty one.
TFormHooks FormHooks;

QString GetHardcopyTitle()
{
    return QStringLiteral("QOR");
}

void WarnTon()
{
    vcl::beep();
}

// The section of the settings file that holds the geometry of every form.
static QString windowSection()
{
    return QStringLiteral("WINDOW");
}

// --- creation

TQORForm::TQORForm(QWidget *owner) : vcl::Form(owner)
{
    // The look objects are made before any control and released last in the destructor, after the
    // final geometry save.
    m_color = std::make_unique<TQORCtrlColor>(this, sctAnzeigeH);
    m_font = std::make_unique<TQORCtrlFont>(this, sctAnzeigeV, sfnDefaultProp, sfsMedium);
    setAutoFillBackground(true);

    // The popup is refilled from the main menu each time it is about to open, so it shows the
    // menu's states at that moment; it becomes the form's popup only if the form has none yet.
    m_functionPopup = new QMenu(this);
    m_functionPopup->setObjectName(QStringLiteral("FKPOPUP"));
    connect(m_functionPopup, &QMenu::aboutToShow, this, &TQORForm::MirrorFunktionenMenu);
    if (!popupMenu())
        setPopupMenu(m_functionPopup);

    // Both keypad flags start set, so this creates the plus and minus actions at once.
    m_keypadActions = new vcl::ActionList(this);
    updateKeypadActions();

    // The button is only created here; the band that keeps it clear of the controls is made on the
    // first show.
    m_captionButton = new TCaptionButton(this);
    m_captionButton->setGlyph(LoadBitmapResource(QStringLiteral("BTN_HARDCOPY")));
    m_captionButton->OnClick = [this](QObject *sender) { HardcopyButtonClick(sender); };
}

// An explicit setting wins; otherwise a Sizeable or SizeToolWin border gives LTWH and every other
// border gives LT.
TQORFormPosStoreMode TQORForm::QORFormPosStoreMode() const
{
    if (m_posStoreMode)
        return *m_posStoreMode;
    const vcl::BorderStyle border = borderStyle();
    return border == vcl::BorderStyle::Sizeable || border == vcl::BorderStyle::SizeToolWin ? CQORFormPosStore_LTWH
                                                                                           : CQORFormPosStore_LT;
}

void TQORForm::setKeypadPlus(bool on)
{
    m_keypadPlus = on;
    updateKeypadActions();
}

void TQORForm::setKeypadMinus(bool on)
{
    m_keypadMinus = on;
    updateKeypadActions();
}

void TQORForm::updateKeypadActions()
{
    // Actions are created lazily and never deleted: clearing a flag only disables its action, and
    // setting it again re-enables the same one, so no shortcut is registered twice.
    auto update = [this](bool wanted, vcl::Action *&action, int vk) {
        if (wanted && !action) {
            action = m_keypadActions->addAction(vcl::shortCut(vk));
            action->OnExecute = [this](vcl::Action *sender) { KeypadActionExecute(sender); };
        }
        if (action)
            action->setEnabled(wanted);
    };
    update(m_keypadPlus, m_plusAction, vcl::Vk::Add);
    update(m_keypadMinus, m_minusAction, vcl::Vk::Subtract);
}

void TQORForm::InitForm(const QString &windowKey, bool actions)
{
    withContext("TQORForm.InitForm", [&] { initForm(windowKey, actions); });
}

// The geometry is loaded even when actions is false; the form actions are guarded by
// m_formActions, so a second call adds no duplicate shortcuts.
void TQORForm::initForm(const QString &windowKey, bool actions)
{
    m_windowKey = windowKey;
    loadFormGeometry();
    if (!actions)
        return;
    if (FormHooks.FormInitialised)
        FormHooks.FormInitialised(this);
    if (!m_formActions) {
        m_formActions = new vcl::ActionList(this);
        const vcl::ShiftState ctrlShift = vcl::Shift::Ctrl | vcl::Shift::Shift;
        // The lambda keeps a pointer to the hook member and reads FormHooks only when the shortcut
        // fires, so a hook assigned after InitForm still takes effect.
        auto hookAction = [this, ctrlShift](int vk, std::function<void(TQORForm *)> TFormHooks::*hook) {
            m_formActions->addAction(vcl::shortCut(vk, ctrlShift))->OnExecute = [this, hook](vcl::Action *) {
                if (FormHooks.*hook)
                    (FormHooks.*hook)(this);
            };
        };
        hookAction(vcl::Vk::Return, &TFormHooks::CtrlShiftEnter);
        hookAction(vcl::Vk::Insert, &TFormHooks::CtrlShiftInsert);
        hookAction(vcl::Vk::Delete, &TFormHooks::CtrlShiftDelete);
    }
    if (FormHooks.InitFinished)
        FormHooks.InitFinished(this);
}

// --- geometry

void TQORForm::LoadFormGeometry()
{
    withContext("TQORForm.LoadFormGeometry", [&] { loadFormGeometry(); });
}

void TQORForm::loadFormGeometry()
{
    if (windowFlags() & Qt::WindowStaysOnTopHint)
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
    const QSize screen = vcl::screenSize();
    const TQORFormPosStoreMode mode = QORFormPosStoreMode();
    const QRect bounds = geometry();
    // A stored value of 9999 or more counts as absent.
    auto stored = [this](const char *suffix) -> std::optional<int> {
        const int value = StdIniReadInteger(windowSection(), m_windowKey + QLatin1String(suffix), 999999);
        if (value >= 9999)
            return std::nullopt;
        return value;
    };

    int left = bounds.x();
    const std::optional<int> storedLeft = mode != CQORFormPosStore_No ? stored("_Left") : std::nullopt;
    if (storedLeft)
        left = *storedLeft;
    int width = bounds.width();
    // Width comes from the file only in LTWH mode; without a stored width it keeps the current
    // one, but at least 8.
    if (mode == CQORFormPosStore_LTWH) {
        if (const auto storedWidth = stored("_Width"))
            width = *storedWidth;
        else
            width = std::max(width, 8);
    }
    int top = bounds.y();
    const std::optional<int> storedTop = mode != CQORFormPosStore_No ? stored("_Top") : std::nullopt;
    if (storedTop)
        top = *storedTop;
    // Minimum height is 37 above 100 pixels per inch, else 27.
    int height = std::max(bounds.height(), vcl::screenPixelsPerInch() > 100 ? 37 : 27);
    const std::optional<int> storedHeight = mode == CQORFormPosStore_LTWH ? stored("_Height") : std::nullopt;
    // The file holds the height without the caption band, so the band is added back;
    // geometryValues subtracts it when saving.
    if (storedHeight)
        height = *storedHeight + m_captionBand;

    // A window key of "XYZ" in any case, with no stored height, fills the whole screen.
    if (!storedHeight && m_windowKey.compare(QLatin1String("XYZ"), Qt::CaseInsensitive) == 0) {
        height = screen.height();
        width = screen.width();
    }
    // Centred only when nothing was stored and the form fits: width 800 on a 1920-wide screen
    // gives left 560.
    if (!storedLeft && width <= screen.width())
        left = (screen.width() - width) / 2;
    if (!storedTop && height <= screen.height())
        top = (screen.height() - height) / 2;
    // Clamps keep the form reachable: height within 50 to screen height, width within 40 to screen
    // width, and at least half the width on screen; width 800 on 1920 allows left from -400 to
    // 1520.
    top = std::max(top, 0);
    height = std::max(std::min(height, screen.height()), 50);
    width = std::max(std::min(width, screen.width()), 40);
    left = std::max(std::min(left, screen.width() - width / 2), -(width / 2));
    top = std::min(top, screen.height() - height / 2);
    setGeometry(left, top, width, height);

    // Stored 1 means maximized, -1 minimized; any other value, or a state the border icons or a
    // Dialog border do not offer, falls back to 0 (normal).
    int maximized = StdIniReadInteger(windowSection(), m_windowKey + QLatin1String("_Maximized"), 999999);
    const bool hasMaximize = (borderIcons() & vcl::BorderIcon::Maximize) && borderStyle() != vcl::BorderStyle::Dialog;
    const bool hasMinimize = (borderIcons() & vcl::BorderIcon::Minimize) && borderStyle() != vcl::BorderStyle::Dialog;
    if ((maximized == 1 && !hasMaximize) || (maximized == -1 && !hasMinimize) || (maximized != 1 && maximized != -1))
        maximized = 0;
    Qt::WindowStates state = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (maximized == -1)
        state |= Qt::WindowMinimized;
    else if (maximized == 1)
        state |= Qt::WindowMaximized;
    setWindowState(state);
}

void TQORForm::SaveFormGeometry()
{
    // A geometry that cannot be stored is not stored, and the form goes on closing. Why the settings file refused
    // it is shown at once, so that it does not stand in for a later failure; a message that was already on its
    // way is left to its own report.
    const bool nothingPending = GlobalInfo && GlobalInfo->IsEmpty();
    try {
        saveFormGeometry();
    } catch (...) {
    }
    if (nothingPending && !GlobalInfo->IsEmpty())
        withContextNoRaise("TQORForm.SaveFormGeometry", [] { GlobalInfo->ShowMeldung(0); });
}

void TQORForm::saveFormGeometry()
{
    // Tried once, these values count as saved: a value the file refused is not offered again unless it changes.
    m_savedGeometry = geometryValues();
    for (const auto &[key, value] : *m_savedGeometry)
        StdIniWriteInteger(windowSection(), key, value);
}

std::vector<std::pair<QString, int>> TQORForm::geometryValues() const
{
    const QString &key = m_windowKey;
    // A minimized or maximized form writes only its state key, so the position stored for its
    // normal state stays as it was.
    if (windowState() & Qt::WindowMinimized)
        return {{key + QLatin1String("_Maximized"), -1}};
    if (windowState() & Qt::WindowMaximized)
        return {{key + QLatin1String("_Maximized"), 1}};
    std::vector<std::pair<QString, int>> values{{key + QLatin1String("_Maximized"), 0}};
    const TQORFormPosStoreMode mode = QORFormPosStoreMode();
    if (mode == CQORFormPosStore_No)
        return values;
    const QRect bounds = geometry();
    values.emplace_back(key + QLatin1String("_Left"), bounds.x());
    values.emplace_back(key + QLatin1String("_Top"), bounds.y());
    if (mode != CQORFormPosStore_LTWH)
        return values;
    values.emplace_back(key + QLatin1String("_Width"), bounds.width());
    // Height is stored without the band: 524 pixels high with a band of 24 stores 500.
    values.emplace_back(key + QLatin1String("_Height"), bounds.height() - m_captionBand);
    return values;
}

// --- actions and popup

void TQORForm::KeypadActionExecute(vcl::Action *action)
{
    // Without an active control the key does nothing; minus moves to the previous tab control,
    // plus to the next.
    withContext("TQORForm.KeypadActionExecute", [&] {
        QWidget *active = activeControl();
        if (!active)
            return;
        if (action == m_minusAction)
            SelectPrevTabControl(active);
        else if (action == m_plusAction)
            SelectNextTabControl(active);
    });
}

void TQORForm::HardcopyButtonClick(QObject *)
{
    withContext("TQORForm.HardcopyButtonClick", [&] {
        // The hardcopy menu runs modally and is freed through vcl::FormDeleter when this scope
        // ends.
        std::unique_ptr<TfrmPrintForm, vcl::FormDeleter> menu(new TfrmPrintForm);
        menu->CallingForm = this;
        menu->CallingFormName = objectName();
        menu->showModal();
    });
}

void TQORForm::SetHardcopyButtonVisible(bool visible)
{
    m_captionButton->setVisible(visible);
}

// Lone ampersands (hotkey marks) are dropped while a doubled one stays as a literal: "&Funktionen"
// becomes "Funktionen", "A&&B" becomes "A&B"; a placeholder character protects the doubled ones
// during the removal.
static QString withoutHotkey(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Empties a menu together with the sub-menus it made for itself (clear() leaves those behind).
static void emptyMenu(QMenu *menu)
{
    // Only sub-menus parented to this menu are deleted; a sub-menu owned elsewhere is merely
    // detached by clear().
    for (QAction *item : menu->actions()) {
        if (item->menu() && item->menu()->parent() == menu)
            delete item->menu();
    }
    menu->clear();
}

void TQORForm::MirrorFunktionenMenu()
{
    QMenuBar *menu = mainMenu();
    if (!menu)
        return;
    // The first top-level item with a sub-menu whose text without hotkeys is "Funktionen" in any
    // case is copied; without one, the popup is emptied.
    for (QAction *item : menu->actions()) {
        if (item->menu() &&
            withoutHotkey(item->text()).compare(QLatin1String("Funktionen"), Qt::CaseInsensitive) == 0) {
            CopyMenuItems(m_functionPopup, item->menu());
            return;
        }
    }
    if (!m_functionPopup->actions().isEmpty())
        emptyMenu(m_functionPopup);
}

void TQORForm::CopyMenuItems(QMenu *target, const QMenu *source)
{
    emptyMenu(target);
    for (QAction *item : source->actions()) {
        if (item->isSeparator()) {
            target->addSeparator();
            continue;
        }
        QAction *copy = nullptr;
        if (item->menu()) {
            // addMenu makes the target the owner of the new sub-menu, so the next emptyMenu
            // deletes it.
            QMenu *sub = target->addMenu(item->icon(), item->text());
            CopyMenuItems(sub, item->menu());
            copy = sub->menuAction();
        } else {
            copy = target->addAction(item->icon(), item->text());
            QObject::connect(copy, &QAction::triggered, item, &QAction::trigger);
        }
        // States are copied once when the popup opens; later changes to the original reach the
        // copy only at the next opening.
        copy->setCheckable(item->isCheckable());
        copy->setChecked(item->isChecked());
        copy->setEnabled(item->isEnabled());
        copy->setVisible(item->isVisible());
        copy->setShortcut(item->shortcut());
        copy->setToolTip(item->toolTip());
        copy->setStatusTip(item->statusTip());
        copy->setData(item->data());
    }
}

// --- messages

void TQORForm::changeEvent(QEvent *event)
{
    vcl::Form::changeEvent(event);
    // Events arriving during destruction are ignored, since members may already be gone.
    if (isDestroying())
        return;
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        for (TQORFocusBevel *bevel : findChildren<TQORFocusBevel *>()) {
            if (bevel->framedControl())
                bevel->Reposition(bevel->framedControl());
        }
        RegisterIdleCallback(LangeTexteCheck);
        // The application idle handler is installed only if none is set, so an existing one is
        // kept.
        if (!vcl::idleHandler())
            vcl::setIdleHandler(AppIdleHandler);
    } else if (event->type() == QEvent::ActivationChange) {
        FreeLangeTexteWindow();
        UnregisterIdleCallback(LangeTexteCheck);
    } else if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
        FreeLangeTexteWindow();
        if (!m_minimizeApplication)
            return;
        // With minimizeApplication set, minimizing this form also minimizes every other visible
        // top-level window not already minimized.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window != this && window->isVisible() && !(window->windowState() & Qt::WindowMinimized))
                window->setWindowState(window->windowState() | Qt::WindowMinimized);
        }
    }
}

void TQORForm::showEvent(QShowEvent *event)
{
    // Made once: a nonzero m_captionBand blocks a second band, and a form whose button is hidden
    // gets none.
    if (m_captionBand == 0 && m_captionButton && m_captionButton->Visible())
        makeCaptionBand();
    vcl::Form::showEvent(event);
}

void TQORForm::makeCaptionBand()
{
    // The band leaves the same gap below the button as above it: button at y 2, height 20 gives a
    // band of 24.
    const int band = m_captionButton->y() + m_captionButton->height() + m_captionButton->y();
    if (QLayout *content = layout()) {
        QMargins margins = content->contentsMargins();
        margins.setTop(margins.top() + band);
        content->setContentsMargins(margins);
    } else {
        // QPointer lets a widget deleted while the others move be skipped instead of touched.
        QList<QPair<QPointer<QWidget>, QRect>> placed;
        for (QObject *child : children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (widget && !widget->isWindow() && widget != m_captionButton)
                placed.append({widget, widget->geometry().translated(0, band)});
        }
        // Twice: a control that follows another one when that one moves (a proxy label its field) is put back
        // where it belongs by the second pass.
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto &[widget, bounds] : std::as_const(placed)) {
                if (widget)
                    widget->setGeometry(bounds);
            }
        }
    }
    m_captionBand = band;
    // Only limits that are actually set are widened by the band.
    if (minimumHeight() > 0)
        setMinimumHeight(minimumHeight() + band);
    if (maximumHeight() < QWIDGETSIZE_MAX)
        setMaximumHeight(maximumHeight() + band);
    // Moved first, grown after: controls anchored to the bottom keep their distance to it. A form grows no
    // higher than the screen.
    resize(width(), std::max(height(), std::min(height() + band, vcl::screenSize().height())));
}

// --- tear-down

TQORForm::~TQORForm()
{
    if (isActiveWindow()) { // destroyed while active: no deactivation reaches this class any more
        FreeLangeTexteWindow();
        UnregisterIdleCallback(LangeTexteCheck);
    }
    prepareDestruction();
    withContextNoRaise("TQORForm.Destroy", [&] {
        // The hook runs only for a form whose InitForm created the form actions, i.e. one called
        // with actions true.
        if (m_formActions && FormHooks.FormDestroyed)
            FormHooks.FormDestroyed(this);
    });
    delete m_captionButton;
    m_captionButton = nullptr;
    withContextNoRaise("TQORForm.Destroy", [&] {
        if (auto *control = dynamic_cast<vcl::Control *>(activeControl()))
            control->finalExit();
    });
    // What was saved before and has not changed since is in the file already.
    if (!m_settingsLeft && m_savedGeometry != geometryValues())
        SaveFormGeometry();
    // Released last, after everything above that may still use the form's look.
    m_font.reset();
    m_color.reset();
}
