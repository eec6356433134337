#pragma once

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

namespace nivoka {

// A disk or process step that failed, said in words the user can read after the step's own name: the
// system's message, or a short French reason.
class EchecSysteme : public std::runtime_error {
 public:
  explicit EchecSysteme(const std::string& message, int code = 0)
      : std::runtime_error(message), code_(code) {}
  // The errno value, 0 when the failure is not the system's.
  int code() const { return code_; }
  bool disquePlein() const { return code_ == ENOSPC || code_ == EDQUOT; }

 private:
  int code_;
};

// The system's message for an errno value; a full disk in French, as the user must act on it.
inline EchecSysteme echecErrno(int code) {
  if (code == ENOSPC || code == EDQUOT) return EchecSysteme("espace disque insuffisant", code);
  return EchecSysteme(std::system_category().message(code), code);
}

}  // namespace nivoka
