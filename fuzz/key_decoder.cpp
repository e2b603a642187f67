// The terminal's key decoder. The bytes are decoded whole, and again in
// pieces as they may come from the terminal (each piece given with the
// unfinished rest of the one before, and whether it ended inside a paste,
// as the terminal's reader does): both give the same typed and pasted
// keys, and once the time-out has passed every byte is used.
//
// Byte 0: bit 0 adds a table of terminfo strings, bits 1-7 pick the piece
// lengths; the rest are the bytes from the terminal.
#include "platform/terminal/key_decoder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/check.h"

using namespace platform;
using namespace platform::term;

namespace {

// Strings a terminal's terminfo entry may name, some of them prefixes of
// others or of the built-in sequences.
const KeyTable& Extra() {
    static const KeyTable table = {
        {"\x1bOP", {0, 59, 0}},     {"\x1b[15~", {0, 63, 0}}, {"\x1b[11~", {0, 59, 0}},
        {"\x1bOH", {0, 71, 0}},     {"\x1b[1~", {0, 71, 0}},  {"\x1b[4~", {0, 79, 0}},
        {"\x1b[3~", {0, 83, 0}},    {"\x1b[2~", {0, 82, 0}},  {"\x1b[[A", {0, 59, 0}},
        {"\x1b[1;5D", {0, 115, 4}}, {"\x1b[Z", {0, 15, 2}},   {"\x1b[M", {0, 0, 0}},
        {"\x1bO", {'O', 24, 10}},   {"", {1, 2, 3}},          {"\x1b[200~", {0, 0, 0}},
        {"\x1b\x1b[A", {0, 72, 8}},
    };
    return table;
}

bool Same(const std::vector<KeyEvent>& a, const std::vector<KeyEvent>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].ch != b[i].ch || a[i].scan != b[i].scan || a[i].shift != b[i].shift) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const KeyTable none;
    const KeyTable& extra = (data[0] & 1) ? Extra() : none;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    // Whole: what has come, then the rest after the time-out.
    Decoded first = decode_keys(bytes, false, extra);
    FUZZ_CHECK(first.consumed <= bytes.size());
    Decoded rest = decode_keys(bytes.substr(first.consumed), true, extra, first.pasting);
    FUZZ_CHECK(rest.consumed == bytes.size() - first.consumed);
    std::vector<KeyEvent> whole = first.keys, whole_pasted = first.pasted;
    whole.insert(whole.end(), rest.keys.begin(), rest.keys.end());
    whole_pasted.insert(whole_pasted.end(), rest.pasted.begin(), rest.pasted.end());

    // Timed out at once: every byte is used.
    Decoded at_once = decode_keys(bytes, true, extra);
    FUZZ_CHECK(at_once.consumed == bytes.size());

    // In pieces of 1 to 8 bytes.
    uint32_t seed = data[0] >> 1 | 0x80u;
    std::string pending;
    bool pasting = false;
    std::vector<KeyEvent> pieces, pieces_pasted;
    auto take = [&](const Decoded& d) {
        FUZZ_CHECK(d.consumed <= pending.size());
        pieces.insert(pieces.end(), d.keys.begin(), d.keys.end());
        pieces_pasted.insert(pieces_pasted.end(), d.pasted.begin(), d.pasted.end());
        pending.erase(0, d.consumed);
        pasting = d.pasting;
    };
    for (size_t at = 0; at < bytes.size();) {
        seed = seed * 1103515245u + 12345u;
        size_t len = std::min<size_t>(1 + (seed >> 16) % 8, bytes.size() - at);
        pending.append(bytes.substr(at, len));
        at += len;
        take(decode_keys(pending, false, extra, pasting));
    }
    take(decode_keys(pending, true, extra, pasting));
    FUZZ_CHECK(pending.empty());
    FUZZ_CHECK(Same(whole, pieces));
    FUZZ_CHECK(Same(whole_pasted, pieces_pasted));
    FUZZ_CHECK(pasting == rest.pasting);
    return 0;
}
