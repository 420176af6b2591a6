# What both Windows toolchains share: mingw-w64 (Debian's g++-mingw-w64-*) in
# its posix thread model, since the win32 model has no std::mutex. The
# including file sets CORVANE_MINGW_PROCESSOR (x86_64 or i686).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${CORVANE_MINGW_PROCESSOR})
set(corvane_mingw_triplet ${CORVANE_MINGW_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${corvane_mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${corvane_mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${corvane_mingw_triplet}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${corvane_mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
