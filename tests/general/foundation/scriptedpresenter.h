// Test doubles of the foundation for every layer's tests: a presenter that answers dialogs by group and
// number and records what would have been shown, and a fixed clock. Header only: include it from any test.
#pragma once

#include "general/foundation/datetime.h"
#include "general/foundation/messagepresenter.h"

#include <QHash>
#include <QPair>

#include <vector>

namespace tarvos::test {

// Installed for its lifetime; answers a message by its group and number, else with the first button of
// the code (OK, Yes, Retry, ... as the dialog lays them out).
class ScriptedPresenter : public MessagePresenter
{
public:
    ScriptedPresenter() : m_previous(setMessagePresenter(this)) {}
    ~ScriptedPresenter() override { setMessagePresenter(m_previous); }
    ScriptedPresenter(const ScriptedPresenter &) = delete;
    ScriptedPresenter &operator=(const ScriptedPresenter &) = delete;

    void answer(const QString &group, qint32 number, int modalResult)
    {
        m_answers.insert({group, number}, modalResult);
    }

    int showMessage(const MessageRequest &request) override
    {
        shown.push_back(request);
        return m_answers.value({request.group, request.number}, firstAnswerOfCode(request.code));
    }
    void showPlainMessage(const QString &caption, const QString &text) override
    {
        plainBoxes.push_back({caption, text});
    }

    std::vector<MessageRequest> shown;
    std::vector<QPair<QString, QString>> plainBoxes; // caption, text

private:
    MessagePresenter *m_previous;
    QHash<QPair<QString, qint32>, int> m_answers;
};

// The clock stands at `now` for the fixture's lifetime.
class FixedClock
{
public:
    explicit FixedClock(TDateTime now)
    {
        setClock([now] { return now; });
    }
    ~FixedClock() { setClock(nullptr); }
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;
};

} // namespace tarvos::test
