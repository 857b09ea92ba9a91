/*
 * Turns scene JSON into staged world objects in two stages. Text is first parsed into a tree of
 * SceneNode values, with prefabs copied in and overrides merged; only if that tree has no errors
 * are objects created from it. References between objects are gathered while objects are created
 * and bound afterwards, since a path may name an object that comes later. Problems go into one
 * shared error list and work continues where it can, so one run reports many of them. An empty or
 * partial result means little without that list.
 */
#include "platform/core/scene_builder.h"

#include <set>
#include <sstream>

#include "platform/core/json_text.h"
#include "platform/core/world.h"

namespace of {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kMaxDepth = 64;  // prefab nesting and object depth: deeper is surely a cycle or a mistake

// applyOverrides refuses other keys. "prefab" and "overrides" are listed because parseNode hands
// it the whole object, though it reads those two itself; "//" leaves room for notes.
const std::set<std::string> kObjectKeys = {"name",     "active",   "tag",       "position", "rotation", "scale",
                                           "components", "children", "prefab", "overrides", "//"};

// Two numbers set z to 0 instead of keeping the earlier value: a prefab's position [1, 2, 5]
// overridden by [3, 4] becomes (3, 4, 0). The output is written only after all numbers pass, so a
// bad list leaves it as it was.
bool readVec3(const json& j, Vec3& out) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
  float v[3] = {0, 0, 0};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number() || !fitsFloat(j[i].get<double>())) return false;
    v[i] = j[i].get<float>();
  }
  out = {v[0], v[1], v[2]};
  return true;
}

// An empty parent gives a root its leading slash: "" and "Ship" make "/Ship", and its child "Gun"
// is then "/Ship/Gun".
std::string joinPath(const std::string& parent, const std::string& name) { return parent + "/" + name; }

}  // namespace

std::string lineAndColumn(const std::string& text, size_t offset) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

SceneBuilder::SceneBuilder(World& world, fs::path scenesRoot) : world_(world), root_(std::move(scenesRoot)) {}

void SceneBuilder::error(const Origin& o, std::string message, const std::string& objectPath, const std::string& comp,
                         const std::string& field) {
  errors_.push_back({o.file, o.pointer, objectPath, comp, field, std::move(message), false});
}

// `shown` is the name used in messages, `path` the file that is opened. Both helpers return an
// error text, empty on success.
bool SceneBuilder::readFile(const std::string& shown, const fs::path& path, json& out) {
  std::string text;
  if (std::string err = readDataFile(path, kMaxDataFileBytes, text); !err.empty()) {
    error({shown, ""}, "cannot open the file: it " + err);
    return false;
  }
  if (std::string err = parseJsonText(text, out); !err.empty()) {
    error({shown, ""}, "malformed JSON at " + err);
    return false;
  }
  return true;
}

// Only JSON exceptions are caught; others pass through. Objects created before the throw stay in
// allStaged_, so the caller still has to discard them although the returned list is empty.
std::vector<SceneObject*> SceneBuilder::guarded(const std::string& label, const std::function<std::vector<SceneObject*>()>& work) {
  // Every value is type-checked before it is read; this only turns a slip in that checking
  // into an error of the scene instead of the end of the game.
  try {
    return work();
  } catch (const json::exception& e) {
    error({label, ""}, std::string("unexpected JSON: ") + e.what());
    return {};
  }
}

// An empty list can mean a failure or a scene without objects, and a filled one can still come
// with errors from creating or binding; errors() tells them apart. The path is opened as given:
// only prefab paths are joined to the scenes folder.
std::vector<SceneObject*> SceneBuilder::buildFile(const std::string& path) {
  return guarded(path, [&]() -> std::vector<SceneObject*> {
    json doc;
    if (!readFile(path, path, doc)) return {};
    std::vector<SceneNode> nodes;
    if (!parseScene(doc, path, nodes)) return {};
    return build(nodes);
  });
}

std::vector<SceneObject*> SceneBuilder::buildJson(const std::string& text, const std::string& label) {
  return guarded(label, [&]() -> std::vector<SceneObject*> {
    json doc;
    if (std::string err = parseJsonText(text, doc); !err.empty()) {
      error({label, ""}, "malformed JSON at " + err);
      return {};
    }
    std::vector<SceneNode> nodes;
    if (!parseScene(doc, label, nodes)) return {};
    return build(nodes);
  });
}

