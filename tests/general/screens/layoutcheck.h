// What a person looks for in a screenshot of a screen, as findings a test can assert to be empty:
//  - cutTexts: a label, button, check box, button caption or chosen item of a list-style combo whose text does not
//    fit its rectangle, or that its parents cut off (it sticks out of them, or lies under a scroll area's edge);
//  - overlaps: two visible controls of one container that overlap, or a control that sticks out of its container
//    (a label counts where its text stands; a focus frame lies behind its control by design and does not count;
//    the parts of composite controls such as combo boxes are not looked into);
//  - focusFrame: the focused control without its focus frame (the form's frame, or a panel button's own).
// Each finding is one readable line naming the control (object name, else class) and its rectangle; problems()
// gives all of them as one text for an assertion.
#pragma once

#include "general/screens/buttons/pnlbtn.h"
#include "general/screens/focusbevel.h"
#include "general/screens/inputs/leancombo.h"
#include "general/screens/stdcontrols.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <string>

namespace layoutcheck {

inline QString describe(const QWidget *widget)
{
    const QString name =
        widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
    const QRect r = widget->geometry();
    return QStringLiteral("%1 (%2, %3, %4 x %5)").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The text as drawn: a single "&" marks the accelerator and takes no room.
inline QString drawnText(QString text)
{
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(QLatin1Char('&'));
    return text.replace(QChar(0x1), QLatin1Char('&'));
}

inline QSize textSize(const QWidget *widget, const QString &text)
{
    const QFontMetrics metrics = widget->fontMetrics();
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return {width, metrics.height() + int(lines.size() - 1) * metrics.lineSpacing()};
}

// The size a control's text needs; none when the control shows no text that could be cut.
inline std::optional<QSize> neededSize(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (label->text().trimmed().isEmpty())
            return std::nullopt;
        if (label->wordWrap())
            return QSize(0, label->heightForWidth(label->width()));
        // As wide as Qt measures it (with frame, margins, indent and accelerator), as high as its lines.
        const int frame = label->height() - label->contentsRect().height();
        return QSize(label->sizeHint().width(), frame + textSize(label, drawnText(label->text())).height());
    }
    if (const auto *combo = qobject_cast<const TCustomLeanCombo *>(widget)) {
        if (combo->Style() != csDropDownList || combo->text().isEmpty())
            return std::nullopt; // what the user types may be longer than the field
        // The chosen item is drawn 3 pixels into the text area, which ends a pixel before the button.
        const QRect area = combo->ListStyleTextRect().adjusted(1, 1, -1, -1);
        const QSize text = textSize(combo, combo->text());
        return QSize(combo->width() - area.width() + 3 + text.width(), combo->height() - area.height() + text.height());
    }
    if (const auto *caption = qobject_cast<const TPnlBtnLabel *>(widget)) {
        if (caption->text().isEmpty())
            return std::nullopt;
        return textSize(widget, drawnText(caption->text()));
    }
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    if (!button || button->text().isEmpty() || qobject_cast<const TCustomPnlBtn *>(widget))
        return std::nullopt; // a panel button's captions are labels of their own
    const QSize text = textSize(button, drawnText(button->text()));
    const QStyle *style = button->style();
    if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button)) {
        const bool check = qobject_cast<const QCheckBox *>(button);
        const int indicator =
            style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, button);
        const int spacing = style->pixelMetric(
            check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
        return QSize(indicator + spacing + text.width(), text.height());
    }
    // A push button draws its icon, 4 pixels and its text inside its frame.
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    return QSize(text.width() + icon + frame, text.height());
}

// Where the widget is seen: its rectangle (in its parent) cut by every parent up to `root`.
inline QRect visiblePart(const QWidget *widget, const QWidget *root)
{
    QRect seen = widget->rect();
    QPoint offset;
    for (const QWidget *w = widget; w != root && w->parentWidget(); w = w->parentWidget()) {
        offset += w->pos();
        seen &= w->parentWidget()->rect().translated(-offset);
    }
    return seen;
}

