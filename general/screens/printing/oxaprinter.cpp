// The page printer and its imaging library.
#include "general/screens/printing/oxaprinter.h"

#include "general/foundation/format.h"
#include "platform/imaging/ltkrn.h"
#include "platform/vcl/system.h"
#include "platform/win/library.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTextOption>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// --- the imaging library

namespace {

struct ImagingLibrary
{
    win::Library library;
    QString name;
    int instances = 0;
    int loads = 0;
    L_InitBitmapProc init = nullptr;
    L_FreeBitmapProc free = nullptr;
    L_ScreenCaptureBitmapProc capture = nullptr;
    L_PrintBitmapExtProc print = nullptr;

    bool available() const { return init && free && capture && print; }
    void forgetEntries()
    {
        init = nullptr;
        free = nullptr;
        capture = nullptr;
        print = nullptr;
    }
    void load()
    {
        if (!library.load(imaging::libraryName()))
            return;
        ++loads;
        init = reinterpret_cast<L_InitBitmapProc>(library.resolve("L_InitBitmap"));
        free = reinterpret_cast<L_FreeBitmapProc>(library.resolve("L_FreeBitmap"));
        capture = reinterpret_cast<L_ScreenCaptureBitmapProc>(library.resolve("L_ScreenCaptureBitmap"));
        print = reinterpret_cast<L_PrintBitmapExtProc>(library.resolve("L_PrintBitmapExt"));
    }
    void unload()
    {
        forgetEntries();
        library.unload();
    }
};

ImagingLibrary &imagingLibrary()
{
    static ImagingLibrary library;
    return library;
}

} // namespace

namespace imaging {

void setLibraryName(const QString &windowsName)
{
    imagingLibrary().name = windowsName;
}

QString libraryName()
{
    const QString &name = imagingLibrary().name;
    return name.isEmpty() ? QStringLiteral("LTKRN80N.DLL") : name;
}

bool isLoaded()
{
    return imagingLibrary().library.isLoaded();
}

bool isAvailable()
{
    return imagingLibrary().available();
}

int loadCount()
{
    return imagingLibrary().loads;
}

void reset()
{
    ImagingLibrary &lib = imagingLibrary();
    lib.unload();
    lib.instances = 0;
    lib.loads = 0;
    lib.name.clear();
}

} // namespace imaging

// --- device helpers

// Every rounding of the page printer: to the nearest integer, halves to the even neighbour.
static int roundEven(double value)
{
    return int(std::nearbyint(value));
}

// The canvas of the page printer draws like the platform's: a rectangle from (left, top) to (right, bottom)
// covers the pixels left .. right - 1 and top .. bottom - 1, and a line leaves out its end point.
namespace {
struct GdiRect
{
    int left, top, right, bottom;
    bool isEmpty() const { return right <= left || bottom <= top; }
    QRect inner() const { return QRect(left, top, right - left, bottom - top); }
    // The outline path for Qt's aliased pen, which paints the pixels of both end coordinates.
    QRect outline() const { return QRect(left, top, right - left - 1, bottom - top - 1); }
};

void fillGdiRect(QPainter &painter, const GdiRect &rect, const QBrush &brush)
{
    if (brush.style() == Qt::NoBrush || rect.isEmpty())
        return;
    painter.fillRect(rect.inner(), brush);
}

void drawGdiShape(QPainter &painter, const GdiRect &rect, const QPen &pen, const QBrush &brush, bool ellipse)
{
    if (rect.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    if (ellipse)
        painter.drawEllipse(rect.inner());
    else
        fillGdiRect(painter, rect, brush);
    if (pen.style() == Qt::NoPen)
        return;
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (ellipse)
        painter.drawEllipse(rect.outline());
    else
        painter.drawRect(rect.outline());
}

void drawGdiLine(QPainter &painter, QPoint from, QPoint to, const QPen &pen)
{
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0 || pen.style() == Qt::NoPen)
        return;
    const QPoint last(from.x() + roundEven(double(dx) * (steps - 1) / steps),
                      from.y() + roundEven(double(dy) * (steps - 1) / steps));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    painter.drawLine(from, last);
}
} // namespace

