/*
 * Overloads of readValue fill a typed field from JSON and those of writeValue turn one back into
 * JSON; lists and described structs call the overload of each item or member in turn. A failed
 * read returns false at once, with its message kept in the ValueReader. A reference path is only
 * noted there by the field's address, so whatever is being filled must stay where it is in memory
 * until the pending entries have been resolved. nameSites is a separate pass that tells references
 * where they live.
 */
#pragma once
// Reading and writing field values from scene JSON: numbers, bools, strings, vectors,
// colours, described enums and structs, lists, and references (resolved after the
// whole scene exists, so they are queued on the reader).
#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace of {

class SceneObject;
class Component;
class World;

// Finds the slot of the component a reference wants on an object: -1 for the object
// itself, -2 when the object has no such component.
using SlotFinder = int (*)(const SceneObject&);

struct PendingRef {
  // Not owned: it points into the component or list being read, which must neither move nor go
  // away before the entry is resolved.
  RefBase* ref;
  std::string path;
  SlotFinder findSlot;
  std::type_index wanted;
  std::string pointer;  // JSON pointer of the value, for error messages
};

// Collects what a field read needs: the first error message, and references to resolve.
class ValueReader {
 public:
  // Keeps the first message, so the innermost failure is the one reported. The false it returns
  // lets a reader end with "return r.fail(...)".
  bool fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }
  const std::string& error() const { return error_; }
  // Clears the message only; queued references and the pointer stay. Without it a later failure
  // would still show the earlier message.
  void reset() { error_.clear(); }
  // Copies the pointer set last. The readers here never change it, so all references inside one
  // list or struct carry the same one.
  void defer(RefBase& ref, std::string path, SlotFinder f, std::type_index wanted) {
    pending_.push_back({&ref, std::move(path), f, wanted, pointer_});
  }
  std::vector<PendingRef>& pending() { return pending_; }
  void setPointer(std::string p) { pointer_ = std::move(p); }

 private:
  std::string error_;
  std::string pointer_;
  std::vector<PendingRef> pending_;
};

template <class T>
int slotFinder(const SceneObject& o);  // defined in scene_object_refs.h

inline const char* jsonKind(const nlohmann::json& j) { return j.type_name(); }

// ---- reading -----------------------------------------------------------------
inline bool readValue(bool& out, const nlohmann::json& j, ValueReader& r) {
  if (!j.is_boolean()) return r.fail(std::string("expected true or false, got ") + jsonKind(j));
  out = j.get<bool>();
  return true;
}
inline bool readValue(float& out, const nlohmann::json& j, ValueReader& r) {
  // is_number() holds for integers too, so 1 and 1.0 both read.
  if (!j.is_number()) return r.fail(std::string("expected a number, got ") + jsonKind(j));
  out = j.get<float>();
  return true;
}
inline bool readValue(double& out, const nlohmann::json& j, ValueReader& r) {
  if (!j.is_number()) return r.fail(std::string("expected a number, got ") + jsonKind(j));
  out = j.get<double>();
  return true;
}
// Takes a float without a fraction as well: 3.0 gives 3, while 3.5 is refused.
inline bool readValue(int32_t& out, const nlohmann::json& j, ValueReader& r) {
  if (j.is_number_float()) {
    double d = j.get<double>();
    if (d != std::floor(d)) return r.fail("expected a whole number, got " + j.dump());
  } else if (!j.is_number_integer()) {
    return r.fail(std::string("expected a whole number, got ") + jsonKind(j));
  }
  // A double holds every 32-bit integer exactly, so the comparison is exact at both ends:
  // 2147483647 passes and 2147483648 fails. It must come before the cast, which is undefined for a
  // value out of range.
  double d = j.get<double>();
  if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
    return r.fail("whole number " + j.dump() + " does not fit in 32 bits");
  out = static_cast<int32_t>(d);
  return true;
}
inline bool readValue(std::string& out, const nlohmann::json& j, ValueReader& r) {
  if (!j.is_string()) return r.fail(std::string("expected a string, got ") + jsonKind(j));
  out = j.get<std::string>();
  return true;
}
// Takes minN to n numbers and leaves the rest of out as the caller set it: [1, 2] read as a Vec3
// gives (1, 2, 0), and a colour of three numbers keeps alpha 1. On failure out may be partly
// written, which is why the callers pass a local array.
inline bool readFloats(float* out, size_t n, size_t minN, const nlohmann::json& j, ValueReader& r, const char* what) {
  if (!j.is_array() || j.size() < minN || j.size() > n)
    return r.fail(std::string("expected ") + what + ", got " + j.dump());
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return r.fail(std::string("expected ") + what + ", got " + j.dump());
    out[i] = j[i].get<float>();
  }
  return true;
}
inline bool readValue(Vec2& out, const nlohmann::json& j, ValueReader& r) {
  float v[2] = {0, 0};
  if (!readFloats(v, 2, 2, j, r, "[x, y]")) return false;
  out = {v[0], v[1]};
  return true;
}
inline bool readValue(Vec3& out, const nlohmann::json& j, ValueReader& r) {
  float v[3] = {0, 0, 0};
  if (!readFloats(v, 3, 2, j, r, "[x, y] or [x, y, z]")) return false;
  out = {v[0], v[1], v[2]};
  return true;
}
bool readColor(Color& out, const nlohmann::json& j, ValueReader& r);
inline bool readValue(Color& out, const nlohmann::json& j, ValueReader& r) { return readColor(out, j, r); }

