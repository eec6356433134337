#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace nivoka {

// A disk or process step that failed, said in words the user can read after the step's own name: the
// system's message, or a short French reason.
class EchecSysteme : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The system's message for an errno value.
inline EchecSysteme echecErrno(int code) { return EchecSysteme(std::system_category().message(code)); }

}  // namespace nivoka
