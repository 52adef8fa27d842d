// TMaskKern, the input-mask engine behind every input field. The field hands it every key, mouse, clipboard
// and focus event; the engine holds the mask and the behaviour settings, the value history and the content
// of the field's popup menu, and works on the field only through MaskField (IQVMaskKernSupport and the
// rest). It is plain C++ on QString: no widget is touched here.
//
// Invariants:
//  1. The edit text holds one character per text position of the mask; empty input positions hold a space.
//     Characters move as input characters: across literals, never onto them; what is pushed beyond the last
//     position is lost. A field without mask positions holds free text of any length instead.
//  2. The position count, the literals-saved flag and the position table follow the mask; they are derived
//     again whenever the mask or the maximum length changes.
//  3. Refused input beeps and changes nothing; nothing raises while the user types. Only the typed reads
//     (AsInteger, AsFloat, AsDate, AsTime) raise, and Validate turns their conversion errors into messages.
//  4. The history holds at most 20 distinct entries after each store, oldest first.
#pragma once

#include "general/foundation/datetime.h"
#include "general/foundation/exception.h"
#include "general/screens/maskkern/maskfield.h"
#include "general/screens/maskkern/maskkernintf.h"
#include "general/screens/maskkern/persed.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The behaviours of an input field that the user may not change (16-bit set, bit = ordinal).
enum TMyProhibitUserChangeFlag : std::uint8_t {
    pucUpdateInsertToggleBehavior,
    pucHistoryBehavior,
    pucUpDownBehavior,
    pucMouseScrollBehavior,
    pucAutoCompleteBehavior,
    pucFirstLetterCapBehavior,
    pucKommaSpecialBehavior,
    pucNumPlusSpecialBehavior,
    pucNumMinusSpecialBehavior,
    pucCalendarCalculatorBehavior,
};
using TMyProhibitUserChangeFlags = std::uint16_t;
constexpr TMyProhibitUserChangeFlags pucBit(TMyProhibitUserChangeFlag f)
{
    return TMyProhibitUserChangeFlags(1u << f);
}

// One entry of the engine's popup menu; the host shows the visible ones in order.
struct MaskMenuItem
{
    QString caption;  // "-" for a separator
    QString shortCut; // the shortcut text shown beside the caption ("F2"), not a live shortcut
    bool visible = true;
    bool enabled = true;
    int tag = 0; // history items: the history index shown
};

class TMaskKern : public IMaskKernProperties
{
public:
    // The classes of mask characters.
    enum class MaskClass : std::uint8_t {
        Literal,
        SeparatorLiteral,
        Required,
        Optional,
    };
    static constexpr int MenuItemCount = 33;
    static constexpr int MaxHistory = 20;
    static constexpr std::uint32_t NoSavedColor = 0x1FFFFFFF;
    static constexpr int NotBrowsing = 1001;

    // Asks the field for its component state, so the field must be able to answer when it creates the engine.
    explicit TMaskKern(MaskField &field);
    virtual ~TMaskKern();
    TMaskKern(const TMaskKern &) = delete;
    TMaskKern &operator=(const TMaskKern &) = delete;

