// The constant description of a record definition: its fields with their constructor arguments and places,
// groups built in a loop (with or without holder objects), the create specification, the foreign-key
// links and the file identity. A definition's source file holds one such description, written with the
// builders below, one call per field whose attributes are named (Int("NR", "Nummer", at(4), len(2), ...));
// TableFile (a file) or TableMsg (a message) turns it into the living record set. The source files are
// written by tools/gen_dictionary.py from the domain tables in tools/dictionary/.
//
// Numbers of keys and segments count from 1 ("1.2" = segment 2 of key 1); key k is engine key k - 1.
// Numeric limits, empty and default values are kept as the decimal text of the table, so that they are
// parsed exactly like input.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

namespace dictionary {

enum class Kind : std::uint8_t { Integer, Int64, String, Float, Char, Datum, Zeit, IntPair };

// How a group member's caption is made for index i: "%d" (or "%s") replaced by i, i appended, or unchanged.
enum class CaptionMode : std::uint8_t { Format, Append, Fixed };

struct KeySeg
{
    std::uint8_t key;     // from 1
    std::uint8_t segment; // from 1
    // -1: a bound segment, placed in the key buffer behind the bound segments before it. Else a segment of
    // a variant key, which the variant key puts at this offset of the key buffer (variantKey below).
    std::int16_t keyOffset = -1;
};

// Display kind of a string field.
enum Display : std::uint8_t { Uppercase = 0, Character = 1, Ziffern = 2 };

// A field's description. The builders below start from the values that most fields of a kind have (the
// kind's zero as default and empty value, storage 1 for strings and 0 for characters, one byte for a
// character, display Character, the field length as the longest text) and take the rest as attributes.
struct FieldDef
{
    Kind kind = Kind::String;
    const char *name = "";         // a group member: the name with "{i}" for the index
    const char *caption = nullptr; // nullptr: no caption
    std::uint16_t offset = 0;      // a group member: its offset in the group's first element
    std::uint16_t length = 0;
    std::uint8_t storage = 1;
    bool bound = true;     // false: the place is recorded as not present (a part the definition moves)
    bool keyClass = false; // created as the key-segment variant of its class
    bool required = false;
    bool changeable = true;
    const char *domain = "";
    std::uint8_t display = Character; // strings only
    std::uint8_t stringFlags = 0;
    int minLen = 0;
    int maxLen = -1; // -1: the field's length
    int digits = 0;
    int decimals = 0;
    const char *min = "0";
    const char *max = "0";
    const char *empty = "";
    const char *deflt = "";
    int form = 0; // dates: inverted (1); times: time form; pairs: exponent of the factor
    int daysMin = 0;
    int daysMax = 0;
    std::vector<const char *> values; // characters: the value entries ("J=Ja"); empty = any character
    std::vector<KeySeg> keys;
    CaptionMode captionMode = CaptionMode::Format;

