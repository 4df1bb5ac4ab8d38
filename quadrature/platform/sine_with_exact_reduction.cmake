# The sine and cosine of the Windows build (sine_with_exact_reduction.cpp):
# a program or module linked with this library has every call of sin, cos
# and sincos in its link, static libraries included, resolved to
# __wrap_sin, __wrap_cos and __wrap_sincos, which reduce the argument
# exactly before the C library's own sin and cos. The Windows build
# gives it to every link of the core (CMakeLists.txt beside this file); the
# Linux tests link it into the accuracy test alone (tests/CMakeLists.txt).
add_library(sine_with_exact_reduction STATIC ${CMAKE_CURRENT_LIST_DIR}/sine_with_exact_reduction.cpp)
target_link_options(sine_with_exact_reduction INTERFACE -Wl,--wrap=sin -Wl,--wrap=cos -Wl,--wrap=sincos)
