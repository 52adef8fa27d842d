// The labels of the input fields.
#include "general/screens/inputs/qorlabel.h"

#include <QPainter>

TQORAttachLabel::TQORAttachLabel(QWidget *owner) : QLabel(owner), QORLookFronts(this, sctAnzeigeH, sctAnzeigeV)
{
    setAlignment(Qt::AlignRight | Qt::AlignTop);
}

TQORProxyLabel::TQORProxyLabel(QWidget *owner) : QLabel(owner)
{
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TQORProxyLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect client = rect();
    if (autoFillBackground())
        painter.fillRect(client, palette().color(backgroundRole()));
    QRect area = client.adjusted(3, 3, -3, -3);
    int flags = int(alignment()) | Qt::TextExpandTabs;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    // Centre and bottom: the text's height is measured first and the rectangle moved down by the free space.
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    if (vertical == Qt::AlignVCenter || vertical == Qt::AlignBottom) {
        const QRect needed = painter.fontMetrics().boundingRect(area, flags & ~Qt::AlignVertical_Mask, text());
        const int free = std::max(area.height() - needed.height(), 0);
        area.translate(0, vertical == Qt::AlignVCenter ? free / 2 : free);
        flags = (flags & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
    }
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, flags, text());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawRect(client.adjusted(0, 0, -1, -1));
}

TQORLabel::TQORLabel(QWidget *owner) : QLabel(owner), QORLookFronts(this, sctProxyH, sctProxyV), QORBoundControl(this)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

TQORLabel::~TQORLabel()
{
    setMyDataBereich(nullptr);
}

void TQORLabel::setMyFeldname(const QString &name)
{
    m_feldname = name;
    if (!looksUp())
        return;
    TDatenFeld *field = FindDatenFeld(m_datei, name);
    m_boundField = GuardedField(field);
    m_feldname = field ? BoundFeldname(field) : QString();
    m_feldBez = field ? field->FeldBez : QString();
    finishLookup(name, field, QStringLiteral("#ERR"), Color());
}

void TQORLabel::DoDatenGet()
{
    if (OnMyDatenGet)
        OnMyDatenGet(this);
}

void TQORLabel::setParentFont(bool value)
{
    RefuseParentLook(value, "SetParentFont", "TQORLabel");
}

void TQORLabel::setParentColor(bool value)
{
    RefuseParentLook(value, "SetParentColor", "TQORLabel");
}

void TQORDataLabel::loaded()
{
    setMyFeldname(myFeldname());
}
