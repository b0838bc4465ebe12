#pragma once
// Whole-file writes that a crash cannot leave half done: the content goes to a
// temporary file beside the target, reaches the disk, then replaces the target
// in one rename. A reader sees the old file or the new one, never a mix. The
// folder is synced after the rename, so the new name is on disk too.
#include <filesystem>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file at `path` with `content`; the parent folder must exist. On
// failure the target is untouched, no temporary file stays behind, `error`
// (when given) says why and the result is false. Temporary files left by an
// earlier crash do not get in the way and are cleared. The target keeps its
// permission bits. Safe to call from any thread for different targets.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string* error = nullptr);

// Creates the folder and its missing parents (relative paths from the current
// folder). Each folder made is synced into its parent, so after a crash it is
// there with what was written into it; a failed folder sync is logged as a
// warning. On failure `error` (when given) says why and the result is false.
// An existing folder is success. Safe to call from any thread.
bool CreateFolders(const std::filesystem::path& folder, std::string* error = nullptr);

// The whole content of a regular file of at most `maxBytes`; nullopt when it
// is missing, not a regular file, cannot be read, or is larger (`tooLarge`,
// when given, then says so). The cap holds for what is read: the size is
// taken from the opened file, not its name (which may be a link), and the
// read stops one byte past the cap, so a file that grows meanwhile is no
// larger in memory.
std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                    size_t maxBytes = std::numeric_limits<size_t>::max(), bool* tooLarge = nullptr);

namespace testing_hooks {
// Called by WriteFileAtomically at each stage, so a test can stop the process
// there: 0 temporary file opened, 1 half the bytes written, 2 all bytes
// written and synced, 3 renamed over the target. Empty outside tests.
extern std::function<void(int stage)> atomicWriteStage;
// Asked before each "write", "sync" and "close" of a temporary file and each
// "sync folder", with the path; an errno value it gives makes that call fail
// with that error (0: the call runs). Empty outside tests.
extern std::function<int(std::string_view call, const std::filesystem::path& path)> fileFault;
}  // namespace testing_hooks

}  // namespace engine
