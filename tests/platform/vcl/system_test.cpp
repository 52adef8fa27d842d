// Qt's own dialogs in German: the translations the program installs at start (the test main installs them too).
// The synchronising call from a worker thread: run on the main thread, its exception handed back, or discarded.
#include "platform/vcl/system.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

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

struct SyncCase
{
    const char *label;
    bool throws;  // the method throws
    bool discard; // the main thread removes the queued call instead of running it
};

// What the worker thread notes; shared, so that a worker that never returns can be left behind.
struct SyncOutcome
{
    std::atomic<bool> returned{false};
    std::atomic<bool> ranOnMain{false};
    std::string caught;
};

TEST(Synchronize, RunsOnTheMainThreadHandsBackItsExceptionOrReturnsWhenDiscarded)
{
    const SyncCase cases[] = {
        {"runs", false, false},
        {"throws", true, false},
        {"discarded", false, true},
    };
    const std::thread::id mainThread = std::this_thread::get_id();
    for (const SyncCase &c : cases) {
        SCOPED_TRACE(c.label);
        const auto outcome = std::make_shared<SyncOutcome>();
        std::thread worker([outcome, mainThread, throws = c.throws] {
            try {
                vcl::synchronize([&] {
                    outcome->ranOnMain = std::this_thread::get_id() == mainThread;
                    if (throws)
                        throw std::runtime_error("kaputt");
                });
            } catch (const std::runtime_error &e) {
                outcome->caught = e.what();
            }
            outcome->returned = true;
        });
        const QDeadlineTimer patience(10000);
        while (!outcome->returned && !patience.hasExpired()) {
            if (c.discard)
                QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
            else
                QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!outcome->returned) {
            worker.detach();
            ADD_FAILURE() << "the caller waits for ever";
            continue;
        }
        worker.join();
        EXPECT_EQ(outcome->ranOnMain, !c.discard);
        EXPECT_EQ(outcome->caught, c.throws ? "kaputt" : "");
    }
}
