// The settings page of the ISDN connection: labels, input fields and check boxes for the values of the two
// settings lists, in three option groups (1 partner, 4 incoming calls, 2 dialling).
//
// Rows are 32 pixels apart. The selected groups stack from the top (first row at 16) in the order partner,
// incoming calls, dialling; the rows of the other groups follow, hidden, from 300 on.
#include "general/foundation/qorinfo.h"
#include "general/screens/inputs/qoredit.h"
#include "general/screens/inputs/qorlabel.h"
#include "general/screens/stdcontrols.h"
#include "transfer/capiconnection.h"

#include <QCheckBox>
#include <QLabel>

struct TCapiConnection::ControlSpec
{
    enum Kind { Text, Password, Number, Check };
    Group group;
    int row; // below the first row of its group
    Kind kind;
    int width;
    int maxLength;
    const char *mask;
    int max;
    const char *feldBez;
    const char *label; // the caption label; a check box's own caption
    bool partner;      // the value lives in PartnerParams, else in OwnParams
    const char *param;
    const char *name;
};

namespace {

using Spec = TCapiConnection::ControlSpec;

constexpr int LabelLeft = 164;
constexpr int LabelWidth = 84;
constexpr int FieldLeft = 250;
constexpr int FieldHeight = 24;
constexpr int CheckHeight = 17;
constexpr int RowHeight = 32;

} // namespace

// The controls in the order they are made.
static const std::array<Spec, 13> &controlSpecs()
{
    using G = TCapiConnection::Group;
    static const std::array<Spec, 13> specs{{
        {G::Partner, 0, Spec::Text, 201, 40, "", 0, "Nummer", "&Nummer:", true, "Number", "edtNumber"},
        {G::Partner, 32, Spec::Password, 201, 8, "", 0, "Passwort", "&Passwort:", true, "Passwd", "edtPasswd"},
        {G::Partner, 64, Spec::Password, 201, 8, "", 0, "Passwort", nullptr, true, "Passwd", "edtPasswd2"},
        {G::Partner, 96, Spec::Number, 89, 3, "cc;0", 99, "Wählversuche", "Max. &Anzahl der Verbindungsversuche:", true,
         "MAXTRY", "edtMaxTry"},
        {G::Partner, 128, Spec::Number, 89, 3, "cc;0", 99, "Max. Dauer", "Max. &Dauer der Verbindungsversuche:", true,
         "MAXTIME", "edtMaxTime"},
        {G::Incoming, 0, Spec::Text, 201, 40, "", 0, "Eigene Nummer", "&Eigene Nummer:", false, "OwnNumber",
         "edtOwnNumber"},
        {G::Incoming, 32, Spec::Check, 300, 0, "", 0, "", "Anruf nur annehmen, wenn &Rufnummer stimmt.", false,
         "CheckNumber", "chkCheckNumber"},
        {G::Dialling, 0, Spec::Text, 201, 5, "", 0, "Amtnummer", "&Amtnummer:", false, "AmtNr", "edtAmtNr"},
        {G::Dialling, 32, Spec::Number, 89, 1, "c;0", 9, "Länge externer Nummern",
         "&Amt holen wenn Nr. länger als:", false, "ExternLen", "edtExternLen"},
        {G::Dialling, 64, Spec::Check, 201, 0, "", 0, "", "Neben&stelle", false, "NebenStelle", "chkNebenStelle"},
        {G::Dialling, 96, Spec::Number, 89, 3, "cc;0", 99, "Timeout", "&Timeout beim Wählen (in Sek.):", false,
         "Timeout", "edtTimeout"},
        {G::Dialling, 128, Spec::Number, 89, 3, "cc;0", 99, "Pause", "&Pause zwischen Wählversuchen (in Sek.):", false,
         "Pause", "edtPause"},
        {G::Dialling, 160, Spec::Number, 89, 3, "cc;0", 99, "Wählversuche", "&Anzahl der Wählversuche:", false,
         "NumberOfTrials", "edtNumberOfTrials"},
    }};
    return specs;
}

