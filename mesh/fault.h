// How the checks in mesh/ report a fault. Each is `bool XFault(..., std::string* err)`: true
// when the inputs give no sound solid, with the reason in *err (a phrase without "error:" or
// a file name, which the caller adds), false when they do. err may be null where only the
// answer matters, as in a builder's assertion of its preconditions.
#pragma once

#include <string>
#include <utility>

namespace mesh {

// Puts the reason into *err, when there is one to take it, and reports the fault.
inline bool Fault(std::string* err, std::string reason) {
  if (err != nullptr) *err = std::move(reason);
  return true;
}

}  // namespace mesh
