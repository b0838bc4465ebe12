#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/WebRequest.h"
#include "support/LoopbackServer.h"

using namespace engine;

namespace {

// Polls like the main thread does, for at most a few seconds.
bool WaitDone(WebRequest& request) {
  for (int i = 0; i < 500 && !request.isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return request.isDone();
}

struct WebRequestTest : ::testing::Test {
  void SetUp() override {
    http.server().Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    http.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    http.server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, 'x'), "application/octet-stream");
    });
    http.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
    http.Start();
  }
  testsupport::LoopbackServer http;
};

}  // namespace

TEST_F(WebRequestTest, OutcomesOfAGet) {
  struct Case {
    std::string path;
    WebRequestOptions options;
    WebRequest::Result result;
    long status;
    std::string body;
  };
  WebRequestOptions small;
  small.maxBytes = 1000;
  WebRequestOptions quick;
  quick.timeoutSeconds = 1;
  const std::vector<Case> cases = {
      {"/text", {}, WebRequest::Result::Success, 200, "hello"},
      {"/missing", {}, WebRequest::Result::ProtocolError, 404, ""},
      {"/big", small, WebRequest::Result::DataProcessingError, 200, ""},
      {"/slow", quick, WebRequest::Result::ConnectionError, 0, ""},
  };
  for (const auto& c : cases) {
    auto request = WebRequest::Get(http.url(c.path), c.options);
    ASSERT_TRUE(WaitDone(*request)) << c.path;
    EXPECT_EQ(request->result(), c.result) << c.path;
    EXPECT_EQ(request->responseCode(), c.status) << c.path;
    EXPECT_EQ(request->failed(), c.result != WebRequest::Result::Success) << c.path;
    if (c.result == WebRequest::Result::Success) {
      EXPECT_EQ(request->text(), c.body);
    } else {
      EXPECT_FALSE(request->error().empty()) << c.path;
    }
  }
}

TEST_F(WebRequestTest, NothingListeningIsAConnectionError) {
  const std::string url = http.url("/text");
  http.Stop();
  auto request = WebRequest::Get(url);
  ASSERT_TRUE(WaitDone(*request));
  EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
}

TEST_F(WebRequestTest, OtherSchemesAreRefused) {
  auto request = WebRequest::Get("file:///etc/hostname");
  ASSERT_TRUE(WaitDone(*request));
  EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
  EXPECT_TRUE(request->text().empty());
}

TEST_F(WebRequestTest, HttpsOnlyRefusesPlainHttp) {
  WebRequestOptions httpsOnly;
  httpsOnly.httpsOnly = true;
  auto request = WebRequest::Get(http.url("/text"), httpsOnly);
  ASSERT_TRUE(WaitDone(*request));
  EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
  EXPECT_TRUE(request->text().empty());
}

TEST_F(WebRequestTest, AbortEndsARunningRequest) {
  auto request = WebRequest::Get(http.url("/slow"));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  request->Abort();
  ASSERT_TRUE(WaitDone(*request));
  EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
  EXPECT_EQ(request->error(), "aborted");
}
