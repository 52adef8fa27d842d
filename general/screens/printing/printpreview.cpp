// The print preview of the hardcopy.
#include "general/screens/printing/printpreview.h"

#include "general/foundation/datetime.h"
#include "general/foundation/format.h"
#include "general/foundation/looksettings.h"
#include "general/foundation/qorinfo.h"
#include "general/screens/inputs/qoredit.h"
#include "general/screens/inputs/qorlabel.h"
#include "general/screens/printing/oxaprinter.h"
#include "general/screens/printing/pictureview.h"
#include "general/screens/stdbutton.h"
#include "general/screens/stdcontrols.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/printer.h"
#include "platform/vcl/system.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QSaveFile>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <cmath>

// --- dialogs and the send hook

bool HardcopyDialogs::print(QPrinter *printer, QWidget *parent)
{
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QString HardcopyDialogs::saveFileName(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("Hardcopy speichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Bitmapdateien (*.bmp)"));
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

static HardcopyDialogs *&installedDialogs()
{
    static HardcopyDialogs *installed = nullptr;
    return installed;
}

HardcopyDialogs &hardcopyDialogs()
{
    static HardcopyDialogs builtIn;
    HardcopyDialogs *installed = installedDialogs();
    return installed ? *installed : builtIn;
}

void setHardcopyDialogs(HardcopyDialogs *dialogs)
{
    installedDialogs() = dialogs;
}

static THardcopySendHook &sendHook()
{
    static THardcopySendHook hook;
    return hook;
}

void setHardcopySendHook(THardcopySendHook hook)
{
    sendHook() = std::move(hook);
}

// --- the form

namespace {

// The page is A4: 1512 pixels wide and 1.4095 times as high.
constexpr int PageWidth = 1512;
constexpr double PageProportion = 1.4095;

// Holds the two page views: the full-size one at its own size, the fitted one over the whole box.
class PageBox : public QWidget
{
public:
    PageBox(QWidget *parent, PictureView *&fullSize, PictureView *&fitted) : QWidget(parent)
    {
        fullSize = m_fullSize = new PictureView(this);
        fitted = m_fitted = new PictureView(this);
        m_fitted->setFitted(true);
    }

protected:
    void resizeEvent(QResizeEvent *) override { m_fitted->setGeometry(rect()); }

private:
    PictureView *m_fullSize;
    PictureView *m_fitted;
};

TQORAttachLabel *captionLabel(QWidget *parent, const QString &text)
{
    auto *label = new TQORAttachLabel(parent);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

TQORStdButton *previewButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new TQORStdButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setMinimumHeight(30);
    return button;
}

void reportFailure(const QString &text)
{
    vcl::messageBox(text, QApplication::applicationDisplayName(), vcl::Mb::Ok | vcl::Mb::IconError);
}

} // namespace

TfrmPrintPreview::TfrmPrintPreview(QWidget *owner) : TQORForm(owner)
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Vorschau"));
    setMinimumSize(640, 480);
    resize(800, 600);

    auto *layout = new QHBoxLayout(this);
    sbPreview = new TQORStdScrollBox(this);
    sbPreview->setObjectName(QStringLiteral("sbPreview"));
    sbPreview->setWidget(new PageBox(sbPreview, imPreview, imPreview2));
    imPreview->setObjectName(QStringLiteral("imPreview"));
    imPreview2->setObjectName(QStringLiteral("imPreview2"));
    imPreview->hide();
    layout->addWidget(sbPreview, 1);

    auto *side = new QWidget(this);
    side->setFixedWidth(240);
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    edtHeadLine = new TQORStdEdit(side);
    edtHeadLine->setObjectName(QStringLiteral("edtHeadLine"));
    edtHeadLine->setMaxLengthProperty(120);
    edtHeadLine->setMyAttachLabel(captionLabel(side, QStringLiteral("Überschrift:")));
    mmoBemerkung = new TQORStdMemo(side);
    mmoBemerkung->setObjectName(QStringLiteral("mmoBemerkung"));
    auto *remarksLabel = captionLabel(side, QStringLiteral("Bemerkungen:"));
    remarksLabel->setBuddy(mmoBemerkung);
    edtBottomLine = new TQORStdEdit(side);
    edtBottomLine->setObjectName(QStringLiteral("edtBottomLine"));
    edtBottomLine->setMaxLengthProperty(120);
    edtBottomLine->setMyAttachLabel(captionLabel(side, QStringLiteral("Unterschrift")));
    cbPreview = new TQORStdCheckBox(side);
    cbPreview->setObjectName(QStringLiteral("cbPreview"));
    cbPreview->setText(QStringLiteral("Druckvorschau ganze Seite"));
    cbPreview->setChecked(true);
    btnDrucken = previewButton(side, QStringLiteral("btnDrucken"), QStringLiteral("Drucken - F10"));
    btnDrucken->setDefault(true);
    btnAnQOR = previewButton(side, QStringLiteral("btnAnQOR"), QStringLiteral("An QOR senden - F2"));
    btnZwischenablage = previewButton(side, QStringLiteral("btnZwischenablage"), QStringLiteral("Zwischenablage - F3"));
    btnSpeichern = previewButton(side, QStringLiteral("btnSpeichern"), QStringLiteral("Speichern - F5"));
    btnZurueck = previewButton(side, QStringLiteral("btnZurueck"), QString());
    btnZurueck->setKind(bkZurueck);

    column->addWidget(edtHeadLine->myAttachLabel());
    column->addWidget(edtHeadLine);
    column->addWidget(remarksLabel);
    column->addWidget(mmoBemerkung, 1);
    column->addWidget(edtBottomLine->myAttachLabel());
    column->addWidget(edtBottomLine);
    column->addWidget(cbPreview);
    column->addSpacing(8);
    for (QWidget *button : {btnDrucken, btnAnQOR, btnZwischenablage, btnSpeichern})
        column->addWidget(button);
    column->addStretch();
    column->addWidget(btnZurueck);
    layout->addWidget(side);

    OxaPrinter = new TOxaPrinter(this);
    OxaPrinter->setObjectName(QStringLiteral("OxaPrinter"));
    OxaPrinter->setAlignment(taLeftJustify);
    OxaPrinter->setAutoPaging(true);
    OxaPrinter->setColumnLines(false);
    OxaPrinter->setFontHeight_Promille(true);
    m_startPen = OxaPrinter->Pen();
    m_startPen.setWidth(2);
    OxaPrinter->setPen(m_startPen);
    OxaPrinter->setTextBase(tbTop);

    Timer = new QTimer(this);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &TfrmPrintPreview::TimerTimer);

    auto *actions = new vcl::ActionList(this);
    auto addAction = [&](int vk, const QString &caption, TQORStdButton *button) {
        vcl::Action *action = actions->addAction(vcl::shortCut(vk), caption);
        action->OnExecute = [button](vcl::Action *) { button->Click(); };
    };
    addAction(vcl::Vk::fKey(10), QStringLiteral("Drucken"), btnDrucken);
    addAction(vcl::Vk::fKey(2), QStringLiteral("An QOR senden"), btnAnQOR);
    addAction(vcl::Vk::fKey(3), QStringLiteral("Zwischenablage"), btnZwischenablage);
    addAction(vcl::Vk::fKey(5), QStringLiteral("Speichern"), btnSpeichern);

    btnDrucken->OnClick = [this](QObject *sender) { btnDruckenClick(sender); };
    btnAnQOR->OnClick = [this](QObject *sender) { btnAnQORClick(sender); };
    btnZwischenablage->OnClick = [this](QObject *sender) { btnZwischenablageClick(sender); };
    btnSpeichern->OnClick = [this](QObject *sender) { btnSpeichernClick(sender); };
    connect(cbPreview, &QCheckBox::clicked, this, &TfrmPrintPreview::cbPreviewClick);
    auto changed = [this](QObject *) { RedrawPending = true; };
    edtHeadLine->OnChange = changed;
    edtBottomLine->OnChange = changed;
    connect(mmoBemerkung, &QPlainTextEdit::textChanged, this, [this] { RedrawPending = true; });

    InitForm(objectName(), true);
    SetHardcopyButtonVisible(false);
}

