// zelk-check(1) lists every check of the table of checks under CHECKS, in the table's order,
// each as ".TP", ".B code" and "severity: text".

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "check/check_table.h"
#include "support/man_text.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

TEST(CheckListTest, ManualPageListsTheTableOfChecks) {
  std::istringstream page(testing::ReadFile(std::string(ZELK_SOURCE_DIR) + "/man/zelk-check.1"));
  std::string listed, line;
  bool in_checks = false;
  while (std::getline(page, line)) {
    if (line.rfind(".SH ", 0) == 0) in_checks = line == ".SH CHECKS";
    if (!in_checks || line != ".TP") continue;
    std::string code, entry;
    std::getline(page, code);
    std::getline(page, entry);
    listed +=
        (code.rfind(".B ", 0) == 0 ? testing::WithHyphens(code.substr(3)) : "no .B line: " + code) +
        "  " + testing::WithHyphens(entry) + "\n";
  }
  std::string table;
  for (const CheckKind& kind : CheckKinds()) {
    table += std::string(kind.code) + "  " + std::string(SeverityName(kind.severity)) + ": " +
             std::string(kind.text) + "\n";
  }
  EXPECT_EQ(listed, table);
}

}  // namespace
}  // namespace zelk
