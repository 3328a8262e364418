/*
 * Reads a TrueType file, picks the glyphs that a set of characters needs and writes a new font
 * file holding just those. Font parses the table directory once and then answers lookups by glyph
 * id or character through the bounds-checked Reader. subsetFont collects the glyphs, adds the
 * parts of composites, renumbers them in ascending order and rebuilds the tables that depend on
 * glyph numbers. cmapTable and checksum serve the writing side. Glyph ids come in two kinds, old
 * ones in the source font and new ones in the result, and they must not be mixed.
 */
#include "fonts/FontSubset.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace assetgen {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Big-endian reads at absolute file offsets, each checked against the end of the file. It holds a
// reference, so the bytes must outlive it.
struct Reader {
    const Bytes& data;

    void need(std::size_t offset, std::size_t size) const {
        // Subtracting instead of adding offset + size avoids an overflow that would let a huge
        // size pass. With 100 bytes, offset 98 and size 4, 4 > 2 throws.
        if (offset > data.size() || size > data.size() - offset)
            throw std::runtime_error("font truncated");
    }
    std::uint16_t u16(std::size_t at) const {
        need(at, 2);
        return static_cast<std::uint16_t>(data[at] << 8 | data[at + 1]);
    }
    // Reinterprets the same 16 bits as signed, so 0xFFFF reads as -1.
    std::int16_t s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::size_t at) const {
        return static_cast<std::uint32_t>(u16(at)) << 16 | u16(at + 2);
    }
};

// Appends the low 16 bits, high byte first; higher bits are dropped.
void put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}
void put32(Bytes& out, std::uint32_t v) {
    put16(out, v >> 16);
    put16(out, v & 0xFFFF);
}
// Overwrites two bytes in place and never grows out, so at + 1 must already be a valid index.
void set16(Bytes& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v >> 8);
    out[at + 1] = static_cast<std::uint8_t>(v);
}

// Where a table lies, counted from the start of the file. A length of 0 also stands for "nothing
// to copy" when post is rebuilt.
struct Table {
    std::size_t offset = 0;
    std::size_t length = 0;
};

class Font {
public:
    explicit Font(const Bytes& data) : r_{data} {
        const std::uint16_t count = r_.u16(4);
        for (std::uint16_t i = 0; i < count; ++i) {
            // The directory starts at byte 12 with 16 bytes per table: tag, checksum, offset,
            // length. Entry 2 is at 12 + 32 = 44.
            const std::size_t entry = 12 + std::size_t{i} * 16;
            // The tag below is read straight from data, past the Reader, so the whole entry is
            // checked first.
            r_.need(entry, 16);
            const std::string tag(reinterpret_cast<const char*>(&data[entry]), 4);
            Table t{r_.u32(entry + 8), r_.u32(entry + 12)};
            // Checked here so that subsetFont can later copy a whole table through plain
            // iterators.
            r_.need(t.offset, t.length);
            tables_[tag] = t;
        }
        // The lookups below and in the other methods rely on these tables being there. A font with
        // CFF outlines has no glyf table and is refused here.
        for (const char* tag : {"head", "hhea", "hmtx", "maxp", "loca", "glyf", "cmap"}) {
            if (!tables_.count(tag))
                throw std::runtime_error(std::string("font has no ") + tag + " table");
        }
        numGlyphs_ = r_.u16(tables_["maxp"].offset + 4);
        longLoca_ = r_.s16(tables_["head"].offset + 50) != 0;
        numHMetrics_ = r_.u16(tables_["hhea"].offset + 34);
    }

    const Reader& reader() const { return r_; }
    Table table(const std::string& tag) const { return tables_.at(tag); }
    std::uint16_t numGlyphs() const { return numGlyphs_; }

