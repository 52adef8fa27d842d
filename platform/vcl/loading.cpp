// LoadingScope: a dynamic property on the root marks the pass; loaded() runs depth first when it ends.
#include "platform/vcl/loading.h"

#include "platform/vcl/control.h"

#include <QPointer>

namespace vcl {

static const char LoadingProperty[] = "vclLoading";

LoadingScope::LoadingScope(QWidget *root) : m_root(root)
{
    root->setProperty(LoadingProperty, true);
}

static void runLoaded(QObject *object)
{
    for (QObject *child : object->children())
        runLoaded(child);
    if (auto *control = dynamic_cast<Control *>(object))
        control->loaded();
}

LoadingScope::~LoadingScope()
{
    m_root->setProperty(LoadingProperty, QVariant());
    runLoaded(m_root);
}

bool isLoading(const QObject *object)
{
    for (; object; object = object->parent()) {
        if (object->property(LoadingProperty).toBool())
            return true;
    }
    return false;
}

static bool designing = false;

bool isDesigning()
{
    return designing;
}

void setDesigning(bool on)
{
    designing = on;
}

} // namespace vcl
