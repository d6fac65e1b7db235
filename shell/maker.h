#pragma once
// The maker of the program, as the logo, the about box and the messages
// that send the user to the maker name it. Its addresses are in
// common/webaddresses.h.

namespace maker {

inline constexpr char Name[] = "Corvane";

} // namespace maker
