// The exception by which a failing host call leaves the blur pipeline: the
// host's error code and a message naming where it happened,
// "<source file>(<line>): " followed by the formatted text.
#pragma once

#include <exception>
#include <string>

#include "host_api.h"

namespace AEUtil {

class AEException : public std::exception {
  public:
    // printf-style format and arguments; each formatted piece is bounded.
    AEException(PF_Err code, const char* file, int line, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    AEException(const AEException& other);
    ~AEException() override;

    PF_Err code() const noexcept { return code_; }
    const char* what() const noexcept override;

  private:
    PF_Err code_;
    std::string message_;
};

}  // namespace AEUtil