TfrmPrintPreview::~TfrmPrintPreview()
{
    Timer->stop();
}

void TfrmPrintPreview::SetHeadLine(const QString &text)
{
    edtHeadLine->SetText(text);
}

void TfrmPrintPreview::SetBottomLine(const QString &text)
{
    edtBottomLine->SetText(text);
}

void TfrmPrintPreview::showEvent(QShowEvent *event)
{
    TQORForm::showEvent(event);
    withContext("TfrmPrintPreview.FormShow", [&] {
        const QSize size(PageWidth, int(std::nearbyint(PageWidth * PageProportion)));
        if (imPreview->picture().size() != size) {
            QImage page(size, QImage::Format_RGB32);
            page.fill(Qt::white);
            imPreview->setPicture(page);
        }
        imPreview->resize(size);
        RedrawPending = false;
        Timer->start();
        RedrawPreview();
    });
}

void TfrmPrintPreview::hideEvent(QHideEvent *event)
{
    Timer->stop();
    TQORForm::hideEvent(event);
}

void TfrmPrintPreview::TimerTimer()
{
    withContext("TfrmPrintPreview.TimerTimer", [&] {
        if (!RedrawPending)
            return;
        RedrawPending = false;
        RedrawPreview();
    });
}

void TfrmPrintPreview::showPageView()
{
    const bool whole = cbPreview->isChecked();
    imPreview->setVisible(!whole);
    imPreview2->setVisible(whole);
    sbPreview->setWidgetResizable(whole);
    if (!whole)
        sbPreview->widget()->resize(imPreview->size());
}

