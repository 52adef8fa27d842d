// Glyph control, shared glyph lists and the program-wide glyph cache.
#include "general/screens/buttons/btnglyph.h"

#include <QEvent>
#include <QPainter>

// --- TGlyphList

int TGlyphList::AllocateSlot()
{
    int slot = 0;
    while (slot < int(m_used.size()) && m_used[slot])
        ++slot;
    if (slot >= int(m_used.size())) {
        m_images.emplace_back();
        slot = int(m_images.size()) - 1;
        m_used.resize(slot + 1, false);
    }
    m_used[slot] = true;
    return slot;
}

int TGlyphList::AddMaskedImage(const QImage &bitmap, TColor maskColor)
{
    const int slot = AllocateSlot();
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32).copy(0, 0, m_width, m_height);
    if (maskColor != clDefault) {
        const QRgb mask = look::toQColor(maskColor).rgb() & 0xFFFFFF;
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & 0xFFFFFF) == mask)
                    line[x] = 0;
        }
    }
    m_images[slot] = image;
    ++m_usedCount;
    return slot;
}

void TGlyphList::ReleaseSlot(int slot)
{
    if (slot < 0 || slot >= int(m_used.size()) || !m_used[slot])
        return;
    --m_usedCount;
    m_used[slot] = false;
}

// --- TGlyphCache

static TGlyphCache *sharedCache = nullptr;

TGlyphCache *TGlyphCache::Shared()
{
    return sharedCache;
}

static TGlyphCache *ensureCache()
{
    if (!sharedCache)
        sharedCache = new TGlyphCache;
    return sharedCache;
}

TGlyphList *TGlyphCache::FindOrCreateList(int width, int height)
{
    for (auto it = m_lists.rbegin(); it != m_lists.rend(); ++it)
        if ((*it)->Width() == width && (*it)->Height() == height)
            return it->get();
    m_lists.push_back(std::make_unique<TGlyphList>(width, height));
    return m_lists.back().get();
}

void TGlyphCache::ReleaseList(TGlyphList *list)
{
    if (!list || list->UsedCount() != 0)
        return;
    std::erase_if(m_lists, [list](const std::unique_ptr<TGlyphList> &own) { return own.get() == list; });
}

// --- TBtnGlyph

QColor GlyphTransparentColor(const QImage &bitmap)
{
    if (bitmap.isNull())
        return QColor();
    return bitmap.pixelColor(0, bitmap.height() - 1);
}

TBtnGlyph::TBtnGlyph(QWidget *owner) : QWidget(owner)
{
    resize(25, 25);
    ensureCache();
}

TBtnGlyph::~TBtnGlyph()
{
    ReleaseStateImages();
    if (sharedCache && sharedCache->IsEmpty()) {
        delete sharedCache;
        sharedCache = nullptr;
    }
}

void TBtnGlyph::setBitmap(const QImage &bitmap)
{
    m_bitmap = bitmap;
    GlyphChanged();
}

void TBtnGlyph::GlyphChanged()
{
    ReleaseStateImages();
    if (!m_bitmap.isNull() && m_bitmap.height() > 0) {
        const int width = m_bitmap.width();
        const int height = m_bitmap.height();
        // A bitmap of width 0 is no whole multiple of its height: the count stays as it was.
        if (width > 0 && width % height == 0) {
            const int count = width / height;
            m_numGlyphs = count > 4 ? 1 : count;
        }
        resize(m_numGlyphs > 0 ? width / m_numGlyphs : width, height);
    } else {
        m_numGlyphs = 1;
        resize(25, 25);
    }
    update();
    OnChange(this);
}

void TBtnGlyph::setNumGlyphs(int count)
{
    if (count == m_numGlyphs)
        return;
    m_numGlyphs = count;
    ReleaseStateImages();
    if (m_bitmap.height() != 0) {
        if (count > 0) // a count of 0 or below shows no image
            resize(m_bitmap.width() / count, height());
        update();
    }
}

void TBtnGlyph::setMaskColor(TColor color)
{
    if (color == m_maskColor)
        return;
    m_maskColor = color;
    ReleaseStateImages();
    update();
}

