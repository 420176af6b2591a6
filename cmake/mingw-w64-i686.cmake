# Cross-compiling for 32-bit Windows, the system the control was first made
# for. Its programs cannot run on these machines (no 32-bit wine), so a build
# with it is compiled, not tested.
set(CORVANE_MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
