# SPDX-FileCopyrightText: 2026 The Vokraprogram developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz build's compiler: clang++ where a package provides the unversioned name, otherwise the
# newest versioned one on the PATH (clang++-14 on Debian 12, clang++-19 on Debian 13), so the
# same preset works on both. A compiler given with -DCMAKE_CXX_COMPILER is left as it is.
if(NOT CMAKE_CXX_COMPILER)
    find_program(VOKRA_CLANGXX clang++)
    if(NOT VOKRA_CLANGXX)
        set(versioned)
        string(REPLACE ":" ";" path_dirs "$ENV{PATH}")
        foreach(dir IN LISTS path_dirs)
            file(GLOB found LIST_DIRECTORIES false "${dir}/clang++-[0-9]*")
            list(APPEND versioned ${found})
        endforeach()
        # Newest first, by the version after the last dash.
        set(best_version 0)
        foreach(candidate IN LISTS versioned)
            string(REGEX MATCH "[0-9]+$" version "${candidate}")
            if(version AND version GREATER best_version)
                set(best_version ${version})
                set(VOKRA_CLANGXX ${candidate} CACHE FILEPATH "clang++ for the fuzz build" FORCE)
            endif()
        endforeach()
    endif()
    if(NOT VOKRA_CLANGXX)
        message(FATAL_ERROR "The fuzz build needs clang++ (Debian: apt install clang), or name one "
                            "with -DCMAKE_CXX_COMPILER=")
    endif()
    set(CMAKE_CXX_COMPILER ${VOKRA_CLANGXX})
endif()
