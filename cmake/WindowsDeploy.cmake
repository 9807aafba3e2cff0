# The installed tree on Windows, ready to copy to a PC without a developer setup:
#
#   ravlo.exe, ravlo_engine.dll        the host program and the UI engine
#   data/app.so, data/assets/          the application library and the engine's asset folder
#   Qt6*.dll, QCoro6*.dll              the libraries the engine and the application load
#   platforms/, styles/, tls/, ...     Qt's plugins
#   qml/                               the QML modules the screens import
#   msvcp140.dll, vcruntime140*.dll    the compiler's runtime
#
# The programs themselves are installed by their own folders; this file runs
# last (included after all targets), so windeployqt finds them in place.
#
# A Windows Qt used from Linux (scripts/build-windows, mingw-w64) brings no
# windeployqt that runs here: WindowsDeployFromPrefix.cmake copies what the
# product needs from the Qt prefix instead.
if(CMAKE_CROSSCOMPILING)
    include("${CMAKE_CURRENT_LIST_DIR}/WindowsDeployFromPrefix.cmake")
    return()
endif()

set(RAVLO_QML_SOURCE_DIR "${PROJECT_SOURCE_DIR}/app/qml")

# Qt and QCoro DLLs that the application library links beyond what the engine
# needs; windeployqt only follows the engine.
install(FILES $<TARGET_RUNTIME_DLLS:ravlo_engine> $<TARGET_RUNTIME_DLLS:app> DESTINATION .)

# The compiler's runtime beside the program, so no redistributable installer is needed.
set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
set(CMAKE_INSTALL_UCRT_LIBRARIES OFF)
include(InstallRequiredSystemLibraries)

# windeployqt comes with Qt (vcpkg: tools/Qt6/bin). vcpkg's debug Qt needs its
# wrapper script, which points windeployqt at the debug plugins.
set(qt_tool_folders "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" "${QT6_INSTALL_PREFIX}/tools/Qt6/bin")
if(TARGET Qt6::windeployqt)
    get_target_property(RAVLO_WINDEPLOYQT Qt6::windeployqt IMPORTED_LOCATION)
endif()
if(NOT RAVLO_WINDEPLOYQT)
    find_program(RAVLO_WINDEPLOYQT windeployqt HINTS ${qt_tool_folders} REQUIRED)
endif()
get_filename_component(windeployqt_folder "${RAVLO_WINDEPLOYQT}" DIRECTORY)
set(RAVLO_WINDEPLOYQT_DEBUG "${windeployqt_folder}/windeployqt.debug.bat")
if(NOT EXISTS "${RAVLO_WINDEPLOYQT_DEBUG}")
    set(RAVLO_WINDEPLOYQT_DEBUG "${RAVLO_WINDEPLOYQT}")
endif()

set(qml_dir "")
if(IS_DIRECTORY "${RAVLO_QML_SOURCE_DIR}")
    set(qml_dir "${RAVLO_QML_SOURCE_DIR}")
else()
    message(WARNING "${RAVLO_QML_SOURCE_DIR} does not exist: no QML modules will be deployed")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/WindowsDeployCode.cmake")
ravlo_windeployqt_install_code(deploy_code
    WINDEPLOYQT "${RAVLO_WINDEPLOYQT}"
    WINDEPLOYQT_DEBUG "${RAVLO_WINDEPLOYQT_DEBUG}"
    QML_DIR "${qml_dir}"
    ENGINE_FILE_NAME "$<TARGET_FILE_NAME:ravlo_engine>")
install(CODE "${deploy_code}")
