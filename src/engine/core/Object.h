#pragma once
// Base of everything that lives in a scene. Each object gets an id that is
// never reused, so a Ref can tell a live object from a deleted one.
#include <cstdint>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run; never reused after the object is deleted.
    uint64_t InstanceId() const { return id_; }
    // The object with this id, or nullptr once it is deleted.
    static Object* FindById(uint64_t id);
    static bool IsAlive(uint64_t id);

    // For a component, the name of its game object.
    virtual const std::string& Name() const;

private:
    uint64_t id_;
};

}  // namespace engine
