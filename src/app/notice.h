// The notices of the menus' actions: why an action cannot go on yet, and a
// file the action needs that could not be read or written.
#pragma once

#include <string>

namespace platform {
class Graphics;
}

namespace lanterna {

// Two lines in a framed box, the warning sound between them, then a wait of
// `seconds`.
void NotReadyNotice(const std::string& first, int firstColumn, const std::string& second,
                    int secondColumn, int seconds);

// NotReadyNotice with both lines centred in the box, for 3 seconds.
void CentredNotice(const std::string& first, const std::string& second);

// "Cannot read NAME" (or write) and the reason for the system's error
// number `error`, for 3 seconds. The action then goes back to its menu.
void DiskNotice(const std::string& fileName, int error, bool writing);

// DiskNotice on a graphics screen: a framed box in the middle with the same
// lines, the warning sound, a wait of 3 seconds, and the picture under the
// box put back as it was.
void GraphicsDiskNotice(platform::Graphics& g, const std::string& fileName, int error,
                        bool writing);

// The reason for one of the system's error numbers, as the notice says it.
std::string DiskErrorText(int error);
// The reason the last disk request failed with `error`: the disk's own
// account where it has one (a line break may divide it), else DiskErrorText.
std::string DiskReason(int error);

}  // namespace lanterna
