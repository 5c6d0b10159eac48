// The game executable: everything happens in the application layer.
#include <iostream>
#include <string>
#include <vector>

#include "app/program.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return app::runProgram(args, std::cout, std::cerr);
}
