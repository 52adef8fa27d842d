// The framework edit and combo box: proxy labels under the settings file's "PROXY" switch, caption labels
// as guarded references and accelerators, the field's own check, and the labels' look.
#include "general/foundation/format.h"
#include "general/foundation/qorallg.h"
#include "general/foundation/qorinfo.h"
#include "general/screens/inputs/qoredit.h"
#include "platform/vcl/loading.h"
#include "platform/vcl/system.h"
#include "tests/general/foundation/scriptedpresenter.h"
#include "tests/general/screens/screens_test_support.h"
#include "tests/support/testenv.h"

#include <QStyleFactory>

namespace {

// Points TEMLOR at a settings file, starts the message service and makes a fresh form for each
// test. TearDown clears the proxy switch and GlobalInfo, so one test's switch does not reach the
// next.
class FrameworkEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("TEMLOR", "c:\\temlor.ini");
        startMessageService();
        form.reset(new TQORForm);
        form->resize(300, 200);
    }
    void TearDown() override
    {
        form.reset();
        stopSettings();
        ProxyAktiv = false;
        GlobalInfo->Clear();
        stopMessageService();
    }
    void proxySwitch(const char *value)
    {
        // Writes a [SYSTEM] section with a PROXY entry to the station's settings. Rereading the
        // system parameters then updates ProxyAktiv.
        testenv::station().writeSettings(QByteArray("[SYSTEM]\r\nPROXY=") + value + "\r\n");
        SystemParameterLesen();
    }
    TQORStdEdit *newEdit(const QString &name, QRect bounds = QRect(100, 20, 120, 21))
    {
        auto *edit = new TQORStdEdit(form.get());
        edit->setObjectName(name);
        edit->setGeometry(bounds);
        // Every field made here gets a limit of 20 characters, unless a test sets a different one.
        edit->setMaxLengthProperty(20);
        return edit;
    }

    tarvos::test::ScriptedPresenter presenter;
    FormPtr<> form;
};

} // namespace

// A switched-on field owns one proxy label, named "lbl" plus its own name and placed where the
// field is. Disabling the field hides it and shows the label, which mirrors the text. Switching
// off deletes the label.
TEST_F(FrameworkEdit, DisabledFieldShowsItsProxyLabel)
{
    proxySwitch("J");
    ASSERT_TRUE(ProxyAktiv);
    TQORStdEdit *edit = newEdit("edtName");
    edit->InheritedSetText("Meier");
    edit->setMyUseProxy(true);
    edit->setMyUseProxy(true); // a second switch-on keeps the one label
    showActive(form.get());

    const auto labels = form->findChildren<TQORProxyLabel *>();
    ASSERT_EQ(labels.size(), 1);
    TQORProxyLabel *proxy = labels.front();
    EXPECT_EQ(proxy, edit->proxyLabel());
    EXPECT_EQ(proxy->objectName(), "lbledtName");
    EXPECT_EQ(proxy->geometry(), edit->geometry()) << "created at the field's place";
    EXPECT_TRUE(edit->isVisible());
    EXPECT_FALSE(proxy->isVisible());

    edit->setEnabled(false);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_TRUE(proxy->isVisible());
    // text() may carry blanks around the value; the label shows them unchanged.
    EXPECT_EQ(proxy->text(), edit->text()) << "the raw text, blanks included";
    EXPECT_EQ(proxy->text().trimmed(), "Meier");
    edit->InheritedSetText("Schulze");
    EXPECT_EQ(proxy->text(), "Schulze") << "the label follows the text";

    // While the field is invisible, its disabled state does not bring the label up.
    edit->setVisible(false); // invisible: neither shows
    EXPECT_FALSE(edit->isVisible());
    EXPECT_FALSE(proxy->isVisible());
    edit->setVisible(true);
    EXPECT_TRUE(proxy->isVisible());
    edit->setEnabled(true);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_FALSE(proxy->isVisible());

    // Created at exactly the field's geometry, the label is shifted 2 pixels right once the field
    // moves.
    edit->move(40, 60); // the label follows 2 pixels to the right
    EXPECT_EQ(proxy->geometry(), edit->geometry().translated(2, 0));

    edit->setMyUseProxy(false);
    EXPECT_EQ(edit->proxyLabel(), nullptr);
    EXPECT_TRUE(form->findChildren<TQORProxyLabel *>().isEmpty());
}

