// The option dialog's window map: an entry lives from add to remove, and a
// lookup never adds one.
#include "framework/window_map.h"

#include <gtest/gtest.h>

namespace {

struct Window {};
struct Dialog {};

TEST(WindowMap, LookupsNeverAddAndRemovedEntriesLeaveItEmpty) {
    framework::WindowMap<const Window*, Dialog> map;
    Window first, second;
    Dialog a, b;

    // Messages before WM_INITDIALOG find no object and add none.
    EXPECT_EQ(map.find(&first), nullptr);
    EXPECT_TRUE(map.empty());

    map.add(&first, &a);
    map.add(&second, &b);
    EXPECT_EQ(map.find(&first), &a);
    EXPECT_EQ(map.find(&second), &b);

    // After its WM_DESTROY a window has no object; the other keeps its own.
    map.remove(&first);
    EXPECT_EQ(map.find(&first), nullptr);
    EXPECT_EQ(map.find(&second), &b);
    map.remove(&second);
    map.remove(&second);  // a second removal is harmless
    EXPECT_TRUE(map.empty());
}

}  // namespace
