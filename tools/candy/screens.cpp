#include "screens.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "dialogs/VRK_DialogAskGoon.h"
#include "dialogs/VRK_DialogAskGoonVedio.h"
#include "dialogs/VRK_DialogPause.h"
#include "dialogs/VRK_DialogRate.h"
#include "frontend/VRK_DialogTask.h"
#include "frontend/VRK_LayerMenu.h"
#include "frontend/VRK_PanelSelect.h"
#include "frontend/VRK_LayerSplash.h"
#include "frontend/VRK_LayerStageMap.h"
#include "dialogs/VRK_DialogShop.h"
#include "frontend/VRK_DialogHelp.h"
#include "frontend/VRK_DialogSelect.h"
#include "frontend/VRK_DialogSetting.h"
#include "frontend/VRK_LayerGroupA.h"
#include "frontend/VRK_DialogTiger.h"
#include "model/PlayTrace.h"
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/clock.h"
#include "plat/director.h"
#include "plat/particle_system.h"
#include "plat/scene.h"
#include "save_folder.h"
#include "scene/VRK_LayerGame.h"
#include "scene/VRK_PanelFinish.h"
#include "scene/VRK_PanelGame.h"
#include "scene/VRK_PanelTarget.h"
#include "scene/VRK_PanelUp.h"
#include "scene/game_sheets.h"
#include "toolkit/ui/PUI.h"

namespace screens {

namespace {

// The layer a screen opens over: a game layer without the game scene's set-up (no panels, no start
// sequence), on the game background, with the fireworks layer the result panel starts. It is the screen's
// listener: it prints each code it receives and closes a dialog that reports with itself.
class ScreenHost : public VRK_LayerGame, public VRK_PanelSelectListener {
 public:
  static ScreenHost* create() {
    auto* host = new (std::nothrow) ScreenHost();
    if (!host) return nullptr;
    if (!host->plat::Layer::init()) {
      delete host;
      return nullptr;
    }
    host->autorelease();
    const plat::Size vs = g->visible_size;
    PUI::VRK_of_create_sprite_by_position(host, vs.width / 2, vs.height / 2, vs.width, vs.height, kBackground,
                                          kZBackground);
    host->firework_batch = plat::ParticleBatch::create(kFireworkTexture, 500);
    host->firework_batch->set_scale(g->scale);
    host->add_child(host->firework_batch, kZFireworks);
    return host;
  }

  void doVRK_DialogAction(VRK_DialogPub* dialog, VRK_DialogAction code) override {
    say("code " + std::to_string(static_cast<int>(code)));
    if (dialog) dialog->VRK_of_close_dialog();
  }
  // The pre-level booster panel's result: "<clock> panel <N>".
  void OnVRK_PanelSelectClose(int result) override {
    panel_select = nullptr;  // it deletes itself
    say("panel " + std::to_string(result));
  }
  ~ScreenHost() override { delete panel_select; }  // a panel still open when the program ends

  VRK_PanelSelect* panel_select = nullptr;

  // Prints "start" in the frame the level starts.
  void watch_start() { run_action(plat::act::repeat_forever(plat::act::call(this, &ScreenHost::check_start))); }

 private:
  static void say(const std::string& what) {
    const auto& clock = plat::Clock::instance();
    const double now = static_cast<double>(clock.frames()) * clock.interval();
    std::printf("%s\n", play_trace::format_line(now, what).c_str());
    std::fflush(stdout);
  }

  void check_start() {
    if (!started || start_said_) return;
    start_said_ = true;
    say("start");
  }

