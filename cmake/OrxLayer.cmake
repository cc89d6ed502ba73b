# Helpers shared by the layer folders: our warning level, and a layer library made of
# every source file in its folder.

# Our own code builds with every warning on; third-party headers are not ours.
# -Wformat=2 adds the checks on format strings that are not literals (format-security).
# In our own builds (scripts/setup.sh, the fuzz build, CI) every warning is an error
# (ORX_WERROR); a packager's build with another compiler or build type still builds.
function(orx_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wformat=2)
    if(ORX_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
        # GCC 12's optimiser reports overlapping copies inside std::string that cannot
        # happen (a literal before a temporary string, a shrinking resize). Our code
        # avoids those forms, so -O3 builds show no warning; one that comes back stays
        # a warning there, not a broken build.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
            target_compile_options(${target} PRIVATE -Wno-error=restrict)
        endif()
    endif()
endfunction()

# orx_layer(NAME [SUBFOLDERS] DEPENDS lib...): a static library of the folder's .cpp
# files, and with SUBFOLDERS also of the .cpp files in the folders below it.
# A layer whose folder holds no sources yet is an interface library, so the link
# lines of the layers above it stay the same when its first file arrives.
function(orx_layer name)
    cmake_parse_arguments(LAYER "SUBFOLDERS" "" "DEPENDS" ${ARGN})
    if(LAYER_SUBFOLDERS)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    else()
        file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    endif()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${LAYER_DEPENDS})
        orx_warnings(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${LAYER_DEPENDS})
    endif()
endfunction()
