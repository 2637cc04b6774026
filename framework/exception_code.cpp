// Exceptions to host error codes, in one place.
#include "framework/exception_code.h"

#include <exception>

#include "share/AEUtil/ae_exception.h"

namespace framework {

PF_Err currentExceptionCode() noexcept {
    try {
        throw;
    } catch (const AEUtil::AEException& e) {
        return e.code();
    } catch (const std::exception&) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    } catch (A_long code) {
        return code;
    } catch (...) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}

}  // namespace framework
