// Scene files: fields by name, references by path, prefabs with overrides, and every kind
// of broken data reported with its exact place.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/core/hook_recorder.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

// Loads scene text into a test world and checks the objects, field values, references and prefab
// instances that come out, then does the same for broken text and its error messages. Typed
// supplies a field for each kind of value; its description and registration let JSON keys reach
// the members by name. The broken cases are rows of a table run through one parameterized test,
// which first loads a good scene so that a failed load can be seen to leave it alone. Further
// tests cover the collecting of several errors, the build list read from a real folder, and which
// described operations can be called by name.
class Typed : public Component {
 public:
  float f = 0;
  int32_t i = 0;
  bool b = false;
  std::string s;
  Vec2 v2;
  Vec3 v3;
  Color c;
  Ref<SceneObject> obj;
  Ref<HookRecorder> rec;
  std::vector<Ref<HookRecorder>> many;
  // The three lists are public, protected and private members. A new field must be added here too,
  // or a scene that sets it gets the "has no field" error. Listing secret as private is what lets
  // the loader answer "is private" for it instead of treating it as unknown.
  BOOST_DESCRIBE_CLASS(Typed, (Component), (f, i, b, s, v2, v3, c, obj, rec, many), (), (secret))

 private:
  int32_t secret = 0;
};
// Registers the class under its own name, which is the key the scene texts below use inside
// "components".
OF_TEST_COMPONENT(Typed);

TEST(SceneFiles, FieldsOfEveryKindAreSetByName) {
  TestWorld w;
  // References are written as object paths. "/Other" starts at the scene's roots, while "Kid" is
  // relative to the object holding the component, here /Holder. "obj" and "rec" get the same path,
  // but the type of the field decides whether the object or its HookRecorder is bound.
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Holder", "components": {"Typed": {"f": 2.5, "i": -3, "b": true, "s": "hi", "v2": [1, 2],
      "v3": [1, 2, 3], "c": "#ff800080", "obj": "/Other", "rec": "/Other", "many": ["/Other", "Kid"]}},
     "children": [{"name": "Kid", "components": {"HookRecorder": {"label": "kid"}}}]},
    {"name": "Other", "components": {"HookRecorder": {"label": "other"}}}]})");
  auto& t = w.get<Typed>("/Holder");
  EXPECT_FLOAT_EQ(t.f, 2.5f);
  EXPECT_EQ(t.i, -3);
  EXPECT_TRUE(t.b);
  EXPECT_EQ(t.s, "hi");
  EXPECT_EQ(t.v2, (Vec2{1, 2}));
  EXPECT_EQ(t.v3, (Vec3{1, 2, 3}));
  // In "#ff800080" the second and fourth pairs are green and alpha: hex 80 is 128, so both become
  // 128/255, about 0.502.
  EXPECT_FLOAT_EQ(t.c.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(t.c.a, 128.0f / 255.0f);
  EXPECT_EQ(t.obj.get(), w.find("/Other"));
  EXPECT_EQ(t.rec.get(), &w.get<HookRecorder>("/Other"));
  // Stops the test on a wrong size, since the next line indexes the second element.
  ASSERT_EQ(t.many.size(), 2u);
  EXPECT_EQ(t.many[1].get()->label, "kid");
}

TEST(SceneFiles, PrefabsTakeInstanceValuesAndChildOverrides) {
  TestWorld w;
  // T1 sets its own position, label and child overrides; T2 sets nothing but its name and so shows
  // what the prefab itself holds. Comparing the two proves that changes to one instance do not
  // reach the other.
  w.loadJson(R"({"format": 1, "objects": [
    {"prefab": "prefabs/target.json", "name": "T1", "position": [3, 4],
     "components": {"HookRecorder": {"label": "t1"}},
     "overrides": {"Glow": {"active": true}, "Label": {"tag": "Changed"}}},
    {"prefab": "prefabs/target.json", "name": "T2"}]})");
  // Two numbers are enough for a position: [3, 4] leaves z at 0.
  EXPECT_EQ(w.obj("/T1").position(), (Vec3{3, 4, 0}));
  EXPECT_EQ(w.obj("/T2").position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(w.get<HookRecorder>("/T1").label, "t1");
  EXPECT_EQ(w.get<HookRecorder>("/T2").label, "target");
  // Overrides are keyed by the child's path inside the prefab, so "Glow" switches on /T1/Glow
  // while T2's copy stays inactive.
  EXPECT_TRUE(w.active("/T1/Glow"));
  EXPECT_FALSE(w.active("/T2/Glow"));
  EXPECT_EQ(w.obj("/T1/Label").tag(), "Changed");
  // The prefab's relative reference binds inside each instance.
  EXPECT_EQ(w.get<HookRecorder>("/T2").other.get(), w.find("/T2/Glow"));
}

