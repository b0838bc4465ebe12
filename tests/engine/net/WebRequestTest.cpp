#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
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
    // An answer without a length, sent in chunks for as long as the client
    // reads; it would end on its own only far beyond any cap of the tests.
    http.server().Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
        const std::string chunk(512, 'c');
        if (!sink.write(chunk.data(), chunk.size())) return false;
        endlessSent += chunk.size();
        return endlessSent < kEndlessBytes;
      });
    });
    // Holds each request until a full pool's worth has arrived (or two
    // seconds have passed), counting how many it holds at once.
    http.server().Get("/held", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(held.mutex);
      ++held.active;
      ++held.arrived;
      held.most = std::max(held.most, held.active);
      held.changed.notify_all();
      const int group = (held.arrived - 1) / WebRequest::kMaxParallel;
      held.changed.wait_for(lock, std::chrono::seconds(2),
                            [&] { return held.arrived >= (group + 1) * WebRequest::kMaxParallel; });
      --held.active;
      res.set_content("held", "text/plain");
    });
    http.server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
      ++slowAnswers;
    });
    http.server().Get("/to/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(redirects.mutex);
      const auto it = redirects.to.find(req.matches[1]);
      if (it == redirects.to.end()) return void(res.status = 404);
      res.set_redirect(it->second, it->first == "chain" ? 307 : 302);
    });
    http.Start();
    // One request alone first: Debian's prebuilt server library sets up lazy
    // statics on its first request, out of the thread sanitizer's sight, and
    // they would show up as races among concurrent first requests.
    auto first = WebRequest::Get(http.url("/text"));
    ASSERT_TRUE(WaitDone(*first));
  }
  static constexpr size_t kEndlessBytes = size_t{64} << 20;
  std::atomic<int> slowAnswers{0};
  std::atomic<size_t> endlessSent{0};
  struct {
    std::mutex mutex;
    std::condition_variable changed;
    int active = 0, arrived = 0, most = 0;
  } held;
  // Where "/to/<name>" sends the client.
  struct {
    std::mutex mutex;
    std::map<std::string, std::string> to;
  } redirects;
  // Handlers are all registered before it starts; last, so it stops first.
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

TEST_F(WebRequestTest, PlainHttpRedirectsStayOnTheirOrigin) {
  // Another origin on this machine, which must never be asked.
  std::atomic<int> otherAsked{0};
  testsupport::LoopbackServer other;
  other.server().Get("/text", [&](const httplib::Request&, httplib::Response& res) {
    ++otherAsked;
    res.set_content("elsewhere", "text/plain");
  });
  other.Start();
  const std::string sameHostByName = "http://localhost:" + std::to_string(http.port()) + "/text";
  const std::string otherPort = other.url("/text");
  {
    std::lock_guard lock(redirects.mutex);
    redirects.to = {{"relative", "/text"},
                    {"absolute", http.url("/text")},
                    {"chain", "/to/absolute"},
                    {"loop", "/to/loop"},
                    {"port", otherPort},
                    {"name", sameHostByName},
                    {"https", "https://127.0.0.1:" + std::to_string(other.port()) + "/text"},
                    {"file", "file:///etc/hostname"}};
  }
  struct Case {
    const char* where;
    WebRequest::Result result;
    std::string body;
  };
  const Case cases[] = {
      {"relative", WebRequest::Result::Success, "hello"},
      {"absolute", WebRequest::Result::Success, "hello"},
      {"chain", WebRequest::Result::Success, "hello"},
      {"loop", WebRequest::Result::ConnectionError, ""},
      {"port", WebRequest::Result::ConnectionError, ""},
      {"name", WebRequest::Result::ConnectionError, ""},
      {"https", WebRequest::Result::ConnectionError, ""},
      {"file", WebRequest::Result::ConnectionError, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    auto request = WebRequest::Get(http.url(std::string("/to/") + c.where));
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->result(), c.result) << request->error();
    if (c.result == WebRequest::Result::Success) {
      EXPECT_EQ(request->text(), c.body);
      EXPECT_EQ(request->responseCode(), 200);
    } else {
      EXPECT_FALSE(request->error().empty());
      EXPECT_TRUE(request->text().empty()) << "no redirect's body passes for the answer";
    }
  }
  auto refused = WebRequest::Get(http.url("/to/port"));
  ASSERT_TRUE(WaitDone(*refused));
  EXPECT_EQ(refused->error(), "the redirect to " + otherPort + " leaves the origin http://127.0.0.1:" +
                                  std::to_string(http.port()));
  EXPECT_EQ(otherAsked.load(), 0);
}

TEST_F(WebRequestTest, AbortEndsARunningRequest) {
  auto request = WebRequest::Get(http.url("/slow"));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  request->Abort();
  ASSERT_TRUE(WaitDone(*request));
  EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
  EXPECT_EQ(request->error(), "aborted");
  EXPECT_EQ(slowAnswers, 0) << "the transfer ended before the answer";
}

// An answer without a length, sent in chunks for as long as the client reads:
// the size cap stops it.
TEST_F(WebRequestTest, AChunkedAnswerOverTheCapIsStopped) {
  WebRequestOptions small;
  small.maxBytes = 10000;
  auto request = WebRequest::Get(http.url("/endless"), small);
  ASSERT_TRUE(WaitDone(*request));
  EXPECT_EQ(request->result(), WebRequest::Result::DataProcessingError);
  EXPECT_EQ(request->error(), "the answer is larger than 10000 bytes");
  EXPECT_EQ(request->expectedBytes(), -1) << "no length was announced";
  EXPECT_LE(request->downloadedBytes(), 10000u);
  EXPECT_TRUE(request->text().size() <= 10000u);
  EXPECT_LT(endlessSent.load(), kEndlessBytes);
}

// Twice as many requests as workers: the server never holds more than the
// pool's size at once, and holds that many.
TEST_F(WebRequestTest, RequestsRunOnABoundedPool) {
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (int i = 0; i < 2 * WebRequest::kMaxParallel; ++i) requests.push_back(WebRequest::Get(http.url("/held")));
  for (auto& request : requests) {
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->text(), "held");
  }
  std::lock_guard lock(held.mutex);
  EXPECT_EQ(held.arrived, 2 * WebRequest::kMaxParallel);
  EXPECT_EQ(held.most, WebRequest::kMaxParallel);
}

// Requests released while they wait for a worker or run end at once, so the
// pool goes on with the next ones long before the released ones' answers.
TEST_F(WebRequestTest, ReleasedRequestsDoNotHoldThePool) {
  for (int i = 0; i < 3 * WebRequest::kMaxParallel; ++i) WebRequest::Get(http.url("/slow"));
  auto request = WebRequest::Get(http.url("/text"));
  ASSERT_TRUE(WaitDone(*request));
  EXPECT_EQ(request->text(), "hello");
  EXPECT_EQ(slowAnswers, 0);
}
