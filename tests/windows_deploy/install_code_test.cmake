# Runs the Windows install step's windeployqt call on this system, with a
# checkout, an install prefix and a windeployqt whose paths hold spaces and
# Arabic letters, and checks the arguments windeployqt receives.
#
#   cmake -DSOURCE_ROOT=<checkout> -DWORK=<scratch folder> -P install_code_test.cmake
cmake_minimum_required(VERSION 3.24)
include("${SOURCE_ROOT}/cmake/WindowsDeployCode.cmake")

set(base "${WORK}/مجلد with space")
file(REMOVE_RECURSE "${WORK}")
set(qml_dir "${base}/checkout copy/app/qml")
set(prefix "${base}/install here")
set(tool "${base}/qt tools/windeployqt")
set(recorded "${WORK}/arguments.txt")
file(MAKE_DIRECTORY "${qml_dir}" "${prefix}")

# Stands in for windeployqt: writes each argument on a line of its own.
file(WRITE "${tool}" "#!/bin/sh\nfor argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > \"${recorded}\"\n")
file(CHMOD "${tool}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

foreach(configuration Release Debug)
    ravlo_windeployqt_install_code(code
        WINDEPLOYQT "${tool}" WINDEPLOYQT_DEBUG "${tool}" QML_DIR "${qml_dir}" ENGINE_FILE_NAME "ravlo_engine.dll")
    file(WRITE "${WORK}/install_code.cmake" "${code}")
    file(REMOVE "${recorded}")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" "-DCMAKE_INSTALL_PREFIX=${prefix}" "-DCMAKE_INSTALL_CONFIG_NAME=${configuration}"
                -P "${WORK}/install_code.cmake"
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${configuration}: the install code failed (${result})")
    endif()

    file(STRINGS "${recorded}" arguments ENCODING UTF-8)
    set(expected --no-translations --no-compiler-runtime --qmldir "${qml_dir}" --dir "${prefix}"
        "${prefix}/ravlo_engine.dll")
    if(NOT arguments STREQUAL expected)
        list(JOIN arguments "\n  " got)
        list(JOIN expected "\n  " wanted)
        message(FATAL_ERROR "${configuration}: windeployqt got\n  ${got}\nexpected\n  ${wanted}")
    endif()
    message(STATUS "${configuration}: windeployqt got every path as one argument")
endforeach()
