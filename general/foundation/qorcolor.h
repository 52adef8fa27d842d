// The colour front: a control or form keeps no fixed colour but a front whose type names a row of the look
// settings, so it follows the user's choice; the own-value type sctDelphi holds an explicit colour instead.
#pragma once

#include "general/foundation/looksettings.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class TQORColor
{
public:
    using Getter = std::function<TColor()>;
    using Setter = std::function<void(TColor)>;

    // The type starts as sctDefault; the fronted colour is not touched.
    TQORColor(TQORColorTyp defaultColorTyp, Getter getter, Setter setter);
    Q_DISABLE_COPY(TQORColor)

    TColor color() const;
    // A different colour is written and makes the type sctDelphi; the colour it already has changes nothing.
    void setColor(TColor color);
    TQORColorTyp colorTyp() const { return m_colorTyp; }
    // Writes the table colour of the new type (of the default type for sctDefault); sctDelphi keeps the colour.
    void setColorTyp(TQORColorTyp typ);
    TQORColorTyp defaultColorTyp() const { return m_defaultColorTyp; }
    // The colour is stored with a form only as an own value.
    bool isColorStored() const { return m_colorTyp == sctDelphi; }

    // Writes the table colour of the current type again (after the tables changed).
    void ApplyType();
    // Copies the colour, then the type.
    void Assign(const TQORColor &source);

protected:
    void setAccessors(Getter getter, Setter setter);

private:
    Getter m_getter;
    Setter m_setter;
    TQORColorTyp m_defaultColorTyp;
    TQORColorTyp m_colorTyp = sctDefault;
};

// A front over any colour that applies its type when created.
class TQORStdColor : public TQORColor
{
public:
    TQORStdColor(TQORColorTyp defaultColorTyp, Getter getter, Setter setter);
};

// A front over a control's background colour; applies its type when created.
class TQORCtrlColor : public TQORColor
{
public:
    TQORCtrlColor(QWidget *control, TQORColorTyp defaultColorTyp);

    // Read and write the control's colour; a failure while writing is ignored.
    TColor GetColor() const;
    void SetColor(TColor color);

    QPointer<QWidget> FControl;

protected:
    TQORCtrlColor(QWidget *control, TQORColorTyp defaultColorTyp, bool apply);
};

// The same as TQORCtrlColor, but the type is not applied when created.
class TQORWin32CtrlColor : public TQORCtrlColor
{
public:
    TQORWin32CtrlColor(QWidget *control, TQORColorTyp defaultColorTyp);
};
