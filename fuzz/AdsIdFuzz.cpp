// Feeds arbitrary bytes to the ad-id document reader and checks what every successful read must
// leave behind: short printable fields, from a text within the size limit.

#include "ads/AdsId.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckField(const std::string& field) {
    Check(field.size() <= qf::AdsIdLimits::kMostValueLength);
    for (char c : field) {
        Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    std::optional<qf::AdsId> document = qf::ReadAdsId(text, &why);
    if (!document) {
        Check(!why.empty());
        return 0;
    }
    Check(size <= qf::AdsIdLimits::kMostBytes);
    for (const std::string* field :
         {&document->App_Open, &document->Banner, &document->Interstitial, &document->Native,
          &document->Privacy_Policy, &document->Rewarded, &document->Rewarded_Interstitial}) {
        CheckField(*field);
    }
    return 0;
}
