/*
 * Checks that FieldsOf gives seven fields for three limits and four prices, limits first, each
 * with name, label, unit and value text.
 */
#include "calc/tariff_fields.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/tariff_of.h"

namespace {

TEST(FieldsOfTest, NamesLabelsAndValuesFollowTheTiers) {
    const std::vector<calc::TariffField> fields =
        calc::FieldsOf(TariffOf({100, 200, 300}, {5000, 6000, 7000, 8000}));
    ASSERT_EQ(fields.size(), 7U);
    EXPECT_EQ(fields[2], (calc::TariffField{"limit3", "第三档上限", "度", "300"}));
    EXPECT_EQ(fields[6], (calc::TariffField{"price4", "第四档电价", "元/度", "0.8"}));
}

}  // namespace
