#pragma once
// The price list of zxjg.asp: (name, price) pairs, then one note. Names of priced durations hold
// the months between "版(" and "个"; one name holds "充值金额" and stands for the free amount; the
// note holds the top-up bonus as "*充A送B)".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/http/request.h"
#include "core/protocol/reply.h"
#include "payment/money.h"

namespace payment {

inline constexpr std::string_view kFreeAmountMark = "充值金额";

// Removes the first empty element together with the element after it (only the empty one when it
// is the last), as long as an empty element is left: an emptied name drops its price too.
void DropEmptyElements(std::vector<std::string>& elements);

// The bonus factor in hundredths: (A + B) / A rounded to 2 decimals, from the first "*充" of the
// note, the next "送" after it and the next ")" after that. 100 (a factor of 1) when the pair is
// missing, A is 0 or the factor would be below 1.
int BonusFactorHundredths(std::string_view note);

// What a top-up of `paid` adds to the balance at that factor, rounded to the cent.
Cents WithBonus(Cents paid, int factorHundredths);

// True when the duration list is to be rebuilt before it opens: its item count differs from half
// the number of elements, taken as a real number (so always with an odd count).
bool DurationListNeedsRebuild(int itemCount, std::size_t elementCount);

// The months of a duration name: the text between the first "版(" and the next "个".
std::string MonthsOf(std::string_view durationName);

bool IsFreeAmount(std::string_view durationText);

class PriceList {
  public:
    // The reply decoded and split at "|", cleaned of empty elements: the Value. A reply of one
    // element, or one the cleanup leaves without a pair, is a Message with its text.
    static core::protocol::Reply<PriceList> Read(const core::http::Response& reply);
    PriceList() = default;  // no elements: what a reply without a value holds
    explicit PriceList(std::vector<std::string> cleanedElements) : elements_(std::move(cleanedElements)) {}

    const std::vector<std::string>& elements() const { return elements_; }
    // Element `number` (1-based); empty beyond the end.
    const std::string& Element(std::size_t number) const;
    // The last element.
    const std::string& Note() const;
    // The names of pairs 1 to the whole part of half the element count: the duration list items.
    std::vector<std::string> DurationNames() const;
    // The price text of the pair whose name equals `name`.
    std::optional<std::string> PriceTextOf(std::string_view name) const;
    int FactorHundredths() const { return BonusFactorHundredths(Note()); }

  private:
    std::vector<std::string> elements_;
};

}  // namespace payment
