// Standard buttons: the kind table, the rules that turn a button into bkCustom, captions while a screen is
// built, focus look, and the dialog roles on a base form.
#include "general/foundation/exception.h"
#include "general/screens/glyphs.h"
#include "general/screens/stdbutton.h"
#include "platform/vcl/loading.h"
#include "platform/vcl/system.h"
#include "tests/general/screens/screens_test_support.h"

#include <QLineEdit>
#include <QTimer>

TEST(TQORStdButton, KindTableGivesCaptionGlyphAndDialogValues)
{
    struct Row
    {
        TQORBtnKind kind;
        const char *resource;
        QString caption;
        int glyphs;
        int modalResult;
        bool isDefault, isCancel;
    };
    const Row rows[] = {
        {bkBuchen, "BTN_BUCHEN_S", "Buchen - F5", 2, 1, true, false},
        {bkOk, "BTN_OK_S", "Ok", 2, 1, true, false},
        {bkAbbrechen, "BTN_ABBRECHEN_S", "Abbrechen", 2, 2, false, true},
        {bkWeiter, "BTN_WEITER_S", "Weiter", 2, 1, true, false},
        {bkZurueck, "BTN_ZURUECK_S", QStringLiteral("Zurück"), 2, 2, false, true},
        {bkEnde, "BTN_ENDE_S", "Beenden - ESC", 2, 0, false, true},
        {bkSuchen, "BTN_SUCHEN_S", "Suchen - F2", 2, 0, false, false},
        {bkDrucken, "BTN_DRUCKEN_S", "Drucken - F10", 2, 0, false, false},
        {bkLoeschen, "BTN_LOESCHEN_S", QStringLiteral("Löschen - F15"), 2, 0, false, false},
        {bkEuro, "BTN_EURO_S", "Euro", 1, 0, false, false},
        {bkMaskeLeeren, "BTN_MASKELEEREN_S", "Maske leeren - F9", 2, 0, false, false},
        {bkNeuanlage, "BTN_NEUANLAGE_S", "Neuanlage - F3", 2, 0, false, false},
        {bkNegieren, "BTN_NEGIEREN_S", "Negieren - Strg+N", 2, 0, false, false},
        {bkBlaetternHoch, "BTN_BLAETTERNHOCH_S", QStringLiteral("Blättern - Bild"), 2, 0, false, false},
        {bkBlaetternRunter, "BTN_BLAETTERNRUNTER_S", QStringLiteral("Blättern - Bild"), 2, 0, false, false},
        {bkMaskeLaden, "BTN_MASKELADEN_S", "Maske laden - F29", 2, 0, false, false},
        {bkMaskeSpeichern, "BTN_MASKESPEICHERN_S", "Maske speichern - F19", 2, 0, false, false},
        {bkMaskeLoeschen, "BTN_MASKELOESCHEN_S", QStringLiteral("Maske löschen - F39"), 2, 0, false, false},
        {bkKalender, "BTN_KALENDER_S", "Kalender", 2, 0, false, false},
        {bkWarengruppen, "BTN_WARENGRUPPEN_S", "Warengruppen", 1, 0, false, false},
        {bkBilder, "BTN_BILDER_S", "Bilder", 1, 0, false, false},
        {bkGroessen, "BTN_GROESSEN_S", QStringLiteral("Größen"), 1, 0, false, false},
        {bkLieferanten, "BTN_LIEFERANTEN_S", "Lieferanten", 2, 0, false, false},
        {bkEanQzaDialog, "BTN_EANQZADIALOG_S", "EAN/QZA-Dialog", 2, 0, false, false},
        {bkSonstigeSuchen, "BTN_SONSTIGESUCHEN_S", "Sonstige Suchen", 2, 0, false, false},
        {bkRabatte, "BTN_RABATTE_S", "Rabatte", 2, 0, false, false},
    };
    ASSERT_EQ(std::size(rows), size_t(QORBtnKindCount - 1));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.resource);
        const QORBtnKindInfo &info = BtnKindInfo(row.kind);
        EXPECT_STREQ(info.resource, row.resource);
        EXPECT_EQ(info.numGlyphs, row.glyphs);
        const QImage strip = LoadBitmapResource(row.resource);
        EXPECT_EQ(strip.size(), QSize(16 * row.glyphs, 16));

        TQORStdButton button;
        button.setKind(row.kind);
        EXPECT_EQ(button.Caption(), row.caption);
        EXPECT_EQ(button.modalResult(), row.modalResult);
        EXPECT_EQ(button.isDefault(), row.isDefault);
        EXPECT_EQ(button.isCancel(), row.isCancel);
        EXPECT_EQ(button.NumGlyphs(), row.glyphs);
        EXPECT_FALSE(button.icon().isNull());
        EXPECT_EQ(button.Kind(), row.kind);
        EXPECT_EQ(button.size(), QSize(140, 30));
    }
    EXPECT_EQ(BtnKindInfo(bkCustom).caption, QString());
    EXPECT_TRUE(HasBitmapResource("BTN_HARDCOPY"));
    EXPECT_THROW(LoadBitmapResource("BTN_GIBTSNICHT_S"), Exception);
}

