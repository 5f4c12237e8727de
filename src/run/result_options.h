#pragma once
// The options a result file records: the run request's, with what the run
// worked out from it.
#include "results/result_record.h"
#include "run/run_request.h"

namespace fw {

// The results folder and the program version are kept elsewhere in the record.
ResultOptions MakeResultOptions(const RunRequest& request, const RunFacts& facts);

}  // namespace fw
