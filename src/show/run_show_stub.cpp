#include "show/run_show.h"

namespace lanterna {

namespace {
int calls = 0;
}  // namespace

// Stands in for the show until it is built: notes the call and returns at
// once, as a show the user ended straight away.
void RunShow() { ++calls; }

int RunShowCalls() { return calls; }

}  // namespace lanterna
