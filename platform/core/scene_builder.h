#pragma once
// SceneBuilder: reads a scene file (with its prefabs), builds its objects in the world
// as staged objects, sets component fields and resolves references. Every problem is
// collected with its file, JSON pointer, object path, component and field; the caller
// either commits the staged roots (World::replaceScene) or discards them.
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene_errors.h"

namespace of {

class World;
class SceneObject;
struct PendingRef;

struct Origin {
  std::string file;
  std::string pointer;
};

// One object of a scene file after prefabs are expanded and overrides applied.
struct SceneNode {
  struct Field {
    std::string name;
    nlohmann::json value;
    Origin origin;
  };
  struct Comp {
    std::string cls;
    Origin origin;
    std::vector<Field> fields;
  };
  std::string name;
  Origin origin;
  std::string tag;
  bool active = true;
  Vec3 position{}, rotation{}, scale{1, 1, 1};
  std::vector<Comp> comps;
  std::vector<SceneNode> children;
};

class SceneBuilder {
 public:
  SceneBuilder(World& world, std::filesystem::path scenesRoot);
  std::vector<SceneObject*> buildFile(const std::string& path);
  std::vector<SceneObject*> buildJson(const std::string& text, const std::string& label);
  const SceneErrors& errors() const { return errors_; }
  // Frees every staged object without running hooks.
  void discard();

  // Parsing alone (the checker and tests use it).
  bool parseScene(const nlohmann::json& doc, const std::string& file, std::vector<SceneNode>& out);

 private:
  struct Pending;
  void error(const Origin& o, std::string message, const std::string& objectPath = "", const std::string& comp = "",
             const std::string& field = "");
  std::vector<SceneObject*> guarded(const std::string& label, const std::function<std::vector<SceneObject*>()>& work);
  bool readFile(const std::string& shown, const std::filesystem::path& path, nlohmann::json& out);
  bool parseNode(const nlohmann::json& j, const Origin& at, SceneNode& out, int depth);
  void applyOverrides(const nlohmann::json& j, const Origin& at, SceneNode& node, int depth);
  const SceneNode* loadPrefab(const std::string& rel, const Origin& at, int depth);
  SceneObject* instantiate(const SceneNode& n, SceneObject* parent, const std::string& parentPath);
  void resolve();
  SceneObject* resolvePath(const std::string& path, SceneObject* base, std::string& why);
  std::vector<SceneObject*> build(std::vector<SceneNode>& nodes);

  World& world_;
  std::filesystem::path root_;
  SceneErrors errors_;
  std::map<std::string, SceneNode> prefabs_;
  // Where each prefab path and the scenes folder lead once links are followed, worked out once a
  // build: a prefab used twenty times asks the file system once.
  std::map<std::string, std::filesystem::path> canonical_;
  const std::filesystem::path& canonicalOf(const std::filesystem::path& p);
  std::vector<std::string> prefabStack_;
  std::vector<SceneObject*> staged_;  // roots
  std::vector<SceneObject*> allStaged_;
  struct RefSite {
    PendingRef* ref;
    SceneObject* owner;
    Origin origin;
    std::string component, field;
  };
  std::vector<std::unique_ptr<std::vector<PendingRef>>> pendingStore_;
  std::vector<RefSite> refs_;
};

// Byte offset to "line L, column C" for parse errors.
std::string lineAndColumn(const std::string& text, size_t byteOffset);

}  // namespace of
