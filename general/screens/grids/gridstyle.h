// Grid styles: small persistent objects that say how cells look (alignment, layout, word wrap, colour and
// font as look fronts, so they follow the user's colours and fonts) and whether and with which editor they
// can be edited. The framework grid keeps a default style and optional styles per column, row and cell, and
// combines them per attribute; ApplyVector says which attributes a style supplies.
//
//  - TGridStyle: the cell style and the base.
//  - TColGridStyle: a column's style, with its width, visibility and sortability. A hidden column keeps its
//    width in the style and takes no room in the grid (its grid width is minus the grid line width).
//  - TRowGridStyle: a row's style, with its height and visibility, likewise.
//  - TGridDefaultStyle: the grid's default style; its colour and font are also the grid's own.
//
// A style belongs to the grid that adopted it (setGridOwner); a change repaints the style's cells there.
#pragma once

#include "general/foundation/font.h"
#include "general/foundation/progressdialog.h" // TAlignment
#include "general/foundation/qorcolor.h"
#include "general/foundation/qorfont.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TExtCustomGrid;
class TGridEditorItem;
namespace vcl {
class StringList;
}

enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };

// The attributes a style supplies (bits in this order).
enum TGridStyleApply : std::uint8_t {
    gcAlignmentApply = 1 << 0,
    gcLayOutApply = 1 << 1,
    gcFontNameApply = 1 << 2,
    gcFontColorApply = 1 << 3,
    gcColorApply = 1 << 4,
    gcWordWrapApply = 1 << 5,
};
using TGridStyleApplyVector = std::uint8_t;
constexpr TGridStyleApplyVector gcAllApply = 0x3F;

// Compares two rows given as string lists: negative when item1 sorts first, 0 when equal, positive after.
using TQORGridSortFunc = std::function<int(vcl::StringList &item1, vcl::StringList &item2)>;

class TGridStyle
{
public:
    TGridStyle();
    TGridStyle(const TGridStyle &) = delete;
    TGridStyle &operator=(const TGridStyle &) = delete;
    virtual ~TGridStyle();

    // Back to the defaults without a source (the font stays), else Assign(*source).
    virtual void Reset(const TGridStyle *source);
    // Everything but Tag and RowCompareFunc, then Changed().
    virtual void Assign(const TGridStyle &source);
    // Repaints the style's area of its grid: the row when the column is -1, the column when the row is -1,
    // the cell otherwise, the whole grid for a style of neither.
    virtual void Changed();

    // --- owner
    TExtCustomGrid *Grid() const;
    int Col() const { return m_col; }
    int Row() const { return m_row; }
    void setGridOwner(TExtCustomGrid *grid, int col, int row);
    // "<grid's name>.CellStyles[<col>,<row>]" (column and row styles likewise), the class name without owner.
    QString GetNamePath() const;
    virtual QString ClassName() const { return QStringLiteral("TGridStyle"); }

    // --- attributes
    TAlignment Alignment() const { return m_alignment; }
    void setAlignment(TAlignment alignment);
    TTextLayout Layout() const { return m_layout; }
    void setLayout(TTextLayout layout);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);
    TGridStyleApplyVector ApplyVector() const { return m_applyVector; }
    void setApplyVector(TGridStyleApplyVector vector);
    TQORStdColor &Color() { return *m_colorFront; }
    const TQORStdColor &Color() const { return *m_colorFront; }
    void setColor(const TQORColor &front) { m_colorFront->Assign(front); }
    TQORStdFont &Font() { return *m_fontFront; }
    const TQORStdFont &Font() const { return *m_fontFront; }
    void setFont(const TQORFont &front) { m_fontFront->Assign(front); }
    // The font the cells are drawn with.
    const TFont &InternalFont() const { return m_font; }

    bool Editable() const { return m_editable; }
    void setEditable(bool on) { m_editable = on; }
    int EditLimit() const { return m_editLimit; }
    void setEditLimit(int limit) { m_editLimit = limit; }
    QString EditMask() const { return m_editMask; }
    void setEditMask(const QString &mask) { m_editMask = mask; }
    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const TQORGridSortFunc &RowCompareFunc() const { return m_rowCompareFunc; }
    void setRowCompareFunc(TQORGridSortFunc compare) { m_rowCompareFunc = std::move(compare); }

    // --- editor
    // The name of an entry of the grid's editor list. While the grid is designed a name the list lacks is
    // refused with "Editor nicht da: Zeile <row> Spalte <col>".
    QString Editor() const { return m_editorName; }
    void setEditor(const QString &name);
    // The entry the name stands for (looked up once, then cached); null without a name, and null after the
    // same message when the list has no such entry.
    TGridEditorItem *EditorItem();
    // The same without the message.
    TGridEditorItem *FindEditorItem();
    // The message of a name the grid's editor list lacks.
    QString MissingEditorText() const;

