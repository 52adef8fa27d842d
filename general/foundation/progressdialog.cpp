/*
 * Builds and drives a progress window for a long task: the dialog keeps a list of counter lines
 * (caption label and value label) and a list of bars (gauge, progress bar or drawn or loaded
 * animation), and it addresses them by index or by case-insensitive name. Show rebuilds the
 * window, shows it and can disable the owner widget, whose earlier enabled state Hide or the
 * destructor gives back. A build places the window, then runs measureItems, layoutCounters and
 * layoutBars in that order, each passing the next a total height or a top. Items keep pointers to
 * the controls made for them, so later setters update what is on screen, while disabled counting
 * makes bar positions and counter values ignore updates.
 */
#include "general/foundation/progressdialog.h"

#include "general/foundation/screen_p.h"
#include "platform/vcl/loading.h"
#include "platform/vcl/system.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QTimer>

#include <cmath>

namespace {

// A pkAnimation item: the common animations are drawn here (a sheet flying from one place to another,
// or a magnifier searching); an animation file that Qt can play (GIF, MNG) is shown instead when given.
class ProgressAnimation : public QWidget
{
public:
    // A given file is loaded as a QMovie; if it cannot be played it is deleted and the drawn
    // animation is used instead. The size comes from the movie's first frame, or is 80x50 for the
    // search picture and 272x60 otherwise.
    ProgressAnimation(TCommonAVI avi, const QString &fileName, QWidget *parent) : QWidget(parent), m_avi(avi)
    {
        if (!fileName.isEmpty()) {
            m_movie = new QMovie(fileName, QByteArray(), this);
            if (m_movie->isValid()) {
                m_movie->jumpToFrame(0);
                m_size = m_movie->currentImage().size();
                connect(m_movie, &QMovie::frameChanged, this, [this] { update(); });
            } else {
                delete m_movie;
                m_movie = nullptr;
            }
        }
        if (!m_movie)
            m_size = isSearch() ? QSize(80, 50) : QSize(272, 60);
        // The drawn animation steps through 24 frames at 60 ms each, one cycle every 1.44 s; the
        // timer runs only once start() is called.
        m_timer.setInterval(60);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_frame = (m_frame + 1) % FrameCount;
            update();
        });
    }

    QSize animationSize() const { return m_size; }
    void start()
    {
        if (m_movie)
            m_movie->start();
        else
            m_timer.start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (m_movie) {
            p.drawImage(QPoint(0, 0), m_movie->currentImage());
            return;
        }
        p.setRenderHint(QPainter::Antialiasing);
        // t runs from 0 to 23/24 over a cycle; frame 6 gives 0.25.
        const double t = double(m_frame) / FrameCount;
        if (isSearch())
            drawSearch(p, t);
        else
            drawTransfer(p, t);
    }

