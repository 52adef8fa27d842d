// Button menu: items and their collection, the rebuild of the button column, scrolling and the button events.
#include "general/screens/buttons/buttonmenu.h"

#include "platform/vcl/form.h"
#include "platform/vcl/loading.h"
#include "platform/vcl/system.h"

#include <QEvent>
#include <QWheelEvent>

// --- TBtnCollectionItem

TBtnCollectionItem::TBtnCollectionItem(TBtnCollection *collection, int index) : m_collection(collection)
{
    if (index == 0) {
        m_buttonType = btHeadlineBtn;
        m_buttonName = m_leftCaption = QStringLiteral("Headline %1").arg(index);
        m_enabled = false;
    } else {
        m_buttonName = m_leftCaption = QStringLiteral("Button %1").arg(index);
    }
}

int TBtnCollectionItem::Index() const
{
    return m_collection ? m_collection->IndexOf(this) : -1;
}

void TBtnCollectionItem::changed()
{
    if (m_collection)
        m_collection->Changed();
}

void TBtnCollectionItem::setButtonName(const QString &value)
{
    if (value == m_buttonName)
        return;
    m_buttonName = value;
    changed();
}

void TBtnCollectionItem::setLeftCaption(const QString &value)
{
    if (value == m_leftCaption)
        return;
    m_leftCaption = value;
    changed();
}

void TBtnCollectionItem::setRightCaption(const QString &value)
{
    if (value == m_rightCaption)
        return;
    m_rightCaption = value;
    changed();
}

void TBtnCollectionItem::setButtonHint(const QString &value)
{
    if (value == m_buttonHint)
        return;
    m_buttonHint = value;
    changed();
}

void TBtnCollectionItem::setTag(int value)
{
    if (value == m_tag)
        return;
    m_tag = value;
    changed();
}

void TBtnCollectionItem::setButtonType(TMenuBtnType type)
{
    if (type == m_buttonType)
        return;
    m_buttonType = type;
    if (type == btHeadlineBtn)
        m_enabled = false;
    changed();
}

void TBtnCollectionItem::setEnabled(bool enabled)
{
    if (m_buttonType == btHeadlineBtn)
        enabled = false;
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    changed();
}

void TBtnCollectionItem::setGlyph(const QImage &glyph)
{
    m_glyph = glyph;
    changed();
}

QString TBtnCollectionItem::DisplayName() const
{
    if (!m_leftCaption.isEmpty())
        return m_leftCaption;
    if (!m_buttonName.isEmpty())
        return m_buttonName;
    return QStringLiteral("TBtnCollectionItem");
}

void TBtnCollectionItem::Assign(const TBtnCollectionItem &source)
{
    m_buttonName = source.m_buttonName;
    m_leftCaption = source.m_leftCaption;
    m_rightCaption = source.m_rightCaption;
    m_buttonHint = source.m_buttonHint;
    m_buttonType = source.m_buttonType;
    m_enabled = source.m_enabled;
    m_tag = source.m_tag;
    m_glyph = source.m_glyph;
    changed();
}

// --- TBtnCollection

int TBtnCollection::IndexOf(const TBtnCollectionItem *item) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[i].get() == item)
            return i;
    return -1;
}

TBtnCollectionItem *TBtnCollection::Add()
{
    m_items.push_back(std::make_unique<TBtnCollectionItem>(this, Count()));
    Changed();
    return m_items.back().get();
}

void TBtnCollection::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_items.erase(m_items.begin() + index);
    Changed();
}

void TBtnCollection::Clear()
{
    BeginUpdate();
    m_items.clear();
    EndUpdate();
}

void TBtnCollection::Assign(const TBtnCollection &source)
{
    if (&source == this)
        return;
    BeginUpdate();
    m_items.clear();
    for (int i = 0; i < source.Count(); ++i)
        Add()->Assign(*source.Items(i));
    EndUpdate();
}

void TBtnCollection::EndUpdate()
{
    if (m_updateCount > 0)
        --m_updateCount;
    Changed();
}

void TBtnCollection::Changed()
{
    if (m_updateCount == 0 && m_menu)
        m_menu->Rebuild();
}

// --- TButtonMenu

