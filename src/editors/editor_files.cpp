// The editor's files at its end, and the notice of a file that cannot be read or written.
#include "editors/editor_files.h"

#include <array>
#include <span>

#include "app/notice.h"
#include "components/basic.h"
#include "components/disk.h"
#include "components/services.h"
#include "components/toolkit.h"
#include "editors/editor.h"
#include "platform/basic/basic_screen.h"
#include "platform/disk/dos.h"
#include "platform/machine/machine.h"

namespace lanterna::editor {

int SystemError(int diskResult) {
    // A result above 256 carries the system's number plus 256, so 261 gives 5. Other non-zero
    // results count as a device error.
    if (diskResult == 0) return 0;
    return diskResult > 256 ? diskResult - 256 : platform::doserr::device;
}

void Editor::FileNotice(const std::string& name, int error, bool writing) {
    // 4000 bytes hold 25 rows of 80 cells, each a character and its attribute.
    std::array<uint8_t, UndoSnapshot::kScreenBytes> screen{};
    components::MEMCOPY(ScreenSeg, 0, int(screen.size()), kProgramData, 0,
                        std::span<uint8_t>(screen));
    DiskNotice(name, error, writing);
    components::MEMCOPY(kProgramData, 0, int(screen.size()), ScreenSeg, 0,
                        std::span<uint8_t>(screen));
}

void Editor::EndFiles() {
    platform::Dos& dos = platform::pc().dos();
    for (int channel : {kWorkChannel, kDocumentChannel, kSaveChannel})
        if (dos.channel_open(channel)) dos.close_channel(channel);
    // The empty document goes first: a work file left alone after a stop
    // still tells that the editor made it.
    int result = 0;
    if (files.DocumentEmpty) components::FILEDEL(files.DocumentFile, result);
    if (files.WorkOpen) components::FILEDEL(files.WorkFile, result);
    dos.unmark_scratch(files.DocumentFile);
    dos.unmark_scratch(files.WorkFile);
    if (EditMode == kMusic) components::CAPSOFF();
    platform::screen_color(-1, -1, 0);
}

}  // namespace lanterna::editor
