// TCustomLeanCombo: a combo box made of one single-line edit, a drawn drop-down button and one drop-down list
// that every lean combo of the program shares. Whichever combo opens the list fills it with its items and owns
// it until it closes; opening another combo's list closes the first. Every combo field of the screens derives
// from it (the mask combo puts its input-mask engine on the text exactly as on an edit field).
//
// Keys: the key router hands strokes to vcl::Control::keyDown/keyPress, which this class turns into the open
// list's keys or into the overridable KeyDown/KeyPress. Only character strokes (typing, Backspace, Ctrl+C/V/X)
// ever reach the line edit's own key handling; cursor movement in the text is the business of a descendant.
//
// The drop-down button is drawn inside the widget at its right edge (the text stops before it); the list is a
// frameless tool window that never takes the focus: the combo keeps it and serves the list's keys.
#pragma once

#include "platform/vcl/control.h"
#include "platform/vcl/event.h"

#include <QLineEdit>
#include <QPointer>
#include <QStringList>

#include <functional>

class QListWidget;

enum TComboBoxStyle { csDropDown = 0, csSimple = 1, csDropDownList = 2, csOwnerDrawFixed = 3, csOwnerDrawVariable = 4 };
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// The item list of a lean combo: strings with a sorted flag, telling its combo before and after each change.
class TLeanComboItems
{
public:
    int Count() const { return int(m_strings.size()); }
    const QString &operator[](int index) const { return m_strings.at(index); }
    const QStringList &Strings() const { return m_strings; }
    int IndexOf(const QString &text) const { return int(m_strings.indexOf(text)); }

    int Add(const QString &text);
    void Insert(int index, const QString &text);
    void Delete(int index);
    void Clear();
    void Assign(const QStringList &strings);
    void Put(int index, const QString &text);
    bool Sorted() const { return m_sorted; }
    void setSorted(bool sorted);

private:
    friend class TCustomLeanCombo;
    void changing();
    void changed();

    QStringList m_strings;
    bool m_sorted = false;
    std::function<void()> m_onChanging;
    std::function<void()> m_onChanged;
};

class TCustomLeanCombo : public QLineEdit, public vcl::Control
{
    Q_OBJECT
public:
    explicit TCustomLeanCombo(QWidget *owner = nullptr);
    ~TCustomLeanCombo() override;

    // --- settings
    TComboBoxStyle Style() const { return m_style; }
    // csSimple and the owner-drawn styles are refused with "Choosen style not supported!".
    void setStyle(TComboBoxStyle style);
    bool AutoComplete() const { return m_autoComplete; }
    void setAutoComplete(bool on) { m_autoComplete = on; }
    bool AutoDropDown() const { return m_autoDropDown; }
    void setAutoDropDown(bool on) { m_autoDropDown = on; }
    int DropDownCount() const { return m_dropDownCount; }
    void setDropDownCount(int count) { m_dropDownCount = count; }
    int PopupListWidth() const { return m_popupListWidth; }
    void setPopupListWidth(int width) { m_popupListWidth = width; }
    // Stored only: the list's rows follow the font.
    int ItemHeight() const { return m_itemHeight; }
    void setItemHeight(int height) { m_itemHeight = height; }
    TEditCharCase CharCase() const { return m_charCase; }
    void setCharCase(TEditCharCase charCase);

    TLeanComboItems &Items() { return m_items; }
    const TLeanComboItems &Items() const { return m_items; }
    // Copies the strings, then applies CharCase to them.
    void setItems(const QStringList &items);
    bool Sorted() const { return m_items.Sorted(); }
    void setSorted(bool sorted) { m_items.setSorted(sorted); }

    int ItemIndex() const;
    void setItemIndex(int index);
    bool DroppedDown() const;

    virtual void Clear();
    virtual void DropDown();
    virtual void CloseUp();
    virtual TComboBoxStyle GetDefaultStyle() const { return csDropDown; }

    // The least height the combo's font needs; size, font and style changes raise the height to it.
    int MinimumHeight() const;
    // The drop-down button, in widget coordinates.
    QRect ButtonRect() const;
    // The text area of the list style (the widget less its edge and the button).
    QRect ListStyleTextRect() const;

    // The one list window and its list, shared by every lean combo (null while no combo exists), and the
    // combo that has it open (null when closed).
    static QWidget *PopupForm();
    static QListWidget *PopupList();
    static TCustomLeanCombo *ListOwner();

    vcl::Event<void(QObject *sender)> OnChange{this};
    vcl::Event<void(QObject *sender)> OnClick{this};
    vcl::Event<void(QObject *sender)> OnDropDown{this};
    vcl::Event<void(QObject *sender)> OnCloseUp{this};
    vcl::Event<void(QObject *sender, int &key, vcl::ShiftState shift)> OnKeyDown{this};
    vcl::Event<void(QObject *sender, QChar &key)> OnKeyPress{this};

    // --- the key router's entries (see the file comment)
    bool wantsKey(const vcl::KeyStroke &stroke) const override;
    void keyDown(int &vk, vcl::ShiftState shift) override;
    void keyPress(QChar &ch) override;

protected:
    // The combo's own key handling while the list is closed; descendants put theirs in front of it.
    virtual void KeyDown(int &key, vcl::ShiftState shift);
    virtual void KeyPress(QChar &key);
    // The change handling: deferred while the list is open, otherwise OnChange then OnClick.
    virtual void Change();
    // Runs after every change of the text: item index and text kept consistent with the items
    // (applyTextRule), then the completed remainder selected.
    virtual void TextChanged();
    void applyTextRule();
    virtual void PaintListStyleText(QPainter &painter);
    virtual void DrawFrameEdge(QPainter &painter);
    virtual void DrawButton(QPainter &painter);
    virtual void DrawPopupBorder(QPainter &painter);

    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

    // A descendant's constructor takes its own default style, without the setter's effects.
    void applyDefaultStyle() { m_style = GetDefaultStyle(); }
    // Writes the text without the change handling (no item rule, no change event).
    void writeTextQuietly(const QString &text);
    // Selects the completed remainder after a search hit (drop-down style only).
    void UpdateTextSelection();

private:
    friend class LeanComboPopup;
    void textEdited();
    void itemsChanging();
    void itemsChanged();
    bool restricted() const;
    void prepareSearchText();
    int prefixSearch(const QString &prefix) const;
    bool searchAndSelect(const QString &candidate);
    void applyCharCase();
    void raiseToMinimumHeight();
    void updateMargins();
    void popupKeyDown(int &vk);
    void popupKeyPress(QChar &ch);
    void takeListRow();
    void closeUpPopup(bool notify);

    TComboBoxStyle m_style = csDropDown;
    bool m_autoComplete = false;
    bool m_autoDropDown = false;
    int m_savedIndex = -1;
    QString m_searchText;
    qint64 m_lastKeyTime = 0;
    int m_dropDownCount = 8;
    bool m_buttonPressed = false;
    bool m_buttonHot = false;
    mutable int m_itemIndex = -1;
    TLeanComboItems m_items;
    int m_itemHeight = 16;
    bool m_changePending = false;
    int m_popupListWidth = 0;
    TEditCharCase m_charCase = ecNormal;
    bool m_inTextChange = false;
    bool m_destroying = false;
};