TButtonMenu::TButtonMenu(QWidget *owner) : QWidget(owner)
{
    setFocusPolicy(Qt::NoFocus); // a container: its buttons take the focus
    m_client = new QWidget(this);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    m_scrollBar->hide();
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) { m_client->move(0, -value); });
    m_buttons = std::make_unique<TBtnCollection>(this);
    resize(120, 130);
    Rebuild();
}

TButtonMenu::~TButtonMenu()
{
    // The buttons go with their parent, later: none of their events may reach the menu any more, and the
    // collection must not rebuild.
    vcl::clearOwnedEvents(this);
    m_buttonControls.clear();
    m_buttons.reset();
}

void TButtonMenu::setButtons(const TBtnCollection &buttons)
{
    m_buttons->Assign(buttons);
    Rebuild();
}

template <typename T> void TButtonMenu::store(T &field, T value)
{
    if (value == field)
        return;
    field = value;
    Rebuild();
}

void TButtonMenu::setHeadlineHeight(int value)
{
    store(m_headlineHeight, value);
}
void TButtonMenu::setHeadlineGlyphAlignment(TAlignment value)
{
    store(m_headlineGlyphAlignment, value);
}
void TButtonMenu::setHeadlineGlyphMargin(int value)
{
    store(m_headlineGlyphMargin, value);
}
void TButtonMenu::setHeadlineLeftAlignment(TAlignment value)
{
    store(m_headlineLeftAlignment, value);
}
void TButtonMenu::setHeadlineLeftMargin(int value)
{
    store(m_headlineLeftMargin, value);
}
void TButtonMenu::setHeadlineRightAlignment(TAlignment value)
{
    store(m_headlineRightAlignment, value);
}
void TButtonMenu::setHeadlineRightMargin(int value)
{
    store(m_headlineRightMargin, value);
}
void TButtonMenu::setHeadlineOffset(int value)
{
    store(m_headlineOffset, value);
}
void TButtonMenu::setButtonHeight(int value)
{
    store(m_buttonHeight, value);
}
void TButtonMenu::setButtonGlyphAlignment(TAlignment value)
{
    store(m_buttonGlyphAlignment, value);
}
void TButtonMenu::setButtonGlyphMargin(int value)
{
    store(m_buttonGlyphMargin, value);
}
void TButtonMenu::setButtonLeftAlignment(TAlignment value)
{
    store(m_buttonLeftAlignment, value);
}
void TButtonMenu::setButtonLeftMargin(int value)
{
    store(m_buttonLeftMargin, value);
}
void TButtonMenu::setButtonRightAlignment(TAlignment value)
{
    store(m_buttonRightAlignment, value);
}
void TButtonMenu::setButtonRightMargin(int value)
{
    store(m_buttonRightMargin, value);
}
void TButtonMenu::setButtonSpace(int value)
{
    store(m_buttonSpace, value);
}
void TButtonMenu::setMenuHeadStyle(TAlignment value)
{
    store(m_menuHeadStyle, value);
}
void TButtonMenu::setTabStop(bool value)
{
    store(m_tabStop, value);
}
void TButtonMenu::setShowHint(bool value)
{
    store(m_showHint, value);
}

void TButtonMenu::setHeadlineFont(const TFont &font)
{
    m_headlineFont = font;
    m_parentFont = false;
    Rebuild();
}

void TButtonMenu::setButtonFont(const TFont &font)
{
    m_buttonFont = font;
    m_parentFont = false;
    Rebuild();
}

void TButtonMenu::setParentFont(bool on)
{
    if (on == m_parentFont)
        return;
    m_parentFont = on;
    if (on) {
        m_buttonFont = m_headlineFont = look::widgetFont(this);
        Rebuild();
    }
}

void TButtonMenu::setVertPosition(int position)
{
    m_scrollBar->setValue(position);
}

bool TButtonMenu::IsHeadline(int index) const
{
    return index >= 0 && index < m_buttons->Count() && m_buttons->Items(index)->ButtonType() == btHeadlineBtn;
}

QString TButtonMenu::nameOf(int index) const
{
    if (!m_buttons || index < 0 || index >= m_buttons->Count())
        return QString();
    return m_buttons->Items(index)->ButtonName();
}

