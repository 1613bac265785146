# Compiler cache, warnings and sanitizer switches shared by every target.

find_program(KS_CCACHE ccache)
if(KS_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${KS_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${KS_CCACHE})
endif()

# Warnings apply to the project's own targets through this interface library.
add_library(ks_warnings INTERFACE)
target_compile_options(ks_warnings INTERFACE -Wall -Wextra)
# The test build treats warnings as errors, so they cannot pile up unseen.
option(KS_WERROR "Treat warnings as errors" OFF)
if(KS_WERROR)
  target_compile_options(ks_warnings INTERFACE -Werror)
endif()

# Fuzz builds instrument everything for libFuzzer, ASan and UBSan.
if(KS_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KS_BUILD_FUZZ needs clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -g -O1)
  add_link_options(-fsanitize=address,undefined)
endif()

# Address and undefined-behaviour sanitizers for the widget tests (scripts/asan.sh): windows and
# objects must be freed without leaks or use after free.
option(KS_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
if(KS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()