// A password label shows one mask character per allowed character, not per typed character: a
// limit of 6 gives six. With limit 0, the window's own limit gives eight. A combo's label shows
// the selected item.
TEST_F(FrameworkEdit, ProxyLabelOfPasswordFieldsAndCombos)
{
    proxySwitch("j"); // either case
    TQORStdEdit *password = newEdit("edtKennwort");
    password->setPasswordChar(u'*');
    password->setMaxLengthProperty(6);
    password->InheritedSetText("geheim");
    password->setMyUseProxy(true);
    EXPECT_EQ(password->proxyLabel()->text(), "******");
    password->SetMaxLength(0); // the window's own limit
    password->UpdateProxyText();
    EXPECT_EQ(password->proxyLabel()->text(), "********");

    auto *combo = new TQORStdComboBox(form.get());
    combo->setObjectName("cbxArt");
    combo->setItems({"Netz", "ISDN"});
    combo->setMyUseProxy(true);
    combo->setItemIndex(1);
    EXPECT_EQ(combo->proxyLabel()->text(), "ISDN");
    // A framework combo starts as a drop-down list with AutoDropDown on.
    EXPECT_EQ(combo->Style(), csDropDownList);
    EXPECT_TRUE(combo->AutoDropDown());
}

// With PROXY=N, the field's end of loading leaves myUseProxy false, so no label exists and
// disabling leaves the field showing.
TEST_F(FrameworkEdit, ProxySwitchOffMakesNoLabel)
{
    proxySwitch("N");
    TQORStdEdit *edit = nullptr;
    {
        vcl::LoadingScope loading(form.get());
        edit = newEdit("edtOrt");
    } // loaded() writes myUseProxy again
    EXPECT_FALSE(edit->myUseProxy());
    EXPECT_EQ(edit->proxyLabel(), nullptr);
    showActive(form.get());
    edit->setEnabled(false);
    EXPECT_TRUE(edit->isVisible()) << "without a proxy label Enabled acts on the field alone";
}

// With PROXY=J, a field created during loading gets its label when loading ends. It was disabled
// then, so the label is the one showing.
TEST_F(FrameworkEdit, LoadedFieldsGetTheirProxyLabel)
{
    proxySwitch("J");
    TQORStdEdit *edit = nullptr;
    {
        vcl::LoadingScope loading(form.get());
        edit = newEdit("edtPlz");
        edit->setEnabled(false);
    }
    showActive(form.get());
    ASSERT_NE(edit->proxyLabel(), nullptr);
    EXPECT_TRUE(edit->proxyLabel()->isVisible());
    EXPECT_FALSE(edit->isVisible());
}

