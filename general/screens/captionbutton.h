// The small glyph button of every base form that opens the hardcopy menu. The platform puts it into the
// window's caption bar; Qt cannot draw there, so it sits at the top right corner of the client area, above the
// form's other controls, with the same behaviour: drawn up or pressed, a click only when the mouse is released
// over it, hidden and shown on request.
#pragma once

#include "platform/vcl/event.h"

#include <QAbstractButton>
#include <QImage>

class TCaptionButton : public QAbstractButton
{
    Q_OBJECT
public:
    // The button attaches itself to `ownerForm` (it follows the form's size).
    explicit TCaptionButton(QWidget *ownerForm);
    ~TCaptionButton() override;

    // Distance of the button from the right edge of the client area; -1 (default) computes it.
    int RightMargin() const { return m_rightMargin; }
    void setRightMargin(int margin);
    // The margin in use.
    int ButtonRightMargin() const;
    const QImage &Glyph() const { return m_glyph; }
    void setGlyph(const QImage &glyph);
    bool Visible() const { return m_visible; }
    void setVisible(bool visible) override;

    // Follow the form's size (attached from creation until destruction).
    void Attach();
    void Detach();
    bool isAttached() const { return m_attached; }

    vcl::Event<void(QObject *sender)> OnClick{this};

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QWidget *m_form;
    int m_rightMargin = -1;
    QImage m_glyph;
    bool m_visible = true;
    bool m_attached = false;
    bool m_closing = false;
};
