// Small helpers shared by the screen tests: forms freed the framework's way, a shown and active form.
#pragma once

#include "general/screens/qorform.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

struct FormDeleter
{
    void operator()(vcl::Form *form) const { vcl::destroyForm(form); }
};
template <typename T = TQORForm> using FormPtr = std::unique_ptr<T, FormDeleter>;

inline void showActive(QWidget *form)
{
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
}
