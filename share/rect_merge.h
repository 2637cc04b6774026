// The rectangle merge of SMART_PRE_RENDER (both modules).
#pragma once

#include "host_api.h"

namespace share {

// Empty: left not below right, or top not below bottom.
constexpr bool isEmptyRect(const PF_LRect& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

// An empty destination becomes a copy of source; a non-empty one grows to
// the bounding rectangle of both when source is not empty.
constexpr void mergeRect(PF_LRect& destination, const PF_LRect& source) {
    if (isEmptyRect(destination)) {
        destination = source;
    } else if (!isEmptyRect(source)) {
        if (source.left < destination.left) destination.left = source.left;
        if (source.top < destination.top) destination.top = source.top;
        if (source.right > destination.right) destination.right = source.right;
        if (source.bottom > destination.bottom) destination.bottom = source.bottom;
    }
}

}  // namespace share
