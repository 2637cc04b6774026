// A trace that records every pixel change of the second pass, for tests.
#pragma once

#include <ostream>
#include <vector>

namespace aa {

struct BlendEvent {
    enum Kind { blend, average };
    Kind kind = blend;
    int dstX = 0;
    int dstY = 0;
    int srcX = 0;  // the source pixel's position; equal to dst for an average
    int srcY = 0;
    double weight = 0;  // the integer or float weight as given; 0 for an average

    bool operator==(const BlendEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const BlendEvent& e) {
    if (e.kind == BlendEvent::average) return os << "average(" << e.dstX << "," << e.dstY << ")";
    return os << "blend(" << e.dstX << "," << e.dstY << " <- " << e.srcX << "," << e.srcY << " by "
              << e.weight << ")";
}

struct BlendTrace {
    std::vector<BlendEvent> events;

    template <class W>
    void blend(int dstX, int dstY, int srcX, int srcY, W weight) {
        events.push_back({BlendEvent::blend, dstX, dstY, srcX, srcY, static_cast<double>(weight)});
    }
    void average(int x, int y) { events.push_back({BlendEvent::average, x, y, x, y, 0.0}); }
    void clear() { events.clear(); }
};

}  // namespace aa
