// PNG pictures for lanterna-snap read row by row through libpng, for the
// PNGs whose pixels come out of the file as they are.
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <png.h>

#include "tools/snap_decode.h"

namespace lanterna::tools {

namespace {

// A reading in progress: libpng leaves by a long jump on an error, so the
// state lives here, outside the frames it jumps over.
struct PngJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::FILE* file = nullptr;
    RowTarget* target = nullptr;
    std::vector<uint8_t> line;
    std::vector<uint32_t> row;
    bool plain = false;
    std::string why;
};

void PngFails(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    job->why = message ? message : "is not a PNG picture that can be read";
    png_longjmp(png, 1);
}

void PngQuiet(png_structp, png_const_charp) {}

// Whether the stated gamma is one that libpng's reader of whole pictures
// takes as sRGB (within 5% of 1/2.2), so that it leaves the values alone.
bool SrgbGamma(png_structp png, png_infop info) {
    png_fixed_point gamma = 0;
    if (!png_get_gAMA_fixed(png, info, &gamma) || gamma == 0) return true;
    const long times_2_2 = (long(gamma) * 11 + 2) / 5;
    return times_2_2 >= PNG_FP_1 - 5000 && times_2_2 <= PNG_FP_1 + 5000;
}

bool PngSteps(PngJob& job) {
    png_init_io(job.png, job.file);
    png_read_info(job.png, job.info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(job.png, job.info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    job.plain = depth <= 8 && interlace == PNG_INTERLACE_NONE &&
                (colour & PNG_COLOR_MASK_ALPHA) == 0 &&
                !png_get_valid(job.png, job.info, PNG_INFO_tRNS) && SrgbGamma(job.png, job.info);
    if (!job.plain) return false;
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(job.png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(job.png);
    if (colour == PNG_COLOR_TYPE_GRAY) png_set_gray_to_rgb(job.png);
    png_read_update_info(job.png, job.info);
    job.line.resize(png_get_rowbytes(job.png, job.info));
    job.row.resize(width);
    if (job.line.size() < size_t(width) * 3) return false;
    job.target->begin(int(width), int(height), 1);
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(job.png, job.line.data(), nullptr);
        const uint8_t* s = job.line.data();
        for (png_uint_32 x = 0; x < width; ++x, s += 3)
            job.row[x] = uint32_t(s[0]) << 16 | uint32_t(s[1]) << 8 | s[2];
        job.target->row(job.row);
    }
    return true;
}

bool RunPng(PngJob& job) {
    if (setjmp(png_jmpbuf(job.png))) return false;
    return PngSteps(job);
}

}  // namespace

bool ReadPlainPngRows(std::FILE* file, RowTarget& target, bool& plain, std::string& why) {
    auto job = std::make_unique<PngJob>();
    job->file = file;
    job->target = &target;
    job->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job.get(), PngFails, PngQuiet);
    if (job->png) job->info = png_create_info_struct(job->png);
    if (!job->png || !job->info) {
        png_destroy_read_struct(&job->png, nullptr, nullptr);
        plain = true;
        why = "out of memory";
        return false;
    }
    const bool ok = RunPng(*job);
    png_destroy_read_struct(&job->png, &job->info, nullptr);
    plain = job->plain;
    if (!ok) why = job->why;
    return ok;
}

}  // namespace lanterna::tools
