#include "payment/price_list.h"

#include <algorithm>

#include "core/protocol/replies.h"
#include "core/text_between.h"

namespace payment {

void DropEmptyElements(std::vector<std::string>& elements) {
    // The search restarts from the front because erase invalidates the iterators. {"", "70", "B",
    // "5", "note"} becomes {"B", "5", "note"}, so the names stay at even places.
    for (auto empty = std::find(elements.begin(), elements.end(), std::string()); empty != elements.end();
         empty = std::find(elements.begin(), elements.end(), std::string())) {
        elements.erase(empty, std::next(empty) == elements.end() ? elements.end() : std::next(empty, 2));
    }
}

int BonusFactorHundredths(std::string_view note) {
    constexpr int kOne = 100;
    const std::size_t top = note.find("*充");
    if (top == std::string_view::npos) return kOne;
    // Sizes and positions here are in bytes, so adding the mark's size lands right behind it.
    const std::size_t aBegin = top + std::string_view("*充").size();
    const std::size_t give = note.find("送", aBegin);
    if (give == std::string_view::npos) return kOne;
    const std::size_t bBegin = give + std::string_view("送").size();
    const std::size_t close = note.find(')', bBegin);
    if (close == std::string_view::npos) return kOne;
    const Cents a = ReadCents(note.substr(aBegin, give - aBegin));
    const Cents b = ReadCents(note.substr(bBegin, close - bBegin));
    // Guards the division below; text that is not a number reads as 0 and ends here too.
    if (a.count <= 0) return kOne;
    // round(100 * (A + B) / A) on integers, half up (both positive where the result counts).
    const std::int64_t numerator = (a.count + b.count) * 100;
    // ReadCents accepts a minus sign, so B can be negative; such a bonus must not shrink the
    // top-up.
    if (numerator < a.count * kOne) return kOne;
    // Adding half the divisor rounds to nearest. For "*充300送100)" A is 30000 and the numerator
    // 4000000, so 8030000 / 60000 gives 133.
    const std::int64_t factor = (2 * numerator + a.count) / (2 * a.count);
    return factor > 1'000'000 ? 1'000'000 : static_cast<int>(factor);
}

Cents WithBonus(Cents paid, int factorHundredths) {
    // cents x hundredths = ten-thousandths of a yuan; back to cents, half away from zero. Wide
    // enough for the largest amount at the largest factor, then held at the money type's limit.
    const __int128 scaled = static_cast<__int128>(paid.count) * factorHundredths;
    const __int128 cents = scaled >= 0 ? (scaled + 50) / 100 : -((-scaled + 50) / 100);
    if (cents > kMaxCents.count) return kMaxCents;
    if (cents < -kMaxCents.count) return {-kMaxCents.count};
    return {static_cast<std::int64_t>(cents)};
}

bool DurationListNeedsRebuild(int itemCount, std::size_t elementCount) {
    return static_cast<std::size_t>(itemCount) * 2 != elementCount;
}

std::string MonthsOf(std::string_view durationName) {
    return core::TextBetween(durationName, "版(", "个");
}

bool IsFreeAmount(std::string_view durationText) {
    return durationText.find(kFreeAmountMark) != std::string_view::npos;
}

core::protocol::Reply<PriceList> PriceList::Read(const core::http::Response& reply) {
    if (!reply.answered()) return {};
    std::vector<std::string> elements = core::protocol::ReadBars(reply.body);
    // Without one (name, price) pair there is nothing to offer.
    if (elements.size() > 1) DropEmptyElements(elements);
    if (elements.size() < 2)
        return core::protocol::MessageReply<PriceList>(core::protocol::ReadText(reply.body));
    return core::protocol::ValueReply(PriceList(std::move(elements)));
}

const std::string& PriceList::Element(std::size_t number) const {
    // Static, so that the reference returned for a number out of range stays valid after the call.
    static const std::string kNone;
    return number >= 1 && number <= elements_.size() ? elements_[number - 1] : kNone;
}

const std::string& PriceList::Note() const {
    return Element(elements_.size());
}

std::vector<std::string> PriceList::DurationNames() const {
    std::vector<std::string> names;
    // Five elements make two pairs, with names at 0 and 2; the odd last element, the note, is left
    // out.
    for (std::size_t pair = 0; pair < elements_.size() / 2; ++pair) names.push_back(elements_[2 * pair]);
    return names;
}

std::optional<std::string> PriceList::PriceTextOf(std::string_view name) const {
    // The bound keeps an odd last element from being taken for a name. With equal names the first
    // pair wins.
    for (std::size_t i = 0; i + 1 < elements_.size(); i += 2) {
        if (elements_[i] == name) return elements_[i + 1];
    }
    return std::nullopt;
}

}  // namespace payment