inline QStringList cutTexts(const QWidget *root)
{
    QStringList findings;
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(root) || widget->isWindow())
            continue;
        const std::optional<QSize> need = neededSize(widget);
        if (!need)
            continue;
        if (need->width() > widget->width() || need->height() > widget->height())
            findings << QStringLiteral("%1: its text needs %2 x %3")
                            .arg(describe(widget))
                            .arg(need->width())
                            .arg(need->height());
        else if (visiblePart(widget, root) != widget->rect())
            findings << QStringLiteral("%1: cut off by its parents").arg(describe(widget));
    }
    return findings;
}

// A widget whose children are controls placed side by side (not the parts of a composite control).
inline bool isContainer(const QWidget *widget)
{
    if (qobject_cast<const QDialog *>(widget) || qobject_cast<const QGroupBox *>(widget) ||
        qobject_cast<const TQORStdPanel *>(widget) || widget->metaObject() == &QWidget::staticMetaObject)
        return true;
    const auto *frame = qobject_cast<const QFrame *>(widget);
    return frame && frame->metaObject() == &QFrame::staticMetaObject;
}

// Where a control shows itself among its siblings: a label only where its text stands, blanks around it left
// out (a label may reach under its neighbour as long as its text does not), any other control its whole
// rectangle.
inline QRect footprint(const QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    if (!label || label->text().trimmed().isEmpty() || label->wordWrap() || label->text().contains(QLatin1Char('\n')))
        return widget->geometry();
    const QString text = drawnText(label->text());
    const QRect content = label->contentsRect();
    const QSize size = textSize(label, text).boundedTo(content.size());
    const QRect drawn = QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, content);
    const QFontMetrics metrics = label->fontMetrics();
    const qsizetype first =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace(); }) - text.cbegin();
    const qsizetype last =
        text.size() -
        (std::find_if(text.crbegin(), text.crend(), [](QChar c) { return !c.isSpace(); }) - text.crbegin());
    const int lead = metrics.horizontalAdvance(text.left(first));
    const int trail = metrics.horizontalAdvance(text.mid(last));
    return drawn.adjusted(lead, 0, -trail, 0).translated(label->pos());
}

inline QStringList overlaps(const QWidget *root)
{
    QStringList findings;
    QList<const QWidget *> containers{root};
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        if (widget->isVisibleTo(root) && isContainer(widget))
            containers << widget;
    }
    for (const QWidget *container : containers) {
        QList<const QWidget *> controls;
        for (const QObject *child : container->children()) {
            const auto *widget = qobject_cast<const QWidget *>(child);
            if (widget && !widget->isWindow() && widget->isVisibleTo(root) &&
                !qobject_cast<const TQORFocusBevel *>(widget))
                controls << widget;
        }
        for (int i = 0; i < controls.size(); ++i) {
            if (!container->rect().contains(controls[i]->geometry()))
                findings << describe(controls[i]) + QStringLiteral(" sticks out of ") + describe(container);
            for (int j = i + 1; j < controls.size(); ++j) {
                if (footprint(controls[i]).intersects(footprint(controls[j])))
                    findings << describe(controls[i]) + QStringLiteral(" overlaps ") + describe(controls[j]);
            }
        }
    }
    return findings;
}

inline QStringList focusFrame(const QWidget *root)
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return {QStringLiteral("no control has the focus")};
    if (focus != root && !root->isAncestorOf(focus))
        return {QStringLiteral("the focus is outside: on ") + describe(focus)};
    if (const auto *button = qobject_cast<const TCustomPnlBtn *>(focus); button && button->FocusFrame())
        return {};
    for (const TQORFocusBevel *bevel : focus->window()->findChildren<TQORFocusBevel *>()) {
        if (bevel->isVisible() && bevel->framedControl() == focus &&
            bevel->geometry().contains(focus->geometry().intersected(bevel->parentWidget()->rect())))
            return {};
    }
    return {describe(focus) + QStringLiteral(" has the focus but no focus frame")};
}

// Findings as one text, a line each, for assertions that print them readably.
inline std::string report(const QStringList &findings)
{
    return findings.join(QLatin1Char('\n')).toStdString();
}

// Every finding of the three checks, as one text (empty: all well).
inline std::string problems(const QWidget *root)
{
    return report(cutTexts(root) + overlaps(root) + focusFrame(root));
}

} // namespace layoutcheck
