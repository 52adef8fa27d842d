// What the tests of the input fields' pop-ups share: the modal driver that acts inside a pop-up's modal loop,
// and a shown form with input fields to open them from.
#pragma once

#include "general/screens/inputs/qoredit.h"
#include "tests/general/screens/maskkern_fakehost.h"
#include "tests/general/screens/screens_test_support.h"

#include <QTimer>

#include <functional>

namespace popups_test {

// Runs `steps` inside the modal loop of every pop-up, once the pop-up is active. A pop-up that the steps leave
// open is closed, so a failing test does not hang.
class PopupDriver
{
public:
    PopupDriver()
    {
        vcl::setModalDriver([this](vcl::Form *popup) {
            ++shown;
            QTimer::singleShot(0, popup, [this, popup] {
                EXPECT_TRUE(QTest::qWaitForWindowActive(popup));
                if (steps)
                    steps(popup);
                if (popup->inModalLoop() && popup->modalResult() == 0)
                    popup->close();
            });
        });
    }
    ~PopupDriver() { vcl::setModalDriver({}); }
    PopupDriver(const PopupDriver &) = delete;
    PopupDriver &operator=(const PopupDriver &) = delete;

    int shown = 0;
    std::function<void(vcl::Form *)> steps;
};

// A shown base form with German separators and counted beeps; fields are added by the tests.
class PopupForm : public maskkern_test::MaskKernTest
{
protected:
    void SetUp() override
    {
        MaskKernTest::SetUp();
        form.reset(new TQORForm);
        form->setObjectName(QStringLiteral("frmPopups"));
        form->resize(400, 300);
    }
    void TearDown() override
    {
        form.reset();
        MaskKernTest::TearDown();
    }

    // An input field at `bounds`.
    TQORStdEdit *field(const QString &name, TQORFeldTyp typ, int maxLength, const QRect &bounds)
    {
        auto *edit = new TQORStdEdit(form.get());
        edit->setObjectName(name);
        edit->setGeometry(bounds);
        edit->SetmyFeldTyp(typ);
        edit->setMaxLengthProperty(maxLength);
        if (typ == QOR_Integer || typ == QOR_Float) {
            edit->SetmyNumLaenge(maxLength); // numbers are written in the field's width
            edit->SetmyMin(-99999);
            edit->SetmyMax(999999);
        }
        edit->show();
        return edit;
    }
    void showForm()
    {
        form->InitForm(QStringLiteral("POPUPS"), false);
        showActive(form.get());
    }
    // The form is active again and the field entered (its designed settings are taken) with the focus.
    void enter(TQORStdEdit *edit)
    {
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_TRUE(form->setActiveControl(edit));
    }

    PopupDriver driver;
    FormPtr<> form;
};

} // namespace popups_test
