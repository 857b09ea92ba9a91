/*
 * Turns a JSON script into pointer events grouped by frame number and looks them up one frame at a
 * time. Loading reads the file and hands its text to the parser, which reports a JSON library
 * exception as an ordinary error string. Checking runs from the format through the event list and
 * the space to each event in turn, and stops at the first error. New events are appended to what
 * the output already holds, so two scripts loaded into one object merge.
 */
#include "platform/core/scripted_input.h"

#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"
#include "platform/core/reflect_values.h"
#include "platform/core/scene_builder.h"

namespace of {

const std::vector<PointerEvent>& ScriptedInput::at(int frame) const {
  // Shared empty list, static so that the returned reference stays valid for a frame without
  // events.
  static const std::vector<PointerEvent> none;
  auto it = events_.find(frame);
  return it == events_.end() ? none : it->second;
}

std::string ScriptedInput::load(const std::string& path, ScriptedInput& out) {
  std::string text;
  if (std::string err = readDataFile(path, kMaxDataFileBytes, text); !err.empty())
    return path + ": cannot open the input file: it " + err;
  return parse(text, path, out);
}

std::string ScriptedInput::parse(const std::string& text, const std::string& label, ScriptedInput& out) {
  // Every value is checked before it is read; the catch only keeps a slip in that checking
  // from ending the program.
  try {
    return parseChecked(text, label, out);
  } catch (const nlohmann::json::exception& e) {
    return label + ": unexpected JSON: " + e.what();
  }
}

std::string ScriptedInput::parseChecked(const std::string& text, const std::string& label, ScriptedInput& out) {
  nlohmann::json doc;
  if (std::string err = parseJsonText(text, doc); !err.empty()) return label + ": malformed JSON at " + err;
  const std::string shape = ": expected {\"format\": 1, \"events\": [...]}";
  if (!doc.is_object()) return label + shape;
  // A value that is not a 32-bit whole number gives an empty optional, which also differs from 1
  // and is rejected here.
  if (auto f = doc.find("format"); f == doc.end() || jsonInt32(*f) != 1) return label + ":/format" + shape;
  auto evsIt = doc.find("events");
  if (evsIt == doc.end() || !evsIt->is_array()) return label + ":/events" + shape;
  std::string space = "screen";
  if (auto sp = doc.find("space"); sp != doc.end()) {
    if (!sp->is_string() || (*sp != "screen" && *sp != "world"))
      return label + ":/space: expected \"screen\" or \"world\", got " + sp->dump();
    space = sp->get<std::string>();
  }
  ScriptedInput parsed;
  const auto& evs = *evsIt;
  for (size_t i = 0; i < evs.size(); ++i) {
    std::string at = label + ":/events/" + std::to_string(i);
    const auto& e = evs[i];
    if (!e.is_object()) return at + ": expected an event object";
    auto frameIt = e.find("frame");
    // A missing frame and an unusable one both become nullopt, so one test below covers them.
    std::optional<int32_t> frame = frameIt == e.end() ? std::nullopt : jsonInt32(*frameIt);
    if (!frame || *frame < 0)
      return at + "/frame: expected a whole number from 0 to 2147483647" +
             (frameIt == e.end() ? std::string(", got nothing") : ", got " + frameIt->dump());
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
    using Kind = PointerEvent::Kind;
    // The loop runs through all three names even after a match, because a second match is how an
    // event with both "press" and "move" is caught.
    for (const auto& option : {std::pair{"press", Kind::Press}, std::pair{"move", Kind::Move},
                               std::pair{"release", Kind::Release}})
      if (e.contains(option.first)) {
        if (key) return at + ": one of \"press\", \"move\" or \"release\" per event";
        key = option.first;
        pe.kind = option.second;
      }
    if (!key) return at + ": needs \"press\", \"move\" or \"release\" with a point [x, y], or \"key\": \"back\"";
    const auto& p = e[key];
    // The order matters: array and size come before indexing, number type before get, and the
    // range is tested as double before the narrowing to float.
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() || !fitsFloat(p[0].get<double>()) ||
        !fitsFloat(p[1].get<double>()))
      return at + "/" + key + ": a point is [x, y], two numbers";
    Vec2 v{p[0].get<float>(), p[1].get<float>()};
    // Positions are stored in screen pixels whichever space the file uses: world [0.5, -8] becomes
    // [600, 1920].
    pe.position = space == "world" ? worldToScreen(v) : v;
    parsed.add(*frame, pe);
  }
  // All or nothing: a file with an error adds no events.
  for (auto& [frame, list] : parsed.events_)
    for (auto& e : list) out.add(frame, e);
  return {};
}

}  // namespace of
