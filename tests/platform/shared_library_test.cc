/*
 * Checks that SharedLibrary::Find succeeds only for a function that exists in a library that
 * opened. When it fails on a closed library or an unknown name, it also clears the caller's
 * function pointer. A library that fails to open behaves like a closed one.
 */
#include "platform/shared_library.h"

#include <gtest/gtest.h>

namespace scrimlet::platform {
namespace {

using Strlen = size_t (*)(const char*);

// A value Find must overwrite.
size_t Stale(const char*) { return 0; }

TEST(SharedLibraryTest, FindsFunctionsOfAnOpenLibraryOnly) {
  SharedLibrary closed;
  // The pointer starts as &Stale, not null, so the check after Find proves that Find itself set it
  // to nullptr.
  Strlen strlen_function = &Stale;
  EXPECT_FALSE(closed.Find("strlen", strlen_function));
  EXPECT_EQ(strlen_function, nullptr);

  SharedLibrary missing;
  EXPECT_FALSE(missing.Open("libscrimlet-no-such-library.so.1"));
  // The pointer is already null here, so this line checks only the return value of a library whose
  // Open failed.
  EXPECT_FALSE(missing.Find("strlen", strlen_function));

  SharedLibrary libc;
  ASSERT_TRUE(libc.Open("libc.so.6"));
  ASSERT_TRUE(libc.Find("strlen", strlen_function));
  // Calling through the found pointer shows it is the real strlen: "scrimlet" has 8 characters.
  EXPECT_EQ(strlen_function("scrimlet"), 8u);
  Strlen absent = &Stale;
  EXPECT_FALSE(libc.Find("scrimlet_no_such_function", absent));
  EXPECT_EQ(absent, nullptr);
}

}  // namespace
}  // namespace scrimlet::platform
