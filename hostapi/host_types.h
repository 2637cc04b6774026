// Basic host types, error codes and rectangles.
#pragma once

#include <cstdint>

typedef int32_t A_long;
typedef uint32_t A_u_long;
typedef int16_t A_short;
typedef uint16_t A_u_short;
typedef uint8_t A_u_char;
typedef char A_char;
typedef uint64_t A_u_longlong;
typedef uint8_t PF_Boolean;
typedef double PF_FpLong;
typedef float PF_FpShort;
typedef A_long PF_Fixed;  // 16.16 fixed point

// Host error code. The C++ type of "the thrown long" is A_long everywhere:
// throw A_long(code) and catch (A_long) (plain long is 64 bits on Linux).
typedef A_long PF_Err;

enum : PF_Err {
    PF_Err_NONE = 0,
    PF_Err_OUT_OF_MEMORY = 4,
    PF_Err_INTERNAL_STRUCT_DAMAGED = 512,
    PF_Err_INVALID_INDEX = 513,
    PF_Err_UNRECOGNIZED_PARAM_TYPE = 514,
    PF_Err_INVALID_CALLBACK = 515,
    PF_Err_BAD_CALLBACK_PARAM = 516,
    PF_Interrupt_CANCEL = 517,
};

// Opaque handle to host memory; lock it to reach the bytes.
typedef struct PF_OpaqueHandle* PF_Handle;

// Opaque reference of the current effect call, handed back to every callback.
typedef struct PF_OpaqueProgress* PF_ProgPtr;

typedef void* PF_PixelPtr;

struct PF_Rect {
    A_long left, top, right, bottom;
};
typedef PF_Rect PF_LRect;

struct PF_RationalScale {
    A_long num;
    A_u_long den;
};

struct PF_SpecVersion {
    A_short major;
    A_short minor;
};

// Four-character codes as the host packs them ('PrMr' = 0x50724D72).
constexpr A_long PF_FourCC(char a, char b, char c, char d) {
    return static_cast<A_long>((static_cast<uint32_t>(static_cast<uint8_t>(a)) << 24) |
                               (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 16) |
                               (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 8) |
                               static_cast<uint32_t>(static_cast<uint8_t>(d)));
}

constexpr A_long PF_ApplId_AfterEffects = PF_FourCC('F', 'X', 'T', 'C');
constexpr A_long PF_ApplId_PremierePro = PF_FourCC('P', 'r', 'M', 'r');

// The SDK's packed version word.
constexpr A_u_long PF_VERSION(unsigned major, unsigned minor, unsigned fix, unsigned stage, unsigned build) {
    return (major << 19) | (minor << 15) | (fix << 11) | (stage << 9) | build;
}
enum { PF_Stage_DEVELOP = 0, PF_Stage_ALPHA = 1, PF_Stage_BETA = 2, PF_Stage_RELEASE = 3 };
