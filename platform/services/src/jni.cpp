#include "plat/jni.h"

#include <utility>

#include "plat/log.h"

namespace plat::jni {

namespace {

constexpr std::string_view kStringType = "Ljava/lang/String;";

// The parameter letters ('I', 'J', 'L' for a string) and the result letter ('V', 'J', 'L') of a
// signature; nullopt for a shape the bridge does not support.
struct Shape {
  std::vector<char> params;
  char result = 'V';
};

std::optional<Shape> parse_signature(std::string_view sig) {
  if (sig.empty() || sig.front() != '(') return std::nullopt;
  Shape shape;
  std::size_t pos = 1;
  auto type_at = [&](std::size_t& p) -> char {
    if (p >= sig.size()) return 0;
    const char c = sig[p];
    if (c == 'I' || c == 'J' || c == 'V') {
      ++p;
      return c;
    }
    if (sig.compare(p, kStringType.size(), kStringType) == 0) {
      p += kStringType.size();
      return 'L';
    }
    return 0;
  };
  while (pos < sig.size() && sig[pos] != ')') {
    const char c = type_at(pos);
    if (c == 0 || c == 'V') return std::nullopt;
    shape.params.push_back(c);
  }
  if (pos >= sig.size()) return std::nullopt;
  ++pos;  // ')'
  shape.result = type_at(pos);
  if (shape.result == 0 || shape.result == 'I' || pos != sig.size()) return std::nullopt;
  return shape;
}

char letter(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::Int:
      return 'I';
    case Value::Kind::Long:
      return 'J';
    case Value::Kind::Object:
      return 'L';
  }
  return 0;
}

void bridge_error(const std::string& text) { Log::instance().print(LogPriority::Error, "jni", text); }

}  // namespace

// ---- Registry ----

Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

void Registry::add(const std::string& cls, const std::string& name, const std::string& signature,
                   HostMethod fn) {
  if (!parse_signature(signature)) {
    bridge_error("unsupported signature " + signature + " for " + cls + "." + name);
    return;
  }
  const MethodId id = next_id_++;
  methods_[Key{cls, name, signature}] = Entry{id, std::move(fn)};
  ids_[id] = Key{cls, name, signature};
}

void Registry::add_long(const std::string& cls, const std::string& name, std::int64_t value) {
  add(cls, name, "()J", [value](const std::vector<Arg>&) { return Answer{value, std::nullopt}; });
}

void Registry::remove(const std::string& cls, const std::string& name, const std::string& signature) {
  methods_.erase(Key{cls, name, signature});
}

bool Registry::has(const std::string& cls, const std::string& name, const std::string& signature) const {
  return find(Key{cls, name, signature}) != nullptr;
}

void Registry::clear() { methods_.clear(); }

void Registry::record(CallRecord r) {
  if (log_.size() >= kLogLimit) log_.erase(log_.begin(), log_.begin() + kLogLimit / 2);
  log_.push_back(std::move(r));
}

std::vector<CallRecord> Registry::calls(const std::string& name) const {
  std::vector<CallRecord> out;
  for (const auto& r : log_) {
    if (r.name == name) out.push_back(r);
  }
  return out;
}

const Registry::Entry* Registry::find(const Key& key) const {
  auto it = methods_.find(key);
  return it == methods_.end() ? nullptr : &it->second;
}

const Registry::Entry* Registry::find(MethodId id, Key* key) const {
  auto named = ids_.find(id);
  if (named == ids_.end()) return nullptr;
  *key = named->second;
  const Entry* entry = find(named->second);
  return entry && entry->id == id ? entry : nullptr;
}

// ---- Lookup ----

bool find_static_method(StaticMethodInfo& info, const std::string& cls, const std::string& name,
                        const std::string& signature) {
  Registry& reg = Registry::instance();
  const Registry::Entry* entry = reg.find(Registry::Key{cls, name, signature});
  if (!entry) {
    reg.record(CallRecord{cls, name, signature, {}, false});
    return false;
  }
  Env& env = Env::instance();
  info.env = &env;
  info.cls = env.new_ref(Env::Object{true, cls});
  info.method = entry->id;
  return true;
}

// ---- Env ----

Env& Env::instance() {
  static Env env;
  return env;
}

Ref Env::new_ref(Object obj) {
  const Ref ref = next_ref_++;
  if (next_ref_ == kNull) next_ref_ = 1;
  refs_.emplace(ref, std::move(obj));
  return ref;
}

Ref Env::new_string_utf(std::string_view text) { return new_ref(Object{false, std::string(text)}); }

const char* Env::get_string_utf_chars(Ref str) {
  auto it = refs_.find(str);
  if (it == refs_.end() || it->second.is_class) return nullptr;
  return it->second.text.c_str();
}

void Env::release_string_utf_chars(Ref, const char*) {
  // The characters are the reference's own buffer; nothing to free until the reference goes.
}

void Env::delete_local_ref(Ref ref) { refs_.erase(ref); }

std::optional<Answer> Env::invoke(MethodId method, char ret, const std::vector<Value>& args) {
  Registry& reg = Registry::instance();
  Registry::Key key;
  const Registry::Entry* entry = reg.find(method, &key);
  const auto& [cls, name, signature] = key;
  if (!entry) {
    reg.record(CallRecord{cls, name, signature, {}, false});
    return std::nullopt;
  }
  const std::optional<Shape> shape = parse_signature(signature);
  bool fits = shape && shape->result == ret && shape->params.size() == args.size();
  for (std::size_t i = 0; fits && i < args.size(); ++i) fits = shape->params[i] == letter(args[i].kind);
  if (!fits) {
    bridge_error("call of " + cls + "." + name + signature + " with arguments that do not fit");
    return std::nullopt;
  }
  CallRecord record{cls, name, signature, {}, true};
  std::vector<Arg> host_args;
  host_args.reserve(args.size());
  for (const Value& v : args) {
    Arg a{v.kind, v.number, {}, false};
    if (v.kind == Value::Kind::Object) {
      const char* chars = get_string_utf_chars(v.object);
      a.null = chars == nullptr;
      if (chars) a.text = chars;
      record.args.push_back(a.null ? "null" : a.text);
    } else {
      record.args.push_back(std::to_string(v.number));
    }
    host_args.push_back(std::move(a));
  }
  reg.record(std::move(record));
  // Copy the function: a host method may change the registry while it runs.
  const HostMethod fn = entry->fn;
  return fn ? fn(host_args) : Answer{};
}

void Env::call_static_void(Ref, MethodId method, const std::vector<Value>& args) {
  invoke(method, 'V', args);
}

std::int64_t Env::call_static_long(Ref, MethodId method, const std::vector<Value>& args) {
  const std::optional<Answer> answer = invoke(method, 'J', args);
  return answer ? answer->number : 0;
}

Ref Env::call_static_object(Ref, MethodId method, const std::vector<Value>& args) {
  const std::optional<Answer> answer = invoke(method, 'L', args);
  if (!answer || !answer->text) return kNull;
  return new_string_utf(*answer->text);
}

}  // namespace plat::jni
