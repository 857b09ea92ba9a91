#pragma once
// The component registry: class names to factories, fields settable by their described
// names, and public void() operations callable by name (UI buttons use these).
// Each module registers its classes in one register.cpp: OF_REGISTER(registry, DgragShoot);
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/core/reflect_values.h"

namespace of {

// Every entry point is a plain function (the registering lambdas capture nothing): building the
// registry then copies pointers only, and runs none of the per-class code a std::function's
// copy and destruction would (in the browser each such function is compiled when first run).
struct ComponentType {
  struct Field {
    bool (*read)(Component&, const nlohmann::json&, ValueReader&) = nullptr;
    nlohmann::json (*write)(const Component&) = nullptr;
  };
  std::string name;
  std::type_index type = typeid(void);
  size_t typeHash = typeid(void).hash_code();  // type's hash_code(), worked out once
  std::unique_ptr<Component> (*create)() = nullptr;
  std::map<std::string, Field> fields;      // public fields, settable from scene data
  std::set<std::string> privateFields;      // known, but not settable
  std::map<std::string, void (*)(Component&)> operations;
  void (*bindSites)(Component&, const char*, World*) = nullptr;  // names every Ref field for its warnings
  nlohmann::json (*dumpPrivate)(const Component&) = nullptr;
  // False when the class has no frame tick of its own: the tick pass never visits it.
  bool ticks = true;
};

// A class's fields, operations and reference sites are described the first time it is looked
// up, not when it is registered: start-up pays only for the classes its first scene uses (in the
// browser every function is compiled when first run). Looking up is safe from several threads.
class Registry {
 public:
  template <class T>
  void add(const char* name);
  const ComponentType* find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : described(*it->second);
  }
  const ComponentType* find(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : described(*it->second);
  }
  std::string nameOf(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? std::string("component") : it->second->type->name;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& [n, _] : byName_) out.push_back(n);
    return out;
  }
  // Builds a registered component with its reference sites named.
  std::unique_ptr<Component> create(const ComponentType& type, World* world) const {
    auto c = type.create();
    type.bindSites(*c, type.name.c_str(), world);
    return c;
  }
  // Every field, public and private, as JSON (debug dumps, tools that watch a level).
  nlohmann::json dump(const Component& c, const ComponentType& t) const;
  // One field by its name, or nothing when the class has no such field.
  std::optional<nlohmann::json> field(const Component& c, const std::string& name) const;

 private:
  struct Entry {
    std::unique_ptr<ComponentType> type;  // name and type from the start; the rest once described
    void (*describe)(ComponentType&) = nullptr;
    std::once_flag described;
  };
  static const ComponentType* described(Entry& e) {
    std::call_once(e.described, [&e] { e.describe(*e.type); });
    return e.type.get();
  }
  // What add<T> does for every class, in one function: each registration is then a call with
  // three arguments, not its own copy of the entry's making and the two maps' inserts (the game
  // registers about a hundred classes at start-up, and in the browser every byte of a function
  // that runs is compiled before it runs).
  void addEntry(const char* name, std::type_index type, void (*describe)(ComponentType&));
  template <class T>
  static void describe(ComponentType& t);
  std::map<std::string, std::unique_ptr<Entry>> byName_;
  std::unordered_map<std::type_index, Entry*> byType_;
};

#define OF_REGISTER(registry, Class) (registry).add<Class>(#Class)

template <class T>
void Registry::add(const char* name) {
  addEntry(name, typeid(T), &Registry::describe<T>);
}

template <class T>
void Registry::describe(ComponentType& type) {
  namespace bd = boost::describe;
  ComponentType* t = &type;
  t->create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  // &T::update names Component's own (empty) tick unless T or a class between declares one.
  t->ticks = !std::is_same_v<decltype(&T::update), void (Component::*)()>;

  boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_public | bd::mod_inherited>>([&](auto D) {
    using Desc = decltype(D);
    ComponentType::Field f;
    f.read = [](Component& c, const nlohmann::json& j, ValueReader& r) {
      return readValue(static_cast<T&>(c).*Desc::pointer, j, r);
    };
    f.write = [](const Component& c) { return writeValue(static_cast<const T&>(c).*Desc::pointer); };
    t->fields.emplace(Desc::name, std::move(f));
  });
  boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_private | bd::mod_protected | bd::mod_inherited>>(
      [&](auto D) { t->privateFields.insert(D.name); });
  boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_public | bd::mod_function | bd::mod_inherited>>(
      [&](auto D) {
        using Desc = decltype(D);
        using Ptr = std::remove_cv_t<decltype(Desc::pointer)>;
        // Only void() operations can be called by name; ones taking arguments are described but skipped.
        if constexpr (std::is_invocable_v<Ptr, T&>) {
          if constexpr (std::is_void_v<std::invoke_result_t<Ptr, T&>>)
            t->operations.emplace(Desc::name, +[](Component& c) { (static_cast<T&>(c).*Desc::pointer)(); });
        }
      });
  t->bindSites = [](Component& c, const char* owner, World* w) {
    boost::mp11::mp_for_each<
        bd::describe_members<T, bd::mod_public | bd::mod_private | bd::mod_protected | bd::mod_inherited>>(
        [&](auto D) { nameSites(static_cast<T&>(c).*decltype(D)::pointer, owner, D.name, w); });
  };
  t->dumpPrivate = [](const Component& c) {
    nlohmann::json out = nlohmann::json::object();
    boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_private | bd::mod_protected | bd::mod_inherited>>(
        [&](auto D) { out[D.name] = writeValue(static_cast<const T&>(c).*decltype(D)::pointer); });
    return out;
  };
}

}  // namespace of
