# Cross-compiling for 64-bit Windows with mingw-w64 (Debian: g++-mingw-w64-x86-64-posix).
# The posix flavour brings std::thread and friends.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RAVLO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RAVLO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RAVLO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${RAVLO_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RAVLO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A Qt built for Windows to build the product against (scripts/build-windows
# gives the Windows SDK's prefix): its packages are found like mingw-w64's own
# files. Qt's host tools come from the build machine (QT_HOST_PATH).
if(RAVLO_WINDOWS_QT_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH "${RAVLO_WINDOWS_QT_PREFIX}")
    list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RAVLO_WINDOWS_QT_PREFIX)
endif()
