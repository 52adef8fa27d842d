// The settings page of the ISDN connection: rows and visibility per option group, the password check, check
// boxes, storing and discarding per editable group, filling while not editing, and a page whose captions fit.
#include "transfer/capiconnection.h"

#include "general/screens/inputs/qoredit.h"
#include "general/screens/stdcontrols.h"
#include "tests/general/screens/layoutcheck.h"
#include "tests/transfer/mediastation.h"

namespace {

class CapiSettingsPage : public tarvos::test::MediaStation
{
protected:
    void SetUp() override
    {
        MediaStation::SetUp();
        // The 600 by 650 pixel panel is tall enough for every row of the option 7 layout, down to
        // y 400, and for the hidden rows that run to y 620.
        panel.resize(600, 650);
        panel.show();
        connection.OwnParams.SetCommaText(QStringLiteral("OwnNumber=300,CheckNumber=1,AmtNr=0,Timeout=45"));
        // The quotes keep the blank inside one entry, so the partner list holds Number=0301 555
        // and edtNumber shows it without quotes.
        connection.PartnerParams.SetCommaText(QStringLiteral("\"Number=0301 555\",Passwd=geheim,MAXTRY=3"));
    }

    // Finds a control by object name anywhere under the panel; after ConfigEnd the controls are
    // gone and this returns null.
    QWidget *control(const char *name) const { return panel.findChild<QWidget *>(QString::fromLatin1(name)); }
    TQORStdEdit *edit(const char *name) const { return qobject_cast<TQORStdEdit *>(control(name)); }
    QCheckBox *box(const char *name) const { return qobject_cast<QCheckBox *>(control(name)); }

    QWidget panel;
    TCapiConnection connection;
};

// The left edge of the input fields; the caption labels end two pixels before it.
constexpr int FieldLeftEdge = 250;

// Every input field and check box, in the order they are made.
const char *const Controls[] = {"edtNumber",    "edtPasswd",      "edtPasswd2",       "edtMaxTry",    "edtMaxTime",
                                "edtOwnNumber", "chkCheckNumber", "edtAmtNr",         "edtExternLen", "chkNebenStelle",
                                "edtTimeout",   "edtPause",       "edtNumberOfTrials"};

// ConfigStart alone builds the page: the controls of the selected groups stack from y 16 in steps
// of 32 in creation order, and those of the other groups sit from y 300 in steps of 32, hidden.
TEST_F(CapiSettingsPage, TheSelectedGroupsStackFromTheTopTheOthersAreHiddenFrom300)
{
    // With options 3 the five partner controls fill rows 16 to 144, the two incoming-call controls
    // are hidden at 300 and 332, and the dialling controls carry on at 176; bit 4 alone puts
    // edtOwnNumber and chkCheckNumber at 16 and 48.
    const struct
    {
        int options;
        std::vector<int> rows; // per control; a negative row: hidden there
    } cases[] = {
        {4, {-300, -332, -364, -396, -428, 16, 48, -460, -492, -524, -556, -588, -620}},
        {7, {16, 48, 80, 112, 144, 176, 208, 240, 272, 304, 336, 368, 400}},
        {3, {16, 48, 80, 112, 144, -300, -332, 176, 208, 240, 272, 304, 336}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.options);
        connection.ConfigStart(&panel, row.options);
        for (size_t i = 0; i < std::size(Controls); ++i) {
            SCOPED_TRACE(Controls[i]);
            QWidget *c = control(Controls[i]);
            ASSERT_NE(c, nullptr);
            // The sign only marks visibility, so the position is compared with the absolute value.
            EXPECT_EQ(c->y(), std::abs(row.rows[i]));
            EXPECT_EQ(c->isVisibleTo(&panel), row.rows[i] > 0);
            // ConfigStart builds the page disabled; only ConfigChangeStart enables the editable
            // groups.
            EXPECT_FALSE(c->isEnabled()); // until the editing starts
            EXPECT_EQ(c->x(), 250);
        }
        // A caption label stands on its field's row and ends beside it.
        QLabel *label = panel.findChild<QLabel *>(QStringLiteral("lblTimeout"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->y(), edit("edtTimeout")->y());
        // x plus width is 248, which is FieldLeftEdge minus 2.
        EXPECT_EQ(label->x() + label->width(), 248);
        // lblTimeout belongs to the dialling group, which is bit 2 of the options: shown for 7 and
        // 3, hidden for 4.
        EXPECT_EQ(label->isVisibleTo(&panel), bool(row.options & 2));
        // ConfigEnd removes the controls and their labels from the panel, so the next ConfigStart
        // builds them anew.
        connection.ConfigEnd();
        EXPECT_EQ(control("edtNumber"), nullptr);
        EXPECT_EQ(panel.findChild<QLabel *>(QStringLiteral("lblTimeout")), nullptr);
    }
}

TEST_F(CapiSettingsPage, TheControlsShowTheListsAndTheirLimits)
{
    connection.ConfigStart(&panel, 7);
    // The quotes that SetUp needed for the blank are not part of the value.
    EXPECT_EQ(edit("edtNumber")->GetText(), QStringLiteral("0301 555"));
    EXPECT_EQ(edit("edtPasswd")->GetText(), QStringLiteral("geheim"));
    // The second password field starts with the stored password, so an untouched page passes the
    // password check.
    EXPECT_EQ(edit("edtPasswd2")->GetText(), QStringLiteral("geheim"));
    EXPECT_EQ(edit("edtPasswd")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit("edtMaxTry")->GetText(), QStringLiteral("3"));
    EXPECT_EQ(edit("edtTimeout")->GetText(), QStringLiteral("45"));
    EXPECT_TRUE(box("chkCheckNumber")->isChecked());
    EXPECT_FALSE(box("chkNebenStelle")->isChecked());
    EXPECT_EQ(edit("edtMaxTime")->myFeldBez(), QStringLiteral("Max. Dauer"));
    EXPECT_EQ(edit("edtExternLen")->myFeldBez(), QStringLiteral("Länge externer Nummern"));
    const struct
    {
        const char *name;
        int maxLength;
        const char *mask;
    } limits[] = {{"edtNumber", 40, ""},
                  {"edtPasswd", 8, ""},
                  {"edtAmtNr", 5, ""},
                  {"edtTimeout", 2, "cc;0"},
                  {"edtExternLen", 1, "c;0"}};
    // A row with an empty mask only has its length checked.
    for (const auto &row : limits) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(edit(row.name)->MaxLength(), row.maxLength);
        if (*row.mask) {
            EXPECT_EQ(edit(row.name)->GetEditMask(), QString::fromLatin1(row.mask));
        }
    }
}

TEST_F(CapiSettingsPage, DifferentPasswordsAreRefusedWithTheFocusOnTheSecond)
{
    connection.ConfigStart(&panel, 7);
    // Editing must have started for the groups before ConfigValidate looks at their fields.
    connection.ConfigChangeStart(7);
    edit("edtPasswd2")->SetText(QStringLiteral("anders"));
    // The mismatch is reported once, as message 1000 of group CAPI with code 1, anchored at the
    // second field, which also gets the focus.
    EXPECT_FALSE(connection.ConfigValidate(false));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].group, QStringLiteral("CAPI"));
    EXPECT_EQ(presenter.shown[0].number, 1000);
    EXPECT_EQ(presenter.shown[0].code, 1);
    EXPECT_EQ(presenter.shown[0].anchorControl, edit("edtPasswd2"));
    EXPECT_EQ(panel.focusWidget(), edit("edtPasswd2"));

    edit("edtPasswd2")->SetText(QStringLiteral("geheim"));
    EXPECT_TRUE(connection.ConfigValidate(false));
    // A passing check shows no further message, so the count stays at one.
    EXPECT_EQ(presenter.shown.size(), 1u);
    // With the partner group not editable its fields are not looked at.
    connection.ConfigChangeEnd(true);
    // Options 4 leave out bit 1, the partner group, so its mismatching passwords no longer fail
    // the check.
    connection.ConfigChangeStart(4);
    edit("edtPasswd2")->SetText(QStringLiteral("anders"));
    EXPECT_TRUE(connection.ConfigValidate(false));
}

