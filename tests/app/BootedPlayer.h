#pragma once
// Tests that drive the player's frames themselves boot it as `ollop` does,
// with no frames run: content, settings, start-up and the start scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Player.h"
#include "engine/core/Log.h"

namespace apptest {

// Boots the player on the data folder `dataDir`, logging errors only.
inline void BootThePlayer(const std::filesystem::path& dataDir) {
  ollop::PlayerOptions options;
  options.frames = 0;
  options.dataDir = dataDir.string();
  options.logLevel = engine::LogType::Error;
  ASSERT_EQ(ollop::Play(options), 0);
}

}  // namespace apptest
