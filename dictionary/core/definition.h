// The constant description of a record definition: its fields with their constructor arguments and places,
// groups built in a loop (with or without holder objects), the create specification, the foreign-key
// links and the file identity. A definition's source file holds one such description, written as a
// compact table with the builders below; TableFile turns it into the living record set.
//
// Numbers of keys and segments count from 1 ("1.2" = segment 2 of key 1); key k is engine key k - 1.
// Numeric limits, empty and default values are kept as the decimal text of the table, so that they are
// parsed exactly like input.
#pragma once

#include <cstdint>
#include <initializer_list>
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
};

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
    std::uint8_t display = 0; // strings: 0 upper case, 1 any character, 2 digits
    std::uint8_t stringFlags = 0;
    int minLen = 0;
    int maxLen = 0;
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

    FieldDef &key(int k, int s)
    {
        keys.push_back({std::uint8_t(k), std::uint8_t(s)});
        keyClass = true;
        return *this;
    }
    FieldDef &keyField()
    {
        keyClass = true;
        return *this;
    }
    FieldDef &req()
    {
        required = true;
        return *this;
    }
    FieldDef &fixed()
    {
        changeable = false;
        return *this;
    }
    FieldDef &dom(const char *d)
    {
        domain = d;
        return *this;
    }
    FieldDef &flags(std::uint8_t f)
    {
        stringFlags = f;
        return *this;
    }
    FieldDef &len(int lo, int hi)
    {
        minLen = lo;
        maxLen = hi;
        return *this;
    }
    FieldDef &range(const char *lo, const char *hi)
    {
        min = lo;
        max = hi;
        return *this;
    }
    FieldDef &dec(int n)
    {
        decimals = n;
        return *this;
    }
    FieldDef &days(int lo, int hi)
    {
        daysMin = lo;
        daysMax = hi;
        return *this;
    }
    FieldDef &inverted()
    {
        form = 1;
        return *this;
    }
    FieldDef &timeForm(int f)
    {
        form = f;
        return *this;
    }
    // Default, then empty value.
    FieldDef &val(const char *def, const char *emp)
    {
        deflt = def;
        empty = emp;
        return *this;
    }
    FieldDef &unbound()
    {
        bound = false;
        return *this;
    }
    FieldDef &captions(CaptionMode m)
    {
        captionMode = m;
        return *this;
    }
};

// Builders: the arguments every field of the kind has; the rest is chained.
inline FieldDef make(Kind kind, const char *name, const char *caption, int offset, int length, int storage)
{
    FieldDef f;
    f.kind = kind;
    f.name = name;
    f.caption = caption;
    f.offset = std::uint16_t(offset);
    f.length = std::uint16_t(length);
    f.storage = std::uint8_t(storage);
    return f;
}
inline FieldDef Str(const char *name, const char *caption, int offset, int length, int display, int minLen, int maxLen)
{
    FieldDef f = make(Kind::String, name, caption, offset, length, 1);
    f.display = std::uint8_t(display);
    f.minLen = minLen;
    f.maxLen = maxLen;
    return f;
}
inline FieldDef Int(const char *name, const char *caption, int offset, int length, int storage, int digits)
{
    FieldDef f = make(Kind::Integer, name, caption, offset, length, storage);
    f.digits = digits;
    return f;
}
inline FieldDef Int64(const char *name, const char *caption, int offset, int length, int storage, int digits)
{
    FieldDef f = Int(name, caption, offset, length, storage, digits);
    f.kind = Kind::Int64;
    return f;
}
inline FieldDef Flt(const char *name, const char *caption, int offset, int length, int storage, int digits,
                    int decimals)
{
    FieldDef f = Int(name, caption, offset, length, storage, digits);
    f.kind = Kind::Float;
    f.decimals = decimals;
    return f;
}
inline FieldDef Chr(const char *name, const char *caption, int offset, std::initializer_list<const char *> values)
{
    FieldDef f = make(Kind::Char, name, caption, offset, 1, 0);
    f.values = values;
    return f;
}
inline FieldDef Dat(const char *name, const char *caption, int offset, int length, int storage)
{
    return make(Kind::Datum, name, caption, offset, length, storage);
}
inline FieldDef Zeit(const char *name, const char *caption, int offset, int length, int storage, int timeForm)
{
    FieldDef f = make(Kind::Zeit, name, caption, offset, length, storage);
    f.form = timeForm;
    return f;
}
inline FieldDef Pair(const char *name, const char *caption, int offset, int length, int storage, int exponent)
{
    FieldDef f = make(Kind::IntPair, name, caption, offset, length, storage);
    f.form = exponent;
    return f;
}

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

inline GroupDef Loop(int lo, int hi, int stride, FieldDef member)
{
    return {lo, hi, std::uint16_t(stride), nullptr, {std::move(member)}};
}
inline GroupDef Holder(const char *holderClass, int lo, int hi, int stride, std::vector<FieldDef> members)
{
    return {lo, hi, std::uint16_t(stride), holderClass, std::move(members)};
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
// (or "#" and a fixed value).
struct LinkDef
{
    std::vector<const char *> children;
    const char *parent;
    int parentKey; // from 1
};

// A variant part: fields that share one place in the record (bound = false), of which the current value
// of the selector field picks one case. The first case whose kinds hold the value (compared exactly, as
// text without trailing blanks) is moved after the bound fields, its fields in order; no case, no move.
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

// A derived key field: a key field that holds a copy of another field of the record. The copy's value is
// set from the source before every insert and update, its key data (key value, key-set flag and filters)
// before every fill of the key buffer.
struct DerivedKey
{
    const char *source;
    const char *copy;
};

struct Definition
{
    const char *className;
    const char *caption;
    const char *fileName;
    const char *dataGroup;
    const char *internalName;
    const char *codes; // comma text of the transfer codes, "" for none
    const char *postingArea;
    std::uint16_t recordBuffer;
    std::uint16_t keyBuffer;
    std::vector<Item> items;
    CreateSpecDef spec;
    std::vector<LinkDef> links;
    VariantDef variant = {};
    std::vector<DerivedKey> derived = {};
};

} // namespace dictionary
