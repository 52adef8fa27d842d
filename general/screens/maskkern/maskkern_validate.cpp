// TMaskKern: typed reads of the field's value, Validate with the messages 600 to 606 of group "DATABRCH",
// the mask and alphabet check, the instant validation on leaving a field and the exit handling.
#include "general/screens/maskkern/maskkern.h"
#include "general/screens/maskkern/maskkern_p.h"

#include "general/foundation/format.h"
#include "general/foundation/meldungdialog.h"
#include "general/foundation/qorinfo.h"
#include "general/foundation/texthelpers.h"
#include "platform/vcl/system.h"

#include <cmath>

using maskkern_detail::rightTrimmed;

// Message numbers of group "DATABRCH" (fixed: the texts belong to the message resolver).
enum : int {
    MsgNotInListOrInvalid = 600,
    MsgSeveralInList = 601,
    MsgBelowMinimum = 602,
    MsgAboveMaximum = 603,
    MsgRequiredEmpty = 604,
    MsgTooShort = 605,
    MsgBelowZero = 606,
};

static double fractionOf(long double v)
{
    return double(v - std::trunc(v));
}

// The limits of a typed number read: truncated for an integer field.
static void checkNumberLimits(bool integer, long double min, long double max, long double value)
{
    const long double low = integer ? std::trunc(min) : min;
    const long double high = integer ? std::trunc(max) : max;
    if (value < low)
        throw ERangeError(integer ? Format(QStringLiteral("Wert kleiner als Minimum %d"), {qint64(low)})
                                  : Format(QStringLiteral("Wert kleiner als Minimum %f"), {low}));
    if (value > high)
        throw ERangeError(integer ? Format(QStringLiteral("Wert größer als Maximum %d"), {qint64(high)})
                                  : Format(QStringLiteral("Wert größer als Maximum %f"), {high}));
}

bool TMaskKern::valueCountsEmpty(long double value, long double emptyValue) const
{
    return !myPflichtfeld && value == emptyValue;
}

std::int32_t TMaskKern::AsInteger()
{
    if (myFeldTyp != QOR_Integer && myFeldTyp != QOR_Float)
        throw EConvertError(QStringLiteral("Nur Feldtyp QOR_Integer oder QOR_Float kann in Ganzzahl umgeformt werden"));
    const QString text = valueTextOfEdit().trimmed();
    const long double empty = std::trunc(myNumLeerWert);
    long double value = empty;
    if (!text.isEmpty()) {
        if (myFeldTyp == QOR_Integer) {
            int v = 0;
            if (!TryStrToInt(text, v))
                throw EConvertError(Format(QStringLiteral("Umformung von %s in Ganzzahl misslungen"), {text}));
            value = v;
        } else {
            try {
                value = std::nearbyint(StrToFloatAnySep(text));
            } catch (const EConvertError &) {
                throw EConvertError(Format(QStringLiteral("Umformung von %s in Ganzzahl misslungen"), {text}));
            }
        }
    }
    if (!valueCountsEmpty(value, empty))
        checkNumberLimits(myFeldTyp == QOR_Integer, myMin, myMax, value);
    return std::int32_t(value);
}

long double TMaskKern::AsFloat()
{
    if (myFeldTyp != QOR_Integer && myFeldTyp != QOR_Float)
        throw EConvertError(
            QStringLiteral("Nur Feldtyp QOR_Integer oder QOR_Float kann in Dezimalzahl umgeformt werden"));
    const QString text = valueTextOfEdit().trimmed();
    long double value = myNumLeerWert;
    if (!text.isEmpty()) {
        try {
            value = StrToFloatAnySep(text);
        } catch (const EConvertError &) {
            throw EConvertError(Format(QStringLiteral("Umformung von %s in Dezimalzahl misslungen"), {text}));
        }
    }
    if (!valueCountsEmpty(value, myNumLeerWert))
        checkNumberLimits(myFeldTyp == QOR_Integer, myMin, myMax, value);
    return value;
}

