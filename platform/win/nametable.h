// The places of a folder's names by the hashes of their keys: in memory, or where memory may not take them, in a
// file of slots that all tables share. Internal to the folder index (folderindex.cpp).
#pragma once

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace win {

// Where the tables keep what memory may not take: regions of one unnamed file, made where the name log makes its
// files (namelog.h), each region a power of two of slots. A region given back serves the next one of its size.
class SlotFile
{
public:
    SlotFile() = default;
    ~SlotFile() { clear(); }
    SlotFile(const SlotFile &) = delete;
    SlotFile &operator=(const SlotFile &) = delete;

    // A region of `count` slots (a power of two) holding `slots`; nothing where no file takes them. `folder` is
    // where the file may lie when none can among the temporary files; each place is tried once.
    std::optional<std::uint64_t> store(const quint64 *slots, std::size_t count, const char *folder);
    void release(std::uint64_t region, std::size_t count);
    // Slots `first` to `first + count` of `region`; false where the file does not give them back, or take them.
    [[nodiscard]] bool read(std::uint64_t region, std::size_t first, quint64 *into, std::size_t count) const;
    [[nodiscard]] bool write(std::uint64_t region, std::size_t first, const quint64 *from, std::size_t count);
    // What the regions given back take of memory until they serve again.
    std::size_t memoryBytes() const;
    // Gives back every region, and closes the file.
    void clear();
    // The folder, opened as a path only, that the file lies in where it could not among the temporary files; -1
    // where there is none.
    int folderHeld() const { return m_folder; }

private:
    int m_fd = -1;
    int m_folder = -1;
    int m_tried = 0;
    std::uint64_t m_end = 0;
    std::vector<std::vector<std::uint64_t>> m_free; // regions given back, by the power of two of their slots
    std::size_t m_freeBytes = 0;                    // what the lists of regions given back take
};

// Open addressing with linear probing, in parts chosen by the hash, each of which grows on its own, so that the
// table never takes twice its size while it grows: one part while the folder is small, 64 beyond. A slot of eight
// bytes holds the top 26 bits of the hash (its tag) and the place + 1 (0 marks an empty slot); a tag shared by
// chance costs a look at the name, never a wrong answer. A part lies in memory or in a region of the slot file;
// a question about a part in the file reads the slots from the tag's home to the first empty one.
class NameTable
{
public:
    static constexpr int TagBits = 26;
    static constexpr int PlaceBits = 64 - TagBits;
    // Where the places end.
    static constexpr quint64 Places = (quint64(1) << PlaceBits) - 1;

    static quint32 tagOf(quint64 hash) { return quint32(hash >> PlaceBits); }

    explicit NameTable(SlotFile &file) : m_file(&file) {}
    ~NameTable() { releaseAll(); }
    NameTable(const NameTable &) = delete;
    NameTable &operator=(const NameTable &) = delete;

    // Calls `take(place)` for each place of a name whose hash has `tag`, until it returns true; false where the
    // file does not give the slots back.
    template <typename Take> [[nodiscard]] bool forEach(quint32 tag, Take &&take) const
    {
        const Part &part = partOf(tag);
        if (part.count == 0)
            return true;
        const std::size_t mask = part.count - 1;
        if (part.region == NoRegion) {
            for (std::size_t at = tag & mask; part.slots[at] != 0; at = (at + 1) & mask) {
                if (tagIn(part.slots[at]) == tag && take(placeIn(part.slots[at])))
                    return true;
            }
            return true;
        }
        std::vector<quint64> run;
        if (!readRun(part, tag & mask, run))
            return false;
        for (const quint64 slot : run) {
            if (slot != 0 && tagIn(slot) == tag && take(placeIn(slot)))
                return true;
        }
        return true;
    }
    // Holds `place` for `tag` from now on; false where the table is full (a folder of tens of millions of names)
    // or the file fails. A part that grows beyond memory goes to the file when the table is spilled; `folder`:
    // where the file may lie (SlotFile::store).
    [[nodiscard]] bool insert(quint32 tag, quint64 place, const char *folder);
    // Holds `place` for `tag` no more; false where the file fails.
    [[nodiscard]] bool erase(quint32 tag, quint64 place);
    // Moves the parts held in memory to the file, and every part that grows from now on too; false where the file
    // does not take them (those it took stay there).
    [[nodiscard]] bool spill(const char *folder);
    bool spilled() const { return m_spilled; }
    // What the table takes of memory.
    std::size_t memoryBytes() const { return m_memory; }
    // The number of places held.
    std::size_t size() const;
    // Replaces every place held by `moved(place)`; false where that gives none (std::nullopt) or the file fails:
    // the table is then of no use.
    template <typename Move> [[nodiscard]] bool movePlaces(Move &&moved)
    {
        std::vector<quint64> slots;
        for (Part &part : m_parts) {
            if (part.count == 0)
                continue;
            if (part.region != NoRegion) {
                slots.resize(part.count);
                if (!m_file->read(part.region, 0, slots.data(), part.count))
                    return false;
            }
            std::vector<quint64> &held = part.region == NoRegion ? part.slots : slots;
            for (quint64 &slot : held) {
                if (slot == 0)
                    continue;
                const std::optional<quint64> place = moved(placeIn(slot));
                if (!place || *place >= Places)
                    return false;
                slot = quint64(tagIn(slot)) << PlaceBits | (*place + 1);
            }
            if (part.region != NoRegion && !m_file->write(part.region, 0, slots.data(), part.count))
                return false;
        }
        return true;
    }
    // Forgets every place, and gives back what the table held of memory and of the file.
    void clear();

private:
    static constexpr std::uint64_t NoRegion = UINT64_MAX;
    static constexpr int PartBits = 6;
    // A slot's home in its part is the tag's low bits: a part has at most as many slots as they tell apart.
    static constexpr std::size_t MostSlots = std::size_t(1) << (TagBits - PartBits);
    // The slots of the one part of a small folder, beyond which its names go to 64 parts.
    static constexpr std::size_t OnePartSlots = 1024;

    static quint32 tagIn(quint64 slot) { return quint32(slot >> PlaceBits); }
    static quint64 placeIn(quint64 slot) { return (slot & Places) - 1; }

    struct Part
    {
        std::vector<quint64> slots; // in memory: `count` slots
        std::uint64_t region = NoRegion;
        std::uint32_t count = 0; // a power of two, at most three quarters used; 0: none yet
        std::uint32_t used = 0;
    };
    const Part &partOf(quint32 tag) const
    {
        return m_parts.size() == 1 ? m_parts.front() : m_parts[tag >> (TagBits - PartBits)];
    }
    Part &partOf(quint32 tag) { return const_cast<Part &>(std::as_const(*this).partOf(tag)); }

    // The slots of `part` in the file from `home` on, to the first empty one.
    [[nodiscard]] bool readRun(const Part &part, std::size_t home, std::vector<quint64> &run) const;
    [[nodiscard]] bool writeRun(const Part &part, std::size_t home, const std::vector<quint64> &run);
    // The slots that `part` holds, in no order; false where the file does not give them back.
    [[nodiscard]] bool slotsOf(const Part &part, std::vector<quint64> &held) const;
    // Gives `part` `count` slots, holding `held`: in memory, or in the file when the table is spilled.
    [[nodiscard]] bool rebuild(Part &part, std::size_t count, const std::vector<quint64> &held, const char *folder);
    // From one part to 64, each holding the slots of its tags.
    [[nodiscard]] bool split(const char *folder);
    // Gives back what `part` holds.
    void release(Part &part);
    void releaseAll();
    void account();

    SlotFile *m_file;
    std::vector<Part> m_parts = std::vector<Part>(1);
    bool m_spilled = false;
    std::size_t m_memory = sizeof(Part);
};

} // namespace win
