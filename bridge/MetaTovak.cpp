#include "bridge/MetaTovak.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <utility>

MetaTovak* sInsTance = nullptr;
GameInvokeHandler gameSetFunc;

namespace {

// Strict DOM parse (no comments, no trailing text); iterative, so deep nesting cannot overflow the
// stack. False when the text does not parse.
bool parse_json(rapidjson::Document& doc, const std::string& text) {
  doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  return !doc.HasParseError();
}

// The member `key` of an object, or nullptr when it is missing.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
  return object.HasMember(key) ? &object[key] : nullptr;
}

// The text member `key` of an object, or nullptr when it is missing or not a text.
const rapidjson::Value* text_member(const rapidjson::Value& object, const char* key) {
  const rapidjson::Value* v = member(object, key);
  return v && v->IsString() ? v : nullptr;
}

std::string text_of(const rapidjson::Value& v) { return std::string(v.GetString(), v.GetStringLength()); }

}  // namespace

void AndroidPlat::initMeta(void*) {}

std::string AndroidPlat::invokeMeta(std::int32_t, const std::string&) { return ""; }

MetaTovak* MetaTovak::getInstance() {
  if (!sInsTance) sInsTance = new AndroidPlat();  // lives until the process ends
  return sInsTance;
}

void MetaTovak::setOnInvokeGame(GameInvokeHandler handler) { gameSetFunc = std::move(handler); }

GameInvokeHandler MetaTovak::getOnInvokeGame() {
  return [](std::int32_t code, const std::string& argument) { return onInvokeGame(code, argument); };
}

std::string onInvokeGame(std::int32_t code, const std::string& argument) {
  if (!gameSetFunc) return "";
  const std::string copy = argument;
  return gameSetFunc(code, copy);
}

std::vector<FaceBookUser> MetaTovak::of_parse_ranks(const std::string& json) {
  std::vector<FaceBookUser> ranks;
  rapidjson::Document doc;
  if (!parse_json(doc, "{\"data\":" + json + "}") || !doc.IsObject()) return ranks;
  const rapidjson::Value* data = member(doc, "data");
  if (!data || !data->IsArray()) return ranks;
  for (const auto& entry : data->GetArray()) {
    if (!entry.IsObject()) continue;
    const rapidjson::Value* score = member(entry, "score");
    const rapidjson::Value* user = member(entry, "user");
    if (!score || !score->IsInt() || !user || !user->IsObject()) continue;
    const rapidjson::Value* id = text_member(*user, "id");
    const rapidjson::Value* name = text_member(*user, "name");
    if (!id || !name) continue;
    ranks.push_back(FaceBookUser{text_of(*id), text_of(*name), score->GetInt()});
  }
  std::sort(ranks.begin(), ranks.end(), [](const FaceBookUser& a, const FaceBookUser& b) { return a > b; });
  return ranks;
}

void MetaTovak::of_parse_id_name(std::string& id, std::string& name) {
  const std::string answer = getInstance()->invokeMeta(kCurrentUser, "");
  rapidjson::Document doc;
  if (!parse_json(doc, answer) || !doc.IsObject()) return;
  const rapidjson::Value* uid = text_member(doc, "uid");
  const rapidjson::Value* uname = text_member(doc, "name");
  if (!uid || !uname) return;
  id = text_of(*uid);
  name = text_of(*uname);
}
