// The program's truth values: every flag holds one of these.
#pragma once

namespace components {

constexpr int TRUE = -1;
constexpr int FALSE = 0;

}  // namespace components
