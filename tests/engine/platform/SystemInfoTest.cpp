/*
 * Checks the parsers of kernel text on fixed samples, then the values of the running machine,
 * where mostly bounds can be tested.
 */
#include "engine/platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

// The clock is the highest of the three processors, 3593.251, cut to 3593. Memory is in mebibytes,
// rounded down: 16315012 / 1024 is about 15932.6. Text without the expected lines gives 0.
TEST(SystemInfo, ReadsTheKernelsFormats) {
  const char* cpuinfo =
      "processor\t: 0\nvendor_id\t: Some\ncpu MHz\t\t: 1800.000\n\n"
      "processor\t: 1\ncpu MHz\t\t: 3593.251\n\nprocessor\t: 2\ncpu MHz\t\t: 2400.5\n";
  EXPECT_EQ(SystemInfo::ProcessorsIn(cpuinfo), 3);
  EXPECT_EQ(SystemInfo::MegahertzIn(cpuinfo), 3593);
  EXPECT_EQ(SystemInfo::MemoryIn("MemTotal:       16315012 kB\nMemFree:         1000 kB\n"), 15932);
  EXPECT_EQ(SystemInfo::ProcessorsIn(""), 0);
  EXPECT_EQ(SystemInfo::MemoryIn("garbage"), 0);
}

TEST(SystemInfo, DescribesThisMachine) {
  EXPECT_EQ(SystemInfo::processorCount(), static_cast<int>(std::thread::hardware_concurrency()));
  EXPECT_GT(SystemInfo::systemMemorySize(), 0);
  EXPECT_EQ(SystemInfo::operatingSystem().rfind("Linux ", 0), 0u) << SystemInfo::operatingSystem();
  EXPECT_GE(SystemInfo::graphicsMemorySize(), 0);
  EXPECT_FALSE(SystemInfo::engineVersion().empty());
}

}  // namespace
}  // namespace engine
