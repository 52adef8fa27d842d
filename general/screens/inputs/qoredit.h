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
//
// The data-bound variants (TQOREditDB, TQORComboBoxDB and below) add the field binding; see QORFieldBinding.
#pragma once

#include "general/screens/inputs/fieldbinding.h"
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
    // Called by loaded() where a data-bound field renews its binding.
    virtual void renewBinding() {}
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
    // Called by loaded() where a data-bound combo renews its binding.
    virtual void renewBinding() {}
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

// The field binding of the data-bound edit and combo box. The control names a record set (myDatei) and one
// of its fields (myFeldname); writing the name with a record set present binds the field and copies its
// caption, kind, flags, length, limits, width and decimals into the control's settings, each through its
// setter and in a fixed order (the engine's rules make the order part of the result). An unknown name
// leaves the settings as they are and reads "#ERR#" followed by the name.
//
// The standard variants take the settings once while a screen is designed and then forget the field; the
// data variants stay bound (they bind again when their screen has been loaded), and their data area moves
// values between them and the field. Writing the name while a screen is being loaded only stores it.
class QORFieldBinding : public QORBoundControl
{
public:
    void setMyFeldname(const QString &name);
    // Binds `field` (nullptr releases the binding); nothing when it is bound already.
    void BindDatenFeld(TDatenFeld *field);

protected:
    QORFieldBinding(QWidget *control, QORMaskHost &host, QORProxySupport &proxy, TQORColor &color,
                    TCustomQORMaskCombo *combo);
    QString boundFeldBez() const override { return m_host.myFeldBez(); }
    void setBoundFeldBez(const QString &text) override { m_host.setMyFeldBez(text); }

private:
    void takeSettings(TDatenFeld *field);
    std::int32_t extraStringLength(std::int32_t length);

    QORMaskHost &m_host;
    QORProxySupport &m_proxy;
    TQORColor &m_color;
    TCustomQORMaskCombo *m_combo; // null for the edit
};

class TQOREditDB : public TQOREdit, public QORFieldBinding
{
    Q_OBJECT
public:
    explicit TQOREditDB(QWidget *owner = nullptr);
    ~TQOREditDB() override;
};

class TQORComboBoxDB : public TQORComboBox, public QORFieldBinding
{
    Q_OBJECT
public:
    explicit TQORComboBoxDB(QWidget *owner = nullptr);
    ~TQORComboBoxDB() override;
};

// The field and combo box that screens place without a data binding.
class TQORStdEdit : public TQOREditDB
{
    Q_OBJECT
public:
    using TQOREditDB::TQOREditDB;
};

class TQORStdComboBox : public TQORComboBoxDB
{
    Q_OBJECT
public:
    using TQORComboBoxDB::TQORComboBoxDB;
};

// The field and combo box that stay bound to their data area's record set.
class TQORDataEdit : public TQOREditDB
{
    Q_OBJECT
public:
    using TQOREditDB::TQOREditDB;

protected:
    bool keepsBinding() const override { return true; }
    void renewBinding() override { setMyFeldname(myFeldname()); }
};

class TQORDataComboBox : public TQORComboBoxDB
{
    Q_OBJECT
public:
    using TQORComboBoxDB::TQORComboBoxDB;

protected:
    bool keepsBinding() const override { return true; }
    void renewBinding() override { setMyFeldname(myFeldname()); }
};
