// Test helpers over the Qt layer's process-wide state: MessageRecorder records the texts of the platform's
// message boxes, DesignScope lets the framework's controls act as at design time.
#pragma once

#include "platform/vcl/loading.h"
#include "platform/vcl/system.h"

#include <QStringList>

// Records the texts of the platform's message boxes (answered with OK) while it lives.
struct MessageRecorder : vcl::Presenter
{
    QStringList texts;
    MessageRecorder() { vcl::setPresenter(this); }
    ~MessageRecorder() override { vcl::setPresenter(nullptr); }
    int messageBox(QWidget *, const QString &text, const QString &, int) override
    {
        texts << text;
        return vcl::Id::Ok;
    }
    void beep(vcl::BeepKind) override {}
};

// Design time while it lives.
struct DesignScope
{
    DesignScope() { vcl::setDesigning(true); }
    ~DesignScope() { vcl::setDesigning(false); }
    DesignScope(const DesignScope &) = delete;
    DesignScope &operator=(const DesignScope &) = delete;
};
