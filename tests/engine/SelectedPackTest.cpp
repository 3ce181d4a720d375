#include "ST/SelectedPack.h"
#include <gtest/gtest.h>
#include "ST/SystemServices.h"

namespace {

// Nested selections, a switch inside one and an early way out each give the caller's
// selection back, not an empty one.
TEST(SelectedPack, EveryScopeGivesTheCallersSelectionBack) {
    SELECTED_PACK callers("caller.pak", "c");
    {
        SELECTED_PACK gui("gui.pak");
        EXPECT_STREQ(iSys.packPath, "gui.pak");
        EXPECT_EQ(iSys.packPass, PackPassword());
        {
            SELECTED_PACK music("music.pak", SoundPackPassword());
            EXPECT_EQ(iSys.packPass, SoundPackPassword());
            music.Select(nullptr, nullptr);
            EXPECT_EQ(iSys.packPath, nullptr);
        }
        EXPECT_STREQ(iSys.packPath, "gui.pak");
        EXPECT_EQ(iSys.packPass, PackPassword());
    }
    auto early = [](bool leave) {
        SELECTED_PACK pack("other.pak");
        if (leave) return;
        pack.Select("third.pak");
    };
    early(true);
    early(false);
    EXPECT_STREQ(iSys.packPath, "caller.pak");
    EXPECT_STREQ(iSys.packPass, "c");
}

} // namespace
