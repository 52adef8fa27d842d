// The hardcopy: the caption button opens the menu; its grabs leave the menu out and copy what the screen
// shows; the chooser lists the visible forms; the preview lays out the page, redraws edits once a second,
// copies, saves and prints, and reports what fails.
#include "general/foundation/datetime.h"
#include "general/screens/captionbutton.h"
#include "general/screens/inputs/qoredit.h"
#include "general/screens/inputs/qorlabel.h"
#include "general/screens/printing/chooseform.h"
#include "general/screens/printing/oxaprinter.h"
#include "general/screens/printing/pictureview.h"
#include "general/screens/printing/printform.h"
#include "general/screens/printing/printpreview.h"
#include "general/screens/stdbutton.h"
#include "general/screens/stdcontrols.h"
#include "platform/vcl/printer.h"
#include "platform/vcl/system.h"
#include "tests/general/foundation/scriptedpresenter.h"
#include "tests/general/screens/pdfcheck.h"
#include "tests/general/screens/screens_test_support.h"
#include "tests/support/qtprint.h"
#include "tests/support/testenv.h"

#include <QClipboard>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>

#include <sys/resource.h>

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Lime = qRgb(0, 255, 0);

bool hasInk(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != White)
                return true;
        }
    }
    return false;
}

// A key as the user presses it on `form`: to its focused control when it has the focus.
void pressKey(QWidget *form, Qt::Key key)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == form ? focus : form, key);
}

// Acts inside the modal loop of each hardcopy form that opens; a form without a script is closed.
class ModalScript
{
public:
    ModalScript()
    {
        vcl::setModalDriver([this](vcl::Form *form) { QTimer::singleShot(0, form, [this, form] { act(form); }); });
    }
    ~ModalScript() { vcl::setModalDriver({}); }
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    std::function<void(TfrmPrintForm *)> menu;
    std::function<void(TfrmChooseForm *)> chooser;
    std::function<void(TfrmPrintPreview *)> preview;

private:
    void act(vcl::Form *form)
    {
        if (auto *m = qobject_cast<TfrmPrintForm *>(form); m && menu)
            menu(m);
        else if (auto *c = qobject_cast<TfrmChooseForm *>(form); c && chooser)
            chooser(c);
        else if (auto *p = qobject_cast<TfrmPrintPreview *>(form); p && preview)
            preview(p);
        else
            form->setModalResult(vcl::Id::Cancel);
    }
};

// The dialogs of the preview, answered by the test.
class ScriptedDialogs : public HardcopyDialogs
{
public:
    ScriptedDialogs() { setHardcopyDialogs(this); }
    ~ScriptedDialogs() override { setHardcopyDialogs(nullptr); }
    bool print(QPrinter *printer, QWidget *) override
    {
        ++printDialogs;
        if (!printToFile.isEmpty()) { // as Qt's dialog does when the user picks a PDF file
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(printToFile);
        }
        return confirmPrint;
    }
    QString saveFileName(QWidget *) override { return saveAs; }

    bool confirmPrint = true;
    QString printToFile;
    QString saveAs;
    int printDialogs = 0;
};

// A screen to take hardcopies of: "Kunden", lime, 500 x 400 in the middle of the 800 x 800 screen.
class Hardcopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        imaging::setLibraryName(QString());
        calling.reset(newScreen(QStringLiteral("frmKunden"), QStringLiteral("Kunden"), {500, 400}, clLime));
        showActive(calling.get());
    }
    void TearDown() override { vcl::resetPrinter(); }

    static TQORForm *newScreen(const QString &name, const QString &caption, QSize size, TColor colour)
    {
        auto *form = new TQORForm;
        form->setObjectName(name);
        form->setWindowTitle(caption);
        form->resize(size);
        form->Color().setColor(colour);
        form->InitForm(name, true);
        return form;
    }
    void openMenu() { QTest::mouseClick(calling->captionButton(), Qt::LeftButton); }

    FormPtr<> calling;
};

} // namespace