void TButtonMenu::BeginUpdate()
{
    if (m_updateCount++ == 0)
        setUpdatesEnabled(false);
    m_buttons->BeginUpdate();
}

void TButtonMenu::EndUpdate()
{
    m_buttons->EndUpdate();
    if (m_updateCount > 0 && --m_updateCount == 0) {
        setUpdatesEnabled(true);
        update();
    }
}

int TButtonMenu::ContentHeight() const
{
    const int count = m_buttons ? m_buttons->Count() : 0;
    int content = 0;
    for (int i = 0; i < count; ++i)
        content += IsHeadline(i) ? m_headlineHeight : m_buttonHeight;
    if (count > 0)
        content += (count - 1) * m_buttonSpace;
    return content;
}

void TButtonMenu::Rebuild()
{
    if (m_rebuildCount != 0 || !m_buttons)
        return;
    ++m_rebuildCount;
    if (m_vertRange > 0)
        m_scrollBar->setValue(0);
    int top = 0;

    const int count = m_buttons->Count();
    const int content = ContentHeight();
    const bool scrolling = content > height();

    const int w = width() - (scrolling ? ScrollBarSize : 0);
    int buttonWidth, headlineWidth;
    if (m_headlineOffset <= 0) {
        buttonWidth = w;
        headlineWidth = w + m_headlineOffset;
    } else {
        headlineWidth = w;
        buttonWidth = w - m_headlineOffset;
    }
    buttonWidth = std::max(buttonWidth, 0);
    headlineWidth = std::max(headlineWidth, 0);
    int buttonLeft = 0, headlineLeft = 0;
    const int difference = std::abs(headlineWidth - buttonWidth);
    if (m_menuHeadStyle != taLeftJustify) {
        const int shift = m_menuHeadStyle == taRightJustify ? difference : difference / 2;
        (buttonWidth < headlineWidth ? buttonLeft : headlineLeft) = shift;
    }

    m_client->setGeometry(0, 0, std::max(w, 0), std::max(content, height()));
    for (int i = 0; i < count; ++i) {
        const TBtnCollectionItem *item = m_buttons->Items(i);
        TCCGBtn *button;
        if (i < m_buttonControls.size()) {
            button = m_buttonControls[i];
        } else {
            button = new TCCGBtn(m_client);
            bind(button);
            m_buttonControls.append(button);
        }
        button->setObjectName(objectName() + QLatin1Char('_') + QString::number(i));
        button->setTag(i);
        int left, width, height;
        if (IsHeadline(i)) {
            button->setDisableChildren(false);
            vcl::setTabStop(button, false);
            button->setFont(m_headlineFont);
            button->setGlyphAlignment(m_headlineGlyphAlignment);
            button->setGlyphMargin(m_headlineGlyphMargin);
            button->setLeftAlignment(m_headlineLeftAlignment);
            button->setLeftMargin(m_headlineLeftMargin);
            button->setRightAlignment(m_headlineRightAlignment);
            button->setRightMargin(m_headlineRightMargin);
            button->setToolTip(QString());
            left = headlineLeft;
            width = headlineWidth;
            height = m_headlineHeight;
        } else {
            button->setDisableChildren(true);
            vcl::setTabStop(button, m_tabStop);
            button->setFont(m_buttonFont);
            button->setGlyphAlignment(m_buttonGlyphAlignment);
            button->setGlyphMargin(m_buttonGlyphMargin);
            button->setLeftAlignment(m_buttonLeftAlignment);
            button->setLeftMargin(m_buttonLeftMargin);
            button->setRightAlignment(m_buttonRightAlignment);
            button->setRightMargin(m_buttonRightMargin);
            button->setToolTip(m_showHint ? item->ButtonHint() : QString());
            left = buttonLeft;
            width = buttonWidth;
            height = m_buttonHeight;
        }
        button->setEnabled(item->Enabled() && isEnabled());
        if (button->Glyph() != item->Glyph())
            button->setGlyph(item->Glyph());
        button->setLeftCaption(item->LeftCaption());
        button->setRightCaption(item->RightCaption());
        button->setDefaultFrame(false);
        button->setGeometry(left, top, width, height);
        button->show();
        top += height + m_buttonSpace;
    }
    while (m_buttonControls.size() > count)
        delete m_buttonControls.takeLast();

    m_vertRange = content > this->height() ? content : 0;
    m_scrollBar->setGeometry(this->width() - ScrollBarSize, 0, ScrollBarSize, this->height());
    m_scrollBar->setRange(0, std::max(m_vertRange - this->height(), 0));
    m_scrollBar->setPageStep(this->height());
    m_scrollBar->setSingleStep(m_buttonHeight);
    m_scrollBar->setVisible(m_vertRange > 0);
    m_client->move(0, -m_scrollBar->value());

    --m_rebuildCount;
    m_enteredName.clear();
    m_exitedName.clear();
    m_enteredIndex = -1;
    m_exitedIndex = -1;
    update();
}

