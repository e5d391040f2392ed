/*
 * Turns each request of the game into one call of a static Java method, with no lookup kept
 * between calls. A wrapper picks the method name, the JNI signature and the argument values; a
 * StaticCall then does the lookup, is tested, and makes the call. StaticCall and JavaText hold the
 * local references and give them back when their scope ends, on early returns too. The clock and
 * day queries ask of_is_development_window first and stay out of Java when it says yes.
 */
#include "bridge/VRK_PFJava.h"

#include <vector>

#include "plat/clock.h"
#include "plat/display.h"
#include "plat/jni.h"

namespace {

using plat::jni::Env;
using plat::jni::Ref;
using plat::jni::Value;

// One lookup of a static method of the helper class; the class reference goes with it.
class StaticCall {
 public:
  StaticCall(const std::string& cls, const std::string& method, const char* signature)
      : found_(plat::jni::find_static_method(info_, cls, method, signature)) {}
  StaticCall(const std::string& method, const char* signature)
      : StaticCall(VRK_PFJava::kClassPath, method, signature) {}
  ~StaticCall() {
    // Only a successful lookup is taken to have filled env and cls, so a failed one releases
    // nothing.
    if (found_) info_.env->delete_local_ref(info_.cls);
  }
  // A copy would delete the same class reference a second time in its destructor.
  StaticCall(const StaticCall&) = delete;
  StaticCall& operator=(const StaticCall&) = delete;

  // Test this before env() or one of the call methods: they go through info_.env without a check
  // of their own.
  explicit operator bool() const { return found_; }
  Env& env() const { return *info_.env; }
  void call_void(const std::vector<Value>& args) const {
    info_.env->call_static_void(info_.cls, info_.method, args);
  }
  std::int64_t call_long() const { return info_.env->call_static_long(info_.cls, info_.method); }
  Ref call_object(const std::vector<Value>& args) const {
    return info_.env->call_static_object(info_.cls, info_.method, args);
  }

 private:
  // Must stay declared before found_: members are built in declaration order, and the lookup that
  // initialises found_ writes its result into info_.
  plat::jni::StaticMethodInfo info_;
  bool found_;
};

// A Java string made from a native text for the length of one call.
class JavaText {
 public:
  // Keeps a reference to env for the destructor, so the Env must outlive this object, and the
  // object must outlive the call that is given value().
  JavaText(Env& env, const std::string& text) : env_(env), ref_(env.new_string_utf(text)) {}
  ~JavaText() { env_.delete_local_ref(ref_); }
  JavaText(const JavaText&) = delete;
  JavaText& operator=(const JavaText&) = delete;
  Value value() const { return Value::l(ref_); }

 private:
  Env& env_;
  Ref ref_;
};

// The result says whether the method was found and called; it tells nothing about what the Java
// side did with the call.
bool call_void(const std::string& method, const char* signature, const std::vector<Value>& args = {}) {
  StaticCall call(method, signature);
  if (call) call.call_void(args);
  return static_cast<bool>(call);
}

// A "(Ljava/lang/String;JJ)V" or "(Ljava/lang/String;)V" call: the text first, then the numbers.
bool call_text_void(const std::string& method, const char* signature, const std::string& text,
                    std::vector<Value> numbers = {}) {
  StaticCall call(method, signature);
  if (!call) return false;
  // Made after the test, because it needs a valid env. It lives to the end of the function, so the
  // string is still there during the call.
  JavaText jtext(call.env(), text);
  // The signature has the text first: numbers {3, 100} become {text, 3, 100}. The vector is taken
  // by value, so the caller's list is not changed.
  numbers.insert(numbers.begin(), jtext.value());
  call.call_void(numbers);
  return true;
}

}  // namespace

void VRK_PFJava::VRK_of_static_call_pubfun_void(const std::string& method) { call_void(method, "()V"); }

void VRK_PFJava::of_static_show_leaderboard() { call_void("of_goole_show", "()V"); }

void VRK_PFJava::of_static_call_submit_score(std::int64_t first, std::int64_t second, bool signed_in) {
  call_void(signed_in ? "of_google_submit" : "of_google_submit_without_login", "(JJ)V",
            {Value::j(first), Value::j(second)});
}

