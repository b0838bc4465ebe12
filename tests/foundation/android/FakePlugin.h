/*
 * Lets a test script a Java class and afterwards check how it was called. The constructor
 * registers the class name, and Answer, Throw and Field return the object so that setups can be
 * chained. Both kinds of method add to one call list, which CallsOf and Methods read back.
 */
#pragma once
// A plugin class registered with the Android bridge that records the calls
// of its static members and answers each with a fixed value or a throw.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/android/JavaRegistry.h"

namespace fakes {

using engine::android::Args;
using engine::android::Value;

class FakePlugin {
 public:
  explicit FakePlugin(const std::string& className)
      : definition_(engine::android::JavaRegistry::Register(className)) {}
  // The registered lambdas hold this, so a copy would leave its calls in the original. For the
  // same reason the object must outlive any call to its methods.
  FakePlugin(const FakePlugin&) = delete;
  FakePlugin& operator=(const FakePlugin&) = delete;

  // Without a result the method answers null. Answering the same method again replaces the earlier
  // reply and keeps the recorded calls.
  FakePlugin& Answer(const std::string& method, Value result = {}) {
    definition_->AddStaticMethod(method, [this, method, result](const Args& args) {
      calls.emplace_back(method, args);
      return result;
    });
    return *this;
  }
  FakePlugin& Throw(const std::string& method, const std::string& message) {
    definition_->AddStaticMethod(method, [this, method, message](const Args& args) -> Value {
      // Recorded before the throw, so a failing call is listed too.
      calls.emplace_back(method, args);
      throw engine::android::BridgeException(message);
    });
    return *this;
  }
  FakePlugin& Field(const std::string& name, Value value) {
    definition_->SetStaticField(name, std::move(value));
    return *this;
  }

  std::vector<Args> CallsOf(const std::string& method) const {
    std::vector<Args> found;
    for (const auto& [name, args] : calls)
      if (name == method) found.push_back(args);
    return found;
  }
  std::vector<std::string> Methods() const {
    std::vector<std::string> names;
    for (const auto& call : calls) names.push_back(call.first);
    return names;
  }

  // Kept in call order across all methods, so tests can check which came first.
  std::vector<std::pair<std::string, Args>> calls;

 private:
  std::shared_ptr<engine::android::ClassDefinition> definition_;
};

}  // namespace fakes
