#pragma once

#include "Database.h"

namespace standin {

// Creates the tables when they are missing, and the columns a file of an older build lacks.
class Schema {
  public:
    static void Create(Database& db);

  private:
    static void AddColumn(Database& db, const char* table, const char* column,
                          const char* declaration);
};

}  // namespace standin
