# Compile options shared by every target of both builds.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Float arithmetic must repeat bit for bit between the native and the Windows
# build: no fast-math, no contraction into FMA, SSE2 single precision. The
# engine_golden test (tests/engine/golden_digests.txt) fails in either build
# when this breaks; the host thread's SSE mode is set per call by the engine.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math -msse2 -mfpmath=sse)

if(WIN32)
  # Each module carries its own C++ runtime and exports only EntryPointFunc.
  add_compile_options(-fvisibility=hidden)
  set(AA_STATIC_LINK -static -static-libgcc -static-libstdc++)
endif()

option(AA_SANITIZE "Build with ASan and UBSan" OFF)
option(AA_TSAN "Build with TSan" OFF)
# The libFuzzer build (clang only): every library gets the fuzzer's coverage
# instrumentation and ASan+UBSan, so the fuzzer sees into the code under test
# and not only into the target's own file; the fuzz executables link libFuzzer.
option(AA_FUZZ "Build the libFuzzer targets with ASan and UBSan (clang)" OFF)
if(AA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
if(AA_TSAN)
  add_compile_options(-fsanitize=thread)
  add_link_options(-fsanitize=thread)
endif()
if(AA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "AA_FUZZ needs clang (the fuzz preset sets it)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# aa_effect_module(<target>): a SHARED target as an effect module,
# <target>.aex in its folder of the build tree, carrying its own runtime.
function(aa_effect_module target)
  target_link_libraries(${target} PRIVATE ${AA_STATIC_LINK})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    SUFFIX ".aex"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/lib
  )
endfunction()