void TButtonMenu::bind(TCCGBtn *button)
{
    button->OnClick = [this, button](QObject *) { ButtonClick(button->Tag(), nameOf(button->Tag())); };
    button->OnEnter = [this, button](QObject *) { buttonEnter(button); };
    button->OnExit = [this, button](QObject *) { buttonExit(button); };
    button->OnKeyDown = [this, button](QObject *, int &key, vcl::ShiftState shift) {
        ButtonKeyDown(button->Tag(), nameOf(button->Tag()), key, shift);
    };
    button->OnKeyPress = [this, button](QObject *, QChar &key) {
        ButtonKeyPress(button->Tag(), nameOf(button->Tag()), key);
    };
    button->OnKeyUp = [this, button](QObject *, int &key, vcl::ShiftState shift) {
        ButtonKeyUp(button->Tag(), nameOf(button->Tag()), key, shift);
    };
    button->OnMouseDown = [this, button](QObject *, Qt::MouseButton mouse, vcl::ShiftState shift, int x, int y) {
        ButtonMouseDown(button->Tag(), nameOf(button->Tag()), mouse, shift, x, y);
    };
    button->OnMouseMove = [this, button](QObject *, vcl::ShiftState shift, int x, int y) {
        ButtonMouseMove(button->Tag(), nameOf(button->Tag()), shift, x, y);
    };
    button->OnMouseUp = [this, button](QObject *, Qt::MouseButton mouse, vcl::ShiftState shift, int x, int y) {
        ButtonMouseUp(button->Tag(), nameOf(button->Tag()), mouse, shift, x, y);
    };
}

void TButtonMenu::scrollInView(const QWidget *button)
{
    if (m_vertRange <= 0)
        return;
    const int top = button->y(); // in the scrolled client, so independent of the position
    int position = m_scrollBar->value();
    if (top + button->height() > position + height())
        position = top + button->height() - height();
    if (top < position)
        position = top;
    m_scrollBar->setValue(position);
}

void TButtonMenu::buttonEnter(TCCGBtn *button)
{
    const int index = button->Tag();
    scrollInView(button); // a keyboard user must see the button they moved onto
    if (m_focusHighLight) {
        look::setWidgetTextColor(button, m_highLightColor);
        if (m_exitedIndex >= 0 && m_exitedIndex != index && m_exitedIndex < m_buttonControls.size())
            look::setWidgetTextColor(m_buttonControls[m_exitedIndex], m_buttonFont.Color);
    }
    m_enteredIndex = index;
    m_enteredName = nameOf(index);
    ButtonEnter(index, m_enteredName);
}

void TButtonMenu::buttonExit(TCCGBtn *button)
{
    if (m_rebuildCount != 0)
        return;
    const int index = button->Tag();
    if (m_hideSelection)
        look::setWidgetTextColor(button, m_buttonFont.Color);
    m_exitedIndex = index;
    m_exitedName = nameOf(index);
    if (m_enteredIndex == index) {
        m_enteredIndex = -1;
        m_enteredName.clear();
    }
    ButtonExit(index, m_exitedName);
}

void TButtonMenu::ButtonClick(int index, const QString &name)
{
    if (OnClick.assigned())
        OnClick(this, index, name);
}

void TButtonMenu::ButtonEnter(int index, const QString &name)
{
    if (OnEnter.assigned())
        OnEnter(this, index, name);
}

void TButtonMenu::ButtonExit(int index, const QString &name)
{
    if (OnExit.assigned())
        OnExit(this, index, name);
}

