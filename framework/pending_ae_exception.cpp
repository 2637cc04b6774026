// TEMPORARY: AEUtil::AEException until share/AEUtil builds (the build links
// that target instead as soon as it exists; delete this file then). The
// message is the source file and line only.
#include <string>

#include "share/AEUtil/ae_exception.h"

namespace AEUtil {

AEException::AEException(PF_Err code, const char* file, int line, const char*, ...)
    : code_(code), message_(std::string(file ? file : "") + "(" + std::to_string(line) + "): ") {}

AEException::AEException(const AEException& other) = default;

AEException::~AEException() = default;

const char* AEException::what() const noexcept {
    return message_.c_str();
}

}  // namespace AEUtil