    // The longest text a string field accepts.
    int longestText() const { return maxLen < 0 ? length : maxLen; }
};

// Attributes: each sets one property of the field it is given to, Int("NR", "Nummer", at(4), len(2), ...).
inline auto at(int offset)
{
    return [=](FieldDef &f) { f.offset = std::uint16_t(offset); };
}
inline auto len(int length)
{
    return [=](FieldDef &f) { f.length = std::uint16_t(length); };
}
inline auto store(int code)
{
    return [=](FieldDef &f) { f.storage = std::uint8_t(code); };
}
inline auto display(Display kind)
{
    return [=](FieldDef &f) { f.display = kind; };
}
inline auto flags(int stringFlags)
{
    return [=](FieldDef &f) { f.stringFlags = std::uint8_t(stringFlags); };
}
inline auto minLen(int n)
{
    return [=](FieldDef &f) { f.minLen = n; };
}
inline auto maxLen(int n)
{
    return [=](FieldDef &f) { f.maxLen = n; };
}
inline auto digits(int n)
{
    return [=](FieldDef &f) { f.digits = n; };
}
inline auto decimals(int n)
{
    return [=](FieldDef &f) { f.decimals = n; };
}
inline auto range(const char *lo, const char *hi)
{
    return [=](FieldDef &f) {
        f.min = lo;
        f.max = hi;
    };
}
// Accepted dates as days before (negative) and after today.
inline auto days(int before, int after)
{
    return [=](FieldDef &f) {
        f.daysMin = before;
        f.daysMax = after;
    };
}
inline auto timeForm(int form)
{
    return [=](FieldDef &f) { f.form = form; };
}
// Integer pairs: the pair counts as first * 10^n + second.
inline auto exponent(int n)
{
    return [=](FieldDef &f) { f.form = n; };
}
// The value that clearing sets.
inline auto dflt(const char *value)
{
    return [=](FieldDef &f) { f.deflt = value; };
}
// The value that counts as no value.
inline auto empty(const char *value)
{
    return [=](FieldDef &f) { f.empty = value; };
}
template <class... T> auto values(T... entries)
{
    return [list = std::vector<const char *>{entries...}](FieldDef &f) { f.values = list; };
}
inline auto dom(const char *domain)
{
    return [=](FieldDef &f) { f.domain = domain; };
}
// Segment s of key k (both from 1); the field becomes a key field.
inline auto key(int k, int s)
{
    return [=](FieldDef &f) {
        f.keys.push_back({std::uint8_t(k), std::uint8_t(s)});
        f.keyClass = true;
    };
}
// Segment s of key k (both from 1) that a variant key puts at `offset` of the key buffer when the case
// its kind picks names it; the field becomes a key field.
inline auto keyAt(int k, int s, int offset)
{
    return [=](FieldDef &f) {
        f.keys.push_back({std::uint8_t(k), std::uint8_t(s), std::int16_t(offset)});
        f.keyClass = true;
    };
}
inline auto captions(CaptionMode mode)
{
    return [=](FieldDef &f) { f.captionMode = mode; };
}
inline constexpr auto req = [](FieldDef &f) { f.required = true; };
// Not changeable: a changed value fails update validation.
inline constexpr auto fixed = [](FieldDef &f) { f.changeable = false; };
// A key field that is in no key (it carries search values only).
inline constexpr auto keyField = [](FieldDef &f) { f.keyClass = true; };
inline constexpr auto inverted = [](FieldDef &f) { f.form = 1; };
inline constexpr auto unbound = [](FieldDef &f) { f.bound = false; };

// A field of the kind with its name and caption, then its attributes.
template <class... A> FieldDef field(Kind kind, const char *name, const char *caption, const A &...attrs)
{
    FieldDef f;
    f.kind = kind;
    f.name = name;
    f.caption = caption;
    if (kind == Kind::Char) {
        f.length = 1;
        f.storage = 0;
        f.deflt = f.empty = " ";
    } else if (kind != Kind::String) {
        f.deflt = f.empty = "0";
    }
    (attrs(f), ...);
    return f;
}

// The builder of one kind: Str("NAME", "Caption", at(0), len(3), ...).
template <Kind K> struct Builder
{
    template <class... A> FieldDef operator()(const char *name, const char *caption, const A &...attrs) const
    {
        return field(K, name, caption, attrs...);
    }
};
inline constexpr Builder<Kind::String> Str;
inline constexpr Builder<Kind::Integer> Int;
inline constexpr Builder<Kind::Int64> Int64;
inline constexpr Builder<Kind::Float> Flt;
inline constexpr Builder<Kind::Char> Chr;
inline constexpr Builder<Kind::Datum> Dat;
inline constexpr Builder<Kind::Zeit> Zeit;
inline constexpr Builder<Kind::IntPair> Pair;

// The index range of a group and the bytes from one element to the next.
struct Index
{
    int from;
    int to;
    int stride;
};

// Fields created in a loop over lo..hi, element by element, each element's members in order; member m of
// element i lies at m.offset + stride * (i - lo). With a holder name, one holder object keeps the members
// of each element.
struct GroupDef
{
    int lo;
    int hi;
    std::uint16_t stride;
    const char *holder; // nullptr: a plain loop
    std::vector<FieldDef> members;
};

inline GroupDef Loop(Index index, FieldDef member)
{
    return {index.from, index.to, std::uint16_t(index.stride), nullptr, {std::move(member)}};
}
inline GroupDef Holder(const char *holderClass, Index index, std::vector<FieldDef> members)
{
    return {index.from, index.to, std::uint16_t(index.stride), holderClass, std::move(members)};
}

using Item = std::variant<FieldDef, GroupDef>;

// One 16-byte key block of the create specification.
struct SpecSeg
{
    std::uint8_t key;       // from 1
    std::uint8_t segment;   // from 1
    std::uint16_t position; // from 1
    std::uint16_t length;
    std::uint16_t flags;
    std::uint8_t type;
};

struct CreateSpecDef
{
    std::uint16_t recordLength;
    std::uint16_t pageSize;
    std::uint16_t fileFlags;
    std::uint16_t preallocation;
    std::vector<SpecSeg> segments;
};

// A link in which the definition is the child: per segment of the parent's key, the child field's name
// (or "#" and a fixed value). A number that refers to a key of digit text names it by the digits alone:
// with `digits`, the child's value is looked up in the parent as text of that many digits, zero-filled on
// the left.
struct LinkDef
{
    std::vector<const char *> children;
    const char *parent;
    int parentKey;  // from 1
    int digits = 0; // 0: the child's value as its own text
};

// A variant part: fields that share one place in the record (bound = false), of which the current value
// of the selector field picks one case. The first case whose kinds hold the value (compared exactly, as
// text without trailing blanks) is moved after the bound fields, its fields in order; no case, no move.
// Written, the bytes of the place that the case does not cover (all of them for no case) are zeros.
struct VariantCase
{
    std::vector<const char *> kinds;
    std::vector<const char *> fields;
};

struct VariantDef
{
    const char *selector = nullptr; // nullptr: no variant part
    std::vector<VariantCase> cases;
};

// A variant key: segments of a key that share places of the key buffer, of which the key value of the
// selector field (the value set for the search, not its current value) picks one case. After the bound
// segments, the segments of the first case whose kinds hold that value (compared exactly, as text without
// trailing blanks) are put in their order, in the mode of the fill. A fill of key values (mode 0) writes zeros
// into the bytes of the shared places that the picked case does not cover (all of them for no case), so a key
// built without a prepared buffer is the one the record's own bytes make.
struct VariantKeyCase
{
    std::vector<const char *> kinds;
    std::vector<int> segments; // from 1
};

struct VariantKeyPart
{
    int key; // from 1
    std::vector<VariantKeyCase> cases;
};

struct VariantKeyDef
{
    const char *selector = nullptr; // nullptr: no variant key
    std::vector<VariantKeyPart> keys;
};

// What a derived key field takes from its source before every fill of the key buffer.
enum class Handover : std::uint8_t {
    KeyData,  // key value, key-set flag and filters
    KeyValue, // the key value, or no key value when the source has none; the filters stay
};

// A derived key field: a key field that holds a copy of another field of the record. The copy's value is
// set from the source before every insert and update, its search state (handover) before every fill of the
// key buffer. A text copy may keep only the first `upperPrefix` characters of its source, upper-cased by
// the record code page: then the key value and the range bounds handed over are cut and upper-cased alike,
// and the pattern too with `upperPattern`.
struct DerivedKey
{
    const char *source;
    const char *copy;
    Handover handover = Handover::KeyData;
    int upperPrefix = 0; // 0: the whole value, unchanged
    bool upperPattern = false;
    // The copy takes its source's value also before the fields are validated for an insert, so a required copy
    // of a set source passes.
    bool copyBeforeInsertValidation = false;
};

// A file or a message; a message has no file, data group, key buffer, create specification or links.
struct Definition
{
    const char *className;
    const char *caption;
    const char *fileName = nullptr;
    const char *dataGroup = nullptr;
    const char *internalName;
    const char *codes; // comma text of the transfer codes, "" for none
    const char *postingArea;
    std::uint16_t recordBuffer;
    std::uint16_t keyBuffer = 0;
    std::vector<Item> items;
    CreateSpecDef spec = {};
    std::vector<LinkDef> links = {};
    VariantDef variant = {};
    std::vector<DerivedKey> derived = {};
    VariantKeyDef variantKey = {};
};

} // namespace dictionary
