#include <algorithm>
#include <array>

#include "components/basic.h"
#include "components/keys.h"
#include "components/services.h"
#include "platform/basic/basic_text.h"
#include "platform/machine/machine.h"
#include "show/run_show.h"
#include "show/show_parts.h"

namespace lanterna {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// Seconds since midnight as the BIOS tick count gives them: they advance
// 18.2 times a second and start again at 0 at midnight.
double Clock() { return double(platform::pc().ticks()) / platform::kTicksPerSecond; }

// The keys that cut a wait short.
bool EndsTheWait(const std::string& key) {
    static const std::array<std::string, 6> kKeys = {"S", "B", "#",
                                                     "3", "Q", components::keys::Esc};
    return std::find(kKeys.begin(), kKeys.end(), key) != kKeys.end();
}

}  // namespace

void AdvanceWait(int seconds, int checkKeys, std::string& key) {
    key.clear();
    // One poll: true when it read a key that ends the wait.
    auto poll = [&] {
        if (checkKeys != components::TRUE) return false;
        key = UpperKey(PollShowKey());
        return !key.empty() && EndsTheWait(key);
    };
    double target = platform::basic::round_half_even(Clock() + seconds);
    if (target >= kSecondsPerDay) {
        target -= kSecondsPerDay;
        while (Clock() > target)  // until midnight has passed
            if (poll()) return;
    }
    while (Clock() < target)
        if (poll()) return;
}

void PaceDelay(double n, const std::string& op) {
    if (op == "*")
        components::TICKDELY(5 * n);
    else if (op == "/" && n != 0)
        components::TICKDELY(5 / n);
    else
        components::TICKDELY(5);
}

}  // namespace lanterna
