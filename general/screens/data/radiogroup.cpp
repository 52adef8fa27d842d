// The framework's radio group.
#include "general/screens/data/radiogroup.h"

#include "general/foundation/qorallg.h"
#include "general/records/chardatenfeld.h"
#include "general/screens/data/databereich.h"
#include "platform/vcl/loading.h"
#include "platform/vcl/system.h"

#include <QEvent>
#include <QVBoxLayout>

TQORRadioGroup::TQORRadioGroup(QWidget *owner)
    : QGroupBox(owner), QORProxySupport(this), QORLookFronts(this, sctAnzeigeH, sctAnzeigeV), QORBoundControl(this),
      m_group(new QButtonGroup(this))
{
    setFocusPolicy(Qt::NoFocus);
    new QVBoxLayout(this);
    m_highlightFront = std::make_unique<TQORStdColor>(
        sctFocusHighlight, [this] { return m_highlightColor; }, [this](TColor color) { m_highlightColor = color; });
    connect(m_group, &QButtonGroup::idClicked, this, [this] {
        updateTabStop();
        Click();
    });
}

TQORRadioGroup::~TQORRadioGroup()
{
    FreeFocusBevel(m_bevel);
    setMyDataBereich(nullptr);
}

void TQORRadioGroup::setItems(const QStringList &items)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_items = items;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        m_group->addButton(button, i);
        layout()->addWidget(button);
        m_buttons.append(button);
    }
    updateTabStop();
}

int TQORRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TQORRadioGroup::setItemIndex(int index)
{
    if (index >= 0 && index < m_buttons.size()) {
        m_buttons[index]->setChecked(true);
    } else if (QAbstractButton *checked = m_group->checkedButton()) {
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
    updateTabStop();
}

// Tab reaches the group once: on its selected button, or on the first when none is selected.
void TQORRadioGroup::updateTabStop()
{
    QAbstractButton *stop = m_group->checkedButton();
    if (!stop && !m_buttons.isEmpty())
        stop = m_buttons.first();
    for (QRadioButton *button : std::as_const(m_buttons))
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
    setFocusProxy(stop);
}

void TQORRadioGroup::Click()
{
    if (OnClick)
        OnClick(this);
    UpdateProxyText();
}

QString TQORRadioGroup::proxyText()
{
    const int index = ItemIndex();
    return index < 0 ? QString() : m_items.value(index);
}

TCharDatenFeld *TQORRadioGroup::boundField() const
{
    return static_cast<TCharDatenFeld *>(QORBoundControl::boundField());
}

void TQORRadioGroup::setMyFeldname(const QString &name)
{
    m_feldname = name;
    if (!looksUp())
        return;
    auto *field = dynamic_cast<TCharDatenFeld *>(FindDatenFeld(m_datei, name));
    if (!field) {
        m_boundField = GuardedField();
        m_feldname.clear();
        m_feldBez.clear();
    } else if (field != boundField()) {
        bind(field);
    }
    finishLookup(name, field, QStringLiteral("#ERR#"), Color());
}

void TQORRadioGroup::bind(TCharDatenFeld *field)
{
    m_boundField = GuardedField(field);
    m_feldname = BoundFeldname(field);
    m_feldBez = field->FeldBez;
    setMyAenderbar(field->Aenderbar);
    QStringList texts;
    for (const QString &entry : std::as_const(field->WerteListe))
        texts.append(ValueListText(entry));
    setItems(texts);
}

void TQORRadioGroup::setParentFont(bool value)
{
    RefuseParentLook(value, "SetParentFont", "TQORRadioGroup");
}

void TQORRadioGroup::setParentColor(bool value)
{
    RefuseParentLook(value, "SetParentColor", "TQORRadioGroup");
}

bool TQORRadioGroup::Validate(bool checkContent, bool callEvent)
{
    if (!checkContent && !callEvent)
        vcl::showMessage(QStringLiteral("Programmierfehler: 2 false Parameter bei Validate TQORRadioGroup"));
    if (!callEvent)
        return true;
    const bool valid = OnMyValidate ? OnMyValidate(this) : true;
    if (!valid)
        Ggf_SetActiveControl(this);
    return valid;
}

void TQORRadioGroup::DoDatenGet()
{
    if (OnMyDatenGet)
        OnMyDatenGet(this);
}

void TQORRadioGroup::DoDatenPut()
{
    if (OnMyDatenPut)
        OnMyDatenPut(this);
}

void TQORRadioGroup::setVisible(bool visible)
{
    visibleRequested(visible);
}

void TQORRadioGroup::enter()
{
    if (m_focusHighLight)
        ShowFocusBevel(m_bevel, this, m_highlightColor);
}

void TQORRadioGroup::exit()
{
    FreeFocusBevel(m_bevel);
}

void TQORRadioGroup::loaded()
{
    setMyUseProxy(myUseProxy());
    applyVisibility();
}

void TQORRadioGroup::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        enabledChanged();
    else if (event->type() == QEvent::ParentChange)
        parentChanged();
}

void TQORRadioGroup::moveEvent(QMoveEvent *event)
{
    QGroupBox::moveEvent(event);
    boundsChangedWithFrame();
}

void TQORRadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    boundsChangedWithFrame();
}

void TQORRadioGroup::boundsChangedWithFrame()
{
    boundsChanged();
    if (m_bevel && !vcl::isLoading(this) && !vcl::isDesigning())
        m_bevel->Reposition(this);
}

void TQORDataRadioGroup::loaded()
{
    TQORRadioGroup::loaded();
    setMyFeldname(myFeldname());
}
