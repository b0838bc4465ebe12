/*
 * Replaces files through a temporary sibling, creates folder chains and reads files under a size
 * cap, using POSIX calls directly. A write clears dead writers' leftovers, creates its own
 * temporary, fills it in two halves, syncs, closes, renames and finally syncs the folder; that
 * order is what makes the result crash-proof. Failures before the rename go through one exit that
 * closes and unlinks the temporary. The shared state is the name counter and the two test hooks,
 * which are read without a lock.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace testing_hooks {
std::function<void(int stage)> atomicWriteStage;
std::function<int(std::string_view call, const std::filesystem::path& path)> fileFault;
}  // namespace testing_hooks

namespace {

namespace fs = std::filesystem;

// Temporary files are named "<target name>.tmp.<pid>.<n>": the pid tells a
// crashed writer's leftover from a write still under way in a live process.
constexpr std::string_view kTempMarker = ".tmp.";

void Stage(int stage) {
  if (testing_hooks::atomicWriteStage) testing_hooks::atomicWriteStage(stage);
}

std::string Reason(int err) { return std::error_code(err, std::generic_category()).message(); }

// The error a test injects into this call, or 0.
int InjectedFault(std::string_view call, const fs::path& path) {
  return testing_hooks::fileFault ? testing_hooks::fileFault(call, path) : 0;
}

// Owns one descriptor and closes it at most once: Discard and Close both set fd_ to -1, so the
// destructor, or a Discard after a Close, then does nothing. Copying is deleted because two owners
// would close the same number twice, perhaps after another thread had reused it.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now; an error no longer matters.
  void Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  // Closes now and reports the error that a deferred write may only show here.
  int Close(const fs::path& path) {
    // The real close runs even when a fault is injected, so a test does not leak the descriptor.
    const int injected = InjectedFault("close", path);
    int result = ::close(fd_);
    fd_ = -1;
    if (injected != 0) return injected;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Expects err to be 0 on entry, since any other value counts as a failure. An empty range succeeds
// without asking the fault hook.
bool WriteAll(int fd, const fs::path& path, const char* data, size_t size, int& err) {
  if (size > 0) err = InjectedFault("write", path);
  if (err != 0) return false;
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    // A write may take fewer bytes than asked, so the loop goes on from where it stopped: 100
    // bytes with 60 taken leaves 40 for the next round.
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// True only when the text is entirely a positive number and no process has that id. Signal 0
// delivers nothing and just checks for existence; a process owned by another user gives EPERM,
// which counts as alive.
bool ProcessIsGone(std::string_view pidText) {
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
  if (ec != std::errc() || end != pidText.data() + pidText.size() || pid <= 0) return false;
  // Our own id may belong to a write under way on another thread, so its temporaries are kept.
  if (pid == ::getpid()) return false;
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes leftovers of writers that died before their rename.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& name) {
  const std::string prefix = name + std::string(kTempMarker);
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) continue;
    // For the target "a.json", the entry "a.json.tmp.812.3" leaves "812.3" here, and the text up
    // to the dot, "812", is the pid.
    std::string_view rest = std::string_view(entry).substr(prefix.size());
    std::string_view pid = rest.substr(0, rest.find('.'));
    if (ProcessIsGone(pid)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

// A new entry of a folder (a renamed file, a made folder) is durable only
// once the folder itself is on disk. The entry is in place either way, so a
// failure is logged, not reported.
void SyncFolder(const fs::path& folder) {
  int err = InjectedFault("sync folder", folder);
  if (err == 0) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      err = errno;
    } else {
      while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        err = errno;
        break;
      }
      ::close(fd);
    }
  }
  if (err != 0) Log::Warning("Files: could not sync folder " + folder.string() + ": " + Reason(err));
}

fs::path ParentOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

bool WriteFileAtomically(const fs::path& path, std::string_view content, std::string* error) {
  // Shared by all threads, so two writes in this process never try the same temporary name at
  // once.
  static std::atomic<unsigned> counter{0};
  const std::string name = path.filename().string();
  if (name.empty() || name == "." || name == "..") {
    return Fail(error, "no file name in " + path.string());
  }
  // The temporary must be in the target's own folder, because rename cannot move a file across
  // file systems.
  const fs::path folder = ParentOf(path);
  RemoveStaleTemporaries(folder, name);

  fs::path temporary;
  int fd = -1;
  int err = 0;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = folder / (name + std::string(kTempMarker) + std::to_string(::getpid()) + "." +
                          std::to_string(counter.fetch_add(1)));
    // O_EXCL refuses a name that is already there, such as a leftover from an earlier process with
    // the same pid. Only that error moves on to the next number; others, such as a missing folder,
    // end the loop at once.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    err = fd < 0 ? errno : 0;
    if (fd < 0 && err != EEXIST) break;
  }
  if (fd < 0) {
    return Fail(error, "could not create temporary file " + temporary.string() + ": " + Reason(err));
  }
  FileDescriptor file(fd);
  auto abandon = [&](std::string message) {
    file.Discard();
    ::unlink(temporary.c_str());
    return Fail(error, std::move(message));
  };

  struct stat existing {};
  // The mode given to open is narrowed by the umask and a rename brings the new file's mode along,
  // so an existing target's bits are copied over first.
  if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    if (::fchmod(file.get(), existing.st_mode & 07777) != 0) {
      // Keeping the default mode is better than failing the write.
    }
  }
  Stage(0);

  // Splitting the content gives stage 1 a truly half-written file. With 5 bytes the halves are 2
  // and 3; with 1 byte they are 0 and 1.
  const size_t half = content.size() / 2;
  if (!WriteAll(file.get(), temporary, content.data(), half, err)) {
    return abandon("could not write " + temporary.string() + ": " + Reason(err));
  }
  Stage(1);
  if (!WriteAll(file.get(), temporary, content.data() + half, content.size() - half, err)) {
    return abandon("could not write " + temporary.string() + ": " + Reason(err));
  }
  if (int injected = InjectedFault("sync", temporary); injected != 0) {
    return abandon("could not sync " + temporary.string() + ": " + Reason(injected));
  }
  // The bytes must be on disk before the rename, or a crash could leave the target's name on an
  // empty or partial file.
  while (::fsync(file.get()) != 0) {
    if (errno == EINTR) continue;
    return abandon("could not sync " + temporary.string() + ": " + Reason(errno));
  }
  if (int closeError = file.Close(temporary); closeError != 0) {
    return abandon("could not close " + temporary.string() + ": " + Reason(closeError));
  }
  Stage(2);

  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    return abandon("could not replace " + path.string() + ": " + Reason(errno));
  }
  Stage(3);
  SyncFolder(folder);
  return true;
}

bool CreateFolders(const fs::path& folder, std::string* error) {
  if (folder.empty()) return Fail(error, "no folder named");
  fs::path made;
  // Normalizing first folds "a/../b" into "b", so no folder is made just to be left again. The
  // path then grows part by part, "a" before "a/b", and folders made before a failure stay.
  for (const fs::path& part : folder.lexically_normal()) {
    if (part.empty()) continue;  // after a trailing separator
    made /= part;
    struct stat info {};
    // stat follows links, so a link to a folder passes as a folder.
    if (::stat(made.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) continue;
      return Fail(error, "could not create " + made.string() + ": " + Reason(ENOTDIR));
    }
    if (::mkdir(made.c_str(), 0777) == 0) {
      SyncFolder(ParentOf(made));
      continue;
    }
    const int err = errno;
    // Another thread or process may have made it meanwhile.
    if (err == EEXIST && ::stat(made.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    return Fail(error, "could not create " + made.string() + ": " + Reason(err));
  }
  return true;
}

std::optional<std::string> ReadFile(const fs::path& path, size_t maxBytes, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  const auto refuseAsTooLarge = [&]() -> std::optional<std::string> {
    if (tooLarge) *tooLarge = true;
    return std::nullopt;
  };
  // Non-blocking so that a pipe at the path cannot hang the reader.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) return std::nullopt;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  // Refuses early by the reported size; the loop below still enforces the cap if the file grows.
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) return refuseAsTooLarge();
  std::string content;
  content.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    // One byte past the cap is enough to know the file outgrew it.
    const size_t room = maxBytes - content.size();
    // Adding one only when room is below the buffer size also keeps the default cap, the largest
    // size_t, from overflowing. With a cap of 10 and 10 bytes read, room is 0 and one byte is
    // asked for: getting it means too large, getting none means the end.
    const size_t want = room < sizeof buffer ? room + 1 : sizeof buffer;
    ssize_t got = ::read(file.get(), buffer, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    if (static_cast<size_t>(got) > room) return refuseAsTooLarge();
    content.append(buffer, static_cast<size_t>(got));
  }
  return content;
}

}  // namespace engine