bool SceneBuilder::parseScene(const json& doc, const std::string& file, std::vector<SceneNode>& out) {
  if (!doc.is_object()) {
    error({file, ""}, "a scene file holds one JSON object");
    return false;
  }
  // The key is tested before it is read because operator[] on a const JSON object has undefined
  // behaviour for a missing key.
  if (!doc.contains("format") || doc["format"] != 1) {
    error({file, "/format"}, "\"format\": 1 is required");
    return false;
  }
  for (auto& [k, v] : doc.items())
    if (k != "format" && k != "objects" && k != "//" && k != "name") error({file, "/" + k}, "unknown key \"" + k + "\"");
  if (!doc.contains("objects") || !doc["objects"].is_array()) {
    error({file, "/objects"}, "\"objects\" must be a list");
    return false;
  }
  // Counted after the key check above, so an unknown top-level key is recorded but does not by
  // itself make the result false. Objects that parse well are added to `out` even when a sibling
  // fails.
  size_t before = errors_.size();
  const json& objs = doc["objects"];
  for (size_t i = 0; i < objs.size(); ++i) {
    SceneNode n;
    if (parseNode(objs[i], {file, "/objects/" + std::to_string(i)}, n, 0)) out.push_back(std::move(n));
  }
  return errors_.size() == before;
}

// The returned reference stays valid while more paths are added, because std::map does not move
// its entries; loadPrefab holds two at once. If the lookup fails the entry is an empty path, which
// as a prefab's path counts as outside the scenes folder.
const fs::path& SceneBuilder::canonicalOf(const fs::path& p) {
  auto [at, fresh] = canonical_.try_emplace(p.string());
  if (fresh) {
    std::error_code ec;
    at->second = fs::weakly_canonical(p, ec);
  }
  return at->second;
}

// The result points into prefabs_ and stays owned by it; callers copy it before changing anything.
// Only prefabs that parse without errors are kept, so a broken one is read again and reports its
// errors at each use.
const SceneNode* SceneBuilder::loadPrefab(const std::string& rel, const Origin& at, int depth) {
  fs::path relPath(rel);
  fs::path full = (root_ / relPath).lexically_normal();
  fs::path rootNorm = root_.lexically_normal();
  const fs::path& canonFull = canonicalOf(full);
  const fs::path& canonRoot = canonicalOf(rootNorm);
  // The character after the root must be a slash, or a sibling folder with the same beginning
  // would match: with root "/data/scenes", "/data/scenes2/a.json" has '2' at index 12 and is
  // refused. The root itself does not count as inside.
  auto inside = [](const fs::path& p, const fs::path& r) {
    auto rs = r.string(), ps = p.string();
    if (!rs.empty() && rs.back() == '/') rs.pop_back();
    return ps.size() > rs.size() && ps.compare(0, rs.size(), rs) == 0 && ps[rs.size()] == '/';
  };
  // Two checks are needed: the normalised path catches "..", and the canonical one catches a link
  // inside the folder that leads out of it.
  if (relPath.is_absolute() || !inside(full, rootNorm) || !inside(canonFull, canonRoot)) {
    error(at, "prefab path \"" + rel + "\" leaves the scenes folder");
    return nullptr;
  }
  // Keyed by the canonical path, so different spellings of one file share an entry and cannot hide
  // a cycle.
  std::string key = canonFull.string();
  if (auto it = prefabs_.find(key); it != prefabs_.end()) return &it->second;
  // A prefab enters the cache only after it is parsed, so one still being parsed is found here
  // instead. If A includes B and B includes A, the stack holds A and B when A is asked for again.
  for (auto& s : prefabStack_)
    if (s == key) {
      error(at, "prefab \"" + rel + "\" includes itself");
      return nullptr;
    }
  if (depth > kMaxDepth) {
    error(at, "prefabs nest too deeply");
    return nullptr;
  }
  std::string shown = (root_ / relPath).lexically_normal().string();
  json doc;
  if (!fs::exists(full)) {
    error(at, "no prefab file \"" + rel + "\"");
    return nullptr;
  }
  if (!readFile(shown, full, doc)) return nullptr;
  if (!doc.is_object() || !doc.contains("format") || doc["format"] != 1 || !doc.contains("object")) {
    error({shown, ""}, "a prefab file holds {\"format\": 1, \"object\": {...}}");
    return nullptr;
  }
  prefabStack_.push_back(key);
  SceneNode n;
  bool ok = parseNode(doc["object"], {shown, "/object"}, n, depth + 1);
  prefabStack_.pop_back();
  if (!ok) return nullptr;
  return &prefabs_.emplace(key, std::move(n)).first->second;
}

