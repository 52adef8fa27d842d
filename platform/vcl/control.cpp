// Tab order of controls: explicit positions kept in a dynamic property, creation order otherwise.
#include "platform/vcl/control.h"

#include <algorithm>

namespace vcl {

static const char TabOrderProperty[] = "vclTabOrder";
static const char AddedProperty[] = "vclAdded";

void noteChildAdded(QObject *child)
{
    static qint64 added = 0;
    if (child->isWidgetType())
        child->setProperty(AddedProperty, ++added);
}

static QList<QWidget *> siblingsInTabOrder(QWidget *parent)
{
    QList<QWidget *> widgets;
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow())
            widgets.append(widget);
    }
    // Explicit positions first by their value; widgets without one follow in the order they were added (a
    // control created after the order was set comes last, as on the platform). Qt's list of children is no
    // help there: it follows the stacking order, which raise() changes.
    constexpr qint64 Unnumbered = qint64(1) << 40;
    QList<QPair<qint64, QWidget *>> keyed;
    for (int i = 0; i < widgets.size(); ++i) {
        const QVariant explicitOrder = widgets[i]->property(TabOrderProperty);
        const QVariant added = widgets[i]->property(AddedProperty);
        keyed.append({explicitOrder.isValid() ? explicitOrder.toLongLong()
                      : added.isValid()       ? Unnumbered + added.toLongLong()
                                              : 2 * Unnumbered + i,
                      widgets[i]});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (int i = 0; i < keyed.size(); ++i)
        widgets[i] = keyed[i].second;
    return widgets;
}

int tabOrder(const QWidget *widget)
{
    if (!widget->parentWidget())
        return -1;
    return int(siblingsInTabOrder(widget->parentWidget()).indexOf(widget));
}

void setTabOrder(QWidget *widget, int position)
{
    QWidget *parent = widget->parentWidget();
    if (!parent)
        return;
    QList<QWidget *> siblings = siblingsInTabOrder(parent);
    siblings.removeOne(widget);
    siblings.insert(std::clamp(position, 0, int(siblings.size())), widget);
    for (int i = 0; i < siblings.size(); ++i)
        siblings[i]->setProperty(TabOrderProperty, i);
}

bool tabStop(const QWidget *widget)
{
    return widget->focusPolicy() & Qt::TabFocus;
}

void setTabStop(QWidget *widget, bool stop)
{
    Qt::FocusPolicy policy = widget->focusPolicy();
    if (stop)
        policy = Qt::FocusPolicy(policy | Qt::TabFocus);
    else
        policy = Qt::FocusPolicy(policy & ~Qt::TabFocus);
    widget->setFocusPolicy(policy);
}

static void collect(QWidget *parent, QList<QWidget *> &out)
{
    for (QWidget *widget : siblingsInTabOrder(parent)) {
        out.append(widget);
        if (widget->focusPolicy() == Qt::NoFocus)
            collect(widget, out);
    }
}

QList<QWidget *> tabOrderList(QWidget *root)
{
    QList<QWidget *> list;
    if (root)
        collect(root, list);
    return list;
}

bool canFocus(const QWidget *widget)
{
    const QWidget *window = widget->window();
    return widget->isVisibleTo(window) && widget->isEnabledTo(window) && window->isEnabled() &&
           widget->focusPolicy() != Qt::NoFocus;
}

QWidget *findNextControl(QWidget *root, QWidget *from, bool forward, bool tabStopsOnly)
{
    const QList<QWidget *> list = tabOrderList(root);
    if (list.isEmpty())
        return nullptr;
    const int count = int(list.size());
    int start = from ? int(list.indexOf(from)) : -1;
    if (start < 0)
        start = forward ? count - 1 : 0;
    int i = start;
    for (int step = 0; step < count; ++step) {
        i = forward ? (i + 1) % count : (i + count - 1) % count;
        QWidget *candidate = list[i];
        if (canFocus(candidate) && (!tabStopsOnly || tabStop(candidate)))
            return candidate;
    }
    return nullptr;
}

} // namespace vcl
