#include "platform/core/scripted_input.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/scene_builder.h"

namespace of {

const std::vector<PointerEvent>& ScriptedInput::at(int frame) const {
  static const std::vector<PointerEvent> none;
  auto it = events_.find(frame);
  return it == events_.end() ? none : it->second;
}

std::string ScriptedInput::load(const std::string& path, ScriptedInput& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return path + ": cannot open the input file";
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), path, out);
}

std::string ScriptedInput::parse(const std::string& text, const std::string& label, ScriptedInput& out) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text, nullptr, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    return label + ": malformed JSON at " + lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
  }
  if (!doc.is_object() || doc.value("format", 0) != 1 || !doc.contains("events") || !doc["events"].is_array())
    return label + ": expected {\"format\": 1, \"events\": [...]}";
  std::string space = doc.value("space", std::string("screen"));
  if (space != "screen" && space != "world") return label + ":/space: \"screen\" or \"world\"";
  const auto& evs = doc["events"];
  for (size_t i = 0; i < evs.size(); ++i) {
    std::string at = label + ":/events/" + std::to_string(i);
    const auto& e = evs[i];
    if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer() || e["frame"].get<int>() < 0)
      return at + ": each event needs a \"frame\" (a whole number from 0)";
    PointerEvent pe;
    if (e.contains("key")) {
      if (e.contains("press") || e.contains("move") || e.contains("release"))
        return at + ": a \"key\" event has no \"press\", \"move\" or \"release\"";
      if (!e["key"].is_string() || e["key"].get<std::string>() != "back")
        return at + "/key: the only key is \"back\"";
      pe.kind = PointerEvent::Kind::Back;
      out.add(e["frame"].get<int>(), pe);
      continue;
    }
    const char* key = nullptr;
    for (auto [k, kind] : {std::pair{"press", PointerEvent::Kind::Press}, std::pair{"move", PointerEvent::Kind::Move},
                           std::pair{"release", PointerEvent::Kind::Release}})
      if (e.contains(k)) {
        if (key) return at + ": one of \"press\", \"move\" or \"release\" per event";
        key = k;
        pe.kind = kind;
      }
    if (!key) return at + ": needs \"press\", \"move\" or \"release\" with a point [x, y], or \"key\": \"back\"";
    const auto& p = e[key];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      return at + "/" + key + ": a point is [x, y]";
    Vec2 v{p[0].get<float>(), p[1].get<float>()};
    pe.position = space == "world" ? worldToScreen(v) : v;
    out.add(e["frame"].get<int>(), pe);
  }
  return {};
}

}  // namespace of
