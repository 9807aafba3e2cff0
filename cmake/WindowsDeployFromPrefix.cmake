# The installed tree of a cross-compiled Windows build (mingw-w64 against a
# Windows Qt, see scripts/build-windows), taken from the Qt prefix:
#
#   Qt6*.dll, libstdc++-6.dll, ...     Qt's libraries and the mingw-w64 runtime they and the
#                                      product were built with (the Windows SDK keeps them in bin/)
#   plugins/platforms, tls, ...        the Windows platform, TLS through Schannel, image formats
#   qml/                               the QML modules of the Qt prefix
#   qt.conf                            tells Qt that plugins/ and qml/ lie beside the program
#
# Qt's test libraries stay out; the prefix holds only the modules the product
# is built with, so everything else is taken whole.
set(qt_prefix "${QT6_INSTALL_PREFIX}")

file(GLOB prefix_dlls "${qt_prefix}/bin/*.dll")
list(FILTER prefix_dlls EXCLUDE REGEX "/Qt6(Test|QuickTest)[^/]*\\.dll$")
if(NOT prefix_dlls)
    message(FATAL_ERROR "${qt_prefix}/bin holds no DLLs: is ${qt_prefix} a Windows Qt?")
endif()
install(FILES ${prefix_dlls} DESTINATION .)

foreach(plugin_kind platforms tls imageformats networkinformation)
    if(IS_DIRECTORY "${qt_prefix}/plugins/${plugin_kind}")
        install(DIRECTORY "${qt_prefix}/plugins/${plugin_kind}" DESTINATION plugins)
    endif()
endforeach()

install(DIRECTORY "${qt_prefix}/qml/" DESTINATION qml
    PATTERN "QtTest" EXCLUDE
    PATTERN "*.qmltypes" EXCLUDE)

install(FILES "${CMAKE_CURRENT_LIST_DIR}/qt.conf" DESTINATION .)