struct BrokenCase {
  // Becomes the last part of the generated test name, so it must be unique in the table and hold
  // only letters, digits and underscores, as GoogleTest requires.
  const char* name;
  std::string json;
  std::string message;  // the full first error, file:pointer: message
};

// Adds nothing of its own; it exists to carry the row that the test body reads with GetParam().
class BrokenScenes : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScenes, ReportsTheExactPlaceAndKeepsTheCurrentScene) {
  TestWorld w;
  // Gives the world a scene to lose: without one, the checks at the end could not tell a kept
  // scene from an empty world.
  w.loadScene("Zero");
  SceneErrors errs = w.tryLoadJson(GetParam().json);
  // Must stop here when no error came back, because errs[0] is read next.
  ASSERT_FALSE(errs.empty());
  // Errors inside prefabs name the prefab file under the scenes folder, so compare the tail.
  const std::string text = errs[0].text();
  EXPECT_TRUE(text.ends_with(GetParam().message)) << text << "\n  expected to end with\n" << GetParam().message;
  // Both an object of Zero and the active scene's name are checked, so a load that replaced just
  // one of them would be caught.
  EXPECT_NE(w.find("/Root"), nullptr) << "the running scene stays";
  EXPECT_EQ(w.world().activeSceneName(), "Zero");
}

// Opens a scene up to its object list; each row using it must close with "]}". Its 26 characters
// count towards reported columns: in the position row, 1e999 starts at column 54. Changing this
// text means changing that number.
const std::string kHead = R"({"format": 1, "objects": [)";

