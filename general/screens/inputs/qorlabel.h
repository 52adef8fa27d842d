// The labels of the input fields: the caption label that belongs to a field (TQORAttachLabel), the proxy label
// that stands in for a disabled field (TQORProxyLabel), and the framework's label with its look and its field
// binding (TQORLabel, TQORDataLabel, TQORStdLabel).
#pragma once

#include "general/screens/inputs/fieldbinding.h"
#include "general/screens/stdcontrols.h"
#include "platform/vcl/control.h"
#include "platform/vcl/event.h"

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

// The framework's label: its look fronts, no accelerator characters, no word wrap. It can show a field of a
// record set: a data area fills a TQORDataLabel with its field's value. A TQORStdLabel takes a field only
// while a screen is designed and forgets it again. An unknown field name reads "#ERR" followed by the name.
class TQORLabel : public QLabel, public vcl::Control, public QORLookFronts, public QORBoundControl
{
    Q_OBJECT
public:
    explicit TQORLabel(QWidget *owner = nullptr);
    ~TQORLabel() override;

    // The number of characters a data area shows of the field's value (0: all).
    int myMaxLength() const { return m_maxLength; }
    void setMyMaxLength(int length) { m_maxLength = length; }
    // Binds the field of that name when the label has a record set (see the class comment).
    void setMyFeldname(const QString &name);
    QString myFeldBez() const { return m_feldBez; }
    void setMyFeldBez(const QString &text) { m_feldBez = text; }

    vcl::Event<void(TQORLabel *sender)> OnMyDatenGet{this};
    // The data area has moved data: fires OnMyDatenGet.
    void DoDatenGet();
    // The label always uses its own look fronts: writing false is refused with a message, true is ignored.
    void setParentFont(bool value);
    void setParentColor(bool value);

protected:
    // A label takes its area's record set only when it has none.
    bool takesRecordSetOf(const TDataBereich &) const override { return !m_datei; }
    QString boundFeldBez() const override { return m_feldBez; }
    void setBoundFeldBez(const QString &text) override { m_feldBez = text; }

private:
    int m_maxLength = 0;
    QString m_feldBez;
};

class TQORDataLabel : public TQORLabel
{
    Q_OBJECT
public:
    using TQORLabel::TQORLabel;
    // Binds the field again at run time.
    void loaded() override;

protected:
    bool keepsBinding() const override { return true; }
};

class TQORStdLabel : public TQORLabel
{
    Q_OBJECT
public:
    using TQORLabel::TQORLabel;
};
