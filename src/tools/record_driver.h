// The viewer of a recorded show: types B during the wait of the chosen
// slide (and a key once the intermission's music has played, or, without
// music, once its last picture has stood for one advance period), and ends
// the recording when " finis " has stood for one advance period.
#pragma once

namespace platform {
class Machine;
namespace record {
class Recorder;
}
}  // namespace platform

namespace lanterna::tools {

struct ShowDriverOptions {
    int advance = 5;
    int intermission = 0;  // slide number (1 ...), 0 none
    int last_slide = 0;    // LastSlide of the tray
};

class ShowDriver {
public:
    explicit ShowDriver(ShowDriverOptions o) : o_(o) {}
    // At an idle step of the show; true when the recording is complete.
    bool step(platform::Machine& m, platform::record::Recorder& r);

private:
    bool finis_shown(const platform::Machine& m);

    enum class Phase { slides, intermission, intermission_key, back, last_slide, finis };
    ShowDriverOptions o_;
    Phase phase_ = Phase::slides;
    int runs_before_ = 0;  // player runs before the intermission
    double key_at_ = 0;    // when the key that ends the intermission is typed
    double finis_at_ = 0;
    double looked_at_ = -1;
};

}  // namespace lanterna::tools
