# One library per folder, with its sources globbed so that adding a file touches no shared list.

# The test build shares one copy of each library between its forty programs, rather than linking one into each, which
# would take several times the disk.
if(TEMPIRO_SHARED)
    set(TEMPIRO_LIBRARY_KIND SHARED)
else()
    set(TEMPIRO_LIBRARY_KIND STATIC)
endif()

# Code that handles bulk data is optimised even for the tests, which would crawl otherwise.
if(NOT CMAKE_BUILD_TYPE)
    set(TEMPIRO_HOT_FLAGS -O1)
endif()

function(tempiro_sources out folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# tempiro_library(<name> <folder> [PCH core|widgets|tests] [HOT] [USES <library>...])
function(tempiro_library name folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "HOT" "PCH" "USES")
    tempiro_sources(sources ${folder})
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${arg_USES})
        return()
    endif()
    add_library(${name} ${TEMPIRO_LIBRARY_KIND} ${sources})
    target_link_libraries(${name} PUBLIC ${arg_USES})
    if(NOT arg_PCH)
        set(arg_PCH core)
    endif()
    if(arg_HOT)
        set(optimise ${TEMPIRO_HOT_FLAGS})
    endif()
    tempiro_precompile(${name} ${arg_PCH} ${optimise})
endfunction()

# tempiro_feature([<feature>...]) declares the current folder as a feature that builds on the named ones.
function(tempiro_feature)
    get_filename_component(name ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    list(TRANSFORM ARGN PREPEND features_ OUTPUT_VARIABLE others)
    tempiro_library(features_${name} . PCH widgets USES ui_kit viewmodel ${others})
endfunction()
