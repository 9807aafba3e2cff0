# Values fixed when the product is built. They reach the code only through the
# generated header build_settings.h; every class that uses one also takes an override.
set(RAVLO_CLOUD_BASE_URL "https://cloud.ravlo.example"
    CACHE STRING "HTTPS base address of the cloud account service")
set(RAVLO_CLOUD_SERVER_IPV4 "192.0.2.10"
    CACHE STRING "IPv4 address of the cloud server that is handed to the strip")
set(RAVLO_STRIP_AP_PASSWORD_PREFIX "RVLO"
    CACHE STRING "Fixed four-character prefix of the strip access point's default password")

if(NOT RAVLO_CLOUD_BASE_URL MATCHES "^https://[^/]+")
    message(FATAL_ERROR "RAVLO_CLOUD_BASE_URL must be an https:// address, got '${RAVLO_CLOUD_BASE_URL}'")
endif()
if(NOT RAVLO_CLOUD_SERVER_IPV4 MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
    message(FATAL_ERROR "RAVLO_CLOUD_SERVER_IPV4 must be a dotted IPv4 address, got '${RAVLO_CLOUD_SERVER_IPV4}'")
endif()
string(LENGTH "${RAVLO_STRIP_AP_PASSWORD_PREFIX}" _prefix_length)
if(NOT _prefix_length EQUAL 4)
    message(FATAL_ERROR "RAVLO_STRIP_AP_PASSWORD_PREFIX must be exactly four characters")
endif()

set(RAVLO_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_SOURCE_DIR}/app/build_settings.h.in" "${RAVLO_GENERATED_DIR}/build_settings.h" @ONLY)
