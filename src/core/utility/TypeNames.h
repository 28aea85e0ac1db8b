// The full, dot-separated name of a component class ("Veltrane.Managers.MainManager").
#pragma once

#include <string>
#include <typeinfo>

namespace Veltrane::Utility {

std::string FullTypeName(const std::type_info& type);

}  // namespace Veltrane::Utility
