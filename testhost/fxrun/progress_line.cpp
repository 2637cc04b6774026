/*
 * Keeps one terminal line up to date by returning to its start and writing over it. report drops
 * calls that would show the same percentage; shown_percent_ and shown_width_ remember what is on
 * screen. One mutex guards the label and this state, so reports from several threads do not mix.
 */
#include "progress_line.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace fxrun {
namespace {

int percentOf(A_long current, A_long total) {
    if (total <= 0) return 0;
    if (current <= 0) return 0;
    if (current >= total) return 100;
    // Widened first, since current * 100 can overflow A_long. Rounds down: 999 of 1000 gives 99,
    // so 100 appears only at completion.
    return static_cast<int>(int64_t(current) * 100 / total);
}

}  // namespace

bool stderrIsTerminal() {
#if defined(_WIN32)
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

void ProgressLine::setLabel(const std::string& label) {
    std::lock_guard<std::mutex> lock(mutex_);
    label_ = label;
    // No percentage equals -1, so the next report redraws with the new label.
    shown_percent_ = -1;
}

std::string ProgressLine::format(const std::string& label, A_long current, A_long total) {
    const int pct = percentOf(current, total);
    std::string line = label + " ";
    if (pct < 100) line += ' ';
    if (pct < 10) line += ' ';
    line += std::to_string(pct) + "% (" + std::to_string(current) + "/" + std::to_string(total) + ")";
    return line;
}

void ProgressLine::report(A_long current, A_long total) {
    if (!out_) return;
    std::lock_guard<std::mutex> lock(mutex_);
    const int pct = percentOf(current, total);
    if (pct == shown_percent_) return;
    shown_percent_ = pct;
    const std::string line = format(label_, current, total);
    // Spaces cover the tail of a longer previous line: widths 20 then 17 give 3.
    std::string pad(line.size() < shown_width_ ? shown_width_ - line.size() : 0, ' ');
    std::fprintf(out_, "\r%s%s", line.c_str(), pad.c_str());
    std::fflush(out_);
    shown_width_ = line.size();
}

void ProgressLine::finish() {
    if (!out_) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (shown_width_ > 0) {
        std::fprintf(out_, "\r%s\r", std::string(shown_width_, ' ').c_str());
        std::fflush(out_);
    }
    shown_width_ = 0;
    shown_percent_ = -1;
}

}  // namespace fxrun
