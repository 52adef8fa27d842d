// Glyph drawing: each resource is a small vector drawing rendered into a 16 x 16 image per glyph.
#include "general/screens/glyphs.h"

#include "general/foundation/exception.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

class EResNotFound : public Exception
{
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EResNotFound"); }
};

constexpr int Size = 16;
constexpr QRgb Transparent = 0xFFFF00FF; // fuchsia, as the lower left pixel says

using Drawing = std::function<void(QPainter &)>;

void arrow(QPainter &p, qreal angle, const QColor &color)
{
    p.save();
    p.translate(8, 8);
    p.rotate(angle); // 0 points right
    QPainterPath path;
    path.moveTo(-6, -2);
    path.lineTo(1, -2);
    path.lineTo(1, -6);
    path.lineTo(7, 0);
    path.lineTo(1, 6);
    path.lineTo(1, 2);
    path.lineTo(-6, 2);
    path.closeSubpath();
    p.setPen(QPen(color.darker(160), 1));
    p.setBrush(color);
    p.drawPath(path);
    p.restore();
}

void check(QPainter &p, const QColor &color)
{
    p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QList<QPointF>{{2.5, 8.5}, {6, 12.5}, {13.5, 3.5}});
}

void cross(QPainter &p, const QColor &color)
{
    p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void sheet(QPainter &p)
{
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)}));
    p.drawLine(10, 1, 10, 4);
    p.drawLine(10, 4, 13, 4);
}

void lens(QPainter &p)
{
    p.setPen(QPen(QColor(80, 60, 20), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
}

void text(QPainter &p, const QString &s, const QColor &color, int pixelSize = 12, bool bold = true)
{
    QFont font = p.font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRect(0, 0, Size, Size), Qt::AlignCenter, s);
}

void printer(QPainter &p)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 8, 6);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(1, 6, 14, 6);
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 8, 5);
    p.fillRect(12, 8, 2, 1, QColor(0, 160, 0));
}

// A filled triangle pointing left or right, its tip at x = `tip`; the record navigation glyphs.
void triangle(QPainter &p, int tip, bool right, const QColor &color)
{
    const int base = right ? tip - 7 : tip + 7;
    p.setPen(QPen(color.darker(160), 1));
    p.setBrush(color);
    p.drawPolygon(QPolygon({QPoint(tip, 8), QPoint(base, 2), QPoint(base, 14)}));
}

void bar(QPainter &p, int x, const QColor &color)
{
    p.fillRect(x, 2, 2, 13, color.darker(160));
}

void door(QPainter &p)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(150, 90, 40));
    p.drawRect(2, 1, 8, 14);
    p.fillRect(8, 8, 1, 2, Qt::yellow);
}

