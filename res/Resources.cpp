/*
 * Registers the compiled-in Qt resources once, however often called.
 */
#include "res/Resources.h"

#include <QtGlobal>

static void InitResourcesOnce() { Q_INIT_RESOURCE(resources); }

void InitAppResources() {
    static const bool done = (InitResourcesOnce(), true);
    (void)done;
}
