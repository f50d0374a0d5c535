#include "calc/month_list.h"

#include <array>
#include <utility>

#include "calc/decimal_number.h"
#include "calc/field_value.h"
#include "calc/joined_text.h"

namespace calc {

namespace {

constexpr char ListSeparator = ',';
constexpr char RangeSeparator = '-';

// The separators a Chinese input method types: the full-width comma and hyphen-minus (read alike
// as every number reads full-width forms), the ideographic comma, the en dash and the wave dash.
constexpr std::array<std::pair<std::string_view, char>, 5> ChineseSeparators{{
    {"，", ListSeparator},
    {"、", ListSeparator},
    {"－", RangeSeparator},
    {"–", RangeSeparator},
    {"～", RangeSeparator},
}};

// The text with every separator in ASCII; the digits are read as ReadDecimal reads them.
std::string PlainSeparators(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        std::size_t length = 1;
        char replacement = text.front();
        for (const auto& [separator, ascii] : ChineseSeparators) {
            if (text.starts_with(separator)) {
                length = separator.size();
                replacement = ascii;
            }
        }
        plain += replacement;
        text.remove_prefix(length);
    }
    return plain;
}

// Adds one item, a month or a range of months, to months; false where it is neither.
bool AddItem(std::string_view item, MonthSet& months) {
    const std::size_t dash = item.find(RangeSeparator);
    const FieldValue first = ReadField(item.substr(0, dash), 0, 1, MonthsInYear);
    const FieldValue last = dash == std::string_view::npos
                                ? first
                                : ReadField(item.substr(dash + 1), 0, 1, MonthsInYear);
    if (!first.complaint.empty() || !last.complaint.empty() || last.value < first.value) {
        return false;
    }
    for (std::int64_t month = first.value; month <= last.value; ++month) {
        months |= MonthBit(static_cast<int>(month));
    }
    return true;
}

}  // namespace

MonthsReading ReadMonths(std::string_view text) {
    const std::string plain = PlainSeparators(text);
    std::string_view items = plain;
    MonthsReading reading;
    for (;;) {
        const std::size_t end = items.find(ListSeparator);
        if (!AddItem(items.substr(0, end), reading.months)) {
            return {0, Joined({BetweenText(1, MonthsInYear, "月份"), "，如5-10或6,7,8"})};
        }
        if (end == std::string_view::npos) {
            return reading;
        }
        items.remove_prefix(end + 1);
    }
}

std::string MonthsText(MonthSet months) {
    std::string text;
    for (int month = 1; month <= MonthsInYear; ++month) {
        if ((months & MonthBit(month)) == 0) {
            continue;
        }
        int last = month;
        while (last < MonthsInYear && (months & MonthBit(last + 1)) != 0) {
            ++last;
        }
        text += Joined({text.empty() ? "" : ",", WholeText(month)});
        if (last > month) {
            text += Joined({"-", WholeText(last)});
        }
        month = last;
    }
    return text;
}

}  // namespace calc
