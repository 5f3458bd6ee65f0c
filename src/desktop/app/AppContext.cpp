/*
 * Creates each shared object on the first call of its accessor and returns that same object
 * afterwards.
 */
#include "app/AppContext.h"

#include <QPointer>

namespace opt::desktop {

Store& AppStore() {
    static Store store;
    return store;
}

QtUserInterface& AppUi() {
    static QtUserInterface ui;
    return ui;
}

StartupValues& AppStartup() {
    static StartupValues values;
    return values;
}

namespace {
// The QPointer turns null when the area is destroyed, so AppWorkspace then returns null, not a
// dangling pointer.
QPointer<QMdiArea>& Workspace() {
    static QPointer<QMdiArea> area;
    return area;
}
}  // namespace

QMdiArea* AppWorkspace() { return Workspace().data(); }
void SetAppWorkspace(QMdiArea* area) { Workspace() = area; }

}  // namespace opt::desktop
