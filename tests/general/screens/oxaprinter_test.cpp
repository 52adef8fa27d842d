// The page printer: units to pixels on a picture, text placement and paging, bands, font heights, the
// refused change of output, bitmaps through the imaging library, and printer documents written as PDF.
#include "general/screens/printing/oxaprinter.h"
#include "platform/vcl/printer.h"
#include "platform/vcl/system.h"
#include "tests/general/screens/pdfcheck.h"
#include "tests/general/screens/screens_test_support.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

const QRgb White = qRgb(255, 255, 255);

// The bounding box of every pixel in `area` that is not white (empty when there is none).
QRect inkBox(const QImage &image, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != White)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A page printer drawing into a picture of the preview's size.
class ImagePage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        imaging::setLibraryName(QString());
        make();
    }
    void TearDown() override { imaging::setLibraryName(QString()); }

    // A new page printer (the first one loads the library under the name set now).
    void make()
    {
        delete printer;
        printer = new TOxaPrinter(owner.get());
        printer->setImage(&picture);
        printer->setPrinterMode(pmImage);
        printer->setFontHeight_Promille(true);
    }
    void begin()
    {
        printer->setDokumentStatus(dsBeginDoc);
        ASSERT_EQ(printer->DokumentStatus(), dsBeginDoc);
        printer->setLeftBorder(10);
        printer->setRightBorder(10);
        printer->setBrush(QBrush(Qt::white, Qt::NoBrush));
    }

    QImage picture = filledImage({1512, 2131}, Qt::white); // declared first: the printer may paint on it until it goes
    FormPtr<> owner{new TQORForm};
    TOxaPrinter *printer = nullptr;
};

} // namespace

TEST_F(ImagePage, UnitsBecomePixelsRoundedHalfToEven)
{
    struct FactorCase
    {
        const char *name;
        QSize picture;
        int hFactor, vFactor;
    };
    const FactorCase cases[] = {
        {"PreviewPage", {1512, 2131}, 15, 21},
        {"HalvesGoToTheEvenNeighbour", {1250, 1350}, 12, 14},
        {"HalfUpToEven", {1150, 1450}, 12, 14},
        {"BelowHalf", {1149, 1449}, 11, 14},
        {"TooSmallStillOnePixelPerUnit", {40, 40}, 1, 1},
    };
    for (const FactorCase &c : cases) {
        SCOPED_TRACE(c.name);
        QImage page = filledImage(c.picture, Qt::white);
        printer->setImage(&page);
        printer->setDokumentStatus(dsBeginDoc);
        EXPECT_EQ(printer->HFactor(), c.hFactor);
        EXPECT_EQ(printer->VFactor(), c.vFactor);
        printer->SetHeaderText(1, QStringLiteral("Kopf"), 0, 1);
        printer->WriteText(QStringLiteral("Zeile"), 0, -1);
        printer->setDokumentStatus(dsEndDoc);
        printer->setImage(&picture);
    }

    // On the preview page the unit point (50, 50) is the pixel (750, 1050); right and bottom edges are
    // exclusive, and a line leaves out its end point.
    printer->setDokumentStatus(dsBeginDoc);
    printer->setBrush(QBrush(Qt::black));
    printer->FillPageRect(50, 50, 51, 51);
    printer->DrawLine(10, 10, 20, 10);
    printer->setDokumentStatus(dsEndDoc);
    EXPECT_EQ(inkBox(picture, QRect(700, 1000, 100, 100)), QRect(QPoint(750, 1050), QPoint(764, 1070)));
    EXPECT_EQ(inkBox(picture, QRect(100, 205, 300, 10)), QRect(QPoint(150, 210), QPoint(299, 210)));
}

TEST_F(ImagePage, WrittenLinesFollowAlignmentAndBorders)
{
    begin();
    const QString text = QStringLiteral("HHHHHH");
    const int available = 1512 - 150 - 150;
    struct AlignCase
    {
        const char *name;
        TAlignment alignment;
        double x;
        int expectedLeft; // where the text cell starts
    };
    printer->SetTextStyle(8, 0, taLeftJustify);
    const int width = QFontMetrics(printer->OutputFont(), &picture).horizontalAdvance(text);
    const AlignCase cases[] = {
        {"LeftAtX", taLeftJustify, 5, 150 + 75},
        {"RightEndsAtTheRightBorder", taRightJustify, 5, 1512 - 150 - width},
        {"RightIgnoresX", taRightJustify, 60, 1512 - 150 - width},
        {"CentredBetweenTheBorders", taCenter, 5, 150 + (available - width) / 2},
        {"CentredIgnoresX", taCenter, 60, 150 + (available - width) / 2},
    };
    for (const AlignCase &c : cases) {
        SCOPED_TRACE(c.name);
        picture.fill(Qt::white);
        printer->SetTextStyle(8, 0, c.alignment);
        printer->WriteText(text, c.x, 50);
        const QRect ink = inkBox(picture, QRect(2, 1040, 1496, 80));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_NEAR(ink.left(), c.expectedLeft, 4);
        EXPECT_NEAR(ink.right(), c.expectedLeft + width, 4);
        EXPECT_GE(ink.top(), 1050) << "the top of the text cell is the line";
    }
    printer->setDokumentStatus(dsEndDoc);
}

