# The installed tree of a cross-compiled Windows build (mingw-w64 against a
# Windows Qt, see scripts/build-windows), taken from the Qt prefix: only what
# the product loads, as the Windows tier shows on every run (its zip check
# fails on a shipped file that no run of the product loads).
#
#   Qt6*.dll, libstdc++-6.dll, ...     the Qt libraries the programs, the application library and
#                                      the plugins below import, and the mingw-w64 runtime they
#                                      were built with (the Windows SDK keeps them in bin/)
#   plugins/platforms/qwindows.dll     the Windows platform
#   plugins/tls, imageformats          TLS through Schannel (Qt loads every backend to choose
#                                      one), the image formats Qt loads at start
#   qml/                               the QML modules the screens load from disk; the others
#                                      they import (QtQuick, QtQml.Models) lie inside Qt's DLLs
#   qt.conf                            tells Qt that plugins/ and qml/ lie beside the program
#
# A screen that imports a further module (QtQuick.Controls, QtQuick.Layouts)
# needs it named here, with the Qt library its plugin imports.
set(qt_prefix "${QT6_INSTALL_PREFIX}")

set(qt_libraries Core Gui Network OpenGL Qml QmlModels QmlWorkerScript Quick QuickControls2 QuickTemplates2)
list(TRANSFORM qt_libraries REPLACE "(.+)" "${qt_prefix}/bin/Qt6\\1.dll" OUTPUT_VARIABLE qt_library_files)
file(GLOB runtime_files "${qt_prefix}/bin/lib*.dll")
foreach(file IN LISTS qt_library_files)
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${file} is missing: is ${qt_prefix} a Windows Qt with the product's modules?")
    endif()
endforeach()
install(FILES ${qt_library_files} ${runtime_files} DESTINATION .)

install(FILES "${qt_prefix}/plugins/platforms/qwindows.dll" DESTINATION plugins/platforms)
foreach(plugin_kind tls imageformats)
    install(DIRECTORY "${qt_prefix}/plugins/${plugin_kind}" DESTINATION plugins)
endforeach()

foreach(module QtQml/WorkerScript QtQuick/Templates)
    install(DIRECTORY "${qt_prefix}/qml/${module}/" DESTINATION "qml/${module}" PATTERN "*.qmltypes" EXCLUDE)
endforeach()

install(FILES "${CMAKE_CURRENT_LIST_DIR}/qt.conf" DESTINATION .)
