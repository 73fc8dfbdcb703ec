# Cross-builds the Windows programs with Debian's MinGW-w64 (package g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DZELK_BUILD_TESTS=OFF
#   cmake --build build-windows -j4
# gives zelk.exe, a static console program that needs no DLL beyond Windows' own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZELK_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELK_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZELK_MINGW_PREFIX})
# Header-only libraries from Debian serve the Windows build as well, but their package files
# point at the host's /usr/include, where Linux's C library headers live. Their headers and
# package files are copied into a root of their own in the build folder, which CMake searches
# next to the MinGW one. (Compiled Debian libraries are for Linux and are never found.)
set(ZELK_MINGW_HEADER_ROOT ${CMAKE_BINARY_DIR}/mingw-w64-headers)
foreach(package nlohmann_json)
  if(EXISTS /usr/share/cmake/${package})
    file(COPY /usr/share/cmake/${package} DESTINATION ${ZELK_MINGW_HEADER_ROOT}/usr/share/cmake)
  endif()
endforeach()
foreach(headers nlohmann)
  if(EXISTS /usr/include/${headers})
    file(COPY /usr/include/${headers} DESTINATION ${ZELK_MINGW_HEADER_ROOT}/usr/include)
  endif()
endforeach()
list(APPEND CMAKE_FIND_ROOT_PATH ${ZELK_MINGW_HEADER_ROOT})

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# MinGW's own printf and scanf family, so that numbers come out the same bytes as on Linux
# whichever Microsoft C runtime the program meets.
set(CMAKE_C_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
set(CMAKE_CXX_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
# Everything linked in: the C++ runtime, libgcc and the threads library.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
