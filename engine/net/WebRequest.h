#pragma once
// HTTP GET on a worker thread. The request starts when made; the main thread
// polls `isDone()` (or a routine waits on it with `co_await request`) and then
// reads the result. TLS certificate and host checks are always on; every
// request has a time-out and a size cap.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/routines/Routine.h"

namespace engine {

struct WebRequestOptions {
  long timeoutSeconds = 30;
  size_t maxBytes = 16u * 1024u * 1024u;
  // Extra CA bundle to trust (tests with their own CA); empty: the system's.
  std::string caFile;
  // Refuses plain http, for the address and for every redirect.
  bool httpsOnly = false;
};

class WebRequest : public Enumerator {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  static std::shared_ptr<WebRequest> Get(const std::string& url, WebRequestOptions options = {});
  ~WebRequest() override;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const { return url_; }
  bool isDone() const { return done_.load(std::memory_order_acquire); }
  // Read these once done.
  Result result() const;
  // True for a network error or an HTTP status of 400 and above.
  bool failed() const { return isDone() && result() != Result::Success; }
  long responseCode() const;
  std::string error() const;
  const std::string& text() const { return body_; }
  std::vector<uint8_t> bytes() const { return {body_.begin(), body_.end()}; }
  // Bytes received so far and the announced length (-1 when unknown).
  uint64_t downloadedBytes() const { return received_.load(std::memory_order_relaxed); }
  int64_t expectedBytes() const { return expected_.load(std::memory_order_relaxed); }
  float downloadProgress() const;
  // Stops the transfer; the request ends as a connection error.
  void Abort();

  bool MoveNext() override { return !isDone(); }

 private:
  WebRequest(std::string url, WebRequestOptions options);
  void Run();

  std::string url_;
  WebRequestOptions options_;
  std::string body_;
  Result result_ = Result::InProgress;
  long status_ = 0;
  std::string error_;
  std::atomic<bool> done_{false};
  std::atomic<bool> abort_{false};
  std::atomic<uint64_t> received_{0};
  std::atomic<int64_t> expected_{-1};
  std::thread worker_;

  friend struct WebRequestAccess;
};

}  // namespace engine
