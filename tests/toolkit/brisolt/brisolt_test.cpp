/*
 * Checks the converter that reads a level from the asset root, builds tagged level text, returns
 * it and saves it under the level's name. Its star scores depend on std::rand, so each test seeds
 * the generator first. draws_for looks ahead at the numbers the converter will get and then
 * rewinds. star_records turns them into the expected lines, and a further rand() shows how many
 * were used.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "plat/files.h"
#include "support/test_support.h"
#include "toolkit/PF.h"

namespace {

class BrisoltConverter : public testing_support::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // Must follow the base SetUp, which points the asset root at the packaged assets.
    plat::Files::instance().set_asset_root(testing_support::source_dir() + "/tests/toolkit/brisolt/fixtures");
  }

  // The two draws the converter makes from a fresh seed, and the draw that follows them.
  struct Draws {
    int r1, r2, next;
  };
  static Draws draws_for(unsigned seed) {
    std::srand(seed);
    Draws d{};
    d.r1 = std::rand();
    d.r2 = std::rand();
    d.next = std::rand();
    // Seeds again so that the converter meets r1 and r2 itself. Nothing may call rand() between
    // this and the conversion.
    std::srand(seed);
    return d;
  }
};

std::string star_records(std::int64_t s, int r1, int r2) {
  // r1 % 100 is taken first, so the factor runs from 1.3 to 1.498, and the cast cuts off the
  // fraction. The result is compared as exact text, so even a different order of the
  // floating-point steps could move a score by one.
  const auto star2 = static_cast<std::int64_t>((r1 % 100 * 0.2 / 100 + 1.3) * static_cast<double>(s));
  // Here the factor runs from 1.7 to 2.096, so with a positive score the third star lies above the
  // second whatever is drawn.
  const auto star3 = static_cast<std::int64_t>((r2 % 100 * 0.4 / 100 + 1.7) * static_cast<double>(s));
  return "[target_score_star1]" + std::to_string(s) + "[target_score_star1]\n[target_score_star2]" +
         std::to_string(star2) + "[target_score_star2]\n[target_score_star3]" + std::to_string(star3) +
         "[target_score_star3]\n";
}

TEST_F(BrisoltConverter, ConvertsAFullLevelAndSavesIt) {
  const Draws d = draws_for(20240611);
  const std::string out = PF::of_trans_brisolt_screen("level_full");

  const std::string expected =
      "[config]\n[row_count]9[row_count]\n[column_count]9[column_count]\n[color_count]5[color_count]\n"
      "[moves_total]25[moves_total]\n[time_total]0[time_total]\n[config]\n\n"
      "[radio]\n[radio_chocolate_1]0[radio_chocolate_1]\n[radio_move_stone_1]12[radio_move_stone_1]\n"
      "[radio_fruit_12]0[radio_fruit_12]\n[radio_fruit_13]30[radio_fruit_13]\n"
      "[radio_bomb_timer_20]40[radio_bomb_timer_20]\n[radio]\n\n"
      "[target]\n[target_score]1500[target_score]\n[target_s0]10[target_s0]\n[target_s1]0[target_s1]\n"
      "[target_s2]20[target_s2]\n[target_s3]0[target_s3]\n[target_s4]0[target_s4]\n[target_s5]5[target_s5]\n"
      "[target_s12]2[target_s12]\n[target_s13]0[target_s13]\n" +
      star_records(2000, d.r1, d.r2) +
      "[clean_jelly]true[clean_jelly]\n[target]\n\n"
      "[screen]\n"
      "[map]\n1,1,1\n1,0,1\n1,1,1\n[map]\n"
      "[new]\n1,1,1\n0,0,0\n0,0,0\n[new]\n"
      "[from]\n0,0,0\n0,0,0\n0,0,0\n[from]\n"
      "[exit]\n0,0,0\n0,0,0\n1,0,1\n[exit]\n\n"
      "[jelly]\n1,2,1\n0,0,0\n1,2,1\n[jelly]\n"
      "[symbol]\nA,B,C,H\nJ,X,Y,1\n0,-1,2,3\n[symbol]\n"
      "[tool]\n8,9,10\n0,1,8\n2,10,0\n[tool]\n"
      "[timer]\n0,0,0\n0,5,0\n0,0,0\n[timer]\n"
      "[lock]\n0,1,0\n0,0,0\n2,0,0\n[lock]\n"
      "[screen]\n";
  EXPECT_EQ(out, expected);
  // The saved copy is read back by the bare level name and must equal the returned text.
  EXPECT_EQ(PF::read_string("level_full"), expected);
  // Exactly two numbers were drawn.
  EXPECT_EQ(std::rand(), d.next);
}

TEST_F(BrisoltConverter, StarsLieInTheirBands) {
  for (unsigned seed : {1u, 2u, 77u, 4096u}) {
    // Called only to seed the generator; the bands hold for any draw, so the numbers are not
    // needed.
    draws_for(seed);
    const std::string out = PF::of_trans_brisolt_screen("level_full");
    const long star2 = std::atol(PF::key(out, "target_score_star2").c_str());
    const long star3 = std::atol(PF::key(out, "target_score_star3").c_str());
    // The level's score is 2000: 1.3 and 1.498 times that give 2600 and 2996, and 1.7 and 2.096
    // times give 3400 and 4192.
    EXPECT_GE(star2, 2600);
    EXPECT_LE(star2, 2996);
    EXPECT_GE(star3, 3400);
    EXPECT_LE(star3, 4192);
  }
}

TEST_F(BrisoltConverter, MissingStarScoreGivesZeroStarsAndStillDrawsTwice) {
  const Draws d = draws_for(99);
  const std::string out = PF::of_trans_brisolt_screen("level_nostars");
  // A score of 0 makes both products 0 whatever the factors are, so the draws passed here do not
  // matter.
  EXPECT_NE(out.find(star_records(0, 0, 0)), std::string::npos);
  EXPECT_EQ(std::rand(), d.next);
  // The tool layer 6,7,8 becomes 8,9,10; keys the file lacks give empty values.
  EXPECT_NE(out.find("[tool]\n8,9\n10,0\n[tool]\n"), std::string::npos);
  EXPECT_NE(out.find("[time_total][time_total]\n"), std::string::npos);
  EXPECT_NE(out.find("[symbol]\n\n[symbol]\n"), std::string::npos);
}

TEST_F(BrisoltConverter, MissingInputGivesAnEmptyLevelText) {
  const Draws d = draws_for(5);
  const std::string out = PF::of_trans_brisolt_screen("no_such_level");
  EXPECT_NE(out.find("[color_count][color_count]\n"), std::string::npos);
  EXPECT_NE(out.find(star_records(0, d.r1, d.r2)), std::string::npos);
  EXPECT_NE(out.find("[map]\n\n[map]\n"), std::string::npos);
  // The text is saved even though there was no input.
  EXPECT_EQ(PF::read_string("no_such_level"), out);
}

TEST_F(BrisoltConverter, HugeStarScoreIsHeldToTheIntegerRange) {
  // The asset root moves inside the test's writable folder, so the fixture's TearDown removes it
  // too.
  const std::string folder = writable_ + "assets/";
  plat::Files::instance().set_asset_root(folder);
  // The folder has to exist before the save, because save_string does not create it.
  std::filesystem::create_directories(folder + "screen_brisolt");
  PF::save_string(folder + "screen_brisolt", "huge",
                  "[target_score_for_stars]99999999999999999999[target_score_for_stars]");
  draws_for(3);
  const std::string out = PF::of_trans_brisolt_screen("huge");
  // The score is held to the largest 32-bit signed value before the star factors are applied.
  EXPECT_EQ(PF::key(out, "target_score_star1"), "2147483647");
  // At least 1.7 times that value is about 3.65 billion, which no longer fits 32 bits; the product
  // is therefore made in 64 bits and read back with atoll.
  EXPECT_GT(std::atoll(PF::key(out, "target_score_star3").c_str()), 2147483647LL);
}

}  // namespace