// null clears the reference now. A path is only queued, so true means that it was a string, not
// that the object exists, and until it is resolved out keeps the target it had.
template <class T>
bool readValue(Ref<T>& out, const nlohmann::json& j, ValueReader& r) {
  if (j.is_null()) {
    out.clear();
    return true;
  }
  if (!j.is_string()) return r.fail(std::string("expected an object path, got ") + jsonKind(j));
  r.defer(out, j.get<std::string>(), &slotFinder<T>, typeid(T));
  return true;
}

template <class T>
bool readValue(std::vector<T>& out, const nlohmann::json& j, ValueReader& r);

// Names must match exactly, case included: "Dynamic" is a BodyType, "dynamic" is not. Without a
// match out keeps its value.
template <class E>
  requires std::is_enum_v<E> && boost::describe::has_describe_enumerators<E>::value
bool readValue(E& out, const nlohmann::json& j, ValueReader& r) {
  if (!j.is_string()) return r.fail(std::string("expected a name, got ") + jsonKind(j));
  std::string s = j.get<std::string>();
  bool found = false;
  std::string names;
  // Visits every enumerator even after a match, since the error message needs the full list of
  // names.
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
    if (s == D.name) {
      out = D.value;
      found = true;
    }
    names += std::string(names.empty() ? "" : ", ") + D.name;
  });
  if (!found) return r.fail("unknown value \"" + s + "\" (one of " + names + ")");
  return true;
}

// Goes by the keys in the JSON, so members it doesn't mention keep their values. Only public
// members described on S itself count, not inherited ones. A failure leaves the members read
// before it changed.
template <class S>
  requires std::is_class_v<S> && boost::describe::has_describe_members<S>::value
bool readValue(S& out, const nlohmann::json& j, ValueReader& r) {
  if (!j.is_object()) return r.fail(std::string("expected an object, got ") + jsonKind(j));
  for (auto& item : j.items()) {
    // Named references, not a structured binding: clang 14 lambdas cannot capture bindings.
    const std::string& key = item.key();
    const nlohmann::json& value = item.value();
    bool known = false, ok = true;
    boost::mp11::mp_for_each<boost::describe::describe_members<S, boost::describe::mod_public>>([&](auto D) {
      if (!known && key == D.name) {
        known = true;
        ok = readValue(out.*decltype(D)::pointer, value, r);
      }
    });
    if (!known) return r.fail("unknown field \"" + key + "\"");
    if (!ok) return false;
  }
  return true;
}