TDateTime TMaskKern::AsDate()
{
    if (myFeldTyp != QOR_Datum)
        throw EConvertError(QStringLiteral("Nur Feldtyp QOR_Datum kann in Datum umgeformt werden"));
    const QString text = valueTextOfEdit().trimmed();
    const double empty = std::trunc(double(myNumLeerWert));
    double value = empty;
    if (text.isEmpty()) {
        if (myPflichtfeld)
            throw EConvertError(QStringLiteral("Datum-Pflichtfeld nicht gefüllt"));
    } else {
        try {
            value = StrToDatumDMY(text);
        } catch (const EConvertError &) {
            throw EConvertError(Format(QStringLiteral("Umformung von %s in Datum misslungen"), {text}));
        }
    }
    const double low = std::trunc(double(myMin));
    const double high = std::trunc(double(myMax));
    if (!valueCountsEmpty(value, empty) && (low != 0 || high != 0)) {
        const double today = Date();
        if (value < today + low)
            throw ERangeError(
                Format(QStringLiteral("Wert kleiner als kleinstes Datum %s"), {DatumToStrDMY(10, today + low)}));
        if (value > today + high)
            throw ERangeError(
                Format(QStringLiteral("Wert größer als größtes Datum %s"), {DatumToStrDMY(10, today + high)}));
    }
    return value;
}

