#pragma once
// Exceptions that carry a type name, a stack trace and a source the way the
// system's log format needs them. Plain std exceptions still work everywhere;
// these add the fields that C++ exceptions lack.
#include <stdexcept>
#include <string>

namespace engine {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message = {}) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

  // The type name without namespace, as the log shows it.
  virtual std::string TypeName() const { return "Exception"; }
  virtual std::string Message() const { return message_; }
  virtual std::string StackTrace() const { return stackTrace_; }
  virtual std::string Source() const { return source_; }

  void SetStackTrace(std::string trace) { stackTrace_ = std::move(trace); }
  void SetSource(std::string source) { source_ = std::move(source); }

 protected:
  std::string message_;
  std::string stackTrace_;
  std::string source_;
};

// Misuse of an argument: the message and the name of the argument.
class ArgumentException : public Exception {
 public:
  ArgumentException(std::string message, std::string paramName)
      : Exception(Compose(message, paramName)), bareMessage_(std::move(message)),
        paramName_(std::move(paramName)) {}
  std::string TypeName() const override { return "ArgumentException"; }
  const std::string& ParamName() const { return paramName_; }
  const std::string& BareMessage() const { return bareMessage_; }

 private:
  static std::string Compose(const std::string& message, const std::string& param) {
    return param.empty() ? message : message + " (Parameter '" + param + "')";
  }
  std::string bareMessage_;
  std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
 public:
  explicit ArgumentNullException(std::string paramName)
      : ArgumentException("Value cannot be null.", std::move(paramName)) {}
  std::string TypeName() const override { return "ArgumentNullException"; }
};

class InvalidOperationException : public Exception {
 public:
  using Exception::Exception;
  std::string TypeName() const override { return "InvalidOperationException"; }
};

// The type name of any exception without its namespace: ours report their
// own, others are demangled from their dynamic type.
std::string ExceptionTypeName(const std::exception& e);

}  // namespace engine
