// The score ring and its stars: the ring's percentage as a table of scores, the stars that fly when the
// score passes their scores, and their draws from rand().
#include <cstdlib>

#include "hud_fixture.h"
#include "plat/progress_timer.h"
#include "plat/sprite.h"

namespace {

using hud_test::HudFixture;

class Ring : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    level({{"target_s0", 5}, {"target_score_star3", 1000}}, 20);
    board(view_test::plain_board(6, 6));
    open_up();
  }

  // The stars flying on the game layer now.
  int flying_stars() const {
    int n = 0;
    for (const plat::Node* child : layer->children()) {
      const auto* s = dynamic_cast<const plat::Sprite*>(child);
      if (s && s->frame_name() == VRK_PanelUp::kStarFrame) ++n;
    }
    return n;
  }
  // Whether the ring's star node shows its own star.
  static bool lit(const plat::Node* star) {
    for (const plat::Node* child : star->children()) {
      const auto* s = dynamic_cast<const plat::Sprite*>(child);
      if (s && s->frame_name() == VRK_PanelUp::kStarFrame && s->visible()) return true;
    }
    return false;
  }
};

TEST_F(Ring, PercentageFollowsTheScoreUpToTheCap) {
  struct Case {
    std::int64_t score;
    float percent;
  };
  const Case cases[] = {{0, 44.444443f}, {500, 56.944443f}, {1000, 69.444443f},
                        {2222, 99.994443f}, {2223, 100}, {50000, 100}};
  ASSERT_NE(up->score_ring, nullptr);
  EXPECT_EQ(up->score_ring->type(), plat::ProgressTimer::Type::Radial);
  EXPECT_TRUE(up->score_ring->reverse_direction());
  for (const Case& c : cases) {
    score() = c.score;
    up->of_refresh_base();
    EXPECT_FLOAT_EQ(up->score_ring->percentage(), c.percent) << "score " << c.score;
    EXPECT_EQ(hud_test::text_of(up->label_score), std::to_string(c.score));
  }
}

TEST_F(Ring, WithoutAThreeStarScoreTheRingAndStarsStayAsTheyAre) {
  g->target->star1 = g->target->star2 = g->target->star3 = 0;
  score() = 5000;
  up->of_refresh_base();
  EXPECT_FLOAT_EQ(up->score_ring->percentage(), 44.444443f);  // as the set-up's refresh left it
  EXPECT_EQ(flying_stars(), 0);
  EXPECT_EQ(up->score_shown, 0);
  EXPECT_EQ(hud_test::text_of(up->label_score), "5000");
}

TEST_F(Ring, EachStarScorePassedFliesOneStarToItsPlace) {
  score() = 750;  // past the 1-star (400) and 2-star (700) scores at once
  up->of_refresh_base();
  EXPECT_EQ(flying_stars(), 2);
  EXPECT_EQ(up->score_shown, 750);
  up->of_refresh_base();  // nothing new passed
  EXPECT_EQ(flying_stars(), 2);

  harness.advance(1.6);  // 0.5 s wait, 1 s flight
  EXPECT_EQ(flying_stars(), 0);
  EXPECT_TRUE(lit(up->sp_star1));
  EXPECT_TRUE(lit(up->sp_star2));
  EXPECT_FALSE(lit(up->sp_star3));

  score() = 1000;  // exactly the 3-star score
  up->of_refresh_base();
  EXPECT_EQ(flying_stars(), 1);
  harness.advance(1.6);
  EXPECT_TRUE(lit(up->sp_star3));
}

TEST_F(Ring, EachFlightDrawsSixNumbersFromRand) {
  std::srand(5);
  for (int i = 0; i < 12; ++i) std::rand();
  const int thirteenth = std::rand();
  std::srand(5);
  score() = 750;
  up->of_refresh_base();  // two stars
  EXPECT_EQ(std::rand(), thirteenth);
}

}  // namespace
