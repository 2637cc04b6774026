// The progress line redraws in place only when its percentage changes and
// leaves an empty line behind.
#include "progress_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace fxrun {
namespace {

std::string contents(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;)
        s += char(c);
    return s;
}

TEST(ProgressLine, RedrawsOnChangeAndClearsAtTheEnd) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    {
        ProgressLine line(f);
        line.report(0, 200);
        line.report(1, 200);  // still 0%: no redraw
        line.report(100, 200);
        line.report(200, 200);
        line.finish();
    }
    EXPECT_EQ(contents(f), "\rrender   0% (0/200)\rrender  50% (100/200)\rrender 100% (200/200)\r" +
                               std::string(std::string("render 100% (200/200)").size(), ' ') + "\r");
    std::fclose(f);
}

TEST(ProgressLine, WithoutAStreamReportsAreDropped) {
    ProgressLine line(nullptr);
    line.report(5, 10);
    line.finish();
    EXPECT_EQ(ProgressLine::format("render", 5, 0), "render   0% (5/0)");
}

}  // namespace
}  // namespace fxrun
