/*
 * Keeps a hash table of 64-bit slots, each a tag above PlaceBits and a log place plus one below
 * it, so that 0 marks an empty slot. A slot that collides goes to the next free position, and each
 * part is kept at most three quarters full. A table starts as one part; when that part would pass
 * OnePartSlots, it splits into 2^PartBits parts by the tag's top bits. A part's slots lie in
 * memory or, once spill() has run, in a region of a SlotFile, an unnamed file that reuses released
 * regions of the same power-of-two size. In the file, insert() and erase() touch only the run of
 * slots from the tag's home to the first empty one, while growth rebuilds a whole part.
 */
#include "platform/win/nametable.h"

#include "platform/win/namelog.h"

#include <algorithm>
#include <bit>

#include <fcntl.h>
#include <unistd.h>

namespace win {

std::optional<std::uint64_t> SlotFile::store(const quint64 *slots, std::size_t count, const char *folder)
{
    // count is a power of two, so its trailing zeros give its base-2 logarithm: 8 slots have order
    // 3, and only a region released with 8 slots is reused for 8.
    const auto order = std::size_t(std::countr_zero(count));
    const std::size_t bytes = count * sizeof(quint64);
    if (order < m_free.size() && !m_free[order].empty()) {
        const std::uint64_t region = m_free[order].back();
        if (!write(region, 0, slots, count))
            return std::nullopt;
        m_free[order].pop_back();
        return region;
    }
    // The file is made when first needed, among the temporary files and then in `folder`, each
    // place tried once until clear().
    while (m_fd < 0 && m_tried < 2) {
        const UnnamedFile made = makeUnnamedFile(m_tried++, AT_FDCWD, folder);
        m_fd = made.fd;
        m_folder = made.folder;
        m_end = 0;
    }
    if (m_fd < 0)
        return std::nullopt;
    const std::uint64_t region = m_end;
    // m_end advances only after a whole write, so a failed one leaves the regions written before
    // untouched.
    if (!write(region, 0, slots, count))
        return std::nullopt; // a full disk: what the file held before stays as it was
    m_end += bytes;
    return region;
}

void SlotFile::release(std::uint64_t region, std::size_t count)
{
    const auto order = std::size_t(std::countr_zero(count));
    if (m_free.size() <= order)
        m_free.resize(order + 1);
    const std::size_t before = m_free[order].capacity();
    m_free[order].push_back(region);
    // Only the growth of a free list's capacity is counted, in bytes, for memoryBytes().
    m_freeBytes += (m_free[order].capacity() - before) * sizeof(std::uint64_t);
}

bool SlotFile::read(std::uint64_t region, std::size_t first, quint64 *into, std::size_t count) const
{
    auto *bytes = reinterpret_cast<char *>(into);
    std::size_t size = count * sizeof(quint64);
    off_t offset = off_t(region + first * sizeof(quint64));
    while (size > 0) {
        const ssize_t got = ::pread(m_fd, bytes, size, offset);
        if (got <= 0)
            return false; // a file cut short gives back less than was written
        bytes += got;
        size -= std::size_t(got);
        offset += got;
    }
    return true;
}

bool SlotFile::write(std::uint64_t region, std::size_t first, const quint64 *from, std::size_t count)
{
    return writeWhole(m_fd, reinterpret_cast<const char *>(from), count * sizeof(quint64),
                      region + first * sizeof(quint64)) == 0;
}

std::size_t SlotFile::memoryBytes() const
{
    // Regions in the file cost no memory; only the lists of free regions do.
    return m_freeBytes + m_free.capacity() * sizeof(m_free.front());
}

void SlotFile::clear()
{
    // The free lists go too, since their regions lay in the closed file; resetting m_tried lets
    // store() try both places again.
    for (int *fd : {&m_fd, &m_folder}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    m_tried = 0;
    m_end = 0;
    std::vector<std::vector<std::uint64_t>>().swap(m_free);
    m_freeBytes = 0;
}

namespace {

// Puts `slot` into the first empty slot from its home on, in `slots` (a power of two, not full).
void put(std::vector<quint64> &slots, quint64 slot, int placeBits)
{
    // Positions wrap by masking: with 8 slots, a slot whose home 7 is taken goes to 0.
    const std::size_t mask = slots.size() - 1;
    std::size_t at = (slot >> placeBits) & mask;
    while (slots[at] != 0)
        at = (at + 1) & mask;
    slots[at] = slot;
}

// Takes `slot` out of the run of slots `at(home)`, `at(home + 1)` ... (positions modulo `mask` + 1) that ends
// with the first empty one; the slots after it that could not have their home slot move back, so that no search
// stops short at the gap. False where the run does not hold it.
template <typename At> bool takeOut(At &&at, std::size_t home, std::size_t mask, quint64 slot, int placeBits)
{
    std::size_t gap = home;
    while (at(gap) != slot) {
        if (at(gap) == 0)
            return false;
        gap = (gap + 1) & mask;
    }
    for (std::size_t next = (gap + 1) & mask;; next = (next + 1) & mask) {
        at(gap) = 0;
        for (;; next = (next + 1) & mask) {
            if (at(next) == 0)
                return true;
            const std::size_t wanted = (at(next) >> placeBits) & mask;
            // A slot must stay when its home lies cyclically after the gap and up to itself; with
            // mask 7 and A (home 2), B (home 2), C (home 4) at 2, 3, 4, erasing A moves B to 2,
            // leaves C at 4 and empties 3.
            const bool staysAfterGap = gap <= next ? gap < wanted && wanted <= next : gap < wanted || wanted <= next;
            if (!staysAfterGap)
                break;
        }
        at(gap) = at(next);
        gap = next;
    }
}

} // namespace

bool NameTable::readRun(const Part &part, std::size_t home, std::vector<quint64> &run) const
{
    // Most runs are a few slots long: they are read a few dozen at a time.
    constexpr std::size_t Chunk = 32;
    run.clear();
    for (std::size_t at = home;;) {
        // Reads stop at the region's end and wrap to slot 0, so a run that passes the last slot
        // goes on at the start.
        const std::size_t count = std::min<std::size_t>(Chunk, part.count - at);
        const std::size_t from = run.size();
        run.resize(from + count);
        if (!m_file->read(part.region, at, run.data() + from, count))
            return false;
        // The run keeps its first empty slot as its last element: insert() writes there, and
        // erase() works up to it.
        const auto empty = std::find(run.begin() + qsizetype(from), run.end(), quint64(0));
        if (empty != run.end()) {
            run.erase(empty + 1, run.end());
            return true;
        }
        at = (at + count) & (part.count - 1);
    }
}

bool NameTable::writeRun(const Part &part, std::size_t home, const std::vector<quint64> &run)
{
    for (std::size_t done = 0, at = home; done < run.size();) {
        // A run that wraps is written in two pieces: up to the region's end, then from slot 0.
        const std::size_t count = std::min<std::size_t>(run.size() - done, part.count - at);
        if (!m_file->write(part.region, at, run.data() + done, count))
            return false;
        done += count;
        at = (at + count) & (part.count - 1);
    }
    return true;
}

bool NameTable::slotsOf(const Part &part, std::vector<quint64> &held) const
{
    held.clear();
    if (part.count == 0)
        return true;
    if (part.region == NoRegion) {
        held = part.slots;
    } else {
        held.resize(part.count);
        if (!m_file->read(part.region, 0, held.data(), part.count))
            return false;
    }
    // Only the held slots remain, ready to be put again into a table of another size.
    held.erase(std::remove(held.begin(), held.end(), quint64(0)), held.end());
    return true;
}

bool NameTable::rebuild(Part &part, std::size_t count, const std::vector<quint64> &held, const char *folder)
{
    std::vector<quint64> slots(count);
    for (const quint64 slot : held)
        put(slots, slot, PlaceBits);
    std::uint64_t region = NoRegion;
    // Once spilled, a rebuilt part goes to the file; it is stored before the old one is released,
    // so a failed store leaves the old part as it was.
    if (m_spilled) {
        const std::optional<std::uint64_t> stored = m_file->store(slots.data(), count, folder);
        if (!stored)
            return false;
        region = *stored;
    }
    release(part);
    part.count = std::uint32_t(count);
    part.used = std::uint32_t(held.size());
    part.region = region;
    if (region == NoRegion)
        part.slots = std::move(slots);
    return true;
}

bool NameTable::split(const char *folder)
{
    std::vector<quint64> held;
    if (!slotsOf(m_parts.front(), held))
        return false;
    std::vector<std::vector<quint64>> shares(std::size_t(1) << PartBits);
    // The top PartBits bits of each slot's tag choose its new part.
    for (const quint64 slot : held)
        shares[tagIn(slot) >> (TagBits - PartBits)].push_back(slot);
    std::vector<Part> parts(shares.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Each part gets twice its share rounded up to a power of two, and at least 8 slots: a
        // share of 5 gets 16, an empty share 8.
        const std::size_t count = std::max<std::size_t>(8, std::bit_ceil(shares[i].size() * 2));
        if (!rebuild(parts[i], count, shares[i], folder)) {
            // The regions of parts already made go back to the free lists, and the single part
            // stays as it was.
            for (Part &made : parts)
                release(made);
            return false;
        }
    }
    release(m_parts.front());
    m_parts = std::move(parts);
    return true;
}

bool NameTable::insert(quint32 tag, quint64 place, const char *folder)
{
    if (place >= Places)
        return false;
    Part *part = &partOf(tag);
    // A part grows before it would pass three quarters full: with 8 slots and 6 used, 7 * 4 = 28 >
    // 24, so it grows to 16; a part with no slots grows to 8.
    if ((part->used + 1) * 4 > std::size_t(part->count) * 3) {
        const std::size_t count = std::max<std::size_t>(8, std::size_t(part->count) * 2);
        std::vector<quint64> held;
        const bool grown = m_parts.size() == 1 && count > OnePartSlots
                               ? split(folder)
                               : count <= MostSlots && slotsOf(*part, held) && rebuild(*part, count, held, folder);
        account();
        if (!grown)
            return false;
        // split() replaces m_parts, so the part is looked up again, not kept through the old
        // pointer.
        part = &partOf(tag);
    }
    // The place is stored plus one, because 0 marks an empty slot; the slot's home is tag & mask,
    // the same position that put() computes from it.
    const quint64 slot = quint64(tag) << PlaceBits | (place + 1);
    const std::size_t mask = part->count - 1;
    if (part->region == NoRegion) {
        put(part->slots, slot, PlaceBits);
    } else {
        std::vector<quint64> run;
        if (!readRun(*part, tag & mask, run))
            return false;
        // Only the first empty slot after home changes, so only that slot is written.
        run.back() = slot; // the first empty slot
        if (!m_file->write(part->region, ((tag & mask) + run.size() - 1) & mask, &run.back(), 1))
            return false;
    }
    ++part->used;
    return true;
}

bool NameTable::erase(quint32 tag, quint64 place)
{
    Part &part = partOf(tag);
    if (part.count == 0)
        return true;
    const quint64 slot = quint64(tag) << PlaceBits | (place + 1);
    const std::size_t mask = part.count - 1;
    const std::size_t home = tag & mask;
    if (part.region == NoRegion) {
        // A slot that is not found counts as gone: erase() fails only when the file cannot be read
        // or written.
        if (takeOut([&](std::size_t at) -> quint64 & { return part.slots[at]; }, home, mask, slot, PlaceBits))
            --part.used;
        return true;
    }
    std::vector<quint64> run;
    if (!readRun(part, home, run))
        return false;
    // run[0] is the home slot, so a table position maps to its distance from home, modulo the part
    // size.
    const auto inRun = [&](std::size_t at) -> quint64 & { return run[(at - home) & mask]; };
    if (!takeOut(inRun, home, mask, slot, PlaceBits))
        return true;
    --part.used;
    // The whole run goes back, since takeOut may have moved any slot in it.
    return writeRun(part, home, run);
}

bool NameTable::spill(const char *folder)
{
    for (Part &part : m_parts) {
        // Parts with no slots and those already in the file are skipped, so a spill that failed
        // part way can be run again.
        if (part.count == 0 || part.region != NoRegion)
            continue;
        const std::optional<std::uint64_t> region = m_file->store(part.slots.data(), part.count, folder);
        if (!region) {
            account();
            return false;
        }
        part.region = *region;
        std::vector<quint64>().swap(part.slots);
    }
    m_spilled = true;
    account();
    return true;
}

std::size_t NameTable::size() const
{
    std::size_t used = 0;
    for (const Part &part : m_parts)
        used += part.used;
    return used;
}

void NameTable::release(Part &part)
{
    // The region goes back to the file's free list, for a part of the same slot count.
    if (part.region != NoRegion)
        m_file->release(part.region, part.count);
    part = Part();
}

void NameTable::releaseAll()
{
    for (Part &part : m_parts)
        release(part);
}

void NameTable::clear()
{
    releaseAll();
    // A cleared table is one part with no slots, which its first insert grows to 8.
    m_parts = std::vector<Part>(1);
    m_spilled = false;
    account();
}

void NameTable::account()
{
    // Parts held in the file count here only for their Part records.
    m_memory = m_parts.capacity() * sizeof(Part);
    for (const Part &part : m_parts)
        m_memory += part.slots.capacity() * sizeof(quint64);
}

} // namespace win
