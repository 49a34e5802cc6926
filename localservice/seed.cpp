#include "localservice/seed.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/digest.h"
#include "localservice/products.h"
#include "localservice/store.h"
#include "localservice/time_text.h"

namespace localservice {

namespace {
constexpr std::time_t kDay = 24 * 60 * 60;

// A fixed-seed generator of its own, so the data do not depend on the standard library's
// distributions. Each seeding step throws its own dice, seeded from the step's name: a step added,
// removed or drawing more changes no record of another step.
class Dice {
  public:
    explicit Dice(std::string_view step) {
        // FNV-1a of the name, never zero (xorshift would stay at zero).
        std::uint64_t hash = 0xCBF29CE484222325ull;
        for (const char c : step) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        state_ = hash ? hash : 0x9E3779B97F4A7C15ull;
    }
    int Below(int n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<int>(state_ % static_cast<std::uint64_t>(n));
    }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(static_cast<int>(N))];
    }
    std::time_t Between(std::time_t from, std::time_t to) {
        return to <= from ? from
                          : from + Below(static_cast<int>(std::min<std::time_t>(to - from, 2000000000)));
    }

  private:
    std::uint64_t state_;
};

constexpr const char* kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
                                     "徐", "孙", "马", "朱", "胡", "郭", "何", "林", "罗", "高"};
constexpr const char* kPinyin[] = {"wang", "li",    "zhang", "liu", "chen",
                                   "yang", "huang", "zhao",  "wu",  "zhou"};
constexpr const char* kGivenNames[] = {"伟", "芳",   "娜", "敏", "静", "丽",   "强",   "磊",
                                       "军", "洋",   "勇", "艳", "杰", "娟",   "涛",   "明",
                                       "超", "秀英", "华", "平", "刚", "桂英", "建华", "晓东"};
constexpr const char* kRegions[] = {"北京", "上海", "杭州", "广州", "成都", ""};
constexpr const char* kRemarks[] = {"老客户", "朋友介绍", "意向续费", "VIP客户",
                                    "同事",   "已回访",   "暂无回应", "张总介绍,重点跟进"};
constexpr const char* kWays[] = {"支付宝", "微信支付", "余额支付", "现金银行转账"};
constexpr const char* kNotes[] = {"", "首次开通", "续费", "活动赠送时长"};

struct Purchase {
    std::string_view product;
    std::string_view duration;
    std::int64_t cents;
};
// OddConsumption walks these in order and EarningsWeek picks them by index, so a new order changes
// which product and duration their records name.
constexpr Purchase kPurchases[] = {{kAutoProductName, "1个月", 10000},
                                   {kAutoProductName, "3个月", 28000},
                                   {kAutoProductName, "12个月", 98000},
                                   {kSimProductName, "6个月", 15000},
                                   {kSimProductName, "1个月", 3000}};

struct Seeder {
    Database& db;
    std::time_t now;
    const std::string& adminId;
    std::set<std::string> taken;
    std::string userDigest = core::Md5Hex(kDemoUserPassword);
    std::int64_t firstAgent = 0;

    // Account names are UNIQUE in the schema. Each clash appends the next number to the name as it
    // stands: with "x" and "x2" taken, "x" becomes "x2" and then "x23".
    std::string Unique(std::string name) {
        for (int n = 2; taken.contains(name); ++n) name += std::to_string(n);
        taken.insert(name);
        return name;
    }

    std::string Mobile(Dice& dice) {
        static constexpr const char* kPrefixes[] = {"139", "138", "137", "150", "158", "186", "188", "135"};
        std::string mobile = dice.Pick(kPrefixes);
        for (int i = 0; i < 8; ++i) mobile += static_cast<char>('0' + dice.Below(10));
        return mobile;
    }