// The platform's text-to-time on the first 8 characters: hours, minutes and optional seconds.
static bool textToTime(const QString &text, TDateTime &time)
{
    const QStringList parts = text.left(8).trimmed().split(formatSettings().TimeSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    int values[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    return TryEncodeTime(values[0], values[1], values[2], 0, time);
}

TDateTime TMaskKern::AsTime()
{
    if (myFeldTyp != QOR_Zeit)
        throw EConvertError(QStringLiteral("Nur Feldtyp QOR_Zeit kann in Zeit umgeformt werden"));
    const QString text = valueTextOfEdit().trimmed();
    const double empty = fractionOf(myNumLeerWert);
    double value = empty;
    if (text.isEmpty()) {
        if (myPflichtfeld)
            throw EConvertError(QStringLiteral("Zeit-Pflichtfeld nicht gefüllt"));
    } else if (!textToTime(text, value)) {
        throw EConvertError(Format(QStringLiteral("Umformung von %s in Zeit misslungen"), {text}));
    }
    const double low = fractionOf(myMin);
    const double high = fractionOf(myMax);
    if (!valueCountsEmpty(value, empty) && (low != 0 || high != 0)) {
        if (value < low)
            throw ERangeError(
                Format(QStringLiteral("Wert kleiner als kleinste Zeit %s"), {TimeToStrHundredths(8, low)}));
        if (value > high)
            throw ERangeError(Format(QStringLiteral("Wert größer als größte Zeit %s"), {TimeToStrHundredths(8, high)}));
    }
    return value;
}

QString TMaskKern::feldName()
{
    if (!myFeldBez.trimmed().isEmpty())
        return myFeldBez;
    static const char16_t *const names[] = {u"Eingabefeld Großbuchstaben",
                                            u"Texteingabefeld",
                                            u"Eingabefeld Ziffern",
                                            u"Datum-Feld",
                                            u"Zeit-Feld",
                                            u"Dezimalzahl",
                                            u"Ganzzahl"};
    if (myFeldTyp <= QOR_Integer)
        return QString::fromUtf16(names[myFeldTyp]);
    return m_field.componentName();
}

void TMaskKern::showValidateMessage(int number, const std::optional<QString> &value)
{
    m_field.setActiveControl();
    FormatArgs params{feldName()};
    if (value)
        params.push_back(*value);
    if (GlobalInfo)
        GlobalInfo->ShowMeldungOhneStatus(0, params, m_field.anchorForm(), m_field.anchorWidget(), number,
                                          QStringLiteral("DATABRCH"));
}

bool TMaskKern::Validate(bool checkContent, bool callEvent)
{
    if (!checkContent && !callEvent)
        vcl::showMessage(QStringLiteral("Programmierfehler: 2 false Parameter bei Validate"));
    const bool isCombo = m_field.fieldKind() == MaskField::Kind::MaskCombo;
    const bool dropDownList = isCombo && m_field.comboStyle() == MaskField::ComboStyle::DropDownList;
    auto prepared = [this](const QString &t) {
        return myFeldTyp == QOR_Uppercase ? maskkern_detail::upperCased(t.trimmed()) : t.trimmed();
    };
    if (dropDownList && checkContent) {
        const QString value = prepared(GetText());
        if (!value.isEmpty() || myPflichtfeld) {
            const QStringList items = m_field.comboItems();
            int matches = 0;
            for (int i = 0; i < items.size(); ++i) {
                const QString item = prepared(items[i]);
                int length = m_field.myStringVglLaenge();
                if (length < 1)
                    length = int(std::max(value.size(), item.size()));
                if (PadRightBlank(value, length) == PadRightBlank(item, length)) {
                    m_field.setComboItemIndex(i);
                    ++matches;
                }
            }
            if (matches == 0) {
                showValidateMessage(MsgNotInListOrInvalid, std::nullopt);
                return false;
            }
            if (matches > 1) {
                showValidateMessage(MsgSeveralInList, std::nullopt);
                return false;
            }
        }
    }
    if (checkContent && !(isCombo && !dropDownList)) {
        if (!ValidateEdit())
            return false;
        QString value = rightTrimmed(GetText());
        if (myFeldTyp == QOR_Uppercase)
            value = prepared(value);
        const bool thousands = myNumFlags.contains(mnfThousandSeparator);
        try {
            switch (myFeldTyp) {
            case QOR_Datum: {
                const double empty = std::trunc(double(myNumLeerWert));
                const double date = value.trimmed().isEmpty() ? empty : StrToDatumDMY(value);
                const double low = std::trunc(double(myMin));
                const double high = std::trunc(double(myMax));
                if (!valueCountsEmpty(date, empty) && (low != 0 || high != 0)) {
                    const double today = Date();
                    if (date < today + low) {
                        showValidateMessage(MsgBelowMinimum, DatumToStrDMY(m_field.GetMaxLength(), today + low));
                        return false;
                    }
                    if (date > today + high) {
                        showValidateMessage(MsgAboveMaximum, DatumToStrDMY(m_field.GetMaxLength(), today + high));
                        return false;
                    }
                }
                break;
            }
            case QOR_Zeit: {
                QString t = value.trimmed();
                const QChar sep = formatSettings().TimeSeparator;
                if (!t.contains(sep) && (t.size() == 4 || t.size() == 6 || t.size() == 8)) {
                    for (int at : {2, 5, 8})
                        if (t.size() > at)
                            t.insert(at, sep);
                }
                t.truncate(8);
                const double empty = fractionOf(myNumLeerWert);
                double time = empty;
                if (!t.isEmpty() && !textToTime(t, time))
                    throw EConvertError(t);
                const double low = fractionOf(myMin);
                const double high = fractionOf(myMax);
                if (!valueCountsEmpty(time, empty) && (low != 0 || high != 0)) {
                    if (time < low) {
                        showValidateMessage(MsgBelowMinimum, TimeToStrHundredths(8, low));
                        return false;
                    }
                    if (time > high) {
                        showValidateMessage(MsgAboveMaximum, TimeToStrHundredths(8, high));
                        return false;
                    }
                }
                break;
            }
            case QOR_Float:
            case QOR_Integer: {
                const bool integer = myFeldTyp == QOR_Integer;
                int status = 0;
                QString t = value.trimmed();
                if (!t.isEmpty())
                    t = integer ? IntegerTextPruefen(t, thousands, status) : FloatTextPruefen(t, thousands, status);
                const long double empty = integer ? std::trunc(myNumLeerWert) : myNumLeerWert;
                long double number = empty;
                if (!t.trimmed().isEmpty())
                    number = integer ? (long double)StrToInt(t.trimmed()) : StrToFloatAnySep(t);
                if (valueCountsEmpty(number, empty))
                    break;
                const int decimals = integer ? 0 : myNumNachkomma;
                if (number < myMin) {
                    if (myMin == 0 && !integer)
                        showValidateMessage(MsgBelowZero, std::nullopt);
                    else if (myMin == 0)
                        showValidateMessage(MsgBelowMinimum, QStringLiteral("Null"));
                    else
                        showValidateMessage(MsgBelowMinimum, FloatToStrBlank(myNumLaenge, decimals, myMin).trimmed());
                    return false;
                }
                if (number > myMax) {
                    showValidateMessage(MsgAboveMaximum, FloatToStrBlank(myNumLaenge, decimals, myMax).trimmed());
                    return false;
                }
                break;
            }
            case QOR_Uppercase:
            case QOR_Character:
            case QOR_Ziffern:
                if (myPflichtfeld && value.isEmpty()) {
                    showValidateMessage(MsgRequiredEmpty, std::nullopt);
                    return false;
                }
                if (!value.isEmpty() && value.size() < myStringMindestLaenge) {
                    showValidateMessage(MsgTooShort, QString::number(myStringMindestLaenge));
                    return false;
                }
                break;
            case QOR_Int64:
                break;
            }
        } catch (const EConvertError &) {
            showValidateMessage(MsgNotInListOrInvalid, std::nullopt);
            return false;
        }
    }
    if (!callEvent)
        return true;
    // A field class without the event has nothing that could fail it.
    const bool passed = m_field.callMyValidate().value_or(true);
    if (!passed)
        m_field.setActiveControl();
    return passed;
}

bool TMaskKern::ValidateEdit()
{
    const bool design = designing();
    if (isUniformMask() && !m_expanded[0].isEmpty() && !design) {
        QString text = m_field.GetEditText();
        int bad = -1;
        for (int i = 0; i < text.size(); ++i) {
            QChar c = text[i];
            if (inAlphabet(1, c))
                text[i] = c;
            else if (bad < 0)
                bad = i;
        }
        if (bad >= 0) {
            HinweisDialog(QStringLiteral("Eingabezeichen außerhalb des gültigen Alphabets\n") + m_alphabet[0],
                          QString(), m_field.anchorForm());
            if (m_field.setActiveControl())
                SetCursor(bad);
            return false;
        }
        SetText(text);
    }
    int position = -1;
    if (!MaskCheck(m_field.GetEditText(), position) && !design) {
        QString message = QStringLiteral("Eingabe genügt nicht der Eingabemaske\n") + m_editMask;
        const QString maskPart = m_editMask.left(fieldPartStart(m_editMask));
        for (int n = 1; n <= 3; ++n) {
            if (maskPart.contains(QChar(u'0' + n)) && !m_alphabet[n - 1].isEmpty())
                message += QStringLiteral("\nAlphabet%1: ").arg(n) + m_alphabet[n - 1];
        }
        HinweisDialog(message, QString(), m_field.anchorForm());
        if (m_field.setActiveControl())
            SetCursor(position);
        return false;
    }
    return true;
}

bool TMaskKern::InstantValidate()
{
    QString error;
    const QString value = rightTrimmed(GetText());
    const bool thousands = myNumFlags.contains(mnfThousandSeparator);
    switch (myFeldTyp) {
    case QOR_Integer:
    case QOR_Float: {
        const bool integer = myFeldTyp == QOR_Integer;
        int status = 0;
        const QString t =
            integer ? IntegerTextPruefen(value, thousands, status) : FloatTextPruefen(value, thousands, status);
        const bool beeped = status != 0;
        if (beeped)
            vcl::beep();
        const long double empty = integer ? std::trunc(myNumLeerWert) : myNumLeerWert;
        long double number = empty;
        if (!t.trimmed().isEmpty()) {
            if (integer) {
                int v = 0;
                if (TryStrToInt(t.trimmed(), v))
                    number = v;
                else
                    error = QStringLiteral("Numerisches Feld falsch gefüllt");
            } else {
                try {
                    number = StrToFloatAnySep(t);
                } catch (const EConvertError &) {
                    error = QStringLiteral("Dezimalzahl falsch gefüllt");
                }
            }
        }
        int overflow = 0;
        if (integer) {
            SetText(FormatIntegerText(qint64(number), myNumLaenge, myNumFlags, qint64(empty), overflow));
        } else if (!(myNumNachkomma < 0 && m_editMask.contains(u',') && m_literalsSaved)) {
            TMyNumFlags flags = myNumFlags;
            if (myNumNachkomma < 0) {
                flags.exclude(mnfShowTrailingZeroes);
                flags.exclude(mnfShowTrailingZero);
            }
            SetText(FormatNumberText(myNumLaenge, std::abs(myNumNachkomma), flags, number, myNumLeerWert, overflow));
        }
        if (overflow != 0 && !beeped)
            vcl::beep();
        break;
    }
    case QOR_Datum:
        if (value.trimmed().isEmpty()) {
            error = QStringLiteral("Datum nicht gefüllt");
        } else {
            try {
                SetText(DatumUmformatieren(value, m_field.GetMaxLength()));
            } catch (const Exception &) {
                error = QStringLiteral("Datum falsch gefüllt");
            }
        }
        break;
    case QOR_Zeit:
        if (value.trimmed().isEmpty()) {
            error = QStringLiteral("Zeit nicht gefüllt");
        } else {
            const QString t = normalizeTime(value, m_field.GetMaxLength());
            SetText(t);
            TDateTime time = 0;
            if (!textToTime(t.left(8), time))
                error = QStringLiteral("Zeit falsch gefüllt");
        }
        break;
    default:
        break;
    }
    if (m_field.isInstantValidationOff())
        return true;
    if ((myInstantValidateTyp == SimpleInstValWhenNotBlank || myInstantValidateTyp == TotalInstValWhenNotBlank) &&
        GetText().trimmed().isEmpty())
        return true;
    if (myInstantValidateTyp == NoInstantValidate)
        return true;
    if (!error.isEmpty()) {
        HinweisDialog(error, QString(), m_field.anchorForm(), m_field.anchorWidget());
        m_field.setActiveControl();
        return false;
    }
    if (myInstantValidateTyp == SimpleInstantValidate || myInstantValidateTyp == SimpleInstValWhenNotBlank)
        return Validate(true, false);
    return Validate(true, true);
}

bool TMaskKern::CanExitField(bool force)
{
    return force || InstantValidate();
}

void TMaskKern::DoExitField(bool destroying, bool final)
{
    if (final && m_hasPopupMenu && m_menuItemsCreated) {
        m_menuItems = {};
        m_menuItemsCreated = false;
    }
    if (!destroying && m_savedColor != NoSavedColor) {
        m_field.setFieldColor(m_savedColor);
        m_savedColor = NoSavedColor;
    }
    if (!final)
        return;
    m_field.freeFocusFrame();
    StoreInHistory(false);
    SavePersed();
    if (!destroying && !designing())
        m_field.SetSel(0, 0);
}

bool MaskFieldCanExit(MaskField *field, bool force)
{
    if (!field || !field->maskKern())
        return false;
    return field->maskKern()->CanExitField(force);
}

void MaskFieldExitField(MaskField *field, bool destroying, bool final)
{
    if (field && field->maskKern())
        field->maskKern()->DoExitField(destroying, final);
}