// Replaces the list's old contents. After a failure it holds the items up to and including the bad
// one. Adding items before the queued references are resolved could move the storage and leave
// their addresses dangling.
template <class T>
bool readValue(std::vector<T>& out, const nlohmann::json& j, ValueReader& r) {
  if (!j.is_array()) return r.fail(std::string("expected a list, got ") + jsonKind(j));
  out.clear();
  out.reserve(j.size());  // stable addresses: deferred references point into this vector
  for (auto& e : j) {
    out.emplace_back();
    if (!readValue(out.back(), e, r)) return false;
  }
  return true;
}

// ---- writing (debug dumps) -------------------------------------------------------
inline nlohmann::json writeValue(bool v) { return v; }
inline nlohmann::json writeValue(float v) { return v; }
inline nlohmann::json writeValue(double v) { return v; }
inline nlohmann::json writeValue(int32_t v) { return v; }
inline nlohmann::json writeValue(const std::string& v) { return v; }
// A braced list of plain numbers becomes a JSON array, the same [x, y] that readValue takes.
inline nlohmann::json writeValue(Vec2 v) { return {v.x, v.y}; }
inline nlohmann::json writeValue(Vec3 v) { return {v.x, v.y, v.z}; }
inline nlohmann::json writeValue(Color c) { return {c.r, c.g, c.b, c.a}; }
std::string describeRef(const RefBase& r);
// Written as its object's path, which doesn't tell which component on the object is meant.
template <class T>
nlohmann::json writeValue(const Ref<T>& r) {
  return describeRef(r);
}
// An enum without a description is written as its number; a value that matches no described
// enumerator gives "?".
template <class E>
  requires std::is_enum_v<E>
nlohmann::json writeValue(const E& e) {
  if constexpr (boost::describe::has_describe_enumerators<E>::value) {
    const char* n = "?";
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
      if (e == D.value) n = D.name;
    });
    return n;
  } else {
    return static_cast<int>(e);
  }
}
// Declared before the struct writer, which needs it: the arguments of a call with, say,
// std::vector<float> don't lead the compiler to this namespace later.
template <class T>
nlohmann::json writeValue(const std::vector<T>& v);
template <class S>
  requires std::is_class_v<S> && boost::describe::has_describe_members<S>::value
nlohmann::json writeValue(const S& s) {
  nlohmann::json out = nlohmann::json::object();
  boost::mp11::mp_for_each<boost::describe::describe_members<S, boost::describe::mod_public>>(
      [&](auto D) { out[D.name] = writeValue(s.*decltype(D)::pointer); });
  return out;
}
template <class T>
nlohmann::json writeValue(const std::vector<T>& v) {
  nlohmann::json out = nlohmann::json::array();
  for (auto& e : v) out.push_back(writeValue(e));
  return out;
}
// Anything else (working values the runtime keeps privately) shows as opaque.
template <class T>
nlohmann::json writeValue(const T&) {
  // Types that match an overload above only by conversion land here too: a uint64_t fits this
  // template exactly, so it shows as opaque and not as a number.
  return "<opaque>";
}

// ---- naming reference sites ------------------------------------------------------------
template <class T>
void nameSites(Ref<T>& r, const char* owner, const char* field, World* w) {
  // The reference keeps both text pointers without copying, so owner and field must outlive it.
  r.setSite(owner, field, w);
}
// Names only the items present now; ones added later have "?" as owner and field until this runs
// again.
template <class T>
void nameSites(std::vector<T>& v, const char* owner, const char* field, World* w) {
  for (auto& e : v) nameSites(e, owner, field, w);
}
// Does nothing for other types, so a caller can pass every described member without checking which
// are references.
template <class T>
void nameSites(T&, const char*, const char*, World*) {}

}  // namespace of