const QHash<QString, Drawing> &drawings()
{
    static const QHash<QString, Drawing> table = {
        {"BTN_BUCHEN_S",
         [](QPainter &p) {
             sheet(p);
             check(p, QColor(0, 128, 0));
         }},
        {"BTN_OK_S", [](QPainter &p) { check(p, QColor(0, 150, 0)); }},
        {"BTN_ABBRECHEN_S", [](QPainter &p) { cross(p, QColor(200, 0, 0)); }},
        {"BTN_WEITER_S", [](QPainter &p) { arrow(p, 0, QColor(0, 160, 0)); }},
        {"BTN_ZURUECK_S", [](QPainter &p) { arrow(p, 180, QColor(0, 160, 0)); }},
        {"BTN_ENDE_S",
         [](QPainter &p) {
             door(p);
             arrow(p, 0, QColor(200, 0, 0));
         }},
        {"BTN_SUCHEN_S", [](QPainter &p) { lens(p); }},
        {"BTN_DRUCKEN_S", [](QPainter &p) { printer(p); }},
        {"BTN_LOESCHEN_S",
         [](QPainter &p) {
             p.setPen(Qt::black);
             p.setBrush(QColor(170, 170, 170));
             p.drawRect(4, 4, 8, 11);
             p.drawRect(2, 2, 12, 2);
             p.drawLine(6, 6, 6, 13);
             p.drawLine(8, 6, 8, 13);
             p.drawLine(10, 6, 10, 13);
         }},
        {"BTN_EURO_S", [](QPainter &p) { text(p, QStringLiteral("€"), QColor(0, 0, 160), 14); }},
        {"BTN_MASKELEEREN_S",
         [](QPainter &p) {
             sheet(p);
             p.setPen(QPen(QColor(255, 120, 150), 3));
             p.drawLine(5, 12, 11, 6);
         }},
        {"BTN_NEUANLAGE_S",
         [](QPainter &p) {
             sheet(p);
             p.setPen(QPen(QColor(0, 140, 0), 2));
             p.drawLine(8, 6, 8, 12);
             p.drawLine(5, 9, 11, 9);
         }},
        {"BTN_NEGIEREN_S", [](QPainter &p) { text(p, QStringLiteral("±"), QColor(0, 0, 160), 15); }},
        {"BTN_BLAETTERNHOCH_S", [](QPainter &p) { arrow(p, -90, QColor(0, 90, 200)); }},
        {"BTN_BLAETTERNRUNTER_S", [](QPainter &p) { arrow(p, 90, QColor(0, 90, 200)); }},
        {"BTN_MASKELADEN_S",
         [](QPainter &p) {
             p.setPen(Qt::black);
             p.setBrush(QColor(240, 200, 80));
             p.drawPolygon(
                 QPolygon({QPoint(1, 4), QPoint(6, 4), QPoint(7, 6), QPoint(14, 6), QPoint(14, 14), QPoint(1, 14)}));
         }},
        {"BTN_MASKESPEICHERN_S",
         [](QPainter &p) {
             p.setPen(Qt::black);
             p.setBrush(QColor(40, 60, 140));
             p.drawRect(1, 1, 13, 13);
             p.fillRect(4, 2, 8, 5, Qt::white);
             p.fillRect(4, 9, 8, 5, QColor(192, 192, 192));
         }},
        {"BTN_MASKELOESCHEN_S",
         [](QPainter &p) {
             sheet(p);
             cross(p, QColor(200, 0, 0));
         }},
        {"BTN_KALENDER_S",
         [](QPainter &p) {
             p.setPen(Qt::black);
             p.setBrush(Qt::white);
             p.drawRect(1, 2, 13, 12);
             p.fillRect(2, 3, 12, 3, QColor(200, 0, 0));
             for (int y = 7; y < 14; y += 3)
                 for (int x = 3; x < 14; x += 3)
                     p.fillRect(x, y, 2, 2, Qt::black);
         }},
        {"BTN_WARENGRUPPEN_S",
         [](QPainter &p) {
             p.setPen(Qt::black);
             p.setBrush(QColor(210, 170, 110));
             p.drawRect(1, 8, 6, 6);
             p.drawRect(8, 8, 6, 6);
             p.drawRect(4, 1, 6, 6);
         }},
        {"BTN_BILDER_S",
         [](QPainter &p) {
             p.setPen(Qt::black);
             p.setBrush(QColor(150, 200, 255));
             p.drawRect(1, 2, 13, 11);
             p.setBrush(QColor(0, 140, 0));
             p.drawPolygon(QPolygon({QPoint(2, 12), QPoint(6, 6), QPoint(9, 10), QPoint(11, 8), QPoint(13, 12)}));
             p.fillRect(10, 4, 2, 2, Qt::yellow);
         }},
        {"BTN_GROESSEN_S",
         [](QPainter &p) {
             // A folding rule.
             p.setPen(Qt::black);
             p.setBrush(QColor(250, 220, 60));
             p.drawRect(0, 6, 15, 5);
             for (int x = 2; x < 15; x += 2)
                 p.drawLine(x, 6, x, x % 4 == 0 ? 9 : 8);
         }},
        {"BTN_LIEFERANTEN_S",
         [](QPainter &p) {
             p.setPen(Qt::black);
             p.setBrush(QColor(200, 0, 0));
             p.drawRect(1, 4, 9, 7);
             p.setBrush(QColor(100, 150, 220));
             p.drawRect(10, 6, 4, 5);
             p.setBrush(Qt::black);
             p.drawEllipse(QPoint(4, 12), 2, 2);
             p.drawEllipse(QPoint(12, 12), 2, 2);
         }},
        {"BTN_EANQZADIALOG_S",
         [](QPainter &p) {
             const int bars[] = {1, 3, 4, 6, 8, 9, 11, 13, 14};
             for (int x : bars)
                 p.fillRect(x, 2, (x % 3 == 0) ? 2 : 1, 12, Qt::black);
         }},
        {"BTN_SONSTIGESUCHEN_S",
         [](QPainter &p) {
             lens(p);
             QFont font = p.font();
             font.setPixelSize(8);
             font.setBold(true);
             p.setFont(font);
             p.setPen(QColor(0, 0, 160));
             p.drawText(QRect(2, 1, 9, 10), Qt::AlignCenter, QStringLiteral("?"));
         }},
        {"BTN_RABATTE_S", [](QPainter &p) { text(p, QStringLiteral("%"), QColor(200, 0, 0), 14); }},
        {"BTN_HARDCOPY", [](QPainter &p) { printer(p); }},
        // The data buttons.
        {"DFIRST",
         [](QPainter &p) {
             bar(p, 2, QColor(0, 90, 200));
             triangle(p, 5, false, QColor(0, 90, 200));
         }},
        {"DLAST",
         [](QPainter &p) {
             triangle(p, 11, true, QColor(0, 90, 200));
             bar(p, 12, QColor(0, 90, 200));
         }},
        {"DPREVIOUS", [](QPainter &p) { triangle(p, 4, false, QColor(0, 90, 200)); }},
        {"DNEXT", [](QPainter &p) { triangle(p, 12, true, QColor(0, 90, 200)); }},
        {"DINSERT",
         [](QPainter &p) {
             p.setPen(QPen(QColor(0, 140, 0), 3));
             p.drawLine(8, 3, 8, 13);
             p.drawLine(3, 8, 13, 8);
         }},
        {"DUPDATE",
         [](QPainter &p) {
             // A pencil.
             p.setPen(Qt::black);
             p.setBrush(QColor(250, 200, 40));
             p.drawPolygon(QPolygon({QPoint(3, 10), QPoint(11, 2), QPoint(14, 5), QPoint(6, 13)}));
             p.setBrush(Qt::black);
             p.drawPolygon(QPolygon({QPoint(3, 10), QPoint(6, 13), QPoint(2, 14)}));
         }},
        {"DDELETE",
         [](QPainter &p) {
             p.setPen(QPen(QColor(200, 0, 0), 3));
             p.drawLine(3, 8, 13, 8);
         }},
        {"DEXECUTE", [](QPainter &p) { check(p, QColor(0, 150, 0)); }},
        {"DCANCEL", [](QPainter &p) { cross(p, QColor(200, 0, 0)); }},
        {"DEXIT",
         [](QPainter &p) {
             door(p);
             arrow(p, 0, QColor(0, 90, 200));
         }},
    };
    return table;
}

