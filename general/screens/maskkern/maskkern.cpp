// TMaskKern: creation, the mask model, the conversions between edit text and value text, and the setters of
// mask, alphabets, maximum length and the settings that have consistency operations.
#include "general/screens/maskkern/maskkern.h"
#include "general/screens/maskkern/maskkern_p.h"

#include "general/foundation/format.h"
#include "general/foundation/texthelpers.h"
#include "platform/vcl/system.h"

#include <algorithm>
#include <cmath>

QChar maskUpper(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'a' && c <= u'z')
        return QChar(char16_t(c - 32));
    switch (c) {
    case u'ä':
        return QChar(u'Ä');
    case u'ö':
        return QChar(u'Ö');
    case u'ü':
        return QChar(u'Ü');
    default:
        return ch;
    }
}

QChar maskLower(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'A' && c <= u'Z')
        return QChar(char16_t(c + 32));
    switch (c) {
    case u'Ä':
        return QChar(u'ä');
    case u'Ö':
        return QChar(u'ö');
    case u'Ü':
        return QChar(u'ü');
    default:
        return ch;
    }
}

static bool isAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// The start of the field part: the first ";" among the last four characters (that is not escaped), or the
// mask's length when there is none.
int TMaskKern::fieldPartStart(const QString &mask)
{
    for (int i = std::max<int>(0, int(mask.size()) - 4); i < mask.size(); ++i) {
        if (mask[i] != u';')
            continue;
        const bool escaped = i > 0 && mask[i - 1] == u'\\' && !(i > 1 && mask[i - 2] == u'\\');
        if (!escaped)
            return i;
    }
    return int(mask.size());
}

// The text positions of a mask's positions part: offset, character, class (alphabet classes start required).
template <typename Position, typename MaskClass> static std::vector<Position> parsePositions(const QString &mask)
{
    std::vector<Position> positions;
    const int end = TMaskKern::fieldPartStart(mask);
    for (int i = 0; i < end; ++i) {
        const QChar c = mask[i];
        if (c == u'\\') {
            if (i + 1 < end) {
                ++i;
                positions.push_back({i, mask[i], MaskClass::Literal});
            }
            continue;
        }
        if (c == u'>')
            continue;
        if (c == u'<') {
            if (i + 1 < end && mask[i + 1] == u'>')
                ++i;
            continue;
        }
        MaskClass cls = MaskClass::Literal;
        switch (c.unicode()) {
        case u'0':
        case u'L':
        case u'A':
        case u'C':
        case u'1':
        case u'2':
        case u'3':
            cls = MaskClass::Required;
            break;
        case u'9':
        case u'#':
        case u'l':
        case u'a':
        case u'c':
            cls = MaskClass::Optional;
            break;
        case u',':
        case u'.':
        case u'/':
        case u':':
            cls = MaskClass::SeparatorLiteral;
            break;
        default:
            break;
        }
        positions.push_back({i, c, cls});
    }
    return positions;
}

static bool masksSaveLiterals(const QString &mask)
{
    const int len = int(mask.size());
    if (len == 2 || len == 3) {
        const int k = int(mask.left(len - 1).indexOf(u';'));
        return k < 0 || mask[k + 1] != u'0';
    }
    if (len < 4)
        return true;
    int found[2] = {-1, -1};
    int n = 0;
    for (int i = len - 1; i >= len - 4 && n < 2; --i) {
        if (mask[i] == u';')
            found[n++] = i;
    }
    if (n == 0)
        return true;
    const int leftmost = found[n - 1];
    if (leftmost == len - 1)
        return true;
    return mask[leftmost + 1] != u'0';
}

TMaskKern::TMaskKern(MaskField &field) : m_field(field)
{
    if (!designing())
        m_hasHistory = true; // the popup menu lives with the host; its content is built here
    m_hasPopupMenu = !designing();
}

TMaskKern::~TMaskKern()
{
    m_field.freeFocusFrame();
}

bool TMaskKern::designing()
{
    return m_field.GetComponentState() & csDesigning;
}

bool TMaskKern::loading()
{
    return m_field.GetComponentState() & csLoading;
}

// ---------------------------------------------------------------------------------------------------------
// Mask model

void TMaskKern::deriveMask()
{
    m_positions = parsePositions<Position, MaskClass>(m_editMask);
    m_literalsSaved = masksSaveLiterals(m_editMask);
}