  bool start_said_ = false;
};

// ---- The levels the screens open over ----

int first_level() { return 1; }

// The first level of the stage list whose limit is seconds (level 1 when there is none).
int first_timed_level() {
  const int count = g->stage ? static_cast<int>(g->stage->points.size()) : 0;
  for (int index = 0; index < count; ++index) {
    if (g->of_start(index) == 1 && g->time_total > 0) return index + 1;
  }
  return 1;
}

// ---- The openers ----

void open_goal_intro(ScreenHost& host) {
  host.panel_game = std::make_unique<VRK_PanelGame>(&host);
  host.panel_up = std::make_unique<VRK_PanelUp>(&host);
  // The level shows under the panel, as it does when the game layer's own goal intro ends.
  if (host.panel_game->board_root) host.panel_game->board_root->set_visible(true);
  if (host.panel_up->panel_root) host.panel_up->panel_root->set_visible(true);
  host.panel_target = std::make_unique<VRK_PanelTarget>(&host);
  host.watch_start();
}

template <class Dialog, int Z = VRK_LayerGame::kZDialog>
void open_dialog(ScreenHost& host) {
  VRK_of_open_dialog<Dialog>(&host, &host, Z);
}

void open_result_win(ScreenHost& host) {
  // The level's goals reached with the 3-star score.
  VRK_CandyTarget& target = *g->target;
  target.progress = target.needed;
  target.progress[VRK_CandyTarget::slot_score] =
      std::max(target.needed[VRK_CandyTarget::slot_score], target.star3);
  target.stars = 3;
  host.panel_finish = std::make_unique<VRK_PanelFinish>(&host);
}

void open_result_fail(ScreenHost& host) { host.panel_finish = std::make_unique<VRK_PanelFinish>(&host); }

// The splash preloader in place of the host; it hands over to the home menu when its list is walked.
void open_splash(ScreenHost&) { plat::Director::instance().replace_scene(VRK_LayerSplash::createScene()); }

// The level map in place of the host, with its loading bar; a level chosen through the level select plays
// and its close comes back to a new map.
void open_map(ScreenHost&) {
  VRK_LayerStageMap::of_install();
  plat::Director::instance().replace_scene(VRK_LayerStageMap::createScene());
}

// The home menu in place of the host, and its daily sign-in dialog once the menu is built, with a line
// "<clock> sign-in day N". A day already signed in opens nothing, which is said.
void open_daily_sign(ScreenHost&) {
  plat::Scene* scene = VRK_LayerMenu::createScene();
  VRK_LayerMenu* menu = VRK_LayerMenu::of_layer_of(scene);
  plat::Director::instance().replace_scene(scene);
  if (!menu) return;
  auto shown = std::make_shared<bool>(false);
  menu->run_action(plat::act::repeat_forever(plat::act::call(
      [menu, shown] {
        if (*shown || !menu->menu_panel) return;
        *shown = true;
        const std::int32_t day = g->magic->of_everyday_signed_count();
        if (!menu->VRK_VRK_of_everyday_sign_show()) {
          std::printf("signed in today already: no dialog opens\n");
          return;
        }
        const auto& clock = plat::Clock::instance();
        const double now = static_cast<double>(clock.frames()) * clock.interval();
        std::printf("%s\n", play_trace::format_line(now, "sign-in day " + std::to_string(day)).c_str());
      },
      menu)));
}

// The part of the screen's name after its ':' (the booster of "buy-booster:NAME").
std::string screen_argument;

void open_buy_booster(ScreenHost& host) {
  g->magic_to_buy = screen_argument;
  VRK_of_open_dialog<VRK_DialogBuyMagic>(&host, &host, VRK_LayerGame::kZDialog);
}

// The chooser is a screen of its own, pushed over the host.
void open_chooser(ScreenHost&) { plat::Director::instance().push_scene(VRK_LayerGroupA::createScene()); }

// The pre-level booster panel over the host, below the coin shop it opens when coins are short.
void open_select_panel(ScreenHost& host) {
  host.panel_select = new (std::nothrow) VRK_PanelSelect(&host, VRK_PanelSelect::kZCoinShop - 1, &host);
}

struct Screen {
  const char* name;  // a name ending in ":NAME" takes any text after its ':'
  const char* about;
  int (*level)();
  void (*open)(ScreenHost& host);
};

// Every screen that can be opened by name. Add new ones here.
const Screen kScreens[] = {
    {"goal-intro", "the goal intro panel over level 1, which slides out and starts the level", first_level,
     open_goal_intro},
    {"pause", "the pause dialog", first_level, open_dialog<VRK_DialogPause, VRK_LayerGame::kZPause>},
    {"rate", "the rate dialog", first_level, open_dialog<VRK_DialogRate>},
    {"continue-moves", "the coin offer of 5 more moves", first_level, open_dialog<VRK_DialogAskGoonMove>},
    {"continue-time", "the coin offer of more seconds, over the first timed level", first_timed_level,
     open_dialog<VRK_DialogAskGoonTime>},
    {"continue-video", "the video offer of a continue, with its countdown", first_level,
     open_dialog<VRK_DialogAskGoonVedio>},
    {"result-win", "the result panel of level 1 won with 3 stars", first_level, open_result_win},
    {"result-fail", "the result panel of level 1 lost", first_level, open_result_fail},
    {"splash", "the splash preloader, which hands over to the home menu", first_level, open_splash},
    {"daily-sign", "the home menu with its daily sign-in dialog", first_level, open_daily_sign},
    {"coin-shop", "the coin shop (CANDY_STORE_ANSWER chooses the store's answer)", first_level,
     open_dialog<VRK_DialogBuyCoin1>},
    {"lives-shop", "the lives shop", first_level, open_dialog<VRK_VRK_DialogBuyLife>},
    {"discount", "the discount shop", first_level, open_dialog<VRK_DialogDiscount>},
    {"buy-booster:NAME", "the buy-booster dialog selling three of booster NAME (hammer, cross ...)", first_level,
     open_buy_booster},
    {"settings", "the settings dialog: switches, ranking, rate, help and the social login", first_level,
     open_dialog<VRK_DialogSetting>},
    {"help", "the help dialog's pages, next and ok", first_level, open_dialog<VRK_DialogHelp>},
    {"level-select", "the level-select dialog of level 1: its goals, the social panel, play and close", first_level,
     open_dialog<VRK_DialogSelect>},
    {"map", "the level map after its loading bar: the levels, the figure, the header, the level select", first_level,
     open_map},
    {"chooser", "the paged group chooser: one group a page, dots, arrows and swiping", first_level, open_chooser},
    {"tiger", "the slot machine: the free or paid spin, the wheel's 10 s turn and the prize", first_level,
     open_dialog<VRK_DialogTiger>},
    {"daily-task", "the daily task dialog with today's task", first_level, open_dialog<VRK_DialogDailyTask>},
    {"star-gift", "the star-gift dialog with the first tier not claimed", first_level, open_dialog<VRK_DialogStarGift>},
    {"thanks", "the thanks dialog, whose gift adds one of each booster", first_level, open_dialog<VRK_DialogThanks>},
    {"select-panel", "the pre-level booster panel over level 1 (it prints \"panel N\" when it closes)", first_level,
     open_select_panel},
};

constexpr const char* kArgumentMark = ":NAME";

// The screen of that name, with the text after a ':' in `argument` (empty without one).
const Screen* find_screen(const std::string& name, std::string* argument = nullptr) {
  const std::size_t colon = name.find(':');
  const std::string head = colon == std::string::npos ? name : name.substr(0, colon) + kArgumentMark;
  for (const Screen& s : kScreens) {
    if (head != s.name) continue;
    if (argument) *argument = colon == std::string::npos ? std::string() : name.substr(colon + 1);
    return &s;
  }
  return nullptr;
}

std::string names() {
  std::string out;
  for (const Screen& s : kScreens) out += (out.empty() ? "" : ", ") + std::string(s.name);
  return out;
}

}  // namespace

void add_options(tool_options::Parser& parser, Options& out) {
  parser.group("screen");
  parser.custom("--screen", "NAME", "open a screen that nothing opens over a host that prints its codes ("
                                    "\"list\" for the names)",
                [&out](const std::string& value) {
                  if (value != kList && !find_screen(value)) return "is not list or one of " + names();
                  out.name = value;
                  return std::string();
                });
  parser.group("");
}

bool requested(const tool_options::Parser& parser) { return parser.any_given("screen"); }

int run(const Options& options, const capture::Options& pictures, const std::string& save_dir, unsigned seed) {
  if (options.name == kList) {
    for (const Screen& s : kScreens) std::printf("%-16s %s\n", s.name, s.about);
    return 0;
  }
  const Screen& screen = *find_screen(options.name, &screen_argument);
  // The model reads the screen's size when it reads the app data and prepares a level.
  plat::Director::instance().set_visible_size({float(pictures.width), float(pictures.height)});
  save_folder::use(save_dir);
  VRK_of_install_host_java();
  g->VRK_of_init_app_data();
  std::srand(seed);
  g->of_init_model("001");
  const int level = screen.level();
  if (g->of_start(level - 1) != 1) {
    std::fprintf(stderr, "candy: level %d could not be started\n", level);
    return 1;
  }
  return capture::run(pictures, [&screen] {
    game_sheets::load_all();
    auto& director = plat::Director::instance();
    director.run_with_scene(plat::Scene::create());
    plat::Scene* scene = plat::Scene::create();
    ScreenHost* host = ScreenHost::create();
    scene->add_child(host);
    director.push_scene(scene);
    screen.open(*host);
  });
}

}  // namespace screens