static QColor qcolor(TColor color)
{
    return look::toQColor(color);
}

// --- construction

TOxaPrinter::TOxaPrinter(QWidget *owner) : QObject(owner)
{
    const TFont ownerFont = owner ? look::widgetFont(owner) : TFont();
    m_font = m_headerFont = m_footerFont = m_pageNumberFont = ownerFont;
    m_canvasFont = ownerFont.toQFont();
    m_canvasFontColor = ownerFont.Color;
    m_pen = QPen(Qt::black, 1);
    m_brush = QBrush(Qt::white, Qt::SolidPattern);
    m_header.pen = m_pen;
    m_footer.pen = m_pen;

    ImagingLibrary &lib = imagingLibrary();
    if (++lib.instances == 1)
        lib.load();
}

TOxaPrinter::~TOxaPrinter()
{
    endImagePainting();
    ImagingLibrary &lib = imagingLibrary();
    if (lib.instances == 1)
        lib.unload();
    --lib.instances;
}

// --- the output canvas

QPainter *TOxaPrinter::canvas()
{
    if (!m_canvasIsImage) {
        QPainter *painter = vcl::printer().canvas();
        return painter && painter->isActive() ? painter : nullptr;
    }
    if (!m_image || m_image->isNull())
        return nullptr;
    if (!m_imagePainter)
        m_imagePainter = std::make_unique<QPainter>();
    if (!m_imagePainter->isActive() && !m_imagePainter->begin(m_image))
        return nullptr;
    return m_imagePainter.get();
}

QPaintDevice *TOxaPrinter::device()
{
    if (m_canvasIsImage)
        return m_image && !m_image->isNull() ? m_image : nullptr;
    return vcl::printer().device();
}

void TOxaPrinter::endImagePainting()
{
    if (m_imagePainter && m_imagePainter->isActive())
        m_imagePainter->end();
}

int TOxaPrinter::devX(double units) const
{
    return roundEven(m_hFactor * units);
}

int TOxaPrinter::devY(double units) const
{
    return roundEven(m_vFactor * units);
}

void TOxaPrinter::InitPageMetrics()
{
    if (m_mode == pmPrinter) {
        vcl::Printer &printer = vcl::printer();
        const QPoint offset = printer.pageOffset();
        const QSize paper = printer.paperSize();
        const QSize printable = printer.pageSize();
        m_offsetX = offset.x();
        m_offsetY = offset.y();
        m_pageWidthPx = paper.width();
        m_pageHeightPx = paper.height();
        m_rightMarginPx = m_pageWidthPx - m_offsetX - printable.width();
        m_bottomMarginPx = m_pageHeightPx - m_offsetY - printable.height();
    } else {
        m_offsetX = m_offsetY = 0;
        m_pageWidthPx = m_image ? m_image->width() : 0;
        m_pageHeightPx = m_image ? m_image->height() : 0;
        m_rightMarginPx = m_bottomMarginPx = 0;
    }
    // A page too small for a pixel per unit still counts one.
    m_vFactor = std::max(1, roundEven(m_pageHeightPx / 100.0));
    m_hFactor = std::max(1, roundEven(m_pageWidthPx / 100.0));
}

void TOxaPrinter::ApplyFont(const TFont &font)
{
    m_canvasFont = font.toQFont();
    m_canvasFontColor = font.Color;
    if (m_fontHeightPromille) {
        // The height then counts in thousandths of the page height; a negative height is a pixel size.
        const int height = roundEven(double(font.Height) * m_vFactor / 10.0);
        m_canvasFont.setPixelSize(std::max(1, std::abs(height)));
    }
    InitPageMetrics();
}

void TOxaPrinter::setFont(const TFont &font)
{
    m_font = font;
    ApplyFont(m_font);
}

void TOxaPrinter::SetTextStyle(int size, TFontStyles style, TAlignment alignment)
{
    m_font.setSize(size);
    m_font.Style = style;
    m_alignment = alignment;
    ApplyFont(m_font);
}

double TOxaPrinter::LineHeight()
{
    const QFontMetrics metrics(m_canvasFont, device());
    return double(metrics.height() + metrics.leading()) / m_vFactor;
}