TEST_F(CapiSettingsPage, OnlyTheEditableGroupsAreStoredAndDiscardFillsTheControlsAgain)
{
    const QStringList own = connection.OwnParams.Strings();
    const QStringList partner = connection.PartnerParams.Strings();
    connection.ConfigStart(&panel, 7);
    // Bit 8 enables none of the controls built here, so the enabled set is exactly the dialling
    // group of bit 2.
    connection.ConfigChangeStart(2 | 8); // only the dialling group of those built is editable
    for (const char *name : Controls) {
        const bool dialling = QByteArray(name) == "edtAmtNr" || QByteArray(name) == "edtExternLen" ||
                              QByteArray(name) == "chkNebenStelle" || QByteArray(name) == "edtTimeout" ||
                              QByteArray(name) == "edtPause" || QByteArray(name) == "edtNumberOfTrials";
        EXPECT_EQ(control(name)->isEnabled(), dialling) << name;
    }

    // Discarded: the controls show the lists again, the lists stay.
    edit("edtTimeout")->SetText(QStringLiteral("12"));
    box("chkNebenStelle")->setChecked(true);
    // Ending with true discards the edits: the controls are refilled from the unchanged lists.
    connection.ConfigChangeEnd(true);
    EXPECT_EQ(edit("edtTimeout")->GetText(), QStringLiteral("45"));
    EXPECT_FALSE(box("chkNebenStelle")->isChecked());
    EXPECT_EQ(connection.OwnParams.Strings(), own);

    // Kept: the dialling group goes into the own list, the partner list is untouched.
    connection.ConfigChangeStart(2);
    edit("edtTimeout")->SetText(QStringLiteral("12"));
    box("chkNebenStelle")->setChecked(true);
    // edtNumber is not enabled under options 2, so its text is not written to the partner list.
    edit("edtNumber")->SetText(QStringLiteral("999")); // not editable: not stored
    connection.ConfigChangeEnd(false);
    EXPECT_EQ(connection.PartnerParams.Strings(), partner);
    EXPECT_EQ(connection.OwnParams.Values(QStringLiteral("Timeout")), QStringLiteral("12"));
    EXPECT_EQ(connection.OwnParams.Values(QStringLiteral("NebenStelle")), QStringLiteral("1"));
    // Keys of the group that were not changed keep their old values, and keys of other groups are
    // untouched.
    EXPECT_EQ(connection.OwnParams.Values(QStringLiteral("AmtNr")), QStringLiteral("0"));
    EXPECT_EQ(connection.OwnParams.Values(QStringLiteral("OwnNumber")), QStringLiteral("300"));
    // After ConfigChangeEnd every control is disabled again, whether the edits were kept or not.
    for (const char *name : Controls)
        EXPECT_FALSE(control(name)->isEnabled()) << name;

    // The check box of the incoming-call group: unticked is stored as "0".
    connection.ConfigChangeStart(4);
    box("chkCheckNumber")->setChecked(false);
    connection.ConfigChangeEnd(false);
    EXPECT_EQ(connection.OwnParams.Values(QStringLiteral("CheckNumber")), QStringLiteral("0"));

    // The partner group in its storing order: a new list receives Number, Passwd, MAXTIME, MAXTRY.
    connection.PartnerParams.Clear();
    connection.ConfigChangeStart(1);
    edit("edtNumber")->SetText(QStringLiteral("0301"));
    edit("edtPasswd")->SetText(QStringLiteral("neu"));
    edit("edtMaxTime")->SetText(QStringLiteral("9"));
    edit("edtMaxTry")->SetText(QStringLiteral("2"));
    connection.ConfigChangeEnd(false);
    EXPECT_EQ(connection.PartnerParams.Strings(), (QStringList{"Number=0301", "Passwd=neu", "MAXTIME=9", "MAXTRY=2"}));
}

