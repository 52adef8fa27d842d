// The thin layer between the framework's screens and Qt Widgets, in one view. Each header says more.
//
//   keys.h      Vk:: virtual-key numbers (Windows numbering), ShiftState, ShortCut (vk | scShift/scCtrl/scAlt),
//               translate(QKeyEvent) -> KeyStroke {vk, shift, ch} with the Windows characters (Ctrl+P = 16).
//   keyrouter.h The order in which a key stroke is offered: the panel buttons' form-wide shortcuts, form
//               shortcuts and action lists, dialog keys (Tab, Enter = Default button, Escape = Cancel
//               button), then the control's keyDown/keyPress.
//   control.h   vcl::Control, the mixin of the framework's controls: key handlers, enter()/exit() with a
//               refusable exit (canExit), finalExit() when the form dies, loaded(); tab order and tab stops.
//   event.h     vcl::Event<Sig>: single-handler event properties ("assigned", clear, clearOwnedEvents).
//   actions.h   vcl::Action / vcl::ActionList with shortcuts, registered with their form.
//   stringlist.h vcl::StringList: the abstract string list (texts with objects, update bracket).
//   button.h    vcl::PushButton: Default, Cancel, ModalResult and OnClick.
//   form.h      vcl::Form: border style and icons, the own modal loop (showModal, modal result), the active
//               control, shortcuts, dialog keys, popup menu, safe tear-down (destroyForm); the modal driver
//               for tests.
//   loading.h   LoadingScope: code-built screens get the platform's "being loaded" pass; the designing state
//               (never on in the program, switched on by tests).
//   system.h    The replaceable Presenter (message boxes, beep), the idle handler, the screen size, the clock
//               and the synchronising call of worker threads.
//   printer.h   The program's one printer over QPrinter: printers by index, document calls, page counter, canvas
//               and page geometry; PDF output that leaves no file behind when a job fails.
//
// What the platform does and where it went:
//   component ownership            QObject parent; component name = objectName()
//   OnClick, OnChange ...          vcl::Event members of the component
//   ActiveControl, CM_ENTER/EXIT   Form::activeControl(), Control::enter()/exit(), tracked from Qt's focus
//   IsShortCut, CM_DIALOGKEY       Form::isShortCut(), Form::dialogKey(), called by the key router
//   ShowModal / ModalResult        Form::showModal() / setModalResult(); closing the window gives 2
//   Application.MessageBox, Beep   vcl::messageBox(), vcl::beep() through the Presenter
//   Screen.Width/Height, PPI       vcl::screenSize(), vcl::screenPixelsPerInch()
//   Screen.Forms                   vcl::forms(), the most recently activated first
//   Printer                        vcl::printer()
//   Application.OnIdle             vcl::setIdleHandler() (runs when the event loop is about to wait)
//   TThread.Synchronize            vcl::synchronize() (a blocking queued call; exceptions come back)
#pragma once

#include "platform/vcl/actions.h"
#include "platform/vcl/button.h"
#include "platform/vcl/control.h"
#include "platform/vcl/event.h"
#include "platform/vcl/form.h"
#include "platform/vcl/keys.h"
#include "platform/vcl/loading.h"
#include "platform/vcl/printer.h"
#include "platform/vcl/stringlist.h"
#include "platform/vcl/system.h"
