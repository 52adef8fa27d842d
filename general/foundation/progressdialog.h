// The progress dialog of long operations (record scans, the archive restore): a non-visual component that
// builds its own small modeless window at run time, with an optional abort button at the bottom, a stack of
// counter lines (caption and value side by side) and below them a stack of progress items (a caption over a
// progress bar, a gauge or an animation). Items are addressed by index or by a case-insensitive name.
//
// The window repaints only while the caller lets the event loop run; long operations process pending events
// between their steps, which also lets the abort button work.
#pragma once

#include "general/foundation/alignment.h"
#include "general/foundation/font.h"
#include "general/foundation/qorfont.h"

#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

enum TProgKind : std::uint8_t { pkAnimation, pkProgressBar, pkGauge };
enum TDlgPosition : std::uint8_t { dpUser, dpScreenCenter, dpOwnerCenter };
// The common animations a pkAnimation item can show (drawn by the framework).
enum TCommonAVI : std::uint8_t {
    aviNone,
    aviFindFolder,
    aviFindFile,
    aviFindComputer,
    aviCopyFiles,
    aviCopyFile,
    aviRecycleFile,
    aviEmptyRecycle,
    aviDeleteFile,
};

class TCustomProgressDialog;

// The bar of a gauge or progress-bar item, drawn by the style as a progress bar. A new value only marks the
// bar for the window's next paint: a progress bar that repainted at once for every change would cost the caller a
// round trip to the display for each of its steps.
class ProgressBarControl : public QWidget
{
public:
    ProgressBarControl(bool textVisible, QWidget *parent);

    int value() const { return m_value; }
    // 0 to 100.
    void setValue(int value);
    bool isTextVisible() const { return m_textVisible; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_value = 0;
    bool m_textVisible;
};

class TProgBarsCollectItem
{
public:
    explicit TProgBarsCollectItem(int index);

    TCommonAVI aniCommonAVI() const { return m_aniCommonAVI; }
    void setAniCommonAVI(TCommonAVI avi) { m_aniCommonAVI = avi; }
    QString aniFileName() const { return m_aniFileName; }
    void setAniFileName(const QString &fileName) { m_aniFileName = fileName; }
    int barPosition() const { return m_barPosition; }
    // The control takes the position at once and shows it when the window next paints; an animation's position
    // is always 0.
    void setBarPosition(int position);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString itemName() const { return m_itemName; }
    void setItemName(const QString &name) { m_itemName = name; }
    TProgKind progressKind() const { return m_progressKind; }
    void setProgressKind(TProgKind kind) { m_progressKind = kind; }

    QString displayName() const;
    // Copies the published properties.
    void Assign(const TProgBarsCollectItem &source);

    // Built at layout; absent while the item is not placed.
    QWidget *progressControl() const { return m_progress; }
    QLabel *captionLabel() const { return m_captionLabel; }

private:
    friend class TCustomProgressDialog;

    TCommonAVI m_aniCommonAVI = aviNone;
    QString m_aniFileName;
    int m_controlHeight = 0;
    QPointer<QWidget> m_progress;
    int m_barPosition = 0;
    QString m_caption;
    int m_captionHeight = 0;
    QPointer<QLabel> m_captionLabel;
    int m_totalHeight = 0;
    QString m_itemName;
    TProgKind m_progressKind = pkProgressBar;
    int m_gap = 0;
};

class TProgCountersCollectItem
{
public:
    explicit TProgCountersCollectItem(int index);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    TAlignment captionAlignment() const { return m_captionAlignment; }
    void setCaptionAlignment(TAlignment alignment) { m_captionAlignment = alignment; }
    QString counter() const { return m_counter; }
    void setCounter(const QString &counter);
    TAlignment counterAlignment() const { return m_counterAlignment; }
    void setCounterAlignment(TAlignment alignment) { m_counterAlignment = alignment; }
    QString itemName() const { return m_itemName; }
    void setItemName(const QString &name) { m_itemName = name; }
    // X offset of the value column inside the items panel; 0 = half the panel width.
    int separation() const { return m_separation; }
    void setSeparation(int separation) { m_separation = separation; }

    QString displayName() const;
    void Assign(const TProgCountersCollectItem &source);

