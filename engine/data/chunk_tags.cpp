#include "engine/data/chunk_tags.h"

#include <algorithm>
#include <array>

namespace vornak::chunk {

namespace {

constexpr std::array kKnownTags{kGen8, kGen7, kGenL, kOptn, kLang, kExtn, kSond, kAgrp, kSprt, kBgnd, kPath,
                                kScpt, kGlob, kTxen, kShdr, kFont, kTmln, kObjt, kRoom, kTpag, kCode, kFunc,
                                kTxtr, kAudo, kEmbi, kTgin, kStrg, kVari, kDafl, kHelp, kRasp, kPsps, kStat};

constexpr std::array kOrderRules{
    OrderRule{kOptn, kAgrp}, // the audio-group reader reads the options' audio switch
    OrderRule{kSprt, kTgin}, // texture groups ask sprites for their skeleton textures
    OrderRule{kTpag, kTxtr}, // TXTR rewrites the texture indices of TPAG and TGIN
    OrderRule{kTgin, kTxtr}, OrderRule{kSond, kAudo},
};

constexpr std::array kNeedsHeader{kOptn, kObjt, kRoom, kCode, kVari, kFunc};

} // namespace

bool IsKnown(uint32_t tag) {
    return std::find(kKnownTags.begin(), kKnownTags.end(), tag) != kKnownTags.end();
}

std::span<const OrderRule> OrderRules() {
    return kOrderRules;
}

std::span<const uint32_t> NeedsHeaderFirst() {
    return kNeedsHeader;
}

} // namespace vornak::chunk
