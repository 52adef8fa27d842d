// Stand-in for the framework's button menu (TQORStdButtonMenu) until it exists: a column of menu buttons,
// each with a name and a left caption, rebuilt between BeginUpdate and EndUpdate, whose click event delivers
// the sender, the button's index and its name. Buttons that do not fit are reached with the scroll bar. The medium choice page uses only this surface, so the
// framework's class can take its place.
#pragma once

#include "platform/vcl/control.h"
#include "platform/vcl/event.h"

#include <QScrollArea>
#include <QList>
#include <QPointer>

class TQORStdButton;

class ButtonMenu : public QScrollArea, public vcl::Control
{
    Q_OBJECT
public:
    explicit ButtonMenu(QWidget *parent);

    int ButtonHeight = 25;
    int ButtonSpace = 0;
    int LeftMargin = 15;
    int ScrollBarSize = 15;

    void BeginUpdate() { ++m_updates; }
    // Rebuilds the buttons when the counter returns to 0.
    void EndUpdate();
    void ClearButtons();
    void AddButton(const QString &name, const QString &leftCaption, bool enabled);
    int ButtonCount() const { return int(m_items.size()); }
    // The button of an item (nullptr while an update is pending).
    TQORStdButton *Button(int index) const;
    // Gives the focus to the first button.
    void focusFirst();

    vcl::Event<void(QObject *sender, int index, const QString &name)> OnClick{this};

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Item
    {
        QString name;
        QString caption;
        bool enabled;
    };
    void rebuild();
    void layoutButtons();

    QList<Item> m_items;
    QList<QPointer<TQORStdButton>> m_buttons;
    int m_updates = 0;
};
