# Cross-compiling for 64-bit Windows. Programs built with it run here under
# wine64 (scripts/wine-run.sh), which CTest uses to run the tests.
set(CORVANE_MINGW_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
