/*
 * Makes readable type names out of the compiler's encoded ones and picks the name an exception is
 * logged under.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Exception.h"

namespace engine {

std::string Demangle(const char* mangled) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so free must release it, not delete.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                             std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

std::string StripNamespace(const std::string& name) {
  // Only colons outside template arguments separate namespaces.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // Keeps the last match: "a::B<c::D>" sets start to 3 and gives "B<c::D>".
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

std::string ExceptionTypeName(const std::exception& e) {
  if (auto* ours = dynamic_cast<const Exception*>(&e)) return ours->TypeName();
  return StripNamespace(Demangle(typeid(e).name()));
}

}  // namespace engine
