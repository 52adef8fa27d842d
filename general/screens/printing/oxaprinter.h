// TOxaPrinter, the page printer of the hardcopy: lays out a document page by page on the printer or into a
// picture, in page units that do not depend on the device: the page is 100 units wide and 100 units high.
// It writes single lines (aligned, with automatic line feed and paging) and word-wrapped texts, lines,
// rectangles, ellipses and bitmaps, and puts a header band and a footer band (grey frame and up to five
// texts each) and a page number on every page.
//
// A document is setDokumentStatus(dsBeginDoc), the drawing calls, setDokumentStatus(dsEndDoc) (or dsAbort).
// Between begin and end the output target, the page metrics and the borders' device values are fixed;
// changing the target then is refused with a message.
//
// Units to device: x = HFactor * units and y = VFactor * units, rounded half to even; drawing positions are
// device values less the printer's unprintable offset. Right and bottom edges are exclusive everywhere.
//
// Bitmaps go through the imaging library (namespace imaging below), loaded with the first page printer and
// freed with the last; unless all four of its entries are there, no bitmap is drawn, in a picture neither.
#pragma once

#include "general/foundation/alignment.h"
#include "general/foundation/font.h"
#include "platform/vcl/event.h"
#include "platform/vcl/printer.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPen>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QPainter;
class QPaintDevice;

enum TPrinterMode : std::uint8_t { pmPrinter, pmImage };
enum TDokumentStatus : std::uint8_t { dsBeginDoc, dsEndDoc, dsAbort };
enum TTextBase : std::uint8_t { tbTop, tbBaseLine, tbBottom };
using vcl::poLandscape;
using vcl::poPortrait;
using vcl::TPrinterOrientation;

class TOxaPrinter : public QObject
{
    Q_OBJECT
public:
    // The fonts start as copies of the owner form's font.
    explicit TOxaPrinter(QWidget *owner);
    ~TOxaPrinter() override;

    // --- drawing, in page units
    // Y >= 0: at that line; -1: the next line (a new page first when it would end below the page bottom and
    // AutoPaging is on); -2: on the line of the last text. X < 0: at the printable area's left edge.
    void WriteText(const QString &text, double x, double y);
    void WriteTextRect(const QString &text, double left, double top, double right, double bottom);
    void DrawLine(double x1, double y1, double x2, double y2);
    void FillPageRect(double left, double top, double right, double bottom);
    void DrawRectangle(double left, double top, double right, double bottom);
    void DrawEllipse(double left, double top, double right, double bottom);
    void DrawBitmap(const QImage &bitmap, bool keepAspect, double left, double top, double right, double bottom);
    void NewPage();
    void SetTextStyle(int size, TFontStyles style, TAlignment alignment);
    // Frame style: 0 none, 1 line at y1, 2 line at y2, 3 both lines, 4 rectangle, 5 ellipse. Grey level 0 is
    // white. The band takes a copy of the current pen.
    void SetHeaderFrame(std::uint8_t frameStyle, std::uint16_t greyLevel, double x1, double y1, double x2, double y2);
    void SetFooterFrame(std::uint8_t frameStyle, std::uint16_t greyLevel, double x1, double y1, double x2, double y2);
    // Slots 1 to 5 (others are ignored); the text is cut to 240 characters and takes the current Alignment.
    void SetHeaderText(int slot, const QString &text, double x, double y);
    void SetFooterText(int slot, const QString &text, double x, double y);
    // The text of a band's slot (1 to 5; empty for others).
    QString HeaderText(int slot) const;
    QString FooterText(int slot) const;
    // The page-number pattern: formatted with the page number as its one integer; empty by default.
    void SetPageNumberPattern(const QString &pattern, double x, double y, TAlignment alignment);
    // Height of a line of the output font, in vertical units.
    double LineHeight();

    // --- document
    TDokumentStatus DokumentStatus() const { return m_status; }
    void setDokumentStatus(TDokumentStatus status);
    // Set when the last printer document could not begin or its output could not be completed.
    bool DocumentFailed() const { return m_documentFailed; }
    // The printer's page number while a printer document is open, else 0.
    int PageNumber() const;

    // --- properties
    TAlignment Alignment() const { return m_alignment; }
    void setAlignment(TAlignment alignment) { m_alignment = alignment; }
    bool AutoPaging() const { return m_autoPaging; }
    void setAutoPaging(bool on) { m_autoPaging = on; }
    QBrush Brush() const { return m_brush; }
    void setBrush(const QBrush &brush) { m_brush = brush; }
    QPen Pen() const { return m_pen; }
    void setPen(const QPen &pen) { m_pen = pen; }
    bool ColumnLines() const { return m_columnLines; }
    void setColumnLines(bool on) { m_columnLines = on; }
    const TFont &Font() const { return m_font; }
    void setFont(const TFont &font);
    const TFont &HeaderFont() const { return m_headerFont; }
    void setHeaderFont(const TFont &font) { m_headerFont = font; }
    const TFont &FooterFont() const { return m_footerFont; }
    void setFooterFont(const TFont &font) { m_footerFont = font; }
    const TFont &PageNumberFont() const { return m_pageNumberFont; }
    void setPageNumberFont(const TFont &font) { m_pageNumberFont = font; }
    // Font heights count in thousandths of the page height.
    bool FontHeight_Promille() const { return m_fontHeightPromille; }
    void setFontHeight_Promille(bool on) { m_fontHeightPromille = on; }
    // The picture of image mode (not owned).
    QImage *Image() const { return m_image; }
    void setImage(QImage *image);
    TPrinterOrientation Orientation() const { return m_orientation; }
    void setOrientation(TPrinterOrientation orientation);
    int PageNumberOffset() const { return m_pageNumberOffset; }
    void setPageNumberOffset(int offset) { m_pageNumberOffset = offset; }
    TPrinterMode PrinterMode() const { return m_mode; }
    void setPrinterMode(TPrinterMode mode);
    double Tab() const { return m_tab; }
    void setTab(double tab) { m_tab = tab; }
    double TabWriteRect() const { return m_tabWriteRect; }
    void setTabWriteRect(double factor) { m_tabWriteRect = factor; }
    TTextBase TextBase() const { return m_textBase; }
    void setTextBase(TTextBase base);
    QString Title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    double YPosition() const { return m_yPosition; }
    void setYPosition(double y) { m_yPosition = y; }
    // Borders, in units; their device values are taken with the factors of the moment, so set them after the
    // document has begun. The bottom border affects no output.
    double LeftBorder() const { return m_leftBorder; }
    void setLeftBorder(double units);
    double RightBorder() const { return m_rightBorder; }
    void setRightBorder(double units);
    double TopBorder() const { return m_topBorder; }
    void setTopBorder(double units);
    double BottomBorder() const { return m_bottomBorder; }
    void setBottomBorder(double units);