// An attach label becomes its field's buddy and is right-aligned. A second field cannot take it.
// Its Alt accelerator focuses its field. Deleting it clears the reference in every field that
// named it.
TEST_F(FrameworkEdit, CaptionLabelIsAGuardedReferenceAndFocusesTheField)
{
    TQORStdEdit *edit = newEdit("edtName");
    auto *combo = new TQORStdComboBox(form.get());
    auto *first = new TQORAttachLabel(form.get());
    first->setText("&Name:");
    first->setGeometry(10, 20, 80, 21);
    edit->setMyAttachLabel(first);
    EXPECT_EQ(first->buddy(), edit);
    combo->setMyAttachLabel(first);
    // The combo's setMyAttachLabel leaves the buddy with the edit, yet the combo still holds the
    // label, as the check after delete shows.
    EXPECT_EQ(first->buddy(), edit) << "a label that has its field keeps it";
    EXPECT_EQ(first->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    auto *other = newEdit("edtOther", QRect(100, 60, 120, 21));
    showActive(form.get());
    ASSERT_TRUE(form->setActiveControl(other));
    QTest::keyClick(form.get(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(form->activeControl(), edit) << "the label's accelerator focuses its field";

    delete first;
    EXPECT_EQ(edit->myAttachLabel(), nullptr);
    EXPECT_EQ(combo->myAttachLabel(), nullptr) << "the combo forgets a freed label too";
}

// With no handler, callMyValidate passes with true; otherwise it returns the handler's result.
// DoDatenGet and DoDatenPut call their handlers once each.
TEST_F(FrameworkEdit, OwnCheckAndDataEvents)
{
    TQORStdEdit *edit = newEdit("edtName");
    EXPECT_EQ(edit->callMyValidate(), std::optional<bool>(true)) << "no handler: passes";
    edit->OnMyValidate = [](TQOREdit *sender) { return sender->text() == "ok"; };
    EXPECT_EQ(edit->callMyValidate(), std::optional<bool>(false));
    int gets = 0, puts = 0;
    edit->OnMyDatenGet = [&](TQOREdit *) { ++gets; };
    edit->OnMyDatenPut = [&](TQOREdit *) { ++puts; };
    edit->DoDatenGet();
    edit->DoDatenPut();
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(puts, 1);
    EXPECT_EQ(edit->myInstantValidateTyp(), NoInstantValidate);
    EXPECT_TRUE(edit->myAenderbar());
}

TEST_F(FrameworkEdit, ParentFontAndColourAreRefused)
{
    // Collects each message box text and answers Ok, so a refusal becomes a recorded string
    // instead of a dialog.
    struct Recorder : vcl::Presenter
    {
        QStringList texts;
        int messageBox(QWidget *, const QString &text, const QString &, int) override
        {
            texts << text;
            return vcl::Id::Ok;
        }
        void beep(vcl::BeepKind) override {}
    } recorder;
    vcl::setPresenter(&recorder);
    TQORStdEdit *edit = newEdit("edtName");
    auto *combo = new TQORStdComboBox(form.get());
    const QFont font = edit->font();
    // true is tried before false for each control, so a message from the true calls would show up
    // first in the list.
    for (bool value : {true, false}) {
        edit->setParentFont(value);
        edit->setParentColor(value);
        combo->setParentFont(value);
        combo->setParentColor(value);
    }
    // The presenter is cleared before recorder goes out of scope.
    vcl::setPresenter(nullptr);
    EXPECT_EQ(recorder.texts, QStringList({"Nein, Nein, Nein SetParentFont bei TQOREdit",
                                           "Nein, Nein, Nein SetParentColor bei TQOREdit",
                                           "Nein, Nein, Nein SetParentFont bei TQORComboBox",
                                           "Nein, Nein, Nein SetParentColor bei TQORComboBox"}))
        << "true is ignored, false refused";
    EXPECT_EQ(edit->font(), font);
}

// ItemIndex matches the text against the items with trailing blanks ignored but case kept: "Ja  "
// finds item 1, while "ja" finds nothing.
TEST_F(FrameworkEdit, StdComboItemIndexComparesWithoutTrailingBlanks)
{
    auto *combo = new TQORStdComboBox(form.get());
    combo->setItems({"Nein", "Ja"});
    combo->setStyle(csDropDown);
    combo->InheritedSetText("Ja  ");
    EXPECT_EQ(combo->ItemIndex(), 1);
    combo->InheritedSetText("ja");
    EXPECT_EQ(combo->ItemIndex(), -1) << "case counts";
}

TEST_F(FrameworkEdit, ScreenshotOfLabelledFields)
{
    // The classic Windows look that the screens were designed for (Qt's built-in "Windows" style).
    if (QStyle *windows = QStyleFactory::create("Windows"))
        QApplication::setStyle(windows);
    const FormatSettings saved = formatSettings();
    // Dates are shown with dots for this image; the saved settings are put back at the end.
    formatSettings().DateSeparator = u'.';
    form->setWindowTitle("Einrichten - Netz");
    form->resize(360, 200);
    struct Field
    {
        const char *caption;
        TQORFeldTyp typ;
        int length;
        const char *value;
    };
    const Field fields[] = {
        {"&Name:", QOR_Character, 30, "Filiale Nord"},
        {"&Anzahl:", QOR_Integer, 5, "42"},
        {"&Datum:", QOR_Datum, 10, "24.12.2026"},
    };
    QList<TQORStdEdit *> edits;
    for (int i = 0; i < 3; ++i) {
        auto *label = new TQORAttachLabel(form.get());
        label->setText(fields[i].caption);
        label->setGeometry(10, 24 + i * 36, 80, 21);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Rows are 36 pixels apart (24, 60, 96), and the combo continues at 132. Only the text
        // field gets the wide 220-pixel box.
        TQORStdEdit *edit = newEdit(QString("edt%1").arg(i), QRect(100, 24 + i * 36, i == 0 ? 220 : 90, 21));
        edit->SetmyFeldTyp(fields[i].typ);
        if (fields[i].typ == QOR_Integer)
            edit->SetmyMax(99999);
        edit->setMaxLengthProperty(fields[i].length);
        edit->SetText(fields[i].value);
        edit->setMyAttachLabel(label);
        edits << edit;
    }
    auto *combo = new TQORStdComboBox(form.get());
    combo->setItems({"Netz", "ISDN", "Transferverzeichnis"});
    combo->setGeometry(100, 132, 160, 21);
    combo->setItemIndex(0);
    auto *comboLabel = new TQORAttachLabel(form.get());
    comboLabel->setText("&Medium:");
    comboLabel->setGeometry(10, 132, 80, 21);
    comboLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    combo->setMyAttachLabel(comboLabel);
    form->InitForm("SCREENSHOT", true);
    showActive(form.get());
    ASSERT_TRUE(form->setActiveControl(edits[1]));
    // Trimmed because the integer field's text may carry padding blanks.
    EXPECT_EQ(edits[1]->GetText().trimmed(), "42");
    EXPECT_EQ(edits[2]->text(), "24.12.2026");
    ASSERT_TRUE(form->grab().save(testenv::artifactDir() + "/inputs_labelled_fields.png"));
    formatSettings() = saved;
}
