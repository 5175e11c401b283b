#pragma once

// Every web address the program opens, in one place. The maker's addresses use the reserved
// "example" domain until real ones exist.
namespace Links {

// The maker's product page: the Help menu's web item and the quick-help window's logo.
inline constexpr const char* ProductPage = "https://ostrel.example/timer/";
// The host name the about box shows; it is opened as a secure web address.
inline constexpr const char* MakerHost = "www.ostrel.example";
// The toolkit this program is built on, behind the about box's "made with" badge.
inline constexpr const char* ToolkitSite = "https://www.gtk.org/";
// The paid edition's store page, behind the news window's store badge.
inline constexpr const char* StorePage = "https://store.ostrel.example/chronova/";

} // namespace Links