private:
    static constexpr int FrameCount = 24;

    // The three find kinds get the magnifier; every other kind gets the transfer picture.
    bool isSearch() const { return m_avi == aviFindFolder || m_avi == aviFindFile || m_avi == aviFindComputer; }

    static void drawFolder(QPainter &p, const QRectF &r)
    {
        p.setPen(QColor(0x80, 0x60, 0x00));
        p.setBrush(QColor(0xF0, 0xD0, 0x60));
        p.drawRect(r);
        // The tab on top of the folder: a third of its width and 4 px high.
        p.drawRect(QRectF(r.left(), r.top() - 4, r.width() / 3, 4));
    }

    void drawTransfer(QPainter &p, double t)
    {
        const QRectF from(10, 24, 44, 30);
        drawFolder(p, from);
        const QRectF to(width() - 54.0, 24, 44, 30);
        // The second place sits 54 px in from the right edge; for the three delete and recycle
        // kinds it is a narrower grey box instead of a folder.
        if (m_avi == aviRecycleFile || m_avi == aviEmptyRecycle || m_avi == aviDeleteFile) {
            p.setPen(Qt::darkGray);
            p.setBrush(QColor(0xC0, 0xC0, 0xC0));
            p.drawRect(to.adjusted(8, 0, -8, 0));
        } else {
            drawFolder(p, to);
        }
        // The sheet flies on an arc from the first place to the second.
        const double x = from.center().x() + (to.center().x() - from.center().x()) * t;
        // A parabola: y is 30 at t = 0 and near 30 again as t nears 1, and at t = 0.5, where
        // 4t(1-t) is 1, it reaches 6, the top of the arc.
        const double y = 30 - 24 * 4 * t * (1 - t);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(x - 8, y - 10, 16, 20));
        // Three text lines on the sheet, 5 px apart.
        for (int line = 0; line < 3; ++line)
            p.drawLine(QPointF(x - 5, y - 5 + 5 * line), QPointF(x + 5, y - 5 + 5 * line));
    }

    void drawSearch(QPainter &p, double t)
    {
        drawFolder(p, QRectF(20, 18, 40, 28));
        // The lens circles the folder once per cycle on an ellipse 12 wide and 8 high around (40,
        // 30).
        const double angle = 2 * 3.14159265358979 * t;
        const QPointF centre(40 + 12 * std::cos(angle), 30 + 8 * std::sin(angle));
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(0xD0, 0xE8, 0xFF));
        p.drawEllipse(centre, 8, 8);
        p.drawLine(centre + QPointF(6, 6), centre + QPointF(13, 13));
    }

    TCommonAVI m_avi;
    QMovie *m_movie = nullptr;
    QSize m_size;
    QTimer m_timer;
    int m_frame = 0;
};

// Any value not listed falls to the left, as taLeftJustify does.
Qt::Alignment alignment(TAlignment a)
{
    switch (a) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

QLabel *makeLabel(QWidget *parent, const QString &text, const TFont &font, Qt::Alignment align)
{
    auto *label = new QLabel(text, parent);
    look::setWidgetFont(label, font);
    label->setAlignment(align);
    label->show();
    return label;
}

// The height of one text line in the font; it sets the height of caption and value rows.
int labelHeight(const TFont &font)
{
    return QFontMetrics(font.toQFont()).height();
}

} // namespace

// --- bars ---

ProgressBarControl::ProgressBarControl(bool textVisible, QWidget *parent) : QWidget(parent), m_textVisible(textVisible)
{
}

void ProgressBarControl::setValue(int value)
{
    // Clamped to 0..100, so 130 shows 100; an unchanged value causes no repaint.
    value = qBound(0, value, 100);
    if (value == m_value)
        return;
    m_value = value;
    update();
}

void ProgressBarControl::paintEvent(QPaintEvent *)
{
    QStyleOptionProgressBar option;
    option.initFrom(this);
    option.state |= QStyle::State_Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    option.progress = m_value;
    option.textVisible = m_textVisible;
    option.textAlignment = Qt::AlignCenter;
    // The percentage text is drawn only when textVisible is set, which layoutBars does for the
    // gauge.
    option.text = QString::number(m_value) + QLatin1Char('%');
    QPainter painter(this);
    style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
}

// --- items ---

TProgBarsCollectItem::TProgBarsCollectItem(int index) : m_itemName(QStringLiteral("Bar%1").arg(index)) {}

void TProgBarsCollectItem::setBarPosition(int position)
{
    // An animation has no position and keeps 0. The cast finds no bar for animations or before
    // layout, and then only the stored value changes.
    m_barPosition = m_progressKind == pkAnimation ? 0 : position;
    if (auto *bar = dynamic_cast<ProgressBarControl *>(m_progress.data()))
        bar->setValue(m_barPosition);
}

void TProgBarsCollectItem::setCaption(const QString &caption)
{
    m_caption = caption;
    if (m_captionLabel)
        m_captionLabel->setText(caption);
}

QString TProgBarsCollectItem::displayName() const
{
    return !m_caption.isEmpty() ? m_caption : m_itemName;
}

void TProgBarsCollectItem::Assign(const TProgBarsCollectItem &source)
{
    m_aniCommonAVI = source.m_aniCommonAVI;
    m_aniFileName = source.m_aniFileName;
    m_progressKind = source.m_progressKind;
    m_itemName = source.m_itemName;
    // Goes through the setters so that an item already laid out also updates its controls;
    // controls and measured heights are not copied.
    setBarPosition(source.m_barPosition);
    setCaption(source.m_caption);
}

