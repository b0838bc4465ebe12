/*
 * Gathers the machine's figures once into a constant record and answers the public getters from
 * it. The record is filled by reading whole system files as text and passing them to parsers that
 * share one splitter of "key : value" lines. Those parsers touch no files themselves, so they work
 * on any text in the same format.
 */
#include "engine/platform/SystemInfo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace engine {
namespace {

constexpr const char* kEngineVersion = "1.0.0";

// A file that cannot be opened gives an empty string, which the number parsing further on turns
// into 0.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Calls `line(key, value)` for each "key : value" line.
template <class Fn>
void ForEachField(std::string_view text, Fn line) {
  while (!text.empty()) {
    // The last row may lack a newline: find then gives npos, substr takes the rest, and the
    // emptied text ends the loop.
    const size_t end = text.find('\n');
    std::string_view row = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const size_t colon = row.find(':');
    // Skips rows without a colon, such as the blank lines between processors. The split is at the
    // first colon, so a value may contain more of them.
    if (colon == std::string_view::npos) continue;
    auto trim = [](std::string_view s) {
      while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
      while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
      return s;
    };
    line(trim(row.substr(0, colon)), trim(row.substr(colon + 1)));
  }
}

struct Facts {
  int processors = 0, megahertz = 0, memory = 0, graphics = 0;
  std::string os;
};

int GraphicsMemory() {
  // Drivers that tell their video memory (amdgpu) do it in bytes here.
  int best = 0;
  // With an error code the constructor gives an end iterator for a missing directory instead of
  // throwing, so the loop is skipped and the result is 0.
  std::error_code error;
  for (const auto& card : std::filesystem::directory_iterator("/sys/class/drm", error)) {
    const std::string text = ReadFile((card.path() / "device" / "mem_info_vram_total").string());
    if (text.empty()) continue;
    // Bytes to MB, keeping the largest card: 8589934592 becomes 8192.
    best = std::max(best, static_cast<int>(std::strtoll(text.c_str(), nullptr, 10) / (1024 * 1024)));
  }
  return best;
}

const Facts& facts() {
  static const Facts f = [] {
    Facts out;
    const std::string cpuinfo = ReadFile("/proc/cpuinfo");
    out.processors = SystemInfo::ProcessorsIn(cpuinfo);
    if (out.processors == 0) out.processors = static_cast<int>(std::thread::hardware_concurrency());
    out.megahertz = SystemInfo::MegahertzIn(cpuinfo);
    if (out.megahertz == 0) {
      const std::string khz = ReadFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
      // The file holds kHz, so 3600000 becomes 3600; an empty text parses as 0.
      out.megahertz = static_cast<int>(std::strtol(khz.c_str(), nullptr, 10) / 1000);
    }
    out.memory = SystemInfo::MemoryIn(ReadFile("/proc/meminfo"));
    out.graphics = GraphicsMemory();
    utsname name{};
    if (uname(&name) == 0) out.os = std::string(name.sysname) + " " + name.release + " " + name.machine;
    return out;
  }();
  return f;
}

}  // namespace

int SystemInfo::processorCount() { return facts().processors; }
int SystemInfo::processorFrequency() { return facts().megahertz; }
std::string SystemInfo::operatingSystem() { return facts().os; }
int SystemInfo::systemMemorySize() { return facts().memory; }
int SystemInfo::graphicsMemorySize() { return facts().graphics; }
std::string SystemInfo::engineVersion() { return kEngineVersion; }

int SystemInfo::ProcessorsIn(std::string_view cpuinfo) {
  int count = 0;
  ForEachField(cpuinfo, [&](std::string_view key, std::string_view) { count += key == "processor"; });
  return count;
}

int SystemInfo::MegahertzIn(std::string_view cpuinfo) {
  double best = 0;
  ForEachField(cpuinfo, [&](std::string_view key, std::string_view value) {
    if (key == "cpu MHz") best = std::max(best, std::strtod(std::string(value).c_str(), nullptr));
  });
  // Rounds to the nearest instead of cutting off, so 2999.998 gives 3000.
  return static_cast<int>(std::lround(best));
}

int SystemInfo::MemoryIn(std::string_view meminfo) {
  long long kilobytes = 0;
  ForEachField(meminfo, [&](std::string_view key, std::string_view value) {
    // Parsing stops at the first character that is no digit, so the "kB" after the number does no
    // harm; 16384000 kB becomes 16000 MB.
    if (key == "MemTotal") kilobytes = std::strtoll(std::string(value).c_str(), nullptr, 10);
  });
  return static_cast<int>(kilobytes / 1024);
}

}  // namespace engine