// The controls whose values each group stores, in storing order.
static const std::vector<int> &storedControls(TCapiConnection::Group group)
{
    static const std::vector<int> partner{0, 1, 4, 3}, incoming{5, 6}, dialling{7, 8, 9, 10, 11, 12};
    return group == TCapiConnection::Group::Partner    ? partner
           : group == TCapiConnection::Group::Incoming ? incoming
                                                       : dialling;
}

static constexpr std::array<TCapiConnection::Group, 3> GroupOrder{
    TCapiConnection::Group::Partner, TCapiConnection::Group::Incoming, TCapiConnection::Group::Dialling};

static int rowsOf(TCapiConnection::Group group)
{
    int last = 0;
    for (const Spec &spec : controlSpecs()) {
        if (spec.group == group)
            last = std::max(last, spec.row);
    }
    return last / RowHeight + 1;
}

static bool isCheck(const Spec &spec)
{
    return spec.kind == Spec::Check;
}

// A caption label ends beside its field, as high as the field with its text on the field's middle. A caption
// longer than the label's width grows to the left, as far as the page's left edge; one longer still takes a
// second line, the label then centred on the field.
static void placeLabel(QLabel *label, int top)
{
    const int right = LabelLeft + LabelWidth;
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    int width = std::max(LabelWidth, label->sizeHint().width());
    int height = FieldHeight;
    if (width > right) {
        width = right;
        label->setWordWrap(true);
        height = std::max(height, label->heightForWidth(width));
    }
    label->setGeometry(right - width, top - (height - FieldHeight) / 2, width, height);
}

void TCapiConnection::ConfigStart(QWidget *panel, int options)
{
    withContext("TCapiConnection.ConfigStart", [&] {
        freeControls();
        m_options = options;
        m_editable = 0;
        m_editing = false;
        // The running positions: one for the selected groups, one for the others.
        int selected = -16;
        int others = 268;
        std::array<int, 8> firstRow{};
        for (const Group group : GroupOrder) {
            int &position = (options & int(group)) ? selected : others;
            firstRow[size_t(group)] = position + RowHeight;
            position += RowHeight * rowsOf(group);
        }
        const auto &specs = controlSpecs();
        // The labels first, then the fields and check boxes.
        for (size_t i = 0; i < specs.size(); ++i) {
            const Spec &spec = specs[i];
            if (isCheck(spec) || !spec.label)
                continue;
            auto *label = new TQORAttachLabel(panel);
            label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(spec.name).mid(3));
            label->setText(QString::fromUtf8(spec.label));
            placeLabel(label, firstRow[size_t(spec.group)] + spec.row);
            label->setEnabled(options & int(spec.group));
            label->setVisible(options & int(spec.group));
            m_labels[i] = label;
        }
        for (size_t i = 0; i < specs.size(); ++i) {
            const Spec &spec = specs[i];
            const int top = firstRow[size_t(spec.group)] + spec.row;
            const bool visible = options & int(spec.group);
            if (isCheck(spec)) {
                auto *box = new TQORStdCheckBox(panel);
                box->setObjectName(QString::fromLatin1(spec.name));
                box->setText(QString::fromUtf8(spec.label));
                // The caption is never cut: a box grows to the right when its text needs more room.
                box->setGeometry(FieldLeft, top, std::max(spec.width, box->sizeHint().width()), CheckHeight);
                box->setEnabled(false);
                box->setVisible(visible);
                m_controls[i] = box;
                continue;
            }
            auto *edit = new TQORStdEdit(panel);
            edit->setObjectName(QString::fromLatin1(spec.name));
            edit->setGeometry(FieldLeft, top, spec.width, FieldHeight);
            if (spec.kind == Spec::Number) {
                // The range first: a number field's length follows from it. The mask comes last and is the one
                // in force (its positions are the digits of the range).
                edit->SetmyFeldTyp(QOR_Integer);
                edit->SetmyMin(0);
                edit->SetmyMax(spec.max);
                edit->setMaxLengthProperty(spec.maxLength);
                edit->SetEditMask(QString::fromLatin1(spec.mask));
            } else {
                edit->SetmyFeldTyp(QOR_Character);
                edit->setMaxLengthProperty(spec.maxLength);
            }
            if (spec.kind == Spec::Password)
                edit->setPasswordChar(u'*');
            edit->setMyFeldBez(QString::fromUtf8(spec.feldBez));
            edit->setMyAttachLabel(m_labels[i]);
            edit->setEnabled(false);
            edit->setMyUseProxy(true); // a disabled field shows as a label
            edit->setVisible(visible);
            m_controls[i] = edit;
        }
        fillControls();
        m_pageBuilt = true;
    });
}

