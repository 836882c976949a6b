/*
 * Get returns the installed services or a do-nothing default built on first need; Set keeps a
 * plain pointer without owning it, so it must be reset before that object dies.
 */
#include "lathe/LatheServices.h"

namespace spindle {

namespace {
LatheServices& Fallback() {
    static LatheServices fallback;
    return fallback;
}
LatheServices* current = nullptr;
}  // namespace

LatheServices& LatheServices::Get() { return current ? *current : Fallback(); }

void LatheServices::Set(LatheServices* services) { current = services; }

}  // namespace spindle
