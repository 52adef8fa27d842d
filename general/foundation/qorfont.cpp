#include "general/foundation/qorfont.h"

TQORFont::TQORFont(TQORColorTyp defaultColorTyp, Getter getter, Setter setter, TQORFontNameTyp defaultNameTyp,
                   TQORFontSizeTyp defaultSizeTyp)
    : m_getter(std::move(getter)), m_setter(std::move(setter)), m_defaultColorTyp(defaultColorTyp),
      m_defaultNameTyp(defaultNameTyp), m_defaultSizeTyp(defaultSizeTyp)
{
}

void TQORFont::setAccessors(Getter getter, Setter setter)
{
    m_getter = std::move(getter);
    m_setter = std::move(setter);
}

TFont TQORFont::font() const
{
    return m_getter ? m_getter() : TFont();
}

void TQORFont::change(const std::function<void(TFont &)> &edit)
{
    TFont font = this->font();
    edit(font);
    if (m_setter)
        m_setter(font);
}

void TQORFont::changed()
{
    if (OnChange)
        OnChange(this);
}

void TQORFont::setCharset(std::uint8_t charset)
{
    change([&](TFont &f) { f.Charset = charset; });
    changed();
}

void TQORFont::setColor(TColor color)
{
    change([&](TFont &f) { f.Color = color; });
    m_colorTyp = sctDelphi;
    changed();
}

void TQORFont::setHeight(int height)
{
    change([&](TFont &f) { f.Height = height; });
    changed();
}

void TQORFont::setName(const QString &name)
{
    change([&](TFont &f) { f.Name = name; });
    m_nameTyp = sfnDelphi;
    changed();
}

void TQORFont::setPitch(TFontPitch pitch)
{
    change([&](TFont &f) { f.Pitch = pitch; });
    changed();
}

void TQORFont::setSize(int size)
{
    change([&](TFont &f) { f.setSize(size); });
    m_sizeTyp = sfsDelphi;
    changed();
}

void TQORFont::setStyle(TFontStyles style)
{
    change([&](TFont &f) { f.Style = style; });
    changed();
}

void TQORFont::setColorTyp(TQORColorTyp typ)
{
    if (typ == m_colorTyp)
        return;
    if (typ != sctDelphi) {
        const TColor color = GetQorColor(typ == sctDefault ? m_defaultColorTyp : typ);
        change([&](TFont &f) { f.Color = color; });
    }
    m_colorTyp = typ;
    changed();
}

void TQORFont::setNameTyp(TQORFontNameTyp typ)
{
    if (typ == m_nameTyp)
        return;
    if (typ != sfnDelphi) {
        const QString name = GetQorFontName(typ == sfnDefault ? m_defaultNameTyp : typ);
        change([&](TFont &f) { f.Name = name; });
    }
    m_nameTyp = typ;
    changed();
}

void TQORFont::setSizeTyp(TQORFontSizeTyp typ)
{
    if (typ == m_sizeTyp)
        return;
    if (typ != sfsDelphi) {
        const int size = GetQorFontSize(typ == sfsDefault ? m_defaultSizeTyp : typ);
        change([&](TFont &f) { f.setSize(size); });
    }
    m_sizeTyp = typ;
    changed();
}

void TQORFont::ApplyTypes()
{
    const TQORColorTyp colorTyp = m_colorTyp;
    m_colorTyp = sctDelphi;
    setColorTyp(colorTyp);
    const TQORFontNameTyp nameTyp = m_nameTyp;
    m_nameTyp = sfnDelphi;
    setNameTyp(nameTyp);
    const TQORFontSizeTyp sizeTyp = m_sizeTyp;
    m_sizeTyp = sfsDelphi;
    setSizeTyp(sizeTyp);
}

void TQORFont::Assign(const TFont &source)
{
    setCharset(source.Charset);
    setColor(source.Color);
    setHeight(source.Height);
    setName(source.Name);
    setPitch(source.Pitch);
    setStyle(source.Style);
}

void TQORFont::Assign(const TQORFont &source)
{
    Assign(source.font());
    setColorTyp(source.colorTyp());
    setNameTyp(source.nameTyp());
    setSizeTyp(source.sizeTyp());
}

void TQORFont::AssignTo(TFont &target) const
{
    const TFont source = font();
    target.Charset = source.Charset;
    target.Color = source.Color;
    target.Height = source.Height;
    target.Name = source.Name;
    target.Pitch = source.Pitch;
    target.Style = source.Style;
}

TQORStdFont::TQORStdFont(TQORColorTyp defaultColorTyp, Getter getter, Setter setter, TQORFontNameTyp defaultNameTyp,
                         TQORFontSizeTyp defaultSizeTyp)
    : TQORFont(defaultColorTyp, std::move(getter), std::move(setter), defaultNameTyp, defaultSizeTyp)
{
    ApplyTypes();
}

TQORCtrlFont::TQORCtrlFont(QWidget *control, TQORColorTyp defaultColorTyp, TQORFontNameTyp defaultNameTyp,
                           TQORFontSizeTyp defaultSizeTyp)
    : TQORCtrlFont(control, defaultColorTyp, defaultNameTyp, defaultSizeTyp, /*apply=*/true)
{
}

TQORCtrlFont::TQORCtrlFont(QWidget *control, TQORColorTyp defaultColorTyp, TQORFontNameTyp defaultNameTyp,
                           TQORFontSizeTyp defaultSizeTyp, bool apply)
    : TQORFont(defaultColorTyp, {}, {}, defaultNameTyp, defaultSizeTyp), FControl(control)
{
    setAccessors([this] { return FControl ? look::widgetFont(FControl) : TFont(); },
                 [this](const TFont &font) {
                     if (FControl)
                         look::setWidgetFont(FControl, font);
                 });
    if (apply)
        ApplyTypes();
}

TQORWin32CtrlFont::TQORWin32CtrlFont(QWidget *control, TQORColorTyp defaultColorTyp, TQORFontNameTyp defaultNameTyp,
                                     TQORFontSizeTyp defaultSizeTyp)
    : TQORCtrlFont(control, defaultColorTyp, defaultNameTyp, defaultSizeTyp, /*apply=*/false)
{
}
