/*
 * Marks the main thread, then runs every registered test on it.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"

int main(int argc, char** argv) {
  engine::Application::MarkMainThread();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