TProgCountersCollectItem::TProgCountersCollectItem(int index) : m_itemName(QStringLiteral("CounterLine%1").arg(index))
{
}

void TProgCountersCollectItem::setCaption(const QString &caption)
{
    m_caption = caption;
    if (m_captionLabel)
        m_captionLabel->setText(caption);
}

void TProgCountersCollectItem::setCounter(const QString &counter)
{
    m_counter = counter;
    if (m_valueLabel)
        m_valueLabel->setText(counter);
}

QString TProgCountersCollectItem::displayName() const
{
    if (!m_caption.isEmpty())
        return m_caption;
    // Caption first, then the item name, then the value text.
    return !m_itemName.isEmpty() ? m_itemName : m_counter;
}

void TProgCountersCollectItem::Assign(const TProgCountersCollectItem &source)
{
    m_captionAlignment = source.m_captionAlignment;
    m_counterAlignment = source.m_counterAlignment;
    m_itemName = source.m_itemName;
    m_separation = source.m_separation;
    setCaption(source.m_caption);
    setCounter(source.m_counter);
}

// --- dialog ---

TCustomProgressDialog::TCustomProgressDialog(QObject *owner) : QObject(owner) {}

TCustomProgressDialog::~TCustomProgressDialog()
{
    // If the dialog is destroyed while it holds the owner disabled, the owner gets back the state
    // it had before Show.
    if (m_ownerDisabled) {
        if (QWidget *owner = ownerControl())
            owner->setEnabled(m_ownerWasEnabled);
    }
    delete m_window;
}

void TCustomProgressDialog::setHeight(int height)
{
    // Values below the minimum are ignored; a message about it is shown only at design time.
    if (height >= 140)
        m_height = height;
    else if (vcl::isDesigning())
        vcl::showMessage(QStringLiteral("Height muß mindestens 140 betragen"));
}

void TCustomProgressDialog::setWidth(int width)
{
    if (width >= 240)
        m_width = width;
    else if (vcl::isDesigning())
        vcl::showMessage(QStringLiteral("Width muß mindestens 240 betragen"));
}

QWidget *TCustomProgressDialog::ownerControl() const
{
    return qobject_cast<QWidget *>(parent());
}

