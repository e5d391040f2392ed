/*
 * Checks how the money, lives and boosters of VRK_CandyMagic go to the file candy_magic_save.100
 * and come back. The tests fill or load an object, then compare the file text, or the fields of
 * another object that loads the same file. Loading also depends on a second file,
 * candy_life_init_status: while that is empty, a load that finds a save raises the lives to 5, so
 * tests that expect the saved lives write it before calling of_load. Time comes from the fixture's
 * now, which has to be set before the load or check that reads it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/VRK_CandyMagic.h"
#include "model/economy/economy_fixture.h"
#include "plat/files.h"

namespace {

class MagicSaveTest : public economy_test::EconomyFixture {
 protected:
  // The values the golden economy file holds.
  static void fill_golden(VRK_CandyMagic& m) {
    m.pub_money1 = 120;
    m.pub_life = 3;
    m.last_life_second = 1000;
    m.last_tiger_second = 2000;
    m.last_discount_second = -3601;
    m.pub_money_buyed_total = 17.5f;
    m.pub_can_goon_times = 2;
    m.of_get_magic("hammer")->count = 3;
    m.of_get_magic("hammer")->count_total_checked = 1;
    m.of_get_magic("exchange")->count = 0;
    m.of_get_magic("exchange")->count_total_checked = 4;
  }
};

TEST_F(MagicSaveTest, TheSaveFileIsByteExact) {
  VRK_CandyMagic m;
  fill_golden(m);
  m.of_save();
  EXPECT_EQ(file("candy_magic_save.100"), golden("candy_magic_save.100"));
}

TEST_F(MagicSaveTest, SaveAndLoadRoundTrip) {
  VRK_CandyMagic m;
  fill_golden(m);
  // Set here and not in fill_golden, so the byte-exact test keeps this field at its starting
  // value.
  m.life_free_second = 777;
  m.of_save();
  const std::string saved = file("candy_magic_save.100");
  // Without this marker the load would refill the lives to 5 and the saved 3 would not come back.
  PF::save_string("candy_life_init_status", "ture");
  VRK_CandyMagic back;
  back.of_load();
  EXPECT_EQ(back.pub_money1, 120);
  // fill_golden leaves this field alone, so 100 is the starting value carried through the file.
  EXPECT_EQ(back.pub_money2, 100);
  EXPECT_EQ(back.pub_life, 3);
  EXPECT_EQ(back.last_life_second, 1000);
  EXPECT_EQ(back.last_tiger_second, 2000);
  EXPECT_EQ(back.last_discount_second, -3601);
  EXPECT_EQ(back.life_free_second, 777);
  EXPECT_FLOAT_EQ(back.pub_money_buyed_total, 17.5f);
  EXPECT_EQ(back.pub_can_goon_times, 2);
  for (const auto& [name, b] : m.boosters) {
    EXPECT_EQ(back.of_get_magic(name)->count, b.count) << name;
    EXPECT_EQ(back.of_get_magic(name)->count_total_checked, b.count_total_checked) << name;
  }
  // Saving the loaded object must give the same text again, which also covers saved values not
  // named in the checks above.
  back.of_save();
  EXPECT_EQ(file("candy_magic_save.100"), saved);
}

TEST_F(MagicSaveTest, FirstStartThenSecondStart) {
  now = 50000;
  VRK_CandyMagic first;
  first.of_load();
  EXPECT_EQ(first.pub_money1, 0);
  EXPECT_EQ(first.pub_money2, 100);
  EXPECT_EQ(first.pub_life, 5);
  EXPECT_EQ(first.last_tiger_second, 50000);
  EXPECT_EQ(first.last_discount_second, 50000 - 3601);
  for (const auto& [name, b] : first.boosters) EXPECT_EQ(b.count, 1) << name;
  EXPECT_FALSE(file("candy_magic_save.100").empty());
  // The first start writes the save but not the marker; that is left to the next load that finds a
  // save.
  EXPECT_EQ(file("candy_life_init_status"), "");
  EXPECT_FALSE(first.is_tiger_enabeld());
  // The wait counts from last_tiger_second and its end is inclusive: 7199 seconds after 50000 is
  // too early, 7200 is enough.
  now = 50000 + 7199;
  EXPECT_FALSE(first.is_tiger_enabeld());
  now = 50000 + 7200;
  EXPECT_TRUE(first.is_tiger_enabeld());
  EXPECT_FALSE(first.is_discount_enabled());

  // The next start finds the file: the one-time refill writes the marker (with its "ture").
  first.pub_life = 1;
  first.of_save();
  VRK_CandyMagic second;
  second.of_load();
  EXPECT_EQ(file("candy_life_init_status"), golden("candy_life_init_status"));
  EXPECT_EQ(second.pub_life, 5);
  // Once the marker is there, lives load as saved.
  VRK_CandyMagic third;
  third.of_load();
  // The refill to 5 changed only the object in memory. The file still holds the 1 saved above,
  // because second was not saved.
  EXPECT_EQ(third.pub_life, 1);
}

TEST_F(MagicSaveTest, DamagedFilesLoadDefaultsForWhatCannotBeRead) {
  // Keeps the refill from replacing the life values that the cases read from the file.
  PF::save_string("candy_life_init_status", "ture");
  struct Case {
    const char* label;
    std::string text;
    std::int64_t money1, money2, life, hammer;
    float total;
  };
  const std::string pad(30, ' ');
  // A value counts only between two equal tags, so the cut-off 7 gives way to the default 100.
  // Leading digits are kept (12abc reads as 12), text without them gives the default, and whole
  // numbers are held within plus or minus 1000000000000000. For the float, nan becomes 0 and 1e300
  // becomes 1e15.
  const std::vector<Case> cases = {
      {"garbage", pad + "\x01\xff[[[]]]", 0, 100, 5, 1, 0},
      {"truncated in a record", "[pub_money1]120[pub_money1]\r\n[pub_money2]7[pub_mo", 120, 100, 5, 1, 0},
      {"not numbers", "[pub_money1]abc[pub_money1][pub_life]x3[pub_life][hammer]-[hammer]" + pad, 0, 100, 5,
       1, 0},
      {"leading number kept", "[pub_money1]12abc[pub_money1][pub_life] 4[pub_life]" + pad, 12, 100, 4, 1, 0},
      {"huge numbers clamped",
       "[pub_money1]99999999999999999999999[pub_money1][pub_life]-99999999999999999999[pub_life]" + pad,
       1000000000000000LL, 100, -1000000000000000LL, 1, 0},
      {"float not finite", "[pub_money_buyed_total]nan[pub_money_buyed_total][hammer]4[hammer]" + pad, 0, 100,
       5, 4, 0},
      {"float too big", "[pub_money_buyed_total]1e300[pub_money_buyed_total]" + pad, 0, 100, 5, 1, 1e15f},
      {"empty values", "[pub_money1][pub_money1][pub_money2][pub_money2]" + pad, 0, 100, 5, 1, 0},
  };
  for (const auto& c : cases) {
    PF::save_string("candy_magic_save.100", c.text);
    VRK_CandyMagic m;
    m.of_load();
    EXPECT_EQ(m.pub_money1, c.money1) << c.label;
    EXPECT_EQ(m.pub_money2, c.money2) << c.label;
    EXPECT_EQ(m.pub_life, c.life) << c.label;
    EXPECT_EQ(m.of_get_magic("hammer")->count, c.hammer) << c.label;
    EXPECT_FLOAT_EQ(m.pub_money_buyed_total, c.total) << c.label;
    // Whatever was read, the economy works on.
    m.of_cal_life();
    // One case arrives here with -1000000000000000 lives, so this arithmetic also runs at the
    // clamp limit.
    m.of_use_life_do();
    m.VRK_of_send_push_second();
    EXPECT_FALSE(m.of_get_tiger_second_string().empty());
  }
}

TEST_F(MagicSaveTest, AFailedSaveLosesNothing) {
  VRK_CandyMagic m;
  fill_golden(m);
  m.of_save();
  const std::string before = file("candy_magic_save.100");
  // The writable directory cannot be made: the save cannot be written.
  const std::string dir = plat::Files::instance().writable_path();
  plat::Files::instance().set_writable_path(testing_support::unmakeable_dir(dir));
  m.pub_money1 = 999;
  m.of_save();
  EXPECT_EQ(m.pub_money1, 999);  // kept in memory
  // Restored before the comparison, so that the check and the next save work on the file written
  // first.
  plat::Files::instance().set_writable_path(dir);
  EXPECT_EQ(file("candy_magic_save.100"), before);  // the old file is whole
  m.of_save();                                      // the next save writes everything
  VRK_CandyMagic back;
  PF::save_string("candy_life_init_status", "ture");
  back.of_load();
  EXPECT_EQ(back.pub_money1, 999);
  EXPECT_EQ(back.of_get_magic("hammer")->count, 3);
}

}  // namespace