    // The glyph's bytes in glyf (empty for a glyph without outline).
    std::pair<std::size_t, std::size_t> glyph(std::uint16_t id) const {
        // loca holds one entry more than there are glyphs, so a glyph ends where the next begins.
        // The id must be below numGlyphs(), since the reads are checked against the file and not
        // the table.
        const std::size_t loca = tables_.at("loca").offset;
        std::size_t start, end;
        if (longLoca_) {
            start = r_.u32(loca + std::size_t{id} * 4);
            end = r_.u32(loca + std::size_t{id} * 4 + 4);
        } else {
            // The short form stores half the offset: entries 100 and 130 mean bytes 200 to 260.
            start = std::size_t{r_.u16(loca + std::size_t{id} * 2)} * 2;
            end = std::size_t{r_.u16(loca + std::size_t{id} * 2 + 2)} * 2;
        }
        if (end < start)
            throw std::runtime_error("font has a bad glyph location");
        const std::size_t glyf = tables_.at("glyf").offset;
        // subsetFont copies this range without further checks.
        r_.need(glyf + start, end - start);
        return {glyf + start, end - start};
    }

    // Advance and left side bearing of a glyph.
    std::pair<std::uint16_t, std::int16_t> metrics(std::uint16_t id) const {
        const std::size_t hmtx = tables_.at("hmtx").offset;
        if (id < numHMetrics_)
            return {r_.u16(hmtx + std::size_t{id} * 4), r_.s16(hmtx + std::size_t{id} * 4 + 2)};
        // Glyphs past the full entries share the last advance and store just a 2-byte bearing.
        // With 100 full entries, glyph 103 takes its advance from byte 396 and its bearing from
        // 400 + 6 = 406.
        const std::uint16_t advance = r_.u16(hmtx + std::size_t{numHMetrics_ - 1u} * 4);
        return {advance, r_.s16(hmtx + std::size_t{numHMetrics_} * 4 + (id - numHMetrics_) * 2u)};
    }

    // The glyph of a character through the Unicode cmap subtable (format 4 or 12); 0 if none.
    std::uint16_t glyphFor(char32_t c) const {
        const std::size_t cmap = tables_.at("cmap").offset;
        const std::uint16_t count = r_.u16(cmap + 2);
        std::size_t best12 = 0, best4 = 0;
        for (std::uint16_t i = 0; i < count; ++i) {
            const std::size_t rec = cmap + 4 + std::size_t{i} * 8;
            const std::uint16_t platform = r_.u16(rec), encoding = r_.u16(rec + 2);
            const std::size_t sub = cmap + r_.u32(rec + 4);
            // Platform 0 is Unicode; platform 3 is Windows, where encoding 1 covers the basic
            // plane and 10 the full range. Symbol and legacy encodings are passed over.
            const bool unicode =
                platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
            if (!unicode)
                continue;
            const std::uint16_t format = r_.u16(sub);
            if (format == 12)
                best12 = sub;
            else if (format == 4)
                best4 = sub;
        }
        // Format 12 wins because it also reaches characters above U+FFFF. Once it is chosen, a
        // character it lacks gives 0 without a look at format 4.
        if (best12 != 0) {
            const std::uint32_t groups = r_.u32(best12 + 12);
            for (std::uint32_t g = 0; g < groups; ++g) {
                // Groups are 12 bytes each after a 16-byte header: first character, last
                // character, first glyph. A group starting at U+4E00 with glyph 500 maps U+4E05 to
                // 505.
                const std::size_t at = best12 + 16 + std::size_t{g} * 12;
                const std::uint32_t first = r_.u32(at), last = r_.u32(at + 4);
                if (c >= first && c <= last)
                    return static_cast<std::uint16_t>(r_.u32(at + 8) + (c - first));
            }
            return 0;
        }
        if (best4 == 0 || c > 0xFFFF)
            return 0;
        // The header stores twice the segment count. Four parallel arrays follow, with 2 spare
        // bytes after the first: for 3 segments the ends are at 14, starts at 22, deltas at 28,
        // ranges at 34.
        const std::uint16_t segments = r_.u16(best4 + 6) / 2;
        const std::size_t ends = best4 + 14, starts = ends + segments * 2u + 2;
        const std::size_t deltas = starts + segments * 2u, ranges = deltas + segments * 2u;
        for (std::uint16_t s = 0; s < segments; ++s) {
            const std::uint16_t end = r_.u16(ends + s * 2u), start = r_.u16(starts + s * 2u);
            // Segments are sorted by end, so the first one ending at or after c is the sole
            // candidate; if c lies before its start, it falls in a gap.
            if (c > end)
                continue;
            if (c < start)
                return 0;
            const std::uint16_t delta = r_.u16(deltas + s * 2u);
            const std::uint16_t range = r_.u16(ranges + s * 2u);
            // The sum wraps at 65536 by design: c = 65 with delta 65500 gives 65565 - 65536 = 29.
            if (range == 0)
                return static_cast<std::uint16_t>(c + delta);
            // A non-zero range is a byte distance from its own place in the ranges array to the
            // segment's glyph list. A 0 found there means no glyph, so delta is not added.
            const std::uint16_t id = r_.u16(ranges + s * 2u + range + (c - start) * 2u);
            return id == 0 ? 0 : static_cast<std::uint16_t>(id + delta);
        }
        return 0;
    }

