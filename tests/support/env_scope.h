// Sets (or, with a null value, removes) an environment variable for the
// scope of a test, or only keeps it, then puts the old value back.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

class EnvScope {
public:
    EnvScope(const char* name, const char* value) : EnvScope(name) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Whatever the test does to the variable, its value now comes back.
    explicit EnvScope(const char* name) : name_(name) {
        const char* old = std::getenv(name);
        if (old) old_ = old;
    }
    ~EnvScope() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};
