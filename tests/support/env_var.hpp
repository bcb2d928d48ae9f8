// Sets an environment variable (or unsets it, for nothing) for the life of the object, then puts
// back what was there.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace qmtest {

class EnvVar {
 public:
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    set(name, value);
  }
  ~EnvVar() { set(name_, old_); }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  static void set(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }

  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace qmtest
