// Stand-ins for the framework's attach label and input field, and anchoring.
#include "transfer/controladapters.h"

#include "platform/vcl/keys.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QPointer>

namespace controls {
namespace {

// Keeps the anchored children of one parent in place; lives as the parent's child.
class AnchorKeeper : public QObject
{
public:
    // The parent's size at creation is the baseline for the first resize. Because the keeper is a
    // child of the parent, it is deleted together with it.
    explicit AnchorKeeper(QWidget *parent) : QObject(parent), m_parent(parent), m_size(parent->size())
    {
        // setAnchors looks the keeper up by this name among the parent's direct children, so each
        // parent gets at most one keeper.
        setObjectName(QStringLiteral("AnchorKeeper"));
        parent->installEventFilter(this);
    }

    void add(QWidget *control, int anchors)
    {
        // Anchoring the same control again replaces its earlier entry, so the new anchors are not
        // applied twice on each resize.
        m_entries.removeIf([control](const Entry &e) { return e.control == control; });
        m_entries.append({control, anchors});
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_parent && event->type() == QEvent::Resize) {
            const QSize now = m_parent->size();
            // Sizes are compared with the last resize seen, not with the original size. For
            // example, a parent that grows from 400 to 460 wide gives dw = 60: a control anchored
            // left and right widens by 60, one anchored right only moves 60 to the right, and one
            // anchored left only stays put.
            const int dw = now.width() - m_size.width(), dh = now.height() - m_size.height();
            m_size = now;
            for (const Entry &e : std::as_const(m_entries)) {
                // The QPointer turns null once the control is destroyed. Its entry stays in the
                // list but is skipped.
                if (!e.control)
                    continue;
                QRect r = e.control->geometry();
                if (e.anchors & akRight) {
                    if (e.anchors & akLeft)
                        r.setWidth(r.width() + dw);
                    else
                        r.moveLeft(r.left() + dw);
                }
                if (e.anchors & akBottom) {
                    if (e.anchors & akTop)
                        r.setHeight(r.height() + dh);
                    else
                        r.moveTop(r.top() + dh);
                }
                e.control->setGeometry(r);
            }
        }
        // Returning false lets the parent still handle its own resize.
        return false;
    }

private:
    struct Entry
    {
        QPointer<QWidget> control;
        int anchors;
    };
    QWidget *m_parent;
    QSize m_size;
    QList<Entry> m_entries;
};

} // namespace

void setAnchors(QWidget *control, int anchors)
{
    QWidget *parent = control->parentWidget();
    if (!parent)
        return;
    auto *keeper = parent->findChild<AnchorKeeper *>(QStringLiteral("AnchorKeeper"), Qt::FindDirectChildrenOnly);
    if (!keeper)
        keeper = new AnchorKeeper(parent);
    keeper->add(control, anchors);
}

} // namespace controls

// The two look values are handed to the QORLookFronts base.
AttachLabel::AttachLabel(QWidget *parent) : QLabel(parent), QORLookFronts(this, sctDefault, sctAnzeigeV) {}

void AttachLabel::place(const QRect &bounds, Qt::Alignment alignment, int anchors)
{
    setGeometry(bounds);
    setWordWrap(true);
    setAlignment(alignment);
    controls::setAnchors(this, anchors);
}

StdEdit::StdEdit(QWidget *parent) : QLineEdit(parent), QORLookFronts(this, sctEingabeH, sctEingabeV)
{
    // OnChange fires on every text change, including changes made through setText.
    connect(this, &QLineEdit::textChanged, this, [this] { OnChange(this); });
}

bool StdEdit::wantsKey(const vcl::KeyStroke &stroke) const
{
    // The field claims the key after F1 (F2, as the header names it) only when an F2 handler is
    // assigned; otherwise the key takes its usual path.
    return stroke.vk == vcl::Vk::F1 + 1 && OnF2Spezial.assigned();
}

void StdEdit::keyDown(int &vk, vcl::ShiftState shift)
{
    if (vk == vcl::Vk::F1 + 1 && !shift && OnF2Spezial.assigned()) {
        // Zeroing vk consumes the key. With any shift key held, nothing happens.
        vk = 0;
        OnF2Spezial(this);
    }
}

void StdEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu is freed when exec returns. The F2 entry is added only when both the handler and
    // its caption are set.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (OnF2Spezial.assigned() && !myMenuEintragF2Spezial.isEmpty()) {
        menu->addSeparator();
        menu->addAction(myMenuEintragF2Spezial, this, [this] { OnF2Spezial(this); });
    }
    menu->exec(event->globalPos());
}