TEST_F(CapiSettingsPage, ChangedListsReachTheControlsOnlyWhileNotEditing)
{
    connection.ConfigStart(&panel, 4);
    connection.ConfigChangeStart(4);
    // A list change made while editing is running does not reach the controls.
    connection.OwnParams.SetValues(QStringLiteral("OwnNumber"), QStringLiteral("301"));
    EXPECT_EQ(edit("edtOwnNumber")->GetText(), QStringLiteral("300")); // the user's editing is not overwritten
    connection.ConfigChangeEnd(true);
    // Ending the editing refills the controls from the lists, so the value set meanwhile appears.
    EXPECT_EQ(edit("edtOwnNumber")->GetText(), QStringLiteral("301"));
    connection.OwnParams.SetValues(QStringLiteral("CheckNumber"), QStringLiteral("0"));
    // Outside editing a list change reaches the controls at once.
    EXPECT_FALSE(box("chkCheckNumber")->isChecked());
    connection.ConfigEnd();
    // With the page gone this change has no controls to fill; the test passes as long as it does
    // not crash.
    connection.OwnParams.SetValues(QStringLiteral("OwnNumber"), QStringLiteral("302")); // no page: nothing to fill
}

TEST_F(CapiSettingsPage, EveryCaptionFitsBesideItsFieldOnThePage)
{
    for (const int options : {7, 4}) {
        SCOPED_TRACE(options);
        connection.ConfigStart(&panel, options);
        connection.ConfigChangeStart(options);
        // layoutcheck reports cut captions and overlapping widgets; an empty report means neither
        // was found.
        EXPECT_EQ(layoutcheck::report(layoutcheck::cutTexts(&panel) + layoutcheck::overlaps(&panel)), "");
        for (QLabel *label : panel.findChildren<QLabel *>()) {
            if (!label->isVisibleTo(&panel))
                continue;
            const QWidget *field = label->buddy();
            ASSERT_NE(field, nullptr) << label->objectName().toStdString();
            // A caption's vertical middle may differ from its field's by one pixel.
            EXPECT_NEAR(label->geometry().center().y(), field->geometry().center().y(), 1)
                << label->objectName().toStdString() << ": on its field's middle";
            // QRect::right is x plus width minus 1, so the 248 of the first test gives 247, which
            // is FieldLeftEdge minus 3.
            EXPECT_EQ(label->geometry().right(), FieldLeftEdge - 3) << "ends beside its field";
        }
        // The grabbed page is saved as an artifact whose name carries the options, one image per
        // layout.
        EXPECT_TRUE(
            panel.grab().save(testenv::artifactDir() + QStringLiteral("/capi-settings-page-%1.png").arg(options)));
        // Editing is discarded and the page removed, so the next pass starts from a freshly built
        // page.
        connection.ConfigChangeEnd(true);
        connection.ConfigEnd();
    }
}

} // namespace