// Later steps win: the prefab's copy first, then this object's own keys, then its "overrides" by
// path. Any error added on the way, in a child too, makes the result false, and the caller drops
// the whole node.
bool SceneBuilder::parseNode(const json& j, const Origin& at, SceneNode& out, int depth) {
  if (!j.is_object()) {
    error(at, "an object must be a JSON object");
    return false;
  }
  if (depth > kMaxDepth) {
    error(at, "objects nest too deeply");
    return false;
  }
  size_t before = errors_.size();
  if (j.contains("prefab")) {
    if (!j["prefab"].is_string()) {
      error({at.file, at.pointer + "/prefab"}, "\"prefab\" must be a file path");
      return false;
    }
    const SceneNode* p = loadPrefab(j["prefab"].get<std::string>(), {at.file, at.pointer + "/prefab"}, depth);
    if (!p) return false;
    // A deep copy, so the changes below touch this use alone and not the cached prefab.
    out = *p;
  } else {
    out = SceneNode{};
    out.name = "Object";
  }
  // Only the node itself takes the place of use as its origin. Inherited components and fields
  // keep theirs, so an error in one points into the prefab file.
  out.origin = at;
  applyOverrides(j, at, out, depth);
  if (j.contains("overrides")) {
    const json& ov = j["overrides"];
    Origin oat{at.file, at.pointer + "/overrides"};
    if (!ov.is_object()) {
      error(oat, "\"overrides\" maps child paths to changes");
    } else {
      // Each path is walked one name at a time: "ship/engine" finds "ship" among this object's
      // children, then "engine" among that one's. Children added by this object's own "children"
      // can be named too, as they are already in place. The path "." stays on the object itself.
      for (auto& [path, change] : ov.items()) {
        Origin cat{oat.file, oat.pointer + "/" + path};
        SceneNode* target = &out;
        std::stringstream ss(path);
        std::string part;
        while (target && std::getline(ss, part, '/')) {
          if (part.empty() || part == ".") continue;
          SceneNode* next = nullptr;
          int hits = 0;
          for (auto& c : target->children)
            if (c.name == part) {
              if (!next) next = &c;
              ++hits;
            }
          if (hits > 1) {
            error(cat, "override path \"" + path + "\" is ambiguous: two children named \"" + part + "\"");
            next = nullptr;
          } else if (!next) {
            error(cat, "override path \"" + path + "\" names no child of the prefab");
          }
          // Null ends the walk, so a bad path reports one error and not one for each remaining
          // part.
          target = next;
        }
        if (!target) continue;
        if (!change.is_object()) {
          error(cat, "an override must be a JSON object");
          continue;
        }
        // Refused here because applyOverrides knows the key but does not act on it, and the change
        // would vanish silently.
        if (change.contains("prefab")) {
          error({cat.file, cat.pointer + "/prefab"}, "an override cannot replace a child with a prefab");
          continue;
        }
        applyOverrides(change, cat, *target, depth + 1);
      }
    }
  }
  return errors_.size() == before;
}

