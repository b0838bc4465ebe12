#pragma once
// Built-in resources by path. Templates are builders that content registers;
// data resources are files under the content resource folder.
#include <functional>
#include <optional>
#include <string>

namespace engine {

class SceneObject;
class Transform;

// A template object: instantiating it builds a new object tree. The root is
// built inactive, so components see their whole tree when Awake runs.
struct Template {
  std::string path;
  std::function<void(SceneObject& root)> build;
  bool ui = false;     // the root gets a rectangle transform
  bool active = true;  // the root's active state once built
};

class Resources {
 public:
  static void RegisterTemplate(Template t);
  // The template at a path, or null.
  static const Template* LoadTemplate(const std::string& path);
  // Builds the template under `parent` (local values kept, world position not).
  static SceneObject* Instantiate(const Template& t, Transform* parent = nullptr);

  // The folder that holds data resources ("content/resources" by default).
  static std::string dataRoot();
  static void SetDataRoot(const std::string& folder);
  // A data file by path, with or without its extension (.json, .txt, .xml,
  // .csv, .bytes are tried in turn). Empty when missing.
  static std::optional<std::string> LoadText(const std::string& path);
  static bool Exists(const std::string& path);
};

}  // namespace engine
