// TMaskKern: the settings rules of an input field: display lengths of numbers, the effective maximum length
// of number, date and time fields, the consistency operations that run after a setting changed while a
// screen is designed, and the designer's sample text.
#include "general/screens/maskkern/maskkern.h"

#include "general/foundation/texthelpers.h"
#include "platform/vcl/system.h"

#include <algorithm>
#include <cmath>

std::int32_t TMaskKern::IntegerDisplayLength() const
{
    const long double m = std::max(std::fabs(myMin), std::fabs(myMax));
    int digits = 1;
    if (m >= 1) {
        // Counted on the integer part, so that exact powers of ten do not depend on log10's rounding.
        for (long double v = std::trunc(m); v >= 10; v = std::trunc(v / 10))
            ++digits;
    } else if (m > 0) {
        digits = int(std::trunc(std::log10(m))) + 1;
    }
    if (myNumFlags.contains(mnfThousandSeparator)) {
        if (digits > 9)
            ++digits;
        if (digits > 6)
            ++digits;
        if (digits > 3)
            ++digits;
    }
    if (myMin < 0 || myNumFlags.contains(mnfAlwaysSign))
        ++digits;
    return digits;
}

std::int32_t TMaskKern::FloatDisplayLength() const
{
    return IntegerDisplayLength() + std::abs(myNumNachkomma) + (myNumNachkomma != 0 ? 1 : 0);
}

std::int32_t TMaskKern::EffectiveMaxLength(std::int32_t requested)
{
    switch (myFeldTyp) {
    case QOR_Datum:
        return requested > 9 ? 10 : 8;
    case QOR_Zeit:
        if (requested <= 6)
            return 5;
        return requested > 9 ? 11 : 8;
    case QOR_Float:
    case QOR_Integer: {
        const std::int32_t display =
            std::max(1, myFeldTyp == QOR_Float ? FloatDisplayLength() : IntegerDisplayLength());
        if (myNumLaenge < display)
            myNumLaenge = display;
        return std::max({requested, myNumLaenge, display, 1});
    }
    default:
        return requested;
    }
}

void TMaskKern::afterConsistency()
{
    SetMaxLength(m_field.GetMaxLength());
}

void TMaskKern::SetmyFeldTyp(TQORFeldTyp value)
{
    myFeldTyp = value;
    if (designing() && !loading())
        FeldTypGeaendert();
}

void TMaskKern::SetmyMin(long double value)
{
    myMin = value;
    if (designing() && !loading())
        MinGeaendert();
}

void TMaskKern::SetmyMax(long double value)
{
    myMax = value;
    if (designing() && !loading())
        MaxGeaendert();
}

void TMaskKern::SetmyNumFlags(TMyNumFlags value)
{
    const TMyNumFlags old = myNumFlags;
    myNumFlags = value;
    if (designing() && !loading())
        NumFlagsGeaendert(old);
}

void TMaskKern::SetmyNumLaenge(std::int32_t value)
{
    myNumLaenge = value;
    if (designing() && !loading())
        NumLaengeGeaendert();
}

void TMaskKern::SetmyNumNachkomma(std::int32_t value)
{
    myNumNachkomma = value;
    if (designing() && !loading())
        NachkommaGeaendert();
}

void TMaskKern::SetmyStringMindestLaenge(std::int32_t value)
{
    myStringMindestLaenge = value;
    if (designing() && !loading())
        StringMindestLaengeGeaendert();
}

void TMaskKern::FeldTypGeaendert()
{
    switch (myFeldTyp) {
    case QOR_Uppercase:
    case QOR_Character:
    case QOR_Ziffern:
        myNumLaenge = 0;
        myNumNachkomma = 0;
        myMin = 0;
        myMax = 0;
        break;
    case QOR_Datum:
        myNumLaenge = 0;
        myNumNachkomma = 0;
        myStringMindestLaenge = 0;
        break;
    case QOR_Zeit:
        myNumLaenge = 0;
        myNumNachkomma = 0;
        myMin = 0;
        myMax = 0;
        myStringMindestLaenge = 0;
        break;
    case QOR_Float:
        myStringMindestLaenge = 0;
        myNumLaenge = FloatDisplayLength();
        break;
    case QOR_Integer:
        myNumNachkomma = 0;
        myStringMindestLaenge = 0;
        myNumLaenge = IntegerDisplayLength();
        break;
    case QOR_Int64:
        break;
    }
    afterConsistency();
}

void TMaskKern::NumLaengeGeaendert()
{
    if (myNumLaenge > 0) {
        myStringMindestLaenge = 0;
        if (myFeldTyp < QOR_Float)
            myFeldTyp = myNumNachkomma == 0 ? QOR_Integer : QOR_Float;
        myNumLaenge = myFeldTyp == QOR_Integer ? IntegerDisplayLength() : FloatDisplayLength();
    } else {
        myNumNachkomma = 0;
        myMin = 0;
        myMax = 0;
        if (myFeldTyp == QOR_Float || myFeldTyp == QOR_Integer)
            myFeldTyp = QOR_Character;
    }
    afterConsistency();
}

void TMaskKern::NachkommaGeaendert()
{
    if (myNumNachkomma != 0) {
        myStringMindestLaenge = 0;
        if (myFeldTyp <= QOR_Zeit || myFeldTyp == QOR_Integer)
            myFeldTyp = QOR_Float;
        myNumLaenge = FloatDisplayLength();
    }
    afterConsistency();
}

