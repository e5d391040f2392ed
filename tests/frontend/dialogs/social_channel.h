// A social channel for the front-end dialog tests: it records every request and answers each code with
// the text set for it ("" otherwise), as the phone's channel answers everything with "".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bridge/MetaTovak.h"

class RecordingSocial final : public MetaTovak {
 public:
  RecordingSocial() : saved_(sInsTance) { sInsTance = this; }
  ~RecordingSocial() { sInsTance = saved_; }
  RecordingSocial(const RecordingSocial&) = delete;
  RecordingSocial& operator=(const RecordingSocial&) = delete;

  void initMeta(void*) override {}
  std::string invokeMeta(std::int32_t code, const std::string& argument) override {
    requests.emplace_back(code, argument);
    auto by_argument = answers_for.find({code, argument});
    if (by_argument != answers_for.end()) return by_argument->second;
    auto it = answers.find(code);
    return it == answers.end() ? std::string() : it->second;
  }
  int count(std::int32_t code) const {
    int n = 0;
    for (const auto& r : requests) n += r.first == code ? 1 : 0;
    return n;
  }

  std::map<std::int32_t, std::string> answers;                               // by code
  std::map<std::pair<std::int32_t, std::string>, std::string> answers_for;  // by code and argument
  std::vector<std::pair<std::int32_t, std::string>> requests;

 private:
  MetaTovak* saved_;
};
