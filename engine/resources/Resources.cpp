/*
 * Serves two kinds of resource by path from one shared state: templates held in a map, and files
 * found under a root folder. Templates have to be registered before they are looked up. Files are
 * read from disk on each call, so a new root takes effect at the next lookup.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/objects/SceneObject.h"

namespace engine {
namespace {

struct State {
  std::map<std::string, Template> templates;
  std::string root = std::string(OLLOP_CONTENT_DIR) + "/resources";
};

// Built on the first call, so code that registers templates during static initialisation finds it
// ready.
State& state() {
  static State s;
  return s;
}

std::optional<std::filesystem::path> Locate(const std::string& path) {
  namespace fs = std::filesystem;
  // Paths stay inside the resource folder.
  if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') return std::nullopt;
  fs::path base = fs::path(state().root) / path;
  std::error_code ec;
  // The error code overload turns a file system error into "not found" instead of an exception.
  if (fs::is_regular_file(base, ec)) return base;
  for (const char* ext : {".json", ".txt", ".xml", ".csv", ".bytes"}) {
    fs::path candidate = base;
    // Appends to the name and replaces nothing: "a.b" is tried as "a.b.json".
    candidate += ext;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

void Resources::RegisterTemplate(Template t) {
  // Copied before `t` is moved from. Registering a path again replaces the template in place.
  std::string path = t.path;
  state().templates[path] = std::move(t);
}

const Template* Resources::LoadTemplate(const std::string& path) {
  auto it = state().templates.find(path);
  return it == state().templates.end() ? nullptr : &it->second;
}

SceneObject* Resources::Instantiate(const Template& t, Transform* parent) {
  std::string name = std::filesystem::path(t.path).filename().string();
  SceneObject* root = t.ui ? SceneObject::CreateUI(name) : SceneObject::Create(name);
  root->SetActive(false);
  if (parent) root->transform().SetParent(parent, false);
  // The builder may destroy the root, so the handle is tested before the raw pointer is used
  // again.
  Ref<SceneObject> handle(root);
  if (t.build) t.build(*root);
  if (handle && t.active) root->SetActive(true);
  return handle.get();
}

std::string Resources::dataRoot() { return state().root; }
void Resources::SetDataRoot(const std::string& folder) { state().root = folder; }

std::optional<std::string> Resources::LoadText(const std::string& path) {
  auto file = Locate(path);
  if (!file) return std::nullopt;
  // Binary mode keeps bytes unchanged, which the sprite catalogue needs when it reads PNG files
  // through here.
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool Resources::Exists(const std::string& path) { return LoadTemplate(path) || Locate(path).has_value(); }

}  // namespace engine
