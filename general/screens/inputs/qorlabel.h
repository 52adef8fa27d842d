// The labels of the input fields: the caption label that belongs to a field (TQORAttachLabel), the proxy label
// that stands in for a disabled field (TQORProxyLabel), and the framework's plain label with its look
// (TQORLabel, TQORStdLabel).
#pragma once

#include "general/screens/stdcontrols.h"

#include <QLabel>

// A field's caption label: the framework's look, right-justified; its accelerator focuses the field it
// belongs to (the field becomes its buddy). The screen that creates it places it.
class TQORAttachLabel : public QLabel, public QORLookFronts
{
    Q_OBJECT
public:
    explicit TQORAttachLabel(QWidget *owner = nullptr);
};

// The label in place of a disabled field: the field's raw text inside a thin grey frame, no accelerators.
class TQORProxyLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TQORProxyLabel(QWidget *owner = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The framework's label: its look fronts, no accelerator characters, no word wrap.
class TQORLabel : public QLabel, public QORLookFronts
{
    Q_OBJECT
public:
    explicit TQORLabel(QWidget *owner = nullptr);
};

class TQORStdLabel : public TQORLabel
{
    Q_OBJECT
public:
    using TQORLabel::TQORLabel;
    // The length the label's field had; kept for the screens that read it.
    int myMaxLength() const { return m_maxLength; }
    void setMyMaxLength(int length) { m_maxLength = length; }

private:
    int m_maxLength = 0;
};
