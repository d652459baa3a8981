# The language, the warnings, the sanitizers and the compiler cache.

string(REPLACE "-O3" "-O2" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")

# Everything that shapes a precompiled header is in this one list.
set(TEMPIRO_FLAGS -std=c++20 -DQT_NO_KEYWORDS -DQT_NO_CAST_TO_ASCII)
if(NOT TEMPIRO_SHARED)
    # Shared libraries must see each other's symbols; a program or module built whole shows only its entry.
    list(APPEND TEMPIRO_FLAGS -fvisibility=hidden -fvisibility-inlines-hidden)
endif()
if(NOT WIN32)
    list(APPEND TEMPIRO_FLAGS -fPIC)
endif()
if(TEMPIRO_FUZZ)
    set(TEMPIRO_SANITIZE ON)
endif()
if(TEMPIRO_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all)
    if(TEMPIRO_FUZZ)
        # The fuzzer's own main is linked into its targets only.
        list(APPEND sanitizers -fsanitize=fuzzer-no-link)
    endif()
    list(APPEND TEMPIRO_FLAGS ${sanitizers} -gline-tables-only -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})
endif()
if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
    # Qt's own package defines this for every build that is not called Debug.
    set_property(TARGET Qt6::Core PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_CORE_LIB)
endif()

add_compile_options(${TEMPIRO_FLAGS} -Wall -Wextra -Werror -Wno-missing-field-initializers
                    -Wno-missing-designated-field-initializers -fshow-overloads=best -ferror-limit=8)
add_link_options(-fuse-ld=lld-19)
if(NOT WIN32)
    # An archive names its objects rather than holding a second copy of them.
    set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endif()

# Paths are hashed relative to the checkout, so a second work tree reuses the objects of the first.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
