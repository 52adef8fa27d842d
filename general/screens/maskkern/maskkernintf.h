// The two interfaces between an input field and its input-mask engine: IQVMaskKernSupport, through which the
// engine works on its host's window, and IMaskKernProperties, through which a field's settings are read and
// written (implemented by the engine, forwarded by the hosts). Neither counts references: the host owns its
// engine, and the engine's pointer to the host's support interface does not keep the host alive.
// Also the small types both sides share; the display kind TQORFeldTyp is shared with the record model.
#pragma once

#include "general/foundation/qorfeldtyp.h"
#include "general/foundation/qortyco.h"
#include "platform/vcl/keys.h"

#include <QChar>
#include <QString>

#include <cstdint>

// The insert/overwrite rule of an input field (one byte).
enum TOverwriteInsertToggle : std::uint8_t {
    oitDefault = 0,
    oitAlwaysOverwrite = 1,
    oitAlwaysInsert = 2,
    oitOnEnterOverwrite = 3,
    oitOnEnterInsert = 4,
};

// The check made when an input field is left (one byte).
enum TQORInstantValidateTyp : std::uint8_t {
    NoInstantValidate = 0,
    SimpleInstantValidate = 1,
    TotalInstantValidate = 2,
    SimpleInstValWhenNotBlank = 3,
    TotalInstValWhenNotBlank = 4,
};

// A component's state, a set of 16 bits; bit = the platform's ordinal of the state.
using TComponentState = std::uint16_t;
constexpr TComponentState csLoading = 1u << 0;
constexpr TComponentState csDestroying = 1u << 3;
constexpr TComponentState csDesigning = 1u << 4;

// The callback interface of the host, {3C645E40-2291-11D4-ADA9-009027BF6B58}. Methods in their fixed order.
class IQVMaskKernSupport
{
public:
    virtual TComponentState GetComponentState() = 0;
    virtual QString GetEditText() = 0; // the window text as shown
    virtual void SetEditText(const QString &text) = 0;
    virtual void FocusNextControl() = 0;
    virtual void FocusPrevControl() = 0;
    virtual void GetSel(std::int32_t &start, std::int32_t &stop) = 0;
    virtual void InheritedKeyDown(std::uint16_t &key, vcl::ShiftState shift) = 0;
    virtual void InheritedKeyUp(std::uint16_t &key, vcl::ShiftState shift) = 0;
    virtual void InheritedKeyPress(QChar &key) = 0;
    virtual std::int32_t GetMaxLength() = 0;           // the window's own limit
    virtual void SetMaxLength(std::int32_t value) = 0; // 0 means no limit
    virtual bool CanModify() = 0;
    virtual std::int32_t GetSavedSelStart() = 0;
    virtual void SetSavedSelStart(std::int32_t value) = 0;
    virtual void SaveSelStart() = 0;
    virtual void SetSel(std::int32_t start, std::int32_t stop) = 0; // the caret ends at start
    virtual QString GetText() = 0;                                  // the field's Text (value text)
    virtual void SetText(const QString &text) = 0;
    virtual void InheritedSetText(const QString &text) = 0; // the plain setter, bypassing the engine

protected:
    ~IQVMaskKernSupport() = default;
};

// The settings interface of an input field, {DFE95AE0-250A-11D4-ADA9-009027BF6B58}. Methods in their fixed
// order; the setters of the kind, limits, flags, width, decimals and minimum length run their consistency
// operation (33 to 39) only while the field is being designed.
class IMaskKernProperties
{
public:
    virtual QString GetEditMask() = 0;
    virtual void SetEditMask(const QString &value) = 0;
    virtual QString GetEditMask_Alphabet1() = 0;
    virtual void SetEditMask_Alphabet1(const QString &value) = 0;
    virtual QString GetEditMask_Alphabet2() = 0;
    virtual void SetEditMask_Alphabet2(const QString &value) = 0;
    virtual QString GetEditMask_Alphabet3() = 0;
    virtual void SetEditMask_Alphabet3(const QString &value) = 0;
    virtual std::int32_t GetMaxLength() = 0;
    virtual void SetMaxLength(std::int32_t value) = 0;
    virtual TQORFeldTyp GetmyFeldTyp() = 0;
    virtual void SetmyFeldTyp(TQORFeldTyp value) = 0;
    virtual long double GetmyMin() = 0;
    virtual void SetmyMin(long double value) = 0;
    virtual long double GetmyMax() = 0;
    virtual void SetmyMax(long double value) = 0;
    virtual TMyNumFlags GetmyNumFlags() = 0;
    virtual void SetmyNumFlags(TMyNumFlags value) = 0;
    virtual std::int32_t GetmyNumLaenge() = 0;
    virtual void SetmyNumLaenge(std::int32_t value) = 0;
    virtual long double GetmyNumLeerWert() = 0;
    virtual void SetmyNumLeerWert(long double value) = 0;
    virtual std::int32_t GetmyNumNachkomma() = 0;
    virtual void SetmyNumNachkomma(std::int32_t value) = 0;
    virtual TOverwriteInsertToggle GetMyOverwriteInsertToggle() = 0;
    virtual void SetMyOverwriteInsertToggle(TOverwriteInsertToggle value) = 0;
    virtual std::int32_t GetmyStringMindestLaenge() = 0;
    virtual void SetmyStringMindestLaenge(std::int32_t value) = 0;
    virtual std::int16_t GetOnEnterSelStart() = 0;
    virtual void SetOnEnterSelStart(std::int16_t value) = 0;
    virtual std::int16_t GetOnEnterSelLength() = 0;
    virtual void SetOnEnterSelLength(std::int16_t value) = 0;
    virtual void FeldTypGeaendert() = 0;
    virtual void NumLaengeGeaendert() = 0;
    virtual void NachkommaGeaendert() = 0;
    virtual bool NumFlagsGeaendert(TMyNumFlags oldFlags) = 0;
    virtual void StringMindestLaengeGeaendert() = 0;
    virtual void MinGeaendert() = 0;
    virtual void MaxGeaendert() = 0;

protected:
    ~IMaskKernProperties() = default;
};