bool TMaskKern::isUniformMask() const
{
    if (m_editMask.isEmpty())
        return false;
    const QChar first = m_editMask[0];
    if (!QStringLiteral("01239ACLacl").contains(first))
        return false;
    for (QChar c : m_editMask) {
        if (c == u';')
            break;
        if (c != first)
            return false;
    }
    return true;
}

void TMaskKern::setAlphabet(int index, const QString &value)
{
    m_alphabet[index] = value;
    const FormatSettings &fs = formatSettings();
    QString expanded = value;
    const std::pair<const char16_t *, QString> macros[] = {
        {u"<DP>", QString(fs.DecimalSeparator)},
        {u"<TT>", QString(fs.ThousandSeparator)},
        {u"<DT>", QString(fs.DateSeparator)},
        {u"<ZT>", QString(fs.TimeSeparator)},
        {u"<ZI>", QStringLiteral("0123456789")},
        {u"<GR>", QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")},
        {u"<KL>", QStringLiteral("abcdefghijklmnopqrstuvwxyz")},
    };
    for (const auto &[macro, replacement] : macros) {
        const QString name = QString::fromUtf16(macro);
        const qsizetype at = expanded.indexOf(name);
        if (at >= 0)
            expanded.replace(at, name.size(), replacement);
    }
    if (expanded.trimmed().isEmpty())
        expanded.clear();
    m_expanded[index] = expanded;
}

bool TMaskKern::inAlphabet(int n, QChar &ch) const
{
    const QString &alphabet = m_expanded[n - 1];
    if (alphabet.contains(ch))
        return true;
    const QChar upper = maskUpper(ch);
    if (alphabet.contains(upper)) {
        ch = upper;
        return true;
    }
    const QChar lower = maskLower(ch);
    if (alphabet.contains(lower)) {
        ch = lower;
        return true;
    }
    return false;
}

QChar TMaskKern::separatorChar(QChar maskChar) const
{
    const FormatSettings &fs = formatSettings();
    switch (maskChar.unicode()) {
    case u',':
        return fs.DecimalSeparator;
    case u'.':
        return fs.ThousandSeparator;
    case u'/':
        return fs.DateSeparator;
    default:
        return fs.TimeSeparator;
    }
}

TMaskKern::MaskClass TMaskKern::positionClass(int position) const
{
    const Position &p = m_positions[std::size_t(position)];
    if (p.cls == MaskClass::Required && p.ch >= u'1' && p.ch <= u'3' &&
        m_expanded[p.ch.unicode() - u'1'].contains(u' '))
        return MaskClass::Optional;
    return p.cls;
}

bool TMaskKern::isLiteralPosition(int position) const
{
    if (position < 0 || position >= positionCount())
        return false;
    const MaskClass cls = m_positions[std::size_t(position)].cls;
    return cls == MaskClass::Literal || cls == MaskClass::SeparatorLiteral;
}

bool TMaskKern::isInputPosition(int position) const
{
    if (freeText())
        return position >= 0;
    return position >= 0 && position < positionCount() && !isLiteralPosition(position);
}

int TMaskKern::maskOffset(int position) const
{
    if (position < 0 || position >= positionCount())
        return -1;
    return m_positions[std::size_t(position)].offset;
}

QChar TMaskKern::caseDirective(int offset) const
{
    QChar directive;
    for (int i = 0; i < offset && i < m_editMask.size(); ++i) {
        const QChar c = m_editMask[i];
        if (c == u'\\') {
            ++i;
            continue;
        }
        if (c == u'>') {
            directive = c;
        } else if (c == u'<') {
            if (i + 1 < m_editMask.size() && m_editMask[i + 1] == u'>') {
                directive = QChar();
                ++i;
            } else {
                directive = c;
            }
        }
    }
    return directive;
}

int TMaskKern::inputIndex(int position) const
{
    int n = 0;
    for (int i = 0; i < position && i < positionCount(); ++i) {
        if (!isLiteralPosition(i))
            ++n;
    }
    if (position > positionCount())
        n += position - positionCount();
    return n;
}

int TMaskKern::positionOfInputIndex(int index) const
{
    int n = 0;
    for (int i = 0; i < positionCount(); ++i) {
        if (isLiteralPosition(i))
            continue;
        if (n == index)
            return i;
        ++n;
    }
    return positionCount() + (index - n);
}

QString TMaskKern::FormatMaskText(const QString &raw, QChar blank) const
{
    QString text = raw;
    int i = 0;
    for (const Position &p : m_positions) {
        if (p.cls == MaskClass::Literal)
            text.insert(i, p.ch);
        else if (p.cls == MaskClass::SeparatorLiteral)
            text.insert(i, separatorChar(p.ch));
        else if (text.size() <= i)
            text.append(blank);
        ++i;
    }
    return text;
}

QString TMaskKern::InsertLiterals(const QString &raw) const
{
    const QString text = FormatMaskText(raw, u' ');
    // Without a mask there are no positions to cut to; the text stays as it is.
    return positionCount() > 0 ? text.left(positionCount()) : text;
}

QString TMaskKern::StripLiterals(const QString &text, bool trimmed) const
{
    QString result;
    for (int i = 0; i < text.size(); ++i) {
        if (!isLiteralPosition(i))
            result.append(text[i]);
    }
    if (trimmed) {
        while (!result.isEmpty() && result.back() == u' ')
            result.chop(1);
    }
    return result;
}

static QString padOrCut(const QString &text, int length)
{
    return text.size() >= length ? text.left(length) : text + QString(length - text.size(), u' ');
}

QString TMaskKern::PadInputLiterals(const QString &value, QChar blank) const
{
    if (freeText())
        return value; // nothing to pad to: the value is the text
    QString result;
    int from = 0;
    int previous = -1;
    for (int i = 0; i < positionCount(); ++i) {
        if (!isLiteralPosition(i))
            continue;
        const Position &p = m_positions[std::size_t(i)];
        const QChar literal = p.cls == MaskClass::SeparatorLiteral ? separatorChar(p.ch) : p.ch;
        const int inputs = i - previous - 1;
        const qsizetype found = value.indexOf(literal, from);
        QString sub;
        if (found < 0) {
            sub = value.mid(from);
            from = int(value.size());
        } else {
            sub = value.mid(from, found - from);
            from = int(found) + 1;
        }
        result += padOrCut(sub, inputs) + literal;
        previous = i;
    }
    result += value.mid(from);
    result = padOrCut(result, positionCount());
    for (int i = 0; i < result.size(); ++i) {
        if (isInputPosition(i) && result[i] == u' ')
            result[i] = blank;
    }
    return result;
}

bool TMaskKern::MaskCharOK(QChar &ch, int offset) const
{
    int position = -1;
    for (int i = 0; i < positionCount(); ++i) {
        if (m_positions[std::size_t(i)].offset == offset) {
            position = i;
            break;
        }
    }
    if (position < 0)
        return false;
    const Position &p = m_positions[std::size_t(position)];
    const MaskClass cls = positionClass(position);
    if (cls == MaskClass::Literal) {
        ch = p.ch;
        return true;
    }
    if (cls == MaskClass::SeparatorLiteral) {
        ch = separatorChar(p.ch);
        return true;
    }
    if (cls == MaskClass::Optional && ch == u' ')
        return true;
    const QChar directive = caseDirective(offset);
    auto convert = [&](QChar c) {
        if (directive == u'>')
            return maskUpper(c);
        if (directive == u'<')
            return maskLower(c);
        return c;
    };
    switch (p.ch.unicode()) {
    case u'0':
    case u'9':
        return isAsciiDigit(ch);
    case u'#':
        return isAsciiDigit(ch) || ch == u'+' || ch == u'-';
    case u'L':
    case u'l':
        if (!ch.isLetter())
            return false;
        ch = convert(ch);
        return true;
    case u'A':
    case u'a':
        if (isAsciiDigit(ch))
            return true;
        if (!ch.isLetter())
            return false;
        ch = convert(ch);
        return true;
    case u'C':
    case u'c':
        if (ch.isLetter())
            ch = convert(ch);
        return true;
    default:
        return inAlphabet(p.ch.unicode() - u'0', ch);
    }
}

bool TMaskKern::MaskCheck(const QString &text, int &position) const
{
    for (int i = 0; i < positionCount(); ++i) {
        if (isLiteralPosition(i))
            continue;
        const bool beyond = i >= text.size();
        if (positionClass(i) == MaskClass::Optional && (beyond || text[i] == u' '))
            continue;
        if (beyond) {
            position = i;
            return false;
        }
        QChar ch = text[i];
        if (!MaskCharOK(ch, maskOffset(i))) {
            position = i;
            return false;
        }
    }
    position = -1;
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Mask and length

void TMaskKern::SetEditMask(const QString &value)
{
    QString mask = value;
    if (mask == m_editMask)
        return;
    if (designing() && !loading() && isFixedMaskKind()) {
        const QString fixed = QString(std::max(0, m_field.GetMaxLength()), u'c') + QStringLiteral(";0");
        if (m_editMask == fixed)
            return;
        if (mask != fixed)
            vcl::beep();
        mask = fixed;
    }
    std::int32_t start = 0, stop = 0;
    m_field.GetSel(start, stop);
    const QString raw = StripLiterals(m_field.GetEditText(), true);
    m_editMask = mask;
    deriveMask();
    m_field.SetEditText(FormatMaskText(raw, u' '));
    m_field.SetMaxLength(positionCount());
    if (designing())
        DesignerPreview();
    else if (m_field.hasKeyboardFocus())
        SetCursor(start);
}

void TMaskKern::SetMaxLength(std::int32_t value)
{
    if (loading()) {
        m_field.SetMaxLength(value);
        deriveMask();
        return;
    }
    if (isFixedMaskKind()) {
        const std::int32_t length = EffectiveMaxLength(value);
        m_editMask = QString(length, u'c') + QStringLiteral(";0");
        deriveMask();
        m_field.SetMaxLength(length);
    } else {
        const int n = std::max(0, value);
        int split = fieldPartStart(m_editMask);
        if (split == m_editMask.size() && m_editMask.size() < 4) {
            const qsizetype first = m_editMask.indexOf(u';');
            if (first >= 0)
                split = int(first);
        }
        QString part = m_editMask.left(split);
        QString fieldPart = split < m_editMask.size() ? m_editMask.mid(split) : QStringLiteral(";0");
        auto countOf = [](const QString &p) { return int(parsePositions<Position, MaskClass>(p).size()); };
        if (countOf(part) < n) {
            if (part.size() < n)
                part += QString(n - part.size(), u'c');
        } else {
            while (!part.isEmpty() && countOf(part) > n)
                part.chop(1);
        }
        m_editMask = part + fieldPart;
        deriveMask();
        m_field.SetMaxLength(n);
    }
    if (designing())
        DesignerPreview();
}

// ---------------------------------------------------------------------------------------------------------
// Text conversion

QString TMaskKern::valueTextOfEdit()
{
    QString raw = StripLiterals(m_field.GetEditText(), true);
    if (m_literalsSaved)
        raw = FormatMaskText(raw, u' ');
    return raw;
}

QString TMaskKern::GetText()
{
    const QString raw = valueTextOfEdit();
    if (raw.trimmed().isEmpty())
        return raw;
    const int maxLength = m_field.GetMaxLength();
    const bool thousands = myNumFlags.contains(mnfThousandSeparator);
    int status = 0;
    try {
        switch (myFeldTyp) {
        case QOR_Integer: {
            const std::int32_t v = AsInteger();
            const QString text = FormatIntegerText(v, maxLength, myNumFlags, qint64(v) + 2, status);
            return IntegerTextPruefen(text, thousands, status);
        }
        case QOR_Float: {
            const long double v = AsFloat();
            const QString text = FormatNumberText(maxLength, myNumNachkomma, myNumFlags, v, v + 2, status);
            return FloatTextPruefen(text, thousands, status);
        }
        case QOR_Datum:
            return DatumToStrDMY(maxLength, AsDate());
        case QOR_Zeit:
            return TimeToStrHundredths(maxLength, AsTime());
        default:
            return raw;
        }
    } catch (const Exception &) {
        return raw;
    }
}

void TMaskKern::SetText(const QString &value)
{
    if (designing() && !myNumFlags.contains(mnfShowPreviewInDesigner)) {
        m_field.InheritedSetText(value);
        return;
    }
    QString v = value;
    if (designing() && isTextKind()) {
        const int maxLength = m_field.GetMaxLength();
        QString sample;
        if (myFeldTyp == QOR_Uppercase) {
            sample = maskkern_detail::upperCased(value);
            sample = PadRight(sample, std::max(maxLength, int(sample.size())), u'X');
        } else {
            sample = PadRight(value, std::max(maxLength, int(value.size())), myFeldTyp == QOR_Character ? u'x' : u'1');
        }
        m_field.InheritedSetText(sample);
        v = sample;
    }
    QString text = m_literalsSaved ? PadInputLiterals(v, u' ') : FormatMaskText(v, u' ');
    const int maxLength = m_field.GetMaxLength();
    if (maxLength > 0)
        text = PadRightBlank(text, maxLength);
    text = NormalizeValueText(text, false);
    m_field.SetEditText(text);
    if (!designing() && !loading())
        m_field.SetSel(0, 0);
    if (loading() && isFixedMaskKind())
        m_field.InheritedSetText(value);
}

QString TMaskKern::NormalizeValueText(const QString &text, bool clearWhenZero)
{
    const int maxLength = m_field.GetMaxLength();
    const bool thousands = myNumFlags.contains(mnfThousandSeparator);
    auto padLeft = [maxLength](const QString &t) { return t.size() < maxLength ? PadLeftBlank(t, maxLength) : t; };
    int status = 0;
    switch (myFeldTyp) {
    case QOR_Integer: {
        const QString checked = IntegerTextPruefen(text, thousands, status);
        const qint64 empty = qint64(std::trunc(myNumLeerWert));
        qint64 value = empty;
        int parsed = 0;
        if (!checked.trimmed().isEmpty() && TryStrToInt(checked.trimmed(), parsed))
            value = parsed;
        int overflow = 0;
        const QString result = FormatIntegerText(value, myNumLaenge, myNumFlags, empty, overflow);
        if (clearWhenZero && (overflow != 0 || value == 0))
            return {};
        return padLeft(result);
    }
    case QOR_Float: {
        const QString checked = FloatTextPruefen(text, thousands, status);
        long double value = myNumLeerWert;
        if (!checked.trimmed().isEmpty()) {
            try {
                value = StrToFloatAnySep(checked);
            } catch (const EConvertError &) {
                value = myNumLeerWert;
            }
        }
        int overflow = 0;
        const QString result =
            FormatNumberText(myNumLaenge, std::abs(myNumNachkomma), myNumFlags, value, myNumLeerWert, overflow);
        if (clearWhenZero && (overflow != 0 || value == 0))
            return {};
        return padLeft(result);
    }
    case QOR_Datum: {
        if (text.trimmed().isEmpty()) {
            // Day 0 is no date: an empty date field stays blank instead of showing 30.12.1899.
            const double day = std::trunc(double(myNumLeerWert));
            if (day == 0)
                return clearWhenZero ? QString() : text;
            return DatumToStrDMY(maxLength, day);
        }
        try {
            return DatumUmformatieren(text, maxLength);
        } catch (const Exception &) {
            return text;
        }
    }
    case QOR_Zeit: {
        if (text.trimmed().isEmpty()) {
            const double fraction = double(myNumLeerWert) - std::trunc(double(myNumLeerWert));
            if (fraction == 0 && clearWhenZero)
                return {};
            return TimeToStrHundredths(maxLength, fraction);
        }
        return normalizeTime(text, maxLength);
    }
    default:
        return text;
    }
}

QString TMaskKern::normalizeTime(const QString &text, int length)
{
    const QChar sep = formatSettings().TimeSeparator;
    QString t = text;
    if (!t.contains(sep)) {
        t = t.trimmed();
        if (t.size() < 4)
            t = QString(4 - t.size(), u'0') + t;
        if (t.size() == 5)
            t.truncate(4);
        else if (t.size() == 7)
            t.truncate(6);
        for (int at : {2, 5, 8}) {
            if (t.size() > at)
                t.insert(at, sep);
        }
    }
    if (t.size() > 8 && t[8] != sep)
        t.insert(8, sep);
    int hundredths = 0;
    if (t.size() > 9) {
        bool ok = false;
        const int v = t.mid(9, 2).trimmed().toInt(&ok);
        if (ok && v >= 0)
            hundredths = v;
    }
    const QString result = t.left(8) + sep + QStringLiteral("%1").arg(hundredths, 2, 10, QChar(u'0'));
    return result.left(std::max(length, 0));
}