void TButtonMenu::ButtonKeyDown(int index, const QString &name, int &key, vcl::ShiftState shift)
{
    if (OnKeyDown.assigned())
        OnKeyDown(this, index, name, key, shift);
}

void TButtonMenu::ButtonKeyPress(int index, const QString &name, QChar &key)
{
    if (OnKeyPress.assigned())
        OnKeyPress(this, index, name, key);
}

void TButtonMenu::ButtonKeyUp(int index, const QString &name, int &key, vcl::ShiftState shift)
{
    if (OnKeyUp.assigned())
        OnKeyUp(this, index, name, key, shift);
}

void TButtonMenu::ButtonMouseDown(int index, const QString &name, Qt::MouseButton button, vcl::ShiftState shift, int x,
                                  int y)
{
    if (OnMouseDown.assigned())
        OnMouseDown(this, index, name, button, shift, x, y);
}

void TButtonMenu::ButtonMouseMove(int index, const QString &name, vcl::ShiftState shift, int x, int y)
{
    if (OnMouseMove.assigned())
        OnMouseMove(this, index, name, shift, x, y);
}

void TButtonMenu::ButtonMouseUp(int index, const QString &name, Qt::MouseButton button, vcl::ShiftState shift, int x,
                                int y)
{
    if (OnMouseUp.assigned())
        OnMouseUp(this, index, name, button, shift, x, y);
}

static void focusButton(QWidget *button)
{
    if (vcl::Form *form = vcl::formOf(button))
        form->setActiveControl(button);
    else
        button->setFocus(Qt::OtherFocusReason);
}

void TButtonMenu::SelectButton(const QString &name)
{
    if (m_buttonControls.size() == m_buttons->Count()) {
        for (int i = 0; i < m_buttonControls.size(); ++i) {
            if (nameOf(i).compare(name, Qt::CaseInsensitive) == 0 && vcl::canFocus(m_buttonControls[i])) {
                focusButton(m_buttonControls[i]);
                break;
            }
        }
    }
    const QString current = m_enteredName.isEmpty() ? m_exitedName : m_enteredName;
    if (!current.isEmpty() && current.compare(name, Qt::CaseInsensitive) == 0)
        return;
    SetFocus();
}

void TButtonMenu::SetFocus()
{
    if (m_buttonControls.size() != m_buttons->Count())
        return;
    for (TCCGBtn *button : m_buttonControls) {
        if (vcl::canFocus(button)) {
            focusButton(button);
            return;
        }
    }
}

void TButtonMenu::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    SetFocus();
}

void TButtonMenu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Rebuild();
}

void TButtonMenu::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        Rebuild();
        break;
    case QEvent::FontChange:
        if (ParentFont()) {
            m_buttonFont = m_headlineFont = look::widgetFont(this);
            Rebuild();
        }
        break;
    default:
        break;
    }
}

void TButtonMenu::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollBar->isVisible() || height() >= m_vertRange) {
        QWidget::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    const int step = (event->modifiers() & Qt::ControlModifier) ? delta : delta / 6;
    m_scrollBar->setValue(m_scrollBar->value() - step);
    event->accept();
}

// --- TQORStdButtonMenu

TQORStdButtonMenu::TQORStdButtonMenu(QWidget *owner) : TButtonMenu(owner)
{
    m_highLightFront = std::make_unique<TQORStdColor>(
        sctHervorhebungV, [this] { return HighLightColor(); }, [this](TColor color) { setHighLightColor(color); });
    m_headlineFront = std::make_unique<TQORStdFont>(
        sctHervorhebungV, [this] { return HeadlineFont(); }, [this](const TFont &font) { setHeadlineFont(font); },
        sfnDefaultProp, sfsLarge);
    m_buttonFront = std::make_unique<TQORStdFont>(
        sctAnzeigeV, [this] { return ButtonFont(); }, [this](const TFont &font) { setButtonFont(font); },
        sfnDefaultProp, sfsMedium);
    setFocusHighLight(true);
}

TQORStdButtonMenu::~TQORStdButtonMenu() = default;

void TQORStdButtonMenu::setParentFont(bool on)
{
    if (on && vcl::isDesigning())
        vcl::showMessage(QStringLiteral("Bei QOR-Std-Komponenten darf Parentfont nicht geändert werden"));
}
