/*
 * Creates and drops the SQLite tables of the service. Rows that belong to a user or agent refer to
 * accounts by numeric id, while messages name recipient and sender by chat key, without a foreign
 * key. CreateSchema leaves a table that exists untouched, so it can run again on a filled
 * database; for the same reason a column changed here does not reach a table made earlier.
 */
#include "localservice/schema.h"

#include <string>
#include <vector>

namespace localservice {

// Some columns carry rules that other code leans on. The primary key of products is the conflict
// target of PutProduct, and the one of remarks allows one remark per agent and user. The position
// in prices is unique over all price lists together, not within one. products.product takes only
// 'auto' or 'sim', while consumption.product is unchecked, and the demo data put a display name in
// it. movements.balance_after_cents stores a running balance, so a row slipped in between older
// ones would put the later balances out of step.
void CreateSchema(Database& db) {
    // The indexes on an owner and `at` can serve one owner's rows in time order without a sort,
    // because the time texts sort chronologically.
    db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    id            INTEGER PRIMARY KEY,
    account       TEXT NOT NULL UNIQUE,
    chat_key      TEXT NOT NULL,
    mobile        TEXT NOT NULL DEFAULT '',
    pw_salt       TEXT NOT NULL,
    pw_hash       TEXT NOT NULL,
    frozen        INTEGER NOT NULL DEFAULT 0,
    referrer_id   INTEGER REFERENCES accounts(id),
    region        TEXT NOT NULL DEFAULT '',
    registered_at TEXT NOT NULL,
    balance_cents INTEGER NOT NULL DEFAULT 0,
    sms           INTEGER NOT NULL DEFAULT 0,
    rate_direct   INTEGER NOT NULL DEFAULT 20,
    rate_sub      INTEGER NOT NULL DEFAULT 10,
    id_name       TEXT,
    id_number     TEXT,
    has_avatar    INTEGER NOT NULL DEFAULT 0,
    price_list    TEXT NOT NULL DEFAULT 'standard'
);
CREATE INDEX IF NOT EXISTS accounts_referrer ON accounts(referrer_id);
CREATE INDEX IF NOT EXISTS accounts_chat_key ON accounts(chat_key);
CREATE TABLE IF NOT EXISTS products (
    account_id  INTEGER NOT NULL REFERENCES accounts(id),
    product     TEXT NOT NULL CHECK (product IN ('auto', 'sim')),
    expiry      TEXT NOT NULL,
    user_type   TEXT NOT NULL,
    opened_at   TEXT NOT NULL,
    last_login  TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (account_id, product)
);
CREATE TABLE IF NOT EXISTS remarks (
    agent_id INTEGER NOT NULL REFERENCES accounts(id),
    user_id  INTEGER NOT NULL REFERENCES accounts(id),
    remark   TEXT NOT NULL,
    PRIMARY KEY (agent_id, user_id)
);
CREATE TABLE IF NOT EXISTS regions (
    id         INTEGER PRIMARY KEY,
    agent_id   INTEGER NOT NULL REFERENCES accounts(id),
    name       TEXT NOT NULL,
    starts_at  TEXT NOT NULL,
    ends_at    TEXT NOT NULL,
    exclusive  INTEGER NOT NULL,
    rate       INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS consumption (
    id               INTEGER PRIMARY KEY,
    agent_id         INTEGER NOT NULL REFERENCES accounts(id),
    user_id          INTEGER NOT NULL REFERENCES accounts(id),
    product          TEXT NOT NULL,
    duration         TEXT NOT NULL,
    amount_cents     INTEGER NOT NULL,
    ratio            INTEGER NOT NULL,
    commission_cents INTEGER NOT NULL,
    at               TEXT NOT NULL,
    way              TEXT NOT NULL,
    note             TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS consumption_agent ON consumption(agent_id, at);
CREATE TABLE IF NOT EXISTS movements (
    id                  INTEGER PRIMARY KEY,
    agent_id            INTEGER NOT NULL REFERENCES accounts(id),
    kind                TEXT NOT NULL,
    amount_cents        INTEGER NOT NULL,
    at                  TEXT NOT NULL,
    balance_after_cents INTEGER NOT NULL,
    remark              TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS movements_agent ON movements(agent_id, at);
CREATE TABLE IF NOT EXISTS messages (
    id            INTEGER PRIMARY KEY,
    recipient_key TEXT NOT NULL,
    sender_name   TEXT NOT NULL,
    sender_key    TEXT NOT NULL,
    title         TEXT NOT NULL DEFAULT '',
    at            TEXT NOT NULL,
    content       TEXT NOT NULL,
    unread        INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX IF NOT EXISTS messages_recipient ON messages(recipient_key, at);
CREATE TABLE IF NOT EXISTS prices (
    position     INTEGER PRIMARY KEY,
    list         TEXT NOT NULL DEFAULT 'standard',
    kind         TEXT NOT NULL CHECK (kind IN ('time', 'free', 'note')),
    name         TEXT NOT NULL,
    price_cents  INTEGER NOT NULL DEFAULT 0,
    product      TEXT NOT NULL DEFAULT '',
    months       INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS orders (
    number        TEXT PRIMARY KEY,
    account_id    INTEGER NOT NULL REFERENCES accounts(id),
    kind          TEXT NOT NULL,
    price_position INTEGER,
    amount_cents  INTEGER NOT NULL,
    balance_cents INTEGER NOT NULL DEFAULT 0,
    topup_cents   INTEGER NOT NULL DEFAULT 0,
    price_list    TEXT NOT NULL DEFAULT 'standard',
    paid          INTEGER NOT NULL DEFAULT 0,
    created_at    TEXT NOT NULL,
    paid_at       TEXT
);
)sql");
}

void DropSchema(Database& db) {
    std::vector<std::string> tables;
    // The names are gathered before the first drop, because SQLite refuses to drop a table while a
    // query is still being read. Its internal sqlite_ tables are skipped, since they cannot be
    // dropped.
    for (Statement s =
             db.Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
         s.Step();) {
        tables.push_back(s.Text(0));
    }
    // Dropped in any order: the references between the tables are not checked meanwhile.
    db.Exec("PRAGMA foreign_keys = OFF");
    for (const std::string& table : tables) db.Exec("DROP TABLE \"" + table + "\"");
    // The setting belongs to the connection, and it ends up on whatever it was before.
    db.Exec("PRAGMA foreign_keys = ON");
}

}  // namespace localservice
