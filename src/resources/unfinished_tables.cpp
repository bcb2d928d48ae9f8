// UNFINISHED: stand-ins until the text tables land.
#include "resources/text_tables.hpp"
namespace resources {
// Each name lookup here ignores its argument and gives a default-made view, with size 0 and a null
// data(), so it must not be handed on as a C string.
std::string_view facilityName(std::uint8_t) { return {}; }
std::string_view menuLabel(int) { return {}; }
std::string_view armourName(std::uint8_t) { return {}; }
std::string_view rankName(std::uint16_t) { return {}; }
std::string_view craftTypeName(std::uint8_t) { return {}; }
std::string_view weaponName(std::uint8_t) { return {}; }
std::string_view itemName(int) { return {}; }
std::uint8_t inventorySlot(int) { return 0; }
}  // namespace resources