TEST(TQORStdButton, HandChangedValuesMakeTheButtonCustom)
{
    TQORStdButton button;
    button.setCancel(true);
    button.setKind(bkOk);
    EXPECT_TRUE(button.isDefault());
    EXPECT_FALSE(button.isCancel());
    EXPECT_EQ(button.modalResult(), 1);
    EXPECT_EQ(button.Caption(), "Ok");
    EXPECT_EQ(button.NumGlyphs(), 2);

    button.setModalResult(2);
    EXPECT_EQ(button.Kind(), bkCustom);
    EXPECT_EQ(button.Caption(), "Ok") << "bkCustom keeps what the button has";
    button.setKind(bkOk);
    EXPECT_EQ(button.modalResult(), 1);
    EXPECT_EQ(button.Kind(), bkOk);

    button.setGlyph(LoadBitmapResource("BTN_EURO_S"));
    EXPECT_EQ(button.Kind(), bkCustom);
    button.setKind(bkAbbrechen);
    button.setDefault(true);
    EXPECT_EQ(button.Kind(), bkCustom);

    // Setting the same kind again, without reading it in between, restores its values.
    button.setKind(bkOk);
    button.setModalResult(2);
    button.setCancel(true);
    button.setKind(bkOk);
    EXPECT_EQ(button.modalResult(), 1);
    EXPECT_FALSE(button.isCancel());
    EXPECT_EQ(button.Kind(), bkOk);
}

TEST(TQORStdButton, CaptionsSetWhileTheScreenIsBuiltStay)
{
    FormPtr<> form(new TQORForm);
    auto *stored = new TQORStdButton(form.get());
    auto *blank = new TQORStdButton(form.get());
    auto *plain = new TQORStdButton(form.get());
    auto *speed = new TQORStdSpeedButton(form.get());
    {
        vcl::LoadingScope loading(form.get());
        stored->setCaption("Ende");
        stored->setKind(bkZurueck);
        blank->setCaption(" ");
        blank->setKind(bkZurueck);
        plain->setKind(bkAbbrechen);
        speed->setCaption(" ");
        speed->setKind(bkSuchen);
    }
    EXPECT_EQ(stored->Caption(), "Ende");
    EXPECT_TRUE(stored->isCancel());
    EXPECT_EQ(blank->Caption(), QString());
    EXPECT_EQ(plain->Caption(), "Abbrechen");
    EXPECT_TRUE(plain->isCancel());
    EXPECT_EQ(plain->modalResult(), 2);
    EXPECT_EQ(speed->Caption(), QString());

    stored->setKind(bkOk); // at run time the kind's caption replaces any
    EXPECT_EQ(stored->Caption(), "Ok");
}

