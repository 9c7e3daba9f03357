// A success-or-reason value returned across module boundaries instead of
// throwing.

#ifndef SCRIMLET_BASE_STATUS_H_
#define SCRIMLET_BASE_STATUS_H_

#include <string>
#include <utility>

namespace scrimlet::base {

class Status {
 public:
  Status() = default;

  static Status Ok() { return Status(); }
  static Status Error(std::string message) { return Status(std::move(message)); }

  // Returns true iff the status indicates success.
  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }

  // The reason of a failure; empty for success.
  const std::string& message() const { return message_; }

 private:
  explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}

  bool failed_ = false;
  std::string message_;
};

}  // namespace scrimlet::base

#endif  // SCRIMLET_BASE_STATUS_H_
