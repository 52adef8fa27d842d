// Small helpers shared by the screen tests: forms freed the framework's way, a shown and active form, the
// platform's message boxes recorded, a picture of one colour.
#pragma once

#include "general/screens/qorform.h"
#include "platform/vcl/system.h"
#include "tests/support/vclrecorder.h"

#include <QApplication>
#include <QImage>
#include <QStringList>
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

inline QImage filledImage(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}
