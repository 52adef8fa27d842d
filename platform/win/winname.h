// Names as Windows compares them without regard to case: every UTF-16 unit stands for its upper-case letter, by
// its simple mapping (one unit for one unit), and nothing else is changed: no folding of one letter into two,
// no normalisation, no mapping of letters outside the basic plane (each half of a pair stands for itself).
// So "k.txt" and "K.TXT" are one name, and so are "ı" and "I", "ſ" and "S", "µ" and "μ"; but the Kelvin sign,
// the Ohm sign and "ẞ" are upper case already and are names of their own beside "K", "Ω" and "ß".
//
// Every comparison, hash and lookup of file names without regard to case goes through here, so that two names
// are one file here exactly when they are one file on Windows.
#pragma once

#include <QString>
#include <QStringView>

namespace win {

// The form in which names compare: `name` with every unit upper-cased.
QString nameKey(QStringView name);
// `name` with every unit lower-cased in the same way (a spelling to try, not a form to compare).
QString lowerSpelling(QStringView name);
// Whether `a` and `b` are one name (nameKey(a) == nameKey(b)), without building either.
bool sameName(QStringView a, QStringView b);
// Whether `name` matches the listing wildcard `mask`: "*" any run of units, "?" one unit, the rest compared as
// names are; "*.*" matches every name, also one without a point.
bool matchesWildcard(QStringView name, QStringView mask);

} // namespace win
