#pragma once
#include "localservice/database.h"

namespace localservice {

// Creates the tables when they are missing. Money is kept in cents, times as local
// "YYYY-MM-DD HH:MM:SS" texts, which sort as they read.
void CreateSchema(Database& db);

// Drops every table, data included.
void DropSchema(Database& db);

}  // namespace localservice
