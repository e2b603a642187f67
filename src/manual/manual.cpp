/*
 * Answers --help and --version from the generated table and version string, with HelpOrVersion
 * choosing between the two lookups.
 */
#include "manual/manual.h"

#include "manual/manual_pages.h"

namespace manual {

std::string_view HelpText(std::string_view program) {
    for (size_t i = 0; i < kManualPageCount; ++i)
        if (program == kManualPages[i].name) return kManualPages[i].help;
    return {};
}

std::string VersionLine(std::string_view program) {
    return std::string(program) + " " + kVersionNumber;
}

std::string_view HelpOrVersion(std::string_view program, std::string_view argument,
                               std::string& storage) {
    if (argument == "--help") return HelpText(program);
    if (argument == "--version") {
        // The returned view points into storage, so the caller must keep that string alive and
        // unchanged while using it.
        storage = VersionLine(program) + "\n";
        return storage;
    }
    return {};
}

}  // namespace manual
