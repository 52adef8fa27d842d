// The transfer-directory medium.
#include "transfer/transferdirmedium.h"

#include "general/foundation/qorinfo.h"
#include "general/screens/stdbutton.h"
#include "platform/win/winpath.h"
#include "transfer/anchors.h"
#include "transfer/driveinfo.h"
#include "transfer/mediumfile.h"

#include <QFileDialog>

// `directory` and `name` with one backslash between them.
static QString joined(const QString &directory, const QString &name)
{
    if (directory.isEmpty() || directory.endsWith(QLatin1Char('\\')))
        return directory + name;
    return directory + QLatin1Char('\\') + name;
}

TTransferDirMedium::TTransferDirMedium(const QString &parameter) : TTransferMedium(parameter), Directory(parameter) {}

qint64 TTransferDirMedium::GetFreeSpace()
{
    return withContext("TTransferDirMedium.GetFreeSpace", [&] {
        qint64 free = 0;
        if (!drives::diskFreeSpace(Directory, free))
            throw Exception(QStringLiteral("Das System kann den angegebenen Pfad nicht finden."));
        return free;
    });
}

QString TTransferDirMedium::GetCaption()
{
    return QStringLiteral("Verzeichnis auswählen");
}

void TTransferDirMedium::GetMediumNames(QString &, QString &)
{
    throw Exception(QStringLiteral("Abstrakter Fehler"));
}

void TTransferDirMedium::ConfigStart(QWidget *panel)
{
    withContext("TTransferDirMedium.ConfigStart", [&] {
        QWidget *page = makeSettingsPage(panel);
        auto *label = new TQORAttachLabel(page);
        controls::placeLabel(label, QRect(4, 4, page->width() - 8, 45), Qt::AlignLeft | Qt::AlignTop,
                             controls::akLeft | controls::akTop | controls::akRight);
        label->setText(QStringLiteral("Wählen Sie das Transferverzeichnis aus."));
        label->show();

        m_edit = new TQORStdEdit(page);
        m_edit->setObjectName(QStringLiteral("edtTransferDir"));
        m_edit->setGeometry(8, 53, page->width() - 48, 26);
        m_edit->setMyAttachLabel(label);
        // The length comes first: it makes the field's mask, which the text must fit.
        m_edit->setMaxLengthProperty(255);
        m_edit->SetText(Directory);
        m_edit->OnChange = [this](QObject *sender) { EditChange(sender); };
        m_edit->setMyMenuEintragF2Spezial(QStringLiteral("Auswahldialog"));
        m_edit->setOnF2Spezial([this](MaskField &) { ChooseDirectory(m_edit); });
        m_edit->show();

        auto *button = new TQORStdSpeedButton(page);
        button->setObjectName(QStringLiteral("btnTransferDir"));
        button->setGeometry(page->width() - 36, 53, 26, 26);
        button->setKind(bkSuchen);
        button->setCaption(QString());
        button->OnClick = [this](QObject *sender) { ChooseDirectory(sender); };
        button->show();
    });
}

void TTransferDirMedium::EditChange(QObject *)
{
    withContext("TTransferDirMedium.EditChange", [&] {
        if (m_edit)
            Directory = m_edit->GetText();
    });
}

void TTransferDirMedium::ChooseDirectory(QObject *)
{
    const std::optional<QString> start = Directory.isEmpty() ? std::nullopt : win::toLinuxPath(Directory);
    const QString chosen = QFileDialog::getExistingDirectory(
        m_edit ? m_edit->window() : nullptr, QStringLiteral("Transferverzeichnis wählen"), start.value_or(QString()));
    if (chosen.isEmpty())
        return;
    // Inside the system paths keep their Windows form; a folder outside the drive table cannot be reached.
    const std::optional<QString> windowsForm = win::toWindowsPath(chosen);
    if (!windowsForm)
        return;
    Directory = *windowsForm;
    if (m_edit)
        m_edit->SetText(Directory);
}

bool TTransferDirMedium::ConfigValidate(bool silent)
{
    return withContext("TTransferDirMedium.ConfigValidate", [&] {
        const bool valid = !Directory.isEmpty() && win::directoryExists(Directory);
        if (!valid && !silent)
            GlobalInfo->ShowMeldung(0, {Directory}, nullptr, m_edit, 25, QStringLiteral("TRANSFER"));
        return valid;
    });
}

void TTransferDirMedium::ConfigEnd(bool discard)
{
    withContext("TTransferDirMedium.ConfigEnd", [&] {
        if (!discard && m_edit)
            Directory = m_edit->GetText();
        freeSettingsPage();
    });
}

std::unique_ptr<QIODevice> TTransferDirMedium::CreateStream(QString &fileName, bool)
{
    return withContext("TTransferDirMedium.CreateStream", [&] {
        if (Mode == 0) {
            QString format;
            FindNewestArchive(joined(Directory, Kennung + QStringLiteral("001.*")), fileName, format);
            Format = format;
        } else {
            fileName = joined(Directory, Kennung + QStringLiteral("001.") + Format);
        }
        std::unique_ptr<QIODevice> stream = openMediumFile(fileName, Mode);
        if (!stream)
            GlobalInfo->CheckRaise(QStringLiteral("TTransferDirMedium.CreateStream"), 101, QStringLiteral("TRANSFER"),
                                   fileName);
        return stream;
    });
}
