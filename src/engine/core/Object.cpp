/*
 * Maps ids to live objects; the constructor adds an entry and the destructor removes it. Ids count
 * up from 1, leaving 0 for no object.
 */
#include "engine/core/Object.h"

#include <unordered_map>

namespace engine {

namespace {
uint64_t g_nextId = 1;
std::unordered_map<uint64_t, Object*>& Registry() {
    // Built on first use, so objects created during static initialisation find it ready.
    static std::unordered_map<uint64_t, Object*> registry;
    return registry;
}
const std::string kEmptyName;
}  // namespace

Object::Object() : id_(g_nextId++) { Registry().emplace(id_, this); }
Object::~Object() { Registry().erase(id_); }

Object* Object::FindById(uint64_t id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : it->second;
}
bool Object::IsAlive(uint64_t id) { return id != 0 && Registry().count(id) != 0; }
const std::string& Object::Name() const { return kEmptyName; }

}  // namespace engine