// Merges `j` into the node: an absent key keeps what is there, simple values are replaced,
// component fields are merged by name and children are appended. Nothing can be removed. A bad
// value is reported and skipped, so the remaining keys are still checked.
void SceneBuilder::applyOverrides(const json& j, const Origin& at, SceneNode& n, int depth) {
  auto here = [&](const std::string& k) { return Origin{at.file, at.pointer + "/" + k}; };
  for (auto& [k, v] : j.items())
    if (!kObjectKeys.count(k)) error(here(k), "unknown key \"" + k + "\"");
  // A slash is refused because override and reference paths are split at it.
  if (j.contains("name")) {
    if (j["name"].is_string() && !j["name"].get<std::string>().empty() &&
        j["name"].get<std::string>().find('/') == std::string::npos)
      n.name = j["name"].get<std::string>();
    else
      error(here("name"), "a name is a non-empty string without '/'");
  }
  if (j.contains("tag")) {
    if (j["tag"].is_string())
      n.tag = j["tag"].get<std::string>();
    else
      error(here("tag"), "a tag is a string");
  }
  if (j.contains("active")) {
    if (j["active"].is_boolean())
      n.active = j["active"].get<bool>();
    else
      error(here("active"), "expected true or false");
  }
  for (const char* key : {"position", "rotation", "scale"}) {
    if (!j.contains(key)) continue;
    Vec3& dst = key[0] == 'p' ? n.position : key[0] == 'r' ? n.rotation : n.scale;
    if (!readVec3(j[key], dst)) error(here(key), "expected [x, y] or [x, y, z]");
  }
  if (j.contains("components")) {
    const json& cs = j["components"];
    if (!cs.is_object()) {
      error(here("components"), "\"components\" maps class names to fields");
    } else {
      for (auto& [cls, fields] : cs.items()) {
        Origin cat{at.file, at.pointer + "/components/" + cls};
        if (!fields.is_object()) {
          error(cat, "the fields of " + cls + " must be a JSON object");
          continue;
        }
        // An existing component is extended, not replaced: if a prefab sets size and color and
        // this object gives only color, size stays. A class not there yet is added, even with no
        // fields.
        SceneNode::Comp* comp = nullptr;
        for (auto& c : n.comps)
          if (c.cls == cls) comp = &c;
        if (!comp) {
          n.comps.push_back({cls, cat, {}});
          comp = &n.comps.back();
        }
        for (auto& [fname, value] : fields.items()) {
          Origin fat{cat.file, cat.pointer + "/" + fname};
          bool replaced = false;
          for (auto& f : comp->fields)
            if (f.name == fname) {
              f.value = value;
              // The origin moves with the value, so a later error names the place that supplied
              // it.
              f.origin = fat;
              replaced = true;
            }
          if (!replaced) comp->fields.push_back({fname, value, fat});
        }
      }
    }
  }
  if (j.contains("children")) {
    const json& ch = j["children"];
    if (!ch.is_array()) {
      error(here("children"), "\"children\" must be a list");
    } else {
      // Children are added without matching names. Listing "engine" under a prefab that already
      // has an "engine" gives two, and a path through that name is then ambiguous.
      for (size_t i = 0; i < ch.size(); ++i) {
        SceneNode c;
        if (parseNode(ch[i], {at.file, at.pointer + "/children/" + std::to_string(i)}, c, depth + 1))
          n.children.push_back(std::move(c));
      }
    }
  }
}

SceneObject* SceneBuilder::instantiate(const SceneNode& n, SceneObject* parent, const std::string& parentPath) {
  SceneObject& o = world_.allocate(n.name);
  o.staged_ = true;
  // Recorded before anything else can fail, so discard() can free the object even if a later step
  // throws.
  allStaged_.push_back(&o);
  std::string path = joinPath(parentPath, n.name);
  o.tag_ = n.tag;
  o.activeSelf_ = n.active;
  // Stays false while staged, whatever the file says; the file's own value is kept in activeSelf_.
  o.activeInHierarchy_ = false;
  o.localPosition_ = n.position;
  o.localRotation_ = Quat::euler(n.rotation);
  o.localTurn_ = TurnKind::Unknown;
  o.localScale_ = n.scale;
  o.forgetWorldTransform();
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
  }
  const Registry& reg = world_.registry();
  for (auto& c : n.comps) {
    const ComponentType* type = reg.find(c.cls);
    if (!type) {
      error(c.origin, "unknown component \"" + c.cls + "\"", path, c.cls);
      continue;
    }
    auto comp = reg.create(*type, &world_);
    for (auto& f : c.fields) {
      auto fit = type->fields.find(f.name);
      if (fit == type->fields.end()) {
        if (type->privateFields.count(f.name))
          error(f.origin, c.cls + "." + f.name + " is private and cannot be set from scene data", path, c.cls, f.name);
        else
          error(f.origin, c.cls + " has no field \"" + f.name + "\"", path, c.cls, f.name);
        continue;
      }
      // A fresh reader for each field keeps its error text and pending references apart from those
      // of other fields.
      auto reader = std::make_unique<ValueReader>();
      reader->setPointer(f.origin.pointer);
      if (!fit->second.read(*comp, f.value, *reader)) {
        error(f.origin, reader->error(), path, c.cls, f.name);
        continue;
      }
      // refs_ keeps raw pointers to the elements of this vector, so it lives on the heap: when
      // pendingStore_ grows, only the owning pointers move. The vector must not be resized after
      // this.
      auto pend = std::make_unique<std::vector<PendingRef>>(std::move(reader->pending()));
      for (auto& p : *pend) refs_.push_back({&p, &o, f.origin, c.cls, f.name});
      pendingStore_.push_back(std::move(pend));
    }
    o.addComponent(std::move(comp), type);
  }
  for (auto& ch : n.children) instantiate(ch, &o, path);
  return &o;
}

