/*
 * Each name is mapped one UTF-16 unit at a time, through an ASCII fast path or otherwise QChar's
 * one-unit case mapping. nameKey and lowerSpelling build a mapped copy through one template,
 * sameName compares unit by unit without building anything, and matchesWildcard compares each
 * literal mask unit through sameName.
 */
#include "platform/win/winname.h"

namespace win {

static char16_t upperUnit(char16_t c)
{
    // Below 0x80 only "a" to "z" change, by 0x20: "k" (0x6B) becomes "K" (0x4B).
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? char16_t(c - 0x20) : c;
    // A surrogate has no case of its own; QChar maps it to itself.
    return char16_t(QChar::toUpper(char32_t(c)));
}

static char16_t lowerUnit(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c;
    return char16_t(QChar::toLower(char32_t(c)));
}

// Each unit maps to exactly one unit, so the output is sized to the input before it is filled.
template <char16_t (*Map)(char16_t)> static QString mapped(QStringView name)
{
    QString out(name.size(), Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    for (const QChar c : name)
        *to++ = Map(c.unicode());
    return out;
}

QString nameKey(QStringView name)
{
    return mapped<upperUnit>(name);
}

QString lowerSpelling(QStringView name)
{
    return mapped<lowerUnit>(name);
}

bool sameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        // Equal units are accepted before either is mapped.
        if (x != y && upperUnit(x) != upperUnit(y))
            return false;
    }
    return true;
}

bool matchesWildcard(QStringView name, QStringView mask)
{
    // Checked first because the loop would reject a name without a point.
    if (mask == u"*.*")
        return true;
    // The last "*" seen and where the name stood then: a mismatch after it lets that "*" take one unit more.
    qsizetype n = 0, m = 0, starAt = -1, nameAtStar = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == u'*') {
            starAt = m++;
            nameAtStar = n;
        } else if (m < mask.size() && (mask[m] == u'?' || sameName(mask.mid(m, 1), name.mid(n, 1)))) {
            ++m;
            ++n;
        } else if (starAt >= 0) {
            m = starAt + 1;
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    // Stars left at the end of the mask match the empty rest.
    while (m < mask.size() && mask[m] == u'*')
        ++m;
    return m == mask.size();
}

} // namespace win
