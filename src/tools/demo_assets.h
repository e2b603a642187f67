// The demo show's sources, built into lanterna-demo from assets/demo: the
// music files, the music settings and the screen objects' drawing texts.
#pragma once

#include <string_view>
#include <vector>

namespace lanterna::tools {

struct DemoAsset {
    std::string_view name;   // the file's name in assets/demo
    std::string_view bytes;  // its contents, byte for byte
};

const std::vector<DemoAsset>& DemoAssets();

}  // namespace lanterna::tools
