#pragma once
// The game's scenes, templates and data files, registered with the engine.
namespace content {

// Registers every scene of the build (build index order) and every template.
// Safe to call more than once.
void RegisterAll();

}  // namespace content
