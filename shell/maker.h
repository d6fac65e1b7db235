#pragma once
// The maker of the program and its addresses, as the logo, the about box
// and the messages that send the user to the maker name them.

namespace maker {

inline constexpr char Name[] = "Corvane";
inline constexpr char HomePage[] = "https://www.corvane.example/";
inline constexpr char AddOnsPage[] = "https://www.corvane.example/addons/";
inline constexpr char SupportMail[] = "support@corvane.example";

} // namespace maker
