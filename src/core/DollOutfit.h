// DollOutfit: the twelve skin names a doll wears, one field per wardrobe category ("top/top04";
// "" when the doll wears nothing of it). The category table (ItemCategory.h) points at these
// fields, so code that walks the categories reaches a doll's field without a switch; a doll
// starts in each category's 00 item. Plain data, no behaviour.
#pragma once
#include <string>

namespace fw {

struct DollOutfit {
    std::string _skin;
    std::string _hair;
    std::string _eyes;
    std::string _dress;
    std::string _top;
    std::string _coat;
    std::string _bottom;
    std::string _socks;
    std::string _shoes;
    std::string _headAccessory;
    std::string _accessory;
    std::string _hand;
};

}  // namespace fw