// Numbers fail at different stages. 1e999 exceeds a double, so parsing itself stops and the
// message gives line and column. 1e300 parses but is beyond a float's maximum of about 3.4e38, so
// it is reported at its field. 1e12 counts as whole despite its exponent and is refused for size,
// as is 4294967296, which is 2 to the 32nd and would wrap to 0 if cut to 32 bits; 1.5 is refused
// as not whole. For references, a path that finds no object, one that finds two, and an object
// lacking the component each have their own message.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenScenes,
    ::testing::Values(
        BrokenCase{"malformed", "{\"format\": 1,\n \"objects\": [}", "test.json: malformed JSON at line 2, column 14 (at /objects/0): syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
        BrokenCase{"format", R"({"objects": []})", "test.json:/format: \"format\": 1 is required"},
        BrokenCase{"unknownComponent", kHead + R"({"name": "A", "components": {"Nope": {}}}]})",
                   "test.json:/objects/0/components/Nope: unknown component \"Nope\""},
        BrokenCase{"unknownField", kHead + R"({"name": "A", "components": {"Typed": {"zz": 1}}}]})",
                   "test.json:/objects/0/components/Typed/zz: Typed has no field \"zz\""},
        BrokenCase{"privateField", kHead + R"({"name": "A", "components": {"Typed": {"secret": 1}}}]})",
                   "test.json:/objects/0/components/Typed/secret: Typed.secret is private and cannot be set from "
                   "scene data"},
        BrokenCase{"wrongType", kHead + R"({"name": "A", "components": {"Typed": {"f": "fast"}}}]})",
                   "test.json:/objects/0/components/Typed/f: expected a number, got string"},
        BrokenCase{"notWhole", kHead + R"({"name": "A", "components": {"Typed": {"i": 1.5}}}]})",
                   "test.json:/objects/0/components/Typed/i: expected a whole number, got 1.5"},
        BrokenCase{"unresolved",
                   kHead + R"({"name": "A", "children": [{"name": "B", "components": {"Typed": {"obj": "/Orbit2/Target9"}}}]}]})",
                   "test.json:/objects/0/children/0/components/Typed/obj: no object at \"/Orbit2/Target9\""},
        BrokenCase{"wrongKind", kHead + R"({"name": "A", "components": {"Typed": {"rec": "/B"}}}, {"name": "B"}]})",
                   "test.json:/objects/0/components/Typed/rec: \"/B\" has no HookRecorder"},
        BrokenCase{"leavesFolder", kHead + R"({"prefab": "../../etc/passwd"}]})",
                   "test.json:/objects/0/prefab: prefab path \"../../etc/passwd\" leaves the scenes folder"},
        BrokenCase{"absolutePrefab", kHead + R"({"prefab": "/etc/passwd"}]})",
                   "test.json:/objects/0/prefab: prefab path \"/etc/passwd\" leaves the scenes folder"},
        BrokenCase{"ambiguous",
                   kHead + R"({"name": "A", "components": {"Typed": {"obj": "/B/C"}}},
                       {"name": "B", "children": [{"name": "C"}, {"name": "C"}]}]})",
                   "test.json:/objects/0/components/Typed/obj: path \"/B/C\" is ambiguous: two objects named \"C\" "
                   "under \"/B\""},
        BrokenCase{"prefabCycle", kHead + R"({"prefab": "prefabs/loop.json"}]})",
                   "/prefabs/loop.json:/object/children/0/prefab: prefab \"prefabs/loop.json\" includes itself"},
        BrokenCase{"overrideMissing", kHead + R"({"prefab": "prefabs/target.json", "overrides": {"Nope": {}}}]})",
                   "test.json:/objects/0/overrides/Nope: override path \"Nope\" names no child of the prefab"},
        BrokenCase{"unknownKey", kHead + R"({"name": "A", "colour": 1}]})",
                   "test.json:/objects/0/colour: unknown key \"colour\""},
        // Numbers and types no loader may crash on or wrap.
        BrokenCase{"numberTooLargeForADouble", kHead + R"({"name": "A", "position": [1e999, 0]}]})",
                   "test.json: malformed JSON at line 1, column 54 (at /objects/0/position/0): number overflow "
                   "parsing '1e999'"},
        BrokenCase{"formatAsAString", R"({"format": "1", "objects": []})", "test.json:/format: \"format\": 1 is required"},
        BrokenCase{"levelBeyond32Bits", kHead + R"({"name": "A", "components": {"RestartButton": {"Level": 1e12}}}]})",
                   "test.json:/objects/0/components/RestartButton/Level: whole number 1000000000000.0 does not fit in 32 "
                   "bits"},
        BrokenCase{"levelTwoToThe32", kHead + R"({"name": "A", "components": {"RestartButton": {"Level": 4294967296}}}]})",
                   "test.json:/objects/0/components/RestartButton/Level: whole number 4294967296 does not fit in 32 bits"},
        BrokenCase{"levelUint64Max",
                   kHead + R"({"name": "A", "components": {"Typed": {"i": 18446744073709551615}}}]})",
                   "test.json:/objects/0/components/Typed/i: whole number 18446744073709551615 does not fit in 32 bits"},
        BrokenCase{"floatOutOfRange", kHead + R"({"name": "A", "components": {"Typed": {"f": 1e300}}}]})",
                   "test.json:/objects/0/components/Typed/f: number 1e+300 is too large for a float"},
        BrokenCase{"stringWhereANumberBelongs", kHead + R"({"name": "A", "components": {"Typed": {"i": "1"}}}]})",
                   "test.json:/objects/0/components/Typed/i: expected a whole number, got string"},
        BrokenCase{"prefabNumberTooLarge", kHead + R"({"prefab": "prefabs/huge_number.json"}]})",
                   "/prefabs/huge_number.json: malformed JSON at line 1, column 55 (at /object/position/0): number "
                   "overflow parsing '1e999'"},
        BrokenCase{"prefabFormatAsAString", kHead + R"({"prefab": "prefabs/format_string.json"}]})",
                   "/prefabs/format_string.json: a prefab file holds {\"format\": 1, \"object\": {...}}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneFiles, EveryErrorIsCollectedNotJustTheFirst) {
  TestWorld w;
  // Three independent faults on one object: a component that does not exist, a string where a
  // float belongs, and a path to no object. The bad "f" must not keep "obj" in the same component
  // from being checked.
  SceneErrors errs = w.tryLoadJson(kHead + R"({"name": "A", "components": {"Nope": {}, "Typed": {"f": "x", "obj": "/Q"}}}]})");
  ASSERT_EQ(errs.size(), 3u);
  EXPECT_EQ(errs[0].objectPath, "/A");
  EXPECT_EQ(errs[1].component, "Typed");
  EXPECT_EQ(errs[1].field, "f");
  EXPECT_EQ(errs[2].field, "obj");
  // This world had no scene before, so any root found here would be a leftover of the failed load.
  EXPECT_TRUE(w.world().roots().empty()) << "nothing of a broken scene is left behind";
}

