// The font front: colour, name and size of a control's font follow the look settings through their types;
// setting a colour, name or size explicitly makes the respective type the own-value type.
#pragma once

#include "general/foundation/font.h"
#include "general/foundation/looksettings.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class TQORFont
{
public:
    using Getter = std::function<TFont()>;
    using Setter = std::function<void(const TFont &)>;

    // The types start as sctDefault, sfnDefaultProp and sfsDefault; the fronted font is not touched.
    TQORFont(TQORColorTyp defaultColorTyp, Getter getter, Setter setter, TQORFontNameTyp defaultNameTyp,
             TQORFontSizeTyp defaultSizeTyp);
    Q_DISABLE_COPY(TQORFont)

    // Charset, height, pitch and style leave the types alone; colour, name and size make theirs own values.
    std::uint8_t charset() const { return font().Charset; }
    void setCharset(std::uint8_t charset);
    TColor color() const { return font().Color; }
    void setColor(TColor color);
    int height() const { return font().Height; }
    void setHeight(int height);
    QString name() const { return font().Name; }
    void setName(const QString &name);
    TFontPitch pitch() const { return font().Pitch; }
    void setPitch(TFontPitch pitch);
    int size() const { return font().size(); }
    void setSize(int size);
    TFontStyles style() const { return font().Style; }
    void setStyle(TFontStyles style);

    TQORColorTyp colorTyp() const { return m_colorTyp; }
    void setColorTyp(TQORColorTyp typ);
    TQORFontNameTyp nameTyp() const { return m_nameTyp; }
    void setNameTyp(TQORFontNameTyp typ);
    TQORFontSizeTyp sizeTyp() const { return m_sizeTyp; }
    void setSizeTyp(TQORFontSizeTyp typ);

    bool isColorStored() const { return m_colorTyp == sctDelphi; }
    bool isHeightStored() const { return m_sizeTyp == sfsDelphi; }
    bool isNameStored() const { return m_nameTyp == sfnDelphi; }

    // Colour type, name type and size type applied again, in this order.
    void ApplyTypes();
    // From a plain font: charset, colour, height, name, pitch and style (colour and name become own values).
    void Assign(const TFont &source);
    // From another front: the same, then its three types.
    void Assign(const TQORFont &source);
    void AssignTo(TFont &target) const;

    // Fires after every setter.
    std::function<void(TQORFont *sender)> OnChange;

protected:
    void setAccessors(Getter getter, Setter setter);

private:
    TFont font() const;
    void change(const std::function<void(TFont &)> &edit);
    void changed();

    Getter m_getter;
    Setter m_setter;
    TQORColorTyp m_defaultColorTyp;
    TQORFontNameTyp m_defaultNameTyp;
    TQORFontSizeTyp m_defaultSizeTyp;
    TQORColorTyp m_colorTyp = sctDefault;
    TQORFontNameTyp m_nameTyp = sfnDefaultProp;
    TQORFontSizeTyp m_sizeTyp = sfsDefault;
};

// A front over any font that applies its types when created.
class TQORStdFont : public TQORFont
{
public:
    TQORStdFont(TQORColorTyp defaultColorTyp, Getter getter, Setter setter, TQORFontNameTyp defaultNameTyp,
                TQORFontSizeTyp defaultSizeTyp);
};

// A front over a control's font and text colour; applies its types when created.
class TQORCtrlFont : public TQORFont
{
public:
    TQORCtrlFont(QWidget *control, TQORColorTyp defaultColorTyp, TQORFontNameTyp defaultNameTyp,
                 TQORFontSizeTyp defaultSizeTyp);

    QPointer<QWidget> FControl;

protected:
    TQORCtrlFont(QWidget *control, TQORColorTyp defaultColorTyp, TQORFontNameTyp defaultNameTyp,
                 TQORFontSizeTyp defaultSizeTyp, bool apply);
};

// The same as TQORCtrlFont, but the types are not applied when created.
class TQORWin32CtrlFont : public TQORCtrlFont
{
public:
    TQORWin32CtrlFont(QWidget *control, TQORColorTyp defaultColorTyp, TQORFontNameTyp defaultNameTyp,
                      TQORFontSizeTyp defaultSizeTyp);
};
