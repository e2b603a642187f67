// What programs stopped before left in LANTERNA's folder, cleared at start:
// hidden temporary files of writers that are gone, and the work file of an
// editor that was stopped with the empty document it had made. Files that
// a running program holds stay. Edits left in TEMPTEMP.TMP are kept: the
// page editor offers them back.
#include <cstdint>
#include <string>
#include <vector>

#include "app/notice.h"
#include "components/basic.h"
#include "components/services.h"
#include "platform/disk/dos.h"
#include "platform/disk/leftovers.h"
#include "platform/machine/machine.h"
#include "shell/startup.h"
#include "show_files/show_files.h"

namespace lanterna {

namespace {

constexpr int kBoxCentre = 42;

int Centred(const std::string& text) { return kBoxCentre - int(text.size()) / 2; }

struct Found {
    std::string name;
    uint32_t size = 0;
};

// The visible files matching pattern, with their sizes.
std::vector<Found> Files(platform::Dos& dos, const std::string& pattern) {
    std::vector<Found> found;
    platform::FindRecord rec;
    for (int r = dos.find_first(pattern, 0, rec); r == 0; r = dos.find_next(rec))
        found.push_back({rec.name(), rec.size()});
    return found;
}

// Deletes the file when no running program holds it.
bool DeleteUnheld(platform::Dos& dos, const std::string& name) {
    const std::optional<std::string> host = dos.host_name(name);
    return host && platform::unheld(*host) && dos.delete_file(name) == 0;
}

}  // namespace

void ClearLeftovers() {
    platform::Dos& dos = platform::pc().dos();
    platform::remove_leftover_temporaries("");
    // An editor's work file is whole pages; its document, if it made it, is
    // still empty.
    std::vector<std::string> removed;
    for (const Found& e : Files(dos, "*.TMP")) {
        if (e.name == "TEMPTEMP.TMP" || e.size % kPageRecordSize != 0) continue;
        const std::string base = e.name.substr(0, e.name.find('.'));
        if (!DeleteUnheld(dos, e.name)) continue;
        removed.push_back(e.name);
        for (const Found& doc : Files(dos, base + ".INX"))
            if (doc.size == 0) DeleteUnheld(dos, doc.name);
    }
    if (!removed.empty()) {
        const std::string first = "Removed " + removed.front() + (removed.size() > 1 ? " ..." : "");
        const std::string second = "left by an editor that was stopped";
        NotReadyNotice(first, Centred(first), second, Centred(second), 3);
    }
    if (components::EXIST("TEMPTEMP.TMP") == components::TRUE) {
        const std::string first = "Edits not saved are in TEMPTEMP.TMP";
        const std::string second = "The page editor offers them back";
        NotReadyNotice(first, Centred(first), second, Centred(second), 3);
    }
}

}  // namespace lanterna