void TCapiConnection::fillControls()
{
    const auto &specs = controlSpecs();
    for (size_t i = 0; i < specs.size(); ++i) {
        const Spec &spec = specs[i];
        const QString value = (spec.partner ? PartnerParams : OwnParams).Values(QString::fromLatin1(spec.param));
        if (auto *box = qobject_cast<QCheckBox *>(m_controls[i]))
            box->setChecked(value == QLatin1String("1"));
        else if (auto *edit = qobject_cast<TQORStdEdit *>(m_controls[i]))
            edit->SetText(value);
    }
}

void TCapiConnection::storeControl(int index)
{
    const Spec &spec = controlSpecs()[size_t(index)];
    QString value;
    if (auto *box = qobject_cast<QCheckBox *>(m_controls[size_t(index)]))
        value = box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    else if (auto *edit = qobject_cast<TQORStdEdit *>(m_controls[size_t(index)]))
        value = edit->GetText();
    else
        return;
    (spec.partner ? PartnerParams : OwnParams).SetValues(QString::fromLatin1(spec.param), value);
}

bool TCapiConnection::validateControl(int index)
{
    auto *edit = qobject_cast<TQORStdEdit *>(m_controls[size_t(index)]);
    return !edit || edit->Validate(true, true);
}

void TCapiConnection::ConfigChangeStart(int options)
{
    withContext("TCapiConnection.ConfigChangeStart", [&] {
        m_editable = options & m_options;
        m_editing = true;
        const auto &specs = controlSpecs();
        for (size_t i = 0; i < specs.size(); ++i) {
            if ((m_editable & int(specs[i].group)) && m_controls[i])
                m_controls[i]->setEnabled(true);
        }
    });
}

void TCapiConnection::ConfigChangeEnd(bool discard)
{
    withContext("TCapiConnection.ConfigChangeEnd", [&] {
        if (discard) {
            fillControls();
        } else {
            for (const Group group : {Group::Partner, Group::Incoming, Group::Dialling}) {
                if (!(m_editable & int(group)))
                    continue;
                for (const int index : storedControls(group))
                    storeControl(index);
            }
        }
        for (const QPointer<QWidget> &control : m_controls) {
            if (control)
                control->setEnabled(false);
        }
        m_editing = false;
    });
}

bool TCapiConnection::ConfigValidate(bool)
{
    return withContext("TCapiConnection.ConfigValidate", [&] {
        const auto all = [this](std::initializer_list<int> indexes) {
            for (const int index : indexes) {
                if (!validateControl(index))
                    return false;
            }
            return true;
        };
        if (m_editable & int(Group::Partner)) {
            if (!all({0, 1, 2}))
                return false;
            auto *first = qobject_cast<TQORStdEdit *>(m_controls[1]);
            auto *again = qobject_cast<TQORStdEdit *>(m_controls[2]);
            if (first && again && first->GetText() != again->GetText()) {
                again->setFocus();
                GlobalInfo->ShowMeldung(1, {}, again->window(), again, 1000, QStringLiteral("CAPI"));
                return false;
            }
            if (!all({3, 4}))
                return false;
        }
        if ((m_editable & int(Group::Incoming)) && !all({5}))
            return false;
        if ((m_editable & int(Group::Dialling)) && !all({7, 8, 10, 11, 12}))
            return false;
        return true;
    });
}

void TCapiConnection::ConfigEnd()
{
    withContext("TCapiConnection.ConfigEnd", [&] {
        m_pageBuilt = false;
        freeControls();
    });
}

void TCapiConnection::freeControls()
{
    for (QPointer<QWidget> &control : m_controls)
        delete control.data();
    for (QPointer<TQORAttachLabel> &label : m_labels)
        delete label.data();
    m_controls.fill(nullptr);
    m_labels.fill(nullptr);
}

void TCapiConnection::ParameterChanged()
{
    withContext("TCapiConnection.ParameterChanged", [&] {
        if (m_pageBuilt && !m_editing)
            fillControls();
    });
}
