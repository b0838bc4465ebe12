/*
 * Wraps file system calls and the atomic writer so that failures surface as IOException with the
 * path and the reason in the text. Writing and folder creation are passed on to
 * WriteFileAtomically and CreateFolders, while reading and deleting are done here.
 */
#include "engine/platform/Files.h"

#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/platform/AtomicFile.h"

namespace engine {

namespace fs = std::filesystem;

bool Files::Exists(const fs::path& path) {
  std::error_code ec;
  // The error_code overload turns failures, such as a folder that may not be searched, into false
  // instead of an exception.
  return !path.empty() && fs::is_regular_file(path, ec);
}

std::vector<uint8_t> Files::ReadAllBytes(const fs::path& path, size_t maxBytes) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) throw IOException("Could not read " + path.string() + ": " + ec.message());
  if (size > maxBytes)
    throw IOException("File " + path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IOException("Could not open " + path.string());
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank after its size was taken comes up short and is refused; bytes added since
  // then are not read.
  if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
    throw IOException("Could not read all of " + path.string());
  return bytes;
}

void Files::WriteAllBytes(const fs::path& path, std::span<const uint8_t> bytes) {
  std::string error;
  std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!WriteFileAtomically(path, content, &error)) throw IOException("Could not write " + path.string() + ": " + error);
}

void Files::Delete(const fs::path& path) {
  std::error_code ec;
  // Removing a missing path sets no error. An empty folder at the path would be removed too.
  fs::remove(path, ec);
  if (ec) throw IOException("Could not delete " + path.string() + ": " + ec.message());
}

void Files::CreateDirectory(const fs::path& path) {
  std::string error;
  if (!CreateFolders(path, &error)) throw IOException("Could not create " + path.string() + ": " + error);
}

}  // namespace engine