void TfrmPrintPreview::cbPreviewClick()
{
    showPageView();
}

void TfrmPrintPreview::RedrawPreview()
{
    OxaPrinter->setImage(&imPreview->picture());
    OxaPrinter->setPrinterMode(pmImage);
    DrawHardcopyPage();
    imPreview->update();
    imPreview2->setPicture(imPreview->picture());
    showPageView();
}

bool TfrmPrintPreview::DrawHardcopyPage()
{
    Timer->stop();
    // Each layout starts from the same pen, so that every picture equals the first.
    OxaPrinter->setPen(m_startPen);
    OxaPrinter->setDokumentStatus(dsBeginDoc);
    // Whatever happens, no document stays open; an interrupted printer job leaves nothing behind.
    auto ended = qScopeGuard([this] {
        if (OxaPrinter->DokumentStatus() == dsBeginDoc)
            OxaPrinter->setDokumentStatus(dsAbort);
        if (isVisible())
            Timer->start();
    });
    if (OxaPrinter->DokumentStatus() != dsBeginDoc)
        return false;

    OxaPrinter->setLeftBorder(10);
    OxaPrinter->setTopBorder(0);
    OxaPrinter->setRightBorder(10);
    OxaPrinter->setBottomBorder(0);

    OxaPrinter->setBrush(QBrush(Qt::white, Qt::NoBrush));
    OxaPrinter->FillPageRect(0, 0, 100, 100);
    QPen pen = OxaPrinter->Pen();
    pen.setWidth(0);
    OxaPrinter->setPen(pen);

    OxaPrinter->SetTextStyle(8, fsBold, taCenter);
    OxaPrinter->SetHeaderFrame(4, 225, 0, 4, 90, 6);
    OxaPrinter->setAlignment(taCenter);
    OxaPrinter->SetHeaderText(1, GetHardcopyTitle(), 0, 4.4);

    const QString headLine = edtHeadLine->GetText();
    if (!headLine.trimmed().isEmpty()) {
        OxaPrinter->SetTextStyle(18, fsBold, taCenter);
        OxaPrinter->WriteText(headLine, 0, 10);
    }

    OxaPrinter->SetTextStyle(8, 0, taLeftJustify);
    OxaPrinter->DrawRectangle(0, 15, 90, 27);
    OxaPrinter->WriteTextRect(mmoBemerkung->toPlainText(), 1, 16, 89, 26);

    OxaPrinter->DrawBitmap(HardcopyBitmap, false, 0, 30, 90, 80);

    const QString bottomLine = edtBottomLine->GetText();
    if (!bottomLine.trimmed().isEmpty()) {
        OxaPrinter->SetTextStyle(8, 0, taCenter);
        OxaPrinter->WriteText(bottomLine, 0, 85);
    }

    pen = OxaPrinter->Pen();
    pen.setWidth(0);
    OxaPrinter->setPen(pen);
    OxaPrinter->SetTextStyle(8, 0, taCenter);
    OxaPrinter->SetFooterFrame(4, 225, 0, 94, 90, 96);
    const TDateTime now = Now();
    const QString stamp = QStringLiteral("QOR-Hardcopy   ") + FormatDateTime(formatSettings().ShortDateFormat, now) +
                          QStringLiteral("   ") + FormatDateTime(QStringLiteral("hh:mm:ss"), now);
    OxaPrinter->SetFooterText(1, stamp, 0, 94.4);

    OxaPrinter->setDokumentStatus(dsEndDoc);
    return true;
}

