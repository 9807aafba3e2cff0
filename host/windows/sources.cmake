# The Windows host's sources, shared by the program below and by the
# cross-compiled tests (tests/windows_host/cross), which build them against a
# stand-in engine.
set(RAVLO_WINDOWS_HOST_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(RAVLO_WINDOWS_HOST_SOURCES
    "${RAVLO_WINDOWS_HOST_DIR}/command_line.h" "${RAVLO_WINDOWS_HOST_DIR}/command_line.cpp"
    "${RAVLO_WINDOWS_HOST_DIR}/console_output.h" "${RAVLO_WINDOWS_HOST_DIR}/console_output.cpp"
    "${RAVLO_WINDOWS_HOST_DIR}/engine_project.h" "${RAVLO_WINDOWS_HOST_DIR}/engine_project.cpp"
    "${RAVLO_WINDOWS_HOST_DIR}/host_window.h" "${RAVLO_WINDOWS_HOST_DIR}/host_window.cpp"
    "${RAVLO_WINDOWS_HOST_DIR}/wide_text.h" "${RAVLO_WINDOWS_HOST_DIR}/wide_text.cpp"
    "${RAVLO_WINDOWS_HOST_DIR}/win32_window.h" "${RAVLO_WINDOWS_HOST_DIR}/win32_window.cpp"
    "${RAVLO_WINDOWS_HOST_DIR}/window_class_registration.h"
    "${RAVLO_WINDOWS_HOST_DIR}/window_class_registration.cpp"
    "${RAVLO_WINDOWS_HOST_DIR}/window_cloak.h" "${RAVLO_WINDOWS_HOST_DIR}/window_cloak.cpp"
    "${RAVLO_WINDOWS_HOST_DIR}/window_theme.h" "${RAVLO_WINDOWS_HOST_DIR}/window_theme.cpp")
set(RAVLO_WINDOWS_HOST_MAIN "${RAVLO_WINDOWS_HOST_DIR}/main.cpp")
# Icon 101, version information and the manifest (embedded from the script,
# so the linker must not add one of its own).
set(RAVLO_WINDOWS_HOST_RESOURCES
    "${RAVLO_WINDOWS_HOST_DIR}/resources/ravlo.rc" "${RAVLO_WINDOWS_HOST_DIR}/resources/resource.h")
set(RAVLO_WINDOWS_HOST_SYSTEM_LIBRARIES dwmapi ole32 shell32 advapi32 user32)
# Wide-character Win32 throughout.
set(RAVLO_WINDOWS_HOST_DEFINITIONS UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
# The resource compiler's includes are not tracked: rebuild on their change.
set_source_files_properties("${RAVLO_WINDOWS_HOST_DIR}/resources/ravlo.rc" PROPERTIES OBJECT_DEPENDS
    "${RAVLO_WINDOWS_HOST_DIR}/resources/resource.h;${RAVLO_WINDOWS_HOST_DIR}/resources/ravlo.exe.manifest;${RAVLO_WINDOWS_HOST_DIR}/resources/app_icon.ico")