void TMaskKern::StringMindestLaengeGeaendert()
{
    if (myStringMindestLaenge > 0) {
        myNumLaenge = 0;
        myNumNachkomma = 0;
        myMin = 0;
        myMax = 0;
        if (myFeldTyp >= QOR_Datum && myFeldTyp <= QOR_Integer)
            myFeldTyp = QOR_Character;
    }
    afterConsistency();
}

static void limitChanged(TMaskKern &kern, long double value)
{
    if (value == 0)
        return;
    kern.myStringMindestLaenge = 0;
    if (kern.myFeldTyp <= QOR_Ziffern)
        kern.myFeldTyp = kern.myNumNachkomma == 0 ? QOR_Integer : QOR_Float;
    if (kern.myFeldTyp == QOR_Float)
        kern.myNumLaenge = kern.FloatDisplayLength();
    else if (kern.myFeldTyp == QOR_Integer)
        kern.myNumLaenge = kern.IntegerDisplayLength();
}

void TMaskKern::MinGeaendert()
{
    limitChanged(*this, myMin);
    afterConsistency();
}

void TMaskKern::MaxGeaendert()
{
    limitChanged(*this, myMax);
    afterConsistency();
}

bool TMaskKern::NumFlagsGeaendert(TMyNumFlags oldFlags)
{
    const TMyNumFlags removed = oldFlags - myNumFlags;
    const TMyNumFlags added = myNumFlags - oldFlags;
    if (removed.isEmpty() && added.isEmpty())
        return false;
    const bool removal = !removed.isEmpty();
    const TMyNumFlags change = removal ? removed : added;
    auto wasAdded = [&](TMyNumFlag f) { return !removal && change == TMyNumFlags{f}; };
    auto wasRemoved = [&](TMyNumFlag f) { return removal && change == TMyNumFlags{f}; };
    TMyNumFlags &f = myNumFlags;
    if (wasAdded(mnfZeroWithPlus))
        f.include(mnfAlwaysSign);
    if (wasRemoved(mnfAlwaysSign))
        f.exclude(mnfZeroWithPlus);
    if (wasAdded(mnfSignOutermost))
        f.exclude(mnfSignOutermostPadded);
    if (wasAdded(mnfSignOutermostPadded))
        f.exclude(mnfSignOutermost);
    if (wasAdded(mnfZeroWithPlus))
        f.include(mnfShowWhenZero);
    if (wasRemoved(mnfShowWhenZero))
        f.exclude(mnfZeroWithPlus);
    if (wasAdded(mnfUpDownIncDec))
        f.exclude(mnfUpDownHistory);
    if (wasAdded(mnfUpDownHistory)) {
        f.exclude(mnfUpDownIncDec);
        f.exclude(mnfNoHistory);
    }
    if (wasAdded(mnfMouseIncDec))
        f.exclude(mnfMouseHistory);
    if (wasAdded(mnfMouseHistory)) {
        f.exclude(mnfMouseIncDec);
        f.exclude(mnfNoHistory);
    }
    if (wasAdded(mnfNoHistory)) {
        f.exclude(mnfUpDownHistory);
        f.exclude(mnfMouseHistory);
        f.include(mnfNoPersistentHistory);
    }
    if (wasAdded(mnfAutoComplete) && m_field.fieldKind() == MaskField::Kind::MaskEdit)
        f.exclude(mnfNoHistory);
    if (myFeldTyp == QOR_Float)
        myNumLaenge = FloatDisplayLength();
    else if (myFeldTyp == QOR_Integer)
        myNumLaenge = IntegerDisplayLength();
    afterConsistency();
    return true;
}

void TMaskKern::DesignerPreview()
{
    if (!designing() || !myNumFlags.contains(mnfShowPreviewInDesigner))
        return;
    const int maxLength = m_field.GetMaxLength();
    if (isTextKind()) {
        const int n = m_literalsSaved ? positionCount() : inputIndex(positionCount());
        const QChar fill = myFeldTyp == QOR_Uppercase ? u'X' : myFeldTyp == QOR_Character ? u'x' : u'1';
        m_field.InheritedSetText(PadRight(m_field.GetEditText(), n, fill));
        return;
    }
    if (myFeldTyp == QOR_Int64)
        return;
    try {
        if (myMin > myMax)
            std::swap(myMin, myMax);
        const long double m = std::max(std::fabs(myMin), std::fabs(myMax));
        int status = 0;
        QString sample;
        switch (myFeldTyp) {
        case QOR_Datum:
            sample = DatumToStrDMY(maxLength, Date() + std::trunc(double(myMin)));
            break;
        case QOR_Zeit:
            sample = TimeToStrHundredths(maxLength, Time());
            break;
        case QOR_Float: {
            const long double v = (m - 1 + 0.1234567L) * (myMin < 0 ? -1 : 1);
            sample = FormatNumberText(maxLength, myNumNachkomma, myNumFlags, v, myNumLeerWert, status);
            break;
        }
        default: {
            const long double v = std::trunc(m) * (myMin < 0 ? -1 : 1);
            sample = FormatNumberText(maxLength, 0, myNumFlags, v, myNumLeerWert, status);
            break;
        }
        }
        m_field.InheritedSetText(sample);
    } catch (const Exception &) {
        vcl::beep();
    }
}