void TfrmPrintPreview::printOnPrinter()
{
    OxaPrinter->setPrinterMode(pmPrinter);
    const QString file = vcl::printer().outputFile();
    bool printed = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        printed = DrawHardcopyPage() && !OxaPrinter->DocumentFailed();
    }
    if (file.isEmpty()) {
        if (!printed)
            reportFailure(QStringLiteral("Kein Drucker verfügbar - die Hardcopy wurde nicht gedruckt."));
        return;
    }
    // A print into a file says where it went, or that the file was not written (it then keeps what it held).
    if (printed)
        vcl::messageBox(
            QStringLiteral("Die Hardcopy wurde in die Datei %1 gedruckt.").arg(vcl::printer().writtenFile()),
            QApplication::applicationDisplayName(), vcl::Mb::Ok | vcl::Mb::IconInformation);
    else
        reportFailure(QStringLiteral("Die Hardcopy konnte nicht in die Datei %1 geschrieben werden.").arg(file));
}

void TfrmPrintPreview::btnDruckenClick(QObject *)
{
    withContext("TfrmPrintPreview.btnDruckenClick", [&] {
        if (!hardcopyDialogs().print(vcl::printer().device(), this))
            return;
        OxaPrinter->setTitle(QStringLiteral("QOR-Hardcopy"));
        printOnPrinter();
    });
}

void TfrmPrintPreview::PrintImmediately()
{
    withContext("TfrmPrintPreview.PrintImmediately", [&] {
        vcl::Printer &printer = vcl::printer();
        const int previous = printer.printerIndex();
        // A file chosen earlier in the preview stays the target of the preview's next print.
        const QString file = printer.outputFile();
        auto restore = qScopeGuard([&] {
            printer.setPrinterIndex(previous);
            if (!file.isEmpty())
                printer.setOutputFile(file);
        });
        printer.setPrinterIndex(DruckerIndex(PrinterKind::Listen));
        // Without printers that file takes the page. Printing at once asks nothing, so it replaces no file there
        // but takes the next free name.
        if (!printer.outputFile().isEmpty())
            printer.setOutputFile(printer.outputFile(), vcl::ExistingFile::Keep);
        Timer->stop();
        printOnPrinter();
    });
}

void TfrmPrintPreview::btnAnQORClick(QObject *)
{
    withContext("TfrmPrintPreview.btnAnQORClick", [&] {
        if (sendHook())
            sendHook()(this, mmoBemerkung->toPlainText().split(QLatin1Char('\n')), CallingFormName, HardcopyBitmap);
    });
}

void TfrmPrintPreview::btnZwischenablageClick(QObject *)
{
    withContext("TfrmPrintPreview.btnZwischenablageClick", [&] {
        if (!HardcopyBitmap.isNull())
            QGuiApplication::clipboard()->setImage(HardcopyBitmap);
    });
}

void TfrmPrintPreview::btnSpeichernClick(QObject *)
{
    withContext("TfrmPrintPreview.btnSpeichernClick", [&] {
        if (HardcopyBitmap.isNull())
            return;
        const QString path = hardcopyDialogs().saveFileName(this);
        if (path.isEmpty())
            return;
        // The file appears under its name only when it is whole.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && HardcopyBitmap.save(&file, "BMP") && file.commit())
            return;
        reportFailure(QStringLiteral("Die Hardcopy konnte nicht gespeichert werden: ") + path);
    });
}
