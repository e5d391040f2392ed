// The social channel: one object that takes an operation code and a text and answers a text. On the
// phone its object (AndroidPlat) answers every request with "", so the game sees a logged-out player.
// The channel also carries the reverse direction (onInvokeGame) and reads the ranking and user JSON.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One entry of the friends ranking; entries compare by score alone.
struct FaceBookUser {
  std::string id;
  std::string name;
  std::int64_t score = 0;

  bool operator>(const FaceBookUser& other) const { return score > other.score; }
};

using GameInvokeHandler = std::function<std::string(std::int32_t code, const std::string& argument)>;

class MetaTovak {
 public:
  // Request codes.
  static constexpr std::int32_t kLogin = 768;
  static constexpr std::int32_t kLogout = 769;
  static constexpr std::int32_t kIsLoggedIn = 770;  // logged in when the answer is exactly "true"
  static constexpr std::int32_t kInvite = 772;
  static constexpr std::int32_t kCurrentUser = 773;  // {"uid": ..., "name": ...}
  static constexpr std::int32_t kLevelWon = 775;     // argument: the 1-based level number
  static constexpr std::int32_t kUserPicture = 778;  // argument: the user id; answer: a picture path

  virtual void initMeta(void* data) = 0;
  virtual std::string invokeMeta(std::int32_t code, const std::string& argument) = 0;

  // The channel object; the first call makes an AndroidPlat (kept until the process ends).
  static MetaTovak* getInstance();

  // Stores (a copy of) the game-side handler that onInvokeGame calls; an empty handler removes it.
  static void setOnInvokeGame(GameInvokeHandler handler);
  // A handler that forwards to onInvokeGame.
  static GameInvokeHandler getOnInvokeGame();

  // The friends ranking from a JSON array of {"score": int, "user": {"id": text, "name": text}}:
  // elements that do not fit are skipped; highest score first. Empty when the text does not parse.
  static std::vector<FaceBookUser> of_parse_ranks(const std::string& json);
  // Asks the channel for the current user and copies its "uid" and "name" texts; leaves both as they
  // are when the answer does not parse or lacks either text.
  static void of_parse_id_name(std::string& id, std::string& name);

 protected:
  MetaTovak() = default;
  ~MetaTovak() = default;  // the channel object is never deleted through this base
};

// The phone's channel object: does nothing and answers "" to every request.
class AndroidPlat final : public MetaTovak {
 public:
  void initMeta(void* data) override;
  std::string invokeMeta(std::int32_t code, const std::string& argument) override;
};

// The channel object (null until the first getInstance; tests may preset their own).
extern MetaTovak* sInsTance;
// The game-side handler of onInvokeGame; empty until one is stored.
extern GameInvokeHandler gameSetFunc;

// Exported for the platform side: calls the game-side handler with the code and a copy of the argument
// and answers its text; "" when no handler is stored.
// The symbol is unmangled for the platform side, which is C++ and shares this declaration.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
extern "C" std::string onInvokeGame(std::int32_t code, const std::string& argument);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
