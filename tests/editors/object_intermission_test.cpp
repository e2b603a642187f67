// A screen object made and saved in the editor plays in the show's
// intermission: the final picture with the saved file's image equals the
// one with an image the test captured from its own drawing, and the
// drawing stands where each glide ends.
#include <array>
#include <string>

#include "drawing/object_file.h"
#include "object_editor_fixture.h"
#include "show/run_show.h"

using namespace objecttest;
using lanterna::drawing::ObjectImage;

namespace {

// The intermission's last picture with these three objects, on a machine
// of its own.
Picture Intermission(const ObjectImage& object) {
    test_support::TestMachine machine;
    lanterna::RunIntermission({object, object, object}, object.tag);
    return machine->cga_memory();
}

class ObjectIntermission : public ObjectEditorTest {};

TEST_F(ObjectIntermission, ASavedObjectPlaysInTheIntermission) {
    const std::string text = "U12 R16 D12 L16 BE4 P2,3 BM+4,-16 C1 E4 F4";
    Use(NewName("ROBOT") + KeepColours() + Typed(text) + K({kEsc, Ch('s'), Ch('q')}));
    const auto saved = lanterna::drawing::ReadObjectImage(ReadFile("ROBOT.DRA"));
    ASSERT_TRUE(saved.ok());

    // The test's own object: the drawing's rectangle captured from its screen.
    const Picture drawn = Drawn(text, 9, 0, false);
    const Rect r = Bounds(drawn);
    const int w = r.width(), h = r.height();
    ASSERT_GT(w, 10);
    ObjectImage own{saved.image.tag, {0, 0, 0, w + 1, h + 1}, {}};
    {
        platform::Machine ref(platform::Adapter::cga);
        platform::Graphics g(ref);
        g.screen(platform::VideoMode::cga320);
        ref.cga_memory() = drawn;
        ASSERT_EQ(g.get(r.left, r.top, r.right, r.bottom, own.words), platform::GfxError::ok);
        own.header.words = int(own.words.size());
    }
    EXPECT_EQ(saved.image.header.extent_x, w + 1);
    EXPECT_EQ(saved.image.header.extent_y, h + 1);

    const Picture played = Intermission(saved.image);
    EXPECT_EQ(PixelsDiffer(played, Intermission(own)), 0);
    // Where the glides end: left, down and up-and-right.
    const struct {
        const char* glide;
        int x, y;
    } ends[] = {{"left", 1, 41}, {"down", 128, 196 - (h + 1)}, {"right", 316 - (w + 1), 1}};
    for (const auto& end : ends) {
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                wrong +=
                    PixelAt(played, end.x + x, end.y + y) != PixelAt(drawn, r.left + x, r.top + y);
        EXPECT_EQ(wrong, 0) << end.glide;
    }
}

}  // namespace
