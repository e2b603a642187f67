/*
 * Moves a block between an open file and either the program's data or the machine's memory. After
 * an optional seek and an optional seven-byte header, the data passes through a buffer. Any
 * failure ends the call at once with result set and count unchanged.
 */
#include <algorithm>
#include <vector>

#include "components/disk.h"

namespace components {

namespace {

void fail(int err, int& result) { result = disk_result(err, true); }

}  // namespace

// The program's data segment is stood in for by 0FFFFh in the image header.
void BLOCKIO(int handle, int function, int32_t position, int segment, int offset, int& count,
             int& result, std::span<uint8_t> program) {
    // 0 reads and 1 writes; 10 and 11 do the same with the header in front.
    if (function != 0 && function != 1 && function != 10 && function != 11) {
        result = 3;
        return;
    }
    platform::Machine& m = platform::pc();
    platform::Dos& dos = m.dos();
    dos.clear_device_error();
    // Position 0 means no seek: the transfer goes on from the current file position.
    if (position != 0) {
        int64_t at = 0;
        if (int e = dos.seek(handle, uint32_t(position), platform::Dos::Seek::start, at))
            return fail(e, result);
    }
    const uint16_t seg = uint16_t(segment), off = uint16_t(offset), n = uint16_t(count);
    const bool data = seg == 0xFFFF;
    if (function >= 10) {
        // Segment, offset and count are stored low byte first. A read overwrites these bytes and
        // does not use them, so the caller's values still decide where the data goes.
        uint8_t header[7] = {0xFD,           uint8_t(seg),      uint8_t(seg >> 8),
                             uint8_t(off),   uint8_t(off >> 8), uint8_t(n),
                             uint8_t(n >> 8)};
        size_t moved = 0;
        int e = function == 10 ? dos.read(handle, header, moved) : dos.write(handle, header, moved);
        if (e) return fail(e, result);
    }
    // In the program's data only the bytes that lie inside it move.
    size_t len = n;
    // With 100 bytes of program data, offset 90 and count 20 move 10 bytes; offset 100 moves none.
    if (data) len = off < program.size() ? std::min<size_t>(n, program.size() - off) : 0;
    std::vector<uint8_t> buf(len);
    size_t moved = 0;
    int e = 0;
    if (function == 0 || function == 10) {
        e = dos.read(handle, buf, moved);
        // Only bytes really read are stored, so a short read leaves the rest of the target alone.
        // In machine memory the offset wraps at 64K.
        for (size_t i = 0; i < moved && !e; ++i) {
            if (data)
                program[off + i] = buf[i];
            else
                m.poke(seg, uint16_t(off + i), buf[i]);
        }
    } else {
        for (size_t i = 0; i < len; ++i)
            buf[i] = data ? program[off + i] : m.peek(seg, uint16_t(off + i));
        e = dos.write(handle, buf, moved);
    }
    if (e) return fail(e, result);
    count = int(moved);
    result = disk_result(0, true);
}

}  // namespace components