    // IMaskKernProperties.
    QString GetEditMask() override { return m_editMask; }
    void SetEditMask(const QString &value) override;
    QString GetEditMask_Alphabet1() override { return m_alphabet[0]; }
    void SetEditMask_Alphabet1(const QString &value) override { setAlphabet(0, value); }
    QString GetEditMask_Alphabet2() override { return m_alphabet[1]; }
    void SetEditMask_Alphabet2(const QString &value) override { setAlphabet(1, value); }
    QString GetEditMask_Alphabet3() override { return m_alphabet[2]; }
    void SetEditMask_Alphabet3(const QString &value) override { setAlphabet(2, value); }
    std::int32_t GetMaxLength() override { return m_field.GetMaxLength(); }
    void SetMaxLength(std::int32_t value) override;
    TQORFeldTyp GetmyFeldTyp() override { return myFeldTyp; }
    void SetmyFeldTyp(TQORFeldTyp value) override;
    long double GetmyMin() override { return myMin; }
    void SetmyMin(long double value) override;
    long double GetmyMax() override { return myMax; }
    void SetmyMax(long double value) override;
    TMyNumFlags GetmyNumFlags() override { return myNumFlags; }
    void SetmyNumFlags(TMyNumFlags value) override;
    std::int32_t GetmyNumLaenge() override { return myNumLaenge; }
    void SetmyNumLaenge(std::int32_t value) override;
    long double GetmyNumLeerWert() override { return myNumLeerWert; }
    void SetmyNumLeerWert(long double value) override { myNumLeerWert = value; }
    std::int32_t GetmyNumNachkomma() override { return myNumNachkomma; }
    void SetmyNumNachkomma(std::int32_t value) override;
    TOverwriteInsertToggle GetMyOverwriteInsertToggle() override { return MyOverwriteInsertToggle; }
    void SetMyOverwriteInsertToggle(TOverwriteInsertToggle value) override { MyOverwriteInsertToggle = value; }
    std::int32_t GetmyStringMindestLaenge() override { return myStringMindestLaenge; }
    void SetmyStringMindestLaenge(std::int32_t value) override;
    std::int16_t GetOnEnterSelStart() override { return OnEnterSelStart; }
    void SetOnEnterSelStart(std::int16_t value) override { OnEnterSelStart = value; }
    std::int16_t GetOnEnterSelLength() override { return OnEnterSelLength; }
    void SetOnEnterSelLength(std::int16_t value) override { OnEnterSelLength = value; }
    void FeldTypGeaendert() override;
    void NumLaengeGeaendert() override;
    void NachkommaGeaendert() override;
    bool NumFlagsGeaendert(TMyNumFlags oldFlags) override;
    void StringMindestLaengeGeaendert() override;
    void MinGeaendert() override;
    void MaxGeaendert() override;

    // The field's settings. The accessors above are the published way to them; the engine's own operations
    // and the tests use them directly, without the design-time consistency operations.
    TQORFeldTyp myFeldTyp = DefaultFeldTyp;
    std::int32_t myNumNachkomma = 0; // a negative value blanks the trailing zeros
    TMyNumFlags myNumFlags{mnfShowTrailingZeroes, mnfShowTrailingZero, mnfShowPreviewInDesigner};
    long double myNumLeerWert = 0; // the value that an empty field stands for
    long double myMin = 0;         // limits; day offsets from today for dates, day fractions for times
    long double myMax = 0;
    std::int32_t myNumLaenge = 0;
    std::int32_t myStringMindestLaenge = 0;
    TOverwriteInsertToggle MyOverwriteInsertToggle = oitDefault;
    std::int16_t OnEnterSelStart = -1; // -1: the default rule on entering
    std::int16_t OnEnterSelLength = -1;
    TQORInstantValidateTyp myInstantValidateTyp = NoInstantValidate;
    QString myMenuEintragF2Spezial = QStringLiteral("Eingabe&hilfe");
    std::function<void(MaskField &sender)> OnF2Spezial;
    bool myPflichtfeld = false;
    TMyProhibitUserChangeFlags MyProhibitUserChangeFlags = 0;
    bool myAutoExit = true;
    bool FocusHighLight = true;
    QString myFeldBez;

