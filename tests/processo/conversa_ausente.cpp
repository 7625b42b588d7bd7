// The conversations through a terminal and through pipes start the
// program with posix_spawn and drive it through pseudo-terminals and
// pipes polled with poll(2), which only POSIX systems have; here they are
// reported as skipped rather than silently absent.
#include <gtest/gtest.h>

TEST(Conversas, NeedAPosixSystem) {
  GTEST_SKIP() << "terminal and pipe conversations run on POSIX systems only";
}
