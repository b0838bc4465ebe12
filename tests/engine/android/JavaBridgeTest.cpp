/*
 * Tests the C++ side of the Java bridge with fake Java classes written as lambdas. A test
 * registers a class in JavaRegistry under its full name and then reaches it through a JavaClass
 * handle built from that same name, so registration has to come before a handle is used
 * successfully. Arguments arrive as Args, a list of Value, and results are read back as the exact
 * type the caller asks for. Failures on either side surface as BridgeException.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/android/JavaClass.h"
#include "engine/android/JavaRegistry.h"
#include "engine/android/JavaValue.h"

namespace engine::android {
namespace {

TEST(JavaValue, HoldsExactlyTheTypeItWasMadeWith) {
  // The braces fix the width: a plain 5 is an int and gives Int, while the same number as int64_t
  // gives Long.
  EXPECT_EQ(Value(int64_t{5}).type(), ValueType::Long);
  EXPECT_EQ(Value(5).type(), ValueType::Int);
  EXPECT_EQ(Value(int8_t{1}).type(), ValueType::Byte);
  EXPECT_EQ(Value("text").type(), ValueType::String);
  // A null C string becomes Null, not an empty String, and so does an empty ObjectRef.
  EXPECT_EQ(Value(static_cast<const char*>(nullptr)).type(), ValueType::Null);
  EXPECT_EQ(Value(ObjectRef()).type(), ValueType::Null);
  EXPECT_EQ(Value(std::vector<int32_t>{1, 2}).As<std::vector<int32_t>>(), (std::vector<int32_t>{1, 2}));

  // No widening or narrowing: a long is not an int, a byte is not a bool.
  EXPECT_THROW(Value(int64_t{5}).As<int32_t>(), BridgeException);
  EXPECT_THROW(Value(int8_t{1}).As<bool>(), BridgeException);
  EXPECT_THROW(Value().As<std::string>(), BridgeException);
  try {
    // The message names the wanted type, the held type and the value, so a mismatch can be
    // diagnosed from the text alone.
    Value(3.5f).As<std::string>();
    FAIL() << "a float is no string";
  } catch (const BridgeException& e) {
    EXPECT_STREQ(e.what(), "bridge: expected string, got float 3.500000");
  }
  // Null is what the caller may ask for as an optional or an object.
  EXPECT_EQ(Value().As<std::optional<std::string>>(), std::nullopt);
  EXPECT_EQ(Value("a").As<std::optional<std::string>>(), "a");
  EXPECT_EQ(Value().As<ObjectRef>(), nullptr);
}

TEST(JavaClass, RegisteredStaticMembersAreCalledByNameWithTheirArguments) {
  std::vector<Args> calls;
  JavaRegistry::Register("com.example.Tools")
      ->AddStaticMethod("add",
                        [&](const Args& args) {
                          // The lambda captures by reference, so "add" may only run while this
                          // test's vector is alive.
                          calls.push_back(args);
                          return Value(args.at(0).As<int32_t>() + args.at(1).As<int32_t>());
                        })
      .SetStaticField("LEVEL", Value(33));

  JavaClass tools("com.example.Tools");
  ASSERT_TRUE(tools.IsValid());
  EXPECT_EQ(tools.CallStatic<int32_t>("add", 2, 3), 5);
  // Compared before "add" is called again below, so exactly one entry, {2, 3}, is expected.
  EXPECT_EQ(calls, (std::vector<Args>{{Value(2), Value(3)}}));
  EXPECT_EQ(tools.GetStatic<int32_t>("LEVEL"), 33);

  // A member the class lacks, or a result read as another type, fails.
  EXPECT_THROW(tools.CallStatic("missing"), BridgeException);
  EXPECT_THROW(tools.GetStatic<int32_t>("MISSING"), BridgeException);
  // The arguments are fine and 1 + 1 gives an Int; it is reading that Int as a string that throws.
  EXPECT_THROW(tools.CallStatic<std::string>("add", 1, 1), BridgeException);
}

TEST(JavaClass, AnUnregisteredClassGivesAnInvalidHandleWhoseCallsThrow) {
  // Building the handle does not throw; the error waits until a member is used.
  JavaClass missing("com.example.Missing");
  EXPECT_FALSE(missing.IsValid());
  try {
    missing.CallStatic("anything", 1);
    FAIL() << "a call on a missing class must throw";
  } catch (const BridgeException& e) {
    EXPECT_STREQ(e.what(), "bridge: class not found: com.example.Missing");
  }
  EXPECT_THROW(missing.GetStatic<int32_t>("FIELD"), BridgeException);
  EXPECT_THROW(missing.New(), BridgeException);
}

TEST(JavaClass, ExceptionsOfTheJavaSideReachTheCaller) {
  // The return type is spelled out because a body that only throws would be deduced as void.
  JavaRegistry::Register("com.example.Broken")->AddStaticMethod("fail", [](const Args&) -> Value {
    throw BridgeException("java.lang.IllegalStateException: broken");
  });
  EXPECT_THROW(JavaClass("com.example.Broken").CallStatic("fail"), BridgeException);
}

TEST(JavaObject, InstancesAreMadeByTheClassAndAnswerTheirOwnMembers) {
  JavaRegistry::Register("com.example.Counter")->SetConstructor([](const Args& args) {
    auto counter = std::make_shared<JavaObject>("com.example.Counter");
    counter->SetField("count", args.at(0));
    // The method works on the self it is handed, so it captures no pointer to the counter that
    // owns it.
    counter->AddMethod("increment", [](JavaObject& self, const Args&) {
      self.SetField("count", Value(self.Get<int32_t>("count") + 1));
      return Value();
    });
    return counter;
  });

  ObjectRef first = JavaClass("com.example.Counter").New(10);
  ObjectRef second = JavaClass("com.example.Counter").New(0);
  first->Call("increment");
  first->Call("increment");
  // 10 plus two increments is 12, while the second counter stays at 0: fields belong to the
  // instance.
  EXPECT_EQ(first->Get<int32_t>("count"), 12);
  EXPECT_EQ(second->Get<int32_t>("count"), 0);
  EXPECT_THROW(first->Call("decrement"), BridgeException);
  JavaRegistry::Register("com.example.NoConstructor");
  EXPECT_THROW(JavaClass("com.example.NoConstructor").New(), BridgeException);
}

// What the system's proxies look like: an interface implemented in C++.
class Listener : public JavaProxy {
 public:
  Listener() : JavaProxy("com.example.Listener") {}
  Value Invoke(const std::string& method, const Args& args) override {
    if (method == "onStatus") {
      received.push_back(args.at(0).As<std::string>());
      return Value();
    }
    // Names not handled here go to the base class, which answers them with a BridgeException.
    return JavaProxy::Invoke(method, args);
  }
  std::vector<std::string> received;
};

TEST(JavaProxy, ReceivesTheRuntimesCallsByMethodName) {
  ObjectRef registered;
  JavaRegistry::Register("com.example.Sdk")->AddStaticMethod("addListener", [&](const Args& args) {
    registered = args.at(0).As<ObjectRef>();
    return Value();
  });
  auto listener = std::make_shared<Listener>();
  JavaClass("com.example.Sdk").CallStatic("addListener", listener);
  // The same object must come back, not a copy, as the calls below go through it and are checked
  // on the listener.
  ASSERT_EQ(registered, listener);

  registered->Call("onStatus", "ready");
  EXPECT_EQ(listener->received, (std::vector<std::string>{"ready"}));
  EXPECT_THROW(registered->Call("onOther"), BridgeException);
}

TEST(JavaRegistry, TheCurrentActivityIsTheStaticFieldOfThePlayerClass) {
  EXPECT_EQ(JavaRegistry::currentActivity(), nullptr);
  // The player class is not registered until an activity is set, so this test needs a registry
  // where none has been set yet.
  EXPECT_FALSE(JavaClass(JavaRegistry::kPlayerClass).IsValid());

  auto activity = std::make_shared<JavaObject>("android.app.Activity");
  JavaRegistry::SetCurrentActivity(activity);
  EXPECT_EQ(JavaRegistry::currentActivity(), activity);
  EXPECT_EQ(JavaClass(JavaRegistry::kPlayerClass).GetStatic<ObjectRef>("currentActivity"), activity);
}

}  // namespace
}  // namespace engine::android