    QLabel *captionLabel() const { return m_captionLabel; }
    QLabel *valueLabel() const { return m_valueLabel; }

private:
    friend class TCustomProgressDialog;

    QString m_caption;
    TAlignment m_captionAlignment = taLeftJustify;
    QPointer<QLabel> m_captionLabel;
    QString m_counter;
    TAlignment m_counterAlignment = taLeftJustify;
    QPointer<QLabel> m_valueLabel;
    QString m_itemName;
    int m_captionHeight = 0;
    int m_valueHeight = 0;
    int m_lineHeight = 0;
    int m_separation = 0;
};

// An owned, ordered list of items; Add returns the new item.
template <class Item> class ProgressCollection
{
public:
    Item *Add()
    {
        m_items.push_back(std::make_unique<Item>(Count()));
        return m_items.back().get();
    }
    int Count() const { return static_cast<int>(m_items.size()); }
    Item *Items(int index) const { return index >= 0 && index < Count() ? m_items[index].get() : nullptr; }
    void Clear() { m_items.clear(); }
    void Assign(const ProgressCollection &source)
    {
        Clear();
        for (int i = 0; i < source.Count(); ++i)
            Add()->Assign(*source.Items(i));
    }

private:
    std::vector<std::unique_ptr<Item>> m_items;
};

class TProgBarsCollection : public ProgressCollection<TProgBarsCollectItem>
{
};
class TProgCountersCollection : public ProgressCollection<TProgCountersCollectItem>
{
};

class TCustomProgressDialog : public QObject
{
    Q_OBJECT

public:
    // The owner (a control or not) owns the dialog; a control owner can be disabled while it shows.
    explicit TCustomProgressDialog(QObject *owner = nullptr);
    ~TCustomProgressDialog() override;

    virtual void SetBarRatioByName(const QString &name, qint64 value, qint64 total);
    // Position value * 100 div total; a total of 0 gives 100.
    virtual void SetBarRatio(int index, qint64 value, qint64 total);
    virtual void SetBarPositionByName(const QString &name, int position);
    // Only while counting is enabled.
    virtual void SetBarPosition(int index, int position);
    virtual void ResetBar(int index);
    virtual void ResetBarByName(const QString &name);
    virtual void SetCounterCaptionByName(const QString &name, const QString &text);
    // Also while counting is disabled.
    virtual void SetCounterCaption(int index, const QString &text);
    virtual void ClearCounterByName(const QString &name);
    virtual void SetCounterByName(const QString &name, const QString &text);
    virtual void IncCounterByName(const QString &name, qint64 delta);
    virtual void ClearCounter(int index);
    virtual void SetCounter(int index, const QString &text);
    virtual void IncCounter(int index, qint64 delta);
    virtual qint64 GetCounterByName(const QString &name);
    // The value text as a 32-bit number (0 when it is none); 0 while counting is disabled.
    virtual qint64 GetCounter(int index);
    virtual void Hide();
    virtual bool GetAborted();
    virtual bool IsAnimation(const QString &name);
    virtual bool IsProgress(const QString &name);
    virtual bool CounterExists(const QString &name);
    // Lays out the existing window again.
    virtual void UpdateLayout();
    // Makes the window and its controls anew.
    virtual void BuildForm();
    virtual void Show();

    TProgBarsCollectItem *FindBar(const QString &name) const;
    TProgCountersCollectItem *FindCounter(const QString &name) const;

