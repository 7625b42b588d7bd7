// The conversations through a terminal and through pipes drive the
// program with fork and pseudo-terminals, which only POSIX systems have;
// here they are reported as skipped rather than silently absent.
#include <gtest/gtest.h>

TEST(Conversas, NeedAPosixSystem) {
  GTEST_SKIP() << "terminal and pipe conversations run on POSIX systems only";
}