    std::int64_t User(Dice& dice, std::int64_t referrer, std::time_t registered) {
        std::string account, mobile;
        switch (dice.Below(3)) {
            case 0:
                account = Unique(std::string(dice.Pick(kSurnames)) + dice.Pick(kGivenNames));
                break;
            case 1:
                account = Unique(std::string(dice.Pick(kPinyin)) + std::to_string(1000 + dice.Below(9000)));
                break;
            default:
                account = mobile = Unique(Mobile(dice));
        }
        if (mobile.empty() && !dice.Chance(15)) mobile = Mobile(dice);
        const std::int64_t id = InsertAccount(db, NewAccount{account, userDigest, mobile, referrer,
                                                             dice.Pick(kRegions), FormatTime(registered)});
        if (dice.Chance(8)) db.Run("UPDATE accounts SET frozen = 1 WHERE id = ?", id);
        Products(dice, id, registered);
        return id;
    }

    void Products(Dice& dice, std::int64_t id, std::time_t registered) {
        if (dice.Chance(85)) {
            const bool trial = dice.Chance(15);
            const std::time_t expiry =
                trial ? now + (dice.Below(7) - 3) * kDay : now + (dice.Below(500) - 120) * kDay;
            PutProduct(db, id, "auto", expiry, trial ? "体验用户" : "正式用户", registered);
            if (dice.Chance(90)) {
                db.Run("UPDATE products SET last_login = ? WHERE account_id = ? AND product = 'auto'",
                       FormatTime(now - dice.Below(30 * static_cast<int>(kDay))), id);
            }
        }
        if (dice.Chance(55)) {
            PutProduct(db, id, "sim", now + (dice.Below(400) - 60) * kDay, "正式用户", registered);
            db.Run("UPDATE products SET last_login = ? WHERE account_id = ? AND product = 'sim'",
                   FormatTime(now - dice.Below(60 * static_cast<int>(kDay))), id);
        }
    }

    // Agents date from 1100 days back, before their earliest possible user, who registered less
    // than 1001 days ago. The name goes into `taken` so that no user drawn later gets it.
    std::int64_t Agent(const DemoAgent& agent, int rateDirect, int rateSub, std::string_view region) {
        taken.insert(std::string(agent.account));
        const std::int64_t id = InsertAccount(
            db, NewAccount{std::string(agent.account), core::Md5Hex(agent.password),
                           std::string(agent.mobile), 0, std::string(region), FormatTime(now - 1100 * kDay)});
        db.Run("UPDATE accounts SET rate_direct = ?, rate_sub = ? WHERE id = ?", rateDirect, rateSub, id);
        PutProduct(db, id, "auto", now + 200 * kDay, "正式用户", now - 1100 * kDay);
        return id;
    }

    // Recommended users, each with up to `maxSubs` of his own; returns (user, is direct) pairs.
    std::vector<std::pair<std::int64_t, bool>> Users(std::string_view step, std::int64_t agent, int direct,
                                                     int maxSubs) {
        Dice dice(step);
        std::vector<std::pair<std::int64_t, bool>> users;
        for (int i = 0; i < direct; ++i) {
            const std::time_t registered =
                now - (1 + dice.Below(1000)) * kDay - dice.Below(static_cast<int>(kDay));
            const std::int64_t user = User(dice, agent, registered);
            users.emplace_back(user, true);
            for (int subs = dice.Below(maxSubs + 1); subs > 0; --subs) {
                users.emplace_back(User(dice, user, dice.Between(registered, now - kDay)), false);
            }
        }
        return users;
    }

    struct Movement {
        std::time_t at;
        std::string kind;
        std::int64_t cents;
        std::string remark;
    };