void VRK_PFJava::of_static_call_umeng_start(std::int64_t level) {
  call_void("of_umeng_start", "(J)V", {Value::j(level)});
}

void VRK_PFJava::of_static_call_umeng_succ(std::int64_t level, std::int64_t used) {
  call_void("of_umeng_succ", "(JJ)V", {Value::j(level), Value::j(used)});
}

void VRK_PFJava::VRK_of_static_call_umeng_fail(std::int64_t level) {
  call_void("of_umeng_fail", "(J)V", {Value::j(level)});
}

void VRK_PFJava::of_static_call_umeng_use(const std::string& item, std::int64_t count, std::int64_t value) {
  call_text_void("of_umeng_use", "(Ljava/lang/String;JJ)V", item, {Value::j(count), Value::j(value)});
}

void VRK_PFJava::of_static_call_umeng_buy(const std::string& item, std::int64_t count, std::int64_t price) {
  call_text_void("of_umeng_buy", "(Ljava/lang/String;JJ)V", item, {Value::j(count), Value::j(price)});
}

void VRK_PFJava::of_banner() { call_void("of_banner", "()V"); }

bool VRK_PFJava::of_buy(const std::string& product_id) {
  // True says no more than that the call was made; the outcome of the purchase comes back by
  // another way.
  return call_text_void("of_money_buy1", "(Ljava/lang/String;)V", product_id);
}

void VRK_PFJava::of_save_push_time(std::int64_t lives, std::int64_t spin, std::int64_t discount) {
  call_void("of_save_push_time", "(JJJ)V", {Value::j(lives), Value::j(spin), Value::j(discount)});
}

std::int64_t VRK_PFJava::of_get_time_seconds() {
  if (of_is_development_window()) {
    return static_cast<std::int64_t>(plat::Clock::instance().now());  // cut toward zero
  }
  return of_static_call_long("of_get_current_time_seconds");
}

std::int64_t VRK_PFJava::of_static_call_long(const std::string& method) {
  StaticCall call(method, "()J");
  // A missing method and a real answer of 0 look the same to the caller.
  return call ? call.call_long() : 0;
}

bool VRK_PFJava::of_static_is_yes(const std::string& method) { return of_static_call_long(method) == 1; }

void VRK_PFJava::of_static_call_text_void(const std::string& method, const std::string& text) {
  call_text_void(method, "(Ljava/lang/String;)V", text);
}

void VRK_PFJava::of_static_call_rect_void(const std::string& method, std::int64_t x, std::int64_t y,
                                          std::int64_t w, std::int64_t h) {
  call_void(method, "(JJJJ)V", {Value::j(x), Value::j(y), Value::j(w), Value::j(h)});
}

std::int64_t VRK_PFJava::of_get_today_number() {
  return of_is_development_window() ? kDevelopmentDay : of_static_call_long("of_get_today_number");
}

std::int64_t VRK_PFJava::of_get_yesterday_number() {
  return of_is_development_window() ? kDevelopmentDay : of_static_call_long("of_get_yesterday_number");
}

bool VRK_PFJava::of_is_development_window() {
  const plat::Size size = plat::Display::instance().visible_size();
  // Both limits must hold: 240 x 320 is the largest whole size that counts, while 241 x 320 and
  // 240 x 321 do not.
  return size.width < 241 && size.height < 321;
}

std::string invokeJFunc(const std::string& class_path, const std::string& method, std::int32_t code,
                        const std::string& argument) {
  // Takes the class from the caller instead of kClassPath, so this is the one call here that can
  // reach another Java class.
  StaticCall call(class_path, method, "(ILjava/lang/String;)Ljava/lang/String;");
  if (!call) return "";
  Env& env = call.env();
  std::string text;
  Ref answer;
  {
    // The inner block ends the life of the argument string as soon as the call returns, before the
    // answer is read.
    JavaText jarg(env, argument);
    answer = call.call_object({Value::i(code), jarg.value()});
  }
  if (answer != plat::jni::kNull) {
    const char* chars = env.get_string_utf_chars(answer);
    // Copies the characters into text before they are released; the pointer must not be used after
    // that. The release needs the string reference, so the reference is deleted last.
    if (chars) text = chars;
    env.release_string_utf_chars(answer, chars);
    env.delete_local_ref(answer);
  }
  return text;
}
