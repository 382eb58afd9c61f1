/*
 * Passes the arguments, without the program name, and the standard streams to `RunSimCommand`.
 */
#include "app/sim/SimCommand.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return qf::RunSimCommand(args, std::cout, std::cerr);
}