TEST(SceneFiles, BuildListReportsMissingFilesAndPathsOutsideTheFolder) {
  auto dir = std::filesystem::temp_directory_path() / "of-buildlist-test";
  // Clears what an interrupted run may have left. A failed ASSERT_EQ below returns before the
  // removal at the end, and create_symlink throws if the link already exists.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "levels");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the build list is loaded.
  std::ofstream(dir / "ok.json") << R"({"format": 1, "objects": []})";
  std::ofstream(dir / "levels/mw1.json") << R"({"format": 1, "objects": []})";
  // The link itself exists but its target is never created, so looking only at the folder's
  // entries would wrongly count it as a file.
  std::filesystem::create_symlink(dir / "levels/nowhere.json", dir / "levels/dangling.json");
  // Six entries, of which Ok and Here are good; the other four each fail in a different way.
  std::ofstream(dir / "build.json") << R"({"format": 1, "scenes": [
    {"name": "Ok", "file": "ok.json"}, {"name": "Gone", "file": "levels/mw9.json"},
    {"name": "Out", "file": "../x.json"}, {"name": "Here", "file": "levels/mw1.json"},
    {"name": "Dangling", "file": "levels/dangling.json"}, {"name": "NoFolder", "file": "select/mw.json"}]})";
  SceneErrors errs;
  BuildList list = BuildList::load(dir, errs);
  ASSERT_EQ(errs.size(), 4u);
  // Pointers count from zero, so the second entry, Gone, is /scenes/1.
  EXPECT_EQ(errs[0].pointer, "/scenes/1/file");
  EXPECT_EQ(errs[0].message, "no file \"levels/mw9.json\"") << "a folder that is there, without the file";
  EXPECT_EQ(errs[1].message, "scene file \"../x.json\" leaves the scenes folder");
  EXPECT_EQ(errs[2].message, "no file \"levels/dangling.json\"") << "a link to nothing is no file";
  EXPECT_EQ(errs[3].message, "no file \"select/mw.json\"") << "a folder that is not there";
  // Entries with errors stay in the list. Dropping Gone and Out, for example, would move Here from
  // index 3 to 1, and anything that picks a scene by number would get another one.
  EXPECT_EQ(list.entries.size(), 6u) << "indices never shift";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace of::test

namespace of::test {
namespace {

// Two void operations that differ in taking an argument or not, so the test below can tell which
// signatures the registry accepts.
class WithArgs : public Component {
 public:
  int got = 0;
  void Set(int v) { got = v; }
  void Bump() { ++got; }
  // Both operations are described, so the absence of Set from the registry's table comes from its
  // parameter and not from a missing entry here. The field got is left out, as no scene text sets
  // it.
  BOOST_DESCRIBE_CLASS(WithArgs, (Component), (Set, Bump), (), ())
};
OF_TEST_COMPONENT(WithArgs);

TEST(Registry, OnlyVoidOperationsAreCallableByName) {
  const ComponentType* t = testRegistry().find("WithArgs");
  // Stops the test if the class was not registered, since t is dereferenced next.
  ASSERT_NE(t, nullptr);
  // Bump is the counterpart to the Set check: without it, a registry that recorded no operations
  // at all would pass.
  EXPECT_EQ(t->operations.count("Bump"), 1u);
  EXPECT_EQ(t->operations.count("Set"), 0u) << "an operation with arguments cannot be called from a button";
}

}  // namespace
}  // namespace of::test
