// zelk-check(1) lists every check of the table of checks under CHECKS, in the table's order,
// each as ".TP", ".B code" and "severity: text".

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "check/check_table.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

// `text` with groff's minus signs ("\-") as hyphens.
std::string Plain(std::string text) {
  for (size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) {
    text.erase(at, 1);
  }
  return text;
}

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
    listed += (code.rfind(".B ", 0) == 0 ? Plain(code.substr(3)) : "no .B line: " + code) + "  " +
              Plain(entry) + "\n";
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