void TBtnGlyph::setState(TGlyphState state)
{
    if (state == m_state)
        return;
    m_state = state;
    update();
}

void TBtnGlyph::setDesignFrame(bool on)
{
    if (on == m_designFrame)
        return;
    m_designFrame = on;
    update();
}

void TBtnGlyph::ReleaseStateImages()
{
    for (int &index : m_indexes) {
        if (index != -1 && m_glyphList)
            m_glyphList->ReleaseSlot(index);
        index = -1;
    }
    if (sharedCache)
        sharedCache->ReleaseList(m_glyphList);
    m_glyphList = nullptr;
}

// Pixels of the slice that are pure black become the ink of the embossed form.
static bool isInk(QRgb pixel)
{
    return (pixel & 0xFFFFFF) == 0;
}

QImage TBtnGlyph::makeDisabledImage(int width, int height) const
{
    const QColor face = look::toQColor(clBtnFace);
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(face);
    if (m_numGlyphs < 2) {
        const QImage source = m_bitmap.convertToFormat(QImage::Format_ARGB32);
        const QRgb highlight = look::toQColor(clBtnHighlight).rgb();
        const QRgb shadow = look::toQColor(clBtnShadow).rgb();
        for (int pass = 0; pass < 2; ++pass) {
            const int offset = pass == 0 ? 1 : 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const int tx = x + offset, ty = y + offset;
                    if (tx < width && ty < height && isInk(source.pixel(x, y)))
                        image.setPixel(tx, ty, pass == 0 ? highlight : shadow);
                }
        }
        return image;
    }
    // The disabled slice, recoloured: white to highlight, grey to shadow, transparent to face, in turn.
    QPainter(&image).drawImage(0, 0, m_bitmap, gsDisabled * width, 0, width, height);
    const QRgb transparent = GlyphTransparentColor(m_bitmap).rgb() & 0xFFFFFF;
    const std::pair<QRgb, QRgb> replacements[] = {
        {0xFFFFFF, look::toQColor(clBtnHighlight).rgb()},
        {0x808080, look::toQColor(clBtnShadow).rgb()},
        {transparent, face.rgb()},
    };
    for (const auto &[from, to] : replacements)
        for (int y = 0; y < height; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                if ((line[x] & 0xFFFFFF) == from)
                    line[x] = to;
        }
    return image;
}

int TBtnGlyph::GetStateImage(TGlyphState state)
{
    if (state == gsDown && m_numGlyphs < 3)
        state = gsUp;
    if (m_indexes[state] != -1)
        return m_indexes[state];
    if (m_bitmap.isNull() || m_bitmap.width() == 0 || m_bitmap.height() == 0 || m_numGlyphs <= 0)
        return -1;
    const int width = m_bitmap.width() / m_numGlyphs;
    const int height = m_bitmap.height();
    if (width == 0)
        return -1;
    if (!m_glyphList)
        m_glyphList = ensureCache()->FindOrCreateList(width, height);

    int slot;
    if (state == gsDisabled) {
        slot = m_glyphList->AddMaskedImage(makeDisabledImage(width, height), clDefault);
    } else {
        const int slice = state < m_numGlyphs ? state : 0;
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(look::toQColor(clBtnFace));
        QPainter(&image).drawImage(0, 0, m_bitmap, slice * width, 0, width, height);
        slot = m_glyphList->AddMaskedImage(image, look::fromQColor(GlyphTransparentColor(m_bitmap)));
    }
    m_indexes[state] = slot;
    return slot;
}

void TBtnGlyph::paintEvent(QPaintEvent *)
{
    if (m_bitmap.isNull() || m_bitmap.width() == 0 || m_bitmap.height() == 0)
        return;
    const int slot = GetStateImage(m_state);
    if (slot < 0)
        return;
    const QImage &image = m_glyphList->Image(slot);
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(0, 0), image.size()), look::toQColor(m_maskColor));
    painter.drawImage(0, 0, image);
}

void TBtnGlyph::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        setState(isEnabled() ? gsUp : gsDisabled);
}