TEST_F(ImagePage, LinesTooWideForThePageShrinkOrStartAtTheLeftEdge)
{
    begin();
    printer->SetTextStyle(8, 0, taCenter);
    const int available = 1512 - 150 - 150;
    const int letter = QFontMetrics(printer->OutputFont(), &picture).horizontalAdvance(QLatin1Char('H'));
    const int startPoints = qRound(printer->OutputFont().pixelSize() * 72.0 / picture.logicalDpiY()); // 17

    // A fifth too wide: smaller by steps of 2 points until it fits, then centred between the borders.
    const QString fitsSmaller(available * 6 / 5 / letter, QLatin1Char('H'));
    printer->WriteText(fitsSmaller, 0, 20);
    const int points = printer->OutputFont().pointSize();
    EXPECT_LT(points, startPoints);
    EXPECT_GE(points, 8);
    const QRect fitted = inkBox(picture, QRect(2, 400, 1496, 80));
    EXPECT_GE(fitted.left(), 150);
    EXPECT_LE(fitted.right(), 1512 - 150);

    // Too wide even below 8 points: written from the left edge of the printable area.
    printer->SetTextStyle(8, 0, taCenter);
    printer->WriteText(QString(300, QLatin1Char('W')), 30, 40);
    EXPECT_LT(printer->OutputFont().pointSize(), 8);
    EXPECT_LE(inkBox(picture, QRect(0, 830, 200, 60)).left(), 3);
    printer->setDokumentStatus(dsEndDoc);
}

TEST_F(ImagePage, NextLinePagesAtTheBottomAndOtherNegativeLinesWriteNothing)
{
    begin();
    printer->SetTextStyle(8, 0, taLeftJustify);
    int newPages = 0;
    printer->OnNewPage = [&](QObject *) { ++newPages; };
    const double lineHeight = printer->LineHeight();
    ASSERT_GT(lineHeight, 0.5);

    struct LineCase
    {
        const char *name;
        bool autoPaging;
        int pages;
        double yAfter;
    };
    const LineCase cases[] = {
        {"AutoPagingStartsANewPage", true, 1, 1.0 + lineHeight},
        {"WithoutAutoPagingTheLineGoesOn", false, 0, 98.5 + lineHeight},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        newPages = 0;
        printer->setAutoPaging(c.autoPaging);
        printer->setYPosition(98.5);
        printer->WriteText(QStringLiteral("x"), 0, -1);
        EXPECT_EQ(newPages, c.pages);
        EXPECT_DOUBLE_EQ(printer->YPosition(), c.yAfter);
    }

    picture.fill(Qt::white);
    printer->setYPosition(40);
    printer->WriteText(QStringLiteral("HHH"), 0, -3);
    EXPECT_TRUE(inkBox(picture, QRect(2, 2, 1496, 2095)).isEmpty()) << "no line -3";
    EXPECT_DOUBLE_EQ(printer->YPosition(), 40);
    printer->WriteText(QStringLiteral("HHH"), 0, -2);
    EXPECT_NEAR(inkBox(picture, QRect(2, 2, 1496, 2095)).top(), 840, 4) << "on the line of the last text";
    printer->setDokumentStatus(dsEndDoc);
}

TEST_F(ImagePage, HeaderBandFramesItsBoxInGreyInsideTheBorders)
{
    begin();
    printer->SetHeaderFrame(4, 225, 0, 4, 90, 6);
    printer->setDokumentStatus(dsEndDoc); // the bands are printed at the end

    const QRect box(QPoint(150, 84), QPoint(1349, 125));
    EXPECT_EQ(inkBox(picture, QRect(100, 60, 1320, 90)), box);
    EXPECT_EQ(picture.pixel(700, 105), qRgb(225, 225, 225));
    EXPECT_EQ(picture.pixel(150, 105), qRgb(0, 0, 0)) << "outlined with the pen";
    EXPECT_EQ(picture.pixel(1349, 105), qRgb(0, 0, 0));
}

