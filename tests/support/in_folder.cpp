#include "support/in_folder.h"

#include <gtest/gtest.h>

namespace zelk::testing {

InFolder::InFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
  std::error_code error;
  std::filesystem::current_path(folder, error);
  EXPECT_FALSE(error) << "cannot enter " << folder << ": " << error.message();
}

InFolder::~InFolder() {
  std::error_code error;
  std::filesystem::current_path(previous_, error);
  EXPECT_FALSE(error) << "cannot go back to " << previous_ << ": " << error.message();
}

}  // namespace zelk::testing
