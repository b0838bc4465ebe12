// The player: boots the engine with the content, runs start-up, loads the
// build's first scene and runs a bounded number of frames headless.
#include "app/Player.h"

int main(int argc, char** argv) { return ollop::RunPlayer(argc, argv); }
