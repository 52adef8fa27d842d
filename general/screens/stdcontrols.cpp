// The standard wrapper controls.
#include "general/screens/stdcontrols.h"

#include "platform/vcl/loading.h"
#include "platform/vcl/system.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

QORLookFronts::QORLookFronts(QWidget *control, TQORColorTyp color, TQORColorTyp fontColor)
    : m_color(std::make_unique<TQORCtrlColor>(control, color)),
      m_font(std::make_unique<TQORCtrlFont>(control, fontColor, sfnDefaultProp, sfsMedium))
{
}

void RefuseParentLook(bool value, const char *setter, const char *className)
{
    if (!value)
        vcl::showMessage(
            QStringLiteral("Nein, Nein, Nein %1 bei %2").arg(QLatin1String(setter), QLatin1String(className)));
}

// --- TQORStdPanel

TQORStdPanel::TQORStdPanel(QWidget *owner) : QFrame(owner), QORLookFronts(this, sctAnzeigeH, sctAnzeigeV)
{
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    m_highlightFront = std::make_unique<TQORStdColor>(
        sctFocusHighlight, [this] { return m_highlightColor; }, [this](TColor color) { m_highlightColor = color; });
}

TQORStdPanel::~TQORStdPanel()
{
    FreeFocusBevel(m_bevel);
}

void TQORStdPanel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void TQORStdPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), Qt::AlignCenter | Qt::TextShowMnemonic, m_caption);
}

void TQORStdPanel::enter()
{
    if (!m_focusHighLight)
        return;
    if (auto *parentPanel = qobject_cast<TQORStdPanel *>(parentWidget()))
        FreeFocusBevel(parentPanel->m_bevel);
    ShowFocusBevel(m_bevel, this, m_highlightColor);
}

void TQORStdPanel::exit()
{
    auto *parentPanel = qobject_cast<TQORStdPanel *>(parentWidget());
    if (parentPanel && parentPanel->m_focusHighLight)
        ShowFocusBevel(parentPanel->m_bevel, parentPanel, parentPanel->m_highlightColor);
    FreeFocusBevel(m_bevel);
}

static int snap(int v)
{
    const int r = v % 4; // truncating, as the platform's mod: negative values have r <= 0
    const int snapped = r == 3 ? v + 1 : v - r;
    return std::max(snapped, 0);
}

QRect TQORStdPanel::snappedToRaster(const QRect &bounds)
{
    const int left = snap(bounds.x()), top = snap(bounds.y());
    const int width =
        bounds.x() >= -1 ? snap(bounds.width() - 1 - (left - bounds.x())) + 1 : snap(bounds.width() - 1) + 1;
    const int height =
        bounds.y() >= -1 ? snap(bounds.height() - 1 - (top - bounds.y())) + 1 : snap(bounds.height() - 1) + 1;
    return QRect(left, top, width, height);
}

void TQORStdPanel::setSnapToQORRaster(bool snap)
{
    m_snapToRaster = snap;
    if (snap && vcl::isLoading(this))
        boundsChanged();
}

// Bounds set while the screen was built but before it was shown (Qt reports them only on showing) snap here.
void TQORStdPanel::loaded()
{
    if (m_snapToRaster)
        setGeometry(snappedToRaster(geometry()));
}

void TQORStdPanel::boundsChanged()
{
    if (m_snapping)
        return;
    if (!vcl::isLoading(this)) {
        if (m_bevel)
            m_bevel->Reposition(this);
        return;
    }
    if (!m_snapToRaster)
        return;
    m_snapping = true;
    setGeometry(snappedToRaster(geometry()));
    m_snapping = false;
}

void TQORStdPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    boundsChanged();
}

void TQORStdPanel::moveEvent(QMoveEvent *event)
{
    QFrame::moveEvent(event);
    boundsChanged();
}

// --- the others

TQORStdCheckBox::TQORStdCheckBox(QWidget *owner) : QCheckBox(owner), QORLookFronts(this, sctAnzeigeH, sctAnzeigeV) {}

TQORStdMemo::TQORStdMemo(QWidget *owner) : QPlainTextEdit(owner), QORLookFronts(this, sctAnzeigeH, sctAnzeigeV) {}

bool TQORStdMemo::wantsKey(const vcl::KeyStroke &stroke) const
{
    return stroke.vk == vcl::Vk::Return && !isReadOnly();
}

TQORStdScrollBox::TQORStdScrollBox(QWidget *owner) : QScrollArea(owner), QORLookFronts(this, sctAnzeigeH, sctAnzeigeV)
{
    setFocusPolicy(Qt::NoFocus);
    // A scroll message is reported after it took effect.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { OnVScroll(this); }, Qt::QueuedConnection);
    });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { OnHScroll(this); }, Qt::QueuedConnection);
    });
}

void TQORStdScrollBox::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    const int step = (event->modifiers() & Qt::ControlModifier) ? -delta : -delta / 6;
    verticalScrollBar()->setValue(verticalScrollBar()->value() + step);
    event->accept();
}

TQORStdListBox::TQORStdListBox(QWidget *owner) : QListWidget(owner), QORLookFronts(this, sctEingabeH, sctEingabeV) {}
