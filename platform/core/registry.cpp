#include "platform/core/registry.h"

namespace of {

nlohmann::json Registry::dump(const Component& c, const ComponentType& t) const {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [name, f] : t.fields) out[name] = f.write(c);
  const nlohmann::json priv = t.dumpPrivate(c);
  for (const auto& [name, v] : priv.items()) out[name] = v;
  return out;
}

std::optional<nlohmann::json> Registry::field(const Component& c, const std::string& name) const {
  const ComponentType* t = find(typeid(c));
  if (!t) return std::nullopt;
  if (auto it = t->fields.find(name); it != t->fields.end()) return it->second.write(c);
  auto priv = t->dumpPrivate(c);
  if (priv.contains(name)) return priv[name];
  return std::nullopt;
}

}  // namespace of
