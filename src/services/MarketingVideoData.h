#pragma once
// One promotional clip of the native advert placeholder, with its texts and
// the page its buttons open (scene values).
#include <string>

namespace spindle {

struct MarketingVideoData {
    std::string Headline;
    std::string CallToAction;
    std::string Url;
    std::string videoClip;  // asset path of the clip, "video/promo_bowl.mp4"
};

}  // namespace spindle