protected:
    // The colour front's value was written.
    virtual void colorStored(TColor color) {}
    // The font front wrote the font.
    virtual void fontStored(const TFont &font) {}
    void showMissingEditor() const;

private:
    void storeColor(TColor color);
    void storeFont(const TFont &font);

    QPointer<TExtCustomGrid> m_grid;
    int m_col = -1;
    int m_row = -1;
    TGridEditorItem *m_editorItem = nullptr;
    QString m_editorName;
    TAlignment m_alignment = taLeftJustify;
    TColor m_color = clWindow;
    bool m_editable = true;
    int m_editLimit = 0;
    QString m_editMask;
    TFont m_font;
    TTextLayout m_layout = tlTop;
    bool m_wordWrap = false;
    TGridStyleApplyVector m_applyVector = gcAllApply;
    std::unique_ptr<TQORStdFont> m_fontFront;
    std::unique_ptr<TQORStdColor> m_colorFront;
    int m_tag = 0;
    TQORGridSortFunc m_rowCompareFunc;
};

class TColGridStyle : public TGridStyle
{
public:
    TColGridStyle();
    QString ClassName() const override { return QStringLiteral("TColGridStyle"); }
    void Reset(const TGridStyle *source) override;
    // Also a column style's width, visibility and sortability.
    void Assign(const TGridStyle &source) override;

    // The grid's width of the column while shown, else the width kept here.
    int Width() const;
    void setWidth(int width);
    bool Visible() const { return m_visible; }
    // Hiding keeps the column's width and gives it minus the grid line width; showing gives the kept width
    // back (the default width when the kept one is below 1).
    void setVisible(bool visible);
    bool Sortable() const { return m_sortable; }
    void setSortable(bool on) { m_sortable = on; }

private:
    int m_savedWidth = 0;
    bool m_visible = true;
    bool m_sortable = true;
};

class TRowGridStyle : public TGridStyle
{
public:
    TRowGridStyle();
    QString ClassName() const override { return QStringLiteral("TRowGridStyle"); }
    void Reset(const TGridStyle *source) override;
    // Also copies a row style's visibility and kept height (the grid's height is not touched).
    void Assign(const TGridStyle &source) override;

    int Height() const;
    void setHeight(int height);
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);

private:
    int m_savedHeight = 0;
    bool m_visible = true;
};

class TGridDefaultStyle : public TGridStyle
{
public:
    QString ClassName() const override { return QStringLiteral("TGridDefaultStyle"); }

protected:
    void colorStored(TColor color) override;
    void fontStored(const TFont &font) override;
};

// A style class as the grid keeps it (a class reference): makes a new style of that class. The column and
// row style classes make column and row styles.
using TGridStyleClass = std::unique_ptr<TGridStyle> (*)();
using TColGridStyleClass = std::unique_ptr<TColGridStyle> (*)();
using TRowGridStyleClass = std::unique_ptr<TRowGridStyle> (*)();
template <class Style, class Base = TGridStyle> std::unique_ptr<Base> GridStyleClass()
{
    return std::make_unique<Style>();
}
