// OpenCV's filters matched to a blur pass: cv::blur over the box's window,
// cv::GaussianBlur over the Gaussian's window with the sigma of its kernel,
// on the same frame and pixel type.
#pragma once

#include <cmath>
#include <cstdio>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

#include "blur_runs.h"
#include "world.h"

namespace bench {

inline int cvTypeOf(int depth) {
    return depth == 8 ? CV_8UC4 : depth == 16 ? CV_16UC4 : CV_32FC4;
}

// The world's pixels as a matrix, without a copy.
inline cv::Mat matOf(testhost::World& world) {
    return cv::Mat(world.height(), world.width(), cvTypeOf(world.depth()), world.get()->data,
                   static_cast<size_t>(world.rowbytes()));
}

struct Peer {
    Kernel kernel;
    int size;      // window width and height
    double sigma;  // Gaussian only

    void run(const cv::Mat& source, cv::Mat& destination) const {
        if (kernel == Kernel::gaussian)
            cv::GaussianBlur(source, destination, cv::Size(size, size), sigma, sigma);
        else
            cv::blur(source, destination, cv::Size(size, size));
    }

    std::string label() const {
        char text[64];
        if (kernel == Kernel::gaussian)
            std::snprintf(text, sizeof text, "GaussianBlur %d s%.2f", size, sigma);
        else
            std::snprintf(text, sizeof text, "blur %d", size);
        return text;
    }
};

// The peer of a first-repeat pass at radius r: the window holds 2r - 1
// samples, and the Gaussian kernel's variance is r^2 / 8 (sigma r / sqrt 8).
inline Peer peerOf(Kernel kernel, int radius) {
    return Peer{kernel, 2 * radius - 1, radius / std::sqrt(8.0)};
}

}  // namespace bench
