// The pictures of the places for the data kit: the shop's pages, buttons and list rows
// ("Data\03-001"), the place events' pictures and panels ("Data\04-001"; their yes and no
// buttons share a sheet with the notices' continue icon, NoticeKit), and the random events'
// pictures ("Data\10-001\003.Zy"), drawn so that a player can read them: the shop's list rows
// carry the item names, the panels the captions of the values printed on them.
#pragma once

#include <string>

namespace datakit {

// Each returns the errors, one per line, or an empty string.
std::string writeShopPictures(const std::string& root);
std::string writePlaceEventPictures(const std::string& root);
std::string writeRandomEventPictures(const std::string& root);
// All three.
bool writePlacesKit(const std::string& root);

}  // namespace datakit
