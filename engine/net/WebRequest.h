#pragma once
// HTTP GET on a small pool of worker threads. The request is queued when
// made; the main thread polls `isDone()` (or a routine waits on it with
// `co_await request`) and then reads the result. TLS certificate and host
// checks are always on; every request has a time-out and a size cap.
// Redirects (at most kMaxRedirects) are followed only from https to https,
// and from plain http to the same origin (scheme, host and port); any other
// ends the request as a connection error.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"

namespace engine {

struct WebRequestOptions {
  // Counted from the moment a worker starts the transfer, not from the queue.
  long timeoutSeconds = 30;
  size_t maxBytes = 16u * 1024u * 1024u;
  // A CA bundle file to trust INSTEAD of the system's store (tests with their
  // own CA): certificates that only the system trusts are then refused.
  // Empty: the system's store.
  std::string caFile;
  // Refuses plain http, for the address (and so for every redirect).
  bool httpsOnly = false;
};

class WebRequest : public Enumerator {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  // Transfers that run at once; further requests wait in order for a worker.
  static constexpr int kMaxParallel = 4;
  static constexpr int kMaxRedirects = 5;

  static std::shared_ptr<WebRequest> Get(const std::string& url, WebRequestOptions options = {});
  // Releasing the request aborts its transfer (or drops it from the queue)
  // without waiting for the worker.
  ~WebRequest() override;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const;
  bool isDone() const;
  // Read these once done; before that they are empty, zero or InProgress.
  Result result() const;
  // True for a network error or an HTTP status of 400 and above.
  bool failed() const { return isDone() && result() != Result::Success; }
  long responseCode() const;
  std::string error() const;
  const std::string& text() const;
  std::vector<uint8_t> bytes() const;
  // Bytes received so far and the announced length (-1 when unknown).
  uint64_t downloadedBytes() const;
  int64_t expectedBytes() const;
  float downloadProgress() const;
  // Stops the transfer; the request ends as a connection error.
  void Abort();

  bool MoveNext() override { return !isDone(); }

  // The state a worker fills in; shared, so the worker never outlives it.
  struct Transfer;

 private:
  explicit WebRequest(std::shared_ptr<Transfer> transfer);
  std::shared_ptr<Transfer> transfer_;
};

}  // namespace engine
