/*
 * Registers the compiled-in images once, however often InitResources() is called.
 */
#include "ui/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must not be used inside a namespace, hence this global function.
static void InitTolvaneResources() {
    Q_INIT_RESOURCE(tolvane);
}

namespace tolvane {

void InitResources() {
    static const bool done = (InitTolvaneResources(), true);
    (void)done;
}

}  // namespace tolvane