TEST_F(ImagePage, FontHeightInThousandthsOfThePage)
{
    begin();
    TFont font = printer->Font();
    font.Height = -11;
    printer->setFont(font);
    EXPECT_EQ(printer->VFactor(), 21);
    EXPECT_EQ(printer->OutputFont().pixelSize(), 23);
    printer->SetTextStyle(18, fsBold, taCenter); // 18 points are 24 pixels on the screen
    EXPECT_EQ(printer->OutputFont().pixelSize(), 50);
    printer->setDokumentStatus(dsEndDoc);
}

TEST_F(ImagePage, OutputCannotChangeDuringADocument)
{
    MessageRecorder boxes;
    QImage other = filledImage({100, 100}, Qt::white);
    begin();
    printer->setPrinterMode(pmPrinter);
    printer->setImage(&other);
    const QString refused = QStringLiteral("Wechsel des Ausgabekontextes ist während der Ausgabe nicht möglich!");
    EXPECT_EQ(boxes.texts, QStringList({refused, refused}));
    EXPECT_EQ(printer->PrinterMode(), pmImage);
    EXPECT_EQ(printer->Image(), &picture);
    printer->setBrush(QBrush(Qt::black));
    printer->FillPageRect(50, 50, 51, 51);
    printer->setDokumentStatus(dsEndDoc);
    EXPECT_EQ(picture.pixel(755, 1055), qRgb(0, 0, 0)) << "still drawing into the picture";

    printer->setPrinterMode(pmPrinter);
    EXPECT_EQ(boxes.texts.size(), 2) << "between documents the change is taken";
    EXPECT_EQ(printer->PrinterMode(), pmPrinter);
}

TEST_F(ImagePage, BitmapsNeedAllFourEntriesOfTheImagingLibrary)
{
    const QImage bitmap = filledImage({200, 100}, Qt::blue);
    struct LibraryCase
    {
        const char *name;
        QString library;
        bool drawn;
    };
    const LibraryCase cases[] = {
        {"FourEntries", QString(), true},
        {"ThreeEntries", QStringLiteral("LTKRN80N_NOPRINT.DLL"), false},
        {"NoLibrary", QStringLiteral("FEHLT.DLL"), false},
    };
    for (const LibraryCase &c : cases) {
        SCOPED_TRACE(c.name);
        imaging::setLibraryName(c.library);
        make();
        EXPECT_EQ(imaging::isAvailable(), c.drawn);
        picture.fill(Qt::white);
        printer->setDokumentStatus(dsBeginDoc);
        printer->DrawBitmap(bitmap, false, 10, 10, 20, 20);
        printer->setDokumentStatus(dsEndDoc);
        EXPECT_EQ(picture.pixel(200, 300) == qRgb(0, 0, 255), c.drawn);
    }

    // Keeping the aspect: 200 x 100 into 750 x 1050 pixels becomes 750 x 375; an empty bitmap draws nothing.
    imaging::setLibraryName(QString());
    make();
    picture.fill(Qt::white);
    printer->setDokumentStatus(dsBeginDoc);
    printer->DrawBitmap(bitmap, true, 0, 0, 50, 50);
    printer->DrawBitmap(QImage(), true, 60, 60, 90, 90);
    printer->setDokumentStatus(dsEndDoc);
    EXPECT_EQ(inkBox(picture, QRect(2, 2, 1490, 2090)), QRect(QPoint(2, 2), QPoint(749, 374)));
}

namespace {

// Printer documents go to a PDF at 300 dpi on A4 with margins of 5 and 4 mm.
class PrinterPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        imaging::setLibraryName(QString());
        vcl::resetPrinter();
        vcl::Printer &p = vcl::printer();
        p.setOutputFile(pdf);
        p.device()->setResolution(300);
        p.device()->setPageSize(QPageSize(QPageSize::A4));
        p.device()->setPageMargins(QMarginsF(5, 4, 5, 4), QPageLayout::Millimeter);
    }
    void TearDown() override
    {
        vcl::resetPrinter();
        imaging::setLibraryName(QString());
    }
    TOxaPrinter *make()
    {
        auto *printer = new TOxaPrinter(owner.get());
        printer->setPrinterMode(pmPrinter);
        return printer;
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("seite.pdf"));
    FormPtr<> owner{new TQORForm};
};

} // namespace

