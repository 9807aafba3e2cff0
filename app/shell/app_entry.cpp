/*
 * Forwards the exported C entry point to startApplication and returns its result.
 */
#include "app_entry.h"

#include "shell/application_start.h"

extern "C" Q_DECL_EXPORT int app_main(int argc, const char *const *argv) {
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return startApplication();
}