    // A year of purchases by the agent's users, with the commission they earned him.
    std::vector<Movement> Consumption(std::string_view step, std::int64_t agent,
                                      const std::vector<std::pair<std::int64_t, bool>>& users) {
        Dice dice(step);
        const auto me = FindAccount(db, agent);
        std::vector<Movement> income;
        bool refunded = false, oddDuration = false;
        for (const auto& [user, direct] : users) {
            const auto account = FindAccount(db, user);
            const std::time_t registered = *ParseTime(account->registeredAt);
            for (int n = dice.Below(6); n > 0; --n) {
                const Purchase& purchase = dice.Pick(kPurchases);
                const int ratio = direct ? me->rateDirect : me->rateSub;
                std::int64_t cents = purchase.cents;
                std::string way = dice.Pick(kWays), note = dice.Pick(kNotes), duration(purchase.duration);
                if (!refunded && n == 1 && dice.Chance(30)) {
                    cents = -cents;
                    way = "原路退回";
                    note = "退款";
                    refunded = true;
                } else if (!oddDuration && dice.Chance(3)) {
                    duration.clear();
                    oddDuration = true;
                }
                const std::time_t at = dice.Between(std::max(registered, now - 365 * kDay), now - 60);
                AddPurchase(agent, user, ratio, purchase.product, duration, cents, at, way, note, income);
            }
        }
        return income;
    }

