#include "components/toolkit.h"
#include "platform/machine/machine.h"

namespace components {

void MEMCOPY(int sourceSegment, int sourceOffset, int count, int destSegment, int destOffset,
             std::span<uint8_t> program) {
    uint16_t n = uint16_t(count);
    if (n == 0) return;
    platform::Machine& m = platform::pc();
    const uint16_t ss = uint16_t(sourceSegment), ds = uint16_t(destSegment);
    const uint16_t so = uint16_t(sourceOffset), dof = uint16_t(destOffset);
    auto get = [&](uint16_t seg, uint16_t off) -> uint8_t {
        if (seg == 0xFFFF) return off < program.size() ? program[off] : 0;
        return m.peek(seg, off);
    };
    auto set = [&](uint16_t seg, uint16_t off, uint8_t v) {
        if (seg == 0xFFFF) {
            if (off < program.size()) program[off] = v;
        } else {
            m.poke(seg, off, v);
        }
    };
    // Same segment with the destination at or above the source: copy from
    // the last byte down so an overlapping block is not smeared.
    if (ss == ds && so <= dof) {
        for (uint16_t i = n; i-- > 0;) set(ds, uint16_t(dof + i), get(ss, uint16_t(so + i)));
    } else {
        for (uint16_t i = 0; i < n; ++i) set(ds, uint16_t(dof + i), get(ss, uint16_t(so + i)));
    }
}

}  // namespace components
