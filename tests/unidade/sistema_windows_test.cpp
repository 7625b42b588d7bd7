// The Windows system layer's decisions, from facts handed to them.
#include <gtest/gtest.h>

#include "console/sistema_windows.hpp"

namespace {

// Only a console that this program alone is attached to is a window that
// closes with it; from cmd or PowerShell (two or more) or with no console
// at all (0) the program never waits.
TEST(JanelaPropria, OnlyAConsoleOfItsOwnWaitsForEnter) {
  using bolha::sistema::janela_so_deste;
  EXPECT_FALSE(janela_so_deste(0));
  EXPECT_TRUE(janela_so_deste(1));
  EXPECT_FALSE(janela_so_deste(2));
  EXPECT_FALSE(janela_so_deste(3));
}

} // namespace
