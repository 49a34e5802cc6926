#pragma once
// The fixed title rows of the four exported lists: the visible columns of each grid, in order.
#include <string>
#include <vector>

namespace exporting {

// MainWindow's user list.
inline const std::vector<std::string> kUserListTitles = {"序号",     "用户账号",   "状态",     "所属类型",
                                                         "累计佣金", "用户手机号", "注册时间", "备注"};
// ConsumptionQueryWindow and OverallConsumptionWindow (the untitled eleventh column is not exported).
inline const std::vector<std::string> kConsumptionTitles = {"序号",     "用户账号", "产品名称", "开通时长",
                                                            "消费金额", "佣金比例", "佣金金额", "消费时间",
                                                            "开通途径", "其它说明"};
// WithdrawalQueryWindow.
inline const std::vector<std::string> kWithdrawalTitles = {"序号",       "收支类型", "收支金额",
                                                           "收支后余额", "收支时间", "操作备注"};

}  // namespace exporting