TEST_F(Hardcopy, CaptionButtonOpensTheMenuForItsScreen)
{
    ModalScript script;
    QString title, callingName, buttons;
    QWidget *callingForm = nullptr;
    bool ownButtonVisible = true;
    script.menu = [&](TfrmPrintForm *menu) {
        title = menu->windowTitle();
        callingForm = menu->CallingForm;
        callingName = menu->CallingFormName;
        ownButtonVisible = menu->captionButton()->isVisible();
        for (TQORStdButton *b : {menu->btnScreen, menu->btnScreenSofort, menu->btnCurrenForm, menu->btnCurrFormSofort,
                                 menu->btnChooseForm, menu->btnZurueck})
            buttons += b->Caption() + QLatin1Char('|');
        menu->btnZurueck->click();
    };
    openMenu();
    EXPECT_EQ(title, "Maske drucken");
    EXPECT_EQ(callingForm, calling.get());
    EXPECT_EQ(callingName, "frmKunden");
    EXPECT_FALSE(ownButtonVisible);
    EXPECT_EQ(buttons, "Bildschirm - F2|Bildschirm sofort - F3|Akt. Fenster - F4|Akt. Fenster sofort - F5|"
                       "Fenster wählen - F6|Zurück|");
}

TEST_F(Hardcopy, ScreenHardcopyLeavesTheMenuOutAndKeepsItOpen)
{
    ModalScript script;
    QRect menuArea;
    QImage grabbed;
    QString headLine;
    bool menuShownDuringPreview = true, menuBack = false, menuStillModal = false;
    script.menu = [&](TfrmPrintForm *menu) {
        menuArea = menu->frameGeometry();
        pressKey(menu, Qt::Key_F2);
        menuBack = menu->isVisible();
        menuStillModal = menu->inModalLoop();
        menu->setModalResult(vcl::Id::Cancel);
    };
    script.preview = [&](TfrmPrintPreview *preview) {
        grabbed = preview->HardcopyBitmap;
        headLine = preview->edtHeadLine->GetText();
        for (vcl::Form *form : vcl::forms())
            menuShownDuringPreview &= !(qobject_cast<TfrmPrintForm *>(form) && !form->isVisible());
        preview->setModalResult(vcl::Id::Cancel);
    };
    openMenu();
    ASSERT_FALSE(grabbed.isNull());
    EXPECT_EQ(grabbed.size(), QGuiApplication::primaryScreen()->geometry().size());
    EXPECT_EQ(grabbed.pixel(menuArea.center()), Lime) << "the screen where the menu stood";
    EXPECT_EQ(headLine, "Bildschirm-Hardcopy");
    EXPECT_FALSE(menuShownDuringPreview);
    EXPECT_TRUE(menuBack);
    EXPECT_TRUE(menuStillModal);
}

TEST_F(Hardcopy, WindowHardcopyCopiesTheScreenAreaOfTheFrame)
{
    // A small red form covers the middle of the screen; the grab shows it as the screen does.
    FormPtr<> cover(newScreen(QStringLiteral("frmHinweis"), QStringLiteral("Hinweis"), {100, 100}, clRed));
    cover->show();
    ModalScript script;
    QImage grabbed;
    QString headLine;
    script.menu = [&](TfrmPrintForm *menu) {
        pressKey(menu, Qt::Key_F4);
        menu->setModalResult(vcl::Id::Cancel);
    };
    script.preview = [&](TfrmPrintPreview *preview) {
        grabbed = preview->HardcopyBitmap;
        headLine = preview->edtHeadLine->GetText();
        preview->setModalResult(vcl::Id::Cancel);
    };
    openMenu();
    const QRect frame = calling->frameGeometry();
    ASSERT_EQ(grabbed.size(), frame.size());
    EXPECT_EQ(headLine, "Kunden");
    const QPoint inside = calling->geometry().topLeft() + QPoint(30, 60) - frame.topLeft();
    EXPECT_EQ(grabbed.pixel(inside), Lime);
    EXPECT_EQ(grabbed.pixel(cover->geometry().center() - frame.topLeft()), qRgb(255, 0, 0));
}

