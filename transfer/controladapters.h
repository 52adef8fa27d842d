// Stand-ins for framework controls that the media's settings pages need before the framework has them, each
// a small adapter over a plain Qt control so that the framework's class can take its place later:
//  - AttachLabel: the caption label of a field (TQORAttachLabel);
//  - StdEdit: the input field (TQORStdEdit) with Text, MaxLength, OnChange and the F2 entry;
// and anchoring as the class library knows it: a control keeps its distances to the anchored edges of its
// parent when the parent is resized.
#pragma once

#include "general/screens/stdcontrols.h"
#include "platform/vcl/control.h"
#include "platform/vcl/event.h"

#include <QLabel>
#include <QLineEdit>

namespace controls {

enum Anchor : int { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

// Anchors `control` to the given edges of its parent: its distances to them, as placed now, are kept when
// the parent is resized. Call it after placing the control (again after placing it anew).
void setAnchors(QWidget *control, int anchors);
// Lays out the anchored children of `parent` (and theirs) for its current size at once; a hidden widget
// hears of its own resizing only when it is shown.
void applyAnchors(QWidget *parent);

} // namespace controls

// Shows its parent's colour, in the font of displayed text.
class AttachLabel : public QLabel
{
    Q_OBJECT
public:
    explicit AttachLabel(QWidget *parent);
    TQORCtrlFont &Font() { return m_font; }
    // Bounds, word wrap, alignment and anchors in one call, as the settings pages place their labels.
    void place(const QRect &bounds, Qt::Alignment alignment, int anchors);

private:
    TQORCtrlFont m_font;
};

class StdEdit : public QLineEdit, public vcl::Control, public QORLookFronts
{
    Q_OBJECT
public:
    explicit StdEdit(QWidget *parent);

    QString Text() const { return text(); }
    void setText(const QString &value) { QLineEdit::setText(value); }
    // The caption of the F2 entry of the field's context menu.
    QString myMenuEintragF2Spezial;

    vcl::Event<void(QObject *sender)> OnChange{this};
    // F2 and the context menu's entry.
    vcl::Event<void(QObject *sender)> OnF2Spezial{this};

    bool wantsKey(const vcl::KeyStroke &stroke) const override;
    void keyDown(int &vk, vcl::ShiftState shift) override;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};
