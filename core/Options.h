// The settings record: the values of "VelAsst.ini", section "Brivo Vel Assistant".
#pragma once

namespace core {

// Filled in with every key by the settings loader's module.
struct Options {};

}  // namespace core
