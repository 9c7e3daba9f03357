// Names parameterised test cases after their rows' `name` field, in plain
// words: "damaged second archive" becomes damaged_second_archive.

#ifndef SCRIMLET_TESTS_SUPPORT_CASE_NAME_H_
#define SCRIMLET_TESTS_SUPPORT_CASE_NAME_H_

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace scrimlet::testing_support {

struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& row) const {
    std::string name = row.param.name;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
  }
};

}  // namespace scrimlet::testing_support

#endif  // SCRIMLET_TESTS_SUPPORT_CASE_NAME_H_