    // The glyphs a composite glyph is built from, with where each index sits in its bytes.
    std::vector<std::pair<std::size_t, std::uint16_t>> components(std::uint16_t id) const {
        std::vector<std::pair<std::size_t, std::uint16_t>> out;
        const auto [at, size] = glyph(id);
        // A negative contour count marks a composite. Empty and simple glyphs return an empty
        // list.
        if (size < 10 || r_.s16(at) >= 0)
            return out;
        constexpr std::uint16_t kWordArgs = 0x0001, kScale = 0x0008, kMore = 0x0020,
                                kXyScale = 0x0040, kTwoByTwo = 0x0080;
        // Skips the contour count and bounding box.
        std::size_t p = at + 10;
        for (;;) {
            const std::uint16_t flags = r_.u16(p);
            // The position is relative to the glyph's first byte, so it also fits a copy of the
            // glyph; the first index sits at 12.
            out.emplace_back(p + 2 - at, r_.u16(p + 2));
            // Records vary in length: word arguments take 4 bytes instead of 2, and a transform
            // adds 2, 4 or 8. Word arguments with a single scale make 4 + 4 + 2 = 10.
            p += 4 + ((flags & kWordArgs) ? 4 : 2);
            if (flags & kScale)
                p += 2;
            else if (flags & kXyScale)
                p += 4;
            else if (flags & kTwoByTwo)
                p += 8;
            if (!(flags & kMore))
                break;
        }
        return out;
    }

private:
    // Refers to the constructor's argument, which must outlive the Font.
    Reader r_;
    std::map<std::string, Table> tables_;
    std::uint16_t numGlyphs_ = 0;
    bool longLoca_ = false;
    std::uint16_t numHMetrics_ = 0;
};

