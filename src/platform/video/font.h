// The 256 glyphs of code page 437 in an 8 x 8 cell, as the colour card
// draws text, read from a PSF console font.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Font {
public:
    // Row r of glyph c; bit 7 is the leftmost pixel.
    uint8_t row(uint8_t c, int r) const { return glyphs_[c][r & 7]; }
    const std::array<uint8_t, 8>& glyph(uint8_t c) const { return glyphs_[c]; }
    std::array<std::array<uint8_t, 8>, 256>& glyphs() { return glyphs_; }
    bool loaded() const { return loaded_; }
    void set_loaded(bool v) { loaded_ = v; }

    // Loads the font from the folder of LANTERNA_FONT_DIR, else from the
    // console font folders of console-data and kbd. On failure `error`
    // says why and the font is left blank.
    bool load(std::string& error);
    // Loads from the given folders: the code page 865 8 x 8 font, with the
    // three positions where code page 437 differs (9Bh, 9Dh, AFh) taken
    // from another 8 x 8 font by its Unicode table.
    bool load_from(const std::vector<std::string>& folders, std::string& error);
    // The folders load() searches.
    static std::vector<std::string> search_folders();

    // The font every front end and the graphics text use, loaded once.
    static const Font& system();
    // Why system() could not load, or empty.
    static const std::string& system_error();

    // The code of the glyph drawn by exactly these eight rows, or -1. When
    // several codes share a picture the most ordinary one is given: a
    // printable ASCII character (so a blank cell is a space), then the
    // upper half, then the control-code symbols.
    int find_glyph(const std::array<uint8_t, 8>& rows) const;

private:
    std::array<std::array<uint8_t, 8>, 256> glyphs_{};
    bool loaded_ = false;
};

}  // namespace platform
