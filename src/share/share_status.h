#pragma once
// The short line that tells the user what the last pass of uploads did, for
// the status line and the trace.
#include <string>

#include "share/outbox.h"

namespace fw {

std::string ShareStatusText(const OutboxPass& pass);

// What a plan's summary says of one entry's result: its page on the hub, or
// where it stands in the outbox.
std::string ShareStateText(const SentResult& result);

}  // namespace fw
