#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/scenes/SceneLoaderBase.h"

namespace QEV::SceneManagement {
namespace {

std::atomic<int> g_calls{0};
void OnProgress(float) { ++g_calls; }

// Listeners of the load progress come and go on other threads while the main
// thread reports progress; the list ends as the threads left it.
TEST(LoadProgressListeners, MayBeChangedFromAnyThreadWhileProgressIsReported) {
  constexpr int kThreads = 4;
  std::atomic<int> running{kThreads};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&running] {
      for (int i = 0; i < 2000; ++i) {
        SceneLoaderBase::OnLoadProgressChange() += &OnProgress;
        SceneLoaderBase::OnLoadProgressChange() -= &OnProgress;
      }
      SceneLoaderBase::OnLoadProgressChange() += &OnProgress;
      --running;
    });
  }
  while (running > 0) SceneLoaderBase::ChangeLoadProgress(0.5f);
  for (auto& thread : threads) thread.join();

  g_calls = 0;
  SceneLoaderBase::ChangeLoadProgress(1);
  EXPECT_EQ(g_calls, kThreads);
}

}  // namespace
}  // namespace QEV::SceneManagement
