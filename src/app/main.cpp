/*
 * Parses the command line and runs the app, whose result is the exit status; bad arguments exit
 * with 2.
 */
#include <cstdio>

#include "app/app.h"
#include "app/options.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = lk::app::ParseOptions(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "latchkey: %s\n%s", error.c_str(), lk::app::UsageText());
    return 2;
  }
  if (options->help) {
    std::printf("%s", lk::app::UsageText());
    return 0;
  }
  lk::app::App app;
  return app.Run(*options);
}
