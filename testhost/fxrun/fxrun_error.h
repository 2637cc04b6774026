// The two ways fxrun fails on purpose: a bad argument or input (exit 2) and a
// host error that the module returned (exit 1).
#pragma once

#include <stdexcept>
#include <string>

#include "host_types.h"

namespace fxrun {

constexpr int kExitOk = 0;
constexpr int kExitModuleError = 1;
constexpr int kExitBadInput = 2;

// A bad argument, an unreadable image or an unknown parameter name.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A non-zero host error code returned by the module for one command.
class CommandError : public std::runtime_error {
  public:
    CommandError(const std::string& command, PF_Err code, const std::string& return_msg)
        : std::runtime_error(command + " returned " + std::to_string(code)),
          command_(command),
          code_(code),
          return_msg_(return_msg) {}
    const std::string& command() const { return command_; }
    PF_Err code() const { return code_; }
    const std::string& returnMessage() const { return return_msg_; }

  private:
    std::string command_;
    PF_Err code_;
    std::string return_msg_;
};

}  // namespace fxrun