    // Mask model and text conversion.
    int positionCount() const { return int(m_positions.size()); }
    // Without a mask (empty, or a field part only) the field holds free text: every position is an input
    // position and the text is as long as the user makes it (up to the window's maximum length, if any).
    bool freeText() const { return m_positions.empty(); }
    bool literalsSaved() const { return m_literalsSaved; }
    bool isUniformMask() const;
    QString expandedAlphabet(int n) const { return m_expanded[n - 1]; }
    bool isLiteralPosition(int position) const;
    bool isInputPosition(int position) const;
    MaskClass positionClass(int position) const;
    int maskOffset(int position) const;        // -1 outside the mask
    QChar caseDirective(int maskOffset) const; // '>', '<' or none
    int inputIndex(int position) const;        // input positions before `position`
    int positionOfInputIndex(int index) const; // the text position of an input index
    QString FormatMaskText(const QString &raw, QChar blank) const;
    QString InsertLiterals(const QString &raw) const;
    QString StripLiterals(const QString &text, bool trimmed = false) const;
    QString PadInputLiterals(const QString &value, QChar blank) const;
    bool MaskCharOK(QChar &ch, int maskOffset) const;
    bool MaskCheck(const QString &text, int &position) const;
    // The alphabet rule with its case fallback; `ch` becomes the form found.
    bool inAlphabet(int n, QChar &ch) const;

    QString GetText();
    void SetText(const QString &value);
    QString NormalizeValueText(const QString &text, bool clearWhenZero);
    static QString normalizeTime(const QString &text, int length);

    // Caret, editing and clipboard.
    bool insertMode() const { return m_insertMode; }
    void setInsertMode(bool on) { m_insertMode = on; }
    QChar selectionDirection() const { return m_direction; }
    void SetSelection(int a, int b);
    void SetSelectionPlain(int a, int b);
    void SetBackwardSelection(int a, int b, bool insertRule = false);
    void GetSelection(int &start, int &end);
    void SetCursor(int position);
    void CheckCursor();
    void SelectAll();
    bool InsertChar(QChar ch);
    int DeleteKeys(std::uint16_t key, vcl::ShiftState shift, bool notify);
    int InsertKey(vcl::ShiftState shift, bool notify);
    void ArrowKeys(std::uint16_t key, vcl::ShiftState shift);
    void HomeEnd(std::uint16_t key, vcl::ShiftState shift);
    void WordJump(bool right);
    bool CutCopy(bool cut);
    void Paste();
    bool CanPasteText(const std::optional<QString> &text = std::nullopt);
    void TextChanged();
    // Mouse and clipboard messages; `time` is the message time in ms.
    void HandleMessage(MaskField::MouseMessage message, int x, int y, std::uint32_t time);
    void RightButtonUp();

    // Keyboard, behaviours and entering.
    void KeyDown(std::uint16_t &key, vcl::ShiftState shift);
    void KeyUp(std::uint16_t &key, vcl::ShiftState shift);
    void KeyPress(QChar &key);
    void ProcessChar(QChar ch);
    bool FilterKey(QChar &ch);
    void CheckAutoExit();
    void CountUpDown(bool up);
    void DoEnterField();
    void FitComboLength();
    void ApplyEnterSelection();

    // Typed values, validation and leaving.
    std::int32_t AsInteger();
    long double AsFloat();
    TDateTime AsDate();
    TDateTime AsTime();
    bool Validate(bool checkContent, bool callEvent);
    virtual bool ValidateEdit();
    bool InstantValidate();
    bool CanExitField(bool force);
    void DoExitField(bool destroying, bool final);
    QString feldName();

    // History, popup menu and persisted settings.
    const QStringList &history() const { return m_history; }
    bool hasHistory() const { return m_hasHistory; }
    int historyIndex() const { return m_historyIndex; }
    bool isBrowsingHistory() const { return m_historyBrowsing; }
    bool settingsDirty() const { return m_settingsDirty; }
    bool StoreInHistory(bool onlyIfNew);
    void BrowseHistory(bool up);
    void RemoveBrowsedEntry();
    int FindHistoryEntry(const QString &text) const;
    QString historyCompletion(const QString &text) const;
    void BuildPopupMenu();
    void PopupItemClick(int item);
    bool popupItemsCreated() const { return m_menuItemsCreated; }
    const std::array<MaskMenuItem, MenuItemCount> &menuItems() const { return m_menuItems; }
    void OpenPopupMenu();
    QString PersedKey();
    void LoadPersed();
    void SavePersed();
    void CopySettingsFrom(TMaskKern &other);
    void PropagateToSiblings();
    // The flags and the insert/overwrite rule as designed: as they were before the field was first entered
    // (until then, the current ones).
    TMyNumFlags designedFlags() const { return m_designedSaved ? m_designedFlags : myNumFlags; }
    TOverwriteInsertToggle designedToggle() const
    {
        return m_designedSaved ? m_designedToggle : MyOverwriteInsertToggle;
    }

