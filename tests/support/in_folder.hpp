// In-process tests of the save layer: the rest of a test runs inside a save folder, on a fresh
// headless machine, and the folder before it is the current one again afterwards.
#pragma once

#include <filesystem>

#include "platform/headless/headless.hpp"
#include "support/scenario.hpp"

namespace qmtest {

class InFolder {
 public:
  explicit InFolder(const SaveFixture& save, const headless::Options& options = {})
      : previous_(std::filesystem::current_path()) {
    headless::configure(options);
    std::filesystem::current_path(save.dir());
  }
  ~InFolder() {
    headless::configure({});
    std::filesystem::current_path(previous_);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace qmtest
