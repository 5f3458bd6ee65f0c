// Solvers whose implementation has not landed yet stop with a clear message.
#include "solvers/Solvers.h"

namespace opt {

namespace {
void NotAvailable(Store& store, UserInterface& ui, const char* what) {
    ui.Message(std::string("The ") + what + " solver is not available yet.", "OPT - Error", Icon::Critical);
    store.StatusCode = -1;
}
}  // namespace

void SolveAssignment(Store& store, UserInterface& ui) { NotAvailable(store, ui, "assignment"); }
void SolveTransportation(Store& store, UserInterface& ui) { NotAvailable(store, ui, "transportation"); }

}  // namespace opt
