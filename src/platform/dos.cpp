/*
 * Keeps a reference to the Machine, which must outlive the Dos.
 */
#include "platform/dos.h"

namespace platform {

Dos::Dos(Machine& m) : machine_(m) {}
Dos::~Dos() = default;

}  // namespace platform