    // Settings rules.
    std::int32_t IntegerDisplayLength() const;
    std::int32_t FloatDisplayLength() const;
    std::int32_t EffectiveMaxLength(std::int32_t requested);
    void DesignerPreview();

    MaskField &field() { return m_field; }
    // The start of a mask's field part (its first ";" among the last four characters), else its length.
    static int fieldPartStart(const QString &mask);

private:
    struct Position
    {
        int offset; // offset in the mask
        QChar ch;   // the mask character
        MaskClass cls;
    };

    bool designing();
    bool loading();
    bool isTextKind() const { return myFeldTyp <= QOR_Ziffern; }
    bool isFixedMaskKind() const { return myFeldTyp >= QOR_Datum && myFeldTyp <= QOR_Integer; }
    void deriveMask();
    void setAlphabet(int index, const QString &value);
    QChar separatorChar(QChar maskChar) const;
    QString valueTextOfEdit();
    bool valueCountsEmpty(long double value, long double emptyValue) const;
    void showValidateMessage(int number, const std::optional<QString> &value);
    void afterConsistency();

    // Position helpers. The positions the caret moves over: the mask's, or the free text's.
    int editCount() const;
    int nextEditPos(int p) const;
    int prevEditPos(int p) const;
    int firstEditPos() const { return nextEditPos(0); }
    int lastEditPos() const { return prevEditPos(editCount() - 1); }
    bool isFilled(const QString &text, int p) const;
    int lastFilledUpTo(const QString &text, int p) const;
    int nextFilled(const QString &text, int p) const;
    int endPosition(bool stay, bool *room = nullptr);
    void cursorIncrement(int p, int n);
    void cursorDecrement(int p);
    bool refusesLiteralStart(int &s, int &e);

    bool commaHandling();
    void autoComplete();

    MaskField &m_field;
    int m_mouseDownX = 0;
    std::uint32_t m_mouseDownTime = 0;
    int m_releaseSelStart = 0;
    int m_releaseSelEnd = 0;
    bool m_numPlusConsumed = false;
    bool m_numMinusConsumed = false;
    bool m_settingCursor = false;
    bool m_settingsDirty = true;
    bool m_hasHistory = false;
    QStringList m_history;
    int m_historyIndex = NotBrowsing;
    bool m_historyEntryDeleted = false;
    bool m_historyBrowsing = false;
    bool m_designedSaved = false;
    TMyNumFlags m_designedFlags;

    TOverwriteInsertToggle m_designedToggle = oitDefault;
    int m_selectionLength = 0;
    QString m_editMask;
    QString m_alphabet[3];
    QString m_expanded[3];
    QChar m_direction = u'?';
    std::vector<Position> m_positions;
    std::uint32_t m_savedColor = NoSavedColor;
    bool m_enterSelectionPending = false;
    bool m_mouseButtonDown = false;
    bool m_insertMode = true;
    bool m_hasPopupMenu = false;
    bool m_menuItemsCreated = false;
    std::array<MaskMenuItem, MenuItemCount> m_menuItems;
    bool m_literalsSaved = true;
};

// Upper and lower case by the system's character rules: a to z and the umlauts ä, ö, ü (Windows-1252).
QChar maskUpper(QChar ch);
QChar maskLower(QChar ch);

// The exit helpers of the base form and other callers; false/nothing for a field without engine.
bool MaskFieldCanExit(MaskField *field, bool force);
void MaskFieldExitField(MaskField *field, bool destroying, bool final);
