// The input field and combo box that screens place: TQOREdit and TQORComboBox with the framework's look, the
// validation and data events, the caption label that belongs to a field, and the proxy label.
//
// Proxy labels: when the program's proxy switch is on ("PROXY" of section "SYSTEM" beginning with "J") and the
// field's myUseProxy holds, a label showing the field's text stands in for the field while it is disabled:
// with the visible wish w (the value last given to setVisible) and the field's own enabled state e, the field
// shows when e and w, the label when not e and w. The label is a sibling of the field (same parent), owned by
// the field, placed 2 pixels right of it when the field moves. It is made by writing myUseProxy (fields built
// at run time) or by loaded() (fields built inside a LoadingScope); writing myUseProxy again keeps the one label.
//
// The caption label (myAttachLabel) is a guarded reference: a freed label is forgotten by edit and combo alike.
#pragma once

#include "general/screens/inputs/qorlabel.h"
#include "general/screens/inputs/qormaskedit.h"

#include <QPointer>

// The proxy-label and caption-label part shared by the edit and the combo.
class QORProxySupport
{
public:
    bool myUseProxy() const { return m_useProxy; }
    void setMyUseProxy(bool use);
    TQORProxyLabel *proxyLabel() const { return m_proxy; }
    bool visibleWish() const { return m_visibleWish; }
    TQORAttachLabel *myAttachLabel() const { return m_attachLabel; }
    void setMyAttachLabel(TQORAttachLabel *label);
    // The caption of the proxy label follows the field's text.
    void UpdateProxyText();

    bool myAenderbar() const { return m_aenderbar; }
    void setMyAenderbar(bool on) { m_aenderbar = on; }

protected:
    explicit QORProxySupport(QWidget *field);
    ~QORProxySupport();
    virtual QString proxyText() = 0;
    virtual void setWindowVisible(bool visible) = 0;

    // The visibility rules, and what the field's own handlers add.
    void applyVisibility();
    void visibleRequested(bool visible);
    void enabledChanged();
    void parentChanged();
    void boundsChanged();
    // The field's own Enabled, without its parents.
    bool ownEnabled() const;
    QString passwordText(std::int32_t maxLength) const;

private:
    QWidget *m_field;
    QPointer<TQORProxyLabel> m_proxy;
    QPointer<TQORAttachLabel> m_attachLabel;
    QRect m_placedAt; // the field's bounds when the proxy label was last placed
    bool m_useProxy = true;
    bool m_visibleWish = true;
    bool m_aenderbar = true;
};

class TQOREdit : public TQORMaskEdit, public QORProxySupport, public QORLookFronts
{
    Q_OBJECT
public:
    explicit TQOREdit(QWidget *owner = nullptr);
    ~TQOREdit() override;

    vcl::Event<bool(TQOREdit *sender)> OnMyValidate{this};
    vcl::Event<void(TQOREdit *sender)> OnMyDatenGet{this};
    vcl::Event<void(TQOREdit *sender)> OnMyDatenPut{this};
    void DoDatenGet();
    void DoDatenPut();

    void setVisible(bool visible) override;
    void loaded() override;
    std::optional<bool> callMyValidate() override;
    // The field always uses its own look fronts: writing false is refused with a message, true is ignored.
    void setParentFont(bool value);
    void setParentColor(bool value);

protected:
    void Change() override;
    QString proxyText() override;
    void setWindowVisible(bool visible) override { TQORMaskEdit::setVisible(visible); }
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

class TQORComboBox : public TQORMaskCombo, public QORProxySupport, public QORLookFronts
{
    Q_OBJECT
public:
    explicit TQORComboBox(QWidget *owner = nullptr);
    ~TQORComboBox() override;

    TComboBoxStyle GetDefaultStyle() const override { return csDropDownList; }

    vcl::Event<bool(TQORComboBox *sender)> OnMyValidate{this};
    vcl::Event<void(TQORComboBox *sender)> OnMyDatenGet{this};
    vcl::Event<void(TQORComboBox *sender)> OnMyDatenPut{this};
    void DoDatenGet();
    void DoDatenPut();

    void setVisible(bool visible) override;
    void loaded() override;
    std::optional<bool> callMyValidate() override;
    // As the edit's: the combo always uses its own look fronts.
    void setParentFont(bool value);
    void setParentColor(bool value);

    // The item index as the standard combo reads it: in drop-down style the first item equal to the window
    // text (both without trailing blanks, case-sensitive) is selected and returned, -1 when none.
    int ItemIndex();
    void setItemIndex(int index);

protected:
    void Change() override;
    QString proxyText() override;
    void setWindowVisible(bool visible) override { TQORMaskCombo::setVisible(visible); }
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

// The field and combo box that screens place without a data binding.
class TQORStdEdit : public TQOREdit
{
    Q_OBJECT
public:
    using TQOREdit::TQOREdit;
};

class TQORStdComboBox : public TQORComboBox
{
    Q_OBJECT
public:
    using TQORComboBox::TQORComboBox;
};
