// The one current settings store of the input fields.
#include "general/screens/maskkern/persed.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
struct PersedState
{
    TPersedStore *store = nullptr;
    QString programName;
};
PersedState &state()
{
    static PersedState s;
    return s;
}
} // namespace

TPersedStore *GetPersedInfo()
{
    return state().store;
}

void SetPersedInfo(TPersedStore *store)
{
    state().store = store;
}

void ClearPersedInfo()
{
    state().store = nullptr;
}

QString PersedProgramName()
{
    if (!state().programName.isEmpty())
        return state().programName;
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

void SetPersedProgramName(const QString &name)
{
    state().programName = name;
}