// A leading slash starts at the roots of this build, anything else at `base`. From "/A/B", "../C"
// climbs to "/A" and finds "/A/C". A root cannot reach another root through "..", only by an
// absolute path. `why` is filled whenever the result is null.
SceneObject* SceneBuilder::resolvePath(const std::string& path, SceneObject* base, std::string& why) {
  if (path.empty()) {
    why = "empty object path (use null for no object)";
    return nullptr;
  }
  bool absolute = path[0] == '/';
  SceneObject* cur = absolute ? nullptr : base;
  std::stringstream ss(absolute ? path.substr(1) : path);
  std::string part;
  std::string walked = absolute ? "" : base->path();
  while (std::getline(ss, part, '/')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!cur || !cur->parent()) {
        why = "no object at \"" + path + "\" (\"..\" climbs above the scene root)";
        return nullptr;
      }
      cur = cur->parent();
      walked = cur->path();
      continue;
    }
    // A null `cur` stands for the level above the roots, where the first part of an absolute path
    // is looked up.
    const std::vector<SceneObject*>& level = cur ? cur->children() : staged_;
    SceneObject* hit = nullptr;
    int hits = 0;
    for (auto* o : level)
      if (o->name() == part) {
        if (!hit) hit = o;
        ++hits;
      }
    if (hits > 1) {
      why = "path \"" + path + "\" is ambiguous: two objects named \"" + part + "\" under \"" +
            (walked.empty() ? "/" : walked) + "\"";
      return nullptr;
    }
    if (!hit) {
      why = "no object at \"" + path + "\"";
      return nullptr;
    }
    cur = hit;
    walked += "/" + part;
  }
  // Reached with null when an absolute path has no names in it, such as "/".
  if (!cur) why = "no object at \"" + path + "\"";
  return cur;
}

void SceneBuilder::resolve() {
  const Registry& reg = world_.registry();
  for (auto& r : refs_) {
    std::string why;
    SceneObject* target = resolvePath(r.ref->path, r.owner, why);
    if (!target) {
      error(r.origin, why, r.owner->path(), r.component, r.field);
      continue;
    }
    // -2 means the target has no component of the wanted type; other values are passed on to the
    // binding as they are.
    int slot = r.ref->findSlot(*target);
    if (slot == -2) {
      error(r.origin, "\"" + r.ref->path + "\" has no " + reg.nameOf(r.ref->wanted), r.owner->path(), r.component,
            r.field);
      continue;
    }
    r.ref->ref->bindTo(&world_, target->id(), slot);
  }
}

// All roots must be created before resolve(), since a reference in the first may name the last.
// The roots are returned even if errors were recorded.
std::vector<SceneObject*> SceneBuilder::build(std::vector<SceneNode>& nodes) {
  for (auto& n : nodes) staged_.push_back(instantiate(n, nullptr, ""));
  resolve();
  return staged_;
}

// allStaged_ holds roots and children alike, so each object is released once and staged_ is only
// cleared. Pointers returned by a build dangle after this, while the errors stay readable.
void SceneBuilder::discard() {
  // Children before parents does not matter: nothing is hooked, memory just goes back.
  for (auto it = allStaged_.rbegin(); it != allStaged_.rend(); ++it) world_.release(**it);
  allStaged_.clear();
  staged_.clear();
}

}  // namespace of