    QString abortBtnCaption() const { return m_abortBtnCaption; }
    void setAbortBtnCaption(const QString &caption) { m_abortBtnCaption = caption; }
    const TFont &abortBtnFont() const { return m_abortBtnFont; }
    void setAbortBtnFont(const TFont &font) { m_abortBtnFont = font; }
    QPixmap abortBtnGlyph() const { return m_abortBtnGlyph; }
    void setAbortBtnGlyph(const QPixmap &glyph) { m_abortBtnGlyph = glyph; }
    bool abortButton() const { return m_abortButton; }
    void setAbortButton(bool shown) { m_abortButton = shown; }
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    const TFont &captionsFont() const { return m_captionsFont; }
    void setCaptionsFont(const TFont &font) { m_captionsFont = font; }
    const TFont &countersFont() const { return m_countersFont; }
    void setCountersFont(const TFont &font) { m_countersFont = font; }
    bool countingEnabled() const { return m_countingEnabled; }
    void setCountingEnabled(bool enabled) { m_countingEnabled = enabled; }
    TDlgPosition dialogPosition() const { return m_dialogPosition; }
    void setDialogPosition(TDlgPosition position) { m_dialogPosition = position; }
    bool disableOwner() const { return m_disableOwner; }
    void setDisableOwner(bool disable) { m_disableOwner = disable; }
    int elementSpacing() const { return m_elementSpacing; }
    void setElementSpacing(int spacing) { m_elementSpacing = spacing; }
    int height() const { return m_height; }
    // Below 140 is ignored; at design time a message box says so.
    void setHeight(int height);
    int left() const { return m_left; }
    void setLeft(int left) { m_left = left; }
    TProgBarsCollection &progressBars() { return m_bars; }
    void setProgressBars(const TProgBarsCollection &bars) { m_bars.Assign(bars); }
    TProgCountersCollection &progressCounters() { return m_counters; }
    void setProgressCounters(const TProgCountersCollection &counters) { m_counters.Assign(counters); }
    int top() const { return m_top; }
    void setTop(int top) { m_top = top; }
    int width() const { return m_width; }
    // Below 240 is ignored; at design time a message box says so.
    void setWidth(int width);

    std::function<void(TCustomProgressDialog *sender)> OnAbort;

    // The window while it exists (for placing and inspecting it).
    QWidget *window() const { return m_window; }
    QPushButton *abortBtn() const { return m_abortBtn; }
    QFrame *itemsPanel() const { return m_itemsPanel; }
    QFrame *abortPanel() const { return m_abortPanel; }
    QFrame *outerFrame() const { return m_frame; }

protected:
    TFont &abortBtnFontRef() { return m_abortBtnFont; }
    TFont &captionsFontRef() { return m_captionsFont; }
    TFont &countersFontRef() { return m_countersFont; }

private:
    void buildForm(bool recreate);
    void placeWindow();
    // Item heights; returns the height of all items.
    int measureItems();
    // Places the counter lines that fit; returns where the bars start.
    int layoutCounters(int total);
    void layoutBars(int top);
    int barIndex(const QString &name) const;
    int counterIndex(const QString &name) const;
    QWidget *ownerControl() const;
    void abortClicked();

    QString m_abortBtnCaption = QStringLiteral("Abbrechen");
    TFont m_abortBtnFont;
    QPixmap m_abortBtnGlyph;
    bool m_abortButton = true;
    bool m_aborted = false;
    QString m_caption = QStringLiteral("ProgressDialog");
    TFont m_captionsFont;
    TFont m_countersFont;
    bool m_countingEnabled = true;
    TDlgPosition m_dialogPosition = dpUser;
    bool m_disableOwner = false;
    int m_elementSpacing = 15;
    int m_height = 300;
    int m_left = 50;
    TProgBarsCollection m_bars;
    TProgCountersCollection m_counters;
    int m_top = 50;
    int m_width = 500;

    QPointer<QFrame> m_abortPanel;
    QPointer<QFrame> m_itemsPanel;
    QPointer<QFrame> m_frame;
    QPointer<QPushButton> m_abortBtn;
    QPointer<QWidget> m_window;
    bool m_ownerWasEnabled = true;
    bool m_ownerDisabled = false;
};

class TProgressDialog : public TCustomProgressDialog
{
    Q_OBJECT

public:
    using TCustomProgressDialog::TCustomProgressDialog;
};

// The progress dialog of the framework: its three fonts follow the look settings through font fronts (the
// abort button and counter fonts with colour type sctAnzeigeV, the captions with sctProxyV; all with name
// type sfnDefaultProp and size type sfsMedium as the fronts' defaults). The fronts set the fonts that
// abortBtnFont(), captionsFont() and countersFont() give.
class TQORStdProgressDialog : public TProgressDialog
{
    Q_OBJECT

public:
    explicit TQORStdProgressDialog(QObject *owner = nullptr);

    TQORFont &abortBtnFront() { return m_abortBtnFront; }
    TQORFont &captionsFront() { return m_captionsFront; }
    TQORFont &countersFront() { return m_countersFront; }

private:
    TQORStdFont m_abortBtnFront;
    TQORStdFont m_captionsFront;
    TQORStdFont m_countersFront;
};
