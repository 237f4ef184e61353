# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads), run on Linux under wine.
# The programs link the C and C++ runtimes statically, so a copied .exe needs no MinGW DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUELTA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUELTA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUELTA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QUELTA_MINGW}-windres)
set(CMAKE_MC_COMPILER ${QUELTA_MINGW}-windmc)

set(CMAKE_FIND_ROOT_PATH /usr/${QUELTA_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# Test programs are run (and their tests listed) through wine; scripts/wine.sh gives it a private prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine.sh)