// A format-4 cmap (characters of the Basic Multilingual Plane), one segment per character
// run with consecutive glyphs.
Bytes cmapTable(const std::map<char32_t, std::uint16_t>& mapping) {
    struct Segment {
        std::uint16_t start, end, glyph;
    };
    std::vector<Segment> segments;
    // The map is ordered by character, so one pass finds the runs and the segments come out
    // sorted, as lookup needs.
    for (const auto& [c, g] : mapping) {
        // U+FFFF is kept for the closing segment, and higher characters do not fit 16 bits.
        if (c > 0xFFFE)
            continue;
        const auto code = static_cast<std::uint16_t>(c);
        // A run grows only while character and glyph both step by one. A to 1, B to 2 and D to 3
        // give the segments A..B and D..D.
        if (!segments.empty() && segments.back().end + 1 == code &&
            segments.back().glyph + (code - segments.back().start) == g) {
            segments.back().end = code;
        } else {
            segments.push_back({code, code, g});
        }
    }
    // The format requires a last segment ending at 0xFFFF, so even an empty mapping gives a valid
    // table.
    segments.push_back({0xFFFF, 0xFFFF, 0});
    const auto count = static_cast<std::uint16_t>(segments.size());
    Bytes sub;
    put16(sub, 4);
    put16(sub, 0);  // length, set below
    put16(sub, 0);
    put16(sub, count * 2u);
    // Binary search hints from the largest power of two not above count. For 5 segments power is 4
    // and log 2, so the fields are 8, 2 and 2.
    std::uint16_t power = 1, log = 0;
    while (power * 2u <= count) {
        power = static_cast<std::uint16_t>(power * 2);
        ++log;
    }
    put16(sub, power * 2u);
    put16(sub, log);
    put16(sub, (count - power) * 2u);
    for (const Segment& s : segments)
        put16(sub, s.end);
    put16(sub, 0);
    for (const Segment& s : segments)
        put16(sub, s.start);
    // The difference wraps to 16 bits: start 65 with glyph 3 stores 65474, and 65 + 65474 wraps
    // back to 3. The closing segment's 1 turns 0xFFFF into glyph 0.
    for (const Segment& s : segments)
        put16(sub, s.start == 0xFFFF ? 1u : static_cast<std::uint16_t>(s.glyph - s.start));
    // Zero ranges mean the delta alone gives the glyph, so no glyph list follows.
    for (std::uint16_t i = 0; i < count; ++i)
        put16(sub, 0);
    set16(sub, 2, static_cast<std::uint32_t>(sub.size()));
    Bytes table;
    // Version 0 and one record for platform 3, encoding 1; its subtable starts at 4 + 8 = 12.
    put16(table, 0);
    put16(table, 1);
    put16(table, 3);
    put16(table, 1);
    put32(table, 12);
    table.insert(table.end(), sub.begin(), sub.end());
    return table;
}

// Sums big-endian 32-bit words modulo 2^32, reading missing bytes at the end as zero, so padding
// does not change the result. Bytes 01 02 03 04 05 give 0x01020304 + 0x05000000 = 0x06020304.
std::uint32_t checksum(const Bytes& b) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < b.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = word << 8 | (i + k < b.size() ? b[i + k] : 0u);
        sum += word;
    }
    return sum;
}

}  // namespace