// --- text

void TOxaPrinter::textOut(int x, int y, const QString &text)
{
    QPainter *painter = canvas();
    if (!painter || text.isEmpty())
        return;
    const QFontMetrics metrics(m_canvasFont, device());
    int top = y;
    if (m_canvasTextBase == tbBaseLine)
        top = y - metrics.ascent();
    else if (m_canvasTextBase == tbBottom)
        top = y - metrics.height();
    painter->setFont(m_canvasFont);
    if (m_brush.style() != Qt::NoBrush) // an opaque text cell, as the platform draws on a solid brush
        painter->fillRect(QRect(x, top, metrics.horizontalAdvance(text), metrics.height()), m_brush.color());
    painter->setPen(qcolor(m_canvasFontColor));
    painter->drawText(QPoint(x, top + metrics.ascent()), text);
}

void TOxaPrinter::WriteText(const QString &text, double x, double y)
{
    int p = m_offsetX;
    if (x >= 0) {
        const int available = m_pageWidthPx - m_leftBorderPx - m_rightBorderPx;
        int width = QFontMetrics(m_canvasFont, device()).horizontalAdvance(text);
        if (available < width) {
            // Smaller, in points on the device, until the line fits or the size is below 8.
            const QPaintDevice *dev = device();
            const int dpi = dev ? dev->logicalDpiY() : vcl::screenPixelsPerInch();
            int size = m_canvasFont.pointSize() > 0 ? m_canvasFont.pointSize()
                                                    : roundEven(m_canvasFont.pixelSize() * 72.0 / dpi);
            while (available < width && size >= 8) {
                size -= 2;
                m_canvasFont.setPointSize(size);
                width = QFontMetrics(m_canvasFont, device()).horizontalAdvance(text);
            }
        }
        if (available < width)
            p = 0;
        else if (m_alignment == taRightJustify)
            p = m_pageWidthPx - width - m_rightBorderPx;
        else if (m_alignment == taCenter)
            p = m_leftBorderPx + (available - width) / 2;
        else
            p = m_leftBorderPx + devX(x);
    }
    p = std::max(p, m_offsetX);
    if (m_tab > 0)
        p += devX(m_tab);

    int q = 0;
    if (y > -0.01) {
        q = std::max(devY(y), m_offsetY);
        if (q > m_pageHeightPx)
            q = m_pageHeightPx - m_bottomMarginPx;
        m_yPosition = y;
    } else if (y == -1) {
        const double lineHeight = LineHeight();
        if (m_autoPaging && m_yPosition + lineHeight > m_pageBottomY)
            NewPage();
        q = devY(m_yPosition + lineHeight);
        m_yPosition += lineHeight;
    } else if (y == -2) {
        q = devY(m_yPosition);
    } else {
        return; // no line of that number
    }
    textOut(p - m_offsetX, q - m_offsetY, text);
}

