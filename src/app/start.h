// The program's one entry point: runs the whole program and returns its exit code.
#pragma once

namespace app {
int run(int argc, char** argv);
}
