// Qt's own dialogs in German: the translations the program installs at start (the test main installs them too).
#include "platform/vcl/system.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

static std::string shown(const QAbstractButton *button)
{
    return button ? button->text().remove(QLatin1Char('&')).toStdString() : "(none)";
}

TEST(QtTranslations, QtsOwnDialogsSpeakGerman)
{
    ASSERT_TRUE(vcl::installQtTranslations()) << "Qt's German translations are missing (qt6-translations-l10n)";
    EXPECT_TRUE(vcl::installQtTranslations()) << "a second call keeps the one translator";

    // The folder chooser and "Hardcopy speichern" are Qt's own file dialog.
    QFileDialog files(nullptr, QStringLiteral("Hardcopy speichern"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    const auto *fileButtons = files.findChild<QDialogButtonBox *>();
    ASSERT_NE(fileButtons, nullptr);
    EXPECT_EQ(shown(fileButtons->button(QDialogButtonBox::Save)), "Speichern");
    EXPECT_EQ(shown(fileButtons->button(QDialogButtonBox::Cancel)), "Abbrechen");

    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(shown(box.button(QMessageBox::Yes)), "Ja");
    EXPECT_EQ(shown(box.button(QMessageBox::No)), "Nein");
    EXPECT_EQ(shown(box.button(QMessageBox::Cancel)), "Abbrechen");

    // The print dialog's own warnings.
    const char *notWritable = "File %1 is not writable.\nPlease choose a different file name.";
    EXPECT_NE(QCoreApplication::translate("QPrintDialog", notWritable), QString::fromLatin1(notWritable));
}