TEST_F(Hardcopy, ChooserListsVisibleFormsAndGrabsTheChosenOne)
{
    FormPtr<> blank(newScreen(QStringLiteral("frmLeer"), QStringLiteral("   "), {200, 150}, clYellow));
    FormPtr<> hidden(newScreen(QStringLiteral("frmVersteckt"), QStringLiteral("Versteckt"), {200, 150}, clBlue));
    showActive(blank.get()); // the most recently activated comes first
    ModalScript script;
    QStringList entries;
    QString progName, formName, headLine;
    QSize thumbnail, grabbed;
    script.menu = [&](TfrmPrintForm *menu) {
        pressKey(menu, Qt::Key_F6);
        menu->setModalResult(vcl::Id::Cancel);
    };
    script.chooser = [&](TfrmChooseForm *chooser) {
        for (int i = 0; i < chooser->lbForms->count(); ++i)
            entries << chooser->lbForms->item(i)->text();
        progName = chooser->LblProgName->text();
        formName = chooser->LblFormName->text();
        thumbnail = chooser->imPreview->picture().size();
        chooser->lbForms->setCurrentRow(1);
        chooser->btnWeiter->click();
    };
    script.preview = [&](TfrmPrintPreview *preview) {
        headLine = preview->edtHeadLine->GetText();
        grabbed = preview->HardcopyBitmap.size();
        preview->setModalResult(vcl::Id::Cancel);
    };
    openMenu();
    EXPECT_EQ(entries, QStringList({"Unbekannt", "Kunden"}));
    EXPECT_EQ(progName, "TEST_SCREENS");
    EXPECT_EQ(formName, "frmLeer") << "the first entry is selected and shown";
    EXPECT_EQ(thumbnail, blank->frameGeometry().size());
    EXPECT_EQ(headLine, "Kunden");
    EXPECT_EQ(grabbed, calling->frameGeometry().size());
}

TEST_F(Hardcopy, ChooserWithoutFormsCannotBeConfirmed)
{
    calling->hide();
    FormPtr<TfrmPrintForm> menu(new TfrmPrintForm);
    FormPtr<TfrmChooseForm> chooser(new TfrmChooseForm);
    EXPECT_EQ(chooser->Choose(nullptr), nullptr);
    ModalScript script;
    int entries = -1;
    bool listEnabled = true, weiterEnabled = true;
    script.chooser = [&](TfrmChooseForm *c) {
        entries = c->lbForms->count();
        listEnabled = c->lbForms->isEnabled();
        weiterEnabled = c->btnWeiter->isEnabled();
        c->btnWeiter->click();
        pressKey(c, Qt::Key_Return);
        if (c->inModalLoop())
            c->btnZurueck->click();
    };
    EXPECT_EQ(chooser->Choose(menu.get()), nullptr);
    EXPECT_EQ(entries, 0);
    EXPECT_FALSE(listEnabled);
    EXPECT_FALSE(weiterEnabled);
}

namespace {

// A preview shown on its own, as the menu's actions open it.
class Preview : public ::testing::Test
{
protected:
    void TearDown() override
    {
        preview.reset();
        imaging::setLibraryName(QString());
        vcl::resetPrinter();
    }
    void open(const QString &headLine = QStringLiteral("Kunden"), const QString &remarks = QString())
    {
        preview.reset(); // the last page printer frees the imaging library
        preview.reset(new TfrmPrintPreview);
        preview->CallingFormName = QStringLiteral("frmKunden");
        preview->HardcopyBitmap = grab;
        preview->SetHeadLine(headLine);
        preview->mmoBemerkung->setPlainText(remarks);
        showActive(preview.get());
    }
    const QImage &page() { return preview->imPreview->picture(); }

    QImage grab = filledImage({300, 200}, QColor(0, 128, 0));
    FormPtr<TfrmPrintPreview> preview;
};

} // namespace