TEST(TQORStdSpeedButton, KindGivesCaptionAndGlyphOnly)
{
    TQORStdSpeedButton button;
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    button.setKind(bkSuchen);
    EXPECT_EQ(button.Caption(), "Suchen - F2");
    EXPECT_EQ(button.NumGlyphs(), 2);
    button.setCaption(QString());
    EXPECT_EQ(button.Kind(), bkSuchen);
    button.setKind(bkEuro);
    EXPECT_EQ(button.NumGlyphs(), 1);
    int clicks = 0;
    button.OnClick = [&](QObject *) { ++clicks; };
    button.click();
    EXPECT_EQ(clicks, 1);
}

TEST(TQORStdButton, GlyphsAreDrawnOncePerRun)
{
    const int before = BtnKindGlyphLoads();
    TQORStdButton a, b, c;
    a.setKind(bkRabatte);
    b.setKind(bkRabatte);
    c.setKind(bkRabatte);
    EXPECT_LE(BtnKindGlyphLoads() - before, 1);
}

TEST(TQORStdButton, FocusedButtonIsRedAndFramed)
{
    FormPtr<> form(new TQORForm);
    auto *edit = new QLineEdit(form.get());
    edit->setGeometry(10, 10, 100, 24);
    auto *button = new TQORStdButton(form.get());
    button->move(10, 50);
    auto *plain = new TQORStdButton(form.get());
    plain->move(10, 100);
    plain->setFocusHighLight(false);
    showActive(form.get());
    const TColor own = look::widgetTextColor(button);

    ASSERT_TRUE(form->setActiveControl(button));
    EXPECT_EQ(look::widgetTextColor(button), clRed);
    ASSERT_NE(button->focusBevel(), nullptr);
    EXPECT_EQ(button->focusBevel()->geometry(), button->geometry().adjusted(-3, -3, 3, 3));
    button->move(20, 50);
    EXPECT_EQ(button->focusBevel()->geometry(), button->geometry().adjusted(-3, -3, 3, 3));

    ASSERT_TRUE(form->setActiveControl(plain));
    EXPECT_EQ(look::widgetTextColor(button), own);
    EXPECT_EQ(button->focusBevel(), nullptr);
    EXPECT_EQ(plain->focusBevel(), nullptr) << "FocusHighLight off: no frame";
    EXPECT_EQ(look::widgetTextColor(plain), clRed);
}

TEST(TQORStdButton, EnterEscapeAndModalResultsOnABaseForm)
{
    FormPtr<> form(new TQORForm);
    auto *edit = new QLineEdit(form.get());
    auto *back = new TQORStdButton(form.get());
    back->setKind(bkZurueck);
    auto *next = new TQORStdButton(form.get());
    next->setKind(bkWeiter);
    auto *cancel = new TQORStdButton(form.get());
    cancel->setKind(bkAbbrechen);
    form->InitForm("ROLES", true);

    vcl::setModalDriver([&](vcl::Form *) {
        QTimer::singleShot(0, [&] {
            form->setActiveControl(edit);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    });
    EXPECT_EQ(form->showModal(), 1) << "Enter clicked Weiter";
    vcl::setModalDriver([&](vcl::Form *) {
        QTimer::singleShot(0, [&] {
            form->setActiveControl(edit);
            QTest::keyClick(edit, Qt::Key_Escape);
        });
    });
    EXPECT_EQ(form->showModal(), 2) << "Escape clicked the first Cancel button (Zurück)";
    back->setEnabled(false);
    QString clicked;
    cancel->OnClick = [&](QObject *) { clicked = "Abbrechen"; };
    EXPECT_EQ(form->showModal(), 2);
    EXPECT_EQ(clicked, "Abbrechen") << "a disabled Cancel button is passed over";
    vcl::setModalDriver({});
}
