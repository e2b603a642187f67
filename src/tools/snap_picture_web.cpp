// Picture files for lanterna-snap in the browser: the page decodes every
// picture (PNG, JPEG and what else the browser reads) itself and hands it
// over as a PNG, so only PNG files are read and written here.
#include "platform/video/png_file.h"
#include "tools/slide_image.h"

namespace lanterna::tools {

bool ReadPicture(const std::string& path, Picture& picture, std::string& why) {
    Picture p;
    if (!platform::read_png(path, p.pixels, p.width, p.height, why)) {
        if (why.starts_with(path + ": ")) why.erase(0, path.size() + 2);
        return false;
    }
    picture = std::move(p);
    return true;
}

bool DecodeJpeg(std::span<const uint8_t>, Picture&, std::string& why) {
    why = "JPEG pictures are decoded by the page";
    return false;
}

bool WritePicture(const std::string& path, const Picture& picture, std::string& why) {
    if (platform::write_png(path, picture.pixels, picture.width, picture.height, why)) return true;
    if (why.starts_with(path + ": ")) why.erase(0, path.size() + 2);
    return false;
}

}  // namespace lanterna::tools
