#include <iostream>
#include <string>
#include <vector>

#include "app/version.h"
#include "cli.h"

int main(int argc, char* argv[]) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "zumlo-cli " << zumlo::kZumloVersion << '\n';
    return 0;
  }
  return zumlo::cli::Main(args, std::cout, std::cerr);
}
