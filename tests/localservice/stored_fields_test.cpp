// Texts an agent stores (a remark) come back inside records: no separator of any reply shape in
// them can split or shift a record, the record separator "<br \/>" included.
#include "core/protocol/finance_endpoints.h"
#include "localservice/wire.h"
#include "support/service_test.h"

namespace localservice_test {
namespace {

TEST(CleanField, SeparatorsOfEveryShapeAreNeutralised) {
    struct Case {
        std::string text, cleaned;
    };
    const Case cases[] = {
        {"a,b|c{9}", "a，b｜c｛9｝"},
        {"x<br \\/>y", "x<br />y"},
        {"<br \\/><br \\/>", "<br /><br />"},
        // Taking one separator out never leaves another one behind.
        {"<br \\<br \\/>/>", "<br \\<br />/>"},
        {"line\r\nnext", "line next"},
        {"<br />", "<br />"},
    };
    for (const Case& c : cases) {
        const std::string cleaned = localservice::CleanField(c.text);
        EXPECT_EQ(cleaned, c.cleaned) << c.text;
        EXPECT_EQ(cleaned.find(localservice::kRecordSeparator), std::string::npos) << c.text;
    }
}

class StoredFieldsTest : public ServiceTest {
  protected:
    void SetUp() override { ASSERT_EQ(LoginAs(0), "登录成功daili001"); }
};

// A remark holding the record separator once split the user's row in two.
TEST_F(StoredFieldsTest, ARemarkWithTheRecordSeparatorKeepsTheRowWhole) {
    const auto before = Users(2);
    ASSERT_TRUE(before.HasValue());
    const std::string user = before.value.rows.at(0)[7];
    ASSERT_EQ(SendText(protocol::SetRemark(base(), user, "甲<br \\/>乙,丙,丁,戊,己,庚,辛")), "OK");
    const auto after = Users(2);
    ASSERT_TRUE(after.HasValue());
    EXPECT_EQ(after.value.pieceCount, before.value.pieceCount);
    ASSERT_EQ(after.value.rows.size(), before.value.rows.size());
    EXPECT_EQ(after.value.rows.at(0).size(), 8u);
    EXPECT_EQ(after.value.rows.at(0)[6], "甲<br />乙，丙，丁，戊，己，庚，辛");
    EXPECT_EQ(after.value.rows.at(0)[7], user);
    EXPECT_EQ(after.value.totalPages, before.value.totalPages);
}

}  // namespace
}  // namespace localservice_test
