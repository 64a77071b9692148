#pragma once

#include "Api.h"
#include "Database.h"
#include "Records.h"

namespace standin {

// Trainings: one player against computer boats; the game decides the outcome.
class Trainings {
  public:
    // timeLimit: the longest race time a save may carry, seconds.
    Trainings(Database& db, Records& records, double timeLimit)
        : db_(db), records_(records), timeLimit_(timeLimit) {}

    ApiReply Create(const ApiRequest& r);
    ApiReply Save(const ApiRequest& r);

  private:
    Database& db_;
    Records& records_;
    double timeLimit_;
};

}  // namespace standin