TEST_F(Preview, TheGrabFillsTheImageBoxOnlyWithTheImagingLibrary)
{
    struct LibraryCase
    {
        const char *name;
        QString library;
        QRgb middle;
    };
    const LibraryCase cases[] = {
        {"WithTheLibrary", QString(), qRgb(0, 128, 0)},
        {"WithoutIt", QStringLiteral("FEHLT.DLL"), White},
    };
    for (const LibraryCase &c : cases) {
        SCOPED_TRACE(c.name);
        imaging::setLibraryName(c.library);
        open();
        ASSERT_EQ(page().size(), QSize(1512, 2131));
        // The image box is units (0, 30) to (90, 80) inside a left border of 10: x 150..1349, y 630..1679.
        EXPECT_EQ(page().pixel(750, 1155), c.middle);
        EXPECT_EQ(page().pixel(152, 632), c.middle);
        EXPECT_EQ(page().pixel(1347, 1677), c.middle);
        EXPECT_EQ(page().pixel(1352, 1155), White);
        if (c.library.isEmpty()) {
            QDir().mkpath(testenv::artifactDir());
            const QString file = testenv::artifactDir() + QStringLiteral("/hardcopy_preview_page.png");
            EXPECT_TRUE(page().save(file)) << file.toStdString();
        }
    }
}

TEST_F(Preview, HeadLineAndRemarksStayInTheirPlaces)
{
    struct LayoutCase
    {
        const char *name;
        QString headLine;
        bool headInk;
    };
    const LayoutCase cases[] = {
        {"BlanksOnly", QStringLiteral("   "), false},
        {"Caption", QStringLiteral("Kunden"), true},
    };
    const QString remarks = QStringLiteral("Die Anzeige der Kundennummer ist nach dem Speichern leer, obwohl der "
                                           "Kunde angelegt wurde. Bitte prüfen.\nZweite Zeile der Bemerkung.\n"
                                           "Dritte Zeile, wieder lang genug, um innerhalb des Kastens umzubrechen.");
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        open(c.headLine, remarks);
        EXPECT_EQ(hasInk(page(), QRect(2, 205, 1496, 100)), c.headInk);
        // The remark box is units (0, 15) to (90, 27): x 150..1349, y 315..566; its text wraps inside.
        EXPECT_TRUE(hasInk(page(), QRect(170, 340, 1160, 200)));
        EXPECT_FALSE(hasInk(page(), QRect(1351, 310, 145, 265))) << "nothing runs out to the right";
        EXPECT_FALSE(hasInk(page(), QRect(2, 568, 1496, 58))) << "nor below the box";
    }
}

TEST_F(Preview, TitleAndFooterCarryTheTitleDateAndTime)
{
    formatSettings().ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    const tarvos::test::FixedClock clock(EncodeDate(2024, 3, 4) + EncodeTime(13, 5, 9, 0));
    open();
    EXPECT_EQ(preview->OxaPrinter->HeaderText(1), "QOR");
    EXPECT_EQ(preview->OxaPrinter->FooterText(1), "QOR-Hardcopy   04.03.2024   13:05:09");
    EXPECT_TRUE(hasInk(page(), QRect(160, 1985, 1180, 30))) << "the footer band is drawn";
}

TEST_F(Preview, EveryRedrawEqualsTheFirst)
{
    const tarvos::test::FixedClock clock(EncodeDate(2024, 3, 4) + EncodeTime(13, 5, 9, 0));
    open(QStringLiteral("Kunden"), QStringLiteral("Bemerkung"));
    const QImage first = page().copy();
    preview->RedrawPreview();
    EXPECT_EQ(page(), first) << "the borders of the last page do not narrow the next";
}

TEST_F(Preview, EditsAreRedrawnOnceASecondWhileTheFormIsVisible)
{
    int layouts = 0; // each layout reads the clock once, for the footer
    setClock([&layouts] {
        ++layouts;
        return EncodeDate(2024, 3, 4);
    });
    auto restoreClock = qScopeGuard([] { setClock(nullptr); });
    open();
    ASSERT_EQ(layouts, 1);
    ASSERT_TRUE(preview->setActiveControl(preview->edtHeadLine));
    QTest::keyClicks(preview->edtHeadLine, "abcde");
    EXPECT_EQ(layouts, 1) << "not on every key";
    EXPECT_TRUE(preview->RedrawPending);
    ASSERT_TRUE(testenv::waitUntil([&] { return layouts > 1; }, 10000)) << "the timer redraws";
    EXPECT_EQ(layouts, 2) << "once for every key so far";
    EXPECT_FALSE(preview->RedrawPending) << "nothing is left for the next second";
    EXPECT_EQ(preview->edtHeadLine->GetText(), "abcde") << "typed over the selected text";

    preview->hide();
    preview->mmoBemerkung->setPlainText(QStringLiteral("später"));
    EXPECT_FALSE(preview->Timer->isActive()) << "hidden: the timer stands";
    EXPECT_EQ(layouts, 2);
}

