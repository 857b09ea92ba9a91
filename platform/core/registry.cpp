/*
 * Stores registered classes under both name and type, and reads a component's fields back as JSON
 * for debugging.
 */
#include "platform/core/registry.h"

namespace of {

void Registry::addEntry(const char* name, std::type_index type, void (*describe)(ComponentType&)) {
  auto e = std::make_unique<Entry>();
  e->type = std::make_unique<ComponentType>();
  e->type->name = name;
  e->type->type = type;
  e->type->typeHash = type.hash_code();
  e->describe = describe;
  // Taken before the move empties e; the Entry stays at its heap address, so both maps lead to the
  // same one.
  byType_[type] = e.get();
  byName_[name] = std::move(e);
}

nlohmann::json Registry::dump(const Component& c, const ComponentType& t) const {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [name, f] : t.fields) out[name] = f.write(c);
  const nlohmann::json priv = t.dumpPrivate(c);
  // Private fields come second, so they win if a name occurs twice.
  for (const auto& [name, v] : priv.items()) out[name] = v;
  return out;
}

std::optional<nlohmann::json> Registry::field(const Component& c, const std::string& name) const {
  // typeid gives the object's actual class, not Component.
  const ComponentType* t = find(typeid(c));
  if (!t) return std::nullopt;
  if (auto it = t->fields.find(name); it != t->fields.end()) return it->second.write(c);
  auto priv = t->dumpPrivate(c);
  if (priv.contains(name)) return priv[name];
  return std::nullopt;
}

}  // namespace of
