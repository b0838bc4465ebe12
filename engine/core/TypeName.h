#pragma once
// Readable C++ type names ("QEV::ServiceFade") for log lines.
#include <string>
#include <typeinfo>

namespace engine {

std::string Demangle(const char* mangled);

// The full name of a type, namespaces included.
template <class T>
std::string FullTypeName() {
  return Demangle(typeid(T).name());
}

// The last component of a qualified name ("QEV::ServiceFade" -> "ServiceFade").
std::string StripNamespace(const std::string& name);

}  // namespace engine
