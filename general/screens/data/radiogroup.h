// TQORRadioGroup: a group box of radio buttons, one per item, with the framework's look, a focus frame while
// the focus is inside it, a proxy label that stands in for it while it is disabled (the rules of the
// framework edit, qoredit.h) and a binding to a one-character code field of a record set: the field's value
// list ("M=Männlich", "W=Weiblich") gives the buttons, and a data area moves the field's code to the item
// index and back. TQORStdRadioGroup takes a field only while a screen is designed; TQORDataRadioGroup stays
// bound. An unknown field name, or one that names no character field, reads "#ERR#" followed by the name.
//
// Setting the item index in code does not click; a click of the user selects the item, then runs Click()
// (OnClick, then the proxy text).
#pragma once

#include "general/screens/focusbevel.h"
#include "general/screens/inputs/qoredit.h"
#include "general/screens/stdcontrols.h"
#include "platform/vcl/control.h"
#include "platform/vcl/event.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QList>
#include <QRadioButton>
#include <QStringList>

class TCharDatenFeld;

class TQORRadioGroup : public QGroupBox,
                       public vcl::Control,
                       public QORProxySupport,
                       public QORLookFronts,
                       public QORBoundControl
{
    Q_OBJECT
public:
    explicit TQORRadioGroup(QWidget *owner = nullptr);
    ~TQORRadioGroup() override;

    // --- items
    QStringList Items() const { return m_items; }
    // Replaces the buttons; the selection is cleared.
    void setItems(const QStringList &items);
    // The selected item, -1 when none.
    int ItemIndex() const;
    // Selects an item (no click); an index outside the items clears the selection.
    void setItemIndex(int index);
    QRadioButton *button(int index) const { return m_buttons.value(index); }
    // The platform's click handling (OnClick), then the proxy text.
    virtual void Click();

    // --- binding
    void setMyFeldname(const QString &name);
    QString myFeldBez() const { return m_feldBez; }
    void setMyFeldBez(const QString &text) { m_feldBez = text; }
    TCharDatenFeld *boundField() const;

    // --- look and focus
    bool FocusHighLight() const { return m_focusHighLight; }
    void setFocusHighLight(bool on) { m_focusHighLight = on; }
    TQORStdColor &HighlightColor() { return *m_highlightFront; }
    TQORFocusBevel *focusBevel() const { return m_bevel; }
    // The group always uses its own look fronts: writing false is refused with a message, true is ignored.
    void setParentFont(bool value);
    void setParentColor(bool value);

    // Always true unless OnMyValidate refuses (with callEvent); the group then takes the focus.
    bool Validate(bool checkContent, bool callEvent);
    void DoDatenGet();
    void DoDatenPut();

    void setVisible(bool visible) override;
    void enter() override;
    void exit() override;
    void loaded() override;

    vcl::Event<bool(TQORRadioGroup *sender)> OnMyValidate{this};
    vcl::Event<void(TQORRadioGroup *sender)> OnMyDatenGet{this};
    vcl::Event<void(TQORRadioGroup *sender)> OnMyDatenPut{this};
    vcl::Event<void(QObject *sender)> OnClick{this};

protected:
    QString boundFeldBez() const override { return m_feldBez; }
    void setBoundFeldBez(const QString &text) override { m_feldBez = text; }
    QString proxyText() override;
    void setWindowVisible(bool visible) override { QGroupBox::setVisible(visible); }
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void bind(TCharDatenFeld *field);
    void updateTabStop();
    void boundsChangedWithFrame();

    QButtonGroup *m_group;
    QList<QRadioButton *> m_buttons;
    QStringList m_items;
    QPointer<TQORFocusBevel> m_bevel;
    bool m_focusHighLight = true;
    TColor m_highlightColor = clYellow;
    std::unique_ptr<TQORStdColor> m_highlightFront;
    QString m_feldBez;
};

class TQORStdRadioGroup : public TQORRadioGroup
{
    Q_OBJECT
public:
    using TQORRadioGroup::TQORRadioGroup;
};

class TQORDataRadioGroup : public TQORRadioGroup
{
    Q_OBJECT
public:
    using TQORRadioGroup::TQORRadioGroup;
    // Binds the field again at run time.
    void loaded() override;

protected:
    bool keepsBinding() const override { return true; }
};
