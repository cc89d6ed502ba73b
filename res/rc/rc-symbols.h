// The names a resource script may use without defining them: window styles, menu item
// styles and attributes, frame creation flags and control ids, system commands and
// dialog ids.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

std::optional<int64_t> PredefinedValue(std::string_view svName);