Bytes subsetFont(const Bytes& data, const std::u32string& characters) {
    const Font font(data);
    std::map<char32_t, std::uint16_t> oldGlyphOf;
    // Glyph 0, drawn for missing characters, is kept whatever the text; being lowest, it also
    // stays number 0.
    std::set<std::uint16_t> keep = {0};
    for (char32_t c : characters) {
        if (const std::uint16_t g = font.glyphFor(c); g != 0 && g < font.numGlyphs()) {
            oldGlyphOf[c] = g;
            keep.insert(g);
        }
    }
    // Composite glyphs need their parts, which may be composite themselves.
    std::vector<std::uint16_t> pending(keep.begin(), keep.end());
    while (!pending.empty()) {
        const std::uint16_t g = pending.back();
        pending.pop_back();
        for (const auto& [at, part] : font.components(g)) {
            // insert reports true just the first time, so a shared part is queued once and parts
            // that refer to each other cannot loop forever.
            if (part < font.numGlyphs() && keep.insert(part).second)
                pending.push_back(part);
        }
    }
    std::map<std::uint16_t, std::uint16_t> newId;
    // The right side is evaluated before newId[g] inserts, so numbering starts at 0: kept glyphs
    // 0, 36 and 70 become 0, 1 and 2.
    for (std::uint16_t g : keep)
        newId[g] = static_cast<std::uint16_t>(newId.size());

    Bytes glyf, loca, hmtx;
    // Same ascending order as the numbering, so a glyph's position in loca and hmtx is its new id.
    for (std::uint16_t g : keep) {
        put32(loca, static_cast<std::uint32_t>(glyf.size()));
        const auto [at, size] = font.glyph(g);
        Bytes bytes(data.begin() + static_cast<std::ptrdiff_t>(at),
                    data.begin() + static_cast<std::ptrdiff_t>(at + size));
        // Parts still carry old ids; the positions hold because the copy starts at the glyph's
        // first byte.
        for (const auto& [offset, part] : font.components(g))
            set16(bytes, offset, newId.at(part));
        glyf.insert(glyf.end(), bytes.begin(), bytes.end());
        while (glyf.size() % 4 != 0)
            glyf.push_back(0);
        // Each glyph gets a full 4-byte entry, which is why hhea's metric count below becomes the
        // glyph count.
        const auto [advance, bearing] = font.metrics(g);
        put16(hmtx, advance);
        put16(hmtx, static_cast<std::uint16_t>(bearing));
    }
    // The extra entry that marks the end of the last glyph.
    put32(loca, static_cast<std::uint32_t>(glyf.size()));

    std::map<char32_t, std::uint16_t> mapping;
    for (const auto& [c, g] : oldGlyphOf)
        mapping[c] = newId.at(g);

    auto copyOf = [&](const char* tag) {
        const Table t = font.table(tag);
        return Bytes(data.begin() + static_cast<std::ptrdiff_t>(t.offset),
                     data.begin() + static_cast<std::ptrdiff_t>(t.offset + t.length));
    };
    const auto glyphCount = static_cast<std::uint32_t>(keep.size());
    Bytes head = copyOf("head");
    // The writes below reach byte 51 of this table, so its full 54 bytes must be there.
    if (head.size() < 54)
        throw std::runtime_error("font has a short head table");
    std::fill(head.begin() + 8, head.begin() + 12, 0);  // checksum adjustment, set below
    // Must match loca, which is written above with 32-bit offsets.
    set16(head, 50, 1);                                 // long glyph locations
    Bytes hhea = copyOf("hhea");
    set16(hhea, 34, glyphCount);
    Bytes maxp = copyOf("maxp");
    set16(maxp, 4, glyphCount);
    Bytes post;  // version 3: no glyph names
    put32(post, 0x00030000);
    const Table oldPost = font.table("post").length >= 32 ? font.table("post") : Table{};
    // Keeps the remaining header fields, such as italic angle and underline; a source table under
    // 32 bytes gives zeros.
    for (std::size_t i = 4; i < 32; ++i)
        post.push_back(oldPost.length ? data[oldPost.offset + i] : 0);

    // Tables in tag order, as the format asks.
    const std::map<std::string, Bytes> tables = {{"cmap", cmapTable(mapping)},
                                                 {"glyf", glyf},
                                                 {"head", head},
                                                 {"hhea", hhea},
                                                 {"hmtx", hmtx},
                                                 {"loca", loca},
                                                 {"maxp", maxp},
                                                 {"post", post}};
    Bytes out;
    // The search fields below hold for exactly eight tables (2^3 = 8, remainder 0), so adding or
    // dropping one means changing them too.
    const auto count = static_cast<std::uint16_t>(tables.size());
    put32(out, 0x00010000);
    put16(out, count);
    put16(out, 128);  // search range for 8 tables: 8 * 16
    put16(out, 3);
    put16(out, count * 16u - 128u);
    // Data begins after the directory, at 12 + 8 * 16 = 140.
    std::size_t offset = 12 + std::size_t{count} * 16;
    std::size_t headAt = 0;
    for (const auto& [tag, bytes] : tables) {
        out.insert(out.end(), tag.begin(), tag.end());
        put32(out, checksum(bytes));
        put32(out, static_cast<std::uint32_t>(offset));
        put32(out, static_cast<std::uint32_t>(bytes.size()));
        if (tag == "head")
            headAt = offset;
        // Rounds up to a multiple of 4, 54 to 56, while the directory keeps the true length. The
        // padding in the next loop must agree or the offsets would be wrong.
        offset += (bytes.size() + 3) & ~std::size_t{3};
    }
    for (const auto& [tag, bytes] : tables) {
        out.insert(out.end(), bytes.begin(), bytes.end());
        while (out.size() % 4 != 0)
            out.push_back(0);
    }
    // Taken over the finished file while the field in head is still zero, so that the whole file
    // then sums to 0xB1B0AFBA.
    const std::uint32_t adjustment = 0xB1B0AFBAu - checksum(out);
    for (int k = 0; k < 4; ++k)
        out[headAt + 8 + static_cast<std::size_t>(k)] =
            static_cast<std::uint8_t>(adjustment >> (24 - 8 * k));
    return out;
}

}  // namespace assetgen
