# The CMake package of the sine_power_tail core, installed by
# `cmake --install`. find_package(sine_power_tail) gives the imported target
# sine_power_tail::sine_power_tail: the static library libsine_power_tail.a
# with the include path of its header, which C++ code includes as
# "quadrature/sine_power_tail_integral.h".
include("${CMAKE_CURRENT_LIST_DIR}/sine_power_tailTargets.cmake")
