# ravlo_windeployqt_install_code(<out-var> WINDEPLOYQT <program> WINDEPLOYQT_DEBUG <program>
#                                QML_DIR <folder or empty> ENGINE_FILE_NAME <name>)
#
# The install-time code that deploys Qt beside the installed engine with
# windeployqt: Qt's DLLs, plugins and the QML modules the screens import.
# Every path is quoted on its own in the generated code, so checkouts and
# install prefixes with spaces stay one argument each. Kept apart from
# WindowsDeploy.cmake so that tests/windows_deploy can run it on any system.
function(ravlo_windeployqt_install_code out)
    cmake_parse_arguments(ARG "" "WINDEPLOYQT;WINDEPLOYQT_DEBUG;QML_DIR;ENGINE_FILE_NAME" "" ${ARGN})
    set(qml_arguments "")
    if(ARG_QML_DIR)
        set(qml_arguments "--qmldir \"${ARG_QML_DIR}\"")
    endif()
    set(${out} "
    if(CMAKE_INSTALL_CONFIG_NAME STREQUAL \"Debug\")
        set(windeployqt \"${ARG_WINDEPLOYQT_DEBUG}\")
    else()
        set(windeployqt \"${ARG_WINDEPLOYQT}\")
    endif()
    message(STATUS \"Deploying Qt with \${windeployqt}\")
    execute_process(
        COMMAND \"\${windeployqt}\" --no-translations --no-compiler-runtime ${qml_arguments}
                --dir \"\${CMAKE_INSTALL_PREFIX}\" \"\${CMAKE_INSTALL_PREFIX}/${ARG_ENGINE_FILE_NAME}\"
        COMMAND_ERROR_IS_FATAL ANY)
" PARENT_SCOPE)
endfunction()
