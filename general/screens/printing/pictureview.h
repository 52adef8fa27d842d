// The image control of the hardcopy forms: shows its picture either at full size from the top left corner
// (the control then takes the picture's size) or stretched proportionally and centred into the control.
#pragma once

#include <QImage>
#include <QWidget>

class PictureView : public QWidget
{
    Q_OBJECT
public:
    explicit PictureView(QWidget *parent = nullptr);

    // The picture itself: a painter may draw on it; call update() afterwards.
    QImage &picture() { return m_picture; }
    void setPicture(const QImage &picture);
    bool isFitted() const { return m_fitted; }
    void setFitted(bool fitted);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    bool m_fitted = false;
};
