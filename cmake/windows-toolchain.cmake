# Builds for Windows with Clang, against MinGW's libraries and the Qt that scripts/windows has put in TEMPIRO_WINDOWS_QT.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CXX_COMPILER_TARGET x86_64-w64-mingw32)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Clang does not find the variant with POSIX threads, with which Qt was built, by itself.
set(gcc /usr/lib/gcc/x86_64-w64-mingw32/12-posix)
set(CMAKE_CXX_FLAGS_INIT "-nostdinc++ -isystem ${gcc}/include/c++ -isystem ${gcc}/include/c++/x86_64-w64-mingw32")
string(APPEND CMAKE_CXX_FLAGS_INIT " -isystem ${gcc}/include/c++/backward -isystem \"${TEMPIRO_WINDOWS_QT}/include\"")
string(APPEND CMAKE_CXX_FLAGS_INIT " -DUNICODE -D_UNICODE -DNOMINMAX -DWIN32_LEAN_AND_MEAN -D_WIN32_WINNT=0x0A00")
foreach(kind EXE MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-fuse-ld=lld-19 -L${gcc} -shared-libgcc -pthread -s -Wno-unused-command-line-argument")
endforeach()

set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TEMPIRO_WINDOWS_QT)
set(CMAKE_FIND_ROOT_PATH ${TEMPIRO_WINDOWS_QT} /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
