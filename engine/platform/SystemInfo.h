#pragma once
// What the machine is: processors, operating system, memory and the engine's
// own version. Read from the running Linux system (/proc/cpuinfo,
// /proc/meminfo, uname, the graphics driver's sysfs entries) once, at the
// first call; what the system does not tell is 0 or empty.
#include <string>
#include <string_view>

namespace engine {

class SystemInfo {
 public:
  SystemInfo() = delete;

  static int processorCount();
  // The fastest processor's clock in MHz.
  static int processorFrequency();
  // Kernel name, release and machine ("Linux 6.1.0-18-amd64 x86_64").
  static std::string operatingSystem();
  // In MB.
  static int systemMemorySize();
  // Video memory of the graphics card in MB; 0 without a card that tells it.
  static int graphicsMemorySize();
  static std::string engineVersion();

  // The readers behind the figures, for texts in the kernel's formats.
  // Processors ("processor" lines) and the largest "cpu MHz".
  static int ProcessorsIn(std::string_view cpuinfo);
  static int MegahertzIn(std::string_view cpuinfo);
  // "MemTotal" in MB.
  static int MemoryIn(std::string_view meminfo);
};

}  // namespace engine
