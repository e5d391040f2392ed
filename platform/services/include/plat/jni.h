// The Java bridge of the engine stand-in. The game reaches the phone's Java side only through static
// methods looked up by class path, method name and signature; here those methods are host-side C++
// functions kept in a registry. The calling side is shaped like the engine's JNI support (look a static
// method up, make a static call of the kind the signature names, make and read strings, release local
// references); the host side registers implementations and reads the call log.
//
// Signatures use the Java type letters: J = 64-bit integer, I = 32-bit integer, V = no result,
// "Ljava/lang/String;" = a string. Only the shapes the game uses are supported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace plat::jni {

// Opaque handle of a local reference (a class or a string); 0 is the null reference.
using Ref = std::uint32_t;
inline constexpr Ref kNull = 0;

// Id of a looked-up static method; stays valid until the method is removed from the registry.
using MethodId = std::uint64_t;

// One argument of a static call, in the order of the signature.
struct Value {
  enum class Kind { Int, Long, Object };
  Kind kind = Kind::Long;
  std::int64_t number = 0;
  Ref object = kNull;

  static Value i(std::int32_t v) { return {Kind::Int, v, kNull}; }
  static Value j(std::int64_t v) { return {Kind::Long, v, kNull}; }
  static Value l(Ref r) { return {Kind::Object, 0, r}; }
};

// What a host method receives: numbers, and strings already read out of their references (`null` for a
// null reference).
struct Arg {
  Value::Kind kind = Value::Kind::Long;
  std::int64_t number = 0;
  std::string text;
  bool null = false;
};

// What a host method answers: `number` for a long result, `text` for an object result (empty optional =
// the null reference); void methods' answers are ignored.
struct Answer {
  std::int64_t number = 0;
  std::optional<std::string> text;
};

using HostMethod = std::function<Answer(const std::vector<Arg>&)>;

// One entry of the call log: every lookup that failed (found false, no arguments) and every call made.
struct CallRecord {
  std::string cls;
  std::string name;
  std::string signature;
  std::vector<std::string> args;  // numbers in decimal, strings as they are, "null" for a null string
  bool found = false;
};

struct StaticMethodInfo;

// The registry of host methods, keyed by (class path, method name, signature), with the call log.
class Registry {
 public:
  static Registry& instance();

  // Adds or replaces a method.
  void add(const std::string& cls, const std::string& name, const std::string& signature, HostMethod fn);
  // Convenience: a method that always answers `value` (for "()J" queries).
  void add_long(const std::string& cls, const std::string& name, std::int64_t value);
  void remove(const std::string& cls, const std::string& name, const std::string& signature);
  bool has(const std::string& cls, const std::string& name, const std::string& signature) const;
  // Removes every method (the log stays); ids handed out earlier no longer call anything.
  void clear();

  // The log keeps the latest records only (a long game calls the clock every second).
  static constexpr std::size_t kLogLimit = 10000;
  const std::vector<CallRecord>& log() const { return log_; }
  void clear_log() { log_.clear(); }
  // Records of one method name, in call order (tests).
  std::vector<CallRecord> calls(const std::string& name) const;

 private:
  friend class Env;
  friend bool find_static_method(StaticMethodInfo&, const std::string&, const std::string&,
                                 const std::string&);
  using Key = std::tuple<std::string, std::string, std::string>;
  struct Entry {
    MethodId id;
    HostMethod fn;
  };
  Registry() = default;
  const Entry* find(const Key& key) const;
  const Entry* find(MethodId id, Key* key) const;
  void record(CallRecord r);

  std::map<Key, Entry> methods_;
  std::map<MethodId, Key> ids_;  // every id ever given, so a stale id still names its method
  MethodId next_id_ = 1;
  std::vector<CallRecord> log_;
};

class Env;

// The result of a successful lookup: the environment of the calling thread, a local reference to the
// class and the method id. The caller releases `cls` with Env::delete_local_ref.
struct StaticMethodInfo {
  Env* env = nullptr;
  Ref cls = kNull;
  MethodId method = 0;
};

// Looks up a static method. On failure (no such class, method or signature) it fills nothing, records
// the miss in the call log and answers false.
bool find_static_method(StaticMethodInfo& info, const std::string& cls, const std::string& name,
                        const std::string& signature);

// The Java environment of the engine's thread: strings, local references and static calls.
class Env {
 public:
  static Env& instance();

  Ref new_string_utf(std::string_view text);
  // The characters of a string reference; nullptr for the null reference or a reference that is not a
  // live string. Valid until release_string_utf_chars or the reference is deleted.
  const char* get_string_utf_chars(Ref str);
  void release_string_utf_chars(Ref str, const char* chars);
  void delete_local_ref(Ref ref);
  // Local references alive now (tests check that callers release what they made).
  std::size_t live_local_refs() const { return refs_.size(); }
  // Drops every local reference (tests; references handed out earlier no longer name anything).
  void reset() { refs_.clear(); }

  // Static calls; the arguments must match the signature, else no call is made (and it is logged as an
  // error). A method removed since its lookup is not called either.
  void call_static_void(Ref cls, MethodId method, const std::vector<Value>& args = {});
  std::int64_t call_static_long(Ref cls, MethodId method, const std::vector<Value>& args = {});
  // A string answer comes back as a new local reference; a null answer as kNull.
  Ref call_static_object(Ref cls, MethodId method, const std::vector<Value>& args = {});

 private:
  friend bool find_static_method(StaticMethodInfo&, const std::string&, const std::string&,
                                 const std::string&);
  struct Object {
    bool is_class = false;
    std::string text;  // the class path or the string's characters
  };
  Env() = default;
  Ref new_ref(Object obj);
  // Runs the method when it exists and the arguments fit the signature's parameters and result `ret`.
  std::optional<Answer> invoke(MethodId method, char ret, const std::vector<Value>& args);

  std::map<Ref, Object> refs_;
  Ref next_ref_ = 1;
};

}  // namespace plat::jni