void TOxaPrinter::WriteTextRect(const QString &text, double left, double top, double right, double bottom)
{
    QPainter *painter = canvas();
    if (!painter)
        return;
    const QRect rect(QPoint(devX(left) - m_offsetX + m_leftBorderPx, devY(top) - m_offsetY + m_topBorderPx),
                     QPoint(devX(right) - m_offsetX - 1, devY(bottom) - m_offsetY - 1));
    if (rect.isEmpty())
        return;
    const QFontMetrics metrics(m_canvasFont, device());
    QTextOption option(m_alignment == taRightJustify ? Qt::AlignRight
                       : m_alignment == taCenter     ? Qt::AlignHCenter
                                                     : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    // Tab stops every (size * TabWriteRect) average characters; none given: every 8.
    const QPaintDevice *dev = device();
    const int dpi = dev ? dev->logicalDpiY() : vcl::screenPixelsPerInch();
    const int size =
        m_canvasFont.pointSize() > 0 ? m_canvasFont.pointSize() : roundEven(m_canvasFont.pixelSize() * 72.0 / dpi);
    int characters = roundEven(size * m_tabWriteRect);
    if (characters <= 0)
        characters = 8;
    option.setTabStopDistance(characters * metrics.averageCharWidth());
    painter->save();
    painter->setClipRect(rect);
    painter->setFont(m_canvasFont);
    painter->setPen(qcolor(m_canvasFontColor));
    painter->drawText(QRectF(rect), text, option);
    painter->restore();
}

// --- shapes

void TOxaPrinter::DrawLine(double x1, double y1, double x2, double y2)
{
    if (QPainter *painter = canvas()) {
        drawGdiLine(*painter, QPoint(devX(x1) - m_offsetX, devY(y1) - m_offsetY),
                    QPoint(devX(x2) - m_offsetX, devY(y2) - m_offsetY), m_pen);
    }
}

void TOxaPrinter::FillPageRect(double left, double top, double right, double bottom)
{
    if (QPainter *painter = canvas()) {
        fillGdiRect(*painter,
                    {devX(left) - m_offsetX, devY(top) - m_offsetY, devX(right) - m_offsetX, devY(bottom) - m_offsetY},
                    m_brush);
    }
}

void TOxaPrinter::DrawRectangle(double left, double top, double right, double bottom)
{
    if (QPainter *painter = canvas()) {
        drawGdiShape(*painter,
                     {devX(left) - m_offsetX + m_leftBorderPx, devY(top) - m_offsetY + m_topBorderPx,
                      devX(right) - m_offsetX, devY(bottom) - m_offsetY},
                     m_pen, m_brush, false);
    }
}

void TOxaPrinter::DrawEllipse(double left, double top, double right, double bottom)
{
    if (QPainter *painter = canvas()) {
        drawGdiShape(*painter,
                     {devX(left) - m_offsetX, devY(top) - m_offsetY, devX(right) - m_offsetX, devY(bottom) - m_offsetY},
                     m_pen, m_brush, true);
    }
}

void TOxaPrinter::DrawBitmap(const QImage &bitmap, bool keepAspect, double left, double top, double right,
                             double bottom)
{
    ImagingLibrary &lib = imagingLibrary();
    if (!lib.available())
        return;
    QPainter *painter = canvas();
    if (!painter || bitmap.isNull())
        return;
    GdiRect target{devX(left) - m_offsetX + m_leftBorderPx, devY(top) - m_offsetY + m_topBorderPx,
                   devX(right) - m_offsetX, devY(bottom) - m_offsetY};
    if (keepAspect) {
        const double horizontal = double(target.right - target.left) / bitmap.width();
        const double vertical = double(target.bottom - target.top) / bitmap.height();
        if (horizontal > vertical)
            target.right = target.left + roundEven(bitmap.width() * vertical);
        else
            target.bottom = target.top + roundEven(bitmap.height() * horizontal);
    }
    if (target.isEmpty())
        return;
    if (m_canvasIsImage) {
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(target.inner(), bitmap);
        painter->restore();
        return;
    }
    LtkBitmap record;
    lib.init(&record, 0, 0, 0);
    const LtkRect whole{0, 0, bitmap.width(), bitmap.height()};
    lib.capture(&bitmap, &record, &whole);
    lib.print(painter, &record, target.left, target.top, target.right - target.left, target.bottom - target.top, 0);
    lib.free(&record); // also when printing failed
}

// --- borders

void TOxaPrinter::setLeftBorder(double units)
{
    m_leftBorder = units;
    m_leftBorderPx = std::uint16_t(devX(units));
}

void TOxaPrinter::setRightBorder(double units)
{
    m_rightBorder = units;
    m_rightBorderPx = std::uint16_t(devX(units));
}

void TOxaPrinter::setTopBorder(double units)
{
    m_topBorder = units;
    m_topBorderPx = std::uint16_t(devY(units));
}

void TOxaPrinter::setBottomBorder(double units)
{
    m_bottomBorder = units;
    m_bottomBorderPx = std::uint16_t(devY(units));
}

// --- bands and page number

void TOxaPrinter::setFrame(Band &band, std::uint8_t frameStyle, std::uint16_t greyLevel, double x1, double y1,
                           double x2, double y2)
{
    band.FrameStyle = frameStyle;
    band.GreyLevel = greyLevel;
    band.X1 = x1;
    band.Y1 = y1;
    band.X2 = x2;
    band.Y2 = y2;
    band.pen = m_pen;
}

void TOxaPrinter::SetHeaderFrame(std::uint8_t frameStyle, std::uint16_t greyLevel, double x1, double y1, double x2,
                                 double y2)
{
    setFrame(m_header, frameStyle, greyLevel, x1, y1, x2, y2);
}

void TOxaPrinter::SetFooterFrame(std::uint8_t frameStyle, std::uint16_t greyLevel, double x1, double y1, double x2,
                                 double y2)
{
    setFrame(m_footer, frameStyle, greyLevel, x1, y1, x2, y2);
}

void TOxaPrinter::setBandText(Band &band, int slot, const QString &text, double x, double y)
{
    if (slot < 1 || slot > int(band.slots.size()))
        return;
    band.slots[slot - 1] = {text.left(240), x, y, m_alignment};
}

void TOxaPrinter::SetHeaderText(int slot, const QString &text, double x, double y)
{
    setBandText(m_header, slot, text, x, y);
}

void TOxaPrinter::SetFooterText(int slot, const QString &text, double x, double y)
{
    setBandText(m_footer, slot, text, x, y);
}

QString TOxaPrinter::HeaderText(int slot) const
{
    return slot >= 1 && slot <= int(m_header.slots.size()) ? m_header.slots[slot - 1].text : QString();
}

QString TOxaPrinter::FooterText(int slot) const
{
    return slot >= 1 && slot <= int(m_footer.slots.size()) ? m_footer.slots[slot - 1].text : QString();
}

void TOxaPrinter::SetPageNumberPattern(const QString &pattern, double x, double y, TAlignment alignment)
{
    m_pageNumberPattern = pattern.left(255);
    m_pageNumberX = x;
    m_pageNumberY = y;
    m_pageNumberAlignment = alignment;
}

TOxaPrinter::SavedState TOxaPrinter::saveState() const
{
    return {m_canvasFont, m_canvasFontColor, m_alignment, m_tab, m_autoPaging, m_pen, m_brush};
}

void TOxaPrinter::restoreState(const SavedState &state)
{
    m_canvasFont = state.font;
    m_canvasFontColor = state.fontColor;
    m_alignment = state.alignment;
    m_tab = state.tab;
    m_autoPaging = state.autoPaging;
    m_pen = state.pen;
    m_brush = state.brush;
    InitPageMetrics();
}

void TOxaPrinter::PrintBand(const Band &band, const TFont &font)
{
    const SavedState saved = saveState();
    if (band.FrameStyle != 0) {
        const int grey = band.GreyLevel == 0 ? 255 : std::min<int>(band.GreyLevel, 255);
        m_pen = band.pen;
        m_brush = QBrush(QColor(grey, grey, grey), Qt::SolidPattern);
        switch (band.FrameStyle) {
        case 1:
            DrawLine(band.X1, band.Y1, band.X2, band.Y1);
            break;
        case 2:
            DrawLine(band.X1, band.Y2, band.X2, band.Y2);
            break;
        case 3:
            DrawLine(band.X1, band.Y1, band.X2, band.Y1);
            DrawLine(band.X1, band.Y2, band.X2, band.Y2);
            break;
        case 4:
            DrawRectangle(band.X1, band.Y1, band.X2, band.Y2);
            break;
        case 5:
            DrawEllipse(band.X1, band.Y1, band.X2, band.Y2);
            break;
        default:
            break;
        }
    }
    ApplyFont(font);
    m_tab = 0;
    for (const Band::Slot &slot : band.slots) {
        if (slot.text.isEmpty())
            continue;
        m_alignment = slot.alignment;
        WriteText(slot.text, slot.X, slot.Y);
    }
    restoreState(saved);
}

void TOxaPrinter::PrintPageNumber()
{
    const int number = m_mode == pmPrinter ? vcl::printer().pageNumber() + m_pageNumberOffset : m_pageNumberOffset + 1;
    QString text = m_pageNumberPattern;
    try {
        text = Format(m_pageNumberPattern, {number});
    } catch (const EConvertError &) {
        // A pattern that takes no single integer is written as it stands.
    }
    const SavedState saved = saveState();
    ApplyFont(m_pageNumberFont);
    m_alignment = m_pageNumberAlignment;
    m_tab = 0;
    m_autoPaging = false;
    WriteText(text, m_pageNumberX, m_pageNumberY);
    restoreState(saved);
}

void TOxaPrinter::printBandsAndPageNumber()
{
    PrintBand(m_header, m_headerFont);
    PrintBand(m_footer, m_footerFont);
    PrintPageNumber();
}

void TOxaPrinter::NewPage()
{
    printBandsAndPageNumber();
    if (m_mode == pmPrinter)
        vcl::printer().newPage();
    if (OnNewPage)
        OnNewPage(this);
    m_yPosition = m_pageTopY;
}

int TOxaPrinter::PageNumber() const
{
    return m_mode == pmPrinter && m_status == dsBeginDoc ? vcl::printer().pageNumber() : 0;
}

// --- document

// The whole picture in the brush colour with the pen's outline around the page; borders left by an earlier
// document do not narrow it, so every picture starts the same.
void TOxaPrinter::paintPage()
{
    QPainter *painter = canvas();
    if (!painter || !m_canvasIsImage)
        return;
    fillGdiRect(*painter, {0, 0, m_image->width(), m_image->height()}, m_brush);
    drawGdiShape(*painter, {0, 0, devX(100), devY(100)}, m_pen, Qt::NoBrush, false);
}

void TOxaPrinter::setDokumentStatus(TDokumentStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    vcl::Printer &printer = vcl::printer();
    switch (status) {
    case dsBeginDoc:
        if (printer.isPrinting() && m_mode == pmPrinter)
            return;
        if (m_mode == pmPrinter) {
            m_documentFailed = false;
            printer.setTitle(m_title);
            printer.setOrientation(m_orientation);
            if (!printer.beginDoc()) {
                m_documentFailed = true;
                m_status = dsEndDoc;
                return;
            }
        }
        m_canvasTextBase = m_textBase;
        InitPageMetrics();
        ApplyFont(m_font);
        if (m_mode == pmImage) {
            m_brush.setStyle(Qt::SolidPattern);
            paintPage();
            m_brush.setStyle(Qt::NoBrush);
        }
        break;
    case dsEndDoc:
        if (!printer.isPrinting() && m_mode != pmImage)
            break;
        printBandsAndPageNumber();
        if (m_mode == pmPrinter && !printer.endDoc())
            m_documentFailed = true;
        endImagePainting();
        break;
    case dsAbort:
        if (printer.isPrinting() && m_mode == pmPrinter)
            printer.abort();
        endImagePainting();
        break;
    }
}

// --- setters

static const char16_t OutputChangeRefused[] = u"Wechsel des Ausgabekontextes ist während der Ausgabe nicht möglich!";

void TOxaPrinter::setPrinterMode(TPrinterMode mode)
{
    if (m_status == dsBeginDoc) {
        vcl::showMessage(QString::fromUtf16(OutputChangeRefused));
        return;
    }
    if (mode == m_mode)
        return;
    m_mode = mode;
    endImagePainting();
    m_canvasIsImage = mode == pmImage && m_image;
}

void TOxaPrinter::setImage(QImage *image)
{
    if (m_status == dsBeginDoc) {
        vcl::showMessage(QString::fromUtf16(OutputChangeRefused));
        return;
    }
    if (image == m_image)
        return;
    endImagePainting();
    m_image = image;
    if (m_mode == pmImage) {
        m_canvasIsImage = image != nullptr;
        InitPageMetrics();
    }
}

void TOxaPrinter::setTextBase(TTextBase base)
{
    m_textBase = base;
    if (m_status == dsBeginDoc)
        m_canvasTextBase = base;
}

void TOxaPrinter::setOrientation(TPrinterOrientation orientation)
{
    if (orientation == m_orientation)
        return;
    if (m_status != dsBeginDoc)
        vcl::printer().setOrientation(orientation);
    m_orientation = orientation;
}
