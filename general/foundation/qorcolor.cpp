#include "general/foundation/qorcolor.h"

TQORColor::TQORColor(TQORColorTyp defaultColorTyp, Getter getter, Setter setter)
    : m_getter(std::move(getter)), m_setter(std::move(setter)), m_defaultColorTyp(defaultColorTyp)
{
}

void TQORColor::setAccessors(Getter getter, Setter setter)
{
    m_getter = std::move(getter);
    m_setter = std::move(setter);
}

TColor TQORColor::color() const
{
    return m_getter ? m_getter() : clBlack;
}

void TQORColor::setColor(TColor color)
{
    if (color == this->color())
        return;
    if (m_setter)
        m_setter(color);
    m_colorTyp = sctDelphi;
}

void TQORColor::setColorTyp(TQORColorTyp typ)
{
    if (typ == m_colorTyp)
        return;
    if (typ != sctDelphi && m_setter)
        m_setter(GetQorColor(typ == sctDefault ? m_defaultColorTyp : typ));
    m_colorTyp = typ;
}

void TQORColor::ApplyType()
{
    const TQORColorTyp typ = m_colorTyp;
    m_colorTyp = sctDelphi;
    setColorTyp(typ);
}

void TQORColor::Assign(const TQORColor &source)
{
    setColor(source.color());
    setColorTyp(source.colorTyp());
}

TQORStdColor::TQORStdColor(TQORColorTyp defaultColorTyp, Getter getter, Setter setter)
    : TQORColor(defaultColorTyp, std::move(getter), std::move(setter))
{
    ApplyType();
}

TQORCtrlColor::TQORCtrlColor(QWidget *control, TQORColorTyp defaultColorTyp)
    : TQORCtrlColor(control, defaultColorTyp, /*apply=*/true)
{
}

TQORCtrlColor::TQORCtrlColor(QWidget *control, TQORColorTyp defaultColorTyp, bool apply)
    : TQORColor(defaultColorTyp, {}, {}), FControl(control)
{
    setAccessors([this] { return GetColor(); }, [this](TColor color) { SetColor(color); });
    if (apply)
        ApplyType();
}

TColor TQORCtrlColor::GetColor() const
{
    return FControl ? look::widgetColor(FControl) : clBlack;
}

void TQORCtrlColor::SetColor(TColor color)
{
    if (!FControl)
        return;
    try {
        look::setWidgetColor(FControl, color);
    } catch (...) {
        // A control that refuses the colour keeps its own; the front's type still changes.
    }
}

TQORWin32CtrlColor::TQORWin32CtrlColor(QWidget *control, TQORColorTyp defaultColorTyp)
    : TQORCtrlColor(control, defaultColorTyp, /*apply=*/false)
{
}