// Glyphs per resource: two (normal, disabled) unless the resource holds one.
int glyphCount(const QString &name)
{
    static const QStringList single = {"BTN_EURO_S", "BTN_WARENGRUPPEN_S", "BTN_BILDER_S", "BTN_GROESSEN_S",
                                       "BTN_HARDCOPY"};
    return single.contains(name) ? 1 : 2;
}

} // namespace

bool HasBitmapResource(const QString &name)
{
    return drawings().contains(name.toUpper());
}

QImage LoadBitmapResource(const QString &name)
{
    const auto it = drawings().constFind(name.toUpper());
    if (it == drawings().cend())
        throw EResNotFound(QStringLiteral("Ressource %1 nicht gefunden").arg(name));
    QImage glyph(Size, Size, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    {
        QPainter p(&glyph);
        p.setRenderHint(QPainter::Antialiasing);
        (*it)(p);
    }
    const int count = glyphCount(name.toUpper());
    QImage strip(Size * count, Size, QImage::Format_RGB32);
    strip.fill(Transparent);
    QPainter p(&strip);
    p.drawImage(0, 0, glyph);
    if (count > 1) {
        // The disabled look: the shape embossed in white and grey.
        QImage shape = glyph;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
                if (qAlpha(glyph.pixel(x, y)) > 96)
                    shape.setPixel(x, y, qGray(glyph.pixel(x, y)) < 200 ? 0xFF808080 : 0xFFFFFFFF);
                else
                    shape.setPixel(x, y, 0);
        p.drawImage(Size, 0, shape);
    }
    return strip;
}

QList<QPixmap> SplitGlyph(const QImage &strip, int numGlyphs)
{
    QList<QPixmap> images;
    if (strip.isNull())
        return images;
    const int count = std::max(numGlyphs, 1);
    const QRgb key = strip.pixel(0, strip.height() - 1);
    QImage transparent = strip.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < transparent.height(); ++y)
        for (int x = 0; x < transparent.width(); ++x)
            if ((transparent.pixel(x, y) & 0xFFFFFF) == (key & 0xFFFFFF))
                transparent.setPixel(x, y, 0);
    const int width = transparent.width() / count;
    for (int i = 0; i < count; ++i)
        images.append(QPixmap::fromImage(transparent.copy(i * width, 0, width, transparent.height())));
    return images;
}
