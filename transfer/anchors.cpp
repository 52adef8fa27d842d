// Anchoring of controls to the edges of their parent.
#include "transfer/anchors.h"

#include <QEvent>
#include <QPointer>

namespace controls {
namespace {

// Keeps the anchored children of one parent at their distances to the anchored edges; lives as the
// parent's child. The distances are taken when the anchors are set.
class AnchorKeeper : public QObject
{
public:
    // Being the parent's child, the keeper is deleted with it; the event filter makes every resize
    // of the parent run layout().
    explicit AnchorKeeper(QWidget *parent) : QObject(parent), m_parent(parent)
    {
        setObjectName(QStringLiteral("AnchorKeeper"));
        parent->installEventFilter(this);
    }

    void add(QWidget *control, int anchors)
    {
        // Anchoring a control again replaces its entry, so its distances are taken anew from where
        // it stands now.
        m_entries.removeIf([control](const Entry &e) { return e.control == control; });
        const QRect r = control->geometry();
        const QSize p = m_parent->size();
        // QRect::right() is left + width - 1, hence the -1: a parent 400 wide and a control at x
        // 10, 100 wide, gives a right distance of 400 - 109 - 1 = 290.
        m_entries.append({control, anchors, r, p.width() - r.right() - 1, p.height() - r.bottom() - 1});
    }

    void layout()
    {
        const QSize p = m_parent->size();
        for (const Entry &e : std::as_const(m_entries)) {
            // The QPointer turns null once the control is deleted, and its entry is then skipped.
            if (!e.control)
                continue;
            QRect r = e.control->geometry();
            // With both side anchors the control stretches; with the right one alone it moves: at
            // a parent width of 500, distance 290 and width 100, left becomes 110.
            if (e.anchors & akRight) {
                if (e.anchors & akLeft)
                    r.setWidth(p.width() - r.left() - e.right);
                else
                    r.moveLeft(p.width() - e.right - r.width());
            }
            if (e.anchors & akBottom) {
                if (e.anchors & akTop)
                    r.setHeight(p.height() - r.top() - e.bottom);
                else
                    r.moveTop(p.height() - e.bottom - r.height());
            }
            e.control->setGeometry(r);
            // The control's own anchored children follow now, even while it is hidden.
            applyAnchors(e.control);
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_parent && event->type() == QEvent::Resize)
            layout();
        // Returning false lets the resize still reach the parent.
        return false;
    }

private:
    struct Entry
    {
        QPointer<QWidget> control;
        int anchors;
        QRect placed;
        int right;  // distance to the parent's right edge
        int bottom; // distance to the parent's bottom edge
    };
    QWidget *m_parent;
    QList<Entry> m_entries;
};

AnchorKeeper *keeperOf(QWidget *parent)
{
    // This object name is what finds the keeper, and only a direct child counts, so a nested
    // widget's keeper is never used for its parent.
    return parent->findChild<AnchorKeeper *>(QStringLiteral("AnchorKeeper"), Qt::FindDirectChildrenOnly);
}

} // namespace

void setAnchors(QWidget *control, int anchors)
{
    QWidget *parent = control->parentWidget();
    if (!parent)
        return;
    AnchorKeeper *keeper = keeperOf(parent);
    if (!keeper)
        keeper = new AnchorKeeper(parent);
    keeper->add(control, anchors);
}

void applyAnchors(QWidget *parent)
{
    if (AnchorKeeper *keeper = keeperOf(parent))
        keeper->layout();
}

void placeLabel(QLabel *label, const QRect &bounds, Qt::Alignment alignment, int anchors)
{
    // The geometry is set first because setAnchors takes its distances from it.
    label->setGeometry(bounds);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    setAnchors(label, anchors);
}

} // namespace controls