TEST_F(Preview, WholePageOrFullSize)
{
    open();
    EXPECT_TRUE(preview->imPreview2->isVisible());
    EXPECT_FALSE(preview->imPreview->isVisible());
    EXPECT_EQ(preview->imPreview2->picture(), page());
    preview->cbPreview->click();
    EXPECT_FALSE(preview->imPreview2->isVisible());
    EXPECT_TRUE(preview->imPreview->isVisible());
    EXPECT_EQ(preview->sbPreview->widget()->size(), QSize(1512, 2131));
    preview->cbPreview->click();
    EXPECT_TRUE(preview->imPreview2->isVisible());
}

TEST_F(Preview, ClipboardAndSendTakeTheGrabNotThePage)
{
    open(QStringLiteral("Kunden"), QStringLiteral("eins\nzwei"));
    QGuiApplication::clipboard()->clear();
    pressKey(preview.get(), Qt::Key_F3);
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), grab);

    QStringList remarks;
    QString name;
    QSize sent;
    setHardcopySendHook([&](TfrmPrintPreview *, const QStringList &lines, const QString &form, const QImage &bitmap) {
        remarks = lines;
        name = form;
        sent = bitmap.size();
    });
    auto clearHook = qScopeGuard([] { setHardcopySendHook({}); });
    pressKey(preview.get(), Qt::Key_F2);
    EXPECT_EQ(remarks, QStringList({"eins", "zwei"}));
    EXPECT_EQ(name, "frmKunden");
    EXPECT_EQ(sent, grab.size());
}

TEST_F(Preview, SaveWritesTheGrabAsBitmapOrReportsWhyNot)
{
    QTemporaryDir dir;
    MessageRecorder boxes;
    ScriptedDialogs dialogs;
    open();
    struct SaveCase
    {
        const char *name;
        QString path;
        bool written;
        QString message;
    };
    const QString good = dir.filePath(QStringLiteral("kunden.bmp"));
    const QString unwritable = dir.filePath(QStringLiteral("fehlt/kunden.bmp"));
    const SaveCase cases[] = {
        {"Written", good, true, QString()},
        {"Cancelled", QString(), false, QString()},
        {"FolderMissing", unwritable, false,
         QStringLiteral("Die Hardcopy konnte nicht gespeichert werden: ") + unwritable},
    };
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(good);
        boxes.texts.clear();
        dialogs.saveAs = c.path;
        pressKey(preview.get(), Qt::Key_F5);
        EXPECT_EQ(QFile::exists(good), c.written);
        EXPECT_EQ(boxes.texts, c.message.isEmpty() ? QStringList() : QStringList({c.message}));
        if (c.written) {
            EXPECT_TRUE(testenv::readFile(good).startsWith("BM"));
            EXPECT_EQ(QImage(good).size(), grab.size());
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  c.written ? QStringList({"kunden.bmp"}) : QStringList())
            << "no half-written file";
    }
}

TEST_F(Preview, PrintGoesThroughThePrintDialog)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("hardcopy.pdf"));
    MessageRecorder boxes;
    ScriptedDialogs dialogs;
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
    open();
    struct PrintCase
    {
        const char *name;
        bool confirm;
        QString file;
        bool printed;
        QStringList messages;
    };
    const PrintCase cases[] = {
        {"Cancelled", false, QString(), false, {}},
        {"ToAPdfFile", true, pdf, true, {QStringLiteral("Die Hardcopy wurde in die Datei %1 gedruckt.").arg(pdf)}},
        {"NoPrinterAndNoFile", true, QString(), false, {"Kein Drucker verfügbar - die Hardcopy wurde nicht gedruckt."}},
    };
    for (const PrintCase &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.file.isEmpty() && c.confirm && !noPrinter)
            continue; // this machine has a printer: the page would really be printed
        vcl::resetPrinter();
        QFile::remove(pdf);
        boxes.texts.clear();
        dialogs.confirmPrint = c.confirm;
        dialogs.printToFile = c.file;
        pressKey(preview.get(), Qt::Key_F10);
        EXPECT_EQ(QFile::exists(pdf), c.printed);
        EXPECT_EQ(boxes.texts, c.messages);
        if (c.printed) {
            EXPECT_EQ(pdfcheck::pages(pdf), 1);
            EXPECT_EQ(pdfcheck::images(pdf), 1);
            EXPECT_EQ(vcl::printer().title(), "QOR-Hardcopy");
        }
        EXPECT_EQ(preview->OxaPrinter->DokumentStatus(), dsEndDoc);
    }
    // The preview goes on drawing into its picture.
    preview->RedrawPreview();
    EXPECT_EQ(preview->OxaPrinter->PrinterMode(), pmImage);
    EXPECT_EQ(page().pixel(750, 1155), qRgb(0, 128, 0));
}