    // Writes the same pair as Consumption, a row and its income entry, but with the values given
    // by the caller, so no dice are used.
    void AddPurchase(std::int64_t agent, std::int64_t user, int ratio, std::string_view product,
                     std::string_view duration, std::int64_t cents, std::time_t at, std::string_view way,
                     std::string_view note, std::vector<Movement>& income) {
        const std::int64_t commission = cents * ratio / 100;
        db.Run(
            "INSERT INTO consumption (agent_id, user_id, product, duration, amount_cents, ratio, "
            "commission_cents, at, way, note) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            agent, user, product, duration, cents, ratio, commission, FormatTime(at), way, note);
        income.push_back({at, commission < 0 ? "佣金扣回" : "佣金收入", commission,
                          at < now - 30 * kDay ? "已结算" : "未结算"});
    }

    // Records the windows must cope with, made without dice: a recommended user who renews every
    // fortnight (his consumption runs over three pages of 10), and one whose only record is a refund
    // (his accumulated commission is -5.00).
    void OddConsumption(std::int64_t agent, const std::vector<std::pair<std::int64_t, bool>>& users,
                        std::vector<Movement>& income) {
        const auto me = FindAccount(db, agent);
        bool loyal = false, refund = false;
        for (const auto& [user, direct] : users) {
            if (!direct) continue;
            const std::time_t registered = *ParseTime(FindAccount(db, user)->registeredAt);
            // The oldest of the 24 renewals lies 23 * 15 + 2 = 347 days and 23 hours back, so a
            // user registered over 400 days ago had his account by then.
            if (!loyal && registered < now - 400 * kDay) {
                for (int k = 0; k < 24; ++k) {
                    const Purchase& p = kPurchases[k % std::size(kPurchases)];
                    AddPurchase(agent, user, me->rateDirect, p.product, p.duration, p.cents,
                                now - (k * 15 + 2) * kDay - k * 3600, kWays[k % std::size(kWays)],
                                kNotes[(k + 1) % std::size(kNotes)], income);
                }
                loyal = true;
            } else if (!refund && registered < now - 30 * kDay &&
                       db.Count("SELECT COUNT(*) FROM consumption WHERE user_id = ?", user) == 0) {
                // The amount is worked back from the commission: at 20 percent, -500 * 100 / 20 =
                // -2500 cents, and 20 percent of that is -500. He registered over 30 days ago, so
                // a refund 20 days ago falls after that.
                AddPurchase(agent, user, me->rateDirect, kAutoProductName, "1个月",
                            -500 * 100 / me->rateDirect, now - 20 * kDay, "原路退回", "重复扣费退款", income);
                refund = true;
            }
        }
    }

    // A moment of the seed day before the seed time: `eighths` of the part of the day gone by, so
    // that the current year has records even just after midnight on 1 January.
    std::time_t EarlierToday(int eighths) const {
        const std::time_t dayStart = *ParseTime(FormatDate(now));
        return dayStart + (now - dayStart) * eighths / 8;
    }

    // Purchases of today and of the days just before, by the first recommended user, made without
    // the dice: the current year, today and the last month are never empty, whatever the seed day.
    void RecentConsumption(std::int64_t agent, const std::vector<std::pair<std::int64_t, bool>>& users,
                           std::vector<Movement>& income) {
        const auto direct = std::find_if(users.begin(), users.end(), [](const auto& u) { return u.second; });
        if (direct == users.end()) return;
        const int ratio = FindAccount(db, agent)->rateDirect;
        const std::int64_t user = direct->first;
        AddPurchase(agent, user, ratio, kPurchases[0].product, kPurchases[0].duration, kPurchases[0].cents,
                    EarlierToday(2), "支付宝", "续费", income);
        AddPurchase(agent, user, ratio, kPurchases[4].product, kPurchases[4].duration, kPurchases[4].cents,
                    EarlierToday(6), "微信支付", "首次开通", income);
        AddPurchase(agent, user, ratio, kPurchases[1].product, kPurchases[1].duration, kPurchases[1].cents,
                    now - kDay - 2 * 3600, "余额支付", "续费", income);
        AddPurchase(agent, user, ratio, kPurchases[3].product, kPurchases[3].duration, kPurchases[3].cents,
                    now - 3 * kDay, "支付宝", "", income);
    }

    // A week of known earnings thirteen months back, older than any other record, so that the
    // commission per day of 400 to 396 days ago is fixed: 50, 0, 56, 196 and -20 (a refund), 282
    // in all, from the first recommended user old enough.
    void EarningsWeek(std::int64_t agent, const std::vector<std::pair<std::int64_t, bool>>& users,
                      std::vector<Movement>& income) {
        const auto me = FindAccount(db, agent);
        const std::time_t firstDay = *ParseTime(FormatDate(now - 400 * kDay));
        struct Sale {
            int day, hour;
            const Purchase& purchase;
            std::int64_t cents;
        };
        // At the first agent's 20 percent, day 0 earns (10000 + 15000) * 20 / 100 = 5000 cents,
        // day 2 earns 5600, day 3 19600 and day 4 -2000; day 1 has no sale. Another rate for that
        // agent changes these figures.
        const Sale sales[] = {{0, 10, kPurchases[0], 10000},
                              {0, 15, kPurchases[3], 15000},
                              {2, 9, kPurchases[1], 28000},
                              {3, 20, kPurchases[2], 98000},
                              {4, 11, kPurchases[0], -10000}};
        for (const auto& [user, direct] : users) {
            // The user must have registered more than a day before the first sale day; with no
            // such user nothing is written.
            if (!direct || *ParseTime(FindAccount(db, user)->registeredAt) >= firstDay - kDay) continue;
            for (const Sale& sale : sales) {
                const bool refund = sale.cents < 0;
                AddPurchase(agent, user, me->rateDirect, sale.purchase.product, sale.purchase.duration,
                            sale.cents, AddDays(firstDay, sale.day) + sale.hour * 3600,
                            refund ? "原路退回" : "支付宝", refund ? "退款" : "续费", income);
            }
            return;
        }
    }

    // Trial users whose automatic trading ends in 12 hours (0 days left, shown as expired) and in
    // 3 days and 5 hours (3 days left), as the client counts whole days.
    void OddProducts(const std::vector<std::pair<std::int64_t, bool>>& users) {
        const std::time_t ends[] = {now + 12 * 3600, now + 3 * kDay + 5 * 3600};
        std::size_t next = 0;
        for (const auto& [user, direct] : users) {
            if (next == std::size(ends)) return;
            // A user without the product is passed over, as the update would match no row and
            // still use up an end time.
            if (!direct || !FindProduct(db, user, "auto")) continue;
            db.Run(
                "UPDATE products SET expiry = ?, user_type = '体验用户' WHERE account_id = ? AND product = "
                "'auto'",
                FormatTime(ends[next++]), user);
        }
    }

    // Works in two passes: the first slips withdrawals in among the events, the second runs the
    // balance over the finished list and stores it with each row. The final balance goes to the
    // account, so the account and the last ledger row written agree. The events are taken by value
    // because they are added to and sorted.
    void Movements(std::int64_t agent, std::vector<Movement> events) {
        events.push_back({now - 400 * kDay, "账户充值", 100000, "已结算"});
        events.push_back({now - 200 * kDay, "购买短信", -10000, "1000条"});
        events.push_back({now - 150 * kDay, "系统调整", 50, ""});
        // Purchases come in by user, not by time; the kind settles the order of events in the same
        // second.
        std::sort(events.begin(), events.end(), [](const Movement& a, const Movement& b) {
            return std::tie(a.at, a.kind) < std::tie(b.at, b.kind);
        });
        std::vector<Movement> all;
        std::int64_t balance = 0;
        std::time_t lastWithdrawal = now - 400 * kDay;
        for (const auto& e : events) {
            // A withdrawal needs more than 45 days since the last one and 80000 cents in hand, so
            // at least 30000 remain. It is dated an hour before the event that triggers it: a
            // balance of 100000 becomes 50000, and then the event is added.
            if (e.at - lastWithdrawal > 45 * kDay && balance >= 80000) {
                lastWithdrawal = e.at - 3600;
                all.push_back({lastWithdrawal, "提现", -50000, e.at > now - 20 * kDay ? "处理中" : "已结算"});
                balance -= 50000;
            }
            all.push_back(e);
            balance += e.cents;
        }
        balance = 0;
        for (const auto& e : all) {
            balance += e.cents;
            db.Run(
                "INSERT INTO movements (agent_id, kind, amount_cents, at, balance_after_cents, remark) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                agent, e.kind, e.cents, FormatTime(e.at), balance, e.remark);
        }
        db.Run("UPDATE accounts SET balance_cents = ? WHERE id = ?", balance, agent);
    }

    void Remarks(std::string_view step, std::int64_t agent,
                 const std::vector<std::pair<std::int64_t, bool>>& users) {
        Dice dice(step);
        for (const auto& [user, direct] : users) {
            if (dice.Chance(35)) {
                db.Run("INSERT INTO remarks (agent_id, user_id, remark) VALUES (?, ?, ?)", agent, user,
                       dice.Pick(kRemarks));
            }
        }
    }

    // The recipient is given by account id and stored by chat key, which the SELECT looks up; an
    // id with no account inserts nothing. Rows start as read, and Messages marks the unread ones
    // afterwards.
    void Message(std::int64_t recipient, const std::string& sender, const std::string& senderKey,
                 std::string_view title, std::time_t at, std::string_view content) {
        db.Run(
            "INSERT INTO messages (recipient_key, sender_name, sender_key, title, at, content, unread) "
            "SELECT chat_key, ?, ?, ?, ?, ?, 0 FROM accounts WHERE id = ?",
            sender, senderKey, title, FormatTime(at), content, recipient);
    }

    void Messages(std::string_view step, std::int64_t agent,
                  const std::vector<std::pair<std::int64_t, bool>>& users, int system, int fromUsers,
                  int unread) {
        Dice dice(step);
        static constexpr std::pair<const char*, const char*> kSystem[] = {
            {"佣金结算通知", "您上月的佣金已结算，请在<b>收支明细</b>中查看。"},
            {"系统升级通知", "系统将于本周六凌晨2点至4点升级维护，期间暂停服务。"},
            {"价格调整通知",
             "澜鹭自动交易系统价格调整，详情请见 <a href=\"https://www.example.com/price\">价格公告</a>。"},
            {"春节放假通知", "春节期间客服值班时间为每天9:00-17:00。"},
            {"新功能上线", "区域代理功能已上线，可联系客服获取区域代理权限。"},
            {"佣金比例提高", "恭喜您，推荐用户数已达标，推荐代理佣金比例已提高。"},
            {"安全提醒", "请勿向任何人透露您的登录密码，客服不会索要密码。"},
            {"收益|亏损对比", "本月模拟盘收益|亏损对比已生成。"}};
        static constexpr const char* kChats[] = {
            "你好，请问续费有优惠吗？",       "我的账号到期了，麻烦帮我开通一下",
            "<b>谢谢</b>，已经收到了",        "模拟炒股系统怎么用？",
            "自动交易今天没有下单，帮我看看", "好的，明天联系你",
            "请问区域代理怎么申请？",         "推荐的朋友已经注册了"};
        std::vector<std::tuple<std::time_t, std::string, std::string, std::string, std::string>> all;
        for (int i = 0; i < system; ++i) {
            const auto& [title, content] = kSystem[i % std::size(kSystem)];
            all.emplace_back(now - dice.Below(90 * static_cast<int>(kDay)), "系统消息", adminId, title,
                             content);
        }
        for (int i = 0; i < fromUsers && !users.empty(); ++i) {
            const auto user = FindAccount(db, users[dice.Below(static_cast<int>(users.size()))].first);
            all.emplace_back(now - dice.Below(90 * static_cast<int>(kDay)), user->account, user->chatKey,
                             "新邮件消息", dice.Pick(kChats));
        }
        // And one of today, so the newest message is always of the seed day.
        all.emplace_back(EarlierToday(4), "系统消息", adminId, kSystem[0].first, kSystem[0].second);
        for (const auto& [at, sender, key, title, content] : all)
            Message(agent, sender, key, title, at, content);
        db.Run(
            "UPDATE messages SET unread = 1 WHERE id IN (SELECT m.id FROM messages m JOIN accounts a "
            "ON a.chat_key = m.recipient_key WHERE a.id = ? ORDER BY m.at DESC LIMIT ?)",
            agent, unread);
    }

    void Prices() {
        struct Item {
            const char* list;
            const char* kind;
            const char* name;
            std::int64_t cents;
            const char* product;
            int months;
        };
        static constexpr Item kItems[] = {
            // The fourth item is a withdrawn duration whose name was emptied; clients drop it with its price.
            {"standard", "time", "自动交易版(1个月)", 10000, "auto", 1},
            {"standard", "time", "自动交易版(3个月)", 28000, "auto", 3},
            {"standard", "time", "自动交易版(12个月)", 98000, "auto", 12},
            {"standard", "time", "", 0, "", 0},
            {"standard", "time", "模拟炒股版(6个月)", 15000, "sim", 6},
            {"standard", "free", "充值金额", 0, "", 0},
            {"standard", "note", "充值说明(*充100送20)", 0, "", 0},
            // Five elements: one duration, the free amount, the note with its bonus.
            {"five", "time", "自动交易版(1个月)", 10000, "auto", 1},
            {"five", "free", "充值金额", 0, "", 0},
            {"five", "note", "充值说明(*充100送20)", 0, "", 0},
            // A note without a bonus pair: a top-up adds what was paid.
            {"no-bonus", "time", "自动交易版(1个月)", 10000, "auto", 1},
            {"no-bonus", "time", "模拟炒股版(6个月)", 15000, "sim", 6},
            {"no-bonus", "free", "充值金额", 0, "", 0},
            {"no-bonus", "note", "充值说明(充值金额仅能用于消费，不能提现)", 0, "", 0}};
        // The position is the primary key over all lists, so it runs on from one list to the next:
        // 1 to 7 for "standard", 8 to 10 for "five", 11 to 14 for "no-bonus". An item added in the
        // middle renumbers those after it.
        int position = 0;
        for (const auto& item : kItems) {
            db.Run(
                "INSERT INTO prices (position, list, kind, name, price_cents, product, months) VALUES (?, ?, "
                "?, ?, ?, ?, ?)",
                ++position, item.list, item.kind, item.name, item.cents, item.product, item.months);
        }
    }

    // An agent who only pays: his balance from one top-up, his own price list.
    void PayingAgent(const DemoAgent& agent, std::string_view region, std::int64_t balanceCents,
                     std::string_view priceList) {
        const std::int64_t id = Agent(agent, 20, 10, region);
        // Today's, so that his current year is never empty either.
        ChangeBalance(db, id, balanceCents, "账户充值", "已结算", FormatTime(EarlierToday(3)));
        db.Run("UPDATE accounts SET price_list = ? WHERE id = ?", priceList, id);
    }

    void Run() {
        const std::int64_t first = Agent(kDemoAgents[0], 20, 10, "北京");
        firstAgent = first;
        const std::int64_t second = Agent(kDemoAgents[1], 15, 5, "上海");
        db.Run("UPDATE accounts SET has_avatar = 1, sms = 200 WHERE id = ?", first);
        db.Run("UPDATE accounts SET id_name = '李娜', id_number = '110101199003074514' WHERE id = ?", second);
        // Eleven regions, so MyInfoWindow's region grid has two pages; users live in the first three.
        static constexpr std::tuple<const char*, int, int, int> kRegionRows[] = {
            {"北京", 1, 10, 400}, {"上海", 0, 8, 200}, {"杭州", 0, 6, 30},  {"南京", 0, 5, 700},
            {"苏州", 0, 5, 650},  {"武汉", 1, 8, 600}, {"西安", 0, 6, 560}, {"重庆", 0, 6, 500},
            {"天津", 0, 5, 480},  {"青岛", 0, 4, 420}, {"厦门", 1, 12, 90}};
        for (const auto& [name, exclusive, rate, days] : kRegionRows) {
            db.Run(
                "INSERT INTO regions (agent_id, name, starts_at, ends_at, exclusive, rate) VALUES (?, ?, ?, "
                "?, ?, ?)",
                first, name, FormatTime(now - days * kDay), FormatTime(now + (365 - days) * kDay), exclusive,
                rate);
        }

        const auto firstUsers = Users("first agent's users", first, 26, 3);
        const auto secondUsers = Users("second agent's users", second, 8, 1);
        OddProducts(firstUsers);
        Remarks("first agent's remarks", first, firstUsers);
        Remarks("second agent's remarks", second, secondUsers);
        auto firstIncome = Consumption("first agent's consumption", first, firstUsers);
        OddConsumption(first, firstUsers, firstIncome);
        EarningsWeek(first, firstUsers, firstIncome);
        RecentConsumption(first, firstUsers, firstIncome);
        Movements(first, std::move(firstIncome));
        auto secondIncome = Consumption("second agent's consumption", second, secondUsers);
        RecentConsumption(second, secondUsers, secondIncome);
        Movements(second, std::move(secondIncome));
        Messages("first agent's messages", first, firstUsers, 14, 10, 3);
        Messages("second agent's messages", second, secondUsers, 3, 1, 1);
        Prices();
        PayingAgent(kDemoAgents[2], "杭州", 3000, "five");
        PayingAgent(kDemoAgents[3], "广州", 15000, "no-bonus");
    }

    void MoreUsers(int count) {
        if (count <= 0) return;
        Remarks("more users' remarks", firstAgent, Users("more users", firstAgent, count, 0));
    }
};
}  // namespace

void SeedDemo(Database& db, std::time_t now, const std::string& adminId, int moreUsers) {
    if (db.Count("SELECT COUNT(*) FROM accounts") > 0) return;
    Transaction transaction(db);
    Seeder seeder{db, now, adminId, {}};
    seeder.Run();
    seeder.MoreUsers(moreUsers);
    transaction.Commit();
}

}  // namespace localservice
