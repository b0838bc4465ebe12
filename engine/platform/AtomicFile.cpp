#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <system_error>

namespace engine {

namespace testing_hooks {
std::function<void(int stage)> atomicWriteStage;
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
  // Closes now and reports the error that a deferred write may only show here.
  int Close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const char* data, size_t size, int& err) {
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool ProcessIsGone(std::string_view pidText) {
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
  if (ec != std::errc() || end != pidText.data() + pidText.size() || pid <= 0) return false;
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
    std::string_view rest = std::string_view(entry).substr(prefix.size());
    std::string_view pid = rest.substr(0, rest.find('.'));
    if (ProcessIsGone(pid)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

// The rename is durable only once the folder's entry is on disk. Some file
// systems cannot sync a folder; the new content is in place either way.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  while (::fsync(fd) != 0 && errno == EINTR) {
  }
  ::close(fd);
}

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

bool WriteFileAtomically(const fs::path& path, std::string_view content, std::string* error) {
  static std::atomic<unsigned> counter{0};
  const std::string name = path.filename().string();
  if (name.empty() || name == "." || name == "..") {
    return Fail(error, "no file name in " + path.string());
  }
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  RemoveStaleTemporaries(folder, name);

  fs::path temporary;
  int fd = -1;
  int err = 0;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = folder / (name + std::string(kTempMarker) + std::to_string(::getpid()) + "." +
                          std::to_string(counter.fetch_add(1)));
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    err = fd < 0 ? errno : 0;
    if (fd < 0 && err != EEXIST) break;
  }
  if (fd < 0) {
    return Fail(error, "could not create temporary file " + temporary.string() + ": " + Reason(err));
  }
  FileDescriptor file(fd);
  auto abandon = [&](std::string message) {
    if (file.valid()) file.Close();
    ::unlink(temporary.c_str());
    return Fail(error, std::move(message));
  };

  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    if (::fchmod(file.get(), existing.st_mode & 07777) != 0) {
      // Keeping the default mode is better than failing the write.
    }
  }
  Stage(0);

  const size_t half = content.size() / 2;
  if (!WriteAll(file.get(), content.data(), half, err)) {
    return abandon("could not write " + temporary.string() + ": " + Reason(err));
  }
  Stage(1);
  if (!WriteAll(file.get(), content.data() + half, content.size() - half, err)) {
    return abandon("could not write " + temporary.string() + ": " + Reason(err));
  }
  while (::fsync(file.get()) != 0) {
    if (errno == EINTR) continue;
    return abandon("could not sync " + temporary.string() + ": " + Reason(errno));
  }
  if (int closeError = file.Close(); closeError != 0) {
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

std::optional<std::string> ReadFile(const fs::path& path) {
  // Non-blocking so that a pipe at the path cannot hang the reader.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) return std::nullopt;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::string content;
  content.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    content.append(buffer, static_cast<size_t>(got));
  }
  return content;
}

}  // namespace engine