TEST_F(Hardcopy, ScreenPrintedAtOnceGivesOnePdfPage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sofort.pdf"));
    MessageRecorder boxes;
    vcl::printer().setOutputFile(pdf);
    vcl::printer().device()->setResolution(150);
    ModalScript script;
    bool menuBack = false;
    script.menu = [&](TfrmPrintForm *menu) {
        pressKey(menu, Qt::Key_F3);
        menuBack = menu->isVisible() && menu->inModalLoop();
        menu->setModalResult(vcl::Id::Cancel);
    };
    script.preview = [](TfrmPrintPreview *preview) {
        ADD_FAILURE() << "printed at once, without a preview";
        preview->setModalResult(vcl::Id::Cancel);
    };
    openMenu();
    EXPECT_TRUE(menuBack);
    EXPECT_EQ(boxes.texts, QStringList(QStringLiteral("Die Hardcopy wurde in die Datei %1 gedruckt.").arg(pdf)));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(pdfcheck::pages(pdf), 1);
    EXPECT_EQ(pdfcheck::images(pdf), 1);
    const QString text = pdfcheck::text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("QOR-Hardcopy"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)QOR(\\s|$)")))) << "the title band";
    EXPECT_TRUE(text.contains(QStringLiteral("Bildschirm-Hardcopy")));
    QDir().mkpath(testenv::artifactDir());
    EXPECT_TRUE(pdfcheck::firstPageToPng(pdf, testenv::artifactDir() + QStringLiteral("/hardcopy_pdf_page")));
}

TEST_F(Hardcopy, APrintIntoAPdfFileNeverReplacesAFileUnasked)
{
    // The preview prints through the print dialog into print.pdf (the dialog asks before it replaces a file);
    // the two prints at once that follow go to new files, and every print says where it went.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    MessageRecorder boxes;
    ScriptedDialogs dialogs;
    dialogs.printToFile = pdf;
    vcl::printer().device()->setResolution(150);
    ModalScript script;
    QByteArray printed;
    script.menu = [&](TfrmPrintForm *menu) {
        pressKey(menu, Qt::Key_F2);
        printed = testenv::readFile(pdf);
        pressKey(menu, Qt::Key_F3);
        pressKey(menu, Qt::Key_F3);
        menu->setModalResult(vcl::Id::Cancel);
    };
    script.preview = [&](TfrmPrintPreview *preview) {
        showActive(preview);
        pressKey(preview, Qt::Key_F10);
        preview->setModalResult(vcl::Id::Cancel);
    };
    openMenu();
    const QString second = dir.filePath(QStringLiteral("print-2.pdf"));
    const QString third = dir.filePath(QStringLiteral("print-3.pdf"));
    const QString went = QStringLiteral("Die Hardcopy wurde in die Datei %1 gedruckt.");
    EXPECT_EQ(boxes.texts, QStringList({went.arg(pdf), went.arg(second), went.arg(third)}));
    EXPECT_FALSE(printed.isEmpty());
    EXPECT_EQ(testenv::readFile(pdf), printed) << "the first file keeps its page";
    for (const QString &file : {pdf, second, third})
        EXPECT_EQ(pdfcheck::pages(file), 1) << file.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"print-2.pdf", "print-3.pdf", "print.pdf"}));
}