TEST_F(PrinterPage, MetricsComeFromThePrinterAndNewPageStartsAPage)
{
    TOxaPrinter *printer = make();
    printer->setDokumentStatus(dsBeginDoc);
    ASSERT_EQ(printer->DokumentStatus(), dsBeginDoc);
    const vcl::Printer &device = vcl::printer();
    EXPECT_EQ(QPoint(printer->OffsetX(), printer->OffsetY()), device.pageOffset());
    EXPECT_GT(printer->OffsetX(), 0);
    EXPECT_EQ(QSize(printer->PageWidthPx(), printer->PageHeightPx()), device.paperSize());
    EXPECT_EQ(printer->HFactor(), 25); // A4 at 300 dpi: about 2480 x 3508 pixels
    EXPECT_EQ(printer->VFactor(), 35);
    EXPECT_EQ(printer->PageNumber(), 1);
    printer->WriteText(QStringLiteral("Seite eins"), 0, 10);
    printer->NewPage();
    EXPECT_EQ(printer->PageNumber(), 2);
    printer->WriteText(QStringLiteral("Seite zwei"), 0, 10);
    printer->setDokumentStatus(dsEndDoc);
    EXPECT_FALSE(printer->DocumentFailed());
    EXPECT_EQ(printer->PageNumber(), 0);
    EXPECT_EQ(pdfcheck::pages(pdf), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"seite.pdf"})) << "nothing left beside it";
}

TEST_F(PrinterPage, BitmapsArePrintedOnlyThroughTheWholeLibrary)
{
    const QImage bitmap = filledImage({64, 48}, Qt::green);
    struct LibraryCase
    {
        const char *name;
        QString library;
        int images;
    };
    const LibraryCase cases[] = {
        {"FourEntries", QString(), 1},
        {"ThreeEntries", QStringLiteral("LTKRN80N_NOPRINT.DLL"), 0},
        {"NoLibrary", QStringLiteral("FEHLT.DLL"), 0},
    };
    for (const LibraryCase &c : cases) {
        SCOPED_TRACE(c.name);
        imaging::setLibraryName(c.library);
        std::unique_ptr<TOxaPrinter> printer(make());
        printer->setDokumentStatus(dsBeginDoc);
        printer->DrawBitmap(bitmap, false, 0, 30, 90, 80);
        printer->setDokumentStatus(dsEndDoc);
        EXPECT_EQ(pdfcheck::pages(pdf), 1);
        EXPECT_EQ(pdfcheck::images(pdf), c.images);
    }
}

TEST_F(PrinterPage, PagePrintersShareOneLoadOfTheLibrary)
{
    imaging::reset();
    std::unique_ptr<TOxaPrinter> first(make());
    std::unique_ptr<TOxaPrinter> second(make());
    EXPECT_EQ(imaging::loadCount(), 1);
    EXPECT_TRUE(imaging::isAvailable());
    first.reset();
    EXPECT_TRUE(imaging::isLoaded()) << "the last page printer frees it";
    second.reset();
    EXPECT_FALSE(imaging::isLoaded());
    EXPECT_FALSE(imaging::isAvailable());
    std::unique_ptr<TOxaPrinter> third(make());
    EXPECT_EQ(imaging::loadCount(), 2);
}

TEST_F(PrinterPage, AnAbortedDocumentLeavesTheFileAsItWas)
{
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "earlier file" : "no file");
        if (existed) {
            ASSERT_TRUE(testenv::writeFile(pdf, "frueher"));
        }
        std::unique_ptr<TOxaPrinter> printer(make());
        printer->setDokumentStatus(dsBeginDoc);
        printer->WriteText(QStringLiteral("verworfen"), 0, 10);
        printer->setDokumentStatus(dsAbort);
        EXPECT_FALSE(vcl::printer().isPrinting());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  existed ? QStringList({"seite.pdf"}) : QStringList());
        if (existed) {
            EXPECT_EQ(testenv::readFile(pdf), "frueher");
        }
    }
}

TEST_F(PrinterPage, PageNumberPatternTakesThePrintersPageNumber)
{
    struct PatternCase
    {
        const char *name;
        QString pattern;
        int offset;
        QStringList expected;
    };
    const PatternCase cases[] = {
        {"Numbered", QStringLiteral("Seite %d"), 0, {"Seite 1", "Seite 2"}},
        {"WithOffset", QStringLiteral("Blatt %d"), 4, {"Blatt 5", "Blatt 6"}},
        {"NotForAnIntegerWrittenAsItStands", QStringLiteral("Seite %s"), 0, {"Seite %s"}},
    };
    for (const PatternCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TOxaPrinter> printer(make());
        printer->SetPageNumberPattern(c.pattern, 0, 97, taLeftJustify);
        printer->setPageNumberOffset(c.offset);
        printer->setDokumentStatus(dsBeginDoc);
        printer->NewPage();
        printer->setDokumentStatus(dsEndDoc);
        const QString text = pdfcheck::text(pdf);
        for (const QString &number : c.expected)
            EXPECT_TRUE(text.contains(number)) << text.toStdString();
    }
}
