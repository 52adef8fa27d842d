// The framework edit and combo box with their caption and proxy labels.
#include "general/screens/inputs/qoredit.h"

#include "general/foundation/color.h"
#include "general/foundation/qorallg.h"
#include "platform/vcl/loading.h"
#include "platform/vcl/system.h"

#include <QEvent>

// --- proxy and caption labels

QORProxySupport::QORProxySupport(QWidget *field) : m_field(field) {}

QORProxySupport::~QORProxySupport()
{
    delete m_proxy.data();
}

void QORProxySupport::setMyUseProxy(bool use)
{
    m_useProxy = use && ProxyAktiv;
    if (!m_useProxy) {
        delete m_proxy.data();
        return;
    }
    if (!m_proxy) {
        // One label per field, however often the switch is written.
        m_proxy = new TQORProxyLabel(m_field->parentWidget());
        m_proxy->setObjectName(QStringLiteral("lbl") + m_field->objectName());
        m_proxy->setFont(m_field->font());
        look::setWidgetTextColor(m_proxy, GetQorColor(sctProxyV));
        m_proxy->setGeometry(m_field->geometry());
        m_placedAt = m_field->geometry();
        m_proxy->setEnabled(true);
        m_proxy->stackUnder(m_field);
        applyVisibility();
    }
    UpdateProxyText();
}

void QORProxySupport::setMyAttachLabel(TQORAttachLabel *label)
{
    m_attachLabel = label;
    if (label && !label->buddy())
        label->setBuddy(m_field);
}

void QORProxySupport::UpdateProxyText()
{
    if (m_proxy)
        m_proxy->setText(proxyText());
}

QString QORProxySupport::passwordText(std::int32_t maxLength) const
{
    return QString(maxLength < 1 ? 8 : maxLength, u'*');
}

bool QORProxySupport::ownEnabled() const
{
    return !m_field->testAttribute(Qt::WA_ForceDisabled);
}

void QORProxySupport::applyVisibility()
{
    if (!m_useProxy || !m_proxy)
        return;
    const bool enabled = ownEnabled();
    m_proxy->setVisible(!enabled && m_visibleWish);
    setWindowVisible(enabled && m_visibleWish);
}

void QORProxySupport::visibleRequested(bool visible)
{
    // The same wish again changes nothing the rules decide; Qt's own show of a parent's children comes here too.
    m_visibleWish = visible;
    if (m_useProxy && m_proxy)
        applyVisibility();
    else
        setWindowVisible(visible);
}

void QORProxySupport::enabledChanged()
{
    applyVisibility();
}

void QORProxySupport::parentChanged()
{
    if (!m_proxy || m_proxy->parentWidget() == m_field->parentWidget())
        return;
    m_proxy->setParent(m_field->parentWidget());
    applyVisibility();
}

void QORProxySupport::boundsChanged()
{
    // Qt delivers the bounds a widget had before it was first shown once more; only a real change moves.
    if (!m_useProxy || !m_proxy || m_field->geometry() == m_placedAt)
        return;
    m_placedAt = m_field->geometry();
    m_proxy->setGeometry(m_placedAt.translated(2, 0));
}

// --- edit

void TQOREdit::setParentFont(bool value)
{
    RefuseParentLook(value, "SetParentFont", "TQOREdit");
}

void TQOREdit::setParentColor(bool value)
{
    RefuseParentLook(value, "SetParentColor", "TQOREdit");
}

TQOREdit::TQOREdit(QWidget *owner)
    : TQORMaskEdit(owner), QORProxySupport(this), QORLookFronts(this, sctEingabeH, sctEingabeV)
{
    setMyInstantValidateTyp(NoInstantValidate);
}

TQOREdit::~TQOREdit() = default;

void TQOREdit::DoDatenGet()
{
    if (OnMyDatenGet)
        OnMyDatenGet(this);
}

void TQOREdit::DoDatenPut()
{
    if (OnMyDatenPut)
        OnMyDatenPut(this);
}

void TQOREdit::setVisible(bool visible)
{
    visibleRequested(visible);
}

void TQOREdit::loaded()
{
    TQORMaskEdit::loaded();
    setMyUseProxy(myUseProxy());
    applyVisibility();
    renewBinding();
    setMaxLengthProperty(MaxLength());
    SetText(GetText());
}

std::optional<bool> TQOREdit::callMyValidate()
{
    return OnMyValidate ? OnMyValidate(this) : true;
}

void TQOREdit::Change()
{
    TQORMaskEdit::Change();
    UpdateProxyText();
}

QString TQOREdit::proxyText()
{
    return hasPasswordChar() ? passwordText(GetMaxLength()) : text();
}

void TQOREdit::changeEvent(QEvent *event)
{
    TQORMaskEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        enabledChanged();
    else if (event->type() == QEvent::ParentChange)
        parentChanged();
}

void TQOREdit::moveEvent(QMoveEvent *event)
{
    TQORMaskEdit::moveEvent(event);
    boundsChanged();
}

void TQOREdit::resizeEvent(QResizeEvent *event)
{
    TQORMaskEdit::resizeEvent(event);
    boundsChanged();
}

// --- combo box

void TQORComboBox::setParentFont(bool value)
{
    RefuseParentLook(value, "SetParentFont", "TQORComboBox");
}

void TQORComboBox::setParentColor(bool value)
{
    RefuseParentLook(value, "SetParentColor", "TQORComboBox");
}

TQORComboBox::TQORComboBox(QWidget *owner)
    : TQORMaskCombo(owner), QORProxySupport(this), QORLookFronts(this, sctEingabeH, sctEingabeV)
{
    applyDefaultStyle();
    setAutoDropDown(true);
}

TQORComboBox::~TQORComboBox() = default;

void TQORComboBox::DoDatenGet()
{
    if (OnMyDatenGet)
        OnMyDatenGet(this);
}

void TQORComboBox::DoDatenPut()
{
    if (OnMyDatenPut)
        OnMyDatenPut(this);
}

void TQORComboBox::setVisible(bool visible)
{
    visibleRequested(visible);
}

void TQORComboBox::loaded()
{
    TQORMaskCombo::loaded();
    setMyUseProxy(myUseProxy());
    applyVisibility();
    renewBinding();
}

std::optional<bool> TQORComboBox::callMyValidate()
{
    return OnMyValidate ? OnMyValidate(this) : true;
}

static QString withoutTrailingBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

int TQORComboBox::ItemIndex()
{
    if (Style() != csDropDown)
        return TQORMaskCombo::ItemIndex();
    const QString current = withoutTrailingBlanks(text());
    for (int i = 0; i < Items().Count(); ++i) {
        if (withoutTrailingBlanks(Items()[i]) == current) {
            TQORMaskCombo::setItemIndex(i);
            return i;
        }
    }
    return -1;
}

void TQORComboBox::setItemIndex(int index)
{
    TQORMaskCombo::setItemIndex(index);
    UpdateProxyText();
}

void TQORComboBox::Change()
{
    TQORMaskCombo::Change();
    UpdateProxyText();
}

QString TQORComboBox::proxyText()
{
    const int index = ItemIndex();
    return index < 0 ? GetText() : Items()[index];
}

void TQORComboBox::changeEvent(QEvent *event)
{
    TQORMaskCombo::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        enabledChanged();
    else if (event->type() == QEvent::ParentChange)
        parentChanged();
}

void TQORComboBox::moveEvent(QMoveEvent *event)
{
    TQORMaskCombo::moveEvent(event);
    boundsChanged();
}

void TQORComboBox::resizeEvent(QResizeEvent *event)
{
    TQORMaskCombo::resizeEvent(event);
    boundsChanged();
}
