// Entry point of the demo build's application library: the same application,
// pointed at a simulated world before it starts. Only this library reads the
// world's description; the product's app.so has no such road.
#include "demo_start.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int app_main(int argc, const char *const *argv) {
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return startDemoApplication();
}
