// The module's progress reports as one updating line on stderr, shown only
// when stderr is a terminal.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

#include "host_types.h"

namespace fxrun {

bool stderrIsTerminal();

class ProgressLine {
  public:
    // `out` null: reports are dropped.
    explicit ProgressLine(std::FILE* out) : out_(out) {}
    ~ProgressLine() { finish(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void setLabel(const std::string& label);
    // Safe from any thread; redraws only when the shown percentage changes.
    void report(A_long current, A_long total);
    // Clears the line so the next output starts on an empty one.
    void finish();

    // "label  37% (37/100)"; exposed for tests.
    static std::string format(const std::string& label, A_long current, A_long total);

  private:
    std::FILE* out_;
    std::mutex mutex_;
    std::string label_ = "render";
    int shown_percent_ = -1;
    size_t shown_width_ = 0;
};

}  // namespace fxrun