    vcl::Event<void(QObject *sender)> OnNewPage{this};

    // --- page metrics (device pixels per unit, the page and the unprintable offset)
    int HFactor() const { return m_hFactor; }
    int VFactor() const { return m_vFactor; }
    int PageWidthPx() const { return m_pageWidthPx; }
    int PageHeightPx() const { return m_pageHeightPx; }
    int OffsetX() const { return m_offsetX; }
    int OffsetY() const { return m_offsetY; }
    // The font the output uses now (after the font height rules and any shrinking of a long line).
    QFont OutputFont() const { return m_canvasFont; }

private:
    struct Band
    {
        double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
        QPen pen;
        std::uint8_t FrameStyle = 4;
        std::uint16_t GreyLevel = 0;
        struct Slot
        {
            QString text;
            double X = 0, Y = 0;
            TAlignment alignment = taLeftJustify;
        };
        std::array<Slot, 5> slots;
    };
    // The state a band or the page number saves around itself.
    struct SavedState
    {
        QFont font;
        TColor fontColor;
        TAlignment alignment;
        double tab;
        bool autoPaging;
        QPen pen;
        QBrush brush;
    };

    QPainter *canvas();
    QPaintDevice *device();
    void endImagePainting();
    void InitPageMetrics();
    void ApplyFont(const TFont &font);
    int devX(double units) const;
    int devY(double units) const;
    void textOut(int x, int y, const QString &text);
    void setFrame(Band &band, std::uint8_t frameStyle, std::uint16_t greyLevel, double x1, double y1, double x2,
                  double y2);
    void setBandText(Band &band, int slot, const QString &text, double x, double y);
    SavedState saveState() const;
    void restoreState(const SavedState &state);
    void PrintBand(const Band &band, const TFont &font);
    void PrintPageNumber();
    void printBandsAndPageNumber();
    void paintPage();

    // Metrics; the factors are 2 until the page metrics are first taken.
    int m_vFactor = 2;
    int m_hFactor = 2;
    int m_pageWidthPx = 0;
    int m_pageHeightPx = 0;
    int m_offsetX = 0;
    int m_rightMarginPx = 0;
    int m_offsetY = 0;
    int m_bottomMarginPx = 0;
    double m_pageTopY = 1.0;
    double m_pageBottomY = 99.0;

    Band m_header;
    Band m_footer;
    TFont m_font, m_headerFont, m_footerFont, m_pageNumberFont;
    TAlignment m_alignment = taLeftJustify;
    double m_tab = 0;
    double m_tabWriteRect = 0;
    bool m_autoPaging = true;
    TDokumentStatus m_status = dsEndDoc;
    bool m_documentFailed = false;
    QString m_pageNumberPattern;
    double m_pageNumberX = 0, m_pageNumberY = 0;
    TAlignment m_pageNumberAlignment = taLeftJustify;
    int m_pageNumberOffset = 0;
    double m_yPosition = 0;
    TPrinterOrientation m_orientation = vcl::poPortrait;
    QString m_title;
    bool m_fontHeightPromille = false;
    TPrinterMode m_mode = pmPrinter;
    TTextBase m_textBase = tbTop;
    bool m_columnLines = false;
    double m_leftBorder = 0, m_rightBorder = 0, m_topBorder = 0, m_bottomBorder = 0;
    std::uint16_t m_leftBorderPx = 0, m_rightBorderPx = 0, m_topBorderPx = 0, m_bottomBorderPx = 0;

    // The output canvas: the printer's or the picture's, with its own font, pen, brush and text base.
    QImage *m_image = nullptr;
    bool m_canvasIsImage = false;
    std::unique_ptr<QPainter> m_imagePainter;
    QFont m_canvasFont;
    TColor m_canvasFontColor = clWindowText;
    QPen m_pen;
    QBrush m_brush;
    TTextBase m_canvasTextBase = tbTop;
};

// The program-wide imaging library of the page printers.
namespace imaging {

// The Windows name that the first page printer loads ("LTKRN80N.DLL"); tests point it at another library.
// An empty name restores the default. Takes effect with the next load.
void setLibraryName(const QString &windowsName);
QString libraryName();
// Whether the library is loaded, and whether all four entries were found in it.
bool isLoaded();
bool isAvailable();
// How often the library has been loaded since the start (or the last reset).
int loadCount();
// Tests, while no page printer exists: frees the library, forgets the counters, restores the default name.
void reset();

} // namespace imaging
