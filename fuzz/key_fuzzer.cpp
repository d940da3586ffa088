// Arbitrary key sequences from the title screen through the editor, the help and whole
// games, with the game's invariants checked at every key wait.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/key_driver.h"

namespace {

// Paths the fuzzer was given, made absolute before the directory changes.
void makeAbsolute(char*& argument, const std::string& prefix, const std::string& cwd) {
  const std::string value = std::string(argument).substr(prefix.size());
  if (value.empty() || value[0] == '/') return;
  argument = ::strdup((prefix + cwd + "/" + value).c_str());  // lives as long as the run
}

}  // namespace

// Games with the history switch on write tombi.hst into the current directory: give them a
// directory of their own, and start every run without the last run's file.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  char* here = ::getcwd(nullptr, 0);
  const std::string cwd = here != nullptr ? here : ".";
  std::free(here);
  for (int i = 1; i < *argc; ++i) {
    char*& argument = (*argv)[i];
    if (argument[0] != '-') {
      makeAbsolute(argument, "", cwd);
    } else {
      for (const char* flag :
           {"-artifact_prefix=", "-exact_artifact_path=", "-merge_control_file="}) {
        if (std::strncmp(argument, flag, std::strlen(flag)) == 0) makeAbsolute(argument, flag, cwd);
      }
    }
  }
  const char* base = std::getenv("TMPDIR");
  std::string folder = std::string(base != nullptr ? base : "/tmp") + "/tombi-fuzz.XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr || ::chdir(folder.c_str()) != 0) {
    std::perror("tombi-fuzz: no directory of its own");
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ::unlink("tombi.hst");
  const std::string broken = tombi::test::playKeyBytes(data, size);
  if (!broken.empty()) {
    std::fprintf(stderr, "broken invariant: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
