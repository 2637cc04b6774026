/*
 * Formats the message once, in the constructor, as a location prefix plus optional text, so what()
 * only hands out the stored string.
 */
#include "share/AEUtil/ae_exception.h"

#include <cstdarg>
#include <cstdio>

namespace AEUtil {

namespace {

// Each formatted piece of the message is bounded like this.
constexpr std::size_t kPieceBytes = 2048;

}  // namespace

AEException::AEException(PF_Err code, const char* file, int line, const char* format, ...) : code_(code) {
    char piece[kPieceBytes];
    std::snprintf(piece, sizeof piece, "%s(%d): ", file ? file : "", line);
    // Stored now because the same buffer is reused for the formatted text.
    message_ = piece;
    if (format) {
        va_list args;
        va_start(args, format);
        // Text beyond 2047 characters is cut; the prefix keeps its own bound.
        std::vsnprintf(piece, sizeof piece, format, args);
        va_end(args);
        message_ += piece;
    }
}

AEException::AEException(const AEException& other)
    : std::exception(other), code_(other.code_), message_(other.message_) {}

AEException::~AEException() = default;

const char* AEException::what() const noexcept {
    // The pointer is valid only while this exception object lives.
    return message_.c_str();
}

}  // namespace AEUtil
