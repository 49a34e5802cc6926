#pragma once
// What travels: form values in (raw GBK or percent-encoded GBK), GBK record texts out.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace localservice {

// The record separator of list replies: seven characters, a backslash before the slash.
inline constexpr std::string_view kRecordSeparator = "<br \\/>";

// Decoded name/value pairs in the order they came, UTF-8.
using FormParams = std::vector<std::pair<std::string, std::string>>;

// "%XX" becomes its byte and "+" a blank, as any form post; a "%" not followed by two hex digits
// stays as it is, so raw values such as "50%" survive.
std::string PercentDecode(std::string_view text);

// key=value items joined by "&"; values are GBK bytes, raw or percent-encoded.
void AppendForm(std::string_view text, FormParams& into);

// The first value of `key`, or nullopt.
std::optional<std::string> FindParam(const FormParams& params, std::string_view key);

// A field as it may stand inside a record: the separators of every reply shape ("," "|" "{" "}")
// are replaced by their full-width forms and the record separator "<br \/>" by "<br />", so a
// remark can never shift the fields or records after it.
std::string CleanField(std::string_view text);

// An HTML fragment inside a "|" record: "|" becomes its character reference.
std::string CleanHtmlField(std::string_view html);

// Text for an HTML page: "&", "<", ">", '"' and "'" as character references.
std::string HtmlEscape(std::string_view text);

// A query value as a browser sends it: percent-encoded UTF-8 when the bytes are valid UTF-8
// with some non-ASCII byte, otherwise GBK as the client sends it.
std::string DecodeBrowserValue(std::string_view encoded);

// Fields joined by `separator`, each cleaned.
std::string JoinFields(const std::vector<std::string>& fields, std::string_view separator);

// An L reply: the records, each followed by the separator, then "{" pages "}".
std::string ListText(const std::vector<std::string>& records, std::int64_t totalPages);

// Paging of a query result.
struct Page {
    int number = 1;
    int size = 10;
    int Offset() const { return (number - 1) * size; }
};
std::int64_t PageCount(std::int64_t records, int pageSize);

// A page number (1 or more) or nullopt for anything else.
std::optional<int> ReadPage(std::string_view text);
// "ASC" or "DESC" (any letter case) as the SQL keyword, nullopt for anything else.
std::optional<std::string_view> ReadOrder(std::string_view text);

// Money in cents, written in shortest form: 158050 -> "1580.5", -500 -> "-5", 0 -> "0".
std::string MoneyText(std::int64_t cents);
// Money with exactly 2 decimals: "70.00".
std::string MoneyText2(std::int64_t cents);
// "70", "70.5", "70.00", "-5": cents; nullopt for anything else.
std::optional<std::int64_t> ParseCents(std::string_view text);
// Plain decimal digits, no sign.
std::optional<std::int64_t> ParseCount(std::string_view text);

}  // namespace localservice