TEST_F(Hardcopy, WithPrintersInstalledAPrintAtOnceGoesToTheDefaultPrinter)
{
    // Two printers stand in for installed ones, and the second is selected. A print at once goes to the default
    // printer (the "Listen" kind names none), also after the preview printed into a PDF file; afterwards the
    // second printer and that file are selected again.
    QTemporaryDir spool;
    QTemporaryDir dir;
    vcl::setStandInPrinters({QStringLiteral("Buero"), QStringLiteral("Lager")}, spool.path());
    const QString pdf = dir.filePath(QStringLiteral("vorher.pdf"));
    const QString onPrinter = spool.filePath(QStringLiteral("Buero.pdf"));
    const struct
    {
        const char *name;
        bool fileFirst; // the preview prints into a PDF file first
    } rows[] = {{"NothingChosenBefore", false}, {"PdfFileChosenInThePreview", true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        vcl::resetPrinter();
        QFile::remove(onPrinter);
        QFile::remove(pdf);
        vcl::printer().setPrinterIndex(1);
        vcl::printer().device()->setResolution(150);
        MessageRecorder boxes;
        ScriptedDialogs dialogs;
        dialogs.printToFile = pdf;
        ModalScript script;
        QByteArray printed;
        script.menu = [&](TfrmPrintForm *menu) {
            if (row.fileFirst) {
                pressKey(menu, Qt::Key_F2);
                printed = testenv::readFile(pdf);
            }
            pressKey(menu, Qt::Key_F3);
            menu->setModalResult(vcl::Id::Cancel);
        };
        script.preview = [&](TfrmPrintPreview *preview) {
            showActive(preview);
            pressKey(preview, Qt::Key_F10);
            preview->setModalResult(vcl::Id::Cancel);
        };
        openMenu();
        EXPECT_EQ(QDir(spool.path()).entryList(QDir::Files), QStringList({"Buero.pdf"}));
        EXPECT_EQ(pdfcheck::pages(onPrinter), 1);
        EXPECT_TRUE(pdfcheck::text(onPrinter).contains(QStringLiteral("Bildschirm-Hardcopy")));
        if (row.fileFirst) {
            EXPECT_FALSE(printed.isEmpty());
            EXPECT_EQ(testenv::readFile(pdf), printed) << "the file keeps the preview's page";
            EXPECT_EQ(boxes.texts,
                      QStringList(QStringLiteral("Die Hardcopy wurde in die Datei %1 gedruckt.").arg(pdf)));
        } else {
            EXPECT_EQ(boxes.texts, QStringList());
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  row.fileFirst ? QStringList({"vorher.pdf"}) : QStringList());
        EXPECT_EQ(vcl::printer().printerIndex(), 1);
        EXPECT_EQ(vcl::printer().outputFile(), row.fileFirst ? pdf : QString()) << "selected for the next print";
    }
}

namespace {

// A file-size limit for the process while it lives, as a full disk: a write beyond `bytes` fails (EFBIG).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the process
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous{};
    void (*m_signal)(int) = SIG_DFL;
};

} // namespace

TEST_F(Preview, APdfThatIsNotWrittenWholeIsAnErrorAndTheFileKeepsWhatItHeld)
{
    struct DiskCase
    {
        const char *name;
        rlim_t room; // bytes a file may take
    };
    const DiskCase cases[] = {{"FullFromTheStart", 0}, {"FullOnTheWay", 4000}};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("hardcopy.pdf"));
    MessageRecorder boxes;
    ScriptedDialogs dialogs;
    dialogs.printToFile = pdf;
    open();
    for (const DiskCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testenv::writeFile(pdf, "die alte Hardcopy"));
        boxes.texts.clear();
        {
            FileSizeLimit full(c.room);
            pressKey(preview.get(), Qt::Key_F10);
        }
        EXPECT_EQ(testenv::readFile(pdf), "die alte Hardcopy");
        EXPECT_EQ(
            boxes.texts,
            QStringList(QStringLiteral("Die Hardcopy konnte nicht in die Datei %1 geschrieben werden.").arg(pdf)));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"hardcopy.pdf"}))
            << "no part file is left";
    }
}