int TCustomProgressDialog::barIndex(const QString &name) const
{
    // The first item whose name matches ignoring case wins; -1 means none, and the callers act
    // only when Items yields an item for the index.
    for (int i = 0; i < m_bars.Count(); ++i) {
        if (m_bars.Items(i)->itemName().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TCustomProgressDialog::counterIndex(const QString &name) const
{
    for (int i = 0; i < m_counters.Count(); ++i) {
        if (m_counters.Items(i)->itemName().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TProgBarsCollectItem *TCustomProgressDialog::FindBar(const QString &name) const
{
    return m_bars.Items(barIndex(name));
}

TProgCountersCollectItem *TCustomProgressDialog::FindCounter(const QString &name) const
{
    return m_counters.Items(counterIndex(name));
}

void TCustomProgressDialog::SetBarRatioByName(const QString &name, qint64 value, qint64 total)
{
    SetBarRatio(barIndex(name), value, total);
}

void TCustomProgressDialog::SetBarRatio(int index, qint64 value, qint64 total)
{
    // Percent by integer division: 3 of 8 gives 37. A total of 0 counts as done (100); the product
    // is taken in 64 bits, and the bar clamps results outside 0..100.
    SetBarPosition(index, total == 0 ? 100 : static_cast<int>(value * 100 / total));
}

void TCustomProgressDialog::SetBarPositionByName(const QString &name, int position)
{
    SetBarPosition(barIndex(name), position);
}

void TCustomProgressDialog::SetBarPosition(int index, int position)
{
    // While counting is disabled a position is dropped, not stored for later.
    if (!m_countingEnabled)
        return;
    if (TProgBarsCollectItem *bar = m_bars.Items(index))
        bar->setBarPosition(position);
}

void TCustomProgressDialog::ResetBar(int index)
{
    SetBarPosition(index, 0);
}

void TCustomProgressDialog::ResetBarByName(const QString &name)
{
    ResetBar(barIndex(name));
}

void TCustomProgressDialog::SetCounterCaptionByName(const QString &name, const QString &text)
{
    SetCounterCaption(counterIndex(name), text);
}

void TCustomProgressDialog::SetCounterCaption(int index, const QString &text)
{
    if (TProgCountersCollectItem *counter = m_counters.Items(index))
        counter->setCaption(text);
}

void TCustomProgressDialog::ClearCounterByName(const QString &name)
{
    ClearCounter(counterIndex(name));
}

void TCustomProgressDialog::SetCounterByName(const QString &name, const QString &text)
{
    SetCounter(counterIndex(name), text);
}

void TCustomProgressDialog::IncCounterByName(const QString &name, qint64 delta)
{
    IncCounter(counterIndex(name), delta);
}

void TCustomProgressDialog::ClearCounter(int index)
{
    SetCounter(index, QString());
}

void TCustomProgressDialog::SetCounter(int index, const QString &text)
{
    if (!m_countingEnabled)
        return;
    if (TProgCountersCollectItem *counter = m_counters.Items(index))
        counter->setCounter(text);
}

void TCustomProgressDialog::IncCounter(int index, qint64 delta)
{
    if (!m_countingEnabled || !m_counters.Items(index))
        return;
    // Reads the current text as a number and writes back the sum as text; text that is not a
    // number counts as 0, so "abc" plus 5 becomes "5".
    SetCounter(index, QString::number(GetCounter(index) + delta));
}

qint64 TCustomProgressDialog::GetCounterByName(const QString &name)
{
    return GetCounter(counterIndex(name));
}

qint64 TCustomProgressDialog::GetCounter(int index)
{
    const TProgCountersCollectItem *counter = m_counters.Items(index);
    if (!m_countingEnabled || !counter)
        return 0;
    bool ok = false;
    // Parsed as a 32-bit integer: text that is out of range or not numeric reads as 0.
    const qint32 value = counter->counter().toInt(&ok);
    return ok ? value : 0;
}

void TCustomProgressDialog::Hide()
{
    if (m_window) {
        m_window->hide();
        m_window->update();
    }
    if (m_ownerDisabled) {
        // Cleared first, so a second Hide or the destructor does not set the owner's state again;
        // the owner is only touched if Show disabled it.
        m_ownerDisabled = false;
        if (QWidget *owner = ownerControl(); owner && m_disableOwner)
            owner->setEnabled(m_ownerWasEnabled);
    }
}

bool TCustomProgressDialog::GetAborted()
{
    return m_aborted;
}

bool TCustomProgressDialog::IsAnimation(const QString &name)
{
    const TProgBarsCollectItem *bar = FindBar(name);
    return bar && bar->progressKind() == pkAnimation;
}

bool TCustomProgressDialog::IsProgress(const QString &name)
{
    const TProgBarsCollectItem *bar = FindBar(name);
    return bar && (bar->progressKind() == pkProgressBar || bar->progressKind() == pkGauge);
}

bool TCustomProgressDialog::CounterExists(const QString &name)
{
    return FindCounter(name) != nullptr;
}

void TCustomProgressDialog::UpdateLayout()
{
    buildForm(/*recreate=*/false);
}

void TCustomProgressDialog::BuildForm()
{
    buildForm(/*recreate=*/true);
}

void TCustomProgressDialog::Show()
{
    m_aborted = false;
    // Read before BuildForm: on a visible window BuildForm does nothing, so Show on a shown dialog
    // only resets the abort flag and repaints.
    const bool wasVisible = m_window && m_window->isVisible();
    BuildForm();
    m_window->show();
    m_window->repaint();
    // Only the first Show of a run remembers the owner's state, so Hide gives back what it found.
    QWidget *owner = ownerControl();
    // A rebuild with the window already visible, or an owner already disabled, must not overwrite
    // the saved state with the disabled one.
    if (m_disableOwner && owner && !wasVisible && !m_ownerDisabled) {
        m_ownerWasEnabled = owner->isEnabled();
        m_ownerDisabled = true;
        owner->setEnabled(false);
    }
}

void TCustomProgressDialog::abortClicked()
{
    // Read through GetAborted; the next Show clears it.
    m_aborted = true;
    if (OnAbort)
        OnAbort(this);
}

void TCustomProgressDialog::placeWindow()
{
    const QSize screen = foundation_p::screenSize();
    // The outer size is clipped to the screen.
    const int w = qMin(m_width, screen.width());
    const int h = qMin(m_height, screen.height());
    int x = m_left;
    int y = m_top;
    QWidget *owner = ownerControl();
    if (m_dialogPosition == dpScreenCenter) {
        // A 400x200 window on a 1920x1080 screen goes to (760, 440).
        x = (screen.width() - w) / 2;
        y = (screen.height() - h) / 2;
    } else if (m_dialogPosition == dpOwnerCenter && owner) {
        // The owner's place on the screen: a child control is measured in screen coordinates.
        const QRect area =
            owner->isWindow() ? owner->frameGeometry() : QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
        // Centred over the owner, then kept inside the screen: left and top not below 0, right and
        // bottom pulled back to the screen edge. Any other position uses the stored left and top
        // unchanged.
        x = qMax(0, area.left() + area.width() / 2 - w / 2);
        y = qMax(0, area.top() + area.height() / 2 - h / 2);
        if (x + w > screen.width())
            x = screen.width() - w;
        if (y + h > screen.height())
            y = screen.height() - h;
    }
    // Width and height are the window's outer size; the client area is what the frame leaves.
    const QMargins frame = foundation_p::frameMargins(m_window);
    // A 400 px outer width with 8 px frame on each side leaves a fixed 384 px client width.
    m_window->setFixedSize(w - frame.left() - frame.right(), h - frame.top() - frame.bottom());
    m_window->move(x, y);
}

void TCustomProgressDialog::buildForm(bool recreate)
{
    // A visible window is never rebuilt, so layout changes take effect only while it is hidden.
    if (m_window && m_window->isVisible())
        return;
    // UpdateLayout before the first BuildForm has no window to lay out and does nothing.
    if (!recreate && !m_window)
        return;
    if (recreate) {
        // Deleting the old window takes all its controls with it; the items' pointers to them must
        // not be used until the layout below sets new ones.
        delete m_window;
        m_window = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    } else {
        // Laid out again: the controls are made anew inside the kept window. Each deletion takes the child
        // out of the window's list, so the controls are collected first.
        qDeleteAll(m_window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    }
    m_window->setWindowTitle(m_caption);
    placeWindow();
    const int clientW = m_window->width();
    const int clientH = m_window->height();

    m_frame = new QFrame(m_window);
    m_frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A sunken frame inset 4 px from each side of the client area.
    m_frame->setGeometry(4, 4, clientW - 8, clientH - 8);
    const QRect frame = m_frame->geometry();
    const bool haveItems = m_counters.Count() > 0 || m_bars.Count() > 0;

    if (m_abortButton) {
        m_abortPanel = new QFrame(m_window);
        m_abortPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        // With items, the abort panel is a 45 px strip along the frame's bottom; without items it
        // fills the frame.
        if (haveItems)
            m_abortPanel->setGeometry(frame.left() + 4, frame.top() + frame.height() - 49, frame.width() - 8, 45);
        else
            m_abortPanel->setGeometry(frame.left() + 4, frame.top() + 4, frame.width() - 8, frame.height() - 8);
        const QRect panel = m_abortPanel->geometry();
        m_abortBtn = new QPushButton(m_abortBtnCaption, m_window);
        m_abortBtn->setFont(m_abortBtnFont.toQFont());
        look::setWidgetTextColor(m_abortBtn, m_abortBtnFont.Color);
        if (!m_abortBtnGlyph.isNull()) {
            m_abortBtn->setIcon(QIcon(m_abortBtnGlyph));
            m_abortBtn->setIconSize(m_abortBtnGlyph.size());
        }
        // The button is 25 px high, centred vertically in the panel and inset 15 px on each side.
        m_abortBtn->setGeometry(panel.left() + 15, panel.top() + (panel.height() - 25) / 2, panel.width() - 30, 25);
        connect(m_abortBtn, &QPushButton::clicked, this, [this] { abortClicked(); });
    }

    if (haveItems) {
        m_itemsPanel = new QFrame(m_window);
        m_itemsPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        int panelH = frame.height() - 8;
        // The items panel takes what the abort strip leaves, with 4 px between them.
        if (m_abortButton)
            panelH -= m_abortPanel->height() + 4;
        m_itemsPanel->setGeometry(frame.left() + 4, frame.top() + 4, frame.width() - 8, panelH);
        m_itemsPanel->lower();
        // Measuring gives the total height, the counters are placed from it and return the top of
        // the bars, then the bars are placed.
        layoutBars(layoutCounters(measureItems()));
    }
    if (m_abortPanel)
        m_abortPanel->lower();
    m_frame->lower();
}

int TCustomProgressDialog::measureItems()
{
    const int spacing = m_elementSpacing;
    const int captionH = labelHeight(m_captionsFont);
    const int valueH = labelHeight(m_countersFont);
    int total = 0;
    for (int i = 0; i < m_counters.Count(); ++i) {
        TProgCountersCollectItem *item = m_counters.Items(i);
        // Every counter line has the same height, the taller of the caption and value fonts.
        item->m_captionHeight = captionH;
        item->m_valueHeight = valueH;
        item->m_lineHeight = qMax(captionH, valueH);
        // Spacing goes between lines, not before the first.
        total += item->m_lineHeight + (i > 0 ? spacing : 0);
    }
    for (int i = 0; i < m_bars.Count(); ++i) {
        TProgBarsCollectItem *bar = m_bars.Items(i);
        // A caption adds its line height and a 5 px gap only when it is not empty.
        bar->m_captionHeight = bar->m_caption.isEmpty() ? 0 : captionH;
        bar->m_gap = bar->m_caption.isEmpty() ? 0 : 5;
        switch (bar->m_progressKind) {
        case pkGauge:
            bar->m_controlHeight = 25;
            break;
        case pkProgressBar:
            bar->m_controlHeight = 16;
            break;
        case pkAnimation: {
            // An animation is as high as it is once loaded.
            auto *animation = new ProgressAnimation(bar->m_aniCommonAVI, bar->m_aniFileName, m_window);
            animation->hide();
            bar->m_progress = animation;
            bar->m_controlHeight = animation->animationSize().height();
            break;
        }
        }
        bar->m_totalHeight = bar->m_captionHeight + bar->m_gap + bar->m_controlHeight;
        // The bars are set off from the counters by twice the spacing.
        total += bar->m_totalHeight + (i == 0 ? 2 * spacing : spacing);
    }
    // Two counter lines of 16, two uncaptioned progress bars and spacing 4 give 16 + 4 + 16 + (16
    // + 8) + (16 + 4) = 80.
    return total;
}

int TCustomProgressDialog::layoutCounters(int total)
{
    const QRect panel = m_itemsPanel->geometry();
    const int spacing = m_elementSpacing;
    // Centred vertically when everything fits, else started one spacing below the panel's top; a
    // panel at top 8, 200 high, with a total of 80 starts at 68.
    int y = total < panel.height() ? panel.top() + (panel.height() - total) / 2 : panel.top() + spacing;
    int barsTop = y;
    for (int i = 0; i < m_counters.Count(); ++i) {
        TProgCountersCollectItem *item = m_counters.Items(i);
        // Lines that do not fit are left out.
        if (y + item->m_lineHeight >= panel.height())
            break;
        const int separation = item->m_separation;
        // A separation of 0 splits the panel in half: at 300 px wide, the caption is 125 wide and
        // the value starts 155 px in, also 125 wide.
        const int captionW = separation ? separation - 25 : panel.width() / 2 - 25;
        const int valueLeft = panel.left() + (separation ? separation : panel.width() / 2) + 5;
        const int valueW = separation ? panel.width() - separation - 25 : panel.width() / 2 - 25;
        item->m_captionLabel =
            makeLabel(m_window, item->m_caption, m_captionsFont, Qt::AlignBottom | alignment(item->m_captionAlignment));
        item->m_captionLabel->setGeometry(panel.left() + 20, y, captionW, item->m_lineHeight);
        item->m_valueLabel =
            makeLabel(m_window, item->m_counter, m_countersFont, Qt::AlignBottom | alignment(item->m_counterAlignment));
        item->m_valueLabel->setGeometry(valueLeft, y, valueW, item->m_lineHeight);
        // The bars start two spacings below the last placed line, as measureItems counts; with no
        // line placed they start at the first top.
        barsTop = y + item->m_lineHeight + 2 * spacing;
        y += item->m_lineHeight + spacing;
    }
    return barsTop;
}

void TCustomProgressDialog::layoutBars(int y)
{
    const QRect panel = m_itemsPanel->geometry();
    for (int i = 0; i < m_bars.Count(); ++i) {
        TProgBarsCollectItem *bar = m_bars.Items(i);
        // The first bar that would reach the panel's height ends the layout, and the animations
        // made for it and every following bar are deleted.
        if (y + bar->m_totalHeight >= panel.height()) {
            // Left out: so are the animations made for measuring.
            for (int j = i; j < m_bars.Count(); ++j)
                delete m_bars.Items(j)->m_progress;
            break;
        }
        if (!bar->m_caption.isEmpty()) {
            bar->m_captionLabel = makeLabel(m_window, bar->m_caption, m_captionsFont, Qt::AlignLeft);
            bar->m_captionLabel->setGeometry(panel.left() + 20, y, panel.width() - 40, bar->m_captionHeight);
        }
        const int controlTop = y + bar->m_captionHeight + bar->m_gap;
        if (auto *animation = dynamic_cast<ProgressAnimation *>(bar->m_progress.data())) {
            const int w = qMin(animation->animationSize().width(), panel.width());
            animation->setGeometry(panel.left() + (panel.width() - w) / 2, controlTop, w, bar->m_controlHeight);
            animation->show();
            animation->start();
            // An animation's position is kept at 0, as setBarPosition does.
            bar->m_barPosition = 0;
        } else {
            // The gauge shows the percentage in the middle of a blue bar.
            auto *progress = new ProgressBarControl(bar->m_progressKind == pkGauge, m_window);
            if (bar->m_progressKind == pkGauge) {
                QPalette palette = progress->palette();
                palette.setColor(QPalette::Highlight, look::toQColor(clBlue));
                progress->setPalette(palette);
            }
            // The stored position is carried into the new control, so positions set before the
            // layout show up.
            progress->setValue(bar->m_barPosition);
            progress->setGeometry(panel.left() + 20, controlTop, panel.width() - 40, bar->m_controlHeight);
            progress->show();
            bar->m_progress = progress;
        }
        // The next bar starts one spacing below this control.
        y = controlTop + bar->m_controlHeight + m_elementSpacing;
    }
}

// Each of the three font fronts reads and writes one of the dialog's fonts (abort button,
// captions, counters) through the getter and setter lambdas it is given.
TQORStdProgressDialog::TQORStdProgressDialog(QObject *owner)
    : TProgressDialog(owner), m_abortBtnFront(
                                  sctAnzeigeV, [this] { return abortBtnFontRef(); },
                                  [this](const TFont &f) { abortBtnFontRef() = f; }, sfnDefaultProp, sfsMedium),
      m_captionsFront(
          sctProxyV, [this] { return captionsFontRef(); }, [this](const TFont &f) { captionsFontRef() = f; },
          sfnDefaultProp, sfsMedium),
      m_countersFront(
          sctAnzeigeV, [this] { return countersFontRef(); }, [this](const TFont &f) { countersFontRef() = f; },
          sfnDefaultProp, sfsMedium)
{
}
