// The glyph of the panel buttons: a small child control that shows one image of a glyph bitmap (one to four
// images of equal size side by side: up, disabled, down, clicked). The images are cut out once per state and
// kept in glyph lists that all glyph controls share, one list per image size, handed out by one program-wide
// cache that exists only while some glyph control needs it. A disabled image of a bitmap with one image is
// made embossed from the first image: its black pixels become a highlight line one pixel down and right and
// a shadow line in place, on the button face.
#pragma once

#include "general/foundation/color.h"
#include "platform/vcl/event.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

enum TGlyphState : std::uint8_t { gsUp, gsDisabled, gsDown, gsClicked };

// Images of one size in numbered slots; a released slot keeps its image and is handed out again.
class TGlyphList
{
public:
    TGlyphList(int width, int height) : m_width(width), m_height(height) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Slots in use.
    int UsedCount() const { return m_usedCount; }
    // Slots that exist (used or free).
    int SlotCount() const { return int(m_images.size()); }
    const QImage &Image(int slot) const { return m_images.at(slot); }

    // The first free slot, appending one when all are in use.
    int AllocateSlot();
    // Stores `bitmap` in a new slot; its pixels of `maskColor` become transparent (clDefault masks nothing).
    int AddMaskedImage(const QImage &bitmap, TColor maskColor);
    void ReleaseSlot(int slot);

private:
    int m_width;
    int m_height;
    std::vector<QImage> m_images;
    std::vector<bool> m_used;
    int m_usedCount = 0;
};

// The lists of all glyph controls, one per image size.
class TGlyphCache
{
public:
    TGlyphList *FindOrCreateList(int width, int height);
    // Frees a list that holds no image any more; a missing or used list is left alone.
    void ReleaseList(TGlyphList *list);
    bool IsEmpty() const { return m_lists.empty(); }
    int ListCount() const { return int(m_lists.size()); }

    // The program's cache, null while no glyph control needs one.
    static TGlyphCache *Shared();

private:
    std::vector<std::unique_ptr<TGlyphList>> m_lists;
};

// The platform's default colour: as a mask colour it makes no pixel transparent.
constexpr TColor clDefault = 0x20000000;

class TBtnGlyph : public QWidget
{
    Q_OBJECT
public:
    explicit TBtnGlyph(QWidget *owner = nullptr);
    ~TBtnGlyph() override;

    const QImage &Bitmap() const { return m_bitmap; }
    void setBitmap(const QImage &bitmap);
    TColor MaskColor() const { return m_maskColor; }
    void setMaskColor(TColor color);
    // 1 to 4 in use; the glyph draws nothing while it is 0 or below.
    int NumGlyphs() const { return m_numGlyphs; }
    void setNumGlyphs(int count);
    TGlyphState State() const { return m_state; }
    void setState(TGlyphState state);
    bool DesignFrame() const { return m_designFrame; }
    void setDesignFrame(bool on);

    // The shared list that holds this glyph's images (null until the first image is made).
    TGlyphList *GlyphList() const { return m_glyphList; }
    // The slot of the state's image, made when it does not exist yet; -1 when there is nothing to show.
    int GetStateImage(TGlyphState state);

    vcl::Event<void(QObject *sender)> OnChange{this};

protected:
    virtual void GlyphChanged();
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QImage makeDisabledImage(int width, int height) const;
    void ReleaseStateImages();

    bool m_designFrame = true;
    TGlyphList *m_glyphList = nullptr;
    std::array<int, 4> m_indexes{-1, -1, -1, -1};
    TColor m_maskColor = clBlack;
    int m_numGlyphs = 1;
    QImage m_bitmap;
    TGlyphState m_state = gsUp;
};

// The transparent colour of a glyph bitmap: the colour of its lower left pixel.
QColor GlyphTransparentColor(const QImage &bitmap);
